/*
 * Holds a 3x3 float matrix as nine consecutive floats and applies it to column vectors. The
 * element accessors, the pointer accessors and the products share that one column-major layout, so
 * changing it means changing all of them together. Compound multiplication and the free operators
 * go through Multiply and MultiplyVector3, which keeps the operand order in one place.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;

// Column-major: element (row r, column c) at index 3c + r.
class Matrix3x3f
{
public:
    float m_Data[9];

    Matrix3x3f() { SetIdentity(); }
    Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
               float m22);
    explicit Matrix3x3f(const Matrix4x4f& m) { FromMatrix4x4(m); }

    // Row comes first in the call but column has the larger step: Get(1, 2) is m_Data[7]. Neither
    // index is range-checked.
    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int i) { return m_Data[i]; }
    const float& operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }
    Vector3f GetColumn(int c) const { return Vector3f(m_Data[3 * c], m_Data[3 * c + 1], m_Data[3 * c + 2]); }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& scale);
    Matrix3x3f& SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // The upper-left 3x3 of m.
    Matrix3x3f& FromMatrix4x4(const Matrix4x4f& m);

    Matrix3x3f& Transpose();
    // this = this·m
    Matrix3x3f& Multiply(const Matrix3x3f& m);
    // Multiplies on the right, so for column vectors m acts first and the old matrix second.
    Matrix3x3f& operator*=(const Matrix3x3f& m) { return Multiply(m); }
    Matrix3x3f& operator*=(float s);
    // False (and this unchanged) for a singular matrix.
    bool Invert();
    bool InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    // Dots v with each column instead of each row, giving the transpose times v without building
    // it. For a pure rotation this is the inverse rotation.
    Vector3f MultiplyVector3Transpose(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[1] * v.y + m_Data[2] * v.z,
                        m_Data[3] * v.x + m_Data[4] * v.y + m_Data[5] * v.z,
                        m_Data[6] * v.x + m_Data[7] * v.y + m_Data[8] * v.z);
    }
};

inline Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f r(a);
    r.Multiply(b);
    return r;
}
inline Vector3f operator*(const Matrix3x3f& m, const Vector3f& v)
{
    return m.MultiplyVector3(v);
}
