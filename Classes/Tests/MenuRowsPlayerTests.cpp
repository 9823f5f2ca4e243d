#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The menu screen's item operations in the real player, on the menu rows' level of Content/tests/menu-rows at
// 960 x 640 (200 pixels a unit): the screen's paged list, 1.5 units a row around y -0.2 (pixel row 360),
// holds the choice row (item prefab 0), the pooled value row and the pooled picture row, the value row
// current in the middle; the pooled car select item frames it, 1.5 - 0.14 units wide between its caps and 1.0
// high, its centre piece on its top edge. No screen of the game adds these rows, so they are seen here only.
namespace
{
namespace fs = std::filesystem;

// The level's background, a row's middle, the rows' light text, the car picture's body and the frame's fills.
const Rgb kBackground{8, 12, 16}, kSurface{16, 24, 33}, kText{247, 247, 255}, kBody{90, 97, 115},
    kFill{90, 97, 99};

// The rows' centres in pixels: the choice row, the value row (current) and the picture row. The choice and
// value rows are 0.62 units high, the picture row 1.0 with its label 0.38 below its centre.
const int kChoiceX = 180, kValueX = 480, kPictureX = 780, kRowY = 360;
// The frame: caps at 480 -+ 136 pixels ((1.5 - 0.14) / 2 units), its top edge 100 pixels above the row's
// centre.
const int kLeftCapX = 344, kRightCapX = 616, kFrameTopY = 260;

// Light text pixels in the box of half sides (hx, hy) round (x, y).
int TextPixels(const FramePicture& frame, int x, int y, int hx, int hy)
{
    return CountNear(frame, x - hx, y - hy, x + hx, y + hy, kText, 40);
}

std::string InputScript()
{
    return "40 capture menu-rows\n";
}

class MenuRowsPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path script =
            fs::temp_directory_path() / ("vantle-menu-rows-script-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(script) << InputScript();
        run = new CommandResult(RunPlayerInOwnBundle(
            "menu-rows",
            "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 46\n"
            "frameClock = 0.05\ninputScript = " +
                script.string() + "\n",
            fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
            [](const fs::path& bundle)
            {
                read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "menu-rows.png", shown);
                KeepCaptures(bundle, {"menu-rows.png"});
            }));
        fs::remove(script);
    }

    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }

    void SetUp() override
    {
        ASSERT_EQ(0, run->status) << run->output;
        ASSERT_TRUE(read) << "the capture";
        ASSERT_EQ(960, shown.width);
        ASSERT_EQ(640, shown.height);
    }

    static CommandResult* run;
    static bool read;
    static FramePicture shown;
};

CommandResult* MenuRowsPlayer::run = nullptr;
bool MenuRowsPlayer::read = false;
FramePicture MenuRowsPlayer::shown;

TEST_F(MenuRowsPlayer, TheChoiceValueAndPictureRowsShowWhatTheyWereGiven)
{
    EXPECT_EQ((std::vector<std::string>{"3"}), LinesAfterPrefix(run->output, "menu rows shown "))
        << run->output;
    EXPECT_EQ(std::string::npos, run->output.find("Exception")) << run->output;
    EXPECT_EQ(std::string::npos, run->output.find("MenuRowsTestRig:")) << "every row found: " << run->output;

    // The choice row: its middle, and its chosen entry's name on its label, centred.
    ExpectSquare(shown, kChoiceX - 80, kRowY - 30, 4, kSurface, "the choice row's middle");
    EXPECT_GT(TextPixels(shown, kChoiceX, kRowY, 30, 12), 40) << "the chosen entry on the choice row";
    // The value row: its five values, each on its own label 0.25 units apart, the middle between them.
    for (int k = 0; k < 5; ++k)
    {
        const int x = kValueX - 100 + 50 * k;
        EXPECT_GT(TextPixels(shown, x, kRowY, 12, 15), 20) << "value " << k + 1 << " at " << x;
        ExpectSquare(shown, x + 25, kRowY, 2, kSurface,
                     "the value row's middle beside value " + std::to_string(k + 1));
    }
    // The picture row: the picture handed over, and its title below it.
    ExpectSquare(shown, kPictureX, kRowY - 25, 3, kBody, "the picture row's picture");
    EXPECT_GT(TextPixels(shown, kPictureX, kRowY + 77, 30, 12), 40) << "the picture row's title";
}

TEST_F(MenuRowsPlayer, TheCarSelectItemFramesTheCurrentRowAtTheCarouselsWidth)
{
    // The fills on the top edge either side of the centre piece, the background left of the left cap (the
    // picture row begins at the right cap) and above.
    for (int x : {kValueX - 120, kValueX - 80, kValueX - 40})
        ExpectSquare(shown, x, kFrameTopY + 1, 0, kFill, "the left fill at column " + std::to_string(x));
    for (int x : {kValueX + 40, kValueX + 80, kValueX + 120})
        ExpectSquare(shown, x, kFrameTopY + 1, 0, kFill, "the right fill at column " + std::to_string(x));
    ExpectSquare(shown, kValueX, kFrameTopY + 2, 1, Rgb{24, 32, 41}, "the centre piece");
    ExpectSquare(shown, kValueX, kFrameTopY - 20, 4, kBackground, "nothing above the frame");
    ExpectSquare(shown, kLeftCapX - 40, kFrameTopY + 2, 2, kBackground, "nothing left of the left cap");
    // Each cap's edge, a light line just outside the row, down the frame's height.
    for (int y : {kFrameTopY + 30, kRowY, kFrameTopY + 170})
    {
        EXPECT_GT(CountNear(shown, kLeftCapX - 16, y - 3, kLeftCapX, y + 3, Rgb{255, 255, 255}, 40), 3)
            << "the left cap's edge at row " << y;
        EXPECT_GT(CountNear(shown, kRightCapX, y - 3, kRightCapX + 16, y + 3, Rgb{255, 255, 255}, 40), 3)
            << "the right cap's edge at row " << y;
    }
    // Inside the frame, above the value row, the back lets the background through.
    ExpectSquare(shown, kValueX, kRowY - 80, 4, kBackground, "inside the frame above the row", 10, 8);
}
} // namespace
