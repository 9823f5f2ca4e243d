#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The car stat panel on the store road (Classes/Roads/StoreAndCar.txt), pixels of the 960 x 640 captures.

// The car stat panel beside the car on the upgrades screen (capture sc-upgrades): its title and its frame left of
// the dialog window, a filled bar in each of its four rows (power, weight, grip, drag); back in the garage
// (sc-garage-after-advice) it is gone.
TEST(CarStatPanel, TheUpgradesScreenShowsTheCarStatPanelAndTheGarageDoesNot)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture upgrades, garage;
    ASSERT_TRUE(road.Capture("sc-upgrades", upgrades) && road.Capture("sc-garage-after-advice", garage)) << road.log;
    const Rgb kStatFill{57, 182, 255}, kWhite{255, 255, 255}, kFrame{16, 24, 33};
    EXPECT_GT(CountNear(upgrades, 60, 150, 215, 170, kWhite, 60), 60) << "the panel's title";
    EXPECT_GT(CountNear(upgrades, 45, 190, 235, 410, kFrame, 4), 25000) << "the panel's frame";
    for (int row = 0; row < 4; ++row)
    {
        const int top = 212 + 56 * row;
        EXPECT_GT(CountNear(upgrades, 60, top, 215, top + 20, kStatFill, 30), 100) << "the bar of row " << row;
        EXPECT_LT(CountNear(garage, 60, top, 215, top + 20, kStatFill, 30), 10) << "the garage: row " << row;
    }
}
