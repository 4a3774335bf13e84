"""The Advanced Options sheet as a player uses it beside the Options dialog:
opening and closing, edits kept in memory until the Options dialog's OK,
sliders under the pointer, presets shown at once, and its look in three languages."""
import os
import re

from harness import TITLE, catalogue_id, catalogue_text, check, setup, wait_until
from test_detection import ADVANCED_KEYS, ini
from test_options import set_prefs

OPTIONS_TITLE = TITLE + " " + catalogue_text(catalogue_id("IDS_OPTIONS_TITLE"))
SHEET_TITLE = TITLE + " " + catalogue_text(10010) + " " + catalogue_text(10022)
OPTIONS_OK, OPTIONS_CANCEL, HIGH, ADVANCED = 1022, 1023, 1035, 1038
SHEET_OK, SHEET_CANCEL, SHEET_TABS = 1, 2, 0x3020
SHADOW_QUALITY, SHADOW_DISTANCE, DECAL_QUANTITY = 1062, 1067, 1064
RAIN_OCCLUSION, IMPROVED_SNOW = 1104, 1158
ACTOR_FADE, GRASS_FADE, OBJECT_FADE, ITEM_FADE, LARGE_OBJECT_DISTANCE = 1054, 1154, 1155, 1156, 1163
DISTANT_OBJECT_DETAIL, OBJECT_DETAIL_FADE = 1135, 1137
WS_EX_TOOLWINDOW, WS_EX_WINDOWEDGE = 0x80, 0x100

DETAIL_LABELS = (1063, 1066, 1065, 1070, 1099, 1100, 1104, 1158, 1103, 1161)
VIEW_DISTANCE_LABELS = (1091, 1133, 1090, 1098, 1162, 1134, 1136)


def open_options(s):
    s.start_launcher()
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 100)
    return s.window(OPTIONS_TITLE)


def press_advanced(s):
    s.click_control(ADVANCED, OPTIONS_TITLE)


def open_sheet(s, title=SHEET_TITLE):
    press_advanced(s)
    return s.window(title)


def show_page(s, index, title=SHEET_TITLE):
    lines, _ = s.probe("tab", title, index)
    x, y = (int(v) for v in lines[0].split())
    s.click(x, y)
    check(wait_until(lambda: s.probe("tab", title, index)[0][1] == str(index), timeout=5),
          "page %d did not come up" % index)


def prefs_path(s):
    return os.path.join(s.game_folder, "NorgalPrefs.ini")


def prefs_bytes(s):
    return s.read(prefs_path(s), binary=True)


def prefs_value(s, section, key):
    current = None
    for line in s.read(prefs_path(s)).splitlines():
        line = line.strip()
        if line.startswith("["):
            current = line[1:-1]
        elif current == section and line.split("=", 1)[0] == key:
            return line.split("=", 1)[1]
    return None


def slider(s, control_id):
    """(position, minimum, maximum), thumb centre, channel's screen x ends."""
    lines, _ = s.probe("slider", SHEET_TITLE, control_id)
    state = tuple(int(v) for v in lines[0].split())
    thumb = tuple(int(v) for v in lines[1].split())
    ends = tuple(int(v) for v in lines[2].split())
    return state, thumb, ends


def checked(s, control_id, title=SHEET_TITLE):
    return s.control(control_id, title)[5]


def eventually(predicate, message):
    """The launcher takes the pointer's input in its own time: wait for what it should do."""
    check(wait_until(predicate, timeout=10), message)


def gone(s, title):
    return wait_until(lambda: s.window_absent(title, timeout_ms=0), timeout=10)


