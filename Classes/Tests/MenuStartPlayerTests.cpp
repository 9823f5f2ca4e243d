#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The menus' start on the first road (Classes/Roads/README.md): the real player on the shipped bundle from a
// fresh sandbox, as ./run plays it (support/play.sh, the default phone at 960 x 640 pixels, a frame clock of
// 0.05 s): against the service simulator the home screen (27) shows the splash over the start-up's loading, then
// the sign-in screen (28), on whose first showing the account's message from the team (id 7, limit 1, an https
// link) opens in the message window with Close and Open. The road captures the splash and the message, taps Close
// (points; the screen scale is 2) and captures the sign-in screen. The career then holds the message's id and
// one showing. A second run, offline on the same device from the sandbox the road left, shows the sign-in screen
// again without the message: its one showing is used up.
namespace
{
namespace fs = std::filesystem;

// The style's colours: the splash's orange band, the window's accent (Open) button and its plain (Close) one.
const Rgb kBand{255, 77, 41}, kAccent{231, 69, 41}, kPlain{41, 48, 66};

struct MenuRun
{
    explicit MenuRun(const KeptRoad& kept) : road(kept) {}
    const KeptRoad& road;
    std::string start; // the road's log up to the first garage
    FramePicture splash, message, signIn;
    bool read = false;
    std::string save;
};

MenuRun ReadTheRoad()
{
    MenuRun runs(Road("first"));
    const KeptRoad& road = runs.road;
    runs.start = road.log.substr(0, road.log.find("-> stage sign-in and home"));
    runs.read = road.Capture("start-splash", runs.splash) && road.Capture("start-message", runs.message) &&
                road.Capture("start-signin", runs.signIn);
    runs.save = road.Saves("anon");
    return runs;
}

struct SecondStart
{
    CommandResult run;
    FramePicture signIn;
    bool read = false;
};

// The second start: offline, on the device as the road left it (its sandbox and keychain).
SecondStart PlayTheSecondStart(const KeptRoad& road)
{
    SecondStart start;
    const fs::path root = fs::temp_directory_path() / ("vantle-menu-start-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    fs::copy(road.Bundle() / "Sandbox", bundle / "Sandbox", fs::copy_options::recursive);
    std::error_code code;
    fs::copy_file(road.Bundle() / "Keychain", bundle / "Keychain", code);
    const fs::path script = root / "second.txt";
    std::ofstream(script) << "200 capture start-signin-2\n";
    start.run = PlayWithScript(bundle, script, "--offline --frames 210");
    start.read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "start-signin-2.png", start.signIn);
    KeepCaptures(bundle, {"start-signin-2.png"});
    fs::remove_all(root);
    return start;
}

TEST(MenuStart, TheHomeSplashTheServerMessageAndTheSignInScreenShowInTheShippedGame)
{
    const MenuRun runs = ReadTheRoad();
    ASSERT_TRUE(runs.road.played) << runs.road.Missing();
    ASSERT_EQ(0, runs.road.status) << runs.road.log;
    ASSERT_TRUE(runs.read) << runs.road.log;
    ASSERT_EQ(960, runs.splash.width);
    ASSERT_EQ(640, runs.splash.height);
    EXPECT_EQ(1u, CountLines(runs.start, "Service simulator: https://127.0.0.1:")) << runs.start;
    EXPECT_EQ(1u, CountLines(runs.start, "SplashPanel: home screen shown")) << runs.start;
    EXPECT_EQ(1u, CountLines(runs.start, "GameReset.Ready: the game is up on screen 27")) << runs.start;
    EXPECT_EQ(1u, CountLines(runs.start, "SocialSignInScreen: sign-in screen shown")) << runs.start;
    for (const char* fault : {"Exception", "NullReference", "PopupManager: no window prefab", "has no picture"})
        EXPECT_EQ(0u, CountLines(runs.start, fault)) << fault << "\n" << runs.start;
    // The splash: the overlay's orange band across the screen under the logo.
    ExpectSquare(runs.splash, 480, 440, 6, kBand, "the splash band", 12, 12);
    // The message window: Close (white label on the plain button) and Open (the accent button).
    ExpectSquare(runs.message, 640, 440, 2, kAccent, "the Open button", 12, 12);
    ExpectSquare(runs.message, 310, 440, 6, kPlain, "the Close button's face", 12, 12);
    // Closed: the accent button is gone from the sign-in screen.
    EXPECT_FALSE(Near(runs.signIn.At(640, 440), kAccent, 24, 24)) << Describe(runs.signIn.At(640, 440));
    // Above the reward label nothing of an earlier frame stays: no gold of the label or the badge in the top band
    // the 3D view leaves to the overlay, but for the currency bar's gold counter at its right end (its coin and
    // amount) and the News button's badge below it.
    int gold = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < runs.signIn.width; ++x)
        {
            if ((x >= 740 && y < 80) || (x >= 740 && x < 780 && y >= 85))
                continue;
            const uint8_t* p = runs.signIn.At(x, y);
            gold += p[0] > 200 && p[1] > 150 && p[2] < 110;
        }
    EXPECT_EQ(0, gold);
    // The showing is counted in the career: the message's id and one showing; the reward is still pending.
    EXPECT_NE(std::string::npos, runs.save.find("SavedIntE = 7")) << runs.save;
    EXPECT_NE(std::string::npos, runs.save.find("ServerMessageShows = 1")) << runs.save;
    // It is no clock offence.
    EXPECT_NE(std::string::npos, runs.save.find("SavedIntH = 0")) << runs.save;
    EXPECT_NE(std::string::npos, runs.save.find("SavedFlagC = false")) << runs.save;
}

TEST(MenuStart, ASecondStartShowsTheSignInScreenWithoutTheUsedUpMessage)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    const SecondStart second = PlayTheSecondStart(road);
    ASSERT_EQ(0, second.run.status) << second.run.output;
    ASSERT_TRUE(second.read) << second.run.output;
    EXPECT_EQ(1u, CountLines(second.run.output, "SocialSignInScreen: sign-in screen shown")) << second.run.output;
    EXPECT_EQ(0u, CountLines(second.run.output, "Exception")) << second.run.output;
    EXPECT_FALSE(Near(second.signIn.At(640, 470), kAccent, 24, 24)) << Describe(second.signIn.At(640, 470));
}
} // namespace
