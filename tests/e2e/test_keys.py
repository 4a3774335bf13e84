"""The launcher without a pointer: the keys light and press the main window's
buttons, and move through the Options dialog and the Advanced Options sheet
as the dialog manager does, in the order the eye reads them; a held key acts
once; Alt+F4 and the taskbar's Close."""
import os
import time

from harness import BUILD, TITLE, Failure, catalogue_text, check, setup, wait_until
from test_advanced import DETAIL_LABELS, SHEET_TITLE, VIEW_DISTANCE_LABELS
from test_options import OPTIONS_TITLE, WINDOWED, prefs_path, set_prefs
from test_detection import ini

PLAY, OPTIONS, TECH_SUPPORT, EXIT = 1004, 1007, 1029, 1006
BUTTONS = (PLAY, OPTIONS, TECH_SUPPORT, EXIT)
ADVANCED = 1038
LOW = 1033
SHADOW_QUALITY, REFLECTIONS = 1062, 1099
VIEW_DISTANCE = VIEW_DISTANCE_LABELS + (1155, 1054, 1154, 1156, 1163, 1135, 1137)
TABS, SHEET_OK = 12320, 1


def start(s, **launch):
    """The launcher in front, given a click on its background as a player's start does;
    returns its corner and each button's normal picture."""
    s.start_launcher(**launch)
    x, y, _, _, _, _ = s.window()
    s.click(x + 100, y + 300)
    return x, y, {c: s.image(c) for c in BUTTONS}


def lit_alone(s, normal, control):
    """Waits until control alone shows its highlight (None: no button lit)."""
    def shown():
        return all((s.image(c) != normal[c]) == (c == control) for c in BUTTONS)
    return wait_until(shown, timeout=10)


def check_lit(s, normal, control, after):
    check(lit_alone(s, normal, control), "after %s: %r lit" % (after, [c for c in BUTTONS if s.image(c) != normal[c]]))


def focus(s, title):
    return int(s.probe("focus", title)[0][0])


def tab_to(s, title, control, limit=20):
    """Tabs until the control has the focus, each Tab taken before the next."""
    for _ in range(limit):
        current = focus(s, title)
        if current == control:
            return
        s.key("Tab")
        check(wait_until(lambda: focus(s, title) != current, timeout=10), "Tab kept the focus on %d" % current)
    check(focus(s, title) == control, "Tab never reached %d" % control)


def sheet_by_keys(s):
    """The launcher in front, then Options and its sheet opened with the keys."""
    start(s)
    s.key("Down", "Down", "Return")
    s.window(OPTIONS_TITLE)
    tab_to(s, OPTIONS_TITLE, ADVANCED)
    s.key("Return")
    s.window(SHEET_TITLE)


def turn_page(s, keys, index):
    s.key(keys)
    check(wait_until(lambda: s.probe("tab", SHEET_TITLE, index)[0][1] == str(index), timeout=10),
          "%s kept the page" % keys)


def tab(s, title):
    """One Tab, taken before the next."""
    current = focus(s, title)
    s.key("Tab")
    check(wait_until(lambda: focus(s, title) != current, timeout=10), "Tab kept the focus on %d" % current)


def tab_round(s, title):
    """The controls that Tab takes the focus to, from the focused one round to it again."""
    seen = [focus(s, title)]
    for _ in range(40):
        tab(s, title)
        if focus(s, title) == seen[0]:
            return seen
        seen.append(focus(s, title))
    raise Failure("Tab did not come round: %r" % seen)


def reads_before(a, b):
    """Whether the eye reads rectangle a before b: a wholly above b, or both in one row and a
    to the left."""
    (ax, ay, _, ah), (bx, by, _, bh) = a, b
    if ay + ah <= by or by + bh <= ay:
        return ay < by
    return ax < bx


def check_reading_order(places, what):
    """places: (id, rectangle) in their order, which must be the eye's."""
    for i, (first, a) in enumerate(places):
        for later, b in places[i + 1:]:
            check(not reads_before(b, a), "%s: %d comes before %d, which the eye reads first" % (what, first, later))


