#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <gtest/gtest.h>
#include <string>

// The lost road (Classes/Roads/README.md, Classes/Roads/LostAndPaused.txt): the race-again's and the
// restart's line-ups (captures again-lineup, pause-restarted) against the first race's (race-lineup); then,
// back in the garage, the event list's counter tile and its entry packs, a tap beside the panel, CLOSE, the
// energy tip's race entries, a tap beside, CLOSE and BACK (lost-packs, lost-packs-beside, lost-list-again,
// lost-refill, lost-refill-beside, lost-garage-after-list). Pixels of the 960 x 640 captures.
namespace
{
const Rgb kWhite{255, 255, 255};
// The HUD's race timer at the top left.
constexpr int kTimerX0 = 50, kTimerY0 = 18, kTimerX1 = 135, kTimerY1 = 58;
} // namespace

// The timer stands at zero in every line-up: the race again and the restart show what the first race's
// line-up showed, not the time of the race before.
TEST(PlayabilityLostRoad, TheTimerStartsFromZeroAtEveryLineUp)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture first, again, restarted;
    ASSERT_TRUE(road.Capture("race-lineup", first) && road.Capture("again-lineup", again) &&
                road.Capture("pause-restarted", restarted))
        << road.log;
    // The timer's digits are darker than the sky behind them (lit differently under the first race's cover):
    // the pixels well below the sky's blue at the region's corner.
    auto digits = [](const FramePicture& frame)
    {
        const int sky = frame.At(kTimerX0 + 2, kTimerY0 + 2)[2];
        std::vector<bool> mask;
        for (int y = kTimerY0; y < kTimerY1; ++y)
            for (int x = kTimerX0; x < kTimerX1; ++x)
                mask.push_back(frame.At(x, y)[2] < sky - 25);
        return mask;
    };
    const std::vector<bool> zero = digits(first);
    ASSERT_GT(CountSet(zero), 150) << "the first line-up's 0.00";
    EXPECT_LT(MaskDifference(zero, digits(again)), 60) << "the race again's line-up";
    EXPECT_LT(MaskDifference(zero, digits(restarted)), 60) << "the restart's line-up";
}

// The counter tile opens the entry packs, the energy tip the race entries; a tap beside either panel leaves it
// up (it is not the showroom's tap on the car), CLOSE goes back to the list, and BACK to the garage with its
// car in its room.
TEST(PlayabilityLostRoad, ATapBesideTheEntryPacksLeavesTheMenusAndTheGarageDrawn)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture packs, beside, list, refill, refillBeside, garage;
    ASSERT_TRUE(road.Capture("lost-packs", packs) && road.Capture("lost-packs-beside", beside) &&
                road.Capture("lost-list-again", list) && road.Capture("lost-refill", refill) &&
                road.Capture("lost-refill-beside", refillBeside) &&
                road.Capture("lost-garage-after-list", garage))
        << road.log;
    const struct
    {
        const FramePicture* frame;
        const char* what;
    } panels[] = {{&packs, "the packs"},
                  {&beside, "the packs after the tap beside"},
                  {&refill, "the race entries"},
                  {&refillBeside, "the race entries after the tap beside"}};
    for (const auto& panel : panels)
    {
        EXPECT_GT(CountNear(*panel.frame, 380, 110, 590, 140, kWhite, 60), 800)
            << panel.what << ": RACE ENTRIES";
        EXPECT_GT(CountNear(*panel.frame, 420, 530, 560, 565, kWhite, 60), 600) << panel.what << ": CLOSE";
    }
    EXPECT_GT(CountNear(list, 696, 572, 935, 632, Rgb{240, 80, 60}, 40) +
                  CountNear(list, 696, 572, 935, 632, Rgb{41, 44, 49}, 10),
              8000)
        << "the list's RACE after CLOSE";
    ExpectCarInItsRoom(garage, "the garage after the list");
}

// The level-up's SHARE offers the share reward in the currency the share pays, cash: its amount wears the
// cash colour and sign, not the gold ones (lost-levelup).
TEST(PlayabilityLostRoad, TheLevelUpsShareRewardWearsTheCashSign)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture panel;
    ASSERT_TRUE(road.Capture("lost-levelup", panel)) << road.log;
    const Rgb kCash{180, 219, 250}, kGold{215, 165, 5};
    EXPECT_GT(CountNear(panel, 415, 425, 465, 452, kCash, 30), 60) << "the reward in the cash colour";
    EXPECT_LT(CountNear(panel, 415, 425, 465, 452, kGold, 40), 5) << "no gold sign or amount";
}

// The level-up panel over the lost race's result (lost-levelup) stands on the menus' backdrop in the race
// level, as the race-entries panels there do, not on the race camera's flat blue; its window is drawn over
// it.
TEST(PlayabilityLostRoad, TheLevelUpInTheRaceStandsOnTheBackdrop)
{
    const KeptRoad& road = Road("lost");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture levelUp;
    ASSERT_TRUE(road.Capture("lost-levelup", levelUp)) << road.log;
    const Rgb kFlatBlue{74, 130, 206}, kWindow{24, 36, 49};
    EXPECT_LT(CountNear(levelUp, 0, 0, 960, 640, kFlatBlue, 30), 200) << "the race camera's flat blue";
    EXPECT_GT(CountDrawn(levelUp, 0, 0, 200, 640, 20), 50000) << "the backdrop beside the window";
    EXPECT_GT(CountNear(levelUp, 240, 150, 720, 500, kWindow, 10), 50000) << "the window over it";
}
