// Start-up provisioning of the player's INI files, on real folders and files.
#include "install/install.h"
#include "core/core.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using test::installKey;

// Each test works on real files: SetUp makes a new install folder and records it, and clears the
// player's folder. The test lays INI files on either side, runs ProvisionIniFiles() and compares
// bytes. The player's folder is the same for every test, so its two files are removed both before
// and after.
class ProvisioningTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameIdentity();
        install = test::ScratchFolder();
        CreateDirectoryW((install + L"Norgal").c_str(), nullptr);
        test::StoreInstallPath(install);
        CreatePlayerFolders();
        folder = PlayerGameFolder();
        // Needs folder to be set, since GameIni() and PrefsIni() are built from it.
        RemovePlayersFiles();
        // This path and the flag below are shared by the whole process. Cleared here, they show
        // after ProvisionIniFiles() what that call did and not what an earlier test left.
        SetCurrentSettingsFile(L"");
        iniProvisioningFailed = false;
    }
    void TearDown() override
    {
        RemovePlayersFiles();
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
    }
    void RemovePlayersFiles()
    {
        test::RemoveFile(GameIni());
        test::RemoveFile(PrefsIni());
    }

    // No value leaves the file absent, while an empty string lays a file of zero bytes. The tests
    // tell these two apart.
    void Lay(const std::wstring& path, const std::optional<std::string>& contents)
    {
        if (contents)
            test::WriteFileBytes(path, *contents);
    }
    // The names are joined without a separator, so folder and install must both end in a
    // backslash.
    std::wstring GameIni() const { return folder + L"Norgal.ini"; }
    std::wstring PrefsIni() const { return folder + L"NorgalPrefs.ini"; }
    std::wstring DefaultIni() const { return install + L"Norgal_Default.ini"; }
    std::wstring DefaultPrefs() const { return install + L"Norgal\\NorgalPrefs.ini"; }

    std::wstring install;
    std::wstring folder;
};

