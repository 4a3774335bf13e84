// Whole saves: the copy's check as a table, and saves and copies against real files.
#include "settings/settings.h"
#include "core/core.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Little-endian UTF-16 with its byte order mark, for ASCII text only: "[A" becomes ff fe 5b 00 41
// 00. The braces matter, as they make a string of the two characters listed.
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
    // One key is written twice, so only its last value, 2560, may stand in the copy; the section
    // Launcher is new to the file.
    const std::vector<WrittenKey> written = {
        {L"Display", L"iSize W", L"1920"}, {L"Launcher", L"uLastAspectRatio", L"1"}, {L"Display", L"iSize W", L"2560"}};
    // Blank lines and the blanks around "=" differ from the original on purpose, since the check
    // must not count them as lost text.
    const std::string whole = "; hand-tuned\r\n\r\n[Display]\r\niSize W=2560\r\nfGamma=1.2000\r\n"
                              "\r\n[General]\r\nsMine=a long value the player typed\r\n\r\n[Launcher]\r\nuLastAspectRatio=1\r\n";
    struct Case { const char* name; std::string copy; bool holds; };
    // Each failing copy breaks one thing. Cutting 3 characters from the whole text, for example,
    // takes off "1" and the line end and leaves uLastAspectRatio without its value.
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
    // The count covers comments, section names, keys and values that the save must keep, 72
    // characters here. Brackets, equal signs and line ends are left out, and so is the line of
    // iSize W, because the save replaces it. Blanks inside a value do count.
    size_t kept = KeptTextLength(IniFileText(original), written);
    EXPECT_EQ(kept, std::string("; hand-tunedDisplayfGamma1.2000GeneralsMinea long value the player typed").size());
    for (const Case& c : cases)
        EXPECT_EQ(SaveCopyHolds(c.copy, written, kept), c.holds) << c.name;
}

// Works out the copy's name by changing the last three letters of the path, so NorgalPrefs.ini has
// its copy in NorgalPrefs.new. The settings file must therefore have an extension of three
// letters.
class SaveTest : public test::ScratchPrefsTest {
protected:
    // Beside the file, as long as its path.
    std::wstring Copy() const { return file.substr(0, file.size() - 3) + L"new"; }
};

// The bare profile functions' own rewrite of each original, side by side.
TEST_F(SaveTest, SavedFilesAreWhatTheProfileFunctionsWrite)
{
    // The forms a player's file may have: with a comment and uneven blanks, with bare line feeds,
    // with a UTF-8 mark, as UTF-16, and empty.
    const std::string originals[] = {
        "[Display]\r\niSize W=1280\r\n; the player's note\r\nfGamma = 1.2000\r\n\r\n[General]\r\nsMine=x\r\n",
        "[Display]\niSize W=1280\nfGamma=1.2000\n",
        "\xef\xbb\xbf[Display]\r\niSize W=1280\r\nsName=caf\xc3\xa9\r\n",
        Utf16("[Display]\r\niSize W=1280\r\n"),
        "",
    };
    for (const std::string& original : originals) {
        // The bare file lies in a folder of its own and gets the same two writes without the copy,
        // so any byte that the whole save adds or loses shows in the comparison.
        const std::wstring bare = test::ScratchFolder() + L"Bare.ini";
        test::WriteFileBytes(file, original);
        test::WriteFileBytes(bare, original);
        // The second write stands before the "&&", so it is made even if the first one failed, and
        // the save still learns of either failure.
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
    // The write itself goes through, but the callback's false gives up the whole save, so 1920
    // must not reach the file.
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
    // The save must not leave another path as the current settings file when it fails, or later
    // reads and writes would go there.
    EXPECT_EQ(CurrentSettingsFile(), file);
}

TEST_F(SaveTest, ACopyLeftByACutOffSaveIsNeverReadAndIsReplaced)
{
    test::WriteFileBytes(file, "[Display]\r\niSize W=1280\r\n");
    // A stale copy with another value and a last line that breaks off. Neither the 99 nor "sLeft"
    // may turn up in the saved file.
    test::WriteFileBytes(Copy(), "[Display]\r\niSize W=99\r\nsLeft");
    EXPECT_EQ(ReadIniText(L"Display", L"iSize W"), L"1280");
    ASSERT_TRUE(SaveSettingsFile([] { return WriteIniInt(L"Display", L"iSize H", 720); }));
    // The old width is still 1280, which shows that the new copy was made from the file and not
    // from the leftover.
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
    // A source that does not exist must fail before the target is touched, so the text of the
    // first copy is still there.
    EXPECT_FALSE(CopyFileWhole(source + L".missing", file));
    EXPECT_EQ(Contents(), "[Display]\r\niSize W=800\r\n");
    EXPECT_FALSE(test::FileExists(Copy()));
}

}  // namespace

