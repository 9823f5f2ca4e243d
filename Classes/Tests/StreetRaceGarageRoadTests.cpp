#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// The street race road taken on to the garage (Classes/Roads/README.md, Classes/Roads/StreetRaceGarage.txt):
// the first car's cash, the Hatch bought, delivered and chosen in My Cars, the garage with it, and a finger
// dragged over the car beside the garage's menu. The checks read the kept run in
// build/roads/street-race-garage.
namespace
{
// The garage room's grey wall, lit flat, which showed beside the studio's backdrop at the room's left.
const Rgb kRoomWall{41, 40, 41};

// The Hatch's yellow paint, lit or in the shade (not the turntable's orange ring).
int CountYellow(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    return CountWhere(frame, x0, y0, x1, y1, [](const uint8_t* p) {
        return p[0] > 150 && p[1] > 110 && p[2] < 90 && 100 * p[1] > 66 * p[0];
    });
}

// The car banner's name under its tier pill, white on the header.
int CountNameText(const FramePicture& frame)
{
    return CountWhere(frame, 210, 38, 292, 64,
                      [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
}

// Pixels of two captures that differ by more than the tolerance in some channel.
int CountChanged(const FramePicture& a, const FramePicture& b, int x0, int y0, int x1, int y1, int tolerance)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > tolerance)
                {
                    ++n;
                    break;
                }
        }
    return n;
}
} // namespace

// The car chosen in My Cars stands on the garage's turntable from the garage's first frame on, and the banner
// keeps its name under the rating pill once the rating has come (it was left mid-slide, under the header).
TEST(StreetRaceGarageRoad, TheBoughtCarStandsOnTheTurntableWithItsNameOnTheBanner)
{
    const KeptRoad& road = Road("street-race-garage");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    ASSERT_EQ(1u, road.saves.count("a1000001")) << road.folder;
    EXPECT_EQ("\"hatch\"", SaveValue(road.saves.at("a1000001"), "CurrentCarKey"));
    for (const char* name : {"sr-garage-first", "sr-garage-car"})
    {
        FramePicture garage;
        ASSERT_TRUE(road.Capture(name, garage)) << name;
        EXPECT_GT(CountYellow(garage, 0, 100, 340, 560), 8000) << name << ": the Hatch left of the menu";
    }
    for (const char* name : {"sr-garage-later", "sr-garage-car", "sr-garage-orbit-late"})
    {
        FramePicture garage;
        ASSERT_TRUE(road.Capture(name, garage)) << name;
        EXPECT_GT(CountNameText(garage), 60) << name << ": the car's name on the banner";
    }
}

// The Hatch's purchase pictures it for the garage's tiles; the picture's copy of the car is put out of sight,
// so the level-up panel after the purchase stands over one car on the turntable, not the Hatch inside the
// starter.
TEST(StreetRaceGarageRoad, ThePurchasesPictureLeavesNoSecondCarOnTheTurntable)
{
    const KeptRoad& road = Road("street-race-garage");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture levelUp;
    ASSERT_TRUE(road.Capture("sr-levelup", levelUp));
    EXPECT_LT(CountYellow(levelUp, 0, 150, 225, 600) + CountYellow(levelUp, 740, 150, 960, 600), 300)
        << "the Hatch beside the panel";
}

// The garage's room is the studio's backdrop all round: no flat grey wall at its left edge.
TEST(StreetRaceGarageRoad, TheGarageShowsNoWallBesideItsBackdrop)
{
    const KeptRoad& road = Road("street-race-garage");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    for (const char* name : {"sr-garage-car", "sr-garage-orbit-late"})
    {
        FramePicture garage;
        ASSERT_TRUE(road.Capture(name, garage)) << name;
        EXPECT_LT(CountNear(garage, 0, 100, 100, 560, kRoomWall, 6), 1000)
            << name << ": the grey wall at the left";
    }
}

// A finger dragged over the car swings the camera round it to the touch view, where a second drag spins the
// car under the finger: the view beside the menu is another one after each drag, not the garage's still view.
TEST(StreetRaceGarageRoad, ADragOnTheGaragesCarSwingsTheCameraRoundItAndSpinsIt)
{
    const KeptRoad& road = Road("street-race-garage");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    FramePicture before, orbit, spin, late;
    ASSERT_TRUE(road.Capture("sr-garage-car", before) && road.Capture("sr-garage-orbit", orbit) &&
                road.Capture("sr-garage-spin", spin) && road.Capture("sr-garage-orbit-late", late));
    const int area = 330 * 440;
    EXPECT_GT(CountChanged(before, orbit, 0, 100, 330, 540, 40), area / 8)
        << "the view left of the menu moved";
    EXPECT_GT(CountChanged(orbit, spin, 0, 100, 330, 540, 40), area / 50) << "the second drag turns the car";
    for (const FramePicture* frame : {&orbit, &spin, &late})
        EXPECT_GT(CountYellow(*frame, 0, 100, 960, 560), 8000) << "the car in view";
    EXPECT_EQ(0u, CountLines(road.log, "no car or view point to swing to")) << road.log;
}
