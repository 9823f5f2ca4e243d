#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The race-entries panel on the ten races road (Classes/Roads/TenRacesCaptures.txt), pixels of the 960 x 640
// capture: "Next free entry in" stands over the countdown while an entry is to come, and is gone once the refill
// has filled the allowance, where the refill button alone reads ENTRIES FULL.
TEST(RefillPanel, TheNextFreeEntryCaptionShowsOnlyWhileAnEntryIsToCome)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture offered, full;
    ASSERT_TRUE(road.Capture("ten-refill-free", offered) && road.Capture("ten-refill-full", full)) << road.log;
    const Rgb kCaption{247, 203, 80}, kWhite{255, 255, 255};
    for (const FramePicture* panel : {&offered, &full})
    {
        EXPECT_GT(CountNear(*panel, 380, 110, 590, 145, kWhite, 60), 800) << "RACE ENTRIES";
        EXPECT_GT(CountNear(*panel, 460, 530, 560, 570, kWhite, 60), 400) << "CLOSE";
    }
    EXPECT_GT(CountNear(offered, 540, 200, 740, 230, kCaption, 50), 200) << "the caption over the countdown";
    EXPECT_EQ(0, CountNear(full, 540, 200, 740, 230, kCaption, 50)) << "no caption over a full allowance";
    // ENTRIES FULL once, on the disabled refill button; the countdown has nothing to count and is gone.
    EXPECT_GT(CountNear(full, 150, 420, 410, 452, Rgb{99, 100, 99}, 10), 1000) << "the refill's ENTRIES FULL";
    EXPECT_EQ(0, CountNear(full, 470, 270, 720, 310, kWhite, 60)) << "no second ENTRIES FULL on the countdown";
}

// The refill's first-time pop-up over the panel (ten-refill-tutorial): the window's frame begins below the
// panel's title, which stays whole (the frame's top edge cut RACE ENTRIES in half), and its body stays inside the
// frame's sides.
TEST(RefillPanel, TheFirstTimePopUpLeavesThePanelsTitleWhole)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture tutorial;
    ASSERT_TRUE(road.Capture("ten-refill-tutorial", tutorial)) << road.log;
    const Rgb kWhite{255, 255, 255}, kFrameEdge{57, 69, 90};
    EXPECT_GT(CountNear(tutorial, 380, 110, 590, 145, kWhite, 60), 800) << "RACE ENTRIES whole";
    EXPECT_GT(CountNear(tutorial, 200, 145, 760, 152, kFrameEdge, 8), 400) << "the frame's top edge below the title";
    EXPECT_GT(CountNear(tutorial, 240, 160, 720, 200, kWhite, 60), 800) << "the pop-up's title";
    EXPECT_EQ(0, CountNear(tutorial, 130, 240, 158, 320, kWhite, 60)) << "the body left of the frame";
    EXPECT_EQ(0, CountNear(tutorial, 802, 240, 830, 320, kWhite, 60)) << "the body right of the frame";
}

// The refill button's label opens in the highlight colour (ten-refill-free: REFILL FOR FREE drawn in it on the red
// button), not in white.
TEST(RefillPanel, TheRefillLabelOpensInTheHighlightColour)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture offered;
    ASSERT_TRUE(road.Capture("ten-refill-free", offered)) << road.log;
    const Rgb kHighlight{221, 174, 8}, kWhite{255, 255, 255};
    EXPECT_GT(CountNear(offered, 140, 420, 420, 452, kHighlight, 50), 600) << "REFILL FOR FREE in the highlight colour";
    EXPECT_LT(CountNear(offered, 140, 420, 420, 452, kWhite, 30), 100) << "no white label";
}