def check_tab_round(s, title, what):
    """One Tab round, begun at the control that the eye reads first, goes as the eye reads."""
    places = [(c, tuple(s.control(c, title)[:4])) for c in tab_round(s, title)]
    top = min(range(len(places)), key=lambda i: sum(reads_before(p[1], places[i][1]) for p in places))
    check_reading_order(places[top:] + places[:top], what + ", Tab")
    return [c for c, _ in places]


def check_labels_before_their_controls(controls, what):
    """Each list and slider comes right after a label, each group box before the labels it
    frames, and all in the eye's order."""
    check_reading_order([(c, rect) for _, c, _, _, rect in controls], what)
    for i, (_, control, kind, style, rect) in enumerate(controls):
        if kind in ("ComboBox", "msctls_trackbar32"):
            check(i > 0 and controls[i - 1][2] == "Static", "%s: %d has no label right before it" % (what, control))
        if kind == "Button" and style & 0xF == 7:       # a group box
            x, y, w, h = rect
            framed = [c for _, c, k, _, (lx, ly, lw, lh) in controls
                      if k == "Static" and x <= lx and lx + lw <= x + w and y <= ly and ly + lh <= y + h]
            before = [c for _, c, _, _, _ in controls[:i]]
            check(not set(framed) & set(before), "%s: labels %r come before their group box %d" % (what, framed, control))


def pages(controls):
    """A sheet's controls, page by page."""
    found = []
    for depth, control, kind, style, rect in controls:
        if depth == 0 and kind == "#32770":
            found.append([])
        elif depth == 1:
            found[-1].append((depth, control, kind, style, rect))
    return found


def case_tab_walks_options_as_the_eye_reads_with_each_label_before_its_list(s):
    start(s)
    s.key("Down", "Down", "Return")
    s.window(OPTIONS_TITLE)
    check(focus(s, OPTIONS_TITLE) == 1022, "the first focus is on %d, not OK" % focus(s, OPTIONS_TITLE))
    check_labels_before_their_controls(s.controls_in_order(OPTIONS_TITLE), "Options")
    check_tab_round(s, OPTIONS_TITLE, "Options")
    tab_to(s, OPTIONS_TITLE, 1128)
    s.key("Return")                             # OK is still the default button
    check(s.window_gone(OPTIONS_TITLE), "Enter on the aspect ratio list left Options open")


def case_tab_walks_both_pages_of_the_sheet_as_the_eye_reads_with_each_label_before_its_control(s):
    sheet_by_keys(s)
    check(focus(s, SHEET_TITLE) == SHADOW_QUALITY, "the first focus is on %d" % focus(s, SHEET_TITLE))
    detail, view_distance = pages(s.controls_in_order(SHEET_TITLE))
    check([c for _, c, k, _, _ in detail if k == "Static"] == list(DETAIL_LABELS[:4]), "the detail page's labels")
    check_labels_before_their_controls(detail, "the detail page")
    check_labels_before_their_controls(view_distance, "the view distance page")
    round_ = check_tab_round(s, SHEET_TITLE, "the detail page")
    check(TABS in round_ and SHEET_OK in round_, "Tab passes by the tabs or OK: %r" % round_)
    turn_page(s, "ctrl+Tab", 1)
    round_ = check_tab_round(s, SHEET_TITLE, "the view distance page")
    check(set(round_) - {TABS, SHEET_OK} <= set(VIEW_DISTANCE), "Tab went off the shown page: %r" % round_)


def case_ctrl_tab_takes_the_focus_to_the_shown_page_and_space_there_leaves_the_launcher_answering(s):
    sheet_by_keys(s)
    turn_page(s, "ctrl+Tab", 1)
    for _ in range(4):
        tab(s, SHEET_TITLE)
    s.key("space")
    check(s.answers(SHEET_TITLE), "the launcher stopped answering")
    check(focus(s, SHEET_TITLE) in VIEW_DISTANCE, "the focus is on %d, off the shown page" % focus(s, SHEET_TITLE))
    s.key("ctrl+shift+Tab")
    check(wait_until(lambda: focus(s, SHEET_TITLE) == SHADOW_QUALITY, timeout=10),
          "back on the first page, the focus is on %d" % focus(s, SHEET_TITLE))
    tab_to(s, SHEET_TITLE, REFLECTIONS)
    ticked = s.control(REFLECTIONS, SHEET_TITLE)[5]
    s.key("space")
    check(wait_until(lambda: s.control(REFLECTIONS, SHEET_TITLE)[5] != ticked, timeout=10), "Space did not tick the box")
    check(s.answers(SHEET_TITLE), "the launcher stopped answering")


