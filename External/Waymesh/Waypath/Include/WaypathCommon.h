#pragma once

#include <cmath>
#include <cstdint>

// Vector helpers on float[3] (x, y, z; y up). "2D" works in the x-z plane.

inline void dtVcopy(float* d, const float* a)
{
    d[0] = a[0];
    d[1] = a[1];
    d[2] = a[2];
}
inline void dtVset(float* d, float x, float y, float z)
{
    d[0] = x;
    d[1] = y;
    d[2] = z;
}
inline void dtVadd(float* d, const float* a, const float* b)
{
    d[0] = a[0] + b[0];
    d[1] = a[1] + b[1];
    d[2] = a[2] + b[2];
}
inline void dtVsub(float* d, const float* a, const float* b)
{
    d[0] = a[0] - b[0];
    d[1] = a[1] - b[1];
    d[2] = a[2] - b[2];
}
inline void dtVscale(float* d, const float* a, float s)
{
    d[0] = a[0] * s;
    d[1] = a[1] * s;
    d[2] = a[2] * s;
}
// d = a + b * s
inline void dtVmad(float* d, const float* a, const float* b, float s)
{
    d[0] = a[0] + b[0] * s;
    d[1] = a[1] + b[1] * s;
    d[2] = a[2] + b[2] * s;
}
inline void dtVlerp(float* d, const float* a, const float* b, float t)
{
    d[0] = a[0] + (b[0] - a[0]) * t;
    d[1] = a[1] + (b[1] - a[1]) * t;
    d[2] = a[2] + (b[2] - a[2]) * t;
}
inline float dtVdot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline float dtVdot2D(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}
inline float dtVlenSqr(const float* a)
{
    return dtVdot(a, a);
}
inline float dtVlen(const float* a)
{
    return std::sqrt(dtVlenSqr(a));
}
inline float dtVdistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float dtVdist(const float* a, const float* b)
{
    return std::sqrt(dtVdistSqr(a, b));
}
inline float dtVdist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline float dtVdist2D(const float* a, const float* b)
{
    return std::sqrt(dtVdist2DSqr(a, b));
}
// Normalises in place; a zero vector stays zero.
inline void dtVnormalize(float* v)
{
    const float len = dtVlen(v);
    if (len > 0)
        dtVscale(v, v, 1.0f / len);
}
// Points closer than 1/16384 count as equal.
inline bool dtVequal(const float* a, const float* b)
{
    static const float thr = (1.0f / 16384.0f) * (1.0f / 16384.0f);
    return dtVdistSqr(a, b) < thr;
}
inline float dtTriArea2D(const float* a, const float* b, const float* c)
{
    const float abx = b[0] - a[0], abz = b[2] - a[2];
    const float acx = c[0] - a[0], acz = c[2] - a[2];
    return acx * abz - abx * acz;
}
inline float dtClamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
inline bool dtOverlapBounds(const float* amin, const float* amax, const float* bmin, const float* bmax)
{
    return !(amin[0] > bmax[0] || amax[0] < bmin[0] || amin[1] > bmax[1] || amax[1] < bmin[1] ||
             amin[2] > bmax[2] || amax[2] < bmin[2]);
}
inline bool dtOverlapQuantBounds(const unsigned short* amin, const unsigned short* amax,
                                 const unsigned short* bmin, const unsigned short* bmax)
{
    return !(amin[0] > bmax[0] || amax[0] < bmin[0] || amin[1] > bmax[1] || amax[1] < bmin[1] ||
             amin[2] > bmax[2] || amax[2] < bmin[2]);
}
// floor() into the int range (out-of-range and NaN values held at the range's ends, NaN at 0).
inline int dtFloorToInt(double v)
{
    if (!(v == v))
        return 0;
    const double f = std::floor(v);
    if (f <= -2147483648.0)
        return INT32_MIN;
    if (f >= 2147483647.0)
        return INT32_MAX;
    return int(f);
}
inline uint32_t dtNextPow2(uint32_t v)
{
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v++;
    return v;
}

// Squared 2D distance from pt to the segment p-q, and the segment parameter in [0, 1].
float dtDistancePtSegSqr2D(const float* pt, const float* p, const float* q, float& t);
// Crossing-number inside test of pt against the polygon, with every edge's squared distance and parameter.
bool dtDistancePtPolyEdgesSqr(const float* pt, const float* verts, int nverts, float* ed, float* et);
// The polygon edge test above, inside only.
bool dtPointInPolygon(const float* pt, const float* verts, int nverts);
// The height at p over the triangle (barycentric, tolerance 1e-4).
bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& h);
// Entry and exit parameters of the segment p0-p1 through the polygon and the edges it crosses there.
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int nverts, float& tmin,
                              float& tmax, int& segMin, int& segMax);
// Separating-axis overlap of two convex polygons (margin 1e-4).
bool dtOverlapPolyPoly2D(const float* polya, int npolya, const float* polyb, int npolyb);
