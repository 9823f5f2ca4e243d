/*
 * Builds affine and projection matrices, multiplies and inverts them, and applies them to strided
 * arrays of vectors. The rotation setters let QuaternionToMatrix write the whole matrix and then
 * overwrite translation or scale the axes, so that call has to come first. Two inverses are
 * offered: a cofactor one that takes the bottom row as 0, 0, 0, 1, and an elimination that reads
 * all sixteen elements. Results that could overlap an input are mostly built in locals and stored
 * at the end.
 */
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Matrix3x3.h"
#include <cstring>
#include <utility>

// The array bound in the parameter is not enforced; data must point to sixteen floats, already in
// column-major order.
Matrix4x4f::Matrix4x4f(const float data[16])
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

Matrix4x4f& Matrix4x4f::operator=(const Matrix3x3f& m)
{
    SetZero();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    *this = identity;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& v : m_Data)
        v = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& t, const Quaternionf& q)
{
    // Writes all sixteen elements, so nothing of the previous matrix survives and no clearing is
    // needed beforehand.
    QuaternionToMatrix(q, *this);
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& t, const Quaternionf& q, const Vector3f& s)
{
    QuaternionToMatrix(q, *this);
    // Scaling whole columns puts the scale on the right of the rotation: the result is T·R·S, and
    // a point is scaled, then rotated, then moved.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) *= s[c];
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& t, const Quaternionf& q)
{
    QuaternionToMatrix(q, *this);
    // The transpose of a rotation is its inverse, which holds only if q has unit length.
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    // The inverse of R·p + t is Rᵀ·p - Rᵀ·t. MultiplyVector3 therefore has to run after the swaps,
    // and it ignores the translation column, still zero here.
    Vector3f inv = MultiplyVector3(t);
    m_Data[12] = -inv.x;
    m_Data[13] = -inv.y;
    m_Data[14] = -inv.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    // Each extent is a divisor, so no pair of bounds may be equal. With left 0 and right 10, x
    // becomes 0.2x - 1, taking 0 to -1 and 10 to 1.
    float dx = right - left, dy = top - bottom, dz = zFar - zNear;
    m_Data[0] = 2.0f / dx;
    m_Data[12] = -(left + right) / dx;
    m_Data[5] = 2.0f / dy;
    m_Data[13] = -(bottom + top) / dy;
    // The negative sign makes the view look down -z: z = -zNear lands on -1 and z = -zFar on 1.
    m_Data[10] = -2.0f / dz;
    m_Data[14] = -(zNear + zFar) / dz;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovY, float aspect, float zNear, float zFar)
{
    // Degrees to radians, then halved: a fovY of 90 gives a quarter of pi and a cotangent of about
    // 1.
    float half = fovY * kPI / 180.0f / 2.0f;
    float cotangent = std::cos(half) / std::sin(half);
    SetPerspectiveFromCotangent(cotangent, zNear, zFar);
    // Must follow the call above, which sets both axes to the plain cotangent; only the horizontal
    // one is divided by aspect.
    m_Data[0] = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar)
{
    SetZero();
    float deltaZ = zNear - zFar;
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    // With zNear 1 and zFar 3 the two depth terms are -2 and -3. A point at z = -1 gives -1 over w
    // = 1, and one at z = -3 gives 3 over w = 3, so depth runs from -1 to 1.
    m_Data[10] = (zFar + zNear) / deltaZ;
    // Makes w equal to -z, which is what the later division by w uses for perspective.
    m_Data[11] = -1.0f;
    m_Data[14] = 2.0f * zNear * zFar / deltaZ;
    m_Data[15] = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& m)
{
    Matrix4x4f result;
    MultiplyMatrices4x4(this, &m, &result);
    *this = result;
    return *this;
}

Matrix4x4f& Matrix4x4f::PostTranslate(const Vector3f& t)
{
    // Only the last column changes. Row 3 is included, so the result is also right for a
    // projection matrix.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) = Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z + Get(r, 3);
    return *this;
}

