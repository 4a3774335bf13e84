// The card's quality level from its name: the rule table in its order.
#include "hardware/hardware.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct GpuCase {
    const char* description;
    QualityLevel level;
};

std::vector<GpuLevelRule> SampleTable()
{
    return ReadGpuLevelTable(test::SampleInstallFile(L"GpuLevels.ini"));
}

class ClassifyGpuDescriptionTest : public testing::TestWithParam<GpuCase> {};

// Without GpuLevels.ini these are the ratings, exactly.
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

struct TableCase {
    const char* name;
    const char* description;
    std::vector<std::wstring> entries;
    QualityLevel level;
};

TEST(GpuLevelTableTest, TheFirstMatchingUsableLineThenTheBuiltInRules)
{
    const std::wstring longFragment(300, L'X');
    const std::string longName = "NVIDIA GeForce RTX 2060 " + std::string(300, 'X');
    const TableCase cases[] = {
        {"a line corrects a built-in rule", "NVIDIA GeForce GTX 960M", {L"GTX 960M=1"}, 1},
        {"a line of another name leaves the built-in rule", "NVIDIA GeForce GTX 960M", {L"RTX=1"}, 4},
        {"built-in 0 cases stay 0", "nvidia geforce gtx 1080", {L"GTX 1080=4", L"NVIDIA=3"}, 0},
        {"first matching line wins", "NVIDIA GeForce RTX 2060", {L"RTX 2060=3", L"RTX=4"}, 3},
        {"in file order", "NVIDIA GeForce RTX 2060", {L"RTX=4", L"RTX 2060=3"}, 4},
        {"later line matches", "NVIDIA GeForce RTX 2060", {L"Radeon=2", L"RTX 2060=4"}, 4},
        {"neither matches", "Matrox G200eR", {L"RTX=4", L"Radeon=2"}, 0},
        {"no table", "NVIDIA GeForce RTX 2060", {}, 0},
        {"case-sensitive", "NVIDIA GeForce RTX 2060", {L"rtx 2060=4"}, 0},
        {"blanks around both parts", "NVIDIA GeForce RTX 2060", {L"  RTX 2060 \t=\t 2 "}, 2},
        {"inner blanks kept", "NVIDIA GeForce RTX 2060", {L"RTX  2060=4"}, 0},
        {"each level", "AMD Radeon RX 7600", {L"RX 7600=1"}, 1},
        {"bad levels skipped", "NVIDIA GeForce RTX 2060",
         {L"RTX=5", L"RTX=-1", L"RTX=High", L"RTX=", L"RTX=4x", L"RTX=04", L"RTX=00", L"RTX=3=3", L"RTX 2060=2"}, 2},
        {"a bad level leaves the built-in rule", "NVIDIA GeForce GTX 1080", {L"GTX 1080=-0", L"GTX 1080=9"}, 4},
        // level 0 decides as an unknown name does, and stops the search
        {"level 0 names a card not identified", "NVIDIA A100-SXM4-40GB", {L"A100=0", L"NVIDIA A10=4"}, 0},
        {"past a level-0 line the next one decides", "NVIDIA A10", {L"A100=0", L"NVIDIA A10=4"}, 4},
        {"level 0 before a general line", "NVIDIA GeForce RTX 2060", {L"RTX 2060=0", L"RTX=4"}, 0},
        {"level 0 before a built-in rule", "NVIDIA GeForce GTX 1080", {L"GTX 1080=0"}, 0},
        {"level 0 with blanks", "NVIDIA GeForce GTX 1080", {L" GTX 1080 = 0 "}, 0},
        {"empty fragment never matches", "NVIDIA GeForce RTX 2060", {L"=4", L" \t=4", L"RTX 2060=1"}, 1},
        {"only an empty fragment", "NVIDIA GeForce RTX 2060", {L"=4"}, 0},
        {"comments and garbage skipped", "NVIDIA GeForce RTX 2060",
         {L"; RTX 2060=4", L"  ;RTX=4", L"RTX 2060", L"", L"   ", L"[Levels]", L"=", L"RTX 2060=3"}, 3},
        {"long fragment", "NVIDIA GeForce RTX 2060", {longFragment + L"=4", L"RTX=2"}, 2},
        {"long fragment matches its own name", longName.c_str(),
         {longFragment + L"=4", L"RTX=2"}, 4},
        // A character outside the code page would otherwise become "?".
        {"fragment outside the code page", "NVIDIA GeForce RTX 2060?", {L"2060\x4E2D=4", L"RTX=1"}, 1},
        {"fragment in the code page", "Carte \xE9l\xE8ve", {L"\xE9l\xE8ve=3"}, 3},
    };
    for (const TableCase& c : cases) {
        EXPECT_EQ(ClassifyGpuDescription(c.description, ParseGpuLevelEntries(c.entries)), c.level) << c.name;
    }
}

// A real spelling, the line of the sample table meant to decide it (null:
// none, the built-in rules decide) and the level that it gets.
struct Spelling {
    const char* name;
    const char* line;
    QualityLevel level;
};

// The lines that change a built-in rating on purpose: laptop parts that the
// built-in rules rate as the faster part whose name they contain, and parts
// that a short built-in fragment rates as another card.
const char* const corrections[] = {
    "GTX 960M", "GTX 880M", "GTX 870M", "GTX 780M", "GTX 760M", "GTX 670M", "GTX 660M", "GTX 580M",
    "GTX 650 Ti", "R7 240", "R7 250", "R7 340", "R7 350", "R9 360", "R9 255",
};

bool IsCorrection(const char* line)
{
    for (const char* correction : corrections) {
        if (line && std::string(line) == correction)
            return true;
    }
    return false;
}

