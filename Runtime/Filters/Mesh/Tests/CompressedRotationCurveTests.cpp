/*
 * Checks how rotation curves are packed: key times as whole hundredths stored as differences, and
 * each quaternion as one 32-bit word without its largest component. Both tests look at the packed
 * integers first and then unpack them, so an error in the stored form can't be hidden by a
 * matching error in the decoder.
 */
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Every key holds the identity rotation, as only the times matter to the caller.
QuaternionAnimationCurve CurveAt(std::initializer_list<float> times)
{
    QuaternionAnimationCurve curve;
    for (float t : times)
        curve.AddKey(QuaternionKeyframe(t, Quaternionf(0, 0, 0, 1)));
    return curve;
}
} // namespace

TEST(CompressedRotationCurve, TimesAreHundredthDeltasFromZeroOrTheEarliestKey)
{
    CompressedAnimationCurve packed;
    packed.CompressQuatCurve("a", CurveAt({0.0f, 0.5f, 1.25f}));
    std::vector<UInt32> deltas(3);
    ASSERT_TRUE(packed.m_Times.UnpackInts(deltas.data()));
    // 0.5 is 50 hundredths after 0, and 1.25 is 75 after 0.5; decoding adds them up again.
    EXPECT_EQ((std::vector<UInt32>{0, 50, 75}), deltas);
    QuaternionAnimationCurve back;
    std::string path;
    ASSERT_TRUE(packed.DecompressQuatCurve(back, path));
    EXPECT_EQ("a", path);
    EXPECT_FLOAT_EQ(0.5f, back.GetKey(1).time);
    EXPECT_FLOAT_EQ(1.25f, back.GetKey(2).time);

    // A negative first key moves every key: the decoded times start at 0.
    packed.CompressQuatCurve("b", CurveAt({-0.1f, 0.4f}));
    ASSERT_TRUE(packed.DecompressQuatCurve(back, path));
    // The same curve held three keys before, so a count of 2 shows that decoding replaces keys and
    // doesn't append.
    ASSERT_EQ(2, back.GetKeyCount());
    EXPECT_EQ(0.0f, back.GetKey(0).time);
    EXPECT_FLOAT_EQ(0.5f, back.GetKey(1).time);
}

TEST(CompressedRotationCurve, TheLargestComponentIsDroppedWithTiesToTheLowerIndex)
{
    struct Case
    {
        Quaternionf q;
        // Bits 0-1 give the index of the dropped component and bit 2 is set when it was negative,
        // so y = -0.8 gives 1 + 4 = 5.
        UInt32 header;
    } cases[] = {
        {Quaternionf(0.5f, 0.5f, 0.5f, 0.5f), 0},   // a tie: x
        {Quaternionf(0, -0.8f, 0.6f, 0), 1 | 4},    // y, negative
        {Quaternionf(0, 0, 0, 1), 3},               // the identity drops w
    };
    for (const Case& c : cases)
    {
        PackedQuatVector v;
        v.Pack(&c.q, 1);
        ASSERT_EQ(4u, v.m_Data.size());
        UInt32 word;
        std::memcpy(&word, v.m_Data.data(), 4);
        EXPECT_EQ(c.header, word & 7u) << c.q.x << " " << c.q.y;
        Quaternionf back;
        // The dropped value is rebuilt from unit length: sqrt(1 - 0.6^2) = 0.8, negated because of
        // the sign bit.
        ASSERT_TRUE(v.Unpack(&back));
        // One 9-bit step (2 / 511) at most.
        EXPECT_NEAR(c.q.x, back.x, 4e-3f);
        EXPECT_NEAR(c.q.y, back.y, 4e-3f);
        EXPECT_NEAR(c.q.z, back.z, 4e-3f);
        EXPECT_NEAR(c.q.w, back.w, 4e-3f);
    }
}
