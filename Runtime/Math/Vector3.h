/*
 * Three-component float vector with componentwise operators, products, length, several ways to
 * normalize, and comparisons. Everything inline works on values and keeps no state, and the length
 * functions rest on Dot. The normalizers differ in how they treat short vectors: Normalize divides
 * without a test, NormalizeSafe returns a fallback, and NormalizeStable, declared at the end,
 * scales by the largest component first.
 */
#pragma once

#include "Runtime/Math/FloatConversion.h"

struct Vector3f
{
    float x, y, z;

    constexpr Vector3f() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    // Reads three consecutive floats, so v must point to at least that many.
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    void Set(float inX, float inY, float inZ)
    {
        x = inX;
        y = inY;
        z = inZ;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    // i must be 0, 1 or 2; it is an unchecked offset from x and relies on the order x, y, z.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector3f& operator+=(const Vector3f& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3f& operator-=(const Vector3f& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3f& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    // Exact, component by component; use CompareApproximately for computed values.
    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const Vector3f infinityVec;
    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

// The constants are defined after the struct because its type is still incomplete inside its own
// body, where a constexpr member of that type can't be initialized.
inline constexpr Vector3f Vector3f::infinityVec{HUGE_VALF, HUGE_VALF, HUGE_VALF};
inline constexpr Vector3f Vector3f::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3f Vector3f::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3f Vector3f::xAxis{1.0f, 0.0f, 0.0f};
inline constexpr Vector3f Vector3f::yAxis{0.0f, 1.0f, 0.0f};
inline constexpr Vector3f Vector3f::zAxis{0.0f, 0.0f, 1.0f};

inline Vector3f operator+(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vector3f operator-(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Vector3f operator*(const Vector3f& v, float s)
{
    return Vector3f(v.x * s, v.y * s, v.z * s);
}
inline Vector3f operator*(float s, const Vector3f& v)
{
    return Vector3f(v.x * s, v.y * s, v.z * s);
}
inline Vector3f operator/(const Vector3f& v, float s)
{
    return Vector3f(v.x / s, v.y / s, v.z / s);
}

inline float Dot(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: xAxis cross yAxis gives zAxis, and swapping the arguments negates the result.
// Parallel vectors give zero.
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v)
{
    return Dot(v, v);
}
// The squares overflow float once a component passes about 1.8e19, and the result is then
// infinite; NormalizeStable avoids this by dividing first.
inline float Magnitude(const Vector3f& v)
{
    return std::sqrt(Dot(v, v));
}
// Precondition: v has a nonzero length. A zero vector gives 0/0, which is NaN in each component.
inline Vector3f Normalize(const Vector3f& v)
{
    return v / Magnitude(v);
}
// The normalized vector, or the fallback when the length is not above 1e-5.
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& fallback = Vector3f::zero)
{
    float mag = Magnitude(v);
    // A NaN length also fails this comparison and so yields the fallback.
    return mag > 0.00001f ? v / mag : fallback;
}
inline Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}
// Picks per component, so the result may equal neither input. If either value is NaN the
// comparison is false and b's component is taken; Max does the same.
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
inline Vector3f Abs(const Vector3f& v)
{
    return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}
// Weights sum to 1 for any t, and t is not clamped: t = 0 gives from, t = 1 gives to, and t = 2
// goes as far again beyond to.
inline Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t)
{
    return to * t + from * (1.0f - t);
}
// Tests the distance between the points, not each component on its own; the limit itself counts as
// different.
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float epsilon = 0.00001f)
{
    return SqrMagnitude(a - b) < epsilon * epsilon;
}
inline bool IsFinite(const Vector3f& v)
{
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
// 1/x per component, 0 where |x| is not above 1e-5.
inline float InverseScaleOrZero(float v)
{
    return std::fabs(v) > 0.00001f ? 1.0f / v : 0.0f;
}
// Lets a flattened axis drop out instead of turning infinite: (2, 0, -4) gives (0.5, 0, -0.25).
inline Vector3f InverseScaleOrZero(const Vector3f& v)
{
    return Vector3f(InverseScaleOrZero(v.x), InverseScaleOrZero(v.y), InverseScaleOrZero(v.z));
}

// Unit vector robust against tiny and huge inputs; invLength receives 1/|v| (0 for a null vector,
// which gives (0, 1, 0)).
Vector3f NormalizeStable(const Vector3f& v, float& invLength);
// Same result as the overload above, for callers that don't need the inverse length.
Vector3f NormalizeStable(const Vector3f& v);

// A unit vector perpendicular to n.
Vector3f PerpendicularUnitVector(const Vector3f& n);

// Makes a unit length and b a unit vector perpendicular to it, in the plane of a and b where possible.
void OrthonormalizePair(Vector3f& a, Vector3f& b);
