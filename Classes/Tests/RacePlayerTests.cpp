#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/PlayerBundleRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The race in the real player: the race test bundle's bench sets up the first sample event and places both
// cars on their start markers, dressed by their race looks (the player's paint red, the opponent's blue),
// and prints where each car's body lands on the screen. The input script captures the line-up.
namespace
{
namespace fs = std::filesystem;

const Rgb kPlayerPaint{220, 30, 30}, kOpponentPaint{30, 60, 220};

struct ScreenPoint
{
    int x = -1, y = -1;
};

// "player at 300 250": the body's centre in screen pixels, measured from the bottom.
ScreenPoint PointOf(const std::vector<std::string>& lines, const std::string& who)
{
    ScreenPoint p;
    for (const std::string& line : lines)
        if (line.rfind(who + " at ", 0) == 0)
            std::istringstream(line.substr(who.size() + 4)) >> p.x >> p.y;
    return p;
}

TEST(RacePlayer, EachCarsScreenRectangleShowsItsRacePaint)
{
    const fs::path script =
        fs::temp_directory_path() / ("vantle-race-script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "10 capture race-cars\n";
    FramePicture frame;
    const CommandResult run = RunPlayerInOwnBundle(
        "race",
        "machine = iPhone4,1\nscreenWidth = 480\nscreenHeight = 320\nscreenScale = 2\nframeCount = 14\n"
        "frameClock = 0.0166667\n"
        "inputScript = " +
            script.string() + "\n",
        fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data",
        [&](const fs::path& bundle)
        {
            const fs::path documents = bundle / "Sandbox" / "Documents";
            EXPECT_TRUE(ReadFramePNG(documents / "race-cars.png", frame));
            KeepCaptures(bundle, {"race-cars.png"});
        });
    fs::remove(script);
    ASSERT_EQ(0, run.status) << run.output;
    const std::vector<std::string> lines = LinesAfterPrefix(run.output, "race-bench ");
    ASSERT_FALSE(lines.empty()) << run.output;
    EXPECT_EQ("event EVENT_T0_LADDER_0 starter rookie", lines.front());
    ASSERT_EQ(960, frame.width);
    ASSERT_EQ(640, frame.height);

    const ScreenPoint player = PointOf(lines, "player");
    const ScreenPoint opponent = PointOf(lines, "opponent");
    ASSERT_GT(player.x, 0) << run.output;
    ASSERT_GT(opponent.x, player.x) << "the opponent lines up on the right";
    ExpectSquare(frame, player.x, frame.height - player.y, 12, kPlayerPaint, "the player's car");
    ExpectSquare(frame, opponent.x, frame.height - opponent.y, 12, kOpponentPaint, "the opponent's car");
    // Between the cars the bench's grey asphalt shows, no paint.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
        {
            const uint8_t* p = frame.At((player.x + opponent.x) / 2 + dx, frame.height - player.y + dy);
            ASSERT_LE(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}), 16)
                << "between the cars is " << Describe(p);
        }
}
} // namespace
