"""The Options dialog as a player uses it: lists, check boxes, presets, OK and Cancel."""
import os
import re

from harness import TITLE, catalogue_id, catalogue_text, check, setup, wait_until
from test_detection import ADVANCED_KEYS, ini

OPTIONS_TITLE = TITLE + " " + catalogue_text(catalogue_id("IDS_OPTIONS_TITLE"))
OK, CANCEL, LOW, MEDIUM, ULTRA, DEFAULT = 1022, 1023, 1033, 1034, 1036, 1037
RESOLUTION, ANTIALIASING, WINDOWED, BORDERLESS, ASPECT = 1008, 1011, 1015, 1153, 1128
PLAY = 1004
LETTERBOX = catalogue_text(10026)
DISPLAY_KEYS = ["iAdapter", "iSize W", "iSize H", "bUseTAA", "bFXAAEnabled", "bFull Screen", "bBorderless"]


def prefs_path(s):
    return os.path.join(s.game_folder, "NorgalPrefs.ini")


def set_prefs(s, **display):
    """Sets keys of the player's [Display] section: iSize_W=1920 sets "iSize W"."""
    path = prefs_path(s)
    content = s.read(path)
    for name, value in display.items():
        key = name.replace("_", " ")
        content, found = re.subn(r"(?m)^%s=.*$" % re.escape(key), "%s=%s" % (key, value), content)
        check(found == 1, "no %s in the prefs" % key)
    with open(path, "w", newline="") as f:
        f.write(content)


def open_launcher(s):
    s.start_launcher()
    x, y, _, _, _, _ = s.window()
    return x, y


def open_options(s, launcher):
    x, y = launcher
    s.click(x + 700, y + 100)
    s.window(OPTIONS_TITLE)


def started(s):
    launcher = open_launcher(s)
    open_options(s, launcher)
    return launcher


def rows(s, control):
    return s.combo(control, OPTIONS_TITLE)


def selected_text(s, control):
    listed, selected = rows(s, control)
    check(selected >= 0, "nothing selected in %d" % control)
    return listed[selected]


def state(s, control):
    """(enabled, checked) of a control of the dialog."""
    return s.control(control, OPTIONS_TITLE)[4:]


def press(s, control):
    s.click_control(control, OPTIONS_TITLE)


def close_with(s, control):
    press(s, control)
    check(s.window_gone(OPTIONS_TITLE), "the dialog stayed open")


def press_preset(s, button, preset, message):
    """Presses a preset button: its confirmation comes up, owned by the
    dialog, once the prefs hold the preset's values. Returns the box's button."""
    press(s, button)
    text, (x, y), owner = s.message_box(catalogue_text(10023))
    check(text == catalogue_text(message), "confirmation %r" % text)
    check(owner == OPTIONS_TITLE, "box owned by %r" % owner)
    prefs, source = ini(prefs_path(s)), ini(os.path.join(s.install, preset))
    for section, key in ADVANCED_KEYS + [("Display", "bUseTAA"), ("Display", "bFXAAEnabled")]:
        check(float(prefs.get(section, key)) == float(source.get(section, key)), "%s %s not from %s" % (section, key, preset))
    return x, y


@setup(desktop=(1920, 1080))
def case_low_writes_the_prefs_at_once_and_cancel_keeps_them(s):
    set_prefs(s, bUseTAA=1, bFXAAEnabled=0)
    started(s)
    check(selected_text(s, ANTIALIASING) == catalogue_text(10036), "antialiasing %r" % selected_text(s, ANTIALIASING))
    x, y = press_preset(s, LOW, "Low.ini", 10018)
    # The dialog shows the preset's antialiasing (FXAA) already.
    check(selected_text(s, ANTIALIASING) == catalogue_text(10035), "antialiasing %r" % selected_text(s, ANTIALIASING))
    s.click(x, y)
    after_low = s.read(prefs_path(s), binary=True)
    close_with(s, CANCEL)
    check(s.read(prefs_path(s), binary=True) == after_low, "Cancel changed the prefs")


