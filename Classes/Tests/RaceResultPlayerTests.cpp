#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/HostTextRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>

// The race result screen (40) in the real player on the finished-race test bundle (the shipped game whose
// menu level counts a lost race as run and opens the screen once the sign-in screen is up) against the
// simulator, landscape at 960 x 640 pixels with a frame clock of 0.05 s: the screen is captured once its
// count-up has ended, then "race again" (its first button, points 60,282) is tapped. The total's rectangle
// holds the total's colour and the engine host's render of the screen's total text showing the expected
// total, the save holds the rewards once and the charged entry, and the race's event bus counts one restart
// 1.5 s after the tap.
namespace
{
namespace fs = std::filesystem;

// The total's text colour (the prefab's cash green) and the result panel's face around it.
const Rgb kTotalText{140, 230, 115};

struct ResultRun
{
    CommandResult run;
    FramePicture counted;
    bool read = false;
    std::string save;
};

const ResultRun& ResultPlay()
{
    static ResultRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new ResultRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-race-result-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, VANTLE_PLAYER_PATH, true);
    const fs::path script = root / "result.txt";
    {
        std::ofstream out(script);
        out << "330 capture result-counted\n"
               "340 touch-began 0 60 282\n343 touch-ended 0\n"; // race again
    }
    run->run = PlayWithScript(bundle, script, "--frames 420");
    run->read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "result-counted.png", run->counted);
    run->save = DumpSaves(bundle);
    KeepCaptures(bundle, {"result-counted.png"});
    fs::remove_all(root);
    return *run;
}

// The first match of a pattern's group in the output, else empty.
std::string Find(const std::string& output, const std::string& pattern, int group = 1)
{
    std::smatch m;
    return std::regex_search(output, m, std::regex(pattern)) ? m[group].str() : std::string();
}

TEST(RaceResultPlayer, TheCountedTotalIsDrawnWhereTheScreenPutsIt)
{
    const ResultRun& r = ResultPlay();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    ASSERT_EQ(960, r.counted.width);
    ASSERT_EQ(640, r.counted.height);
    for (const char* fault :
         {"Exception", "NullReference", "no screen prefab", "RaceResultScreen: no current"})
        EXPECT_EQ(0u, CountLines(r.run.output, fault)) << fault << "\n" << r.run.output;
    const std::string expected = Find(r.run.output, "race-result event \\d+ total (\\S+)");
    ASSERT_FALSE(expected.empty()) << r.run.output;
    // Counted up to the total the rewards make, then its rectangle is printed.
    const std::string rect =
        Find(r.run.output, "race-result total " + std::regex_replace(expected, std::regex("[{}]"), "\\$&") +
                               " rect (\\d+ \\d+ \\d+ \\d+)");
    ASSERT_FALSE(rect.empty()) << r.run.output;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(4, std::sscanf(rect.c_str(), "%d %d %d %d", &left, &top, &right, &bottom));
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    // The total stands right of the middle in the lower half, and its glyphs carry the total's colour.
    EXPECT_GT(left, 480) << rect;
    EXPECT_GT(top, 320) << rect;
    int textPixels = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Near(r.counted.At(x, y), kTotalText, 40, 40))
                ++textPixels;
    EXPECT_GT(textPixels, (right - left) * (bottom - top) / 20) << rect;
    // The rectangle shows what the engine host draws of the screen's own total text with the expected total,
    // over the panel's face behind it.
    const PixelBox region{left, top, right, bottom};
    const Rgb face = FaceColour(r.counted, region);
    FramePicture rendered;
    std::string host;
    ASSERT_TRUE(RenderScreenText(fs::path(VANTLE_BUNDLE_DIR) / "Data", "Screen40_Prefab", "Result Total",
                                 expected, face, r.counted.width, r.counted.height, "result-counted-host",
                                 rendered, host))
        << host;
    ExpectSameText(r.counted, region, rendered, face, "the total " + expected);
}

TEST(RaceResultPlayer, RaceAgainChargesTheEntryAndRestartsOnce)
{
    const ResultRun& r = ResultPlay();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    EXPECT_EQ(1u, CountLines(r.run.output, "race-result race again pressed")) << r.run.output;
    EXPECT_EQ(1u, CountLines(r.run.output, "race-result restart 1 after ")) << r.run.output;
    EXPECT_EQ(0u, CountLines(r.run.output, "race-result restart 2")) << r.run.output;
    const std::string after = Find(r.run.output, "race-result restart 1 after ([0-9.]+) s");
    ASSERT_FALSE(after.empty()) << r.run.output;
    EXPECT_NEAR(1.5, std::stod(after), 0.11) << r.run.output;
    // The rewards once: the total is what was earned; the event's entry cost (by its kind, from the shipped
    // game data) spent once from the full allowance.
    const std::string total = Find(r.run.output, "race-result event \\d+ total \\}?(\\d+)");
    const std::string energy = Find(r.run.output, "race-result event \\d+ total \\S+ energy (\\d+)");
    const std::string cost = Find(r.run.output, "race-result event \\d+ total \\S+ energy \\d+ cost (\\d+)");
    ASSERT_FALSE(total.empty()) << r.run.output;
    ASSERT_FALSE(cost.empty()) << r.run.output;
    ASSERT_LT(0, std::stoi(cost)) << r.run.output;
    EXPECT_NE(std::string::npos, r.save.find("PrimaryEarned = " + total + "\n")) << r.save;
    EXPECT_NE(std::string::npos,
              r.save.find("Energy = " + std::to_string(std::stoi(energy) - std::stoi(cost)) + "\n"))
        << r.save;
}
} // namespace
