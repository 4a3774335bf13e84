// The install-path record in the real (Wine) registry; the refused write and
// the declined elevation come through the elevation seam.
#include "install/install.h"
#include "core/core.h"
#include "resources/resource.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::installKey;
using test::RefuseKey;

// One launch request as RecordStart saw it, copied into owned strings so that it outlives the
// caller's structure. A null verb, parameter string or folder becomes empty text; hasParameters
// keeps a null parameter string apart from an empty one.
struct StartRecord {
    std::wstring verb;
    std::wstring file;
    bool hasParameters;
    std::wstring parameters;
    std::wstring folder;
    bool wantsProcess;
};

std::vector<StartRecord> starts;
std::vector<UINT> exits;
// The result of RecordStart, with startError as the last error it leaves. SetUp's FALSE and
// ERROR_CANCELLED play a player who declines the prompt; a test sets TRUE for a start that
// succeeds.
BOOL startAnswer;
DWORD startError;
// Decides whether the code under test takes itself to have administrator rights, whatever rights
// the test process really has.
bool elevated;

bool Elevated() { return elevated; }

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    starts.push_back({info->lpVerb ? info->lpVerb : L"", info->lpFile, info->lpParameters != nullptr,
                      info->lpParameters ? info->lpParameters : L"", info->lpDirectory ? info->lpDirectory : L"",
                      (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0});
    // Set last, because the allocations in push_back could change the thread's last error, and the
    // code under test names this value in its message.
    SetLastError(startError);
    return startAnswer;
}

// The elevated launcher that the prompt starts, run here: with administrator
// rights it writes the record and returns, its process already ended.
LSTATUS (*realCreateKey)(HKEY root, const wchar_t* subkey, HKEY* key);
// True leaves the refusing createKey in place for the elevated run too; false gives that run
// realCreateKey. SetUp resets neither variable, so a test must set both before it installs
// StartElevatedLauncher.
bool elevatedRecordRefused;

// Plays both ends of an elevated start inside the test process. RecordStart is called for its
// record alone: its result is dropped, so these starts succeed although SetUp leaves startAnswer
// FALSE.
BOOL StartElevatedLauncher(SHELLEXECUTEINFOW* info)
{
    RecordStart(info);
    // A start without the runas verb is the player's plain restart: it is recorded and reported as
    // successful, and nothing runs.
    if (std::wstring(info->lpVerb ? info->lpVerb : L"") != L"runas")
        return TRUE;
    // One process plays two launchers that share this table. The whole table is kept and put back,
    // so the changed entries last only for the elevated run and the player's side then finds its
    // own refusing createKey again.
    ElevationCalls player = elevationCalls;
    if (!elevatedRecordRefused)
        elevationCalls.createKey = realCreateKey;
    // Changed in the table and not through the elevated variable, so the player's launcher still
    // counts as running without administrator rights.
    elevationCalls.processElevated = [] { return true; };
    RecordInstallPathElevated();
    elevationCalls = player;
    // A manual-reset event that is created signalled behaves like the handle of an ended process:
    // a wait on it returns at once, however often it is repeated.
    info->hProcess = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    return TRUE;
}

// Unlike a real process exit this returns, so the launcher code after the call still runs and the
// test can check the recorded code.
void RecordExit(UINT code) { exits.push_back(code); }

std::wstring OwnExecutable()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

class InstallPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameIdentity();
        messageBoxOwner = nullptr;
        // Failures are told once and then remembered in this process. Without the reset, a failure
        // told in an earlier test would silence the box that a later one waits for.
        installRecordFailuresTold = {};
        commandLinePassedOn = nullptr;
        // Each test begins without a record, even if an aborted run left one. The result is
        // ignored because the key is usually not there.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
        // Taken before any entry is replaced: TearDown restores from it, and tests that need the
        // real createKey get it here.
        saved = elevationCalls;
        elevationCalls.shellExecuteEx = RecordStart;
        elevationCalls.exitProcess = RecordExit;
        elevationCalls.processElevated = Elevated;
        elevated = false;
        starts.clear();
        exits.clear();
        startAnswer = FALSE;
        startError = ERROR_CANCELLED;
    }
    void TearDown() override
    {
        commandLinePassedOn = nullptr;
        // previousFolder stays empty in a test that never called EnterFolder, and the current
        // directory is then left alone.
        if (!previousFolder.empty())
            SetCurrentDirectoryW(previousFolder.c_str());
        elevationCalls = saved;
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
    }
    // Sets up a key that exists without its value. ASSERT_EQ needs a function returning void, and
    // a failure leaves only this helper, not the calling test.
    static void CreateKeyOnly()
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
        RegCloseKey(key);
    }
    // Makes a new folder the current directory until the test ends; with the
    // game's executable in it when withGame. Returns it without its backslash.
    std::wstring EnterFolder(bool withGame)
    {
        std::wstring folder = test::ScratchFolder();
        if (withGame)
            test::WriteFileBytes(folder + L"NorgalSE.exe", "MZ");
        wchar_t previous[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, previous);
        // Call EnterFolder at most once in a test: a second call would store the first scratch
        // folder here, and TearDown would return to that one.
        previousFolder = previous;
        SetCurrentDirectoryW(folder.c_str());
        folder.pop_back();
        return folder;
    }
    ElevationCalls saved;
    std::wstring previousFolder;
};

TEST_F(InstallPathTest, RecordedPathIsReadExactly)
{
    test::StoreInstallPath(L"D:\\Steam\\steamapps\\common\\Norgal\\");
    EXPECT_TRUE(InstallPathKnown());
    EXPECT_EQ(ReadInstallPath(), L"D:\\Steam\\steamapps\\common\\Norgal\\");
    EXPECT_TRUE(starts.empty());
}

TEST_F(InstallPathTest, PathOf259CharactersFitsAndLongerIsUnreadable)
{
    // 3 + 255 + 1 = 259 characters, which together with the terminator fill a buffer of 260
    // exactly.
    std::wstring fits = L"C:\\" + std::wstring(255, L'a') + L"\\";
    ASSERT_EQ(fits.size(), 259u);
    test::StoreInstallPath(fits);
    EXPECT_EQ(ReadInstallPath(), fits);

    // 260 characters leave no room for the terminator in the 260-character buffer.
    test::StoreInstallPath(std::wstring(260, L'b'));
    {
        test::MessageBoxAnswerer box(L"Error");
        // Error 234 is ERROR_MORE_DATA. The caller still gets a usable folder, the current one.
        EXPECT_EQ(ReadInstallPath(), L".\\");
        ASSERT_TRUE(box.Answered());
        EXPECT_EQ(box.text, L"Error! Failed to read install path! Error = 234");
    }
    // Told once: later reads give the same answer without a box, even once
    // the record has changed.
    test::StoreInstallPath(fits);
    test::WindowVeto veto;
    // The count is static and outlives each WindowVeto object, so it has to be zeroed before the
    // calls that it is to judge.
    test::WindowVeto::vetoed = 0;
    EXPECT_EQ(ReadInstallPath(), L".\\");
    EXPECT_EQ(InstallFolderFile(L"Low.ini"), L".\\Low.ini");
    EXPECT_EQ(test::WindowVeto::vetoed, 0);
}

