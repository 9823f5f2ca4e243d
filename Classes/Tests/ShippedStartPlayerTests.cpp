#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

// The shipped player's start as a player meets it: the log of 600 frames on the shipped bundle with a fresh
// sandbox, and a tap through the UI manager that the start-up creates.
namespace
{
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line with every run of digits as one '#', so that a line naming a frame, a time or a count is one
// line however often it is written.
std::string Shape(const std::string& line)
{
    std::string shape;
    for (char c : line)
        if (c < '0' || c > '9')
            shape += c;
        else if (shape.empty() || shape.back() != '#')
            shape += '#';
    return shape;
}

bool Blank(const std::string& line)
{
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// The player in a bundle of its own: a copy of the executable, of a Data folder and of the shipped build
// settings, with a fresh sandbox and the given device; inspect sees the bundle after the run.
CommandResult RunBundle(const std::string& name, const std::string& device, const fs::path& data,
                        const std::function<void(const fs::path&)>& inspect = {})
{
    const fs::path bundle = fs::temp_directory_path() / ("vantle-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(data, bundle / "Data", fs::copy_options::recursive);
    const fs::path settings = fs::path(VANTLE_SHIPPED_BUNDLE_DIR) / "BuildConfiguration.txt";
    if (fs::exists(settings))
        fs::copy_file(settings, bundle / "BuildConfiguration.txt");
    std::ofstream(bundle / "Device.txt") << device;
    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    if (inspect)
        inspect(bundle);
    fs::remove_all(bundle);
    return run;
}

TEST(ShippedStartPlayer, TheLogOfTheStartHoldsNoRepeatedLineAndNoFixedFault)
{
    const fs::path shipped = VANTLE_SHIPPED_BUNDLE_DIR;
    const CommandResult run = RunBundle("shipped-log", ReadText(shipped / "Device.txt"), shipped / "Data");
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("-> ran 600 frames")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("GameRoot: start-up complete (57 steps)")) << run.output;

    for (const char* fault :
         {"Transform component could not be found on game object", "marshalling bool as native type",
          "is currently not supported", "A second UIManager woke"})
        EXPECT_EQ(std::string::npos, run.output.find(fault)) << fault << "\n" << run.output;

    // No line is written every frame: 600 frames allow a line at most 30 times.
    std::map<std::string, int> counts;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (!Blank(line) && line.rfind("(Filename: ", 0) != 0)
            ++counts[Shape(line)];
    for (const auto& [shape, count] : counts)
        EXPECT_LE(count, 30) << "written " << count << " times: " << shape;
}

// The shipped start-up on the shipped levels, whose menu level holds a push button on the UI layer at the
// centre (1 x 0.5 units: magenta, blue while pressed) on the shipped device's 640 x 960 pixels, 300 a unit.
// The UI manager comes from the start-up's prefab before the menu level loads, and the UI camera draws the UI
// layer. The input script captures the button, presses it, captures it held, lifts the finger and captures it
// again.
TEST(ShippedStartPlayer, ATapReachesAControlThroughTheStartUpsUIManager)
{
    const Rgb kUp{255, 0, 255}, kPressed{0, 0, 160};
    const fs::path script =
        fs::temp_directory_path() / ("vantle-shipped-tap-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "560 capture tap-before\n565 touch-began 0 160 240\n580 capture tap-held\n"
                             "585 touch-ended 0\n595 capture tap-after\n";
    FramePicture before, held, after;
    const CommandResult run = RunBundle(
        "shipped-tap",
        "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 2\nframeCount = 600\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "tap-before.png", before));
            EXPECT_TRUE(ReadFramePNG(documents / "tap-held.png", held));
            EXPECT_TRUE(ReadFramePNG(documents / "tap-after.png", after));
            std::error_code code;
            fs::create_directories("captures", code);
            for (const char* name : {"tap-before.png", "tap-held.png", "tap-after.png"})
                fs::copy_file(documents / name, fs::path("captures") / name,
                              fs::copy_options::overwrite_existing, code);
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_NE(std::string::npos, run.output.find("GameModeState: level MenuScene loaded")) << run.output;
    ASSERT_EQ(640, held.width);
    ASSERT_EQ(960, held.height);
    ExpectSquare(before, 320, 480, 60, kUp, "before the press: the button");
    ExpectSquare(held, 320, 480, 60, kPressed, "while held: the button");
    ExpectSquare(after, 320, 480, 60, kUp, "after the lift: the button");
}
} // namespace
