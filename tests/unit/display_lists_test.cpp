// Which rows the resolution list shows, in which order, and which one is selected.
#include "options/options.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::wstring>;

const std::wstring suffix = L" [Letterbox]";

struct Mode {
    unsigned width;
    unsigned height;
};

// Modes as an adapter lists them: ascending, some sizes at two refresh rates.
const std::vector<Mode> adapterModes = {
    {640, 480}, {800, 600}, {1024, 576}, {1024, 640}, {1024, 768}, {1280, 720}, {1280, 720}, {1280, 800},
    {1280, 1024}, {1366, 768}, {1440, 900}, {1600, 900}, {1680, 1050}, {1920, 1080}, {1920, 1080},
    {1920, 1200}, {2560, 1440}, {2560, 1600},
};

ModeSource SourceOf(const std::vector<D3DDISPLAYMODE>& modes)
{
    return [&modes](unsigned index, D3DDISPLAYMODE& mode) {
        mode = modes.at(index);
        return true;
    };
}

std::vector<D3DDISPLAYMODE> DisplayModes(const std::vector<Mode>& sizes)
{
    std::vector<D3DDISPLAYMODE> modes;
    for (const Mode& size : sizes)
        modes.push_back({size.width, size.height, 60, D3DFMT_X8R8G8B8});
    return modes;
}

struct ListCase {
    const char* name;
    unsigned desktopWidth;
    unsigned desktopHeight;
    bool fullScreen;
    AspectClass aspect;
    std::vector<Mode> modes;  // the adapter's, for full screen
    unsigned width;
    unsigned height;
    Rows rows;
    int selected;
    unsigned selectedWidth;
    unsigned selectedHeight;
};

Rows RowsFor(const ListCase& c)
{
    if (!c.fullScreen)
        return WindowedResolutionRows(c.aspect, c.desktopWidth, c.desktopHeight);
    std::vector<D3DDISPLAYMODE> modes = DisplayModes(c.modes);
    ModeRecord records[modeRecordCapacity];
    int count = CollectModeRecords(records, static_cast<unsigned>(modes.size()), SourceOf(modes), c.aspect,
                                   c.desktopWidth, c.desktopHeight);
    return FullScreenResolutionRows(records, count, suffix);
}

TEST(ResolutionListTest, RowsAndSelectionForDesktopModesAndModel)
{
    const ListCase cases[] = {
        {"windowed 16:9 fits 1920x1080", 1920, 1080, false, 1, {}, 1280, 720,
         {L"800x450", L"1280x720", L"1440x810", L"1920x1080"}, 1, 1280, 720},
        {"windowed 16:10 leaves out 1920x1200 on 1920x1080", 1920, 1080, false, 2, {}, 1440, 900,
         {L"800x500", L"1024x640", L"1280x800", L"1440x900", L"1680x1050"}, 3, 1440, 900},
        {"windowed 1366x768 is not listed: row 0 and its size", 1920, 1080, false, 1, {}, 1366, 768,
         {L"800x450", L"1280x720", L"1440x810", L"1920x1080"}, 0, 800, 450},
        {"windowed 16:10 on 1920x1200 lists 1920x1200", 1920, 1200, false, 2, {}, 1920, 1200,
         {L"800x500", L"1024x640", L"1280x800", L"1440x900", L"1680x1050", L"1920x1200"}, 5, 1920, 1200},
        {"windowed missing size reads as 0x0, which is 16:10", 1920, 1080, false, 2, {}, 0, 0,
         {L"800x500", L"1024x640", L"1280x800", L"1440x900", L"1680x1050"}, 0, 800, 500},
        {"windowed on a desktop below every row", 799, 600, false, 1, {}, 1280, 720, {}, -1, 1280, 720},
        {"windowed size of neither aspect: nothing listed, size kept", 1920, 1080, false, 0, {}, 4294967291u, 720,
         {}, -1, 4294967291u, 720},
        {"full screen 16:9: once each, ascending, 1024x576 left out", 1920, 1080, true, 1, adapterModes, 1920, 1080,
         {L"1280x720", L"1366x768", L"1600x900", L"1920x1080", L"2560x1440"}, 3, 1920, 1080},
        {"full screen absurd size selects the first mode", 1920, 1080, true, 1, adapterModes, 99999, 720,
         {L"1280x720", L"1366x768", L"1600x900", L"1920x1080", L"2560x1440"}, 0, 1280, 720},
        {"full screen 16:10 desktop with 16:9 chosen is letterboxed", 1920, 1200, true, 1, adapterModes, 1920, 1080,
         {L"1280x720" + suffix, L"1440x810" + suffix, L"1680x945" + suffix, L"1920x1080" + suffix,
          L"2560x1440" + suffix},
         3, 1920, 1080},
        {"full screen 16:10 desktop never lists 1366x768", 1920, 1200, true, 2, adapterModes, 1920, 1200,
         {L"1024x640", L"1280x800", L"1440x900", L"1680x1050", L"1920x1200", L"2560x1600"}, 4, 1920, 1200},
        {"full screen 16:10 size on a 16:9 desktop fits no mode", 1920, 1080, true, 2, adapterModes, 1920, 1200,
         {}, -1, 1920, 1200},
        {"full screen aspect 0 takes the desktop's", 1920, 1080, true, 0, adapterModes, 1600, 900,
         {L"1280x720", L"1366x768", L"1600x900", L"1920x1080", L"2560x1440"}, 2, 1600, 900},
        {"full screen without modes keeps the size", 1920, 1080, true, 1, {}, 1234, 567, {}, -1, 1234, 567},
        {"full screen refresh rates apart in the adapter's order", 1920, 1080, true, 1,
         {{1280, 720}, {1920, 1080}, {1280, 720}}, 1920, 1080, {L"1280x720", L"1920x1080"}, 1, 1920, 1080},
        {"full screen on a desktop of neither aspect", 1280, 1024, true, 0, adapterModes, 1280, 1024, {}, -1, 1280,
         1024},
    };
    for (const ListCase& c : cases) {
        Rows rows = RowsFor(c);
        EXPECT_EQ(rows, c.rows) << c.name;
        ResolutionSelection selection = SelectResolutionRow(rows, c.width, c.height);
        EXPECT_EQ(selection.row, c.selected) << c.name;
        EXPECT_EQ(selection.width, c.selectedWidth) << c.name;
        EXPECT_EQ(selection.height, c.selectedHeight) << c.name;
    }
}

