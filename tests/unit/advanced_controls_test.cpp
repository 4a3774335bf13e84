// Slider scales and combo tables of the Advanced Options sheet.
#include "advanced/advanced.h"
#include "resources/resource.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

SliderBounds Bounds(float objectFade, float actorFade, float itemFade, float grass, unsigned grid)
{
    return {objectFade, actorFade, itemFade, grass, grid};
}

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
        {IDC_SHADOW_QUALITY, 0, 0},
    };
    for (const Case& c : cases) {
        SliderRange range = SliderRangeFor(c.slider, low, ultra);
        EXPECT_EQ(range.minimum, c.minimum) << c.slider;
        EXPECT_EQ(range.maximum, c.maximum) << c.slider;
    }
}

TEST(SliderScaleTest, TenthsAreTakenInSinglePrecisionAndTruncated)
{
    // 0.7f * 10 is 7.0000005 in single precision, 0.29f * 10 is 2.9: both truncate.
    SliderBounds low = Bounds(0.29f, 0.7f, -0.5f, 0.0f, 0);
    SliderBounds ultra = Bounds(0.0f, 0.0f, 0.0f, 6999.9f, 0);
    EXPECT_EQ(SliderRangeFor(IDC_OBJECT_FADE, low, ultra).minimum, 2u);
    EXPECT_EQ(SliderRangeFor(IDC_ACTOR_FADE, low, ultra).minimum, 7u);
    EXPECT_EQ(SliderRangeFor(IDC_ITEM_FADE, low, ultra).minimum, static_cast<unsigned>(-5));
    EXPECT_EQ(SliderRangeFor(IDC_GRASS_FADE, low, ultra).maximum, 6999u);
}

TEST(SliderScaleTest, MissingPresetsCollapseEveryRangeToZero)
{
    SliderBounds none = {};
    for (int slider : advancedSliderIds) {
        SliderRange range = SliderRangeFor(slider, none, none);
        EXPECT_EQ(range.minimum, 0u) << slider;
        EXPECT_EQ(range.maximum, 0u) << slider;
    }
}

TEST(SliderScaleTest, AbsurdBoundsStayDefined)
{
    SliderBounds huge = Bounds(FLT_MAX, -FLT_MAX, 1e9f, 1e30f, 0xFFFFFFFFu);
    EXPECT_EQ(SliderRangeFor(IDC_OBJECT_FADE, huge, huge).minimum, 0x7FFFFFFFu);
    EXPECT_EQ(SliderRangeFor(IDC_ACTOR_FADE, huge, huge).minimum, 0x80000000u);
    EXPECT_EQ(SliderRangeFor(IDC_GRASS_FADE, huge, huge).maximum, 0x7FFFFFFFu);
    // (4294967295 + 1) / 2 in 32-bit unsigned arithmetic.
    EXPECT_EQ(SliderRangeFor(IDC_LARGE_OBJECT_DISTANCE, huge, huge).maximum, 0u);
}

TEST(SliderScaleTest, RangeParameterKeepsTheLow16BitsOfEachEnd)
{
    struct Case {
        SliderRange range;
        LPARAM parameter;
    };
    const Case cases[] = {
        {{5, 15}, 0x000F0005},
        {{0, 7000}, 0x1B580000},
        {{0, 65535}, 0xFFFF0000},
        {{0, 65536 + 1000}, 0x03E80000},
        {{70000, 70010}, 0x117A1170},
        {{static_cast<unsigned>(-5), 3}, 0x0003FFFB},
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
}

TEST(SliderScaleTest, ClampUsesUnsignedComparisons)
{
    const unsigned cases[][4] = {
        // position, minimum, maximum, clamped
        {12, 5, 15, 12}, {2, 5, 15, 5}, {20, 5, 15, 15},
        {0xFFFFFFFBu, 5, 15, 15}, {0, 0, 0, 0}, {7, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampSliderPosition(c[0], {c[1], c[2]}), c[3]) << c[0] << " in " << c[1] << ".." << c[2];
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
