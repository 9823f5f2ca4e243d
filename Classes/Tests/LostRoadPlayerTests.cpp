#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The second road (Classes/Roads/README.md, Classes/Roads/LostAndPaused.txt): after the first road's race, a
// Friend race (2 energy) lost by a late launch and missed shifts; RACE AGAIN on its result (past the level-up
// panel) restarts it for its entry; the HUD's pause button freezes it under the pause panel, RESUME, paused
// again and RESTART (charged again), then paused and QUIT mid-race, back to the garage. The checks read the kept
// run in build/roads/lost: its captures at those moments and the career it saved.
namespace
{
// The pause panel's buttons (RESUME's accent, RESTART's gold, QUIT's plain face, their lower halves) and its face;
// the HUD's pause button face and its white bars; the tachometer band's template quad, red where it is shown.
const Rgb kResume{222, 65, 33}, kRestart{222, 162, 24}, kQuit{41, 48, 57}, kPanelFace{24, 36, 49},
    kPauseFace{74, 81, 99}, kWhite{255, 255, 255}, kBandTemplate{255, 56, 57};
// The garage's entry rows.
const Rgb kRowFace{16, 24, 33};
// The HUD's result words: the loss colour and the win colour; the finish's black cover.
const Rgb kLossWord{255, 71, 87}, kWinWord{255, 197, 61}, kCover{0, 0, 0};

struct LostRun
{
    explicit LostRun(const KeptRoad& kept) : road(kept) {}
    const KeptRoad& road;
    FramePicture result, panel, resumed, restarted, garage;
    bool read = false;
    std::string save;
};

LostRun ReadTheRoad()
{
    LostRun run(Road("lost"));
    const KeptRoad& road = run.road;
    run.read = road.Capture("lost-result", run.result) && road.Capture("pause-panel", run.panel) &&
               road.Capture("pause-resumed", run.resumed) && road.Capture("pause-restarted", run.restarted) &&
               road.Capture("lost-garage", run.garage);
    run.save = road.Saves("anon");
    return run;
}

// The pause button drawn at the HUD's top left: its face and its two white bars.
void ExpectPauseButton(const FramePicture& frame, const std::string& what)
{
    ExpectSquare(frame, 62, 136, 3, kPauseFace, what + ": the pause button's face", 12, 12);
    ExpectSquare(frame, 81, 160, 2, kWhite, what + ": its left bar", 12, 12);
    ExpectSquare(frame, 99, 160, 2, kWhite, what + ": its right bar", 12, 12);
}
} // namespace

TEST(LostRoad, TheLostRaceIsRacedAgainPausedResumedRestartedAndLeft)
{
    const LostRun r = ReadTheRoad();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(r.road));
    ASSERT_TRUE(r.read) << r.road.log;
    // The Friend race entered once from the event list; the restarts go through the race, not the list.
    EXPECT_EQ(1u, CountLines(r.road.log, "RaceEventListPanel: entered 'EVENT_T0_FRIEND' for 2 energy")) << r.road.log;

    // The lost result: RACE AGAIN is lit.
    EXPECT_GT(CountNear(r.result, 70, 600, 170, 620, kWhite, 40), 120) << "the RACE AGAIN label";

    // Paused: the panel's RESUME, RESTART and QUIT over the frozen race, the HUD hidden under it.
    ExpectSquare(r.panel, 330, 262, 2, kResume, "RESUME", 16, 16);
    ExpectSquare(r.panel, 330, 380, 2, kRestart, "RESTART", 16, 16);
    ExpectSquare(r.panel, 330, 495, 2, kQuit, "QUIT", 12, 12);
    ExpectSquare(r.panel, 300, 560, 4, kPanelFace, "the panel's face");
    EXPECT_GT(CountNear(r.panel, 420, 120, 540, 145, kWhite, 40), 150) << "the panel's title";
    EXPECT_FALSE(Near(r.panel.At(62, 136), kPauseFace, 12, 12)) << Describe(r.panel.At(62, 136));

    // Resumed: the HUD back as it was, its pause button drawn and no template of it shown (the tachometer band's
    // quad stays off above the gauge).
    ExpectPauseButton(r.resumed, "resumed");
    EXPECT_FALSE(Near(r.resumed.At(330, 380), kRestart, 24, 24)) << "the panel is gone";
    EXPECT_LT(CountNear(r.resumed, 845, 350, 950, 390, kBandTemplate, 24), 40) << "the band template";

    // Restarted: the line-up anew under the HUD, without the panel.
    ExpectPauseButton(r.restarted, "restarted");
    EXPECT_FALSE(Near(r.restarted.At(330, 380), kRestart, 24, 24)) << "the panel is gone";
    EXPECT_LT(CountNear(r.restarted, 845, 350, 950, 390, kBandTemplate, 24), 40) << "the band template";

    // Left mid-race: the race is left once more than the first road's, for the garage and its entry rows.
    EXPECT_EQ(2u, CountLines(r.road.log, "RaceController: leave the race for")) << r.road.log;
    ExpectSquare(r.garage, 400, 250, 8, kRowFace, "the garage's first entry row", 6, 6);
}

