"""The player's language, from the Steam stand-in or from Windows: the string
block that messages come from and the artwork of the buttons."""

from harness import catalogue_text, check, setup
from test_main_window import differing_pixels, picture

PLAY = 1004


def play_without_sound(s):
    """Opens the window, presses Play on a machine without sound and returns the message."""
    s.start_launcher()
    x, y, _, _, _, _ = s.window()
    s.move(x + 100, y + 300)
    shot = s.screenshot("window")
    play = s.control(PLAY)[:2]
    s.click(x + 700, y + 50)
    text, _ = s.answer_message_box("Error")
    return text, shot, play


def check_language(s, block, play_picture):
    text, shot, (left, top) = play_without_sound(s)
    expected = catalogue_text(10034 + block * 1000)
    check(text == expected, "message %r, expected %r" % (text, expected))
    differing = differing_pixels(s, shot, (left, top, 275, 50), picture(100, play_picture))
    check(differing == 0, "Play shows another picture than %d: %d pixels differ" % (play_picture, differing))
    check(s.processes[0].poll() is None, "the launcher ended")


@setup(sound=False, steam="current", steam_language="french")
def case_steam_french(s):
    check_language(s, 1, 276)


@setup(sound=False, steam="current", steam_language="FRENCH")
def case_steam_french_in_capitals(s):
    check_language(s, 1, 276)


@setup(sound=False, steam="current", steam_language="schinese")
def case_steam_simplified_chinese(s):
    check_language(s, 7, 356)


@setup(sound=False, steam="current", steam_language="japanese")
def case_steam_japanese_keeps_default_artwork(s):
    check_language(s, 8, 105)


@setup(sound=False, steam="current", steam_language="koreana")
def case_steam_korean_falls_back_to_english(s):
    check_language(s, 0, 105)


@setup(sound=False, steam="current", steam_language="")
def case_steam_empty_name(s):
    check_language(s, 0, 105)


@setup(sound=False, steam="current", steam_language=b"\xff\xfe" + b"\x80" * 70000 + b"russian")
def case_steam_long_name_with_high_bytes(s):
    check_language(s, 6, 105)


@setup(sound=False, steam="old", steam_language="german")
def case_older_steam_library(s):
    check_language(s, 3, 284)


@setup(sound=False, steam="current", steam_language="german", steam_no_apps=True)
def case_steam_without_client_is_english(s):
    check_language(s, 0, 105)


@setup(sound=False, lang="pl_PL.UTF-8")
def case_windows_language_without_steam(s):
    check_language(s, 5, 292)


@setup(sound=False, lang="zh_TW.UTF-8")
def case_windows_chinese_without_steam(s):
    check_language(s, 7, 356)
