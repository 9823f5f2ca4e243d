/*
 * Turns animation curves into at most two cubic pieces and evaluates values and colours that may
 * vary between a minimum and a maximum. BuildCurves bakes the scalar into the polynomials and
 * records in isOptimized whether both fitted. Evaluate then picks a constant, the polynomials or
 * the original curves. After a change to the scalar, the mode or a curve, BuildCurves must run
 * again before the polynomials match.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include <cmath>

PolynomialCurve::PolynomialCurve() : segment0{0, 0, 0, 0}, segment1{0, 0, 0, 0}, splitTime(1.0f) {}

bool PolynomialCurve::IsOptimizable(const AnimationCurve& curve)
{
    // Two cubics can hold three keys at most, and those must span 0 to 1. Zero or one key is a
    // constant, so its time does not matter.
    const int n = curve.GetKeyCount();
    if (n > 3)
        return false;
    if (n < 2)
        return true;
    return std::fabs(curve.GetKey(0).time) < 0.0001f && std::fabs(curve.GetKey(n - 1).time - 1.0f) < 0.0001f;
}

namespace
{
// The cubic of the segment from key i to key j in x = t − time(i).
void SegmentCubic(const Keyframe& lhs, const Keyframe& rhs, float out[4])
{
    const float m0 = lhs.outSlope;
    const float m1 = rhs.inSlope;
    // An infinite slope marks a step: the segment holds the left key's value.
    if (m0 == INFINITY || m1 == INFINITY)
    {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = lhs.value;
        return;
    }
    // The lower limit prevents a division by zero when two keys share a time.
    float dx = rhs.time - lhs.time;
    dx = dx >= 0.0001f ? dx : 0.0001f;
    const float dv = rhs.value - lhs.value;
    // Hermite form, highest power first. Keys (0, 0) and (1, 1) with flat slopes give -2, 3, 0, 0,
    // that is 3x² - 2x³, which reaches 1 at x = 1.
    out[0] = (dx * m0 + dx * m1 - 2.0f * dv) / (dx * dx * dx);
    out[1] = (3.0f * dv - 2.0f * dx * m0 - dx * m1) / (dx * dx);
    out[2] = m0;
    out[3] = lhs.value;
}
} // namespace

bool PolynomialCurve::BuildOptimizedCurve(const AnimationCurve& curve, float scale)
{
    if (!IsOptimizable(curve))
        return false;
    splitTime = 1.0f;
    for (int i = 0; i < 4; ++i)
        segment0[i] = segment1[i] = 0.0f;
    const int n = curve.GetKeyCount();
    // One key fills both constant terms; no keys leave the curve at 0.
    if (n == 1)
        segment0[3] = segment1[3] = scale * curve.GetKey(0).value;
    if (n < 2)
        return true;

    float* segments[2] = {segment0, segment1};
    float starts[2] = {0.0f, 1.0f};
    for (int i = 0; i < 2; ++i)
    {
        // Three keys fill both segments and split at the middle key. Two keys fill the first,
        // which is copied to the second, with the split at 1.
        if (i + 1 < n)
        {
            SegmentCubic(curve.GetKey(i), curve.GetKey(i + 1), segments[i]);
            starts[i] = curve.GetKey(i).time;
        }
        else
        {
            for (int k = 0; k < 4; ++k)
                segment1[k] = segment0[k];
            starts[1] = 1.0f;
        }
    }
    splitTime = starts[1];
    for (int k = 0; k < 4; ++k)
    {
        // Scaling all four coefficients scales the value and leaves time alone.
        segment0[k] *= scale;
        segment1[k] *= scale;
    }
    return true;
}

void SetCurveToConstant(AnimationCurve& curve, PolynomialCurve& poly, float value)
{
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.Assign(keys, keys + 2);
    curve.InvalidateCache();
    poly.BuildOptimizedCurve(curve, 1.0f);
}

MinMaxCurve::MinMaxCurve() : scalar(1.0f), minMaxState(kMMCScalar), isOptimized(false)
{
    SetCurveToConstant(maxCurve, maxPolyCurve, 1.0f);
    SetCurveToConstant(minCurve, minPolyCurve, 0.0f);
}

void MinMaxCurve::BuildCurves()
{
    bool ok = maxPolyCurve.BuildOptimizedCurve(maxCurve, scalar);
    if (ok)
    {
        // Modes without a minimum curve build both polynomials from maxCurve, so the minimum one
        // holds no stale data.
        const bool two = minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants;
        ok = minPolyCurve.BuildOptimizedCurve(two ? minCurve : maxCurve, scalar);
    }
    isOptimized = ok;
}

float MinMaxCurve::Evaluate(float t, float random) const
{
    if (minMaxState == kMMCScalar)
        return scalar;
    if (minMaxState == kMMCTwoConstants)
    {
        // A record without keys has no constant: it yields 0.
        const float hi = maxCurve.GetKeyCount() > 0 ? maxCurve.GetKey(0).value : 0.0f;
        const float lo = minCurve.GetKeyCount() > 0 ? minCurve.GetKey(0).value : 0.0f;
        // Random 1 selects the maximum and 0 the minimum: scalar 2 with constants 3 and 1 at
        // random 0.25 gives 1.5 + 1.5 = 3.
        return (scalar * hi) * random + (scalar * lo) * (1.0f - random);
    }
    return isOptimized ? EvaluatePolynomials(t, random) : EvaluateCurves(t, random);
}

float MinMaxCurve::EvaluateCurves(float t, float random) const
{
    float v = maxCurve.Evaluate(t) * scalar;
    if (minMaxState == kMMCTwoCurves)
        v = v * random + minCurve.Evaluate(t) * scalar * (1.0f - random);
    return v;
}

MinMaxGradient::MinMaxGradient()
    : minColor(255, 255, 255, 255), maxColor(255, 255, 255, 255), minMaxState(kMMGColor)
{
}

ColorRGBAf MinMaxGradient::Evaluate(float t, float random) const
{
    switch (minMaxState)
    {
    case kMMGColor:
        return maxColor.ToColorRGBAf();
    case kMMGRandomBetweenTwoColors:
        // The blend weight is an integer from 0 to 255, rounded to nearest: random 0.5 becomes
        // 128.
        return LerpColorRGBA(minColor, maxColor, int(random * 255.0f + 0.5f)).ToColorRGBAf();
    case kMMGRandomBetweenTwoGradients:
    {
        const ColorRGBAf c0 = minGradient.Evaluate(t).ToColorRGBAf();
        const ColorRGBAf c1 = maxGradient.Evaluate(t).ToColorRGBAf();
        // Both gradients are sampled at the same t and blended as floats, without rounding the
        // weight.
        return c0 * (1.0f - random) + c1 * random;
    }
    default:
        return maxGradient.Evaluate(t).ToColorRGBAf();
    }
}
