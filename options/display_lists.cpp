// The aspect ratio, resolution and antialiasing lists of the Options dialog.
#include "options/options.h"
#include "hardware/hardware.h"
#include "core/core.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include <cmath>
#include <cwctype>

namespace {

// Builds the rows of the aspect, resolution and antialiasing lists and puts them into the Options
// dialog. RefreshDisplayControls drives the whole of it: it fills the lists from displaySettings,
// selects the matching rows and writes the size of the selected row back into the model. Windowed
// rows come from the fixed tables plus the size loaded from the file. Full-screen rows come from
// the adapter's modes, which CollectModeRecords filters and FullScreenResolutionRows sorts and
// turns into text. That text is also the data, since sizes are read back from it with
// ParseResolutionText.
struct Size {
    unsigned width;
    unsigned height;
};

// Both tables run from small to large; WithOwnWindowedRow relies on that order to find the place
// of an extra size.
const Size sixteenByTenSizes[] = {{800, 500}, {1024, 640}, {1280, 800}, {1440, 900}, {1680, 1050}, {1920, 1200}, {2560, 1600}};
const Size sixteenByNineSizes[] = {{800, 450}, {1280, 720}, {1440, 810}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

// As narrow as the full-screen modes may be.
const unsigned smallestOwnWidth = 640;

// The antialiasing list's rows, by their item data (the mode): 0, 1, 2.
const unsigned antialiasingRowTexts[] = {IDS_ANTIALIASING_OFF, IDS_ANTIALIASING_FXAA, IDS_ANTIALIASING_TAA};

// ParseResolutionText reads this form back and SelectResolutionRow searches for it, so the three
// have to agree on it.
std::wstring SizeText(unsigned width, unsigned height)
{
    return std::to_wstring(width) + L"x" + std::to_wstring(height);
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    // Without this test the loop would index past the end of a shorter text.
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != std::towlower(prefix[i]))
            return false;
    }
    return true;
}

// The size of the chosen aspect with the mode's width, when it is whole and fits in the mode.
bool LetterboxedHeight(unsigned width, unsigned height, AspectClass target, int& letterboxed)
{
    // Class 1 takes 9/16 of the width, otherwise it is 10/16. A 1280x1024 mode gives 720 lines for
    // class 1, which fit. A width of 1366 gives 768.375, which is not whole, and 1920x1080 would
    // need 1200 lines for class 2; both are refused and leave letterboxed untouched.
    float f = static_cast<float>(width) * (target == 1 ? 0.5625f : 0.625f);
    if (!(std::fmod(f, 1.0f) < 0.01f) || std::floor(f) > static_cast<float>(height))
        return false;
    letterboxed = static_cast<int>(f);
    return true;
}

// Measures the primary monitor, the same one whose modes are listed for full screen.
unsigned DesktopWidth()
{
    return static_cast<unsigned>(GetSystemMetrics(SM_CXSCREEN));
}

unsigned DesktopHeight()
{
    return static_cast<unsigned>(GetSystemMetrics(SM_CYSCREEN));
}

HWND OptionsControl(int id)
{
    return GetDlgItem(optionsDialog, id);
}

}  // namespace

// A size equal to the desktop still counts as fitting. On a 1920x1080 desktop aspect 1 gives four
// rows up to 1920x1080, while aspect 2 ends at 1680x1050. Aspect 0 gives no rows.
std::vector<std::wstring> WindowedResolutionRows(AspectClass aspect, unsigned desktopWidth, unsigned desktopHeight)
{
    std::vector<std::wstring> rows;
    auto add = [&](const Size& size) {
        if (desktopWidth >= size.width && desktopHeight >= size.height)
            rows.push_back(SizeText(size.width, size.height));
    };
    if (aspect == 2) {
        for (const Size& size : sixteenByTenSizes)
            add(size);
    } else if (aspect == 1) {
        for (const Size& size : sixteenByNineSizes)
            add(size);
    }
    return rows;
}

std::vector<std::wstring> WithOwnWindowedRow(std::vector<std::wstring> rows, AspectClass aspect, unsigned width,
                                             unsigned height, unsigned desktopWidth, unsigned desktopHeight)
{
    // A game loaded as full screen passes 0x0 here. AspectClassOf puts that in class 2, so it is
    // the width limit that keeps it out of the list.
    if (aspect == 0 || AspectClassOf(width, height) != aspect || width < smallestOwnWidth || width > desktopWidth ||
        height > desktopHeight)
        return rows;
    size_t place = rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        int w = 0;
        int h = 0;
        ParseResolutionText(rows[i].c_str(), w, h);
        if (static_cast<unsigned>(w) == width && static_cast<unsigned>(h) == height)
            return rows;
        // Remembers the first larger row but goes on looking for an equal one. With 1366x768 the
        // place is in front of 1440x810; if no row is larger, the new one goes to the end.
        if (place == rows.size() && (static_cast<unsigned>(w) > width ||
                                     (static_cast<unsigned>(w) == width && static_cast<unsigned>(h) > height)))
            place = i;
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), SizeText(width, height));
    return rows;
}