TEST(PathFits, AtMostMaxPathMinusOneCharacters)
{
    // The two lengths may add up to 259 at most: 240 + 19 = 259 fits and 240 + 20 = 260 does not.
    // The rows with 259 show that an empty file name adds nothing and a single character is
    // already too much.
    struct Case {
        size_t folder;
        size_t file;
        bool fits;
    } cases[] = {
        {240, 19, true}, {240, 20, false}, {252, 7, true}, {252, 8, false}, {259, 0, true}, {259, 1, false},
        {3, 22, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathFits(std::wstring(c.folder, L'f'), std::wstring(c.file, L'n')), c.fits) << c.folder << " + " << c.file;
}

TEST_F(InstallPathTest, FileBeyondMaxPathIsRefusedOnceAndReadsAsTheCurrentFolder)
{
    // 3 + 254 + 1 = 258 characters: a name of one character reaches 259 and fits, while Low.ini
    // reaches 265 and is refused.
    std::wstring folder = L"C:\\" + std::wstring(254, L'a') + L"\\";
    ASSERT_EQ(folder.size(), 258u);
    test::StoreInstallPath(folder);
    EXPECT_EQ(InstallFolderFile(L"N"), folder + L"N");
    {
        test::MessageBoxAnswerer box(L"Error");
        EXPECT_EQ(InstallFolderFile(L"Low.ini"), L".\\Low.ini");
        ASSERT_TRUE(box.Answered());
        // Error 206 is ERROR_FILENAME_EXCED_RANGE, which tells a name that is too long apart from
        // a record that cannot be read.
        EXPECT_EQ(box.text, L"Error! Failed to read install path! Error = 206");
    }
    test::WindowVeto veto;
    test::WindowVeto::vetoed = 0;
    // Another file is refused without a second box: the telling is remembered for the kind of
    // failure, not for each file name.
    EXPECT_EQ(InstallFolderFile(L"Norgal\\NorgalPrefs.ini"), L".\\Norgal\\NorgalPrefs.ini");
    // The record itself still reads, and a file that fits is still named in it.
    EXPECT_EQ(ReadInstallPath(), folder);
    // A refused name does not spoil the record, unlike a failed read, after which even a good
    // record keeps giving the current folder.
    EXPECT_EQ(InstallFolderFile(L"X"), folder + L"X");
    EXPECT_EQ(test::WindowVeto::vetoed, 0);
}

TEST_F(InstallPathTest, GameInFolderTakesEitherExecutable)
{
    std::wstring folder = test::ScratchFolder();
    EXPECT_FALSE(GameInFolder(folder));
    CreateDirectoryW((folder + L"NorgalSE.exe").c_str(), nullptr);
    EXPECT_FALSE(GameInFolder(folder));  // a folder of that name is no game
    test::WriteFileBytes(folder + L"NorgalSEBeta.exe", "MZ");
    EXPECT_TRUE(GameInFolder(folder));
    // A second folder holds only the other executable, so each name is shown to be enough by
    // itself.
    std::wstring other = test::ScratchFolder();
    test::WriteFileBytes(other + L"NorgalSE.exe", "MZ");
    EXPECT_TRUE(GameInFolder(other));
    EXPECT_FALSE(GameInFolder(L""));
}

TEST_F(InstallPathTest, FolderWithoutTheGameIsNotRecordedNorToldBeforeTheMainWindow)
{
    EnterFolder(false);
    test::WindowVeto veto;
    test::WindowVeto::vetoed = 0;
    // Before the main window there is no box: its language is not chosen yet.
    EXPECT_FALSE(InstallPathKnown());
    EXPECT_EQ(test::WindowVeto::vetoed, 0);
    EXPECT_TRUE(starts.empty());
    HKEY key;
    // The failing open shows that not even an empty key was created.
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, KEY_QUERY_VALUE, &key), 0);
}

TEST_F(InstallPathTest, FolderWithoutTheGameIsToldOnceInTheMainWindowsTime)
{
    EnterFolder(false);
    HWND window = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // An owner that is set marks the main window's time, in which the missing game may be told.
    // The window is never shown; it only has to be a valid owner for the box.
    messageBoxOwner = window;
    {
        test::MessageBoxAnswerer box(L"Error");
        RegisterInstallPath();
        ASSERT_TRUE(box.Answered());
        EXPECT_EQ(box.text, test::StoredString(IDS_GAME_NOT_FOUND));
        EXPECT_EQ(box.owner, window);
    }
    {
        test::WindowVeto veto;
        test::WindowVeto::vetoed = 0;
        EXPECT_FALSE(InstallPathKnown());
        EXPECT_EQ(test::WindowVeto::vetoed, 0);
    }
    messageBoxOwner = nullptr;
    DestroyWindow(window);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(exits.empty());
}

