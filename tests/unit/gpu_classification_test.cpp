// The card's quality level from its name: the rule table in its order.
#include "hardware/hardware.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct GpuCase {
    const char* description;
    QualityLevel level;
};

class ClassifyGpuDescriptionTest : public testing::TestWithParam<GpuCase> {};

TEST_P(ClassifyGpuDescriptionTest, GivesTheFirstMatchingRulesLevel)
{
    EXPECT_EQ(ClassifyGpuDescription(GetParam().description), GetParam().level) << GetParam().description;
}

// One card for every rule, in rule order, then the cases that the order decides.
INSTANTIATE_TEST_SUITE_P(Cards, ClassifyGpuDescriptionTest, testing::Values(
    GpuCase{"NVIDIA GeForce GTX TITAN X2", 4},
    GpuCase{"NVIDIA GeForce GTX TITAN X", 4},
    GpuCase{"NVIDIA GeForce GTX 1080", 4},
    GpuCase{"NVIDIA GeForce GTX 1070", 4},
    GpuCase{"NVIDIA GeForce GTX 1060 6GB", 4},
    GpuCase{"NVIDIA GeForce GTX 980 Ti", 4},
    GpuCase{"NVIDIA GeForce GTX 970", 4},
    GpuCase{"NVIDIA GeForce GTX 960", 4},
    GpuCase{"NVIDIA GeForce GTX 880M", 4},
    GpuCase{"NVIDIA GeForce GTX 870M", 4},
    GpuCase{"NVIDIA GeForce GTX 780 Ti", 4},
    GpuCase{"NVIDIA GeForce GTX 950", 3},
    GpuCase{"NVIDIA GeForce GTX 860M", 3},
    GpuCase{"NVIDIA GeForce GTX 850M", 3},
    GpuCase{"NVIDIA GeForce GTX 770", 3},
    GpuCase{"NVIDIA GeForce GTX 760", 3},
    GpuCase{"NVIDIA GeForce GTX 750", 3},
    GpuCase{"NVIDIA GeForce GTX 690", 3},
    GpuCase{"NVIDIA GeForce GTX 680", 3},
    GpuCase{"NVIDIA GeForce GTX 670", 2},
    GpuCase{"NVIDIA GeForce GTX 660", 2},
    GpuCase{"NVIDIA GeForce GTX 580", 2},
    GpuCase{"NVIDIA GeForce GTX 650 Ti BOOST", 1},
    GpuCase{"NVIDIA GeForce GTX 570", 1},
    GpuCase{"NVIDIA GeForce GTX 560 Ti", 1},
    GpuCase{"NVIDIA GeForce GTX 550 Ti", 1},
    GpuCase{"NVIDIA GeForce GTX 470", 1},
    GpuCase{"NVIDIA GeForce GTX 460", 1},
    GpuCase{"NVIDIA GeForce GTX 450", 1},
    GpuCase{"AMD Radeon R9 Fury X", 4},
    GpuCase{"AMD Radeon R9 Fury", 4},
    GpuCase{"AMD Radeon RX 460", 3},
    GpuCase{"AMD Radeon RX 480", 4},
    GpuCase{"AMD Radeon R9 390", 4},
    GpuCase{"AMD Radeon R9 380", 4},
    GpuCase{"AMD Radeon R9 370", 3},
    GpuCase{"AMD Radeon R9 290", 3},
    GpuCase{"AMD Radeon R7 360", 2},
    GpuCase{"AMD Radeon R7 370", 3},
    GpuCase{"AMD Radeon R7 260X", 2},
    GpuCase{"AMD Radeon HD 7970", 2},
    GpuCase{"AMD Radeon HD 7870", 1},
    GpuCase{"AMD Radeon HD 7770", 1},
    GpuCase{"AMD Radeon HD 7670", 1},
    GpuCase{"AMD Radeon HD 6970", 1},
    GpuCase{"AMD Radeon HD 6870", 1},
    GpuCase{"Intel HD Graphics 4000", 1},
    GpuCase{"Intel(R) HD Graphics 530", 1},
    // a mobile part matches its desktop model's rule
    GpuCase{"NVIDIA GeForce GTX 960M", 4},
    // names of Wine's card database
    GpuCase{"Radeon (TM) RX 480 Graphics", 4},
    GpuCase{"AMD Radeon R9 290X", 3},
    // no fragment occurs
    GpuCase{"NVIDIA GeForce GTX 1050", 0},
    GpuCase{"NVIDIA GeForce GTX 1050 Ti", 0},
    GpuCase{"Intel(R) UHD Graphics 630", 0},
    GpuCase{"nvidia geforce gtx 1080", 0},
    GpuCase{"NVIDIA GeForce GTX  1080", 0},
    GpuCase{"", 0}));

TEST(ClassifyGpuTest, WithoutDirect3DTheCardIsUnidentified)
{
    CloseGraphicsAccess();
    EXPECT_EQ(ClassifyGpu(), 0u);
}

}  // namespace