TEST(LostRoad, TheLostRaceEndsOnTheLossWordOverTheFinishCover)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture word;
    ASSERT_TRUE(road.Capture("lost-word", word)) << road.log;
    // YOU LOSE across the middle of the HUD in the loss colour, no win word, over the finish's cover.
    EXPECT_GT(CountNear(word, 180, 200, 780, 320, kLossWord, 24), 8000) << "the loss word";
    EXPECT_LT(CountNear(word, 180, 200, 780, 320, kWinWord, 24), 50) << "the win word";
    ExpectSquare(word, 300, 420, 6, kCover, "the finish's cover", 4, 4);
    ExpectSquare(word, 600, 160, 6, kCover, "the cover above the word", 4, 4);
}

TEST(LostRoad, TheCareerCountsTheLostRaceOnceAndNoRaceForTheRestartsOrTheOneLeft)
{
    const LostRun r = ReadTheRoad();
    ASSERT_TRUE(r.road.played) << r.road.Missing();
    ASSERT_EQ(0, r.road.status) << r.road.log;
    // Two races run, the first road's won and this one lost; the race again, the restart and the race left
    // count none.
    EXPECT_EQ("2", SaveValue(r.save, "RacesRun")) << r.save;
    EXPECT_EQ("1", SaveValue(r.save, "RacesWon")) << r.save;
    const std::string garage = SaveValue(r.save, "Garage");
    EXPECT_NE(std::string::npos, garage.find("\"races\":2,\"wins\":1")) << garage;
    // Each result went out once.
    EXPECT_EQ(2u, CountLines(r.road.requests, "[\"name\",\"RaceResult\"]")) << r.road.requests;
}

TEST(LostRoad, TheAllowanceIsChargedForTheRaceAgainAndTheRestart)
{
    const LostRun r = ReadTheRoad();
    ASSERT_TRUE(r.road.played) << r.road.Missing();
    ASSERT_EQ(0, r.road.status) << r.road.log;
    // 10, the first event's 2, then 2 for the Friend race, 2 for RACE AGAIN and 2 for the restart. A point comes
    // back every 600 s of the real clock after the first spend (the first event's entry, after the event list
    // shows): on a run slower than that the charges cannot be read from what is left.
    const double shown = StageSeconds(r.road.log, "the event list"),
                 end = StageSeconds(r.road.log, "back in the garage");
    ASSERT_TRUE(shown >= 0 && end >= 0) << r.road.log;
    if (end - shown >= 600)
        GTEST_SKIP() << "the road took " << end - shown << " s after its first spend: an energy point came back";
    EXPECT_EQ("2", SaveValue(r.save, "Energy")) << r.save;
}
