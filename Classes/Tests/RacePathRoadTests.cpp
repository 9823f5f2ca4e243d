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

int CountLamps(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += Lamp(frame.At(x, y)) ? 1 : 0;
    return n;
}
} // namespace

TEST(RacePathRoad, TheWallsLampsLightTheirWholePathWithTheLightOnIt)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    for (const char* capture : {"race-lineup", "race-lineup-wide"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(capture, frame)) << road.log;
        // The path runs from its near end at the lower left up to its far end beside the start tree.
        EXPECT_GT(CountLamps(frame, 325, 205, 385, 235), 60) << capture << ": the lamps along the path";
        EXPECT_GT(CountLamps(frame, 328, 205, 346, 235), 20)
            << capture << ": the lamps at its near end (20 m)";
        EXPECT_GT(CountLamps(frame, 362, 205, 382, 235), 4) << capture << ": the lamps at its far end (32 m)";
        EXPECT_EQ(CountLamps(frame, 0, 140, 325, 300), 0) << capture << ": no lamp before the path's start";
        EXPECT_GT(CountNear(frame, 325, 205, 385, 235, {255, 255, 230}, 14), 3)
            << capture << ": the light on the path";
    }
}