// Turns the adapter's modes into records of the size shown and the mode behind it, and returns how
// many there are. Modes must have the desktop's shape; if the chosen aspect is another one, the
// shown height is the letterboxed one. On a 1280x1024 desktop with aspect 1, the mode 1280x1024
// becomes {1280, 720, 1280, 1024}.
int CollectModeRecords(ModeRecord (&records)[modeRecordCapacity], unsigned modeCount, const ModeSource& modeAt,
                       AspectClass target, unsigned desktopWidth, unsigned desktopHeight)
{
    AspectClass desktopClass = AspectClassOf(desktopWidth, desktopHeight);
    float desktopRatio = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
    if (target == 0)
        target = desktopClass;
    int filled = 0;
    // Walks from the last mode to the first and stops one record short of the capacity, which
    // leaves room for the closing zero record. When neither the choice nor the desktop has a
    // class, the target stays 0 and nothing is collected.
    for (unsigned m = modeCount; target != 0 && m-- > 0 && filled < modeRecordCapacity - 1;) {
        D3DDISPLAYMODE mode = {};
        if (!modeAt(m, mode) || mode.Format != D3DFMT_X8R8G8B8)
            continue;
        unsigned w = mode.Width;
        unsigned h = mode.Height;
        if (w < 640)
            continue;
        AspectClass modeClass = AspectClassOf(w, h);
        if (modeClass != desktopClass)
            continue;
        // Class 0 holds all the other shapes, so two modes in it may still differ; the ratio
        // itself has to match the desktop's.
        if (modeClass == 0 && !(std::fabs(static_cast<float>(w) / static_cast<float>(h) - desktopRatio) < 0.01f))
            continue;
        // The same size at another refresh rate.
        if (filled > 0 && records[filled - 1].modeWidth == static_cast<int>(w) &&
            records[filled - 1].modeHeight == static_cast<int>(h))
            continue;
        int shownHeight = static_cast<int>(h);
        if (target != modeClass && !LetterboxedHeight(w, h, target, shownHeight))
            continue;
        records[filled++] = {static_cast<int>(w), shownHeight, static_cast<int>(w), static_cast<int>(h)};
    }
    records[filled] = {0, 0, 0, 0};
    int count = 0;
    // Recorded widths are at least 640, so the zero record is the first to end this count.
    while (records[count].displayWidth > 0)
        ++count;
    return count;
}

std::vector<std::wstring> FullScreenResolutionRows(const ModeRecord* records, int count,
                                                   const std::wstring& letterboxSuffix)
{
    std::vector<ModeRecord> sorted(records, records + count);
    // This exchange sort decides the order among equal widths.
    for (size_t i = 0; i < sorted.size(); ++i) {
        // The inner loop starts at 0, not at i + 1, and that is what makes the order ascending:
        // 1920, 1280, 800 becomes 1280, 1920, 800 and then 800, 1280, 1920.
        for (size_t j = 0; j < sorted.size(); ++j) {
            if (j != i && sorted[j].displayWidth > sorted[i].displayWidth)
                std::swap(sorted[i], sorted[j]);
        }
    }
    std::vector<std::wstring> rows;
    int lastWidth = 0;
    int lastHeight = 0;
    for (const ModeRecord& record : sorted) {
        int w = record.displayWidth;
        int h = record.displayHeight;
        // Drops small sizes, a repeat of the row just added, and shapes twice as wide as high or
        // wider: 2560x1080 goes, because 2560 is not below 2160.
        if (w < 800 || h < 600 || (w == lastWidth && h == lastHeight) ||
            static_cast<long long>(w) >= 2LL * h)
            continue;
        std::wstring row = SizeText(static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (w != record.modeWidth || h != record.modeHeight)
            row += letterboxSuffix;
        rows.push_back(row);
        lastWidth = w;
        lastHeight = h;
    }
    return rows;
}

// Returns the row to select together with the size it stands for. With no rows the result is -1
// and the size as given; with no match it is row 0 and that row's size, which may differ from the
// one asked for.
ResolutionSelection SelectResolutionRow(const std::vector<std::wstring>& rows, unsigned width, unsigned height)
{
    ResolutionSelection selection = {-1, width, height};
    if (rows.empty())
        return selection;
    std::wstring size = SizeText(width, height);
    selection.row = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only the start is compared, because a letterboxed row carries a suffix behind its size.
        if (StartsWithNoCase(rows[i], size)) {
            selection.row = static_cast<int>(i);
            break;
        }
    }
    // As the model reads a row: a letterboxed row gives the size in its text.
    int w = static_cast<int>(width);
    int h = static_cast<int>(height);
    ParseResolutionText(rows[static_cast<size_t>(selection.row)].c_str(), w, h);
    selection.width = static_cast<unsigned>(w);
    selection.height = static_cast<unsigned>(h);
    return selection;
}

