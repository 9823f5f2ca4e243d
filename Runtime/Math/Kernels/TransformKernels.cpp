/*
 * Transforms vertices read at a fixed stride by a single matrix and writes them tightly packed.
 * TransformRun is the shared loop, specialised by vertex kind and by the number of extra words
 * copied. Position and normal come from the source pointer, while extra words and tangents have
 * pointers of their own that step by the same stride. Macros generate the named functions, and
 * kStridedTransformKernels gathers them under one signature for lookup by kind and word count.
 */
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Math/Kernels/VectorOps.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <cstring>

namespace
{
// Values of TransformRun's Kind parameter, also the row in the table: entry = 6 x kind + words, so
// kXYZN with 3 words is entry 9.
enum
{
    kXYZ = 0,
    kXYZN = 1,
    kXYZNT = 2
};

// Packs position, normal, extra words and tangent in that order, leaving out what the kind or word
// count lacks. kXYZ with 2 words writes 12 + 8 = 20 bytes per vertex, whatever the stride.
template <int Kind, int Words>
void TransformRun(const void* source, const void* sourceEnd, const void* extra, const Matrix4x4f* matrix, void* output,
                  int stride, const void* tangents)
{
    const float* mm = matrix->m_Data;
    // The columns are loaded once, before any output is written, as the matrix is the same for the
    // whole run.
    const Vec4 c0 = Load4(mm), c1 = Load4(mm + 4), c2 = Load4(mm + 8), c3 = Load4(mm + 12);
    const uint8_t* p = static_cast<const uint8_t*>(source);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    const uint8_t* x = static_cast<const uint8_t*>(extra);
    const uint8_t* g = static_cast<const uint8_t*>(tangents);
    uint8_t* o = static_cast<uint8_t*>(output);
    // stride must be positive for the loop to advance. The test is only p < end, so a partial last
    // stride still counts as a whole vertex and its fields must be readable.
    for (; p < end; p += stride)
    {
        // Adds the translation first, then x, y and z. The skin kernels use other orders; changing
        // this one would alter low bits of the result.
        const Vec4 position = Add(Add(Add(c3, Mul(c0, Splat(LoadFloat(p)))), Mul(c1, Splat(LoadFloat(p + 4)))),
                                  Mul(c2, Splat(LoadFloat(p + 8))));
        Store3(o, position);
        o += 12;
        if constexpr (Kind != kXYZ)
        {
            // The normal sits straight after the position in the source. Without c3 the
            // translation has no effect on it, and its length is not restored afterwards.
            const Vec4 normal = Add(Add(Mul(c0, Splat(LoadFloat(p + 12))), Mul(c1, Splat(LoadFloat(p + 16)))),
                                    Mul(c2, Splat(LoadFloat(p + 20))));
            Store3(o, normal);
            o += 12;
        }
        // With no words the extra pointer is neither read nor advanced.
        if constexpr (Words > 0)
        {
            // A bytewise copy keeps packed colours and other non-float data intact.
            std::memcpy(o, x, 4 * Words);
            o += 4 * Words;
            // The input pointer moves by the stride and the output pointer by the bytes written;
            // mixing them up would break either the reading or the packing.
            x += stride;
        }
        if constexpr (Kind == kXYZNT)
        {
            // Uses the same three columns as the normal, but reads from the tangent pointer, which
            // need not lie at a fixed offset from p.
            const Vec4 tangent = Add(Add(Mul(c0, Splat(LoadFloat(g))), Mul(c1, Splat(LoadFloat(g + 4)))),
                                     Mul(c2, Splat(LoadFloat(g + 8))));
            Store3(o, tangent);
            // The fourth component passes through unchanged, which makes the tangent 16 bytes in
            // the output.
            std::memcpy(o + 12, g + 12, 4);
            o += 16;
            g += stride;
        }
    }
}
} // namespace

// Defines two functions with the same body: an exported one without a tangent parameter, and a
// static one that accepts and ignores it so that it fits the table's signature. Passing nullptr is
// fine because these kinds contain no code that reads tangents.
#define VANTLE_DEFINE_STRIDED(kind, value, k)                                                                      \
    extern "C" void s_TransformVertices_Strided_##kind##_##k##_NEON(const void* p, const void* e, const void* x,   \
                                                                   const Matrix4x4f* m, void* o, int d)            \
    {                                                                                                              \
        TransformRun<value, k>(p, e, x, m, o, d, nullptr);                                                         \
    }                                                                                                              \
    static void Table_##kind##_##k(const void* p, const void* e, const void* x, const Matrix4x4f* m, void* o,    \
                                   int d, const void*)                                                     \
    {                                                                                                              \
        TransformRun<value, k>(p, e, x, m, o, d, nullptr);                                                         \
    }
// Already takes the tangent pointer, so the exported function goes into the table directly and
// needs no static twin.
#define VANTLE_DEFINE_STRIDED_NT(k)                                                                                \
    extern "C" void s_TransformVertices_Strided_XYZNT_##k##_NEON(const void* p, const void* e, const void* x,      \
                                                                const Matrix4x4f* m, void* o, int d,               \
                                                                const void* g)                                     \
    {                                                                                                              \
        TransformRun<kXYZNT, k>(p, e, x, m, o, d, g);                                                              \
    }
// One definition for each word count from 0 to 5, matching the six columns of the table.
#define VANTLE_DEFINE_STRIDED_FAMILY(kind, value)                                                                  \
    VANTLE_DEFINE_STRIDED(kind, value, 0)                                                                          \
    VANTLE_DEFINE_STRIDED(kind, value, 1)                                                                          \
    VANTLE_DEFINE_STRIDED(kind, value, 2)                                                                          \
    VANTLE_DEFINE_STRIDED(kind, value, 3)                                                                          \
    VANTLE_DEFINE_STRIDED(kind, value, 4)                                                                          \
    VANTLE_DEFINE_STRIDED(kind, value, 5)

// The table below names these functions one by one, so a new kind or word count needs both a
// definition here and an entry in the right place there.
VANTLE_DEFINE_STRIDED_FAMILY(XYZ, kXYZ)
VANTLE_DEFINE_STRIDED_FAMILY(XYZN, kXYZN)
VANTLE_DEFINE_STRIDED_NT(0)
VANTLE_DEFINE_STRIDED_NT(1)
VANTLE_DEFINE_STRIDED_NT(2)
VANTLE_DEFINE_STRIDED_NT(3)
VANTLE_DEFINE_STRIDED_NT(4)
VANTLE_DEFINE_STRIDED_NT(5)

const StridedTransformKernel kStridedTransformKernels[18] = {
    Table_XYZ_0,  Table_XYZ_1,  Table_XYZ_2,  Table_XYZ_3,  Table_XYZ_4,  Table_XYZ_5,
    Table_XYZN_0, Table_XYZN_1, Table_XYZN_2, Table_XYZN_3, Table_XYZN_4, Table_XYZN_5,
    s_TransformVertices_Strided_XYZNT_0_NEON, s_TransformVertices_Strided_XYZNT_1_NEON,
    s_TransformVertices_Strided_XYZNT_2_NEON, s_TransformVertices_Strided_XYZNT_3_NEON,
    s_TransformVertices_Strided_XYZNT_4_NEON, s_TransformVertices_Strided_XYZNT_5_NEON,
};
