// The install-path record in the real (Wine) registry; the refused write and
// the declined elevation come through the elevation seam.
#include "install/install.h"
#include "core/core.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::installKey;
using test::RefuseKey;

struct StartRecord {
    std::wstring verb;
    std::wstring file;
    bool hasParameters;
};

std::vector<StartRecord> starts;
std::vector<UINT> exits;
BOOL startAnswer;
DWORD startError;
bool elevated;

bool Elevated() { return elevated; }

BOOL RecordStart(SHELLEXECUTEINFOW* info)
{
    starts.push_back({info->lpVerb ? info->lpVerb : L"", info->lpFile, info->lpParameters != nullptr});
    SetLastError(startError);
    return startAnswer;
}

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
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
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
        elevationCalls = saved;
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, installKey);
    }
    static void CreateKeyOnly()
    {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
        RegCloseKey(key);
    }
    ElevationCalls saved;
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
    std::wstring fits = L"C:\\" + std::wstring(255, L'a') + L"\\";
    ASSERT_EQ(fits.size(), 259u);
    test::StoreInstallPath(fits);
    EXPECT_EQ(ReadInstallPath(), fits);

    // 260 characters leave no room for the terminator in the 260-character buffer.
    for (size_t length : {260u, 300u}) {
        SCOPED_TRACE(length);
        test::StoreInstallPath(std::wstring(length, L'b'));
        test::MessageBoxAnswerer box(L"Error");
        EXPECT_EQ(ReadInstallPath(), L".\\");
        ASSERT_TRUE(box.Answered());
        EXPECT_EQ(box.text, L"Error! Failed to read install path! Error = 234");
    }
}

TEST_F(InstallPathTest, ValueWithoutTerminatorIsReadWithinItsBounds)
{
    std::wstring path;
    const wchar_t unterminated[] = {L'C', L':', L'\\', L'x'};
    EXPECT_TRUE(InstallPathFromValue(unterminated, sizeof unterminated, path));
    EXPECT_EQ(path, L"C:\\x");
    std::wstring full(260, L'z');
    EXPECT_FALSE(InstallPathFromValue(full.data(), 520, path));
    EXPECT_TRUE(InstallPathFromValue(L"a\0b", 6, path));
    EXPECT_EQ(path, L"a");
}

TEST_F(InstallPathTest, MissingValueStartsElevationAndDeclineIsSilent)
{
    CreateKeyOnly();
    elevationCalls.createKey = RefuseKey;
    EXPECT_FALSE(InstallPathKnown());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].verb, L"runas");
    EXPECT_EQ(starts[0].file, OwnExecutable());
    EXPECT_FALSE(starts[0].hasParameters);
    EXPECT_TRUE(exits.empty());
    // An unreadable record reads as the current folder.
    starts.clear();
    EXPECT_EQ(ReadInstallPath(), L".\\");
}

TEST_F(InstallPathTest, AcceptedElevationEndsTheProcess)
{
    elevationCalls.createKey = RefuseKey;
    startAnswer = TRUE;
    RegisterInstallPath();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].verb, L"runas");
    EXPECT_EQ(exits, std::vector<UINT>{0});
}

TEST_F(InstallPathTest, FailedElevationNamesTheErrorCode)
{
    elevationCalls.createKey = RefuseKey;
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
    startAnswer = TRUE;
    test::MessageBoxAnswerer box(L"Error");
    EXPECT_FALSE(InstallPathKnown());
    ASSERT_TRUE(box.Answered());
    EXPECT_EQ(box.text, L"Error! Failed to record install path! Error = 5");
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(exits.empty());
}

TEST_F(InstallPathTest, ElevatedLauncherRecordsItsFolderAndRestarts)
{
    std::wstring folder = test::ScratchFolder();
    folder.pop_back();
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(folder.c_str());
    startAnswer = TRUE;
    RegisterInstallPath();
    SetCurrentDirectoryW(previous);

    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, installKey, 0, KEY_QUERY_VALUE, &key), 0);
    wchar_t data[300] = L"";
    DWORD type = 0, bytes = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, L"Installed Path", nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes), 0);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(data), folder + L"\\");
    EXPECT_EQ(bytes, (folder.size() + 2) * 2);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].verb, L"");  // the plain restart keeps our rights
    EXPECT_EQ(exits, std::vector<UINT>{0});
}

TEST_F(InstallPathTest, FailedRestartAfterWritingStillEnds)
{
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
    EXPECT_EQ(FormatShortMessage(buffer, L"Error = %d", -5), 10);
    EXPECT_STREQ(buffer, L"Error = -5");
    EXPECT_EQ(FormatShortMessage(buffer, L"%s", std::wstring(100, L'q').c_str()), 63);
    EXPECT_EQ(std::wstring(buffer), std::wstring(63, L'q'));
}

}  // namespace
