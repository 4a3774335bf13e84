// The Advanced Options sheet as the platform's property sheet builds it, owned
// by a plain window in the Options dialog's place.
#include "advanced/advanced.h"
#include "install/install.h"
#include "core/core.h"
#include "options/options.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "tests/unit/dialog_template.h"
#include "tests/unit/test_support.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::DialogTemplate;
using test::TemplateControl;

const DWORD child = WS_CHILD | WS_VISIBLE;
const DWORD label = child | SS_LEFT | WS_GROUP;
const DWORD list = child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
const DWORD checkBox = child | BS_AUTOCHECKBOX | WS_TABSTOP;
const DWORD slider = child | TBS_AUTOTICKS | TBS_TOP | WS_TABSTOP;

void ExpectPageFrame(const DialogTemplate& page, DWORD style, short cx, short cy)
{
    EXPECT_EQ(page.style, style);
    EXPECT_EQ(page.exStyle, 0u);
    EXPECT_EQ(page.cx, cx);
    EXPECT_EQ(page.cy, cy);
    EXPECT_EQ(page.caption, L"");
    EXPECT_EQ(page.pointSize, 8);
    EXPECT_EQ(page.weight, 400);
    EXPECT_EQ(page.font, L"MS Shell Dlg");
}

TEST(AdvancedTemplates, DetailPage)
{
    DialogTemplate page = test::LoadDialogTemplate(IDD_ADVANCED_DETAIL);
    ExpectPageFrame(page, WS_POPUP | WS_SYSMENU | DS_CENTER | DS_SETFONT | DS_FIXEDSYS, 227, 181);
    const TemplateControl expected[] = {
        {0, label, 15, 17, 91, 18, 1063, L"Static", L"Shadow Quality"},
        {0, list, 110, 15, 99, 83, 1062, L"ComboBox", L""},
        {0, label, 15, 35, 91, 18, 1066, L"Static", L"Shadow Distance"},
        {0, list, 110, 33, 99, 83, 1067, L"ComboBox", L""},
        {0, label, 15, 53, 91, 18, 1065, L"Static", L"Decal Quantity"},
        {0, list, 110, 51, 99, 83, 1064, L"ComboBox", L""},
        // Two units below its list's top, as the three labels above stand.
        {0, label, 15, 71, 91, 18, 1070, L"Static", L"Godrays Quality"},
        {0, list, 110, 69, 99, 83, 1094, L"ComboBox", L""},
        {0, checkBox, 15, 94, 193, 10, 1099, L"Button", L"Screen Space Reflections"},
        {0, checkBox, 15, 106, 193, 10, 1100, L"Button", L"Screen Space Ambiant Occlusion"},
        {0, checkBox, 15, 118, 193, 10, 1104, L"Button", L"Rain Occlusion"},
        {0, checkBox, 15, 130, 193, 10, 1158, L"Button", L"Improved Snow"},
        {0, checkBox, 15, 142, 193, 10, 1103, L"Button", L"Brightness Lens Flare"},
        {0, checkBox, 15, 154, 193, 10, 1161, L"Button", L"64 Bits Render Targets"},
    };
    test::ExpectTemplateControls(page, expected, std::size(expected));
}

TEST(AdvancedTemplates, ViewDistancePage)
{
    DialogTemplate page = test::LoadDialogTemplate(IDD_ADVANCED_VIEW_DISTANCE);
    ExpectPageFrame(page, WS_POPUP | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS, 222, 184);
    const TemplateControl expected[] = {
        {0, label, 15, 16, 103, 18, 1091, L"Static", L"Object Fade"},
        {0, slider, 122, 9, 91, 21, 1155, L"msctls_trackbar32", L""},
        {0, label, 15, 40, 103, 18, 1133, L"Static", L"Actor Fade"},
        {0, slider, 122, 32, 91, 20, 1054, L"msctls_trackbar32", L""},
        {0, label, 15, 63, 103, 18, 1090, L"Static", L"Grass Fade"},
        {0, slider, 122, 54, 91, 22, 1154, L"msctls_trackbar32", L""},
        {0, label, 15, 86, 103, 18, 1098, L"Static", L"Item Fade"},
        {0, slider, 122, 78, 91, 20, 1156, L"msctls_trackbar32", L""},
        {0, label, 15, 109, 103, 18, 1162, L"Static", L"Large Object Distance"},
        {0, slider, 122, 102, 91, 20, 1163, L"msctls_trackbar32", L""},
        {0, label, 15, 138, 114, 20, 1134, L"Static", L"Distant Object Detail"},
        {0, list, 135, 135, 77, 66, 1135, L"ComboBox", L""},
        {0, label, 15, 161, 114, 20, 1136, L"Static", L"Object Detail Fade"},
        {0, list, 135, 158, 77, 66, 1137, L"ComboBox", L""},
    };
    test::ExpectTemplateControls(page, expected, std::size(expected));
}

