"""System libraries come from the system folder only. Libraries named like
them beside the launcher, which Windows would otherwise prefer, are never
loaded; files of those names that are not libraries at all change nothing.

Shcore.dll and version.dll are left out: Wine's own shlwapi, advapi32 and
user32 import them as the process starts, before the launcher has run a line,
and Wine keeps no known DLLs, so Wine itself would take them from beside the
program. Windows would not: the launcher imports only known DLLs, which
import only known DLLs in turn, and Shcore is one of them while version.dll
is not. The import test of the exe and the unit cases of the library loading
cover the launcher's side of these two."""
import glob
import os
import shutil

from harness import BUILD, TITLE, check, setup, wait_until
from test_detection import NVIDIA, first_start
from test_advanced import ADVANCED, SHEET_TITLE, show_page
from test_options import CANCEL, OPTIONS_TITLE, RESOLUTION, WINDOWED, close_with, open_options, rows, state

PLANTED = ["d3d9.dll", "dsound.dll", "comctl32.dll", "xinput1_4.dll", "xinput9_1_0.dll", "oleacc.dll", "windowscodecs.dll"]
GTX_1080 = dict(desktop=(1920, 1080), card=(NVIDIA, 0x1B80), known_card=False)


def plant(s, make):
    for name in PLANTED:
        make(os.path.join(s.install, name))
    # As on Windows: a library beside the program comes before the system's.
    s.env["WINEDLLOVERRIDES"] += ";d3d9,dsound,comctl32,xinput1_4,xinput9_1_0,oleacc,windowscodecs=n,b"


def loaded_by_launcher(s):
    """The planted libraries that the launcher loaded (the game may load what it likes)."""
    found = {}
    for path in glob.glob(os.path.join(s.install, "*.loaded")):
        programs = s.read(path, binary=True).decode("utf-16-le", errors="replace").split("\n")
        if any(program.lower().endswith("\\norgalselauncher.exe") for program in programs):
            found[os.path.basename(path)] = programs
    return found


def stand_in(path):
    """A library that leaves <path>.loaded when a program loads it."""
    shutil.copy(os.path.join(BUILD, "stubs", "planted", os.path.basename(path)), path)


def not_a_library(path):
    with open(path, "wb") as f:
        f.write(b"MZ this is no library at all\r\n")


def play_through(s):
    """A first start on this machine, the Options dialog with the adapter's
    modes, the Advanced Options sheet, a screen reader's questions, and Play,
    all in front, where the controller is read: each needs a library of one of
    the planted names."""
    prefs = first_start(s, "Ultra.ini")
    check(prefs.get("Launcher", "sD3DDevice") == '"NVIDIA GeForce GTX 1080"',
          "card %r" % prefs.get("Launcher", "sD3DDevice"))
    x, y, _, _, _, _ = s.window()
    open_options(s, (x, y))
    check(state(s, WINDOWED) == (True, False), "Windowed Mode %r" % (state(s, WINDOWED),))
    listed, selected = rows(s, RESOLUTION)
    check("1366x768" in listed and "1600x900" in listed and selected >= 0 and listed[selected] == "1920x1080",
          "full-screen rows %r, selected %d" % (listed, selected))
    s.click_control(ADVANCED, OPTIONS_TITLE)
    s.window(SHEET_TITLE)
    show_page(s, 1)                             # the trackbars of the common controls
    s.screenshot("advanced-sheet")
    close_with(s, CANCEL)
    check(s.window_gone(SHEET_TITLE), "the Advanced Options sheet stayed open")
    names = [line[3] for line in s.reader("names", TITLE) if len(line) == 5]
    check("Play" in names, "a screen reader heard %r" % names)
    s.click(x + 700, y + 50)                    # Play
    check(wait_until(s.game_started, timeout=15), "the game did not start")
    check(s.window_gone(), "the launcher stayed after Play")


@setup(**GTX_1080)
def case_libraries_planted_beside_the_launcher_are_never_loaded(s):
    plant(s, stand_in)
    try:
        play_through(s)
    finally:
        # Said first: a stand-in that was loaded is why the rest went wrong.
        check(not loaded_by_launcher(s), "loaded from the install folder: %r" % loaded_by_launcher(s))


@setup(**GTX_1080)
def case_files_named_like_system_libraries_that_are_none_change_nothing(s):
    plant(s, not_a_library)
    play_through(s)
