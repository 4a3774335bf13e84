"""The launcher with a game controller alone, played by a stand-in XInput in
the prefix's system32: the D-pad and the stick light and move, A presses, B
goes back, LB and RB turn the sheet's pages, Start is OK; message boxes answer
A and B; nothing is read while another program is in front."""
import os
import time

from harness import BUILD, WINE, catalogue_text, check, setup, wait_until
from test_advanced import SHEET_TITLE, slider
from test_detection import ini
from test_keys import EXIT, OPTIONS, PLAY, TECH_SUPPORT, VIEW_DISTANCE, check_lit, focus, lit_alone, start
from test_options import LOW, MEDIUM, OPTIONS_TITLE, WINDOWED, prefs_path, set_prefs

UP, DOWN, LEFT, RIGHT, START, LB, RB, A, B = 0x1, 0x2, 0x4, 0x8, 0x10, 0x100, 0x200, 0x1000, 0x2000
ADVANCED, SHADOW_QUALITY, ACTOR_FADE, OBJECT_FADE, CANCEL = 1038, 1062, 1054, 1155, 1023
PAD = dict(controller="xinput1_4")


def down_to(s, title, control, limit=25):
    """Steps down through the dialog until the control has the focus."""
    for _ in range(limit):
        if focus(s, title) == control:
            return
        s.pad_press(DOWN)
    check(focus(s, title) == control, "Down never reached %d" % control)


def options_by_pad(s, normal):
    for _ in range(2):
        s.pad_press(DOWN)
    check_lit(s, normal, OPTIONS, "Down, Down")
    s.pad_press(A)
    s.window(OPTIONS_TITLE)


def sheet_by_pad(s):
    """The launcher in front, then Options and its sheet opened with the controller."""
    _, _, normal = start(s)
    options_by_pad(s, normal)
    down_to(s, OPTIONS_TITLE, ADVANCED)
    s.pad_press(A)
    s.window(SHEET_TITLE)


def page(s):
    return s.probe("tab", SHEET_TITLE, 0)[0][1]


@setup(**PAD)
def case_the_pad_lights_the_buttons_a_opens_options_b_closes_it_and_play_starts_the_game(s):
    before = s.read(prefs_path(s), binary=True)
    _, _, normal = start(s)
    s.pad_press(DOWN)
    check_lit(s, normal, PLAY, "D-pad down")
    s.pad_press(0, y=-30000)                    # the stick down
    check_lit(s, normal, OPTIONS, "the stick down")
    s.pad_press(0, y=-5000)                     # inside the dead zone
    s.pad_press(0, x=-20000, y=-18000)          # more to the side than down
    check_lit(s, normal, OPTIONS, "the stick in its dead zone and to the side")
    s.pad_press(UP, x=0, y=0)
    check_lit(s, normal, PLAY, "D-pad up")
    s.pad_press(DOWN)
    s.pad_press(A)
    s.window(OPTIONS_TITLE)
    s.pad_press(B)
    check(s.window_gone(OPTIONS_TITLE), "B left Options open")
    check(s.read(prefs_path(s), binary=True) == before, "B wrote the prefs")
    check_lit(s, normal, OPTIONS, "Options closed")
    s.pad_press(UP)
    check_lit(s, normal, PLAY, "D-pad up")
    s.pad(A)                                    # the launcher ends before A is let go
    check(wait_until(s.game_started, timeout=15), "A on Play did not start the game")
    check(s.window_gone(), "the launcher stayed after Play")


@setup(**PAD)
def case_a_ticks_windowed_mode_and_start_saves_it(s):
    set_prefs(s, bFull_Screen=1)
    _, _, normal = start(s)
    options_by_pad(s, normal)
    down_to(s, OPTIONS_TITLE, WINDOWED)
    s.pad_press(A)
    check(wait_until(lambda: s.control(WINDOWED, OPTIONS_TITLE)[5], timeout=10), "A did not tick Windowed Mode")
    s.pad_press(UP)
    check(focus(s, OPTIONS_TITLE) == ADVANCED, "up went to %d" % focus(s, OPTIONS_TITLE))
    s.screenshot("advanced-focused")
    s.pad_press(START)
    check(s.window_gone(OPTIONS_TITLE), "Start left Options open")
    check(ini(prefs_path(s)).get("Display", "bFull Screen") == "0", "Windowed Mode was not saved")


@setup(**PAD)
def case_the_sheet_turns_its_pages_with_lb_and_rb_and_closes_alone(s):
    before = s.read(prefs_path(s), binary=True)
    sheet_by_pad(s)
    s.pad_press(RB)
    check(wait_until(lambda: page(s) == "1", timeout=10), "RB kept the page")
    down_to(s, SHEET_TITLE, ACTOR_FADE)
    (position, _, _), _, _ = slider(s, ACTOR_FADE)
    s.pad_press(RIGHT)
    check(wait_until(lambda: slider(s, ACTOR_FADE)[0][0] == position + 1, timeout=10), "right kept the slider")
    # Held, left repeats.
    s.pad(LEFT)
    check(wait_until(lambda: slider(s, ACTOR_FADE)[0][0] <= position - 1, timeout=10), "a held left did not repeat")
    s.pad(0)
    s.pad_press(LB)
    check(wait_until(lambda: page(s) == "0", timeout=10), "LB kept the page")
    down_to(s, SHEET_TITLE, SHADOW_QUALITY)
    _, row = s.combo(SHADOW_QUALITY, SHEET_TITLE)
    s.pad_press(LEFT if row > 0 else RIGHT)
    check(wait_until(lambda: s.combo(SHADOW_QUALITY, SHEET_TITLE)[1] != row, timeout=10), "the list kept its row")
    s.pad_press(START)                          # the sheet's OK
    check(s.window_gone(SHEET_TITLE), "Start left the sheet open")
    s.window(OPTIONS_TITLE, timeout_ms=0)
    s.pad_press(A)                              # Advanced... still has the focus
    s.window(SHEET_TITLE)
    s.pad_press(B)
    check(s.window_gone(SHEET_TITLE), "B left the sheet open")
    s.window(OPTIONS_TITLE, timeout_ms=0)
    s.pad_press(B)
    check(s.window_gone(OPTIONS_TITLE), "B left Options open")
    check(s.read(prefs_path(s), binary=True) == before, "the prefs changed")


