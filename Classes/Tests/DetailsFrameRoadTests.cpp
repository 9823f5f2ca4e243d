#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The race details panel on the every-screen-garage road (capture eg-details, 960 x 640): its table in a
// frame built from the panel's pieces, 860 x 363 pixels with its top at y 152, its header band raised 44
// pixels over that top behind the event's name, and a divider at 118, 178, 238 and 298 pixels below the top,
// between the table's rows.
TEST(DetailsFrameRoad, TheTablesFrameCarriesItsHeaderBandAndADividerBetweenEachRow)
{
    const KeptRoad& road = Road("every-screen-garage");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture details;
    ASSERT_TRUE(road.Capture("eg-details", details)) << road.log;
    const Rgb kBand{231, 65, 33}, kFace{16, 24, 33}, kDivider{33, 40, 49}, kPanel{24, 36, 49};
    EXPECT_GT(CountNear(details, 60, 136, 380, 142, kBand, 12), 1700) << "the band left of the name";
    EXPECT_GT(CountNear(details, 580, 136, 900, 142, kBand, 12), 1700) << "the band right of the name";
    EXPECT_EQ(CountNear(details, 60, 100, 900, 106, kBand, 40), 0)
        << "nothing of the band above its 44 pixels";
    for (int y : {270, 330, 390, 450})
    {
        EXPECT_GT(CountNear(details, 60, y - 1, 900, y + 1, kDivider, 3), 1500) << "the divider at y " << y;
        EXPECT_GT(CountNear(details, 60, y + 8, 80, y + 20, kFace, 3), 220)
            << "the frame's face below y " << y;
    }
    EXPECT_GT(CountNear(details, 30, 200, 44, 500, kPanel, 3), 4000) << "the panel left of the frame";
}
