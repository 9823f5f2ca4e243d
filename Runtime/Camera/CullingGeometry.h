#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include <cmath>

// A plane as normal and distance: points p with dot(normal, p) + distance >= 0 are on its inner side.
struct Plane
{
    Vector3f normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}
    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

// False when the box lies wholly outside one of the planes (planes point inwards).
inline bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int i = 0; i < planeCount; ++i)
    {
        const Vector3f& n = planes[i].normal;
        const float d = n.x * c.x + n.y * c.y + n.z * c.z + planes[i].distance;
        const float r = e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z);
        if (d + r < 0.0f)
            return false;
    }
    return true;
}
