// The artwork's sets: the one that a DPI takes, and their PNGs decoded.
#include "launcher/launcher.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct SetCase {
    unsigned dpi;
    unsigned percent;  // the set taken first
    double stretch;    // and how much it is stretched
};

TEST(ArtworkSetsFor, TakesTheNearestSetAndStretchesItUpOnlyALittle)
{
    const SetCase cases[] = {
        {96, 100, 1.0},        // today's pixels, as they are
        {100, 100, 1.0417},    // 4 % up: within the few per cent
        {101, 150, 0.7014},    // 5.2 % up would blur: the larger set, down
        {120, 150, 0.8333},    // 125 %: from the 1.5 set down
        {144, 150, 1.0},
        {168, 200, 0.875},     // 175 %
        {192, 200, 1.0},
        {200, 200, 1.0417},
        {288, 200, 1.5},       // past the largest set: it, stretched up
    };
    for (const SetCase& c : cases) {
        ArtworkChoice first = ArtworkSetsFor(c.dpi)[0];
        EXPECT_EQ(first.percent, c.percent) << c.dpi << " DPI";
        EXPECT_NEAR(first.stretch, c.stretch, 0.0001) << c.dpi << " DPI";
    }
}

TEST(ArtworkSetsFor, AfterTheFirstTheSharpSetsThenTheNearest)
{
    const struct {
        unsigned dpi;
        std::vector<unsigned> percents;
    } cases[] = {
        {96, {100, 150, 200}},
        {120, {150, 200, 100}},   // 200 % down stays sharp; 100 % up would not
        {144, {150, 200, 100}},
        {192, {200, 150, 100}},
        {288, {200, 150, 100}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned> percents;
        for (const ArtworkChoice& choice : ArtworkSetsFor(c.dpi))
            percents.push_back(choice.percent);
        EXPECT_EQ(percents, c.percents) << c.dpi << " DPI";
    }
}

std::vector<unsigned char> PngOf(int id, unsigned percent)
{
    HRSRC found = FindResourceW(launcherInstance, MAKEINTRESOURCEW(id),
                                (L"PNG" + std::to_wstring(percent)).c_str());
    if (!found)
        return {};
    auto bytes = static_cast<const unsigned char*>(LockResource(LoadResource(launcherInstance, found)));
    return {bytes, bytes + SizeofResource(launcherInstance, found)};
}

TEST(DecodePng, APngCutShortOrNoPngAtAllGivesNoPicture)
{
    std::vector<unsigned char> png = PngOf(105, 100);
    ASSERT_FALSE(png.empty());
    HRESULT result = E_FAIL;
    HBITMAP whole = DecodePng(png.data(), png.size(), result);
    EXPECT_NE(whole, nullptr);
    EXPECT_TRUE(SUCCEEDED(result));
    DeleteObject(whole);
    for (size_t size : {png.size() / 2, png.size() - 20, size_t(8)}) {
        result = S_OK;
        EXPECT_EQ(DecodePng(png.data(), size, result), nullptr) << size << " bytes";
        EXPECT_TRUE(FAILED(result)) << size << " bytes";
    }
    const char notPng[] = "BM this is no picture at all";
    result = S_OK;
    EXPECT_EQ(DecodePng(notPng, sizeof notPng, result), nullptr);
    EXPECT_TRUE(FAILED(result));
}

TEST(DecodeArtworkPicture, AMissingPictureIsNone)
{
    EXPECT_EQ(DecodeArtworkPicture(104, 100), nullptr);
    EXPECT_EQ(DecodeArtworkPicture(103, 125), nullptr);
}

}  // namespace
