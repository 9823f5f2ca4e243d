#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

// A rotation as a unit quaternion, w last.
struct Quaternionf
{
    float x, y, z, w;

    constexpr Quaternionf() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    void Set(float inX, float inY, float inZ, float inW)
    {
        x = inX;
        y = inY;
        z = inZ;
        w = inW;
    }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }
    Quaternionf operator-() const { return Quaternionf(-x, -y, -z, -w); }

    static constexpr Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline Quaternionf operator*(const Quaternionf& q, float s)
{
    return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s);
}
inline Quaternionf operator*(float s, const Quaternionf& q)
{
    return q * s;
}
inline Quaternionf operator/(const Quaternionf& q, float s)
{
    return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s);
}

inline float Dot(const Quaternionf& a, const Quaternionf& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
inline float SqrMagnitude(const Quaternionf& q)
{
    return Dot(q, q);
}
inline float Magnitude(const Quaternionf& q)
{
    return std::sqrt(Dot(q, q));
}

// The Hamilton product a·b: rotating by b first, then by a.
inline Quaternionf QuaternionMultiply(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return QuaternionMultiply(a, b);
}

inline Quaternionf Conjugate(const Quaternionf& q)
{
    return Quaternionf(-q.x, -q.y, -q.z, q.w);
}
inline Quaternionf Inverse(const Quaternionf& q)
{
    return Conjugate(q);
}
inline Quaternionf QuaternionNormalize(const Quaternionf& q)
{
    return q / Magnitude(q);
}
// The normalized quaternion, or the identity when the length is below 1e-5.
inline Quaternionf QuaternionNormalizeSafe(const Quaternionf& q)
{
    float mag = Magnitude(q);
    return mag < 0.00001f ? Quaternionf::identity() : q / mag;
}

// Rotates v by the unit quaternion q.
inline Vector3f QuaternionRotateVector(const Quaternionf& q, const Vector3f& v)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3f((1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z);
}
inline Vector3f operator*(const Quaternionf& q, const Vector3f& v)
{
    return QuaternionRotateVector(q, v);
}

// Rotation by angle radians about a unit axis.
inline Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angle)
{
    float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float epsilon = 0.00001f)
{
    return SqrMagnitude(a - b) < epsilon * epsilon || SqrMagnitude(a + b) < epsilon * epsilon;
}

// Euler angles in radians, applied z, then x, then y: qY·qX·qZ.
Quaternionf EulerToQuaternion(const Vector3f& euler);
Vector3f QuaternionToEulerAngles(const Quaternionf& q);
// Each component once: below -0.0001 adds 2π, above 2π - 0.0001 subtracts 2π.
Vector3f WrapEulerToPositive(const Vector3f& euler);

Matrix3x3f QuaternionToMatrix3x3(const Quaternionf& q);
Matrix4x4f QuaternionToMatrix4x4(const Quaternionf& q);
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out);
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out);
Quaternionf Matrix3x3ToQuaternion(const Matrix3x3f& m);
// False at the poles (|m12| >= 0.999), where z is set to 0.
bool Matrix3x3ToEuler(const Matrix3x3f& m, Vector3f& out);

// The shortest rotation taking the unit vector from to the unit vector to.
Matrix3x3f FromToRotationMatrix(const Vector3f& from, const Vector3f& to);
Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to);
// A rotation whose z axis is forward and whose y axis lies in the plane of forward and up.
bool LookRotationMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
bool LookRotationQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out);

Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t);
Quaternionf QuaternionLerp(const Quaternionf& a, const Quaternionf& b, float t);
