#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The pause panel's title plate on the lost road (capture pause-panel, 960 x 640): a mirrored frame 380
// pixels wide round the word PAUSED, its patterned strip under the frame's top edge 20 pixels in from each
// side, and its star badge at the frame's top-left corner.
namespace
{
// The strip's accent under its white pattern.
bool Strip(const uint8_t* p)
{
    return p[0] > 180 && p[1] < 120 && p[2] < 80;
}
} // namespace

TEST(PauseFrameRoad, ThePausedPlateShowsItsStripInsideItsInsetAndItsBadge)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture pause;
    ASSERT_TRUE(road.Capture("pause-panel", pause)) << road.log;
    EXPECT_GT(CountWhere(pause, 312, 107, 648, 121, Strip), 3800) << "the strip across the plate";
    EXPECT_EQ(CountWhere(pause, 296, 100, 306, 124, Strip), 0) << "no strip in the left inset";
    EXPECT_EQ(CountWhere(pause, 654, 100, 664, 124, Strip), 0) << "no strip in the right inset";
    EXPECT_GT(CountNear(pause, 276, 128, 306, 158, {231, 166, 33}, 30), 120)
        << "the badge at the top-left corner";
    EXPECT_GT(CountNear(pause, 312, 152, 648, 158, {16, 24, 33}, 4), 1500)
        << "the plate's face below the word";
}
