// Hardware-change test, detection and preset application, on real files,
// the real registry and real message boxes.
#include "hardware/hardware.h"
#include "advanced/advanced.h"
#include "install/install.h"
#include "core/core.h"
#include "options/options.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(WidenDescriptionTest, AccentedNamesComeBackFromThePrefsUnchanged)
{
    EXPECT_EQ(WidenDescription("NVIDIA GeForce GTX 1080"), L"NVIDIA GeForce GTX 1080");
    EXPECT_EQ(WidenDescription(""), L"");
    const std::string bytes("Carte \xE9l\xE8ve \x80\xFF");
    std::wstring wide = WidenDescription(bytes);
    ASSERT_EQ(wide.size(), bytes.size());
    SetCurrentSettingsFile(test::ScratchFolder() + L"NorgalPrefs.ini");
    WriteIniText(L"Launcher", L"sD3DDevice", L"\"" + wide + L"\"");
    EXPECT_EQ(ReadIniText(L"Launcher", L"sD3DDevice"), wide);
}

struct ScreenCase {
    unsigned screenWidth;
    unsigned screenHeight;
    ScreenOutput output;
};

TEST(OutputForScreenTest, CapsAt1920AndWindowsOtherAspects)
{
    const ScreenCase cases[] = {
        {1920, 1080, {1920, 1080, 1}},
        {2560, 1440, {1920, 1080, 1}},
        {3840, 2160, {1920, 1080, 1}},
        {1920, 1200, {1920, 1200, 2}},
        {1680, 1050, {1680, 1050, 2}},
        {1366, 768, {1366, 768, 1}},
        {1280, 1024, {1280, 720, 0}},
        {2560, 1080, {1920, 1200, 0}},
        // Exactly 1920 wide but neither 16:9 nor 16:10: still capped.
        {1920, 1440, {1920, 1200, 0}},
        {1920, 1536, {1920, 1200, 0}},
    };
    for (const ScreenCase& c : cases) {
        ScreenOutput output = OutputForScreen(c.screenWidth, c.screenHeight);
        EXPECT_EQ(output.width, c.output.width) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(output.height, c.output.height) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(output.aspect, c.output.aspect) << c.screenWidth << "x" << c.screenHeight;
    }
}

TEST(PresetFileNameTest, UnidentifiedCardsGetLowAndOtherLevelsNothing)
{
    EXPECT_STREQ(PresetFileName(0), L"Low.ini");
    EXPECT_STREQ(PresetFileName(1), L"Low.ini");
    EXPECT_STREQ(PresetFileName(2), L"Medium.ini");
    EXPECT_STREQ(PresetFileName(3), L"High.ini");
    EXPECT_STREQ(PresetFileName(4), L"Ultra.ini");
    EXPECT_EQ(PresetFileName(5), nullptr);
    EXPECT_EQ(PresetFileName(0xFFFFFFFFu), nullptr);
}

std::wstring SamplePreset(const wchar_t* name)
{
    return test::SampleInstallFile(name);
}

class AutoDetectTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameIdentity();
        messageBoxOwner = nullptr;
        savedDisplay = displaySettings;
        savedAdvanced = advancedSettings;
        install = test::ScratchFolder();
        wchar_t directory[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, directory);
        savedDirectory = directory;
        SetCurrentDirectoryW(install.c_str());
    }
    void TearDown() override
    {
        CloseGraphicsAccess();
        SetCurrentDirectoryW(savedDirectory.c_str());
        displaySettings = savedDisplay;
        advancedSettings = savedAdvanced;
        SetCurrentSettingsFile(L"");
    }
    static std::wstring Key(const wchar_t* section, const wchar_t* key) { return ReadIniText(section, key); }

    std::wstring install;
    std::wstring savedDirectory;
    DisplaySettings savedDisplay;
    AdvancedSettings savedAdvanced;
    test::LanguageSwap language;
};