@setup(desktop=(1920, 1080))
def case_ok_after_a_new_resolution_writes_every_key(s):
    # A prefs file with only a few keys, and an adapter other than 0.
    with open(prefs_path(s), "w", newline="") as f:
        f.write('[Display]\r\niSize W=1280\r\niSize H=720\r\nbFull Screen=0\r\niAdapter=3\r\n'
                '[Launcher]\r\nsD3DDevice="NVIDIA GeForce GTX 470"\r\n')
    started(s)
    check(rows(s, RESOLUTION) == (["800x450", "1280x720", "1440x810", "1920x1080"], 1), "rows %r" % (rows(s, RESOLUTION),))
    s.choose_row(RESOLUTION, 3, OPTIONS_TITLE)
    check(selected_text(s, RESOLUTION) == "1920x1080", "the pointer chose %r" % selected_text(s, RESOLUTION))
    close_with(s, OK)
    prefs = ini(prefs_path(s))
    written = {key: prefs.get("Display", key, fallback=None) for key in DISPLAY_KEYS}
    check(written == {"iAdapter": "0", "iSize W": "1920", "iSize H": "1080", "bUseTAA": "0", "bFXAAEnabled": "0",
                      "bFull Screen": "0", "bBorderless": "0"}, "display keys %r" % written)
    check(prefs.get("Launcher", "uLastAspectRatio") == "1", "uLastAspectRatio %r" % prefs.get("Launcher", "uLastAspectRatio"))
    missing = [key for section, key in ADVANCED_KEYS if not prefs.has_option(section, key)]
    check(not missing, "advanced keys not written: %r" % missing)


def own_windowed_size_case(width, height, listed):
    @setup(desktop=(1920, 1080))
    def case(s):
        # A size that an older launcher, the game or the player wrote.
        set_prefs(s, iSize_W=width, iSize_H=height, bFull_Screen=0)
        started(s)
        shown = rows(s, RESOLUTION)
        check(shown == (listed, listed.index("%dx%d" % (width, height))), "rows %r" % (shown,))
        close_with(s, OK)
        prefs = ini(prefs_path(s))
        written = (prefs.get("Display", "iSize W"), prefs.get("Display", "iSize H"))
        check(written == (str(width), str(height)), "OK wrote %r" % (written,))
    return case


case_windowed_1600x900_is_listed_and_kept_through_ok = own_windowed_size_case(
    1600, 900, ["800x450", "1280x720", "1440x810", "1600x900", "1920x1080"])
case_windowed_1366x768_is_listed_and_kept_through_ok = own_windowed_size_case(
    1366, 768, ["800x450", "1280x720", "1366x768", "1440x810", "1920x1080"])


@setup(desktop=(1920, 1080))
def case_cancel_after_changes_writes_nothing(s):
    before = s.read(prefs_path(s), binary=True)
    started(s)
    s.choose_row(RESOLUTION, 0, OPTIONS_TITLE)
    s.choose_row(ANTIALIASING, 2, OPTIONS_TITLE)
    check(selected_text(s, ANTIALIASING) == catalogue_text(10036), "antialiasing %r" % selected_text(s, ANTIALIASING))
    press(s, BORDERLESS)
    press(s, WINDOWED)
    close_with(s, CANCEL)
    check(s.read(prefs_path(s), binary=True) == before, "Cancel wrote the prefs")


@setup(desktop=(1920, 1080))
def case_windowed_mode_off_lists_the_adapter_modes_and_on_again_restores(s):
    set_prefs(s, iSize_W=1280, iSize_H=720, bFull_Screen=0, bBorderless=1)
    started(s)
    check(state(s, BORDERLESS) == (True, True) and state(s, WINDOWED) == (True, True), "check boxes at the start")
    windowed_rows = rows(s, RESOLUTION)[0]
    press(s, WINDOWED)
    check(state(s, WINDOWED) == (True, False), "Windowed Mode %r" % (state(s, WINDOWED),))
    check(state(s, BORDERLESS) == (False, False), "Borderless %r" % (state(s, BORDERLESS),))
    check(not state(s, ASPECT)[0], "the aspect list stayed enabled")
    listed, selected = rows(s, RESOLUTION)
    check("1366x768" in listed and "1600x900" in listed and listed != windowed_rows, "full-screen rows %r" % listed)
    check(all(LETTERBOX not in row for row in listed), "letterboxed rows %r" % listed)
    widths = [int(row.split("x")[0]) for row in listed]
    check(widths == sorted(widths) and len(set(listed)) == len(listed), "rows not ascending once each: %r" % listed)
    check(listed[selected] == "1920x1080", "selected %r" % listed[selected])
    press(s, WINDOWED)
    check(rows(s, RESOLUTION) == (windowed_rows, 1), "windowed again %r" % (rows(s, RESOLUTION),))
    check(state(s, BORDERLESS) == (True, True), "Borderless %r" % (state(s, BORDERLESS),))
    check(state(s, ASPECT)[0], "the aspect list stayed disabled")


