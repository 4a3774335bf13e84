// The advanced settings model: level search, load rules and the 32-key save.
#include "advanced/advanced.h"
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

template <typename Input>
struct LevelCase {
    Input input;
    unsigned level;
};

struct Pair {
    unsigned first;
    unsigned second;
};

TEST(LevelSearchTest, ShadowQualityNeedsBothKeysAndFallsBackToLow)
{
    const LevelCase<Pair> cases[] = {
        {{1024, 1}, 1}, {{2048, 2}, 2}, {{2048, 4}, 3}, {{4096, 4}, 4},
        {{0, 0}, 1}, {{4096, 2}, 1}, {{1024, 4}, 1}, {{512, 1}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShadowQualityLevel(c.input.first, c.input.second), c.level) << c.input.first << "/" << c.input.second;
}

TEST(LevelSearchTest, ShadowDistanceOf3000IsAlwaysLow)
{
    const LevelCase<float> cases[] = {
        {3000.0f, 1}, {8000.0f, 3}, {10000.0f, 4}, {0.0f, 1}, {3000.5f, 1}, {5000.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShadowDistanceLevel(c.input), c.level) << c.input;
}

TEST(LevelSearchTest, DecalQuantityFallsBackToNone)
{
    const LevelCase<unsigned> cases[] = {{0, 0}, {100, 2}, {1000, 3}, {500, 0}, {35, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DecalQuantityLevel(c.input), c.level) << c.input;
}

TEST(LevelSearchTest, GodraysCompareTheSwitchAndTheQuality)
{
    struct Godrays {
        bool enable;
        unsigned quality;
    };
    const LevelCase<Godrays> cases[] = {
        {{false, 0}, 0}, {{true, 0}, 1}, {{true, 1}, 2}, {{true, 2}, 3}, {{false, 2}, 0}, {{true, 3}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GodraysQualityLevel(c.input.enable, c.input.quality), c.level) << c.input.enable << "/" << c.input.quality;
}

TEST(LevelSearchTest, DistantObjectDetailNeedsTreeAndBlockDistances)
{
    struct Distances {
        float tree;
        float block0;
    };
    const LevelCase<Distances> cases[] = {
        {{12500, 15000}, 1}, {{75000, 20000}, 2}, {{75000, 35000}, 3}, {{75000, 60000}, 4},
        {{0, 0}, 1}, {{75000, 15000}, 1}, {{12500, 60000}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistantObjectDetailLevel(c.input.tree, c.input.block0), c.level) << c.input.tree << "/" << c.input.block0;
}

TEST(LevelSearchTest, ObjectDetailFadeNeverLoadsAsUltra)
{
    const LevelCase<float> cases[] = {
        {4000.0f, 1}, {6000.0f, 2}, {999999.0f, 3}, {0.0f, 1}, {1000000.0f, 1}, {1600.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectDetailFadeLevel(c.input), c.level) << c.input;
}

class AdvancedSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = advancedSettings;
        prefs = test::ScratchFolder() + L"NorgalPrefs.ini";
        SetCurrentSettingsFile(prefs);
    }
    void TearDown() override
    {
        advancedSettings = saved;
        SetCurrentSettingsFile(L"");
    }
    void Load(const std::string& contents)
    {
        test::WriteFileBytes(prefs, contents);
        LoadAdvancedSettings();
    }
    static std::wstring Key(const wchar_t* section, const wchar_t* key) { return ReadIniText(section, key); }

    AdvancedSettings saved;
    std::wstring prefs;
};

TEST_F(AdvancedSettingsTest, EmptyFileLoadsAsFallbacksAndSavesTheirTableValues)
{
    advancedSettings.lensFlare = true;
    advancedSettings.objectFade = 5.0f;
    Load("");
    const AdvancedSettings& a = advancedSettings;
    EXPECT_EQ(a.shadowQuality, 1u);
    EXPECT_EQ(a.shadowDistance, 1u);
    EXPECT_EQ(a.decalQuantity, 0u);
    EXPECT_EQ(a.godraysQuality, 0u);
    EXPECT_EQ(a.distantObjectDetail, 1u);
    EXPECT_EQ(a.objectDetailFade, 1u);
    EXPECT_FALSE(a.screenSpaceReflections || a.ambientOcclusion || a.rainOcclusion || a.improvedSnow || a.lensFlare
                 || a.renderTargets64Bit);
    EXPECT_EQ(a.objectFade, 0.0f);
    EXPECT_EQ(a.actorFade, 0.0f);
    EXPECT_EQ(a.grassFadeDistance, 0.0f);
    EXPECT_EQ(a.itemFade, 0.0f);
    EXPECT_EQ(a.largeRefGridSize, 0u);

    SaveAdvancedSettings();
    // Keys join their sections in the order of the save.
    EXPECT_EQ(test::ReadFileBytes(prefs),
              "[Display]\r\n"
              "iShadowMapResolution=1024\r\n"
              "iNumFocusShadow=1\r\n"
              "fShadowDistance=3000\r\n"
              "bVolumetricLightingEnable=0\r\n"
              "iVolumetricLightingQuality=0\r\n"
              "bScreenSpaceReflectionEnabled=0\r\n"
              "bSAOEnable=0\r\n"
              "bUsePrecipitationOcclusion=0\r\n"
              "bEnableImprovedSnow=0\r\n"
              "bEnableProjecteUVDiffuseNormals=0\r\n"
              "bToggleSparkles=0\r\n"
              "bIBLFEnable=0\r\n"
              "bUse64bitsHDRRenderTarget=0\r\n"
              "fMeshLODLevel1FadeDist=4000\r\n"
              "fMeshLODLevel2FadeDist=1600\r\n"
              "[Decals]\r\n"
              "bDecals=0\r\n"
              "bSkinnedDecals=0\r\n"
              "uMaxDecals=0\r\n"
              "uMaxSkinDecals=0\r\n"
              "iMaxDecalsPerFrame=0\r\n"
              "iMaxSkinDecalsPerFrame=0\r\n"
              "[ImageSpace]\r\n"
              "bLensFlare=0\r\n"
              "[LOD]\r\n"
              "fLODFadeOutMultObjects=0\r\n"
              "fLODFadeOutMultActors=0\r\n"
              "fLODFadeOutMultItems=0\r\n"
              "[Grass]\r\n"
              "fGrassStartFadeDistance=0\r\n"
              "[General]\r\n"
              "uLargeRefLODGridSize=0\r\n"
              "[TerrainManager]\r\n"
              "fTreeLoadDistance=12500\r\n"
              "fBlockLevel0Distance=15000\r\n"
              "fBlockLevel1Distance=25000\r\n"
              "fBlockMaximumDistance=100000\r\n"
              "fSplitDistanceMult=0.5\r\n");
}

TEST_F(AdvancedSettingsTest, LensFlareNeedsBothKeys)
{
    Load("[ImageSpace]\r\nbLensFlare=1\r\n[Display]\r\nbIBLFEnable=0\r\n");
    EXPECT_FALSE(advancedSettings.lensFlare);
    // Kept as the file had it until the check box sets the switch.
    EXPECT_TRUE(SaveAdvancedSettings());
    EXPECT_EQ(Key(L"ImageSpace", L"bLensFlare"), L"1");
    EXPECT_EQ(Key(L"Display", L"bIBLFEnable"), L"0");
    MarkAdvancedFieldChanged(fieldLensFlare);
    EXPECT_TRUE(SaveAdvancedSettings());
    EXPECT_EQ(Key(L"ImageSpace", L"bLensFlare"), L"0");
    EXPECT_EQ(Key(L"Display", L"bIBLFEnable"), L"0");

    Load("[ImageSpace]\r\nbLensFlare=1\r\n[Display]\r\nbIBLFEnable=1\r\n");
    EXPECT_TRUE(advancedSettings.lensFlare);
}

TEST_F(AdvancedSettingsTest, LensFlareAloneRewritesBothOfItsKeys)
{
    struct Case {
        const char* keys;
        bool wanted;
        const wchar_t* text;
    } cases[] = {
        {"[ImageSpace]\r\nbLensFlare=1\r\n[Display]\r\nbIBLFEnable=1\r\n", false, L"0"},
        {"[ImageSpace]\r\nbLensFlare=0\r\n[Display]\r\nbIBLFEnable=0\r\n", true, L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Load(c.keys);
        advancedSettings.lensFlare = c.wanted;
        MarkAdvancedFieldChanged(fieldLensFlare);
        EXPECT_TRUE(SaveAdvancedSettings());
        EXPECT_EQ(Key(L"ImageSpace", L"bLensFlare"), c.text);
        EXPECT_EQ(Key(L"Display", L"bIBLFEnable"), c.text);
    }
}

TEST_F(AdvancedSettingsTest, ImprovedSnowReadsOneKeyAndWritesThree)
{
    Load("[Display]\r\nbEnableImprovedSnow=1\r\nbToggleSparkles=0\r\nbEnableProjecteUVDiffuseNormals=0\r\n");
    EXPECT_TRUE(advancedSettings.improvedSnow);
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"Display", L"bToggleSparkles"), L"0");
    MarkAdvancedFieldChanged(fieldImprovedSnow);
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"Display", L"bEnableImprovedSnow"), L"1");
    EXPECT_EQ(Key(L"Display", L"bEnableProjecteUVDiffuseNormals"), L"1");
    EXPECT_EQ(Key(L"Display", L"bToggleSparkles"), L"1");
}

TEST_F(AdvancedSettingsTest, SharedShadowDistanceLoadsAsLowWithoutChangingTheFile)
{
    Load("");
    advancedSettings.shadowDistance = 2;
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"Display", L"fShadowDistance"), L"3000");
    std::string before = test::ReadFileBytes(prefs);
    LoadAdvancedSettings();
    EXPECT_EQ(advancedSettings.shadowDistance, 1u);
    SaveAdvancedSettings();
    EXPECT_EQ(test::ReadFileBytes(prefs), before);
}

