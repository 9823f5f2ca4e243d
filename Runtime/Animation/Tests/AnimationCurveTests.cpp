/*
 * Checks keyframe curves: evaluation with and without the segment cache, wrapping outside the key
 * range, key editing, tangent smoothing and the serialized form. Most tests build a curve from a
 * key list, call one operation and compare the result with hand-computed numbers. Several also
 * look into the caches, because evaluation writes to them and edits or reads must reset them. A
 * dense sweep compares the cached path with the uncached one, which acts as the reference.
 */
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Plays two parts: as a slope it makes a segment hold its left value, and as a cache time it marks
// a cache that holds nothing.
const float kInf = std::numeric_limits<float>::infinity();
// Wrap modes as scripts number them. Curves store a different internal numbering, so these values
// pass through the setters. The bare 8s in the table below are kClampAndHold.
enum
{
    kDefault = 0,
    kOnce = 1,
    kLoop = 2,
    kPingPong = 4,
    kClampAndHold = 8
};

// Keys may come in any order, since Assign sorts them. The modes are script values, and both ends
// clamp unless told otherwise.
AnimationCurve MakeCurve(std::vector<Keyframe> keys, int pre = kClampAndHold, int post = kClampAndHold)
{
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

// One row of the evaluation table. An expected value of NaN stands for any result that is not
// finite.
struct EvaluateCase
{
    const char* name;
    std::vector<Keyframe> keys;
    int pre, post;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesTheTable)
{
    // Both slopes are zero, so the segment follows u * u * (3 - 2u) and not a straight line. Only
    // the ends and the middle match a linear ramp.
    const std::vector<Keyframe> ramp = {Keyframe(0, 0), Keyframe(1, 1)};
    // The slopes of 1 match the secant, so this segment is the straight line value = time, which
    // makes wrapped times easy to read off.
    const std::vector<Keyframe> ramp2 = {Keyframe(0, 0, 0, 1), Keyframe(2, 2, 1, 0)};
    // Looping ramp2 at 5 subtracts two periods of 2 and reads time 1; ping-pong at 3 is one past
    // the end and also reads 1. On ramp, 1.25 reflects to 0.75 and -0.75 loops to 0.25. A time
    // exactly on the last key already wraps: loop gives the first value, clamp and ping-pong the
    // last. Only positive infinity makes a step; a negative one goes through the cubic and gives a
    // value that is not finite.
    const EvaluateCase cases[] = {
        {"empty", {}, kClampAndHold, kClampAndHold, 3.0f, 0.0f},
        {"one key before", {Keyframe(2, 7)}, kLoop, kPingPong, -5.0f, 7.0f},
        {"one key after", {Keyframe(2, 7)}, kLoop, kLoop, 50.0f, 7.0f},
        {"middle", ramp, kClampAndHold, kClampAndHold, 0.5f, 0.5f},
        {"last key clamp", ramp, kClampAndHold, kClampAndHold, 1.0f, 1.0f},
        {"last key loop", ramp, kClampAndHold, kLoop, 1.0f, 0.0f},
        {"last key ping-pong", ramp, kClampAndHold, kPingPong, 1.0f, 1.0f},
        {"before clamp", ramp, kClampAndHold, kLoop, -3.0f, 0.0f},
        {"after clamp", ramp, kLoop, kOnce, 9.0f, 1.0f},
        {"ping-pong reflects", ramp, kClampAndHold, kPingPong, 1.25f, 0.75f * 0.75f * (3 - 2 * 0.75f)},
        {"loop before", ramp, kLoop, kClampAndHold, -0.75f, 0.25f * 0.25f * (3 - 2 * 0.25f)},
        {"loop second period", ramp2, kClampAndHold, kLoop, 5.0f, 1.0f},
        {"ping-pong back", ramp2, kClampAndHold, kPingPong, 3.0f, 1.0f},
        {"step by right inSlope", {Keyframe(0, 1, 0, 0), Keyframe(1, 5, kInf, 0)}, 8, 8, 0.999f, 1.0f},
        {"step by left outSlope", {Keyframe(0, 1, 0, kInf), Keyframe(1, 5)}, 8, 8, 0.5f, 1.0f},
        {"step ends at the right key", {Keyframe(0, 1, 0, kInf), Keyframe(1, 5)}, 8, 8, 1.0f, 5.0f},
        {"negative infinity is no step", {Keyframe(0, 0, 0, -kInf), Keyframe(1, 1)}, 8, 8, 0.5f, NAN},
    };
    for (const EvaluateCase& c : cases)
    {
        AnimationCurve curve = MakeCurve(c.keys, c.pre, c.post);
        const float value = curve.Evaluate(c.time);
        // A comparison with NaN is false, so EXPECT_NEAR could not express this case.
        if (std::isnan(c.expected))
            EXPECT_FALSE(std::isfinite(value)) << c.name;
        else
            EXPECT_NEAR(value, c.expected, 1e-5f) << c.name;
        // A second evaluation answers the same from the cache.
        const float again = curve.Evaluate(c.time);
        if (std::isfinite(value))
        {
            EXPECT_NEAR(again, value, 1e-6f) << c.name;
        }
    }
}

// With a single key the value is returned directly for every time and wrap mode. The cache stays
// in its invalid state, with infinity as its time.
TEST(AnimationCurve, OneKeyLeavesTheCacheAlone)
{
    AnimationCurve curve = MakeCurve({Keyframe(1, 3)}, kLoop, kPingPong);
    for (float t : {-10.0f, 1.0f, 12.0f})
        EXPECT_EQ(curve.Evaluate(t), 3.0f);
    EXPECT_EQ(curve.GetCache().time, kInf);
    EXPECT_EQ(curve.GetCache().index, 0);
}

// Runs all nine pairs of wrap modes over one random curve each. The fixed seed keeps the sequence
// repeatable.
TEST(AnimationCurve, CachedEvaluationMatchesUncachedAtDenseTimes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const int modes[] = {kClampAndHold, kLoop, kPingPong};
    for (int pre : modes)
        for (int post : modes)
        {
            std::vector<Keyframe> keys;
            float time = -0.5f;
            for (int i = 0; i < 12; i++)
            {
                // Gaps lie between 0.15 and 0.75, so key times strictly ascend and no segment is
                // short enough to reach the minimum span.
                time += 0.15f + (unit(random) + 1.0f) * 0.3f;
                keys.push_back(Keyframe(time, unit(random) * 4.0f, unit(random) * 3.0f, unit(random) * 3.0f));
            }
            // The segment from key 5 to key 6 holds its value, which puts a jump into the middle
            // of the sweep.
            keys[5].outSlope = kInf; // one held segment
            AnimationCurve curve = MakeCurve(keys, pre, post);
            // Copied before any evaluation and const, so its uncached results cannot depend on
            // what the other curve has cached.
            const AnimationCurve reference = curve;
            // Forward, then backward, then jumping, so the hint paths and the binary search all run.
            std::vector<float> times;
            // The step is much smaller than the smallest gap, so successive times mostly stay in
            // one segment or move to the next. The range reaches well outside the keys on both
            // sides.
            for (float t = -8.0f; t < 16.0f; t += 0.0137f)
                times.push_back(t);
            for (float t = 16.0f; t > -8.0f; t -= 0.071f)
                times.push_back(t);
            // Jumps over the same -8 to 16, where the last segment is rarely a useful hint.
            for (int i = 0; i < 500; i++)
                times.push_back(unit(random) * 12.0f + 4.0f);
            for (float t : times)
            {
                const float expected = reference.EvaluateWithoutCache(t);
                // The tolerance grows with the value, because cached coefficients and direct
                // evaluation round differently. ASSERT stops at the first mismatch instead of
                // reporting thousands.
                ASSERT_NEAR(curve.Evaluate(t), expected, 2e-3f * (1.0f + std::fabs(expected)))
                    << "pre " << pre << " post " << post << " t " << t;
            }
        }
}

// Guards the divisions by segment length and by wrap period, both of which can be zero or nearly
// so.
TEST(AnimationCurve, ShortSpansAndZeroPeriods)
{
    // Keys 0.00005 apart: the span is taken as 0.0001.
    AnimationCurve close = MakeCurve({Keyframe(0, 0), Keyframe(0.00005f, 1)});
    close.Evaluate(0.00001f);
    const float dx = 0.0001f;
    // Coefficients are in time since the left key. For values 0 to 1 with flat slopes they are
    // 3/dx^2 for the square and -2/dx^3 for the cube. The real gap, half of dx, would make them
    // four and eight times larger.
    EXPECT_FLOAT_EQ(close.GetCache().coeff[1], 3.0f / (dx * dx));
    EXPECT_FLOAT_EQ(close.GetCache().coeff[0], -2.0f / (dx * dx * dx));

    // Every key at one time: looping and ping-pong stay finite.
    AnimationCurve same = MakeCurve({Keyframe(2, 4), Keyframe(2, 6)}, kLoop, kLoop);
    // Before, exactly on and after the shared key time.
    for (float t : {-3.0f, 2.0f, 5.5f})
    {
        EXPECT_TRUE(std::isfinite(same.Evaluate(t))) << t;
        EXPECT_TRUE(std::isfinite(same.EvaluateWithoutCache(t))) << t;
    }
    AnimationCurve bounce = MakeCurve({Keyframe(2, 4), Keyframe(2, 6)}, kPingPong, kPingPong);
    EXPECT_TRUE(std::isfinite(bounce.Evaluate(7.0f)));
    // With no period there is nothing to wrap into, so both helpers return 0 instead of dividing
    // by it.
    EXPECT_EQ(RepeatTime(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(PingPongTime(5.0f, 0.0f), 0.0f);
}

// EvaluateClamp has its own cache, separate from the one Evaluate uses, and ignores the wrap
// modes.
TEST(AnimationCurve, ClampCaches)
{
    AnimationCurve curve = MakeCurve({Keyframe(0, 2), Keyframe(1, 4)}, kLoop, kLoop);
    // Evaluate would loop to the first key here and return 2; clamping returns the last key's 4.
    EXPECT_EQ(curve.EvaluateClamp(1.0f), 4.0f); // the one-key segment at the end
    EXPECT_EQ(curve.GetClampCache().index, 1);
    EXPECT_EQ(curve.EvaluateClamp(5.0f), 4.0f); // clamps whatever the wrap modes
    // Past the last key the value is constant forever, so the cached segment has no end.
    EXPECT_EQ(curve.GetClampCache().timeEnd, kInf);
    EXPECT_EQ(curve.EvaluateClamp(-2.0f), 2.0f);
    // Before the first key the cached window starts 1000 below the requested time: -2 - 1000.
    // Times inside it are answered without another search.
    EXPECT_EQ(curve.GetClampCache().time, -1002.0f);
    EXPECT_EQ(curve.EvaluateClamp(-1500.0f), 2.0f); // outside the window: recomputed
    // The same rule again: -1500 - 1000.
    EXPECT_EQ(curve.GetClampCache().time, -2500.0f);

    // Vectors step per component; quaternions all or nothing.
    Vector3AnimationCurve vectors;
    // Only x has an infinite out-slope. At 0.5 x still holds 0, while y and z are halfway from 0
    // to 2.
    Vector3Keyframe v0(0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(kInf, 0, 0));
    Vector3Keyframe v1(1, Vector3f(2, 2, 2));
    vectors.AddKey(v0);
    vectors.AddKey(v1);
    const Vector3f mid = vectors.EvaluateClamp(0.5f);
    EXPECT_EQ(mid.x, 0.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
    EXPECT_FLOAT_EQ(mid.z, 1.0f);

    QuaternionAnimationCurve rotations;
    QuaternionKeyframe q0(0, Quaternionf(0, 0, 0, 1));
    QuaternionKeyframe q1(1, Quaternionf(1, 0, 0, 0));
    // A single infinite component holds the entire rotation, since mixing held and interpolated
    // components would give an unrelated orientation.
    q1.inSlope = Quaternionf(0, 0, kInf, 0);
    rotations.AddKey(q0);
    rotations.AddKey(q1);
    EXPECT_EQ(rotations.EvaluateClamp(0.5f), Quaternionf(0, 0, 0, 1));
    EXPECT_EQ(rotations.EvaluateClamp(1.0f), Quaternionf(1, 0, 0, 0));
    // The two-argument key has zero slopes, not identity ones.
    EXPECT_EQ(q0.inSlope, Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(rotations.GetRange().first, 0.0f);
    // An empty curve reports +infinity to -infinity. Merging that into another range by minimum
    // and maximum leaves the other unchanged.
    EXPECT_EQ(QuaternionAnimationCurve().GetRange().first, kInf);
    EXPECT_EQ(Vector3AnimationCurve().GetRange().second, -kInf);
}

TEST(AnimationCurve, AddsMovesAndRemovesKeys)
{
    AnimationCurve curve = MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)});
    // Fills the cache first, so that the later check can see it being cleared.
    curve.Evaluate(0.5f);
    // A key at an occupied time is refused with -1, and the existing key keeps its value.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 9)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(1).value, 1.0f);
    EXPECT_EQ(curve.GetCache().time, kInf); // even a refused key invalidates

    EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 3)), 2);
    EXPECT_EQ(curve.GetKey(2).time, 1.5f);
    // The end index is exclusive: this removes just the key added above and restores times 0, 1
    // and 2 for the moves below.
    curve.RemoveKeys(2, 3);

    struct MoveCase
    {
        const char* name;
        int index;
        float to;
        float expectedTime;
        int expectedIndex;
    };
    // Indices refer to the curve after the move. Taking key 1 to time 3 leaves 0 and 2 in front of
    // it, so it becomes index 2. A time on or too close to another key is rejected and the old
    // time kept.
    const MoveCase moves[] = {
        {"near a neighbour keeps the old time", 1, 0.000005f, 1.0f, 1},
        {"onto the last remaining key", 1, 2.0f, 1.0f, 1},
        {"onto the first remaining key", 1, 0.0f, 1.0f, 1},
        {"beyond the last key", 1, 3.0f, 3.0f, 2},
        {"inside", 0, 0.5f, 0.5f, 0},
    };
    for (const MoveCase& m : moves)
    {
        // Each case works on a copy, so one move does not disturb the next.
        AnimationCurve c = curve;
        Keyframe key = c.GetKey(m.index);
        key.time = m.to;
        key.value = 42;
        const int index = c.MoveKey(m.index, key);
        EXPECT_EQ(index, m.expectedIndex) << m.name;
        ASSERT_EQ(c.GetKeyCount(), 3) << m.name;
        EXPECT_EQ(c.GetKey(index).time, m.expectedTime) << m.name;
        // The new value is applied even when the new time was rejected.
        EXPECT_EQ(c.GetKey(index).value, 42.0f) << m.name;
    }

    AnimationCurve empty;
    EXPECT_EQ(empty.AddKeySmoothed(1.0f, 5.0f), 0);
    // A lone key has no neighbour to take a slope from, so it stays flat.
    EXPECT_EQ(empty.GetKey(0).inSlope, 0.0f);
    EXPECT_EQ(empty.GetKey(0).outSlope, 0.0f);
    EXPECT_EQ(empty.AddKeySmoothed(1.0f, 6.0f), -1);
    // Keys (1, 5) and (3, 9) have a secant of 4 / 2 = 2. The first key's slope changes as well,
    // because adding a smoothed key also smooths its neighbours.
    EXPECT_EQ(empty.AddKeySmoothed(3.0f, 9.0f), 1);
    EXPECT_FLOAT_EQ(empty.GetKey(0).outSlope, 2.0f);
    EXPECT_FLOAT_EQ(empty.GetKey(1).inSlope, 2.0f);
}

