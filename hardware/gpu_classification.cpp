// The graphics card's quality level, judged by its name alone.
#include "hardware/hardware.h"

namespace {

struct GpuRule {
    const char* fragment;
    QualityLevel level;
};

// The first fragment found wins, so longer model names come before the
// shorter fragments that would also match them ("RX 460" before "RX 4").
const GpuRule gpuRules[] = {
    {"GTX TITAN X2", 4},
    {"GTX TITAN X", 4},
    {"GTX 1080", 4},
    {"GTX 1070", 4},
    {"GTX 1060", 4},
    {"GTX 980", 4},
    {"GTX 970", 4},
    {"GTX 960", 4},
    {"GTX 880", 4},
    {"GTX 870", 4},
    {"GTX 780", 4},
    {"GTX 950", 3},
    {"GTX 860", 3},
    {"GTX 850", 3},
    {"GTX 770", 3},
    {"GTX 760", 3},
    {"GTX 750", 3},
    {"GTX 690", 3},
    {"GTX 680", 3},
    {"GTX 670", 2},
    {"GTX 660", 2},
    {"GTX 580", 2},
    {"GTX 650", 1},
    {"GTX 570", 1},
    {"GTX 560", 1},
    {"GTX 550", 1},
    {"GTX 470", 1},
    {"GTX 460", 1},
    {"GTX 450", 1},
    {"R9 Fury X", 4},
    {"R9 Fury", 4},
    {"RX 460", 3},
    {"RX 4", 4},
    {"R9 390", 4},
    {"R9 380", 4},
    {"R9 3", 3},
    {"R9 2", 3},
    {"R7 360", 2},
    {"R7 3", 3},
    {"R7 2", 2},
    {"Radeon HD 79", 2},
    {"Radeon HD 78", 1},
    {"Radeon HD 77", 1},
    {"Radeon HD 76", 1},
    {"Radeon HD 69", 1},
    {"Radeon HD 68", 1},
    {"Intel HD", 1},
    {"Intel(R) HD", 1},
    {nullptr, 0},
};

}  // namespace

QualityLevel ClassifyGpuDescription(std::string_view description)
{
    for (const GpuRule* rule = gpuRules; rule->fragment; ++rule) {
        if (description.find(rule->fragment) != std::string_view::npos)
            return rule->level;
    }
    return 0;
}

QualityLevel ClassifyGpu()
{
    return ClassifyGpuDescription(GetAdapterDescription(FindPrimaryAdapter()));
}
