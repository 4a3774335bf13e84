"""Cards rated by the GpuLevels.ini table of the install folder, which decides
before the launcher's own list: the table's preset and confirmation, its
correction of a laptop part that the own list rates too high, and without the
table the own list's ratings and the unidentified card's Low preset, message
and gpu.txt."""
import os

from harness import catalogue_text, check, setup
from test_detection import AMD, NVIDIA, check_prefs, first_start, report

RTX_2060 = (NVIDIA, 0x1F08)
GTX_960M = (NVIDIA, 0x139B)
# A Wine virtual desktop, as in the other detection cases: the unowned
# not-identified box takes the player's click there.
SCREEN = (1920, 1080)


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


@setup(desktop=SCREEN, card=RTX_2060, known_card=False)
def case_a_folder_named_like_the_table_is_no_table(s):
    os.remove(os.path.join(s.install, "GpuLevels.ini"))
    os.mkdir(os.path.join(s.install, "GpuLevels.ini"))
    prefs = first_start(s, "Low.ini", identified=False)
    check_prefs(s, prefs, "Low.ini", "NVIDIA GeForce RTX 2060", (1920, 1080), True, 1)
    check(report(s) == b"NVIDIA GeForce RTX 2060", "gpu.txt")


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
