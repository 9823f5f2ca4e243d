#include "Classes/Tests/AheadOfTimeModules.h"
#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The sprite toolkit in the real player: the test level of Content/tests/sprites (a pixel-exact region
// sprite, three batched sprites on three draw layers, a 10 fps animated sprite, state sprites and a
// sequence player under an orthographic camera of one world unit per pixel) in a bundle of its own, with
// a clock probe; captures at frame 20 and frame 50 are compared with the atlas. The stand-in phone's clock
// steps 1/32 s a displayed frame, so the clip's cells land on the same frames on any machine.
namespace
{
namespace fs = std::filesystem;

// The frame is 16-bit (5-6-5): a colour shows as its channels cut to 5, 6 and 5 bits and widened again.
bool Same(const uint8_t* frame, Rgb c)
{
    const int r = c.r >> 3, g = c.g >> 2, b = c.b >> 3;
    return frame[0] == ((r << 3) | (r >> 2)) && frame[1] == ((g << 2) | (g >> 4)) &&
           frame[2] == ((b << 3) | (b >> 2));
}

// The atlas (Content/tests/sprites/textures/Atlas.png): the ramp texel at (x, y) of its 16 x 16 cell and
// the flat cells.
Rgb RampTexel(int x, int y)
{
    return {16 * x, 16 * y, 128};
}
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
const Rgb kMagenta{255, 0, 255}, kCyan{0, 255, 255}, kWhite{255, 255, 255}, kBackground{64, 64, 64};
const Rgb kClipCells[4] = {kRed, kGreen, kBlue, kYellow};
// The clock's step per displayed frame (a binary fraction: every reading is exact).
const float kFrameStep = 0.03125f;

// The region sprite's top-left corner is at world (-150, 230): screen pixel (10, 10) from the top-left.
void ExpectRegionTexelForTexel(const FramePicture& frame, const std::string& what)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_TRUE(Same(frame.At(10 + x, 10 + y), RampTexel(x, y)))
                << what << ": region texel " << x << "," << y << " is " << Describe(frame.At(10 + x, 10 + y));
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_TRUE(Same(frame.At(9, 10 + i), kBackground)) << what << ": left of the region";
        EXPECT_TRUE(Same(frame.At(26, 10 + i), kBackground)) << what << ": right of the region";
        EXPECT_TRUE(Same(frame.At(10 + i, 26), kBackground)) << what << ": below the region";
    }
}

