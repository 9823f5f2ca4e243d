// The garage scene of Content/tests/garage in the real player (320 x 480): its test script shows the starter
// car through the garage scene and swings the showroom camera to its touch view; the input script captures
// the car before and after a one-finger drag that spins it on its turntable, then spreads two fingers by
// 30 and by 31 pixels. The script logs where the car is on screen, the turntable's yaw once the spin has died
// away beside the yaw the decay curve integrates the drag's spin to, and each opening of the close-up.
#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 480;
constexpr const char* kProbe = "garage probe: ";

// The mean difference of the two frames' colour channels over a rectangle (picture rows from the top).
double MeanDifference(const FramePicture& a, const FramePicture& b, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x, ++n)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
    return n ? sum / (3.0 * n) : 0.0;
}

TEST(GaragePlayer, ADragSpinsTheCarByItsDecayingSpinAndASpreadBeyondThirtyPixelsOpensTheCloseUp)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-garage-script-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        out << "200 capture garage-before\n"
               "210 touch-began 0 100 240\n";
        for (int i = 1; i <= 8; ++i)
            out << 210 + i << " touch-moved 0 " << 100 + 12 * i << " 240\n";
        out << "219 touch-ended 0\n"
               "380 capture garage-after\n"
               "400 touch-began 0 100 300\n400 touch-began 1 200 300\n"
               "402 touch-moved 1 230 300\n"
               "404 touch-ended 0\n404 touch-ended 1\n"
               "420 touch-began 0 100 300\n420 touch-began 1 200 300\n"
               "422 touch-moved 1 231 300\n"
               "424 touch-ended 0\n424 touch-ended 1\n";
    }
    FramePicture before, after;
    const CommandResult run = RunPlayerInOwnBundle(
        "garage",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 460\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "garage-before.png", before));
            EXPECT_TRUE(ReadFramePNG(documents / "garage-after.png", after));
            KeepCaptures(bundle, {"garage-before.png", "garage-after.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(1u, LinesAfterPrefix(run.output, std::string(kProbe) + "car placed").size()) << run.output;
    ASSERT_EQ(1u, LinesAfterPrefix(run.output, std::string(kProbe) + "orbiting").size()) << run.output;
    ASSERT_EQ(kWidth, before.width);
    ASSERT_EQ(kHeight, before.height);
    ASSERT_EQ(kWidth, after.width);

    // The turntable turned by what the spin integrates to along the decay curve, within 1 degree.
    const auto yaws = LinesAfterPrefix(run.output, std::string(kProbe) + "turntable yaw ");
    ASSERT_EQ(1u, yaws.size()) << run.output;
    float turned = 0, expected = 0;
    ASSERT_EQ(2, std::sscanf(yaws[0].c_str(), "%f after the drag, the decay curve integrates to %f", &turned,
                             &expected))
        << yaws[0];
    EXPECT_GT(std::fabs(expected), 20.0f) << "the drag spins the car: " << yaws[0];
    EXPECT_NEAR(expected, turned, 1.0f) << yaws[0];

    // The two captures differ inside the car's screen rectangle (the script's, from the bottom left).
    const auto rects = LinesAfterPrefix(run.output, std::string(kProbe) + "car on screen ");
    ASSERT_EQ(1u, rects.size()) << run.output;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, w = 0, h = 0;
    ASSERT_EQ(6, std::sscanf(rects[0].c_str(), "%d %d %d %d of %d %d", &x0, &y0, &x1, &y1, &w, &h))
        << rects[0];
    ASSERT_EQ(kWidth, w);
    ASSERT_GT(x1 - x0, 40) << rects[0];
    ASSERT_GT(y1 - y0, 20) << rects[0];
    const double inside = MeanDifference(before, after, x0, kHeight - y1, x1, kHeight - y0);
    EXPECT_GT(inside, 6.0) << "the car turned inside " << rects[0];

    // Only the spread of 31 pixels (fingers down at frame 420) opens the close-up, screen 20.
    const auto opened = LinesAfterPrefix(run.output, std::string(kProbe) + "close-up open at frame ");
    ASSERT_EQ(1u, opened.size()) << run.output;
    const int frame = std::atoi(opened[0].c_str());
    EXPECT_GE(frame, 420) << opened[0];
    EXPECT_LT(frame, 430) << opened[0];
    EXPECT_NE(std::string::npos, opened[0].find("screen 20 shown")) << opened[0];
}

struct Quat
{
    float x = 0, y = 0, z = 0, w = 1;
};

Quat Multiply(const Quat& a, const Quat& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The same rotation: q and -q alike.
void ExpectSameRotation(const Quat& expected, const Quat& actual, const std::string& what)
{
    const float dot =
        expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
    EXPECT_NEAR(1.0f, std::fabs(dot), 2e-3f) << what;
}

// The device file of a phone with a gyroscope (Content/tests/garage/GyroDevice.txt), in portrait: the gyro
// eye's pivot turns to (90, 180, 0), its correction is (0, 0, 1, 0), and each attitude of the input script
// turns the eye to that attitude times the correction. (The landscape-left path: GyroDeviceTests.)
TEST(GaragePlayer, WithAGyroscopeThePivotAndCorrectionTurnTheScriptsAttitudes)
{
    std::ifstream in(fs::path(VANTLE_SOURCE_DIR) / "Content" / "tests" / "garage" / "GyroDevice.txt");
    const std::string device((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(std::string::npos, device.find("gyroscope = 1"));
    const fs::path script =
        fs::temp_directory_path() / ("vantle-garage-gyro-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "30 attitude 0 0.6 0 0.8\n"
                             "40 attitude 0.5 0.5 0.5 0.5\n";
    const CommandResult run = RunPlayerInOwnBundle(
        "garage-gyro", device + "frameCount = 60\ninputScript = " + script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", [](const fs::path&) {});
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    const auto lines = LinesAfterPrefix(run.output, "garage gyro: ");
    ASSERT_EQ(2u, lines.size()) << run.output;
    const Quat scripted[2] = {{0, 0.6f, 0, 0.8f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        int orientation = 0;
        char supported[8] = {};
        Quat pivot, correction, attitude, eye;
        ASSERT_EQ(18, std::sscanf(
                          lines[i].c_str(),
                          "orientation %d, supported %7[A-Za-z], pivot %f %f %f %f, correction %f %f %f %f, "
                          "attitude %f %f %f %f, eye %f %f %f %f",
                          &orientation, supported, &pivot.x, &pivot.y, &pivot.z, &pivot.w, &correction.x,
                          &correction.y, &correction.z, &correction.w, &attitude.x, &attitude.y, &attitude.z,
                          &attitude.w, &eye.x, &eye.y, &eye.z, &eye.w))
            << lines[i];
        EXPECT_EQ(1, orientation) << "portrait: " << lines[i];
        EXPECT_STREQ("True", supported) << lines[i];
        // Euler (90, 180, 0): a half turn about y after a quarter turn about x.
        ExpectSameRotation({0.0f, 0.7071068f, -0.7071068f, 0.0f}, pivot, "pivot: " + lines[i]);
        EXPECT_FLOAT_EQ(0.0f, correction.x);
        EXPECT_FLOAT_EQ(0.0f, correction.y);
        EXPECT_FLOAT_EQ(1.0f, correction.z) << lines[i];
        EXPECT_FLOAT_EQ(0.0f, correction.w) << lines[i];
        ExpectSameRotation(scripted[i], attitude, "the script's attitude: " + lines[i]);
        ExpectSameRotation(Multiply(attitude, correction), eye, "eye: " + lines[i]);
    }
}
} // namespace
