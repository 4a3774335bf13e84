// Language choice, string catalogue and the main window's decisions.
#include "launcher/launcher.h"
#include "resources/resource.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct LanguageCase {
    std::string name;
    unsigned index;
    int playPicture;
};

class SelectLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(SelectLanguageTest, ChoosesBlockAndArtwork)
{
    languageIndex = 0;
    ArtworkSet artwork = SelectLanguage(GetParam().name);
    EXPECT_EQ(languageIndex, GetParam().index);
    EXPECT_EQ(artwork.play[0], GetParam().playPicture);
}

INSTANTIATE_TEST_SUITE_P(Names, SelectLanguageTest, testing::Values(
    LanguageCase{"english", 0, 105},
    LanguageCase{"french", 1, 276},
    LanguageCase{"FRENCH", 1, 276},
    LanguageCase{"French", 1, 276},
    LanguageCase{"italian", 2, 348},
    LanguageCase{"german", 3, 284},
    LanguageCase{"spanish", 4, 316},
    LanguageCase{"latam", 0, 105},
    LanguageCase{"polish", 5, 292},
    LanguageCase{"russian", 6, 308},
    LanguageCase{"schinese", 7, 356},
    LanguageCase{"tchinese", 7, 356},
    LanguageCase{"japanese", 8, 105},
    LanguageCase{"koreana", 0, 105},
    LanguageCase{"brazilian", 0, 105},
    LanguageCase{"", 0, 105},
    // found inside a longer name for the strings, but only a whole name picks artwork
    LanguageCase{"frenchcanadian", 1, 105},
    LanguageCase{std::string(100000, 'x') + "german", 3, 105},
    LanguageCase{"\xff\x80\xe9german\xc3\xa9", 3, 105}));

TEST(SelectLanguage, ArtworkSetsPairEveryButton)
{
    ArtworkSet russian = SelectLanguage("russian");
    EXPECT_EQ(russian.options[0], 307);
    EXPECT_EQ(russian.options[1], 311);
    EXPECT_EQ(russian.techSupport[1], 313);
    EXPECT_EQ(russian.exit[0], 306);
    ArtworkSet chinese = SelectLanguage("schinese");
    EXPECT_EQ(chinese.exit[1], 358);
}

TEST(FindSubstringNoCase, Positions)
{
    const size_t none = std::string_view::npos;
    EXPECT_EQ(FindSubstringNoCase("schinese", "chinese"), 1u);
    EXPECT_EQ(FindSubstringNoCase("ENGLISH", "english"), 0u);
    EXPECT_EQ(FindSubstringNoCase("", ""), 0u);
    EXPECT_EQ(FindSubstringNoCase("abc", ""), 0u);
    EXPECT_EQ(FindSubstringNoCase("ab", "abc"), none);
    EXPECT_EQ(FindSubstringNoCase("\xc9", "\xe9"), none);  // no case folding above ASCII
    EXPECT_EQ(FindSubstringNoCase(std::string_view("fr\0ench", 7), "french"), none);
}

TEST(LanguageNameForUiLanguage, MapsWindowsLanguages)
{
    EXPECT_STREQ(LanguageNameForUiLanguage(0x040c), "french");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0c0c), "french");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0407), "german");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0410), "italian");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0c0a), "spanish");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0415), "polish");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0419), "russian");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0404), "chinese");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0804), "chinese");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0411), "japanese");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0409), "english");
    EXPECT_STREQ(LanguageNameForUiLanguage(0x0412), "english");  // Korean has no block
}

using test::StoredString;

// Entries 0..66 of every block.
const unsigned textsPerBlock = 67;

TEST(StringCatalogue, EveryBlockHoldsTheSameTexts)
{
    for (unsigned block = 0; block < languageCount; ++block) {
        for (unsigned k = 0; k < textsPerBlock; ++k)
            EXPECT_FALSE(StoredString(10000 + block * 1000 + k).empty()) << "block " << block << " entry " << k;
        EXPECT_TRUE(StoredString(10000 + textsPerBlock + block * 1000).empty()) << "block " << block;
    }
    EXPECT_TRUE(StoredString(9999).empty());
    EXPECT_TRUE(StoredString(10000 + languageCount * 1000).empty());
}

TEST(StringCatalogue, EveryLanguageIsTranslatedInTheSameForm)
{
    for (unsigned block = 1; block < languageCount; ++block) {
        unsigned sameAsEnglish = 0;
        for (unsigned k = 0; k < textsPerBlock; ++k)
            sameAsEnglish += StoredString(10000 + block * 1000 + k) == StoredString(10000 + k);
        // Only names such as "OK", "Ultra", "FXAA (Low)" may stay as they are.
        EXPECT_LT(sameAsEnglish, 8u) << "block " << block;
        unsigned base = 10000 + block * 1000;
        EXPECT_EQ(StoredString(base + 24)[0], L' ') << "block " << block;
        EXPECT_EQ(StoredString(base + 26)[0], L' ') << "block " << block;
        EXPECT_NE(StoredString(base + 33).find(L'\n'), std::wstring::npos) << "block " << block;
        EXPECT_NE(StoredString(base + 63).find(L"Norgal Special Edition"), std::wstring::npos) << "block " << block;
    }
}

