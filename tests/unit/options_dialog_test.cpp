// The Options dialog's template, and the dialog driven by its messages.
#include "options/options.h"
#include "advanced/advanced.h"
#include "hardware/hardware.h"
#include "launcher/launcher.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "tests/unit/dialog_template.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using test::DialogTemplate;
using test::LoadDialogTemplate;
using test::TemplateControl;

TEST(OptionsTemplate, ControlsInTabOrderWithTheirStylesAndRectangles)
{
    DialogTemplate dialog = LoadDialogTemplate(IDD_OPTIONS);
    // Styles are compared whole, so a missing bit counts too. WS_VISIBLE is absent, which means
    // the dialog stays hidden after creation until code shows it.
    EXPECT_EQ(dialog.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_FIXEDSYS));
    EXPECT_EQ(dialog.exStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(dialog.cx, 305);
    EXPECT_EQ(dialog.cy, 177);
    EXPECT_EQ(dialog.caption, L"Dialog");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.font, L"MS Shell Dlg");

    const DWORD child = WS_CHILD | WS_VISIBLE;
    const DWORD list = child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD label = child | SS_LEFT | WS_GROUP;
    // Each row gives extended style, style, x, y, width, height, id, class and text, with places
    // in dialog units. The order of rows is checked because Tab follows the template's order: OK
    // and Cancel come first, and the aspect list 1128 comes after the lists 1008 and 1011 although
    // it stands above them. The height of a combo box includes its dropped list, hence 91 for a
    // one-line control.
    const TemplateControl expected[] = {
        {WS_EX_TRANSPARENT, child | BS_DEFPUSHBUTTON | WS_TABSTOP, 183, 156, 50, 14, 1022, L"Button", L"OK"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 248, 156, 50, 14, 1023, L"Button", L"Cancel"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 15, 88, 44, 14, 1033, L"Button", L"Low"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 61, 88, 44, 14, 1034, L"Button", L"Medium"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 107, 88, 44, 14, 1035, L"Button", L"High"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 153, 88, 44, 14, 1036, L"Button", L"Ultra"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 199, 88, 90, 14, 1037, L"Button", L"Default"},
        {0, child | BS_PUSHBUTTON | WS_TABSTOP, 200, 105, 89, 14, 1038, L"Button", L"Advanced..."},
        {0, list, 101, 36, 175, 91, 1008, L"ComboBox", L""},
        {0, list, 101, 51, 175, 84, 1011, L"ComboBox", L""},
        {0, child | BS_AUTOCHECKBOX | WS_TABSTOP, 15, 132, 94, 10, 1015, L"Button", L"Windowed Mode"},
        {0, child | BS_GROUPBOX, 7, 7, 291, 64, 1123, L"Button", L"Graphics Adapter and Resolution"},
        {WS_EX_RIGHT, label, 12, 38, 84, 13, 1105, L"Static", L"Resolution"},
        {WS_EX_RIGHT, label, 12, 53, 84, 13, 1108, L"Static", L"Antialiasing"},
        {0, child | BS_GROUPBOX, 7, 75, 291, 49, 1120, L"Button", L"Detail"},
        {0, list, 101, 21, 175, 91, 1128, L"ComboBox", L""},
        {WS_EX_RIGHT, label, 12, 23, 84, 13, 1126, L"Static", L"Aspect Ratio"},
        {0, child | BS_AUTOCHECKBOX | WS_TABSTOP, 15, 144, 94, 10, 1153, L"Button", L"Borderless"},
    };
    test::ExpectTemplateControls(dialog, expected, std::size(expected));
}

