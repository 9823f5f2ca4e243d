#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The race as the first road stages it (Classes/Roads/FirstRoadCaptures.txt): the intro behind the fader's
// cover, the name plates over both cars in the line-up, the fly-by along the line-up's path in front of the
// cars, and the finish camera on the player's car at the line. The player's starter is red, the rookie's
// blue.
namespace
{
using Pixel = std::function<bool(const uint8_t*)>;

// The starter's first paint, baked into its body (Content/art/models.json), lit or in shade.
const Pixel kRed = [](const uint8_t* p)
{ return p[0] > 50 && p[1] < 60 && p[2] < 60 && p[0] > 2 * p[2] && p[0] > 2 * p[1]; };
const Pixel kBlue = [](const uint8_t* p) { return p[2] > 80 && p[0] < 60 && p[1] < 90 && p[2] > 2 * p[0]; };
const Pixel kBlack = [](const uint8_t* p) { return p[0] < 12 && p[1] < 12 && p[2] < 12; };
const Pixel kCovered = [](const uint8_t* p) { return p[0] < 24 && p[1] < 24 && p[2] < 32; };
// The plates' pale face and their dark lettering.
const Rgb kPlateFace{222, 223, 226};
const Pixel kLettering = [](const uint8_t* p) { return p[0] < 120 && p[1] < 120 && p[2] < 120; };

struct Spread
{
    int count = 0;
    double x = 0;     // mean column of the pixels found
    double width = 0; // between the columns a twentieth of them lie left and right of
};

Spread Find(const FramePicture& frame, int x0, int y0, int x1, int y1, const Pixel& pixel)
{
    Spread s;
    double sum = 0;
    std::vector<int> columns(size_t(x1 > x0 ? x1 - x0 : 0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixel(frame.At(x, y)))
            {
                ++s.count;
                sum += x;
                ++columns[size_t(x - x0)];
            }
    s.x = s.count ? sum / s.count : 0;
    int seen = 0, left = -1, right = -1;
    for (size_t c = 0; c < columns.size(); ++c)
    {
        seen += columns[c];
        if (left < 0 && seen > s.count / 20)
            left = int(c);
        if (right < 0 && seen >= s.count - s.count / 20)
            right = int(c);
    }
    s.width = left >= 0 && right >= 0 ? right - left : 0;
    return s;
}

const KeptRoad& First()
{
    return Road("first");
}
} // namespace

TEST(RaceStagingRoad, TheIntroIsCoveredWhileTheCarsLoad)
{
    const KeptRoad& road = First();
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    // The first frames the race level draws: one of them shows the scene covered.
    int covered = 0;
    for (int i = 1; i <= 5; ++i)
    {
        FramePicture frame;
        ASSERT_TRUE(road.Capture("race-intro-" + std::to_string(i), frame)) << road.Missing();
        // The strip between the HUD's side buttons, where the cars stand once the cover is lifted: the fader's
        // black under the menus' dark veil.
        if (Find(frame, 200, 180, 760, 440, kCovered).count > 560 * 260 * 95 / 100)
            ++covered;
    }
    EXPECT_GE(covered, 1) << "no intro frame shows the fader's cover";

    // The line-up's wide shot after it: the cover lifted and both cars in their paint.
    FramePicture lineup;
    ASSERT_TRUE(road.Capture("race-lineup", lineup));
    EXPECT_LT(Find(lineup, 200, 180, 760, 440, kBlack).count, 20000) << "the cover stays after the intro";
}

TEST(RaceStagingRoad, TheNamePlatesStandOverBothCarsInTheLineUp)
{
    const KeptRoad& road = First();
    FramePicture frame;
    ASSERT_TRUE(road.Capture("race-lineup-wide", frame)) << road.Missing();
    // From behind the player's red starter stands left, the rookie's blue one right.
    const Spread red = Find(frame, 150, 260, 600, 420, kRed), blue = Find(frame, 150, 260, 600, 420, kBlue);
    ASSERT_GT(red.count, 2000);
    ASSERT_GT(blue.count, 2000);
    EXPECT_LT(red.x, blue.x);
    // A plate's face over each car, lettered with the driver's name, the car's and its figures.
    struct Plate
    {
        const char* whose;
        int x0, x1;
    };
    for (const Plate& plate : {Plate{"the player's", 240, 335}, Plate{"the rookie's", 440, 535}})
    {
        SCOPED_TRACE(plate.whose);
        EXPECT_GT(CountNear(frame, plate.x0, 200, plate.x1, 240, kPlateFace, 24), 2400) << "its face";
        EXPECT_GT(Find(frame, plate.x0, 200, plate.x1, 230, kLettering).count, 25) << "its lettering";
    }
    // Over the cars, not over the strip between them.
    EXPECT_LT(CountNear(frame, 350, 200, 425, 240, kPlateFace, 24), 200);
}

namespace
{
double MeanLevel(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return sum / ((x1 - x0) * (y1 - y0));
}
} // namespace

TEST(RaceStagingRoad, TheMenusCoverFadesOffTheWholeLineUpAlike)
{
    const KeptRoad& road = First();
    FramePicture early, clear;
    ASSERT_TRUE(road.Capture("race-plates", early) && road.Capture("race-lineup-wide", clear)) << road.Missing();
    // The cover's veil, fading for the line-up's first moments, dims every part of the wide shot by one
    // amount: the road between the cars, the road below them and the sky over the tree. A veil drawn in the
    // world before the cars dims the first only.
    struct Region
    {
        const char* what;
        int x0, y0, x1, y1;
    };
    const Region regions[] = {{"the road between the cars", 365, 330, 395, 380},
                              {"the road below the cars", 430, 430, 520, 470},
                              {"the sky", 430, 130, 540, 170}};
    double lowest = 2, highest = -1;
    std::string kept;
    for (const Region& r : regions)
    {
        const double later = MeanLevel(clear, r.x0, r.y0, r.x1, r.y1);
        ASSERT_GT(later, 40) << r.what << " once the cover is gone";
        const double share = MeanLevel(early, r.x0, r.y0, r.x1, r.y1) / later;
        kept += std::string(kept.empty() ? "" : ", ") + r.what + " " + std::to_string(share);
        lowest = std::min(lowest, share);
        highest = std::max(highest, share);
    }
    EXPECT_LT(highest - lowest, 0.15) << "the cover dims part of the line-up only: " << kept;
}

TEST(RaceStagingRoad, TheFlyByFilmsTheCarsFromAheadAlongItsPath)
{
    const KeptRoad& road = First();
    FramePicture early, late;
    ASSERT_TRUE(road.Capture("race-flyby-1", early) && road.Capture("race-flyby-2", late)) << road.Missing();
    // From ahead of the line the player's red car is on the right of the rookie's blue one.
    for (const FramePicture* frame : {&early, &late})
    {
        const Spread red = Find(*frame, 0, 150, 960, 500, kRed), blue = Find(*frame, 0, 150, 960, 500, kBlue);
        ASSERT_GT(red.count, 3000);
        ASSERT_GT(blue.count, 3000);
        EXPECT_GT(red.x, blue.x + 150);
    }
    // The camera travels along its path between the two frames: the cars move across the picture and turn
    // in it as the camera swings round them (how far along the path each frame is depends on when the cars'
    // loads ended, on the real clock); a camera that stood still would move neither.
    double moved = 0;
    for (const Pixel* paint : {&kRed, &kBlue})
    {
        const Spread before = Find(early, 0, 150, 960, 500, *paint),
                     after = Find(late, 0, 150, 960, 500, *paint);
        moved += std::abs(after.x - before.x) + std::abs(after.width - before.width);
    }
    EXPECT_GT(moved, 40.0);
}

TEST(RaceStagingRoad, TheFinishCameraShowsThePlayersCarAtTheLine)
{
    const KeptRoad& road = First();
    FramePicture frame;
    ASSERT_TRUE(road.Capture("race-finish-line", frame)) << road.Missing();
    // The starter side-on in the middle of the picture, level with the camera beside the line.
    const Spread red = Find(frame, 260, 290, 600, 420, kRed);
    EXPECT_GT(red.count, 12000);
    EXPECT_NEAR(430, red.x, 60);
}

TEST(RaceStagingRoad, TheResultWordIsDrawnSmoothlyNotInBlocks)
{
    const KeptRoad& road = First();
    FramePicture frame;
    ASSERT_TRUE(road.Capture("race-finish-word", frame)) << road.Missing();
    // YOU WIN over the finish's black cover, its font drawn larger than the atlas holds it (and six times
    // larger as it pops in). Filtered, each pixel of a letter's soft edge has a shade of its own; sampled
    // from the nearest texel, neighbours repeat one texel's shade in blocks.
    int edge = 0, repeated = 0;
    for (int y = 200; y < 330; ++y)
        for (int x = 181; x < 780; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            if (p[0] <= 10 || p[0] >= 245)
                continue;
            ++edge;
            const uint8_t* left = frame.At(x - 1, y);
            repeated += left[0] == p[0] && left[1] == p[1] && left[2] == p[2] ? 1 : 0;
        }
    ASSERT_GT(edge, 1500) << "the word's edges";
    EXPECT_LT(double(repeated) / edge, 0.25) << repeated << " of " << edge << " edge pixels repeat their left neighbour";
}

namespace
{
const Pixel kSpeck = [](const uint8_t* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; };
const Pixel kWhite = [](const uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };
const Pixel kBright = [](const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; };

int Count(const FramePicture& frame, int x0, int y0, int x1, int y1, const Pixel& pixel)
{
    return Find(frame, x0, y0, x1, y1, pixel).count;
}
} // namespace

TEST(RaceStagingRoad, TheLineUpShowsTheStandsAndTheBoardsWithNothingStrayInTheSky)
{
    const KeptRoad& road = First();
    for (const char* name : {"race-lineup-wide"})
    {
        SCOPED_TRACE(name);
        FramePicture frame;
        ASSERT_TRUE(road.Capture(name, frame)) << road.Missing();
        // The sky over both stands, down to their top rows: no flash pops there.
        EXPECT_EQ(0, Count(frame, 150, 130, 340, 179, kSpeck)) << "specks over the left stand";
        EXPECT_EQ(0, Count(frame, 610, 130, 800, 175, kSpeck)) << "specks over the right stand";
        // No white panels stand beyond the stands by the far end of the strip.
        EXPECT_LT(Count(frame, 340, 166, 372, 198, kWhite), 20) << "a white panel left of the tree";
        // The board's own edge comes into this corner when the line-up starts a few frames later on the real
        // clock; a panel there would fill most of its 528 pixels.
        EXPECT_LT(Count(frame, 580, 166, 604, 188, kWhite), 100) << "a white panel over the first board";
        // The first distance board, white, with its mark in dark letters.
        EXPECT_GT(Count(frame, 582, 192, 630, 216, kWhite), 600) << "the board's face";
        EXPECT_GT(Count(frame, 582, 192, 630, 216, kLettering), 40) << "the board's mark";
    }
}

TEST(RaceStagingRoad, TheCountdownIsDrawnWholeOverTheCars)
{
    const KeptRoad& road = First();
    FramePicture frame;
    ASSERT_TRUE(road.Capture("race-countdown", frame)) << road.Missing();
    // The "2" in the middle of the side shot, its lower half over the starter's bonnet.
    EXPECT_GT(Count(frame, 440, 210, 515, 320, kBright), 2000) << "the digit";
    EXPECT_GT(Count(frame, 455, 262, 512, 316, kBright), 900) << "the digit over the car";
    EXPECT_GT(Count(frame, 455, 262, 512, 316, kRed), 200) << "the car behind the digit";
}

namespace
{
// The HUD's main shift lamps, left to right beside the tachometer: three green, two amber, the call and the
// over-rev lamp.
const int kLampX[] = {477, 512, 547, 582, 617, 652, 687};
const int kLampY = 563;
const Pixel kLampGreen = [](const uint8_t* p) { return p[1] > 150 && p[0] < 130 && p[2] < 160; };
const Pixel kLampAmber = [](const uint8_t* p) { return p[0] > 180 && p[1] > 120 && p[1] < 210 && p[2] < 110; };
const Pixel kLampRed = [](const uint8_t* p) { return p[0] > 180 && p[1] < 130 && p[2] < 130; };
const Pixel kLampOff = [](const uint8_t* p) { return p[0] < 90 && p[1] < 90 && p[2] < 100; };

// The rpm the tachometer's needle shows: the mean direction of its red pixels on a ring round the hub; the
// dial sweeps 270 degrees for 7,000 rpm from its 0 at the lower left.
double NeedleRpm(const FramePicture& frame)
{
    const double cx = 829, cy = 510, pi = 3.14159265358979;
    double sx = 0, sy = 0;
    int n = 0;
    for (int radius = 25; radius < 60; radius += 3)
        for (int degree = 0; degree < 360; degree += 2)
        {
            const double t = degree * pi / 180;
            const uint8_t* p = frame.At(int(std::lround(cx + radius * std::cos(t))),
                                        int(std::lround(cy - radius * std::sin(t))));
            if (p[0] > 190 && p[1] < 130 && p[2] < 110)
            {
                sx += std::cos(t);
                sy += std::sin(t);
                ++n;
            }
        }
    if (n == 0)
        return -1;
    double angle = std::atan2(sy, sx) * 180 / pi;
    if (angle < -90)
        angle += 360;
    return (225 - angle) * 7000 / 270;
}

// Most of the middle of the lamp shows its state.
void ExpectLamp(const FramePicture& frame, int lamp, const Pixel& state, const std::string& what)
{
    EXPECT_GE(Count(frame, kLampX[lamp] - 3, kLampY - 3, kLampX[lamp] + 4, kLampY + 4, state), 40)
        << what << " (lamp " << lamp << ")";
}

void ExpectTheLampsCall(const FramePicture& frame)
{
    for (int i = 0; i < 3; ++i)
        ExpectLamp(frame, i, kLampGreen, "green");
    for (int i = 3; i < 5; ++i)
        ExpectLamp(frame, i, kLampAmber, "amber");
    ExpectLamp(frame, 5, kLampRed, "the call lamp lit");
    ExpectLamp(frame, 6, kLampOff, "the over-rev lamp dark");
}
} // namespace

TEST(RaceStagingRoad, TheScriptedRaceLaunchesInTheWindowAndShiftsAsTheLampsCall)
{
    const KeptRoad& road = First();
    FramePicture launch;
    ASSERT_TRUE(road.Capture("race-launch", launch)) << road.Missing();
    // The starter's launch window is 3,500 rpm either side 450; at the limiter (6,500) the over-rev lamp shows.
    const double rpm = NeedleRpm(launch);
    EXPECT_GT(rpm, 3050) << "the needle at the launch";
    EXPECT_LT(rpm, 3950) << "the needle at the launch";
    {
        SCOPED_TRACE("the launch");
        ExpectTheLampsCall(launch);
    }
    // In each of the four gears the lamps call before the shift, and each capture shows its own gear.
    std::vector<FramePicture> shifts(4);
    for (int gear = 1; gear <= 4; ++gear)
    {
        SCOPED_TRACE("gear " + std::to_string(gear));
        ASSERT_TRUE(road.Capture("race-shift-" + std::to_string(gear), shifts[size_t(gear - 1)]));
        ExpectTheLampsCall(shifts[size_t(gear - 1)]);
    }
    for (size_t a = 0; a < shifts.size(); ++a)
        for (size_t b = a + 1; b < shifts.size(); ++b)
        {
            int differ = 0;
            for (int y = 460; y < 530; ++y)
                for (int x = 30; x < 95; ++x)
                    differ += kWhite(shifts[a].At(x, y)) != kWhite(shifts[b].At(x, y)) ? 1 : 0;
            EXPECT_GT(differ, 30) << "the gear readouts of shifts " << a + 1 << " and " << b + 1;
        }
}
