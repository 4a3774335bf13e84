"""Saves keep the player's file as the player has it: links stay links, long
paths are saved, files other programs hold are written, leftovers of ended
saves go, a start with the same card writes nothing, and an untouched OK keeps
edits made from outside while Options was open."""
import os
import shutil

from harness import catalogue_text, check, setup
from test_detection import ini
from test_options import CANCEL, OK, OPTIONS_TITLE, close_with, open_options, prefs_path, press, set_prefs, started
from test_saves import leftovers, told_refused

HARDWARE_CAPTION, PRESET_CAPTION = catalogue_text(10056), catalogue_text(10023)


def shipped_keys_missing(s):
    shipped, prefs = ini(os.path.join(s.install, "Norgal", "NorgalPrefs.ini")), ini(prefs_path(s))
    return [(section, key) for section in shipped.sections() for key in shipped[section]
            if not prefs.has_option(section, key)]


def exit_launcher(s, launcher):
    x, y, _, _, _, _ = s.window()
    s.click(x + 800, y + 200)                    # Exit
    launcher.wait(timeout=15)


def saved_by_ok(s):
    """Opens Options on prefs whose iAdapter is 3 and presses OK, which writes
    iAdapter=0; no error is told."""
    set_prefs(s, iAdapter=3)
    started(s)
    close_with(s, OK)
    check(s.window_absent("Error", timeout_ms=500), "a save was refused")
    return s.processes[-1]


@setup(known_card=False)
def case_options_stays_inert_after_a_failed_first_copy_and_the_next_start_copies(s):
    shipped = os.path.join(s.install, "Norgal", "NorgalPrefs.ini")
    kept = os.path.join(s.dir, "NorgalPrefs.ini")
    shutil.move(shipped, kept)
    os.makedirs(shipped)                         # the default cannot be copied
    launcher = s.start_launcher()
    s.answer_message_box("Error")
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 100)                    # the inert Options
    check(s.window_absent(OPTIONS_TITLE, timeout_ms=1500), "Options opened")
    check(not os.path.exists(prefs_path(s)), "a prefs file was written")
    exit_launcher(s, launcher)

    os.rmdir(shipped)
    shutil.move(kept, shipped)
    s.start_launcher()
    s.answer_message_box(HARDWARE_CAPTION)
    s.answer_message_box(PRESET_CAPTION)
    s.window()
    check(not shipped_keys_missing(s), "shipped keys missing: %r" % shipped_keys_missing(s))


def case_a_symbolic_link_stays_a_link_and_its_target_gets_the_save(s):
    synced = os.path.join(s.prefix, "drive_c", "Synced")
    os.makedirs(synced)
    target = os.path.join(synced, "NorgalPrefs.ini")
    shutil.move(prefs_path(s), target)
    os.symlink(target, prefs_path(s))
    launcher = saved_by_ok(s)
    exit_launcher(s, launcher)
    check(os.path.islink(prefs_path(s)) and os.readlink(prefs_path(s)) == target, "the link was replaced")
    check("iAdapter=0" in s.read(target), "the target did not get the save")
    check(not leftovers(s) and not [n for n in os.listdir(synced) if n != "NorgalPrefs.ini"],
          "copies left: %r %r" % (leftovers(s), os.listdir(synced)))


def case_a_file_of_two_names_keeps_both_and_each_gets_the_save(s):
    second = os.path.join(s.dir, "NorgalPrefs-shared.ini")
    os.link(prefs_path(s), second)
    launcher = saved_by_ok(s)
    exit_launcher(s, launcher)
    check(os.stat(prefs_path(s)).st_ino == os.stat(second).st_ino, "the names were parted")
    check("iAdapter=0" in s.read(second), "the second name did not get the save")
    check(not leftovers(s), "copies left: %r" % leftovers(s))


def case_a_start_with_the_same_card_writes_nothing(s):
    before = os.stat(prefs_path(s))
    content = s.read(prefs_path(s), binary=True)
    launcher = s.start_launcher()
    s.input_handled()
    exit_launcher(s, launcher)
    after = os.stat(prefs_path(s))
    check(s.read(prefs_path(s), binary=True) == content, "the prefs changed")
    check((after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns), "the prefs were written")


@setup(known_card=False)
def case_a_prefs_path_of_255_characters_is_saved(s):
    # Documents deep in a synced folder: the prefs path is 255 characters long.
    tail = len("\\My Games\\Norgal Special Edition\\NorgalPrefs.ini")
    documents = "C:\\users\\root\\Sync"
    while len(documents) < 255 - tail:
        documents += "\\" + "d" * min(60, 255 - tail - len(documents) - 1)
    check(len(documents) + tail == 255, "a path of %d characters" % (len(documents) + tail))
    for key in ("User Shell Folders", "Shell Folders"):
        s.wine("reg", "add", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\" + key,
               "/v", "Personal", "/t", "REG_SZ", "/d", documents, "/f")
    s.documents = os.path.join(s.prefix, "drive_c", *documents[3:].split("\\"))
    os.makedirs(s.documents)
    s.game_folder = os.path.join(s.documents, "My Games", "Norgal Special Edition")
    launcher = s.start_launcher()
    s.answer_message_box(HARDWARE_CAPTION)
    s.answer_message_box(PRESET_CAPTION)
    s.window()
    check(not shipped_keys_missing(s), "shipped keys missing: %r" % shipped_keys_missing(s))
    set_prefs(s, iAdapter=3)
    open_options(s, s.window()[:2])
    close_with(s, OK)
    check(s.window_absent("Error", timeout_ms=500), "the save was refused")
    check("iAdapter=0" in s.read(prefs_path(s)), "OK did not save")
    exit_launcher(s, launcher)
    check(not leftovers(s), "copies left: %r" % leftovers(s))


