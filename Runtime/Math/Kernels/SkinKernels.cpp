/*
 * Skins runs of packed vertices on the CPU: each vertex gets a matrix from one, two or four bones,
 * which transforms its position and, by layout, its normal and tangent. SkinRun is the one loop,
 * specialised at compile time by bone count, channels and copied words; Blend builds the matrix
 * for it. Macros stamp out the eighteen named kernels, and kSkinKernels lists them for lookup by
 * index. Source, influences and target advance together, one record per vertex.
 */
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Math/Kernels/VectorOps.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <cstring>

namespace
{
// Values of SkinRun's Channels parameter; they decide which directions a vertex holds and so every
// offset after the position.
enum
{
    kPositionNormal = 0,
    kPositionOnly = 1,
    kWithTangents = 2
};

// A matrix as four column vectors; c[3] is the translation.
struct Columns
{
    Vec4 c[4];
};

// The index is used as it stands, so it must name a matrix in the bones array.
inline Columns BoneColumns(const Matrix4x4f* bones, int32_t index)
{
    const float* m = bones[index].m_Data;
    return Columns{{Load4(m), Load4(m + 4), Load4(m + 8), Load4(m + 12)}};
}

// The vertex's matrix: one bone as it is, else the weighted sum of the bones' columns, added in bone order.
template <int Bones> inline Columns Blend(const Matrix4x4f* bones, const uint8_t* influence)
{
    if constexpr (Bones == 1)
    {
        // memcpy reads the index without asking for any alignment of the influence bytes.
        int32_t index;
        std::memcpy(&index, influence, 4);
        return BoneColumns(bones, index);
    }
    else
    {
        // All weights come first, then all indices: with two bones the weights are at bytes 0 and
        // 4, the indices at 8 and 12. Weights are not normalised, and a bone of weight zero is
        // still read, so its index must be valid too.
        float weights[Bones];
        int32_t indices[Bones];
        std::memcpy(weights, influence, 4 * Bones);
        std::memcpy(indices, influence + 4 * Bones, 4 * Bones);
        Columns result;
        const Columns first = BoneColumns(bones, indices[0]);
        const Vec4 w0 = Splat(weights[0]);
        for (int j = 0; j < 4; j++)
            result.c[j] = Mul(w0, first.c[j]);
        for (int b = 1; b < Bones; b++)
        {
            const Columns next = BoneColumns(bones, indices[b]);
            const Vec4 w = Splat(weights[b]);
            for (int j = 0; j < 4; j++)
                result.c[j] = Add(result.c[j], Mul(w, next.c[j]));
        }
        return result;
    }
}

// Leaves out c[3], since a direction must not be moved by the translation. The result is not
// normalised and keeps the matrix's scale.
inline Vec4 Direction(const Columns& m, const uint8_t* p)
{
    return Add(Add(Mul(m.c[0], Splat(LoadFloat(p))), Mul(m.c[1], Splat(LoadFloat(p + 4)))),
               Mul(m.c[2], Splat(LoadFloat(p + 8))));
}

template <int Bones, int Channels, int CopyWords>
void SkinRun(const Matrix4x4f* bones, const void* source, const void* sourceEnd, const void* influences, void* target)
{
    // Offsets within a vertex, the same in source and target. With tangents and 2 words: normal at
    // 12, words at 24, tangent at 32, 48 bytes in all.
    constexpr size_t kNormalBytes = Channels == kPositionOnly ? 0 : 12;
    constexpr size_t kCopyAt = 12 + kNormalBytes;
    constexpr size_t kTangentAt = kCopyAt + 4 * CopyWords;
    constexpr size_t kVertexSize = kTangentAt + (Channels == kWithTangents ? 16 : 0);
    constexpr size_t kInfluenceSize = Bones == 1 ? 4 : 8 * Bones;
    const uint8_t* s = static_cast<const uint8_t*>(source);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    const uint8_t* w = static_cast<const uint8_t*>(influences);
    uint8_t* t = static_cast<uint8_t*>(target);
    // sourceEnd must lie a whole number of vertices past source; an empty range writes nothing.
    for (; s < end; s += kVertexSize, t += kVertexSize, w += kInfluenceSize)
    {
        const Columns m = Blend<Bones>(bones, w);
        const Vec4 x = Splat(LoadFloat(s)), y = Splat(LoadFloat(s + 4)), z = Splat(LoadFloat(s + 8));
        Vec4 position;
        // This one variant groups its sums differently. Float addition is not associative, so
        // merging the branches would change low bits of the result, and the tests compare bytes.
        if constexpr (Bones == 1 && Channels == kPositionOnly)
            position = Add(Add(Mul(m.c[2], z), m.c[3]), Add(Mul(m.c[0], x), Mul(m.c[1], y)));
        else
            position = Add(Add(Add(Mul(m.c[0], x), Mul(m.c[1], y)), Mul(m.c[2], z)), m.c[3]);
        Store3(t, position);
        if constexpr (Channels != kPositionOnly)
            Store3(t + 12, Direction(m, s + 12));
        // Copied as bytes, never as floats, so packed colours and NaN patterns arrive unchanged.
        std::memcpy(t + kCopyAt, s + kCopyAt, 4 * CopyWords);
        if constexpr (Channels == kWithTangents)
        {
            Store3(t + kTangentAt, Direction(m, s + kTangentAt));
            // The tangent's fourth component is carried over, not transformed.
            std::memcpy(t + kTangentAt + 12, s + kTangentAt + 12, 4);
        }
    }
}
} // namespace