@setup(**PAD)
def case_rb_takes_the_focus_to_the_shown_page_and_a_there_leaves_the_launcher_answering(s):
    sheet_by_pad(s)
    s.pad_press(RB)
    check(wait_until(lambda: page(s) == "1", timeout=10), "RB kept the page")
    for _ in range(4):
        s.pad_press(DOWN)
    s.pad_press(A)
    check(s.answers(SHEET_TITLE), "the launcher stopped answering")
    check(focus(s, SHEET_TITLE) in VIEW_DISTANCE, "the focus is on %d, off the shown page" % focus(s, SHEET_TITLE))
    s.pad_press(LB)
    check(wait_until(lambda: focus(s, SHEET_TITLE) == SHADOW_QUALITY, timeout=10),
          "back on the first page, the focus is on %d" % focus(s, SHEET_TITLE))


@setup(**PAD)
def case_b_or_a_on_cancel_pressed_with_start_closes_options_unwritten(s):
    set_prefs(s, bFull_Screen=1)
    before = s.read(prefs_path(s), binary=True)
    _, _, normal = start(s)
    options_by_pad(s, normal)
    for cancel, buttons in ((None, B | START), (CANCEL, A | START)):
        if cancel:
            s.pad_press(A)                      # Options, still lit
            s.window(OPTIONS_TITLE)
        down_to(s, OPTIONS_TITLE, WINDOWED)
        s.pad_press(A)                          # a change, to be cancelled
        check(wait_until(lambda: s.control(WINDOWED, OPTIONS_TITLE)[5], timeout=10), "A did not tick Windowed Mode")
        if cancel:
            down_to(s, OPTIONS_TITLE, cancel)
        s.pad_press(buttons)
        check(s.window_gone(OPTIONS_TITLE), "%#x left Options open" % buttons)
        check_lit(s, normal, OPTIONS, "Options closed")
        s.window()                              # whatever was posted has been handled
        check(s.read(prefs_path(s), binary=True) == before, "%#x saved what was cancelled" % buttons)


@setup(**PAD)
def case_a_and_b_answer_message_boxes(s):
    _, _, normal = start(s)
    options_by_pad(s, normal)
    down_to(s, OPTIONS_TITLE, LOW)
    s.pad_press(A)
    s.message_box(catalogue_text(10023))
    s.pad_press(A)
    check(s.window_gone(catalogue_text(10023)), "A left the box open")
    s.pad_press(DOWN)
    check(focus(s, OPTIONS_TITLE) == MEDIUM, "down went to %d" % focus(s, OPTIONS_TITLE))
    s.pad_press(A)
    s.message_box(catalogue_text(10023))
    s.pad_press(B)
    check(s.window_gone(catalogue_text(10023)), "B left the box open")
    s.window(OPTIONS_TITLE, timeout_ms=0)


@setup(controller="xinput9_1_0")
def case_the_older_xinput_serves_without_the_newer(s):
    _, _, normal = start(s)
    s.pad_press(UP)
    check_lit(s, normal, EXIT, "D-pad up")


@setup(**PAD)
def case_without_a_connected_pad_nothing_is_lit_and_the_pointer_works_as_before(s):
    x, y, normal = start(s)
    s.pad(pads=())
    s.pad(0, pads=(1,))                         # a pad that comes and goes
    s.pad(pads=())
    check(lit_alone(s, normal, None), "a button lit up")
    s.move(x + 700, y + 150)
    check_lit(s, normal, TECH_SUPPORT, "the pointer's move")
    s.click(x + 700, y + 200)                   # Exit
    check(wait_until(lambda: s.processes[0].poll() is not None, timeout=15), "Exit did not end the launcher")


def reads_settled(s):
    """The number of reads once it has not grown for a second."""
    counts = [len(s.pad_reads())]

    def settled():
        time.sleep(1.0)
        counts.append(len(s.pad_reads()))
        return counts[-1] == counts[-2]
    check(wait_until(settled, timeout=15), "the launcher kept reading the controller")
    return counts[-1]


@setup(**PAD)
def case_behind_another_program_the_launcher_reads_no_controller(s):
    _, _, normal = start(s)
    s.pad(pads=())
    s.helpers.append(s._start_quietly(WINE + [os.path.join(BUILD, "tests", "probe.exe"), "front", "Another"]))
    ox, oy, ow, oh, _, _ = s.window("Another")
    s.click(ox + ow // 2, oy + oh // 2)
    count = reads_settled(s)
    s._write_pads([(0, DOWN, 0, 0)])
    check(not wait_until(lambda: len(s.pad_reads()) > count, timeout=1.5), "read while behind")
    check(lit_alone(s, normal, None), "a button lit up from behind")
    x, y, _, _, _, _ = s.window()
    s.click(x + 100, y + 300)                   # in front again: the held down was pressed elsewhere
    s.pad(0)
    check(lit_alone(s, normal, None), "the down held from before stepped")
    s.pad_press(DOWN)
    check_lit(s, normal, PLAY, "D-pad down in front again")