TEST(AnimationCurve, SmoothsTangents)
{
    AnimationCurve one = MakeCurve({Keyframe(0, 1, 5, 5)});
    one.Evaluate(0.0f);
    // Smoothing needs at least two keys; with one, the slopes stay as they were.
    one.SmoothTangentsAt(0, 0.0f);
    EXPECT_EQ(one.GetKey(0).inSlope, 5.0f);

    const float weights[] = {0.0f, 1.0f};
    // The middle key has a secant of 1 on its left and -1 on its right. Weight 0 gives their mean,
    // 0, and weight 1 gives the left one, 1.
    const float expected[] = {0.0f, 1.0f};
    for (int i = 0; i < 2; i++)
    {
        AnimationCurve peak = MakeCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)});
        peak.SmoothTangentsAt(1, weights[i]);
        EXPECT_FLOAT_EQ(peak.GetKey(1).inSlope, expected[i]);
        EXPECT_FLOAT_EQ(peak.GetKey(1).outSlope, expected[i]);
        peak.SmoothTangentsAt(0, weights[i]);
        EXPECT_FLOAT_EQ(peak.GetKey(0).outSlope, 1.0f); // end keys: the secant, whatever the weight
        peak.SmoothTangentsAt(2, weights[i]);
        EXPECT_FLOAT_EQ(peak.GetKey(2).inSlope, -1.0f);
    }

    // End keys at one time get a flat slope, not a +infinity step.
    AnimationCurve same = MakeCurve({Keyframe(1, 0), Keyframe(1, 3)});
    // The secant would be 3 / 0. An infinite slope means hold to the evaluator, so the result must
    // be zero.
    same.SmoothTangentsAt(0, 0.0f);
    same.SmoothTangentsAt(1, 0.0f);
    EXPECT_EQ(same.GetKey(0).outSlope, 0.0f);
    EXPECT_EQ(same.GetKey(1).inSlope, 0.0f);
}

