#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The game services' own screens on the every screen road (Classes/Roads/README.md), in English and on its
// German twin: the sign-in screen's RANKINGS and TROPHIES draw the leaderboards and the achievements over the
// game, each closed by its Done (captures es-rankings, es-rankings-done, es-trophies, es-trophies-done); and
// the first road's won race shows its achievement's banner (race-banner). Pixels of the 960 x 640 captures.
namespace
{
const Rgb kBar{28, 39, 54};
const Rgb kDone{45, 127, 240};
const Rgb kTitle{240, 244, 248};
const Rgb kLocalRow{29, 58, 87};
const Rgb kEarned{242, 182, 50};
const Rgb kSignInButton{247, 103, 74};
const Rgb kBanner{16, 40, 165};

// The screen's bar across the top with its title in the middle and Done at the right.
void ExpectBarAndDone(const FramePicture& frame, const std::string& what)
{
    EXPECT_GT(CountNear(frame, 0, 0, 960, 84, kBar, 10), 50000) << what << ": the bar";
    EXPECT_GT(CountNear(frame, 330, 20, 630, 70, kTitle, 20), 400) << what << ": the title";
    EXPECT_GT(CountNear(frame, 800, 14, 944, 74, kDone, 12), 5000) << what << ": Done";
    EXPECT_GT(CountNear(frame, 820, 30, 924, 60, kTitle, 30), 150) << what << ": Done's label";
}

// The sign-in screen back, with no screen of the services over it.
void ExpectSignInScreen(const FramePicture& frame, const std::string& what)
{
    EXPECT_LT(CountNear(frame, 800, 14, 944, 74, kDone, 12), 100) << what << ": Done gone";
    EXPECT_GT(CountNear(frame, 330, 100, 430, 150, kSignInButton, 16), 1500)
        << what << ": the Sign in button";
}

} // namespace

// RANKINGS: the leaderboards over the game, each board the game reports to with the local player's best,
// saved from the first road's race (career cash, the total time and the Street quarter mile, highlighted);
// Done closes them back to the sign-in screen.
TEST(GameServicesRoad, RankingsDrawsTheLeaderboardsWithThePlayersScoresAndDoneClosesThem)
{
    for (const char* name : {"every-screen", "every-screen-de"})
    {
        const KeptRoad& road = Road(name);
        ASSERT_TRUE(road.played) << road.Missing();
        FramePicture rankings, after;
        ASSERT_TRUE(road.Capture("es-rankings", rankings)) << name;
        ExpectBarAndDone(rankings, std::string(name) + " es-rankings");
        EXPECT_GT(CountNear(rankings, 0, 86, 960, 640, kLocalRow, 10), 150000)
            << name << ": the player's three rows of the first boards";
        ASSERT_TRUE(road.Capture("es-rankings-done", after)) << name;
        ExpectSignInScreen(after, std::string(name) + " es-rankings-done");
        EXPECT_EQ(1u, CountLines(road.log, "-> presenting the game services' leaderboard screen"))
            << road.log;
        EXPECT_EQ(1u, CountLines(road.log, "-> the game services' leaderboard screen is done")) << road.log;
    }
}

// TROPHIES: the 42 achievements over the game, the one the first road's race earned (Walkover) first with its
// gold mark, the locked ones after it with their rings; Done closes them.
TEST(GameServicesRoad, TrophiesDrawsTheAchievementsTheEarnedFirstAndDoneClosesThem)
{
    for (const char* name : {"every-screen", "every-screen-de"})
    {
        const KeptRoad& road = Road(name);
        ASSERT_TRUE(road.played) << road.Missing();
        FramePicture trophies, after;
        ASSERT_TRUE(road.Capture("es-trophies", trophies)) << name;
        ExpectBarAndDone(trophies, std::string(name) + " es-trophies");
        EXPECT_GT(CountNear(trophies, 28, 176, 92, 240, kEarned, 12), 1500)
            << name << ": the earned row's mark";
        EXPECT_LT(CountNear(trophies, 0, 262, 960, 640, kEarned, 12), 50) << name << ": no other one earned";
        ASSERT_TRUE(road.Capture("es-trophies-done", after)) << name;
        EXPECT_LT(CountNear(after, 800, 14, 944, 74, kDone, 12), 100) << name << ": Done gone";
        EXPECT_EQ(1u, CountLines(road.log, "-> presenting the game services' achievement screen"))
            << road.log;
        EXPECT_EQ(1u, CountLines(road.log, "-> the game services' achievement screen is done")) << road.log;
    }
}

// The first road's race, won by more than a second, earns Walkover: its banner slides in at the top of the
// result with the achievement's name and its line. Its player is signed in to no game services, so the
// service is told at the next sign-in, the every screen road's, with the race's scores.
TEST(GameServicesRoad, TheWonRacesAchievementShowsItsBannerAtTheTop)
{
    const KeptRoad& road = Road("first");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture banner;
    ASSERT_TRUE(road.Capture("race-banner", banner)) << road.log;
    EXPECT_GT(CountNear(banner, 285, 18, 675, 100, kBanner, 12), 20000) << "the banner's background";
    EXPECT_GT(CountNear(banner, 290, 25, 460, 60, Rgb{255, 255, 255}, 40), 300) << "the achievement's name";
    EXPECT_GT(CountNear(banner, 290, 65, 600, 95, Rgb{255, 255, 255}, 40), 400) << "its line";
    EXPECT_LT(CountNear(banner, 0, 150, 960, 640, kBanner, 12), 100) << "nothing of it lower down";
    EXPECT_EQ(std::string::npos, road.log.find("Reporting achievement")) << "not signed in";
    const KeptRoad& next = Road("every-screen");
    ASSERT_TRUE(next.played) << next.Missing();
    EXPECT_NE(std::string::npos, next.log.find("Reporting achievement KX_ACH_18, with 100.000000"))
        << next.log;
}
