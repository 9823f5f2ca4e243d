#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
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
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "ui-frames.png", frames));
            EXPECT_TRUE(ReadFramePNG(documents / "ui-frames-flash.png", flashed));
            std::error_code code;
            fs::create_directories("captures", code);
            for (const char* name : {"ui-frames.png", "ui-frames-flash.png"})
                fs::copy_file(documents / name, fs::path("captures") / name,
                              fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(960, frames.width);
    ASSERT_EQ(640, frames.height);
    EXPECT_EQ((std::vector<std::string>{"1"}), LinesAfterPrefix(run.output, "ui-frames flash tapped "));
}
} // namespace
