"""The main window as a player sees it: position, pictures under the pointer,
dragging, Exit, Tech Support and the single-instance guard; the same at 144
and 192 DPI, where the window grows with the DPI and shows the artwork drawn
for that scale, in every caption language, and the next set where a picture
does not decode."""
import os
import shutil
import subprocess

from harness import BUILD, TITLE, check, setup, wait_until

PLAY, OPTIONS, TECH_SUPPORT, EXIT, BACKGROUND, STATUS = 1004, 1007, 1029, 1006, 103, 1144
WS_CAPTION, WS_THICKFRAME, WS_POPUP = 0x00C00000, 0x00040000, 0x80000000


def open_window(s):
    s.start_launcher()
    return s.window()


@setup(screen=(1920, 1080))
def case_centred_borderless_1920x1080(s):
    x, y, w, h, style, _ = open_window(s)
    check((x, y, w, h) == (542, 340, 835, 400), "window at %r" % ((x, y, w, h),))
    check(style & WS_POPUP and not style & (WS_CAPTION | WS_THICKFRAME), "style %08x has a border" % style)
    s.screenshot("window")


@setup(screen=(1366, 768))
def case_centred_1366x768(s):
    x, y, w, h, _, _ = open_window(s)
    check((x, y, w, h) == (265, 184, 835, 400), "window at %r" % ((x, y, w, h),))


@setup(screen=(800, 600))
def case_on_a_narrower_screen_shows_its_left_part_and_options_opens(s):
    x, y, w, h, _, _ = open_window(s)
    # Centring would put it 17 px past the left edge; it starts at the edge instead.
    check((x, y, w, h) == (0, 100, 835, 400), "window at %r" % ((x, y, w, h),))
    s.click(x + 600, y + 100)
    title = TITLE + " Options"
    ox, oy, ow, oh, _, _ = s.window(title)
    check(ox >= 0 and oy >= 0 and ox + ow <= 800 and oy + oh <= 600, "Options at %r" % ((ox, oy, ow, oh),))


@setup(screen=(1920, 1080))
def case_dragged_partly_off_screen_stays_there_when_options_opens(s):
    x, y, _, _, _, _ = open_window(s)
    s.drag(x + 100, y + 100, x + 100, y + 600)  # by the background, down past the screen's bottom
    check_moved(s, x, y, (0, 500))
    s.click(x + 700, y + 600)                    # Options, still on the screen
    ox, oy, ow, oh, _, _ = s.window(TITLE + " Options")
    check(ox >= 0 and oy >= 0 and ox + ow <= 1920 and oy + oh <= 1080, "Options at %r" % ((ox, oy, ow, oh),))
    check(s.window()[:2] == (x, y + 500), "the main window moved from %r to %r" % ((x, y + 500), s.window()[:2]))


def lit(s, control, normal):
    """Waits for the control to show its highlighted picture; False when it never does."""
    return wait_until(lambda: s.image(control) != normal[control], timeout=10)


def unlit(s, control, normal):
    return wait_until(lambda: s.image(control) == normal[control], timeout=10)


@setup(sound=False)
def case_hover_highlights_play_until_repaint(s):
    x, y, _, _, _, _ = open_window(s)
    s.move(x + 100, y + 300)
    normal = {c: s.image(c) for c in (PLAY, OPTIONS, TECH_SUPPORT, EXIT)}
    s.move(x + 700, y + 50)                     # over Play
    check(lit(s, PLAY, normal), "Play did not light up")
    for c in (OPTIONS, TECH_SUPPORT, EXIT):
        check(s.image(c) == normal[c], "button %d lit up too" % c)
    left, top, _, _, _, _ = s.control(PLAY)
    shot = s.screenshot("play-highlighted")
    differing = differing_pixels(s, shot, (left, top, 275, 50), picture(100, 114))
    check(differing == 0, "%d pixels differ from the lit Play" % differing)
    s.move(x + 100, y + 300)                    # back onto the background
    check(unlit(s, PLAY, normal), "Play stayed lit on the background")
    s.move(x + 700, y + 150)                    # over Tech Support
    check(lit(s, TECH_SUPPORT, normal) and s.image(PLAY) == normal[PLAY], "hover did not follow")
    # Play on a machine without sound shows a box. The pointer stays on Play
    # (the box is closed from the keyboard), yet the repaints that come with
    # the box clear the highlight until the pointer moves again.
    s.move(x + 700, y + 50)
    check(lit(s, PLAY, normal), "Play did not light up")
    s.click(x + 700, y + 50)
    s.message_box("Error")
    s.xdotool("key", "Return")
    check(wait_until(lambda: s.window_absent("Error", timeout_ms=100), timeout=10), "the box stayed open")
    check(unlit(s, PLAY, normal), "the repaint kept the highlight")
    s.move(x + 701, y + 51)
    check(lit(s, PLAY, normal), "Play did not light up again")