namespace {

// The last step's calls as a test plays them: Wine or Windows, and a replace
// or a move that fails as Windows' may.
struct LastStep {
    // Static, because the save calls these functions through plain pointers; LastStepTest::SetUp
    // sets them anew for each test.
    static inline std::wstring file, copy, backup;
    static inline int replaces;
    static inline DWORD replaceError;  // 0: the real ReplaceFileW
    static inline bool refuseCopyMove, refuseEveryMove;

    // Put in place of the check for Wine, this makes the save take the steps meant for Windows.
    static bool Windows() { return false; }
    static int __stdcall Replace(const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backupName,
                                 unsigned long flags)
    {
        ++replaces;
        backup = backupName ? backupName : L"";
        if (replaceError == 0)
            return ReplaceFileW(replaced, replacement, backupName, flags, nullptr, nullptr);
        // After 1177 the file is under the backup's name, as Windows leaves it.
        if (replaceError == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            MoveFileW(replaced, backupName);
        // Comes after the move, which may change the last error itself.
        SetLastError(replaceError);
        return FALSE;
    }
    static int __stdcall Move(const wchar_t* from, const wchar_t* to, unsigned long flags)
    {
        // The two switches differ in what can still be rescued. refuseCopyMove stops only the move
        // of the copy onto the file, so the backup can still go back to its name; refuseEveryMove
        // stops that as well.
        if (refuseEveryMove || (refuseCopyMove && copy == from && file == to)) {
            // None of the replace errors played here has this code, so a test that reads it back
            // knows that the refused move was reported and not the replace before it.
            SetLastError(ERROR_WRITE_PROTECT);
            return FALSE;
        }
        return MoveFileExW(from, to, flags);
    }
};

class LastStepTest : public SaveTest {
protected:
    void SetUp() override
    {
        // Must come first, because it sets the file's path, from which Copy and the names below
        // are made.
        SaveTest::SetUp();
        // The whole set is saved, including underWine, which SetUp leaves alone and single tests
        // change.
        saved_ = saveFileCalls;
        saveFileCalls.replaceFile = LastStep::Replace;
        saveFileCalls.moveFile = LastStep::Move;
        LastStep::file = file;
        LastStep::copy = Copy();
        LastStep::backup.clear();
        LastStep::replaces = 0;
        LastStep::replaceError = 0;
        LastStep::refuseCopyMove = LastStep::refuseEveryMove = false;
        test::WriteFileBytes(file, old_);
    }
    void TearDown() override { saveFileCalls = saved_; }
    static bool Save() { return SaveSettingsFile([] { return WriteIniInt(L"Display", L"iSize W", 1920); }); }
    // Lists what a save may leave beside the file: the copy, the backup and the journal, each
    // under the file's name with another extension. An empty list is the proof that a save cleaned
    // up.
    std::vector<std::wstring> Leftovers() const
    {
        std::vector<std::wstring> left;
        for (const wchar_t* role : {L"new", L"old", L"jnl"}) {
            std::wstring name = file.substr(0, file.size() - 3) + role;
            if (test::FileExists(name))
                left.push_back(name);
        }
        return left;
    }
    const std::string old_ = "[Display]\r\niSize W=1280\r\n";
    const std::string new_ = "[Display]\r\niSize W=1920\r\n";
    SaveFileCalls saved_;
};

// Under Wine the rename is the one step; Windows' ReplaceFileW keeps a backup
// of the file until the copy is in its place.
TEST_F(LastStepTest, WineMovesAndWindowsReplacesWithABackup)
{
    // underWine is not replaced yet, so this first save follows the system that runs the test,
    // which has to be Wine.
    ASSERT_TRUE(Save());
    EXPECT_EQ(LastStep::replaces, 0) << "Wine's ReplaceFileW deletes the file before the copy is in";
    EXPECT_EQ(Contents(), new_);
    // The old text comes back, so that the second save has something to change and cannot pass on
    // the result of the first.
    test::WriteFileBytes(file, old_);
    saveFileCalls.underWine = LastStep::Windows;
    ASSERT_TRUE(Save());
    EXPECT_EQ(LastStep::replaces, 1);
    EXPECT_EQ(LastStep::backup, file.substr(0, file.size() - 3) + L"old");
    EXPECT_EQ(Contents(), new_);
    EXPECT_TRUE(Leftovers().empty());
}

// In the case "1177, the copy's move refused" Replace moves the file to the .old name and fails,
// the copy's move is refused, and the move of .old back to the file is let through. The old text
// is then in place, and the save reports failure.
TEST_F(LastStepTest, TheWindowsReplaceNeverLosesTheFile)
{
    struct Case { const char* name; DWORD error; bool refuseCopyMove; bool saved; };
    const Case cases[] = {
        // Both keep their names: the rename puts the copy in place.
        {"1176", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, true},
        {"1176, the rename refused", ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, false},
        // The file went to the backup's name: the copy takes its place.
        {"1177", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, false, true},
        // ... or the file comes back.
        {"1177, the copy's move refused", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false},
    };
    saveFileCalls.underWine = LastStep::Windows;
    for (const Case& c : cases) {
        test::WriteFileBytes(file, old_);
        LastStep::replaceError = c.error;
        LastStep::refuseCopyMove = c.refuseCopyMove;
        EXPECT_EQ(Save(), c.saved) << c.name;
        // The file holds either all of the new text or all of the old, whatever step failed.
        EXPECT_EQ(Contents(), c.saved ? new_ : old_) << c.name;
        EXPECT_TRUE(Leftovers().empty()) << c.name;
        if (!c.saved)
            EXPECT_EQ(LastRefusalError(), static_cast<DWORD>(ERROR_WRITE_PROTECT)) << c.name;
    }
}

// Neither the copy nor the file can be moved back: the next start takes the copy.
TEST_F(LastStepTest, AReplaceThatCouldPutNothingBackIsFinishedAtTheNextStart)
{
    saveFileCalls.underWine = LastStep::Windows;
    LastStep::replaceError = ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
    // With the file already under the backup's name, neither the copy nor the backup can take its
    // place, so no file is left under the real name.
    LastStep::refuseEveryMove = true;
    EXPECT_FALSE(Save());
    EXPECT_FALSE(test::FileExists(file));
    // The copy and the backup must both survive, as they are now the only places where the
    // settings are kept.
    ASSERT_EQ(Leftovers().size(), 2u);
    // Moves work again, as they may at the next start. The new text is then expected, although the
    // save itself had reported failure.
    LastStep::refuseEveryMove = false;
    SettleLeftoverCopies(file);
    EXPECT_EQ(Contents(), new_);
    EXPECT_TRUE(Leftovers().empty());
}

// Every other leftover is removed at start-up, a folder in a copy's place too;
// a journal's bytes go through the file that its write may have cut.
TEST_F(LastStepTest, StartUpFinishesAJournalAndRemovesOtherLeftovers)
{
    const std::wstring base = file.substr(0, file.size() - 3);
    // A file cut in the middle of a key, beside a journal that holds the full text.
    test::WriteFileBytes(file, "[Display]\r\niSi");
    test::WriteFileBytes(base + L"jnl", new_);
    // A folder cannot be removed by deleting a file, so both names check that start-up handles
    // that case too.
    ASSERT_TRUE(CreateDirectoryW((base + L"new").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((file + L".saving").c_str(), nullptr));
    SettleLeftoverCopies(file);
    EXPECT_EQ(Contents(), new_);
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_FALSE(test::FileExists(file + L".saving"));
    // A copy without the mark of a last step is never taken.
    test::RemoveFile(file);
    // Here the copy stands alone, with neither backup nor journal beside it. It is removed, and
    // the missing file stays missing.
    test::WriteFileBytes(base + L"new", new_);
    SettleLeftoverCopies(file);
    EXPECT_FALSE(test::FileExists(file));
    EXPECT_TRUE(Leftovers().empty());
}

// Reads the link count and the index that tell whether a path still means the same file. Asking
// for no access lets it open the file without needing the right to read or write it.
BY_HANDLE_FILE_INFORMATION Identity(const std::wstring& path)
{
    BY_HANDLE_FILE_INFORMATION information = {};
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    return information;
}

// A second name, or another program's handle with write sharing: the checked
// bytes go through the file itself, which stays the same file.
TEST_F(LastStepTest, AFileOfTwoNamesOrHeldWithSharingIsWrittenThrough)
{
    const std::wstring second = test::ScratchFolder() + L"Shared.ini";
    ASSERT_TRUE(CreateHardLinkW(second.c_str(), file.c_str(), nullptr));
    ASSERT_TRUE(Save());
    // Read through the other name: had the copy been renamed into place, this name would still
    // lead to the old text.
    EXPECT_EQ(test::ReadFileBytes(second), new_);
    EXPECT_EQ(Identity(file).nNumberOfLinks, 2u);
    EXPECT_TRUE(Leftovers().empty());

    // Back to a single name, so that the handle held below is the only reason left to write
    // through the file.
    test::RemoveFile(second);
    test::WriteFileBytes(file, old_);
    // A copy renamed into place would bring its own index, so an equal index afterwards shows that
    // the file was not exchanged.
    DWORD before = Identity(file).nFileIndexLow;
    {
        test::FileHeldOpen held(file, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(Save());
    }
    EXPECT_EQ(Contents(), new_);
    EXPECT_EQ(Identity(file).nFileIndexLow, before);
    EXPECT_TRUE(Leftovers().empty());
    // Held without write sharing, it is refused as in use.
    test::FileHeldOpen held(file, FILE_SHARE_READ | FILE_SHARE_DELETE);
    ASSERT_TRUE(held.Held());
    EXPECT_FALSE(SaveSettingsFile([] { return WriteIniInt(L"Display", L"iSize W", 800); }));
    // The reason must reach the caller as a file in use, not as a general failure.
    EXPECT_EQ(LastRefusalError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    held.Release();
    EXPECT_EQ(Contents(), new_);
    EXPECT_TRUE(Leftovers().empty());
}

// A UTF-8 mark is text of the first line for Windows' profile functions, so
// that they write the keys into a second [Display]; Wine's read it as a mark.
TEST(SaveCopyHolds, ReadsTheCopyAsTheRunningSystemDoes)
{
    const std::string original = "\xef\xbb\xbf[Display]\r\niSize W=1280\r\n";
    const std::vector<WrittenKey> written = {{L"Display", L"iSize W", L"1920"}};
    const std::string byWine = "\xef\xbb\xbf[Display]\r\niSize W=1920\r\n";
    // The first [Display] follows the mark and so is no section for Windows; its 1280 stays as old
    // text and the new value stands in a section added at the end.
    const std::string byWindows = "\xef\xbb\xbf[Display]\r\niSize W=1280\r\n[Display]\r\niSize W=1920\r\n";
    SaveFileCalls saved = saveFileCalls;
    for (bool wine : {true, false}) {
        // The case for Wine uses the real check, so this test too expects to run under Wine.
        saveFileCalls.underWine = wine ? RunningUnderWine : LastStep::Windows;
        // Counted anew in each round, so that the original is read under the same rules as the
        // copies it is compared with.
        size_t kept = KeptTextLength(IniFileText(original), written);
        EXPECT_EQ(SaveCopyHolds(byWine, written, kept), wine) << wine;
        EXPECT_EQ(SaveCopyHolds(byWindows, written, kept), !wine) << wine;
    }
    // A plain test has no TearDown, so the calls are put back by hand. The checks above are
    // EXPECT, which lets the test reach this line even when one fails.
    saveFileCalls = saved;
}

}  // namespace
