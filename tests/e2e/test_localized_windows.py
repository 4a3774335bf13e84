"""The main window, the Options dialog and both Advanced Options pages as a
player opens them: in each language on a large screen, and on small screens
(1024 x 768, the Steam Deck's 1280 x 800) at 96 and 144 DPI in the scripts
whose texts are widest. Every window must lie wholly on the work area with its
buttons under the pointer; a screenshot of each (in the case's folder under
build/e2e) is kept to look at."""
from harness import TITLE, catalogue_text, check, setup, wait_until
from test_advanced import show_page

OPTIONS_BUTTON_AT = (700, 100)  # in the main window
OPTIONS_OK, ADVANCED = 1022, 1038
SHEET_OK, SHEET_TABS = 1, 0x3020
# The detail page's widest control and lowest one, and the template's room
# beyond them to the page's edges (dialog units): 227 - (110 + 99) across,
# and down to the taller view distance page, 184 - (154 + 10).
SHADOW_QUALITY, RENDER_TARGETS = 1062, 1161
ROOM_RIGHT, ROOM_BELOW = 18, 20
# What a sheet may have beyond what its controls need.
SLACK = 20


def rect(x, y, w, h, *_):
    return x, y, x + w, y + h


def inside(s, what, window, work):
    left, top, right, bottom = rect(*window)
    wl, wt, wr, wb = work
    check(left >= wl and top >= wt and right <= wr and bottom <= wb,
          "%s at %s leaves the work area %s" % (what, (left, top, right, bottom), work))


def sheet_slack(s, title):
    """Pixels that the sheet's tabs have beyond what the detail page's
    controls and the template's margins need, across and down."""
    tabs = rect(*s.control(SHEET_TABS, title))
    combo = s.control(SHADOW_QUALITY, title)
    box = s.control(RENDER_TARGETS, title)
    # Pixels per dialog unit, from the controls' own template sizes.
    across, down = combo[2] / 99, box[3] / 10
    need_right = combo[0] + combo[2] + ROOM_RIGHT * across
    need_bottom = box[1] + box[3] + ROOM_BELOW * down
    return tabs[2] - need_right, tabs[3] - need_bottom


def click_centre(s, window):
    x, y, w, h = window[:4]
    s.click(x + w // 2, y + h // 2)


def open_every_window(s, block):
    """Main window, Options, the sheet's first and second page: each checked
    on the work area and shot; then the sheet's OK and the Options OK pressed."""
    options_title = TITLE + " " + catalogue_text(10022 + block * 1000)
    sheet_title = TITLE + " " + catalogue_text(10010 + block * 1000) + " " + catalogue_text(10022 + block * 1000)
    s.start_launcher()
    main = s.window()
    x, y, w, h = s.probe("workarea", TITLE)[0][0].split()
    work = rect(int(x), int(y), int(w), int(h))
    inside(s, "the main window", main, work)
    s.move(main[0] + 100, main[1] + 300)
    s.screenshot("main")

    s.click(main[0] + OPTIONS_BUTTON_AT[0], main[1] + OPTIONS_BUTTON_AT[1])
    options = s.window(options_title)
    inside(s, "Options", options, work)
    inside(s, "the Options OK", s.control(OPTIONS_OK, options_title), work)
    s.screenshot("options")

    s.click_control(ADVANCED, options_title)
    sheet = s.window(sheet_title)
    # The sheet's top-left corner at the Options dialog's top-right corner
    # where it fits there; else moved the least onto the work area.
    wanted = (options[0] + options[2], options[1])
    place = (min(wanted[0], work[2] - sheet[2]), min(wanted[1], work[3] - sheet[3]))
    place = (max(place[0], work[0]), max(place[1], work[1]))
    # The sheet shows as it is made and is placed right after, in the same
    # turn of the launcher; the probe may see it in between.
    if sheet[:2] != place:
        wait_until(lambda: s.window(sheet_title)[:2] == place, timeout=5)
        sheet = s.window(sheet_title)
    check(sheet[:2] == place, "sheet at %s, not at %s (Options' corner %s, work area %s)"
          % (sheet[:2], place, wanted, work))
    inside(s, "the sheet", sheet, work)
    inside(s, "the sheet's OK", s.control(SHEET_OK, sheet_title), work)
    across, down = sheet_slack(s, sheet_title)
    check(across <= SLACK and down <= SLACK,
          "the sheet is %d px wider and %d px taller than its controls need" % (across, down))
    s.screenshot("advanced-detail")
    show_page(s, 1, sheet_title)
    inside(s, "the sheet's second page", s.window(sheet_title), work)
    s.screenshot("advanced-view-distance")

    click_centre(s, s.control(SHEET_OK, sheet_title))
    check(s.window_gone(sheet_title), "the sheet's OK left the sheet open")
    click_centre(s, s.control(OPTIONS_OK, options_title))
    check(s.window_gone(options_title), "the Options OK left the dialog open")
    check(s.processes[0].poll() is None, "the launcher ended")


# the locale Wine takes the language from, by language; in block order
LOCALES = {"english": "C", "french": "fr_FR.UTF-8", "italian": "it_IT.UTF-8", "german": "de_DE.UTF-8",
           "spanish": "es_ES.UTF-8", "polish": "pl_PL.UTF-8", "russian": "ru_RU.UTF-8",
           "chinese": "zh_TW.UTF-8", "japanese": "ja_JP.UTF-8"}
BLOCKS = list(LOCALES)

# language, screen, DPI: every language on a large screen; each small screen
# with the widest Latin texts (French, German), Cyrillic, Chinese and Japanese.
CASES = [(language, (1920, 1080), 96) for language in BLOCKS] + [
    ("german", (1024, 768), 96), ("russian", (1024, 768), 96), ("chinese", (1024, 768), 96),
    ("english", (1024, 768), 144), ("japanese", (1024, 768), 144),
    ("french", (1280, 800), 96), ("chinese", (1280, 800), 96), ("japanese", (1280, 800), 96),
    ("russian", (1280, 800), 144), ("german", (1280, 800), 144), ("chinese", (1280, 800), 144),
]


def window_case(language, screen, dpi):
    @setup(lang=LOCALES[language], screen=screen, dpi=dpi)
    def case(s):
        open_every_window(s, BLOCKS.index(language))
    return case


for language, screen, dpi in CASES:
    name = language if screen == (1920, 1080) else "%s_%dx%d" % ((language,) + screen)
    if dpi != 96:
        name += "_%ddpi" % dpi
    globals()["case_" + name] = window_case(language, screen, dpi)
