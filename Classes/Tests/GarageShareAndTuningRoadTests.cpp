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
    // Two runs at the first tier's price of 2 gold; STAY kept the paid run.
    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("4", SaveValue(save, "SecondarySpent")) << save;
    EXPECT_EQ("true", SaveValue(save, "dynoUnlocked")) << save;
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
