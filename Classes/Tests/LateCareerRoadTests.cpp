#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The late career road (Classes/Roads/README.md, Classes/Roads/LateCareer.txt): a fresh device whose account
// answer carries the career save the content builder made from Content/tests/saves/LateCareer.json (thirteen
// races won, the Supercar due before the start and the Starter an hour later), restored. Both deliveries in
// the garage, the fourteenth won race's pop-up and its LEAVE.
namespace
{
const Rgb kButtonRed{231, 69, 41};
const Rgb kButtonGrey{49, 56, 69};
const Rgb kEntryBlue{90, 182, 239};
const Rgb kStreetBadgeRed{200, 30, 30};

const KeptRoad& LateCareer()
{
    return Road("late-career");
}

std::string AccountSave(const KeptRoad& road)
{
    auto save = road.saves.find("a1000001");
    return save != road.saves.end() ? save->second : std::string();
}
} // namespace

// The career made from its source is offered once (the account's later answers no longer carry the save it
// acknowledged), restored, and the game goes on from it: its thirteen wins and the fourteenth.
TEST(LateCareerRoad, TheCareerMadeFromItsSourceIsOfferedOnceAndPlayedOn)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: SavedCareerOffer")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nGameReset: reset with reason 3")) << road.log;
    EXPECT_EQ(
        1u, CountLines(road.log,
                       "\nAssetSystemManager: the downloaded career of 'a1000001' replaces the current one"))
        << road.log;
    EXPECT_EQ(1u, CountLines(road.requests, "downloaded career restored")) << road.requests;
    const std::string save = AccountSave(road);
    ASSERT_NE(std::string::npos, save.find("digest ok")) << save;
    EXPECT_EQ("14", SaveValue(save, "RacesWon")) << save;
    EXPECT_EQ("15", SaveValue(save, "RacesRun")) << save;
    EXPECT_EQ("[534,535,536,537,900,1005,1006,1007,1026,1027,1028]", SaveValue(save, "CompletedEventIds"))
        << save;
}

// The delivery due before the start arrives in the garage, the one an hour later once the clock is past it;
// each pop-up with OK beside SHOW, and SHOW opens My Cars with the delivered Starter's card. Both cars are in
// the saved garage and nothing is left on its way.
TEST(LateCareerRoad, EachDeliveryArrivesWhenItsTimeHasComeAndShowOpensMyCars)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nArrivalScheduler: delivered car supercar")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nArrivalScheduler: delivered car starter")) << road.log;
    EXPECT_LT(road.log.find("delivered car supercar"), road.log.find("delivered car starter")) << road.log;
    FramePicture first, due, garage, cars;
    ASSERT_TRUE(road.Capture("lc-delivery", first) && road.Capture("lc-delivery-due", due) &&
                road.Capture("lc-garage", garage) && road.Capture("lc-showroom", cars));
    for (const FramePicture* picture : {&first, &due})
    {
        EXPECT_GT(CountNear(*picture, 300, 400, 460, 460, kButtonGrey, 30), 5000) << "OK";
        EXPECT_GT(CountNear(*picture, 500, 400, 660, 460, kButtonRed, 40), 3000) << "SHOW";
    }
    EXPECT_LT(CountNear(garage, 500, 400, 660, 460, kButtonRed, 40), 100) << "the pop-up gone after OK";
    EXPECT_GT(CountNear(cars, 735, 92, 838, 118, kStreetBadgeRed, 60), 1000)
        << "the Starter's card in My Cars";
    EXPECT_LT(CountNear(garage, 735, 92, 838, 118, kStreetBadgeRed, 60), 100) << "no card in the garage";
    const std::string save = AccountSave(road);
    EXPECT_EQ("[]", SaveValue(save, "PendingArrivals")) << save;
    for (const char* car : {"supercar", "starter", "coupe", "hatch"})
        EXPECT_NE(std::string::npos, save.find(std::string("\"carKey\":\"") + car + "\"")) << car << "\n"
                                                                                           << save;
    EXPECT_EQ("\"coupe\"", SaveValue(save, "CurrentCarKey")) << save;
}

// The fourteenth won race's GARAGE asks whether to leave the race (STAY beside LEAVE over the result); LEAVE
// leaves it for the race entries panel, which the menus open under the won event's presentation; CLOSE brings
// the garage.
TEST(LateCareerRoad, TheFourteenthWinAsksToLeaveAndLeaveOpensTheRaceEntries)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: RacePopup")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nRaceController: leave the race for")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nMenuSceneStart: back from the race, the screens 44 24 "))
        << road.log;
    FramePicture result, asked, entries, garage;
    ASSERT_TRUE(road.Capture("lc-result", result) && road.Capture("lc-milestone", asked) &&
                road.Capture("lc-after-leave", entries) && road.Capture("lc-garage-after", garage));
    EXPECT_GT(CountNear(asked, 210, 430, 430, 495, kButtonGrey, 30), 8000) << "STAY";
    EXPECT_GT(CountNear(asked, 530, 430, 750, 495, kButtonRed, 40), 5000) << "LEAVE";
    EXPECT_LT(CountNear(result, 530, 430, 750, 495, kButtonRed, 40), 100) << "no pop-up before GARAGE";
    EXPECT_GT(CountNear(entries, 100, 420, 320, 475, kEntryBlue, 40), 3000) << "the one-entry pack";
    EXPECT_LT(CountNear(garage, 100, 420, 320, 475, kEntryBlue, 40), 100) << "the panel gone after CLOSE";
}
