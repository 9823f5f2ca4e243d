#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/AABB.h"

class Matrix3x3f;
class Matrix4x4f;
struct Quaternionf;

// A box as its two corners. The empty box (after Init) has min +inf and max -inf, so the first point
// encapsulated becomes both corners.
struct MinMaxAABB
{
    Vector3f min;
    Vector3f max;

    MinMaxAABB() { Init(); }
    MinMaxAABB(const Vector3f& lo, const Vector3f& hi) : min(lo), max(hi) {}
    explicit MinMaxAABB(const AABB& box) { FromAABB(box); }

    void Init();
    void Encapsulate(const Vector3f& p);
    bool IsValid() const;
    void FromAABB(const AABB& box);
};

AABB AABBFromMinMaxAABB(const MinMaxAABB& box);

// The extent of a box under a matrix: per row, the sum of |M(i, j) e_j|; translation ignored.
void TransformExtent3x3(Vector3f& out, const Vector3f& extent, const Matrix3x3f& m);
void TransformExtent4x4(Vector3f& out, const Vector3f& extent, const Matrix4x4f& m);
// Out may be the input box.
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out);
void RotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
void InverseRotateTranslateAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation,
                                AABB& out);
// Squared distance from the point to the box; 0 inside or on it.
float CalculateSqrDistance(const Vector3f& point, const AABB& box);
// The eight corners of the -1..1 cube through the matrix with the perspective divide: near plane
// bottom-left, bottom-right, top-right, top-left, then the far plane in the same order.
void GetFrustumPoints(const Matrix4x4f& m, Vector3f out[8]);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
