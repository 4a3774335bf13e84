"""The player's INI files at start-up, seen from the files and the screen."""
import os

from harness import catalogue_text, check, setup, wait_until


@setup(known_card=False, steam="current", steam_language="french")
def case_broken_install_tells_player_to_reinstall(s):
    os.remove(os.path.join(s.install, "Norgal_Default.ini"))
    launcher = s.start_launcher()
    text, owner = s.answer_message_box("Error")
    # Shown before the language is chosen, so always from the English block.
    check(text == catalogue_text(10063), "message %r" % text)
    check(owner == "", "box owned by %r" % owner)
    wait_until(lambda: launcher.poll() is not None, timeout=10)
    check(launcher.returncode == 0, "exit code %r" % launcher.returncode)
    check(s.window_absent(timeout_ms=500), "a window appeared")


def case_new_player_gets_both_files(s):
    os.remove(os.path.join(s.game_folder, "NorgalPrefs.ini"))   # a player who never ran the launcher
    s.start_launcher()
    s.answer_message_box(catalogue_text(10056))
    s.answer_message_box(catalogue_text(10023))
    s.window()
    check(os.path.isdir(os.path.join(s.prefix, "drive_c", "users", "root", "AppData", "Local", "Norgal Special Edition")),
          "no local data folder")
    game_ini = s.read(s.game_folder, "Norgal.ini")
    check(game_ini == s.read(s.install, "Norgal_Default.ini"), "Norgal.ini is not the default")
    check("iSize W=" in s.read(s.game_folder, "NorgalPrefs.ini"), "prefs were not copied")


def case_changed_installed_language_replaces_game_ini(s):
    with open(os.path.join(s.game_folder, "Norgal.ini"), "w", newline="") as f:
        f.write("[General]\r\nsLanguage=french\r\nmine=1\r\n")
    prefs_before = s.read(s.game_folder, "NorgalPrefs.ini")
    s.start_launcher()
    s.window()
    check(s.read(s.game_folder, "Norgal.ini") == s.read(s.install, "Norgal_Default.ini"), "Norgal.ini kept")
    check(s.read(s.game_folder, "NorgalPrefs.ini") == prefs_before, "NorgalPrefs.ini changed")


@setup(known_card=False)
def case_a_documents_folder_that_is_gone_is_told_with_the_systems_reason(s):
    # Documents was on a drive or in a folder that no longer exists.
    gone = "C:\\users\\root\\Gone"
    for key in ("User Shell Folders", "Shell Folders"):
        s.wine("reg", "add", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\" + key,
               "/v", "Personal", "/t", "REG_SZ", "/d", gone, "/f")
    s.start_launcher()
    # Told before any copy into the player's folder, and nothing is detected.
    s.message_box("Error")
    s.screenshot("systems-reason")
    text, _ = s.answer_message_box("Error")
    lead = catalogue_text(10068) + "\n\n"
    check(text.startswith(lead) and text[len(lead):].strip(), "message %r" % text)
    s.window()
    check(s.window_absent("Error", timeout_ms=0), "a further box")
    check(s.window_absent(catalogue_text(10056), timeout_ms=1500), "the detection ran")
    check(not os.path.exists(os.path.join(s.prefix, "drive_c", "users", "root", "Gone")), "Documents was made")
    # Nor in its place at the root of the current drive.
    check(not os.path.exists(os.path.join(s.prefix, "drive_c", "My Games")), "made at the drive's root")

