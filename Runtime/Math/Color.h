/*
 * Provides a float colour with component-wise arithmetic and a compact byte colour that converts
 * to and from it. Arithmetic is done in floats without clamping, so values may leave the 0 to 1
 * range until they are turned into bytes.
 */
#pragma once

#include "Runtime/Math/FloatConversion.h"
#include <cstdint>

struct ColorRGBAf
{
    // GetPtr and the index operators count from r, so the order and adjacency of these fields
    // matter. Indices run from 0 to 3 and are not checked.
    float r, g, b, a;

    constexpr ColorRGBAf() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    // Alpha defaults to opaque here, while the default constructor gives a fully transparent
    // black.
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA)
    {
    }

    void Set(float inR, float inG, float inB, float inA)
    {
        r = inR;
        g = inG;
        b = inB;
        a = inA;
    }
    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }
    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }

    // Exact comparison without tolerance; a colour with a NaN component is not even equal to
    // itself.
    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }
    ColorRGBAf& operator+=(const ColorRGBAf& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        return *this;
    }
    ColorRGBAf& operator*=(float s)
    {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
};

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
}
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
}
// Alpha is multiplied like the other components: two alphas of 0.5 give 0.25.
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y)
{
    return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}
inline ColorRGBAf operator*(const ColorRGBAf& c, float s)
{
    return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s);
}
inline ColorRGBAf operator*(float s, const ColorRGBAf& c)
{
    return c * s;
}
// Values of t outside 0 to 1 extrapolate: going from 0 to 1 with t = 2 gives 2. For finite
// colours, t = 0 and t = 1 return the end points exactly.
inline ColorRGBAf Lerp(const ColorRGBAf& from, const ColorRGBAf& to, float t)
{
    return to * t + from * (1.0f - t);
}

// Byte colour; converted to floats by byte / 255, back by clamping, times 255, plus 0.5, truncated.
struct ColorRGBA32
{
    uint8_t r, g, b, a;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA)
    {
    }
    // Explicit because the conversion loses precision and cuts off values outside 0 to 1.
    explicit ColorRGBA32(const ColorRGBAf& c) { Set(c); }

    // Adding 0.5 turns truncation into rounding: 0.5 becomes 127.5 + 0.5 = 128, and 2.0 is clamped
    // first and gives 255. A byte converted to float and back keeps its value.
    static uint8_t FloatToByte(float v) { return (uint8_t)(int)(Clamp01(v) * 255.0f + 0.5f); }
    void Set(const ColorRGBAf& c)
    {
        r = FloatToByte(c.r);
        g = FloatToByte(c.g);
        b = FloatToByte(c.b);
        a = FloatToByte(c.a);
    }
    ColorRGBAf ToColorRGBAf() const { return ColorRGBAf(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
    // Implicit, so a byte colour can be used with the float operators; scaling one by 0.5f yields
    // a ColorRGBAf.
    operator ColorRGBAf() const { return ToColorRGBAf(); }

    uint8_t& operator[](int i) { return (&r)[i]; }
    const uint8_t& operator[](int i) const { return (&r)[i]; }
    bool operator==(const ColorRGBA32& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};
