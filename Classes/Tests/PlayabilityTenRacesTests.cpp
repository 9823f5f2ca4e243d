#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

// The ten races road (Classes/Roads/README.md, Classes/Roads/TenRacesCaptures.txt): the header's energy
// figure before the first race, after it and after race 5's refill (captures ten-list-first,
// ten-garage-first, ten-garage-refilled), the race-entries panel once the refill has filled it
// (ten-refill-full), and the gold the level-ups paid against the game data. Pixels of the 960 x 640 captures.
namespace
{
const Rgb kWhite{255, 255, 255};
// The figure under the header's energy icon.
constexpr int kFigureX0 = 895, kFigureY0 = 50, kFigureX1 = 946, kFigureY1 = 78;

std::vector<bool> Figure(const FramePicture& frame)
{
    return LightMask(frame, kFigureX0, kFigureY0, kFigureX1, kFigureY1, 200);
}

std::string ReadSource(const std::string& relative)
{
    std::ifstream in(std::string(VANTLE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int JsonNumber(const std::string& text, const std::string& key)
{
    std::smatch m;
    return std::regex_search(text, m, std::regex("\"" + key + "\": *(-?[0-9]+)")) ? std::stoi(m[1].str())
                                                                                  : -1;
}
} // namespace

// The energy is a figure the player reads in the header: 10 before the first race, 8 once its entry is spent,
// 10 again after the refill, drawn alike where the allowance is alike.
TEST(PlayabilityTenRaces, TheHeaderShowsTheEnergyBeforeAndAfterARaceAndARefill)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture list, garage, refilled;
    ASSERT_TRUE(road.Capture("ten-list-first", list) && road.Capture("ten-garage-first", garage) &&
                road.Capture("ten-garage-refilled", refilled))
        << road.log;
    const std::vector<bool> full = Figure(list), spent = Figure(garage), again = Figure(refilled);
    EXPECT_GT(CountSet(full), 40) << "the figure before the race";
    EXPECT_GT(CountSet(spent), 20) << "the figure after the race";
    EXPECT_GT(MaskDifference(full, spent), 30) << "the race's entry spent changes the figure";
    EXPECT_LT(MaskDifference(full, again), 10) << "the refill brings the first figure back";
}

// The race-entries panel of a full allowance says so once (the refill button) and writes the entries left
// beside its picture; the garage behind the refill, once left, shows the car in its room.
TEST(PlayabilityTenRaces, TheFullPanelCountsTheEntriesAndTheGarageAfterItIsDrawn)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture full, refilled;
    ASSERT_TRUE(road.Capture("ten-refill-full", full) && road.Capture("ten-garage-refilled", refilled))
        << road.log;
    const Rgb kBlueButton{40, 150, 230};
    EXPECT_LT(CountNear(full, 480, 240, 780, 315, kBlueButton, 40), 200) << "no second ENTRIES FULL";
    EXPECT_GT(CountNear(full, 130, 330, 430, 362, kWhite, 50), 150) << "the entries left by the picture";
    ExpectCarInItsRoom(refilled, "the garage after the refill");
}

// The level-ups pay what the game data's level rewards give for the levels reached, and that leaves gold
// scarce: ten races' levels pay less than the store's smallest gold pack.
TEST(PlayabilityTenRaces, TheLevelUpsPayTheGameDatasRewardsAndGoldStaysScarce)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    const std::string save = road.Saves("anon");
    const std::string data = ReadSource("Content/gamedata/payload.json");
    const int base = JsonNumber(data, "LevelRewardBase"), percent = JsonNumber(data, "LevelRewardPercent");
    ASSERT_GT(base, 0) << "the game data's level rewards";
    ASSERT_FALSE(SaveValue(save, "Level").empty()) << save;
    const int level = std::stoi(SaveValue(save, "Level"));
    float sum = 0;
    for (int s = 1; s < level; ++s)
        sum += float(base) * (1.0f + float(s) * (float(percent) / 100.0f));
    EXPECT_EQ(std::to_string(int(sum)), SaveValue(save, "SecondaryEarned")) << "levels 1 to " << level;
    std::smatch small;
    const std::string products = ReadSource("Content/assets/products.json");
    ASSERT_TRUE(
        std::regex_search(products, small, std::regex("\"secondary_pack_small\", \"secondary\": ([0-9]+)")));
    EXPECT_LT(int(sum), std::stoi(small[1].str())) << "the level-ups' gold against the store's smallest pack";
}

// Race 5's race entries, in the race level, stand on the menus' backdrop picture like the result, not on the
// race camera's flat blue: the margins beside the panel's frame, while the free refill is offered and once
// the allowance is full.
TEST(PlayabilityTenRaces, TheRaceEntriesInTheRaceStandOnTheBackdrop)
{
    const KeptRoad& road = Road("ten-races");
    ASSERT_TRUE(road.played) << road.Missing();
    const Rgb kFlatBlue{74, 130, 206};
    for (const char* name : {"ten-refill-free", "ten-refill-full"})
    {
        FramePicture panel;
        ASSERT_TRUE(road.Capture(name, panel)) << name;
        for (int x0 : {0, 885})
        {
            EXPECT_LT(CountNear(panel, x0, 120, x0 + 75, 640, kFlatBlue, 30), 200)
                << name << ": flat blue at " << x0;
            EXPECT_GT(CountDrawn(panel, x0, 120, x0 + 75, 640, 24), 10000)
                << name << ": the backdrop at " << x0;
        }
    }
}