TEST_F(ProvisioningTest, PlayerFoldersAreCreatedOnceAndQuietly)
{
    // The expected ending is 33 characters long, both backslashes included; the local one below
    // has 24. The closing backslash matters because file names are appended directly.
    EXPECT_EQ(folder.substr(folder.size() - 33), L"\\My Games\\Norgal Special Edition\\");
    DWORD attributes = GetFileAttributesW(folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_NE(GetFileAttributesW(PlayerLocalDataFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(PlayerLocalDataFolder().substr(PlayerLocalDataFolder().size() - 24), L"\\Norgal Special Edition\\");
    // A second call on folders that exist must leave them in place.
    CreatePlayerFolders();
    EXPECT_NE(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

// One start: the player's and the installed game INI, each absent when it has no value, and whose
// bytes must remain. A case with replaced set needs installed, the others need player, because the
// test dereferences the one it expects.
struct GameIniCase {
    const char* name;
    std::optional<std::string> player;
    std::optional<std::string> installed;
    bool replaced;
};

class GameIniTest : public ProvisioningTest, public testing::WithParamInterface<GameIniCase> {};

TEST_P(GameIniTest, KeepsOrReplacesThePlayersCopy)
{
    const GameIniCase& c = GetParam();
    Lay(GameIni(), c.player);
    Lay(DefaultIni(), c.installed);
    // The default preferences are the same in each case, so only the game INI decides the outcome.
    test::WriteFileBytes(DefaultPrefs(), "[Display]\r\niSize W=800\r\n");
    ProvisionIniFiles();
    EXPECT_EQ(test::ReadFileBytes(GameIni()), c.replaced ? *c.installed : *c.player);
    EXPECT_EQ(CurrentSettingsFile(), PrefsIni());
}

// The player's copy stays while sLanguage is the same on both sides. The comparison heeds case, so
// "English" gives way to "english". A key that only the installed file has counts as a difference,
// but one missing from both does not, so NeitherHasKey keeps its file although the contents
// differ.
INSTANTIATE_TEST_SUITE_P(Cases, GameIniTest, testing::Values(
    GameIniCase{"NewPlayer", std::nullopt, "[General]\r\nsLanguage=french\r\n", true},
    GameIniCase{"NoDefault", "[General]\r\nsLanguage=english\r\nmine=1\r\n", std::nullopt, false},
    GameIniCase{"SameLanguage", "[General]\r\nsLanguage=french\r\nmine=1\r\n", "[General]\r\nsLanguage=french\r\n", false},
    GameIniCase{"OtherLanguage", "[General]\r\nsLanguage=english\r\nmine=1\r\n", "[General]\r\nsLanguage=french\r\n", true},
    GameIniCase{"CaseDiffers", "[General]\r\nsLanguage=English\r\n", "[General]\r\nsLanguage=english\r\n", true},
    GameIniCase{"PlayerWithoutKey", "[General]\r\nmine=1\r\n", "[General]\r\nsLanguage=english\r\n", true},
    GameIniCase{"NeitherHasKey", "[Display]\r\nmine=1\r\n", "[Audio]\r\nx=1\r\n", false}),
    [](const testing::TestParamInfo<GameIniCase>& info) { return std::string(info.param.name); });

TEST_F(ProvisioningTest, NewPlayerGetsWritableCopiesOfBoth)
{
    Lay(DefaultIni(), std::string("[General]\r\nsLanguage=english\r\n"));
    Lay(DefaultPrefs(), std::string("[Display]\r\niSize W=800\r\n"));
    // A plain file copy takes the read-only attribute along, and the player's settings could then
    // not be saved. Marking both sources shows that the copies lose it.
    SetFileAttributesW(DefaultIni().c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(DefaultPrefs().c_str(), FILE_ATTRIBUTE_READONLY);
    ProvisionIniFiles();
    EXPECT_EQ(test::ReadFileBytes(PrefsIni()), "[Display]\r\niSize W=800\r\n");
    EXPECT_EQ(GetFileAttributesW(GameIni().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(GetFileAttributesW(PrefsIni().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(CurrentSettingsFile(), PrefsIni());
    SetFileAttributesW(DefaultIni().c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(DefaultPrefs().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The width of 1920 against the default 800 tells whose file is there, and the attribute shows
// that it was not touched on the way.
TEST_F(ProvisioningTest, PlayersPrefsAreNeverReplacedAndKeepTheirReadOnlyMark)
{
    Lay(DefaultIni(), std::string("[General]\r\nsLanguage=english\r\n"));
    Lay(DefaultPrefs(), std::string("[Display]\r\niSize W=800\r\n"));
    Lay(PrefsIni(), std::string("[Display]\r\niSize W=1920\r\n"));
    SetFileAttributesW(PrefsIni().c_str(), FILE_ATTRIBUTE_READONLY);
    ProvisionIniFiles();
    EXPECT_EQ(test::ReadFileBytes(PrefsIni()), "[Display]\r\niSize W=1920\r\n");
    EXPECT_NE(GetFileAttributesW(PrefsIni().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST_F(ProvisioningTest, MissingDefaultPrefsLeavesTheFirstSaveToCreateThem)
{
    Lay(DefaultIni(), std::string("[General]\r\nsLanguage=english\r\n"));
    ProvisionIniFiles();
    EXPECT_FALSE(test::FileExists(PrefsIni()));
    // The path is set even though no file exists, which lets the write below create the file with
    // its section.
    EXPECT_EQ(CurrentSettingsFile(), PrefsIni());
    WriteIniInt(L"Display", L"iSize W", 1024);
    EXPECT_EQ(test::ReadFileBytes(PrefsIni()), "[Display]\r\niSize W=1024\r\n");
}

TEST_F(ProvisioningTest, EmptyFilesLeftByAFailedCopyAreCopiedAgain)
{
    Lay(DefaultIni(), std::string("[General]\r\nsLanguage=english\r\n"));
    Lay(DefaultPrefs(), std::string("[Display]\r\niSize W=800\r\n"));
    // Zero bytes count as no file, not as a player's copy to be kept.
    Lay(GameIni(), std::string());
    Lay(PrefsIni(), std::string());
    ProvisionIniFiles();
    EXPECT_EQ(test::ReadFileBytes(GameIni()), "[General]\r\nsLanguage=english\r\n");
    EXPECT_EQ(test::ReadFileBytes(PrefsIni()), "[Display]\r\niSize W=800\r\n");
    EXPECT_FALSE(iniProvisioningFailed);
}

TEST_F(ProvisioningTest, ACopyThatFailsIsToldAndLeavesNoFile)
{
    Lay(DefaultIni(), std::string("[General]\r\nsLanguage=english\r\n"));
    Lay(DefaultPrefs(), std::string("[Display]\r\niSize W=800\r\n"));
    {
        // While the source is held open its copy cannot succeed. The inner block ends the hold
        // before the files are examined.
        test::FileHeldOpen held(DefaultPrefs());
        ASSERT_TRUE(held.Held());
        // Must stand before the call, since a message box waits for an answer and would stop the
        // test.
        test::MessageBoxAnswerer refused(L"Error");
        ProvisionIniFiles();
        ASSERT_TRUE(refused.Answered());
        // The message names the player's file that could not be made, not the default that could
        // not be read.
        EXPECT_EQ(refused.text, LocalizedText(IDS_SETTINGS_NOT_SAVED) + L"\n\n" + PrefsIni());
    }
    EXPECT_TRUE(iniProvisioningFailed);
    EXPECT_FALSE(test::FileExists(PrefsIni()));
    // Neither the target nor a partial file under the temporary name may remain.
    EXPECT_FALSE(test::FileExists(PrefsIni() + L".saving"));
    // One failed copy does not undo the other.
    EXPECT_EQ(test::ReadFileBytes(GameIni()), "[General]\r\nsLanguage=english\r\n");
}

}  // namespace

// As a file in the cloud that cannot be fetched: the profile functions would
// read its language as empty, and the copy of the installed one replace it.
TEST_F(ProvisioningTest, AGameIniThatCannotBeReadIsKept)
{
    // The languages differ, english against french, so a readable file would be replaced as in the
    // OtherLanguage case. Here the failed read must decide.
    const std::string players = "[General]\r\nsLanguage=english\r\n[Display]\r\nbMine=1\r\n";
    Lay(GameIni(), players);
    Lay(DefaultIni(), std::string("[General]\r\nsLanguage=french\r\n"));
    Lay(DefaultPrefs(), std::string("[Display]\r\niSize W=800\r\n"));
    {
        test::FileHeldOpen held(GameIni());
        ASSERT_TRUE(held.Held());
        test::WindowVeto veto;
        // The counter is static and keeps its value between tests. Zero afterwards means that no
        // window was attempted: the player is not told.
        test::WindowVeto::vetoed = 0;
        ProvisionIniFiles();
        EXPECT_EQ(test::WindowVeto::vetoed, 0);
    }
    EXPECT_FALSE(iniProvisioningFailed);
    // Read only after the hold has ended.
    EXPECT_EQ(test::ReadFileBytes(GameIni()), players);
    // The start goes on.
    EXPECT_EQ(CurrentSettingsFile(), PrefsIni());
    EXPECT_EQ(test::ReadFileBytes(PrefsIni()), "[Display]\r\niSize W=800\r\n");
}
