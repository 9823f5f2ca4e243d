#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

// The offer lost road (Classes/Roads/README.md, Classes/Roads/OfferLost.txt): from the sandbox the tier won road
// kept under the tier's car offer, the player started again, the offer opened from the sign-in screen's play row,
// accepted for its stake and its race lost. The checks read the kept run in build/roads/offer-lost.
namespace
{
const Rgb kPanelFace{24, 36, 49};
// The result panel's one button, CONTINUE, in the middle of its foot.
const Rgb kContinueRed{239, 81, 49};
// The stake of the first tier's offer: the bonus of its last ladder event (1007) in the game data.
const int kStake = 25;
} // namespace

TEST(OfferLostRoad, TheOfferOpensAgainAfterARestartAndItsRaceIsLost)
{
    const KeptRoad& road = Road("offer-lost");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* stage : {"offer result", "the offer lost", "the garage"})
        EXPECT_GE(StageSeconds(road.log, stage), 0) << stage;

    // The offer panel (35) and, after the race, its result panel with the one CONTINUE in its foot, where the
    // offer had its two buttons either side of the panel's face.
    FramePicture offer, lost;
    ASSERT_TRUE(road.Capture("ol-offer", offer) && road.Capture("ol-lost", lost));
    EXPECT_GT(CountNear(offer, 150, 420, 810, 470, kPanelFace, 12), 10000) << "the offer panel";
    EXPECT_GT(CountNear(offer, 455, 490, 505, 550, kPanelFace, 12), 2500) << "between DECLINE and ACCEPT";
    // The account grants no offer views: the corner right of the picture holds no "race paid" marker.
    EXPECT_GT(CountNear(offer, 660, 135, 770, 165, kPanelFace, 12), 3250) << "no views-left marker";
    EXPECT_GT(CountNear(lost, 130, 420, 340, 580, kPanelFace, 12), 10000) << "the result panel";
    EXPECT_GT(CountNear(lost, 400, 490, 560, 550, kContinueRed, 40), 5000) << "its CONTINUE";
}

TEST(OfferLostRoad, ALostOfferRaceCostsTheStakeAndGivesNoCar)
{
    const KeptRoad& road = Road("offer-lost");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(0u, CountLines(road.log, "NotificationIdList: claiming the reward")) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "NotificationIdList: the reward car is in the garage.")) << road.log;

    const std::string save = road.Saves("anon");
    EXPECT_EQ(std::to_string(kStake), SaveValue(save, "SecondarySpent")) << "the stake paid once\n" << save;
    EXPECT_EQ("\"starter\"", SaveValue(save, "CurrentCarKey")) << save;
    EXPECT_EQ(std::string::npos, SaveValue(save, "Garage").find("\"carKey\":\"hatch\"")) << save;
    // The offer was raced: its state no longer the start, nor claimed.
    EXPECT_EQ("\"RewardWaiting\"", SaveValue(save, "TierSpecialState0")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "CompletedEventIds").find("1007")) << save;
}

// The kept career has won the ladder's second event (535): the restart's refresh of the guided steps counts the
// seven skippable steps as done whatever their own status (the first upgrade and the daily battle among them,
// neither played), and the two steps of events 535 and 536 done with their events.
TEST(OfferLostRoad, TheRestartsRefreshSkipsTheStepsThatEvent535Covers)
{
    const KeptRoad& road = Road("offer-lost");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string save = road.Saves("anon");
    const std::string events = SaveValue(save, "CompletedEventIds");
    ASSERT_NE(std::string::npos, events.find("535")) << save;
    std::set<std::string> steps;
    const std::string list = SaveValue(save, "CompletedPromptIds");
    const std::regex number("[0-9]+");
    for (std::sregex_iterator id(list.begin(), list.end(), number), end; id != end; ++id)
        steps.insert(id->str());
    for (const char* step : {"1052", "1055", "1056", "10517", "10518", "10521", "10524", "10529", "10527"})
        EXPECT_EQ(1u, steps.count(step)) << step << "\n" << list;
}

// While the lost result is up the top panel's gold count holds what it showed before the stake (ol-lost); on
// CONTINUE it follows the balance, the stake gone (ol-garage): the count's digits differ between the two.
TEST(OfferLostRoad, TheTopPanelsGoldHoldsUnderTheResultAndDropsOnContinue)
{
    const KeptRoad& road = Road("offer-lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture lost, garage;
    ASSERT_TRUE(road.Capture("ol-lost", lost) && road.Capture("ol-garage", garage));
    const Rgb kGoldDigits{255, 219, 123};
    int differing = 0;
    for (int y = 25; y < 58; y++)
        for (int x = 820; x < 895; x++)
            differing += Near(lost.At(x, y), kGoldDigits, 60, 60) != Near(garage.At(x, y), kGoldDigits, 60, 60);
    EXPECT_GT(CountNear(lost, 820, 25, 895, 58, kGoldDigits, 60), 100) << "the gold count under the result";
    EXPECT_GT(differing, 40) << "the count in the garage is not the one held under the result";
}
