#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/GUIPlayerSupport.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The immediate-mode GUI's controls in the real player, on the GUI test level: an input script drags the
// slider's thumb to the middle, taps the toolbar's second button, drags the list's scrollbar thumb by 10
// pixels (200 of the list's 2000), and types into the text field and the password field through the
// keyboard stand-in; the log and the closing capture "gui-controls" show the results.
namespace
{
namespace fs = std::filesystem;

// Runs of columns holding a dark pixel inside the region: the glyphs of a line of black text.
int DarkColumnRuns(const FramePicture& frame, const Box& region)
{
    int runs = 0;
    bool inRun = false;
    for (int x = region.x0; x <= region.x1; ++x)
    {
        bool dark = false;
        for (int y = region.y0; y <= region.y1 && !dark; ++y)
        {
            const uint8_t* p = frame.At(x, y);
            dark = p[0] < 100 && p[1] < 100 && p[2] < 100;
        }
        if (dark && !inRun)
            ++runs;
        inRun = dark;
    }
    return runs;
}

TEST(GUIControlsPlayer, TheSliderToolbarListAndTextFieldsFollowTouchesAndTheKeyboard)
{
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-gui-controls-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-gui-controls-script-" + tag + ".txt");
    const CommandResult built = BuildGUITestData(data);
    ASSERT_EQ(0, built.status) << built.output;

    // The slider is (170, 10, 140, 20) over 0..100 with a 12-pixel thumb: 1.28 pixels a unit. The toolbar
    // (170, 40, 140, 30) has three buttons 44 wide, 4 apart. The list's view is (170, 146, 140, 150) over
    // 2000 pixels; its scrollbar's track is (296, 156, 14, 130) with a thumb of 30 pixels plus its share,
    // 0.05 pixels a unit. The text field is (170, 80, 140, 26), the password field (170, 112, 140, 26).
    std::ofstream(script) << "4 touch-began 1 176 20\n"
                             "5 touch-moved 1 208 20\n"
                             "6 touch-moved 1 240 20\n"
                             "7 touch-ended 1\n"
                             "9 touch-began 1 240 55\n"
                             "10 touch-ended 1\n"
                             "12 touch-began 1 303 170\n"
                             "13 touch-moved 1 303 175\n"
                             "14 touch-moved 1 303 180\n"
                             "15 touch-ended 1\n"
                             "17 touch-began 1 200 93\n"
                             "18 touch-ended 1\n"
                             "19 keyboard-type abc\n"
                             "21 keyboard-done\n"
                             "23 touch-began 1 200 125\n"
                             "24 touch-ended 1\n"
                             "25 keyboard-type secret\n"
                             "26 capture gui-controls-typing\n"
                             "27 keyboard-done\n"
                             "30 capture gui-controls\n";
    FramePicture frame, typing;
    const CommandResult run = RunPlayerInOwnBundle(
        "gui-controls",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 32\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "gui-controls.png", frame));
            EXPECT_TRUE(ReadFramePNG(documents / "gui-controls-typing.png", typing));
            // Left with the test's output, for a person to look at.
            KeepCaptures(bundle, {"gui-controls.png", "gui-controls-typing.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(320, frame.width);
    ASSERT_EQ(480, frame.height);

    const auto slider = LinesAfterPrefix(run.output, "GUIMenu: slider ");
    ASSERT_FALSE(slider.empty()) << run.output;
    EXPECT_EQ("50", slider.back());
    EXPECT_EQ(std::vector<std::string>{"1"}, LinesAfterPrefix(run.output, "GUIMenu: toolbar "));
    const auto scroll = LinesAfterPrefix(run.output, "GUIMenu: scroll ");
    ASSERT_FALSE(scroll.empty());
    EXPECT_EQ("200", scroll.back());
    EXPECT_EQ(std::vector<std::string>{"abc"}, LinesAfterPrefix(run.output, "GUIMenu: text "));
    EXPECT_EQ(std::vector<std::string>{"6"}, LinesAfterPrefix(run.output, "GUIMenu: password length "));
    EXPECT_EQ(std::string::npos, run.output.find("secret"));

    // The thumb's centre lies on the track's centre.
    const Box track = BoxOf(frame, SkinTexture("horizontalslider").At(0, 0), Box{165, 0, 319, 35});
    const Box thumb = BoxOf(frame, SkinTexture("slider thumb").At(0, 0), Box{165, 0, 319, 35});
    ASSERT_FALSE(track.Empty());
    ASSERT_FALSE(thumb.Empty());
    EXPECT_EQ(170, track.x0);
    EXPECT_EQ(309, track.x1);
    EXPECT_EQ(12, thumb.Width());
    EXPECT_EQ(track.x0 + track.x1, thumb.x0 + thumb.x1);

    // The second button is the toolbar's selected one, drawn on.
    const Box on = BoxOf(frame, SkinTexture("button on").At(0, 0), Box{165, 36, 319, 75});
    EXPECT_EQ(218, on.x0);
    EXPECT_EQ(261, on.x1);
    EXPECT_EQ(40, on.y0);
    EXPECT_EQ(69, on.y1);

    // The first line inside the view is line 10 (a box 30 wide) at the view's top, line 11 (31 wide) below.
    const FramePicture box = SkinTexture("box");
    const uint8_t* lineEdge = box.At(0, 0);
    const Box first = BoxOf(frame, lineEdge, Box{170, 146, 295, 146});
    EXPECT_EQ(170, first.x0);
    EXPECT_EQ(199, first.x1);
    const Box second = BoxOf(frame, lineEdge, Box{170, 166, 295, 166});
    EXPECT_EQ(200, second.x1);
    // The script draws all 100 lines: the view clips them. Line 9 lies above it, line 17 (at 286 to 303, 37
    // wide) is cut at the view's bottom edge (295), the lines below it are not drawn.
    EXPECT_TRUE(BoxOf(frame, lineEdge, Box{165, 126, 319, 145}).Empty()) << "a line above the view";
    const Box cut = BoxOf(frame, lineEdge, Box{170, 286, 295, 286});
    EXPECT_EQ(170, cut.x0);
    EXPECT_EQ(206, cut.x1);
    EXPECT_TRUE(BoxOf(frame, lineEdge, Box{165, 296, 295, 479}).Empty()) << "a line below the view";

    // The password field shows six mask characters, also while the keyboard is still open; the text field its
    // three letters.
    EXPECT_EQ(6, DarkColumnRuns(typing, Box{173, 115, 306, 134}));
    EXPECT_EQ(6, DarkColumnRuns(frame, Box{173, 115, 306, 134}));
    for (int y = 115; y <= 134; ++y)
        for (int x = 173; x <= 306; ++x)
            ASSERT_EQ(0, std::memcmp(typing.At(x, y), frame.At(x, y), 3))
                << "the same mask at " << x << "," << y;
    EXPECT_EQ(3, DarkColumnRuns(frame, Box{173, 83, 306, 102}));
}
} // namespace
