#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The developer menu (43) in the real player (Debug), as ./run plays it (support/play.sh, the default phone at
// 960 x 640 pixels, a frame clock of 0.05 s), on the test bundle dev-menu: the shipped game with the menu where
// the start-up opens the sign-in screen, since no Part says how the menu is reached. The input script (points;
// the screen scale is 2) captures the first page, taps its first entry (+500000 cash), captures two seconds
// later, swipes the pager to the left and captures the second page. The career saved after the grant holds
// 500000 more cash.
namespace
{
namespace fs = std::filesystem;

// The style's button face, the page dots' lit and unlit colours and the screen's background.
const Rgb kButton{74, 81, 99}, kDotLit{41, 195, 255}, kDotDim{255, 255, 255};

struct DevMenuRun
{
    CommandResult run;
    FramePicture page1, granted, page2;
    bool read = false;
    std::string save;
    std::string requests;
};

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// One run of the player on the dev-menu bundle with the input lines; the captures named are read in order.
DevMenuRun RunMenu(const std::string& name, const std::string& lines, int frames,
                   const std::vector<std::string>& captures)
{
    DevMenuRun result;
    const fs::path root = fs::temp_directory_path() / ("vantle-" + name + "-" + std::to_string(::getpid()));
    const fs::path bundle = CopyBundle(root, VANTLE_BUNDLE_DIR, VANTLE_PLAYER_PATH, true);
    const fs::path script = root / "script.txt";
    std::ofstream(script) << lines;
    result.run = PlayWithScript(bundle, script, "--frames " + std::to_string(frames));
    const fs::path documents = bundle / "Sandbox" / "Documents";
    FramePicture* pictures[] = {&result.page1, &result.granted, &result.page2};
    result.read = true;
    for (size_t i = 0; i < captures.size() && i < 3; ++i)
        result.read = ReadFramePNG(documents / (captures[i] + ".png"), *pictures[i]) && result.read;
    std::vector<std::string> files;
    for (const std::string& capture : captures)
        files.push_back(capture + ".png");
    KeepCaptures(bundle, files);
    result.save = DumpSaves(bundle);
    std::ifstream requests(root / "service-simulator" / "requests.jsonl");
    result.requests.assign(std::istreambuf_iterator<char>(requests), std::istreambuf_iterator<char>());
    fs::remove_all(root);
    return result;
}

const DevMenuRun& DevMenuRunOnce()
{
    static DevMenuRun* run = nullptr;
    if (run != nullptr)
        return *run;
    std::ostringstream out;
    out << "200 capture devmenu-page1\n"
           "205 touch-began 0 100 88\n207 touch-ended 0\n" // the first entry: +500000 cash
           "247 capture devmenu-granted\n"                 // two seconds later
           "255 touch-began 0 400 250\n";                  // a swipe to the left across the page
    for (int i = 1; i <= 12; ++i)
        out << 255 + i << " touch-moved 0 " << 400 - 18 * i << " 250\n";
    out << "268 touch-ended 0\n"
           "310 capture devmenu-page2\n";
    run = new DevMenuRun(RunMenu("devmenu", out.str(), 320, {"devmenu-page1", "devmenu-granted", "devmenu-page2"}));
    return *run;
}

// The grant, then RESET CAREER: a fresh career is saved, the account asked for again, the game restarted
// as a new career (reason 2) back on the menu.
const DevMenuRun& ResetRunOnce()
{
    static DevMenuRun* run = nullptr;
    if (run != nullptr)
        return *run;
    run = new DevMenuRun(RunMenu("devmenu-reset",
                                 "205 touch-began 0 100 88\n207 touch-ended 0\n"   // +500000 cash
                                 "250 touch-began 0 380 88\n252 touch-ended 0\n"  // RESET CAREER
                                 "500 capture devmenu-reset\n",
                                 510, {"devmenu-reset"}));
    return *run;
}

// The six dots along the bottom, 24 pixels apart about the middle; the lit one is the current page.
int LitDot(const FramePicture& frame)
{
    int lit = -1;
    for (int i = 0; i < 6; ++i)
    {
        const int x = 420 + 24 * i;
        if (Near(frame.At(x, 604), kDotLit, 40, 40))
        {
            if (lit != -1)
                return -2;
            lit = i;
        }
        else if (!Near(frame.At(x, 604), kDotDim, 40, 40))
            return -3;
    }
    return lit;
}

TEST(DevMenuPlayer, NineEntriesOnPageOneTheGrantIsSavedAndASwipeTurnsThePage)
{
    const DevMenuRun& r = DevMenuRunOnce();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    ASSERT_EQ(960, r.page1.width);
    ASSERT_EQ(640, r.page1.height);
    for (const char* fault : {"Exception", "NullReference", "no screen prefab", "no button prefab", "no button for entry"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    // Nine entry buttons in three rows of three below the header band, the first of six dots lit.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            ExpectSquare(r.page1, 85 + 280 * column, 175 + 160 * row, 2, kButton,
                         "entry button " + std::to_string(row * 3 + column), 12, 12);
            // The buttons stand apart: the gap right of each is not a button's face.
            EXPECT_FALSE(Near(r.page1.At(340 + 280 * column, 175 + 160 * row), kButton, 12, 12))
                << Describe(r.page1.At(340 + 280 * column, 175 + 160 * row));
        }
    EXPECT_EQ(0, LitDot(r.page1));
    EXPECT_EQ(0, LitDot(r.granted));
    // After the swipe the second page is shown and the second dot lit.
    EXPECT_EQ(1, LitDot(r.page2));
    // The saved career holds the grant: a fresh career earned nothing before it.
    EXPECT_NE(std::string::npos, r.save.find("PrimaryEarned = 500000\n")) << r.save;
    EXPECT_NE(std::string::npos, r.save.find("PrimarySpent = 0\n")) << r.save;
}
TEST(DevMenuPlayer, ResetCareerSavesAFreshCareerAsksForTheAccountAgainAndRestartsAsANewCareer)
{
    const DevMenuRun& r = ResetRunOnce();
    const DevMenuRun& plain = DevMenuRunOnce();
    ASSERT_EQ(0, r.run.status) << r.run.output;
    ASSERT_TRUE(r.read) << r.run.output;
    for (const char* fault : {"Exception", "NullReference", "the fresh career was not written"})
        EXPECT_EQ(std::string::npos, r.run.output.find(fault)) << fault << "\n" << r.run.output;
    EXPECT_NE(std::string::npos, r.run.output.find("GameReset: reset with reason 2")) << r.run.output;
    // The account is asked for once more than in the run without the reset.
    EXPECT_GT(CountOf(r.requests, "\"/account/\""), CountOf(plain.requests, "\"/account/\"")) << r.requests;
    // That request asks for the server's values over the device's (the account manager's reset flag).
    EXPECT_EQ(1u, CountOf(r.requests, "[\"restore\",")) << r.requests;
    EXPECT_EQ(0u, CountOf(plain.requests, "[\"restore\",")) << plain.requests;
    // The saved career is the fresh one: the grant before the reset is gone.
    EXPECT_NE(std::string::npos, r.save.find("PrimaryEarned = 0\n")) << r.save;
    EXPECT_EQ(std::string::npos, r.save.find("PrimaryEarned = 500000")) << r.save;
    // The game is back on the menu's first page.
    EXPECT_EQ(0, LitDot(r.page1));
}
} // namespace