// Drives the real dialog against a settings file in a scratch folder. SetUp copies the two global
// settings structures and TearDown puts them back, so edits made by one test do not reach the
// next.
class OptionsDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        launcherInstance = GetModuleHandleW(nullptr);
        savedDisplay = displaySettings;
        savedAdvanced = advancedSettings;
        prefs = test::ScratchFolder() + L"NorgalPrefs.ini";
        SetCurrentSettingsFile(prefs);
    }
    void TearDown() override
    {
        // Some tests end with the dialog still open, such as the one whose OK is refused for a
        // missing folder. Cancel has to come before the lines below, because Press sends its
        // message to optionsDialog.
        if (optionsDialogOpen)
            Press(IDC_CANCEL);
        optionsDialog = nullptr;
        messageBoxOwner = nullptr;
        displaySettings = savedDisplay;
        advancedSettings = savedAdvanced;
        SetCurrentSettingsFile(L"");
    }
    void Open()
    {
        ASSERT_TRUE(OpenOptionsDialog(mainWindow));
        // Set only after a successful open: a failed ASSERT_TRUE returns from this helper first,
        // and TearDown then presses nothing.
        optionsDialogOpen = true;
    }
    static void Press(int control)
    {
        // This is the message that a clicked button sends to its parent: id and BN_CLICKED in one
        // parameter, the button's handle in the other. SendMessageW returns after the dialog has
        // handled it, so a test can check the results on the next line.
        SendMessageW(optionsDialog, WM_COMMAND, MAKEWPARAM(control, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(optionsDialog, control)));
    }
    // CB_GETCURSEL gives CB_ERR, which is -1, when no row is selected. That is why the tests ask
    // for 0 or more.
    static int Selected(int list) { return static_cast<int>(SendDlgItemMessageW(optionsDialog, list, CB_GETCURSEL, 0, 0)); }
    static int RowCount(int list) { return static_cast<int>(SendDlgItemMessageW(optionsDialog, list, CB_GETCOUNT, 0, 0)); }
    // ReadIniText gets no path here, so this depends on SetUp having named the current settings
    // file.
    static std::wstring Key(const wchar_t* key) { return ReadIniText(L"Display", key); }

    std::wstring prefs;
    DisplaySettings savedDisplay;
    AdvancedSettings savedAdvanced;
    // As a member it outlives TearDown, so the Cancel pressed there still runs under the language
    // that the test chose.
    test::LanguageSwap language;
};

// The title ends in a word of its own, capitalised as each language writes a
// title; the button that opens the sheet says with its ellipsis that more follows.
TEST_F(OptionsDialogTest, TitleAndAdvancedButtonAsEachLanguageWritesThem)
{
    const wchar_t* titles[] = {L"Options", L"Param\u00e8tres", L"Opzioni", L"Optionen", L"Opciones", L"Opcje",
                               L"\u041d\u0430\u0441\u0442\u0440\u043e\u0439\u043a\u0438", L"- \u8a2d\u5b9a",
                               L"- \u8a2d\u5b9a"};
    // The titles stand in block order. A new language without a title stops the test here, before
    // the loop could compare the wrong number of them.
    ASSERT_EQ(std::size(titles), languageCount);
    for (unsigned block = 0; block < std::size(titles); ++block) {
        // The index is set before opening, because the dialog takes its texts as it opens. Each
        // round ends with Cancel so that the next one opens a new dialog in the next language.
        languageIndex = block;
        Open();
        wchar_t caption[300];
        GetWindowTextW(optionsDialog, caption, 300);
        EXPECT_EQ(caption, FullTitle() + L" " + titles[block]) << block;
        wchar_t advanced[300];
        GetDlgItemTextW(optionsDialog, IDC_ADVANCED, advanced, 300);
        std::wstring button = advanced;
        // The size check must come first. With fewer than three characters the unsigned size() - 3
        // would wrap to a huge offset, and compare throws for an offset past the end. Asking for
        // more than 3 also refuses a label that is nothing but the dots.
        EXPECT_TRUE(button.size() > 3 && button.compare(button.size() - 3, 3, L"...") == 0) << block;
        Press(IDC_CANCEL);
    }
}