const char* const lowPreset = "[LOD]\r\nfLODFadeOutMultObjects=1.0\r\nfLODFadeOutMultActors=0.5\r\n"
                              "fLODFadeOutMultItems=0.2\r\n[General]\r\nuLargeRefLODGridSize=5\r\n"
                              "[Grass]\r\nfGrassStartFadeDistance=2000\r\n";
const char* const ultraPreset = "[LOD]\r\nfLODFadeOutMultObjects=2.0\r\nfLODFadeOutMultActors=1.5\r\n"
                                "fLODFadeOutMultItems=1.5\r\n[General]\r\nuLargeRefLODGridSize=11\r\n"
                                "[Grass]\r\nfGrassStartFadeDistance=7000.0\r\n";

std::wstring WindowText(HWND window)
{
    wchar_t text[260] = L"";
    GetWindowTextW(window, text, 260);
    return text;
}

SliderRange RangeOf(HWND slider)
{
    return {static_cast<unsigned>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0)),
            static_cast<unsigned>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0)), IsWindowEnabled(slider) != FALSE};
}

LRESULT PositionOf(HWND slider) { return SendMessageW(slider, TBM_GETPOS, 0, 0); }

std::wstring SelectedText(HWND combo)
{
    LRESULT row = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    wchar_t text[260] = L"";
    if (row >= 0)
        SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The sheet reads the install record and the player's folder: one test at a time.
class AdvancedSheetInPrefixTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameIdentity();
        launcherInstance = GetModuleHandleW(nullptr);
        savedAdvanced = advancedSettings;
        install = test::ScratchFolder();
        test::WriteFileBytes(install + L"Low.ini", lowPreset);
        test::WriteFileBytes(install + L"Ultra.ini", ultraPreset);
        installRecord.emplace(install);
        owner = CreateWindowExW(0, L"Static", L"Options stand-in", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                200, 150, 400, 300, nullptr, nullptr, nullptr, nullptr);
        optionsDialog = owner;
        advancedSettings = {};
        advancedSettings.shadowQuality = 3;
        advancedSettings.shadowDistance = 1;
        advancedSettings.distantObjectDetail = 4;
        advancedSettings.objectDetailFade = 2;
        advancedSettings.actorFade = 1.0f;
        advancedSettings.objectFade = 3.0f;
        advancedSettings.itemFade = 0.7f;
        advancedSettings.grassFadeDistance = 6500.0f;
        advancedSettings.largeRefGridSize = 7;
        advancedSettings.improvedSnow = true;
    }
    void TearDown() override
    {
        // Destroying the owner takes the sheets it owns with it.
        DestroyWindow(owner);
        PumpMessages();
        optionsDialog = nullptr;
        advancedSheet = nullptr;
        advancedSheetOpen = false;
        installRecord.reset();
        advancedSettings = savedAdvanced;
        SetCurrentSettingsFile(L"");
    }
    static HWND Control(int id) { return FindAdvancedControl(id); }
    // What a page receives from a control that the player changed.
    static void Notify(int id, WORD notification)
    {
        HWND control = Control(id);
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(control));
    }
    static void SelectRow(int comboId, int row)
    {
        SendMessageW(Control(comboId), CB_SETCURSEL, row, 0);
        Notify(comboId, CBN_SELCHANGE);
    }

    std::wstring install;
    std::optional<test::InstallRecordSwap> installRecord;
    HWND owner = nullptr;
    AdvancedSettings savedAdvanced;
    test::LanguageSwap language;
};

