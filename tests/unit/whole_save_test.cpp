// Whole saves: the copy's check as a table, and saves and copies against real files.
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Utf16(const std::string& ascii)
{
    std::string bytes = "\xff\xfe";
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

TEST(SaveCopyHolds, EachKeyWrittenAndTheTextKept)
{
    const std::string original = "; hand-tuned\r\n[Display]\r\niSize W=1280\r\nfGamma = 1.2000\r\n"
                                 "[General]\r\nsMine=a long value the player typed\r\n";
    const std::vector<WrittenKey> written = {
        {L"Display", L"iSize W", L"1920"}, {L"Launcher", L"uLastAspectRatio", L"1"}, {L"Display", L"iSize W", L"2560"}};
    const std::string whole = "; hand-tuned\r\n\r\n[Display]\r\niSize W=2560\r\nfGamma=1.2000\r\n"
                              "\r\n[General]\r\nsMine=a long value the player typed\r\n\r\n[Launcher]\r\nuLastAspectRatio=1\r\n";
    struct Case { const char* name; std::string copy; bool holds; };
    const Case cases[] = {
        {"whole", whole, true},
        {"whole as UTF-16", Utf16(whole), true},
        {"names compared without case, blanks and line ends as the file has them",
         "; hand-tuned\n[display]\niSize w =  2560\nfGamma=1.2000\n[General]\nsMine=a long value the player typed\n"
         "[LAUNCHER]\nuLastAspectRatio=1", true},
        {"cut in the last key's value", whole.substr(0, whole.size() - 3), false},
        {"cut before the new section", whole.substr(0, whole.find("\r\n[Launcher]")), false},
        {"an earlier text of a key written twice",
         "; hand-tuned\r\n[Display]\r\niSize W=1920\r\nfGamma=1.2000\r\n[General]\r\n"
         "sMine=a long value the player typed\r\n[Launcher]\r\nuLastAspectRatio=1\r\n", false},
        {"the player's last line cut",
         "; hand-tuned\r\n[Display]\r\niSize W=2560\r\nfGamma=1.2000\r\n[Launcher]\r\nuLastAspectRatio=1\r\n"
         "[General]\r\nsMine=a long value\r\n", false},
        {"a key only in a second section of that name",
         "; hand-tuned\r\n[Display]\r\nfGamma=1.2000\r\n[General]\r\nsMine=a long value the player typed\r\n"
         "[Launcher]\r\nuLastAspectRatio=1\r\n[Display]\r\niSize W=2560\r\n", false},
        {"empty", "", false},
    };
    size_t kept = KeptTextLength(IniFileText(original), written);
    EXPECT_EQ(kept, std::string("; hand-tunedDisplayfGamma1.2000GeneralsMinea long value the player typed").size());
    for (const Case& c : cases)
        EXPECT_EQ(SaveCopyHolds(c.copy, written, kept), c.holds) << c.name;
}

class SaveTest : public test::ScratchPrefsTest {
protected:
    std::wstring Copy() const { return file + L".saving"; }
};

// The bare profile functions' own rewrite of each original, side by side.
TEST_F(SaveTest, SavedFilesAreWhatTheProfileFunctionsWrite)
{
    const std::string originals[] = {
        "[Display]\r\niSize W=1280\r\n; the player's note\r\nfGamma = 1.2000\r\n\r\n[General]\r\nsMine=x\r\n",
        "[Display]\niSize W=1280\nfGamma=1.2000\n",
        "\xef\xbb\xbf[Display]\r\niSize W=1280\r\nsName=caf\xc3\xa9\r\n",
        Utf16("[Display]\r\niSize W=1280\r\n"),
        "",
    };
    for (const std::string& original : originals) {
        const std::wstring bare = test::ScratchFolder() + L"Bare.ini";
        test::WriteFileBytes(file, original);
        test::WriteFileBytes(bare, original);
        ASSERT_TRUE(SaveSettingsFile([] {
            bool written = WriteIniInt(L"Display", L"iSize W", 1920);
            return WriteIniFloat(L"Launcher", L"fNew", 0.5f) && written;
        })) << original;
        WritePrivateProfileStringW(L"Display", L"iSize W", L"1920", bare.c_str());
        WritePrivateProfileStringW(L"Launcher", L"fNew", L"0.5", bare.c_str());
        EXPECT_EQ(Contents(), test::ReadFileBytes(bare)) << original;
        EXPECT_FALSE(test::FileExists(Copy()));
        EXPECT_EQ(ReadIniText(L"Display", L"iSize W"), L"1920");
    }
}

TEST_F(SaveTest, ARefusedWriteLeavesTheFileAndNoCopy)
{
    const std::string original = "[Display]\r\niSize W=1280\r\n";
    test::WriteFileBytes(file, original);
    EXPECT_FALSE(SaveSettingsFile([] {
        WriteIniInt(L"Display", L"iSize W", 1920);
        return false;
    }));
    EXPECT_EQ(Contents(), original);
    EXPECT_FALSE(test::FileExists(Copy()));
    // Held open by another program, the file cannot even be copied.
    test::FileHeldOpen held(file);
    ASSERT_TRUE(held.Held());
    EXPECT_FALSE(SaveSettingsFile([] { return WriteIniInt(L"Display", L"iSize W", 1920); }));
    EXPECT_FALSE(test::FileExists(Copy()));
    held.Release();
    EXPECT_EQ(Contents(), original);
    EXPECT_EQ(CurrentSettingsFile(), file);
}

TEST_F(SaveTest, ACopyLeftByACutOffSaveIsNeverReadAndIsReplaced)
{
    test::WriteFileBytes(file, "[Display]\r\niSize W=1280\r\n");
    test::WriteFileBytes(Copy(), "[Display]\r\niSize W=99\r\nsLeft");
    EXPECT_EQ(ReadIniText(L"Display", L"iSize W"), L"1280");
    ASSERT_TRUE(SaveSettingsFile([] { return WriteIniInt(L"Display", L"iSize H", 720); }));
    EXPECT_EQ(Contents(), "[Display]\r\niSize W=1280\r\niSize H=720\r\n");
    EXPECT_FALSE(test::FileExists(Copy()));
}

TEST_F(SaveTest, WithoutTheFileTheSaveMakesIt)
{
    ASSERT_TRUE(SaveSettingsFile([] { return WriteIniText(L"Launcher", L"sD3DDevice", L"\"card\""); }));
    EXPECT_EQ(Contents(), "[Launcher]\r\nsD3DDevice=\"card\"\r\n");
    SetCurrentSettingsFile(L"");
    EXPECT_FALSE(SaveSettingsFile([] { return true; }));
}

TEST_F(SaveTest, CopiesWholeOrNotAtAll)
{
    const std::wstring source = test::ScratchFolder() + L"Default.ini";
    test::WriteFileBytes(source, "[Display]\r\niSize W=800\r\n");
    test::WriteFileBytes(file, "");
    ASSERT_TRUE(CopyFileWhole(source, file));
    EXPECT_EQ(Contents(), "[Display]\r\niSize W=800\r\n");
    EXPECT_FALSE(CopyFileWhole(source + L".missing", file));
    EXPECT_EQ(Contents(), "[Display]\r\niSize W=800\r\n");
    EXPECT_FALSE(test::FileExists(Copy()));
}

}  // namespace
