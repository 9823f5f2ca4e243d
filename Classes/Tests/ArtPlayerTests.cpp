#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The four cars in the real player, on the strip and in the garage (the art test bundles): the side of each
// car's body, where its door is, shows the car's paint colour in the capture.
namespace
{
namespace fs = std::filesystem;

struct Vec
{
    double x, y, z;
};

Vec Rotate(const double q[4], Vec v)
{
    // v + 2 w (u x v) + 2 u x (u x v), u = q.xyz
    const Vec u{q[0], q[1], q[2]};
    const Vec t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
    return {v.x + q[3] * t.x + (u.y * t.z - u.z * t.y), v.y + q[3] * t.y + (u.z * t.x - u.x * t.z),
            v.z + q[3] * t.z + (u.x * t.y - u.y * t.x)};
}

// Where a world point lands in a 960 x 640 frame (from the top) for a camera of 60 degrees' vertical view.
void Project(const Vec& camera, const double rotation[4], Vec world, int& x, int& y)
{
    const double inverse[4] = {-rotation[0], -rotation[1], -rotation[2], rotation[3]};
    const Vec p = Rotate(inverse, {world.x - camera.x, world.y - camera.y, world.z - camera.z});
    const double focal = 320.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
    x = int(std::lround(480.0 + p.x / p.z * focal));
    y = int(std::lround(320.0 - p.y / p.z * focal));
}

struct Car
{
    const char* name;
    double width;
    Rgb paint; // the source's paint colour, 0-255
};

const Car kCars[] = {{"starter", 1.7, {184, 26, 20}},
                     {"hatch", 1.68, {217, 158, 15}},
                     {"coupe", 1.84, {26, 77, 199}},
                     {"supercar", 1.99, {20, 148, 61}}};

// The mean of the square around (x, y) shows the paint's hue: the same brightest channel and each channel,
// as a share of the brightest, within 0.2 of the paint's.
void ExpectPaint(const FramePicture& frame, int x, int y, const Car& car)
{
    ASSERT_TRUE(x > 4 && y > 4 && x < frame.width - 4 && y < frame.height - 4) << car.name << " off screen";
    double sum[3] = {0, 0, 0};
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            for (int c = 0; c < 3; ++c)
                sum[c] += frame.At(x + dx, y + dy)[c] / 49.0;
    const double paint[3] = {double(car.paint.r), double(car.paint.g), double(car.paint.b)};
    const double seenTop = std::max(sum[0], std::max(sum[1], sum[2]));
    const double paintTop = std::max(paint[0], std::max(paint[1], paint[2]));
    ASSERT_GT(seenTop, 30.0) << car.name << " at " << x << "," << y << " is black";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(paint[c] / paintTop, sum[c] / seenTop, 0.2)
            << car.name << " at " << x << "," << y << ": channel " << c << " of " << sum[0] << "," << sum[1]
            << "," << sum[2];
}

FramePicture Capture(const std::string& bundle, const std::string& name)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-art-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "6 capture " << name << "\n";
    FramePicture frame;
    const CommandResult run = RunPlayerInOwnBundle(
        bundle,
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 8\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLES_DIR) / bundle / "Data",
        [&](const fs::path& root)
        {
            const fs::path png = root / "Sandbox" / "Documents" / (name + ".png");
            EXPECT_TRUE(ReadFramePNG(png, frame));
            KeepCaptures(root, {name + ".png"});
        });
    fs::remove(script);
    EXPECT_EQ(0, run.status) << run.output;
    return frame;
}

TEST(ArtPlayer, OnTheStripEachCarsBodyShowsItsPaint)
{
    const FramePicture frame = Capture("art-strip", "art-cars-strip");
    ASSERT_EQ(960, frame.width);
    ASSERT_EQ(640, frame.height);
    // The camera of Content/tests/art/levels/ArtStrip.json; the cars stand in the two lanes, one behind
    // another, their left sides towards the camera.
    const Vec camera{-11.0, 6.5, -6.0};
    const double rotation[4] = {0.147669, 0.307344, -0.048342, 0.938827};
    const Vec places[] = {{-1.6, 0, 0}, {1.6, 0, 6}, {-1.6, 0, 12}, {1.6, 0, 18}};
    for (int i = 0; i < 4; ++i)
    {
        int x = 0, y = 0;
        Project(camera, rotation, {places[i].x - kCars[i].width * 0.5 - 0.01, 0.5, places[i].z}, x, y);
        ExpectPaint(frame, x, y, kCars[i]);
    }
}

TEST(ArtPlayer, InTheGarageEachCarsBodyShowsItsPaint)
{
    const FramePicture frame = Capture("art-garage", "art-cars-garage");
    ASSERT_EQ(960, frame.width);
    // The camera of Content/tests/art/levels/ArtGarage.json; every car is turned by 240 degrees, so its left
    // side faces the camera: the side's middle is at (w / 4, 0.5, -0.433 w) from the car's origin.
    const Vec camera{0.0, 3.0, -10.5};
    const double rotation[4] = {0.090536, 0.0, 0.0, 0.995893};
    const Vec places[] = {{-5.2, 0, 4}, {5.4, 0, 4}, {0, 0.06, 0}, {4.4, 0, -3.2}};
    for (int i = 0; i < 4; ++i)
    {
        const double w = kCars[i].width + 0.02;
        int x = 0, y = 0;
        Project(camera, rotation, {places[i].x + w * 0.25, places[i].y + 0.5, places[i].z - 0.4330127 * w}, x,
                y);
        ExpectPaint(frame, x, y, kCars[i]);
    }
}
} // namespace
