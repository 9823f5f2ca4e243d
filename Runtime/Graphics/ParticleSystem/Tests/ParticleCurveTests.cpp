/*
 * Checks the curve and gradient types by comparing optimized polynomials with the keyed curves
 * they come from, and mixed results with values worked out by hand. Evaluation takes a time t and
 * a mixing factor r, where a small r leans to the min side and a large one to the max side.
 * BuildCurves derives the optimized form from the keys, so the tests call it after filling a
 * record and again after replacing a curve. The tests share no state and can run in any order.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
AnimationCurve Curve(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    return curve;
}

MinMaxCurve CurveRecord(const AnimationCurve& maxCurve, float scalar, short state)
{
    MinMaxCurve c;
    c.maxCurve = maxCurve;
    c.scalar = scalar;
    c.minMaxState = state;
    // Last, because the optimized form and isOptimized are derived from the curve assigned above.
    c.BuildCurves();
    return c;
}
} // namespace

TEST(PolynomialCurve, FollowsTheKeyedCurveForTwoAndThreeKeysAndSteppedKeys)
{
    struct Case
    {
        const char* name;
        AnimationCurve curve;
        float split;
    };
    // An infinite outgoing slope marks a key as stepped: its value holds until the next key
    // instead of being interpolated.
    const float inf = INFINITY;
    const Case cases[] = {
        {"two keys", Curve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(1.0f, 1.0f, -1.0f, 0.0f)}), 1.0f},
        {"three keys",
         Curve({Keyframe(0.0f, 1.0f, 0.0f, 0.5f), Keyframe(0.3f, 2.0f, 1.0f, -3.0f),
                Keyframe(1.0f, -1.0f, 0.0f, 0.0f)}),
         0.3f},
        {"stepped first key", Curve({Keyframe(0.0f, 3.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, 0.0f, 0.0f)}),
         1.0f},
        {"stepped middle key",
         Curve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(0.5f, 2.0f, 0.0f, inf),
                Keyframe(1.0f, 7.0f, 0.0f, 0.0f)}),
         0.5f},
        {"ends within 1e-4",
         Curve({Keyframe(0.00005f, 1.0f, 0.0f, 1.0f), Keyframe(0.99995f, 2.0f, 1.0f, 0.0f)}), 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AnimationCurve keyed = c.curve;
        ASSERT_TRUE(PolynomialCurve::IsOptimizable(keyed));
        PolynomialCurve poly;
        ASSERT_TRUE(poly.BuildOptimizedCurve(keyed, 1.0f));
        // The split is where the second polynomial takes over: the middle key's time with three
        // keys, 1 with two, so that one segment covers the whole range.
        EXPECT_FLOAT_EQ(poly.splitTime, c.split);
        for (float t = 0.0f; t <= 1.0f; t += 0.05f)
            EXPECT_NEAR(poly.Evaluate(t), keyed.Evaluate(t), 2e-4f) << t;
    }
    // A stepped key holds its value over its whole segment.
    PolynomialCurve stepped;
    stepped.BuildOptimizedCurve(cases[2].curve, 2.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.0f), 6.0f);
    // The first key's 3 times the scale of 2, even just before the next key, whose own value would
    // give 10.
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 6.0f);
}

TEST(PolynomialCurve, OptimizesOnlyShortCurvesSpanningZeroToOne)
{
    EXPECT_TRUE(PolynomialCurve::IsOptimizable(Curve({})));
    EXPECT_TRUE(PolynomialCurve::IsOptimizable(Curve({Keyframe(0.4f, 2.0f)})));
    // The last key misses 1 by 0.001, which is beyond the tolerance that accepted 0.99995 above.
    EXPECT_FALSE(PolynomialCurve::IsOptimizable(Curve({Keyframe(0.0f, 0.0f), Keyframe(0.999f, 1.0f)})));
    // The range is right here, but four keys would need three segments and the polynomial form has
    // two.
    EXPECT_FALSE(PolynomialCurve::IsOptimizable(
        Curve({Keyframe(0.0f, 0.0f), Keyframe(0.2f, 1.0f), Keyframe(0.6f, 1.0f), Keyframe(1.0f, 1.0f)})));
    PolynomialCurve untouched;
    // A marker value: a refused build must leave the coefficients as they were.
    untouched.segment0[3] = 9.0f;
    EXPECT_FALSE(untouched.BuildOptimizedCurve(Curve({Keyframe(0.0f, 0.0f), Keyframe(2.0f, 1.0f)}), 1.0f));
    EXPECT_EQ(untouched.segment0[3], 9.0f);
    // One key: its value everywhere, scaled.
    PolynomialCurve single;
    single.BuildOptimizedCurve(Curve({Keyframe(0.4f, 2.0f)}), 3.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(0.1f), 6.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(1.0f), 6.0f);
}

TEST(MinMaxCurve, EvaluatesEveryState)
{
    MinMaxCurve def;
    def.BuildCurves();
    EXPECT_TRUE(def.isOptimized);
    EXPECT_FLOAT_EQ(def.Evaluate(0.3f, 0.7f), 1.0f);
    EXPECT_FLOAT_EQ(def.EvaluateCurves(0.3f, 0.7f), 1.0f);
    EXPECT_FLOAT_EQ(def.EvaluatePolynomials(0.3f, 0.7f), 1.0f);

    // Two constants: 2 (max) and 4 (min) at r = 0.25.
    MinMaxCurve constants;
    constants.maxCurve = Curve({Keyframe(0.0f, 2.0f), Keyframe(1.0f, 2.0f)});
    constants.minCurve = Curve({Keyframe(0.0f, 4.0f), Keyframe(1.0f, 4.0f)});
    constants.minMaxState = kMMCTwoConstants;
    constants.BuildCurves();
    // The mix starts from min: 4 + (2 − 4) × 0.25 = 3.5. EvaluateCurves does not mix in this state
    // and gives the max curve's 2.
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 0.25f), 3.5f);
    EXPECT_FLOAT_EQ(constants.EvaluateCurves(0.5f, 0.25f), 2.0f);
    EXPECT_FLOAT_EQ(constants.EvaluatePolynomials(0.5f, 0.25f), 3.5f);

    // Without keys the constants are 0.
    constants.maxCurve = AnimationCurve();
    constants.minCurve = AnimationCurve();
    // BuildCurves was not called after the keys went away, so the constants have to be read from
    // the curves at evaluation and not from an earlier build.
    EXPECT_EQ(constants.Evaluate(0.5f, 0.25f), 0.0f);

    // Two curves mix in both forms; a curve record ignores r.
    MinMaxCurve two = CurveRecord(Curve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 0.0f)}),
                                  2.0f, kMMCTwoCurves);
    two.minCurve = Curve({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)});
    // The record was built before minCurve was set, so it has to be built again. At t = 0.5 max
    // gives 0.5 × 2 = 1 and min gives 1 × 2 = 2.
    two.BuildCurves();
    EXPECT_NEAR(two.Evaluate(0.5f, 0.5f), 0.5f * 1.0f + 0.5f * 2.0f, 1e-5f);
    EXPECT_NEAR(two.EvaluateCurves(0.5f, 0.5f), 1.5f, 1e-5f);
    MinMaxCurve one = CurveRecord(Curve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 0.0f)}),
                                  2.0f, kMMCCurve);
    EXPECT_NEAR(one.Evaluate(0.5f, 0.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(one.Evaluate(0.5f, 1.0f), 1.0f, 1e-5f);

    // A curve that cannot be optimized is evaluated keyed.
    MinMaxCurve longCurve = CurveRecord(Curve({Keyframe(0.0f, 0.0f), Keyframe(2.0f, 4.0f)}), 1.0f, kMMCCurve);
    EXPECT_FALSE(longCurve.isOptimized);
    // The last key lies at 2, so no polynomial is built. With a scalar of 1 the result equals the
    // bare curve.
    EXPECT_FLOAT_EQ(longCurve.Evaluate(1.0f, 0.5f), longCurve.maxCurve.Evaluate(1.0f));
}

TEST(MinMaxGradient, EvaluatesEveryState)
{
    MinMaxGradient g;
    g.minColor = ColorRGBA32(0, 0, 0, 0);
    g.maxColor = ColorRGBA32(255, 255, 255, 255);
    g.minMaxState = kMMGRandomBetweenTwoColors;
    // The mix of two colours stops one short of the max colour at r = 1, while r = 0 gives the min
    // colour exactly.
    EXPECT_EQ(g.EvaluateColor32(0.0f, 1.0f), ColorRGBA32(254, 254, 254, 254));
    EXPECT_EQ(g.EvaluateColor32(0.0f, 0.0f), ColorRGBA32(0, 0, 0, 0));

    g.minMaxState = kMMGColor;
    g.maxColor = ColorRGBA32(10, 20, 30, 40);
    EXPECT_EQ(g.EvaluateColor32(0.7f, 0.3f), ColorRGBA32(10, 20, 30, 40));

    // One colour key: that colour everywhere; no alpha key: opaque; times outside 0..1 clamp.
    GradientNEW red;
    red.SetNumColorKeys(1);
    red.SetNumAlphaKeys(0);
    // The alpha of 7 must not show up in the results: a colour key supplies only red, green and
    // blue.
    red.GetKey(0) = ColorRGBA32(255, 0, 0, 7);
    g.maxGradient = red;
    g.minMaxState = kMMGGradient;
    for (float t : {-1.0f, 0.0f, 0.5f, 2.0f})
        EXPECT_EQ(g.EvaluateColor32(t, 0.5f), ColorRGBA32(255, 0, 0, 255)) << t;

    GradientNEW ramp;
    ramp.GetKey(0) = ColorRGBA32(0, 0, 0, 255);
    ramp.GetKey(1) = ColorRGBA32(255, 255, 255, 255);
    g.maxGradient = ramp;
    EXPECT_EQ(g.EvaluateColor32(-0.5f, 0.5f), g.EvaluateColor32(0.0f, 0.5f));
    EXPECT_EQ(g.EvaluateColor32(1.5f, 0.5f), ColorRGBA32(255, 255, 255, 255));

    // Two gradients mix by r.
    g.minGradient = red;
    g.minMaxState = kMMGRandomBetweenTwoGradients;
    const ColorRGBA32 mixed = g.EvaluateColor32(1.0f, 0.5f);
    // Green and blue lie halfway between 0 and 255 and round up to 128. Red and alpha are 255 on
    // both sides and stay exact.
    EXPECT_EQ(mixed, ColorRGBA32(255, 128, 128, 255));
    // States above 3 read the max gradient.
    g.minMaxState = 7;
    EXPECT_EQ(g.EvaluateColor32(1.0f, 0.5f), ColorRGBA32(255, 255, 255, 255));
}
