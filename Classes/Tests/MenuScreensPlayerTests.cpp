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
    EXPECT_LT(CountNear(drag, 445, 118, 515, 148, kWhite, 60), 20) << "the row above: its label";
}

// The result screen's car pictures (capture race-result) are drawn whole: the winner's and the runner-up's
// picture each show both wheels and the tail light at the car's right end, not a stretched corner of it.
TEST(MenuScreens, TheResultScreenShowsBothCarPicturesWhole)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture result;
    ASSERT_TRUE(road.Capture("race-result", result)) << road.log;
    const Rgb kTyre{8, 16, 16}, kTailLight{255, 69, 82};
    for (int top : {180, 266})
    {
        EXPECT_GT(CountNear(result, 90, top, 170, top + 72, kTyre, 12), 600) << "the wheels of the picture at y " << top;
        EXPECT_GT(CountNear(result, 130, top, 170, top + 72, kTailLight, 40), 4)
            << "the tail light of the picture at y " << top;
    }
}

// A player signed in nowhere wins as "YOU", the result's own word for them, not as a "PLAYER": the winner's name
// ends where "YOU" ends, left of where the six letters would still run.
TEST(MenuScreens, TheResultNamesAPlayerSignedInNowhereYou)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture result;
    ASSERT_TRUE(road.Capture("race-result", result)) << road.log;
    EXPECT_GT(CountNear(result, 180, 200, 214, 222, kWhite, 40), 25) << "the winner's name";
    EXPECT_LT(CountNear(result, 214, 200, 250, 222, kWhite, 40), 3) << "no letters past YOU";
}

// The race-event list (capture ev-list): the energy tip hangs in the board's free middle, right of the Tier ladder
// tile and above the Bonus races coin, over no tile: it lay over the Tier ladder tile the first event is entered
// from, then over the tops of the Boss race and Friend race tiles below the top band. The card (ev-card) shows its
// entry cost below the top band, not cut by it.
TEST(MenuScreens, TheEventListsTipLeavesTheTilesAndTheCardsCostStandsBelowTheBand)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture list, card;
    ASSERT_TRUE(road.Capture("ev-list", list) && road.Capture("ev-card", card)) << road.log;
    const Rgb kTipFace{33, 40, 49}, kCostIcon{0, 65, 148};
    EXPECT_GT(CountNear(list, 365, 258, 595, 340, kTipFace, 3), 12000) << "the tip in the board's middle";
    // Each tile's coloured top stripe drawn whole, none of it under the tip.
    const struct
    {
        const char* tile;
        int x0, y0, x1, y1;
        Rgb stripe;
        int whole;
    } tiles[] = {{"Boss race", 190, 120, 340, 145, {181, 56, 66}, 700},
                 {"Friend race", 510, 120, 665, 145, {33, 113, 165}, 600},
                 {"Tier ladder", 190, 280, 340, 305, {181, 65, 41}, 650}};
    for (const auto& t : tiles)
        EXPECT_GT(CountNear(list, t.x0, t.y0, t.x1, t.y1, t.stripe, 20), t.whole) << t.tile << "'s stripe";
    EXPECT_GT(CountNear(card, 895, 88, 950, 124, kCostIcon, 30), 250) << "the cost's icon below the band";
}

// The event list's tiles (capture ev-list) carry their tier badge on their top-left corner, inside the screen:
// the first column's badges are drawn whole, none of their grey cut by the screen's left edge.
TEST(MenuScreens, TheEventListsTierBadgesStandInsideTheScreen)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture list;
    ASSERT_TRUE(road.Capture("ev-list", list)) << road.log;
    const Rgb kBadge{105, 112, 123};
    for (int top : {110, 270, 430})
    {
        EXPECT_LT(CountNear(list, 0, top, 6, top + 40, kBadge, 20), 4) << "a badge at the left edge by y " << top;
        EXPECT_GT(CountNear(list, 12, top, 50, top + 40, kBadge, 20), 150) << "the badge by y " << top;
    }
}

// The first event's presentation (ev-presentation, during its tour) shows the card's four item pictures on
// their backs, not a black strip with only their labels; once the tour is over (ev-presentation-late) the
// card's message unrolls beside its frame and ends inside the screen.
TEST(MenuScreens, ThePresentationShowsItsCardsPicturesAndItsMessageInsideTheScreen)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture tour, late;
    ASSERT_TRUE(road.Capture("ev-presentation", tour) && road.Capture("ev-presentation-late", late)) << road.log;
    const Rgb kTierGreen{35, 190, 110}, kBack{24, 32, 41}, kTab{24, 36, 49}, kWhite{255, 255, 255};
    EXPECT_GT(CountNear(tour, 0, 95, 700, 200, kTierGreen, 30), 4000) << "the item pictures";
    EXPECT_GT(CountNear(tour, 0, 95, 700, 200, kBack, 6), 4000) << "their backs";
    EXPECT_GT(CountNear(late, 640, 180, 940, 240, kTab, 6), 3000) << "the message's tab";
    EXPECT_GT(CountNear(late, 640, 180, 940, 240, kWhite, 60), 60) << "the message";
    EXPECT_LT(CountNear(late, 955, 180, 960, 240, kTab, 6) + CountNear(late, 955, 180, 960, 240, kWhite, 60), 10)
        << "nothing of it at the right edge";
}
