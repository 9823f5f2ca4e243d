#include "Platform/Device/DeviceFacts.h"
#include "Platform/Services/GameKit.h"
#include "Platform/Services/GameKitView.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace
{
// A sandbox of its own and the game services' lines of a device file.
class GameKitViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char name[] = "/tmp/vantle-gamekit-XXXXXX";
        m_Root = mkdtemp(name);
        SetSandboxRoot(m_Root + "/sandbox");
        CreateDirectoryRecursive(m_Root + "/sandbox/Library");
    }
    void TearDown() override
    {
        EraseGameKitStore();
        DeleteFileOrDirectory(m_Root);
    }

    void Use(const std::vector<std::pair<std::string, std::string>>& lines)
    {
        DeviceFacts facts;
        facts.gameServices = lines;
        SetDeviceFacts(facts);
        ResetGameKit();
    }

    static void SignIn()
    {
        GKLocalPlayer::LocalPlayer().AuthenticateWithCompletionHandler([](GKErrorRef) {});
        WaitForGameKit();
    }

    static void Report(const std::string& category, int64_t value)
    {
        GKScore score;
        score.category = category;
        score.value = value;
        score.ReportScoreWithCompletionHandler([](GKErrorRef) {});
        WaitForGameKit();
    }

    static void Earn(const std::string& id)
    {
        GKAchievement a;
        a.identifier = id;
        a.percentComplete = 100;
        a.ReportAchievementWithCompletionHandler([](GKErrorRef) {});
        WaitForGameKit();
    }

    std::string m_Root;
};

const std::vector<std::pair<std::string, std::string>> kBoards = {
    {"localPlayer", "G:1 | Me | 0 | "},
    {"player", "G:2 | Ann | "},
    {"leaderboard", "time | Quarter mile | low | hundredths"},
    {"leaderboard", "cash | Cash earned"},
    {"score", "time | G:2 | 1500 | | 2000000000"},
    {"description", "first | First Win | Won a race | Win a race | 0 | 10 | "},
    {"description", "secret | Secret | Found it | Find it | 1 | 25 | "},
    {"description", "third | Third | Done three | Do three | 0 | 5 | "},
};

// Pixels of a box (top-left origin) at least as light as the level in every channel.
int BrightPixels(const std::vector<uint8_t>& pixels, int width, int height, int x0, int y0, int x1, int y1,
                 int level = 200)
{
    int bright = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // Bottom row first.
            const uint8_t* p = &pixels[(size_t(height - 1 - y) * width + x) * 4];
            bright += p[0] > level && p[1] > level && p[2] > level;
        }
    return bright;
}
} // namespace

