#pragma once

// Matrix, skin and strided-transform kernels on four-wide single-precision vectors. Contract: every
// multiply and add rounded on its own, additions in the order each family states, IEEE denormals; out
// may alias an input where noted; copied words and tangent w are moved as bits; nothing outside the inputs
// and outputs is read or written (a vertex's last 12-byte position is read as three floats).

#include <cstdint>

class Matrix4x4f;

extern "C"
{
    void CopyMatrix_NEON(const float* source, float* destination);
    void TransposeMatrix4x4_NEON(const Matrix4x4f* source, Matrix4x4f* destination);
    // out = a x b; out may be a or b.
    void MultiplyMatrices4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
    void MultiplyMatrixArray4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
    void MultiplyMatrixArrayWithBase4x4_NEON(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                             Matrix4x4f* out, int count);

    // (bone matrices, source vertices, source end, influences, target vertices).
#define VANTLE_SKIN_KERNEL(name)                                                                                   \
    void name(const Matrix4x4f* bones, const void* source, const void* sourceEnd, const void* influences,         \
              void* target);
    VANTLE_SKIN_KERNEL(s_SkinVertices_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices_NoNormals_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices_NoNormals_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices_Tangents_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices_Tangents_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices2Bones_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices2Bones_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices2Bones_NoNormals_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices2Bones_NoNormals_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices2Bones_Tangents_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices2Bones_Tangents_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices4Bones_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices4Bones_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices4Bones_NoNormals_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices4Bones_NoNormals_Copy4Ints_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices4Bones_Tangents_NEON)
    VANTLE_SKIN_KERNEL(s_SkinVertices4Bones_Tangents_Copy4Ints_NEON)
#undef VANTLE_SKIN_KERNEL

    // (source positions, source end, extra words source, matrix, output, stride[, tangent source]).
#define VANTLE_STRIDED_KERNELS(kind, ...)                                                                          \
    void s_TransformVertices_Strided_##kind##_0_NEON(__VA_ARGS__);                                                 \
    void s_TransformVertices_Strided_##kind##_1_NEON(__VA_ARGS__);                                                 \
    void s_TransformVertices_Strided_##kind##_2_NEON(__VA_ARGS__);                                                 \
    void s_TransformVertices_Strided_##kind##_3_NEON(__VA_ARGS__);                                                 \
    void s_TransformVertices_Strided_##kind##_4_NEON(__VA_ARGS__);                                                 \
    void s_TransformVertices_Strided_##kind##_5_NEON(__VA_ARGS__);
    VANTLE_STRIDED_KERNELS(XYZ, const void*, const void*, const void*, const Matrix4x4f*, void*, int)
    VANTLE_STRIDED_KERNELS(XYZN, const void*, const void*, const void*, const Matrix4x4f*, void*, int)
    VANTLE_STRIDED_KERNELS(XYZNT, const void*, const void*, const void*, const Matrix4x4f*, void*, int, const void*)
#undef VANTLE_STRIDED_KERNELS
}

// The skin kernels by bones (1, 2, 4 at 0, 1, 2), channels (position and normal, position only, with
// tangents) and copied words (2, 4): index = bones * 6 + channels * 2 + (copy4 ? 1 : 0).
typedef void (*SkinKernel)(const Matrix4x4f*, const void*, const void*, const void*, void*);
extern const SkinKernel kSkinKernels[18];

// The strided kernels: XYZ k = 0..5, XYZN k = 0..5, XYZNT k = 0..5 (the tangent source last; null for the
// others).
typedef void (*StridedTransformKernel)(const void* source, const void* sourceEnd, const void* extra,
                                       const Matrix4x4f* matrix, void* output, int stride, const void* tangents);
extern const StridedTransformKernel kStridedTransformKernels[18];