TEST_F(AdvancedSettingsTest, DecalsOutsideTheTableLoadAsNone)
{
    Load("[Decals]\r\nuMaxDecals=1000\r\n");
    EXPECT_EQ(advancedSettings.decalQuantity, 3u);

    Load("[Decals]\r\nbDecals=1\r\nbSkinnedDecals=1\r\nuMaxDecals=500\r\nuMaxSkinDecals=50\r\n"
         "iMaxDecalsPerFrame=50\r\niMaxSkinDecalsPerFrame=5\r\n");
    EXPECT_EQ(advancedSettings.decalQuantity, 0u);
    const wchar_t* const keys[] = {L"bDecals", L"bSkinnedDecals", L"uMaxDecals", L"uMaxSkinDecals",
                                   L"iMaxDecalsPerFrame", L"iMaxSkinDecalsPerFrame"};
    const wchar_t* const kept[] = {L"1", L"1", L"500", L"50", L"50", L"5"};
    SaveAdvancedSettings();
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Key(L"Decals", keys[i]), kept[i]) << keys[i];
    // Set by a control, the level's values replace them.
    MarkAdvancedFieldChanged(fieldDecalQuantity);
    SaveAdvancedSettings();
    for (const wchar_t* key : keys)
        EXPECT_EQ(Key(L"Decals", key), L"0") << key;
}

