#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The street race road (Classes/Roads/README.md, Classes/Roads/StreetRace.txt): the player started again on the
// first road's save, the Street race pop-up on the sign-in's continue, its OK and the introduction race's line-up.
// The checks read the kept run in build/roads/street-race.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kOkRed{239, 81, 49};
// The race HUD's progress bar: a marker per car at its start, the rival's blue above the player's red.
const Rgb kRivalMarker{57, 182, 255};
const Rgb kPlayerMarker{255, 77, 41};
// The rival's car, the starter in its blue, in the near lane.
const Rgb kRivalBody{30, 60, 220};
} // namespace

TEST(StreetRaceRoad, TheStreetRacePopupStartsARaceWithARivalOnTheStrip)
{
    const KeptRoad& road = Road("street-race");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* stage : {"the street race", "the line-up"})
        EXPECT_GE(StageSeconds(road.log, stage), 0) << stage;
    EXPECT_EQ(1u, CountLines(road.log, "GameModeState: level Race loaded (mode 1)")) << road.log;

    FramePicture popup, lineup;
    ASSERT_TRUE(road.Capture("sr-popup", popup) && road.Capture("sr-lineup", lineup));
    EXPECT_GT(CountNear(popup, 170, 140, 790, 410, kPanelFace, 12), 30000) << "the pop-up's face";
    EXPECT_GT(CountNear(popup, 370, 430, 590, 490, kOkRed, 40), 5000) << "its OK";

    // Two cars on the strip: both markers on the progress bar, and the rival's car in the near lane.
    EXPECT_GT(CountNear(lineup, 140, 10, 180, 40, kRivalMarker, 40), 150) << "the rival's marker";
    EXPECT_GT(CountNear(lineup, 140, 36, 180, 70, kPlayerMarker, 40), 150) << "the player's marker";
    EXPECT_GT(CountNear(lineup, 0, 280, 700, 560, kRivalBody, 60), 5000) << "the rival's car";
}