// Names as the drivers report them: the vendors' Windows drivers (INF
// strings), Wine's card database, and under DXVK the Vulkan drivers (RADV
// and ANV with the chip in brackets, NVK), a row or two for each family.
const Spelling spellings[] = {
    // the built-in rules' own cards, which the table leaves at their levels
    {"NVIDIA GeForce GTX 1080", nullptr, 4},
    {"NVIDIA GeForce GTX 970", nullptr, 4},
    {"NVIDIA GeForce GTX 960", nullptr, 4},
    {"NVIDIA GeForce GTX 980M", nullptr, 4},
    {"NVIDIA GeForce GTX 950", nullptr, 3},
    {"NVIDIA GeForce GTX 750 Ti", nullptr, 3},
    {"NVIDIA GeForce GTX 680M", nullptr, 3},
    {"NVIDIA GeForce GTX 770M", nullptr, 3},
    {"NVIDIA GeForce GTX 660", nullptr, 2},
    {"NVIDIA GeForce GTX 650", nullptr, 1},
    {"NVIDIA GeForce GTX 560 Ti", nullptr, 1},
    {"NVIDIA GeForce GTX 470", nullptr, 1},
    {"Radeon (TM) RX 480 Graphics", nullptr, 4},
    {"AMD Radeon RX 460", nullptr, 3},
    {"AMD Radeon R9 390", nullptr, 4},
    {"AMD Radeon R9 290X", nullptr, 3},
    {"AMD Radeon R9 Fury X", nullptr, 4},
    {"AMD Radeon R7 370", nullptr, 3},
    {"AMD Radeon R7 360", nullptr, 2},
    {"AMD Radeon R7 260X", nullptr, 2},
    {"Intel(R) HD Graphics 530", nullptr, 1},
    {"Intel(R) HD Graphics 4000", nullptr, 1},
    {"Intel HD Graphics 4000", nullptr, 1},
    // corrections of the built-in rules
    {"NVIDIA GeForce GTX 960M", "GTX 960M", 3},
    {"NVIDIA GeForce GTX 880M", "GTX 880M", 3},
    {"NVIDIA GeForce GTX 870M", "GTX 870M", 3},
    {"NVIDIA GeForce GTX 780M", "GTX 780M", 3},
    {"NVIDIA GeForce GTX 760M", "GTX 760M", 2},
    {"NVIDIA GeForce GTX 670M", "GTX 670M", 1},
    {"NVIDIA GeForce GTX 670MX", "GTX 670M", 1},
    {"NVIDIA GeForce GTX 660M", "GTX 660M", 1},
    {"NVIDIA GeForce GTX 580M", "GTX 580M", 1},
    {"NVIDIA GeForce GTX 650 Ti", "GTX 650 Ti", 2},
    {"NVIDIA GeForce GTX 650 Ti BOOST", "GTX 650 Ti", 2},
    {"AMD Radeon R7 240 Series", "R7 240", 1},
    {"AMD Radeon R7 250", "R7 250", 1},
    {"AMD Radeon R7 250X", "R7 250", 1},
    {"AMD Radeon R7 340", "R7 340", 1},
    {"AMD Radeon R7 350", "R7 350", 1},
    {"AMD Radeon R9 360", "R9 360", 2},
    {"AMD Radeon R9 255", "R9 255", 1},

    // NVIDIA GeForce GTX 10 and 16, RTX, TITAN
    {"NVIDIA GeForce GTX 1050 Ti", "GTX 1050 Ti", 4},
    {"NVIDIA GeForce GTX 1050 Ti with Max-Q Design", "GTX 1050 Ti", 4},
    {"NVIDIA GeForce GTX 1050", "GTX 1050", 3},
    {"NVIDIA GeForce GTX 1050 with Max-Q Design", "GTX 1050", 3},
    {"NVIDIA GeForce GTX 1630", "GTX 1630", 3},
    {"NVIDIA GeForce GTX 1650 SUPER", "GTX 1650", 4},
    {"NVIDIA GeForce GTX 1660 Ti", "GTX 1660", 4},
    {"NVIDIA GeForce GT 1030", "GT 1030", 2},
    {"NVIDIA GeForce RTX 2050", "GeForce RTX", 4},
    {"NVIDIA GeForce RTX 2060", "GeForce RTX", 4},
    {"NVIDIA GeForce RTX 3050 A Laptop GPU", "GeForce RTX", 4},
    {"NVIDIA GeForce RTX 4090", "GeForce RTX", 4},
    {"NVIDIA GeForce RTX 5070 Ti", "GeForce RTX", 4},
    {"NVIDIA GeForce GTX TITAN", "GTX TITAN", 4},
    {"NVIDIA GeForce GTX TITAN Black", "GTX TITAN", 4},
    {"NVIDIA GeForce GTX TITAN X", "GTX TITAN", 4},
    {"NVIDIA TITAN X (Pascal)", "NVIDIA TITAN", 4},
    {"NVIDIA TITAN RTX", "NVIDIA TITAN", 4},
    // GeForce MX
    {"NVIDIA GeForce MX450", "GeForce MX450", 3},
    {"NVIDIA GeForce MX550", "GeForce MX550", 3},
    {"NVIDIA GeForce MX570 A", "GeForce MX570", 3},
    {"NVIDIA GeForce MX150", "GeForce MX150", 2},
    {"NVIDIA GeForce MX250", "GeForce MX250", 2},
    {"NVIDIA GeForce MX330", "GeForce MX330", 2},
    {"NVIDIA GeForce MX350", "GeForce MX350", 2},
    {"NVIDIA GeForce MX110", "GeForce MX110", 1},
    {"NVIDIA GeForce MX130", "GeForce MX130", 1},
    {"NVIDIA GeForce MX230", "GeForce MX230", 1},
    // GeForce 400 to 900 parts that the built-in rules leave out
    {"NVIDIA GeForce GTX 965M", "GTX 965M", 3},
    {"NVIDIA GeForce GTX 765M", "GTX 765M", 2},
    {"NVIDIA GeForce GTX 745", "GTX 745", 2},
    {"NVIDIA GeForce GT 730", "GT 7", 1},
    {"NVIDIA GeForce GT 740M", "GT 7", 1},
    {"NVIDIA GeForce 945M", "GeForce 945M", 1},
    {"NVIDIA GeForce 940MX", "GeForce 940M", 1},
    {"NVIDIA GeForce 930M", "GeForce 930M", 1},
    {"NVIDIA GeForce 920MX", "GeForce 920M", 1},
    {"NVIDIA GeForce GTX 590", "GTX 590", 2},
    {"NVIDIA GeForce GTX 480", "GTX 480", 1},
    {"NVIDIA GeForce GTX 465", "GTX 465", 1},
    {"NVIDIA GeForce GTX 485M", "GTX 485M", 1},
    {"NVIDIA GeForce GTX 675MX", "GTX 675M", 1},
    {"NVIDIA GeForce GTX 645", "GTX 645", 1},
    {"NVIDIA GeForce GTS 450", "GTS 450", 1},
    {"NVIDIA GeForce GTX 555", "GTX 555", 1},
    {"NVIDIA GeForce GT 640", "GT 6", 1},
    {"NVIDIA GeForce GT 650M", "GT 6", 1},
    {"NVIDIA GeForce GT 540M", "GT 5", 1},
    {"NVIDIA GeForce GT 430", "GT 4", 1},
    {"NVIDIA GeForce 845M", "GeForce 845M", 1},
    {"NVIDIA GeForce 840M", "GeForce 840M", 1},
    {"NVIDIA GeForce 830M", "GeForce 830M", 1},
    {"NVIDIA GeForce 825M", "GeForce 825M", 1},
    {"NVIDIA GeForce 820M", "GeForce 820M", 1},
    {"NVIDIA GeForce 720M", "GeForce 720M", 1},
    {"NVIDIA GeForce 710M", "GeForce 710M", 1},
    {"NVIDIA GeForce 610M", "GeForce 610M", 1},
    // NVIDIA workstation parts
    {"NVIDIA RTX PRO 6000 Blackwell Workstation Edition", "RTX PRO", 4},
    {"NVIDIA RTX PRO 500 Blackwell Generation Laptop GPU", "RTX PRO", 4},
    {"NVIDIA RTX A4000", "RTX A", 4},
    {"NVIDIA RTX A500 Laptop GPU", "RTX A", 4},
    {"NVIDIA RTX 2000 Ada Generation", "Ada Generation", 4},
    {"NVIDIA RTX 500 Ada Generation Laptop GPU", "Ada Generation", 4},
    {"NVIDIA RTX 4000 SFF Ada Generation", "Ada Generation", 4},
    {"Quadro RTX 5000", "Quadro RTX", 4},
    {"Quadro RTX 3000 with Max-Q Design", "Quadro RTX", 4},
    {"Quadro P6000", "Quadro P6000", 4},
    {"Quadro P5200", "Quadro P5200", 4},
    {"Quadro P5000", "Quadro P5000", 4},
    {"Quadro P4200", "Quadro P4200", 4},
    {"Quadro P4000", "Quadro P4000", 4},
    {"Quadro P3200", "Quadro P3200", 4},
    {"Quadro P3000", "Quadro P3000", 4},
    {"NVIDIA Quadro P2200", "Quadro P2200", 4},
    {"Quadro P2000", "Quadro P2000", 4},
    {"Quadro P1000", "Quadro P1000", 3},
    {"Quadro P620", "Quadro P620", 3},
    {"Quadro P600", "Quadro P600", 2},
    {"Quadro P520", "Quadro P520", 1},
    {"Quadro P500", "Quadro P500", 1},
    {"Quadro P400", "Quadro P400", 1},
    {"Quadro GP100", "Quadro GP100", 4},
    {"Quadro T2000", "T2000", 4},
    {"NVIDIA T1200 Laptop GPU", "T1200", 4},
    {"NVIDIA T1000 8GB", "T1000", 4},
    {"NVIDIA T600", "T600", 3},
    {"NVIDIA T550 Laptop GPU", "T550", 3},
    {"NVIDIA T500", "T500", 3},
    {"NVIDIA T400 4GB", "T400", 2},
    {"Quadro M6000 24GB", "Quadro M6000", 4},
    {"Quadro M5500", "Quadro M5500", 4},
    {"Quadro M5000M", "Quadro M5000", 4},
    {"Quadro M4000", "Quadro M4000", 4},
    {"Quadro M3000M", "Quadro M3000M", 3},
    {"Quadro M2200", "Quadro M2200", 3},
    {"Quadro M2000", "Quadro M2000", 3},
    {"Quadro M1200", "Quadro M1200", 3},
    {"Quadro M1000M", "Quadro M1000M", 2},
    {"Quadro M620", "Quadro M620", 2},
    {"Quadro M520", "Quadro M", 1},
    {"NVIDIA Quadro K6000", "Quadro K6000", 4},
    {"Quadro K5200", "Quadro K5200", 4},
    {"Quadro K5100M", "Quadro K5100M", 3},
    {"Quadro K5000M", "Quadro K5000M", 3},
    {"Quadro K2200", "Quadro K2200", 3},
    {"Quadro K1200", "Quadro K1200", 3},
    {"Quadro K5000", "Quadro K5000", 2},
    {"Quadro K4200", "Quadro K4200", 2},
    {"Quadro K4100M", "Quadro K4100M", 2},
    {"Quadro K620", "Quadro K", 1},
    {"NVIDIA Quadro K4000", "Quadro K4000", 2},
    // NVIDIA data-centre and cloud parts, vGPU profiles
    {"NVIDIA L4", "NVIDIA L4", 4},
    {"NVIDIA L40S", "NVIDIA L4", 4},
    {"NVIDIA L20", "NVIDIA L2", 4},
    {"NVIDIA A40", "NVIDIA A40", 4},
    {"NVIDIA A16", "NVIDIA A16", 4},
    {"NVIDIA A10G", "NVIDIA A10", 4},
    {"NVIDIA A10-24Q", "NVIDIA A10", 4},
    {"NVIDIA A2", "NVIDIA A2", 4},
    {"NVIDIA A100-SXM4-40GB", "A100", 0},
    {"NVIDIA H100 PCIe", "NVIDIA H100", 0},
    {"Tesla T4", "Tesla T4", 4},
    {"NVIDIA Tesla T4", "Tesla T4", 4},
    {"Tesla V100-SXM2-16GB", "Tesla V", 4},
    {"Tesla P100-PCIE-16GB", "Tesla P", 4},
    {"Tesla P4", "Tesla P", 4},
    {"Tesla M40 24GB", "Tesla M40", 4},
    {"Tesla M10", "Tesla M10", 3},
    {"Tesla M4", "Tesla M4", 3},
    {"Tesla M60", "Tesla M", 4},
    {"Tesla K80", "Tesla K", 2},
    {"GRID K1", "GRID K1", 1},
    {"GRID K520", "GRID K", 2},
    {"GRID K260Q", "GRID K", 2},
    {"GRID M10-8Q", "GRID M10", 3},
    {"GRID M60-1Q", "GRID", 4},
    {"GRID T4-8Q", "GRID", 4},
    // NVK without a card name from the kernel; with one, the card's name decides
    {"NVK GB206", "NVK GB", 4},
    {"NVK AD107", "NVK AD", 4},
    {"NVK GA107", "NVK GA107", 3},
    {"NVK GA106", "NVK GA", 4},
    {"NVK TU117", "NVK TU117", 2},
    {"NVK TU116", "NVK TU", 4},
    {"NVK GV100", "NVK GV", 4},
    {"NVK GP108", "NVK GP108", 1},
    {"NVK GP107", "NVK GP107", 2},
    {"NVK GP106", "NVK GP", 4},
    {"NVK GM108", "NVK GM108", 1},
    {"NVK GM107", "NVK GM107", 1},
    {"NVK GM206", "NVK GM206", 3},
    {"NVK GM204", "NVK GM204", 3},
    {"NVK GM200", "NVK GM200", 4},
    {"NVIDIA GeForce RTX 3060 (NVK GA106)", "GeForce RTX", 4},
    {"NVIDIA GeForce GTX 1650 (NVK TU117)", "GTX 1650", 4},

    // AMD Radeon RX 400 to 9000
    {"Radeon RX 5700 / 5700 XT", "RX 5700", 4},
    {"Radeon RX 5500M", "RX 5500", 4},
    {"AMD Radeon RX 5300", "RX 5300", 4},
    {"AMD Radeon RX 5600 XT", "RX 5600", 4},
    {"Radeon RX 590 GME", "RX 590", 4},
    {"Radeon RX 580 Series", "RX 580", 4},
    {"AMD Radeon RX 570", "RX 570", 4},
    {"Radeon RX 560 Series", "RX 560", 3},
    {"Radeon RX 550 Series", "RX 550", 2},
    {"AMD Radeon RX 540", "RX 540", 2},
    {"AMD Radeon RX 6300", "RX 6300", 3},
    {"AMD Radeon RX 6400", "RX 6400", 4},
    {"AMD Radeon RX 640", "RX 640", 2},
    {"Radeon RX 6800/6800 XT / 6900 XT", "RX 6", 4},
    {"AMD Radeon RX 6700 XT (RADV NAVI22)", "RX 6", 4},
    {"AMD Radeon 6550S", "Radeon 6550S", 4},
    {"AMD Radeon RX 7900 XTX", "RX 7", 4},
    {"AMD Radeon RX 7600M XT", "RX 7", 4},
    {"AMD Radeon RX 9070 XT", "RX 9", 4},
    // Radeon parts of Macs
    {"AMD Radeon Pro 5300", "Radeon Pro 5300", 4},
    {"AMD Radeon Pro 5300M", "Radeon Pro 5300", 4},
    {"AMD Radeon Pro 5500M", "Radeon Pro 5500", 4},
    {"AMD Radeon Pro 5600M", "Radeon Pro 5600M", 4},
    {"AMD Radeon Pro 5700 XT", "Radeon Pro 5700", 4},
    {"Radeon Pro 580X", "Radeon Pro 580", 4},
    {"Radeon Pro 575", "Radeon Pro 575", 4},
    {"Radeon Pro 570X", "Radeon Pro 570", 4},
    {"Radeon Pro 560X", "Radeon Pro 560", 3},
    {"Radeon Pro 555X", "Radeon Pro 555", 3},
    {"AMD Radeon Pro 460", "Radeon Pro 460", 3},
    {"AMD Radeon Pro 455", "Radeon Pro 455", 3},
    {"AMD Radeon Pro 450", "Radeon Pro 450", 2},
    {"AMD Radeon Pro Vega II Duo", "Vega II", 4},
    // Radeon workstation and cloud parts
    {"Radeon Pro WX 9100", "Pro WX 9100", 4},
    {"AMD Radeon Pro WX 8200", "Pro WX 8200", 4},
    {"AMD Radeon Pro WX 7100 Graphics", "Pro WX 7100", 4},
    {"AMD Radeon Pro WX 5100", "Pro WX 5100", 4},
    {"AMD Radeon Pro WX 4100", "Pro WX 41", 3},
    {"AMD Radeon Pro WX 3200 Series", "Pro WX", 2},
    {"AMD Radeon Pro W6300", "Pro W6300", 3},
    {"AMD Radeon PRO W6300M", "PRO W6300", 3},
    {"AMD Radeon Pro W5500", "Pro W", 4},
    {"AMD Radeon PRO W7900", "PRO W", 4},
    {"AMD Radeon Pro V340", "Pro V340", 4},
    {"AMD Radeon Pro V520 MxGPU", "Pro V520", 4},
    {"AMD Radeon Pro V620", "Pro V620", 4},
    {"AMD Radeon PRO V620", "PRO V620", 4},
    {"AMD Radeon Pro V710", "Pro V710", 4},
    {"AMD Radeon PRO V710 MxGPU", "PRO V710", 4},
    {"AMD Radeon AI PRO R9700", "Radeon AI PRO", 4},
    {"AMD Radeon Instinct MI25 MxGPU", "Instinct MI25", 3},
    {"AMD Radeon Instinct MI50", "Instinct MI50", 4},
    {"AMD Radeon Instinct MI60", "Instinct MI60", 4},
    {"AMD Instinct MI300X", "Instinct", 0},
    // Radeon laptop and processor parts without "RX"
    {"AMD Radeon 550X Series", "Radeon 550", 1},
    {"AMD Radeon 540X Series", "Radeon 540", 1},
    {"AMD Radeon 530 Series", "Radeon 530", 1},
    {"AMD Radeon 520", "Radeon 520", 1},
    {"AMD Radeon R7 Graphics", "R7 Graphics", 1},
    {"AMD Radeon R6 Graphics", "R6 Graphics", 1},
    {"AMD Radeon(TM) R5 Graphics", "R5 Graphics", 1},
    {"AMD Radeon R4 Graphics", "R4 Graphics", 1},
    {"AMD Radeon R3 Graphics", "R3 Graphics", 1},
    {"AMD Radeon R2 Graphics", "R2 Graphics", 1},
    // Radeon R5, R7 and R9 parts that the built-in rules leave out
    {"AMD Radeon R9 Nano", "R9 Nano", 4},
    {"AMD Radeon R9 M295X", "R9 M295X", 3},
    {"AMD Radeon R9 M395X", "R9 M395", 3},
    {"AMD Radeon R9 M290X", "R9 M290X", 2},
    {"AMD Radeon R9 M390", "R9 M390", 2},
    {"AMD Radeon R9 M280X", "R9 M280X", 2},
    {"AMD Radeon R9 M380", "R9 M380", 2},
    {"AMD Radeon R9 M385X", "R9 M385", 2},
    {"AMD Radeon R9 M470X", "R9 M470", 2},
    {"AMD Radeon R9 M370X", "R9 M", 1},
    {"AMD Radeon R9 M200X Series", "R9 M", 1},
    {"AMD Radeon R7 M260", "R7 M", 1},
    {"AMD Radeon R7 M440", "R7 M", 1},
    {"AMD Radeon R5 M330", "R5 M", 1},
    {"AMD Radeon R7 430", "R7 4", 1},
    {"AMD Radeon R5 230", "R5 2", 1},
    {"AMD Radeon R5 340", "R5 3", 1},
    {"AMD Radeon R5 430", "R5 4", 1},
    // Radeon HD 5000 to 8000, with Wine's stand-in for AMD cards
    {"AMD Radeon HD 8970M", "Radeon HD 89", 2},
    {"AMD Radeon HD 8670M", "Radeon HD 8", 1},
    {"AMD Radeon HD 8570D", "Radeon HD 8", 1},
    {"AMD Radeon HD 7900 Series", "Radeon HD 79", 2},
    {"AMD Radeon HD 7970", "Radeon HD 79", 2},
    {"AMD Radeon HD 7870", "Radeon HD 7", 1},
    {"AMD Radeon HD 7560D", "Radeon HD 7", 1},
    {"AMD Radeon HD 6970", "Radeon HD 6", 1},
    {"AMD Radeon HD 6670", "Radeon HD 6", 1},
    {"ATI Radeon HD 5800 Series", "Radeon HD 5", 1},
    {"ATI Mobility Radeon HD 5870", "Radeon HD 5", 1},
    {"ATI Radeon HD 5600 Series", "Radeon HD 5", 1},
    {"ATI Radeon HD 4800 Series", "Radeon HD 4", 1},
    // Radeon Vega
    {"Radeon RX Vega", "Radeon RX Vega", 4},
    {"Radeon Pro Vega 56", "Vega 56", 4},
    {"AMD Radeon RX Vega 64", "Vega 64", 4},
    {"AMD Radeon Pro Vega 48", "Vega 48", 4},
    {"Radeon Vega Frontier Edition", "Vega Frontier", 4},
    {"AMD Radeon VII", "Radeon VII", 4},
    {"Radeon RX Vega M GH Graphics", "Vega M GH", 4},
    {"Radeon RX Vega M GL Graphics", "Vega M GL", 3},
    {"Radeon RX Vega 20", "Vega 20", 3},
    {"AMD Radeon Pro Vega 16", "Vega 16", 3},
    {"AMD Radeon(TM) RX Vega 11 Graphics", "Vega 11", 2},
    {"AMD Radeon(TM) Vega 10 Mobile Graphics", "Vega 10", 2},
    {"AMD Radeon(TM) Vega 8 Graphics", "Vega 8", 2},
    {"AMD Radeon Vega 8 Graphics (RADV RAVEN)", "Vega 8", 2},
    {"AMD Radeon(TM) Vega 7 Graphics", "Vega 7", 2},
    {"AMD Radeon(TM) Vega 6 Graphics", "Vega 6", 1},
    {"AMD Radeon(TM) Vega 3 Graphics", "Vega 3", 1},
    // Radeon graphics of Ryzen processors
    {"Radeon 8060S Graphics", "8060S", 4},
    {"AMD Radeon(TM) 8060S Graphics (RADV STRIX_HALO)", "8060S", 4},
    {"Radeon 8050S Graphics", "8050S", 4},
    {"Radeon 8040S Graphics", "8040S", 4},
    {"AMD Radeon 890M Graphics", "Radeon 890M", 4},
    {"AMD Radeon(TM) 890M Graphics", "Radeon(TM) 890M", 4},
    {"AMD Radeon 880M Graphics", "Radeon 880M", 4},
    {"AMD Radeon(TM) 880M", "Radeon(TM) 880M", 4},
    {"AMD Radeon 780M Graphics", "Radeon 780M", 4},
    {"AMD Radeon 780M Graphics (RADV PHOENIX)", "Radeon 780M", 4},
    {"AMD Radeon(TM) 780M", "Radeon(TM) 780M", 4},
    {"AMD Radeon 680M (RADV REMBRANDT)", "Radeon 680M", 4},
    {"AMD Radeon(TM) 680M", "Radeon(TM) 680M", 4},
    {"AMD Radeon 860M Graphics", "Radeon 860M", 3},
    {"AMD Radeon(TM) 860M Graphics", "Radeon(TM) 860M", 3},
    {"AMD Radeon 760M Graphics", "Radeon 760M", 3},
    {"AMD Radeon(TM) 760M", "Radeon(TM) 760M", 3},
    {"AMD Radeon 660M", "Radeon 660M", 3},
    {"AMD Radeon(TM) 660M", "Radeon(TM) 660M", 3},
    {"AMD Radeon 840M Graphics", "Radeon 840M", 2},
    {"AMD Radeon(TM) 840M Graphics", "Radeon(TM) 840M", 2},
    {"AMD Radeon 740M Graphics", "Radeon 740M", 2},
    {"AMD Radeon(TM) 740M", "Radeon(TM) 740M", 2},
    {"AMD Radeon 820M Graphics", "Radeon 820M", 1},
    {"AMD Radeon(TM) 820M Graphics", "Radeon(TM) 820M", 1},
    {"AMD Radeon 610M", "Radeon 610M", 1},
    {"AMD Radeon(TM) 610M", "Radeon(TM) 610M", 1},
    // the Steam Deck under each of its names
    {"AMD Custom GPU 0405", "AMD Custom GPU 0405", 3},
    {"AMD Custom GPU 0405 (RADV VANGOGH)", "AMD Custom GPU 0405", 3},
    {"AMD Custom GPU 0932 (RADV VANGOGH)", "AMD Custom GPU 0932", 3},
    {"AMD VANGOGH", "VANGOGH", 3},
    {"AMD Radeon Graphics (RADV VANGOGH)", "VANGOGH", 3},
    // RADV's chip names where libdrm's table lacks the part, older and newer Mesa
    {"AMD Radeon Graphics (RADV STRIX_HALO)", "RADV STRIX_HALO", 4},
    {"AMD Radeon Graphics (RADV GFX1151)", "RADV GFX1151", 4},
    {"AMD Radeon Graphics (RADV STRIX1)", "RADV STRIX1", 4},
    {"AMD Radeon Graphics (RADV GFX1150)", "RADV GFX1150", 4},
    {"AMD Radeon Graphics (RADV REMBRANDT)", "RADV REMBRANDT", 3},
    {"AMD Radeon Graphics (RADV KRACKAN1)", "RADV KRACKAN1", 2},
    {"AMD Radeon Graphics (RADV GFX1152)", "RADV GFX1152", 2},
    {"AMD Radeon Graphics (RADV PHOENIX2)", "RADV PHOENIX2", 2},
    {"AMD Radeon Graphics (RADV PHOENIX)", "RADV PHOENIX", 2},
    {"AMD Radeon Graphics (RADV GFX1103_R1)", "RADV GFX1103_R1", 2},
    {"AMD Radeon Graphics (RADV GFX1103_R2)", "RADV GFX1103_R2", 2},
    {"AMD Ryzen 5 7600X 6-Core Processor (RADV RAPHAEL_MENDOCINO)", "RADV RAPHAEL_MENDOCINO", 1},
    {"AMD Radeon Graphics (RADV RENOIR)", "RADV RENOIR", 1},
    {"AMD Ryzen 7 4800H with Radeon Graphics (RADV RENOIR)", "RADV RENOIR", 1},
    {"AMD Radeon Graphics (RADV RAVEN2)", "RADV RAVEN", 1},
    // AMD's bare names
    {"AMD Radeon(TM) Graphics", "Radeon(TM) Graphics", 1},
    {"AMD Radeon Graphics", "AMD Radeon Graphics", 1},
    {"AMD Radeon Graphics (RADV GFX1153)", "AMD Radeon Graphics", 1},

    // Intel Arc, Data Center GPU Flex
    {"Intel(R) Arc(TM) A310 LP Graphics", "Arc(TM) A310", 3},
    {"Intel(R) Arc(TM) A350M Graphics", "Arc(TM) A350M", 3},
    {"Intel(R) Arc(TM) A770 Graphics", "Arc(TM) A", 4},
    {"Intel(R) Arc(TM) B580 Graphics", "Arc(TM) B", 4},
    {"Intel(R) Arc(tm) A310 LP Graphics (DG2)", "Arc(tm) A310", 3},
    {"Intel(R) Arc(tm) A350M Graphics (DG2)", "Arc(tm) A350M", 3},
    {"Intel(R) Arc(tm) A750 Graphics (DG2)", "Arc(tm) A", 4},
    {"Intel(R) Arc(tm) B580 Graphics (BMG G21)", "Arc(tm) B", 4},
    {"Intel(R) Arc(TM) Pro A30M Graphics", "Arc(TM) Pro A30M", 3},
    {"Intel(R) Arc(TM) Pro A60 Graphics", "Arc(TM) Pro", 4},
    {"Intel(R) Arc(tm) Pro A30M Graphics (DG2)", "Arc(tm) Pro A30M", 3},
    {"Intel(R) Arc(tm) Pro A40/A50 Graphics (DG2)", "Arc(tm) Pro", 4},
    {"Intel(R) Arc(TM) 140V GPU (16GB)", "Arc(TM) 140V", 4},
    {"Intel(R) Arc(TM) 140T GPU (16GB)", "Arc(TM) 140T", 3},
    {"Intel(R) Arc(TM) 130V GPU (8GB)", "Arc(TM) 130V", 3},
    {"Intel(R) Arc(TM) 130T GPU (16GB)", "Arc(TM) 130T", 3},
    {"Intel(R) Arc(TM) Graphics", "Arc(TM) Graphics", 3},
    {"Intel(R) Arc(tm) Graphics (MTL)", "Arc(tm) Graphics", 3},
    {"Intel(R) Data Center GPU Flex 170", "Data Center GPU Flex", 4},
    {"Intel(R) Data Center GPU Flex 140 (DG2)", "Data Center GPU Flex", 4},
    // Intel Iris and UHD
    {"Intel(R) Iris(R) Xe MAX Graphics", "Iris(R) Xe MAX", 2},
    {"Intel(R) Iris(R) Xe MAX Graphics (DG1)", "Iris(R) Xe MAX", 2},
    {"Intel(R) Iris(R) Xe Graphics", "Iris(R) Xe", 2},
    {"Intel(R) Iris(R) Xe Graphics (ADL GT2)", "Iris(R) Xe", 2},
    {"Intel(R) Xe Graphics (TGL GT2)", "Intel(R) Xe Graphics", 2},
    {"Intel(R) Iris(R) Pro Graphics 580", "Iris(R) Pro Graphics 580", 2},
    {"Intel(R) Iris(R) Pro Graphics 580 (SKL GT4)", "Iris(R) Pro Graphics 580", 2},
    {"Intel(R) Iris(R) Pro Graphics P580", "Iris(R) Pro Graphics P580", 2},
    {"Intel(R) Iris(TM) Pro Graphics 580", "Iris(TM) Pro Graphics 580", 2},
    {"Intel(R) Iris(TM) Pro Graphics P580", "Iris(TM) Pro Graphics P580", 2},
    {"Intel(R) Iris(R) Graphics 540", "Intel(R) Iris(R) Graphics", 1},
    {"Intel(R) Iris(R) Pro Graphics 6200", "Intel(R) Iris(R) Pro", 1},
    {"Intel(R) Iris(R) Plus Graphics 655", "Intel(R) Iris(R) Plus", 1},
    {"Intel(R) Iris(TM) Graphics 6100", "Intel(R) Iris(TM)", 1},
    {"Intel(R) UHD Graphics 620", "Intel(R) UHD Graphics", 1},
    {"Intel(R) UHD Graphics 770 (ADL-S GT1)", "Intel(R) UHD Graphics", 1},
    {"Intel(R) Graphics Media Accelerator 3600 Series", "Graphics Media Accelerator", 1},
    // ANV's chip names
    {"Intel(R) Graphics (BMG G21)", "(BMG", 4},
    {"Intel(R) Graphics (BMG G31)", "(BMG", 4},
    {"Intel(R) Graphics (DG2)", "(DG2)", 3},
    {"Intel(R) Graphics (LNL)", "(LNL)", 3},
    {"Intel(R) Graphics (MTL)", "(MTL)", 2},
    {"Intel(R) Graphics (ARL)", "(ARL)", 2},
    {"Intel(R) Graphics (DG1)", "(DG1)", 2},
    {"Intel(R) Graphics (ADL GT2)", "(ADL GT2)", 1},
    {"Intel(R) Graphics (ADL-N)", "(ADL-N)", 1},
    {"Intel(R) Graphics (RPL-P)", "(RPL-P)", 1},
    {"Intel(R) Graphics (RPL-U)", "(RPL-U)", 1},
    {"Intel(R) Graphics (RPL-S)", "(RPL-S)", 1},
    {"Intel(R) Graphics (RKL GT1)", "(RKL GT1)", 1},
    {"Intel(R) Graphics", "Intel(R) Graphics", 2},
    {"Intel(R) Graphics (PTL)", "Intel(R) Graphics", 2},

    // Qualcomm (Windows on ARM) and Moore Threads
    {"Qualcomm(R) Adreno(TM) X1-85 GPU", "X1-85", 3},
    {"Turnip Adreno (TM) X1-85", "X1-85", 3},
    {"Qualcomm(R) Adreno(TM) X1-45 GPU", "X1-45", 2},
    {"Qualcomm(R) Adreno(TM) 8cx Gen 3", "8cx Gen 3", 2},
    {"Qualcomm(R) Adreno(TM) 8cx Gen 2", "8cx", 1},
    {"Qualcomm(R) Adreno(TM) 690 GPU", "Adreno(TM) 6", 1},
    {"Qualcomm(R) Adreno(TM) 618 GPU", "Adreno(TM) 6", 1},
    {"Turnip Adreno (TM) 690", "Adreno (TM) 6", 1},
    {"MTT S80", "MTT S80", 4},
    {"Moore Threads MTT S70", "MTT S70", 4},
    {"MTT X300", "MTT X300", 4},

    // The families of the platform's device lists (Wine's card database,
    // amdgpu.ids, NVIDIA's names in pci.ids) that the rows above leave out,
    // the Vulkan drivers' chip names, older cards, and what is no graphics
    // card for this game (level 0), a row for each line in the file's order
    {"NVIDIA Geforce RTX 3050", "Geforce RTX", 4},
    {"NVIDIA GeForce GTX 2080 Engineering Sample", "GTX 2080", 4},
    {"NVIDIA GeForce GTX Titan LE", "GTX Titan", 4},
    {"NVIDIA RTX TITAN Ada", "RTX TITAN", 4},
    {"NVIDIA GeForce GTX 775M", "GTX 775M", 2},
    {"NVIDIA GeForce 940A", "GeForce 940A", 1},
    {"NVIDIA GeForce 910M", "GeForce 910M", 1},
    {"NVIDIA GeForce GT 1010", "GT 1010", 1},
    {"NVIDIA GeForce 810M", "GeForce 810M", 1},
    {"NVIDIA GeForce 710A", "GeForce 710A", 1},
    {"NVIDIA GeForce 705M", "GeForce 705M", 1},
    {"NVIDIA GeForce 605", "GeForce 605", 1},
    {"NVIDIA GeForce 410M", "GeForce 4", 1},
    {"NVIDIA GeForce 505", "GeForce 5", 1},
    {"NVIDIA GeForce 8200", "GeForce 8", 1},
    {"NVIDIA GeForce 9200", "GeForce 9", 1},
    {"NVIDIA GeForce 256", "GeForce 256", 0},
    {"NVIDIA GeForce 210", "GeForce 2", 1},
    {"NVIDIA GeForce 315M", "GeForce 3", 1},
    {"NVIDIA GeForce G 100", "GeForce G 1", 1},
    {"NVIDIA GeForce G102M", "GeForce G1", 1},
    {"NVIDIA GeForce G210M", "GeForce G2", 1},
    {"NVIDIA GeForce GT 120 Mac Edition", "GT 1", 1},
    {"NVIDIA GeForce GT 220", "GT 2", 1},
    {"NVIDIA GeForce GT 320M", "GT 3", 1},
    {"NVIDIA GeForce GTS 150M", "GTS 1", 1},
    {"NVIDIA GeForce GTS 250", "GTS 2", 1},
    {"NVIDIA GeForce GTS 350M", "GTS 3", 1},
    {"NVIDIA GeForce GTX 260", "GTX 2", 1},
    {"NVIDIA ION 2", "NVIDIA ION", 1},
    {"NVIDIA Quadro GV100", "Quadro GV100", 4},
    {"NVIDIA Quadro 1000M", "Quadro 1", 1},
    {"NVIDIA Quadro 2000M", "Quadro 2", 1},
    {"NVIDIA Quadro 3000M", "Quadro 3", 1},
    {"NVIDIA Quadro 4000M", "Quadro 4", 1},
    {"NVIDIA Quadro 5000M", "Quadro 5", 1},
    {"NVIDIA Quadro 6000", "Quadro 6", 1},
    {"NVIDIA Quadro 7000", "Quadro 7", 1},
    {"NVIDIA Quadro FX 1600M", "Quadro FX 16", 1},
    {"NVIDIA Quadro FX 1700M", "Quadro FX 17", 1},
    {"NVIDIA Quadro FX 1800M", "Quadro FX 18", 1},
    {"NVIDIA Quadro FX 2700M", "Quadro FX 27", 1},
    {"NVIDIA Quadro FX 2800M", "Quadro FX 28", 1},
    {"NVIDIA Quadro FX 3600M", "Quadro FX 36", 1},
    {"NVIDIA Quadro FX 370 LP", "Quadro FX 37", 1},
    {"NVIDIA Quadro FX 380 LP", "Quadro FX 38", 1},
    {"NVIDIA Quadro FX 4600", "Quadro FX 46", 1},
    {"NVIDIA Quadro FX 4700 X2", "Quadro FX 47", 1},
    {"NVIDIA Quadro FX 4800", "Quadro FX 48", 1},
    {"NVIDIA Quadro FX 5600", "Quadro FX 5600", 1},
    {"NVIDIA Quadro FX 570M", "Quadro FX 57", 1},
    {"NVIDIA Quadro FX 5800", "Quadro FX 58", 1},
    {"NVIDIA Quadro FX 770M", "Quadro FX 77", 1},
    {"NVIDIA Quadro FX 880M", "Quadro FX 88", 1},
    {"NVIDIA Quadro FX 1000", "Quadro FX", 0},
    {"NVIDIA Quadro CX", "Quadro CX", 1},
    {"NVIDIA Quadro VX 200", "Quadro VX", 1},
    {"NVIDIA Quadro Plex 2200 D2", "Quadro Plex", 1},
    {"NVIDIA Quadro NVS 130M", "Quadro NVS 13", 1},
    {"NVIDIA Quadro NVS 140M", "Quadro NVS 14", 1},
    {"NVIDIA Quadro NVS 150M", "Quadro NVS 15", 1},
    {"NVIDIA Quadro NVS 160M", "Quadro NVS 16", 1},
    {"NVIDIA Quadro NVS 290", "Quadro NVS 29", 1},
    {"NVIDIA Quadro NVS 4200M", "Quadro NVS 4", 1},
    {"NVIDIA Quadro NVS 110M/GeForce Go 7300", "Quadro NVS", 0},
    {"NVIDIA NVS 1000", "NVIDIA NVS", 1},
    {"NVIDIA L16", "NVIDIA L16", 4},
    {"NVIDIA A800 40GB PCIe", "A800", 0},
    {"NVIDIA A30 PCIe", "NVIDIA A30", 0},
    {"NVIDIA H800 PCIe", "NVIDIA H800", 0},
    {"NVIDIA PG506-232", "PG506", 0},
    {"NVIDIA Ampere A10", "Ampere A10", 4},
    {"NVIDIA T4G", "NVIDIA T4G", 4},
    {"NVIDIA Tesla C1060 / M1060", "Tesla C", 0},
    {"NVIDIA Tesla T20 Processor", "Tesla T20", 0},
    {"NVIDIA Tesla Stella SXM", "Tesla Stella", 0},
    {"NVIDIA GeForce K340 USM", "GeForce K340", 1},
    {"NVIDIA P102-100", "NVIDIA P10", 4},
    {"NVIDIA CMP 170HX", "CMP 170HX", 0},
    {"NVIDIA CMP 30HX", "NVIDIA CMP", 4},
    {"NVK GK110", "NVK GK110", 4},
    {"NVK GK104", "NVK GK104", 2},
    {"NVK GK106", "NVK GK106", 2},
    {"NVK GK107", "NVK GK", 1},
    {"NVIDIA GeForce 6200", "GeForce 6", 0},
    {"NVIDIA GeForce 7600 GT", "GeForce 7", 0},
    {"NVIDIA GeForce Go 7300", "GeForce Go", 0},
    {"NVIDIA GeForce FX 5200", "GeForce FX", 0},
    {"NVIDIA GeForce PCX 4300", "GeForce PCX", 0},
    {"NVIDIA GeForce4 MX 460", "GeForce4", 0},
    {"NVIDIA GeForce3", "GeForce3", 0},
    {"NVIDIA GeForce2 GTS/GeForce2 Pro", "GeForce2", 0},
    {"NVIDIA RIVA 128", "RIVA", 0},
    {"NVIDIA Riva 128ZX", "Riva", 0},
    {"NVIDIA Aladdin TNT2 IGP", "TNT2", 0},
    {"NVIDIA Vanta / Vanta LT", "Vanta", 0},
    {"NVIDIA NV1 Series", "NV1 Series", 0},
    {"NVIDIA STG2000X-B Series", "STG2000", 0},
    {"NVIDIA Quadro4 380 XGL", "Quadro4", 0},
    {"NVIDIA Quadro2 MXR/EX/Go", "Quadro2", 0},
    {"NVIDIA Quadro DCC", "Quadro DCC", 0},
    {"NVIDIA nForce 630i", "nForce", 0},
    {"NVIDIA XGPU", "XGPU", 0},
    {"NVIDIA D9M-10", "D9M-", 0},
    {"NVIDIA N14P-GS", "N14P-", 0},
    {"NVIDIA PG189 SKU600", "PG189", 0},
    {"NVIDIA HICx16 + Graphics", "HICx16", 0},
    {"NVIDIA Quadro PCI-E Series", "Quadro PCI-E", 0},
    {"NVIDIA Quadro", "Quadro", 0},
    {"AMD Radeon Pro 465", "Radeon Pro 465", 3},
    {"AMD Radeon Pro Duo", "Radeon Pro Duo", 4},
    {"AMD Radeon Pro SSG", "Radeon Pro SSG", 4},
    {"AMD Radeon Pro VII", "Radeon Pro VII", 4},
    {"AMD Radeon Pro Series", "Radeon Pro Series", 3},
    {"AMD Radeon FirePro W9100", "FirePro W9100", 3},
    {"AMD Radeon FirePro W8100", "FirePro W8100", 3},
    {"AMD FirePro W7100", "FirePro W7100", 3},
    {"AMD FirePro W9000", "FirePro W9000", 2},
    {"AMD FirePro W8000", "FirePro W8000", 2},
    {"AMD FirePro W5100", "FirePro W5100", 2},
    {"AMD FirePro W2100", "FirePro W", 1},
    {"AMD FirePro S7100X", "FirePro S7", 3},
    {"AMD FirePro S9300 x2", "FirePro S9300", 4},
    {"ATI FirePro V (FireGL V) Graphics Adapter", "FirePro V", 1},
    {"AMD Radeon Pro V320", "Pro V320", 4},
    {"AMD Radeon Pro V5300X", "Pro V5300X", 3},
    {"AMD Radeon Pro V7300X", "Pro V7300X", 4},
    {"AMD Radeon Pro V7350x2", "Pro V7350", 4},
    {"AMD Instinct MI250X", "Instinct MI250", 0},
    {"AMD Radeon E9550", "Radeon E955", 4},
    {"AMD Radeon E9560 / E9565 Graphics", "Radeon E956", 4},
    {"AMD Radeon E9260 Graphics", "Radeon E9260", 3},
    {"AMD Radeon E9390 Graphics", "Radeon E9390", 3},
    {"AMD Embedded Radeon E9170 Series", "Radeon E917", 2},
    {"AMD Radeon E8860", "Radeon E8860", 1},
    {"AMD Radeon E1 Graphics", "Radeon E1 Graphics", 1},
    {"AMD Radeon R1E Graphics", "R1E Graphics", 1},
    {"AMD Radeon R2E Graphics", "R2E Graphics", 1},
    {"AMD Radeon R3E Graphics", "R3E Graphics", 1},
    {"AMD Radeon R4E Graphics", "R4E Graphics", 1},
    {"AMD Radeon R5E Graphics", "R5E Graphics", 1},
    {"AMD Radeon R6E Graphics", "R6E Graphics", 1},
    {"AMD Radeon R7E Graphics", "R7E Graphics", 1},
    {"AMD Ryzen Embedded R1102G with Radeon Vega Gfx", "Ryzen Embedded R1", 1},
    {"AMD Ryzen Embedded V1202B with Radeon Vega Gfx", "Ryzen Embedded V1202B", 1},
    {"AMD Ryzen Embedded V1605B with Radeon Vega Gfx", "Ryzen Embedded V1", 2},
    {"AMD Radeon 500 Series", "Radeon 500 Series", 1},
    {"AMD Radeon RX Series", "Radeon RX Series", 3},
    {"AMD Radeon RX Graphics", "Radeon RX Graphics", 3},
    {"AMD Radeon R7 Series / HD 9000 Series", "R7 Series", 1},
    {"AMD Radeon Series", "AMD Radeon Series", 1},
    {"AMD Radeon RX P30PH", "RX P30PH", 4},
    {"AMD Radeon 7700M Series", "Radeon 7700M", 1},
    {"AMD Radeon 7800M Series", "Radeon 7800M", 1},
    {"ATI Radeon HD 3200 Graphics", "Radeon HD 3", 1},
    {"ATI Mobility Radeon HD 2350", "Radeon HD 2", 1},
    {"AMD Radeon Vega 1 Graphics", "Vega 1 Graphics", 1},
    {"AMD Radeon Graphics (RADV NAVI48)", "RADV NAVI4", 4},
    {"AMD Radeon Graphics (RADV GFX1201)", "RADV GFX12", 4},
    {"AMD Radeon Graphics (RADV NAVI31)", "RADV NAVI3", 4},
    {"AMD Radeon Graphics (RADV NAVI24)", "RADV NAVI24", 3},
    {"AMD Radeon Graphics (RADV NAVI22)", "RADV NAVI2", 4},
    {"AMD Radeon Graphics (RADV NAVI14)", "RADV NAVI1", 4},
    {"AMD Radeon Graphics (RADV VEGA12)", "RADV VEGA12", 3},
    {"AMD Radeon Graphics (RADV VEGAM)", "RADV VEGAM", 3},
    {"AMD Radeon Graphics (RADV VEGA10)", "RADV VEGA", 4},
    {"AMD Radeon Graphics (RADV POLARIS10)", "RADV POLARIS10", 4},
    {"AMD Radeon Graphics (RADV FIJI)", "RADV FIJI", 4},
    {"AMD Radeon Graphics (RADV TONGA)", "RADV TONGA", 3},
    {"AMD Radeon Graphics (RADV HAWAII)", "RADV HAWAII", 3},
    {"AMD Radeon Graphics (RADV POLARIS11)", "RADV POLARIS11", 2},
    {"AMD Radeon Graphics (RADV TAHITI)", "RADV TAHITI", 2},
    {"AMD Radeon Graphics (RADV POLARIS12)", "RADV POLARIS12", 1},
    {"AMD Radeon Graphics (RADV PITCAIRN)", "RADV PITCAIRN", 1},
    {"AMD Radeon Graphics (RADV BONAIRE)", "RADV BONAIRE", 1},
    {"AMD Radeon Graphics (RADV VERDE)", "RADV VERDE", 1},
    {"AMD Radeon Graphics (RADV OLAND)", "RADV OLAND", 1},
    {"AMD Radeon Graphics (RADV HAINAN)", "RADV HAINAN", 1},
    {"AMD Radeon Graphics (RADV ICELAND)", "RADV ICELAND", 1},
    {"AMD Radeon Graphics (RADV KAVERI)", "RADV KAVERI", 1},
    {"AMD Radeon Graphics (RADV KABINI)", "RADV KABINI", 1},
    {"AMD Radeon Graphics (RADV MULLINS)", "RADV MULLINS", 1},
    {"AMD Radeon Graphics (RADV CARRIZO)", "RADV CARRIZO", 1},
    {"AMD Radeon Graphics (RADV STONEY)", "RADV STONEY", 1},
    {"AMD Radeon Graphics (RADV ARCTURUS)", "RADV ARCTURUS", 0},
    {"AMD Radeon Graphics (RADV ALDEBARAN)", "RADV ALDEBARAN", 0},
    {"ATI RADEON 7200 SERIES", "ATI RADEON", 0},
    {"ATI Radeon 9500", "ATI Radeon 9", 0},
    {"ATI Radeon X700 SE", "Radeon X", 0},
    {"ATI Rage Fury", "ATI Rage", 0},
    {"AMD TDC-235", "AMD TDC-", 0},
    {"Intel(R) G45/G43", "Intel(R) G4", 1},
    {"Intel(R) Q45/Q43", "Intel(R) Q45", 1},
    {"Intel(R) B43", "Intel(R) B43", 1},
    {"Mobile Intel(R) GM45 Express Chipset Family", "GM45", 1},
    {"Intel(R) Integrated Graphics Device", "Integrated Graphics Device", 1},
    {"Intel(R) 965Q", "Intel(R) 965", 0},
    {"Intel(R) 946GZ", "Intel(R) 946GZ", 0},
    {"Intel(R) G33", "Intel(R) G33", 0},
    {"Intel(R) Q33", "Intel(R) Q33", 0},
    {"Intel(R) Q35", "Intel(R) Q35", 0},
    {"Intel(R) 945G", "Intel(R) 945G", 0},
    {"Mobile Intel(R) 915GM/GMS,910GML Express Chipset Family", "915GM", 0},
    {"Intel(R) E7221G", "E7221G", 0},
    {"Intel(R) 82830M Graphics Controller", "Intel(R) 8", 0},
    {"Intel(R) IGD", "Intel(R) IGD", 0},
    {"Qualcomm(R) Adreno(TM) X2-90 GPU", "X2-90", 4},
    {"Qualcomm(R) Adreno(TM) X2-85 GPU", "X2-85", 4},
    {"Turnip Adreno (TM) 740", "Adreno (TM) 7", 2},
    {"Apple M1", "Apple M", 3},
    {"NVIDIA GeForce 8800 GTX", "GeForce 8", 1},
    {"NVIDIA GeForce GTX 285", "GTX 2", 1},
    {"NVIDIA GeForce 7800 GT", "GeForce 7", 0},
    {"NVIDIA P106-100", "NVIDIA P10", 4},
    {"Apple M2 Pro", "Apple M", 3},
    {"AMD Radeon RX 580 Series (RADV POLARIS10)", "RX 580", 4},

    // virtual adapters and software renderers are unidentified on purpose
    {"Microsoft Basic Render Driver", "Microsoft Basic", 0},
    {"Microsoft Basic Display Adapter", "Microsoft Basic", 0},
    {"VMware SVGA 3D", "VMware SVGA", 0},
    {"VMware SVGA 3D (Microsoft Corporation - WDDM)", "VMware SVGA", 0},
    {"VirtualBox Graphics Adapter (WDDM)", "VirtualBox", 0},
    {"Parallels Display Adapter (WDDM)", "Parallels Display", 0},
    {"Red Hat QXL controller", "Red Hat QXL", 0},
    {"Red Hat VirtIO GPU DOD controller", "Red Hat VirtIO", 0},
    {"Red Hat VirtIO GPU", "Red Hat VirtIO", 0},
    {"Microsoft Hyper-V Video", "Microsoft Hyper-V", 0},
    {"Microsoft Remote Display Adapter", "Microsoft Remote Display", 0},
    {"Citrix Indirect Display Adapter", "Citrix Indirect Display", 0},
    {"llvmpipe (LLVM 15.0.6, 256 bits)", "llvmpipe", 0},
    {"SwiftShader Device (Subzero)", "SwiftShader", 0},
    // ... unless they pass the host's card through by its name
    {"Virtio-GPU Venus (NVIDIA GeForce RTX 3060)", "GeForce RTX", 4},
    {"Virtio-GPU Venus (Intel(R) UHD Graphics 620 (KBL GT2))", "Intel(R) UHD Graphics", 1},
};