// Wraps one SkinRun specialisation in a C-linkage function with the argument order of the table's
// entries.
#define VANTLE_DEFINE_SKIN(name, bones, channels, words)                                                           \
    extern "C" void name(const Matrix4x4f* b, const void* s, const void* e, const void* w, void* t)              \
    {                                                                                                              \
        SkinRun<bones, channels, words>(b, s, e, w, t);                                                            \
    }
// Six variants for a bone count, in the order the table repeats: channels first, then 2 or 4
// words. A kernel's index is 6 x family + 2 x channels + (1 for 4 words); four bones with tangents
// and 2 words is 12 + 4 + 0 = 16.
#define VANTLE_DEFINE_SKIN_FAMILY(prefix, bones)                                                                   \
    VANTLE_DEFINE_SKIN(prefix##_NEON, bones, kPositionNormal, 2)                                                   \
    VANTLE_DEFINE_SKIN(prefix##_Copy4Ints_NEON, bones, kPositionNormal, 4)                                         \
    VANTLE_DEFINE_SKIN(prefix##_NoNormals_NEON, bones, kPositionOnly, 2)                                           \
    VANTLE_DEFINE_SKIN(prefix##_NoNormals_Copy4Ints_NEON, bones, kPositionOnly, 4)                                 \
    VANTLE_DEFINE_SKIN(prefix##_Tangents_NEON, bones, kWithTangents, 2)                                            \
    VANTLE_DEFINE_SKIN(prefix##_Tangents_Copy4Ints_NEON, bones, kWithTangents, 4)

VANTLE_DEFINE_SKIN_FAMILY(s_SkinVertices, 1)
VANTLE_DEFINE_SKIN_FAMILY(s_SkinVertices2Bones, 2)
VANTLE_DEFINE_SKIN_FAMILY(s_SkinVertices4Bones, 4)

const SkinKernel kSkinKernels[18] = {
    s_SkinVertices_NEON,
    s_SkinVertices_Copy4Ints_NEON,
    s_SkinVertices_NoNormals_NEON,
    s_SkinVertices_NoNormals_Copy4Ints_NEON,
    s_SkinVertices_Tangents_NEON,
    s_SkinVertices_Tangents_Copy4Ints_NEON,
    s_SkinVertices2Bones_NEON,
    s_SkinVertices2Bones_Copy4Ints_NEON,
    s_SkinVertices2Bones_NoNormals_NEON,
    s_SkinVertices2Bones_NoNormals_Copy4Ints_NEON,
    s_SkinVertices2Bones_Tangents_NEON,
    s_SkinVertices2Bones_Tangents_Copy4Ints_NEON,
    s_SkinVertices4Bones_NEON,
    s_SkinVertices4Bones_Copy4Ints_NEON,
    s_SkinVertices4Bones_NoNormals_NEON,
    s_SkinVertices4Bones_NoNormals_Copy4Ints_NEON,
    s_SkinVertices4Bones_Tangents_NEON,
    s_SkinVertices4Bones_Tangents_Copy4Ints_NEON,
};