TEST_F(AdvancedSettingsTest, GodraysOffWithQualityMatchNothing)
{
    Load("[Display]\r\nbVolumetricLightingEnable=0\r\niVolumetricLightingQuality=2\r\n");
    EXPECT_EQ(advancedSettings.godraysQuality, 0u);
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"Display", L"iVolumetricLightingQuality"), L"2");
    MarkAdvancedFieldChanged(fieldGodraysQuality);
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"Display", L"bVolumetricLightingEnable"), L"0");
    EXPECT_EQ(Key(L"Display", L"iVolumetricLightingQuality"), L"0");
}

TEST_F(AdvancedSettingsTest, UnmatchedDistancesLoadAsLow)
{
    Load("[TerrainManager]\r\nfTreeLoadDistance=75000\r\nfBlockLevel0Distance=15000\r\n"
         "[Display]\r\nfMeshLODLevel1FadeDist=1000000\r\n");
    EXPECT_EQ(advancedSettings.distantObjectDetail, 1u);
    EXPECT_EQ(advancedSettings.objectDetailFade, 1u);
    // The keys that the file held stay; those it lacked take level 1's values.
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"TerrainManager", L"fTreeLoadDistance"), L"75000");
    EXPECT_EQ(Key(L"TerrainManager", L"fBlockLevel1Distance"), L"25000");
    EXPECT_EQ(Key(L"Display", L"fMeshLODLevel1FadeDist"), L"1000000");
    EXPECT_EQ(Key(L"Display", L"fMeshLODLevel2FadeDist"), L"1600");
    MarkAdvancedFieldChanged(fieldDistantObjectDetail);
    MarkAdvancedFieldChanged(fieldObjectDetailFade);
    SaveAdvancedSettings();
    EXPECT_EQ(Key(L"TerrainManager", L"fTreeLoadDistance"), L"12500");
    EXPECT_EQ(Key(L"Display", L"fMeshLODLevel1FadeDist"), L"4000");
}