std::string LineName(const char* line)
{
    return line ? line : "(no line)";
}

// A line that catches another family's names would decide them here, by
// luck at the right level or not.
TEST(GpuLevelTableTest, EachSpellingIsDecidedByTheLineOfItsFamily)
{
    const std::vector<GpuLevelRule> table = SampleTable();
    ASSERT_FALSE(table.empty());
    for (const Spelling& spelling : spellings) {
        const GpuLevelRule* rule = FirstMatchingRule(spelling.name, table);
        EXPECT_EQ(rule ? rule->fragment : LineName(nullptr), LineName(spelling.line)) << spelling.name;
        EXPECT_EQ(ClassifyGpuDescription(spelling.name, table), spelling.level) << spelling.name;
    }
}

TEST(GpuLevelTableTest, EveryLineDecidesARealSpelling)
{
    for (const GpuLevelRule& rule : SampleTable()) {
        bool spelt = false;
        for (const Spelling& spelling : spellings)
            spelt = spelt || (spelling.line && rule.fragment == spelling.line);
        EXPECT_TRUE(spelt) << rule.fragment << " has no spelling";
    }
}

TEST(GpuLevelTableTest, TheTableKeepsTheBuiltInLevelsButItsCorrections)
{
    for (const Spelling& spelling : spellings) {
        QualityLevel builtIn = ClassifyGpuDescription(spelling.name);
        if (builtIn == 0)
            continue;
        if (IsCorrection(spelling.line)) {
            EXPECT_NE(spelling.level, builtIn) << spelling.name << " is no correction";
        } else {
            EXPECT_EQ(spelling.level, builtIn) << spelling.name;
        }
    }
}

