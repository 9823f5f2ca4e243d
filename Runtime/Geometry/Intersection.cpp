/*
 * Tests boxes, spheres and plane sets for overlap; the plane tests leave at the first plane that
 * has the whole volume behind it, and the frustum forms run the same loops over six planes.
 */
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/AABBUtility.h"

#include <cmath>

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return CalculateSqrDistance(sphere.center, box) < sphere.radius * sphere.radius;
}

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int i = 0; i < planeCount; i++)
    {
        const Vector3f& n = planes[i].normal;
        // Signed distance of the box corner farthest along the normal: the centre's distance plus
        // the extents weighted by |n|, so one sum stands for all eight corners.
        const float s = Dot(n, c) + planes[i].distance +
                        (std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z);
        if (s < 0.0f)
            return false;
    }
    return true;
}

bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

bool IntersectSpherePlaneBounds(const Vector3f& center, float radius, const Plane* planes, int planeCount)
{
    // The radius is added unscaled, so the normals must have unit length.
    for (int i = 0; i < planeCount; i++)
        if (Dot(planes[i].normal, center) + planes[i].distance + radius < 0.0f)
            return false;
    return true;
}

bool IntersectSphereFrustumFull(const Vector3f& center, float radius, const Plane planes[6])
{
    return IntersectSpherePlaneBounds(center, radius, planes, 6);
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    const Vector3f d = b.m_Center - a.m_Center;
    const Vector3f e = a.m_Extent + b.m_Extent;
    return std::fabs(d.x) < e.x && std::fabs(d.y) < e.y && std::fabs(d.z) < e.z;
}
