#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The race scene's hint bubble in the real player: the race-scene level of Content/tests/race-scene at 480 x
// 320 (an orthographic camera 3.2 units high over y = -0.3, so 100 pixels a unit). The input script captures
// the bare scene, touches once to show the bubble through the bubble manager, captures it 0.5 s later,
// touches again to close it and captures the scene after the closing fifth of a second.
namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 480, kHeight = 320;
constexpr float kPixelsPerUnit = 100.f, kCameraY = -0.3f;

struct PixelRect
{
    int left, top, right, bottom; // inclusive
};

// The frame the layout gave, in world units (x, y of its bottom-left corner, width, height), as pixels.
PixelRect ToPixels(float x, float y, float w, float h)
{
    PixelRect r;
    r.left = int(std::lround(kWidth / 2.f + kPixelsPerUnit * x));
    r.right = int(std::lround(kWidth / 2.f + kPixelsPerUnit * (x + w))) - 1;
    r.top = int(std::lround(kHeight / 2.f - kPixelsPerUnit * (y + h - kCameraY)));
    r.bottom = int(std::lround(kHeight / 2.f - kPixelsPerUnit * (y - kCameraY))) - 1;
    return r;
}

int Difference(const FramePicture& a, const FramePicture& b, int x, int y)
{
    const uint8_t *p = a.At(x, y), *q = b.At(x, y);
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

std::string InputScript()
{
    return "5 capture bubble-bare\n"
           "10 touch-began 0 240 300\n11 touch-ended 0\n"
           "40 capture bubble-open\n"
           "50 touch-began 0 240 300\n51 touch-ended 0\n"
           "64 capture bubble-closed\n"
           "70 touch-began 0 240 300\n71 touch-ended 0\n"
           "74 capture versus-plates\n";
}

TEST(RaceScenePlayer, AHintBubbleDrawsOnlyInsideItsFrameAndLeavesNothingWhenClosed)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-race-scene-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << InputScript();
    FramePicture bare, open, closed, plates;
    const CommandResult run = RunPlayerInOwnBundle(
        "race-scene",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 1\nframeCount = 80\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "bubble-bare.png", bare));
            EXPECT_TRUE(ReadFramePNG(documents / "bubble-open.png", open));
            EXPECT_TRUE(ReadFramePNG(documents / "bubble-closed.png", closed));
            EXPECT_TRUE(ReadFramePNG(documents / "versus-plates.png", plates));
            KeepCaptures(bundle,
                         {"bubble-bare.png", "bubble-open.png", "bubble-closed.png", "versus-plates.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(kWidth, bare.width);
    ASSERT_EQ(kHeight, bare.height);
    ASSERT_EQ(kWidth, open.width);
    ASSERT_EQ(kWidth, closed.width);

    const std::vector<std::string> frames = LinesAfterPrefix(run.output, "race-scene bubble frame ");
    ASSERT_EQ(1u, frames.size()) << run.output;
    float x = 0, y = 0, w = 0, h = 0;
    std::istringstream(frames[0]) >> x >> y >> w >> h;
    ASSERT_GT(w, 0.5f) << frames[0];
    ASSERT_GT(h, 0.3f) << frames[0];
    const PixelRect frame = ToPixels(x, y, w, h);

    // Open: changed inside the frame (its corners' insides and its middle), unchanged outside it but for a
    // margin of 2 pixels.
    int changedInside = 0, insidePixels = 0;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px)
        {
            const bool inside =
                px >= frame.left && px <= frame.right && py >= frame.top && py <= frame.bottom;
            const bool nearFrame = px >= frame.left - 2 && px <= frame.right + 2 && py >= frame.top - 2 &&
                                   py <= frame.bottom + 2;
            const int d = Difference(open, bare, px, py);
            if (inside)
            {
                ++insidePixels;
                changedInside += d > 40 ? 1 : 0;
            }
            else if (!nearFrame)
                ASSERT_LE(d, 8) << "bubble-open changed outside the frame at " << px << "," << py
                                << " (frame " << frame.left << "," << frame.top << " to " << frame.right
                                << "," << frame.bottom << ")";
        }
    for (auto [px, py] :
         {std::pair{frame.left + 3, frame.top + 3}, std::pair{frame.right - 3, frame.top + 3},
          std::pair{frame.left + 3, frame.bottom - 3}, std::pair{frame.right - 3, frame.bottom - 3},
          std::pair{(frame.left + frame.right) / 2, frame.top + 2}})
        EXPECT_GT(Difference(open, bare, px, py), 40)
            << "bubble-open inside the frame at " << px << "," << py;
    EXPECT_GT(changedInside * 10, insidePixels * 9) << "the frame covers its rectangle";

    // Closed: the scene as it was, and the bubble's objects are gone.
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px)
            ASSERT_LE(Difference(closed, bare, px, py), 8) << "bubble-closed at " << px << "," << py;
    EXPECT_EQ((std::vector<std::string>{"0 live, 0 objects under the manager"}),
              LinesAfterPrefix(run.output, "race-scene bubble gone: "))
        << run.output;

    // The third touch shows the versus plates, each 1.2 units either side of the centre and 0.85 up: their
    // frames (at 0.8 alpha) stand over the scene there.
    ASSERT_EQ(kWidth, plates.width);
    EXPECT_EQ(1u, LinesAfterPrefix(run.output, "race-scene plates shown").size());
    for (int px : {120, 360})
        EXPECT_GT(Difference(plates, bare, px, 30), 40)
            << "versus-plates: the plate frame at " << px << ",30";
}
} // namespace
