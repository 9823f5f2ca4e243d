#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The street race road (Classes/Roads/README.md, Classes/Roads/StreetRace.txt): the player started again on the
// first road's save, the Street race pop-up on the sign-in's continue, its OK, the introduction race and the
// second one in the player's own car, then the menus and the first car's step. The checks read the kept run in
// build/roads/street-race.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kOkRed{239, 81, 49};
// The race HUD's progress bar, gathered beside the tachometer in the line-up: a marker per car at its start,
// the rival's blue above the player's red.
const Rgb kRivalMarker{57, 182, 255};
const Rgb kPlayerMarker{255, 77, 41};
// The rival's car, the starter in its blue, in the near lane.
const Rgb kRivalBody{30, 60, 220};
// The player's own starter in its red.
const Rgb kStarterRed{200, 30, 30};

// A one-button pop-up: its face and its red button in the middle.
void ExpectOneButtonPopup(const FramePicture& frame, const char* what)
{
    EXPECT_GT(CountNear(frame, 170, 220, 790, 410, kPanelFace, 12), 60000) << what << ": the face";
    EXPECT_GT(CountNear(frame, 360, 425, 600, 500, kOkRed, 40), 5000) << what << ": its button";
}
} // namespace

TEST(StreetRaceRoad, TheStreetRacePopupStartsARaceWithARivalOnTheStrip)
{
    const KeptRoad& road = Road("street-race");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* stage : {"the street race", "the line-up"})
        EXPECT_GE(StageSeconds(road.log, stage), 0) << stage;

    FramePicture popup, lineup;
    ASSERT_TRUE(road.Capture("sr-popup", popup) && road.Capture("sr-lineup", lineup));
    EXPECT_GT(CountNear(popup, 170, 140, 790, 410, kPanelFace, 12), 30000) << "the pop-up's face";
    EXPECT_GT(CountNear(popup, 370, 430, 590, 490, kOkRed, 40), 5000) << "its OK";

    // Two cars on the strip: both markers on the progress bar, and the rival's car in the near lane.
    EXPECT_GT(CountNear(lineup, 140, 342, 200, 382, kRivalMarker, 40), 150) << "the rival's marker";
    EXPECT_GT(CountNear(lineup, 140, 382, 200, 422, kPlayerMarker, 40), 150) << "the player's marker";
    EXPECT_GT(CountNear(lineup, 0, 280, 700, 560, kRivalBody, 60), 3000) << "the rival's car";
}

// The introduction race's finish sends the player on (NEXT RACE) to the second introduction race, in the player's
// own car; once it is won the race is left for the menus without a result, and neither race is counted: the
// career's races, wins and completed events are the first road's.
TEST(StreetRaceRoad, TheIntroductionRacesEndWithoutAResultAndCountNothing)
{
    const KeptRoad& road = Road("street-race");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(2u, CountLines(road.log, "GameModeState: level Race loaded (mode 1)")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "RaceController: leave the race for 0")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "MenuSceneStart: back from the race, the screens 5 28 27")) << road.log;

    FramePicture done, second;
    ASSERT_TRUE(road.Capture("sr-first-done", done) && road.Capture("sr-second-race", second));
    ExpectOneButtonPopup(done, "the first race's finish");
    EXPECT_GT(CountNear(second, 0, 200, 700, 560, kStarterRed, 60), 10000) << "the player's own starter";

    ASSERT_EQ(1u, road.saves.count("a1000001")) << road.folder;
    const std::string& save = road.saves.at("a1000001");
    EXPECT_EQ("1", SaveValue(save, "RacesRun")) << save;
    EXPECT_EQ("1", SaveValue(save, "RacesWon")) << save;
    EXPECT_EQ("[534]", SaveValue(save, "CompletedEventIds")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "Garage").find("\"races\":1,")) << save;
    EXPECT_NE(std::string::npos, SaveValue(save, "CompletedPromptIds").find("10522")) << save;
}

// The starter a new career is given is provisional (no car added yet), so the first car's step follows the
// introduction races: the starter list under its FIRST CAR pop-up.
TEST(StreetRaceRoad, TheFirstCarsStepFollowsForTheProvisionalStarter)
{
    const KeptRoad& road = Road("street-race");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture firstCar;
    ASSERT_TRUE(road.Capture("sr-first-car", firstCar));
    ExpectOneButtonPopup(firstCar, "FIRST CAR");
    // The step of the introduction race done and the first car's current: its start sent with its pop-up.
    EXPECT_NE(std::string::npos,
              road.requests.find("[\"p.PromptChoiceA\",\"ChooseFirstCar\"],[\"p.PromptChoiceB\",\"IntroductionRace\"]"))
        << road.requests;
    EXPECT_NE(std::string::npos, road.requests.find("[\"name\",\"FlowStep18\"]")) << road.requests;
    ASSERT_EQ(1u, road.saves.count("a1000001")) << road.folder;
    const std::string& save = road.saves.at("a1000001");
    EXPECT_EQ("false", SaveValue(save, "HasBoughtCar")) << save;
    EXPECT_EQ("\"starter\"", SaveValue(save, "CurrentCarKey")) << save;
}

// The FIRST CAR pop-up's OK gives the cash its next pop-up names on top of what the player has won: the first
// road's winnings are kept, not topped up to the amount.
TEST(StreetRaceRoad, TheFirstCarsCashComesOnTopOfTheWinnings)
{
    const KeptRoad& road = Road("street-race");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const KeptRoad& first = Road("first");
    ASSERT_EQ(1u, first.saves.count("a1000001")) << first.folder;
    ASSERT_EQ(1u, road.saves.count("a1000001")) << road.folder;
    const int won = std::stoi(SaveValue(first.saves.at("a1000001"), "PrimaryEarned"));
    EXPECT_GT(won, 0) << "the first road's race paid";
    EXPECT_EQ(std::to_string(won + 25000), SaveValue(road.saves.at("a1000001"), "PrimaryEarned"));
    EXPECT_EQ(SaveValue(first.saves.at("a1000001"), "PrimarySpent"), SaveValue(road.saves.at("a1000001"), "PrimarySpent"));
    FramePicture cash;
    ASSERT_TRUE(road.Capture("sr-first-cash", cash));
    ExpectOneButtonPopup(cash, "the cash's pop-up");
}
