#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The level-up panel on the lost road (capture lost-levelup, Classes/Roads/LostAndPaused.txt: RACE AGAIN on the lost
// result opens it), pixels of the 960 x 640 capture: the panel at its size with its buttons inside it.
namespace
{
const Rgb kPanel{24, 36, 49}, kHeadline{255, 200, 60}, kContinue{239, 81, 49};
} // namespace

TEST(LevelUp, ThePanelHoldsItsButtonsAndItsCoinStandsBelowTheHeadline)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture panel;
    ASSERT_TRUE(road.Capture("lost-levelup", panel)) << road.log;
    // The panel reaches past both buttons: its face left of SHARE and right of CONTINUE.
    EXPECT_GT(CountNear(panel, 230, 250, 280, 400, kPanel, 6), 5000) << "the panel's face left of its buttons";
    EXPECT_GT(CountNear(panel, 690, 250, 730, 400, kPanel, 6), 4000) << "the panel's face right of its buttons";
    // CONTINUE where the roads tap it (points 285,215 and 320,205), inside the panel.
    EXPECT_GT(CountNear(panel, 500, 400, 640, 470, kContinue, 24), 2000) << "CONTINUE inside the panel";
    // "New level reached" above the coin, not under it.
    EXPECT_GT(CountNear(panel, 400, 232, 560, 252, kHeadline, 60), 200) << "the headline over the coin";
}

// The reveal's reward is drawn as gold (its coin and amount in the gold colour), not a white number under
// "Driver level" that reads as the level; SHARE, moved right for its reward text, still ends inside its face.
TEST(LevelUp, TheRewardReadsAsGoldAndShareEndsInsideItsButton)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture panel;
    ASSERT_TRUE(road.Capture("lost-levelup", panel)) << road.log;
    const Rgb kGold{222, 134, 0}, kWhite{255, 255, 255};
    EXPECT_GT(CountNear(panel, 440, 350, 520, 372, kGold, 30), 150) << "the reward in gold";
    EXPECT_LT(CountNear(panel, 440, 350, 520, 372, kWhite, 40), 10) << "no white number in its place";
    // SHARE, smaller beside the share reward's amount ("SHARE 250"), which the label keeps inside the face.
    EXPECT_GT(CountNear(panel, 360, 420, 460, 456, kWhite, 40), 120) << "SHARE";
    EXPECT_GT(CountNear(panel, 420, 420, 462, 456, Rgb{180, 219, 250}, 30), 40) << "the share reward's amount in cash";
    EXPECT_LT(CountNear(panel, 462, 420, 472, 456, kWhite, 40), 3) << "SHARE past its face's right end";
}
