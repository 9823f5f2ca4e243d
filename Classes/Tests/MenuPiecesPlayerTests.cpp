#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The menus' permanent pieces on the first road's garage (capture prompts-done, Classes/Roads/FirstRoadCaptures.txt),
// drawn by the menus' UI camera: the currency bar's cash and gold counters with their icons at the top right, and
// the car banner (tier plate and car name) beside the overlay's back button.
namespace
{
const Rgb kCashIcon{66, 200, 130}, kGoldIcon{240, 190, 70}, kTierPlate{200, 30, 30}, kWhite{255, 255, 255};
} // namespace

TEST(MenuPieces, TheGarageShowsTheCurrencyBarAndTheCarBanner)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture garage, signIn;
    ASSERT_TRUE(road.Capture("prompts-done", garage) && road.Capture("start-signin", signIn)) << road.log;
    EXPECT_GT(CountNear(garage, 560, 20, 600, 60, kCashIcon, 50), 150) << "the cash counter's icon";
    EXPECT_GT(CountNear(garage, 760, 20, 800, 60, kGoldIcon, 50), 150) << "the gold counter's icon";
    EXPECT_GT(CountNear(signIn, 760, 20, 800, 60, kGoldIcon, 50), 150) << "the gold counter on the sign-in screen";
    // The banner is the garage's: not on the sign-in screen.
    EXPECT_GT(CountNear(garage, 210, 14, 290, 34, kTierPlate, 50), 100) << "the car banner's tier plate";
    EXPECT_GT(CountNear(garage, 210, 42, 290, 62, kWhite, 40), 40) << "the car banner's name";
    EXPECT_LT(CountNear(signIn, 210, 14, 290, 34, kTierPlate, 50), 20) << "no banner on the sign-in screen";
}

// Nothing of the services stands on the splash (capture start-splash): not the car stat panel's title and four
// blank bars, left of the logo, nor the energy gauge at the top; the header's counters on the garage have no
// dark box behind them between the cash and the gold counter, where one fought the header bar for the same depth.
TEST(MenuPieces, TheSplashShowsNoServiceAndTheCountersNoBoxes)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture splash, garage;
    ASSERT_TRUE(road.Capture("start-splash", splash) && road.Capture("prompts-done", garage)) << road.log;
    const Rgb kField{16, 20, 24}, kGaugeIcon{70, 175, 240};
    EXPECT_LT(CountNear(splash, 60, 135, 215, 155, kWhite, 60), 20) << "the stat panel's title";
    EXPECT_LT(CountNear(splash, 65, 220, 150, 390, kWhite, 60), 50) << "the stat panel's bars";
    EXPECT_LT(CountNear(splash, 425, 15, 535, 65, kField, 2), 200) << "the gauge's box";
    EXPECT_LT(CountNear(splash, 410, 15, 450, 65, kGaugeIcon, 60), 20) << "the gauge's icon";
    EXPECT_LT(CountNear(garage, 670, 12, 745, 68, kField, 2), 200) << "a box behind the cash counter";
    EXPECT_LT(CountNear(garage, 860, 12, 945, 68, kField, 2), 200) << "a box behind the gold counter";
}

// The header's level meter between the back button and the gauge: the level's number beside its star and the
// bar filled with the points inside the level. A new player's bar on the event list (capture ev-list) is empty;
// back in the garage after the won race (pieces-meter) it holds the race's points, short of the bar's end.
TEST(MenuPieces, TheLevelMeterShowsTheLevelAndItsPoints)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture before, after;
    ASSERT_TRUE(road.Capture("ev-list", before) && road.Capture("pieces-meter", after)) << road.log;
    const Rgb kFill{239, 85, 49}, kStar{80, 90, 105};
    for (const FramePicture* frame : {&before, &after})
    {
        EXPECT_GT(CountNear(*frame, 348, 14, 372, 42, kWhite, 40), 15) << "the level's number";
        EXPECT_GT(CountNear(*frame, 296, 16, 344, 60, kStar, 30), 60) << "the meter's star";
    }
    EXPECT_LT(CountNear(before, 346, 48, 406, 60, kFill, 24), 20) << "no points yet";
    EXPECT_GT(CountNear(after, 346, 48, 394, 60, kFill, 24), 200) << "the race's points";
    EXPECT_LT(CountNear(after, 397, 48, 404, 60, kFill, 24), 10) << "the level not full";
}

// The energy gauge slides with the top band from the band's right quarter: its icon near the band's right end, past
// the gold counter and clear of the corner, and none under the screen's title in the middle (the garage, capture
// prompts-done).
TEST(MenuPieces, TheGaugeStandsPastTheCountersNotUnderTheTitle)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture garage;
    ASSERT_TRUE(road.Capture("prompts-done", garage)) << road.log;
    const Rgb kGaugeIcon{70, 175, 240};
    EXPECT_LT(CountNear(garage, 400, 12, 560, 68, kGaugeIcon, 60), 20) << "an icon under the title";
    EXPECT_GT(CountNear(garage, 880, 12, 944, 68, kGaugeIcon, 60), 80) << "the gauge's icon";
    EXPECT_LT(CountNear(garage, 944, 0, 960, 78, kGaugeIcon, 60), 5) << "the band's corner clear";
}

// The race's cash counting into the cash counter lights the counter's glow at the number's left (capture
// pieces-glow), below the cash icon's right edge; the glow has faded once the count is done (pieces-meter).
TEST(MenuPieces, TheCashCounterGlowsWhileTheRacesCashCountsIn)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture glow, after;
    ASSERT_TRUE(road.Capture("pieces-glow", glow) && road.Capture("pieces-meter", after)) << road.log;
    auto greenish = [](const FramePicture& frame)
    {
        int n = 0;
        for (int y = 50; y < 70; ++y)
            for (int x = 601; x < 616; ++x)
            {
                const uint8_t* p = frame.At(x, y);
                n += p[1] > 40 && p[1] > p[2] + 12;
            }
        return n;
    };
    EXPECT_GT(greenish(glow), 30) << "the glow";
    EXPECT_LT(greenish(after), 5) << "the glow faded";
}
