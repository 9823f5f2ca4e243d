#pragma once

// Four floats at a time: SSE where the processor has it, else plain floats. Each operation rounds on its
// own; nothing is fused.

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
typedef __m128 Vec4;
inline Vec4 Load4(const float* p)
{
    return _mm_loadu_ps(p);
}
inline void Store4(float* p, Vec4 v)
{
    _mm_storeu_ps(p, v);
}
inline Vec4 Splat(float f)
{
    return _mm_set1_ps(f);
}
inline Vec4 Add(Vec4 a, Vec4 b)
{
    return _mm_add_ps(a, b);
}
inline Vec4 Mul(Vec4 a, Vec4 b)
{
    return _mm_mul_ps(a, b);
}
#else
struct Vec4
{
    float v[4];
};
inline Vec4 Load4(const float* p)
{
    Vec4 r;
    std::memcpy(r.v, p, 16);
    return r;
}
inline void Store4(float* p, Vec4 v)
{
    std::memcpy(p, v.v, 16);
}
inline Vec4 Splat(float f)
{
    return Vec4{{f, f, f, f}};
}
inline Vec4 Add(Vec4 a, Vec4 b)
{
    return Vec4{{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
inline Vec4 Mul(Vec4 a, Vec4 b)
{
    return Vec4{{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}
#endif

// The first three lanes into 12 bytes of unaligned memory (the fourth is not written).
inline void Store3(void* p, Vec4 v)
{
    float t[4];
    Store4(t, v);
    std::memcpy(p, t, 12);
}

inline float LoadFloat(const void* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