TEST_F(InstallPathTest, ValueWithoutTerminatorIsReadWithinItsBounds)
{
    std::wstring path;
    const wchar_t unterminated[] = {L'C', L':', L'\\', L'x'};
    // The size is in bytes: four characters make 8, and the path must end there although no
    // terminator follows.
    EXPECT_TRUE(InstallPathFromValue(unterminated, sizeof unterminated, path));
    EXPECT_EQ(path, L"C:\\x");
    std::wstring full(260, L'z');
    // 520 bytes are 260 characters without a terminator, one more than a path may have.
    EXPECT_FALSE(InstallPathFromValue(full.data(), 520, path));
    // The 6 bytes hold a, a null and b. The path ends at the first null, so the b is dropped.
    EXPECT_TRUE(InstallPathFromValue(L"a\0b", 6, path));
    EXPECT_EQ(path, L"a");
}

TEST(InstallFolderFromRecord, NamesTheFolderWithItsFinalBackslash)
{
    // 270 characters make the expanded path longer than 259, which leads to the ERROR_MORE_DATA
    // row.
    SetEnvironmentVariableW(L"NORGAL_LONG", std::wstring(270, L'l').c_str());
    struct Case {
        DWORD type;
        std::wstring data;  // stored with its terminator
        LSTATUS error;
        // Null means that the call fails and must leave the caller's string as it was, which the
        // loop checks through the text "unchanged".
        const wchar_t* folder;
    } cases[] = {
        {REG_SZ, L"C:\\Games\\Norgal\\", ERROR_SUCCESS, L"C:\\Games\\Norgal\\"},
        {REG_SZ, L"C:\\Games\\Norgal", ERROR_SUCCESS, L"C:\\Games\\Norgal\\"},
        {REG_SZ, L"D:/Norgal/", ERROR_SUCCESS, L"D:/Norgal/"},
        {REG_SZ, L"", ERROR_SUCCESS, L""},
        // Only an expandable record is expanded.
        {REG_SZ, L"%SystemDrive%\\Games\\", ERROR_SUCCESS, L"%SystemDrive%\\Games\\"},
        {REG_EXPAND_SZ, L"%SystemDrive%\\Games\\Norgal\\", ERROR_SUCCESS, L"C:\\Games\\Norgal\\"},
        {REG_EXPAND_SZ, L"%SystemDrive%\\Games\\Norgal", ERROR_SUCCESS, L"C:\\Games\\Norgal\\"},
        {REG_EXPAND_SZ, L"C:\\%NORGAL_LONG%\\", ERROR_MORE_DATA, nullptr},
        {REG_MULTI_SZ, std::wstring(L"C:\\Games\\Norgal\0D:\\Other\\", 27), ERROR_SUCCESS, L"C:\\Games\\Norgal\\"},
        {REG_DWORD, std::wstring(L"\x0001\x0000", 2), ERROR_UNSUPPORTED_TYPE, nullptr},
        {REG_BINARY, L"C:\\Games\\Norgal\\", ERROR_UNSUPPORTED_TYPE, nullptr},
        {REG_NONE, L"C:\\Games\\Norgal\\", ERROR_UNSUPPORTED_TYPE, nullptr},
    };
    for (const Case& c : cases) {
        std::wstring folder = L"unchanged";
        std::wstring stored = c.data + L'\0';
        LSTATUS error = InstallFolderFromRecord(c.type, stored.c_str(), static_cast<DWORD>(stored.size() * 2), folder);
        EXPECT_EQ(error, c.error) << c.type << " " << test::Narrow(c.data);
        EXPECT_EQ(folder, c.folder ? c.folder : L"unchanged") << c.type << " " << test::Narrow(c.data);
    }
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    SetEnvironmentVariableW(L"NORGAL_LONG", nullptr);
}