TEST(ResolutionListTest, AWindowedSizeOutsideTheTableIsItsOwnRowInItsPlace)
{
    const Rows nine = {L"800x450", L"1280x720", L"1440x810", L"1920x1080"};
    const Rows ten = {L"800x500", L"1024x640", L"1280x800", L"1440x900", L"1680x1050"};
    struct OwnCase {
        const char* name;
        Rows table;
        AspectClass aspect;
        unsigned width;
        unsigned height;
        Rows rows;
    } cases[] = {
        {"1366x768 between 1280 and 1440", nine, 1, 1366, 768,
         {L"800x450", L"1280x720", L"1366x768", L"1440x810", L"1920x1080"}},
        {"1600x900 between 1440 and 1920", nine, 1, 1600, 900,
         {L"800x450", L"1280x720", L"1440x810", L"1600x900", L"1920x1080"}},
        {"below every row", nine, 1, 640, 360, {L"640x360", L"800x450", L"1280x720", L"1440x810", L"1920x1080"}},
        {"16:10 1152x720", ten, 2, 1152, 720,
         {L"800x500", L"1024x640", L"1152x720", L"1280x800", L"1440x900", L"1680x1050"}},
        {"the same width, lower", {L"1600x1009"}, 2, 1600, 1000, {L"1600x1000", L"1600x1009"}},
        {"a size of the table is not listed twice", nine, 1, 1280, 720, nine},
        {"another aspect ratio's list leaves it out", ten, 2, 1366, 768, ten},
        {"larger than the desktop", nine, 1, 2560, 1440, nine},
        {"taller than the desktop, not wider", ten, 2, 1920, 1200, ten},
        {"a missing size (0x0)", ten, 2, 0, 0, ten},
        {"narrower than 640", nine, 1, 320, 180, nine},
        {"no aspect class", {}, 0, 1280, 1024, {}},
    };
    for (const OwnCase& c : cases) {
        Rows rows = WithOwnWindowedRow(c.table, c.aspect, c.width, c.height, 1920, 1080);
        EXPECT_EQ(rows, c.rows) << c.name;
        // Selected, and so kept, wherever it is listed.
        if (rows != c.table) {
            ResolutionSelection selection = SelectResolutionRow(rows, c.width, c.height);
            EXPECT_EQ(rows[static_cast<size_t>(selection.row)], std::to_wstring(c.width) + L"x" + std::to_wstring(c.height))
                << c.name;
            EXPECT_EQ(selection.width, c.width) << c.name;
        }
    }
}