TEST_F(AdvancedSheetInPrefixTest, OpensBesideItsOwnerWithOneOkButtonAndAToolCaption)
{
    OpenAdvancedSheet(optionsDialog);
    ASSERT_NE(advancedSheet, nullptr);
    EXPECT_TRUE(advancedSheetOpen);
    EXPECT_TRUE(IsWindowVisible(advancedSheet));
    EXPECT_EQ(GetWindow(advancedSheet, GW_OWNER), owner);

    RECT ownerRect, sheetRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(advancedSheet, &sheetRect);
    EXPECT_EQ(sheetRect.left, ownerRect.right);
    EXPECT_EQ(sheetRect.top, ownerRect.top);

    // The system adds the window edge to every framed window by itself.
    EXPECT_EQ(GetWindowLongPtrW(advancedSheet, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_TOOLWINDOW);
    // The frame is a tool window's: the client area starts right under the
    // lower caption, with no band that the normal caption's height leaves.
    RECT frame = {}, client = {};
    AdjustWindowRectEx(&frame, GetWindowLongW(advancedSheet, GWL_STYLE), FALSE, GetWindowLongW(advancedSheet, GWL_EXSTYLE));
    GetClientRect(advancedSheet, &client);
    MapWindowPoints(advancedSheet, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_EQ(client.top - sheetRect.top, -frame.top);
    EXPECT_EQ(sheetRect.bottom - client.bottom, frame.bottom);
    EXPECT_EQ(WindowText(advancedSheet), L"Vaelrun: Norgal Special Edition Advanced Options");

    EXPECT_EQ(GetDlgItem(advancedSheet, IDCANCEL), nullptr);
    HWND ok = GetDlgItem(advancedSheet, IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(WindowText(ok), L"OK");
    int visibleButtons = 0;
    for (HWND child = GetWindow(advancedSheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = L"";
        GetClassNameW(child, className, 64);
        if (lstrcmpiW(className, L"Button") == 0 && IsWindowVisible(child))
            ++visibleButtons;
    }
    EXPECT_EQ(visibleButtons, 1);
    // Cancel stood at the right end of the row of buttons, under the tabs' right edge.
    RECT okRect, tabsRect;
    GetWindowRect(ok, &okRect);
    GetWindowRect(PropSheet_GetTabControl(advancedSheet), &tabsRect);
    EXPECT_EQ(okRect.right, tabsRect.right);
    EXPECT_GT(okRect.top, tabsRect.bottom);

    HWND tabs = PropSheet_GetTabControl(advancedSheet);
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), 2);
    const wchar_t* titles[] = {L"Detail", L"View Distance"};
    for (int i = 0; i < 2; ++i) {
        wchar_t title[64] = L"";
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        TabCtrl_GetItem(tabs, i, &item);
        EXPECT_STREQ(title, titles[i]);
    }
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(advancedSheet), PropSheet_IndexToHwnd(advancedSheet, 0));
    // Set-up hands the settings file back to the player's prefs.
    EXPECT_EQ(CurrentSettingsFile(), PlayerGameFolder() + L"NorgalPrefs.ini");
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT WorkArea(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// Beside an owner at the screen's bottom right the sheet would leave the work
// area: the owner moves aside for both to fit, and goes back when the sheet
// closes, from its OK as from the Advanced button.
TEST_F(AdvancedSheetInPrefixTest, AnOwnerAtTheEdgeMakesRoomAndGetsItsPlaceBack)
{
    const RECT work = WorkArea(owner);
    SetWindowPos(owner, nullptr, work.right - 400, work.bottom - 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT before = WindowRect(owner);

    for (int opening = 0; opening < 2; ++opening) {
        OpenAdvancedSheet(optionsDialog);
        ASSERT_NE(advancedSheet, nullptr);
        RECT moved = WindowRect(owner), sheet = WindowRect(advancedSheet);
        EXPECT_EQ(sheet.left, moved.right);
        EXPECT_EQ(sheet.top, moved.top);
        EXPECT_EQ(sheet.right, work.right);
        EXPECT_LE(std::max(sheet.bottom, moved.bottom), work.bottom);
        EXPECT_LT(moved.left, before.left);
        EXPECT_LE(moved.top, before.top);
        if (opening == 0)
            PropSheet_PressButton(advancedSheet, PSBTN_OK);
        else
            CloseAdvancedSheet();
        PumpMessages();
        EXPECT_FALSE(advancedSheetOpen);
        RECT back = WindowRect(owner);
        EXPECT_TRUE(EqualRect(&before, &back)) << "opening " << opening;
    }
}

// A player who moves the owner while the sheet is open keeps it where it went.
TEST_F(AdvancedSheetInPrefixTest, AnOwnerMovedByThePlayerStaysWhenTheSheetCloses)
{
    const RECT work = WorkArea(owner);
    SetWindowPos(owner, nullptr, work.right - 400, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    OpenAdvancedSheet(optionsDialog);
    ASSERT_NE(advancedSheet, nullptr);
    SetWindowPos(owner, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CloseAdvancedSheet();
    RECT now = WindowRect(owner);
    EXPECT_EQ(now.left, 50);
    EXPECT_EQ(now.top, 60);
}

// An owner too wide for both stays; the sheet goes over it, onto the work area.
TEST_F(AdvancedSheetInPrefixTest, BesideAnOwnerTooWideForBothTheSheetCoversIt)
{
    const RECT work = WorkArea(owner);
    SetWindowPos(owner, nullptr, work.left + 50, work.bottom - 200, work.right - work.left - 100, 300,
                 SWP_NOZORDER);
    const RECT before = WindowRect(owner);
    OpenAdvancedSheet(optionsDialog);
    ASSERT_NE(advancedSheet, nullptr);
    RECT sheet = WindowRect(advancedSheet), after = WindowRect(owner);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(sheet.right, work.right);
    EXPECT_EQ(sheet.bottom, work.bottom);
    EXPECT_GE(sheet.left, work.left);
    EXPECT_GE(sheet.top, work.top);
}

TEST_F(AdvancedSheetInPrefixTest, LabelsComeFromThePlayersLanguage)
{
    struct Label {
        int control;
        unsigned text;
    };
    const Label labels[] = {
        {IDC_SHADOW_QUALITY_LABEL, 10037}, {IDC_SHADOW_DISTANCE_LABEL, 10038}, {IDC_DECAL_QUANTITY_LABEL, 10039},
        {IDC_GODRAYS_QUALITY_LABEL, 10041}, {IDC_SCREEN_SPACE_REFLECTIONS, 10042}, {IDC_AMBIENT_OCCLUSION, 10043},
        {IDC_RAIN_OCCLUSION, 10045}, {IDC_IMPROVED_SNOW, 10046}, {IDC_LENS_FLARE, 10047},
        {IDC_RENDER_TARGETS_64BIT, 10048}, {IDC_OBJECT_FADE_LABEL, 10049}, {IDC_ACTOR_FADE_LABEL, 10050},
        {IDC_GRASS_FADE_LABEL, 10051}, {IDC_ITEM_FADE_LABEL, 10052}, {IDC_LARGE_OBJECT_LABEL, 10053},
        {IDC_DISTANT_DETAIL_LABEL, 10054}, {IDC_DETAIL_FADE_LABEL, 10055},
    };
    for (unsigned language : {0u, 6u, 8u}) {
        languageIndex = language;
        OpenAdvancedSheet(optionsDialog);
        ASSERT_TRUE(advancedSheetOpen);
        for (const Label& label : labels) {
            std::wstring expected = LocalizedText(label.text);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(WindowText(Control(label.control)), expected) << language << ": " << label.control;
        }
        EXPECT_EQ(WindowText(GetDlgItem(advancedSheet, IDOK)), LocalizedText(10000)) << language;
        std::wstring caption = FullTitle() + L" " + LocalizedText(10010) + L" " + LocalizedText(10022);
        EXPECT_EQ(WindowText(advancedSheet), caption) << language;
        CloseAdvancedSheet();
    }
}

// French writes a title's words after the first in lower case.
TEST_F(AdvancedSheetInPrefixTest, TheFrenchTitleIsWrittenAsFrenchWritesIt)
{
    languageIndex = 1;
    OpenAdvancedSheet(optionsDialog);
    EXPECT_EQ(WindowText(advancedSheet), FullTitle() + L" Autres param\u00e8tres");
}

// Each slider's label stands with the middle of its text on the middle of
// the slider's channel, to the pixel, however tall the text is.
TEST(LevelWithChannel, CentresTheTextOnTheChannel)
{
    struct Case {
        const char* what;
        RECT label;
        int textHeight;
        RECT channel;
        RECT levelled;
    };
    const Case cases[] = {
        {"one line above the channel moves down", {22, 26, 175, 55}, 13, {8, 41, 140, 45}, {22, 36, 175, 49}},
        {"one line below the channel moves up", {22, 60, 175, 89}, 13, {8, 41, 140, 45}, {22, 36, 175, 49}},
        {"two lines stand half above", {22, 26, 175, 55}, 26, {8, 41, 140, 45}, {22, 30, 175, 56}},
        {"an odd height rounds the same way", {0, 0, 100, 40}, 19, {0, 20, 10, 24}, {0, 12, 100, 31}},
        {"a channel of an odd height", {0, 0, 100, 40}, 20, {0, 20, 10, 25}, {0, 12, 100, 32}},
    };
    for (const Case& c : cases) {
        RECT levelled = LevelWithChannel(c.label, c.textHeight, c.channel);
        EXPECT_TRUE(EqualRect(&levelled, &c.levelled)) << c.what << ": " << levelled.left << "," << levelled.top
                                                       << "," << levelled.right << "," << levelled.bottom;
    }
}

TEST_F(AdvancedSheetInPrefixTest, SlidersSpanTheLowAndUltraPresetsAndShowTheRecord)
{
    OpenAdvancedSheet(optionsDialog);
    struct Case {
        int slider;
        SliderRange range;
        LRESULT position;
        LRESULT ticks;
    };
    const Case cases[] = {
        // objectFade 3.0 lies beyond [10, 20] and shows at the upper end.
        {IDC_OBJECT_FADE, {10, 20, true}, 20, 2},
        {IDC_ACTOR_FADE, {5, 15, true}, 10, 2},
        {IDC_ITEM_FADE, {2, 15, true}, 7, 2},
        {IDC_GRASS_FADE, {0, 7000, true}, 6500, 2},
        // A tick at every one of the positions 3, 4, 5 and 6.
        {IDC_LARGE_OBJECT_DISTANCE, {3, 6, true}, 4, 4},
    };
    for (const Case& c : cases) {
        HWND slider = Control(c.slider);
        ASSERT_NE(slider, nullptr) << c.slider;
        SliderRange range = RangeOf(slider);
        EXPECT_TRUE(range.valid) << c.slider;
        EXPECT_EQ(range.minimum, c.range.minimum) << c.slider;
        EXPECT_EQ(range.maximum, c.range.maximum) << c.slider;
        EXPECT_EQ(PositionOf(slider), c.position) << c.slider;
        EXPECT_EQ(SendMessageW(slider, TBM_GETNUMTICS, 0, 0), c.ticks) << c.slider;
    }
    // Showing never changes the record.
    EXPECT_EQ(advancedSettings.objectFade, 3.0f);

    advancedSettings.objectFade = 0.5f;
    ShowAdvancedSettings();
    EXPECT_EQ(PositionOf(Control(IDC_OBJECT_FADE)), 10);
    EXPECT_EQ(advancedSettings.objectFade, 0.5f);
}

// What a player's click and a drag to the far end send to a slider's page.
void ClickAndDragToTheEnd(HWND slider)
{
    HWND page = GetParent(slider);
    LPARAM from = reinterpret_cast<LPARAM>(slider);
    SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0), from);
    SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), from);
    SendMessageW(slider, WM_KEYDOWN, VK_END, 0);
}

struct UnusablePresets {
    const char* name;
    std::optional<std::string> low;    // nullopt: no such file
    std::optional<std::string> ultra;
    std::vector<int> disabled;
};

TEST_F(AdvancedSheetInPrefixTest, SlidersWithoutARangeAreDisabledAndNeverWrite)
{
    const std::vector<int> all(std::begin(advancedSliderIds), std::end(advancedSliderIds));
    const std::vector<int> lowBounded = {IDC_ACTOR_FADE, IDC_ITEM_FADE, IDC_OBJECT_FADE, IDC_LARGE_OBJECT_DISTANCE};
    const std::string garbage("\xff\xfe\x00[LOD\r\n=\r\n\x01\x02garbage\r\n", 20);
    const UnusablePresets cases[] = {
        {"both missing", std::nullopt, std::nullopt, all},
        {"Low missing", std::nullopt, ultraPreset, lowBounded},
        {"Low empty", "", ultraPreset, lowBounded},
        {"Ultra garbage", lowPreset, garbage, all},
        {"absurd bounds",
         "[LOD]\r\nfLODFadeOutMultObjects=1.0\r\nfLODFadeOutMultActors=0.5\r\nfLODFadeOutMultItems=0.2\r\n"
         "[General]\r\nuLargeRefLODGridSize=-7\r\n",
         "[LOD]\r\nfLODFadeOutMultObjects=1e10\r\nfLODFadeOutMultActors=1.5\r\nfLODFadeOutMultItems=1.5\r\n"
         "[General]\r\nuLargeRefLODGridSize=11\r\n[Grass]\r\nfGrassStartFadeDistance=-7000\r\n",
         {IDC_OBJECT_FADE, IDC_GRASS_FADE, IDC_LARGE_OBJECT_DISTANCE}},
        {"a grass bound beyond 16 bits", lowPreset,
         "[LOD]\r\nfLODFadeOutMultObjects=2.0\r\nfLODFadeOutMultActors=1.5\r\nfLODFadeOutMultItems=1.5\r\n"
         "[General]\r\nuLargeRefLODGridSize=11\r\n[Grass]\r\nfGrassStartFadeDistance=66536\r\n",
         {IDC_GRASS_FADE}},
    };
    for (const UnusablePresets& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [file, contents] : {std::pair{L"Low.ini", c.low}, std::pair{L"Ultra.ini", c.ultra}}) {
            test::RemoveFile(install + file);
            if (contents)
                test::WriteFileBytes(install + file, *contents);
        }
        OpenAdvancedSheet(optionsDialog);
        const AdvancedSettings before = advancedSettings;
        keptAdvancedFields = ~0u;
        for (int id : advancedSliderIds) {
            HWND slider = Control(id);
            bool disabled = std::find(c.disabled.begin(), c.disabled.end(), id) != c.disabled.end();
            EXPECT_EQ(IsWindowEnabled(slider) == FALSE, disabled) << id;
            if (!disabled)
                continue;
            EXPECT_EQ(RangeOf(slider).minimum, 0u) << id;
            EXPECT_EQ(RangeOf(slider).maximum, 0u) << id;
            ClickAndDragToTheEnd(slider);
            EXPECT_TRUE(keptAdvancedFields & (1u << SliderField(id))) << id;
        }
        EXPECT_EQ(memcmp(&before, &advancedSettings, sizeof before), 0);
        CloseAdvancedSheet();
    }
}

TEST_F(AdvancedSheetInPrefixTest, AClickThatLeavesTheThumbInPlaceKeepsTheField)
{
    // 1.05 shows at position 10, whose own value is 1.0; 30 lies beyond [5, 15] and shows at 15.
    advancedSettings.actorFade = 1.05f;
    advancedSettings.itemFade = 30.0f;
    OpenAdvancedSheet(optionsDialog);
    keptAdvancedFields = ~0u;
    for (int id : {IDC_ACTOR_FADE, IDC_ITEM_FADE}) {
        HWND slider = Control(id);
        HWND page = GetParent(slider);
        SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 0), reinterpret_cast<LPARAM>(slider));
        SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    }
    EXPECT_EQ(advancedSettings.actorFade, 1.05f);
    EXPECT_EQ(advancedSettings.itemFade, 30.0f);
    EXPECT_TRUE(keptAdvancedFields & (1u << fieldActorFade));
    EXPECT_TRUE(keptAdvancedFields & (1u << fieldItemFade));

    // Away and back again is a move: the field takes the position's value.
    HWND actor = Control(IDC_ACTOR_FADE);
    SendMessageW(actor, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(actor, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(advancedSettings.actorFade, 1.0f);
    EXPECT_FALSE(keptAdvancedFields & (1u << fieldActorFade));
}

TEST_F(AdvancedSheetInPrefixTest, CombosOfferTheirLevelsAndSelectTheRecords)
{
    advancedSettings.godraysQuality = 0;
    advancedSettings.decalQuantity = 0;
    OpenAdvancedSheet(optionsDialog);
    for (const AdvancedCombo& combo : advancedCombos) {
        HWND control = Control(combo.controlId);
        ASSERT_EQ(SendMessageW(control, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(combo.itemCount)) << combo.controlId;
        for (unsigned row = 0; row < combo.itemCount; ++row) {
            wchar_t text[260] = L"";
            SendMessageW(control, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text));
            EXPECT_EQ(text, LocalizedText(combo.items[row].textId)) << combo.controlId << " row " << row;
            EXPECT_EQ(SendMessageW(control, CB_GETITEMDATA, row, 0), static_cast<LRESULT>(combo.items[row].level));
        }
    }
    struct Shown {
        int combo;
        const wchar_t* text;
    };
    const Shown shown[] = {
        {IDC_SHADOW_QUALITY, L"High"},
        // Level 1 has no row of its own: the first row shows, and the level stays.
        {IDC_SHADOW_DISTANCE, L"Medium"},
        {IDC_DECAL_QUANTITY, L"None"},
        {IDC_GODRAYS_QUALITY, L"Off (Best Performance)"},
        {IDC_DISTANT_OBJECT_DETAIL, L"Ultra"},
        {IDC_OBJECT_DETAIL_FADE, L"Medium"},
    };
    for (const Shown& s : shown)
        EXPECT_EQ(SelectedText(Control(s.combo)), s.text) << s.combo;
    EXPECT_EQ(advancedSettings.shadowDistance, 1u);
    EXPECT_EQ(advancedSettings.decalQuantity, 0u);
}

TEST_F(AdvancedSheetInPrefixTest, EveryControlEditsItsFieldAtOnce)
{
    OpenAdvancedSheet(optionsDialog);
    keptAdvancedFields = ~0u;
    SelectRow(IDC_OBJECT_DETAIL_FADE, 0);
    EXPECT_EQ(advancedSettings.objectDetailFade, 1u);
    SelectRow(IDC_SHADOW_DISTANCE, 1);
    EXPECT_EQ(advancedSettings.shadowDistance, 3u);
    SelectRow(IDC_GODRAYS_QUALITY, 0);
    EXPECT_EQ(advancedSettings.godraysQuality, 0u);
    // Only a selection change counts.
    SendMessageW(Control(IDC_SHADOW_QUALITY), CB_SETCURSEL, 0, 0);
    Notify(IDC_SHADOW_QUALITY, CBN_DROPDOWN);
    EXPECT_EQ(advancedSettings.shadowQuality, 3u);

    // A click ticks the box itself and flips the switch.
    SendMessageW(Control(IDC_RAIN_OCCLUSION), BM_CLICK, 0, 0);
    EXPECT_TRUE(advancedSettings.rainOcclusion);
    EXPECT_EQ(SendMessageW(Control(IDC_RAIN_OCCLUSION), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(Control(IDC_IMPROVED_SNOW), BM_CLICK, 0, 0);
    EXPECT_FALSE(advancedSettings.improvedSnow);
    EXPECT_EQ(SendMessageW(Control(IDC_IMPROVED_SNOW), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Keys that a slider handles itself reach the page as scroll notifications.
    HWND actor = Control(IDC_ACTOR_FADE);
    SendMessageW(actor, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(actor, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(PositionOf(actor), 12);
    EXPECT_EQ(advancedSettings.actorFade, 1.2f);
    HWND grid = Control(IDC_LARGE_OBJECT_DISTANCE);
    SendMessageW(grid, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(advancedSettings.largeRefGridSize, 11u);
    SendMessageW(grid, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(advancedSettings.largeRefGridSize, 5u);
    HWND grass = Control(IDC_GRASS_FADE);
    SendMessageW(grass, TBM_SETPOS, TRUE, 6500);
    SendMessageW(GetParent(grass), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 6500), reinterpret_cast<LPARAM>(grass));
    EXPECT_EQ(advancedSettings.grassFadeDistance, 6500.0f);

    // The fields that the controls set are no longer written as the load read them.
    const unsigned changed = 1u << fieldObjectDetailFade | 1u << fieldShadowDistance | 1u << fieldGodraysQuality
        | 1u << fieldRainOcclusion | 1u << fieldImprovedSnow | 1u << fieldActorFade | 1u << fieldLargeRefGridSize;
    EXPECT_EQ(~keptAdvancedFields & ((1u << advancedFieldCount) - 1), changed);
}

TEST_F(AdvancedSheetInPrefixTest, OkAndTheCloseBoxHideTheSheetAndKeepTheEdits)
{
    std::wstring prefs = PlayerGameFolder() + L"NorgalPrefs.ini";
    std::string prefsBefore = test::ReadFileBytes(prefs);
    for (bool okButton : {true, false}) {
        OpenAdvancedSheet(optionsDialog);
        HWND sheet = advancedSheet;
        SelectRow(IDC_SHADOW_DISTANCE, 1);
        if (okButton)
            PropSheet_PressButton(sheet, PSBTN_OK);
        else
            SendMessageW(sheet, WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpMessages();
        EXPECT_FALSE(advancedSheetOpen) << okButton;
        EXPECT_FALSE(IsWindowVisible(sheet)) << okButton;
        EXPECT_EQ(advancedSettings.shadowDistance, 3u) << okButton;
        advancedSettings.shadowDistance = 1;
    }
    EXPECT_EQ(test::ReadFileBytes(prefs), prefsBefore);
}

TEST_F(AdvancedSheetInPrefixTest, ANewSheetAtEveryOpeningShowsTheCurrentRecord)
{
    OpenAdvancedSheet(optionsDialog);
    HWND first = advancedSheet;
    OpenAdvancedSheet(optionsDialog);
    EXPECT_EQ(advancedSheet, first);

    SendMessageW(Control(IDC_LENS_FLARE), BM_CLICK, 0, 0);
    CloseAdvancedSheet();
    EXPECT_FALSE(IsWindowVisible(first));
    // A closed sheet is no longer updated.
    advancedSettings.shadowQuality = 1;
    ShowAdvancedSettings();
    EXPECT_EQ(SelectedText(GetDlgItem(PropSheet_IndexToHwnd(first, 0), IDC_SHADOW_QUALITY)), L"High");

    OpenAdvancedSheet(optionsDialog);
    ASSERT_NE(advancedSheet, first);
    EXPECT_TRUE(IsWindowVisible(advancedSheet));
    EXPECT_EQ(SendMessageW(Control(IDC_LENS_FLARE), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SelectedText(Control(IDC_SHADOW_QUALITY)), L"Low");
    // Each opening fills its own combos once.
    EXPECT_EQ(SendMessageW(Control(IDC_SHADOW_QUALITY), CB_GETCOUNT, 0, 0), 4);

    // Presets applied while it is open show at once.
    advancedSettings.renderTargets64Bit = true;
    advancedSettings.actorFade = 1.5f;
    advancedSettings.distantObjectDetail = 2;
    ShowAdvancedSettings();
    EXPECT_EQ(SendMessageW(Control(IDC_RENDER_TARGETS_64BIT), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(PositionOf(Control(IDC_ACTOR_FADE)), 15);
    EXPECT_EQ(SelectedText(Control(IDC_DISTANT_OBJECT_DETAIL)), L"Medium");
}

}  // namespace
