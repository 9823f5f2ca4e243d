/*
 * Pins down the edge cases of the box, sphere and plane helpers: what counts as touching, how
 * boxes behave under transforms, and what empty or degenerate input gives. The tests build their
 * own shapes and share only the unit box and a comparison with a tolerance. Rotated boxes are
 * compared within that tolerance, while results expected to carry no rounding use EXPECT_EQ.
 */
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Centre and half-size, so the box spans -1 to 1 on each axis.
const AABB kUnit(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST(Geometry, PointsOnFacesAreInsideAndAZeroBoxHoldsOnlyItsCentre)
{
    // Points exactly on a face or corner count as inside; a step of 0.0001 beyond does not. The
    // zero box has no slack at all, so even 1e-7 is outside.
    const struct
    {
        AABB box;
        Vector3f point;
        bool inside;
    } cases[] = {
        {kUnit, Vector3f(1, 0, 0), true},        {kUnit, Vector3f(-1, -1, -1), true},
        {kUnit, Vector3f(1.0001f, 0, 0), false}, {kUnit, Vector3f(0, 0, -1.0001f), false},
        {AABB::zero, Vector3f(0, 0, 0), true},   {AABB::zero, Vector3f(0, 1e-7f, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, c.box.IsInside(c.point)) << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(Geometry, TouchingIsPassingForPlanesAndNotIntersectingForSpheresAndBoxes)
{
    // A plane x >= 1 (normal +x, distance -1): the unit box's face lies on it.
    const Plane touching(Vector3f(1, 0, 0), -1.0f);
    // Centre distance -1 plus projected extent 1 gives 0, which is not negative, so the box
    // passes; at distance -1.0001 the sum drops below 0.
    EXPECT_TRUE(IntersectAABBPlaneBounds(kUnit, &touching, 1));
    const Plane beyond(Vector3f(1, 0, 0), -1.0001f);
    EXPECT_FALSE(IntersectAABBPlaneBounds(kUnit, &beyond, 1));
    EXPECT_TRUE(IntersectSpherePlaneBounds(Vector3f(0, 0, 0), 1.0f, &touching, 1));
    EXPECT_FALSE(IntersectSpherePlaneBounds(Vector3f(0, 0, 0), 0.9999f, &touching, 1));
    // With a count of 0 the loop never reads the array, so a null pointer is allowed and nothing
    // rejects the volume.
    EXPECT_TRUE(IntersectAABBPlaneBounds(kUnit, nullptr, 0));
    EXPECT_TRUE(IntersectSpherePlaneBounds(Vector3f(9, 9, 9), 0.0f, nullptr, 0));

    // A sphere at squared distance exactly its squared radius only touches.
    EXPECT_FALSE(IntersectAABBSphere(kUnit, Sphere(Vector3f(3, 0, 0), 2.0f)));
    // The nearest box point is (1, 0, 0), at squared distance 4; a radius of 2.001 squares to just
    // over that.
    EXPECT_TRUE(IntersectAABBSphere(kUnit, Sphere(Vector3f(3, 0, 0), 2.001f)));
    // Two axes stick out by 2 each: 4 + 4 = 8.
    EXPECT_FLOAT_EQ(8.0f, CalculateSqrDistance(Vector3f(3, -3, 0), kUnit));
    EXPECT_EQ(0.0f, CalculateSqrDistance(Vector3f(1, 1, 1), kUnit));

    // Boxes sharing a face do not intersect; overlapping ones do.
    EXPECT_FALSE(IntersectAABBAABB(kUnit, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1))));
    EXPECT_TRUE(IntersectAABBAABB(kUnit, AABB(Vector3f(1.999f, 0.5f, 0), Vector3f(1, 1, 1))));
}

TEST(Geometry, PlaneTestsStopAtTheFirstRejectingPlaneInOrder)
{
    // Six planes of the box |x|, |y|, |z| <= 5.
    Plane frustum[6] = {{Vector3f(1, 0, 0), 5}, {Vector3f(-1, 0, 0), 5}, {Vector3f(0, 1, 0), 5},
                        {Vector3f(0, -1, 0), 5}, {Vector3f(0, 0, 1), 5}, {Vector3f(0, 0, -1), 5}};
    EXPECT_TRUE(IntersectAABBFrustumFull(kUnit, frustum));
    // The box reaches back to x = 4.9, so the plane facing -x gives -5.9 + 5 + 1 = 0.1 and keeps
    // it.
    EXPECT_TRUE(IntersectAABBFrustumFull(AABB(Vector3f(5.9f, 0, 0), Vector3f(1, 1, 1)), frustum));
    // Here the nearest face is at z = -5.1, beyond the fifth plane: -6.1 + 5 + 1 = -0.1.
    EXPECT_FALSE(IntersectAABBFrustumFull(AABB(Vector3f(0, 0, -6.1f), Vector3f(1, 1, 1)), frustum));
    EXPECT_TRUE(IntersectSphereFrustumFull(Vector3f(0, 6, 0), 1.0f, frustum));
    EXPECT_FALSE(IntersectSphereFrustumFull(Vector3f(0, 6.1f, 0), 1.0f, frustum));
}

TEST(Geometry, TransformedBoxesKeepPositiveExtents)
{
    Matrix4x4f m;
    m.SetIdentity();
    // 90 degrees about z: x and y extents swap; translation moves the centre only.
    m.Get(0, 0) = 0;
    m.Get(0, 1) = -1;
    m.Get(1, 0) = 1;
    m.Get(1, 1) = 0;
    m.Get(0, 3) = 10;
    AABB box(Vector3f(1, 0, 0), Vector3f(2, 3, 4));
    AABB out;
    TransformAABB(box, m, out);
    // The extents go through the absolute values of the matrix, so the -1 entry still adds 3 to x
    // instead of taking it away.
    ExpectNear(Vector3f(3, 2, 4), out.m_Extent);
    ExpectNear(Vector3f(10, 1, 0), out.m_Center);
    // In place, and through a mirror.
    Matrix4x4f mirror;
    mirror.SetIdentity();
    mirror.Get(0, 0) = -2;
    // Input and output are the same box, so a result written before all of the input was read
    // would spoil the values below. The scale of -2 turns the x extent 2 into 4, not -4.
    TransformAABB(box, mirror, box);
    ExpectNear(Vector3f(4, 3, 4), box.m_Extent);
    ExpectNear(Vector3f(-2, 0, 0), box.m_Center);
}

TEST(Geometry, RotateTranslateAndItsInverseReturnTheCentre)
{
    const float s = std::sin(0.35f), c = std::cos(0.35f);
    const Quaternionf q(s * 0.6f, s * 0.8f, 0.0f, c); // unit, about (0.6, 0.8, 0)
    const Vector3f position(4, -2, 7);
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1.5f, 2.5f));
    AABB there, back;
    RotateTranslateAABB(box, position, q, there);
    InverseRotateTranslateAABB(there, position, q, back);
    ExpectNear(box.m_Center, back.m_Center, 1e-4f);
    // Each rotation wraps the turned box in a new axis-aligned one, so the round trip can only
    // grow the extents; the centre alone comes back.
    for (int i = 0; i < 3; i++)
        EXPECT_GE(back.m_Extent[i] + 1e-5f, box.m_Extent[i]);
    // The quaternion is taken as it is, without normalising: twice its length scales the rotation.
    AABB scaled;
    RotateTranslateAABB(AABB(Vector3f(1, 0, 0), Vector3f(0, 0, 0)), Vector3f(0, 0, 0),
                        Quaternionf(0, 0, 0, 2), scaled);
    ExpectNear(Vector3f(1, 0, 0), scaled.m_Center);
    // The rotation's x term is 1 - 2 * z * z = 1 - 8 = -7; a unit quaternion about z would give
    // -1. The case before has no vector part, so its length does not show.
    RotateTranslateAABB(AABB(Vector3f(1, 0, 0), Vector3f(0, 0, 0)), Vector3f(0, 0, 0),
                        Quaternionf(0, 0, 2, 0), scaled);
    ExpectNear(Vector3f(-7, 0, 0), scaled.m_Center);
}

