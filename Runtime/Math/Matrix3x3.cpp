/*
 * Fills, transposes, multiplies and inverts 3x3 float matrices in place, with the setters
 * returning *this so calls can be chained. Identity is built as a unit scale, which itself starts
 * from a cleared matrix. Inversion goes through the 4x4 elimination: the matrix is widened,
 * inverted there, and its upper-left block is copied back.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include <utility>

Matrix3x3f::Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                       float m22)
{
    Get(0, 0) = m00;
    Get(0, 1) = m01;
    Get(0, 2) = m02;
    Get(1, 0) = m10;
    Get(1, 1) = m11;
    Get(1, 2) = m12;
    Get(2, 0) = m20;
    Get(2, 1) = m21;
    Get(2, 2) = m22;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    return SetScale(Vector3f::one);
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& v : m_Data)
        v = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    const Vector3f* axes[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = (*axes[c])[r];
    return *this;
}

Matrix3x3f& Matrix3x3f::FromMatrix4x4(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

Matrix3x3f& Matrix3x3f::Multiply(const Matrix3x3f& m)
{
    // The product is gathered in r because the entries of this are read for all three columns, and
    // m may be this same matrix.
    float r[9];
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r[row + 3 * c] =
                Get(row, 0) * m.Get(0, c) + Get(row, 1) * m.Get(1, c) + Get(row, 2) * m.Get(2, c);
    for (int i = 0; i < 9; ++i)
        m_Data[i] = r[i];
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(float s)
{
    for (float& v : m_Data)
        v *= s;
    return *this;
}

bool Matrix3x3f::Invert()
{
    // Widening puts 1 at the corner and zeros beside the 3x3 block, so the block inverts
    // independently of the fourth row and column.
    Matrix4x4f in(*this);
    Matrix4x4f out;
    if (!Matrix4x4f::InvertFull(in, out))
        return false;
    FromMatrix4x4(out);
    return true;
}

bool Matrix3x3f::InvertTranspose()
{
    if (!Invert())
        return false;
    // Runs only after a successful inversion, so a singular matrix is left as it was, not
    // transposed.
    Transpose();
    return true;
}
