/*
 * Checks the conversions between quaternions, Euler angles and matrices, and the functions that
 * build or blend rotations. Most tests go through a conversion and back, or rotate a vector and
 * compare where it lands, because the same rotation can have several representations. Special
 * inputs get their own cases: the Euler poles, opposite vectors, vectors too short to have a
 * direction and quaternions of opposite sign.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include <gtest/gtest.h>

namespace
{
// CompareApproximately accepts q and -q as equal, since both stand for the same rotation. Checks
// that depend on the sign must look at the components themselves.
void ExpectSameRotation(const Quaternionf& a, const Quaternionf& b, float epsilon = 1e-5f)
{
    EXPECT_TRUE(CompareApproximately(a, b, epsilon))
        << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", "
        << b.z << ", " << b.w << ")";
}
} // namespace

TEST(Rotations, EulerAnglesApplyZThenXThenY)
{
    // A quaternion holds half the angle, so a quarter turn about y has y = w = sin(45°), about
    // 0.7071.
    const float s = std::sin(kPI / 4.0f), c = std::cos(kPI / 4.0f);
    Quaternionf q = EulerToQuaternion(Vector3f(0, kHalfPI, 0));
    EXPECT_NEAR(q.x, 0.0f, 1e-7f);
    EXPECT_NEAR(q.y, s, 1e-7f);
    EXPECT_NEAR(q.z, 0.0f, 1e-7f);
    EXPECT_NEAR(q.w, c, 1e-7f);

    const Vector3f euler(0.4f, -1.2f, 2.0f);
    const Vector3f v(0.3f, 1.0f, -2.0f);
    Quaternionf combined = EulerToQuaternion(euler);
    // Rebuilds the combined rotation one axis at a time, z first; any other order would land this
    // vector elsewhere.
    Vector3f stepwise = QuaternionRotateVector(AxisAngleToQuaternion(Vector3f::zAxis, euler.z), v);
    stepwise = QuaternionRotateVector(AxisAngleToQuaternion(Vector3f::xAxis, euler.x), stepwise);
    stepwise = QuaternionRotateVector(AxisAngleToQuaternion(Vector3f::yAxis, euler.y), stepwise);
    EXPECT_TRUE(CompareApproximately(QuaternionRotateVector(combined, v), stepwise, 1e-5f));
    // The right-hand rule: a quarter turn about z takes x to y.
    EXPECT_TRUE(CompareApproximately(
        QuaternionRotateVector(EulerToQuaternion(Vector3f(0, 0, kHalfPI)), Vector3f::xAxis),
        Vector3f::yAxis));
}

TEST(Rotations, QuaternionToEulerRoundTripsAndWrapsToPositive)
{
    EXPECT_EQ(QuaternionToEulerAngles(Quaternionf::identity()), Vector3f(0, 0, 0));
    Vector3f aboutX = QuaternionToEulerAngles(AxisAngleToQuaternion(Vector3f::xAxis, -0.1f));
    // -0.1 comes back as 2π - 0.1, about 6.1832.
    EXPECT_NEAR(aboutX.x, kTwoPI - 0.1f, 1e-5f);

    const Vector3f angles[] = {
        {0.1f, 0.2f, 0.3f}, {1.2f, 5.0f, 3.0f}, {6.0f, 0.5f, 4.4f}, {0.0f, 3.1f, 0.0f}};
    for (const Vector3f& e : angles)
    {
        Vector3f back = QuaternionToEulerAngles(EulerToQuaternion(e));
        // Compared as rotations, not as angles: (x, y, z) and (π - x, y + π, z + π) describe the
        // same one.
        ExpectSameRotation(EulerToQuaternion(back), EulerToQuaternion(e));
        for (int i = 0; i < 3; ++i)
        {
            // The lower bound is slightly negative because the wrapping leaves values down to
            // -0.0001 alone.
            EXPECT_GE(back[i], -0.0001f);
            EXPECT_LE(back[i], kTwoPI);
        }
    }

    // -0.5 becomes about 5.7832 and 7 becomes about 0.7168, while 0.00005 lies inside the range
    // and stays.
    EXPECT_EQ(WrapEulerToPositive(Vector3f(-0.5f, 7.0f, 0.00005f)),
              Vector3f(-0.5f + kTwoPI, 7.0f - kTwoPI, 0.00005f));
}

TEST(Rotations, Matrix3x3ToEulerReportsThePoles)
{
    Vector3f euler;
    // With x at a quarter turn, y and z turn about the same line and only their combination is
    // determined, so z is fixed at 0 and the result is false.
    EXPECT_FALSE(
        Matrix3x3ToEuler(QuaternionToMatrix3x3(AxisAngleToQuaternion(Vector3f::xAxis, kHalfPI)), euler));
    EXPECT_NEAR(euler.x, kHalfPI, 1e-6f);
    EXPECT_EQ(euler.z, 0.0f);
    EXPECT_FALSE(
        Matrix3x3ToEuler(QuaternionToMatrix3x3(AxisAngleToQuaternion(Vector3f::xAxis, -kHalfPI)), euler));
    // The angle is wrapped here too: -π/2 is reported as 3π/2, about 4.7124.
    EXPECT_NEAR(euler.x, kTwoPI - kHalfPI, 1e-5f);
    // sin(1) is about 0.84, well short of the 0.999 limit.
    EXPECT_TRUE(Matrix3x3ToEuler(QuaternionToMatrix3x3(AxisAngleToQuaternion(Vector3f::xAxis, 1.0f)), euler));
}

TEST(Rotations, MatrixToQuaternionCoversEveryBranch)
{
    // A small angle takes the trace branch; half turns about each axis take the diagonal branches.
    const Quaternionf rotations[] = {
        QuaternionNormalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)),
        AxisAngleToQuaternion(Vector3f::xAxis, 3.0f),
        AxisAngleToQuaternion(Vector3f::yAxis, 3.0f),
        AxisAngleToQuaternion(Vector3f::zAxis, 3.0f),
        AxisAngleToQuaternion(Normalize(Vector3f(1, 1, 0)), kPI),
    };
    // At an angle of 3 the trace is 1 + 2cos(3), about -0.98, so w is too small to divide by
    // accurately. The half turn about (1, 1, 0) has the diagonal (0, 0, -1), a tie between x and
    // y.
    for (const Quaternionf& q : rotations)
    {
        ExpectSameRotation(Matrix3x3ToQuaternion(QuaternionToMatrix3x3(q)), q);
        Matrix4x4f m4 = QuaternionToMatrix4x4(q);
        EXPECT_EQ(m4.GetPosition(), Vector3f::zero);
        EXPECT_EQ(m4[15], 1.0f);
    }
}

TEST(Rotations, FromToRotation)
{
    // The pairs include vectors that are not unit length, equal vectors and exact opposites. For
    // opposites the cross product is zero and gives no axis, so one has to be chosen.
    const Vector3f pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 3, 3}},  {{1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& p : pairs)
    {
        Quaternionf q = FromToRotation(p[0], p[1]);
        EXPECT_NEAR(Magnitude(q), 1.0f, 1e-5f);
        // The inputs are normalized before comparing because a rotation keeps length: (0, 0, 2)
        // cannot land on (0, 3, 3).
        EXPECT_TRUE(CompareApproximately(QuaternionRotateVector(q, Normalize(p[0])), Normalize(p[1]), 1e-5f))
            << p[1].x << " " << p[1].y << " " << p[1].z;
    }
    // Opposite vectors: a half turn about an axis perpendicular to x.
    Quaternionf flip = FromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    EXPECT_NEAR(flip.w, 0.0f, 1e-6f);
    EXPECT_NEAR(flip.x, 0.0f, 1e-6f);
    // A zero or very short vector has no usable direction, so the result is the identity.
    EXPECT_EQ(FromToRotation(Vector3f::zero, Vector3f(1, 0, 0)), Quaternionf::identity());
    EXPECT_EQ(FromToRotation(Vector3f(1, 0, 0), Vector3f(0, 0.000001f, 0)), Quaternionf::identity());
}

TEST(Rotations, LookRotation)
{
    Quaternionf q;
    // The forward vector is horizontal, so the rotated y axis must coincide with up exactly and
    // not just lean towards it.
    ASSERT_TRUE(LookRotationQuaternion(Vector3f(1, 0, 1), Vector3f::yAxis, q));
    EXPECT_TRUE(
        CompareApproximately(QuaternionRotateVector(q, Vector3f::zAxis), Normalize(Vector3f(1, 0, 1))));
    EXPECT_TRUE(CompareApproximately(QuaternionRotateVector(q, Vector3f::yAxis), Vector3f::yAxis));

    Quaternionf untouched(1, 2, 3, 4);
    // Forward parallel to up, or zero, leaves the sideways axis undefined. The call must fail
    // without writing its output, which the odd starting values reveal.
    EXPECT_FALSE(LookRotationQuaternion(Vector3f(0, 2, 0), Vector3f::yAxis, untouched));
    EXPECT_FALSE(LookRotationQuaternion(Vector3f::zero, Vector3f::yAxis, untouched));
    EXPECT_EQ(untouched, Quaternionf(1, 2, 3, 4));
}

TEST(Rotations, SlerpAndLerp)
{
    const Quaternionf a = AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 0)), 0.7f);
    // The two ends are the same rotation with opposite signs. Blending them without flipping one
    // would give a zero quaternion at t = 0.5.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
        ExpectSameRotation(QuaternionSlerp(a, -a, t), a);

    // Wide angle (the spherical branch) and narrow angle (the linear branch).
    const Quaternionf from = Quaternionf::identity();
    // The dot product is cos(1), about 0.540, here and cos(0.1), about 0.995, in the narrow case.
    // A quarter of 2 radians is 0.5.
    ExpectSameRotation(QuaternionSlerp(from, AxisAngleToQuaternion(Vector3f::yAxis, 2.0f), 0.25f),
                       AxisAngleToQuaternion(Vector3f::yAxis, 0.5f));
    ExpectSameRotation(QuaternionSlerp(from, AxisAngleToQuaternion(Vector3f::yAxis, 0.2f), 0.5f),
                       AxisAngleToQuaternion(Vector3f::yAxis, 0.1f), 1e-4f);
    // The negated end must not send the blend the long way round: halfway is still 1 radian.
    ExpectSameRotation(QuaternionSlerp(from, -AxisAngleToQuaternion(Vector3f::yAxis, 2.0f), 0.5f),
                       AxisAngleToQuaternion(Vector3f::yAxis, 1.0f));

    Quaternionf lerped = QuaternionLerp(from, -AxisAngleToQuaternion(Vector3f::zAxis, 0.5f), 1.0f);
    ExpectSameRotation(lerped, AxisAngleToQuaternion(Vector3f::zAxis, 0.5f));
    // ExpectSameRotation ignores the sign, so this checks that the end was flipped towards from,
    // giving w = cos(0.25), about 0.969.
    EXPECT_GT(lerped.w, 0.0f);
}

TEST(Rotations, NormalizeSafeAndInverse)
{
    // A length of 1e-6 is under the 1e-5 limit and yields the identity, while a length of 3 is
    // simply divided out.
    EXPECT_EQ(QuaternionNormalizeSafe(Quaternionf(0, 0, 0, 0.000001f)), Quaternionf::identity());
    ExpectSameRotation(QuaternionNormalizeSafe(Quaternionf(0, 0, 0, 3)), Quaternionf::identity());
    const Quaternionf q = AxisAngleToQuaternion(Normalize(Vector3f(1, -1, 2)), 1.3f);
    ExpectSameRotation(q * Inverse(q), Quaternionf::identity());
}
