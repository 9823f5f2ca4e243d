#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The menu screens on the first road (Classes/Roads/FirstRoadCaptures.txt), pixels of the 960 x 640 capture.
namespace
{
// The face of the sign-in row held by the finger.
const Rgb kPressedRow{33, 40, 49}, kWhite{255, 255, 255};
} // namespace

// Mid-drag the row under the finger reaches above the list's window (its top edge at y 230): it is drawn only
// below that edge, and the row above it, whose label would stand over "Race your friends", not at all.
TEST(MenuScreens, TheSignInListDrawsNoRowAboveItsWindow)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture drag;
    ASSERT_TRUE(road.Capture("signin-list-drag", drag)) << road.log;
    EXPECT_GT(CountNear(drag, 350, 240, 610, 300, kPressedRow, 3), 12000) << "the held row below the window's top";
    EXPECT_LT(CountNear(drag, 350, 180, 610, 226, kPressedRow, 3), 300) << "the held row above the window's top";
    EXPECT_LT(CountNear(drag, 420, 118, 540, 148, kWhite, 60), 20) << "the row above: its label";
}
