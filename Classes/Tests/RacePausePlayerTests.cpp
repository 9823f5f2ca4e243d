#include "Classes/Tests/FramePicture.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The race pause panel in the real player: the pause test bundle's race (the HUD test level with its sample car
// lining up) frozen by the pause guard at the driver's 40th frame, at 960 x 640 (the UI camera is 3.2 units
// high: 200 pixels a unit). The input script captures the frozen race with the panel up.
namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 640;
constexpr float kPixelsPerUnit = 200.f;
// The buttons' width in the panel's prefab.
constexpr float kButtonWidth = 1.8f;

int PixelX(float x)
{
    return int(std::lround(kWidth / 2.f + kPixelsPerUnit * x));
}
int PixelY(float y)
{
    return int(std::lround(kHeight / 2.f - kPixelsPerUnit * y));
}

struct Button
{
    float x = 0, y = 0, w = 0, h = 0;
    int state = -1, active = -1;
};

// The mean brightness of the pixels of a rectangle in UI units.
float MeanBrightness(const FramePicture& f, float left, float top, float right, float bottom)
{
    double sum = 0;
    int n = 0;
    for (int y = PixelY(top); y <= PixelY(bottom); ++y)
        for (int x = PixelX(left); x <= PixelX(right); ++x, ++n)
        {
            const uint8_t* p = f.At(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return n > 0 ? float(sum / n) : 0.f;
}

// Pixels of the rectangle (UI units) whose colour differs from the reference by more than the tolerance.
int CountDiffering(const FramePicture& f, float left, float top, float right, float bottom, const uint8_t* ref,
                   int tolerance)
{
    int n = 0;
    for (int y = PixelY(top); y <= PixelY(bottom); ++y)
        for (int x = PixelX(left); x <= PixelX(right); ++x)
        {
            const uint8_t* p = f.At(x, y);
            n += std::abs(p[0] - ref[0]) > tolerance || std::abs(p[1] - ref[1]) > tolerance ||
                 std::abs(p[2] - ref[2]) > tolerance;
        }
    return n;
}

TEST(RacePausePlayer, TheFrozenRaceShowsThePausePanelWithItsButtonsWhereItLaysThemOut)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-race-pause-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "60 capture result-paused\n";
    FramePicture paused;
    const CommandResult run = RunPlayerInOwnBundle(
        "race-pause",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 66\n"
        "frameClock = 0.05\ninputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            EXPECT_TRUE(ReadFramePNG(bundle / "Sandbox" / "Documents" / "result-paused.png", paused));
            KeepCaptures(bundle, {"result-paused.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    ASSERT_EQ(kWidth, paused.width);
    ASSERT_EQ(kHeight, paused.height);

    ASSERT_EQ(std::vector<std::string>{"1 time scale 0.000"}, LinesAfterPrefix(run.output, "pause-test frozen "))
        << run.output;
    EXPECT_EQ(std::vector<std::string>{"41"}, LinesAfterPrefix(run.output, "pause-test screen "));
    EXPECT_EQ(std::vector<std::string>{"hidden"}, LinesAfterPrefix(run.output, "pause-test hud "));

    std::map<std::string, Button> buttons;
    for (const std::string& line : LinesAfterPrefix(run.output, "pause-test button "))
    {
        std::istringstream in(line);
        std::string name, word;
        Button b;
        in >> name >> b.x >> b.y >> b.w >> b.h >> word >> b.state >> word >> b.active;
        buttons[name] = b;
    }
    ASSERT_EQ(3u, buttons.size()) << run.output;
    // The three buttons in a column in the middle of the screen; the race lines up, so only the restart is
    // disabled (a career race otherwise: resume and quit usable).
    const std::pair<const char*, float> column[] = {{"resume", 0.4f}, {"restart", -0.18f}, {"quit", -0.76f}};
    for (const auto& [name, y] : column)
    {
        const Button& b = buttons[name];
        EXPECT_NEAR(0.f, b.x, 0.011f) << name;
        EXPECT_NEAR(y, b.y, 0.011f) << name;
        EXPECT_GT(b.w, 0.f) << name;
        EXPECT_EQ(1, b.active) << name;
    }
    EXPECT_EQ(0, buttons["resume"].state);
    EXPECT_EQ(2, buttons["restart"].state) << "lining up: the restart is disabled";
    EXPECT_EQ(0, buttons["quit"].state);

    // The restart label and the entry-cost icon centred as one line on the button.
    const std::vector<std::string> line = LinesAfterPrefix(run.output, "pause-test restart line ");
    ASSERT_EQ(1u, line.size()) << run.output;
    float labelX = 0, labelY = 0, labelW = 0, iconX = 0, iconY = 0, iconW = 0;
    int iconActive = 0;
    std::string word;
    std::istringstream(line[0]) >> word >> labelX >> labelY >> word >> labelW >> word >> iconX >> iconY >> word >>
        iconW >> word >> iconActive;
    ASSERT_GT(labelW, 0.1f) << line[0];
    EXPECT_EQ(1, iconActive);
    const Button& restart = buttons["restart"];
    const float total = iconW + labelW + 0.07f;
    EXPECT_NEAR(restart.x - total / 2.f - 0.01f, iconX, 0.011f) << line[0];
    EXPECT_NEAR(restart.x + total / 2.f - labelW / 2.f, labelX, 0.011f) << line[0];

    // In the capture: each button stands out from the dimmed race around the window; the icon is drawn left of
    // the label where the layout put it, and nothing of the line reaches past its two ends on the button.
    const float veil = MeanBrightness(paused, -2.3f, 1.5f, -1.6f, 1.2f);
    for (const auto& [name, y] : column)
    {
        const Button& b = buttons[name];
        EXPECT_GT(MeanBrightness(paused, b.x - kButtonWidth / 2.f + 0.1f, b.y + 0.05f, b.x + kButtonWidth / 2.f - 0.1f, b.y - 0.05f),
                  veil + 20.f)
            << name << " is drawn where it stands";
    }
    const uint8_t* face = paused.At(PixelX(restart.x + kButtonWidth / 2.f - 0.15f), PixelY(restart.y));
    const uint8_t faceColour[3] = {face[0], face[1], face[2]};
    EXPECT_GT(CountDiffering(paused, iconX - iconW / 2.f + 0.02f, iconY + 0.05f, iconX + iconW / 2.f - 0.02f,
                             iconY - 0.05f, faceColour, 24),
              40)
        << "the entry-cost icon at its place";
    const float lineLeft = restart.x - total / 2.f - 0.01f - iconW / 2.f, lineRight = labelX + labelW / 2.f;
    EXPECT_EQ(0, CountDiffering(paused, restart.x - kButtonWidth / 2.f + 0.12f, restart.y + 0.04f, lineLeft - 0.04f,
                                restart.y - 0.04f, faceColour, 24))
        << "nothing left of the icon";
    EXPECT_EQ(0, CountDiffering(paused, lineRight + 0.04f, restart.y + 0.04f, restart.x + kButtonWidth / 2.f - 0.12f,
                                restart.y - 0.04f, faceColour, 24))
        << "nothing right of the label";
}
} // namespace
