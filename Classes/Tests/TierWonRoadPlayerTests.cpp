#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

// The tier won road (Classes/Roads/README.md, Classes/Roads/TierWon.txt): after the first road's race the first
// tier's ladder won race after race, the tier finale after the third event from the ladder's end, the tier's car
// offer accepted for its stake and its race won. The checks read the kept run in build/roads/tier-won.
namespace
{
// The reveal bar of the finale panel in the colour of tier 1 (the highest tier now open), as drawn, and tier 0's
// red it does not take.
const Rgb kTierOneBar{247, 166, 24};
const Rgb kTierZeroRed{201, 0, 0};
// The dark face of the menu panels.
const Rgb kPanelFace{24, 36, 49};
} // namespace

TEST(TierWonRoad, TheLadderIsWonRaceAfterRaceIntoTheTierFinale)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    // The first road's event, then the ladder's next four race after race, each entered once for the ladder's
    // cost from the one allowance the career starts with (the road waits for no refill before them).
    for (const char* entry : {"RaceEventListPanel: entered 'EVENT_T0_LADDER_0' for 2 energy",
                              "RaceEventListPanel: entered 'EVENT_T0_LADDER_1' for 2 energy",
                              "RaceEventListPanel: entered 'EVENT_T0_LADDER_2' for 2 energy",
                              "RaceEventListPanel: entered 'EVENT_T0_LADDER_3' for 2 energy",
                              "RaceEventListPanel: entered 'EVENT_T0_LADDER_4' for 2 energy"})
        EXPECT_EQ(1u, CountLines(road.log, entry)) << entry;
    // No wait for the allowance: the fifth result within the hour the road started in (09:00 of its day).
    std::smatch clock;
    ASSERT_TRUE(std::regex_search(road.log, clock, std::regex("-> stage ladder-5 result: [^\n]* the clock reads (\\S+)")))
        << road.log;
    EXPECT_EQ(0u, clock[1].str().rfind("2030-01-07T09:", 0)) << clock[1].str();
    for (const char* stage : {"ladder-2 result", "ladder-3 result", "ladder-4 result", "ladder-5 result"})
        EXPECT_GE(StageSeconds(road.log, stage), 0) << stage;

    // The finale panel (46) over the garage: its face, and the reveal bar across its middle in the colour of the
    // tier now open.
    FramePicture finale;
    ASSERT_TRUE(road.Capture("tier-finale", finale));
    EXPECT_GT(CountNear(finale, 100, 380, 860, 470, kPanelFace, 12), 20000) << "the finale panel's face";
    EXPECT_GT(CountNear(finale, 150, 260, 810, 320, kTierOneBar, 24), 15000) << "tier 1's bar";
    EXPECT_LT(CountNear(finale, 150, 260, 810, 320, kTierZeroRed, 24), 100) << "not tier 0's colour";

    const std::string save = road.Saves("anon");
    for (const char* id : {"535", "536", "537", "1005"})
        EXPECT_NE(std::string::npos, SaveValue(save, "CompletedEventIds").find(id)) << id << "\n" << save;
}

TEST(TierWonRoad, TheOfferRaceWonGivesTheTiersCarAsCurrent)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "NotificationIdList: claiming the reward of tier Tier0.")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "NotificationIdList: the reward car is in the garage.")) << road.log;

    // The offer panel after the finale and the offer race's result panel over the garage, each a panel's face.
    FramePicture offer, won;
    ASSERT_TRUE(road.Capture("car-offer", offer) && road.Capture("offer-won", won));
    EXPECT_GT(CountNear(offer, 150, 420, 810, 470, kPanelFace, 12), 10000) << "the offer panel";
    EXPECT_GT(CountNear(won, 130, 420, 340, 580, kPanelFace, 12), 10000) << "the result panel";

    const std::string save = road.Saves("anon");
    EXPECT_EQ("\"hatch\"", SaveValue(save, "CurrentCarKey")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "Garage").find("\"carKey\":\"hatch\"")) << save;
    EXPECT_EQ("\"Claimed\"", SaveValue(save, "TierSpecialState0")) << save;
    EXPECT_EQ("0", SaveValue(save, "SecondarySpent")) << "a won offer race costs no stake\n" << save;
    EXPECT_EQ("0", SaveValue(save, "EnergyRefillsBought")) << "no refill taken\n" << save;

    // The reward car's achievement (39) reported: its record's status no longer locked.
    const std::string achievements = SaveValue(save, "AchievementProgress");
    const size_t record = achievements.find("\"i\":39,");
    ASSERT_NE(std::string::npos, record) << achievements;
    const size_t status = achievements.find("\"s\":", record);
    ASSERT_NE(std::string::npos, status) << achievements;
    EXPECT_NE('0', achievements[status + 4]) << achievements;
}

// The offer race is one of the scheduled events: its result is logged as event 48 before the race's own event 4,
// and the uploaded event log carries both with the race keys of the race just run.
TEST(TierWonRoad, TheOfferRacesResultIsLoggedWithItsRaceKeys)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    // An uploaded log line is "NAME key||value|/|key||value///...", escaped in the request's JSON.
    const size_t line = road.requests.find("RaceEventResult AccountTextA||");
    ASSERT_NE(std::string::npos, line) << road.requests;
    const size_t end = road.requests.find("\\n", line);
    ASSERT_NE(std::string::npos, end);
    const std::string event = road.requests.substr(line, end - line);
    for (const char* key : {"RaceEventNumber||900", "RaceEventName||EVENT_T0_EXTRA", "RaceEventFlag||false",
                            "ResultWon||true"})
        EXPECT_NE(std::string::npos, event.find(key)) << key << "\n" << event;
    // The career's counters: its sessions, and the starter alone in the garage before the reward is claimed.
    for (const char* pattern : {"ResultTime\\|\\|[0-9]+\\.[0-9]+", "SessionCount\\|\\|[0-9]+", "GarageCarCount\\|\\|1\\|"})
        EXPECT_TRUE(std::regex_search(event, std::regex(pattern))) << pattern << "\n" << event;
    EXPECT_EQ(0u, road.requests.compare(end, 14, "\\nRaceResult A")) << "event 4 follows";
}

// The player data's counters in the offer race's event 48, as the career holds them: no upgrade bought for the
// starter (the road buys none; the reward car has since taken its place in the garage), the bonus races used, and
// no purchase made.
TEST(TierWonRoad, TheOfferRacesResultCarriesThePlayerDataCounters)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const size_t line = road.requests.find("RaceEventResult AccountTextA||");
    ASSERT_NE(std::string::npos, line) << road.requests;
    const std::string event = road.requests.substr(line, road.requests.find("\\n", line) - line);
    const std::string save = road.Saves("anon");
    const std::string bonus = SaveValue(save, "BonusRacesUsed");
    ASSERT_FALSE(bonus.empty()) << save;
    ASSERT_EQ("0", SaveValue(save, "SavedIntF")) << "no purchase on the road\n" << save;
    for (const std::string& key : {std::string("CurrentCarCounter||0|"), "RaceCounterC||" + bonus + "|",
                                  std::string("HasProgressFlag||false")})
        EXPECT_NE(std::string::npos, event.find(key)) << key << "\n" << event;
}
