#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <filesystem>
#include <gtest/gtest.h>

// The developer menu's TEST LEVEL on the development build's second road (Classes/Roads/DevelopmentReset.txt,
// a Debug build): the test level's thumbnail preview walks the car database, has the level's studio picture
// each car and shows the picture on its quad beside the car's key (capture dev-thumbnail-preview, 960 x 640
// pixels).
namespace
{
const Rgb kBackground{8, 12, 16}, kWhite{255, 255, 255};
} // namespace

TEST(ThumbnailPreview, TheTestLevelShowsEachCarsPictureWithItsKey)
{
    const KeptRoad& road = Road("development-reset");
    ASSERT_TRUE(road.played) << road.Missing();
    ASSERT_EQ(0, road.status) << road.log;
    FramePicture preview;
    ASSERT_TRUE(road.Capture("dev-thumbnail-preview", preview)) << road.log;
    EXPECT_EQ(1u, CountLines(road.log, "GameModeState: level Paddock loaded")) << road.log;
    for (const char* fault : {"CarThumbnailPreview: no thumbnail", "Exception", "NullReference"})
        EXPECT_EQ(0u, CountLines(road.log, fault)) << fault << "\n" << road.log;

    // A car's picture on the quad (left of the middle), the car's key below it, nothing but the level's
    // background right of them.
    const int quadArea = 260 * 200;
    EXPECT_GT(quadArea - CountNear(preview, 140, 180, 400, 380, kBackground, 6), quadArea / 8)
        << "the picture";
    EXPECT_GT(CountNear(preview, 200, 525, 380, 570, kWhite, 40), 150) << "the car's key";
    ExpectSquare(preview, 700, 300, 20, kBackground, "the level's background");

    // The pictures were taken into the shared folder, which the preview cleared first.
    const std::filesystem::path folder =
        road.Bundle() / "Sandbox" / "Library" / "Caches" / "Thumbnails" / "default";
    size_t pictures = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        pictures += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_GE(pictures, 2u) << "one picture per car walked so far";
}
