#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The store in the real player on the shipped bundle, as ./run plays it (support/play.sh, the default phone
// at 640 x 960 pixels, a frame clock of 0.05 s), against the service simulator, whose store sells
// support/store.txt's products. The input script (points; the screen scale is 2) closes the server message,
// drags the sign-in list to its play row, which opens the garage, closes the first guided prompt's pop-up
// there with OK and taps the garage's store button, which opens the store (12) on its gold packs, then the
// first pack's price button: the purchase goes to the simulator and completes, and the store's pop-up names
// the pack.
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

const StoreRun& StoreRunOnce()
{
    static StoreRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new StoreRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-store-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, VANTLE_PLAYER_PATH, true);
    const fs::path script = root / "script.txt";
    {
        std::ofstream out(script);
        WriteTheStoreRoad(out);
        out << "640 capture store-done\n";
    }
    run->run = PlayWithScript(bundle, script, "--frames 645");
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
    ASSERT_EQ(960, run.done.width);
    ASSERT_EQ(640, run.done.height);
    for (const char* fault :
         {"Exception", "NullReference", "PopupManager: no window prefab", "has no picture"})
        EXPECT_EQ(0u, CountLines(run.run.output, fault)) << fault << "\n" << run.run.output;
    // The purchase went to the simulator's store with the first gold pack's id.
    EXPECT_NE(std::string::npos, run.requests.find("/store/purchase")) << run.requests;
    EXPECT_NE(std::string::npos, run.requests.find("com.vantle.player.secondary_pack_small")) << run.requests;
    // The completion pop-up: its frame's edge down both sides, its face either side of the text and the OK
    // button under it.
    ExpectMessageWindowEdges(run.done, kFrame, {250, 350, 450}, "the pop-up");
    ExpectSquare(run.done, 300, 300, 4, kFace, "the pop-up's face left of its text", 12, 12);
    ExpectSquare(run.done, 660, 300, 4, kFace, "the pop-up's face right of its text", 12, 12);
    ExpectSquare(run.done, 420, 440, 3, kAccent, "the OK button left of its label", 12, 12);
    ExpectSquare(run.done, 540, 440, 3, kAccent, "the OK button right of its label", 12, 12);
}
} // namespace
