/*
 * Plane geometry for the navigation code: distances to edges, point-in-polygon, heights on
 * triangles, segment clipping and convex overlap. Apart from the interpolated height, the
 * calculations use x and z and ignore y. Polygons are packed float[3] vertices, walked with j
 * trailing i by one so that the closing edge is visited first.
 */
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"

float dtDistancePtSegSqr2D(const float* pt, const float* p, const float* q, float& t)
{
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    float dx = pt[0] - p[0];
    float dz = pt[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    // Projects pt on the line, then clamps to the segment. For p (0, 0), q (4, 0) and pt (5, 3) in
    // x-z, t is 20 / 16 = 1.25, held at 1, and the result is 1 + 9 = 10. A segment of zero length
    // keeps t at 0 and measures to p.
    t = pqx * dx + pqz * dz;
    if (d > 0)
        t /= d;
    else
        t = 0;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    dx = p[0] + t * pqx - pt[0];
    dz = p[2] + t * pqz - pt[2];
    return dx * dx + dz * dz;
}

// Each edge crossed on the +x side of pt flips the result. An edge counts only if its ends lie on
// different sides of pt's z, which skips edges of constant z and keeps the divisor from being 0.
// In a square from 0 to 4, point (1, 1) passes only the edge at x = 4: one flip, inside.
bool dtPointInPolygon(const float* pt, const float* verts, int nverts)
{
    bool c = false;
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            c = !c;
    }
    return c;
}

// Slot j describes the edge from vertex j to the next one, so ed and et each need nverts entries.
// They are filled whether or not pt is inside.
bool dtDistancePtPolyEdgesSqr(const float* pt, const float* verts, int nverts, float* ed, float* et)
{
    const bool c = dtPointInPolygon(pt, verts, nverts);
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
        ed[j] = dtDistancePtSegSqr2D(pt, &verts[j * 3], &verts[i * 3], et[j]);
    return c;
}

bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& h)
{
    float v0[3], v1[3], v2[3];
    dtVsub(v0, c, a);
    dtVsub(v1, b, a);
    dtVsub(v2, p, a);
    const float dot00 = dtVdot2D(v0, v0);
    const float dot01 = dtVdot2D(v0, v1);
    const float dot02 = dtVdot2D(v0, v2);
    const float dot11 = dtVdot2D(v1, v1);
    const float dot12 = dtVdot2D(v1, v2);
    // Equals the square of twice the triangle's x-z area. The negated comparison below also turns
    // NaN away.
    const float denom = dot00 * dot11 - dot01 * dot01;
    // A triangle without area in the plane has no height to give.
    if (!(std::fabs(denom) > 1e-12f))
        return false;
    const float invDenom = 1.0f / denom;
    const float u = (dot11 * dot02 - dot01 * dot12) * invDenom;
    const float v = (dot00 * dot12 - dot01 * dot02) * invDenom;
    static const float EPS = 1e-4f;
    // u is the weight of c and v that of b; a gets the rest. With heights a = 0, b = 4, c = 2 and
    // u = 0.25, v = 0.5 the result is 0.5 + 2 = 2.5. On failure h is left untouched.
    if (u >= -EPS && v >= -EPS && (u + v) <= 1 + EPS)
    {
        h = a[1] + v0[1] * u + v1[1] * v;
        return true;
    }
    return false;
}

// Clips the segment against each edge of a convex polygon, narrowing [tmin, tmax] from [0, 1].
// After success, segMin -1 means the start was not clipped and segMax -1 the same for the end. For
// a square from 0 to 4, going from x = -2 to x = 2 at z = 1 gives tmin 0.5 and segMax -1. After
// false, the outputs may be partly narrowed.
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int nverts, float& tmin,
                              float& tmax, int& segMin, int& segMax)
{
    static const float EPS = 1e-8f;
    tmin = 0;
    tmax = 1;
    segMin = -1;
    segMax = -1;
    float dir[3];
    dtVsub(dir, p1, p0);
    // Inside is where (p - a) x (b - a) >= 0 for every edge a-b.
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* a = &verts[j * 3];
        const float* b = &verts[i * 3];
        const float ex = b[0] - a[0], ez = b[2] - a[2];
        const float n = (p0[0] - a[0]) * ez - (p0[2] - a[2]) * ex;
        const float d = dir[0] * ez - dir[2] * ex;
        // Parallel to the edge: the segment stays on one side of it, so it either misses the
        // polygon or this edge sets no limit.
        if (std::fabs(d) < EPS)
        {
            if (n < 0)
                return false;
            continue;
        }
        const float t = -n / d;
        // A falling side value means the segment is leaving through this edge, a rising one that
        // it is entering.
        if (d < 0)
        {
            if (t < tmax)
            {
                tmax = t;
                segMax = j;
                if (tmax < tmin)
                    return false;
            }
        }
        else
        {
            if (t > tmin)
            {
                tmin = t;
                segMin = j;
                if (tmin > tmax)
                    return false;
            }
        }
    }
    return true;
}

namespace
{
void WaypathProjectPoly(const float* axis, const float* poly, int npoly, float& rmin, float& rmax)
{
    rmin = rmax = dtVdot2D(axis, &poly[0]);
    for (int i = 1; i < npoly; ++i)
    {
        const float d = dtVdot2D(axis, &poly[i * 3]);
        rmin = d < rmin ? d : rmin;
        rmax = d > rmax ? d : rmax;
    }
}

bool WaypathOverlapRange(float amin, float amax, float bmin, float bmax, float eps)
{
    // eps shrinks the first range at both ends, so polygons that merely share an edge count as
    // separate.
    return !((amin + eps) > bmax || (amax - eps) < bmin);
}

bool WaypathSeparatedOnEdges(const float* polya, int npolya, const float* polyb, int npolyb)
{
    static const float eps = 1e-4f;
    for (int i = 0, j = npolya - 1; i < npolya; j = i++)
    {
        const float* va = &polya[j * 3];
        const float* vb = &polya[i * 3];
        // The normal is not scaled to unit length, so eps applies to projections: on an edge 2
        // units long, 1e-4 is 0.00005 units of distance.
        const float n[3] = {vb[2] - va[2], 0, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        WaypathProjectPoly(n, polya, npolya, amin, amax);
        WaypathProjectPoly(n, polyb, npolyb, bmin, bmax);
        if (!WaypathOverlapRange(amin, amax, bmin, bmax, eps))
            return true;
    }
    return false;
}
} // namespace

bool dtOverlapPolyPoly2D(const float* polya, int npolya, const float* polyb, int npolyb)
{
    // Two convex shapes that are apart in the plane have a separating axis among the edge normals
    // of one or the other, so both sets must be tried.
    return !WaypathSeparatedOnEdges(polya, npolya, polyb, npolyb) &&
           !WaypathSeparatedOnEdges(polyb, npolyb, polya, npolya);
}
