#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The fourth road (Classes/Roads/README.md): the first road with no simulator (support/play.sh --offline), as a
// phone without a network plays it: the bundle names no server, every service says once that it is offline, and
// the same taps lead through the first event to the race, its result and back to the garage; the race is in the
// device's own career, saved with no server.
namespace
{
// The result screen's counted total, in the cash green.
const Rgb kTotalText{140, 230, 115};
} // namespace

TEST(OfflineRoad, TheFirstRoadIsPlayedWithoutAServerIntoTheDevicesOwnCareer)
{
    const KeptRoad& road = Road("offline");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    // No simulator and nothing sent: each service offline, once.
    EXPECT_FALSE(std::filesystem::exists(road.folder / "service-simulator")) << road.folder;
    EXPECT_EQ(0u, CountLines(road.log, "Service simulator: https://")) << road.log;
    for (const char* offline :
         {"Offline: no service simulator; the bundle names no server", "Analytics: offline",
          "Publisher portal: offline", "AccountManager: offline", "Advertising networks: offline", "Store: offline"})
        EXPECT_EQ(1u, CountLines(road.log, offline)) << offline << "\n" << road.log;
    // The road's stages in its order, as online.
    const std::vector<std::string> names = {"splash",   "sign-in and home", "the event list", "the line-up",
                                            "the race", "the finish",       "the result",     "back home"};
    std::vector<std::string> stages;
    for (const std::string& line : LinesAfterPrefix(road.log, "-> stage "))
        stages.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(names, stages) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "RaceEventListPanel: entered 'EVENT_T0_LADDER_0'")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "RaceController: leave the race for")) << road.log;

    // The result screen counted the won race's total.
    FramePicture result;
    ASSERT_TRUE(road.Capture("race-result", result)) << road.log;
    EXPECT_GT(CountNear(result, 870, 402, 925, 432, kTotalText, 40), 150) << "the counted total";

    // One career, the device's own: the race won in it, the entry paid.
    ASSERT_EQ(1u, road.saves.size()) << road.folder;
    ASSERT_EQ(1u, road.saves.count("anon")) << road.folder;
    const std::string& save = road.saves.at("anon");
    EXPECT_EQ("1", SaveValue(save, "RacesRun")) << save;
    EXPECT_EQ("1", SaveValue(save, "RacesWon")) << save;
    ASSERT_FALSE(SaveValue(save, "TotalDistance").empty()) << save;
    EXPECT_GT(std::stof(SaveValue(save, "TotalDistance")), 402.3f) << save;
    ASSERT_FALSE(SaveValue(save, "BestTimeQuarter").empty()) << save;
    EXPECT_GT(std::stof(SaveValue(save, "BestTimeQuarter")), 5.f) << save;
    EXPECT_LT(std::stof(SaveValue(save, "BestTimeQuarter")), 40.f) << save;
    EXPECT_EQ("[534]", SaveValue(save, "CompletedEventIds")) << save;
}