int EnumFullScreenModes(ModeRecord (&records)[modeRecordCapacity], int adapter)
{
    // The Direct3D object is made on first use and kept for later calls. If it cannot be had, the
    // list of modes is simply empty.
    if (!direct3D && direct3DCreate9)
        direct3D = direct3DCreate9(32);
    if (!direct3D) {
        records[0] = {0, 0, 0, 0};
        return 0;
    }
    UINT ordinal = static_cast<UINT>(adapter);
    UINT modeCount = direct3D->GetAdapterModeCount(ordinal, D3DFMT_X8R8G8B8);
    auto modeAt = [ordinal](unsigned index, D3DDISPLAYMODE& mode) {
        return SUCCEEDED(direct3D->EnumAdapterModes(ordinal, D3DFMT_X8R8G8B8, index, &mode));
    };
    return CollectModeRecords(records, modeCount, modeAt, displaySettings.aspect, DesktopWidth(), DesktopHeight());
}

void FillAspectList()
{
    HWND list = OptionsControl(IDC_ASPECT_LIST);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // The order is fixed: RefreshDisplayControls selects, and ChooseAspect interprets, row 0 as
    // 16:9 and row 1 as 16:10.
    for (const wchar_t* ratio : {L"16:9 ", L"16:10 "}) {
        std::wstring row = ratio + LocalizedText(IDS_WIDESCREEN);
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
}

// Returns the rows in the order they were added, so that the caller can use an index into them as
// the list's row number.
std::vector<std::wstring> FillResolutionList()
{
    HWND list = OptionsControl(IDC_RESOLUTION_LIST);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> rows;
    if (!displaySettings.fullScreen) {
        // The windowed size that the file held is offered beside the table's, so that it survives an OK.
        AspectClass aspect = displaySettings.aspect;
        rows = WithOwnWindowedRow(WindowedResolutionRows(aspect, DesktopWidth(), DesktopHeight()), aspect,
                                  loadedWindowedSize.width, loadedWindowedSize.height, DesktopWidth(), DesktopHeight());
    } else {
        // The modes of the monitor that full screen takes: the primary one.
        ModeRecord records[modeRecordCapacity];
        int count = EnumFullScreenModes(records, FindPrimaryAdapter());
        rows = FullScreenResolutionRows(records, count, LocalizedText(IDS_LETTERBOX_SUFFIX));
    }
    for (const std::wstring& row : rows)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    return rows;
}

void FillAntialiasingList()
{
    HWND list = OptionsControl(IDC_ANTIALIASING_LIST);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // Each row carries its mode as item data, by which RefreshDisplayControls finds it again.
    for (AntialiasingMode mode = 0; mode < 3; ++mode)
        AddComboRow(list, LoadLocalizedString(antialiasingRowTexts[mode]), static_cast<LRESULT>(mode));
}

void RefreshDisplayControls()
{
    // ApplyPreset also calls this when no Options dialog exists.
    if (!optionsDialog)
        return;
    DisplaySettings& model = displaySettings;
    // Aspect 0 has no row of its own and shows as 16:9.
    WPARAM aspectRow = model.aspect == 2 ? 1 : 0;
    FillAspectList();
    SendMessageW(OptionsControl(IDC_ASPECT_LIST), CB_SETCURSEL, aspectRow, 0);
    std::vector<std::wstring> rows = FillResolutionList();
    FillAntialiasingList();

    // A size that the list does not hold gives way to the first row.
    ResolutionSelection selection = SelectResolutionRow(rows, model.width, model.height);
    if (selection.row >= 0) {
        SendMessageW(OptionsControl(IDC_RESOLUTION_LIST), CB_SETCURSEL, static_cast<WPARAM>(selection.row), 0);
        // CB_SETCURSEL sends no selection notice, so the model has to be given the selected row's
        // size here. Without rows it keeps its old size.
        model.width = selection.width;
        model.height = selection.height;
    }

    HWND antialiasingList = OptionsControl(IDC_ANTIALIASING_LIST);
    int antialiasingRow = FindComboRowByData(antialiasingList, static_cast<LRESULT>(model.antialiasing));
    SendMessageW(antialiasingList, CB_SETCURSEL, static_cast<WPARAM>(antialiasingRow < 0 ? 0 : antialiasingRow), 0);

    CheckDlgButton(optionsDialog, IDC_WINDOWED_MODE, model.fullScreen ? BST_UNCHECKED : BST_CHECKED);
    // In full screen the box is shown clear and disabled, but the model's borderless flag is left
    // alone and reappears when the player goes back to a window.
    CheckDlgButton(optionsDialog, IDC_BORDERLESS, !model.fullScreen && model.borderless ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(OptionsControl(IDC_BORDERLESS), !model.fullScreen);
}
