#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The race HUD in the real player: the HUD test bundle's race level at 960 x 640 (480 x 320 points at scale
// 2; the UI camera is 3.2 units high, so 200 pixels a unit) with the sample car held at 6000 rpm in neutral
// by the test driver, which starts the countdown after its 30th frame. The clock reads 0.05 s a frame. The
// input script captures the HUD at 6000 rpm, taps the shift control, and captures the countdown's "3" and its
// start word while each is held at full size.
namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 640;
constexpr float kPixelsPerUnit = 200.f;
constexpr float kPi = 3.14159265f;

int PixelX(float x)
{
    return int(std::lround(kWidth / 2.f + kPixelsPerUnit * x));
}
int PixelY(float y)
{
    return int(std::lround(kHeight / 2.f - kPixelsPerUnit * y));
}

// The needle's accent red: strong red, little green and blue.
bool NeedleColour(const uint8_t* p)
{
    return p[0] > 150 && p[1] < 140 && p[2] < 110 && p[0] - p[1] > 80;
}

// Any needle-coloured pixel in the 3 x 3 block around the point.
bool NeedleNear(const FramePicture& f, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (NeedleColour(f.At(x + dx, y + dy)))
                return true;
    return false;
}

// Of the samples from 0.12 to 0.3 units out along the ray at the angle (degrees, 0 up, clockwise) from the
// dial centre, the share that shows the needle.
float NeedleShareAlong(const FramePicture& f, float cx, float cy, float angle)
{
    int hits = 0, samples = 0;
    for (float r = 0.12f; r <= 0.3001f; r += 0.02f, ++samples)
    {
        const float a = angle * kPi / 180.f;
        hits += NeedleNear(f, PixelX(cx + r * std::sin(a)), PixelY(cy + r * std::cos(a))) ? 1 : 0;
    }
    return float(hits) / float(samples);
}

// Pixels of the region near the colour (each channel within the tolerance).
int CountNear(const FramePicture& f, int left, int top, int right, int bottom, int r, int g, int b,
              int tolerance)
{
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const uint8_t* p = f.At(x, y);
            n += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                 std::abs(p[2] - b) <= tolerance;
        }
    return n;
}

float Brightness(const FramePicture& f, int x, int y)
{
    const uint8_t* p = f.At(x, y);
    return std::max({p[0], p[1], p[2]});
}