def case_a_file_held_with_full_sharing_is_saved(s):
    set_prefs(s, iAdapter=3)
    launcher = started(s)
    release = s.hold_open(prefs_path(s), shared=True)
    inode = os.stat(prefs_path(s)).st_ino
    close_with(s, OK)
    check(s.window_absent("Error", timeout_ms=500), "the save was refused")
    release()
    check("iAdapter=0" in s.read(prefs_path(s)), "OK did not save")
    check(os.stat(prefs_path(s)).st_ino == inode, "the held file was replaced")
    check(not leftovers(s), "copies left: %r" % leftovers(s))


def case_a_leftover_copy_that_is_a_folder_is_removed(s):
    for name in ("NorgalPrefs.ini.saving", "NorgalPrefs.new"):
        os.makedirs(os.path.join(s.game_folder, name))
    set_prefs(s, iAdapter=3)
    started(s)
    close_with(s, OK)
    check(s.window_absent("Error", timeout_ms=500), "the save was refused")
    check("iAdapter=0" in s.read(prefs_path(s)), "OK did not save")
    check(not leftovers(s), "left: %r" % leftovers(s))


def case_an_untouched_ok_keeps_edits_made_while_options_was_open(s):
    started(s)
    content = s.read(prefs_path(s))
    for key, value in (("fShadowDistance", "5555.0000"), ("uMaxDecals", "777")):
        lines = [line for line in content.splitlines(True) if line.startswith(key + "=")]
        check(len(lines) == 1, "no %s in the prefs" % key)
        content = content.replace(lines[0], "%s=%s\r\n" % (key, value))
    with open(prefs_path(s), "w", newline="") as f:
        f.write(content)
    close_with(s, OK)
    prefs = ini(prefs_path(s))
    check(prefs["Display"]["fShadowDistance"] == "5555.0000", "fShadowDistance=%s" % prefs["Display"]["fShadowDistance"])
    check(prefs["Decals"]["uMaxDecals"] == "777", "uMaxDecals=%s" % prefs["Decals"]["uMaxDecals"])


def case_a_prefs_file_with_a_utf8_mark_is_saved_as_wine_writes_it(s):
    with open(prefs_path(s), "rb") as f:
        content = f.read()
    with open(prefs_path(s), "wb") as f:
        f.write(b"\xef\xbb\xbf" + content.replace(b"iAdapter=0", b"iAdapter=3"))
    started(s)
    close_with(s, OK)
    check(s.window_absent("Error", timeout_ms=500), "the save was refused")
    saved = s.read(prefs_path(s), binary=True)
    check(saved.startswith(b"\xef\xbb\xbf[") and saved.count(b"[Display]") == 1 and b"iAdapter=0" in saved,
          "saved %r" % saved[:80])


@setup(known_card=False, lang="fr_FR.UTF-8")
def case_a_first_start_refused_is_told_in_the_systems_language_alone(s):
    disk = s.small_disk()
    s.fill_disk(disk, 0)
    s.start_launcher()
    text, _ = s.answer_message_box("Error")
    # The French block's text, with the system's reason in French.
    lead = catalogue_text(11066) + "\n\n" + s.to_windows(os.path.join(s.game_folder, "Norgal.ini")) + "\n\n"
    check(text.startswith(lead) and text[len(lead):] == "Disque plein.", "message %r" % text)


@setup(unprivileged=True)
def case_a_link_in_a_folder_the_player_cannot_write_is_saved_beside_its_target(s):
    synced = os.path.join(s.prefix, "drive_c", "Synced")
    os.makedirs(synced)
    target = os.path.join(synced, "NorgalPrefs.ini")
    set_prefs(s, iAdapter=3)
    shutil.move(prefs_path(s), target)
    os.symlink(target, prefs_path(s))
    shutil.copy(os.path.join(s.install, "Norgal_Default.ini"), os.path.join(s.game_folder, "Norgal.ini"))
    os.chmod(s.game_folder, 0o555)
    try:
        started(s)
        close_with(s, OK)
        check(s.window_absent("Error", timeout_ms=500), "the save was refused")
    finally:
        os.chmod(s.game_folder, 0o755)
    check("iAdapter=0" in s.read(target), "the target did not get the save")
    check(os.path.islink(prefs_path(s)), "the link was replaced")


@setup(unprivileged=True)
def case_a_prefs_file_the_player_cannot_write_is_told_with_the_systems_reason(s):
    set_prefs(s, iAdapter=3)
    before = s.read(prefs_path(s), binary=True)
    os.chmod(prefs_path(s), 0o444)
    started(s)
    press(s, OK)
    text, _ = s.answer_message_box("Error")
    check(told_refused(s, text, prefs_path(s), True), "message %r" % text)
    check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")
    check(not leftovers(s), "copies left: %r" % leftovers(s))
    close_with(s, CANCEL)
