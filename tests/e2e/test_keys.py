"""The launcher without a pointer: the keys light and press the main window's
buttons, and move through the Options dialog and the Advanced Options sheet
as the dialog manager does; Alt+F4 and the taskbar's Close."""
import os

from harness import BUILD, TITLE, check, setup, wait_until
from test_advanced import SHEET_TITLE
from test_options import OPTIONS_TITLE, WINDOWED, prefs_path, set_prefs
from test_detection import ini

PLAY, OPTIONS, TECH_SUPPORT, EXIT = 1004, 1007, 1029, 1006
BUTTONS = (PLAY, OPTIONS, TECH_SUPPORT, EXIT)
ADVANCED = 1038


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
    start(s)
    s.key("Down", "Down", "Return")
    s.window(OPTIONS_TITLE)
    tab_to(s, OPTIONS_TITLE, ADVANCED)
    s.key("Return")
    s.window(SHEET_TITLE)
    s.key("ctrl+Tab")
    check(wait_until(lambda: s.probe("tab", SHEET_TITLE, 1)[0][1] == "1", timeout=10), "Ctrl+Tab kept the page")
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
