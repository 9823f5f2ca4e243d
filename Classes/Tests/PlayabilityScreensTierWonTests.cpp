#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>

// The tier won road (Classes/Roads/TierWon.txt): the tier finale panel (capture tier-finale) below the
// header. Pixels of the 960 x 640 capture.
namespace
{
const Rgb kPanelFace{24, 36, 49}, kWhite{255, 255, 255};
} // namespace

// The finale's window hangs whole below the header bar: its top edge shows under the bar (the band just below
// the bar is not yet its face), its heading stands inside it, and its foot ends above the screen's bottom
// edge.
TEST(PlayabilityScreensTierWon, TheFinalesWindowHangsWholeBelowTheHeader)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture finale;
    ASSERT_TRUE(road.Capture("tier-finale", finale)) << road.log;
    EXPECT_LT(CountNear(finale, 200, 78, 760, 87, kPanelFace, 6), 100) << "the window's face under the bar";
    EXPECT_GT(CountNear(finale, 200, 100, 760, 110, kPanelFace, 6), 3000)
        << "the window's face below its edge";
    const LitBox heading = BoxNear(finale, 200, 80, 760, 160, kWhite, 50);
    EXPECT_GE(heading.top, 98) << "the heading inside the window: " << Describe(heading);
    EXPECT_LT(CountNear(finale, 200, 634, 760, 640, kPanelFace, 6), 100)
        << "the window's face at the bottom edge";
}
