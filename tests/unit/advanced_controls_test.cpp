// Slider scales and combo tables of the Advanced Options sheet.
#include "advanced/advanced.h"
#include "resources/resource.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

SliderBounds Bounds(float objectFade, float actorFade, float itemFade, float grass, int grid)
{
    return {objectFade, actorFade, itemFade, grass, grid};
}

// What a preset file that holds none of the keys gives.
const SliderBounds missing = Bounds(NAN, NAN, NAN, NAN, -1);

TEST(SliderScaleTest, RangesComeFromTheLowAndUltraPresets)
{
    SliderBounds low = Bounds(1.0f, 0.5f, 0.2f, 2000.0f, 5);
    SliderBounds ultra = Bounds(2.0f, 1.5f, 1.5f, 7000.0f, 11);
    struct Case {
        int slider;
        unsigned minimum;
        unsigned maximum;
    };
    const Case cases[] = {
        {IDC_OBJECT_FADE, 10, 20},
        {IDC_ACTOR_FADE, 5, 15},
        {IDC_ITEM_FADE, 2, 15},
        // The grass slider always starts at 0; Low's distance is not a bound.
        {IDC_GRASS_FADE, 0, 7000},
        {IDC_LARGE_OBJECT_DISTANCE, 3, 6},
    };
    for (const Case& c : cases) {
        SliderRange range = SliderRangeFor(c.slider, low, ultra);
        EXPECT_TRUE(range.valid) << c.slider;
        EXPECT_EQ(range.minimum, c.minimum) << c.slider;
        EXPECT_EQ(range.maximum, c.maximum) << c.slider;
    }
    EXPECT_FALSE(SliderRangeFor(IDC_SHADOW_QUALITY, low, ultra).valid);
}

TEST(SliderScaleTest, TenthsAreTakenInSinglePrecisionAndTruncated)
{
    // 0.7f * 10 is 7.0000005 in single precision, 0.29f * 10 is 2.9: both truncate.
    SliderBounds low = Bounds(0.29f, 0.7f, 0.05f, 0.0f, 0);
    SliderBounds ultra = Bounds(0.7f, 0.7f, 0.0999f, 6999.9f, 0);
    EXPECT_EQ(SliderRangeFor(IDC_OBJECT_FADE, low, ultra).minimum, 2u);
    EXPECT_EQ(SliderRangeFor(IDC_ACTOR_FADE, low, ultra).minimum, 7u);
    EXPECT_EQ(SliderRangeFor(IDC_ITEM_FADE, low, ultra).minimum, 0u);
    EXPECT_EQ(SliderRangeFor(IDC_ITEM_FADE, low, ultra).maximum, 0u);
    EXPECT_EQ(SliderRangeFor(IDC_GRASS_FADE, low, ultra).maximum, 6999u);
}

