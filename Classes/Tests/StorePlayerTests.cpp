#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The store in the real player, as ./run plays it (support/play.sh, the default phone at 640 x 960 pixels, a
// frame clock of 0.05 s), on the test bundle store-road: the shipped game with the store entry (29) where the
// start-up opens the sign-in screen, until the garage that opens the store is built. Against the service
// simulator, whose store sells support/store.txt's products, the input script taps BUY GOLD on the store entry
// (points; the screen scale is 2), which opens the store (12) on its gold packs, then the first pack's price
// button: the purchase goes to the simulator and completes, and the store's pop-up names the pack.
namespace
{
namespace fs = std::filesystem;

// The style's colours: the pop-up window's frame and face, and its accent (OK) button.
const Rgb kFrame{57, 69, 90}, kFace{24, 36, 49}, kAccent{231, 73, 41};

struct StoreRun
{
    CommandResult run;
    FramePicture done;
    bool read = false;
    std::string requests;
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

const StoreRun& StoreRunOnce()
{
    static StoreRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new StoreRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-store-" + std::to_string(::getpid()));
    const fs::path bundle = root / "bundle";
    fs::remove_all(root);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    std::error_code code;
    fs::copy_file(fs::path(VANTLE_BUNDLE_DIR) / "BuildConfiguration.txt", bundle / "BuildConfiguration.txt", code);
    const fs::path script = root / "script.txt";
    std::ofstream(script) << "180 touch-began 0 100 435\n"
                             "183 touch-ended 0\n"
                             "240 touch-began 0 75 470\n"
                             "243 touch-ended 0\n"
                             "300 capture store-done\n";
    std::ofstream device(bundle / "Device.txt");
    device << std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Classes/Device.txt").rdbuf()
           << "\nframeClock = 0.05\ninputScript = " << script.string() << "\n";
    device.close();
    run->run = RunCommand("VANTLE_BUILD_DIR='" + std::string(VANTLE_BUILD_DIR) + "' VANTLE_PLAY_BUNDLE='" +
                          bundle.string() + "' '" + VANTLE_SOURCE_DIR + "/support/play.sh' --frames 305 2>&1");
    run->read = ReadFramePNG(bundle / "Sandbox" / "Documents" / "store-done.png", run->done);
    KeepCaptures(bundle, {"store-done.png"});
    std::ifstream requests(root / "service-simulator" / "requests.jsonl");
    run->requests.assign(std::istreambuf_iterator<char>(requests), std::istreambuf_iterator<char>());
    fs::remove_all(root);
    return *run;
}

TEST(StorePlayer, ABoughtGoldPackCompletesAgainstTheSimulatorAndThePopUpShows)
{
    const StoreRun& run = StoreRunOnce();
    ASSERT_EQ(0, run.run.status) << run.run.output;
    ASSERT_TRUE(run.read) << run.run.output;
    ASSERT_EQ(640, run.done.width);
    ASSERT_EQ(960, run.done.height);
    for (const char* fault : {"Exception", "NullReference", "PopupManager: no window prefab", "has no picture"})
        EXPECT_EQ(0u, CountLines(run.run.output, fault)) << fault << "\n" << run.run.output;
    // The purchase went to the simulator's store with the first gold pack's id.
    EXPECT_NE(std::string::npos, run.requests.find("/store/purchase")) << run.requests;
    EXPECT_NE(std::string::npos, run.requests.find("com.vantle.player.secondary_pack_small")) << run.requests;
    // The completion pop-up: its frame at the sides, its face in the middle and the OK button under it.
    ExpectSquare(run.done, 140, 520, 2, kFrame, "the pop-up's left frame", 12, 12);
    ExpectSquare(run.done, 500, 520, 2, kFrame, "the pop-up's right frame", 12, 12);
    ExpectSquare(run.done, 320, 400, 4, kFace, "the pop-up's face", 12, 12);
    ExpectSquare(run.done, 230, 700, 3, kAccent, "the OK button left of its label", 12, 12);
    ExpectSquare(run.done, 410, 700, 3, kAccent, "the OK button right of its label", 12, 12);
}
} // namespace
