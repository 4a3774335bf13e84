"""The install record's failures, each told once in a run: an unreadable
record, a record refused to a launcher with administrator rights, and install
folders whose files would lie beyond the platform's path limit."""
import os
import shutil

from harness import INSTALL_KEY, TITLE, catalogue_text, check, setup, wait_until

OPTIONS_TITLE = TITLE + " " + catalogue_text(10022)
SHEET_TITLE = TITLE + " " + catalogue_text(10010) + " " + catalogue_text(10022)
ADVANCED, ACTOR_FADE = 1038, 1054
PLAY, OPTIONS = (700, 50), (700, 100)


def click_main(s, button):
    x, y, _, _, _, _ = s.window()
    s.click(x + button[0], y + button[1])


def no_error_box(s, when):
    check(s.window_absent("Error", timeout_ms=0), "a further error box %s" % when)


@setup(registered=False)
def case_refused_record_is_told_once(s):
    # The key is there without its value, and writing is refused even to
    # administrators: the launcher must neither restart itself nor ask again.
    s.probe("readonlykey", INSTALL_KEY.split("\\", 1)[1])
    launcher = s.start_launcher()
    text, _ = s.answer_message_box("Error")
    check(text == "Error! Failed to record install path! Error = 5", "message %r" % text)
    s.window()
    no_error_box(s, "at start")
    click_main(s, OPTIONS)
    click_main(s, PLAY)
    # The window answers again only once both clicks are handled.
    s.window()
    no_error_box(s, "after Options and Play")
    check(launcher.poll() is None, "the launcher ended")
    check(s.game_started() is None, "the game started")
    check(s.registered_path() is None, "recorded %r" % s.registered_path())
