#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The milestone road (Classes/Roads/README.md, Classes/Roads/Milestone.txt): on the guided tiers road's save
// (ten races won), four more tier ladder races won; GARAGE on the fourteenth's result asks whether to leave
// the race, and LEAVE leaves it for the menus. The checks read the kept run in build/roads/milestone.
namespace
{
const Rgb kButtonRed{231, 77, 41}, kButtonGrey{49, 56, 69}, kWhite{255, 255, 255};

int LeaveButton(const FramePicture& frame)
{
    return CountNear(frame, 540, 440, 740, 490, kButtonRed, 40);
}
} // namespace

// The question comes once, after the fourteenth won race and not before: its title, STAY grey left of LEAVE
// red, over the result; the milestone's event sent once; the career counts the fourteen wins.
TEST(MilestoneRoad, TheFourteenthWonRaceAsksWhetherToLeaveTheRaceOnce)
{
    const KeptRoad& road = Road("milestone");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: RacePopup (priority 0)")) << road.log;
    const size_t question = road.log.find("\nPopupManager: RacePopup");
    ASSERT_NE(std::string::npos, question) << road.log;
    EXPECT_EQ(4u, CountLines(road.log.substr(0, question), "\nRaceStateRacing: the player's run"))
        << road.log;
    FramePicture result, leave;
    ASSERT_TRUE(road.Capture("ms-result-14", result) && road.Capture("ms-leave", leave)) << road.log;
    EXPECT_LT(LeaveButton(result), 500) << "no question on the result before GARAGE";
    EXPECT_GT(LeaveButton(leave), 3000) << "LEAVE";
    EXPECT_GT(CountNear(leave, 220, 440, 420, 490, kButtonGrey, 30), 2000) << "STAY";
    EXPECT_GT(CountNear(leave, 330, 165, 630, 195, kWhite, 60), 400) << "the title";
    EXPECT_EQ(1u, CountLines(road.requests, "[\"name\",\"FlowStep34\"]")) << road.requests;
    const std::string save = road.saves.count("a1000001") ? road.saves.at("a1000001") : "";
    EXPECT_EQ("14", SaveValue(save, "RacesWon")) << save;
    EXPECT_EQ("14", SaveValue(save, "RacesRun")) << save;
}

// LEAVE leaves the race: the race flow goes back to the menus with the entry pack screen next, and the
// question is gone.
TEST(MilestoneRoad, LeaveTakesThePlayerBackToTheMenus)
{
    const KeptRoad& road = Road("milestone");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const size_t question = road.log.find("\nPopupManager: RacePopup");
    ASSERT_NE(std::string::npos, question) << road.log;
    const std::string after = road.log.substr(question);
    EXPECT_EQ(1u, CountLines(after, "\nRaceController: leave the race")) << road.log;
    EXPECT_EQ(1u, CountLines(after, "\nMenuSceneStart: back from the race, the screens 44 24 ")) << road.log;
    FramePicture left;
    ASSERT_TRUE(road.Capture("ms-left", left)) << road.log;
    EXPECT_LT(LeaveButton(left), 500) << "the question gone";
}
