#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <cstdio>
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
const Rgb kSmallButtonTop{74, 81, 99};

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

// Each delivery arrives in the garage once its time has come: the Supercar's, due before the start, at once,
// the Starter's and the Hatch's as the clock passes theirs. Each pop-up holds OK beside SHOW and SHARE above
// them: SHARE offers the networks (a tweet), SHOW opens My Cars on the delivered Starter (the Hatch still on
// its way), OK closes it. The saved garage holds every car and nothing is left on its way.
TEST(LateCareerRoad, EachDeliveryArrivesWhenItsTimeHasComeWithItsThreeButtons)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const size_t supercar = road.log.find("\nArrivalScheduler: delivered car supercar");
    const size_t starter = road.log.find("\nArrivalScheduler: delivered car starter");
    const size_t hatch = road.log.find("\nArrivalScheduler: delivered car hatch");
    ASSERT_NE(std::string::npos, hatch) << road.log;
    EXPECT_LT(supercar, starter) << road.log;
    EXPECT_LT(starter, hatch) << road.log;
    for (const char* car : {"supercar", "starter", "hatch"})
        EXPECT_EQ(1u, CountLines(road.log, std::string("\nArrivalScheduler: delivered car ") + car)) << car;
    EXPECT_EQ(1u, CountLines(road.log, "Compose sheet: tweet")) << road.log;
    FramePicture picture;
    for (const char* capture : {"lc-delivery", "lc-delivery-due", "lc-delivery-last"})
    {
        ASSERT_TRUE(road.Capture(capture, picture)) << capture;
        EXPECT_GT(CountNear(picture, 300, 400, 460, 460, kButtonGrey, 30), 5000) << capture << ": OK";
        EXPECT_GT(CountNear(picture, 500, 400, 660, 460, kButtonRed, 40), 3000) << capture << ": SHOW";
        EXPECT_GT(CountNear(picture, 415, 326, 545, 346, kSmallButtonTop, 8), 1000) << capture << ": SHARE";
    }
    // The networks' pop-up is the same window without a third button; the garage has none after OK.
    for (const char* capture : {"lc-delivery-share", "lc-garage-last"})
    {
        ASSERT_TRUE(road.Capture(capture, picture)) << capture;
        EXPECT_LT(CountNear(picture, 415, 326, 545, 346, kSmallButtonTop, 8), 50) << capture << ": no SHARE";
    }
    EXPECT_LT(CountNear(picture, 500, 400, 660, 460, kButtonRed, 40), 100) << "the pop-up gone after OK";
    FramePicture cars, garage;
    ASSERT_TRUE(road.Capture("lc-showroom", cars) && road.Capture("lc-garage", garage));
    EXPECT_GT(CountNear(cars, 505, 92, 610, 120, kStreetBadgeRed, 60), 1500)
        << "the Starter's card raised in My Cars";
    EXPECT_LT(CountNear(garage, 505, 92, 610, 120, kStreetBadgeRed, 60), 100) << "no card in the garage";
    const std::string save = AccountSave(road);
    const std::string pending = SaveValue(save, "PendingArrivals");
    EXPECT_EQ(1u, CountLines(pending, "\"k\":")) << "only the Turbo stage on its way\n" << pending;
    EXPECT_NE(std::string::npos, pending.find("\"u\":\"Turbo\"")) << pending;
    for (const char* car : {"supercar", "starter", "coupe", "hatch"})
        EXPECT_NE(std::string::npos, save.find(std::string("\"carKey\":\"") + car + "\"")) << car << "\n"
                                                                                           << save;
    EXPECT_EQ("\"coupe\"", SaveValue(save, "CurrentCarKey")) << save;
}

