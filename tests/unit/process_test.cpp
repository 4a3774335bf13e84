// The running program and the files beside it.
#include "core/core.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The hand-over names the launcher's own file by the running program's
// folder, so the restricted library search never decides what it reads.
TEST(FileBesideProgram, TheLaunchersNameBesideTheRunningProgram)
{
    const wchar_t* name = L"NorgalSELauncher.exe";
    EXPECT_EQ(FileBesideProgram(L"C:\\Games\\Norgal\\NorgalSELauncher.exe", name), L"C:\\Games\\Norgal\\NorgalSELauncher.exe");
    EXPECT_EQ(FileBesideProgram(L"Z:\\Downloads\\Launcher (2).exe", name), L"Z:\\Downloads\\NorgalSELauncher.exe");
    EXPECT_EQ(FileBesideProgram(L"NorgalSELauncher.exe", name), L"NorgalSELauncher.exe");
}

}  // namespace