// Squares of 40 pixels: bottom layer (magenta) at (10, 90), middle (cyan) at (30, 110), top (white) at
// (50, 130); each covers the one below where they overlap.
void ExpectBatchedLayers(const FramePicture& frame, const std::string& what)
{
    const struct
    {
        int x, y;
        Rgb colour;
        const char* where;
    } probes[] = {
        {15, 95, kMagenta, "bottom alone"},
        {45, 100, kMagenta, "bottom alone, right"},
        {40, 120, kCyan, "middle over bottom"},
        {65, 115, kCyan, "middle alone"},
        {60, 140, kWhite, "top over middle"},
        {85, 165, kWhite, "top alone"},
        {20, 140, kBackground, "below the bottom square"},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(Same(frame.At(p.x, p.y), p.colour)) << what << ": " << p.where << " at " << p.x << ","
                                                        << p.y << " is " << Describe(frame.At(p.x, p.y));
}

double ValueAfter(const std::string& line, size_t index)
{
    std::istringstream in(line);
    std::string word;
    for (size_t i = 0; i <= index; ++i)
        in >> word;
    return std::stod(word);
}

// The cells the 10 fps clip of four cells can show at a time between low and high.
std::set<int> CellsBetween(double low, double high)
{
    std::set<int> cells;
    for (long k = long(std::floor(low * 10.0)); k <= long(std::floor(high * 10.0)); ++k)
        cells.insert(int(k % 4));
    return cells;
}

// The animated sprite's 32 x 32 quad is at (10, 250); its middle shows the cell.
int CellShown(const FramePicture& frame)
{
    for (int k = 0; k < 4; ++k)
        if (Same(frame.At(26, 266), kClipCells[k]))
            return k;
    return -1;
}

TEST(SpritesPlayer, RegionTexelsBatchedLayersAndTheAnimatedCellsShowInTheCaptures)
{
    const std::string tag = std::to_string(::getpid());
    const fs::path data = fs::temp_directory_path() / ("vantle-sprites-data-" + tag);
    const fs::path script = fs::temp_directory_path() / ("vantle-sprites-script-" + tag + ".txt");
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(fs::path(VANTLE_PLAYER_PATH).parent_path() / "Data" / "Managed", data / "Managed",
             fs::copy_options::recursive);
    fs::copy_file(VANTLE_SPRITE_PROBE_ASSEMBLY, data / "Managed" / "SpriteCaptureProbe.dll");
    CopyAheadOfTimeModule(data / "Managed" / "SpriteCaptureProbe.dll");
    const CommandResult built = RunCommand(std::string(VANTLE_CONTENT_PATH) + " " + VANTLE_CONTENT_DIR + " " +
                                           data.string() + " --project tests/sprites/project.json");
    ASSERT_EQ(0, built.status) << built.output;

    // A touch in each captured frame makes the probe read the clock around that frame's sprite pass.
    std::ofstream(script) << "20 touch-began 1 300 470\n"
                             "20 capture sprites-0\n"
                             "21 touch-ended 1\n"
                             "50 touch-began 1 300 470\n"
                             "50 capture sprites-1\n"
                             "51 touch-ended 1\n";
    FramePicture first, later;
    const CommandResult run = RunPlayerInOwnBundle(
        "sprites",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 54\n"
        "frameClock = 0.03125\ninputScript = " +
            script.string() + "\n",
        data,
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "sprites-0.png", first));
            EXPECT_TRUE(ReadFramePNG(documents / "sprites-1.png", later));
            // Left with the test's output, for a person to look at.
            KeepCaptures(bundle, {"sprites-0.png", "sprites-1.png"});
        });
    fs::remove(script);
    fs::remove_all(data);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(320, first.width);
    ASSERT_EQ(480, later.height);

    ExpectRegionTexelForTexel(first, "sprites-0");
    ExpectRegionTexelForTexel(later, "sprites-1");
    ExpectBatchedLayers(first, "sprites-0");
    ExpectBatchedLayers(later, "sprites-1");

    const std::vector<std::string> start = LinesAfterPrefix(run.output, "SpriteClock: start ");
    const std::vector<std::string> before = LinesAfterPrefix(run.output, "SpriteClock: before ");
    const std::vector<std::string> after = LinesAfterPrefix(run.output, "SpriteClock: after ");
    ASSERT_EQ(1u, start.size()) << run.output;
    ASSERT_EQ(2u, before.size()) << run.output;
    ASSERT_EQ(2u, after.size()) << run.output;
    const double started0 = ValueAfter(start[0], 0), started1 = ValueAfter(start[0], 1);
    const FramePicture* captures[2] = {&first, &later};
    for (int i = 0; i < 2; ++i)
    {
        // The clip's clock starts within the probe's start readings; the captured frame was rendered in the
        // touched frame or the one before it.
        const double low = std::stod(before[i]) - started1, high = std::stod(after[i]) - started0;
        const std::set<int> cells = CellsBetween(low, high);
        ASSERT_LT(cells.size(), 4u) << "the frame's clock readings are too far apart to tell the cell"
                                    << run.output;
        const int shown = CellShown(*captures[i]);
        EXPECT_TRUE(cells.count(shown) == 1)
            << "capture " << i << " shows cell " << shown << " (" << Describe(captures[i]->At(26, 266))
            << ") after " << low << " to " << high << " s";
    }
    // Thirty frames apart on the frame clock, whatever the machine's load.
    EXPECT_NEAR(std::stod(before[1]) - std::stod(before[0]), 30 * double(kFrameStep), 1e-6)
        << "the second capture is thirty frames later";
}
} // namespace