// The install record, the player's prefs INI and the boxes' captions are
// shared by every test process in the prefix; these run one at a time.
class AutoDetectInPrefixTest : public AutoDetectTest {
protected:
    void SetUp() override
    {
        AutoDetectTest::SetUp();
        installRecord.emplace(install);
        CreatePlayerFolders();
        prefs = PlayerGameFolder() + L"NorgalPrefs.ini";
        if (test::FileExists(prefs))
            savedPrefs = test::ReadFileBytes(prefs);
        test::RemoveFile(prefs);
    }
    void TearDown() override
    {
        if (savedPrefs)
            test::WriteFileBytes(prefs, *savedPrefs);
        else
            DeleteFileW(prefs.c_str());
        installRecord.reset();
        AutoDetectTest::TearDown();
    }

    std::wstring prefs;
    std::optional<test::InstallRecordSwap> installRecord;
    std::optional<std::string> savedPrefs;
};

TEST_F(AutoDetectTest, HardwareChangedComparesAndRecordsAdapterZero)
{
    OpenGraphicsAccess();
    std::string description = GetAdapterDescription(0);
    ASSERT_FALSE(description.empty());
    std::wstring prefs = install + L"NorgalPrefs.ini";
    SetCurrentSettingsFile(prefs);

    EXPECT_TRUE(HardwareChanged());
    EXPECT_NE(test::ReadFileBytes(prefs).find("sD3DDevice=\"" + description + "\"\r\n"), std::string::npos);
    EXPECT_FALSE(HardwareChanged());

    // Adapter 0 is Wine's NVIDIA stand-in here: another vendor's card, or a
    // name that no vendor's driver writes, is another card.
    const std::wstring others[] = {L"\"AMD Radeon RX 480\"", L"\"Intel(R) UHD Graphics 630\"", L"nvidia"};
    for (const std::wstring& recorded : others) {
        WriteIniText(L"Launcher", L"sD3DDevice", recorded);
        EXPECT_TRUE(HardwareChanged()) << recorded;
        EXPECT_EQ(Key(L"Launcher", L"sD3DDevice"), WidenDescription(description));
    }
}

// Under Xvfb Wine shows only its stand-in: a real name of its vendor recorded
// at a start that could see through it is the same card, and stays recorded.
TEST_F(AutoDetectTest, ARealNameRecordedStaysWhileOnlyTheStandInIsShown)
{
    OpenGraphicsAccess();
    ASSERT_EQ(GetCardName(0), "NVIDIA GeForce GTX 470");
    SetCurrentSettingsFile(install + L"NorgalPrefs.ini");
    WriteIniText(L"Launcher", L"sD3DDevice", L"\"NVIDIA GeForce RTX 3060\"");
    EXPECT_FALSE(HardwareChanged());
    EXPECT_EQ(Key(L"Launcher", L"sD3DDevice"), L"NVIDIA GeForce RTX 3060");
    EXPECT_FALSE(HardwareChanged());
}

// Under Xvfb the card's name is the description; here adapter 0's display
// names the real card behind Wine's stand-in, as on a real X server.
TEST_F(AutoDetectTest, HardwareChangedComparesAndRecordsTheRealCardsName)
{
    test::DisplayDevicesStandIn devices({
        {L"\\\\.\\DISPLAY1", L"NVIDIA GeForce RTX 3060", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE},
    });
    OpenGraphicsAccess();
    const std::string standIn = GetAdapterDescription(0);
    ASSERT_EQ(standIn, "NVIDIA GeForce GTX 470");
    std::wstring prefs = install + L"NorgalPrefs.ini";
    SetCurrentSettingsFile(prefs);

    EXPECT_TRUE(HardwareChanged());
    EXPECT_NE(test::ReadFileBytes(prefs).find("sD3DDevice=\"NVIDIA GeForce RTX 3060\"\r\n"), std::string::npos);
    EXPECT_FALSE(HardwareChanged());

    // An earlier launcher recorded the stand-in: the same card, recorded anew
    // by its real name, and no detection.
    WriteIniText(L"Launcher", L"sD3DDevice", L"\"NVIDIA GeForce GTX 470\"");
    EXPECT_FALSE(HardwareChanged());
    EXPECT_EQ(Key(L"Launcher", L"sD3DDevice"), L"NVIDIA GeForce RTX 3060");
    EXPECT_FALSE(HardwareChanged());

    WriteIniText(L"Launcher", L"sD3DDevice", L"\"NVIDIA GeForce GTX 1080\"");
    EXPECT_TRUE(HardwareChanged());
    EXPECT_EQ(Key(L"Launcher", L"sD3DDevice"), L"NVIDIA GeForce RTX 3060");
}

