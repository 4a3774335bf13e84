"""Saves of the player's INI files on a full disk and with the launcher ended
in the middle: every file is whole afterwards, and a failure is told."""
import configparser
import os
import signal
import time

from harness import catalogue_text, check, setup, wait_until
from test_options import CANCEL, OK, OPTIONS_TITLE, ULTRA, close_with, no_confirmation, prefs_path, press, started

HARDWARE_CAPTION, PRESET_CAPTION = catalogue_text(10056), catalogue_text(10023)


def told_refused(s, text, path, reason):
    """The refused-write box for path: with the system's reason where a step
    of the save failed with one (no room for the copy), else with the advice
    (the disk took only part of the copy, which the system does not report)."""
    if not reason:
        return text.lower() == (catalogue_text(10064) + "\n\n" + s.to_windows(path)).lower()
    lead = catalogue_text(10066) + "\n\n" + s.to_windows(path) + "\n\n"
    return text.lower().startswith(lead.lower()) and bool(text[len(lead):].strip())


def leftovers(s):
    return [name for name in os.listdir(s.game_folder) if name.endswith((".new", ".old", ".jnl", ".saving"))]


def almost_a_page_of_prefs(s):
    """The shipped prefs without [Decals], which OK writes, and the player's
    notes up to 4080 bytes, so that OK makes the file longer than a page."""
    shipped = s.read(s.install, "Norgal", "NorgalPrefs.ini")
    start = shipped.index("[Decals]")
    end = shipped.index("[", start + 1)
    prefs = shipped[:start] + shipped[end:] + 'sD3DDevice="NVIDIA GeForce GTX 470"\r\n[Notes]\r\n'
    number = 0
    while len(prefs) < 4000:
        prefs += "sNote%d=a line the player keeps\r\n" % number
        number += 1
    last = "sLastNote="
    return prefs + last + "x" * (4080 - len(prefs) - len(last) - 2) + "\r\n"


def full_disk_case(button, free_pages, reason):
    @setup(desktop=(1920, 1080), known_card=False)
    def case(s):
        disk = s.small_disk()
        os.makedirs(s.game_folder)
        with open(os.path.join(s.game_folder, "Norgal.ini"), "wb") as f:
            f.write(s.read(s.install, "Norgal_Default.ini", binary=True))
        with open(prefs_path(s), "w", newline="") as f:
            f.write(almost_a_page_of_prefs(s))
        before = s.read(prefs_path(s), binary=True)
        s.fill_disk(disk, free_pages)
        started(s)
        press(s, button)
        text, _ = s.answer_message_box("Error")
        check(told_refused(s, text, prefs_path(s), reason), "message %r" % text)
        check(no_confirmation(s), "a confirmation followed")
        check(s.window_absent("Error", timeout_ms=500), "told twice")
        check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")
        check(not leftovers(s), "copies left: %r" % leftovers(s))
        close_with(s, CANCEL)
    return case


# No room for the copy: the system says why.
case_ok_on_a_full_disk_changes_nothing = full_disk_case(OK, 0, True)
case_ultra_on_a_full_disk_changes_nothing = full_disk_case(ULTRA, 0, True)
# The copy fits beside the file, but not once OK has made it longer.
case_ok_with_room_for_the_copy_only_changes_nothing = full_disk_case(OK, 1, False)


def first_start_on_a_full_disk_case(free_pages, refused_file):
    @setup(known_card=False)
    def case(s):
        disk = s.small_disk()
        filler = s.fill_disk(disk, free_pages)
        launcher = s.start_launcher()
        text, button, _ = s.message_box("Error")
        s.screenshot("refused")
        s.click(*button)
        path = os.path.join(s.game_folder, refused_file)
        check(told_refused(s, text, path, True), "message %r" % text)
        x, y, _, _, _, _ = s.window()
        check(s.window_absent(HARDWARE_CAPTION, timeout_ms=1500), "the detection ran")
        check(s.window_absent(PRESET_CAPTION, timeout_ms=0), "a confirmation came")
        for name in ("Norgal.ini", "NorgalPrefs.ini"):
            path = os.path.join(s.game_folder, name)
            check(not os.path.exists(path) or os.path.getsize(path) > 0, "%s left empty" % name)
        check(not leftovers(s), "copies left: %r" % leftovers(s))
        s.click(x + 800, y + 200)                    # Exit
        launcher.wait(timeout=15)

        os.remove(filler)
        s.start_launcher()
        s.answer_message_box(HARDWARE_CAPTION)
        s.answer_message_box(PRESET_CAPTION)
        s.window()
        check(s.read(s.game_folder, "Norgal.ini") == s.read(s.install, "Norgal_Default.ini"), "Norgal.ini not whole")
        shipped, prefs = configparser.RawConfigParser(strict=False), configparser.RawConfigParser(strict=False)
        shipped.optionxform = prefs.optionxform = str
        shipped.read_string(s.read(s.install, "Norgal", "NorgalPrefs.ini"))
        prefs.read_string(s.read(prefs_path(s)))
        missing = [(section, key) for section in shipped.sections() for key in shipped[section]
                   if not prefs.has_option(section, key)]
        check(not missing, "shipped keys missing: %r" % missing)
    return case


