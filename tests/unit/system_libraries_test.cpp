// Libraries named without a folder come from the system folder, never from
// the current folder or the program's own.
#include "core/core.h"
#include "install/install.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>

namespace {

const wchar_t* const plantedName = L"norgal_planted.dll";

// A library that no system folder holds, in a new folder that becomes the
// current one, where the ordinary search for a bare name finds it.
void PlantInCurrentFolder()
{
    std::wstring folder = test::ScratchFolder();
    std::wstring planted = test::WinePath(PLANTED_LIBRARIES_DIR) + L"\\" + plantedName;
    ASSERT_TRUE(CopyFileW(planted.c_str(), (folder + plantedName).c_str(), FALSE));
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    HMODULE found = LoadLibraryW(plantedName);
    ASSERT_NE(found, nullptr);
    FreeLibrary(found);
}

bool InSystemFolder(HMODULE module)
{
    wchar_t system[MAX_PATH];
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    wchar_t path[MAX_PATH];
    DWORD pathLength = GetModuleFileNameW(module, path, MAX_PATH);
    return module && pathLength > length && path[length] == L'\\'
        && CompareStringOrdinal(path, static_cast<int>(length), system, static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

TEST(SystemLibrariesTest, LoadsFromTheSystemFolderOnly)
{
    PlantInCurrentFolder();
    EXPECT_EQ(LoadSystemLibrary(plantedName), nullptr);
    HMODULE sound = LoadSystemLibrary(L"dsound.dll");
    EXPECT_TRUE(InSystemFolder(sound));
    FreeLibrary(sound);
}

// The restriction holds for the rest of the process: this case has one of its own.
TEST(SystemLibrariesTest, AfterTheRestrictionBareNamesReachOnlyTheSystemFolder)
{
    PlantInCurrentFolder();
    RestrictLibrarySearchToSystemFolder();
    EXPECT_EQ(LoadLibraryW(plantedName), nullptr);
    HMODULE sound = LoadLibraryW(L"dsound.dll");
    EXPECT_TRUE(InSystemFolder(sound));
    FreeLibrary(sound);
}

// The program's own folder comes first in the ordinary search; the
// restriction takes it out as well. A name of its own per process, since
// every unit test runs from the same folder.
TEST(SystemLibrariesTest, AfterTheRestrictionBareNamesSkipTheProgramsFolder)
{
    std::wstring name = L"norgal_beside_" + std::to_wstring(GetCurrentProcessId()) + L"_"
        + std::to_wstring(GetTickCount()) + L".dll";
    std::wstring beside = FileBesideProgram(ProgramPath(), name.c_str());
    std::wstring planted = test::WinePath(PLANTED_LIBRARIES_DIR) + L"\\" + plantedName;
    ASSERT_TRUE(CopyFileW(planted.c_str(), beside.c_str(), FALSE));
    HMODULE found = LoadLibraryW(name.c_str());
    EXPECT_NE(found, nullptr);
    FreeLibrary(found);
    RestrictLibrarySearchToSystemFolder();
    HMODULE after = LoadLibraryW(name.c_str());
    EXPECT_EQ(after, nullptr);
    if (after)
        FreeLibrary(after);
    DeleteFileW(beside.c_str());
    DeleteFileW((beside + L".loaded").c_str());
}

}  // namespace
