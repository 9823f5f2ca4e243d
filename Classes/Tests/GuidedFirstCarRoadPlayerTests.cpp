#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The guided first car road (Classes/Roads/README.md, Classes/Roads/GuidedFirstCar.txt): from the save the street
// race road left under the first car's step, the steps that follow it as a player meets them: the starter bought
// and collected, picked on My Cars, the race entry, the first upgrade and the entry packs. The checks read the kept
// run in build/roads/guided-first-car.
namespace
{
const Rgb kPanelFace{24, 36, 49};
const Rgb kButtonRed{231, 77, 41};
const Rgb kBubbleWhite{255, 255, 255};
const Rgb kPackBlue{66, 166, 231};
} // namespace

// Each step's pop-up in its window with its button: FIRST CAR over the starters, the collection's when BACK is
// tapped on the locked list, the upgrade step over the garage and again over the upgrades screen, the fuel step over
// the event list, and each step's refusal of BACK; My Cars' bubble beside the car to tap; the race entries panel the
// fuel step's bubble leads to, with its one-entry pack.
TEST(GuidedFirstCarRoad, EachStepShowsItsPopupOverTheScreenItLeadsTo)
{
    const KeptRoad& road = Road("guided-first-car");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* capture : {"gf-first-car", "gf-stay", "gf-collect", "gf-my-cars-stay", "gf-upgrade-step",
                                "gf-upgrade-pick", "gf-upgrade-stay", "gf-fuel"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(capture, frame)) << capture;
        EXPECT_GT(CountNear(frame, 200, 230, 760, 400, kPanelFace, 12), 60000) << capture << ": the window";
        EXPECT_GT(CountNear(frame, 370, 440, 590, 490, kButtonRed, 40), 3000) << capture << ": its button";
    }
    FramePicture myCars, packs;
    ASSERT_TRUE(road.Capture("gf-my-cars", myCars) && road.Capture("gf-packs", packs));
    EXPECT_GT(CountNear(myCars, 20, 395, 255, 460, kBubbleWhite, 20), 8000) << "the bubble on My Cars";
    EXPECT_GT(CountNear(packs, 95, 415, 325, 480, kPackBlue, 40), 4000) << "the one-entry pack";
}

// The career: the steps completed in the order the player met them, the starter bought (not handed over) with its
// engine's first stage, still the current car.
TEST(GuidedFirstCarRoad, TheCareerHoldsTheStepsInTheOrderTheyCameAndTheStartersUpgrade)
{
    const KeptRoad& road = Road("guided-first-car");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    const std::string save = road.Saves("anon");
    EXPECT_EQ("[10516,15,10523,10517,10522,1051,1057,10519,10520,1052,10521]", SaveValue(save, "CompletedPromptIds"))
        << save;
    EXPECT_EQ("true", SaveValue(save, "HasBoughtCar")) << save;
    EXPECT_EQ("true", SaveValue(save, "HasBoughtUpgrade")) << save;
    EXPECT_EQ("\"starter\"", SaveValue(save, "CurrentCarKey")) << save;
    const std::string garage = SaveValue(save, "Garage");
    EXPECT_NE(std::string::npos, garage.find("\"upgrades\":[{\"owned\":1,\"fitted\":1},{\"owned\":0")) << garage;
}
