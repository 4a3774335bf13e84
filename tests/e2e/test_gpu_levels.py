"""Cards rated by the GpuLevels.ini table of the install folder, which decides
before the launcher's own list: the table's preset and confirmation, its
correction of a laptop part that the own list rates too high, an older card's
quiet Low and a level-0 line's "not identified", without the table the own
list's ratings and the unidentified card's Low preset, message and gpu.txt; a
table that cannot be read puts the detection off, and a real name recorded
before stays at a start that has only Wine's stand-in."""
import os

from harness import catalogue_text, check, setup
from test_detection import AMD, NVIDIA, check_prefs, first_start, report

RTX_2060 = (NVIDIA, 0x1F08)
GTX_960M = (NVIDIA, 0x139B)
# A Wine virtual desktop, as in the other detection cases: the unowned
# not-identified box takes the player's click there.
SCREEN = (1920, 1080)


def exit_launcher(s):
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 200)                  # Exit
    s.processes[0].wait(timeout=10)


def check_no_report(s):
    check(s.window_absent(catalogue_text(10059), timeout_ms=2000), "the not-identified message came")
    check(not os.path.exists(os.path.join(s.install, "gpu.txt")), "gpu.txt was written")


@setup(desktop=SCREEN, card=RTX_2060, known_card=False)
def case_rtx_2060_gets_ultra_from_the_table(s):
    prefs = first_start(s, "Ultra.ini")
    check_prefs(s, prefs, "Ultra.ini", "NVIDIA GeForce RTX 2060", (1920, 1080), True, 1)
    check_no_report(s)
    s.screenshot("after-detection")


@setup(desktop=SCREEN, card=(AMD, 0x163F), known_card=False)
def case_steam_deck_gets_high_from_the_table(s):
    prefs = first_start(s, "High.ini")
    check_prefs(s, prefs, "High.ini", "AMD VANGOGH", (1920, 1080), True, 1)
    check_no_report(s)


# The own list rates a GTX 960M as the GTX 960; the table corrects it, and
# without the table the own list decides again.
@setup(desktop=SCREEN, card=GTX_960M, known_card=False)
def case_gtx_960m_gets_high_from_the_tables_correction(s):
    prefs = first_start(s, "High.ini")
    check_prefs(s, prefs, "High.ini", "NVIDIA GeForce GTX 960M", (1920, 1080), True, 1)
    check_no_report(s)


@setup(desktop=SCREEN, card=GTX_960M, known_card=False)
def case_without_the_table_gtx_960m_gets_the_own_lists_ultra(s):
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    prefs = first_start(s, "Ultra.ini")
    check_prefs(s, prefs, "Ultra.ini", "NVIDIA GeForce GTX 960M", (1920, 1080), True, 1)
    check_no_report(s)


@setup(desktop=SCREEN, card=RTX_2060, known_card=False)
def case_without_the_table_rtx_2060_is_unidentified(s):
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    prefs = first_start(s, "Low.ini", identified=False)
    check_prefs(s, prefs, "Low.ini", "NVIDIA GeForce RTX 2060", (1920, 1080), True, 1)
    written = report(s)
    check(written == b"NVIDIA GeForce RTX 2060", "gpu.txt holds %r" % written)


def check_nothing_recorded(s):
    """No detection, no record of the card, the player's settings as provisioned."""
    check(s.window_absent(catalogue_text(10056), timeout_ms=2000), "the detection ran")
    prefs = s.read(s.game_folder, "NorgalPrefs.ini", binary=True)
    check(prefs == s.read(s.install, "Norgal", "NorgalPrefs.ini", binary=True), "the prefs changed")


# An updater or a scanner holds the table at the first start: rated without
# it, the card would be "not identified" for good. The launcher waits a
# moment, then records nothing and keeps the settings; the next start, which
# can read the table, rates the card by it.
@setup(desktop=SCREEN, card=RTX_2060, known_card=False)
def case_a_locked_table_puts_the_detection_off_to_a_start_that_reads_it(s):
    release = s.hold_open(os.path.join(s.install, "GpuLevels.ini"))
    s.start_launcher()
    s.window()
    check_nothing_recorded(s)
    release()
    exit_launcher(s)
    prefs = first_start(s, "Ultra.ini")
    check_prefs(s, prefs, "Ultra.ini", "NVIDIA GeForce RTX 2060", (1920, 1080), True, 1)
    check_no_report(s)