TEST_F(OptionsDialogTest, OpensLocalizedAndClosesHiddenWithTheOwnerGivenBack)
{
    languageIndex = 3;
    test::WriteFileBytes(prefs, "[Display]\r\niSize W=1280\r\niSize H=720\r\nbFull Screen=0\r\n");
    Open();
    // Message boxes belong to the dialog while it is open, and direct3D exists only for that time.
    // The checks after Cancel expect both undone: the owner is mainWindow again and direct3D is
    // null.
    EXPECT_EQ(messageBoxOwner, optionsDialog);
    EXPECT_NE(direct3D, nullptr);
    wchar_t caption[300];
    GetWindowTextW(optionsDialog, caption, 300);
    EXPECT_EQ(caption, FullTitle() + L" " + LocalizedText(IDS_OPTIONS_TITLE));
    // Control ids paired with the catalogue ids of block 0. With languageIndex 3 LocalizedText
    // reads block 3, so the label of control 1022 is entry 13000. A label left as the template has
    // it would fail wherever the German text differs.
    const std::pair<int, unsigned> labels[] = {
        {1022, 10000}, {1023, 10001}, {1126, 10062}, {1105, 10003}, {1108, 10004}, {1120, 10006},
        {1033, 10012}, {1034, 10013}, {1035, 10014}, {1036, 10016}, {1037, 10017}, {1123, 10007},
        {1015, 10009}, {1038, IDS_ADVANCED_BUTTON}, {1153, 10061},
    };
    for (const auto& [control, text] : labels) {
        wchar_t shown[300];
        GetDlgItemTextW(optionsDialog, control, shown, 300);
        EXPECT_EQ(shown, LocalizedText(text)) << control;
    }
    // The widening rows are gone again: the list holds its own three.
    ASSERT_EQ(RowCount(IDC_ANTIALIASING_LIST), 3);
    // The file written above has neither bUseTAA nor bFXAAEnabled, and the row selected in that
    // case is the one with text 10005.
    EXPECT_EQ(GetSelectedRowText(GetDlgItem(optionsDialog, IDC_ANTIALIASING_LIST)), LocalizedText(10005));
    EXPECT_TRUE(IsWindowVisible(optionsDialog));

    // Copied before closing, so that the checks below do not depend on what closing does to the
    // global handle. The window must be hidden but still exist.
    HWND dialog = optionsDialog;
    Press(IDC_CANCEL);
    EXPECT_FALSE(optionsDialogOpen);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(messageBoxOwner, mainWindow);
    EXPECT_EQ(direct3D, nullptr);
}

// The contents are what the dialog reads, and the text columns are what the file must hold after
// OK. Values the launcher cannot use thus show up as the ones it puts in their place.
struct BadPrefsCase {
    const char* name;
    std::string contents;
    bool resolutionRows;  // false: the stored size is of neither aspect, so windowed nothing fits
    const wchar_t* width;
    const wchar_t* height;
    const wchar_t* fullScreen;
    const wchar_t* borderless;
    const wchar_t* taa;
    const wchar_t* fxaa;
    const wchar_t* aspect;
};

std::string Utf16File(const std::wstring& text)
{
    // The two bytes are the byte order mark of little-endian UTF-16. On Windows wchar_t is two
    // bytes wide in that same order, so the characters can be copied as they lie in memory.
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

std::string MegabyteFile()
{
    std::string bytes = "[Junk]\r\n";
    // The loop ends once the junk reaches 1048576 bytes. [Display] comes after it, so a reader
    // that stops at a fixed size would miss the keys that matter.
    for (int i = 0; bytes.size() < 1024 * 1024; ++i)
        bytes += "key" + std::to_string(i) + "=some value that nobody reads\r\n";
    return bytes + "[Display]\r\niSize W=1920\r\niSize H=1080\r\nbFull Screen=0\r\nbBorderless=0\r\n";
}

TEST_F(OptionsDialogTest, AbsurdPrefsOpenWithValidSelectionsAndOkWritesTheModel)
{
    // Windowed, the odd size -5 by 720 is written back as it was, and only the stored aspect 7
    // becomes 0. In full screen an unusable size becomes 1920 by 1080, and bBorderless is written
    // as 1 although the file did not name it. The value abc for bUseTAA counts as 0. Windowed,
    // 1920 by 1080 leads to aspect 1 and 1440 by 900 to aspect 2.
    const BadPrefsCase cases[] = {
        {"negative width", "[Display]\r\niSize W=-5\r\niSize H=720\r\nbFull Screen=0\r\n[Launcher]\r\nuLastAspectRatio=7\r\n",
         false, L"-5", L"720", L"0", L"0", L"0", L"0", L"0"},
        {"text height, full screen, bUseTAA=abc",
         "[Display]\r\niSize W=99999\r\niSize H=text\r\nbFull Screen=1\r\nbUseTAA=abc\r\nbFXAAEnabled=1\r\n", true,
         L"1920", L"1080", L"1", L"1", L"0", L"1", L"0"},
        {"largest unsigned width", "[Display]\r\niSize W=4294967295\r\niSize H=1080\r\nbFull Screen=1\r\n", true,
         L"1920", L"1080", L"1", L"1", L"0", L"0", L"0"},
        {"a megabyte of other keys", MegabyteFile(), true, L"1920", L"1080", L"0", L"0", L"0", L"0", L"1"},
        {"UTF-16", Utf16File(L"[Display]\r\niSize W=1440\r\niSize H=900\r\nbFull Screen=0\r\nbBorderless=1\r\nbUseTAA=1\r\n"),
         true, L"1440", L"900", L"0", L"1", L"1", L"0", L"2"},
    };
    for (const BadPrefsCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(prefs, c.contents);
        Open();
        EXPECT_GE(Selected(IDC_ASPECT_LIST), 0);
        EXPECT_GE(Selected(IDC_ANTIALIASING_LIST), 0);
        if (c.resolutionRows)
            EXPECT_GE(Selected(IDC_RESOLUTION_LIST), 0);
        else
            EXPECT_EQ(RowCount(IDC_RESOLUTION_LIST), 0);
        // Nothing is edited before OK, so all that is written comes from how the file was read.
        // None of the files holds iAdapter, yet it must be there afterwards as 0.
        Press(IDC_OK);
        EXPECT_FALSE(optionsDialogOpen);
        EXPECT_EQ(Key(L"iAdapter"), L"0");
        EXPECT_EQ(Key(L"iSize W"), c.width);
        EXPECT_EQ(Key(L"iSize H"), c.height);
        EXPECT_EQ(Key(L"bFull Screen"), c.fullScreen);
        EXPECT_EQ(Key(L"bBorderless"), c.borderless);
        EXPECT_EQ(Key(L"bUseTAA"), c.taa);
        EXPECT_EQ(Key(L"bFXAAEnabled"), c.fxaa);
        EXPECT_EQ(ReadIniText(L"Launcher", L"uLastAspectRatio"), c.aspect);
    }
}

}  // namespace