// The coupe's fourth engine stage, on its way, shows its countdown and FINISH NOW on the upgrades screen; the
// pop-up's FINISH NOW pays its four gold, fits the stage and leaves nothing on its way.
TEST(LateCareerRoad, AnUpgradeOnItsWayIsFinishedNowForGold)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nCarUpgradesScreen: event 5 sent for Engine4 (skip)")) << road.log;
    FramePicture due, asked;
    ASSERT_TRUE(road.Capture("lc-upgrade-due", due) && road.Capture("lc-upgrade-finish", asked));
    EXPECT_GT(CountNear(due, 330, 230, 630, 290, kButtonRed, 40), 6000) << "FINISH NOW under the countdown";
    EXPECT_GT(CountNear(asked, 300, 400, 460, 460, kButtonGrey, 30), 5000) << "CLOSE";
    EXPECT_GT(CountNear(asked, 500, 400, 660, 460, kButtonRed, 40), 3000) << "FINISH NOW";
    const std::string save = AccountSave(road);
    EXPECT_EQ("22", SaveValue(save, "SecondarySpent")) << "the career's 18 and the 4 paid\n" << save;
    const size_t coupe = save.find("\"carKey\":\"coupe\"");
    ASSERT_NE(std::string::npos, coupe) << save;
    const size_t upgrades = save.find("\"upgrades\":[", coupe);
    ASSERT_NE(std::string::npos, upgrades) << save;
    const std::string engineFitted = "\"upgrades\":[{\"owned\":4,\"fitted\":4},{";
    EXPECT_EQ(engineFitted, save.substr(upgrades, engineFitted.size()));
}

// Back after two hours away with the clock moved on, the clock check's third offence (two in the career's
// last day) is punished: the pop-up's OK over the garage, the entries drained and the Turbo stage's delivery
// started again, due its full five minutes after the drain.
TEST(LateCareerRoad, TheThirdClockOffenceDrainsTheEntriesAndStartsTheDeliveriesAgain)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nClockCheck: offence ")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, ", count 3\n")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: ClockCheck")) << road.log;
    FramePicture penalty, garage;
    ASSERT_TRUE(road.Capture("lc-penalty", penalty) && road.Capture("lc-garage-penalty", garage));
    EXPECT_GT(CountNear(penalty, 400, 400, 560, 460, kButtonRed, 40), 3000) << "OK";
    EXPECT_LT(CountNear(garage, 400, 400, 560, 460, kButtonRed, 40), 100) << "the pop-up gone after OK";
    const std::string save = AccountSave(road);
    EXPECT_EQ("3", SaveValue(save, "SavedIntH")) << save;
    EXPECT_EQ("0", SaveValue(save, "Energy")) << save;
    // The drain stamps the entries at the penalty's moment; the delivery is due 300 s after it.
    const std::string stamped = SaveValue(save, "EnergyStampedAt");
    ASSERT_EQ(21u, stamped.size()) << save;
    const int seconds = std::stoi(stamped.substr(12, 2)) * 3600 + std::stoi(stamped.substr(15, 2)) * 60 +
                        std::stoi(stamped.substr(18, 2)) + 300;
    char due[32];
    std::snprintf(due, sizeof(due), "%s %02d:%02d:%02d\"", stamped.substr(0, 11).c_str(), seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    EXPECT_NE(std::string::npos, SaveValue(save, "PendingArrivals").find(std::string("\"t\":") + due))
        << due << "\n"
        << save;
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

// Fifteen races on with no entries left after a bought refill, the garage shown again asks the player to keep
// racing: the race-count prompt's OK beside SHOW, once, and gone after OK.
TEST(LateCareerRoad, TheDrainedEntriesBringTheRaceCountPrompt)
{
    const KeptRoad& road = LateCareer();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture before, asked, after;
    ASSERT_TRUE(road.Capture("lc-garage-penalty", before) && road.Capture("lc-race-count", asked) &&
                road.Capture("lc-race-count-ok", after));
    EXPECT_LT(CountNear(before, 500, 400, 660, 460, kButtonRed, 40), 100) << "none before the garage again";
    EXPECT_GT(CountNear(asked, 300, 400, 460, 460, kButtonGrey, 30), 5000) << "OK";
    EXPECT_GT(CountNear(asked, 500, 400, 660, 460, kButtonRed, 40), 3000) << "SHOW";
    EXPECT_LT(CountNear(after, 500, 400, 660, 460, kButtonRed, 40), 100) << "the prompt gone after OK";
}