// Each case spoils one slider's bounds; every other slider keeps its range.
TEST(SliderScaleTest, BoundsThatGiveNoRangeDisableTheirSliderAlone)
{
    const SliderBounds low = Bounds(1.0f, 0.5f, 0.2f, 0.0f, 5);
    const SliderBounds ultra = Bounds(2.0f, 1.5f, 1.5f, 7000.0f, 11);
    struct Case {
        const char* name;
        int slider;
        SliderBounds low;
        SliderBounds ultra;
    };
    const Case cases[] = {
        {"Low without the key", IDC_OBJECT_FADE, Bounds(NAN, 0.5f, 0.2f, 0.0f, 5), ultra},
        {"Ultra without the key", IDC_ACTOR_FADE, low, Bounds(2.0f, NAN, 1.5f, 7000.0f, 11)},
        {"Ultra without grass", IDC_GRASS_FADE, low, Bounds(2.0f, 1.5f, 1.5f, NAN, 11)},
        {"Low without a grid size", IDC_LARGE_OBJECT_DISTANCE, Bounds(1.0f, 0.5f, 0.2f, 0.0f, -1), ultra},
        {"negative grid size", IDC_LARGE_OBJECT_DISTANCE, Bounds(1.0f, 0.5f, 0.2f, 0.0f, -7), ultra},
        {"negative grass", IDC_GRASS_FADE, low, Bounds(2.0f, 1.5f, 1.5f, -7000.0f, 11)},
        {"negative fade", IDC_ITEM_FADE, Bounds(1.0f, 0.5f, -0.5f, 0.0f, 5), ultra},
        {"infinite fade", IDC_OBJECT_FADE, low, Bounds(INFINITY, 1.5f, 1.5f, 7000.0f, 11)},
        {"largest float", IDC_ACTOR_FADE, low, Bounds(2.0f, FLT_MAX, 1.5f, 7000.0f, 11)},
        {"fade beyond 16 bits", IDC_OBJECT_FADE, low, Bounds(1e10f, 1.5f, 1.5f, 7000.0f, 11)},
        {"6553.6 is position 65536", IDC_ITEM_FADE, low, Bounds(2.0f, 1.5f, 6553.6f, 7000.0f, 11)},
        {"grass beyond 16 bits", IDC_GRASS_FADE, low, Bounds(2.0f, 1.5f, 1.5f, 66536.0f, 11)},
        {"grid size beyond 16 bits", IDC_LARGE_OBJECT_DISTANCE, low, Bounds(2.0f, 1.5f, 1.5f, 7000.0f, 131071)},
        {"low above high", IDC_ACTOR_FADE, Bounds(1.0f, 1.6f, 0.2f, 0.0f, 5), ultra},
        {"grid low above high", IDC_LARGE_OBJECT_DISTANCE, Bounds(1.0f, 0.5f, 0.2f, 0.0f, 13), ultra},
    };
    for (const Case& c : cases) {
        for (int slider : advancedSliderIds) {
            SliderRange range = SliderRangeFor(slider, c.low, c.ultra);
            EXPECT_EQ(range.valid, slider != c.slider) << c.name << ", slider " << slider;
            if (!range.valid) {
                EXPECT_EQ(range.minimum, 0u) << c.name;
                EXPECT_EQ(range.maximum, 0u) << c.name;
            }
        }
    }
    for (int slider : advancedSliderIds) {
        EXPECT_FALSE(SliderRangeFor(slider, missing, missing).valid) << slider;
        EXPECT_FALSE(SliderRangeFor(slider, low, missing).valid) << slider;
    }
    // Low's grass distance is no bound, and a grid size of 0 is position 0.
    EXPECT_TRUE(SliderRangeFor(IDC_GRASS_FADE, missing, ultra).valid);
    EXPECT_TRUE(SliderRangeFor(IDC_LARGE_OBJECT_DISTANCE, Bounds(1.0f, 0.5f, 0.2f, 0.0f, 0), ultra).valid);
}

TEST(SliderScaleTest, TheTrackbarsWidestAndNarrowestRangesStayValid)
{
    SliderBounds low = Bounds(3.0f, 0.0f, 6553.5f, 0.0f, 7);
    SliderBounds ultra = Bounds(3.0f, 6553.5f, 6553.5f, 65535.0f, 131069);
    const SliderRange expected[] = {
        {30, 30, true}, {0, 65535, true}, {65535, 65535, true}, {0, 65535, true}, {4, 65535, true},
    };
    const int sliders[] = {IDC_OBJECT_FADE, IDC_ACTOR_FADE, IDC_ITEM_FADE, IDC_GRASS_FADE, IDC_LARGE_OBJECT_DISTANCE};
    for (size_t i = 0; i < std::size(sliders); ++i) {
        SliderRange range = SliderRangeFor(sliders[i], low, ultra);
        EXPECT_TRUE(range.valid) << sliders[i];
        EXPECT_EQ(range.minimum, expected[i].minimum) << sliders[i];
        EXPECT_EQ(range.maximum, expected[i].maximum) << sliders[i];
    }
}