TEST(AnimationCurve, WrapModesConvertAtTheScriptBoundary)
{
    // Script value set, internal value stored, script value read back. Default, once and the
    // unknown 16 all collapse into clamp and return as kClampAndHold, so what is read back may
    // differ from what was set.
    struct
    {
        int script, internal, back;
    } table[] = {{kDefault, 2, kClampAndHold}, {kOnce, 2, kClampAndHold},         {kLoop, 1, kLoop},
                 {kPingPong, 0, kPingPong},    {kClampAndHold, 2, kClampAndHold}, {16, 2, kClampAndHold}};
    for (const auto& row : table)
    {
        AnimationCurve curve;
        curve.SetPreInfinity(row.script);
        curve.SetPostInfinity(row.script);
        EXPECT_EQ(curve.GetInternalPreInfinity(), row.internal) << row.script;
        EXPECT_EQ(curve.GetPreInfinity(), row.back) << row.script;
        EXPECT_EQ(curve.GetPostInfinity(), row.back) << row.script;
    }
    AnimationCurve fresh;
    EXPECT_EQ(fresh.GetInternalPreInfinity(), 2);
    // An infinite start and an end of 0 describe a window that contains no time, so the first
    // evaluation has to compute a segment.
    EXPECT_EQ(fresh.GetCache().time, kInf);
    EXPECT_EQ(fresh.GetCache().timeEnd, 0.0f);
}

