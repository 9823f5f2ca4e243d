#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>
#include <vector>

// The tier won road (Classes/Roads/TierWon.txt): the finale presentation's dialogue of two cards (captures
// finale-message-1, finale-message-2) and the tier finale panel below the header (tier-finale). Pixels of the
// 960 x 640 captures.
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

// The finale's dialogue between the won tier's card and the next one (finale-message-1, finale-message-2):
// the two message frames stand side by side, their red rules two runs with a gap between them, not one frame
// over the other; each message is read whole over the other card's frame.
TEST(PlayabilityScreensTierWon, TheFinalesTwoFramesStandApartAndTheirMessagesShow)
{
    const KeptRoad& road = Road("tier-won");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture first, second;
    ASSERT_TRUE(road.Capture("finale-message-1", first) && road.Capture("finale-message-2", second))
        << road.log;
    for (const FramePicture* frame : {&first, &second})
    {
        // The rules' row: the one of most red.
        int best = 0, bestY = 0;
        for (int y = 330; y < 360; ++y)
        {
            const int red = CountNear(*frame, 0, y, 960, y + 1, Rgb{255, 77, 41}, 20);
            if (red > best)
                best = red, bestY = y;
        }
        std::vector<int> runs;
        int run = 0;
        for (int x = 0; x <= 960; ++x)
        {
            const bool red =
                x < 960 && CountNear(*frame, x, bestY, x + 1, bestY + 1, Rgb{255, 77, 41}, 20) == 1;
            if (red)
                ++run;
            else if (run > 0)
            {
                if (run >= 200)
                    runs.push_back(run);
                run = 0;
            }
        }
        EXPECT_EQ(2u, runs.size()) << "two frames' rules at y " << bestY;
    }
    // The won card's message opens right over the next card's frame, the next card's left over the won
    // card's.
    const LitBox mine = BoxNear(first, 360, 205, 720, 245, kWhite, 60);
    EXPECT_GE(mine.Width(), 120) << "the first message: " << Describe(mine);
    const LitBox next = BoxNear(second, 40, 205, 400, 245, kWhite, 60);
    EXPECT_GE(next.Width(), 250) << "the second message: " << Describe(next);
    EXPECT_GE(next.left, 8) << "inside the screen: " << Describe(next);
}
