#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// The third road (Classes/Roads/README.md): ten races in one run from a fresh sandbox, the whole-game
// benchmark's Classes/Benchmarks/TenRaces.txt: the first road to its first result, then nine Friend races from
// the garage, with the level-up panels their results open and, the allowance spent by the fifth, its one free
// refill from the race-entries panel; back in the garage at the end.
namespace
{
// The stage names of the road's script, in its order.
std::vector<std::string> ScriptStages()
{
    std::vector<std::string> names;
    std::ifstream in(std::string(VANTLE_SOURCE_DIR) + "/Classes/Benchmarks/TenRaces.txt");
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string frame, command, name;
        if (words >> frame >> command && command == "stage" && std::getline(words >> std::ws, name))
            names.push_back(name);
    }
    return names;
}
} // namespace

TEST(TenRacesRoad, TenRacesAreRunWonAndCountedWithTheLevelUps)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    // Every stage of the script, in its order: the road did not leave its taps.
    std::vector<std::string> stages;
    for (const std::string& line : LinesAfterPrefix(road.log, "-> stage "))
        stages.push_back(line.substr(0, line.find(':')));
    const std::vector<std::string> expected = ScriptStages();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, stages) << road.log;
    // One entry into the first event, nine into the Friend race, each left once from its result.
    EXPECT_EQ(1u, CountLines(road.log, "RaceEventListPanel: entered 'EVENT_T0_LADDER_0'")) << road.log;
    EXPECT_EQ(9u, CountLines(road.log, "RaceEventListPanel: entered 'EVENT_T0_FRIEND' for 2 energy")) << road.log;
    EXPECT_EQ(10u, CountLines(road.log, "RaceController: leave the race for")) << road.log;
    EXPECT_EQ(10u, CountLines(road.requests, "[\"name\",\"RaceResult\"]")) << road.requests;

    // Each result captured with its counted total in the cash green.
    for (int k = 1; k <= 10; ++k)
    {
        FramePicture result;
        ASSERT_TRUE(road.Capture("result-" + std::to_string(k), result)) << k;
        EXPECT_GT(CountNear(result, 840, 402, 925, 432, Rgb{140, 230, 115}, 40), 150) << "result " << k;
    }

    // The career: ten races won, the four level-ups from level 1.
    const std::string save = road.Saves("anon");
    EXPECT_EQ("10", SaveValue(save, "RacesRun")) << save;
    EXPECT_EQ("10", SaveValue(save, "RacesWon")) << save;
    EXPECT_EQ("5", SaveValue(save, "Level")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "Garage").find("\"races\":10,\"wins\":10")) << save;
}

// The allowance filled at the fifth result, then five Friend races of 2: none left.
TEST(TenRacesRoad, TheFreeRefillFillsTheAllowanceForTheLastFiveRaces)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string save = road.Saves("anon");
    EXPECT_EQ("1", SaveValue(save, "EnergyRefillsBought")) << save;
    // A point comes back 600 s of the real clock after a spend from a full allowance (the sixth race's entry,
    // after the refill): on a run slower than that the entries cannot be counted from what is left.
    const double refill = StageSeconds(road.log, "result 5"), end = StageSeconds(road.log, "back home");
    ASSERT_TRUE(refill >= 0 && end >= 0) << road.log;
    if (end - refill >= 600)
        GTEST_SKIP() << "the last five races took " << end - refill << " s: an energy point came back";
    EXPECT_EQ("0", SaveValue(save, "Energy")) << save;
}