// Unlike AddKey, Assign accepts keys with equal times. Evaluation must therefore cope with
// zero-length segments.
TEST(AnimationCurve, AssignSortsWithoutRemovingEqualTimes)
{
    AnimationCurve curve = MakeCurve({Keyframe(2, 2), Keyframe(0, 0), Keyframe(1, 1), Keyframe(1, 1)});
    ASSERT_EQ(curve.GetKeyCount(), 4);
    for (int i = 0; i + 1 < 4; i++)
        EXPECT_LE(curve.GetKey(i).time, curve.GetKey(i + 1).time);
}

// Serializes any curve type to memory. It returns a value, so failure can be reported only through
// EXPECT.
template <class Curve> dynamic_array<UInt8> WriteCurve(Curve& curve)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.TransferRoot(curve, "AnimationCurve");
    EXPECT_TRUE(transfer.CompleteWriting());
    return bytes;
}

// Counterpart of WriteCurve. The given range covers the whole array, starting at offset 0.
template <class Curve> void ReadCurve(Curve& curve, const dynamic_array<UInt8>& bytes)
{
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, bytes.size(), 0);
    transfer.TransferRoot(curve, "AnimationCurve");
    transfer.End();
}

// Pins the binary form of float and quaternion curves, then reads each back.
TEST(AnimationCurveTransfer, StreamLayout)
{
    AnimationCurve curve = MakeCurve({Keyframe(0.5f, 1, 2, 3), Keyframe(1.5f, 4, 5, 6)}, kPingPong, kLoop);
    const dynamic_array<UInt8> bytes = WriteCurve(curve);
    // count, the keys' floats in field order, then the two internal modes.
    std::vector<UInt8> expected(4 + 32 + 8);
    const SInt32 count = 2;
    const float keys[] = {0.5f, 1, 2, 3, 1.5f, 4, 5, 6};
    // The internal numbers are stored, not the script ones: ping-pong is 0 and loop is 1.
    const SInt32 modes[] = {0, 1};
    memcpy(expected.data(), &count, 4);
    memcpy(expected.data() + 4, keys, 32);
    // Offset 36 is the four-byte count plus two keys of 16 bytes.
    memcpy(expected.data() + 36, modes, 8);
    ASSERT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), expected);

    AnimationCurve back;
    back.Evaluate(0.0f);
    ReadCurve(back, bytes);
    ASSERT_EQ(back.GetKeyCount(), 2);
    EXPECT_EQ(back.GetKey(1).outSlope, 6.0f);
    EXPECT_EQ(back.GetInternalPreInfinity(), 0);
    EXPECT_EQ(back.GetInternalPostInfinity(), 1);
    // Reading replaces the keys, so no cached segment may remain, or Evaluate could answer from
    // the old ones.
    EXPECT_EQ(back.GetCache().time, kInf);

    // Quaternion keys are 13 floats each.
    QuaternionAnimationCurve rotations;
    rotations.AddKey(QuaternionKeyframe(0, Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)));
    rotations.AddKey(QuaternionKeyframe(1, Quaternionf(0, 0, 0, 1)));
    const dynamic_array<UInt8> qbytes = WriteCurve(rotations);
    ASSERT_EQ(qbytes.size(), 4u + 2 * 52 + 8);
    float w;
    // Skips the count (4 bytes), then the time, x, y and z of the first key (16 bytes) to reach w.
    memcpy(&w, qbytes.data() + 4 + 16, 4);
    EXPECT_EQ(w, 0.9f);
    QuaternionAnimationCurve qback;
    ReadCurve(qback, qbytes);
    ASSERT_EQ(qback.GetKeyCount(), 2);
    EXPECT_EQ(qback.GetKey(0).value, Quaternionf(0.1f, 0.2f, 0.3f, 0.9f));
}

