#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The showroom scene alone in the real player (Content/tests/showroom at 320 x 480): its test script loads
// the starter car's model bundle into bundle slot 0 through the asset system and shows it on the car mount,
// the input script captures it, taps to have the script unload the slot, sends a memory warning (the
// unloader's sweep) and captures the bare scene; the script logs how many of the car's meshes are still
// loaded.
namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 480;

// The mean colour of the screen's centre region (a fifth of each side).
void CentreColour(const FramePicture& frame, double rgb[3])
{
    const int w = frame.width / 5, h = frame.height / 5;
    const int x0 = (frame.width - w) / 2, y0 = (frame.height - h) / 2;
    double sum[3] = {};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += frame.At(x, y)[c];
    for (int c = 0; c < 3; ++c)
        rgb[c] = sum[c] / (double(w) * h);
}

bool Paint(const uint8_t* p)
{
    return p[0] > 120 && p[0] > 2.5 * p[1] && p[0] > 2.5 * p[2];
}

// The turntable's orange ring (0.95, 0.55, 0.12, unlit).
bool Ring(const uint8_t* p)
{
    return p[0] > 180 && p[1] > 90 && p[1] < 190 && p[2] < 90;
}

// Red over the turntable's neutral grey: the car's paint seen in the mirror floor.
bool Reddish(const uint8_t* p)
{
    return p[0] >= 40 && p[0] > 1.5 * p[1] && p[0] > 1.5 * p[2];
}

// The floor below the car's lower edge: in each column where the car's paint shows above the turntable's
// ring, the pixels between the lowest paint and the ring. Counts them and those among them that are reddish.
void FloorBelowTheCar(const FramePicture& frame, int& columns, int& pixels, int& reddish)
{
    columns = pixels = reddish = 0;
    for (int x = 0; x < frame.width; ++x)
    {
        int ring = -1, low = -1;
        for (int y = frame.height / 3; y < frame.height && ring < 0; ++y)
            if (Ring(frame.At(x, y)))
                ring = y;
        for (int y = frame.height / 6; y < ring; ++y)
            if (Paint(frame.At(x, y)))
                low = y;
        if (ring < 0 || low < 0)
            continue;
        ++columns;
        for (int y = low + 1; y < ring - 2; ++y, ++pixels)
            if (Reddish(frame.At(x, y)))
                ++reddish;
    }
}

TEST(ShowroomPlayer, TheStarterCarShowsInSlot0AndIsGoneAfterTheSlotIsUnloadedAndSwept)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-showroom-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "40 capture showroom-car\n"
                             "50 tap 0 160 240\n"
                             "52 memory-warning\n"
                             "80 capture showroom-empty\n";
    FramePicture car, empty;
    const CommandResult run = RunPlayerInOwnBundle(
        "showroom",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 90\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "showroom-car.png", car));
            EXPECT_TRUE(ReadFramePNG(documents / "showroom-empty.png", empty));
            KeepCaptures(bundle, {"showroom-car.png", "showroom-empty.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(kWidth, car.width);
    ASSERT_EQ(kHeight, car.height);
    ASSERT_EQ(kWidth, empty.width);

    const std::vector<std::string> shown = LinesAfterPrefix(run.output, "showroom probe: car shown with ");
    ASSERT_EQ(1u, shown.size()) << run.output;
    EXPECT_GT(std::atoi(shown[0].c_str()), 0) << shown[0];
    const std::vector<std::string> swept = LinesAfterPrefix(run.output, "showroom probe: after the sweep ");
    ASSERT_EQ(1u, swept.size()) << run.output;
    EXPECT_EQ("0 of the car's meshes are loaded", swept[0]);

    // The starter car's red paint (0.72, 0.1, 0.08, lit) at the centre, then the camera's background
    // (0.106, 0.533, 0.82) within the frame's 16-bit colour steps.
    double c[3], e[3];
    CentreColour(car, c);
    EXPECT_GT(c[0], 1.6 * c[1]) << "red over green: " << c[0] << " " << c[1] << " " << c[2];
    EXPECT_GT(c[0], 1.6 * c[2]) << "red over blue: " << c[0] << " " << c[1] << " " << c[2];
    CentreColour(empty, e);
    EXPECT_NEAR(0.106 * 255, e[0], 8.0);
    EXPECT_NEAR(0.533 * 255, e[1], 8.0);
    EXPECT_NEAR(0.82 * 255, e[2], 8.0);
}
// The shipped game as ./run plays it offline: after the start-up the menu scene's showroom shows the player's
// current car, the starter car, loaded through its bundle slots, on the garage's turntable at the view's
// centre.
TEST(ShowroomPlayer, TheShippedMenuSceneShowsTheStarterCar)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-showroom-shipped-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "590 capture showroom-shipped\n";
    FramePicture frame;
    const CommandResult run = RunPlayerInOwnBundle(
        "showroom-shipped",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 2\nframeCount = 600\n"
        "frameClock = 0.05\ndrawnFrames = captured\ninputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_SHIPPED_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "showroom-shipped.png", frame));
            KeepCaptures(bundle, {"showroom-shipped.png"});
        },
        fs::path(VANTLE_SHIPPED_BUNDLE_DIR) / "BuildConfiguration.txt");
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_NE(std::string::npos, run.output.find("GameModeState: level MenuScene loaded")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("ShowroomCarDisplay:")) << run.output;
    ASSERT_EQ(960, frame.width);
    ASSERT_EQ(640, frame.height);
    // The sign-in screen lies over the showroom's centre: the car's paint shows around it, below the
    // screen's top controls.
    int paint = 0, pixels = 0;
    for (int y = frame.height / 6; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x, ++pixels)
            if (Paint(frame.At(x, y)))
                ++paint;
    EXPECT_GT(double(paint) / pixels, 0.03) << paint << " of " << pixels << " pixels show the car's paint";
    // The garage floor mirrors the car: its paint shows on the turntable below the car's lower edge, which
    // without the mirror is grey (under 3 % reddish pixels from any of the idle views).
    int columns = 0, below = 0, reddish = 0;
    FloorBelowTheCar(frame, columns, below, reddish);
    ASSERT_GT(columns, 20) << "columns where the car shows above the turntable's ring";
    EXPECT_GT(double(reddish) / below, 0.1)
        << reddish << " of " << below << " pixels below the car are reddish";
}
} // namespace