// Russian, Chinese and Japanese write Latin letters only in names.
TEST(StringCatalogue, NonLatinBlocksKeepNoEnglishWords)
{
    const std::set<std::wstring> names = {L"Norgal", L"Special", L"Edition", L"setup", L"exe", L"DVD",
                                          L"INI", L"OK", L"FXAA", L"TAA", L"SSAO"};
    for (unsigned block : {6u, 7u, 8u}) {
        for (unsigned k = 0; k < textsPerBlock; ++k) {
            std::wstring text = StoredString(10000 + block * 1000 + k);
            std::wstring word;
            for (size_t i = 0; i <= text.size(); ++i) {
                wchar_t c = i < text.size() ? text[i] : L' ';
                if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) {
                    word += c;
                    continue;
                }
                EXPECT_TRUE(word.empty() || names.count(word)) << "block " << block << " entry " << k;
                word.clear();
            }
        }
    }
}

TEST(StringCatalogue, TextsSurviveTheResourceCompiler)
{
    EXPECT_EQ(StoredString(11001), L"Annuler");
    EXPECT_EQ(StoredString(11026), L" [Letterbox]");
    EXPECT_EQ(StoredString(11028), L"\u00c9cran large");
    EXPECT_NE(StoredString(11033).find(L"introuvable.\nExplorez"), std::wstring::npos);
    EXPECT_EQ(StoredString(15001), L"Anuluj");
    EXPECT_EQ(StoredString(15034), L"Nie wykryto urz\u0105dzenia d\u017awi\u0119kowego. Nie mo\u017cna uruchomi\u0107 Norgal Special Edition.");
    EXPECT_EQ(StoredString(16001), L"\u041e\u0442\u043c\u0435\u043d\u0430");
    EXPECT_EQ(StoredString(17001), L"\u53d6\u6d88");
    EXPECT_EQ(StoredString(18001), L"\u30ad\u30e3\u30f3\u30bb\u30eb");
}

TEST(StringCatalogue, LocalizedStringFollowsTheLanguageIndex)
{
    launcherInstance = GetModuleHandleW(nullptr);
    languageIndex = 6;
    EXPECT_EQ(std::wstring(LoadLocalizedString(10001)), L"\u041e\u0442\u043c\u0435\u043d\u0430");
    languageIndex = 0;
    EXPECT_EQ(LocalizedText(IDS_INI_NOT_FOUND), L"The INI file could not be found. Please reinstall Norgal Special Edition.");
    languageIndex = 5;
    EXPECT_EQ(LocalizedText(IDS_SETTINGS_NOT_SAVED), StoredString(15064));
    EXPECT_NE(LocalizedText(IDS_SETTINGS_NOT_SAVED).find(L"ustawie\u0144"), std::wstring::npos);
    languageIndex = 0;
}

struct PictureCase {
    bool enabled;
    bool hovered;
    unsigned state;
};

TEST(ChooseButtonPicture, NormalHighlightedDisabled)
{
    HWND control = reinterpret_cast<HWND>(0x10);
    HWND other = reinterpret_cast<HWND>(0x20);
    HBITMAP normal = reinterpret_cast<HBITMAP>(0x1);
    HBITMAP highlight = reinterpret_cast<HBITMAP>(0x2);
    for (PictureCase c : {PictureCase{true, false, 0}, PictureCase{true, true, 1},
                          PictureCase{false, true, 3}, PictureCase{false, false, 3}}) {
        ImageButton button = {normal, highlight, nullptr, control, control, 0, c.enabled};
        ButtonPicture picture = ChooseButtonPicture(button, c.hovered ? control : other);
        EXPECT_EQ(picture.state, c.state);
        EXPECT_EQ(picture.image, c.state == 0 ? normal : c.state == 1 ? highlight : nullptr);
    }
    ImageButton button = {normal, highlight, nullptr, control, control, 0, true};
    EXPECT_EQ(ChooseButtonPicture(button, nullptr).image, normal);
}

