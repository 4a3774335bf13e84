"""The Options dialog as a player uses it: lists, check boxes, presets, OK and Cancel."""
import os

from harness import TITLE, catalogue_text, check, setup

OPTIONS_TITLE = TITLE + " " + catalogue_text(10022)
OK, CANCEL, LOW, MEDIUM, HIGH, ULTRA, DEFAULT, ADVANCED = 1022, 1023, 1033, 1034, 1035, 1036, 1037, 1038
RESOLUTION, ANTIALIASING, WINDOWED, BORDERLESS, ASPECT = 1008, 1011, 1015, 1153, 1128


def open_options(s):
    s.start_launcher()
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 100)
    s.window(OPTIONS_TITLE)
    return x, y


@setup(desktop=(1920, 1080))
def case_smoke(s):
    open_options(s)
    s.screenshot("options")
    print(s.combo(RESOLUTION, OPTIONS_TITLE))
    print(s.combo(ASPECT, OPTIONS_TITLE))
    print(s.combo(ANTIALIASING, OPTIONS_TITLE))
