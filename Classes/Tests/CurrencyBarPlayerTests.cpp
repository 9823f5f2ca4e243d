#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"

#include <gtest/gtest.h>

// The currency bar's drop on the customise road: the STAR livery bought for five of the account's 100 gold, the
// amount taken off drops in white under the gold counter while the balance counts down (capture cu-gold-drop), and
// is gone once the drop has played (cu-livery-owned).
namespace
{
int CountWhite(const FramePicture& frame, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = frame.At(x, y);
            n += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    return n;
}
} // namespace

TEST(CurrencyBar, ASpendDropsTheAmountUnderItsCounter)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture drop, after;
    ASSERT_TRUE(road.Capture("cu-gold-drop", drop) && road.Capture("cu-livery-owned", after)) << road.log;
    EXPECT_GT(CountWhite(drop, 808, 52, 860, 80), 60) << "the five gold dropping";
    EXPECT_LT(CountWhite(after, 808, 52, 860, 80), 5) << "the drop played out";
    EXPECT_LT(CountWhite(drop, 608, 52, 660, 80), 5) << "no drop under the cash counter";
}
