// The language-neutral resources that the launcher loads by number.
#include "launcher/launcher.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A null name gives the running program itself, so the resources examined are those linked into
// this test program.
HMODULE Module() { return GetModuleHandleW(nullptr); }

// The numbers are written out because they follow no simple run. Their order does not matter here:
// each picture is held to the same size.
std::vector<int> ButtonPictures()
{
    return {105, 114, 259, 119, 261, 265, 107, 116, 316, 320, 315, 319, 317, 321, 314, 318,
            276, 280, 275, 279, 277, 281, 274, 278, 284, 288, 283, 287, 285, 289, 282, 286,
            348, 352, 347, 351, 349, 353, 346, 350, 292, 296, 291, 295, 293, 297, 290, 294,
            308, 312, 307, 311, 309, 313, 306, 310, 356, 360, 355, 359, 357, 361, 354, 358};
}

// Returns void because the ASSERT macros need it. A fatal failure leaves only this function, so
// the caller goes on to the next picture.
void ExpectPicture(int id, unsigned percent, SIZE size)
{
    HBITMAP bitmap = DecodeArtworkPicture(id, percent);
    ASSERT_NE(bitmap, nullptr) << id << " at " << percent << " %";
    DIBSECTION section = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP.
    ASSERT_EQ(GetObjectW(bitmap, sizeof section, &section), static_cast<int>(sizeof section)) << id;
    EXPECT_EQ(section.dsBm.bmWidth, size.cx) << id << " at " << percent << " %";
    EXPECT_EQ(section.dsBm.bmHeight, size.cy) << id << " at " << percent << " %";
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24) << id;
    DeleteObject(bitmap);
}

SIZE SizeOf(RECT place) { return {place.right - place.left, place.bottom - place.top}; }

// Each set fills the window at its DPI: the background the window, a button
// picture the place of a button.
TEST(Artwork, EverySetHasTheBackgroundAndSixtyFourButtonPictures)
{
    std::vector<int> buttons = ButtonPictures();
    ASSERT_EQ(buttons.size(), 64u);
    for (unsigned percent : artworkPercents) {
        // Multiplied before dividing to keep the whole-number result exact: 125 percent gives
        // 12000 / 100 = 120 DPI.
        unsigned dpi = 96 * percent / 100;
        ExpectPicture(103, percent, SizeOf(ScaleForDpi(windowArtwork, dpi)));
        // The button's rectangle is scaled first and measured afterwards, so any rounding of its
        // edges is part of the expected size.
        SIZE button = SizeOf(ScaleForDpi({buttonLeft, 25, windowArtwork.right, 25 + buttonHeight}, dpi));
        for (int id : buttons)
            ExpectPicture(id, percent, button);
    }
}

TEST(Resources, IconDialogAndManifest)
{
    EXPECT_NE(FindResourceW(Module(), MAKEINTRESOURCEW(246), RT_GROUP_ICON), nullptr);
    EXPECT_NE(FindResourceW(Module(), MAKEINTRESOURCEW(9), RT_DIALOG), nullptr);
    HRSRC manifest = FindResourceW(Module(), MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // Resource data has no closing null, so the length must come from SizeofResource.
    std::string text(static_cast<const char*>(LockResource(LoadResource(Module(), manifest))),
                     SizeofResource(Module(), manifest));
    // The program runs with the rights of whoever starts it and asks for no elevation. Without a
    // Common-Controls dependency it gets the older, unthemed controls.
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_EQ(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

TEST(Resources, EveryBlockHasFourDifferentPresetConfirmations)
{
    for (unsigned block = 0; block < languageCount; ++block) {
        std::vector<std::wstring> texts;
        // A block's strings start at 10000 plus 1000 for each block before it: in block 2 these
        // four are 12018 to 12021.
        for (unsigned k = 18; k <= 21; ++k) {
            wchar_t text[260] = L"";
            EXPECT_GT(LoadStringW(Module(), 10000 + block * 1000 + k, text, 260), 0) << block << "/" << k;
            // Texts are compared only within their block, so two languages may share a wording.
            for (const std::wstring& earlier : texts)
                EXPECT_NE(earlier, text) << "block " << block << ", string " << 10000 + block * 1000 + k;
            texts.push_back(text);
        }
    }
}

// This test program carries the launcher's manifest: the process is aware of
// the system's DPI before any call asks for it.
TEST(Resources, TheManifestMakesTheProcessDpiAware)
{
    EXPECT_TRUE(IsProcessDPIAware());
}

TEST(Resources, FileAndProductVersionAreOneZeroZeroZero)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root block yields a pointer into block's own bytes, so block must outlive info.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length));
    // The upper half holds the major and the lower half the minor version: 0x00010000 is 1.0. The
    // LS value holds the last two parts.
    EXPECT_EQ(info->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(info->dwFileVersionLS, 0u);
    EXPECT_EQ(info->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(info->dwProductVersionLS, 0u);
}

}  // namespace
