/*
 * Converts rotations between Euler angles, quaternions and matrices, and builds them from
 * direction pairs or blends two of them. Matrices are the common ground: Euler angles are
 * extracted from a matrix, and the direction-based builders make a matrix first and turn it into a
 * quaternion. Angles are in radians, and the conversions expect unit quaternions and orthonormal
 * matrices. The Euler order here and the elements read back in Matrix3x3ToEuler depend on each
 * other and must change together.
 */
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    float cx = std::cos(euler.x * 0.5f), sx = std::sin(euler.x * 0.5f);
    float cy = std::cos(euler.y * 0.5f), sy = std::sin(euler.y * 0.5f);
    float cz = std::cos(euler.z * 0.5f), sz = std::sin(euler.z * 0.5f);
    Quaternionf qx(sx, 0.0f, 0.0f, cx);
    Quaternionf qy(0.0f, sy, 0.0f, cy);
    Quaternionf qz(0.0f, 0.0f, sz, cz);
    // The product is y·x·z, so for column vectors the z turn acts first, then x, then y.
    return QuaternionMultiply(QuaternionMultiply(qy, qx), qz);
}

Vector3f WrapEulerToPositive(const Vector3f& euler)
{
    Vector3f r = euler;
    for (int i = 0; i < 3; ++i)
    {
        // The small slack keeps a rounding error such as -0.00005 from jumping to almost a full
        // turn, while -1.5 becomes about 4.783. One turn at most is added or removed.
        if (r[i] < -0.0001f)
            r[i] += kTwoPI;
        else if (r[i] > 6.2830853f)
            r[i] -= kTwoPI;
    }
    return r;
}

bool Matrix3x3ToEuler(const Matrix3x3f& m, Vector3f& out)
{
    float m12 = m.Get(1, 2);
    // In y·x·z order this element is -sin(x). Past 0.999, x is within about 2.6 degrees of a
    // quarter turn, and the elements used for y and z shrink towards zero together.
    if (m12 < 0.999f && m12 > -0.999f)
    {
        out.x = std::asin(-m12);
        out.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
        out.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
        out = WrapEulerToPositive(out);
        return true;
    }
    if (m12 <= -0.999f)
    {
        // Here y and z turn about the same line, so only their difference is defined (their sum in
        // the other branch). All of it goes to y, and z is set to 0.
        out.x = kHalfPI;
        out.y = std::atan2(m.Get(0, 1), m.Get(0, 0));
        out.z = 0.0f;
    }
    else
    {
        out.x = -kHalfPI;
        out.y = std::atan2(-m.Get(0, 1), m.Get(0, 0));
        out.z = 0.0f;
    }
    out = WrapEulerToPositive(out);
    // False marks the degenerate case, not a failure: out is filled either way, which
    // QuaternionToEulerAngles relies on.
    return false;
}

Vector3f QuaternionToEulerAngles(const Quaternionf& q)
{
    Vector3f euler;
    Matrix3x3ToEuler(QuaternionToMatrix3x3(q), euler);
    return euler;
}

// Fills only the upper 3x3 through Get, so one body serves both matrix types. A quarter turn about
// z (z and w both √½) gives zz = wz = 1, so column 0 is (0, 1, 0): x turns to y.
template <class M> static void WriteRotation(const Quaternionf& q, M& m)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    m.Get(0, 0) = 1.0f - (yy + zz);
    m.Get(1, 0) = xy + wz;
    m.Get(2, 0) = xz - wy;
    m.Get(0, 1) = xy - wz;
    m.Get(1, 1) = 1.0f - (xx + zz);
    m.Get(2, 1) = yz + wx;
    m.Get(0, 2) = xz + wy;
    m.Get(1, 2) = yz - wx;
    m.Get(2, 2) = 1.0f - (xx + yy);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out)
{
    WriteRotation(q, out);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out)
{
    WriteRotation(q, out);
    // The rest is set here, so callers may pass a matrix with any contents.
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(0, 3) = out.Get(1, 3) = out.Get(2, 3) = 0.0f;
    out.Get(3, 3) = 1.0f;
}

Matrix3x3f QuaternionToMatrix3x3(const Quaternionf& q)
{
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return m;
}

Matrix4x4f QuaternionToMatrix4x4(const Quaternionf& q)
{
    Matrix4x4f m;
    QuaternionToMatrix(q, m);
    return m;
}

