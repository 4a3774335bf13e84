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


@setup(lang="C")
def case_english(s):
    open_every_window(s, 0)


@setup(lang="fr_FR.UTF-8")
def case_french(s):
    open_every_window(s, 1)


@setup(lang="it_IT.UTF-8")
def case_italian(s):
    open_every_window(s, 2)


@setup(lang="de_DE.UTF-8")
def case_german(s):
    open_every_window(s, 3)


@setup(lang="es_ES.UTF-8")
def case_spanish(s):
    open_every_window(s, 4)


@setup(lang="pl_PL.UTF-8")
def case_polish(s):
    open_every_window(s, 5)


@setup(lang="ru_RU.UTF-8")
def case_russian(s):
    open_every_window(s, 6)


@setup(lang="zh_TW.UTF-8")
def case_chinese(s):
    open_every_window(s, 7)


@setup(lang="ja_JP.UTF-8")
def case_japanese(s):
    open_every_window(s, 8)
