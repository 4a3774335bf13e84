// Every label of the launcher's windows fits its control in every language:
// each text is measured with the control's own font, as the control draws it.
#include "advanced/advanced.h"
#include "core/core.h"
#include "options/options.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Room that a control leaves for its text, in pixels.
struct LabelRoom {
    bool shown;      // false: the control draws no text
    bool multiLine;
    int width;
    int height;
    UINT align;  // DT_LEFT, DT_CENTER or DT_RIGHT: where the text stands in the room
};

std::wstring ClassOf(HWND control)
{
    wchar_t name[64] = L"";
    GetClassNameW(control, name, 64);
    return name;
}

// The parts that a control draws beside its text: the frame of a push button,
// the box and gap of a check box (13 + 4 pixels, Windows and Wine alike), the
// indents on both sides of a group box title.
LabelRoom RoomFor(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    int width = client.right, height = client.bottom;
    LONG style = GetWindowLongW(control, GWL_STYLE);
    std::wstring kind = ClassOf(control);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        bool multiLine = (style & BS_MULTILINE) != 0;
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: return {true, multiLine, width - 6, height - 6, DT_CENTER};
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return {true, multiLine, width - 17, height, DT_LEFT};
        case BS_GROUPBOX: return {true, false, width - 16, height, DT_LEFT};
        default: return {false, false, 0, 0, DT_LEFT};
        }
    }
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        // The extended right-aligned style moves a left-aligned text to the right edge.
        bool right = (style & SS_TYPEMASK) == SS_RIGHT || (GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_RIGHT);
        UINT align = (style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : right ? DT_RIGHT : DT_LEFT;
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT: return {true, (style & SS_CENTERIMAGE) == 0, width, height, align};
        case SS_LEFTNOWORDWRAP:
        case SS_SIMPLE: return {true, false, width, height, align};
        default: return {false, false, 0, 0, DT_LEFT};
        }
    }
    return {false, false, 0, 0, DT_LEFT};
}

std::wstring TextOf(HWND control)
{
    std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
    text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
    return text;
}

// Measures texts in a control's DC with the font the control draws with.
class ControlFont {
public:
    explicit ControlFont(HWND control) : control_(control), dc_(GetDC(control))
    {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        font_ = font ? font : GetStockObject(SYSTEM_FONT);
        previous_ = SelectObject(dc_, font_);
        GetTextMetricsW(dc_, &metrics_);
    }
    ~ControlFont()
    {
        SelectObject(dc_, previous_);
        ReleaseDC(control_, dc_);
    }
    int Width(const std::wstring& text) const
    {
        SIZE size = {};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Lines that the text takes when wrapped at word breaks to the width, and
    // the width of its widest line (wider than the room when a word is).
    SIZE Wrapped(const std::wstring& text, int width) const
    {
        RECT rect = {0, 0, width, 0};
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        return {rect.right, rect.bottom / metrics_.tmHeight};
    }
    int LineHeight() const { return metrics_.tmHeight; }
    // Whether the text, drawn as the control draws it in the room, puts ink
    // past the room's left or right edge, where the control clips it. Its
    // advance may fit while a glyph reaches beyond it: a final "g" next to the
    // edge of a right-aligned label loses its stem.
    bool InkOutside(const std::wstring& text, const LabelRoom& room) const
    {
        const int margin = 16;  // wider than any glyph's overhang
        int width = room.width + 2 * margin, height = std::max<int>(room.height, metrics_.tmHeight);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC memory = CreateCompatibleDC(dc_);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        HGDIOBJ oldFont = SelectObject(memory, font_);
        PatBlt(memory, 0, 0, width, height, WHITENESS);
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, RGB(0, 0, 0));
        RECT rect = {margin, 0, margin + room.width, height};
        UINT lines = room.multiLine ? DT_WORDBREAK | DT_EXPANDTABS : DT_SINGLELINE;
        DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &rect, lines | room.align | DT_NOCLIP);
        GdiFlush();
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        bool outside = false;
        for (int y = 0; y < height && !outside; ++y)
            for (int x = 0; x < width && !outside; ++x)
                outside = (x < margin || x >= margin + room.width) && (pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF;
        SelectObject(memory, oldFont);
        SelectObject(memory, oldBitmap);
        DeleteDC(memory);
        DeleteObject(bitmap);
        return outside;
    }
    // Characters that the font has no glyph for and draws as boxes. Under Wine
    // the dialog font of a Chinese or Japanese system has them; that of any
    // other system does not, so those languages are measured under theirs.
    bool LacksGlyphs(const std::wstring& text) const
    {
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc_, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        for (WORD glyph : glyphs)
            if (glyph == 0xffff)
                return true;
        return false;
    }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ font_;
    HGDIOBJ previous_;
    TEXTMETRICW metrics_ = {};
};

struct Misfit {
    int control;
    std::wstring text;
    std::string need;
};

