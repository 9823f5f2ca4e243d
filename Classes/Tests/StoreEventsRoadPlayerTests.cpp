#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The store-events road (Classes/Roads/README.md, Classes/Roads/StoreEvents.txt): from a fresh sandbox, the
// asset server offering the next asset database (kestrel_logo one version up) and a store whose first gold
// pack is cancelled and second fails. The newer database taken by its pop-up's restart; the cancelled and the
// failed purchase; the network lost and back on the store; the application to the background and back.
namespace
{
namespace fs = std::filesystem;

const Rgb kPanelFace{24, 36, 49};
const Rgb kButtonRed{231, 69, 41};
const Rgb kPriceGreen{40, 180, 100};

int Requests(const KeptRoad& road, const std::string& path)
{
    return int(CountLines(road.requests, "\"path\":\"" + path + "\""));
}

std::string CachedDatabase(const KeptRoad& road)
{
    std::error_code code;
    for (auto it = fs::recursive_directory_iterator(road.Bundle() / "Sandbox", code);
         it != fs::recursive_directory_iterator(); it.increment(code))
        if (it->path().filename() == "AssetDatabase-main")
            return ReadKeptFile(it->path());
    return std::string();
}
} // namespace

// The announced database and its one newer bundle fetched once each, the database staged and made the cached
// one, its pop-up's texts from the tables (no "###" of a missing key), its button restarting the game once.
TEST(StoreEventsRoad, TheNewerDatabaseIsTakenByThePopupsRestart)
{
    const KeptRoad& road = Road("store-events");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nAssetSystemManager: the server announces asset database version 2"))
        << road.log;
    EXPECT_EQ(1, Requests(road, "/databases/database-2")) << road.requests;
    EXPECT_EQ(1, Requests(road, "/Device/Low/kestrel_logo-Low-2") +
                     Requests(road, "/Device/High/kestrel_logo-High-2"))
        << road.requests;
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: ContentChanged")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nGameReset: reset with reason 1")) << road.log;
    const std::string cached = CachedDatabase(road);
    EXPECT_EQ(0u, cached.find("{\"version\":\"2\"")) << cached.substr(0, 200);
    EXPECT_NE(std::string::npos, cached.find("{\"name\":\"kestrel_logo\",\"type\":\"8\",\"version\":\"2\""))
        << cached;

    FramePicture popup, restarted;
    ASSERT_TRUE(road.Capture("se-content-changed", popup) && road.Capture("se-restarted", restarted));
    // The pop-up's window and its one button over the sign-in screen; its title the table's short text, not
    // the wide "###" key (a key's line reaches towards the window's edges).
    EXPECT_GT(CountNear(popup, 250, 260, 710, 380, kPanelFace, 14), 20000) << "the pop-up's window";
    EXPECT_GT(CountNear(popup, 400, 400, 560, 460, kButtonRed, 40), 3000) << "its button";
    EXPECT_LT(CountNear(popup, 250, 228, 390, 254, Rgb{255, 255, 255}, 60), 20)
        << "a short title, not its key";
    // After the restart the sign-in screen again, without the pop-up.
    EXPECT_LT(CountNear(restarted, 400, 400, 560, 460, kButtonRed, 40), 500) << "the pop-up gone";
}

// The cancelled purchase (the store's code 2) shows no pop-up and the products again; the failed one (code 0)
// its failed pop-up; neither credits gold nor registers a purchase.
TEST(StoreEventsRoad, ACancelledPurchaseShowsTheProductsAndAFailedOneItsPopup)
{
    const KeptRoad& road = Road("store-events");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nStoreScreen: the purchase failed with code 2")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nStoreScreen: the purchase failed with code 0")) << road.log;
    EXPECT_EQ(2, Requests(road, "/store/purchase")) << road.requests;
    EXPECT_EQ(0, Requests(road, "/purchase/")) << road.requests;
    FramePicture cancelled, failed;
    ASSERT_TRUE(road.Capture("se-store-cancelled", cancelled) && road.Capture("se-store-failed", failed));
    // The three price buttons after the cancel; no pop-up window over them.
    for (int x : {190, 480, 766})
        EXPECT_GT(CountNear(cancelled, x - 80, 440, x + 80, 490, kPriceGreen, 50), 2000)
            << "the price at " << x;
    EXPECT_LT(CountNear(cancelled, 400, 400, 560, 460, kButtonRed, 40), 200) << "no pop-up after the cancel";
    EXPECT_GT(CountNear(failed, 400, 400, 560, 460, kButtonRed, 40), 3000) << "the failed pop-up's OK";
    const std::string save = road.Saves("anon");
    EXPECT_EQ("0", SaveValue(save, "SecondaryEarned")) << save;
}