// A line whose fragment contains the fragment of a line above it could never
// decide; one that a built-in rule catches decides that rule's names too.
TEST(GpuLevelTableTest, NoSampleLineIsCaughtByALineAboveOrChangesABuiltInRule)
{
    const std::vector<GpuLevelRule> table = SampleTable();
    for (size_t i = 0; i < table.size(); ++i) {
        QualityLevel builtIn = ClassifyGpuDescription(table[i].fragment);
        if (builtIn != 0 && !IsCorrection(table[i].fragment.c_str())) {
            EXPECT_EQ(table[i].level, builtIn) << table[i].fragment;
        }
        for (size_t above = 0; above < i; ++above) {
            EXPECT_EQ(table[i].fragment.find(table[above].fragment), std::string::npos)
                << table[above].fragment << " catches " << table[i].fragment;
        }
    }
}

// Every graphics name of the device lists that the platform keeps (Wine's
// card database, libdrm's amdgpu.ids, NVIDIA's names in pci.ids), as the build
// gathered them from this machine (tests/device_list_names.py), is rated by a
// line or a built-in rule, or named "not identified" on purpose by a line of
// level 0.
TEST(GpuLevelTableTest, EveryNameOfThePlatformsDeviceListsIsRatedOrUnidentifiedOnPurpose)
{
    const std::vector<GpuLevelRule> table = SampleTable();
    std::istringstream lines(test::ReadFileBytes(test::WinePath(DEVICE_LIST_NAMES)));
    std::map<std::string, int> names;
    std::map<std::string, std::vector<std::string>> unrated;
    for (std::string line; std::getline(lines, line);) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::string list = line.substr(0, tab);
        std::string name = line.substr(tab + 1);
        ASSERT_NE(list, "missing") << name << " is not installed: tools/install-deps.sh installs it";
        ++names[list];
        if (!FirstMatchingRule(name, table) && ClassifyGpuDescription(name) == 0)
            unrated[list].push_back(name);
    }
    for (const char* list : {"wined3d", "amdgpu.ids", "pci.ids"})
        EXPECT_GE(names[list], 200) << list << " gave too few names: has its format changed?";
    for (const auto& [list, missed] : unrated) {
        std::string shown;
        for (const std::string& name : missed)
            shown += "\n  " + name;
        ADD_FAILURE() << missed.size() << " of the " << names[list] << " names of " << list
                      << " are rated by no line and no built-in rule:" << shown;
    }
}

