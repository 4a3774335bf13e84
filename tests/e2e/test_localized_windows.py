"""The main window, the Options dialog and both Advanced Options pages as a
player opens them: in each language on a large screen, on small screens
(1024 x 768, the Steam Deck's 1280 x 800) at 96 and 144 DPI in the scripts
whose texts are widest, and at 144 and 192 DPI (a 4K screen at 200 %). Every
window must lie wholly on the work area with its buttons under the pointer, and
the sheet beside Options where both fit; a screenshot of each (in the case's
folder under build/e2e) is kept to look at."""
from harness import TITLE, catalogue_id, catalogue_text, check, setup, wait_until
from test_advanced import show_page

OPTIONS_BUTTON_AT = (700, 100)  # in the main window at 96 DPI, 835 x 400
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


def placed_beside(options_before, options, sheet, work):
    """None when the sheet and Options stand as they should, else what is wrong.
    The sheet's top-left corner at Options' top-right corner where it fits
    there, Options unmoved; else, where both fit side by side, Options moved
    left and up only as far as needed, with the sheet at its corner (so that
    neither covers the other); else Options unmoved and the sheet moved the
    least onto the work area, over Options."""
    corner = (options_before[0] + options_before[2], options_before[1])
    fits_at_corner = corner[0] + sheet[2] <= work[2] and corner[1] + sheet[3] <= work[3]
    side_by_side = options[2] + sheet[2] <= work[2] - work[0] and max(options[3], sheet[3]) <= work[3] - work[1]
    if fits_at_corner:
        wanted_options, wanted_sheet = options_before[:2], corner
    elif side_by_side:
        pair_right = options[0] + options[2] + sheet[2]
        pair_bottom = options[1] + max(options[3], sheet[3])
        moved_left, moved_up = options[0] < options_before[0], options[1] < options_before[1]
        if (options[0] > options_before[0] or options[1] > options_before[1]
                or moved_left and pair_right != work[2] or moved_up and pair_bottom != work[3]):
            return "Options moved from %s to %s, not just as far as the sheet needs (work area %s)" % (
                options_before[:2], options[:2], work)
        wanted_options, wanted_sheet = options[:2], (options[0] + options[2], options[1])
    else:
        place = (min(corner[0], work[2] - sheet[2]), min(corner[1], work[3] - sheet[3]))
        wanted_options, wanted_sheet = options_before[:2], (max(place[0], work[0]), max(place[1], work[1]))
    if options[:2] != wanted_options or sheet[:2] != wanted_sheet:
        return "Options at %s and the sheet at %s, not at %s and %s (Options was at %s, work area %s)" % (
            options[:2], sheet[:2], wanted_options, wanted_sheet, options_before[:2], work)
    return None


def click_centre(s, window):
    x, y, w, h = window[:4]
    s.click(x + w // 2, y + h // 2)


def open_every_window(s, block):
    """Main window, Options, the sheet's first and second page: each checked
    on the work area and shot; then the sheet's OK and the Options OK pressed."""
    options_title = TITLE + " " + catalogue_text(catalogue_id("IDS_OPTIONS_TITLE") + block * 1000)
    sheet_title = TITLE + " " + catalogue_text(10010 + block * 1000) + " " + catalogue_text(10022 + block * 1000)
    s.start_launcher()
    main = s.window()
    x, y, w, h = s.probe("workarea", TITLE)[0][0].split()
    work = rect(int(x), int(y), int(w), int(h))
    inside(s, "the main window", main, work)
    s.move(main[0] + 100, main[1] + 300)
    s.screenshot("main")

    # The window and its buttons grow with the DPI.
    s.click(main[0] + OPTIONS_BUTTON_AT[0] * main[2] // 835, main[1] + OPTIONS_BUTTON_AT[1] * main[3] // 400)
    options = s.window(options_title)
    inside(s, "Options", options, work)
    inside(s, "the Options OK", s.control(OPTIONS_OK, options_title), work)
    s.screenshot("options")

    s.click_control(ADVANCED, options_title)
    sheet = s.window(sheet_title)
    # The sheet shows as it is made and is placed right after, in the same
    # turn of the launcher; the probe may see it in between.
    wrong = []

    def placed():
        wrong[:] = [placed_beside(options, s.window(options_title), s.window(sheet_title), work)]
        return wrong[0] is None
    check(wait_until(placed, timeout=5), wrong[0])
    moved_options, sheet = s.window(options_title), s.window(sheet_title)
    inside(s, "Options beside the sheet", moved_options, work)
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
    check(s.window(options_title)[:2] == options[:2], "Options did not go back to %s from %s"
          % (options[:2], moved_options[:2]))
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
    ("english", (1920, 1080), 144), ("japanese", (1920, 1080), 144),
    ("english", (3840, 2160), 192), ("japanese", (3840, 2160), 192),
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
