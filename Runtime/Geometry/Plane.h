#pragma once

#include "Runtime/Math/Vector3.h"

// A plane as normal and distance: a point's signed distance is dot(normal, p) + distance, and the
// positive side is inside. Plane sets (a frustum) are arrays in their builder's order.
struct Plane
{
    Vector3f normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(const Vector3f& n, float d) : normal(n), distance(d) {}

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

struct Sphere
{
    Vector3f center;
    float radius = 0.0f;

    constexpr Sphere() = default;
    constexpr Sphere(const Vector3f& c, float r) : center(c), radius(r) {}
};