class GpuLevelFileTest : public testing::Test {
protected:
    QualityLevel LevelFromFile(const char* description) const
    {
        return ClassifyGpuDescription(description, ReadGpuLevelTable(path));
    }
    std::wstring path = test::ScratchFolder() + L"GpuLevels.ini";
};

TEST_F(GpuLevelFileTest, OnlyLevelsLinesCountInFileOrder)
{
    test::WriteFileBytes(path, "; cards\r\n[Other]\r\nRTX 2060=1\r\n\r\n[Levels]\r\n; RTX 2060=1\r\n\r\n"
                               "RTX 2060 SUPER=3\r\nRTX 2060=4\r\nRTX 2060=2\r\n[More]\r\nRadeon=2\r\n");
    EXPECT_EQ(LevelFromFile("NVIDIA GeForce RTX 2060"), 4u);
    EXPECT_EQ(LevelFromFile("NVIDIA GeForce RTX 2060 SUPER"), 3u);
    EXPECT_EQ(LevelFromFile("AMD Radeon RX 7600"), 0u);
}

TEST_F(GpuLevelFileTest, MissingOrUnreadableFilesGiveNoRules)
{
    EXPECT_TRUE(ReadGpuLevelTable(path).empty());
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_TRUE(ReadGpuLevelTable(path).empty());
}

