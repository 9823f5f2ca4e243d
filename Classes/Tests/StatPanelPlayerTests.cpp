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

// The second visit's engine stage 1 (the starter's first engine stage adds to its power, its gearbox stages only
// to its shift time): the power row's bar carries the gain in the panel's second colour and the gain's figure
// beside the value (capture sc-upgrade-compare), the other rows none; bought for 500 cash, the amount drops under
// the cash counter (sc-upgrade-bought) and the career holds the stage owned and fitted.
TEST(CarStatPanel, TheEngineStageShowsItsPowerGainAndIsBought)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture compare, bought;
    ASSERT_TRUE(road.Capture("sc-upgrade-compare", compare) && road.Capture("sc-upgrade-bought", bought)) << road.log;
    const Rgb kGain{47, 214, 123};
    for (int row = 0; row < 4; ++row)
    {
        const int top = 212 + 56 * row;
        const int gain = CountNear(compare, 60, top, 215, top + 20, kGain, 24);
        if (row == 0)
            EXPECT_GT(gain, 40) << "the power gain on its bar";
        else
            EXPECT_LT(gain, 5) << "no gain in row " << row;
    }
    EXPECT_GT(CountNear(compare, 145, 193, 185, 213, kGain, 60), 10) << "the gain's figure";
    int drop = 0;
    for (int y = 52; y < 80; ++y)
        for (int x = 608; x < 700; ++x)
        {
            const uint8_t* p = bought.At(x, y);
            drop += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(drop, 60) << "the 500 dropping under the cash counter";
    const std::string saves = road.Saves("anon");
    EXPECT_NE(std::string::npos, saves.find("\"upgradeSpend\":500")) << saves;
    EXPECT_NE(std::string::npos, saves.find("\"upgrades\":[{\"owned\":1,\"fitted\":1}")) << saves;
}

// The counters in the header are the overlay's home action: tapped on the upgrades screen, they open the store's
// entry page with its BUY CASH and BUY GOLD buttons (capture sc-store-from-counters).
TEST(CarStatPanel, TheHeadersCountersOpenTheStore)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture store;
    ASSERT_TRUE(road.Capture("sc-store-from-counters", store)) << road.log;
    const Rgb kCashButton{41, 182, 107}, kGoldButton{247, 203, 107};
    EXPECT_GT(CountNear(store, 100, 260, 330, 280, kCashButton, 30), 1000) << "BUY CASH";
    EXPECT_GT(CountNear(store, 100, 450, 330, 470, kGoldButton, 30), 1000) << "BUY GOLD";
}

// Back from the level-up panel the purchase opened, the upgrades screen previews the engine's second stage: the
// power row shows its gain again (capture sc-upgrade-next), though the base stats were drawn on the rows in between.
TEST(CarStatPanel, TheNextStageShowsItsGainAfterTheLevelUp)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture next;
    ASSERT_TRUE(road.Capture("sc-upgrade-next", next)) << road.log;
    const Rgb kGain{47, 214, 123};
    EXPECT_GT(CountNear(next, 60, 212, 215, 232, kGain, 24), 40) << "the power gain on its bar";
    EXPECT_GT(CountNear(next, 145, 193, 185, 213, kGain, 60), 10) << "the gain's figure";
}