TEST_F(InstallPathTest, RecordOfATypeWithoutTextIsUnreadable)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    DWORD number = 1;
    RegSetValueExW(key, L"Installed Path", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    test::MessageBoxAnswerer box(L"Error");
    EXPECT_EQ(InstallFolderFile(L"Low.ini"), L".\\Low.ini");
    ASSERT_TRUE(box.Answered());
    // Error 1630 is ERROR_UNSUPPORTED_TYPE: a number is refused by its type and never read as
    // text.
    EXPECT_EQ(box.text, L"Error! Failed to read install path! Error = 1630");
}

TEST_F(InstallPathTest, FolderToRecordHoldsTheGame)
{
    std::wstring game = test::ScratchFolder();
    test::WriteFileBytes(game + L"NorgalSE.exe", "MZ");
    std::wstring otherGame = test::ScratchFolder();
    test::WriteFileBytes(otherGame + L"NorgalSEBeta.exe", "MZ");
    std::wstring empty = test::ScratchFolder();
    // The current folder wins when both hold a game, the launcher's own folder comes second, and
    // an empty result means that neither can be recorded.
    struct Case {
        std::wstring current;
        std::wstring launcher;
        std::wstring recorded;
    } cases[] = {
        {game, otherGame, game},
        {game, empty, game},
        {empty, game, game},  // a shortcut that starts it in another folder
        {L"", game, game},
        {empty, empty, L""},
        {empty, L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderToRecord(c.current, c.launcher), c.recorded) << test::Narrow(c.current) << " " << test::Narrow(c.launcher);
}

TEST_F(InstallPathTest, FolderWithoutTheGameIsToldOnceInEachAction)
{
    EnterFolder(false);
    HWND window = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    messageBoxOwner = window;
    for (int action = 0; action < 2; ++action) {
        // Starts a new action, which allows the failure to be told again; without it the second
        // round would get no box.
        BeginPlayerAction();
        {
            test::MessageBoxAnswerer box(L"Error");
            EXPECT_FALSE(InstallPathKnown());
            ASSERT_TRUE(box.Answered()) << action;
            EXPECT_EQ(box.text, test::StoredString(IDS_GAME_NOT_FOUND));
        }
        // The same action asks again: no second box.
        test::WindowVeto veto;
        test::WindowVeto::vetoed = 0;
        // InstallPathKnown and RegisterInstallPath share the memory of what was told, so the box
        // of the first silences the second.
        RegisterInstallPath();
        EXPECT_EQ(test::WindowVeto::vetoed, 0) << action;
    }
    messageBoxOwner = nullptr;
    DestroyWindow(window);
    EXPECT_TRUE(starts.empty());
}

TEST_F(InstallPathTest, RefusedRecordIsToldOnceInEachAction)
{
    elevationCalls.createKey = RefuseKey;
    // With administrator rights there is nothing to ask for, so the refusal comes out as a box
    // with error 5, ERROR_ACCESS_DENIED, and not as an elevated start.
    elevated = true;
    for (int action = 0; action < 2; ++action) {
        BeginPlayerAction();
        {
            test::MessageBoxAnswerer box(L"Error");
            RegisterInstallPath();
            ASSERT_TRUE(box.Answered()) << action;
            EXPECT_EQ(box.text, L"Error! Failed to record install path! Error = 5");
        }
        test::WindowVeto veto;
        test::WindowVeto::vetoed = 0;
        EXPECT_FALSE(InstallPathKnown());
        EXPECT_EQ(test::WindowVeto::vetoed, 0) << action;
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(InstallPathTest, MissingValueStartsElevationAndDeclineIsSilent)
{
    CreateKeyOnly();
    elevationCalls.createKey = RefuseKey;
    // RecordStart answers FALSE with ERROR_CANCELLED here. The player has just said no, so the
    // path stays unknown without a box, and the launcher does not end.
    EXPECT_FALSE(InstallPathKnown());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].verb, L"runas");
    EXPECT_EQ(starts[0].file, OwnExecutable());
    EXPECT_EQ(starts[0].parameters, L"-register");
    EXPECT_TRUE(exits.empty());
    // An unreadable record reads as the current folder.
    starts.clear();
    EXPECT_EQ(ReadInstallPath(), L".\\");
}

TEST_F(InstallPathTest, DeclinedElevationIsAskedOnceInEachAction)
{
    EnterFolder(true);
    elevationCalls.createKey = RefuseKey;
    // Start-up asks three times: the hand-over check, the start-up itself, the main window.
    for (int ask = 0; ask < 3; ++ask)
        EXPECT_FALSE(InstallPathKnown());
    EXPECT_EQ(starts.size(), 1u);
    // Play asks twice.
    BeginPlayerAction();
    EXPECT_FALSE(InstallPathKnown());
    RegisterInstallPath();
    // The count covers both actions: one prompt for the three asks at start-up and one for the two
    // asks of Play.
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_TRUE(exits.empty());
}

TEST_F(InstallPathTest, TheElevatedLauncherOnlyRecordsAndThePlayersOneGoesOn)
{
    std::wstring folder = EnterFolder(true);
    // Must come from saved, since elevationCalls.createKey is about to refuse and the elevated run
    // needs the call that really writes.
    realCreateKey = saved.createKey;
    elevatedRecordRefused = false;
    elevationCalls.createKey = RefuseKey;
    elevationCalls.shellExecuteEx = StartElevatedLauncher;
    test::WindowVeto veto;
    test::WindowVeto::vetoed = 0;
    // One call runs the whole chain: the write is refused, the runas start records the folder, the
    // player's side starts a plain launcher and then exits with 0.
    RegisterInstallPath();
    EXPECT_EQ(test::WindowVeto::vetoed, 0);

    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].verb, L"runas");
    EXPECT_EQ(starts[0].parameters, L"-register");
    // The folder is handed over explicitly, because an elevated process need not begin in the
    // player's current directory, and the folder to record depends on that directory.
    EXPECT_EQ(starts[0].folder, folder + L"\\");
    // Without a process handle the player's launcher could not wait for the elevated one to finish
    // its record.
    EXPECT_TRUE(starts[0].wantsProcess);
    EXPECT_EQ(ReadInstallPath(), folder + L"\\");
    // The player's launcher starts anew with its own rights, and only it ends.
    EXPECT_EQ(starts[1].verb, L"");
    EXPECT_FALSE(starts[1].hasParameters);
    EXPECT_EQ(exits, std::vector<UINT>{0});
}

