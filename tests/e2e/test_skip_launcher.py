"""Straight into the game: a first word "-skiplauncher", as Steam's launch
options give it, starts the game as Play does, with the words after it, and
the launcher's window never shows; what stops the game is told, and then the
window comes up to mend it."""
import os
import shutil

from harness import BUILD, TITLE, catalogue_text, check, setup, wait_until
from test_detection import LEVEL_MESSAGES, NVIDIA, check_prefs, ini
from test_keys import PLAY
from test_relaunch import downloads, place_launcher

IDS_NO_SOUND_DEVICE, IDS_GAME_NOT_FOUND = 10034, 10065
NOTICE_CAPTION, CONFIRMATION_CAPTION = 10056, 10023
PAD_A = 0x1000


def game_start(s):
    """The started game's command line and its words after its own name."""
    started = wait_until(s.game_started, timeout=20)
    check(started, "the game did not start")
    check(started[0].rstrip("\\") == "C:\\Games\\Norgal", "game's working directory %r" % started[0])
    check(started[1].lower().endswith("\\norgalse.exe"), "started %r" % started[1])
    return started[2], started[3:]


def check_ended_unseen(s, launcher=None):
    """The launcher (all of them, when handed over) ended with 0 and never showed its window."""
    if launcher:
        check(wait_until(lambda: launcher.poll() is not None, timeout=20), "the launcher kept running")
        check(launcher.returncode == 0, "exit code %r" % launcher.returncode)
    check(wait_until(lambda: s.launcher_unix_pid() is None, timeout=20), "a launcher kept running")
    shown = s.windows_shown()
    check(TITLE not in shown and None not in shown, "shown: %r" % shown)
    return shown


def case_the_word_in_any_capitals_starts_the_game_with_the_words_after_it_and_no_window(s):
    prefs = os.path.join(s.game_folder, "NorgalPrefs.ini")
    before = s.read(prefs, binary=True)
    s.watch_windows()
    starts = [
        (("-skiplauncher",), []),
        # Quoted words stay whole, as the game's runtime splits them.
        (("-SkipLauncher", "-windowed", "+map", "vaelrun", "+connect", "Vaelrun Keep"),
         ["-windowed", "+map", "vaelrun", "+connect", "Vaelrun Keep"]),
    ]
    for words, game_words in starts:
        if os.path.exists(os.path.join(s.install, "game-started.txt")):
            os.remove(os.path.join(s.install, "game-started.txt"))
        launcher = s.start_launcher(*words)
        line, got = game_start(s)
        check(got == game_words, "%r gave the game %r" % (words, got))
        if game_words:
            check(line.endswith(' -windowed +map vaelrun +connect "Vaelrun Keep"'), "the game's command line %r" % line)
        check_ended_unseen(s, launcher)
    check(s.read(prefs, binary=True) == before, "the prefs changed")


@setup(registered=False, known_card=False, card=(NVIDIA, 0x1B80), controller="xinput1_4")
def case_a_first_start_records_provisions_detects_and_asks_then_starts_the_game(s):
    s.watch_windows()
    first = s.start_launcher("-skiplauncher", "-windowed")
    # It records its folder and starts itself again with the same words.
    check(wait_until(lambda: first.poll() is not None, timeout=20), "the first launcher kept running")
    check(first.returncode == 0, "exit code %r" % first.returncode)
    check(s.registered_path() == "C:\\Games\\Norgal\\", "recorded %r" % s.registered_path())
    # The detection's boxes, owned by the hidden window, answered with the
    # controller: nothing held as each box comes up, so that A is a press.
    _, _, owner = s.message_box(catalogue_text(NOTICE_CAPTION))
    check(owner == TITLE, "notice owned by %r" % owner)
    s.pad(0)
    s.pad_press(PAD_A)
    text, _, _ = s.message_box(catalogue_text(CONFIRMATION_CAPTION))
    check(text == catalogue_text(LEVEL_MESSAGES["Ultra.ini"]), "confirmation %r" % text)
    check(s.game_started() is None, "the game started before the answer")
    s.pad(0)
    s.pad(PAD_A)                                # the launcher ends before A is let go
    _, words = game_start(s)
    check(words == ["-windowed"], "the game got %r" % words)
    shown = check_ended_unseen(s)
    check(shown[:2] == [catalogue_text(NOTICE_CAPTION), catalogue_text(CONFIRMATION_CAPTION)], "shown: %r" % shown)
    check(os.path.exists(os.path.join(s.game_folder, "Norgal.ini")), "Norgal.ini was not provisioned")
    prefs = ini(os.path.join(s.game_folder, "NorgalPrefs.ini"))
    check_prefs(s, prefs, "Ultra.ini", "NVIDIA GeForce GTX 1080", (1920, 1080), True, 1)


def case_without_the_game_beside_it_tells_and_then_shows_the_window(s):
    os.remove(os.path.join(s.install, "NorgalSE.exe"))
    s.watch_windows()
    launcher = s.start_launcher("-skiplauncher", "-windowed")
    text, owner = s.answer_message_box("Error")
    check(text == catalogue_text(IDS_GAME_NOT_FOUND), "message %r" % text)
    check(owner == TITLE, "box owned by %r" % owner)
    s.window()
    s.screenshot("window-after-the-message")
    check(s.windows_shown() == ["Error", TITLE], "shown: %r" % s.windows_shown())
    check(launcher.poll() is None, "the launcher ended")
    check(len(s.processes) == 1 and s.game_started() is None, "the game started")
    # Mended, Play in the window gives the game the words of the start.
    shutil.copy(os.path.join(BUILD, "tests", "NorgalSE.exe"), s.install)
    s.click_control(PLAY)
    _, words = game_start(s)
    check(words == ["-windowed"], "the game got %r" % words)


@setup(sound=False)
def case_without_a_sound_device_tells_and_then_shows_the_window(s):
    launcher = s.start_launcher("-skiplauncher")
    text, owner = s.answer_message_box("Error")
    check(text == catalogue_text(IDS_NO_SOUND_DEVICE), "message %r" % text)
    check(owner == TITLE, "box owned by %r" % owner)
    s.window()
    check(launcher.poll() is None, "the launcher ended")
    check(s.game_started() is None, "the game started")


def case_an_older_launcher_hands_the_words_to_the_newer_installed_one(s):
    place_launcher(s, "1.0.0.7", s.install)
    older = place_launcher(s, "1.0.0.5", downloads(s))
    s.watch_windows()
    first = s.start_launcher("-skiplauncher", "+map", "vaelrun", exe=older, cwd=downloads(s))
    _, words = game_start(s)
    check(words == ["+map", "vaelrun"], "the game got %r" % words)
    check_ended_unseen(s, first)


def case_a_second_start_with_the_word_is_refused_as_ever_and_starts_no_game(s):
    s.start_launcher()
    s.window()
    second = s.start_launcher("-skiplauncher")
    text, _ = s.answer_message_box("ERROR")
    check(text == "ERROR, already running!", "message %r" % text)
    check(wait_until(lambda: second.poll() is not None, timeout=15), "the second launcher kept running")
    check(second.returncode == 0, "exit code %r" % second.returncode)
    check(s.game_started() is None, "the game started")
    check(s.processes[0].poll() is None, "the first launcher ended")


def case_other_words_show_the_launcher_as_ever_and_play_gives_the_game_none(s):
    s.start_launcher("-windowed", "+map", "vaelrun")
    s.window()
    s.click_control(PLAY)
    _, words = game_start(s)
    check(words == [], "the game got %r" % words)
