// The display settings model against real INI files.
#include "options/options.h"
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct AspectCase {
    unsigned width;
    unsigned height;
    AspectClass aspect;
};

TEST(AspectClassOfTest, SixteenTenIsTestedFirst)
{
    const AspectCase cases[] = {
        {1920, 1200, 2}, {1680, 1050, 2}, {1440, 900, 2}, {1280, 800, 2}, {1024, 640, 2},
        {1920, 1080, 1}, {1600, 900, 1}, {1366, 768, 1},
        {1280, 1024, 0}, {800, 600, 0}, {2560, 1080, 0},
        {0, 0, 2},
    };
    for (const AspectCase& c : cases)
        EXPECT_EQ(AspectClassOf(c.width, c.height), c.aspect) << c.width << "x" << c.height;
}

class DisplaySettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = displaySettings;
        prefs = test::ScratchFolder() + L"NorgalPrefs.ini";
        SetCurrentSettingsFile(prefs);
    }
    void TearDown() override
    {
        displaySettings = saved;
        SetCurrentSettingsFile(L"");
    }
    void Lay(const std::string& contents) { test::WriteFileBytes(prefs, contents); }
    static std::wstring Key(const wchar_t* section, const wchar_t* key) { return ReadIniText(section, key); }

    DisplaySettings saved;
    std::wstring prefs;
};

TEST_F(DisplaySettingsTest, StartsAsFullScreen1920x1080)
{
    EXPECT_EQ(displaySettings.width, 1920u);
    EXPECT_EQ(displaySettings.height, 1080u);
    EXPECT_EQ(displaySettings.otherWidth, 1920u);
    EXPECT_EQ(displaySettings.otherHeight, 1080u);
    EXPECT_TRUE(displaySettings.fullScreen);
    EXPECT_FALSE(displaySettings.borderless);
    EXPECT_EQ(displaySettings.aspect, 1u);
    EXPECT_EQ(displaySettings.antialiasing, 0u);
}

struct WindowedLoadCase {
    const char* name;
    std::string prefs;
    unsigned width;
    unsigned height;
    AspectClass aspect;
    AntialiasingMode antialiasing;
    bool borderless;
};

class WindowedLoadTest : public DisplaySettingsTest, public testing::WithParamInterface<WindowedLoadCase> {};

// Windowed files load the same on every desktop.
TEST_P(WindowedLoadTest, LoadsTheFile)
{
    const WindowedLoadCase& c = GetParam();
    Lay(c.prefs);
    displaySettings.otherWidth = 1280;
    displaySettings.otherHeight = 720;
    LoadDisplaySettings(nullptr);
    EXPECT_EQ(displaySettings.width, c.width);
    EXPECT_EQ(displaySettings.height, c.height);
    EXPECT_EQ(displaySettings.aspect, c.aspect);
    EXPECT_EQ(displaySettings.antialiasing, c.antialiasing);
    EXPECT_FALSE(displaySettings.fullScreen);
    EXPECT_EQ(displaySettings.borderless, c.borderless);
    EXPECT_EQ(displaySettings.otherWidth, 1280u);
    EXPECT_EQ(displaySettings.otherHeight, 720u);
}

INSTANTIATE_TEST_SUITE_P(Files, WindowedLoadTest, testing::Values(
    WindowedLoadCase{"Empty", "", 0, 0, 2, 0, false},
    WindowedLoadCase{"SixteenTen", "[Display]\r\niSize W=1920\r\niSize H=1200\r\n", 1920, 1200, 2, 0, false},
    WindowedLoadCase{"FiveFour", "[Display]\r\niSize W=1280\r\niSize H=1024\r\n", 1280, 1024, 0, 0, false},
    WindowedLoadCase{"TaaWins", "[Display]\r\niSize W=1366\r\niSize H=768\r\nbUseTAA=1\r\nbFXAAEnabled=1\r\n",
                     1366, 768, 1, 2, false},
    WindowedLoadCase{"Fxaa", "[Display]\r\nbFXAAEnabled=7\r\nbBorderless=1\r\nbFull Screen=0\r\n", 0, 0, 2, 1, true}),
    [](const testing::TestParamInfo<WindowedLoadCase>& info) { return std::string(info.param.name); });

