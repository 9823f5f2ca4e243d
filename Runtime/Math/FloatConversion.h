/*
 * Small inline float helpers for clamping, interpolation, comparison, angle conversion and
 * rounding, each computed from its arguments alone.
 */
#pragma once

#include <cmath>
#include <cstdint>

// Scalar helpers shared by the math records.

constexpr float kPI = 3.14159265358979323846f;
constexpr float kTwoPI = 6.2831855f;
constexpr float kHalfPI = 1.5707964f;

inline float Abs(float v)
{
    return std::fabs(v);
}
inline float Sqr(float v)
{
    return v * v;
}
template <class T> inline T Clamp(T v, T lo, T hi)
{
    // A NaN v fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
// t is not clamped, so values outside 0..1 extrapolate.
inline float Lerp(float from, float to, float t)
{
    return to * t + from * (1.0f - t);
}
// The tolerance is absolute, not relative; a NaN on either side gives false.
inline bool CompareApproximately(float a, float b, float epsilon = 0.000001f)
{
    return std::fabs(a - b) <= epsilon;
}
inline bool IsFinite(float v)
{
    return std::isfinite(v);
}

// Angles: radians everywhere except where a caller says otherwise.
inline float DegreesToRadians(float degrees)
{
    return degrees / 360.0f * kTwoPI;
}
inline float RadiansToDegrees(float radians)
{
    return radians * 0.5f / kPI * 360.0f;
}

inline int FloorfToInt(float v)
{
    return (int)std::floor(v);
}
// Halves go up: 2.5 gives 3 and -2.5 gives -2.
inline int RoundfToInt(float v)
{
    return (int)std::floor(v + 0.5f);
}

inline float ReciprocalSqrt(float x)
{
    return 1.0f / std::sqrt(x);
}