def case_held_keys_act_once_in_the_window_their_first_press_reached(s):
    before = s.read(prefs_path(s), binary=True)
    _, _, normal = start(s)
    s.key("Down", "Down")
    check_lit(s, normal, OPTIONS, "Down, Down")
    for key in ("Return", "space"):
        s.hold_key(key)                         # repeated after 660 ms
        s.window(OPTIONS_TITLE)
        check(not s.window_gone(OPTIONS_TITLE, timeout=2), "a held %s closed Options again" % key)
        check(s.read(prefs_path(s), binary=True) == before, "a held %s wrote the prefs" % key)
        s.key("Escape")
        check(s.window_gone(OPTIONS_TITLE), "Escape left Options open")
    s.key("Return")
    s.window(OPTIONS_TITLE)
    tab_to(s, OPTIONS_TITLE, ADVANCED)
    s.hold_key("Return")
    s.window(SHEET_TITLE)
    check(not s.window_gone(SHEET_TITLE, timeout=2), "a held Enter closed the sheet again")
    s.key("Escape")
    check(s.window_gone(SHEET_TITLE), "Escape left the sheet open")
    # A message box runs its own loop: a held key does not reach it either,
    # nor the preset button again once the box has gone.
    tab_to(s, OPTIONS_TITLE, LOW)
    s.xdotool("keydown", "Return")
    s.message_box(catalogue_text(10023))
    saved = os.stat(prefs_path(s)).st_mtime_ns
    time.sleep(1.5)
    s.xdotool("keyup", "Return")
    check(not s.window_gone(catalogue_text(10023), timeout=2), "a held Enter closed the preset's box")
    check(os.stat(prefs_path(s)).st_mtime_ns == saved, "a held Enter applied the preset again")
    s.key("Return")
    check(s.window_gone(catalogue_text(10023)), "Enter left the box open")


def case_keys_light_the_buttons_round_and_the_pointer_takes_over(s):
    x, y, normal = start(s)
    for key, lit in (("Down", PLAY), ("Down", OPTIONS), ("Tab", TECH_SUPPORT), ("shift+Tab", OPTIONS),
                     ("Up", PLAY), ("Up", EXIT), ("Down", PLAY)):
        s.key(key)
        check_lit(s, normal, lit, key)
    s.screenshot("play-lit-by-keys")
    s.move(x + 700, y + 150)                    # the pointer over Tech Support
    check_lit(s, normal, TECH_SUPPORT, "the pointer's move")
    s.move(x + 100, y + 300)                    # onto the background: nothing lit
    check_lit(s, normal, None, "the move onto the background")
    s.key("Up")                                 # from nothing, Up lights Exit
    check_lit(s, normal, EXIT, "Up from nothing")
    s.key("Return")
    check(wait_until(lambda: s.processes[0].poll() is not None, timeout=15), "Enter on Exit did not end it")
    check(s.processes[0].returncode == 0, "exit code %r" % s.processes[0].returncode)


def case_enter_opens_options_escape_closes_it_unwritten_and_the_light_comes_back(s):
    before = s.read(prefs_path(s), binary=True)
    _, _, normal = start(s)
    s.key("Down", "Down")
    check_lit(s, normal, OPTIONS, "Down, Down")
    s.key("Return")
    s.window(OPTIONS_TITLE)
    s.key("Escape")
    check(s.window_gone(OPTIONS_TITLE), "Escape left Options open")
    check(s.read(prefs_path(s), binary=True) == before, "Escape wrote the prefs")
    check_lit(s, normal, OPTIONS, "Options closed")
    # Space presses as Enter does; Down goes on from Options.
    s.key("space")
    s.window(OPTIONS_TITLE)
    s.key("Escape")
    check(s.window_gone(OPTIONS_TITLE), "Escape left Options open")
    s.key("Down")
    check_lit(s, normal, TECH_SUPPORT, "Down after Options")


