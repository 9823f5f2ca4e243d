/*
 * Converts boxes between the two-corner form and the centre-and-extent form, carries them through
 * matrices and rotations, and measures distances, frustum corners and triangle areas. A transform
 * moves the centre as a point and builds the new extent from absolute matrix entries. The result
 * is an axis-aligned box around the turned one, so turning it back can give a larger box than the
 * first.
 */
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The rotation of q by the unit-quaternion formula, q not normalised.
Matrix3x3f RotationOf(float x, float y, float z, float w)
{
    Matrix3x3f r;
    r.Get(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    r.Get(1, 0) = 2.0f * (x * y + z * w);
    r.Get(2, 0) = 2.0f * (x * z - y * w);
    r.Get(0, 1) = 2.0f * (x * y - z * w);
    r.Get(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    r.Get(2, 1) = 2.0f * (y * z + x * w);
    r.Get(0, 2) = 2.0f * (x * z + y * w);
    r.Get(1, 2) = 2.0f * (y * z - x * w);
    r.Get(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return r;
}

Vector3f Multiply(const Matrix3x3f& r, const Vector3f& v)
{
    return Vector3f(r.Get(0, 0) * v.x + r.Get(0, 1) * v.y + r.Get(0, 2) * v.z,
                    r.Get(1, 0) * v.x + r.Get(1, 1) * v.y + r.Get(1, 2) * v.z,
                    r.Get(2, 0) * v.x + r.Get(2, 1) * v.y + r.Get(2, 2) * v.z);
}
} // namespace

void MinMaxAABB::Init()
{
    min = Vector3f(kInfinity, kInfinity, kInfinity);
    max = Vector3f(-kInfinity, -kInfinity, -kInfinity);
}

void MinMaxAABB::Encapsulate(const Vector3f& p)
{
    // A NaN coordinate fails both comparisons and leaves the box unchanged on that axis.
    min = Vector3f(p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z);
    max = Vector3f(max.x < p.x ? p.x : max.x, max.y < p.y ? p.y : max.y, max.z < p.z ? p.z : max.z);
}

bool MinMaxAABB::IsValid() const
{
    // Only the exact state set by Init counts as empty; a box with min above max by finite amounts
    // still passes.
    return !(min == Vector3f(kInfinity, kInfinity, kInfinity) && max == Vector3f(-kInfinity, -kInfinity, -kInfinity));
}

void MinMaxAABB::FromAABB(const AABB& box)
{
    min = box.m_Center - box.m_Extent;
    max = box.m_Center + box.m_Extent;
}

AABB AABBFromMinMaxAABB(const MinMaxAABB& box)
{
    // Needs a box that is not empty: +inf plus -inf would make the centre NaN.
    return AABB((box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f);
}

void TransformExtent3x3(Vector3f& out, const Vector3f& e, const Matrix3x3f& m)
{
    Vector3f r;
    // A quarter turn about z swaps the first two sizes: extent (1, 2, 3) becomes (2, 1, 3). The
    // absolute values keep the -1 entry from making a size negative.
    for (int i = 0; i < 3; i++)
        r[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    out = r;
}

void TransformExtent4x4(Vector3f& out, const Vector3f& e, const Matrix4x4f& m)
{
    Vector3f r;
    for (int i = 0; i < 3; i++)
        r[i] = std::fabs(m.Get(i, 0) * e.x) + std::fabs(m.Get(i, 1) * e.y) + std::fabs(m.Get(i, 2) * e.z);
    out = r;
}

void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    // Copied first because out may be box, and its extent is overwritten before the centre is
    // used.
    const Vector3f center = box.m_Center, extent = box.m_Extent;
    TransformExtent4x4(out.m_Extent, extent, m);
    out.m_Center = m.MultiplyPoint3(center);
}

void RotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& q, AABB& out)
{
    const Matrix3x3f r = RotationOf(q.x, q.y, q.z, q.w);
    const Vector3f center = box.m_Center;
    TransformExtent3x3(out.m_Extent, box.m_Extent, r);
    out.m_Center = position + Multiply(r, center);
}

void InverseRotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& q, AABB& out)
{
    // Negating x, y and z gives the inverse rotation of a unit quaternion. The position is
    // subtracted before rotating, the reverse of RotateTranslateAABB.
    const Matrix3x3f r = RotationOf(-q.x, -q.y, -q.z, q.w);
    const Vector3f center = box.m_Center;
    TransformExtent3x3(out.m_Extent, box.m_Extent, r);
    out.m_Center = Multiply(r, center - position);
}

float CalculateSqrDistance(const Vector3f& point, const AABB& box)
{
    const Vector3f d = point - box.m_Center;
    float sum = 0.0f;
    for (int i = 0; i < 3; i++)
    {
        const float e = box.m_Extent[i];
        // Only the part beyond the box counts on each axis. With extent 1 on each axis and d = (3,
        // 0.5, -2) the sum is 4 + 0 + 1 = 5.
        if (d[i] < -e)
            sum += (d[i] + e) * (d[i] + e);
        else if (d[i] > e)
            sum += (d[i] - e) * (d[i] - e);
    }
    return sum;
}

void GetFrustumPoints(const Matrix4x4f& m, Vector3f out[8])
{
    static const Vector3f kCorners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // A corner whose perspective divide fails becomes the origin, so all eight outputs are set.
    for (int i = 0; i < 8; i++)
        if (!m.PerspectiveMultiplyPoint3(kCorners[i], out[i]))
            out[i] = Vector3f(0, 0, 0);
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