TEST_F(InstallPathTest, ARecordRefusedToTheElevatedLauncherIsToldByItAlone)
{
    EnterFolder(true);
    realCreateKey = saved.createKey;
    elevatedRecordRefused = true;
    elevationCalls.createKey = RefuseKey;
    elevationCalls.shellExecuteEx = StartElevatedLauncher;
    {
        test::MessageBoxAnswerer box(L"Error");
        EXPECT_FALSE(InstallPathKnown());
        ASSERT_TRUE(box.Answered());
        EXPECT_EQ(box.text, L"Error! Failed to record install path! Error = 5");
    }
    test::WindowVeto veto;
    test::WindowVeto::vetoed = 0;
    EXPECT_FALSE(InstallPathKnown());
    EXPECT_EQ(test::WindowVeto::vetoed, 0);
    // The single entry is the elevated start. As no record was written, there is no restart, and
    // the player's launcher does not exit.
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(exits.empty());
}

TEST_F(InstallPathTest, TheRegisterCommandNeverAsksForElevation)
{
    EnterFolder(true);
    elevationCalls.createKey = RefuseKey;
    test::MessageBoxAnswerer box(L"Error");
    // Called while elevated is false: even without administrator rights this path reports the
    // refusal and does not start another runas launcher.
    RecordInstallPathElevated();
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(box.text, L"Error! Failed to record install path! Error = 5");
    EXPECT_TRUE(starts.empty());
}

TEST_F(InstallPathTest, FailedElevationNamesTheErrorCode)
{
    elevationCalls.createKey = RefuseKey;
    // Any code but ERROR_CANCELLED means that the prompt itself failed, not that the player
    // declined, so it is told; ERROR_FILE_NOT_FOUND is 2.
    startError = ERROR_FILE_NOT_FOUND;
    test::MessageBoxAnswerer box(L"Error");
    RegisterInstallPath();
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(box.text, L"Error! ShellExecuteEx failed with code 2");
    EXPECT_TRUE(exits.empty());
}