def sixteen_ten_case(desktop, expected):
    @setup(desktop=desktop)
    def case(s):
        set_prefs(s, iSize_W=1920, iSize_H=1080, bFull_Screen=0)
        started(s)
        check(selected_text(s, ASPECT).startswith("16:9 "), "aspect %r" % selected_text(s, ASPECT))
        s.choose_row(ASPECT, 1, OPTIONS_TITLE)
        check(selected_text(s, ASPECT) == "16:10 " + catalogue_text(10028), "aspect %r" % selected_text(s, ASPECT))
        check(selected_text(s, RESOLUTION) == expected, "resolution %r" % selected_text(s, RESOLUTION))
        close_with(s, OK)
        prefs = ini(prefs_path(s))
        size = "%sx%s" % (prefs.get("Display", "iSize W"), prefs.get("Display", "iSize H"))
        check(size == expected and prefs.get("Launcher", "uLastAspectRatio") == "2", "saved %s" % size)
    return case


case_sixteen_ten_keeps_1920_wide_on_1920x1200 = sixteen_ten_case((1920, 1200), "1920x1200")
case_sixteen_ten_falls_back_to_the_first_row_on_1920x1080 = sixteen_ten_case((1920, 1080), "800x500")


@setup(desktop=(1920, 1200))
def case_sixteen_nine_full_screen_on_a_sixteen_ten_desktop_is_letterboxed(s):
    set_prefs(s, iSize_W=1920, iSize_H=1080, bFull_Screen=1)
    started(s)
    listed, selected = rows(s, RESOLUTION)
    check(listed and all(row.endswith(LETTERBOX) for row in listed), "rows %r" % listed)
    check("1680x945" + LETTERBOX in listed and "1440x810" + LETTERBOX in listed, "rows %r" % listed)
    check(listed[selected] == "1920x1080" + LETTERBOX, "selected %r" % listed[selected])
    check(state(s, WINDOWED) == (True, False) and not state(s, ASPECT)[0], "full-screen controls")


@setup(desktop=(1920, 1080))
def case_main_window_buttons_rest_while_the_dialog_is_open(s):
    x, y = launcher = open_launcher(s)
    s.move(x + 100, y + 300)
    normal_play = s.image(PLAY)
    open_options(s, launcher)
    s.move(x + 800, y + 50)                      # Play, beside the dialog
    check(s.image(PLAY) == normal_play, "Play lit up under the dialog")
    s.click(x + 800, y + 200)                    # Exit
    check(s.processes[0].poll() is None, "Exit acted while the dialog was open")
    s.window(OPTIONS_TITLE)
    close_with(s, CANCEL)
    s.move(x + 100, y + 300)
    s.move(x + 800, y + 50)
    check(s.image(PLAY) != normal_play, "Play did not light up after the dialog closed")
    s.click(x + 800, y + 200)
    s.processes[0].wait(timeout=15)


@setup(desktop=(1920, 1080))
def case_default_while_its_boxes_are_up_runs_once(s):
    started(s)
    press(s, DEFAULT)
    text, (bx, by), owner = s.message_box(catalogue_text(10056))
    check(owner == OPTIONS_TITLE, "notice owned by %r" % owner)
    press(s, DEFAULT)                            # the dialog waits for its box
    s.click(bx, by)
    text, _ = s.answer_message_box(catalogue_text(10023))
    check(text == catalogue_text(10018), "confirmation %r" % text)
    check(s.window_absent(catalogue_text(10056), timeout_ms=2000), "a second detection started")
    check(s.window_absent(catalogue_text(10023), timeout_ms=500), "a second confirmation came")
    close_with(s, OK)


@setup(desktop=(1280, 1024))
def case_a_second_opening_is_a_new_dialog(s):
    # Full screen is not offered on a desktop of neither aspect.
    set_prefs(s, iSize_W=1280, iSize_H=720, bFull_Screen=1)
    launcher = started(s)
    check(state(s, WINDOWED) == (False, True), "Windowed Mode %r" % (state(s, WINDOWED),))
    close_with(s, CANCEL)
    set_prefs(s, bFull_Screen=0)
    open_options(s, launcher)
    check(state(s, WINDOWED) == (True, True), "Windowed Mode %r on the second opening" % (state(s, WINDOWED),))
    close_with(s, CANCEL)


@setup(desktop=(1920, 1080))
def case_without_direct3d_the_full_screen_list_is_empty(s):
    s.env["WINEDLLOVERRIDES"] += ";d3d9="
    s.seed_known_card("")                        # without Direct3D the card has no name
    set_prefs(s, iSize_W=1600, iSize_H=900, bFull_Screen=1)
    started(s)
    check(rows(s, RESOLUTION) == ([], -1), "rows %r" % (rows(s, RESOLUTION),))
    close_with(s, OK)
    prefs = ini(prefs_path(s))
    check((prefs.get("Display", "iSize W"), prefs.get("Display", "iSize H")) == ("1600", "900"), "size changed")