def picture(percent, id):
    """The stored picture id of the set drawn for that scale."""
    return os.path.join(os.environ["NORGAL_SOURCE"], "resources", "artwork", str(percent), "%d.png" % id)


def crop(s, screenshot, place):
    left, top, width, height = place
    path = os.path.join(s.dir, "crop.png")
    subprocess.run(["convert", screenshot, "-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage", path],
                   check=True)
    return path


def differing_pixels(s, screenshot, place, stored, part=None):
    """How many pixels of the screen's rectangle differ from the stored
    picture (or the part of it that ImageMagick's geometry names) as it is."""
    if part:
        subprocess.run(["convert", stored, "-crop", part, "+repage", os.path.join(s.dir, "part.png")], check=True)
        stored = os.path.join(s.dir, "part.png")
    result = subprocess.run(["compare", "-metric", "AE", crop(s, screenshot, place), stored, "null:"],
                            capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def resembles_scaled(s, screenshot, place, stored, part):
    """How far (0 to 1, root mean square) the screen's rectangle is from the
    part of the stored picture that ImageMagick's geometry names, smoothly
    scaled to its size."""
    scaled = os.path.join(s.dir, "scaled.png")
    subprocess.run(["convert", stored, "-crop", part, "+repage", "-resize", "%dx%d!" % place[2:], scaled],
                   check=True)
    result = subprocess.run(["compare", "-metric", "RMSE", crop(s, screenshot, place), scaled, "null:"],
                            capture_output=True, text=True)
    return float(result.stderr.split("(")[1].rstrip(")"))


# The buttons from top to bottom, with their English pictures, normal and lit.
BUTTONS = [(PLAY, 105, 114), (OPTIONS, 259, 119), (TECH_SUPPORT, 261, 265), (EXIT, 107, 116)]


def check_window_shows(s, shot, window, button_left, set_percent, pictures):
    """The window's background left of the buttons' column, and the four
    buttons' normal pictures, exactly as the set drawn for its scale holds them."""
    x, y, _, h = window
    differing = differing_pixels(s, shot, (x, y, button_left, h), picture(set_percent, BACKGROUND),
                                 "%dx%d+0+0" % (button_left, h))
    check(differing == 0, "%d pixels of the background differ from the %d %% picture" % (differing, set_percent))
    for control, stored in zip((PLAY, OPTIONS, TECH_SUPPORT, EXIT), pictures):
        differing = differing_pixels(s, shot, s.control(control)[:4], picture(set_percent, stored))
        check(differing == 0, "button %d: %d pixels differ from picture %d at %d %%" % (control, differing, stored,
                                                                                       set_percent))


def scaled_window_case(dpi, screen, window, button_left, button_size, tops, set_percent):
    @setup(dpi=dpi, screen=screen)
    def case(s):
        opened = record_browser(s)
        x, y, w, h, _, _ = open_window(s)
        check((x, y, w, h) == window, "window at %r, not %r" % ((x, y, w, h), window))
        s.move(x + w // 8, y + h * 3 // 4)      # the background
        shot = s.screenshot("window")
        normal = {c: s.image(c) for c, _, _ in BUTTONS}
        for (control, _, _), top in zip(BUTTONS, tops):
            place = (x + button_left, y + top) + button_size
            check(s.control(control)[:4] == place, "button %d at %r, not %r" % (control, s.control(control)[:4], place))
        check_window_shows(s, shot, (x, y, w, h), button_left, set_percent, [p for _, p, _ in BUTTONS])
        for (control, _, lit_picture), top in zip(BUTTONS, tops):
            place = (x + button_left, y + top) + button_size
            s.move(place[0] + place[2] // 2, place[1] + place[3] // 2)
            check(lit(s, control, normal), "button %d did not light up" % control)
            for other, _, _ in BUTTONS:
                check(other == control or s.image(other) == normal[other], "button %d lit up too" % other)
            differing = differing_pixels(s, s.screenshot("lit-%d" % control), place, picture(set_percent, lit_picture))
            check(differing == 0, "button %d lit: %d pixels differ from picture %d" % (control, differing, lit_picture))
        centre = {c: (x + button_left + button_size[0] // 2, y + top + button_size[1] // 2)
                  for (c, _, _), top in zip(BUTTONS, tops)}

        s.click(*centre[TECH_SUPPORT])
        check(wait_until(lambda: os.path.exists(opened), timeout=15), "Tech Support did not act")
        s.click(*centre[OPTIONS])
        options = TITLE + " Options"
        s.window(options)
        s.click_control(1023, options)          # Cancel
        check(s.window_gone(options), "Cancel left Options open")
        # Dragged by the background, the whole window goes with the pointer.
        s.drag(x + w // 8, y + h * 3 // 4, x + w // 8 - 100, y + h * 3 // 4 - 50)
        check_moved(s, x, y, (-100, -50))
        launcher = s.processes[0]
        s.click(centre[EXIT][0] - 100, centre[EXIT][1] - 50)
        check(wait_until(lambda: launcher.poll() is not None, timeout=10), "Exit did not end the launcher")
        check(launcher.returncode == 0, "exit code %r" % launcher.returncode)

        s.start_launcher()
        s.window()
        s.click(*centre[PLAY])
        check(wait_until(s.game_started, timeout=15), "Play did not start the game")
    return case


# At 96 DPI the pictures as they were drawn for it; at 144 and 192 those drawn
# for 150 and 200 %, not the 100 % ones stretched.
case_at_96_dpi = scaled_window_case(96, (1920, 1080), (542, 340, 835, 400), 560, (275, 50), (25, 75, 125, 175), 100)
case_scaled_at_144_dpi = scaled_window_case(144, (1920, 1080), (333, 240, 1253, 600), 840, (413, 75),
                                            (38, 113, 188, 263), 150)
case_scaled_at_192_dpi_on_a_4k_screen = scaled_window_case(192, (3840, 2160), (1085, 680, 1670, 800), 1120,
                                                           (550, 100), (50, 150, 250, 350), 200)

# The normal pictures of Play, Options, Tech Support and Exit of each caption
# language, by the name that Steam gives it.
CAPTIONS = [("english", (105, 259, 261, 107)), ("spanish", (316, 315, 317, 314)),
            ("french", (276, 275, 277, 274)), ("german", (284, 283, 285, 282)),
            ("italian", (348, 347, 349, 346)), ("polish", (292, 291, 293, 290)),
            ("russian", (308, 307, 309, 306)), ("schinese", (356, 355, 357, 354))]


def captions_case(dpi, screen, set_percent):
    @setup(dpi=dpi, screen=screen, steam="current")
    def case(s):
        for language, pictures in CAPTIONS:
            with open(os.path.join(s.dir, "steam-language"), "w") as f:
                f.write(language)
            launcher = s.start_launcher()
            x, y, w, h, _, _ = s.window()
            s.move(x + w // 8, y + h * 3 // 4)  # the background
            # Kept to look at: build/e2e/<case>/captions-<language>.png.
            shot = s.screenshot("captions-" + language)
            check_window_shows(s, shot, (x, y, w, h), s.control(PLAY)[0] - x, set_percent, pictures)
            exit_at = s.control(EXIT)
            s.click(exit_at[0] + exit_at[2] // 2, exit_at[1] + exit_at[3] // 2)
            check(wait_until(lambda: launcher.poll() is not None, timeout=10), "Exit did not end the launcher")
    return case


case_every_caption_language_at_144_dpi = captions_case(144, (1920, 1080), 150)
case_every_caption_language_at_192_dpi = captions_case(192, (3840, 2160), 200)


@setup(dpi=192, screen=(3840, 2160))
def case_a_picture_that_does_not_decode_is_told_and_the_next_set_shown(s):
    # A test build whose 200 % background is cut short.
    cut = os.path.join(os.environ["NORGAL_BUILD"], "tests", "launchers", "cut-artwork", "NorgalSELauncher.exe")
    shutil.copy(cut, os.path.join(s.install, "NorgalSELauncher.exe"))
    trace = os.path.join(s.dir, "trace.txt")
    s.start_launcher(trace=trace)
    x, y, w, h, _, _ = s.window()
    s.move(x + w // 8, y + h * 3 // 4)
    shot = s.screenshot("window")
    told = s.debugger_trace(trace)
    check(any(line.startswith("Artwork 103 at 200 % does not decode") for line in told), "trace %r" % told)
    check(not any(line.startswith("Artwork") and not line.startswith("Artwork 103 at 200 %") for line in told),
          "other pictures told: %r" % told)
    # The 150 % background stretched up, never a blank window; the buttons of 200 %.
    background = (x, y, s.control(PLAY)[0] - x, h)
    check(resembles_scaled(s, shot, background, picture(150, BACKGROUND), "840x600+0+0") < 0.06,
          "the background is not the 150 % picture")
    check(differing_pixels(s, shot, background, picture(200, BACKGROUND), "%dx%d+0+0" % background[2:]) > 0,
          "the cut picture was shown")
    differing = differing_pixels(s, shot, s.control(PLAY)[:4], picture(200, 105))
    check(differing == 0, "Play: %d pixels differ from its 200 %% picture" % differing)


def record_browser(s):
    """Makes Wine's browser start a recorder that keeps the page it was given."""
    recorder = os.path.join(s.dir, "browser.sh")
    with open(recorder, "w") as f:
        f.write('#!/bin/sh\necho "$@" > "%s"\n' % os.path.join(s.dir, "opened-url"))
    os.chmod(recorder, 0o755)
    s.wine("reg", "add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/d", recorder, "/f")
    return os.path.join(s.dir, "opened-url")


def check_moved(s, x, y, by):
    moved = []

    def arrived():
        nx, ny, _, _, _, _ = s.window()
        moved.append((nx - x, ny - y))
        return moved[-1] == by
    check(wait_until(arrived, timeout=10), "moved by %r" % (moved[-1],))


def case_drag_from_a_button_moves_window_and_still_acts(s):
    opened = record_browser(s)
    x, y, _, _, _, _ = open_window(s)
    s.drag(x + 700, y + 150, x + 500, y + 50)  # press on Tech Support, drag, release
    check_moved(s, x, y, (-200, -100))
    check(wait_until(lambda: os.path.exists(opened), timeout=15), "Tech Support did not act")


def case_drag_moves_the_window(s):
    x, y, _, _, _, _ = open_window(s)
    s.drag(x + 100, y + 100, x + 300, y + 200)  # drag by the background
    check_moved(s, x, y, (200, 100))


def case_exit_ends_with_code_zero(s):
    x, y, _, _, _, _ = open_window(s)
    process = s.processes[0]
    s.click(x + 700, y + 200)
    wait_until(lambda: process.poll() is not None, timeout=10)
    check(process.returncode == 0, "exit code %r" % process.returncode)
    check(s.window_absent(timeout_ms=500), "window still there")


@setup(steam="current", steam_language="english")
def case_exit_does_not_shut_steam_down(s):
    x, y, _, _, _, _ = open_window(s)
    s.click(x + 700, y + 200)
    wait_until(lambda: s.processes[0].poll() is not None, timeout=10)
    log = s.read(os.path.join(s.dir, "steam.log"))
    check("SteamAPI_Init" in log and "SteamAPI_Shutdown" not in log, "steam calls: %r" % log)


def case_second_launcher_refuses_to_run(s):
    open_window(s)
    second = s.start_launcher()
    text, owner = s.answer_message_box("ERROR")
    check(text == "ERROR, already running!", "text %r" % text)
    check(owner == "", "box owned by %r" % owner)
    wait_until(lambda: second.poll() is not None, timeout=10)
    check(second.returncode == 0, "exit code %r" % second.returncode)
    check(s.processes[0].poll() is None, "the first launcher ended")


def case_guard_held_by_another_account_counts_as_running(s):
    # A launcher running elevated or as another account: this one may only wait on its guard.
    release = s.hold_guard()
    second = s.start_launcher()
    text, owner = s.answer_message_box("ERROR")
    check(text == "ERROR, already running!", "text %r" % text)
    check(wait_until(lambda: second.poll() is not None, timeout=10), "the launcher kept running")
    check(second.returncode == 0, "exit code %r" % second.returncode)
    check(s.window_absent(timeout_ms=0), "a second launcher window opened")
    release()


def x_window_under_pointer(s):
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=s.env, check=True, timeout=30,
                         capture_output=True, text=True).stdout
    return dict(line.split("=", 1) for line in out.split())["WINDOW"]


def x_windows_named(s, title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env=s.env,
                         timeout=30, capture_output=True, text=True).stdout
    return out.split()


def case_unanswered_already_running_box_blocks_no_later_start(s):
    x, y, _, _, _, _ = open_window(s)
    first = s.processes[0]
    second = s.start_launcher()
    text, (bx, by), owner = s.message_box("ERROR")
    check(text == "ERROR, already running!", "text %r" % text)
    # In front of the running launcher's window, which it overlaps: the
    # player's pointer on its button is on the box.
    s.move(bx, by)
    check(x_window_under_pointer(s) in x_windows_named(s, "ERROR"), "the box is behind another window")
    # Left unanswered while the first launcher ends, it blocks no later one.
    s.click(x + 700, y + 200)                   # Exit
    check(wait_until(lambda: first.poll() is not None, timeout=15), "the first launcher did not end")
    check(s.window_gone(), "the first window stayed")
    third = s.start_launcher()
    x, y, _, _, _, _ = s.window()
    check(third.poll() is None, "the third launcher ended")
    s.click(x + 700, y + 200)                   # the third's Exit
    check(wait_until(lambda: third.poll() is not None, timeout=15), "the third launcher did not end")
    s.answer_message_box("ERROR")
    check(wait_until(lambda: second.poll() is not None, timeout=10), "the second launcher kept running")
    check(second.returncode == 0, "exit code %r" % second.returncode)
    check(s.window_absent("ERROR", timeout_ms=0), "another launcher said it was already running")


def double_click(s, x, y):
    s.move(x, y)
    s.xdotool("click", "--repeat", 2, "--delay", 150, 1)


def check_options_in_front_and_cancel(s, title):
    # The second click waits behind the first's work: idle again, both are handled.
    s.window()
    foreground, is_options = s.active(title)
    check(is_options, "the active window is %r" % foreground)
    # Cancel lies over the main window: the pointer on it is on the dialog.
    cx, cy, cw, ch, _, _ = s.control(1023, title)
    s.move(cx + cw // 2, cy + ch // 2)
    check(x_window_under_pointer(s) in x_windows_named(s, title), "Options is behind the main window")
    s.click(cx + cw // 2, cy + ch // 2)
    check(s.window_gone(title), "Cancel did not close Options")


def case_double_clicks_leave_options_in_front(s):
    x, y, _, _, _, _ = open_window(s)
    title = TITLE + " Options"
    s.click(x + 700, y + 100)
    s.window(title)
    double_click(s, x + 100, y + 300)           # on the artwork, with Options open
    check_options_in_front_and_cancel(s, title)
    double_click(s, x + 700, y + 100)           # on Options
    s.window(title)
    check_options_in_front_and_cancel(s, title)
    s.click(x + 700, y + 100)
    s.window(title)


def record_https_starts(s):
    """Points the prefix's https handler at the probe, which records each start; the record."""
    starts = os.path.join(s.dir, "https-starts")
    probe = s.to_windows(os.path.join(BUILD, "tests", "probe.exe"))
    s.wine("reg", "add", r"HKCR\https\shell\open\command", "/ve", "/d",
           '"%s" record "%s" "%%1"' % (probe, s.to_windows(starts)), "/f")
    return starts


def case_a_double_click_on_tech_support_opens_the_page_once(s):
    starts = record_https_starts(s)
    x, y, _, _, _, _ = open_window(s)
    double_click(s, x + 700, y + 150)
    check(wait_until(lambda: os.path.exists(starts), timeout=15), "no page was opened")
    s.window()                                  # idle again: both clicks are handled
    check(not wait_until(lambda: len(s.read(starts).splitlines()) > 1, timeout=3),
          "opened %d times: %r" % (len(s.read(starts).splitlines()), s.read(starts)))
    check(s.read(starts).split()[0].startswith("https://"), "not an https page: %r" % s.read(starts))


def case_tech_support_opens_the_support_page(s):
    opened = record_browser(s)
    x, y, _, _, _, _ = open_window(s)
    s.click(x + 700, y + 150)
    check(wait_until(lambda: os.path.exists(opened), timeout=15), "no browser was started")
    check(s.read(opened).strip().startswith("https://"), "not an https page")
    check(s.processes[0].poll() is None, "the launcher ended")