def case_space_ticks_windowed_mode_and_enter_saves_it(s):
    set_prefs(s, bFull_Screen=1)
    start(s)
    s.key("Down", "Down", "Return")
    s.window(OPTIONS_TITLE)
    check(s.control(WINDOWED, OPTIONS_TITLE)[5] is False, "Windowed Mode ticked at the start")
    tab_to(s, OPTIONS_TITLE, WINDOWED)
    s.screenshot("windowed-mode-focused")
    s.key("space")
    check(wait_until(lambda: s.control(WINDOWED, OPTIONS_TITLE)[5], timeout=10), "Space did not tick Windowed Mode")
    s.key("Return")
    check(s.window_gone(OPTIONS_TITLE), "Enter left Options open")
    check(ini(prefs_path(s)).get("Display", "bFull Screen") == "0", "Windowed Mode was not saved")


def case_the_sheet_opens_from_the_keys_ctrl_tab_turns_its_page_and_escape_closes_it_alone(s):
    before = s.read(prefs_path(s), binary=True)
    sheet_by_keys(s)
    turn_page(s, "ctrl+Tab", 1)
    s.screenshot("sheet-second-page")
    s.key("Escape")
    check(s.window_gone(SHEET_TITLE), "Escape left the sheet open")
    s.window(OPTIONS_TITLE, timeout_ms=0)
    s.key("Escape")
    check(s.window_gone(OPTIONS_TITLE), "Escape left Options open")
    check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")


def case_alt_f4_closes_options_and_then_ends_the_launcher(s):
    before = s.read(prefs_path(s), binary=True)
    x, y, _ = start(s)
    s.click(x + 700, y + 100)                   # Options, with the pointer
    s.window(OPTIONS_TITLE)
    s.key("alt+F4")
    check(s.window_gone(OPTIONS_TITLE), "Alt+F4 left Options open")
    check(s.processes[0].poll() is None, "the launcher ended with Options")
    check(s.read(prefs_path(s), binary=True) == before, "Alt+F4 wrote the prefs")
    s.key("alt+F4")
    check(wait_until(lambda: s.processes[0].poll() is not None, timeout=15), "Alt+F4 did not end the launcher")
    check(s.processes[0].returncode == 0, "exit code %r" % s.processes[0].returncode)


def case_close_from_the_taskbar_behind_another_program_brings_options_forward(s):
    x, y, _ = start(s)
    s.click(x + 700, y + 100)
    s.window(OPTIONS_TITLE)
    s.helpers.append(s._start_quietly(s.wine_command + [os.path.join(BUILD, "tests", "probe.exe"), "front", "Another"]))
    ox, oy, ow, oh, _, _ = s.window("Another")
    s.click(ox + ow // 2, oy + oh // 2)
    check(wait_until(lambda: s.active("Another")[1]), "the other program did not come to the front")
    s.probe("close", TITLE)
    check(wait_until(lambda: s.active(OPTIONS_TITLE)[1]), "Options stayed behind: %r in front" % s.active()[0])
    check(s.processes[0].poll() is None, "Close ended the launcher under Options")


def case_close_from_the_taskbar_waits_for_options_then_ends_the_launcher(s):
    x, y, _ = start(s)
    s.click(x + 700, y + 100)
    s.window(OPTIONS_TITLE)
    s.probe("close", TITLE)
    s.window(OPTIONS_TITLE, timeout_ms=0)
    check(s.processes[0].poll() is None, "Close ended the launcher under Options")
    s.key("Escape")
    check(s.window_gone(OPTIONS_TITLE), "Escape left Options open")
    s.probe("close", TITLE)
    check(wait_until(lambda: s.processes[0].poll() is not None, timeout=15), "Close did not end the launcher")
    check(s.processes[0].returncode == 0, "exit code %r" % s.processes[0].returncode)


@setup(registered=False)
def case_the_inert_options_of_an_unregistered_install_is_skipped(s):
    # A launcher outside the game's folder, started from the Desktop, records nothing.
    desktop = os.path.join(s.prefix, "drive_c", "users", "root", "Desktop")
    _, _, normal = start(s, cwd=desktop, exe=s.launcher_outside_the_game())
    for key, lit in (("Down", PLAY), ("Down", TECH_SUPPORT), ("Up", PLAY), ("Up", EXIT)):
        s.key(key)
        check_lit(s, normal, lit, key)