TEST(SliderScaleTest, RangeParameterKeepsTheLow16BitsOfEachEnd)
{
    struct Case {
        SliderRange range;
        LPARAM parameter;
    };
    const Case cases[] = {
        {{5, 15, true}, 0x000F0005},
        {{0, 7000, true}, 0x1B580000},
        {{0, 65535, true}, 0xFFFF0000},
        {{0, 0, false}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliderRangeParameter(c.range), c.parameter) << c.range.minimum << ".." << c.range.maximum;
}

TEST(SliderScaleTest, PositionsShowTheFields)
{
    AdvancedSettings settings = {};
    settings.actorFade = 1.0f;
    settings.objectFade = 3.0f;
    settings.itemFade = 0.5f;
    settings.grassFadeDistance = 6500.75f;
    settings.largeRefGridSize = 7;
    EXPECT_EQ(SliderPositionOf(settings, IDC_ACTOR_FADE), 10u);
    EXPECT_EQ(SliderPositionOf(settings, IDC_OBJECT_FADE), 30u);
    EXPECT_EQ(SliderPositionOf(settings, IDC_ITEM_FADE), 5u);
    EXPECT_EQ(SliderPositionOf(settings, IDC_GRASS_FADE), 6500u);
    EXPECT_EQ(SliderPositionOf(settings, IDC_LARGE_OBJECT_DISTANCE), 4u);
    settings.largeRefGridSize = 8;
    EXPECT_EQ(SliderPositionOf(settings, IDC_LARGE_OBJECT_DISTANCE), 4u);
}

TEST(SliderScaleTest, FieldsFromPositions)
{
    AdvancedSettings settings = {};
    SetSliderField(settings, IDC_ACTOR_FADE, 12);
    EXPECT_EQ(settings.actorFade, 1.2f);
    SetSliderField(settings, IDC_ACTOR_FADE, 7);
    EXPECT_EQ(settings.actorFade, 0.7f);
    SetSliderField(settings, IDC_OBJECT_FADE, 15);
    EXPECT_EQ(settings.objectFade, 1.5f);
    SetSliderField(settings, IDC_ITEM_FADE, 3);
    EXPECT_EQ(settings.itemFade, 0.3f);
    SetSliderField(settings, IDC_GRASS_FADE, 6500);
    EXPECT_EQ(settings.grassFadeDistance, 6500.0f);

    const unsigned gridCases[][2] = {{6, 11}, {3, 5}, {4, 7}, {1, 1}, {0, 0}};
    for (const auto& c : gridCases) {
        SetSliderField(settings, IDC_LARGE_OBJECT_DISTANCE, c[0]);
        EXPECT_EQ(settings.largeRefGridSize, c[1]) << c[0];
    }

    AdvancedSettings before = settings;
    SetSliderField(settings, IDC_SHADOW_QUALITY, 9);
    EXPECT_EQ(memcmp(&before, &settings, sizeof settings), 0);

    EXPECT_EQ(SliderField(IDC_OBJECT_FADE), fieldObjectFade);
    EXPECT_EQ(SliderField(IDC_ACTOR_FADE), fieldActorFade);
    EXPECT_EQ(SliderField(IDC_ITEM_FADE), fieldItemFade);
    EXPECT_EQ(SliderField(IDC_GRASS_FADE), fieldGrassFadeDistance);
    EXPECT_EQ(SliderField(IDC_LARGE_OBJECT_DISTANCE), fieldLargeRefGridSize);
    EXPECT_EQ(SliderField(IDC_SHADOW_QUALITY), advancedFieldCount);
}

TEST(SliderScaleTest, ClampUsesUnsignedComparisons)
{
    const unsigned cases[][4] = {
        // position, minimum, maximum, clamped
        {12, 5, 15, 12}, {2, 5, 15, 5}, {20, 5, 15, 15},
        {0xFFFFFFFBu, 5, 15, 15}, {0, 0, 0, 0}, {7, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampSliderPosition(c[0], {c[1], c[2], true}), c[3]) << c[0] << " in " << c[1] << ".." << c[2];
}

TEST(ComboTableTest, ItemsLeaveOutTheLevelsThatEqualANeighbour)
{
    struct Expected {
        int combo;
        std::vector<std::pair<unsigned, unsigned>> items;  // text id, level
    };
    const Expected expected[] = {
        {IDC_SHADOW_QUALITY, {{10012, 1}, {10013, 2}, {10014, 3}, {10016, 4}}},
        {IDC_SHADOW_DISTANCE, {{10013, 2}, {10014, 3}, {10016, 4}}},
        {IDC_DECAL_QUANTITY, {{10040, 1}, {10013, 2}, {10014, 3}}},
        {IDC_GODRAYS_QUALITY, {{10025, 0}, {10012, 1}, {10013, 2}, {10014, 3}}},
        {IDC_DISTANT_OBJECT_DETAIL, {{10012, 1}, {10013, 2}, {10014, 3}, {10016, 4}}},
        {IDC_OBJECT_DETAIL_FADE, {{10012, 1}, {10013, 2}, {10014, 3}}},
    };
    ASSERT_EQ(std::size(advancedCombos), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const AdvancedCombo& combo = advancedCombos[i];
        EXPECT_EQ(combo.controlId, expected[i].combo);
        std::vector<std::pair<unsigned, unsigned>> items;
        for (unsigned k = 0; k < combo.itemCount; ++k)
            items.push_back({combo.items[k].textId, combo.items[k].level});
        EXPECT_EQ(items, expected[i].items) << combo.controlId;
    }
}

}  // namespace