TEST(ResolutionListTest, SelectionMatchesTheBeginningWithoutCase)
{
    Rows rows = {L"1280x720 [Letterbox]", L"1920X1080 [Letterbox]", L"1920x1080"};
    ResolutionSelection selection = SelectResolutionRow(rows, 1920, 1080);
    EXPECT_EQ(selection.row, 1);
    EXPECT_EQ(selection.width, 1920u);
    EXPECT_EQ(selection.height, 1080u);
    // "800x45" is only the beginning of a size, not a row's.
    EXPECT_EQ(SelectResolutionRow({L"800x450"}, 800, 45).row, 0);
    EXPECT_EQ(SelectResolutionRow({L"1024x640", L"800x450"}, 800, 45).row, 1);
}

TEST(ResolutionListTest, ModesThatCannotBeReadOrAreNotX8R8G8B8AreSkipped)
{
    std::vector<D3DDISPLAYMODE> modes = DisplayModes({{1280, 720}, {1600, 900}, {1920, 1080}});
    modes[2].Format = D3DFMT_R5G6B5;
    ModeSource source = [&modes](unsigned index, D3DDISPLAYMODE& mode) {
        mode = modes[index];
        return index != 0;
    };
    ModeRecord records[modeRecordCapacity];
    ASSERT_EQ(CollectModeRecords(records, 3, source, 1, 1920, 1080), 1);
    EXPECT_EQ(records[0].displayWidth, 1600);
    EXPECT_EQ(records[1].displayWidth, 0);
}

TEST(ResolutionListTest, AtMost127CandidatesFromTheLastModeDown)
{
    // 16:9 sizes 16k x 9k for k = 67..266, every one a candidate.
    std::vector<Mode> sizes;
    for (unsigned k = 67; k <= 266; ++k)
        sizes.push_back({16 * k, 9 * k});
    std::vector<D3DDISPLAYMODE> modes = DisplayModes(sizes);
    ModeRecord records[modeRecordCapacity];
    records[modeRecordCapacity - 1] = {-1, -1, -1, -1};
    int count = CollectModeRecords(records, static_cast<unsigned>(modes.size()), SourceOf(modes), 1, 1920, 1080);
    ASSERT_EQ(count, modeRecordCapacity - 1);
    EXPECT_EQ(records[0].displayWidth, 16 * 266);
    EXPECT_EQ(records[count - 1].displayWidth, 16 * 140);
    EXPECT_EQ(records[count].displayWidth, 0);

    Rows rows = FullScreenResolutionRows(records, count, suffix);
    ASSERT_EQ(rows.size(), 127u);
    EXPECT_EQ(rows.front(), L"2240x1260");
    EXPECT_EQ(rows.back(), L"4256x2394");
}

TEST(ResolutionListTest, AnAdapterWithCountlessModesStopsWhenTheRecordsAreFull)
{
    unsigned asked = 0;
    ModeSource endless = [&asked](unsigned index, D3DDISPLAYMODE& mode) {
        ++asked;
        unsigned k = 100 + index % 1000;
        mode = {16 * k, 9 * k, 60, D3DFMT_X8R8G8B8};
        return true;
    };
    ModeRecord records[modeRecordCapacity];
    EXPECT_EQ(CollectModeRecords(records, 0xFFFFFFFFu, endless, 1, 1920, 1080), 127);
    EXPECT_EQ(asked, 127u);
}

struct RecordCase {
    const char* name;
    std::vector<ModeRecord> records;
    Rows rows;
};

TEST(ResolutionListTest, SortAndSkipRulesOverCandidates)
{
    const RecordCase cases[] = {
        // The exchange sort puts equal widths in its own order, not the input's.
        {"equal widths", {{1600, 900, 1600, 900}, {1024, 768, 1024, 768}, {1600, 1000, 1600, 1000},
                          {1600, 960, 1600, 960}, {800, 600, 800, 600}},
         {L"800x600", L"1024x768", L"1600x1000", L"1600x960", L"1600x900"}},
        {"too narrow, too low, twice as wide as high",
         {{799, 600, 799, 600}, {800, 599, 800, 599}, {2160, 1080, 2160, 1080}, {2158, 1080, 2158, 1080}},
         {L"2158x1080"}},
        {"the same shown size from two modes is listed once, by the first",
         {{1920, 1080, 1920, 1200}, {1920, 1080, 1920, 1080}}, {L"1920x1080" + suffix}},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(FullScreenResolutionRows(c.records.data(), static_cast<int>(c.records.size()), suffix), c.rows)
            << c.name;
}

}  // namespace
