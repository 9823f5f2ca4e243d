#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <filesystem>
#include <gtest/gtest.h>

// The store road's last stretches (Classes/Roads/StoreAndCar.txt): the garage's SHARE, then the tuning's
// tabs, the dyno paid twice, BACK's question left by STAY, and the test run raced to its result and back to
// the tuning.
namespace
{
const Rgb kAccent{239, 81, 49}, kWhite{255, 255, 255}, kBackFace{49, 154, 222};
} // namespace

TEST(GarageShareRoad, TheGaragesShareOffersTheSnapshotAndSavesItToTheAlbum)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture garage, shared, after;
    ASSERT_TRUE(road.Capture("sc-garage-after-counters", garage) &&
                road.Capture("sc-garage-shared", shared) && road.Capture("sc-garage-after-share", after))
        << road.log;
    // The saved pop-up's OK over the garage, gone after it.
    EXPECT_GT(CountNear(shared, 380, 440, 580, 490, kAccent, 30), 4000) << "the saved pop-up's OK";
    EXPECT_GT(CountNear(shared, 330, 165, 630, 195, kWhite, 40), 400) << "SNAPSHOT SAVED";
    EXPECT_LT(CountNear(garage, 380, 440, 580, 490, kAccent, 30), 100) << "no pop-up before SHARE";
    EXPECT_LT(CountNear(after, 380, 440, 580, 490, kAccent, 30), 100) << "the pop-up still up after OK";
    const size_t sheet = road.log.find("Compose sheet: tweet");
    const size_t popup = road.log.find("PopupManager: SnapshotSaved");
    ASSERT_NE(std::string::npos, sheet) << road.log;
    ASSERT_NE(std::string::npos, popup) << road.log;
    EXPECT_LT(sheet, popup);
    EXPECT_EQ(1u, CountLines(road.log, "Finished Copying Snapshot to Camera Roll")) << road.log;
    EXPECT_TRUE(std::filesystem::is_regular_file(road.Bundle() / "Sandbox" / "Media" / "PhotoAlbum" /
                                                 "Snapshot.png"));
}

TEST(TuningRoad, TheDynoIsPaidInGoldItsResultsShownAndTheTestRunRaced)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture offer, dyno, leave, result, tune, back;
    ASSERT_TRUE(road.Capture("sc-tuning-dyno-offer", offer) && road.Capture("sc-tuning-dyno", dyno) &&
                road.Capture("sc-tuning-leave", leave) && road.Capture("sc-test-result", result) &&
                road.Capture("sc-test-tune", tune) && road.Capture("sc-test-back", back))
        << road.log;
    // RUN THE DYNO on the offer; on the results the four times in a row where it was, RUN AGAIN no longer
    // lit.
    EXPECT_GT(CountNear(offer, 350, 300, 610, 360, kAccent, 40), 8000) << "RUN THE DYNO";
    EXPECT_GT(CountNear(dyno, 100, 230, 860, 252, kWhite, 40), 400) << "the dyno's four times";
    EXPECT_LT(CountNear(dyno, 350, 300, 610, 360, kAccent, 40), 500)
        << "RUN THE DYNO still lit on the results";
    // BACK with a paid run asks first: LEAVE beside STAY.
    EXPECT_GT(CountNear(leave, 500, 400, 660, 460, kAccent, 40), 4000) << "LEAVE";
    EXPECT_LT(CountNear(leave, 300, 400, 460, 460, kAccent, 40), 500) << "STAY drawn as LEAVE";
    // The test run: a race of its own after the first one, its result's title and TUNE; TUNE leads back
    // through the menus' event presentation (its Back) to the tuning on its test run tab (START under the
    // header's BACK).
    EXPECT_EQ(2u, CountLines(road.log, "RaceStateRacing: the player's run:")) << road.log;
    EXPECT_GT(CountNear(result, 420, 120, 540, 142, kWhite, 40), 300) << "TEST RUN";
    EXPECT_GT(CountNear(result, 680, 530, 880, 595, Rgb{230, 160, 30}, 60), 4000) << "TUNE";
    EXPECT_LT(CountNear(tune, 680, 530, 880, 595, Rgb{230, 160, 30}, 60), 500)
        << "the test run's result still up";
    ExpectSquare(back, 110, 59, 2, kBackFace, "the header's BACK on the tuning", 14, 14);
    EXPECT_GT(CountNear(back, 330, 280, 630, 335, kAccent, 40), 8000) << "the test run's START";
}