// A missing table leaves the rating to the built-in rules; one that is there
// and cannot be read is not taken as missing.
TEST_F(GpuLevelFileTest, OnlyATableThatIsThereAndCannotBeReadIsUnreadable)
{
    EXPECT_TRUE(WaitForLevelTable(path));
    EXPECT_TRUE(WaitForLevelTable(test::ScratchFolder() + L"no folder\\GpuLevels.ini"));
    test::WriteFileBytes(path, "[Levels]\r\nRTX=4\r\n");
    EXPECT_TRUE(WaitForLevelTable(path));
    {
        test::FileHeldOpen held(path);
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(WaitForLevelTable(path));
    }
    EXPECT_TRUE(WaitForLevelTable(path));
    test::RemoveFile(path);
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    EXPECT_FALSE(WaitForLevelTable(path));
}

// An updater or a scanner that holds the table for a moment is waited for.
TEST_F(GpuLevelFileTest, ATableHeldForAMomentIsWaitedFor)
{
    test::WriteFileBytes(path, "[Levels]\r\nRTX=4\r\n");
    test::FileHeldOpen held(path);
    ASSERT_TRUE(held.Held());
    std::thread release([&held] {
        Sleep(100);
        held.Release();
    });
    EXPECT_TRUE(WaitForLevelTable(path));
    release.join();
    EXPECT_EQ(LevelFromFile("NVIDIA GeForce RTX 2060"), 4u);
}

