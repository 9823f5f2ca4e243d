#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The stats panel (11) in the real player on the shipped bundle against the simulator, on the default phone
// at 640 x 960 pixels with a frame clock of 0.05 s: the start's message is closed, the sign-in screen's first
// row (Stats, points 160,230) is tapped and the panel is captured. The tap reaches the row, not the showroom
// behind it (no close-up screen 20 is asked for).
namespace
{
namespace fs = std::filesystem;

// The style's colours: the panel's surface and the sign-in row's card.
const Rgb kSurfaceHigh{31, 37, 49};

struct PanelsRun
{
    CommandResult run;
    FramePicture signIn, stats;
    bool read = false;
};

size_t CountLines(const std::string& output, const std::string& text)
{
    size_t count = 0, at = 0;
    while ((at = output.find(text, at)) != std::string::npos)
    {
        ++count;
        at += text.size();
    }
    return count;
}

const PanelsRun& PanelsPlay()
{
    static PanelsRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new PanelsRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-panels-" + std::to_string(::getpid()));
    const fs::path bundle = root / "bundle";
    fs::remove_all(root);
    fs::create_directories(bundle);
    fs::copy_file(fs::path(VANTLE_BUNDLE_DIR) / "vantle-player", bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    const fs::path script = root / "panels.txt";
    std::ofstream(script) << "170 touch-began 0 85 342\n"
                             "173 touch-ended 0\n"
                             "200 capture panels-signin\n"
                             "210 touch-began 0 160 230\n"
                             "213 touch-ended 0\n"
                             "250 capture panels-stats\n";
    std::ofstream device(bundle / "Device.txt");
    device << std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Classes/Device.txt").rdbuf()
           << "\nframeClock = 0.05\ninputScript = " << script.string() << "\n";
    device.close();
    run->run = RunCommand("VANTLE_BUILD_DIR='" + std::string(VANTLE_BUILD_DIR) + "' VANTLE_PLAY_BUNDLE='" +
                          bundle.string() + "' '" + VANTLE_SOURCE_DIR + "/support/play.sh' --frames 260 2>&1");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    run->read = ReadFramePNG(documents / "panels-signin.png", run->signIn) &&
                ReadFramePNG(documents / "panels-stats.png", run->stats);
    KeepCaptures(bundle, {"panels-signin.png", "panels-stats.png"});
    fs::remove_all(root);
    return *run;
}

TEST(PanelsPlayer, TheSignInScreensStatsRowOpensTheStatsPanelInTheShippedGame)
{
    const PanelsRun& run = PanelsPlay();
    ASSERT_EQ(0, run.run.status) << run.run.output;
    ASSERT_TRUE(run.read) << run.run.output;
    ASSERT_EQ(640, run.stats.width);
    ASSERT_EQ(960, run.stats.height);
    EXPECT_EQ(1u, CountLines(run.run.output, "SocialSignInScreen: sign-in screen shown")) << run.run.output;
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "StatsPanel: no current"})
        EXPECT_EQ(0u, CountLines(run.run.output, fault)) << fault << "\n" << run.run.output;
    // The panel's surface below its last row, where the sign-in screen showed its list's first row's card.
    EXPECT_FALSE(Near(run.signIn.At(600, 700), kSurfaceHigh, 4, 2)) << Describe(run.signIn.At(600, 700));
    ExpectSquare(run.stats, 600, 700, 6, kSurfaceHigh, "the stats panel's surface");
    ExpectSquare(run.stats, 40, 300, 6, kSurfaceHigh, "the panel's left side");
}
} // namespace
