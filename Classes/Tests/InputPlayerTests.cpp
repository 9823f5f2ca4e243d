/*
 * Builds a throwaway player bundle in the temp folder, runs it once and checks the touch phases,
 * positions and frame order found in its printed log.
 */
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The real player in a bundle of its own on the touches test bundle: an input script taps the screen and
// the level's script logs what Input.touches holds in each frame.
namespace
{
namespace fs = std::filesystem;

// Keeps each report from its marker up to " (Filename"; where that suffix is absent, the count
// stays huge and substr takes the rest of the line.
std::vector<std::string> ReportLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t at = line.find("TouchReport frame ");
        if (at != std::string::npos)
            lines.push_back(line.substr(at, line.find(" (Filename") - at));
    }
    return lines;
}

// Expects a line that starts with the marker, as ReportLines returns it; stoi stops at the first
// non-digit and throws if no number follows.
int FrameOf(const std::string& line)
{
    return std::stoi(line.substr(std::string("TouchReport frame ").size()));
}

TEST(InputPlayer, ATapIsBeganInOneFrameAndEndedInTheNext)
{
    const fs::path bundle = fs::temp_directory_path() / ("vantle-input-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // player starts.
    std::ofstream(bundle / "Device.txt") << "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\n"
                                            "screenScale = 1\nframeCount = 10\n"
                                            "frameClock = 0.0166667\ninputScript = input.txt\n";
    std::ofstream(bundle / "input.txt") << "# a tap at (100, 80) points\n4 tap 0 100 80\n";

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    // Removed before the checks, since a failed ASSERT returns early; the output is already held
    // in run.
    fs::remove_all(bundle);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = ReportLines(run.output);
    // Fatal, because both lines are indexed below.
    ASSERT_EQ(lines.size(), 2u) << run.output;
    // Script points count y from the top, the touch from the bottom: 480 - 80 = 400.
    EXPECT_NE(lines[0].find(": finger 0 Began at 100,400"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(": finger 0 Ended at 100,400"), std::string::npos) << lines[1];
    EXPECT_EQ(FrameOf(lines[1]), FrameOf(lines[0]) + 1);
}
} // namespace
