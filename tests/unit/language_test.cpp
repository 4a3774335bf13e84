// Language choice, the string catalogue and the texts loaded from it.
#include "launcher/launcher.h"
#include "resources/resource.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// One row of the table below: the name handed to SelectLanguage, the value that languageIndex must
// then hold, and the picture number expected in play[0]. Index and picture are separate columns
// because they can part ways: "japanese" selects block 8 but keeps picture 105, the one that
// "english" has.
struct LanguageCase {
    std::string name;
    unsigned index;
    int playPicture;
};

class SelectLanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    // The test body changes the global languageIndex. gtest builds a new fixture for each
    // parameter, so this member lives for exactly one case.
    test::LanguageSwap language;
};

TEST_P(SelectLanguageTest, ChoosesBlockAndArtwork)
{
    // The call has two results, the returned artwork and the global languageIndex, so the index is
    // read only after it.
    ArtworkSet artwork = SelectLanguage(GetParam().name);
    EXPECT_EQ(languageIndex, GetParam().index);
    EXPECT_EQ(artwork.play[0], GetParam().playPicture);
}

// "latam", "koreana" and "brazilian" expect the same pair as "english", block 0 with picture 105.
// Both Chinese names share block 7 and picture 356. The last two rows check that the search still
// finds "german" after 100000 other characters and between bytes above 127.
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
    // The parameterised test reads just play[0], so these lines sample other buttons and the
    // second slot of a pair. The Russian numbers run against the button order, 308 for play, 307
    // for options and 306 for exit, so a mix-up between members would show.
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
    // The result is an offset, so 0 is a hit. A caller must compare with npos and not test the
    // value for truth.
    const size_t none = std::string_view::npos;
    EXPECT_EQ(FindSubstringNoCase("schinese", "chinese"), 1u);
    EXPECT_EQ(FindSubstringNoCase("ENGLISH", "english"), 0u);
    // An empty search text is found at 0, even in an empty string, so an empty language name in a
    // search list would match everything.
    EXPECT_EQ(FindSubstringNoCase("", ""), 0u);
    EXPECT_EQ(FindSubstringNoCase("abc", ""), 0u);
    EXPECT_EQ(FindSubstringNoCase("ab", "abc"), none);
    EXPECT_EQ(FindSubstringNoCase("\xc9", "\xe9"), none);  // no case folding above ASCII
    // The length is given because a plain literal would end at the null. The null counts as a
    // character, so "fr", null, "ench" is seven characters long and is not "french".
    EXPECT_EQ(FindSubstringNoCase(std::string_view("fr\0ench", 7), "french"), none);
}

using test::StoredString;

// Entries 0..74 of every block.
const unsigned textsPerBlock = 75;

TEST(StringCatalogue, EveryBlockHoldsTheSameTexts)
{
    // Block b starts at 10000 + b * 1000, so entry 26 of block 1 has the id 11026.
    for (unsigned block = 0; block < languageCount; ++block) {
        for (unsigned k = 0; k < textsPerBlock; ++k)
            EXPECT_FALSE(StoredString(10000 + block * 1000 + k).empty()) << "block " << block << " entry " << k;
        // The id after the last entry must be empty, 10075 in block 0 and 11075 in block 1. A new
        // text therefore has to be added to each block together with a higher textsPerBlock.
        EXPECT_TRUE(StoredString(10000 + textsPerBlock + block * 1000).empty()) << "block " << block;
    }
    EXPECT_TRUE(StoredString(9999).empty());
    EXPECT_TRUE(StoredString(10000 + languageCount * 1000).empty());
}