namespace {

struct HandTunedCase {
    const char* name;
    std::string contents;
};

// The first argument continues the [Display] section, so it may hold only keys of that section.
// The second must open with a section header of its own, such as [Decals], or its keys would end
// up in [Display].
std::string FullPrefs(const std::string& display, const std::string& rest)
{
    return "[Display]\r\niSize W=1920\r\niSize H=1080\r\nbFull Screen=0\r\n" + display + rest;
}

// Values that players set by hand and that no level holds, in forms that the
// launcher's own writers would not give.
const HandTunedCase handTunedCases[] = {
    {"outside every level",
     FullPrefs("iShadowMapResolution=3072\r\niNumFocusShadow=2\r\nfShadowDistance=5000\r\n"
               "fMeshLODLevel1FadeDist=6000\r\nfMeshLODLevel2FadeDist=2500\r\n",
               "[Decals]\r\nbDecals=1\r\nbSkinnedDecals=1\r\nuMaxDecals=500\r\nuMaxSkinDecals=35\r\n"
               "iMaxDecalsPerFrame=10\r\niMaxSkinDecalsPerFrame=3\r\n"
               "[TerrainManager]\r\nfTreeLoadDistance=80000\r\nfBlockLevel0Distance=20000\r\n"
               "fBlockLevel1Distance=32000\r\nfBlockMaximumDistance=100000\r\nfSplitDistanceMult=1.1\r\n")},
    {"switches and godrays",
     FullPrefs("bVolumetricLightingEnable=0\r\niVolumetricLightingQuality=2\r\nbSAOEnable=7\r\n"
               "bEnableImprovedSnow=1\r\nbEnableProjecteUVDiffuseNormals=0\r\nbToggleSparkles=5\r\n"
               "bIBLFEnable=0\r\nbScreenSpaceReflectionEnabled=-1\r\n",
               "[ImageSpace]\r\nbLensFlare=1\r\n")},
    {"text forms",
     FullPrefs("fShadowDistance=8000.000\r\nfMeshLODLevel1FadeDist=999999.0\r\n",
               "[LOD]\r\nfLODFadeOutMultActors=7.25000\r\nfLODFadeOutMultObjects=1e1\r\nfLODFadeOutMultItems=2.123456789\r\n"
               "[Grass]\r\nfGrassStartFadeDistance=1234567\r\n[General]\r\nuLargeRefLODGridSize=0012\r\n"
               "[TerrainManager]\r\nfTreeLoadDistance=75000.0\r\nfBlockLevel0Distance=35000\r\n")},
};

TEST_F(OptionsDialogTest, OkWithoutChangesKeepsEveryHandTunedKey)
{
    // Copied into a vector so that the sample file, which is read while the test runs, can join
    // the fixed cases.
    std::vector<HandTunedCase> cases(std::begin(handTunedCases), std::end(handTunedCases));
    cases.push_back({"the sample prefs", test::ReadFileBytes(test::SampleInstallFile(L"Norgal\\NorgalPrefs.ini"))});
    for (const HandTunedCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFileBytes(prefs, c.contents);
        std::wstring before[32];
        // The values are kept as text and not as numbers, since the spelling must survive as well:
        // 8000.000 may not come back as 8000, nor bSAOEnable=7 as 1.
        for (int i = 0; i < 32; ++i)
            before[i] = ReadIniText(advancedKeys[i].section, advancedKeys[i].key);
        Open();
        Press(IDC_OK);
        EXPECT_FALSE(optionsDialogOpen);
        for (int i = 0; i < 32; ++i) {
            std::wstring after = ReadIniText(advancedKeys[i].section, advancedKeys[i].key);
            EXPECT_FALSE(after.empty()) << test::Narrow(advancedKeys[i].key);
            // After OK each of the 32 keys must be present, even one that the file lacked. Only
            // keys that were there before are compared, because a value filled in by the launcher
            // has no earlier text to match.
            if (!before[i].empty()) {
                EXPECT_EQ(after, before[i]) << test::Narrow(advancedKeys[i].key);
            }
        }
    }
}

TEST_F(OptionsDialogTest, ARefusedOkIsToldOnceAndLeavesTheDialogOpen)
{
    test::WriteFileBytes(prefs, handTunedCases[0].contents);
    Open();
    // An edit that differs from the file's 1920 by 1080, so that the saved width can later show
    // whether it outlived the refused OK.
    ChooseResolution(L"1280x720");
    {
        // The hold lasts until the closing brace of this block. The second OK further down can
        // succeed only because it comes after that.
        test::FileHeldOpen held(prefs);
        ASSERT_TRUE(held.Held());
        // Made before Press, which does not return until the box has been closed.
        test::MessageBoxAnswerer refused(L"Error");
        Press(IDC_OK);
        ASSERT_TRUE(refused.Answered());
        // A file in use gets the short form, advice and path without a system reason, as
        // SettingsNotSavedText gives it for a sharing violation.
        EXPECT_EQ(refused.text, LocalizedText(IDS_SETTINGS_NOT_SAVED) + L"\n\n" + prefs);
        EXPECT_EQ(refused.owner, optionsDialog);
        EXPECT_TRUE(optionsDialogOpen);
        EXPECT_TRUE(IsWindowVisible(optionsDialog));
    }
    // Compares all bytes, so a refused OK may not leave even one key changed.
    EXPECT_EQ(test::ReadFileBytes(prefs), handTunedCases[0].contents);
    // Once the file can be written, the same edits are saved.
    Press(IDC_OK);
    EXPECT_FALSE(optionsDialogOpen);
    // 1280 is the edit made before the refusal, and 500 is the hand-set decal count, which the
    // second OK must still leave alone.
    EXPECT_EQ(Key(L"iSize W"), L"1280");
    EXPECT_EQ(ReadIniText(L"Decals", L"uMaxDecals"), L"500");
}

TEST_F(OptionsDialogTest, AnOkIntoAPlayersFolderThatIsGoneSaysTheSystemsReason)
{
    test::WriteFileBytes(prefs, "[Display]\r\niSize W=1280\r\niSize H=720\r\nbFull Screen=0\r\n");
    Open();
    // The Documents folder went away while the dialog was open.
    std::wstring gone = test::ScratchFolder() + L"Documents\\My Games\\Norgal Special Edition\\NorgalPrefs.ini";
    // The path changes only after Open, so reading has already succeeded from the first file and
    // just the writing fails.
    SetCurrentSettingsFile(gone);
    test::MessageBoxAnswerer refused(L"Error");
    Press(IDC_OK);
    ASSERT_TRUE(refused.Answered());
    // The missing folder gives ERROR_PATH_NOT_FOUND, which is not a file in use, so the box has
    // the long form with the system's reason. The text must match to its end: the advice on
    // protected folders stays away because the folder does not exist.
    EXPECT_EQ(LastRefusalError(), static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
    std::wstring reason = SystemErrorText(ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(refused.text, LocalizedText(IDS_SETTINGS_NOT_SAVED_TO) + L"\n\n" + gone + L"\n\n" + reason);
    EXPECT_TRUE(optionsDialogOpen);
}

}  // namespace