void CheckLabel(HWND control, std::vector<Misfit>& misfits)
{
    LabelRoom room = RoomFor(control);
    std::wstring text = TextOf(control);
    if (!room.shown || text.empty())
        return;
    ControlFont font(control);
    std::string need;
    if (font.LacksGlyphs(text)) {
        need = "glyphs the font lacks";
    } else if (room.multiLine) {
        SIZE wrapped = font.Wrapped(text, room.width);
        int lines = room.height / font.LineHeight();
        if (wrapped.cx > room.width || wrapped.cy > lines)
            need = std::to_string(wrapped.cy) + " lines of " + std::to_string(wrapped.cx) + " px in " +
                   std::to_string(lines) + " of " + std::to_string(room.width);
    } else if (font.Width(text) > room.width) {
        need = std::to_string(font.Width(text)) + " px in " + std::to_string(room.width);
    }
    if (need.empty() && font.InkOutside(text, room))
        need = "glyphs reaching past the edge of its " + std::to_string(room.width) + " px";
    if (!need.empty())
        misfits.push_back({GetDlgCtrlID(control), text, need});
}

// Every row of a drop-down list must fit its closed field, which shows the
// selected row beside the arrow button.
void CheckComboRows(HWND combo, std::vector<Misfit>& misfits)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    int room = info.rcItem.right - info.rcItem.left - 2;  // the text starts one pixel in
    ControlFont font(combo);
    LRESULT rows = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < rows; ++row) {
        std::wstring text(SendMessageW(combo, CB_GETLBTEXTLEN, row, 0) + 1, L'\0');
        text.resize(SendMessageW(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data())));
        if (font.LacksGlyphs(text))
            misfits.push_back({GetDlgCtrlID(combo), text, "glyphs the font lacks"});
        else if (font.Width(text) > room)
            misfits.push_back({GetDlgCtrlID(combo), text,
                               std::to_string(font.Width(text)) + " px in " + std::to_string(room)});
    }
}

std::vector<Misfit> MisfitsIn(HWND window)
{
    std::vector<Misfit> misfits;
    std::vector<HWND> controls;
    EnumChildWindows(window, [](HWND control, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(control);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
        if (_wcsicmp(ClassOf(control).c_str(), L"ComboBox") == 0)
            CheckComboRows(control, misfits);
        else
            CheckLabel(control, misfits);
    }
    return misfits;
}

using test::StoredString;

// Texts that the catalogue fixes for a language although they do not fit.
struct KnownMisfit {
    unsigned language;
    int control;
    unsigned stringId;
    const char* reason;
};
const KnownMisfit knownMisfits[] = {
    {1, IDC_GODRAYS_QUALITY, 11025, "the French row for off is the catalogue's own text"},
};

bool Known(unsigned language, const Misfit& misfit)
{
    for (const KnownMisfit& known : knownMisfits)
        if (known.language == language && known.control == misfit.control && StoredString(known.stringId) == misfit.text)
            return true;
    return false;
}

std::string Describe(const std::vector<Misfit>& misfits, unsigned language)
{
    std::string text;
    for (const Misfit& misfit : misfits)
        if (!Known(language, misfit))
            text += "\n  control " + std::to_string(misfit.control) + " \"" + test::Narrow(misfit.text) + "\": " + misfit.need;
    return text;
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The windows as the launcher opens them in each language. The Advanced
// Options sheet reads the presets of the install record: one test at a time.
class LabelFitInPrefix : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        SetGameIdentity();
        launcherInstance = GetModuleHandleW(nullptr);
        savedDisplay = displaySettings;
        savedAdvanced = advancedSettings;
        std::wstring install = test::ScratchFolder();
        test::WriteFileBytes(install + L"Low.ini", test::ReadFileBytes(test::SampleInstallFile(L"Low.ini")));
        test::WriteFileBytes(install + L"Ultra.ini", test::ReadFileBytes(test::SampleInstallFile(L"Ultra.ini")));
        installRecord.emplace(install);
        SetCurrentSettingsFile(test::ScratchFolder() + L"NorgalPrefs.ini");
    }
    void TearDown() override
    {
        if (optionsDialog)
            DestroyWindow(optionsDialog);  // takes the sheet it owns with it
        optionsDialog = nullptr;
        optionsDialogOpen = false;
        advancedSheet = nullptr;
        advancedSheetOpen = false;
        messageBoxOwner = nullptr;
        displaySettings = savedDisplay;
        advancedSettings = savedAdvanced;
        installRecord.reset();
        SetCurrentSettingsFile(L"");
    }
    void OpenOptions()
    {
        ASSERT_TRUE(OpenOptionsDialog(nullptr));
        optionsDialogOpen = true;
    }
    std::string Misfits(HWND window) const { return Describe(MisfitsIn(window), GetParam()); }

    DisplaySettings savedDisplay;
    AdvancedSettings savedAdvanced;
    std::optional<test::InstallRecordSwap> installRecord;
    test::LanguageSwap language{GetParam()};
};