@setup(desktop=SCREEN, card=RTX_2060, known_card=False)
def case_a_folder_in_the_tables_place_puts_the_detection_off(s):
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    os.mkdir(os.path.join(s.install, "GpuLevels.ini"))
    s.start_launcher()
    s.window()
    check_nothing_recorded(s)
    check(not os.path.exists(os.path.join(s.install, "gpu.txt")), "gpu.txt was written")


@setup(desktop=SCREEN, card=RTX_2060, known_card=False)
def case_an_unidentified_card_without_its_preset_is_still_reported(s):
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    os.remove(os.path.join(s.install, "Low.ini"))
    s.start_launcher()
    s.answer_message_box(catalogue_text(10056))
    text, _ = s.answer_message_box("Error")
    check(text == catalogue_text(10063), "message %r" % text)
    s.window()
    check(report(s) == b"NVIDIA GeForce RTX 2060", "gpu.txt")
    check(s.window_absent(catalogue_text(10059), timeout_ms=1500), "the not-identified message came")


# Wine's stand-in for AMD cards missing from its database. Under Xvfb the
# display device is "Wine Adapter", which names no card, so the stand-in is
# what the launcher rates and records: the HD 5600 Series that it names, Low
# without the not-identified message, and a second start is quiet.
@setup(desktop=SCREEN, card=(AMD, 0x68D8), known_card=False)
def case_wines_amd_stand_in_without_a_device_name_is_rated_as_the_card_it_names(s):
    prefs = first_start(s, "Low.ini")
    check_prefs(s, prefs, "Low.ini", "ATI Radeon HD 5600 Series", (1920, 1080), True, 1)
    check_no_report(s)
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 200)                  # Exit
    s.processes[0].wait(timeout=10)
    s.start_launcher()
    s.window()
    check(s.window_absent(catalogue_text(10056), timeout_ms=2000), "the detection notice came again")


# Without a monitor, or under Xvfb ("Wine Adapter"), Wine shows only its
# stand-in (Wine's own default card is the GTX 470 of NVIDIA's stand-in): a
# card recorded by its real name at an earlier start is that card, so the
# player's settings stay and so does the record.
@setup(desktop=SCREEN)
def case_a_real_name_recorded_before_stays_at_a_start_with_only_wines_stand_in(s):
    s.seed_known_card("NVIDIA GeForce RTX 3060")
    prefs_before = s.read(s.game_folder, "NorgalPrefs.ini", binary=True)
    s.start_launcher()
    s.window()
    check(s.window_absent(catalogue_text(10056), timeout_ms=2000), "the detection ran")
    prefs = s.read(s.game_folder, "NorgalPrefs.ini", binary=True)
    check(prefs == prefs_before, "the prefs changed: %r" % prefs[-80:])


# The table names a Direct3D 9 card "not identified" on purpose (level 0):
# the Low preset, the message and gpu.txt, as for a name that nothing knows.
@setup(desktop=SCREEN, card=(NVIDIA, 0x0092), known_card=False)
def case_a_level_0_line_names_the_card_not_identified(s):
    prefs = first_start(s, "Low.ini", identified=False)
    check_prefs(s, prefs, "Low.ini", "NVIDIA GeForce 7800 GT", (1920, 1080), True, 1)
    check(report(s) == b"NVIDIA GeForce 7800 GT", "gpu.txt")


# An older card that the game starts on gets Low from its line, without the
# message that tells the player the card was not identified.
@setup(desktop=SCREEN, card=(NVIDIA, 0x0191), known_card=False)
def case_an_older_card_gets_low_from_its_line_quietly(s):
    prefs = first_start(s, "Low.ini")
    check_prefs(s, prefs, "Low.ini", "NVIDIA GeForce 8800 GTX", (1920, 1080), True, 1)
    check_no_report(s)