TEST(Geometry, MinMaxBoxesStartEmptyAndEncapsulateAsTheFormConverts)
{
    MinMaxAABB mm;
    EXPECT_FALSE(mm.IsValid());
    // The first point becomes both corners, which turns the empty box into a valid one of zero
    // size.
    mm.Encapsulate(Vector3f(1, 2, 3));
    EXPECT_TRUE(mm.IsValid());
    EXPECT_EQ(mm.min, Vector3f(1, 2, 3));
    EXPECT_EQ(mm.max, Vector3f(1, 2, 3));
    const AABB point = AABBFromMinMaxAABB(mm);
    EXPECT_EQ(point.m_Extent, Vector3f(0, 0, 0));
    EXPECT_EQ(point.m_Center, Vector3f(1, 2, 3));

    // AABB::Encapsulate goes through the two-corner form: centre (min + max) / 2.
    AABB box(Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0.7f, 0.7f, 0.7f));
    // The origin already lies inside, so the corners stay and only the conversion to two corners
    // and back can change the stored values.
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    box.Encapsulate(Vector3f(0, 0, 0));
    EXPECT_EQ((lo + hi) * 0.5f, box.m_Center);
    EXPECT_EQ((hi - lo) * 0.5f, box.m_Extent);
    box.Encapsulate(Vector3f(5, -5, 0));
    EXPECT_FLOAT_EQ(5.0f, box.GetMax().x);
    EXPECT_FLOAT_EQ(-5.0f, box.GetMin().y);
}

TEST(Geometry, FrustumCornersAndTriangleAreas)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f corners[8];
    // The identity leaves the corners of the -1 to 1 cube as they are, so the checks fix the order
    // callers index by: 0 and 2 are opposite on z = -1, and 7 lies on z = 1.
    GetFrustumPoints(identity, corners);
    ExpectNear(Vector3f(-1, -1, -1), corners[0]);
    ExpectNear(Vector3f(1, 1, -1), corners[2]);
    ExpectNear(Vector3f(-1, 1, 1), corners[7]);
    // A matrix whose w row is zero sends every corner to the origin.
    Matrix4x4f flat;
    flat.SetIdentity();
    flat.Get(3, 3) = 0;
    GetFrustumPoints(flat, corners);
    // A plain division by w = 0 would leave infinities or NaN here instead of the origin.
    for (const Vector3f& p : corners)
        EXPECT_EQ(p, Vector3f(0, 0, 0));

    EXPECT_FLOAT_EQ(0.5f, TriangleArea(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)));
    // The three points lie on one line, so the area is zero.
    EXPECT_EQ(0.0f, TriangleArea(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
}
