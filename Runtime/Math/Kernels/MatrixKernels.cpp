/*
 * Copies, transposes and multiplies 4x4 float matrices stored column by column. The product entry
 * points, single, array and array with a base, all go through one Multiply, so they round alike.
 * No state is kept between calls.
 */
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Math/Kernels/VectorOps.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>

namespace
{
// out.cj = ((a.c0 b[4j] + a.c1 b[4j+1]) + a.c2 b[4j+2]) + a.c3 b[4j+3]; all of a and b read first.
inline void Multiply(const float* a, const float* b, float* out)
{
    const Vec4 a0 = Load4(a), a1 = Load4(a + 4), a2 = Load4(a + 8), a3 = Load4(a + 12);
    Vec4 columns[4];
    for (int j = 0; j < 4; j++)
        columns[j] = Add(Add(Add(Mul(a0, Splat(b[4 * j])), Mul(a1, Splat(b[4 * j + 1]))), Mul(a2, Splat(b[4 * j + 2]))),
                         Mul(a3, Splat(b[4 * j + 3])));
    // Storing waits until all four columns exist, which lets out be a or b.
    for (int j = 0; j < 4; j++)
        Store4(out + 4 * j, columns[j]);
}
} // namespace

extern "C" void CopyMatrix_NEON(const float* source, float* destination)
{
    // memmove allows the two 64-byte ranges to overlap.
    std::memmove(destination, source, 64);
}

extern "C" void TransposeMatrix4x4_NEON(const Matrix4x4f* source, Matrix4x4f* destination)
{
    // The temporary lets source and destination be the same matrix.
    float t[16];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            t[4 * c + r] = source->m_Data[4 * r + c];
    std::memcpy(destination->m_Data, t, 64);
}

extern "C" void MultiplyMatrices4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    Multiply(a->m_Data, b->m_Data, out->m_Data);
}

extern "C" void MultiplyMatrixArray4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    // A pair is loaded only after the previous product is stored, so out may coincide with a or b
    // element for element, but a shifted overlap would feed results back in.
    for (int i = 0; i < count; i++)
        Multiply(a[i].m_Data, b[i].m_Data, out[i].m_Data);
}

extern "C" void MultiplyMatrixArrayWithBase4x4_NEON(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                                    Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; i++)
    {
        float t[16];
        // Computes base x (a x b). The base is loaded again each round, so out must not overwrite
        // it before the last element.
        Multiply(a[i].m_Data, b[i].m_Data, t);
        Multiply(base->m_Data, t, out[i].m_Data);
    }
}