TEST_F(DisplaySettingsTest, AspectListIsEnabledOnlyForAWindowedGame)
{
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND windowedBox = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 1, 1, dialog,
                                       reinterpret_cast<HMENU>(1015), nullptr, nullptr);
    HWND aspectList = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD, 0, 0, 1, 1, dialog,
                                      reinterpret_cast<HMENU>(1128), nullptr, nullptr);
    Lay("[Display]\r\nbFull Screen=0\r\n");
    LoadDisplaySettings(dialog);
    EXPECT_TRUE(IsWindowEnabled(aspectList));
    EXPECT_TRUE(IsWindowEnabled(windowedBox));

    // On a desktop that is neither 16:9 nor 16:10 the file's full screen turns into a locked window.
    bool desktopFitsFullScreen = DesktopAspectClass() != 0;
    Lay("[Display]\r\nbFull Screen=1\r\n");
    LoadDisplaySettings(dialog);
    EXPECT_EQ(IsWindowEnabled(aspectList) != FALSE, !desktopFitsFullScreen);
    EXPECT_EQ(IsWindowEnabled(windowedBox) != FALSE, desktopFitsFullScreen);
    DestroyWindow(dialog);
}

TEST_F(DisplaySettingsTest, FullScreenOnA16By9DesktopSavesBorderless)
{
    Lay("[Display]\r\niSize W=1920\r\niSize H=1080\r\nbFull Screen=1\r\nbBorderless=0\r\n");
    displaySettings = LoadedDisplaySettings(displaySettings, ReadDisplayKeys(), 1);
    EXPECT_TRUE(displaySettings.fullScreen);
    EXPECT_TRUE(displaySettings.borderless);
    SaveDisplaySettings();
    EXPECT_EQ(Key(L"Display", L"bFull Screen"), L"1");
    EXPECT_EQ(Key(L"Display", L"bBorderless"), L"1");
}

TEST_F(DisplaySettingsTest, FullScreenOnA5By4DesktopOpensWindowedAndBorderless)
{
    Lay("[Display]\r\niSize W=1280\r\niSize H=1024\r\nbFull Screen=1\r\nbBorderless=0\r\n");
    displaySettings = LoadedDisplaySettings(displaySettings, ReadDisplayKeys(), 0);
    EXPECT_FALSE(displaySettings.fullScreen);
    EXPECT_TRUE(displaySettings.borderless);
    EXPECT_EQ(displaySettings.aspect, 0u);
    SaveDisplaySettings();
    EXPECT_EQ(Key(L"Display", L"bFull Screen"), L"0");
    EXPECT_EQ(Key(L"Display", L"bBorderless"), L"1");
}

TEST_F(DisplaySettingsTest, SaveWritesEveryKeyInItsTextForm)
{
    Lay("[Display]\r\niAdapter=3\r\nbUseTAA=1\r\nbFXAAEnabled=1\r\n");
    displaySettings = {1366, 768, 1920, 1080, false, true, 1, 1};
    SaveDisplaySettings();
    EXPECT_EQ(Key(L"Display", L"iAdapter"), L"0");
    EXPECT_EQ(Key(L"Display", L"iSize W"), L"1366");
    EXPECT_EQ(Key(L"Display", L"iSize H"), L"768");
    EXPECT_EQ(Key(L"Display", L"bUseTAA"), L"0");
    EXPECT_EQ(Key(L"Display", L"bFXAAEnabled"), L"1");
    EXPECT_EQ(Key(L"Display", L"bFull Screen"), L"0");
    EXPECT_EQ(Key(L"Display", L"bBorderless"), L"1");
    EXPECT_EQ(Key(L"Launcher", L"uLastAspectRatio"), L"1");

    // A loaded TAA-and-FXAA file saves as TAA only.
    Lay("[Display]\r\nbUseTAA=1\r\nbFXAAEnabled=1\r\n");
    LoadDisplaySettings(nullptr);
    SaveDisplaySettings();
    EXPECT_EQ(Key(L"Display", L"bUseTAA"), L"1");
    EXPECT_EQ(Key(L"Display", L"bFXAAEnabled"), L"0");
    EXPECT_EQ(Key(L"Launcher", L"uLastAspectRatio"), L"2");
}

