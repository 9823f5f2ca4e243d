#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The list rows in the real player: the rows level of Content/tests/rows at 960 x 640 (200 pixels a unit)
// shows three label-picture rows of the shipped prefab side by side in a paged list, 1.5 units apart with
// the middle one current, each 1.4 x 1.0 units around y -0.2 (pixel row 360). A row's middle is 1.24 units
// wide between two caps; its picture, the interface art's car picture at 128 x 128 pixels, sits 0.07 above
// the row's centre. The input script holds row 1 and captures it, lets go (a click), taps row 2 (which the
// rig locks; the tap also pages the list to it, so it is the middle row after), and captures the rows 0.55 s
// later, after the locked row's 0.5 s fade.
namespace
{
namespace fs = std::filesystem;

// The style's colours: a row's normal middle ("surface"), its pressed middle ("cardHigh"), and the car
// picture's body ("textDim").
const Rgb kNormal{21, 26, 35}, kPressed{35, 42, 55}, kBody{90, 99, 116};

// The rows' centres in pixels; the middles' sample points lie 100 pixels right of them, beside the picture.
const int kRowX[3] = {180, 480, 780};
const int kRowY = 360, kPictureY = 346;

// Points (the screen scale is 2); the frame clock is 0.05 s.
std::string InputScript()
{
    return "30 touch-began 0 240 200\n"
           "36 capture rows-held\n"
           "38 touch-ended 0\n"
           "50 touch-began 0 390 200\n"
           "53 touch-ended 0\n"
           "64 capture rows-locked\n";
}

class ListRowsPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path script =
            fs::temp_directory_path() / ("vantle-list-rows-script-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(script) << InputScript();
        run = new CommandResult(RunPlayerInOwnBundle(
            "list-rows",
            "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 70\n"
            "frameClock = 0.05\ninputScript = " +
                script.string() + "\n",
            fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
            [](const fs::path& bundle)
            {
                const fs::path documents = bundle / "Sandbox" / "Documents";
                read = ReadFramePNG(documents / "rows-held.png", held) &&
                       ReadFramePNG(documents / "rows-locked.png", locked);
                KeepCaptures(bundle, {"rows-held.png", "rows-locked.png"});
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
        ASSERT_TRUE(read) << "the two captures";
        ASSERT_EQ(960, held.width);
        ASSERT_EQ(640, held.height);
    }

    static CommandResult* run;
    static bool read;
    static FramePicture held, locked;
};

CommandResult* ListRowsPlayer::run = nullptr;
bool ListRowsPlayer::read = false;
FramePicture ListRowsPlayer::held, ListRowsPlayer::locked;

TEST_F(ListRowsPlayer, TheHeldRowLooksPressedAndTheLockedRowsPictureIsAQuarterBright)
{
    EXPECT_EQ((std::vector<std::string>{"8"}), LinesAfterPrefix(run->output, "rows shown "));
    EXPECT_EQ((std::vector<std::string>{"Club 1", "Pro 2"}), LinesAfterPrefix(run->output, "rows click "))
        << "the release of the held row and the tap each click once";

    // Held: row 1's middle in the pressed look, rows 0 and 2 in the normal one.
    ExpectSquare(held, kRowX[1] + 100, kRowY, 6, kPressed, "rows-held: row 1's middle");
    ExpectSquare(held, kRowX[0] + 100, kRowY, 6, kNormal, "rows-held: row 0's middle");
    ExpectSquare(held, kRowX[2] + 100, kRowY, 6, kNormal, "rows-held: row 2's middle");
    ExpectSquare(held, kRowX[0], kPictureY, 4, kBody, "rows-held: row 0's picture at full brightness");

    // Locked, row 2 now in the middle: its picture at a quarter of the brightness row 1's shows, the row itself
    // still drawn (it keeps the look it had when the lock came, as a locked row's look does not change).
    ExpectSquare(locked, kRowX[0], kPictureY, 4, kBody, "rows-locked: row 1's picture, let go");
    const Rgb quarter{kBody.r / 4, kBody.g / 4, kBody.b / 4};
    ExpectSquare(locked, kRowX[1], kPictureY, 4, quarter, "rows-locked: row 2's picture", 6, 4);
    ExpectSquare(locked, kRowX[1] + 100, kRowY, 6, kPressed, "rows-locked: row 2's middle");
    ExpectSquare(locked, kRowX[0] + 100, kRowY, 6, kNormal, "rows-locked: row 1's middle, let go");
}
} // namespace
