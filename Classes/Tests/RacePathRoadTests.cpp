#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The lit path along the left wall's top on the first road, 20 to 32 metres past the start line, in the
// line-up's wide shot (captures race-lineup and race-lineup-wide, 960 x 640): a lamp at every sample within
// 13 metres of the light running along it, so the whole 12 metres are lit wherever the light is, and the
// light itself on it.
namespace
{
// A lamp's amber, alone or under its glow.
bool Lamp(const uint8_t* p)
{
    return p[0] > 220 && p[1] > 120 && p[1] < 215 && p[2] < 90;
}
} // namespace

TEST(RacePathRoad, TheWallsLampsLightTheirWholePathWhereverTheLightRuns)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    for (const char* capture : {"race-lineup", "race-lineup-wide"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(capture, frame)) << road.log;
        // The path runs from its near end behind the player's name plate (right edge at x 336) up to its far
        // end beside the start tree.
        EXPECT_GT(CountWhere(frame, 336, 205, 385, 235, Lamp), 35) << capture << ": the lamps along the path";
        EXPECT_GT(CountWhere(frame, 336, 205, 359, 235, Lamp), 12)
            << capture << ": the lamps of its nearer half";
        EXPECT_GT(CountWhere(frame, 359, 205, 385, 235, Lamp), 8)
            << capture << ": the lamps of its farther half";
        EXPECT_EQ(CountWhere(frame, 0, 140, 325, 300, Lamp), 0)
            << capture << ": no lamp before the path's start";
    }
}
