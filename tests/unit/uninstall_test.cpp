// The uninstall command on the prefix's real install record; refusals, the
// elevation prompt and a kernel32 without RegDeleteKeyExW come through the
// elevation seam.
#include "install/install.h"
#include "core/core.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::installKey;

// What one elevated start was asked to do. The texts are copied, because the pointers in the
// caller's structure need not outlive the call.
struct StartRecord {
    DWORD size;
    ULONG mask;
    HWND owner;
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    bool hasDirectory;
    int show;
};

// The replaced calls are plain functions without an object, so what they record and what they
// answer lives in these globals. SetUp resets every one of them, which keeps the tests independent
// of their order.
std::vector<StartRecord> starts;
std::vector<UINT> exits;
std::vector<REGSAM> deleteExViews;  // RegDeleteKeyExW calls, by view flag
int plainDeletes;                   // RegDeleteKeyW calls
bool refuseDeletion;
bool elevated;
BOOL startAnswer;
DWORD startError;

// The view is recorded even when the deletion is refused, so a test sees each attempt. Without a
// refusal the real key is deleted.
LSTATUS WINAPI RecordDeleteEx(HKEY root, const wchar_t* subkey, REGSAM view, DWORD reserved)
{
    deleteExViews.push_back(view);
    return refuseDeletion ? ERROR_ACCESS_DENIED : RegDeleteKeyExW(root, subkey, view, reserved);
}

DeleteKeyExFunction FindRecorder() { return RecordDeleteEx; }
DeleteKeyExFunction FindNothing() { return nullptr; }

LSTATUS RecordDelete(HKEY root, const wchar_t* subkey)
{
    ++plainDeletes;
    return refuseDeletion ? ERROR_ACCESS_DENIED : RegDeleteKeyW(root, subkey);
}

bool Elevated() { return elevated; }

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    starts.push_back({info->cbSize, info->fMask, info->hwnd, info->lpVerb ? info->lpVerb : L"", info->lpFile,
                      info->lpParameters ? info->lpParameters : L"", info->lpDirectory != nullptr, info->nShow});
    // Set last, so that no other call changes the code before the caller reads it.
    SetLastError(startError);
    return startAnswer;
}

// Returns, unlike a real exit, so the command runs on after the call and the test can check what
// was recorded.
void RecordExit(UINT code) { exits.push_back(code); }

bool KeyExists()
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool QuitRequested()
{
    MSG message;
    // The message is removed from the queue, so one request is seen once: a second call gives
    // false. A quit with an exit code other than 0 does not count.
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && message.wParam == 0;
}

std::wstring OwnExecutable()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}


// The install record is the prefix's one: these run one at a time.
class UninstallInPrefixTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetGameIdentity();
        messageBoxOwner = nullptr;
        // Saved before the first replacement; TearDown puts this copy back even when an assertion
        // has ended the test early.
        saved = elevationCalls;
        elevationCalls.findDeleteKeyEx = FindRecorder;
        elevationCalls.deleteKey = RecordDelete;
        elevationCalls.processElevated = Elevated;
        elevationCalls.shellExecuteEx = RecordStart;
        elevationCalls.exitProcess = RecordExit;
        starts.clear();
        exits.clear();
        deleteExViews.clear();
        plainDeletes = 0;
        refuseDeletion = false;
        // By default the process is elevated and a start is declined, so a test changes only what
        // its own case needs.
        elevated = true;
        startAnswer = FALSE;
        startError = ERROR_CANCELLED;
        test::WindowVeto::vetoed = 0;
        // Takes away a quit request that an earlier test left in the queue, which would otherwise
        // satisfy this test's check.
        QuitRequested();
        // The whole tree goes, with any subkey an earlier run left, since a key with subkeys
        // cannot be deleted by the command.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
        test::StoreInstallPath(L"C:\\Games\\Norgal\\");
    }
    void TearDown() override
    {
        elevationCalls = saved;
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
    }
    // Runs the command where no message box may appear.
    void UninstallSilently()
    {
        // The veto ends with this function, so a box that a test expects must come from a direct
        // call of UninstallGame.
        test::WindowVeto veto;
        EXPECT_TRUE(UninstallGame());
        EXPECT_EQ(test::WindowVeto::vetoed, 0) << "a message box was shown";
    }
    ElevationCalls saved;
};

TEST_F(UninstallInPrefixTest, ElevatedLauncherDeletesTheKeyAtTheFirstAttempt)
{
    UninstallSilently();
    EXPECT_FALSE(KeyExists());
    // The first view succeeds, so the second is not tried.
    EXPECT_EQ(deleteExViews, std::vector<REGSAM>{KEY_WOW64_32KEY});
    EXPECT_EQ(plainDeletes, 0);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(QuitRequested());
}