case_a_first_start_on_a_full_disk_copies_nothing_and_the_next_copies_both = first_start_on_a_full_disk_case(0, "Norgal.ini")
case_a_first_start_with_one_page_free_copies_only_norgal_ini = first_start_on_a_full_disk_case(1, "NorgalPrefs.ini")


def big_prefs(s):
    """The player's prefs grown to about 2 MB by sections of other programs,
    with display keys that OK changes."""
    prefs = s.read(prefs_path(s)).replace("iAdapter=0", "iAdapter=3")
    lines = [prefs]
    for number in range(3500):
        lines.append("[Unrelated Section %05d]\r\n" % number)
        lines += ["sUnrelatedKey%d=value of an unrelated setting, number %d\r\n" % (k, k) for k in range(10)]
    return "".join(lines).encode()


def ok_ended_at(s, old, moment):
    """Starts the launcher on the old prefs and presses OK; then waits for the
    moment and ends the launcher's process by force, or without a moment lets
    the dialog close and exits. Returns the prefs as they are then."""
    with open(prefs_path(s), "wb") as f:
        f.write(old)
    before = os.stat(prefs_path(s))
    launcher = started(s)
    x, y, w, h, _, _ = s.control(OK, OPTIONS_TITLE)
    s.move(x + w // 2, y + h // 2)
    s.xdotool("click", 1)                           # the moments count from the click
    if moment is None:
        check(s.window_gone(OPTIONS_TITLE, timeout=60), "OK did not close the dialog")
        s.click(launcher[0] + 800, launcher[1] + 200)  # Exit
    else:
        moment(s, before)
        os.kill(s.launcher_unix_pid(), signal.SIGKILL)
    s.processes[-1].wait(timeout=30)
    return s.read(prefs_path(s), binary=True)


def at_once(s, before):
    pass


def once_the_save_has_begun(s, before):
    """The first sign of the save on disk: a copy, or the file itself changing."""
    def begun():
        now = os.stat(prefs_path(s))
        return leftovers(s) or (now.st_size, now.st_mtime_ns) != (before.st_size, before.st_mtime_ns)
    check(wait_until(begun, timeout=30, interval=0.001), "no save began")


def after(seconds):
    return lambda s, before: time.sleep(seconds)


@setup(desktop=(1920, 1080))
def case_a_launcher_ended_during_ok_leaves_the_old_or_the_new_prefs(s):
    old = big_prefs(s)
    new = ok_ended_at(s, old, None)
    check(new != old and b"iAdapter=0" in new, "OK changed nothing")
    # Whatever the moment, the file is one of the two.
    for name, moment in (("at once", at_once), ("once the save began", once_the_save_has_begun),
                         ("after 0.5 s", after(0.5)), ("after 1.5 s", after(1.5))):
        ended = ok_ended_at(s, old, moment)
        check(ended in (old, new), "ended %s, the prefs are neither (%d bytes)" % (name, len(ended)))
    # A copy left by an ended save is replaced by the next one, and goes with it.
    check(ok_ended_at(s, old, None) == new, "the next OK wrote other prefs")
    check(not leftovers(s), "copies left: %r" % leftovers(s))


@setup(unprivileged=True)
def case_a_refusal_in_a_folder_that_exists_tells_how_to_allow_the_launcher_once_in_each_ok(s):
    # As Windows Security's protected folders refuse an untrusted program:
    # the player's folder is there, and writing in it is refused.
    with open(os.path.join(s.game_folder, "Norgal.ini"), "wb") as f:
        f.write(s.read(s.install, "Norgal_Default.ini", binary=True))
    os.chmod(s.game_folder, 0o555)
    try:
        started(s)
        before = s.read(prefs_path(s), binary=True)
        for ok in range(2):
            press(s, OK)
            s.message_box("Error")
            if ok == 0:
                s.screenshot("protected-folders")
            text, _ = s.answer_message_box("Error")
            check(told_refused(s, text.split("\n\n" + catalogue_text(10067))[0], prefs_path(s), True),
                  "message %r" % text)
            check(text.endswith("\n\n" + catalogue_text(10067)), "no advice at OK %d: %r" % (ok, text))
            check(s.window_absent("Error", timeout_ms=500), "told twice")
            s.window(OPTIONS_TITLE)
        check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")
    finally:
        os.chmod(s.game_folder, 0o755)
