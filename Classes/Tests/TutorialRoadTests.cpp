#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>
#include <string>

// The introduction race's tutorial on the first road's save (Classes/Roads/Tutorial.txt): the first race's
// shift tip as the HUD's pieces start to gather and its bubble once they have, the pieces gathered to the
// centre in the line-up, the launch pop-up closed by the throttle, the tachometer back in its corner once the
// race runs, and the shift prompt that holds the race until the shift button.
namespace
{
const KeptRoad& Tutorial()
{
    return Road("tutorial");
}

// The tachometer's dark face; the road and the stands are lighter.
int TachoFace(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            n += p[0] < 30 && p[1] < 36 && p[2] < 42 && p[2] >= p[0] ? 1 : 0;
        }
    return n;
}

int White(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    return CountNear(frame, x0, y0, x1, y1, Rgb{255, 255, 255}, 6);
}

// A bubble's letters: dark on its white frame.
int Letters(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            n += p[0] < 80 && p[1] < 80 && p[2] < 80 ? 1 : 0;
        }
    return n;
}

void ExpectInOrder(const std::string& log, std::initializer_list<const char*> lines)
{
    size_t at = 0;
    for (const char* line : lines)
    {
        size_t next = log.find(line, at);
        ASSERT_NE(std::string::npos, next) << "'" << line << "' after offset " << at << "\n" << log;
        at = next;
    }
}

const Rgb kPopupPanel{24, 36, 49};
} // namespace

TEST(TutorialRoad, TheStepsRunInTheirOrder)
{
    const KeptRoad& road = Tutorial();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    ASSERT_NO_FATAL_FAILURE(ExpectInOrder(
        road.log, {"GameModeState: level Race loaded (mode 1)", "StagedPopupStep: waiting for the line-up",
                   "StagedPopupStep: line-up, waiting for the camera", "PopupManager: RaceTutorialStep",
                   "StagedPopupStep: launch control pressed", "StagedPopupStep: racing",
                   "SpeedHintStep: shifted under the hint"}));
    // The first race's shift tutorial: started as the intro begins, its tip as the line-up's pieces start to
    // move (before the launch pop-up, which waits for them to gather), done once the car has shifted.
    ASSERT_NO_FATAL_FAILURE(
        ExpectInOrder(road.log, {"GameModeState: level Race loaded (mode 1)",
                                 "FirstRaceShiftTutorial: started", "RaceStateLineUp: the line-up starts",
                                 "PopupManager: FirstRaceShiftTip", "PopupManager: RaceTutorialStep",
                                 "SpeedHintStep: shifted under the hint", "FirstRaceShiftTutorial: done"}));
    // The first road's race, its first event, is no introduction race: the shift tutorial does not start
    // there.
    const KeptRoad& first = Road("first");
    ASSERT_TRUE(first.played);
    EXPECT_EQ(std::string::npos, first.log.find("FirstRaceShiftTutorial: started"));
}

TEST(TutorialRoad, TheShiftTipShowsAsThePiecesGatherAndItsBubbleOnceTheyHave)
{
    const KeptRoad& road = Tutorial();
    FramePicture tip, bubble, shifted;
    ASSERT_TRUE(road.Capture("tut-shift-tip", tip)) << road.Missing();
    ASSERT_TRUE(road.Capture("tut-shift-bubble", bubble)) << road.Missing();
    ASSERT_TRUE(road.Capture("tut-shifted", shifted)) << road.Missing();
    // The tip's panel, its OK below the text.
    ASSERT_NO_FATAL_FAILURE(ExpectSquare(tip, 480, 350, 40, kPopupPanel, "the shift tip's panel", 4, 4));
    EXPECT_GT(CountNear(tip, 380, 440, 580, 490, Rgb{231, 77, 41}, 24), 3000) << "the shift tip's OK";
    // Closed by OK: its bubble over the gathered HUD, whole inside the screen's top band with its words
    // drawn.
    EXPECT_LT(CountNear(bubble, 250, 300, 700, 400, kPopupPanel, 3), 200) << "the shift tip is still up";
    EXPECT_GT(White(bubble, 200, 5, 820, 100), 20000) << "the shift tip's bubble";
    EXPECT_GT(Letters(bubble, 220, 20, 800, 90), 1500) << "the shift tip's bubble has its words";
    EXPECT_LT(White(bubble, 900, 5, 960, 100), 300) << "the shift tip's bubble runs off the screen";
    // Gone after the shift.
    EXPECT_LT(White(shifted, 200, 5, 820, 100), 2000) << "the shift tip's bubble after the shift";
}

TEST(TutorialRoad, TheLaunchPopUpShowsOverTheGatheredLineUp)
{
    const KeptRoad& road = Tutorial();
    FramePicture popup, hint, shifted;
    ASSERT_TRUE(road.Capture("tut-launch-popup", popup)) << road.Missing();
    ASSERT_TRUE(road.Capture("tut-launch-hint", hint)) << road.Missing();
    ASSERT_TRUE(road.Capture("tut-shifted", shifted)) << road.Missing();
    // The pop-up's panel in the middle of the screen.
    ASSERT_NO_FATAL_FAILURE(
        ExpectSquare(popup, 480, 420, 60, kPopupPanel, "the launch pop-up's panel", 4, 4));
    // Closed by the throttle: the panel is gone.
    EXPECT_LT(CountNear(hint, 250, 450, 700, 560, kPopupPanel, 3), 200) << "the launch pop-up is still up";
    // Gathered: the tachometer stands at the top centre, not in its corner; once the race runs it is back
    // there.
    const int centre = TachoFace(hint, 430, 110, 640, 310);
    const int cornerGathered = TachoFace(hint, 740, 460, 940, 630);
    const int cornerRacing = TachoFace(shifted, 740, 460, 940, 630);
    EXPECT_GT(centre, 8000) << "the gathered tachometer's face at the top centre";
    EXPECT_LT(cornerGathered, 1500) << "the tachometer's corner while gathered";
    EXPECT_GT(cornerRacing, 8000) << "the tachometer back in its corner in the race";
}

TEST(TutorialRoad, TheShiftPromptHoldsTheRaceUntilTheShift)
{
    const KeptRoad& road = Tutorial();
    FramePicture prompt, shifted;
    ASSERT_TRUE(road.Capture("tut-shift-prompt", prompt)) << road.Missing();
    ASSERT_TRUE(road.Capture("tut-shifted", shifted)) << road.Missing();
    // The hint bubble over the gear, shown while the race is held; gone once the shift button is pressed.
    EXPECT_GT(White(prompt, 60, 190, 330, 250), 8000) << "the shift prompt's bubble";
    EXPECT_GT(Letters(prompt, 60, 190, 330, 250), 500) << "the shift prompt's bubble has its words";
    EXPECT_LT(White(shifted, 60, 190, 330, 250), 500) << "the shift prompt's bubble after the shift";
}
