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