TEST(ClickActionFor, ButtonsActOnlyWhileOptionsAreClosed)
{
    EXPECT_EQ(ClickActionFor(IDC_PLAY, false), ClickAction::Play);
    EXPECT_EQ(ClickActionFor(IDC_OPTIONS, false), ClickAction::Options);
    EXPECT_EQ(ClickActionFor(IDC_DATA_FILES, false), ClickAction::DataFiles);
    EXPECT_EQ(ClickActionFor(IDC_EXIT, false), ClickAction::Exit);
    EXPECT_EQ(ClickActionFor(IDC_TECH_SUPPORT, false), ClickAction::TechSupport);
    EXPECT_EQ(ClickActionFor(IDC_BACKGROUND, false), ClickAction::None);
    EXPECT_EQ(ClickActionFor(IDC_STATUS_LINE, false), ClickAction::None);
    EXPECT_EQ(ClickActionFor(0, false), ClickAction::None);
    for (int id : {IDC_PLAY, IDC_OPTIONS, IDC_DATA_FILES, IDC_EXIT, IDC_TECH_SUPPORT})
        EXPECT_EQ(ClickActionFor(id, true), ClickAction::None);
}

using test::Edges;

struct ScaleCase {
    unsigned dpi;
    RECT window;
    RECT optionsButton;
};

TEST(MainWindowScale, EveryPlaceGrowsWithTheDpiAndStaysAsItIsAt96)
{
    const RECT optionsAt96 = {buttonLeft, 75, windowArtwork.right, 75 + buttonHeight};
    const ScaleCase cases[] = {
        {96, {0, 0, 835, 400}, {560, 75, 835, 125}},
        {120, {0, 0, 1044, 500}, {700, 94, 1044, 156}},
        {144, {0, 0, 1253, 600}, {840, 113, 1253, 188}},
        {192, {0, 0, 1670, 800}, {1120, 150, 1670, 250}},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(Edges(ScaleForDpi(windowArtwork, c.dpi)), Edges(c.window)) << c.dpi;
        EXPECT_EQ(Edges(ScaleForDpi(optionsAt96, c.dpi)), Edges(c.optionsButton)) << c.dpi;
    }
}

struct WindowDpiCase {
    unsigned systemDpi;
    SIZE workArea;
    unsigned dpi;
};

TEST(MainWindowScale, TheSystemsDpiWhereTheWindowFitsAtItElseTheLargestThatFits)
{
    const WindowDpiCase cases[] = {
        {96, {1920, 1080}, 96},
        {144, {1920, 1080}, 144},
        {192, {1920, 1080}, 192},
        {192, {3840, 2160}, 192},
        {144, {1280, 800}, 144},
        {144, {1280, 752}, 144},   // the Steam Deck's screen under a taskbar
        {144, {1024, 768}, 117},   // 1018 x 488
        {192, {1366, 728}, 157},   // 1366 x 654
        {144, {800, 600}, 96},     // never smaller than at 96 DPI
        {96, {800, 600}, 96},
    };
    for (const WindowDpiCase& c : cases) {
        unsigned dpi = ArtworkDpi(c.systemDpi, c.workArea);
        EXPECT_EQ(dpi, c.dpi) << c.systemDpi << " on " << c.workArea.cx << " x " << c.workArea.cy;
        RECT window = ScaleForDpi(windowArtwork, dpi);
        bool fits = window.right <= c.workArea.cx && window.bottom <= c.workArea.cy;
        EXPECT_TRUE(fits || dpi == 96) << dpi;
    }
}

}  // namespace

namespace {

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The main window's own template, with the pictures that a button gets.
class ImageButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        launcherInstance = GetModuleHandleW(nullptr);
        mainWindow = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_MAIN_WINDOW), nullptr, QuietDialogProc, 0);
        ASSERT_NE(mainWindow, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
    }
    static HANDLE Shown(HWND control) { return reinterpret_cast<HANDLE>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0)); }
};

TEST_F(ImageButtonTest, ShowsTheNormalPictureAtTheRightEdge)
{
    ImageButton button = CreateImageButton(IDC_OPTIONS, 259, 119, 75);
    ASSERT_NE(button.normalImage, nullptr);
    EXPECT_NE(button.highlightImage, nullptr);
    EXPECT_EQ(button.disabledImage, nullptr);
    EXPECT_EQ(Shown(button.control), button.normalImage);
    RECT rect;
    GetWindowRect(button.control, &rect);
    MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 560);
    EXPECT_EQ(rect.top, 75);
    EXPECT_EQ(rect.right - rect.left, 275);
    EXPECT_EQ(rect.bottom - rect.top, 50);
}

TEST_F(ImageButtonTest, MissingPicturesLeaveTheControlEmpty)
{
    HWND play = GetDlgItem(mainWindow, IDC_PLAY);
    ASSERT_NE(Shown(play), nullptr);  // the template's own picture
    ImageButton button = CreateImageButton(IDC_PLAY, 9001, 9002, 25);
    EXPECT_EQ(button.normalImage, nullptr);
    EXPECT_EQ(Shown(play), nullptr);
    // Hover has nothing to show and leaves the control as it is.
    ButtonPicture picture = ChooseButtonPicture(button, play);
    EXPECT_EQ(picture.image, nullptr);
}

}  // namespace
