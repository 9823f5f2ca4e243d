#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The update-needed road (Classes/Roads/README.md, Classes/Roads/UpdateNeeded.txt): the asset server's next
// database belongs to application version 1.1; the download is refused and the update prompt comes; UPDATE
// opens the application's page in the store (the build's StorePageURL).
namespace
{
const Rgb kButtonRed{231, 69, 41};
const Rgb kButtonGrey{49, 56, 69};
} // namespace

// Refused, never cached, the prompt once however often the database is announced, its time kept in the
// career's save (else the next start would prompt again before the interval), and UPDATE hands the store page
// to the system.
TEST(UpdateNeededRoad, ADatabaseForANewerApplicationBringsTheUpdatePromptOnce)
{
    const KeptRoad& road = Road("update-needed");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_GE(CountLines(road.log, "\nAssetDatabaseDownloader: the downloaded asset database belongs to "
                                   "application version 1.1, not 1.0"),
              1u)
        << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "\nPopupManager: NewerApplicationRequired")) << road.log;
    EXPECT_NE(std::string::npos, road.log.find("https://vantle.example/store")) << road.log;
    EXPECT_EQ(std::string::npos, road.log.find("the build sets no StorePageURL")) << road.log;
    EXPECT_EQ(std::string::npos, road.log.find("PopupManager: ContentChanged")) << road.log;
    const std::string saves = road.Saves("anon");
    EXPECT_EQ(std::string::npos, saves.find("SavedDateA = \"0001-01-01 00:00:00\"")) << saves;
    EXPECT_NE(std::string::npos, saves.find("SavedDateA = \"20")) << saves;
    FramePicture prompt;
    ASSERT_TRUE(road.Capture("up-update", prompt));
    // UPDATE grey left of LATER red.
    EXPECT_GT(CountNear(prompt, 300, 400, 460, 460, kButtonGrey, 30), 2000) << "UPDATE";
    EXPECT_GT(CountNear(prompt, 500, 400, 660, 460, kButtonRed, 40), 3000) << "LATER";
}