TEST_P(LabelFitInPrefix, MainWindow)
{
    HWND window = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_MAIN_WINDOW), nullptr, QuietDialogProc, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Misfits(window), "");
    DestroyWindow(window);
}

TEST_P(LabelFitInPrefix, OptionsDialogAndAdvancedOptionsSheet)
{
    OpenOptions();
    // The widest row that the resolution list can get here depends on the
    // screen's modes: add the widest there is, a letterboxed 4K size.
    ModeRecord widest[] = {{3840, 2160, 3840, 2400}, {0, 0, 0, 0}};
    for (const std::wstring& row : FullScreenResolutionRows(widest, 1, LocalizedText(10026)))
        SendDlgItemMessageW(optionsDialog, IDC_RESOLUTION_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    EXPECT_EQ(Misfits(optionsDialog), "");

    OpenAdvancedSheet(optionsDialog);
    ASSERT_NE(advancedSheet, nullptr);
    EXPECT_EQ(Misfits(advancedSheet), "");
}

// The trackbar draws its channel at a fixed distance from its top whatever
// the font: each label's text, measured as the label draws it, stands with
// its middle within 2 pixels of the channel's.
TEST_P(LabelFitInPrefix, SliderLabelsLevelWithTheirChannels)
{
    OpenOptions();
    OpenAdvancedSheet(optionsDialog);
    ASSERT_NE(advancedSheet, nullptr);
    const std::pair<int, int> sliders[] = {
        {IDC_OBJECT_FADE_LABEL, IDC_OBJECT_FADE}, {IDC_ACTOR_FADE_LABEL, IDC_ACTOR_FADE},
        {IDC_GRASS_FADE_LABEL, IDC_GRASS_FADE},   {IDC_ITEM_FADE_LABEL, IDC_ITEM_FADE},
        {IDC_LARGE_OBJECT_LABEL, IDC_LARGE_OBJECT_DISTANCE},
    };
    for (const auto& [labelId, sliderId] : sliders) {
        HWND label = FindAdvancedControl(labelId), slider = FindAdvancedControl(sliderId);
        ASSERT_TRUE(label && slider) << labelId;
        RECT channel = {}, room = {};
        SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&channel), 2);
        GetClientRect(label, &room);
        POINT top = {0, 0};
        ClientToScreen(label, &top);
        ControlFont font(label);
        int textHeight = font.Wrapped(TextOf(label), room.right).cy * font.LineHeight();
        double off = top.y + textHeight / 2.0 - (channel.top + channel.bottom) / 2.0;
        EXPECT_LE(std::abs(off), 2.0) << "label " << labelId << " \"" << test::Narrow(TextOf(label)) << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitInPrefix, testing::Range(0u, 9u));

// The measuring itself: a text that is plainly too long is found in each kind
// of control, and one that is short is not.
TEST(LabelCheck, FindsWhatDoesNotFit)
{
    launcherInstance = GetModuleHandleW(nullptr);
    HWND window = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_MAIN_WINDOW), nullptr, QuietDialogProc, 0);
    ASSERT_NE(window, nullptr);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    auto add = [&](const wchar_t* kind, DWORD style, int id, int width, int height) {
        HWND control = CreateWindowExW(0, kind, L"", WS_CHILD | style, 0, 0, width, height, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), launcherInstance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    HWND check = add(L"Button", BS_AUTOCHECKBOX, 2001, 120, 16);
    HWND wrapped = add(L"Static", SS_LEFT, 2002, 120, 30);
    HWND combo = add(L"ComboBox", CBS_DROPDOWNLIST, 2003, 120, 200);
    HWND right = add(L"Static", SS_LEFT, 2004, 126, 20);
    SetWindowLongW(right, GWL_EXSTYLE, WS_EX_RIGHT);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Low"));

    EXPECT_TRUE(MisfitsIn(window).empty());
    SetWindowTextW(check, L"Low");
    SetWindowTextW(wrapped, L"Two short lines fit here");
    SetWindowTextW(right, L"Bildschirmaufl\u00f6sung");
    EXPECT_TRUE(MisfitsIn(window).empty());

    // Short, but its final "g" reaches past the right edge that it is aligned to.
    SetWindowTextW(right, L"Aufl\u00f6sung");
    std::vector<Misfit> clipped = MisfitsIn(window);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].control, 2004);
    SetWindowTextW(right, L"");

    SetWindowTextW(check, L"A check box label far too long for it");
    SetWindowTextW(wrapped, L"A label that wraps onto more lines than the height of this control holds");
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A row far too long for the closed field"));
    std::vector<Misfit> misfits = MisfitsIn(window);
    ASSERT_EQ(misfits.size(), 3u);
    EXPECT_EQ(misfits[0].control, 2001);
    EXPECT_EQ(misfits[1].control, 2002);
    EXPECT_EQ(misfits[2].control, 2003);
    EXPECT_EQ(misfits[2].text, L"A row far too long for the closed field");
    DestroyWindow(window);
}

}  // namespace
