#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/AABB.h"

// A sphere only touching the box does not intersect it.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);
// False at the first plane the box lies wholly behind; a box touching a plane passes; no planes: true.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount);
bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6]);
bool IntersectSpherePlaneBounds(const Vector3f& center, float radius, const Plane* planes, int planeCount);
bool IntersectSphereFrustumFull(const Vector3f& center, float radius, const Plane planes[6]);
// Boxes that only share a face do not intersect.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
