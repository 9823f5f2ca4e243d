#include "Runtime/Math/Matrix4x4.h"

#if defined(__SSE__)
#include <xmmintrin.h>

// Same products and additions in the same order as the scalar kernel, four rows at a time.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    const float* A = a->m_Data;
    const float* B = b->m_Data;
    const __m128 a0 = _mm_loadu_ps(A), a1 = _mm_loadu_ps(A + 4), a2 = _mm_loadu_ps(A + 8),
                 a3 = _mm_loadu_ps(A + 12);
    for (int c = 0; c < 4; ++c)
    {
        __m128 r = _mm_mul_ps(a0, _mm_set1_ps(B[4 * c]));
        r = _mm_add_ps(r, _mm_mul_ps(a1, _mm_set1_ps(B[4 * c + 1])));
        r = _mm_add_ps(r, _mm_mul_ps(a2, _mm_set1_ps(B[4 * c + 2])));
        r = _mm_add_ps(r, _mm_mul_ps(a3, _mm_set1_ps(B[4 * c + 3])));
        _mm_storeu_ps(out->m_Data + 4 * c, r);
    }
}
#else
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    MultiplyMatrices4x4Scalar(a, b, out);
}
#endif