def language_case(lang, options_word):
    @setup(desktop=(1920, 1080), lang=lang)
    def case(s):
        started_title = TITLE + " " + options_word
        launcher = open_launcher(s)
        x, y = launcher
        s.click(x + 700, y + 100)
        s.window(started_title)
        s.screenshot("options")
        s.click_control(CANCEL, started_title)
        check(s.window_gone(started_title), "the dialog stayed open")
    return case


case_german_labels = language_case("de_DE.UTF-8", catalogue_text(13022))
case_japanese_labels = language_case("ja_JP.UTF-8", catalogue_text(18022))


@setup(desktop=(1920, 1080))
def case_medium_writes_medium_ini(s):
    started(s)
    s.click(*press_preset(s, MEDIUM, "Medium.ini", 10019))
    close_with(s, OK)


@setup(desktop=(1920, 1080))
def case_borderless_ticked_in_windowed_mode_is_saved(s):
    set_prefs(s, bFull_Screen=0, bBorderless=0)
    started(s)
    check(state(s, BORDERLESS) == (True, False), "Borderless %r" % (state(s, BORDERLESS),))
    press(s, BORDERLESS)
    check(wait_until(lambda: state(s, BORDERLESS) == (True, True), timeout=10), "the click did not tick Borderless")
    close_with(s, OK)
    prefs = ini(prefs_path(s))
    saved = (prefs.get("Display", "bFull Screen"), prefs.get("Display", "bBorderless"))
    check(saved == ("0", "1"), "bFull Screen, bBorderless %r" % (saved,))


def no_confirmation(s):
    return s.window_absent(catalogue_text(10023), timeout_ms=1500)


def preset_without_its_file_case(button, spoil):
    @setup(desktop=(1920, 1080))
    def case(s):
        spoil(s)
        before = s.read(prefs_path(s), binary=True)
        started(s)
        press(s, button)
        text, owner = s.answer_message_box("Error")
        check(text == catalogue_text(10063), "message %r" % text)
        check(owner == OPTIONS_TITLE, "box owned by %r" % owner)
        check(no_confirmation(s), "a confirmation followed")
        check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")
        close_with(s, OK)
    return case


def without(name):
    return lambda s: os.remove(os.path.join(s.install, name))


def garbage(name):
    def spoil(s):
        with open(os.path.join(s.install, name), "wb") as f:
            f.write(b"\xff\xfe\x00[Display\r\n\x01\x02=\r\nnot a preset\r\n")
    return spoil


case_low_without_low_ini_writes_nothing = preset_without_its_file_case(LOW, without("Low.ini"))
case_ultra_with_garbage_in_ultra_ini_writes_nothing = preset_without_its_file_case(ULTRA, garbage("Ultra.ini"))


def refused_text(s):
    return catalogue_text(10064) + "\n\n" + s.to_windows(prefs_path(s))


@setup(desktop=(1920, 1080))
def case_ok_on_a_prefs_held_by_another_program_is_told_and_saved_later(s):
    set_prefs(s, iSize_W=1280, iSize_H=720, bFull_Screen=0)
    before = s.read(prefs_path(s), binary=True)
    started(s)
    s.choose_row(RESOLUTION, 3, OPTIONS_TITLE)
    check(selected_text(s, RESOLUTION) == "1920x1080", "the pointer chose %r" % selected_text(s, RESOLUTION))
    release = s.hold_open(prefs_path(s))
    press(s, OK)
    text, (x, y), owner = s.message_box("Error")
    s.screenshot("refused")
    s.click(x, y)
    check(text.lower() == refused_text(s).lower(), "message %r" % text)
    check(owner == OPTIONS_TITLE, "box owned by %r" % owner)
    check(s.window_gone("Error") and s.window_absent("Error", timeout_ms=1500), "told twice")
    s.window(OPTIONS_TITLE, timeout_ms=0)
    release()
    check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")
    # The edit is still there for a second OK.
    close_with(s, OK)
    prefs = ini(prefs_path(s))
    check(prefs.get("Display", "iSize W") == "1920", "iSize W %r" % prefs.get("Display", "iSize W"))


@setup(desktop=(1920, 1080))
def case_a_preset_on_a_prefs_held_by_another_program_is_told_without_confirmation(s):
    before = s.read(prefs_path(s), binary=True)
    started(s)
    release = s.hold_open(prefs_path(s))
    press(s, LOW)
    text, _ = s.answer_message_box("Error")
    check(text.lower() == refused_text(s).lower(), "message %r" % text)
    check(no_confirmation(s), "a confirmation followed")
    release()
    check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")
    close_with(s, CANCEL)
