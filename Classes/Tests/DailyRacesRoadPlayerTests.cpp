#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The daily races road (Classes/Roads/README.md, Classes/Roads/DailyRaces.txt): after the first road's race, on
// a device whose clock starts on day 7 of 2030, three daily races from the event list, the reward notice the
// garage shows once the day's three are run, the Daily race tile refusing a fourth, then the device clock moved
// on a day and a daily race again. The checks read the kept run in build/roads/daily-races.
namespace
{
const std::string kEntered = "RaceEventListPanel: entered 'EVENT_T0_DAILY' for 1 energy";
// The blue head of the event list's Daily race tile (third row, second column).
const Rgb kDailyTileHead{33, 97, 148};

int DailyTileHead(const FramePicture& list)
{
    return CountNear(list, 280, 450, 320, 460, kDailyTileHead, 20);
}

// The part of the log from the first stage to the second (to the end without one; empty when the first is
// missing).
std::string LogBetween(const std::string& log, const std::string& from, const std::string& to = "")
{
    const size_t at = log.find("-> stage " + from + ":");
    if (at == std::string::npos)
        return std::string();
    const size_t end = to.empty() ? std::string::npos : log.find("-> stage " + to + ":", at);
    return log.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
} // namespace

TEST(DailyRacesRoad, ThreeDailyRacesADayAndTheFourthIsRefused)
{
    const KeptRoad& road = Road("daily-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string firstDay = LogBetween(road.log, "splash", "reward notice"),
                      usedUp = LogBetween(road.log, "reward notice", "daily refused"),
                      nextDay = LogBetween(road.log, "daily refused");
    ASSERT_FALSE(usedUp.empty()) << road.log;
    ASSERT_FALSE(nextDay.empty()) << road.log;
    // Three entries on the first day, none once they are used up, one on the next day.
    EXPECT_EQ(3u, CountLines(firstDay, kEntered)) << firstDay;
    EXPECT_EQ(0u, CountLines(usedUp, kEntered)) << usedUp;
    EXPECT_EQ(1u, CountLines(nextDay, kEntered)) << nextDay;
    EXPECT_NE(std::string::npos, usedUp.find("the clock reads 2030-01-07T")) << usedUp;
    EXPECT_NE(std::string::npos, LogBetween(road.log, "daily result next day").find("the clock reads 2030-01-08T"))
        << nextDay;

    // The event list shows the Daily race tile while the day has uses left, not once they are used up.
    FramePicture first, refusedList, next;
    ASSERT_TRUE(road.Capture("daily-1-card", first) && road.Capture("daily-refused", refusedList) &&
                road.Capture("daily-next-day-card", next));
    EXPECT_GT(DailyTileHead(first), 60) << "the tile on day 7";
    EXPECT_LT(DailyTileHead(refusedList), 10) << "no tile once the day's three are run";
    EXPECT_GT(DailyTileHead(next), 60) << "the tile again on day 8";

    // The career: the use of the next day counted on day 8 with the streak carried on.
    const std::string save = road.Saves("anon");
    EXPECT_EQ("8", SaveValue(save, "DailyUseDay")) << save;
    EXPECT_EQ("1", SaveValue(save, "DailyUsesToday")) << save;
    EXPECT_EQ("2", SaveValue(save, "DailyStreak")) << save;
}

// After the day's third daily race the garage tells what tomorrow's daily races pay: its pop-up over the
// garage, and its event sent once.
TEST(DailyRacesRoad, TheRewardNoticeFollowsTheDaysLastDailyRace)
{
    const KeptRoad& road = Road("daily-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.requests, "[\"name\",\"FlowStep42\"]")) << road.requests;
    FramePicture notice;
    ASSERT_TRUE(road.Capture("reward-notice", notice));
    // The pop-up's dark face over the middle of the garage.
    EXPECT_GT(CountNear(notice, 340, 260, 620, 380, Rgb{24, 36, 49}, 12), 20000) << "the notice's face";
}

// A daily race is a group of one, no series: none of its races brings the series' finale notice ("The final",
// "Series won"). The career counts the road's session, begun before the career was loaded.
TEST(DailyRacesRoad, ADailyRaceIsNoSeriesAndTheColdStartsSessionCounts)
{
    const KeptRoad& road = Road("daily-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(4u, CountLines(road.log, kEntered)) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "PopupManager: GroupFinaleNotice")) << road.log;
    const std::string save = road.Saves("anon");
    EXPECT_GE(std::stoi("0" + SaveValue(save, "HubStartCount")), 1) << save;
}

// The livery offer after the first won event (534) is made once: the daily races' results left for the garage
// after it do not make it again (a second offer waits for an upgrade at level 3), and the count is kept.
TEST(DailyRacesRoad, TheLiveryOfferOfTheFirstWonEventIsMadeOnce)
{
    const KeptRoad& road = Road("daily-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string save = road.Saves("anon");
    const std::string garage = SaveValue(save, "Garage");
    EXPECT_NE(std::string::npos, garage.find("\"carKey\":\"starter\"")) << save;
    EXPECT_NE(std::string::npos, garage.find("\"counterE\":1,")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "CompletedEventIds").find("534")) << save;
}
