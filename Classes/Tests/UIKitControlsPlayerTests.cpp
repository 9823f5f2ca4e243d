#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// The UI controls in the real player: the controls level of Content/tests/uikit under an orthographic
// camera of one world unit per pixel on 480 x 320. The input script holds a touch on the push button and
// captures uikit-pressed, releases it, taps a list row, drags the list up 40 pixels, types "abc" into the
// plain field and "secret" into the secure one through the keyboard stand-in and captures uikit-controls.
namespace
{
namespace fs = std::filesystem;

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kWhite{255, 255, 255};
const Rgb kMagenta{255, 0, 255}, kBlack{0, 0, 0}, kBackground{66, 65, 66};

void ExpectBlock(const FramePicture& frame, int x0, int y0, int x1, int y1, Rgb c, const std::string& what)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            ASSERT_TRUE(Near(frame.At(x, y), c))
                << what << " at " << x << "," << y << " is " << Describe(frame.At(x, y));
}

// The runs of columns holding a lit (glyph) pixel in the rectangle, each as its first and last column.
std::vector<std::pair<int, int>> LitColumnRuns(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = x0; x <= x1; ++x)
    {
        bool lit = false;
        for (int y = y0; y <= y1 && !lit; ++y)
            lit = frame.At(x, y)[0] > 128 && frame.At(x, y)[1] > 128 && frame.At(x, y)[2] > 128;
        if (lit && !inRun)
            runs.push_back({x, x});
        if (lit)
            runs.back().second = x;
        inRun = lit;
    }
    return runs;
}

// The lit rows of the rectangle, as the first and last.
std::pair<int, int> LitRows(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int first = -1, last = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (frame.At(x, y)[0] > 128 && frame.At(x, y)[1] > 128 && frame.At(x, y)[2] > 128)
            {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// Pixels from the top-left (screen scale 1). The button is (30..90, 20..60); the list's view
// (50..170, 170..270) with rows 100 x 20 from its top; the plain field (260..460, 165..195) and the secure
// one (260..460, 205..235).
const char* kInputScript = "4 touch-began 0 60 40\n"
                           "8 capture uikit-pressed\n"
                           "10 touch-ended 0\n"
                           "13 touch-began 0 110 200\n"
                           "14 touch-ended 0\n"
                           "17 touch-began 0 110 250\n"
                           "18 touch-moved 0 110 240\n"
                           "19 touch-moved 0 110 230\n"
                           "20 touch-moved 0 110 220\n"
                           "21 touch-moved 0 110 210\n"
                           "32 touch-ended 0\n"
                           "36 touch-began 1 360 180\n"
                           "37 touch-ended 1\n"
                           "39 keyboard-type abc\n"
                           "41 keyboard-done\n"
                           "44 touch-began 1 360 220\n"
                           "45 touch-ended 1\n"
                           "47 keyboard-type secret\n"
                           "49 keyboard-done\n"
                           "56 capture uikit-controls\n";

TEST(UIKitControlsPlayer, PressListDragTypingAndTheBarShowInTheCapturesAndTheTargetsLog)
{
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-uikit-controls-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-uikit-controls-script-" + tag + ".txt");
    fs::remove_all(data);
    fs::create_directories(data);
    // The build's assemblies with the test probes its level names.
    fs::copy(VANTLE_TEST_MANAGED_DIR, data / "Managed", fs::copy_options::recursive);
    const CommandResult built = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                           data.string() + " --project tests/uikit/controls.project.json");
    ASSERT_EQ(0, built.status) << built.output;

    std::ofstream(script) << kInputScript;
    FramePicture pressed, after;
    const CommandResult run = RunPlayerInOwnBundle(
        "uikit-controls",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 1\nframeCount = 60\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "uikit-pressed.png", pressed));
            EXPECT_TRUE(ReadFramePNG(documents / "uikit-controls.png", after));
            KeepCaptures(bundle, {"uikit-pressed.png", "uikit-controls.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(480, pressed.width);
    ASSERT_EQ(320, after.height);

    EXPECT_EQ((std::vector<std::string>{"Button"}), LinesAfterPrefix(run.output, "uikit controls invoked "));
    EXPECT_EQ((std::vector<std::string>{"Row 1"}), LinesAfterPrefix(run.output, "uikit controls list item "))
        << "a tap on a row reaches the row";
    EXPECT_EQ((std::vector<std::string>{"abc"}),
              LinesAfterPrefix(run.output, "uikit controls plain commit "));
    EXPECT_EQ((std::vector<std::string>{"6"}),
              LinesAfterPrefix(run.output, "uikit controls secure commit of length "));
    EXPECT_EQ(std::string::npos, run.output.find("secret")) << "the secure text is never logged";

    // The held button shows its Pressed cell, then Normal after the tap.
    ExpectBlock(pressed, 35, 25, 85, 55, kMagenta, "uikit-pressed: the held button");
    ExpectBlock(after, 35, 25, 85, 55, kWhite, "uikit-controls: the released button");

    // Rows cycle red, green, yellow from the list's top at 170; the view cuts them at 170 and 270.
    const Rgb cycle[3] = {kRed, kGreen, kYellow};
    for (int row = 0; row < 5; ++row)
        ExpectBlock(pressed, 65, 173 + 20 * row, 155, 187 + 20 * row, cycle[row % 3],
                    "uikit-pressed: row " + std::to_string(row));
    ExpectBlock(pressed, 65, 272, 155, 285, kBackground, "uikit-pressed: below the view");
    for (int row = 2; row < 7; ++row)
        ExpectBlock(after, 65, 133 + 20 * row, 155, 147 + 20 * row, cycle[row % 3],
                    "uikit-controls: row " + std::to_string(row) + " 40 pixels higher");
    ExpectBlock(after, 65, 150, 155, 168, kBackground, "uikit-controls: the rows above the view are cut");
    ExpectBlock(after, 65, 272, 155, 285, kBackground, "uikit-controls: the rows below the view are cut");

    // The progress bar (260..360, 124..136) is filled to a quarter.
    ExpectBlock(after, 261, 127, 283, 133, kYellow, "the bar's filled quarter");
    ExpectBlock(after, 288, 127, 358, 133, kBlack, "the bar's empty rest");

    // The plain field shows three glyphs, the secure field six mask characters that sit in the line's top
    // half.
    const auto plain = LitColumnRuns(after, 262, 166, 458, 194);
    EXPECT_EQ(3u, plain.size()) << "abc";
    const auto masks = LitColumnRuns(after, 262, 206, 458, 234);
    ASSERT_EQ(6u, masks.size()) << "six mask characters";
    for (const auto& run : masks)
        EXPECT_LT(run.second - run.first, 16) << "each mask is one narrow glyph";
    const auto plainRows = LitRows(after, 262, 166, 458, 194);
    const auto maskRows = LitRows(after, 262, 206, 458, 234);
    EXPECT_LT(maskRows.second - 40, plainRows.second) << "the masks end above the letters' baseline";
    EXPECT_TRUE(Near(after.At(450, 180), kBlack)) << "the field's background";
}
} // namespace