TEST_F(UninstallInPrefixTest, KernelWithoutDeleteKeyExDeletesWithRegDeleteKeyOnce)
{
    elevationCalls.findDeleteKeyEx = FindNothing;
    UninstallSilently();
    EXPECT_FALSE(KeyExists());
    EXPECT_EQ(plainDeletes, 1);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(QuitRequested());
}

TEST_F(UninstallInPrefixTest, RefusedDeletionRestartsElevatedWithTheCommand)
{
    refuseDeletion = true;
    elevated = false;
    startAnswer = TRUE;
    UninstallSilently();
    // Both views are tried, the 32-bit one first, before the launcher asks for elevation.
    EXPECT_EQ(deleteExViews, (std::vector<REGSAM>{KEY_WOW64_32KEY, KEY_WOW64_64KEY}));
    ASSERT_EQ(starts.size(), 1u);
    const StartRecord& start = starts[0];
    // The size of SHELLEXECUTEINFOW where pointers have 8 bytes.
    EXPECT_EQ(start.size, 112u);
    EXPECT_EQ(start.mask, 0u);
    EXPECT_EQ(start.owner, nullptr);
    EXPECT_EQ(start.verb, L"runas");
    EXPECT_EQ(start.file, OwnExecutable());
    EXPECT_EQ(start.parameters, L"-uninstall");
    EXPECT_FALSE(start.hasDirectory);
    EXPECT_EQ(start.show, SW_SHOWNORMAL);
    EXPECT_EQ(exits, std::vector<UINT>{0});
    // The key is still there because the start is only recorded: deleting it is left to the
    // elevated process.
    EXPECT_TRUE(KeyExists());
}

TEST_F(UninstallInPrefixTest, DeclinedElevationQuitsWithoutMessage)
{
    refuseDeletion = true;
    elevated = false;
    // The defaults of SetUp apply here: the start fails with ERROR_CANCELLED, which ends in a quit
    // and not in a message.
    UninstallSilently();
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(KeyExists());
}

TEST_F(UninstallInPrefixTest, FailedElevatedStartNamesTheErrorCode)
{
    elevationCalls.findDeleteKeyEx = FindNothing;
    refuseDeletion = true;
    elevated = false;
    startError = ERROR_FILE_NOT_FOUND;
    // The answerer must exist before the command runs, because the command waits in the box until
    // someone presses its button.
    test::MessageBoxAnswerer box(L"Error");
    EXPECT_TRUE(UninstallGame());
    ASSERT_TRUE(box.Answered());
    // Code 2 is ERROR_FILE_NOT_FOUND, the value given as startError above.
    EXPECT_EQ(box.text, L"error in UninstallGame! ShellExecute failed with code 2!");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(plainDeletes, 1);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(QuitRequested());
}

// A key with a subkey is refused by the deletion even with administrator
// rights; an elevated launcher says so instead of restarting itself again.
TEST_F(UninstallInPrefixTest, ElevatedLauncherWhoseDeletionFailsIsNotRestarted)
{
    // The real lookup and the real elevation check come back for this test, while starts and exits
    // are still recorded. The test therefore needs a process that has administrator rights.
    elevationCalls.findDeleteKeyEx = saved.findDeleteKeyEx;
    elevationCalls.processElevated = saved.processElevated;
    HKEY child;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(installKey) + L"\\Extras").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &child, nullptr), 0);
    RegCloseKey(child);
    test::MessageBoxAnswerer box(L"Error");
    EXPECT_TRUE(UninstallGame());
    ASSERT_TRUE(box.Answered());
    // Code 5 is ERROR_ACCESS_DENIED, and here it comes from the registry itself, as refuseDeletion
    // is false.
    EXPECT_EQ(box.text, L"error in UninstallGame! RegDeleteKey failed with code 5!");
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(KeyExists());
    EXPECT_TRUE(QuitRequested());
}

TEST_F(UninstallInPrefixTest, UnregisteredInstallDeletesNothingAndRecordsNothing)
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
    // Without rights a needless deletion or elevation would be most tempting, so this is the case
    // in which none may be recorded.
    elevated = false;
    UninstallSilently();
    // Nothing to remove: no registration, no elevation, no new record.
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(deleteExViews.empty());
    EXPECT_EQ(plainDeletes, 0);
    EXPECT_FALSE(KeyExists());
    EXPECT_TRUE(QuitRequested());
}

}  // namespace
