#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

// A mode switch in the real player at 960 x 640: the mode test level of Content/tests/routines (a blue start
// level whose rig switches to the Paddock mode on a tap, keeping the mode state and its cover's veil across the
// level loads) is tapped; routines-cover is captured while the switch waits for its scene, routines-after once
// the switch has ended and the veil has faded.
namespace
{
namespace fs = std::filesystem;

const Rgb kVeil{204, 51, 153}, kPaddock{230, 128, 26};
constexpr int kTapFrame = 5, kCoverFrame = 7, kAfterFrame = 190;

// The frame's whole area, sampled on a grid of squares from corner to corner.
void ExpectWhole(const FramePicture& frame, Rgb c, const std::string& what)
{
    ASSERT_EQ(960, frame.width) << what;
    ASSERT_EQ(640, frame.height) << what;
    for (int y = 10; y <= 630; y += 124)
        for (int x = 10; x <= 950; x += 94)
            ExpectSquare(frame, x, y, 8, c, what);
}

// The switch's phase and level in the given frame, from the rig's lines "-> routines frame F phase P level L".
std::string StateAt(const std::string& output, int frame)
{
    const std::regex line(R"re(-> routines frame (\d+) (phase \d level \w+))re");
    std::string state;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);)
    {
        std::smatch match;
        if (std::regex_search(text, match, line) && std::stoi(match[1]) <= frame)
            state = match[2];
    }
    return state;
}

TEST(RoutinesPlayer, TheCoverVeilsTheWholeSwitchAndTheModeSceneShowsOnceItEnds)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-routines-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << kTapFrame << " tap 0 240 160\n" << kCoverFrame << " capture routines-cover\n"
                          << kAfterFrame << " capture routines-after\n";
    FramePicture cover, after;
    const CommandResult run = RunPlayerInOwnBundle(
        "routines",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 2\nframeCount = 200\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "routines-cover.png", cover));
            EXPECT_TRUE(ReadFramePNG(documents / "routines-after.png", after));
            KeepCaptures(bundle, {"routines-cover.png", "routines-after.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    // The rig logs engine frame numbers, the script counts its own: the tap's line gives the offset.
    const std::vector<std::string> taps = LinesAfterPrefix(run.output, "-> routines tap frame ");
    ASSERT_EQ(1u, taps.size()) << run.output;
    const int offset = std::stoi(taps[0]) - kTapFrame;
    const std::string during = StateAt(run.output, kCoverFrame + offset);
    EXPECT_TRUE(std::regex_match(during, std::regex("phase [1-4] level \\w+"))) << during << "\n" << run.output;
    EXPECT_EQ("phase 0 level Paddock", StateAt(run.output, kAfterFrame + offset)) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;

    ExpectWhole(cover, kVeil, "routines-cover: the veil");
    ExpectWhole(after, kPaddock, "routines-after: the Paddock scene, no veil");
}
} // namespace
