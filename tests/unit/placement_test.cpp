// Windows kept on the work area: the wanted place where it fits, else the
// least move into it, never past its left or top edge; the work area is that
// of the monitor the place lies on; a window beside its owner makes the owner
// move aside where both fit.
#include "core/core.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using test::Edges;

// Checks where windows end up, first as arithmetic on rectangles and then with a real window. A
// wanted rectangle is matched to a monitor, whose work area limits it, and is then moved without
// changing its size; a sheet beside its owner may make both move. The calculations take their
// monitors as arguments, so their tables need no screen. The last fixture replaces the global
// monitorCalls with functions that report standInMonitors, which must be filled before a window is
// placed.
struct PlacementCase {
    const char* what;
    RECT wanted;
    RECT workArea;
    RECT placed;
};

// A rectangle's right and bottom lie just outside it, so touching an edge counts as fitting. In
// the third row the right edge is 1212 - 1024 = 188 too far, so left becomes 837 - 188 = 649.
// Where the window is larger than the work area, the left and top edges win: a width of 1100 on
// 1024 starts at 0 and sticks out on the right.
const PlacementCase placementCases[] = {
    {"inside: unchanged", {100, 50, 500, 350}, {0, 0, 1920, 1080}, {100, 50, 500, 350}},
    {"touching every edge: unchanged", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
    {"past the right edge: moved left", {837, 184, 1212, 602}, {0, 0, 1024, 768}, {649, 184, 1024, 602}},
    {"past the bottom: moved up", {300, 600, 700, 900}, {0, 0, 1280, 800}, {300, 500, 700, 800}},
    {"past the right and the bottom", {1100, 700, 1400, 1000}, {0, 0, 1280, 800}, {980, 500, 1280, 800}},
    {"past the left and the top: moved in", {-40, -10, 360, 290}, {0, 0, 1024, 768}, {0, 0, 400, 300}},
    {"wider than the work area: at its left edge", {300, 100, 1400, 400}, {0, 0, 1024, 768}, {0, 100, 1100, 400}},
    {"taller than the work area: at its top edge", {100, 200, 500, 1000}, {0, 0, 1024, 768}, {100, 0, 500, 800}},
    {"larger both ways: top-left corners meet", {-17, -16, 818, 384}, {0, 0, 800, 368}, {0, 0, 835, 400}},
    {"a work area short of a taskbar on top", {200, 10, 600, 300}, {0, 40, 1024, 768}, {200, 40, 600, 330}},
    {"a second monitor to the right", {2900, 100, 3300, 400}, {1920, 0, 3200, 1024}, {2800, 100, 3200, 400}},
    {"a second monitor to the left", {-1400, 100, -1000, 400}, {-1280, 0, 0, 1024}, {-1280, 100, -880, 400}},
};

// RECT has no comparison of its own, so Edges is applied to both sides.
TEST(Placement, KeepsTheWantedPlaceOrMovesTheLeastOntoTheWorkArea)
{
    for (const PlacementCase& c : placementCases)
        EXPECT_EQ(Edges(KeepOnWorkArea(c.wanted, c.workArea)), Edges(c.placed)) << c.what;
}

// The primary monitor with a taskbar at its bottom, one to its right and one
// to its left with a bar on top; each work area differs from its monitor.
const MonitorArea primary = {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const MonitorArea right = {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1000}};
const MonitorArea left = {{-1280, 0, 0, 1024}, {-1280, 40, 0, 1024}};
// The primary comes first, since DescribeStandIn marks the first entry as primary. The list is
// also defined ahead of the tables that copy it, because globals in one source are initialized
// from top to bottom.
const std::vector<MonitorArea> threeMonitors = {primary, right, left};

struct MonitorCase {
    const char* what;
    RECT wanted;
    RECT workArea;
};

// The share is measured on the whole monitor and not on its work area. A place from 1800 to 2200
// has 120 pixels on the primary and 280 on the right one, so the right one is chosen. The strip
// from 1045 to 1075 lies in the primary's taskbar and touches no work area, yet it belongs to the
// primary.
const MonitorCase monitorCases[] = {
    {"on the primary", {100, 100, 500, 400}, primary.work},
    {"wholly on the right one", {1920, 100, 2287, 520}, right.work},
    {"mostly on the right one", {1800, 100, 2200, 400}, right.work},
    {"mostly on the primary", {1700, 100, 2000, 400}, primary.work},
    {"mostly on the left one", {-200, 100, 100, 400}, left.work},
    {"in the taskbar's strip: its monitor still", {300, 1045, 700, 1075}, primary.work},
    {"below the right one, on none: the nearest", {2500, 1100, 2900, 1400}, right.work},
    {"far left of every monitor: the nearest", {-3000, 100, -2600, 400}, left.work},
};

TEST(Placement, TheWorkAreaIsThatOfTheMonitorThePlaceLiesMostOn)
{
    for (const MonitorCase& c : monitorCases)
        EXPECT_EQ(Edges(WorkAreaFor(c.wanted, threeMonitors)), Edges(c.workArea)) << c.what;
    // Without monitors the wanted place serves as its own work area, so keeping a window on it
    // moves nothing.
    RECT wanted = {10, 20, 30, 40};
    EXPECT_EQ(Edges(WorkAreaFor(wanted, {})), Edges(wanted)) << "no monitor";
}

// The owner's place and the sheet's size go in; the places of both come out.
struct BesideCase {
    const char* what;
    RECT owner;
    SIZE window;
    std::vector<MonitorArea> monitors;
    RECT placedOwner;
    RECT placedWindow;
};

// A single monitor whose work area is the whole screen.
std::vector<MonitorArea> Screen(LONG width, LONG height) { return {{{0, 0, width, height}, {0, 0, width, height}}}; }

// The sheet starts at the owner's top right corner. In the second row it would end at 744 + 367 =
// 1111, 87 too far, so both move left by 87. If the two cannot fit together, as with 464 + 367 =
// 831 on 800, the owner stays and the sheet alone is moved over it. In the row across two
// monitors, 347 of 367 pixels lie on the right one, yet both are brought onto the owner's monitor.
const BesideCase besideCases[] = {
    {"fits at the corner: nothing moves", {100, 100, 564, 450}, {367, 430}, Screen(1920, 1080),
     {100, 100, 564, 450}, {564, 100, 931, 530}},
    {"1024 x 768: Options moves left just enough", {280, 209, 744, 559}, {367, 430}, Screen(1024, 768),
     {193, 209, 657, 559}, {657, 209, 1024, 639}},
    {"1280 x 800 at 144 DPI: side by side", {294, 140, 986, 660}, {543, 640}, Screen(1280, 800),
     {45, 140, 737, 660}, {737, 140, 1280, 780}},
    {"too low as well: up only as far as needed", {500, 500, 900, 700}, {400, 400}, Screen(1024, 768),
     {224, 368, 624, 568}, {624, 368, 1024, 768}},
    {"only too low: moved up, not left", {100, 500, 500, 700}, {300, 400}, Screen(1024, 768),
     {100, 368, 500, 568}, {500, 368, 800, 768}},
    {"too wide together: the sheet over Options", {168, 125, 632, 475}, {367, 430}, Screen(800, 600),
     {168, 125, 632, 475}, {433, 125, 800, 555}},
    {"too tall together: the sheet over Options", {100, 100, 500, 400}, {300, 700}, Screen(1024, 600),
     {100, 100, 500, 400}, {500, 0, 800, 700}},
    {"the corner on the next monitor: the sheet there", {1520, 100, 1920, 400}, {367, 420}, threeMonitors,
     {1520, 100, 1920, 400}, {1920, 100, 2287, 520}},
    {"the sheet across two monitors: both onto the owner's", {1500, 100, 1900, 400}, {367, 420}, threeMonitors,
     {1153, 100, 1553, 400}, {1553, 100, 1920, 520}},
    {"the owner's work area short of its monitor", {1400, 700, 1800, 1000}, {367, 420}, threeMonitors,
     {1153, 620, 1553, 920}, {1553, 620, 1920, 1040}},
};

TEST(Placement, ASheetBesideItsOwnerMakesTheOwnerMoveAsideWhereBothFit)
{
    for (const BesideCase& c : besideCases) {
        SideBySide placed = PlaceBesideOwner(c.owner, c.window, c.monitors);
        EXPECT_EQ(Edges(placed.owner), Edges(c.placedOwner)) << c.what;
        EXPECT_EQ(Edges(placed.sheet), Edges(c.placedWindow)) << c.what;
    }
}

// Read by the two functions below, whose signatures are fixed by Windows and leave no room for a
// list of their own.
std::vector<MonitorArea> standInMonitors;

// Monitor n + 1 stands for standInMonitors[n].
BOOL WINAPI EnumerateStandIns(HDC, LPCRECT, MONITORENUMPROC add, LPARAM list)
{
    for (size_t n = 0; n < standInMonitors.size(); ++n) {
        // The callback takes a pointer to a rectangle it could change, so it gets a copy.
        RECT whole = standInMonitors[n].monitor;
        // A false result from the callback ends the enumeration, as with the Windows function
        // replaced here.
        if (!add(reinterpret_cast<HMONITOR>(n + 1), nullptr, &whole, list))
            break;
    }
    return TRUE;
}

BOOL WINAPI DescribeStandIn(HMONITOR monitor, LPMONITORINFO info)
{
    // Undoes the + 1 that keeps the first handle from being null. A null handle wraps round to the
    // largest value and is refused by the range check.
    size_t n = reinterpret_cast<size_t>(monitor) - 1;
    if (n >= standInMonitors.size())
        return FALSE;
    info->rcMonitor = standInMonitors[n].monitor;
    info->rcWork = standInMonitors[n].work;
    info->dwFlags = n == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

// The monitors the platform reports replaced: Wine's work area is always its
// whole screen, and it has one monitor.
class PlacementOnMonitorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The real calls are kept so that TearDown can restore them for later tests.
        saved = monitorCalls;
        monitorCalls = {EnumerateStandIns, DescribeStandIn};
        // A popup without a frame, so its rectangle is exactly 400 x 300. It is not visible, and
        // placing it shows nothing on the screen.
        window = CreateWindowExW(0, L"Static", L"placed", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(window);
        monitorCalls = saved;
    }
    // Puts the window at the place's top left corner, lets MoveOntoWorkArea correct it and returns
    // where it ended. The size is not taken from the place, so a test has to pass rectangles of
    // 400 x 300 for its expected edges to hold.
    RECT PlacedFrom(RECT place)
    {
        SetWindowPos(window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        MoveOntoWorkArea(window);
        RECT placed = {};
        GetWindowRect(window, &placed);
        return placed;
    }
    MonitorCalls saved;
    HWND window = nullptr;
};

TEST_F(PlacementOnMonitorsTest, AWindowIsKeptOnTheWorkAreaOfTheMonitorItLiesOn)
{
    standInMonitors = threeMonitors;
    // Over the taskbar: above it, not merely on the monitor.
    EXPECT_EQ(Edges(PlacedFrom({300, 760, 700, 1060})), Edges({300, 740, 700, 1040}));
    // Past the right monitor's right edge and its bar: onto that monitor's work area.
    EXPECT_EQ(Edges(PlacedFrom({2900, 600, 3300, 900})), Edges({2800, 600, 3200, 900}));
    // This one passes both limits: 3300 is 100 beyond the right edge, and 1010 is 10 below the
    // work area's bottom at 1000.
    EXPECT_EQ(Edges(PlacedFrom({2900, 710, 3300, 1010})), Edges({2800, 700, 3200, 1000}));
    // Under the left monitor's bar on top.
    EXPECT_EQ(Edges(PlacedFrom({-900, 10, -500, 310})), Edges({-900, 40, -500, 340}));
}

}  // namespace
