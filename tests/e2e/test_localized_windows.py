"""The main window, the Options dialog and both Advanced Options pages as a
player of each language opens them, with a screenshot of each (in the case's
folder under build/e2e) to look at."""
from harness import TITLE, catalogue_text, check, setup
from test_advanced import show_page

ADVANCED = 1038


def open_every_window(s, block):
    """Main window, Options, the sheet's first and second page: one screenshot each."""
    options_title = TITLE + " " + catalogue_text(10022 + block * 1000)
    sheet_title = TITLE + " " + catalogue_text(10010 + block * 1000) + " " + catalogue_text(10022 + block * 1000)
    s.start_launcher()
    x, y, _, _, _, _ = s.window()
    s.move(x + 100, y + 300)
    s.screenshot("main")
    s.click(x + 700, y + 100)
    s.window(options_title)
    s.screenshot("options")
    s.click_control(ADVANCED, options_title)
    s.window(sheet_title)
    s.screenshot("advanced-detail")
    show_page(s, 1, sheet_title)
    s.screenshot("advanced-view-distance")
    check(s.processes[0].poll() is None, "the launcher ended")


# name of the case, the locale Wine takes the language from; in block order
LANGUAGES = [("english", "C"), ("french", "fr_FR.UTF-8"), ("italian", "it_IT.UTF-8"), ("german", "de_DE.UTF-8"),
             ("spanish", "es_ES.UTF-8"), ("polish", "pl_PL.UTF-8"), ("russian", "ru_RU.UTF-8"),
             ("chinese", "zh_TW.UTF-8"), ("japanese", "ja_JP.UTF-8")]


def language_case(block, lang):
    @setup(lang=lang)
    def case(s):
        open_every_window(s, block)
    return case


for block, (name, lang) in enumerate(LANGUAGES):
    globals()["case_" + name] = language_case(block, lang)
