"""The launcher as a screen reader meets it, through Microsoft Active
Accessibility from another program (tests/support/reader): the main window's
picture buttons as push buttons named in the player's language, their states
and default action, and the focus events as the keys light them. And the
Advanced Options sheet drawn true at 96, 144 and 192 DPI: a tool window's
caption with no band under it, each slider's label level with its channel."""
import os

from harness import TITLE, catalogue_id, catalogue_text, check, setup, wait_until
from test_advanced import show_page
from test_keys import EXIT, OPTIONS, PLAY, TECH_SUPPORT, check_lit, focus, start
from test_localized_windows import BLOCKS, LOCALES
from test_options import OPTIONS_TITLE

ROLE_PUSHBUTTON = 43
STATE_UNAVAILABLE, STATE_FOCUSED, STATE_HOTTRACKED, STATE_FOCUSABLE = 0x1, 0x4, 0x80, 0x100000
NAMES = {PLAY: "IDS_PLAY_BUTTON", OPTIONS: "IDS_OPTIONS_BUTTON", TECH_SUPPORT: "IDS_TECH_SUPPORT_BUTTON",
         EXIT: "IDS_EXIT_BUTTON"}
ADVANCED = 1038
# The view distance page's labels, each with its slider.
SLIDER_LABELS = ((1091, 1155), (1133, 1054), (1090, 1154), (1098, 1156), (1162, 1163))


def buttons_as_read(s):
    """The four buttons as the reader gets them: control -> (role, state, name, action)."""
    read = {}
    for line in s.reader("names", TITLE):
        if len(line) == 5 and int(line[0]) in NAMES:
            read[int(line[0])] = (int(line[1]), int(line[2], 16), line[3], line[4])
    check(sorted(read) == sorted(NAMES), "the reader found the buttons %r" % sorted(read))
    return read


def names_case(language):
    @setup(lang=LOCALES[language])
    def case(s):
        block = BLOCKS.index(language)
        x, y, normal = start(s)
        s.move(x + 700, y + 50)                     # the pointer over Play
        check_lit(s, normal, PLAY, "the pointer's move")
        read = buttons_as_read(s)
        for control, name in NAMES.items():
            role, state, heard, action = read[control]
            wanted = catalogue_text(catalogue_id(name) + block * 1000)
            check(heard == wanted, "%d is named %r, not %r" % (control, heard, wanted))
            check(role == ROLE_PUSHBUTTON, "%d has the role %d" % (control, role))
            check(action == "Press", "%d's default action is %r" % (control, action))
            check(state & STATE_FOCUSABLE and not state & STATE_UNAVAILABLE, "%d's state %x" % (control, state))
            check(bool(state & STATE_HOTTRACKED) == (control == PLAY), "%d's state %x with Play lit" % (control, state))
            # The name goes past the static control, which would have dropped its picture for it.
            check(s.image(control) != "0", "%d shows no picture" % control)
        s.screenshot("play-lit")
    return case


case_names_in_english = names_case("english")
case_names_in_german = names_case("german")
case_names_in_japanese = names_case("japanese")


@setup(registered=False)
def case_an_inert_options_is_unavailable(s):
    # A launcher outside the game's folder, started from the Desktop, records nothing.
    desktop = os.path.join(s.prefix, "drive_c", "users", "root", "Desktop")
    s.start_launcher(cwd=desktop, exe=s.launcher_outside_the_game())
    s.window()
    _, state, _, _ = buttons_as_read(s)[OPTIONS]
    check(state & STATE_UNAVAILABLE and not state & STATE_FOCUSABLE, "the inert Options' state %x" % state)
    _, play, _, _ = buttons_as_read(s)[PLAY]
    check(not play & STATE_UNAVAILABLE, "Play's state %x" % play)


def case_the_default_action_presses_options(s):
    start(s)
    s.reader("press", TITLE, OPTIONS)
    s.window(OPTIONS_TITLE)
    s.screenshot("options-pressed-by-the-reader")


