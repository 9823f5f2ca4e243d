#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>

// The credits road (Classes/Roads/Credits.txt): both credits screens (captures cr-credits-a, cr-credits-b).
// Pixels of the 960 x 640 captures.

// The credits are left by the header's BACK: neither screen draws a red Back button of its own over the
// roll's lines at the screen's foot.
TEST(PlayabilityScreensCredits, TheRollsHaveNoBackOfTheirOwnOverTheirLines)
{
    const KeptRoad& road = Road("credits");
    ASSERT_TRUE(road.played) << road.Missing();
    const Rgb kRedFace{231, 65, 33}, kRedTop{247, 113, 82}, kHeaderBack{41, 150, 230};
    for (const char* name : {"cr-credits-a", "cr-credits-b"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(name, frame)) << name;
        EXPECT_LT(CountNear(frame, 500, 540, 680, 640, kRedFace, 30) +
                      CountNear(frame, 500, 540, 680, 640, kRedTop, 20),
                  100)
            << name << ": a red Back over the roll";
        EXPECT_GT(CountDrawn(frame, 20, 10, 200, 70, 60), 5000) << name << ": the header's BACK";
    }
}
