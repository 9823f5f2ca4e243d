#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The tier finale (46) in the real player (Debug), as ./run plays it (support/play.sh, the default phone at
// 960 x 640 pixels, a frame clock of 0.05 s), on the test bundle dev-menu: the shipped game opening on the
// developer menu. In the shipped game the finale follows the presentation once the last race of a tier's
// ladder is won, a road that needs the race's return to the menus; here the menu's TIER FINALE entry opens
// it. The input script (points; the screen scale is 2) turns the menu to its third page, taps the entry,
// captures finale-bars while the bars slide in after the labels' fade, and finale-revealed once the reveal
// has ended.
namespace
{
namespace fs = std::filesystem;

// The panel's background, tier 1's colour on the first bar, the highlight over it, the title's and the
// figure's texts, the second bar.
const Rgb kPanel{24, 36, 49}, kTierOneBar{206, 0, 0}, kHighlight{231, 97, 24}, kTitle{255, 223, 156},
    kFigure{255, 199, 57}, kSecondBar{33, 40, 49};

struct FinaleRun
{
    CommandResult run;
    FramePicture bars, revealed;
    bool read = false;
};

int CountNear(const FramePicture& frame, int x0, int y0, int x1, int y1, Rgb colour)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(frame.At(x, y), colour, 16, 16))
                ++n;
    return n;
}

// A swipe to the left across the menu's page, from the frame on.
void SwipePage(std::ostream& out, int frame)
{
    out << frame << " touch-began 0 400 250\n";
    for (int i = 1; i <= 12; ++i)
        out << frame + i << " touch-moved 0 " << 400 - 18 * i << " 250\n";
    out << frame + 13 << " touch-ended 0\n";
}

const FinaleRun& FinaleRunOnce()
{
    static FinaleRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new FinaleRun;
    const fs::path root = fs::temp_directory_path() / ("vantle-finale-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, VANTLE_PLAYER_PATH, true);
    const fs::path script = root / "finale.txt";
    {
        std::ofstream out(script);
        SwipePage(out, 205);
        SwipePage(out, 260);
        out << "320 touch-began 0 100 88\n322 touch-ended 0\n" // TIER FINALE, the third page's first entry
               "340 capture finale-bars\n"
               "480 capture finale-revealed\n";
    }
    run->run = PlayWithScript(bundle, script, "--frames 490");
    const fs::path documents = bundle / "Sandbox" / "Documents";
    run->read = ReadFramePNG(documents / "finale-bars.png", run->bars) &&
                ReadFramePNG(documents / "finale-revealed.png", run->revealed);
    KeepCaptures(bundle, {"finale-bars.png", "finale-revealed.png"});
    fs::remove_all(root);
    return *run;
}

TEST(TierFinalePlayer, TheBarsSlideInInTheTiersColourAndTheRevealEndsOnTheTitleAndFigure)
{
    const FinaleRun& r = FinaleRunOnce();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    ASSERT_EQ(960, r.bars.width);
    ASSERT_EQ(640, r.bars.height);
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "no marker prefab"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    // The bars on their way: the first from the left in tier 1's colour, not yet at the middle; no title yet.
    ExpectSquare(r.bars, 100, 290, 6, kTierOneBar, "the first bar coming in", 12, 12);
    ExpectSquare(r.bars, 480, 290, 6, kPanel, "the middle before the bars arrive");
    EXPECT_EQ(0, CountNear(r.bars, 340, 278, 620, 304, kTitle)) << "no title while the bars move";
    // The reveal's end: the first bar in place under its highlight from end to end, the title on it, the
    // figure on the second bar below.
    ExpectSquare(r.revealed, 250, 300, 4, kHighlight, "the highlight over the first bar's left", 12, 12);
    ExpectSquare(r.revealed, 700, 300, 4, kHighlight, "the highlight over the first bar's right", 12, 12);
    ExpectSquare(r.revealed, 300, 362, 3, kSecondBar, "the second bar", 12, 12);
    EXPECT_GT(CountNear(r.revealed, 340, 278, 620, 304, kTitle), 1000) << "the tier's title";
    EXPECT_GT(CountNear(r.revealed, 455, 352, 505, 372, kFigure), 100) << "the tier's figure";
}
} // namespace
