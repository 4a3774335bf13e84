// Windows kept on the work area: the wanted place where it fits, else the
// least move into it, never past its left or top edge.
#include "core/core.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<LONG> Edges(RECT r) { return {r.left, r.top, r.right, r.bottom}; }

struct PlacementCase {
    const char* what;
    RECT wanted;
    RECT workArea;
    RECT placed;
};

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

TEST(Placement, KeepsTheWantedPlaceOrMovesTheLeastOntoTheWorkArea)
{
    for (const PlacementCase& c : placementCases)
        EXPECT_EQ(Edges(KeepOnWorkArea(c.wanted, c.workArea)), Edges(c.placed)) << c.what;
}

}  // namespace
