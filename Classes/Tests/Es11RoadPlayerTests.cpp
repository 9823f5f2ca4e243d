#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

// The ES 1.1 road (Classes/Roads/README.md): the shipped game on a phone with OpenGL ES 1.1 only, from a fresh
// sandbox through the splash and the sign-in list to the garage. Every shipped shader's GLSL subshader falls
// away there, so the car and the showroom draw with their fixed-function subshaders: lit and textured, not
// flat white.
namespace
{
struct RegionStats
{
    double r = 0, g = 0, b = 0; // mean channels
    double spread = 0;          // standard deviation of the brightness
};

RegionStats Stats(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    RegionStats s;
    double sum = 0, squares = 0;
    const int n = (x1 - x0) * (y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            s.r += p[0];
            s.g += p[1];
            s.b += p[2];
            const double v = (p[0] + p[1] + p[2]) / 3.0;
            sum += v;
            squares += v * v;
        }
    s.r /= n;
    s.g /= n;
    s.b /= n;
    s.spread = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
    return s;
}

std::string Describe(const RegionStats& s)
{
    return "mean " + std::to_string(int(s.r)) + "," + std::to_string(int(s.g)) + "," + std::to_string(int(s.b)) +
           " spread " + std::to_string(s.spread);
}
} // namespace

TEST(Es11Road, TheGarageDrawsItsCarLitAndTexturedOnAnOpenGLES11Phone)
{
    const KeptRoad& road = Road("es11");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "Creating OpenGLES1.x graphics device")) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "No subshaders can run on this graphics card")) << road.log;

    for (const char* name : {"es11-splash", "es11-signin", "es11-garage"})
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture(name, frame)) << name;
        ASSERT_EQ(960, frame.width) << name;
        ASSERT_EQ(640, frame.height) << name;
    }
    // The sign-in list over the showroom: the red car on its stand, the tiled floor, the STATS row's grey car
    // and the RANKINGS row's gold star (all black when the GLSL subshaders were chosen on this device).
    FramePicture signin;
    ASSERT_TRUE(road.Capture("es11-signin", signin));
    const RegionStats car = Stats(signin, 300, 360, 340, 420);
    EXPECT_TRUE(car.r > 100 && car.r > 3 * car.g && car.r > 3 * car.b) << "car body " << Describe(car);
    const RegionStats floor = Stats(signin, 0, 560, 340, 640);
    EXPECT_TRUE((floor.r + floor.g + floor.b) / 3 > 15 && floor.spread > 3) << "floor " << Describe(floor);
    const RegionStats icon = Stats(signin, 440, 290, 520, 330);
    EXPECT_TRUE((icon.r + icon.g + icon.b) / 3 > 40 && icon.spread > 10) << "STATS icon " << Describe(icon);
    const RegionStats star = Stats(signin, 470, 517, 490, 537);
    EXPECT_TRUE(star.r > 180 && star.g > 150 && star.b < star.g) << "RANKINGS star " << Describe(star);

    // The garage: its floor's tiles and the car's side beside the menu.
    FramePicture garage;
    ASSERT_TRUE(road.Capture("es11-garage", garage));
    const RegionStats tiles = Stats(garage, 0, 420, 960, 520);
    EXPECT_TRUE((tiles.r + tiles.g + tiles.b) / 3 > 15 && tiles.spread > 6) << "garage floor " << Describe(tiles);
    const RegionStats side = Stats(garage, 625, 250, 680, 320);
    EXPECT_TRUE(side.r > 30 && side.r > 3 * side.g) << "car side " << Describe(side);
}