TEST_F(InstallPathTest, RefusedRecordWithAdministratorRightsIsReportedWithoutRestart)
{
    // Another elevated start would be refused the same way and start again.
    elevationCalls.createKey = RefuseKey;
    elevated = true;
    // A start would succeed here, so the empty lists below show that none was tried, not that one
    // failed.
    startAnswer = TRUE;
    test::MessageBoxAnswerer box(L"Error");
    EXPECT_FALSE(InstallPathKnown());
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(box.text, L"Error! Failed to record install path! Error = 5");
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(exits.empty());
    // Told once: the later asks take the same answer without a new box.
    test::WindowVeto veto;
    test::WindowVeto::vetoed = 0;
    EXPECT_FALSE(InstallPathKnown());
    RegisterInstallPath();
    EXPECT_EQ(ReadInstallPath(), L".\\");
    EXPECT_EQ(test::WindowVeto::vetoed, 0);
    EXPECT_TRUE(starts.empty());
}

TEST_F(InstallPathTest, ElevatedLauncherRecordsItsFolderAndRestarts)
{
    std::wstring folder = EnterFolder(true);
    startAnswer = TRUE;
    RegisterInstallPath();

    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, KEY_QUERY_VALUE, &key), 0);
    wchar_t data[300] = L"";
    DWORD type = 0, bytes = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, L"Installed Path", nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes), 0);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(data), folder + L"\\");
    // The stored size counts the added backslash and the terminator: a folder name of 10
    // characters gives (10 + 2) * 2 = 24 bytes.
    EXPECT_EQ(bytes, (folder.size() + 2) * 2);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].verb, L"");  // the plain restart keeps our rights
    EXPECT_EQ(exits, std::vector<UINT>{0});
}

TEST_F(InstallPathTest, RestartAfterRecordingPassesOnTheCommandLineOfAStartStraightToTheGame)
{
    EnterFolder(true);
    startAnswer = TRUE;
    RegisterInstallPath();
    // Removes the record that the first call wrote, so the second call has to write and restart
    // again, this time with a command line to pass on.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
    commandLinePassedOn = L"-skiplauncher +connect \"Vaelrun Keep\"";
    RegisterInstallPath();
    ASSERT_EQ(starts.size(), 2u);
    // With no command line to pass on, the parameters are null, not an empty string.
    EXPECT_FALSE(starts[0].hasParameters);
    EXPECT_EQ(starts[1].verb, L"");
    EXPECT_EQ(starts[1].parameters, L"-skiplauncher +connect \"Vaelrun Keep\"");
}

TEST_F(InstallPathTest, FailedRestartAfterWritingStillEnds)
{
    // The same code that is silent for a declined runas start is told for the plain restart. The
    // record is already written by then, so the launcher still exits with 0.
    startError = ERROR_CANCELLED;
    test::MessageBoxAnswerer box(L"Error");
    RegisterInstallPath();
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(box.text, L"Error! ShellExecuteEx failed with code 1223");
    EXPECT_EQ(exits, std::vector<UINT>{0});
}

TEST(FormatShortMessage, FitsSixtyThreeCharacters)
{
    wchar_t buffer[64];
    // The result counts the characters without the terminator: 8 for "Error = " and 2 for "-5"
    // make 10.
    EXPECT_EQ(FormatShortMessage(buffer, L"Error = %d", -5), 10);
    EXPECT_STREQ(buffer, L"Error = -5");
    // Text that is too long is cut to 63 characters plus the terminator, and the result is the
    // length kept, not the 100 that were asked for.
    EXPECT_EQ(FormatShortMessage(buffer, L"%s", std::wstring(100, L'q').c_str()), 63);
    EXPECT_EQ(std::wstring(buffer), std::wstring(63, L'q'));
}

}  // namespace
