// File versions of real launchers built at other versions, and which of an
// own and an installed launcher runs.
#include "install/install.h"
#include "core/core.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A launcher of the build at that version, or a damaged stand-in for one in
// folder: "missing", "unversioned" (an exe without a version resource),
// "truncated", "empty" (zero bytes) or "folder" (a folder of that name).
std::wstring LauncherFile(const std::string& kind, const std::wstring& folder)
{
    std::wstring launchers = test::WinePath(LAUNCHERS_DIR) + L"\\";
    if (kind[0] >= '0' && kind[0] <= '9')
        return launchers + std::wstring(kind.begin(), kind.end()) + L"\\NorgalSELauncher.exe";
    std::wstring path = folder + L"NorgalSELauncher.exe";
    if (kind == "unversioned")
        CopyFileW((launchers + L"..\\probe.exe").c_str(), path.c_str(), FALSE);
    else if (kind == "truncated")
        test::WriteFileBytes(path, test::ReadFileBytes(launchers + L"1.0.0.7\\NorgalSELauncher.exe").substr(0, 4096));
    else if (kind == "empty")
        test::WriteFileBytes(path, "");
    else if (kind == "folder")
        CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

TEST(FileVersionNumber, FourPartsOfTheFixedFileVersion)
{
    struct Case {
        const char* file;
        long long number;
    } cases[] = {
        {"1.0.0.5", 0x0001000000000005},
        {"1.0.0.7", 0x0001000000000007},
        {"1.1.9.9", 0x0001000100090009},
        {"1.2.0.0", 0x0001000200000000},
        {"missing", 0},
        {"unversioned", 0},
        {"truncated", 0},
        {"empty", 0},
        {"folder", 0},
    };
    for (const Case& c : cases) {
        std::wstring path = LauncherFile(c.file, test::ScratchFolder());
        EXPECT_EQ(FileVersionNumber(path), c.number) << c.file;
    }
}

TEST(InstalledLauncherTakesOver, OnlyANewerInstalledLauncher)
{
    struct Case {
        const char* own;
        const char* installed;
        bool takesOver;
    } cases[] = {
        {"1.0.0.5", "1.0.0.7", true},
        {"1.2.0.0", "1.1.9.9", false},  // the minor version outweighs the build numbers
        {"1.1.9.9", "1.2.0.0", true},
        {"1.0.0.7", "1.0.0.7", false},
        {"1.0.0.7", "missing", false},
        // An own launcher under another name is not found by the launcher's name.
        {"missing", "1.0.0.5", true},
        {"1.0.0.5", "unversioned", false},
        {"1.0.0.5", "truncated", false},
        {"1.0.0.5", "empty", false},
        {"1.0.0.5", "folder", false},
        {"empty", "folder", false},
    };
    for (const Case& c : cases) {
        std::wstring own = LauncherFile(c.own, test::ScratchFolder());
        std::wstring installed = LauncherFile(c.installed, test::ScratchFolder());
        EXPECT_EQ(InstalledLauncherTakesOver(own, installed), c.takesOver) << c.own << " against " << c.installed;
    }
}

}  // namespace
