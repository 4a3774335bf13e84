"""The command "-uninstall": the install record goes, nothing else changes,
and only the exact word runs it."""
import os
import subprocess

from harness import BUILD, INSTALL_KEY, WINE, check, run_captured, wait_until


def key_exists(s):
    code, _, _ = run_captured(WINE + ["reg", "query", INSTALL_KEY], s.env, s.dir)
    return code == 0


def player_files(s):
    listing = {}
    for folder in (s.game_folder, s.install):
        for root, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(root, name)
                listing[path] = s.read(path, binary=True)
    return listing


def case_uninstall_deletes_record_without_window(s):
    before = player_files(s)
    launcher = s.start_launcher("-uninstall")
    check(wait_until(lambda: launcher.poll() is not None, timeout=15), "the launcher kept running")
    check(launcher.returncode == 0, "exit code %r" % launcher.returncode)
    check(not key_exists(s), "the install key is still there")
    check(s.window_absent(timeout_ms=1500), "a window came up")
    check(player_files(s) == before, "the command changed the player's or the install folder's files")


def case_uninstall_with_nothing_to_remove_records_nothing(s):
    # Run twice from the game's folder: the second run finds no record, and
    # neither the hand-over check nor the command may record one.
    for run in (1, 2):
        launcher = s.start_launcher("-uninstall")
        check(wait_until(lambda: launcher.poll() is not None, timeout=15), "run %d kept running" % run)
        check(launcher.returncode == 0, "run %d: exit code %r" % (run, launcher.returncode))
        check(not key_exists(s), "run %d left the install key" % run)
        check(s.window_absent(timeout_ms=1500), "run %d: a window came up" % run)


def case_key_with_subkey_ends_after_one_attempt_with_message(s):
    # Deletion refuses a key with subkeys even with administrator rights.
    s.wine("reg", "add", INSTALL_KEY + "\\Extras", "/f")
    launcher = s.start_launcher("-uninstall")
    text, owner = s.answer_message_box("Error")
    check(text == "error in UninstallGame! RegDeleteKey failed with code 5!", "message %r" % text)
    check(owner == "", "box owned by %r" % owner)
    check(wait_until(lambda: launcher.poll() is not None, timeout=15), "the launcher kept running")
    check(launcher.returncode == 0, "exit code %r" % launcher.returncode)
    check(s.window_absent("Error", timeout_ms=1500), "a restarted launcher tried again")
    check(s.window_absent(timeout_ms=500), "a window came up")
    check(s.registered_path() == "C:\\Games\\Norgal\\", "record %r" % s.registered_path())


def start_with_command_line(s, arguments):
    """The installed launcher with exactly this text behind its name, blanks
    included (wine would quote an argument that holds a blank)."""
    command_line = '"%sNorgalSELauncher.exe" %s' % (s.install_win, arguments)
    process = subprocess.Popen(WINE + [os.path.join(BUILD, "tests", "probe.exe"), "run", command_line],
                               env=s.env, cwd=s.install, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    s.processes.append(process)
    return process


def case_other_command_lines_start_normally(s):
    for arguments in (["-UNINSTALL"], ["x", "-uninstall"], ["-uninstallx"], "-uninstall "):
        if isinstance(arguments, str):
            launcher = start_with_command_line(s, arguments)
        else:
            launcher = s.start_launcher(*arguments)
        x, y, _, _, _, _ = s.window()
        check(key_exists(s), "%r deleted the install key" % (arguments,))
        s.click(x + 700, y + 200)          # Exit
        check(wait_until(lambda: launcher.poll() is not None, timeout=15), "%r: the launcher did not end" % (arguments,))
        check(launcher.returncode == 0, "%r: exit code %r" % (arguments, launcher.returncode))
        check(s.window_absent(timeout_ms=1000), "%r: window still there" % (arguments,))
