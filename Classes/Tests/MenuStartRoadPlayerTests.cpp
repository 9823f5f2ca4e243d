#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>

// The menus' start after the day's last daily race on the daily races road (Classes/Roads/DailyRaces.txt, the
// real player on the shipped bundle, 960 x 640 pixels): back from the race the garage opens and the reward
// notice comes over it, telling tomorrow's pay as amounts with their unit words, not as coloured currency
// figures.
namespace
{
const Rgb kWhite{255, 255, 255}, kPrimary{180, 219, 250}, kSecondary{221, 174, 8};
} // namespace

TEST(MenuStartRoad, TheRewardNoticeAfterTheDaysLastDailyRaceWritesItsAmountsInWords)
{
    const KeptRoad& road = Road("daily-races");
    ASSERT_TRUE(road.played) << road.Missing();
    ASSERT_EQ(0, road.status) << road.log;
    FramePicture notice;
    ASSERT_TRUE(road.Capture("reward-notice", notice)) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "PopupManager: daily reward")) << road.log;
    // Every start after a race ends with the garage over the sign-in and home screens (a presentation may
    // stand above it).
    const std::string garage = "5 28 27";
    for (const std::string& stack :
         LinesAfterPrefix(road.log, "MenuSceneStart: back from the race, the screens "))
        EXPECT_TRUE(stack.size() >= garage.size() &&
                    stack.compare(stack.size() - garage.size(), garage.size(), garage) == 0)
            << stack;
    // The body's third line ("they pay ... in all") in the notice's white, with no currency figure in either
    // currency's colour anywhere in the body.
    EXPECT_GT(CountNear(notice, 330, 278, 630, 310, kWhite, 30), 150) << "the amounts' line";
    EXPECT_LT(CountNear(notice, 300, 230, 660, 340, kPrimary, 24), 5) << "no cash figure in colour";
    EXPECT_LT(CountNear(notice, 300, 230, 660, 340, kSecondary, 24), 5) << "no gold figure in colour";
}
