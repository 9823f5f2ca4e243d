#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

// The camera demo (Content/tests/cameras: a lit cube, a spline, a follow shot along it for 5 s and then a
// fixed shot, played on start) in the real player. Two captures during the follow shot and one after the
// hand-over show the cube's centre where a camera at the baked spline's point for the shot's clock at that
// frame (and at the fixed shot) projects it, within 2 pixels. The demo's report logs the shot and its clock
// in each frame in which a touch begins; the input script touches at each capture.
namespace
{
namespace fs = std::filesystem;

struct Point2
{
    double x = 0, y = 0;
};

// The middle of the box of pixels that differ from the level's clear colour (the cube is alone in view).
bool FindCube(const FramePicture& frame, Point2& centre)
{
    const uint8_t* background = frame.At(0, 0);
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                    std::abs(p[2] - background[2]) >
                24)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < left)
        return false;
    centre.x = (left + right + 1) * 0.5;
    centre.y = (top + bottom + 1) * 0.5;
    return true;
}

struct DemoFrame
{
    int shot = -1;
    std::string clock;
};

// "-> camera-demo frame F shot S clock C previous shot S' clock C'": the frame of the touch.
std::vector<DemoFrame> DemoFrames(const std::string& output)
{
    std::vector<DemoFrame> frames;
    const std::regex line(R"re(-> camera-demo frame \d+ shot (\d+) clock (\S+) previous)re");
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);)
    {
        std::smatch match;
        if (std::regex_search(text, match, line))
            frames.push_back({std::stoi(match[1]), match[2]});
    }
    return frames;
}

std::map<std::string, Point2> Expectations(int width, int height,
                                           const std::vector<std::pair<std::string, std::string>>& clocks)
{
    std::string command = std::string(VANTLE_ENGINE_HOST_PATH) + " --data " + VANTLE_TEST_BUNDLE_DIR +
                          "/Data --graphics " + VANTLE_CAMERA_EXPECTATIONS_PATH + " " +
                          std::to_string(width) + " " + std::to_string(height);
    for (const auto& c : clocks)
        command += " " + c.first + " " + c.second;
    const CommandResult run = RunCommand(command);
    EXPECT_EQ(0, run.status) << run.output;
    std::map<std::string, Point2> expected;
    const std::regex line(R"re(-> expect (\S+) (\S+) (\S+))re");
    std::istringstream in(run.output);
    for (std::string text; std::getline(in, text);)
    {
        std::smatch match;
        if (std::regex_search(text, match, line))
            expected[match[1]] = {std::stod(match[2]), std::stod(match[3])};
    }
    return expected;
}
} // namespace

TEST(CamerasPlayer, TheCubeShowsWhereTheFollowedSplineAndTheFixedShotProjectIt)
{
    const char* names[3] = {"cameras-follow-1", "cameras-follow-2", "cameras-fixed"};
    const int frames[3] = {15, 35, 200};
    const fs::path script =
        fs::temp_directory_path() / ("vantle-cameras-script-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (int i = 0; i < 3; ++i)
            out << frames[i] << " touch-began 1 10 10\n"
                << frames[i] << " capture " << names[i] << "\n"
                << frames[i] + 1 << " touch-ended 1\n";
    }
    FramePicture captures[3];
    const CommandResult run = RunPlayerInOwnBundle(
        "cameras",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 1\nframeCount = 205\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            std::vector<std::string> files;
            for (int i = 0; i < 3; ++i)
            {
                files.push_back(std::string(names[i]) + ".png");
                EXPECT_TRUE(ReadFramePNG(documents / files[i], captures[i])) << files[i];
            }
            KeepCaptures(bundle, files);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;

    const std::vector<DemoFrame> demo = DemoFrames(run.output);
    ASSERT_EQ(3u, demo.size()) << run.output;
    EXPECT_EQ(0, demo[0].shot) << "the first capture is in the follow shot";
    EXPECT_EQ(0, demo[1].shot) << "the second capture is in the follow shot";
    EXPECT_EQ(1, demo[2].shot) << "the last capture is after the hand-over to the fixed shot";
    EXPECT_NE(demo[0].clock, demo[1].clock);
    ASSERT_GT(captures[0].width, 0);
    const std::map<std::string, Point2> expected =
        Expectations(captures[0].width, captures[0].height,
                     {{names[0], demo[0].clock}, {names[1], demo[1].clock}, {names[2], "fixed"}});
    for (int i = 0; i < 3; ++i)
    {
        Point2 found;
        ASSERT_TRUE(FindCube(captures[i], found)) << names[i] << ": no cube in view";
        ASSERT_EQ(1u, expected.count(names[i])) << names[i];
        const Point2 want = expected.at(names[i]);
        std::printf("%s: the cube's centre at %.1f, %.1f; projected at %.2f, %.2f\n", names[i], found.x,
                    found.y, want.x, want.y);
        EXPECT_NEAR(want.x, found.x, 2.0) << names[i] << ": the cube's centre across";
        EXPECT_NEAR(want.y, found.y, 2.0) << names[i] << ": the cube's centre down";
    }
}