TEST(StringCatalogue, EveryLanguageIsTranslatedInTheSameForm)
{
    for (unsigned block = 1; block < languageCount; ++block) {
        // Each comparison adds 0 or 1, so this counts the texts equal to the English ones. A block
        // copied from English and left untranslated would reach 75.
        unsigned sameAsEnglish = 0;
        for (unsigned k = 0; k < textsPerBlock; ++k)
            sameAsEnglish += StoredString(10000 + block * 1000 + k) == StoredString(10000 + k);
        // Only names such as "OK", "Ultra", "FXAA (Low)" may stay as they are.
        EXPECT_LT(sameAsEnglish, 8u) << "block " << block;
        unsigned base = 10000 + block * 1000;
        // The leading space belongs to the text, as in the French entry 26, " [Letterbox]". A
        // translation that trims it fails here.
        EXPECT_EQ(StoredString(base + 24)[0], L' ') << "block " << block;
        EXPECT_EQ(StoredString(base + 26)[0], L' ') << "block " << block;
        EXPECT_NE(StoredString(base + 33).find(L'\n'), std::wstring::npos) << "block " << block;
        EXPECT_NE(StoredString(base + 63).find(L"Norgal Special Edition"), std::wstring::npos) << "block " << block;
    }
}

// Russian, Chinese and Japanese write Latin letters only in names.
TEST(StringCatalogue, NonLatinBlocksKeepNoEnglishWords)
{
    // Words are compared whole and with their case. "setup.exe" is checked as "setup" and "exe",
    // while "FXAA (Low)", which the test above tolerates, fails here because "Low" is not in the
    // set.
    const std::set<std::wstring> names = {L"Norgal", L"Special", L"Edition", L"setup", L"exe", L"DVD",
                                          L"INI", L"OK", L"FXAA", L"TAA", L"SSAO", L"Windows", L"NorgalSELauncher"};
    for (unsigned block : {6u, 7u, 8u}) {
        for (unsigned k = 0; k < textsPerBlock; ++k) {
            std::wstring text = StoredString(10000 + block * 1000 + k);
            std::wstring word;
            for (size_t i = 0; i <= text.size(); ++i) {
                // The loop runs one step past the end and reads a space there, so that a word at
                // the very end of a text is checked too.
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
    // The ids split into block and entry: 11001 is entry 1 of French, 15001 of Polish, 18001 of
    // Japanese. Letters outside ASCII are written as escapes, so the expected texts do not depend
    // on this file's encoding.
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

// Windows Security's protected folders refuse a program that they do not
// trust as a missing file or path, or as access denied.
TEST(ProtectedFolders, TheAdviceFollowsARefusalInAFolderThatExistsOnceInAnAction)
{
    launcherInstance = GetModuleHandleW(nullptr);
    languageIndex = 0;
    const std::wstring folder = test::ScratchFolder();
    const std::wstring file = folder + L"NorgalPrefs.ini";
    // The subfolder is not created here. ERROR_PATH_NOT_FOUND gives the advice for the file above
    // and none for this one, so the code alone does not decide; the folder must exist.
    const std::wstring missing = folder + L"Gone\\NorgalPrefs.ini";
    const struct {
        std::wstring file;
        unsigned long error;
        bool advice;
    } cases[] = {
        {file, ERROR_FILE_NOT_FOUND, true},
        {file, ERROR_PATH_NOT_FOUND, true},
        {file, ERROR_ACCESS_DENIED, true},
        {file, ERROR_SHARING_VIOLATION, false},
        {file, ERROR_DISK_FULL, false},
        {file, 0, false},
        {missing, ERROR_PATH_NOT_FOUND, false},
        {L"NorgalPrefs.ini", ERROR_FILE_NOT_FOUND, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayBeProtectedFolder(c.file, c.error), c.advice) << test::Narrow(c.file) << " " << c.error;

    const std::wstring advice = LocalizedText(IDS_PROTECTED_FOLDERS);
    // The answerer has to exist before the call, because a message box holds its caller until
    // somebody closes it.
    auto shown = [&file] {
        test::MessageBoxAnswerer box(L"Error");
        ShowSettingsNotSaved(file, ERROR_FILE_NOT_FOUND);
        EXPECT_TRUE(box.Answered());
        return box.text;
    };
    // The advice is given once until this reset, so the first box has it, the second does not, and
    // the third has it again. Resetting first also keeps earlier tests from using it up.
    ForgetAdviceGiven();
    EXPECT_EQ(shown(), SettingsNotSavedText(file, ERROR_FILE_NOT_FOUND) + L"\n\n" + advice);
    EXPECT_EQ(shown(), SettingsNotSavedText(file, ERROR_FILE_NOT_FOUND));
    ForgetAdviceGiven();
    EXPECT_EQ(shown(), SettingsNotSavedText(file, ERROR_FILE_NOT_FOUND) + L"\n\n" + advice);
    // Each language's advice fits the catalogue's 260-character buffer.
    for (unsigned block = 0; block < languageCount; ++block) {
        std::wstring text = StoredString(IDS_PROTECTED_FOLDERS + block * 1000);
        // At most 258 characters pass, which with the closing null fill 259 of the 260 places.
        EXPECT_LT(text.size(), 259u) << "block " << block;
        EXPECT_NE(text.find(L"NorgalSELauncher.exe"), std::wstring::npos) << "block " << block;
    }
}

TEST(StringCatalogue, LocalizedStringFollowsTheLanguageIndex)
{
    launcherInstance = GetModuleHandleW(nullptr);
    test::LanguageSwap language;
    // Callers pass the id of block 0 and the index moves it: 10001 with index 6 reads 16001.
    languageIndex = 6;
    EXPECT_EQ(std::wstring(LoadLocalizedString(10001)), L"\u041e\u0442\u043c\u0435\u043d\u0430");
    languageIndex = 0;
    EXPECT_EQ(LocalizedText(IDS_INI_NOT_FOUND), L"The INI file could not be found. Please reinstall Norgal Special Edition.");
    languageIndex = 5;
    EXPECT_EQ(LocalizedText(IDS_SETTINGS_NOT_SAVED), StoredString(15064));
    EXPECT_NE(LocalizedText(IDS_SETTINGS_NOT_SAVED).find(L"ustawie\u0144"), std::wstring::npos);
}

TEST(SettingsNotSavedText, OnlyAFileInUseKeepsTheAdviceInPlaceOfTheReason)
{
    launcherInstance = GetModuleHandleW(nullptr);
    test::LanguageSwap english;
    const std::wstring file = L"C:\\users\\P\\Documents\\My Games\\Norgal Special Edition\\NorgalPrefs.ini";
    // Two layouts are expected: advice and path, or another lead, the path and the system's
    // reason. Error 0 takes the first, as it has no reason to show.
    const std::wstring advice = LocalizedText(IDS_SETTINGS_NOT_SAVED) + L"\n\n" + file;
    const std::wstring lead = LocalizedText(IDS_SETTINGS_NOT_SAVED_TO) + L"\n\n" + file + L"\n\n";
    const std::pair<unsigned long, std::wstring> cases[] = {
        {0, advice},
        {ERROR_SHARING_VIOLATION, advice},
        {ERROR_LOCK_VIOLATION, advice},
        {ERROR_PATH_NOT_FOUND, lead + SystemErrorText(ERROR_PATH_NOT_FOUND)},
        {ERROR_ACCESS_DENIED, lead + SystemErrorText(ERROR_ACCESS_DENIED)},
        {ERROR_DISK_FULL, lead + SystemErrorText(ERROR_DISK_FULL)},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(SettingsNotSavedText(file, error), text) << error;
    // The table builds its expected texts with SystemErrorText itself, so it would pass even if
    // that function gave one text for every code. This line rules that out.
    EXPECT_NE(SystemErrorText(ERROR_ACCESS_DENIED), SystemErrorText(ERROR_PATH_NOT_FOUND));
    // A code the system has no text for is given by its number, never in another language.
    EXPECT_EQ(SystemErrorText(0x2000abcd), L"Error 536914893");
}

}  // namespace
