#pragma once

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Serialize/SerializeTraits.h"

// Two cubic segments a·x³ + b·x² + c·x + d: segment0 up to and including splitTime (x = t), segment1
// after it (x = t − splitTime).
struct PolynomialCurve
{
    float segment0[4];
    float segment1[4];
    float splitTime;

    PolynomialCurve();

    // At most three keys, spanning 0 to 1 within 1e-4 (fewer than two keys always).
    static bool IsOptimizable(const AnimationCurve& curve);
    // False (and unchanged) when the curve cannot be optimized; the coefficients are scaled by scale.
    bool BuildOptimizedCurve(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const
    {
        const float* s = segment0;
        if (t > splitTime)
        {
            s = segment1;
            t -= splitTime;
        }
        return ((s[0] * t + s[1]) * t + s[2]) * t + s[3];
    }
};

enum MinMaxCurveState
{
    kMMCScalar = 0,
    kMMCCurve = 1,
    kMMCTwoCurves = 2,
    kMMCTwoConstants = 3,
};

// A number that is a constant, a curve over normalized time, or a random pick between two curves or two
// constants by a factor in [0, 1] (0 the minimum side).
class MinMaxCurve
{
public:
    MinMaxCurve();

    float Evaluate(float t, float random) const;
    // Keyframed form: updates the curves' caches, so one curve is evaluated by one thread at a time.
    float EvaluateCurves(float t, float random) const;
    float EvaluatePolynomials(float t, float random) const
    {
        return maxPolyCurve.Evaluate(t) * random + minPolyCurve.Evaluate(t) * (1.0f - random);
    }
    // Rebuilds both polynomial forms and isOptimized.
    void BuildCurves();

    PolynomialCurve maxPolyCurve;
    PolynomialCurve minPolyCurve;
    float scalar;
    short minMaxState;
    bool isOptimized;
    mutable AnimationCurve maxCurve;
    mutable AnimationCurve minCurve;

    static const char* GetTypeString() { return "MinMaxCurve"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            BuildCurves();
    }
};

// Replaces the curve's keys by (0, value) and (1, value) with zero slopes and builds poly from it.
void SetCurveToConstant(AnimationCurve& curve, PolynomialCurve& poly, float value);

// The serialized "ColorRGBA" of a byte colour: one UInt32 "rgba" holding r in its lowest byte.
struct ColorRGBA32Field
{
    static UInt32 Pack(const ColorRGBA32& c)
    {
        return UInt32(c.r) | (UInt32(c.g) << 8) | (UInt32(c.b) << 16) | (UInt32(c.a) << 24);
    }
    static ColorRGBA32 Unpack(UInt32 v)
    {
        return ColorRGBA32(UInt8(v), UInt8(v >> 8), UInt8(v >> 16), UInt8(v >> 24));
    }
};

template <> struct SerializeTraits<ColorRGBA32> : SerializeTraitsBase<ColorRGBA32>
{
    static const char* GetTypeString(const ColorRGBA32* = nullptr) { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinStreamSize() { return 4; }
    template <class TransferFunction> static void Transfer(ColorRGBA32& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        UInt32 rgba = ColorRGBA32Field::Pack(data);
        transfer.TransferWithTypeString(rgba, "rgba", "UInt32", 1);
        if constexpr (TransferFunction::IsReading())
            data = ColorRGBA32Field::Unpack(rgba);
    }
};

template <> struct SerializeTraits<GradientNEW> : SerializeTraitsBase<GradientNEW>
{
    static const char* GetTypeString(const GradientNEW* = nullptr) { return "GradientNEW"; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinStreamSize() { return 68; }
    template <class TransferFunction> static void Transfer(GradientNEW& data, TransferFunction& transfer)
    {
        static const char* const kKeys[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
        static const char* const kColorTimes[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                  "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimes[] = {"atime0", "atime1", "atime2", "atime3",
                                                  "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < GradientNEW::kMaxNumKeys; ++i)
            transfer.Transfer(data.GetKey(i), kKeys[i]);
        for (int i = 0; i < GradientNEW::kMaxNumKeys; ++i)
            transfer.Transfer(data.GetColorTime(i), kColorTimes[i]);
        for (int i = 0; i < GradientNEW::kMaxNumKeys; ++i)
            transfer.Transfer(data.GetAlphaTime(i), kAlphaTimes[i]);
        UInt8 colorKeys = UInt8(data.GetNumColorKeys());
        UInt8 alphaKeys = UInt8(data.GetNumAlphaKeys());
        transfer.Transfer(colorKeys, "m_NumColorKeys");
        transfer.Transfer(alphaKeys, "m_NumAlphaKeys");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
        {
            data.SetNumColorKeys(colorKeys);
            data.SetNumAlphaKeys(alphaKeys);
        }
    }
};

enum MinMaxGradientState
{
    kMMGColor = 0,
    kMMGGradient = 1,
    kMMGRandomBetweenTwoColors = 2,
    kMMGRandomBetweenTwoGradients = 3,
};

// A colour that is a constant, a gradient over normalized time, or a random pick between two colours or
// two gradients.
class MinMaxGradient
{
public:
    MinMaxGradient();

    ColorRGBAf Evaluate(float t, float random) const;
    ColorRGBA32 EvaluateColor32(float t, float random) const { return ColorRGBA32(Evaluate(t, random)); }

    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor;
    ColorRGBA32 maxColor;
    short minMaxState;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }
};

// Per channel floor((a·256 + w·(b − a)) / 256) for w in 0..255.
inline ColorRGBA32 LerpColorRGBA(const ColorRGBA32& a, const ColorRGBA32& b, int w)
{
    ColorRGBA32 out;
    for (int i = 0; i < 4; ++i)
    {
        const int lo = a[i];
        const int v = lo * 256 + w * (int(b[i]) - lo);
        out[i] = UInt8((v >= 0 ? v : v - 255) / 256);
    }
    return out;
}
// Per channel (a·b) / 255, truncated.
inline ColorRGBA32 MultiplyColor32(const ColorRGBA32& a, const ColorRGBA32& b)
{
    return ColorRGBA32(UInt8(a.r * b.r / 255), UInt8(a.g * b.g / 255), UInt8(a.b * b.b / 255),
                       UInt8(a.a * b.a / 255));
}

// A float kept at least at the bound: a NaN takes the bound too.
inline float ClampAtLeast(float v, float bound)
{
    return v >= bound ? v : bound;
}
inline float ClampAtMost(float v, float bound)
{
    return v <= bound ? v : bound;
}
inline float ClampBetween(float v, float lo, float hi)
{
    return ClampAtMost(ClampAtLeast(v, lo), hi);
}
