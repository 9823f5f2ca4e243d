#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <unistd.h>

// The frames and small widgets in the real player: the frames level of Content/tests/ui/frames at 960 x 640
// (200 pixels a unit). The input script captures the level once the curve mover has arrived, taps the tap
// flash and captures it flashing.
namespace
{
namespace fs = std::filesystem;

struct PixelRect
{
    int x, y, w, h;
};

// The mirror frame (2 x 1 units centred at (-1.2, 0.85)): its corner sprites, 32 pixels square.
const PixelRect kMirrorCorners[4] = {{40, 50, 32, 32}, {408, 50, 32, 32}, {40, 218, 32, 32}, {408, 218, 32, 32}};

TEST(UIFramesPlayer, TheFramesLevelShowsEachFrameAndATappedFlashDarkens)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-ui-frames-script-" + std::to_string(::getpid()) + ".txt");
    // The flash sits at (0.35, -1.3) units: (550, 580) pixels, (275, 290) points.
    std::ofstream(script) << "70 capture ui-frames\n72 touch-began 0 275 290\n73 touch-ended 0\n"
                             "75 capture ui-frames-flash\n";
    FramePicture frames, flashed;
    const CommandResult run = RunPlayerInOwnBundle(
        "ui-frames",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 80\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "ui-frames.png", frames));
            EXPECT_TRUE(ReadFramePNG(documents / "ui-frames-flash.png", flashed));
            KeepCaptures(bundle, {"ui-frames.png", "ui-frames-flash.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(960, frames.width);
    ASSERT_EQ(640, frames.height);
    EXPECT_EQ((std::vector<std::string>{"1"}), LinesAfterPrefix(run.output, "ui-frames flash tapped "));

    // Each mirror-frame corner: the rounded-off outer pixel of its rectangle and a pixel just beyond its outer
    // corner show the background; the rectangle's middle shows the frame.
    const Rgb background{8, 12, 16};
    ExpectSquare(frames, 480, 10, 2, background, "the background");
    for (int i = 0; i < 4; ++i)
    {
        const PixelRect& c = kMirrorCorners[i];
        const bool left = i % 2 == 0, top = i < 2;
        const int outerX = left ? c.x + 1 : c.x + c.w - 2, outerY = top ? c.y + 1 : c.y + c.h - 2;
        const int beyondX = left ? c.x - 2 : c.x + c.w + 1, beyondY = top ? c.y - 2 : c.y + c.h + 1;
        const std::string what = "mirror corner " + std::to_string(i);
        EXPECT_TRUE(Near(frames.At(outerX, outerY), background)) << what << " outer pixel is "
                                                                 << Describe(frames.At(outerX, outerY));
        EXPECT_TRUE(Near(frames.At(beyondX, beyondY), background)) << what << " beyond is "
                                                                   << Describe(frames.At(beyondX, beyondY));
        const uint8_t* middle = frames.At(c.x + c.w / 2, c.y + c.h / 2);
        EXPECT_FALSE(Near(middle, background, 4, 4)) << what << " middle is " << Describe(middle);
    }

    // The tapped flash: its face (550, 580) and its bright right border (639, 600) read 0.6 of their colour.
    for (const auto& at : {std::pair<int, int>{550, 580}, std::pair<int, int>{639, 600}})
    {
        const uint8_t* before = frames.At(at.first, at.second);
        const uint8_t* after = flashed.At(at.first, at.second);
        const Rgb dimmed{int(before[0] * 0.6f + 0.5f), int(before[1] * 0.6f + 0.5f), int(before[2] * 0.6f + 0.5f)};
        EXPECT_TRUE(Near(after, dimmed)) << "the flash at " << at.first << "," << at.second << " is "
                                         << Describe(after) << " after the tap, " << Describe(before) << " before";
        EXPECT_LT(after[0] + after[1] + after[2], before[0] + before[1] + before[2]);
    }
}
} // namespace