TEST_F(AutoDetectTest, NoDirect3DMatchesAMissingRecord)
{
    std::wstring prefs = install + L"NorgalPrefs.ini";
    SetCurrentSettingsFile(prefs);
    EXPECT_FALSE(HardwareChanged());
    EXPECT_NE(test::ReadFileBytes(prefs).find("sD3DDevice=\"\"\r\n"), std::string::npos);
    EXPECT_FALSE(HardwareChanged());
}

// Rated without its table the card would keep that rating: a start that
// cannot read the table records nothing, and the next one detects.
TEST_F(AutoDetectInPrefixTest, AnUnreadableTablePutsTheDetectionOff)
{
    OpenGraphicsAccess();
    SetCurrentSettingsFile(prefs);
    const std::wstring table = install + L"GpuLevels.ini";
    test::WriteFileBytes(table, "[Levels]\r\nGTX=4\r\n");
    {
        test::FileHeldOpen held(table);
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(HardwareChanged());
        EXPECT_FALSE(test::FileExists(prefs));
    }
    EXPECT_TRUE(HardwareChanged());
    EXPECT_EQ(Key(L"Launcher", L"sD3DDevice"), WidenDescription(GetCardName(0)));
}

TEST_F(AutoDetectInPrefixTest, DetectionNoticeThenClassification)
{
    test::MessageBoxAnswerer notice(LocalizedText(IDS_HARDWARE_CAPTION));
    // Without Direct3D the classification answers 0.
    EXPECT_EQ(DetectQualityLevel(), 0u);
    ASSERT_TRUE(notice.Answered());
    EXPECT_EQ(notice.text, LocalizedText(IDS_HARDWARE_DETECTION));
}

TEST_F(AutoDetectInPrefixTest, PendingQuitGivesLowWithoutClassifying)
{
    PostQuitMessage(0);
    // The box's own loop ends on the quit request and posts it again.
    test::BoxesExpected closedByTheQuit;
    EXPECT_EQ(DetectQualityLevel(), 1u);
    MSG message = {};
    bool quitPending = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        quitPending = quitPending || message.message == WM_QUIT;
    EXPECT_TRUE(quitPending);
}

TEST_F(AutoDetectTest, GpuReportHoldsExactlyTheDescription)
{
    OpenGraphicsAccess();
    std::string description = GetAdapterDescription(FindPrimaryAdapter());
    ASSERT_FALSE(description.empty());
    test::WriteFileBytes(install + L"gpu.txt", std::string(600, 'x'));
    WriteGpuReport();
    EXPECT_EQ(test::ReadFileBytes(install + L"gpu.txt"), description);
}