TEST(TuningRoad, TwoGearboxStagesOpenTheGearPageAndAnEntryIsBoughtForGold)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture locked, open, next, packs, confirm, bought, leave, left;
    ASSERT_TRUE(road.Capture("sc-tuning-after-upgrades", locked) &&
                road.Capture("sc-tuning-gears-open", open) && road.Capture("sc-gears-next", next) &&
                road.Capture("sc-tuning-entry-packs", packs) && road.Capture("sc-entry-confirm", confirm) &&
                road.Capture("sc-entry-bought", bought) && road.Capture("sc-tuning-leave-again", leave) &&
                road.Capture("sc-tuning-left", left))
        << road.log;
    // The locked page's UPGRADES gives way to the gear page once the gearbox's second stage is fitted; its
    // selector offers no gear but the final drive below stage 5 (the pop-up's OK).
    EXPECT_GT(CountNear(locked, 330, 255, 630, 320, kAccent, 40), 8000) << "the locked page's UPGRADES";
    EXPECT_LT(CountNear(open, 330, 255, 630, 320, kAccent, 40), 500) << "still locked after stage 2";
    EXPECT_GT(CountNear(open, 100, 350, 320, 400, Rgb{40, 48, 60}, 24), 4000) << "the gear page's RESET";
    EXPECT_GT(CountNear(next, 370, 440, 590, 490, kAccent, 40), 4000) << "the stage 5 pop-up's OK";
    EXPECT_EQ(1u, CountLines(road.log, "CarUpgradesScreen: event 5 sent for Gearbox1 (buy)")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "CarUpgradesScreen: event 5 sent for Gearbox2 (buy)")) << road.log;
    // The entry packs' first price, its question's BUY, then the active pack in place of the prices.
    const Rgb kPriceBlue{40, 140, 220};
    EXPECT_GT(CountNear(packs, 100, 420, 320, 475, kPriceBlue, 40), 4000) << "the one entry's price";
    EXPECT_GT(CountNear(confirm, 500, 400, 660, 460, kAccent, 40), 4000) << "the question's BUY";
    EXPECT_LT(CountNear(bought, 100, 420, 320, 475, kPriceBlue, 40), 500) << "the prices after the purchase";
    // A paid dyno run makes BACK ask again; LEAVE ends it and leaves for the garage's menu.
    EXPECT_GT(CountNear(leave, 500, 400, 660, 460, kAccent, 40), 4000) << "LEAVE";
    EXPECT_GT(CountNear(left, 300, 575, 410, 625, Rgb{239, 79, 45}, 30), 2500) << "the garage's STORE";
    // The gold: two dyno runs of 2, the gearbox's stages of 2 and 4, the entry of 3.
    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("13", SaveValue(save, "SecondarySpent")) << save;
    EXPECT_EQ("false", SaveValue(save, "dynoUnlocked")) << save;
    EXPECT_NE(std::string::npos, save.find("{\"owned\":2,\"fitted\":2}]")) << "the gearbox at stage 2\n"
                                                                           << save;
}

TEST(StorePurchaseRoad, TheSmallestGoldPackIsBoughtThroughTheStoresPayment)
{
    const KeptRoad& road = Road("store-and-car");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture page, thanks, after;
    ASSERT_TRUE(road.Capture("sc-store-gold-last", page) && road.Capture("sc-store-bought", thanks) &&
                road.Capture("sc-store-after-purchase", after))
        << road.log;
    // The thanks' OK over the gold page, gone after it; the page's first pack still there (its price button waits
    // for the store's answer to the payment, which comes on the real clock).
    EXPECT_GT(CountNear(thanks, 400, 400, 560, 460, kAccent, 30), 4000) << "the thanks' OK";
    EXPECT_GT(CountNear(thanks, 420, 232, 540, 250, kWhite, 40), 150) << "THANK YOU";
    EXPECT_LT(CountNear(page, 400, 400, 560, 460, kAccent, 30), 100) << "a pop-up before the price";
    EXPECT_LT(CountNear(after, 400, 400, 560, 460, kAccent, 30), 100) << "the thanks still up after OK";
    EXPECT_GT(CountNear(after, 110, 190, 270, 212, kWhite, 40), 150) << "the first pack's title";
    EXPECT_GT(CountNear(after, 110, 455, 270, 485, kWhite, 40), 150) << "the first pack's price";
    // The store server was asked for the payment and the analytics told of the small pack.
    EXPECT_NE(std::string::npos, road.requests.find("[\"purchase\",")) << road.requests;
    EXPECT_NE(std::string::npos, road.requests.find("[\"p.ItemDetailA\",\"secondary_pack_small\"]"))
        << road.requests;
}
