"""Play: the sound check, the game started from the install folder, and the
registration of a missing install record."""
import os
import shutil

from harness import catalogue_text, check, setup, wait_until


def press_play(s, cwd=None):
    s.start_launcher(cwd=cwd)
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 50)
    return x, y


def case_play_starts_game_in_install_folder(s):
    press_play(s)
    started = wait_until(s.game_started, timeout=15)
    check(started, "the game did not start")
    check(started[0].rstrip("\\") == "C:\\Games\\Norgal", "game's working directory %r" % started[0])
    check(started[1].lower().endswith("\\norgalse.exe"), "started %r" % started[1])
    wait_until(lambda: s.processes[0].poll() is not None, timeout=10)
    check(s.processes[0].returncode == 0, "exit code %r" % s.processes[0].returncode)


def case_play_from_a_shortcut_elsewhere_starts_game_in_install_folder(s):
    # A shortcut whose "Start in" folder is not the install folder.
    elsewhere = os.path.join(s.prefix, "drive_c", "users", "root", "Desktop")
    press_play(s, cwd=elsewhere)
    started = wait_until(s.game_started, timeout=15)
    check(started, "the game did not start")
    check(started[0].rstrip("\\") == "C:\\Games\\Norgal", "game's working directory %r" % started[0])


def case_play_falls_back_to_beta(s):
    os.rename(os.path.join(s.install, "NorgalSE.exe"), os.path.join(s.install, "NorgalSEBeta.exe"))
    press_play(s)
    started = wait_until(s.game_started, timeout=15)
    check(started and started[1].lower().endswith("\\norgalsebeta.exe"), "started %r" % started)
    wait_until(lambda: s.processes[0].poll() is not None, timeout=10)
    check(s.processes[0].returncode == 0, "exit code %r" % s.processes[0].returncode)


@setup(sound=False)
def case_no_sound_device_keeps_launcher_open(s):
    press_play(s)
    text, owner = s.answer_message_box("Error")
    check(text == catalogue_text(10034), "message %r" % text)
    check(owner == "Vaelrun: Norgal Special Edition", "box owned by %r" % owner)
    check(s.game_started() is None, "the game started")
    check(s.processes[0].poll() is None, "the launcher ended")
    s.window()


@setup(registered=False, known_card=False)
def case_missing_record_registers_current_folder_and_restarts(s):
    first = s.start_launcher()
    wait_until(lambda: first.poll() is not None, timeout=15)
    check(first.returncode == 0, "exit code %r" % first.returncode)
    check(s.registered_path() == "C:\\Games\\Norgal\\", "registered %r" % s.registered_path())
    # The restarted launcher comes up normally and provisions the player's files.
    s.answer_message_box(catalogue_text(10056))
    s.answer_message_box(catalogue_text(10023))
    s.window()
    check(os.path.exists(os.path.join(s.game_folder, "NorgalPrefs.ini")), "prefs were not provisioned")


def desktop(s):
    return os.path.join(s.prefix, "drive_c", "users", "root", "Desktop")


@setup(registered=False, steam="current", steam_language="french")
def case_play_from_a_folder_without_the_game_tells_at_each_click_and_stays(s):
    # The record is lost, and a copy of the launcher outside the game's folder
    # was started from a shortcut on the Desktop.
    launcher = s.start_launcher(cwd=desktop(s), exe=s.launcher_outside_the_game())
    x, y, _, _, _, _ = s.window()
    check(s.window_absent("Error", timeout_ms=0), "a box at start")
    check(s.registered_path() is None, "a folder was recorded at start")
    # Each Play says why it does nothing.
    for click in range(2):
        s.click(x + 700, y + 50)
        s.message_box("Error")
        s.screenshot("game-not-found-%d" % click)
        text, owner = s.answer_message_box("Error")
        check(text == catalogue_text(11065), "message %r" % text)
        check(owner == "Vaelrun: Norgal Special Edition", "box owned by %r" % owner)
    s.input_handled()
    check(s.window_absent("Error", timeout_ms=0), "told twice in one click")
    check(launcher.poll() is None, "the launcher ended")
    check(len(s.processes) == 1 and s.game_started() is None, "the game started")
    check(s.registered_path() is None, "recorded %r" % s.registered_path())


@setup(registered=False)
def case_a_stale_record_is_mended_from_the_launchers_folder(s):
    # The game was moved from C:\Old\Norgal, and a shortcut starts the
    # launcher beside it in another folder.
    s.register("C:\\Old\\Norgal\\")
    shutil.copy(os.path.join(s.install, "Norgal_Default.ini"), os.path.join(s.game_folder, "Norgal.ini"))
    first = s.start_launcher(cwd=desktop(s))
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 50)                    # Play
    check(wait_until(lambda: first.poll() is not None, timeout=15), "the launcher did not record and restart")
    check(s.registered_path() == "C:\\Games\\Norgal\\", "recorded %r" % s.registered_path())
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 50)
    started = wait_until(s.game_started, timeout=15)
    check(started and started[0].rstrip("\\") == "C:\\Games\\Norgal", "game started %r" % started)


def case_launcher_in_the_game_folder_mends_a_record_without_the_game(s):
    # The recorded folder has the game's files but lost its executables.
    moved = os.path.join(s.prefix, "drive_c", "Games", "Moved")
    shutil.copytree(s.install, moved)
    os.remove(os.path.join(moved, "NorgalSE.exe"))
    s.register("C:\\Games\\Moved\\")
    press_play(s)
    # The launcher's own folder holds the game: recorded, and the launcher restarts.
    check(wait_until(lambda: s.processes[0].poll() is not None, timeout=15), "the launcher did not restart")
    check(s.registered_path() == "C:\\Games\\Norgal\\", "recorded %r" % s.registered_path())
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 50)
    started = wait_until(s.game_started, timeout=15)
    check(started and started[0].rstrip("\\") == "C:\\Games\\Norgal", "game started %r" % started)


@setup(registered=False)
def case_overlong_record_reads_as_current_folder(s):
    s.register("C:\\" + "x" * 297)
    s.start_launcher()
    text, _ = s.answer_message_box("Error")
    check(text == "Error! Failed to read install path! Error = 234", "message %r" % text)
    # The launcher carries on from ".\" (the table of install-path lengths
    # checks that it says so once).
    for _ in range(5):
        if not s.window_absent(timeout_ms=300):
            break
        try:
            s.answer_message_box("Error", timeout_ms=2000)
        except AssertionError:
            pass
    s.window()
