#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The introduction race's tutorial on the first road's save (Classes/Roads/Tutorial.txt): the first race's
// shift tip as the HUD's pieces start to gather and its bubble once they have, the pieces gathered to the
// centre in the line-up, each apart from the others and inside the screen, the launch pop-up closed by the
// throttle, the tachometer back in its corner once the race runs, and the shift prompt that holds the race until
// the shift button.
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

namespace
{
using Pixel = std::function<bool(const uint8_t*)>;

Pixel Within(Rgb c, int tolerance)
{
    return [=](const uint8_t* p) { return Near(p, c, tolerance, tolerance); };
}

// The colours the gathered HUD draws: the tachometer's face and red band, the lamps' dark and green faces, the
// gear's frame, the white of the digits and ticks, the gold of the boost and finish stars, the rival's blue
// marker on the progress bar and the race timer's grey.
const Pixel kFace = [](const uint8_t* p) { return p[0] < 30 && p[1] < 36 && p[2] < 42 && p[2] >= p[0]; };
const Pixel kBand = Within(Rgb{255, 59, 59}, 16);
const Pixel kLampOff = Within(Rgb{49, 52, 57}, 8);
const Pixel kLampGreen = [](const uint8_t* p) { return p[1] > 150 && p[0] < 130 && p[2] < 160; };
const Pixel kGearFrame = Within(Rgb{37, 44, 53}, 8);
const Pixel kWhite = [](const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; };
const Pixel kGold = Within(Rgb{239, 186, 66}, 30);
const Pixel kMarkerBlue = Within(Rgb{57, 182, 255}, 40);
const Pixel kTimerGrey = Within(Rgb{140, 150, 168}, 24);

struct Box
{
    const char* what;
    int x0, y0, x1, y1;
};

int Count(const FramePicture& frame, const Box& box, const Pixel& pixel)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            n += pixel(frame.At(x, y)) ? 1 : 0;
    return n;
}

struct Colour
{
    const char* name;
    const Pixel* pixel;
    int least; // what the box's own content draws of it at the least
};

struct Content
{
    Box box;
    std::vector<Colour> own;
};
} // namespace

TEST(TutorialRoad, TheGatheredPiecesStandApartInsideTheScreen)
{
    const KeptRoad& road = Tutorial();
    FramePicture frame;
    ASSERT_TRUE(road.Capture("tut-shift-bubble", frame)) << road.Missing();
    // Gathered, each piece's contents stand where they stand in the race less the spread: the bottom row's up
    // and in by 300 pixels, the top row's down and in. Each content's box holds its own colours, whole.
    const std::vector<Content> contents = {
        {{"the tachometer (bottom right)", 406, 86, 654, 334}, {{"face", &kFace, 30000}, {"band", &kBand, 800}}},
        {{"the shift lamps (bottom right)", 156, 242, 408, 284},
         {{"green lamp", &kLampGreen, 250}, {"dark lamps", &kLampOff, 400}}},
        {{"the gear readout (bottom left)", 322, 146, 402, 242},
         {{"frame", &kGearFrame, 1200}, {"digit", &kWhite, 500}}},
        {{"the rev lamps (bottom left)", 668, 241, 752, 285}, {{"dark lamps", &kLampOff, 1000}}},
        {{"the wheelspin lamp and boost (bottom centre)", 132, 174, 322, 214},
         {{"star", &kGold, 100}, {"dark lamp", &kLampOff, 300}}},
        {{"the race timer (top left)", 350, 318, 430, 354}, {{"digits", &kTimerGrey, 400}}},
        {{"the progress bar (top centre)", 86, 354, 876, 414},
         {{"rival's marker", &kMarkerBlue, 250}, {"finish star", &kGold, 150}}},
        {{"the compact lamps (top right)", 499, 412, 653, 440},
         {{"green lamp", &kLampGreen, 80}, {"dark lamps", &kLampOff, 150}}},
    };
    for (const Content& content : contents)
        for (const Colour& colour : content.own)
            EXPECT_GE(Count(frame, content.box, *colour.pixel), colour.least)
                << content.box.what << ": its " << colour.name;

    // Nothing of one piece in another's box, nor on the race controls, which stay where they are: a colour only
    // some contents draw shows in no other box (the dark faces and the white are the scene's too: the name
    // plates hang white behind the gathered lamps).
    struct Distinct
    {
        const char* name;
        const Pixel* pixel;
        std::vector<const char*> drawnBy;
    };
    const std::vector<Distinct> distinct = {
        {"the tachometer's red band", &kBand, {"the tachometer (bottom right)"}},
        {"the rival's blue marker", &kMarkerBlue, {"the progress bar (top centre)"}},
        {"a gold star", &kGold, {"the wheelspin lamp and boost (bottom centre)", "the progress bar (top centre)"}},
        {"a green lamp", &kLampGreen, {"the shift lamps (bottom right)", "the compact lamps (top right)"}},
    };
    std::vector<Box> boxes;
    for (const Content& content : contents)
        boxes.push_back(content.box);
    for (const Box& control : {Box{"the throttle", 28, 228, 152, 352}, Box{"the shift control", 808, 228, 932, 352},
                               Box{"the pause control", 50, 120, 130, 200}})
        boxes.push_back(control);
    for (const Box& box : boxes)
        for (const Distinct& d : distinct)
        {
            bool own = false;
            for (const char* by : d.drawnBy)
                own = own || std::string(by) == box.what;
            if (!own)
                EXPECT_LE(Count(frame, box, *d.pixel), 20) << d.name << " in the box of " << box.what;
        }
}