// A count that cannot fit the remaining data must produce an empty curve and a log message, not a
// huge allocation or a read past the end.
TEST(AnimationCurveTransfer, DamagedCountsReadAsEmpty)
{
    ScopedLogCapture log;
    AnimationCurve curve = MakeCurve({Keyframe(0, 1), Keyframe(1, 2)});
    dynamic_array<UInt8> bytes = WriteCurve(curve);
    // The last count is chosen for wraparound: 0x10000001 keys of 16 bytes come to 2^32 + 16,
    // which is just 16 in 32-bit arithmetic and would look as if it fits.
    for (SInt32 count : {SInt32(-1), SInt32(0x7FFFFFFF), SInt32(0x10000001)})
    {
        // Overwrites only the leading count; the keys and modes after it stay valid.
        memcpy(bytes.data(), &count, 4);
        AnimationCurve back;
        ReadCurve(back, bytes);
        EXPECT_EQ(back.GetKeyCount(), 0) << count;
    }
    // At least one message for each damaged count.
    EXPECT_GE(log.Count(), 3u);
}

// Uses the vector curve to show that only the value and slope types depend on the curve's type;
// the key node is still called Keyframe.
TEST(AnimationCurveTransfer, TypeTree)
{
    Vector3AnimationCurve curve;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &curve, int(sizeof(curve)));
    transfer.TransferRoot(curve, "AnimationCurve");
    EXPECT_EQ(tree.m_Type, "AnimationCurve");
    EXPECT_EQ(tree.m_Version, 2);
    const char* const names[] = {"m_Curve", "m_PreInfinity", "m_PostInfinity"};
    const char* const types[] = {"vector", "int", "int"};
    // Stops on a mismatch, because the loop indexes three-entry arrays by child position.
    ASSERT_EQ(tree.m_Children.size(), 3u);
    int i = 0;
    for (const TypeTree& child : tree.m_Children)
    {
        EXPECT_EQ(child.m_Name, names[i]);
        EXPECT_EQ(child.m_Type, types[i]);
        EXPECT_EQ(child.m_MetaFlag & 1u, 1u) << names[i];
        i++;
    }
    const TypeTree* size = FindTypeTreeNodeByPath(tree, "m_Curve.Array.size");
    // Checked before use, as the next line dereferences the node.
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->m_Type, "SInt32");
    const TypeTree* value = FindTypeTreeNodeByPath(tree, "m_Curve.Array.data.inSlope");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_Type, "Vector3f");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Curve.Array.data")->m_Type, "Keyframe");
    EXPECT_NE(FindTypeTreeNodeByPath(tree, "m_Curve.Array.data.outSlope.z"), nullptr);
}
} // namespace
