#include "Runtime/GfxDevice/YUVConversion.h"

#include <gtest/gtest.h>

TEST(YUVConversionTest, TablesHoldTheStudioRangeConversion)
{
    BuildYUVConversionTables();
    const YUVConversionTables& t = GetYUVConversionTables();
    EXPECT_EQ(0, t.luma[16]);
    EXPECT_EQ(254, t.luma[235]); // (298 x 219) >> 8
    EXPECT_EQ(-19, t.luma[0]);   // -4768 >> 8 rounds down
    EXPECT_EQ(0, t.chromaVToRed[128]);
    EXPECT_EQ(0, t.chromaVToGreen[128]);
    EXPECT_EQ(0, t.chromaUToGreen[128]);
    EXPECT_EQ(0, t.chromaUToBlue[128]);
    // The ends, e.g. (409 x -128 + 128) >> 8 and (516 x 127 + 128) >> 8.
    EXPECT_EQ(-204, t.chromaVToRed[0]);
    EXPECT_EQ(256, t.chromaUToBlue[255]);
    EXPECT_EQ(-104, t.chromaVToGreen[0]);
    EXPECT_EQ(50, t.chromaUToGreen[255]);
    EXPECT_EQ(0, t.Clamp(-384));
    EXPECT_EQ(0, t.Clamp(0));
    EXPECT_EQ(1, t.Clamp(1));
    EXPECT_EQ(255, t.Clamp(255));
    EXPECT_EQ(255, t.Clamp(256));
    EXPECT_EQ(255, t.Clamp(639));
    // White: luma 235, neutral chroma; saturated blue: every sum stays inside the clamp's range.
    EXPECT_EQ(254, t.Clamp(t.luma[235] + t.chromaVToRed[128]));
    EXPECT_EQ(255, t.Clamp(t.luma[255] + t.chromaUToBlue[255]));
    EXPECT_EQ(0, t.Clamp(t.luma[0] - t.chromaVToGreen[255] - t.chromaUToGreen[255]));
    // A second build changes nothing.
    BuildYUVConversionTables();
    EXPECT_EQ(254, t.luma[235]);
}
