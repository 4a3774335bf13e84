// The card's quality level from its name: the rule table in its order.
#include "hardware/hardware.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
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

// New cards that the built-in rules leave at 0 and the sample table rates.
bool RatedByTheSampleTable(const char* description)
{
    const std::string ratedByTable[] = {"NVIDIA GeForce GTX 1050", "NVIDIA GeForce GTX 1050 Ti", "Intel(R) UHD Graphics 630"};
    for (const std::string& name : ratedByTable) {
        if (name == description)
            return true;
    }
    return false;
}

class ClassifyGpuDescriptionTest : public testing::TestWithParam<GpuCase> {};

TEST_P(ClassifyGpuDescriptionTest, GivesTheFirstMatchingRulesLevel)
{
    EXPECT_EQ(ClassifyGpuDescription(GetParam().description), GetParam().level) << GetParam().description;
}

TEST_P(ClassifyGpuDescriptionTest, TheSampleTableChangesOnlyNewCards)
{
    static const std::vector<GpuLevelRule> table = SampleTable();
    ASSERT_FALSE(table.empty());
    if (RatedByTheSampleTable(GetParam().description))
        EXPECT_NE(ClassifyGpuDescription(GetParam().description, table), 0u) << GetParam().description;
    else
        EXPECT_EQ(ClassifyGpuDescription(GetParam().description, table), GetParam().level) << GetParam().description;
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

TEST(GpuLevelTableTest, BuiltInRulesFirstThenTheFirstMatchingUsableLine)
{
    const std::wstring longFragment(300, L'X');
    const std::string longName = "NVIDIA GeForce RTX 2060 " + std::string(300, 'X');
    const TableCase cases[] = {
        {"built-in rule wins", "NVIDIA GeForce GTX 960M", {L"GTX 960M=1"}, 4},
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
         {L"RTX=0", L"RTX=5", L"RTX=-1", L"RTX=High", L"RTX=", L"RTX=4x", L"RTX=04", L"RTX=3=3", L"RTX 2060=2"}, 2},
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

void ExpectSampleTableLevels(const std::vector<GpuCase>& cases)
{
    const std::vector<GpuLevelRule> table = SampleTable();
    for (const GpuCase& c : cases)
        EXPECT_EQ(ClassifyGpuDescription(c.description, table), c.level) << c.description;
}

TEST(GpuLevelTableTest, SampleTableRatesTheNamesThatDriversAndWineReport)
{
    ExpectSampleTableLevels({
        // Wine's card database
        {"NVIDIA GeForce RTX 2060", 4},
        {"NVIDIA GeForce GTX 1050 Ti", 4},
        {"Radeon RX 5700 / 5700 XT", 4},
        {"Radeon RX 5500M", 4},
        {"Radeon RX 6800/6800 XT / 6900 XT", 4},
        {"Radeon RX Vega", 4},
        {"Radeon RX Vega 20", 3},
        {"AMD Radeon(TM) Vega 10 Mobile Graphics", 2},
        {"AMD VANGOGH", 3},
        {"AMD Radeon(TM) Graphics", 1},
        {"Intel(R) UHD Graphics 620", 1},
        // the vendors' drivers
        {"NVIDIA GeForce GTX 1050", 3},
        {"NVIDIA GeForce GTX 1050 with Max-Q Design", 3},
        {"NVIDIA GeForce GTX 1630", 3},
        {"NVIDIA GeForce GTX 1650 SUPER", 4},
        {"NVIDIA GeForce GTX 1660 Ti", 4},
        {"NVIDIA GeForce GT 1030", 2},
        {"NVIDIA GeForce RTX 2050", 4},
        {"NVIDIA GeForce RTX 3060 Laptop GPU", 4},
        {"NVIDIA GeForce RTX 4090", 4},
        {"NVIDIA GeForce RTX 5070 Ti", 4},
        {"NVIDIA TITAN X (Pascal)", 4},
        {"NVIDIA TITAN RTX", 4},
        {"NVIDIA GeForce MX450", 3},
        {"NVIDIA GeForce MX250", 2},
        {"NVIDIA GeForce MX130", 1},
        {"NVIDIA RTX A4000", 4},
        {"NVIDIA RTX 4000 Ada Generation", 4},
        {"Quadro RTX 5000", 4},
        {"Quadro P6000", 4},
        {"Quadro P4000", 4},
        {"Quadro P1000", 3},
        {"Quadro P600", 2},
        {"Quadro P400", 1},
        {"NVIDIA T1000 8GB", 4},
        {"NVIDIA T400 4GB", 2},
        {"Radeon RX 580 Series", 4},
        {"Radeon RX 560 Series", 3},
        {"Radeon RX 550 Series", 2},
        {"AMD Radeon RX 5500 XT", 4},
        {"AMD Radeon RX 5600 XT", 4},
        {"AMD Radeon RX 640", 2},
        {"AMD Radeon RX 6300", 3},
        {"AMD Radeon RX 6400", 4},
        {"AMD Radeon RX 7900 XTX", 4},
        {"AMD Radeon RX 9070 XT", 4},
        {"AMD Radeon VII", 4},
        {"Radeon RX Vega M GL Graphics", 3},
        {"Radeon Pro Vega 56", 4},
        {"AMD Radeon(TM) Vega 8 Graphics", 2},
        {"AMD Radeon(TM) Vega 3 Graphics", 1},
        {"AMD Radeon(TM) 680M", 4},
        {"AMD Radeon 780M Graphics", 4},
        {"AMD Radeon 890M Graphics", 4},
        {"AMD Radeon(TM) 760M", 3},
        {"AMD Radeon 740M Graphics", 2},
        {"AMD Custom GPU 0405", 3},
        {"AMD Custom GPU 0932", 3},
        {"Intel(R) Arc(TM) A770 Graphics", 4},
        {"Intel(R) Arc(TM) A310 LP Graphics", 3},
        {"Intel(R) Arc(TM) B580 Graphics", 4},
        {"Intel(R) Arc(TM) 140V GPU (16GB)", 4},
        {"Intel(R) Arc(TM) Graphics", 3},
        {"Intel(R) Iris(R) Xe Graphics", 2},
        {"Intel(R) UHD Graphics 770", 1},
        // DXVK: the names of the Vulkan drivers
        {"AMD Custom GPU 0405 (RADV VANGOGH)", 3},
        {"AMD Radeon RX 6700 XT (RADV NAVI22)", 4},
        {"Intel(R) Arc(tm) A750 Graphics (DG2)", 4},
        {"Intel(R) Xe Graphics (TGL GT2)", 2},
        // the built-in rules still win for the cards that they know
        {"NVIDIA GeForce GTX 680M", 3},
        {"NVIDIA GeForce GTX 780M", 4},
        // other cards of similar names: the GeForce GT 740M is no Radeon 740M
        {"NVIDIA GeForce GT 740M", 1},
        {"NVIDIA GeForce GTX TITAN Black", 0},
    });
}

// Cards of 2012-2026 that the table once left at 0 or rated by a shorter line,
// as the drivers spell them.
TEST(GpuLevelTableTest, SampleTableRatesTheCardsPlayersOwnToday)
{
    ExpectSampleTableLevels({
        // NVIDIA's drivers
        {"NVIDIA GeForce GTX 965M", 3},
        {"NVIDIA GeForce GTX 765M", 2},
        {"NVIDIA GeForce GT 730", 1},
        {"NVIDIA GeForce GT 710", 1},
        {"NVIDIA GeForce 940MX", 1},
        {"NVIDIA GeForce 920MX", 1},
        {"NVIDIA RTX PRO 6000 Blackwell Workstation Edition", 4},
        {"NVIDIA RTX PRO 4000 Blackwell", 4},
        {"NVIDIA RTX PRO 500 Blackwell Generation Laptop GPU", 4},
        {"Tesla T4", 4},
        {"NVIDIA Tesla T4", 4},
        // libdrm's amdgpu.ids, AMD's device table and Windows drivers
        {"AMD Radeon 860M Graphics", 3},
        {"AMD Radeon(TM) 860M Graphics", 3},
        {"AMD Radeon 840M Graphics", 2},
        {"AMD Radeon(TM) 840M Graphics", 2},
        {"AMD Radeon 820M Graphics", 1},
        {"Radeon 8060S Graphics", 4},
        {"AMD Radeon 8060S Graphics", 4},
        {"Radeon 8050S Graphics", 4},
        {"Radeon 8040S Graphics", 4},
        {"AMD Radeon 520", 1},
        {"AMD Radeon 530 Series", 1},
        {"AMD Radeon 540", 1},
        {"AMD Radeon 540X Series", 1},
        {"AMD Radeon 550 Series", 1},
        {"AMD Radeon 550X Series", 1},
        {"AMD Radeon R5 Graphics", 1},
        {"AMD Radeon R7 Graphics", 1},
        {"AMD Radeon Pro 5500M", 4},
        {"AMD Radeon Pro 5600M", 4},
        {"Radeon Pro 560X", 3},
        {"AMD Radeon 6550S", 4},
        // RADV through DXVK
        {"Radeon 8060S Graphics (RADV GFX1151)", 4},
        {"AMD Radeon Graphics (RADV GFX1151)", 4},
        {"AMD Ryzen 5 7600X 6-Core Processor (RADV RAPHAEL_MENDOCINO)", 1},
        {"AMD Radeon Graphics (RADV REMBRANDT)", 3},
        {"AMD Radeon Graphics (RADV GFX1103_R1)", 2},
        {"AMD Radeon Graphics (RADV RENOIR)", 1},
        // Intel's Windows drivers
        {"Intel(R) Graphics", 2},
        {"Intel(R) Iris(R) Pro Graphics 580", 2},
        {"Intel(R) Iris(R) Graphics 540", 1},
        {"Intel(R) Arc(TM) 140T GPU (16GB)", 3},
        {"Intel(R) Arc(TM) 130T GPU (16GB)", 3},
        // Mesa's Intel device table through ANV and DXVK
        {"Intel(R) Graphics (ADL GT2)", 1},
        {"Intel(R) Graphics (RPL-S)", 1},
        {"Intel(R) Graphics (MTL)", 2},
        {"Intel(R) Graphics (ARL)", 2},
        {"Intel(R) Graphics (LNL)", 3},
        {"Intel(R) Graphics (BMG G21)", 4},
        {"Intel(R) Graphics (BMG G31)", 4},
        {"Intel(R) Graphics (DG2)", 3},
        {"Intel(R) Arc(tm) Pro A40/A50 Graphics (DG2)", 4},
        // the Steam Deck under each of its names
        {"AMD Custom GPU 0405", 3},
        {"AMD Custom GPU 0932", 3},
        {"AMD VANGOGH", 3},
        {"AMD Custom GPU 0405 (RADV VANGOGH)", 3},
        {"AMD Custom GPU 0932 (RADV VANGOGH)", 3},
        {"AMD Radeon Graphics (RADV VANGOGH)", 3},
        // a name that carries two lines' fragments gets the more specific one
        {"AMD Radeon 780M Graphics (RADV GFX1103_R1)", 4},
        {"AMD Radeon 680M (RADV REMBRANDT)", 4},
        {"AMD Radeon Vega 8 Graphics (RADV RAVEN)", 2},
        {"Intel(R) Arc(tm) Graphics (MTL)", 3},
        {"Intel(R) Iris(R) Xe Graphics (ADL GT2)", 2},
        {"Intel(R) Iris(R) Xe MAX Graphics (DG1)", 3},
        {"Intel(R) UHD Graphics 770 (ADL-S GT1)", 1},
        {"Intel(R) Iris(R) Pro Graphics 580 (SKL GT4)", 2},
        {"Intel(R) Graphics Media Accelerator 3600 Series", 1},
    });
}

// A line whose fragment contains the fragment of a line above it, or of a
// built-in rule, could never decide.
TEST(GpuLevelTableTest, NoSampleLineIsCaughtByALineAboveOrABuiltInRule)
{
    const std::vector<GpuLevelRule> table = SampleTable();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(ClassifyGpuDescription(table[i].fragment), 0u) << table[i].fragment;
        for (size_t above = 0; above < i; ++above) {
            EXPECT_EQ(table[i].fragment.find(table[above].fragment), std::string::npos)
                << table[above].fragment << " catches " << table[i].fragment;
        }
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

TEST_F(GpuLevelFileTest, GarbageLinesAreSkippedAndTheRestWorks)
{
    std::string garbage("[Levels]\r\n\x80\xFF\x01=\x02\r\n=4\r\n==\r\nRTX=0\r\nRTX=5\r\nRTX=-1\r\nRTX=text\r\n"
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
