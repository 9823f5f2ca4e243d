#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>

// The development build's road (Classes/Roads/DevelopmentBuild.txt): the presentation preview (capture
// dev-preview). Pixels of the 960 x 640 capture.

// Every one of the preview's six script buttons stands whole on the screen below the header: going down the
// screen, six bands of rows hold a green face, the last ending above the screen's bottom edge.
TEST(PlayabilityScreensDevelopment, ThePreviewsSixButtonsAreAllOnTheScreen)
{
    const KeptRoad& road = Road("development-build");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture preview;
    ASSERT_TRUE(road.Capture("dev-preview", preview)) << road.log;
    const Rgb kGreen{41, 182, 107};
    int faces = 0, run = 0;
    for (int y = 80; y < 640; ++y)
    {
        const bool green = CountNear(preview, 240, y, 940, y + 1, kGreen, 20) >= 100;
        if (green)
            ++run;
        else
        {
            faces += run >= 30 ? 1 : 0;
            run = 0;
        }
    }
    EXPECT_EQ(0, run) << "a face cut by the screen's bottom edge";
    EXPECT_EQ(6, faces) << "the six script buttons";
}