TEST_F(DisplaySettingsTest, PresetBringsOnlyTheAntialiasing)
{
    Lay("[Display]\r\nbFXAAEnabled=1\r\niSize W=800\r\nbFull Screen=0\r\n");
    displaySettings = {1366, 768, 1920, 1080, true, false, 1, 2};
    ReadPresetAntialiasing();
    EXPECT_EQ(displaySettings.antialiasing, 1u);
    EXPECT_EQ(displaySettings.width, 1366u);
    EXPECT_EQ(displaySettings.height, 768u);
    EXPECT_TRUE(displaySettings.fullScreen);
}

TEST(WindowModeTest, TogglingTwiceRestoresTheSize)
{
    DisplaySettings windowed = {1366, 768, 1920, 1080, false, true, 1, 0};
    DisplaySettings full = WithWindowModeToggled(windowed, 2);
    EXPECT_TRUE(full.fullScreen);
    EXPECT_EQ(full.width, 1920u);
    EXPECT_EQ(full.height, 1080u);
    EXPECT_EQ(full.aspect, 2u);  // the desktop's
    EXPECT_TRUE(full.borderless);

    DisplaySettings back = WithWindowModeToggled(full, 1);
    EXPECT_FALSE(back.fullScreen);
    EXPECT_EQ(back.width, 1366u);
    EXPECT_EQ(back.height, 768u);
    EXPECT_EQ(back.otherWidth, 1920u);
    EXPECT_EQ(back.otherHeight, 1080u);
    EXPECT_EQ(back.aspect, 2u);  // going windowed keeps the aspect
}

struct ChooseCase {
    int row;
    unsigned width;
    unsigned height;
    AspectClass aspect;
};

TEST_F(DisplaySettingsTest, ChooseAspectDerivesTheHeightFromTheWidth)
{
    const ChooseCase cases[] = {
        {0, 1920, 1080, 1}, {0, 1366, 768, 1}, {1, 1920, 1200, 2}, {1, 1366, 853, 2},
        {-1, 1366, 700, 0}, {2, 1366, 700, 0},
    };
    for (const ChooseCase& c : cases) {
        displaySettings.width = c.width;
        displaySettings.height = 700;
        displaySettings.aspect = 0;
        ChooseAspect(c.row);
        EXPECT_EQ(displaySettings.width, c.width) << "row " << c.row;
        EXPECT_EQ(displaySettings.height, c.height) << "row " << c.row << ", width " << c.width;
        EXPECT_EQ(displaySettings.aspect, c.aspect) << "row " << c.row;
    }
}

struct ResolutionCase {
    const wchar_t* text;
    unsigned width;
    unsigned height;
};

TEST_F(DisplaySettingsTest, ChooseResolutionKeepsWhatTheTextDoesNotGive)
{
    const ResolutionCase cases[] = {
        {L"1920x1080", 1920, 1080},
        {L"1680x945 [Letterbox]", 1680, 945},
        {L"1920 x 1080", 1920, 600},
        {L"abc", 800, 600},
        {L"", 800, 600},
    };
    for (const ResolutionCase& c : cases) {
        displaySettings.width = 800;
        displaySettings.height = 600;
        ChooseResolution(c.text);
        EXPECT_EQ(displaySettings.width, c.width) << c.text;
        EXPECT_EQ(displaySettings.height, c.height) << c.text;
    }
}

// A field is kept only when every key it sets would be saved as Options found
// it; the forced window of a 5:4 desktop changes the window mode.
TEST(KeptDisplayKeysTest, AFieldIsKeptOnlyWhenEachOfItsKeysIsAsLoaded)
{
    const DisplayTexts loaded = {L"1920", L"1080", L"0", L"1", L"1", L"1", L"1"};
    struct Case { const char* name; DisplayTexts saved; unsigned kept; };
    const Case cases[] = {
        {"untouched", loaded, 0x7f},
        {"the size and the aspect changed", {L"1920", L"1200", L"0", L"1", L"1", L"1", L"2"}, 0x3c},
        {"the height alone: both keys of the size", {L"1920", L"1200", L"0", L"1", L"1", L"1", L"1"}, 0x7c},
        {"TAA for FXAA", {L"1920", L"1080", L"1", L"0", L"1", L"1", L"1"}, 0x73},
        {"a window forced", {L"1920", L"1080", L"0", L"1", L"0", L"1", L"1"}, 0x6f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptDisplayKeys(c.saved, loaded), c.kept) << c.name;
    EXPECT_EQ(KeptDisplayKeys(loaded, DisplayTexts{}), 0u) << "before Options loaded";
}

}  // namespace