TEST_F(GpuLevelFileTest, GarbageLinesAreSkippedAndTheRestWorks)
{
    std::string garbage("[Levels]\r\n\x80\xFF\x01=\x02\r\n=4\r\n==\r\nRTX=00\r\nRTX=5\r\nRTX=-1\r\nRTX=text\r\n"
                        "no equals sign\r\n[\r\n]]=3\r\n");
    garbage += std::string(300, 'X') + "=4\r\nRTX 2060=4\r\n";
    test::WriteFileBytes(path, garbage);
    EXPECT_EQ(LevelFromFile("NVIDIA GeForce RTX 2060"), 4u);
    EXPECT_EQ(LevelFromFile("Matrox G200eR"), 0u);
}

TEST_F(GpuLevelFileTest, LargeFileIsReadToItsLastLine)
{
    std::string big = "[Levels]\r\n";
    while (big.size() < 1024 * 1024)
        big += "Some Card That Nobody Has " + std::to_string(big.size()) + "=2\r\n";
    big += "RTX 2060=4\r\n";
    test::WriteFileBytes(path, big);
    EXPECT_EQ(LevelFromFile("NVIDIA GeForce RTX 2060"), 4u);
}

TEST_F(GpuLevelFileTest, Utf16FileWithItsMarkIsRead)
{
    std::wstring text = L"\xFEFF[Levels]\r\nRTX 2060=4\r\n\xE9l\xE8ve=3\r\n";
    test::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)));
    EXPECT_EQ(LevelFromFile("NVIDIA GeForce RTX 2060"), 4u);
    EXPECT_EQ(LevelFromFile("Carte \xE9l\xE8ve"), 3u);
}

TEST(ClassifyGpuTest, WithoutDirect3DTheCardIsUnidentified)
{
    CloseGraphicsAccess();
    EXPECT_EQ(ClassifyGpu(), 0u);
}

}  // namespace