Matrix4x4f& Matrix4x4f::PostScale(const Vector3f& s)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            Get(r, c) *= s[c];
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Starting c at r + 1 visits each off-diagonal pair once; a full loop would swap every pair
    // back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(Get(r, c), Get(c, r));
    return *this;
}

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& p, Vector3f& out) const
{
    Vector3f r = MultiplyPoint3(p);
    // Uses the bottom row that MultiplyPoint3 leaves out. Only an exact zero is refused; a
    // negative w still divides and returns true.
    float w = m_Data[3] * p.x + m_Data[7] * p.y + m_Data[11] * p.z + m_Data[15];
    if (w == 0.0f)
    {
        out = Vector3f::zero;
        return false;
    }
    out = r / w;
    return true;
}

void Matrix4x4f::MultiplyAffine(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    float r[16];
    for (int c = 0; c < 4; ++c)
    {
        for (int row = 0; row < 3; ++row)
        {
            float v = a.Get(row, 0) * b.Get(0, c) + a.Get(row, 1) * b.Get(1, c) + a.Get(row, 2) * b.Get(2, c);
            // The bottom rows of a and b are never read. b's is taken as 0, 0, 0, 1, so a's
            // translation enters only the last column.
            if (c == 3)
                v += a.Get(row, 3);
            r[row + 4 * c] = v;
        }
        r[3 + 4 * c] = c == 3 ? 1.0f : 0.0f;
    }
    std::memcpy(out.m_Data, r, sizeof(r));
}

bool Matrix4x4f::InvertGeneral3D(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2);

    // Positive and negative products summed apart, then added.
    float pos = 0.0f, neg = 0.0f, t;
    t = m00 * m11 * m22;
    (t >= 0.0f ? pos : neg) += t;
    t = m10 * m21 * m02;
    (t >= 0.0f ? pos : neg) += t;
    t = m20 * m01 * m12;
    (t >= 0.0f ? pos : neg) += t;
    t = -m20 * m11 * m02;
    (t >= 0.0f ? pos : neg) += t;
    t = -m10 * m01 * m22;
    (t >= 0.0f ? pos : neg) += t;
    t = -m00 * m21 * m12;
    (t >= 0.0f ? pos : neg) += t;
    float det = pos + neg;

    // The square drops the sign, so the cut is at a determinant of about 3.2e-13 either way. A
    // uniform scale of 1e-4 (determinant 1e-12) still inverts, while 5e-5 (1.25e-13) is refused.
    if ((double)det * (double)det < 1e-25)
    {
        out.SetZero();
        return false;
    }

    float inv = 1.0f / det;
    Matrix4x4f r;
    // Cofactors, already transposed, over the determinant. They go to r so that out may be the
    // same matrix as in.
    r.Get(0, 0) = (m11 * m22 - m21 * m12) * inv;
    r.Get(0, 1) = -(m01 * m22 - m21 * m02) * inv;
    r.Get(0, 2) = (m01 * m12 - m11 * m02) * inv;
    r.Get(1, 0) = -(m10 * m22 - m20 * m12) * inv;
    r.Get(1, 1) = (m00 * m22 - m20 * m02) * inv;
    r.Get(1, 2) = -(m00 * m12 - m10 * m02) * inv;
    r.Get(2, 0) = (m10 * m21 - m20 * m11) * inv;
    r.Get(2, 1) = -(m00 * m21 - m20 * m01) * inv;
    r.Get(2, 2) = (m00 * m11 - m10 * m01) * inv;

    const float tx = in.m_Data[12], ty = in.m_Data[13], tz = in.m_Data[14];
    // The inverse translation is minus the inverted 3x3 times the old translation, so the nine
    // elements above must be complete first.
    for (int row = 0; row < 3; ++row)
        r.Get(row, 3) = -(r.Get(row, 0) * tx + r.Get(row, 1) * ty + r.Get(row, 2) * tz);
    r.Get(3, 0) = 0.0f;
    r.Get(3, 1) = 0.0f;
    r.Get(3, 2) = 0.0f;
    r.Get(3, 3) = 1.0f;
    out = r;
    return true;
}