int FrameOf(const std::string& line)
{
    const size_t at = line.find(" frame ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 7);
}

TEST(RaceHudPlayer, TheNeedleTheLampsAndTheCountdownShowWhatTheHudComputes)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-race-hud-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "40 capture hud-6000\n"
                             "45 touch-began 0 435 145\n50 touch-ended 0\n"
                             "63 capture hud-count-3\n"
                             "123 capture hud-go\n";
    FramePicture at6000, count3, go;
    const CommandResult run = RunPlayerInOwnBundle(
        "race-hud",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 130\n"
        "frameClock = 0.05\ninputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "hud-6000.png", at6000));
            EXPECT_TRUE(ReadFramePNG(documents / "hud-count-3.png", count3));
            EXPECT_TRUE(ReadFramePNG(documents / "hud-go.png", go));
            KeepCaptures(bundle, {"hud-6000.png", "hud-count-3.png", "hud-go.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(kWidth, at6000.width);
    ASSERT_EQ(kHeight, at6000.height);
    ASSERT_EQ(kWidth, count3.width);
    ASSERT_EQ(kWidth, go.width);

    // The dial as the HUD built it: centre, start angle, degrees per revolution; the engine at 6000.
    const std::vector<std::string> dial = LinesAfterPrefix(run.output, "hud-test dial ");
    ASSERT_EQ(1u, dial.size()) << run.output;
    float cx = 0, cy = 0, start = 0, perRev = 0, limit = 0, rpm = 0;
    std::string word;
    std::istringstream(dial[0]) >> cx >> cy >> word >> start >> word >> perRev >> word >> limit >> word >>
        rpm;
    ASSERT_FLOAT_EQ(6000.f, rpm) << dial[0];
    ASSERT_GT(perRev, 0.f) << dial[0];
    const auto markAngle = [&](int thousands) { return start + thousands * 1000.f * perRev; };
    EXPECT_GE(NeedleShareAlong(at6000, cx, cy, markAngle(6)), 0.8f)
        << "the needle lies along the 6 mark's ray";
    EXPECT_EQ(0.f, NeedleShareAlong(at6000, cx, cy, markAngle(5))) << "nothing of the needle toward the 5";
    EXPECT_EQ(0.f, NeedleShareAlong(at6000, cx, cy, markAngle(7))) << "nothing of the needle toward the 7";

    // The lamps: the lit count the shift-light table gives for the gear-change state at 6000 rpm; with the
    // over-limit lamp lit, the shift lamp before it is off.
    const std::vector<std::string> state = LinesAfterPrefix(run.output, "hud-test state ");
    ASSERT_EQ(1u, state.size()) << run.output;
    float level, riseStart, riseEnd, over, blinkLow, blinkHigh;
    int suppressed;
    std::istringstream(state[0]) >> level >> riseStart >> riseEnd >> over >> blinkLow >> blinkHigh >>
        suppressed;
    const int lampCount = 5;
    int lit = 0;
    bool blink = false;
    if (level < 0)
        lit = 0;
    else if (level > over)
        lit = lampCount + 2;
    else if (level > riseEnd)
    {
        lit = lampCount + 1;
        blink = blinkLow <= level && level <= blinkHigh && !suppressed;
    }
    else if (level > riseStart)
        lit = int(std::ceil((level - riseStart) / ((riseEnd - riseStart) / lampCount)));
    const std::vector<std::string> bars = LinesAfterPrefix(run.output, "hud-test lamps ");
    ASSERT_EQ(2u, bars.size()) << run.output;
    for (const std::string& bar : bars)
    {
        // "<bar name> <lamp count> lit <lit> <x,y> ...": the name has spaces.
        std::istringstream in(bar);
        std::string name, token, previous;
        while (in >> token && token != "lit")
        {
            if (!previous.empty())
                name += (name.empty() ? "" : " ") + previous;
            previous = token;
        }
        int reported = -1;
        in >> reported;
        EXPECT_EQ(std::to_string(lampCount), previous) << bar;
        EXPECT_EQ(lit, reported) << bar;
        for (int i = 0; i < lampCount + 2; ++i)
        {
            std::string at;
            in >> at;
            float x = std::stof(at.substr(0, at.find(','))), y = std::stof(at.substr(at.find(',') + 1));
            bool on = i < lit && !(i == lampCount && lit > lampCount + 1);
            if (i == lampCount && blink)
                continue;
            const float b = Brightness(at6000, PixelX(x), PixelY(y));
            if (on)
                EXPECT_GT(b, 150.f) << name << " lamp " << i << " is lit at 6000 rpm";
            else
                EXPECT_LT(b, 90.f) << name << " lamp " << i << " is dark at 6000 rpm";
        }
    }

    // The shift control: pressed, the latch holds its input once the race has collected it, and the control's
    // icon is nudged while the finger is down.
    const std::vector<std::string> latch = LinesAfterPrefix(run.output, "hud-test latch input0 set");
    ASSERT_FALSE(latch.empty()) << run.output;
    EXPECT_GE(FrameOf(latch[0]), 45);
    EXPECT_LE(FrameOf(latch[0]), 50);
    const std::vector<std::string> on = LinesAfterPrefix(run.output, "hud-test pressed look on");
    const std::vector<std::string> off = LinesAfterPrefix(run.output, "hud-test pressed look off");
    ASSERT_EQ(1u, on.size()) << run.output;
    ASSERT_EQ(1u, off.size()) << run.output;
    EXPECT_GE(FrameOf(on[0]), 45);
    EXPECT_LE(FrameOf(on[0]), 50);
    EXPECT_GE(FrameOf(off[0]), 50);
    EXPECT_NE(std::string::npos, on[0].find(" at 0.025 -0.05")) << on[0];

    // The countdown: each capture lies in its word's held phase (1/3 s in, 0.5 s held).
    int threeFrame = -1, goFrame = -1;
    for (const std::string& line : LinesAfterPrefix(run.output, "hud-test word "))
    {
        if (line.rfind("'3'", 0) == 0)
            threeFrame = FrameOf(line);
        if (line.rfind("'GO!'", 0) == 0)
            goFrame = FrameOf(line);
    }
    ASSERT_GT(threeFrame, 0) << run.output;
    ASSERT_GT(goFrame, 0) << run.output;
    ASSERT_TRUE(63 >= threeFrame + 7 && 63 <= threeFrame + 16) << "the 3 came at frame " << threeFrame;
    ASSERT_TRUE(123 >= goFrame + 7 && 123 <= goFrame + 16) << "the start word came at frame " << goFrame;
    const int left = PixelX(-0.5f), right = PixelX(0.5f), top = PixelY(0.55f), bottom = PixelY(0.05f);
    // Count colour white, go colour the palette's success green (#2FD67B).
    EXPECT_GT(CountNear(count3, left, top, right, bottom, 255, 255, 255, 30), 400)
        << "the 3 in the count colour";
    EXPECT_EQ(0, CountNear(count3, left, top, right, bottom, 47, 214, 123, 30))
        << "no go colour during the count";
    EXPECT_GT(CountNear(go, left, top, right, bottom, 47, 214, 123, 30), 800)
        << "the start word in the go colour";
    EXPECT_EQ(0, CountNear(go, left, top, right, bottom, 255, 255, 255, 30))
        << "no count colour with the start word";
}
} // namespace