TEST_F(AutoDetectInPrefixTest, GpuReportRefusedInTheCurrentFolderGoesToThePlayersFolder)
{
    // Wine runs as root, so a read-only attribute would not stop the creation; a folder does.
    OpenGraphicsAccess();
    CreateDirectoryW((install + L"gpu.txt").c_str(), nullptr);
    std::wstring players = PlayerGameFolder() + L"gpu.txt";
    WriteGpuReport();
    EXPECT_TRUE(GetFileAttributesW((install + L"gpu.txt").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(test::ReadFileBytes(players), FindRatedCard().name);
    // Refused there too, it is dropped.
    test::RemoveFile(players);
    CreateDirectoryW(players.c_str(), nullptr);
    WriteGpuReport();
    EXPECT_TRUE(GetFileAttributesW(players.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryW(players.c_str());
}

struct BadPreset {
    const char* name;
    std::optional<std::string> contents;
};

const BadPreset badPresets[] = {
    {"missing", std::nullopt},
    {"empty", ""},
    {"garbage", std::string("\xFF\xFE\x00[\x01\x02]]=\r\n===\r\n[Display\r\niShadowMapResolution\r\n\x80\x81\x00\x00zz", 42)},
    {"text", "not an ini file at all\r\nbUseTAA 1\r\n[]\r\n=4096\r\n"},
    {"other keys only", "[Display]\r\niTextureFilterLevel=4\r\n[Audio]\r\nfVolume=1\r\n"},
};

const char* const playersPrefs = "[Display]\r\niSize W=1280\r\niSize H=720\r\nbUseTAA=1\r\n"
                                 "iShadowMapResolution=3072\r\n[Decals]\r\nuMaxDecals=500\r\n";

TEST_F(AutoDetectInPrefixTest, APresetFileWithoutSettingsIsToldAndChangesNothing)
{
    for (const BadPreset& preset : badPresets) {
        for (QualityLevel level = 0; level <= 4; ++level) {
            SCOPED_TRACE(std::string(preset.name) + " preset of level " + std::to_string(level));
            const std::wstring file = install + PresetFileName(level);
            DeleteFileW(file.c_str());
            if (preset.contents)
                test::WriteFileBytes(file, *preset.contents);
            test::WriteFileBytes(prefs, playersPrefs);
            displaySettings = {1366, 768, 1920, 1080, false, true, 1, 2};
            advancedSettings = {};
            advancedSettings.shadowQuality = 3;
            const DisplaySettings display = displaySettings;
            const AdvancedSettings advanced = advancedSettings;

            test::MessageBoxAnswerer missing(L"Error");
            EXPECT_FALSE(ApplyPreset(level));
            ASSERT_TRUE(missing.Answered());
            EXPECT_EQ(missing.text, LocalizedText(IDS_INI_NOT_FOUND));

            EXPECT_EQ(CurrentSettingsFile(), prefs);
            EXPECT_EQ(test::ReadFileBytes(prefs), playersPrefs);
            EXPECT_EQ(memcmp(&displaySettings, &display, sizeof display), 0);
            EXPECT_EQ(memcmp(&advancedSettings, &advanced, sizeof advanced), 0);
            // An unidentified card is reported all the same.
            EXPECT_EQ(test::FileExists(install + L"gpu.txt"), level == 0);
            DeleteFileW((install + L"gpu.txt").c_str());
        }
    }
}

TEST_F(AutoDetectInPrefixTest, DetectionWithoutItsPresetLeavesTheDisplaySettings)
{
    // Without Direct3D the card is not identified: the detection takes Low.ini.
    test::WriteFileBytes(prefs, playersPrefs);
    SetCurrentSettingsFile(prefs);
    displaySettings = {1366, 768, 1920, 1080, true, true, 2, 2};
    const DisplaySettings display = displaySettings;
    test::MessageBoxAnswerer notice(LocalizedText(IDS_HARDWARE_CAPTION));
    test::MessageBoxAnswerer missing(L"Error");
    AutoDetect();
    ASSERT_TRUE(notice.Answered());
    ASSERT_TRUE(missing.Answered());
    EXPECT_EQ(missing.text, LocalizedText(IDS_INI_NOT_FOUND));
    EXPECT_EQ(test::ReadFileBytes(prefs), playersPrefs);
    EXPECT_EQ(memcmp(&displaySettings, &display, sizeof display), 0);
}

TEST_F(AutoDetectInPrefixTest, ARefusedWriteIsToldOnceInsteadOfTheConfirmation)
{
    ASSERT_TRUE(CopyFileW(SamplePreset(L"Medium.ini").c_str(), (install + L"Medium.ini").c_str(), FALSE));
    test::WriteFileBytes(prefs, playersPrefs);
    test::FileHeldOpen held(prefs);
    ASSERT_TRUE(held.Held());
    test::MessageBoxAnswerer refused(L"Error");
    // Any box after the first would be this one, or another that it closes.
    test::MessageBoxAnswerer confirmation(LocalizedText(10023), 3000);
    EXPECT_TRUE(ApplyPreset(2));
    ASSERT_TRUE(refused.Answered());
    EXPECT_EQ(refused.text, LocalizedText(IDS_SETTINGS_NOT_SAVED) + L"\n\n" + prefs);
    EXPECT_FALSE(confirmation.Answered());
    // The preset stays in memory, for an OK once the file can be written.
    EXPECT_EQ(advancedSettings.shadowQuality, 2u);
    held.Release();
    EXPECT_EQ(test::ReadFileBytes(prefs), playersPrefs);
}

TEST_F(AutoDetectInPrefixTest, AnUnidentifiedCardIsReportedWhenItsPresetCannotBeWritten)
{
    OpenGraphicsAccess();
    ASSERT_TRUE(CopyFileW(SamplePreset(L"Low.ini").c_str(), (install + L"Low.ini").c_str(), FALSE));
    test::WriteFileBytes(prefs, playersPrefs);
    test::FileHeldOpen held(prefs);
    ASSERT_TRUE(held.Held());
    test::MessageBoxAnswerer refused(L"Error");
    EXPECT_TRUE(ApplyPreset(0));
    ASSERT_TRUE(refused.Answered());
    EXPECT_EQ(refused.text, LocalizedText(IDS_SETTINGS_NOT_SAVED) + L"\n\n" + prefs);
    EXPECT_EQ(test::ReadFileBytes(install + L"gpu.txt"), GetCardName(FindPrimaryAdapter()));
}

struct PresetCase {
    QualityLevel level;
    const wchar_t* file;
    unsigned levels[6];  // shadow, distance, decals, godrays, distant detail, detail fade
    AntialiasingMode antialiasing;
    const wchar_t* objectFade;
    const wchar_t* grassFade;
    const wchar_t* gridSize;
};

TEST_F(AutoDetectInPrefixTest, SamplePresetsApplyAsTheirOwnLevel)
{
    const PresetCase cases[] = {
        {1, L"Low.ini", {1, 1, 0, 1, 1, 1}, 1, L"3", L"2000", L"5"},
        {2, L"Medium.ini", {2, 1, 2, 2, 2, 2}, 2, L"5", L"3000", L"7"},
        {3, L"High.ini", {3, 3, 3, 3, 3, 3}, 2, L"10", L"5000", L"9"},
        {4, L"Ultra.ini", {4, 4, 3, 3, 4, 3}, 2, L"15", L"7000", L"11"},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(CopyFileW(SamplePreset(c.file).c_str(), (install + c.file).c_str(), FALSE));
        test::MessageBoxAnswerer confirmation(LocalizedText(10023));
        ApplyPreset(c.level);
        ASSERT_TRUE(confirmation.Answered());
        EXPECT_EQ(confirmation.text, LocalizedText(10017 + c.level));

        const AdvancedSettings& a = advancedSettings;
        unsigned levels[6] = {a.shadowQuality, a.shadowDistance, a.decalQuantity, a.godraysQuality,
                              a.distantObjectDetail, a.objectDetailFade};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(levels[i], c.levels[i]) << "field " << i;
        EXPECT_EQ(displaySettings.antialiasing, c.antialiasing);
        EXPECT_EQ(Key(L"LOD", L"fLODFadeOutMultObjects"), c.objectFade);
        EXPECT_EQ(Key(L"Grass", L"fGrassStartFadeDistance"), c.grassFade);
        EXPECT_EQ(Key(L"General", L"uLargeRefLODGridSize"), c.gridSize);
        // Only the launcher's own keys reach the prefs INI.
        EXPECT_EQ(Key(L"Display", L"iTextureFilterLevel"), L"");
    }
}

TEST_F(AutoDetectInPrefixTest, UnidentifiedCardGetsLowTheNoticeAndTheReport)
{
    OpenGraphicsAccess();
    ASSERT_TRUE(CopyFileW(SamplePreset(L"Low.ini").c_str(), (install + L"Low.ini").c_str(), FALSE));
    test::MessageBoxAnswerer notice(LocalizedText(IDS_CARD_UNKNOWN_CAPTION));
    ApplyPreset(0);
    ASSERT_TRUE(notice.Answered());
    EXPECT_EQ(notice.text, LocalizedText(IDS_CARD_UNKNOWN));
    EXPECT_EQ(notice.owner, nullptr);
    EXPECT_EQ(Key(L"LOD", L"fLODFadeOutMultObjects"), L"3");
    EXPECT_EQ(test::ReadFileBytes(install + L"gpu.txt"), GetAdapterDescription(FindPrimaryAdapter()));
}

TEST_F(AutoDetectInPrefixTest, LevelWithoutPresetTouchesNothing)
{
    SetCurrentSettingsFile(install + L"elsewhere.ini");
    ApplyPreset(5);
    EXPECT_EQ(CurrentSettingsFile(), install + L"elsewhere.ini");
    EXPECT_FALSE(test::FileExists(prefs));
}

// Answers this process's detection and preset boxes until stopped, keeping
// their captions in order; while the first notice is up it presses Default
// again through the dialog's queue, as a click would arrive.
class DetectionBoxes {
public:
    // The captions are loaded here: the string loader's buffer belongs to the GUI thread.
    explicit DetectionBoxes(HWND dialog)
        : dialog_(dialog),
          captions_{LocalizedText(10056), LocalizedText(10023), LocalizedText(10059)},
          thread_(&DetectionBoxes::Run, this)
    {
    }
    std::vector<std::wstring> Stop()
    {
        stop_ = true;
        thread_.join();
        return shown_;
    }

private:
    // The window texts are read without messages: the GUI thread is busy
    // with the boxes and must not have to answer this one.
    static BOOL CALLBACK Visit(HWND window, LPARAM parameter)
    {
        auto* self = reinterpret_cast<DetectionBoxes*>(parameter);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[16] = L"";
        wchar_t title[260] = L"";
        GetClassNameW(window, className, 16);
        InternalGetWindowText(window, title, 260);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window) || window == self->answeredLast_ ||
            std::wstring(className) != L"#32770")
            return TRUE;
        for (const std::wstring& caption : self->captions_) {
            if (caption == title) {
                self->Answer(window, caption);
                return FALSE;
            }
        }
        return TRUE;
    }
    void Answer(HWND box, const std::wstring& caption)
    {
        if (shown_.empty())
            PostMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDC_PRESET_DEFAULT, BN_CLICKED), 0);
        shown_.push_back(caption);
        answeredLast_ = box;
        HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    void Run()
    {
        while (!stop_) {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
            Sleep(20);
        }
    }

    test::BoxesExpected expected_;
    HWND dialog_;
    HWND answeredLast_ = nullptr;
    const std::wstring captions_[3];
    std::vector<std::wstring> shown_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(AutoDetectInPrefixTest, OptionsDefaultIsNotStartedAgainWhileItsBoxesAreUp)
{
    ASSERT_TRUE(CopyFileW(SamplePreset(L"Low.ini").c_str(), (install + L"Low.ini").c_str(), FALSE));
    test::WriteFileBytes(prefs, "[Display]\r\niSize W=1280\r\niSize H=720\r\nbFull Screen=0\r\n");
    SetCurrentSettingsFile(prefs);
    launcherInstance = GetModuleHandleW(nullptr);
    ASSERT_TRUE(OpenOptionsDialog(nullptr));
    HWND dialog = optionsDialog;
    DetectionBoxes boxes(dialog);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRESET_DEFAULT, BN_CLICKED), 0);
    std::vector<std::wstring> captions = boxes.Stop();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], LocalizedText(10056));
    EXPECT_NE(captions[1], LocalizedText(10056));
    // The dialog answers its messages again afterwards.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindowVisible(dialog));
    optionsDialog = nullptr;
}

}  // namespace
