#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The store road (Classes/Roads/StoreAndCar.txt): the garage's STORE, BACK from the gold page to the store's
// entry, its cash and gold pages each left by BACK, and BACK again to the garage, which shows its menu as before:
// the title, the list's rows, STORE and SHARE.
namespace
{
const Rgb kStoreRed{239, 79, 45}, kRowPanel{16, 24, 33}, kWhite{255, 255, 255}, kCashGreen{86, 211, 144},
    kGoldYellow{239, 186, 74}, kPriceGreen{49, 195, 115};

// The three price buttons of a store page, one per product cell.
void ExpectThreeProducts(const FramePicture& frame, const std::string& capture)
{
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_GT(CountNear(frame, 100 + 290 * cell, 440, 260 + 290 * cell, 500, kPriceGreen, 30), 2000)
            << capture << ": the price button of cell " << cell;
}

// What the garage's menu draws, region by region (pixels of the 960 x 640 capture).
void ExpectGarageMenu(const FramePicture& frame, const std::string& capture)
{
    EXPECT_GT(CountNear(frame, 300, 575, 410, 625, kStoreRed, 30), 2500) << capture << ": the STORE button";
    EXPECT_GT(CountNear(frame, 440, 28, 530, 58, kWhite, 60), 150) << capture << ": the title";
    EXPECT_GT(CountNear(frame, 350, 150, 610, 290, kRowPanel, 12), 20000) << capture << ": the first row's panel";
    EXPECT_GT(CountNear(frame, 370, 305, 590, 335, kWhite, 60), 300) << capture << ": the first row's label";
}
} // namespace

TEST(StoreRoad, BackFromEveryStorePageLandsOnTheGarageWithItsMenu)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    EXPECT_EQ(0, road.status) << road.log;
    FramePicture before, entry, after;
    ASSERT_TRUE(road.Capture("sc-garage", before) && road.Capture("sc-store-entry", entry) &&
                road.Capture("sc-garage-back", after))
        << road.log;
    ExpectGarageMenu(before, "sc-garage");
    // The entry page's two buttons, not a close-up of the car pushed by the press on BACK.
    EXPECT_GT(CountNear(entry, 20, 220, 330, 280, kCashGreen, 40), 5000) << "BUY CASH on the entry page";
    EXPECT_GT(CountNear(entry, 20, 430, 330, 490, kGoldYellow, 40), 5000) << "BUY GOLD on the entry page";
    ExpectGarageMenu(after, "sc-garage-back");
}

TEST(StoreRoad, TheEntrysButtonsOpenTheCashAndTheGoldPage)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture gold, cash, goldAgain, entryAgain;
    ASSERT_TRUE(road.Capture("sc-store-gold", gold) && road.Capture("sc-store-cash", cash) &&
                road.Capture("sc-store-gold-again", goldAgain) && road.Capture("sc-store-entry-again", entryAgain))
        << road.log;
    ExpectThreeProducts(gold, "sc-store-gold");
    ExpectThreeProducts(cash, "sc-store-cash");
    ExpectThreeProducts(goldAgain, "sc-store-gold-again");
    // BACK from the gold page opened from the entry lands on the entry again.
    EXPECT_GT(CountNear(entryAgain, 20, 220, 330, 280, kCashGreen, 40), 5000) << "BUY CASH after BACK";
}