TEST(GameKitScores, ABoardReadsItsScoresAsTheDeviceFileSays)
{
    GKLeaderboardConfig time;
    time.hundredths = true;
    GKLeaderboardConfig plain;
    const struct
    {
        const GKLeaderboardConfig& board;
        int64_t value;
        const char* text;
    } cases[] = {
        {time, 1428, "14.28"},      {time, 5, "0.05"},     {time, 6000, "1:00.00"}, {time, 36000, "6:00.00"},
        {time, 325428, "54:14.28"}, {plain, 1449, "1449"}, {plain, -3, "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, FormatGKScore(c.board, c.value)) << c.value;
}

TEST_F(GameKitViewTest, TheLeaderboardsListTheBoardsInOrderEachBestFirstByItsOwnRule)
{
    Use(kBoards);
    SignIn();
    Report("time", 1428);
    Report("time", 1600); // slower: the board keeps the best
    Report("cash", 900);

    const GKViewContent content = ReadGKViewContent(0);
    ASSERT_EQ(2u, content.boards.size());
    const GKBoardView& time = content.boards[0];
    EXPECT_EQ("Quarter mile", time.board.title);
    ASSERT_EQ(2u, time.rows.size());
    EXPECT_EQ(1, time.rows[0].rank);
    EXPECT_EQ("Me", time.rows[0].alias);
    EXPECT_EQ("14.28", time.rows[0].score);
    EXPECT_TRUE(time.rows[0].local);
    EXPECT_EQ("Ann", time.rows[1].alias);
    EXPECT_EQ("15.00", time.rows[1].score);
    EXPECT_FALSE(time.rows[1].local);
    ASSERT_EQ(1u, content.boards[1].rows.size());
    EXPECT_EQ("900", content.boards[1].rows[0].score);

    // The loaded board ranks the same way.
    auto board = std::make_shared<GKLeaderboard>();
    board->category = "time";
    std::vector<GKScore> loaded;
    board->LoadScoresWithCompletionHandler([&](std::vector<GKScore> scores, GKErrorRef) { loaded = scores; });
    WaitForGameKit();
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ(1428, loaded[0].value);
    ASSERT_TRUE(board->localPlayerScore);
    EXPECT_EQ(1, board->localPlayerScore->rank);
}

TEST_F(GameKitViewTest, WhatARunReportedIsThereAtTheNextRunsStart)
{
    Use(kBoards);
    SignIn();
    Report("time", 1428);
    Earn("third");
    {
        const GKViewContent achievements = ReadGKViewContent(1);
        ASSERT_EQ(3u, achievements.achievements.size());
        EXPECT_EQ("Third", achievements.achievements[0].title) << "the earned one first";
        EXPECT_EQ(100.0, achievements.achievements[0].percent);
        EXPECT_EQ("Done three", achievements.achievements[0].description);
        EXPECT_EQ("First Win", achievements.achievements[1].title);
        EXPECT_EQ("Win a race", achievements.achievements[1].description);
        EXPECT_TRUE(achievements.achievements[2].hidden) << "a hidden one not earned stays hidden";
    }

    // The next run: the device file read again, the store read back from the reports file.
    std::ofstream(GetGameKitReportsPath(), std::ios::app) << "a line of another kind\n";
    Use(kBoards);
    SignIn();
    const GKViewContent boards = ReadGKViewContent(0);
    ASSERT_EQ(2u, boards.boards[0].rows.size());
    EXPECT_EQ("14.28", boards.boards[0].rows[0].score);
    EXPECT_EQ(100.0, ReadGKViewContent(1).achievements[0].percent);
    EXPECT_EQ("Third", ReadGKViewContent(1).achievements[0].title);

    // A new report keeps the old ones in the file (the unreadable line is dropped).
    Report("cash", 5);
    std::string text;
    ASSERT_TRUE(ReadTextFile(text, GetGameKitReportsPath()));
    EXPECT_NE(std::string::npos, text.find("score\ttime\tG:1\t1428\t"));
    EXPECT_NE(std::string::npos, text.find("achievement\tthird\t100\t"));
    EXPECT_NE(std::string::npos, text.find("score\tcash\tG:1\t5\t"));
    EXPECT_EQ(std::string::npos, text.find("another kind"));
}

// The reports file is written without the kit's lock: while the disk holds a report's write, the game's
// questions to the kit are answered at once.
TEST_F(GameKitViewTest, AReportTheDiskHoldsLeavesTheKitAnswering)
{
    Use(kBoards);
    SignIn();
    const std::string path = GetGameKitReportsPath();
    const std::string pipe = path + ".writing";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    GKAchievement a;
    a.identifier = "first";
    a.percentComplete = 100;
    a.ReportAchievementWithCompletionHandler([](GKErrorRef) {});
    // The worker's write now waits for a reader of the pipe.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto answer =
        std::async(std::launch::async, [] { return GKLocalPlayer::LocalPlayer().IsAuthenticated(); });
    const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // A reader lets the write go on (a pipe cannot be flushed to the disk: that write fails).
    std::ifstream reader(pipe);
    std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>());
    WaitForGameKit();
    EXPECT_TRUE(answered) << "the kit's lock was held over the write";
    EXPECT_TRUE(answer.get());

    // The next write has the report all the same.
    std::remove(pipe.c_str());
    Earn("third");
    std::string text;
    ASSERT_TRUE(ReadTextFile(text, path));
    EXPECT_NE(std::string::npos, text.find("achievement\tfirst\t100\t"));
    EXPECT_NE(std::string::npos, text.find("achievement\tthird\t100\t"));
}

TEST_F(GameKitViewTest, TheServiceAnswersInTheDevicesLanguageWhereItHasTheTexts)
{
    std::vector<std::pair<std::string, std::string>> lines = kBoards;
    lines.push_back({"leaderboard.de", "time | Viertelmeile"});
    lines.push_back({"description.de", "first | Erster Sieg | Ein Rennen gewonnen | Gewinne ein Rennen"});
    for (const char* language : {"de", "en"})
    {
        DeviceFacts facts;
        facts.languages = {language};
        facts.gameServices = lines;
        SetDeviceFacts(facts);
        ResetGameKit();
        const bool german = std::string(language) == "de";
        const GKViewContent boards = ReadGKViewContent(0), achievements = ReadGKViewContent(1);
        EXPECT_EQ(german ? "Viertelmeile" : "Quarter mile", boards.boards[0].board.title) << language;
        EXPECT_EQ("Cash earned", boards.boards[1].board.title) << language << ": no German title given";
        EXPECT_EQ(german ? "Erster Sieg" : "First Win", achievements.achievements[0].title) << language;
        EXPECT_EQ(german ? "Gewinne ein Rennen" : "Win a race", achievements.achievements[0].description);
    }
}

TEST_F(GameKitViewTest, TheScreenDrawsItsBarAndListAndOnlyATapOnDoneEndsIt)
{
    Use(kBoards);
    SignIn();
    Report("time", 1428);
    GKGameCenterView boards(ReadGKViewContent(0), "en");
    EXPECT_EQ("Leaderboards", boards.Title());
    EXPECT_EQ("Done", boards.DoneLabel());
    EXPECT_EQ("Bestenlisten", GKGameCenterView(ReadGKViewContent(0), "de").Title());
    EXPECT_EQ("Fertig", GKGameCenterView(ReadGKViewContent(0), "de").DoneLabel());

    // At twice the points: the bar's title centred, Done's label on its blue button at the right, the first
    // board's title below the bar.
    std::vector<uint8_t> pixels;
    boards.Paint(960, 640, 480, pixels);
    ASSERT_EQ(960u * 640 * 4, pixels.size());
    EXPECT_GT(BrightPixels(pixels, 960, 640, 330, 20, 630, 70), 400) << "the title";
    EXPECT_EQ(0, BrightPixels(pixels, 960, 640, 10, 20, 300, 70)) << "nothing left of the title";
    const GKGameCenterView::Box done = GKGameCenterView::DoneButton();
    const uint8_t* corner =
        &pixels[(size_t(640 - 1 - int((done.y + 4) * 2)) * 960 + int((done.x + 8) * 2)) * 4];
    EXPECT_LT(corner[0], 80);
    EXPECT_GT(corner[2], 200) << "Done's button is blue";
    EXPECT_GT(BrightPixels(pixels, 960, 640, int(done.x * 2), int(done.y * 2), int((done.x + done.width) * 2),
                           int((done.y + done.height) * 2)),
              150)
        << "Done's label";
    EXPECT_GT(BrightPixels(pixels, 960, 640, 20, 95, 400, 135, 120), 200) << "the first board's title";
    EXPECT_EQ(0, BrightPixels(pixels, 960, 640, 20, 95, 400, 135, 200)) << "in the section's grey, not white";

    // A drag over a list longer than the screen scrolls it; a tap beside Done does nothing; a press on Done
    // dragged away does not end it; a tap on Done does.
    GKViewContent many;
    many.kind = 1;
    many.achievements.resize(12);
    GKGameCenterView view(many, "en");
    EXPECT_EQ("Achievements", view.Title());
    EXPECT_GT(view.ContentHeight(), GKGameCenterView::kScreenHeight);
    EXPECT_EQ(GKGameCenterView::kTouchNothing, view.Touch(0, 240, 250));
    EXPECT_EQ(GKGameCenterView::kTouchRepaint, view.Touch(1, 240, 200));
    EXPECT_EQ(GKGameCenterView::kTouchNothing, view.Touch(3, 240, 200));
    EXPECT_GT(view.Scroll(), 0);
    const float cx = done.x + done.width / 2, cy = done.y + done.height / 2;
    view.Touch(0, 200, cy);
    EXPECT_EQ(GKGameCenterView::kTouchNothing, view.Touch(3, 200, cy));
    view.Touch(0, cx, cy);
    view.Touch(1, 200, 200);
    EXPECT_EQ(GKGameCenterView::kTouchNothing, view.Touch(3, 200, 200));
    view.Touch(0, cx, cy);
    EXPECT_EQ(GKGameCenterView::kTouchDone, view.Touch(3, cx + 2, cy + 1));
}

TEST_F(GameKitViewTest, APresentedScreenIsShownUntilDoneThenItsDelegateIsTold)
{
    Use(kBoards);
    struct Delegate : GKViewControllerDelegate
    {
        int finished = 0;
        void ViewControllerDidFinish() override { ++finished; }
    } leaderboards, achievements;
    std::vector<GKGameCenterView*> shown;
    SetGKViewPresenter([&](GKGameCenterView* view) { shown.push_back(view); });

    GKPresentViewController(0, &leaderboards);
    EXPECT_EQ(0, GKGetPresentedViewKind());
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(GKGetPresentedView(), shown[0]);
    EXPECT_EQ("Leaderboards", shown[0]->Title());

    // A second screen takes the first one's place: the first is done.
    GKPresentViewController(1, &achievements);
    EXPECT_EQ(1, leaderboards.finished);
    EXPECT_EQ(1, GKGetPresentedViewKind());
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(nullptr, shown[1]);
    EXPECT_EQ("Achievements", shown[2]->Title());

    GKFinishPresentedView();
    EXPECT_EQ(1, achievements.finished);
    EXPECT_EQ(-1, GKGetPresentedViewKind());
    EXPECT_EQ(nullptr, GKGetPresentedView());
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ(nullptr, shown[3]);
    GKFinishPresentedView();
    EXPECT_EQ(1, achievements.finished) << "nothing shown: no one is told";
    SetGKViewPresenter(nullptr);
}