def case_focus_follows_the_keys_light(s):
    heard = s.focus_events()
    x, y, normal = start(s)
    for lit, name in ((PLAY, "IDS_PLAY_BUTTON"), (OPTIONS, "IDS_OPTIONS_BUTTON")):
        before = len(heard())
        s.key("Down")
        check_lit(s, normal, lit, "Down")
        event = (lit, catalogue_text(catalogue_id(name)))
        check(wait_until(lambda: event in heard()[before:], timeout=10),
              "Down lighting %d told the reader %r" % (lit, heard()[before:]))
        check(focus(s, TITLE) == lit, "the focus is on %d" % focus(s, TITLE))
    # The pointer lights Tech Support without the focus; Up goes back to
    # Options, which has the focus still: the reader is told all the same.
    s.move(x + 700, y + 150)
    check_lit(s, normal, TECH_SUPPORT, "the pointer's move")
    before = len(heard())
    s.key("Up")
    check_lit(s, normal, OPTIONS, "Up")
    options = (OPTIONS, catalogue_text(catalogue_id("IDS_OPTIONS_BUTTON")))
    check(wait_until(lambda: options in heard()[before:], timeout=10),
          "Up back onto the focused Options told the reader %r" % heard()[before:])
    # The state says which button has the focus.
    _, state, _, _ = buttons_as_read(s)[OPTIONS]
    check(state & STATE_FOCUSED and state & STATE_HOTTRACKED, "Options' state %x" % state)


def sheet_case(language, screen, dpi):
    @setup(lang=LOCALES[language], screen=screen, dpi=dpi)
    def case(s):
        block = BLOCKS.index(language)
        options_title = TITLE + " " + catalogue_text(catalogue_id("IDS_OPTIONS_TITLE") + block * 1000)
        sheet_title = TITLE + " " + catalogue_text(catalogue_id("IDS_ADVANCED") + block * 1000) + " " + \
            catalogue_text(catalogue_id("IDS_OPTIONS") + block * 1000)
        s.start_launcher()
        main = s.window()
        s.click(main[0] + 700 * main[2] // 835, main[1] + 100 * main[3] // 400)
        s.window(options_title)
        advanced = s.probe("text", options_title, ADVANCED)[0][0]
        check(advanced == catalogue_text(catalogue_id("IDS_ADVANCED_BUTTON") + block * 1000) and advanced.endswith("..."),
              "the button that opens the sheet reads %r" % advanced)
        s.click_control(ADVANCED, options_title)
        s.window(sheet_title)

        lines, _ = s.probe("frame", sheet_title)
        outer, client, insets = ([int(v) for v in line.split()] for line in lines[:3])
        found = [client[0] - outer[0], client[1] - outer[1], outer[2] - client[2], outer[3] - client[3]]
        check(found == insets, "the sheet's client area lies %r inside its frame, not %r" % (found, insets))
        s.screenshot("detail")

        show_page(s, 1, sheet_title)
        for label, slider in SLIDER_LABELS:
            top, height = (int(v) for v in s.probe("textplace", sheet_title, label)[0][0].split())
            channel_top, channel_bottom = (int(v) for v in s.probe("slider", sheet_title, slider)[0][3].split())
            off = (2 * top + height) / 2 - (channel_top + channel_bottom) / 2
            check(abs(off) <= 2, "label %d's text stands %+.1f px off its slider's channel" % (label, off))
        s.screenshot("view-distance")
    return case


# The scripts whose fonts are tallest at the DPIs where the labels strayed furthest.
for language, screen, dpi in (("english", (1920, 1080), 96), ("english", (1920, 1080), 144),
                              ("english", (3840, 2160), 192), ("german", (1920, 1080), 96),
                              ("japanese", (1024, 768), 144), ("chinese", (3840, 2160), 192)):
    globals()["case_sheet_%s_%ddpi" % (language, dpi)] = sheet_case(language, screen, dpi)