@setup(desktop=(1920, 1080))
def case_opens_beside_options_with_one_ok_and_toggles(s):
    ox, oy, ow, _, _, _ = open_options(s)
    x, y, _, _, _, exstyle = open_sheet(s)
    check((x, y) == (ox + ow, oy), "sheet at %s, Options' top-right corner at %s" % ((x, y), (ox + ow, oy)))
    check(exstyle & ~WS_EX_WINDOWEDGE == WS_EX_TOOLWINDOW, "extended style %08x" % exstyle)

    check(s.probe("text", SHEET_TITLE, SHEET_OK)[0] == [catalogue_text(10000)], "no OK button")
    _, code = s.probe("control", SHEET_TITLE, SHEET_CANCEL, check_exit=False)
    check(code != 0, "the sheet still has its Cancel button")
    # OK stands where Cancel stood: at the right end, under the tabs' right edge.
    kx, ky, kw, _, _, _ = s.control(SHEET_OK, SHEET_TITLE)
    tx, ty, tw, th, _, _ = s.control(SHEET_TABS, SHEET_TITLE)
    check(kx + kw == tx + tw and ky > ty + th, "OK at %s beside tabs at %s" % ((kx, ky, kw), (tx, ty, tw, th)))

    check(not checked(s, IMPROVED_SNOW), "Improved Snow is off in the player's prefs")
    s.click_control(IMPROVED_SNOW, SHEET_TITLE)
    eventually(lambda: checked(s, IMPROVED_SNOW), "the click did not tick Improved Snow")
    press_advanced(s)
    check(gone(s, SHEET_TITLE), "a second Advanced... left the sheet open")
    open_sheet(s)
    check(checked(s, IMPROVED_SNOW), "the new sheet lost the edit made before it closed")


@setup(desktop=(1920, 1080))
def case_sheet_ok_keeps_edits_that_the_options_ok_saves(s):
    open_options(s)
    open_sheet(s)
    before = prefs_bytes(s)
    s.choose_row(SHADOW_DISTANCE, 1, SHEET_TITLE)
    eventually(lambda: s.combo(SHADOW_DISTANCE, SHEET_TITLE)[1] == 1, "High was not chosen")
    show_page(s, 1)
    s.choose_row(OBJECT_DETAIL_FADE, 0, SHEET_TITLE)
    eventually(lambda: s.combo(OBJECT_DETAIL_FADE, SHEET_TITLE)[1] == 0, "Low was not chosen")
    s.click_control(SHEET_OK, SHEET_TITLE)
    check(gone(s, SHEET_TITLE), "the sheet's OK left it open")
    check(prefs_bytes(s) == before, "the sheet's OK wrote the prefs")

    open_sheet(s)
    check(s.combo(SHADOW_DISTANCE, SHEET_TITLE)[1] == 1, "the reopened sheet lost Shadow Distance High")
    # The Options dialog's OK saves and takes the open sheet with it.
    s.click_control(OPTIONS_OK, OPTIONS_TITLE)
    check(gone(s, OPTIONS_TITLE), "Options still open")
    check(gone(s, SHEET_TITLE), "the Options dialog's OK left the sheet open")
    check(float(prefs_value(s, "Display", "fShadowDistance")) == 8000.0, prefs_value(s, "Display", "fShadowDistance"))
    check(float(prefs_value(s, "Display", "fMeshLODLevel1FadeDist")) == 4000.0,
          prefs_value(s, "Display", "fMeshLODLevel1FadeDist"))
    check(float(prefs_value(s, "Display", "fMeshLODLevel2FadeDist")) == 1600.0,
          prefs_value(s, "Display", "fMeshLODLevel2FadeDist"))


@setup(desktop=(1920, 1080))
def case_options_cancel_closes_the_sheet_and_drops_its_edits(s):
    open_options(s)
    open_sheet(s)
    before = prefs_bytes(s)
    check(checked(s, RAIN_OCCLUSION), "Rain Occlusion is on in the player's prefs")
    s.click_control(RAIN_OCCLUSION, SHEET_TITLE)
    eventually(lambda: not checked(s, RAIN_OCCLUSION), "the click did not untick Rain Occlusion")
    s.click_control(OPTIONS_CANCEL, OPTIONS_TITLE)
    check(gone(s, OPTIONS_TITLE), "Options still open")
    check(gone(s, SHEET_TITLE), "the Options dialog's Cancel left the sheet open")
    check(prefs_bytes(s) == before, "Cancel wrote the prefs")

    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 100)
    s.window(OPTIONS_TITLE)
    open_sheet(s)
    check(checked(s, RAIN_OCCLUSION), "the cancelled edit came back")