bool Matrix4x4f::InvertFull(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Rows of [in | I].
    float rows[4][8];
    // Row exchanges swap these pointers, not the eight floats behind them; from here on rows must
    // be reached through row, not rows.
    float* row[4];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            rows[r][c] = in.Get(r, c);
            rows[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
        row[r] = rows[r];
    }

    for (int col = 0; col < 4; ++col)
    {
        // Takes the largest remaining entry of the column as pivot, which limits rounding error
        // and finds a usable row when the diagonal entry is zero.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
        {
            if (std::fabs(row[r][col]) > std::fabs(row[pivot][col]))
                pivot = r;
        }
        std::swap(row[col], row[pivot]);
        float p = row[col][col];
        // Zero here means every candidate in the column is zero. out has not been touched yet, so
        // it keeps its old contents on failure.
        if (p == 0.0f)
            return false;

        float invPivot = 1.0f / p;
        // Columns left of col are not read again, so this loop and the elimination below can start
        // at col.
        for (int c = col; c < 8; ++c)
            row[col][c] *= invPivot;

        for (int r = 0; r < 4; ++r)
        {
            if (r == col)
                continue;
            // Copied first because the loop below overwrites row[r][col] in its first step.
            float f = row[r][col];
            if (f == 0.0f)
                continue;
            for (int c = col; c < 8; ++c)
                row[r][c] -= f * row[col][c];
        }
    }

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = row[r][4 + c];
    return true;
}

void MultiplyMatrices4x4Scalar(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    const float* A = a->m_Data;
    const float* B = b->m_Data;
    float* R = out->m_Data;
    for (int c = 0; c < 4; ++c)
    {
        // The column of b is read before the same column of out is written, so out may be b. It
        // must not be a, whose columns are all needed again for the next c.
        const float b0 = B[4 * c], b1 = B[4 * c + 1], b2 = B[4 * c + 2], b3 = B[4 * c + 3];
        for (int r = 0; r < 4; ++r)
            R[4 * c + r] = A[r] * b0 + A[4 + r] * b1 + A[8 + r] * b2 + A[12 + r] * b3;
    }
}

bool MatricesNearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
    {
        // Written as a negated less-than so that a NaN difference counts as unequal. The tolerance
        // is absolute, and an epsilon of 0 makes even identical matrices unequal.
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < epsilon))
            return false;
    }
    return true;
}

namespace
{
// out = upper 3x3 of m times v, plus the translation for points.
template <bool kTranslate>
void TransformStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                      int count)
{
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    const float* M = m.m_Data;
    for (int i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        // Copying through locals puts no alignment demand on either buffer, and lets a vector be
        // transformed in place when both strides match. Only 12 bytes per element are written, so
        // other data between strides stays.
        float v[3];
        std::memcpy(v, src, sizeof(v));
        float r[3];
        for (int k = 0; k < 3; ++k)
        {
            r[k] = M[k] * v[0] + M[4 + k] * v[1] + M[8 + k] * v[2];
            if (kTranslate)
                r[k] += M[12 + k];
        }
        std::memcpy(dst, r, sizeof(r));
    }
}
} // namespace

void TransformPointsStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                            int count)
{
    TransformStrided<true>(m, in, inStride, out, outStride, count);
}

void RotateVectorsStrided(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride,
                          int count)
{
    // Despite the name, any scale in the 3x3 part is applied too, and results are not normalized.
    TransformStrided<false>(m, in, inStride, out, outStride, count);
}

void RotateVectors(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    RotateVectorsStrided(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}