Quaternionf Matrix3x3ToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        // For a rotation the trace is 4w² - 1, so s is 2|w|. The identity has trace 3, giving s =
        // 2, w = 1 and zero for the rest.
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        float f = 0.5f / s;
        q.x = f * (m.Get(2, 1) - m.Get(1, 2));
        q.y = f * (m.Get(0, 2) - m.Get(2, 0));
        q.z = f * (m.Get(1, 0) - m.Get(0, 1));
    }
    else
    {
        // With w small, dividing by it would lose precision, so the largest diagonal element picks
        // the component to solve for. A half turn about y, diagonal (-1, 1, -1), picks i = 1 and
        // gets s = 2, y = 1, w = 0.
        int i = m.Get(0, 0) < m.Get(1, 1) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = (i + 1) % 3;
        int k = (j + 1) % 3;
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = s * 0.5f;
        float f = 0.5f / s;
        q.w = f * (m.Get(k, j) - m.Get(j, k));
        q[j] = f * (m.Get(j, i) + m.Get(i, j));
        q[k] = f * (m.Get(k, i) + m.Get(i, k));
    }
    return QuaternionNormalize(q);
}

Matrix3x3f FromToRotationMatrix(const Vector3f& from, const Vector3f& to)
{
    const float kEpsilon = 0.000001f;
    Matrix3x3f m;
    // The cosine of the angle, provided both vectors have unit length.
    float e = Dot(from, to);
    if (e > 1.0f - kEpsilon)
        return m; // identity

    if (e < -1.0f + kEpsilon)
    {
        // Opposite vectors: a half turn about an axis perpendicular to from.
        Vector3f left(0.0f, from.z, -from.y);
        // left vanishes when from lies along x; the replacement is then perpendicular to from and
        // non-zero.
        if (Dot(left, left) < kEpsilon)
            left = Vector3f(-from.z, 0.0f, from.x);
        left /= std::sqrt(Dot(left, left));
        Vector3f up = Cross(left, from);

        // With M = (from, up, left) and N = (-from, up, -left): N·Mᵀ.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.Get(r, c) = -from[r] * from[c] + up[r] * up[c] - left[r] * left[c];
        return m;
    }

    Vector3f v = Cross(from, to);
    // Equals 1 / (1 + e) for unit vectors. Nearly parallel or opposite inputs, where the cross
    // product vanishes, have returned by now.
    float h = (1.0f - e) / Dot(v, v);
    float hvx = h * v.x, hvz = h * v.z, hvxy = hvx * v.y, hvxz = hvx * v.z, hvyz = hvz * v.y;
    m.Get(0, 0) = e + hvx * v.x;
    m.Get(0, 1) = hvxy - v.z;
    m.Get(0, 2) = hvxz + v.y;
    m.Get(1, 0) = hvxy + v.z;
    m.Get(1, 1) = e + h * v.y * v.y;
    m.Get(1, 2) = hvyz - v.x;
    m.Get(2, 0) = hvxz - v.y;
    m.Get(2, 1) = hvyz + v.x;
    m.Get(2, 2) = e + hvz * v.z;
    return m;
}

Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to)
{
    float fromLength = Magnitude(from);
    float toLength = Magnitude(to);
    // A vector too short to have a direction gives no rotation; dividing by its length would blow
    // up.
    if (fromLength < 0.00001f || toLength < 0.00001f)
        return Quaternionf::identity();
    return Matrix3x3ToQuaternion(FromToRotationMatrix(from / fromLength, to / toLength));
}

bool LookRotationMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    Vector3f z = forward;
    float zLength = Magnitude(z);
    if (zLength < 0.00001f)
        return false;
    z /= zLength;

    // up need not be unit length or perpendicular to forward, but a parallel up gives a near-zero
    // x and fails below.
    Vector3f x = Cross(up, z);
    float xLength = Magnitude(x);
    if (xLength < 0.00001f)
        return false;
    x /= xLength;

    Vector3f y = Cross(z, x);
    // A last check that the axes are orthonormal; the negated comparison also rejects NaN. out is
    // written only after every check has passed.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 0.000001f))
        return false;

    out.SetAxes(x, y, z);
    return true;
}

bool LookRotationQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    if (!LookRotationMatrix(forward, up, m))
        return false;
    out = Matrix3x3ToQuaternion(m);
    return true;
}

Quaternionf QuaternionLerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    // b and -b are the same rotation; choosing the one on a's side blends along the shorter arc.
    Quaternionf target = Dot(a, b) < 0.0f ? -b : b;
    Quaternionf r = a * (1.0f - t) + target * t;
    return QuaternionNormalize(r);
}

Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    Quaternionf target = b;
    float d = Dot(a, b);
    if (d < 0.0f)
    {
        target = -b;
        d = -d;
    }
    // From 0.95 up the angle is under about 18 degrees and sin(angle) heads for zero, so the
    // normalized blend takes over. At d = 0 and t = 0.5 both weights are about 0.707.
    if (d < 0.95f)
    {
        float angle = std::acos(d);
        return (a * std::sin((1.0f - t) * angle) + target * std::sin(t * angle)) / std::sin(angle);
    }
    return QuaternionLerp(a, target, t);
}
