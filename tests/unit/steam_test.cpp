// The Windows UI language as the name of a language block, for a launcher without Steam.
#include "launcher/launcher.h"
#include <gtest/gtest.h>

namespace {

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

}  // namespace