const char* const handTuned =
    "[Display]\r\n"
    "iShadowMapResolution=2048\r\niNumFocusShadow=4\r\nfShadowDistance=8000.000\r\n"
    "bVolumetricLightingEnable=1\r\niVolumetricLightingQuality=1\r\n"
    "bScreenSpaceReflectionEnabled=7\r\nbSAOEnable=1\r\nbUsePrecipitationOcclusion=0\r\n"
    "bEnableImprovedSnow=1\r\nbEnableProjecteUVDiffuseNormals=0\r\nbToggleSparkles=5\r\n"
    "bIBLFEnable=1\r\nbUse64bitsHDRRenderTarget=1\r\n"
    "fMeshLODLevel1FadeDist=6000\r\nfMeshLODLevel2FadeDist=1234\r\n"
    "[Decals]\r\nbDecals=0\r\nbSkinnedDecals=1\r\nuMaxDecals=100\r\nuMaxSkinDecals=7\r\n"
    "iMaxDecalsPerFrame=10\r\niMaxSkinDecalsPerFrame=3\r\n"
    "[ImageSpace]\r\nbLensFlare=1\r\n"
    "[Grass]\r\nfGrassStartFadeDistance=4500.50\r\n"
    "[TerrainManager]\r\nfTreeLoadDistance=75000\r\nfBlockLevel0Distance=35000\r\n"
    "fBlockLevel1Distance=1\r\nfBlockMaximumDistance=2\r\nfSplitDistanceMult=3\r\n"
    "[LOD]\r\nfLODFadeOutMultObjects=12.5\r\nfLODFadeOutMultActors=7.25\r\nfLODFadeOutMultItems=3\r\n"
    "[General]\r\nuLargeRefLODGridSize=9\r\n";

TEST_F(AdvancedSettingsTest, LoadAndSaveWithoutChangesKeepEveryKeyAsItStood)
{
    Load(handTuned);
    std::string before = test::ReadFileBytes(prefs);
    EXPECT_TRUE(SaveAdvancedSettings());
    EXPECT_EQ(test::ReadFileBytes(prefs), before);
}

TEST_F(AdvancedSettingsTest, ASaveThatTheFileRefusesAnswersFalse)
{
    Load(handTuned);
    MarkEveryAdvancedFieldChanged();
    std::string before = test::ReadFileBytes(prefs);
    {
        test::FileHeldOpen held(prefs);
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(SaveAdvancedSettings());
    }
    EXPECT_EQ(test::ReadFileBytes(prefs), before);
}

TEST_F(AdvancedSettingsTest, ChangedFieldsWriteTheRecordInTheWritersForms)
{
    Load(handTuned);
    // As after a preset: read values stay, switches become 1, never-read keys follow the levels.
    MarkEveryAdvancedFieldChanged();
    EXPECT_TRUE(SaveAdvancedSettings());

    struct Expected {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* text;
    };
    const Expected keys[] = {
        {L"Display", L"iShadowMapResolution", L"2048"},
        {L"Display", L"iNumFocusShadow", L"4"},
        {L"Display", L"fShadowDistance", L"8000"},
        {L"Display", L"bVolumetricLightingEnable", L"1"},
        {L"Display", L"iVolumetricLightingQuality", L"1"},
        {L"Display", L"bScreenSpaceReflectionEnabled", L"1"},
        {L"Display", L"bSAOEnable", L"1"},
        {L"Display", L"bUsePrecipitationOcclusion", L"0"},
        {L"Display", L"bEnableImprovedSnow", L"1"},
        {L"Display", L"bEnableProjecteUVDiffuseNormals", L"1"},
        {L"Display", L"bToggleSparkles", L"1"},
        {L"Display", L"bIBLFEnable", L"1"},
        {L"Display", L"bUse64bitsHDRRenderTarget", L"1"},
        {L"Display", L"fMeshLODLevel1FadeDist", L"6000"},
        {L"Display", L"fMeshLODLevel2FadeDist", L"3000"},
        {L"Decals", L"bDecals", L"1"},
        {L"Decals", L"bSkinnedDecals", L"1"},
        {L"Decals", L"uMaxDecals", L"100"},
        {L"Decals", L"uMaxSkinDecals", L"35"},
        {L"Decals", L"iMaxDecalsPerFrame", L"10"},
        {L"Decals", L"iMaxSkinDecalsPerFrame", L"3"},
        {L"ImageSpace", L"bLensFlare", L"1"},
        {L"Grass", L"fGrassStartFadeDistance", L"4500.5"},
        {L"TerrainManager", L"fTreeLoadDistance", L"75000"},
        {L"TerrainManager", L"fBlockLevel0Distance", L"35000"},
        {L"TerrainManager", L"fBlockLevel1Distance", L"70000"},
        {L"TerrainManager", L"fBlockMaximumDistance", L"250000"},
        {L"TerrainManager", L"fSplitDistanceMult", L"1.5"},
        {L"LOD", L"fLODFadeOutMultObjects", L"12.5"},
        {L"LOD", L"fLODFadeOutMultActors", L"7.25"},
        {L"LOD", L"fLODFadeOutMultItems", L"3"},
        {L"General", L"uLargeRefLODGridSize", L"9"},
    };
    for (const Expected& e : keys)
        EXPECT_EQ(Key(e.section, e.key), e.text) << e.key;
}

}  // namespace
