#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>

// The options' credits on the credits road (Classes/Roads/Credits.txt: the real player on the shipped bundle
// against the simulator, the default phone at 960 x 640 pixels): CREDITS opens the first credits screen,
// whose roll runs under its title banner to its end; then the second credits screen comes up under its own
// title with its own roll, and the overlay's BACK returns to the options.
namespace
{
// The banner's middle piece, its two red caps, the roll's and the title's white, the options' music switch.
const Rgb kBannerMiddle{24, 24, 33}, kBannerCap{231, 69, 41}, kWhite{255, 255, 255}, kSwitchOn{230, 70, 37};

void ExpectBanner(const FramePicture& frame, const char* which)
{
    ExpectSquare(frame, 480, 130, 8, kBannerMiddle, std::string(which) + ": the banner's middle", 12, 12);
    ExpectSquare(frame, 375, 240, 2, kBannerCap, std::string(which) + ": the banner's left cap", 12, 12);
    ExpectSquare(frame, 585, 240, 2, kBannerCap, std::string(which) + ": the banner's right cap", 12, 12);
    EXPECT_GT(CountNear(frame, 395, 222, 565, 250, kWhite, 40), 150) << which << ": the banner's title";
}

// Pixels of the rectangle [x0, x1) x [y0, y1) in which the two frames differ.
int CountDiffering(const FramePicture& a, const FramePicture& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += Near(a.At(x, y), Rgb{b.At(x, y)[0], b.At(x, y)[1], b.At(x, y)[2]}, 40, 40) ? 0 : 1;
    return n;
}
} // namespace

TEST(CreditsRoad, TheFirstCreditsRollsEndLeadsToTheSecondUnderItsOwnTitleBanner)
{
    const KeptRoad& road = Road("credits");
    ASSERT_TRUE(road.played) << road.Missing();
    ASSERT_EQ(0, road.status) << road.log;
    FramePicture options, first, second, after;
    ASSERT_TRUE(road.Capture("cr-options", options) && road.Capture("cr-credits-a", first) &&
                road.Capture("cr-credits-b", second) && road.Capture("cr-options-after", after))
        << road.log;
    for (const char* fault :
         {"Exception", "NullReference", "no credits roll", "no title banner", "has no TitleBanner"})
        EXPECT_EQ(0u, CountLines(road.log, fault)) << fault << "\n" << road.log;
    // The first roll ended once; the second was left by BACK before its end.
    EXPECT_EQ(1u, LinesAfterPrefix(road.log, "Credits: the roll is over").size()) << road.log;

    // Each screen's banner over the picture, with a title of its own; no banner on the options.
    ASSERT_NO_FATAL_FAILURE(ExpectBanner(first, "the first credits"));
    ASSERT_NO_FATAL_FAILURE(ExpectBanner(second, "the second credits"));
    EXPECT_GT(CountDiffering(first, second, 395, 222, 565, 250), 150) << "the second screen's own title";
    EXPECT_LT(CountNear(options, 470, 120, 490, 140, kBannerMiddle, 4), 50) << "no banner on the options";
    // Both rolls' lines cross the picture below the banner.
    EXPECT_GT(CountNear(first, 300, 400, 660, 520, kWhite, 40), 300) << "the first roll's lines";
    EXPECT_GT(CountNear(second, 300, 300, 660, 520, kWhite, 40), 300) << "the second roll's lines";
    // BACK on the second screen returns to the options, as they were before the credits.
    EXPECT_GT(CountNear(options, 290, 186, 350, 206, kSwitchOn, 60), 200) << "the options' music switch";
    EXPECT_GT(CountNear(after, 290, 186, 350, 206, kSwitchOn, 60), 200) << "the options again after BACK";
}

// The options' SUPPORT, PRIVACY and the news banner's READ MORE on the same road: each hands its own web page
// to the system once; the options stay up under the overlay, the banner until its CLOSE, which returns to
// them.
TEST(CreditsRoad, TheOptionsLinksAndTheBannersReadMoreOpenTheirPages)
{
    const KeptRoad& road = Road("credits");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture links, news, read, closed;
    ASSERT_TRUE(road.Capture("cr-options-links", links) && road.Capture("cr-news", news) &&
                road.Capture("cr-news-read", read) && road.Capture("cr-news-closed", closed))
        << road.log;
    const std::string opened = "no program opens URLs on this device: ";
    for (const char* page :
         {"https://vantle.example/support", "https://vantle.example/privacy", "https://vantle.example/news"})
        EXPECT_EQ(1u, CountLines(road.log, opened + page)) << page << "\n" << road.log;
    EXPECT_EQ(3u, CountLines(road.log, opened)) << road.log;
    // The banner's READ MORE and CLOSE before and after READ MORE; the options after CLOSE.
    const Rgb kClose{231, 65, 33}, kReadMore{41, 48, 66};
    for (const FramePicture* frame : {&news, &read})
    {
        EXPECT_GT(CountNear(*frame, 500, 335, 660, 348, kClose, 20), 1500) << "the banner's CLOSE";
        EXPECT_GT(CountNear(*frame, 300, 335, 460, 348, kReadMore, 12), 1500) << "the banner's READ MORE";
        EXPECT_LT(CountNear(*frame, 290, 186, 350, 206, kSwitchOn, 60), 50) << "no options under the banner";
    }
    for (const FramePicture* frame : {&links, &closed})
        EXPECT_GT(CountNear(*frame, 290, 186, 350, 206, kSwitchOn, 60), 200) << "the options up";
}

// A memory warning from the system while the options are up: the game frees its unused assets once and the
// options stay as they were.
TEST(CreditsRoad, AMemoryWarningFreesUnusedAssetsAndKeepsTheOptions)
{
    const KeptRoad& road = Road("credits");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture after;
    ASSERT_TRUE(road.Capture("cr-after-memory-warning", after)) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "AssetUnloader: memory warning, freeing unused assets")) << road.log;
    EXPECT_GT(CountNear(after, 290, 186, 350, 206, kSwitchOn, 60), 200) << "the options' music switch";
    EXPECT_EQ(0u, CountLines(road.log, "Exception")) << road.log;
}