@setup(desktop=(1920, 1080))
def case_sliders_follow_the_pointer_into_the_saved_values(s):
    open_options(s)
    open_sheet(s)
    show_page(s, 1)
    # The sample presets bound Actor Fade to [40, 150]; the prefs hold 8.0.
    (position, low, high), (tx, ty), (left, right) = slider(s, ACTOR_FADE)
    check((position, low, high) == (80, 40, 150), "Actor Fade %s" % ((position, low, high),))
    s.drag(tx, ty, right + 30, ty)
    eventually(lambda: slider(s, ACTOR_FADE)[0][0] == 150,
               "Actor Fade at %s after a drag past its end" % (slider(s, ACTOR_FADE)[0],))

    (position, low, high), (tx, ty), (left, right) = slider(s, GRASS_FADE)
    check((position, low, high) == (4000, 0, 7000), "Grass Fade %s" % ((position, low, high),))
    s.drag(tx, ty, left + (right - left) // 4, ty)
    eventually(lambda: 0 < slider(s, GRASS_FADE)[0][0] < 4000,
               "Grass Fade at %s after a drag to a quarter" % (slider(s, GRASS_FADE)[0],))
    grass = slider(s, GRASS_FADE)[0][0]

    s.click_control(OPTIONS_OK, OPTIONS_TITLE)
    check(gone(s, OPTIONS_TITLE), "Options still open")
    check(float(prefs_value(s, "LOD", "fLODFadeOutMultActors")) == 15.0, prefs_value(s, "LOD", "fLODFadeOutMultActors"))
    check(float(prefs_value(s, "Grass", "fGrassStartFadeDistance")) == grass,
          "%s saved for position %d" % (prefs_value(s, "Grass", "fGrassStartFadeDistance"), grass))


@setup(desktop=(1920, 1080))
def case_enter_in_the_sheet_is_its_ok_and_writes_nothing(s):
    open_options(s)
    open_sheet(s)
    before = prefs_bytes(s)
    # Focus a control of the sheet without changing anything: the page's tab.
    show_page(s, 0)
    s.xdotool("key", "Return")
    check(gone(s, SHEET_TITLE), "Enter left the sheet open")
    s.window(OPTIONS_TITLE, timeout_ms=0)
    check(prefs_bytes(s) == before, "Enter wrote the prefs")


@setup(desktop=(1920, 1080))
def case_a_preset_shows_in_the_open_sheet(s):
    open_options(s)
    open_sheet(s)
    # The player's prefs hold Medium shadows at 3000 and Actor Fade 8.0.
    check(s.combo(SHADOW_QUALITY, SHEET_TITLE)[1] == 1, "Shadow Quality not Medium")
    check(s.combo(SHADOW_DISTANCE, SHEET_TITLE)[1] == 0, "Shadow Distance not Medium")
    s.click_control(HIGH, OPTIONS_TITLE)
    # The controls are refreshed before the confirmation comes up.
    s.answer_message_box(catalogue_text(10023))
    check(s.combo(SHADOW_QUALITY, SHEET_TITLE)[1] == 2, "High.ini's shadow maps do not show")
    check(s.combo(SHADOW_DISTANCE, SHEET_TITLE)[1] == 1, "High.ini's shadow distance does not show")
    check(s.combo(OBJECT_DETAIL_FADE, SHEET_TITLE)[1] == 2, "High.ini's mesh fade does not show")
    check(slider(s, ACTOR_FADE)[0][0] == 100, "High.ini's Actor Fade does not show")
    check(slider(s, GRASS_FADE)[0][0] == 5000, "High.ini's Grass Fade does not show")


def look_at_both_pages(s, language, block):
    def text(k):
        return catalogue_text(block * 1000 + k)
    options_title = TITLE + " " + text(catalogue_id("IDS_OPTIONS_TITLE"))
    sheet_title = TITLE + " " + text(10010) + " " + text(10022)
    s.start_launcher()
    x, y, _, _, _, _ = s.window()
    s.click(x + 700, y + 100)
    s.window(options_title)
    s.click_control(ADVANCED, options_title)
    s.window(sheet_title)
    for page, labels in ((0, DETAIL_LABELS), (1, VIEW_DISTANCE_LABELS)):
        show_page(s, page, sheet_title)
        s.screenshot("%s-page%d" % (language, page))
        for label in labels:
            fits = s.probe("fits", sheet_title, label)[0][0]
            check(fits.startswith("1"), "%s label %d does not fit: %s" % (language, label, fits))


@setup(desktop=(1920, 1080))
def case_pages_in_english(s):
    look_at_both_pages(s, "english", 0)


@setup(desktop=(1920, 1080), steam="current", steam_language="russian")
def case_pages_in_russian(s):
    look_at_both_pages(s, "russian", 6)


@setup(desktop=(1920, 1080), steam="current", steam_language="japanese", lang="ja_JP.UTF-8")
def case_pages_in_japanese(s):
    look_at_both_pages(s, "japanese", 8)


@setup(desktop=(1920, 1080))
def case_ok_keeps_hand_tuned_values_that_no_level_holds(s):
    set_prefs(s, uMaxDecals=500, fShadowDistance=5000, iShadowMapResolution=3072, fTreeLoadDistance=80000,
              fMeshLODLevel2FadeDist=2500)
    before = ini(prefs_path(s))
    open_options(s)
    open_sheet(s)
    # The sheet can only show levels: None, Low and so on.
    check(s.combo(DECAL_QUANTITY, SHEET_TITLE)[1] == 0, "Decal Quantity not None")
    check(s.combo(SHADOW_QUALITY, SHEET_TITLE)[1] == 0, "Shadow Quality not Low")
    show_page(s, 1)
    check(s.combo(DISTANT_OBJECT_DETAIL, SHEET_TITLE)[1] == 0, "Distant Object Detail not Low")
    s.click_control(OPTIONS_OK, OPTIONS_TITLE)
    check(gone(s, OPTIONS_TITLE), "Options still open")
    after = ini(prefs_path(s))
    changed = ["%s=%s, was %s" % (key, after.get(section, key, fallback=None), before.get(section, key))
               for section, key in ADVANCED_KEYS if after.get(section, key, fallback=None) != before.get(section, key)]
    check(not changed, "OK changed keys that nobody touched: %s" % changed)


def replace_keys(path, **values):
    with open(path, newline="") as f:
        content = f.read()
    for key, value in values.items():
        content, found = re.subn(r"(?m)^%s=.*$" % re.escape(key), "%s=%s" % (key, value), content)
        check(found == 1, "no %s in %s" % (key, path))
    with open(path, "w", newline="") as f:
        f.write(content)


def unbounded_sliders_case(spoil, disabled):
    """The preset files as spoil leaves them: the sliders they cannot bound
    are disabled, a click and a drag on them change nothing, and OK keeps
    their keys; the others still follow the pointer."""
    @setup(desktop=(1920, 1080))
    def case(s):
        spoil(s)
        keys = {ACTOR_FADE: ("LOD", "fLODFadeOutMultActors"), OBJECT_FADE: ("LOD", "fLODFadeOutMultObjects"),
                ITEM_FADE: ("LOD", "fLODFadeOutMultItems"), GRASS_FADE: ("Grass", "fGrassStartFadeDistance"),
                LARGE_OBJECT_DISTANCE: ("General", "uLargeRefLODGridSize")}
        before = {control: prefs_value(s, *key) for control, key in keys.items()}
        open_options(s)
        open_sheet(s)
        show_page(s, 1)
        for control in keys:
            enabled = s.control(control, SHEET_TITLE)[4]
            check(enabled == (control not in disabled), "slider %d enabled: %s" % (control, enabled))
            (_, low, high), (tx, ty), (left, right) = slider(s, control)
            s.click(tx, ty)
            s.drag(tx, ty, right + 30 if control in disabled else left - 30, ty)
        s.screenshot("view-distance-page")
        s.click_control(OPTIONS_OK, OPTIONS_TITLE)
        check(gone(s, OPTIONS_TITLE), "Options still open")
        for control, key in keys.items():
            value = prefs_value(s, *key)
            if control in disabled:
                check(value == before[control], "%s=%s, was %s" % (key[1], value, before[control]))
            else:
                check(value != before[control], "%s did not follow its slider: %s" % (key[1], value))
    return case


def remove_low(s):
    os.remove(os.path.join(s.install, "Low.ini"))


def absurd_bounds(s):
    replace_keys(os.path.join(s.install, "Low.ini"), uLargeRefLODGridSize=-7)
    replace_keys(os.path.join(s.install, "Ultra.ini"), fGrassStartFadeDistance=-7000, fLODFadeOutMultObjects="1e10")


case_sliders_without_low_ini_write_nothing = unbounded_sliders_case(
    remove_low, (ACTOR_FADE, OBJECT_FADE, ITEM_FADE, LARGE_OBJECT_DISTANCE))
case_sliders_with_absurd_bounds_write_nothing = unbounded_sliders_case(
    absurd_bounds, (OBJECT_FADE, GRASS_FADE, LARGE_OBJECT_DISTANCE))
