#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>

#include <string>

// The result screen's time graph on the first road (capture race-result, 960 x 640): the player's bar over
// the rival's inside a card frame, the slower time the bar's whole length, each time label just past its
// bar's end.
namespace
{
// The graph's bars start at x 590 and run 160 pixels at full length; the player's row at y 371, the rival's
// at 385.
const int kBarStart = 590, kBarLength = 160;
// A time label stands 0.04 of the bar's length past the bar's end (its logged place is ratio + 0.04).
const double kTimeGap = 0.04;

// The ratio of a bar from its time label's logged place, or -1 when the label was never placed.
double LoggedRatio(const std::string& log, const std::string& label)
{
    auto lines = LinesAfterPrefix(log, "RaceGraphLabels: " + label + " at ");
    return lines.empty() ? -1.0 : std::stod(lines.back()) - kTimeGap;
}
} // namespace

TEST(ResultGraphRoad, EachBarEndsAtItsTimesShareOfTheSlowerOneInsideItsFrame)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture result;
    ASSERT_TRUE(road.Capture("race-result", result)) << road.log;
    double player = LoggedRatio(road.log, "Result Graph Time A"),
           rival = LoggedRatio(road.log, "Result Graph Time B");
    ASSERT_GT(player, 0.0) << "the player's time label placed";
    ASSERT_GT(rival, 0.0) << "the rival's time label placed";
    // The first road's race is won: the rival's slower time fills its bar, the player's is its share of it.
    EXPECT_NEAR(rival, 1.0, 1e-4);
    EXPECT_LT(player, 0.97);

    const struct
    {
        const char* row;
        double ratio;
        int y;
        Rgb fill;
    } bars[] = {{"the player's", player, 371, {239, 81, 49}}, {"the rival's", rival, 385, {57, 199, 123}}};
    const Rgb kTrack{16, 20, 24};
    for (const auto& b : bars)
    {
        int end = kBarStart + static_cast<int>(kBarLength * b.ratio + 0.5);
        EXPECT_GT(CountNear(result, kBarStart + 4, b.y - 1, end - 6, b.y + 1, b.fill, 16),
                  2 * (end - 10 - kBarStart) * 9 / 10)
            << b.row << " bar filled to its end at x " << end;
        EXPECT_EQ(CountNear(result, end + 6, b.y - 1, kBarStart + kBarLength - 2, b.y + 1, b.fill, 40), 0)
            << b.row << " bar not past x " << end;
        if (b.ratio < 0.95)
            EXPECT_GT(CountNear(result, end + 6, b.y - 1, kBarStart + kBarLength - 6, b.y + 1, kTrack, 8), 10)
                << b.row << " track drawn on past its bar to the full length";
    }
    // The card frame's face between the rows and at both ends; none of it left of the frame.
    const Rgb kCardFace{33, 40, 49};
    EXPECT_GT(CountNear(result, 600, 377, 720, 380, kCardFace, 3), 330)
        << "the frame's face between the bars";
    EXPECT_GT(CountNear(result, 530, 377, 540, 380, kCardFace, 3), 25) << "the frame's face at its left";
    EXPECT_GT(CountNear(result, 790, 377, 820, 380, kCardFace, 3), 80) << "the frame's face at its right";
    EXPECT_EQ(CountNear(result, 500, 377, 515, 380, kCardFace, 3), 0) << "the screen left of the frame";
}
