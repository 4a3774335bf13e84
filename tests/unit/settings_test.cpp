// Typed INI access against real files through the Windows profile functions.
#include "settings/settings.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <string>
#include <vector>

namespace {

using SettingsTest = test::ScratchPrefsTest;

TEST(IniText, WritersUseTheFormsTheGameReads)
{
    struct IntCase { int value; const wchar_t* text; };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus applies.
    for (IntCase c : {IntCase{1920, L"1920"}, IntCase{0, L"0"}, IntCase{-5, L"-5"},
                      IntCase{2147483647, L"2147483647"}, IntCase{-2147483647 - 1, L"-2147483648"}})
        EXPECT_EQ(IniTextOfInt(c.value), c.text);
    EXPECT_EQ(IniTextOfUnsigned(4096u), L"4096");
    EXPECT_EQ(IniTextOfUnsigned(4294967295u), L"4294967295");
    EXPECT_EQ(IniTextOfBool(true), L"1");
    EXPECT_EQ(IniTextOfBool(false), L"0");

    struct FloatCase { float value; const wchar_t* text; };
    // Floats take the form of printf's %g: six significant digits, no trailing zeros, and an
    // exponent from a million upward or below 0.0001. So 999999 stays plain while 1000000 becomes
    // 1e+06, and 0.0001 stays while 0.00001 becomes 1e-05.
    for (FloatCase c : {FloatCase{3000.0f, L"3000"}, FloatCase{12500.0f, L"12500"}, FloatCase{0.5f, L"0.5"},
                        FloatCase{0.1f, L"0.1"}, FloatCase{-2.25f, L"-2.25"}, FloatCase{999999.0f, L"999999"},
                        FloatCase{1000000.0f, L"1e+06"}, FloatCase{0.00001f, L"1e-05"},
                        FloatCase{1.0f / 3.0f, L"0.333333"}, FloatCase{1.1f, L"1.1"}, FloatCase{0.0f, L"0"},
                        FloatCase{250000.0f, L"250000"}, FloatCase{0.0001f, L"0.0001"}})
        EXPECT_EQ(IniTextOfFloat(c.value), c.text) << c.value;
}

TEST_F(SettingsTest, WritesLandAsKeyLines)
{
    WriteIniBool(L"Display", L"bFull Screen", true);
    WriteIniInt(L"Display", L"iSize W", 1920);
    WriteIniUnsigned(L"Decals", L"uMaxDecals", 4294967295u);
    WriteIniFloat(L"Display", L"fShadowDistance", 1000000.0f);
    std::string text = Contents();
    // The three lines must be adjacent although a Decals write came between them: a new key joins
    // its existing section and is not put at the end of the file.
    EXPECT_NE(text.find("[Display]\r\nbFull Screen=1\r\niSize W=1920\r\nfShadowDistance=1e+06\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Decals]\r\nuMaxDecals=4294967295\r\n"), std::string::npos) << text;
}

TEST_F(SettingsTest, WritersAnswerWhetherTheFileTookTheValue)
{
    EXPECT_TRUE(WriteIniInt(L"Display", L"iSize W", 1920));
    EXPECT_TRUE(WriteIniUnsigned(L"Decals", L"uMaxDecals", 100u));
    EXPECT_TRUE(WriteIniBool(L"Display", L"bFull Screen", true));
    EXPECT_TRUE(WriteIniFloat(L"Display", L"fShadowDistance", 3000.0f));
    EXPECT_TRUE(WriteIniText(L"Launcher", L"sD3DDevice", L"\"card\""));
    std::string before = Contents();
    {
        test::FileHeldOpen held(file);
        ASSERT_TRUE(held.Held());
        // Each value differs from the one written above, so a write that got through would show in
        // the comparison below.
        EXPECT_FALSE(WriteIniInt(L"Display", L"iSize W", 1280));
        EXPECT_FALSE(WriteIniUnsigned(L"Decals", L"uMaxDecals", 1000u));
        EXPECT_FALSE(WriteIniBool(L"Display", L"bFull Screen", false));
        EXPECT_FALSE(WriteIniFloat(L"Display", L"fShadowDistance", 8000.0f));
        EXPECT_FALSE(WriteIniText(L"Launcher", L"sD3DDevice", L"\"other\""));
    }
    EXPECT_EQ(Contents(), before);
}

TEST_F(SettingsTest, FloatsComeBackWithSixSignificantDigits)
{
    // These have at most six significant digits, so their text reads back as the very same float.
    // One third does not: it is stored as 0.333333.
    for (float value : {0.1f, 0.5f, 12500.0f, 999999.0f, 1.1f, -2.25f}) {
        WriteIniFloat(L"Grass", L"fValue", value);
        EXPECT_EQ(ReadIniFloat(L"Grass", L"fValue"), value);
    }
    WriteIniFloat(L"Grass", L"fValue", 1.0f / 3.0f);
    EXPECT_EQ(ReadIniFloat(L"Grass", L"fValue"), 0.333333f);
    EXPECT_NE(ReadIniFloat(L"Grass", L"fValue"), 1.0f / 3.0f);
}

TEST_F(SettingsTest, ReadsGiveDefaultsForMissingKeysAndCutLongTexts)
{
    test::WriteFileBytes(file, "[General]\r\nsLong=" + std::string(300, 'v') + "\r\niNumber=-7\r\nfEmpty=\r\nfText=2.5abc\r\n");
    EXPECT_EQ(ReadIniText(L"General", L"sMissing"), L"");
    EXPECT_EQ(ReadIniText(L"Missing", L"sLong"), L"");
    // Of 300 characters 259 come back, as many as a buffer of 260 holds beside its closing null.
    EXPECT_EQ(ReadIniText(L"General", L"sLong"), std::wstring(259, L'v'));
    EXPECT_EQ(ReadIniInt(L"General", L"iNumber"), -7);
    EXPECT_EQ(ReadIniInt(L"General", L"iMissing"), 0);
    EXPECT_EQ(ReadIniFloat(L"General", L"fEmpty"), 0.0f);
    // The number ends at the first character that cannot belong to it.
    EXPECT_EQ(ReadIniFloat(L"General", L"fText"), 2.5f);
}

TEST_F(SettingsTest, TextAsHeldKeepsItsQuotes)
{
    // The key differs in case, has blanks around the equals sign and follows a longer key that
    // starts with the same letters. The raw read must still find it, and must not take sPlain from
    // the next section.
    test::WriteFileBytes(file, "[Launcher]\r\nsD3DDeviceOld=x\r\nSD3DDEVICE = \"NVIDIA X\"\r\n[Other]\r\nsPlain=y\r\n");
    EXPECT_EQ(ReadIniText(L"Launcher", L"sD3DDevice"), L"NVIDIA X");
    EXPECT_EQ(ReadIniTextAsHeld(L"Launcher", L"sD3DDevice"), L"\"NVIDIA X\"");
    EXPECT_EQ(ReadIniTextAsHeld(L"Other", L"sPlain"), L"y");
    EXPECT_EQ(ReadIniTextAsHeld(L"Launcher", L"sPlain"), L"");
}

TEST_F(SettingsTest, AntialiasingModeFromTwoKeys)
{
    struct Case { const char* keys; unsigned mode; };
    // bUseTAA outweighs bFXAAEnabled and gives 2, the latter alone gives 1. Any value other than
    // zero counts as on, as the 7 and the 2 show.
    for (Case c : {Case{"bUseTAA=1\r\nbFXAAEnabled=1\r\n", 2}, Case{"bUseTAA=0\r\nbFXAAEnabled=7\r\n", 1},
                   Case{"", 0}, Case{"bUseTAA=0\r\nbFXAAEnabled=0\r\n", 0}, Case{"bUseTAA=2\r\n", 2}}) {
        test::WriteFileBytes(file, std::string("[Display]\r\n") + c.keys);
        EXPECT_EQ(ReadAntialiasingMode(), c.mode) << c.keys;
    }
}

TEST(ParseResolutionText, ScansLikePercentDxPercentD)
{
    struct Case { const wchar_t* text; int result; int width; int height; };
    // The result is the count of numbers read, or -1 for an empty text. The x must follow the
    // first number directly and in lower case: "1920 x 1080" stops at the blank with 1 and leaves
    // height untouched.
    for (Case c : {Case{L"1920x1080", 2, 1920, 1080}, Case{L"1600x900 [Letterbox]", 2, 1600, 900},
                   Case{L"1920 x 1080", 1, 1920, -1}, Case{L"abc", 0, -1, -1}, Case{L"", -1, -1, -1},
                   Case{L"  1280x720", 2, 1280, 720}, Case{L"1280X720", 1, 1280, -1}}) {
        // Starting at -1 shows which outputs were left alone.
        int width = -1, height = -1;
        EXPECT_EQ(ParseResolutionText(c.text, width, height), c.result) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

// CollectTrace receives nothing but the piece, so the list it fills stands outside the tests and
// has to be cleared before each use.
std::vector<std::wstring> tracePieces;
void CollectTrace(const wchar_t* piece) { tracePieces.push_back(piece); }

TEST_F(SettingsTest, IntegerWritersTraceTenPieces)
{
    auto saved = settingsTrace;
    settingsTrace = CollectTrace;
    tracePieces.clear();
    WriteIniInt(L"Display", L"iSize W", 1920);
    WriteIniBool(L"Display", L"bFull Screen", true);   // no trace
    WriteIniFloat(L"Display", L"fGamma", 1.0f);       // no trace
    std::vector<std::wstring> expected = {L"Display", L"\n", L"iSize W", L"\n", L"1920", L"\n", file, L"\n", L"true", L"\n"};
    // Comparing the whole list also proves that the bool and float writers added nothing.
    EXPECT_EQ(tracePieces, expected);

    // A write that fails (the folder does not exist) says so in the trace.
    tracePieces.clear();
    SetCurrentSettingsFile(file + L".missing\\NorgalPrefs.ini");
    WriteIniUnsigned(L"Decals", L"uMaxDecals", 100);
    // Put back before the assertion, which may leave the test early; later tests would otherwise
    // still write into tracePieces.
    settingsTrace = saved;
    ASSERT_EQ(tracePieces.size(), 10u);
    EXPECT_EQ(tracePieces[4], L"100");
    // The failure piece ends in a blank, unlike "true".
    EXPECT_EQ(tracePieces[8], L"false ");
}

TEST_F(SettingsTest, GarbageFilesReadAsDefaults)
{
    std::string binary;
    // As 37 is odd, each run of 256 bytes holds every byte value once, and the data is the same on
    // every run.
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 37) & 0xff));
    std::string bom = "\xff\xfe[\0D\0i\0s\0p\0l\0a\0y\0]\0\r\0\n\0i\0X\0=\0""5\0\r\0\n\0";
    const std::vector<std::string> contents = {
        binary,
        "[Display]\r\nsText=" + std::string(100000, 'w') + "\r\niSize W=12\r\n",
        "[Display\r\niSize W=99\r\n",
        std::string(bom.data(), 36),
        "",
    };
    for (const std::string& bytes : contents) {
        test::WriteFileBytes(file, bytes);
        EXPECT_EQ(ReadIniText(L"Display", L"sMissing"), L"");
        EXPECT_EQ(ReadIniFloat(L"Display", L"fMissing"), 0.0f);
        EXPECT_EQ(ReadAntialiasingMode(), 0u);
        int width = ReadIniInt(L"Display", L"iSize W");
        // Only the file with the very long line may yield 12, and 0 is accepted there too. The 99
        // under a header without its closing bracket must not be found.
        EXPECT_TRUE(width == 0 || width == 12) << width;
    }
    // A folder where the file should be.
    std::wstring folder = test::ScratchFolder() + L"NorgalPrefs.ini";
    CreateDirectoryW(folder.c_str(), nullptr);
    SetCurrentSettingsFile(folder);
    EXPECT_EQ(ReadIniInt(L"Display", L"iSize W"), 0);
    EXPECT_EQ(ReadIniText(L"Launcher", L"sD3DDevice"), L"");
    WriteIniInt(L"Display", L"iSize W", 5);
    // The failed write must not have put a file in the folder's place.
    EXPECT_EQ(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST(EmptySettingsFile, ReadsDefaultsAndWritesNothing)
{
    SetCurrentSettingsFile(L"");
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The profile functions that take no file name work on win.ini, so its bytes are compared to
    // show that no write strayed there.
    std::wstring winIni = std::wstring(windows) + L"\\win.ini";
    std::string before = test::ReadFileBytes(winIni);
    EXPECT_FALSE(WriteIniInt(L"Display", L"iSize W", 1920));
    EXPECT_FALSE(WriteIniBool(L"Display", L"bFull Screen", true));
    EXPECT_FALSE(WriteIniText(L"Launcher", L"sD3DDevice", L"\"card\""));
    EXPECT_EQ(ReadIniInt(L"Display", L"iSize W"), 0);
    EXPECT_EQ(ReadIniText(L"Launcher", L"sD3DDevice"), L"");
    EXPECT_EQ(ReadAntialiasingMode(), 0u);
    EXPECT_EQ(test::ReadFileBytes(winIni), before);
}

}  // namespace