// The network lost on the store: its no-connection message over the pages; back: the store closes to its
// entry page. The application sent to the background and back, BUY GOLD shows the gold page's prices again
// (the clock check's pop-up between them: the next test).
TEST(StoreEventsRoad, TheStoreFollowsTheNetworkAndTheApplicationsReturn)
{
    const KeptRoad& road = Road("store-events");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nStoreScreen: no connection; the store closes")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nStoreScreen: the store is back; the screen closes")) << road.log;
    FramePicture offline, back, again;
    ASSERT_TRUE(road.Capture("se-store-offline", offline) && road.Capture("se-store-back", back) &&
                road.Capture("se-store-again", again));
    EXPECT_GT(CountNear(offline, 170, 240, 790, 440, kPanelFace, 3), 60000)
        << "the no-connection message's box";
    EXPECT_LT(CountNear(back, 100, 440, 860, 490, kPriceGreen, 50), 500)
        << "the entry page, not the gold page";
    EXPECT_GT(CountNear(back, 0, 430, 350, 500, Rgb{240, 170, 40}, 50), 5000) << "the entry page's BUY GOLD";
    EXPECT_LT(CountNear(again, 170, 240, 790, 440, kPanelFace, 3), 30000) << "no message left";
    for (int x : {190, 480, 766})
        EXPECT_GT(CountNear(again, x - 80, 440, x + 80, 490, kPriceGreen, 50), 2000) << "the price at " << x;
}

// The device's clock moved two hours on while the application was away: back in the foreground the server's
// time is asked again and its offset from the clock has moved, one offence counted in the career with its
// time, and the clock check's warning pop-up (not yet the penalty) over the store's entry page.
TEST(StoreEventsRoad, TheClockMovedWhileAwayIsOneOffenceWithItsWarning)
{
    const KeptRoad& road = Road("store-events");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "\nClockCheck: offence ServerOffsetChanged, count 1")) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: ClockCheck")) << road.log;
    EXPECT_EQ(std::string::npos, road.log.find("ClockCheck: offence AccountTimeAhead")) << road.log;
    EXPECT_EQ(std::string::npos, road.log.find("ClockCheck: offence UptimeDrift")) << road.log;
    EXPECT_GE(Requests(road, "/time/"), 2) << "the server's time asked again after the return\n"
                                           << road.requests;
    const std::string save = road.Saves("anon");
    EXPECT_EQ("1", SaveValue(save, "SavedIntH")) << save;
    EXPECT_NE("\"0001-01-01 00:00:00\"", SaveValue(save, "SavedDateB")) << save;
    FramePicture warning;
    ASSERT_TRUE(road.Capture("se-clock-changed", warning));
    EXPECT_GT(CountNear(warning, 250, 330, 710, 380, kPanelFace, 14), 15000) << "the pop-up's window";
    EXPECT_GT(CountNear(warning, 400, 400, 560, 460, kButtonRed, 40), 3000) << "its OK";
    // Its text wraps inside the window: nothing white on its lines beside the window's edges.
    const Rgb kWhite{255, 255, 255};
    EXPECT_GT(CountNear(warning, 250, 290, 710, 330, kWhite, 60), 300) << "the warning's text";
    EXPECT_EQ(0, CountNear(warning, 130, 300, 180, 318, kWhite, 60)) << "text left of the window";
    EXPECT_EQ(0, CountNear(warning, 726, 290, 820, 330, kWhite, 60)) << "text right of the window";
}
