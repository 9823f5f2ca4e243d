/*
 * Checks the matrix, skinning and strided kernels against plain scalar versions of the same
 * formulas, bit for bit. Values supplies seeded random input, the Reference functions and inline
 * loops compute the expected bytes, and guard bytes after each output catch writes past the end.
 * Because the comparison is exact, the order of additions in the scalar code has to follow the
 * kernels' order; changing one side means changing the other. Kernels are reached through their
 * tables, so the table order is tested as well.
 */
#include "Runtime/Math/Kernels/VectorKernels.h"
#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Random floats with denormals, zeros and negative zeros among them.
class Values
{
public:
    // A fixed seed repeats the same sequence on a given standard library, so a failure can be
    // reproduced.
    explicit Values(unsigned seed) : m_Random(seed) {}
    float Next()
    {
        // Of 16 kinds, one gives a denormal, one a signed zero, and the other 14 an ordinary value
        // from -4 up to 4.
        const unsigned kind = m_Random() % 16;
        // The largest magnitude is 1000 x 2^-140, about 2^-130, still below the smallest normal
        // float 2^-126; a kernel that flushed denormals to zero would show up here.
        if (kind == 0)
            return std::ldexp(float(m_Random() % 1000 + 1), -140) * (m_Random() % 2 ? 1.0f : -1.0f); // denormal
        if (kind == 1)
            return m_Random() % 2 ? 0.0f : -0.0f;
        return std::uniform_real_distribution<float>(-4.0f, 4.0f)(m_Random);
    }
    // Supplies fields that kernels must copy untouched. A copy that went through float arithmetic
    // could alter a signalling NaN, which a bytewise comparison then reveals.
    uint32_t Word()
    {
        // NaN patterns (signalling and quiet) and packed colours.
        const uint32_t words[4] = {0x7F800001u, 0xFFC00123u, 0x12345678u, uint32_t(m_Random())};
        return words[m_Random() % 4];
    }
    // n must not be zero, as it is the divisor.
    unsigned Index(unsigned n) { return m_Random() % n; }

private:
    std::mt19937 m_Random;
};

// Comparing bits tells 0.0 from -0.0, which == calls equal, and lets identical NaNs match, which
// == never does.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Fills the bottom row at random too, so a kernel that took it to be 0, 0, 0, 1 would fail.
Matrix4x4f RandomMatrix(Values& v)
{
    Matrix4x4f m;
    for (float& f : m.m_Data)
        f = v.Next();
    return m;
}

// The written formulas, one float at a time.
void ReferenceMultiply(const float* a, const float* b, float* out)
{
    // Collecting the result here leaves a and b intact until the final copy, even if out is one of
    // them.
    float r[16];
    for (int j = 0; j < 4; j++)
        for (int row = 0; row < 4; row++)
        {
            // Each product is rounded before it is added. A fused multiply-add rounds once and can
            // give different last bits, so the kernels have to keep the two steps apart as well.
            const float s0 = a[row] * b[4 * j];
            const float s1 = a[4 + row] * b[4 * j + 1];
            const float s2 = a[8 + row] * b[4 * j + 2];
            const float s3 = a[12 + row] * b[4 * j + 3];
            r[4 * j + row] = ((s0 + s1) + s2) + s3;
        }
    std::memcpy(out, r, 64);
}

// Describes one skin kernel by the three choices that fix its record sizes.
struct Layout
{
    int bones;    // 1, 2, 4
    int channels; // 0 position and normal, 1 position only, 2 with tangents
    int words;    // 2, 4
    // Position, optional normal, copied words, optional tangent of four floats. One bone, position
    // only, 2 words gives 12 + 0 + 8 + 0 = 20 bytes.
    size_t VertexSize() const { return 12 + (channels != 1 ? 12 : 0) + 4 * words + (channels == 2 ? 16 : 0); }
    // One bone stores just an index; otherwise each bone takes a float weight and a 32-bit index,
    // so four bones take 32 bytes.
    size_t InfluenceSize() const { return bones == 1 ? 4 : 8 * bones; }
};

// Decides at run time what the kernels decide at compile time, building a full matrix per vertex
// and then applying it to the position and directions.
void ReferenceSkin(const Layout& l, const Matrix4x4f* bones, const uint8_t* s, size_t count, const uint8_t* w,
                   uint8_t* t)
{
    for (size_t v = 0; v < count; v++, s += l.VertexSize(), t += l.VertexSize(), w += l.InfluenceSize())
    {
        float m[16];
        if (l.bones == 1)
        {
            int32_t i;
            std::memcpy(&i, w, 4);
            std::memcpy(m, bones[i].m_Data, 64);
        }
        else
        {
            float weight[4];
            int32_t index[4];
            std::memcpy(weight, w, 4 * l.bones);
            std::memcpy(index, w + 4 * l.bones, 4 * l.bones);
            for (int e = 0; e < 16; e++)
            {
                // The sum starts from the first product, not from 0: adding -0.0 to 0.0 would give
                // 0.0 and lose the sign. Bones are then added in index order.
                float sum = weight[0] * bones[index[0]].m_Data[e];
                for (int b = 1; b < l.bones; b++)
                {
                    const float term = weight[b] * bones[index[b]].m_Data[e];
                    sum = sum + term;
                }
                m[e] = sum;
            }
        }
        float p[3], out[3];
        std::memcpy(p, s, 12);
        for (int r = 0; r < 3; r++)
        {
            const float a = m[r] * p[0], b = m[4 + r] * p[1], c = m[8 + r] * p[2];
            // The grouping matters. With a = 1, b = 0, c = -1e8 and a translation of 1e8, the
            // usual order loses the 1 and gives 0, while the one-bone position-only order gives 1.
            out[r] = (l.bones == 1 && l.channels == 1) ? (c + m[12 + r]) + (a + b) : ((a + b) + c) + m[12 + r];
        }
        std::memcpy(t, out, 12);
        // Transforms the three floats at the same offset in source and target, without
        // translation.
        auto direction = [&](size_t at)
        {
            float d[3], o[3];
            std::memcpy(d, s + at, 12);
            for (int r = 0; r < 3; r++)
            {
                const float a = m[r] * d[0], b = m[4 + r] * d[1], c = m[8 + r] * d[2];
                o[r] = (a + b) + c;
            }
            std::memcpy(t + at, o, 12);
        };
        if (l.channels != 1)
            direction(12);
        // The copied words follow the normal if there is one, else the position.
        const size_t copyAt = l.channels != 1 ? 24 : 12;
        std::memcpy(t + copyAt, s + copyAt, 4 * l.words);
        if (l.channels == 2)
        {
            // The tangent starts right after the copied words; its fourth component, 12 bytes
            // further on, is copied as bits.
            direction(copyAt + 4 * l.words);
            std::memcpy(t + copyAt + 4 * l.words + 12, s + copyAt + 4 * l.words + 12, 4);
        }
    }
}

// Source vertices and influences of the layout, bones of their own.
struct SkinCase
{
    // Six matrices, which the influence indices refer to.
    std::vector<Matrix4x4f> bones;
    // Packed vertices and influence records, equally many of both.
    std::vector<uint8_t> source, influences;
};

// Fills every vertex in 4-byte steps, choosing floats or raw words by offset, then writes the
// influences in the layout that the bone count calls for.
SkinCase MakeSkinCase(const Layout& l, size_t count, Values& v)
{
    SkinCase c;
    for (int b = 0; b < 6; b++)
        c.bones.push_back(RandomMatrix(v));
    c.source.resize(l.VertexSize() * count);
    for (size_t vertex = 0; vertex < count; vertex++)
    {
        uint8_t* p = c.source.data() + vertex * l.VertexSize();
        const size_t copyAt = l.channels != 1 ? 24 : 12;
        for (size_t at = 0; at < l.VertexSize(); at += 4)
        {
            // Raw words go where the kernel copies: the copied words and the tangent's last
            // component. For one bone, tangents and 2 words these are offsets 24, 28 and 44 of a
            // 48-byte vertex.
            const bool bits = (at >= copyAt && at < copyAt + 4 * l.words) || (l.channels == 2 && at + 4 == l.VertexSize());
            if (bits)
            {
                const uint32_t word = v.Word();
                std::memcpy(p + at, &word, 4);
            }
            else
            {
                const float f = v.Next();
                std::memcpy(p + at, &f, 4);
            }
        }
    }
    c.influences.resize(l.InfluenceSize() * count);
    for (size_t vertex = 0; vertex < count; vertex++)
    {
        uint8_t* w = c.influences.data() + vertex * l.InfluenceSize();
        for (int b = 0; b < l.bones; b++)
        {
            // Indices are drawn independently, so a vertex may name the same bone twice.
            const int32_t index = int32_t(v.Index(6));
            if (l.bones == 1)
                std::memcpy(w, &index, 4);
            else
            {
                // Weights are non-negative but need not add up to 1; a kernel that normalised them
                // would not match.
                const float weight = std::fabs(v.Next());
                std::memcpy(w + 4 * b, &weight, 4);
                // Indices start after all the weights: with two bones, the second weight is at
                // byte 4 and its index at byte 12.
                std::memcpy(w + 4 * l.bones + 4 * b, &index, 4);
            }
        }
    }
    return c;
}

// Must stay in the order of kSkinKernels, since the test uses one index for both.
const Layout kLayouts[18] = {{1, 0, 2}, {1, 0, 4}, {1, 1, 2}, {1, 1, 4}, {1, 2, 2}, {1, 2, 4},
                             {2, 0, 2}, {2, 0, 4}, {2, 1, 2}, {2, 1, 4}, {2, 2, 2}, {2, 2, 4},
                             {4, 0, 2}, {4, 0, 4}, {4, 1, 2}, {4, 1, 4}, {4, 2, 2}, {4, 2, 4}};
} // namespace

// Runs each product with a separate output, with the output over a, and with it over b; the last
// two fail if a kernel stores a column before it has read all its input.
TEST(VectorKernels, MatrixProductsMatchTheFormulaBitForBitAlsoInPlace)
{
    Values v(7);
    for (int trial = 0; trial < 200; trial++)
    {
        const Matrix4x4f a = RandomMatrix(v), b = RandomMatrix(v), base = RandomMatrix(v);
        float expected[16];
        ReferenceMultiply(a.m_Data, b.m_Data, expected);
        Matrix4x4f out, inA = a, inB = b;
        MultiplyMatrices4x4_NEON(&a, &b, &out);
        MultiplyMatrices4x4_NEON(&inA, &b, &inA);
        MultiplyMatrices4x4_NEON(&a, &inB, &inB);
        for (int e = 0; e < 16; e++)
        {
            ASSERT_EQ(Bits(expected[e]), Bits(out.m_Data[e])) << trial << " " << e;
            ASSERT_EQ(Bits(expected[e]), Bits(inA.m_Data[e])) << "out is a";
            ASSERT_EQ(Bits(expected[e]), Bits(inB.m_Data[e])) << "out is b";
        }
        // Arrays, and with a base: base x (a x b).
        Matrix4x4f as[2] = {a, b}, bs[2] = {b, a}, outs[3];
        // The third matrix is a guard filled with a known pattern; the call below has a count of 2
        // and must leave it alone.
        std::memset(static_cast<void*>(&outs[2]), 0xCD, 64);
        MultiplyMatrixArrayWithBase4x4_NEON(&base, as, bs, outs, 2);
        float withBase[16];
        // expected already holds a x b, so this yields base x (a x b) for the first element.
        // Grouping it as (base x a) x b would round differently.
        ReferenceMultiply(base.m_Data, expected, withBase);
        for (int e = 0; e < 16; e++)
            ASSERT_EQ(Bits(withBase[e]), Bits(outs[0].m_Data[e]));
        EXPECT_EQ(0xCDCDCDCDu, Bits(outs[2].m_Data[0])) << "nothing past the count";
        // With a count of 1 this replaces outs[0] alone, which held the product with the base.
        MultiplyMatrixArray4x4_NEON(as, bs, outs, 1);
        for (int e = 0; e < 16; e++)
            ASSERT_EQ(Bits(expected[e]), Bits(outs[0].m_Data[e]));
        // The operator the engine uses is the same kernel.
        const Matrix4x4f product = a * b;
        // memcmp also compares the sign of zeros, so the operator has to keep the same order of
        // sums.
        EXPECT_EQ(0, std::memcmp(product.m_Data, expected, 64));
    }
    Matrix4x4f m = RandomMatrix(v), t;
    TransposeMatrix4x4_NEON(&m, &t);
    // Compares bits at swapped row and column, as a transpose only moves values.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(Bits(m.Get(c, r)), Bits(t.Get(r, c)));
    Matrix4x4f copy;
    CopyMatrix_NEON(m.m_Data, copy.m_Data);
    EXPECT_EQ(0, std::memcmp(m.m_Data, copy.m_Data, 64));
}

// Runs each table entry on one vertex and on seven, so both a single pass and the stepping of all
// three pointers are covered.
TEST(VectorKernels, EverySkinKernelMatchesTheFormulaAndWritesOnlyItsRun)
{
    Values v(11);
    for (int k = 0; k < 18; k++)
    {
        const Layout& l = kLayouts[k];
        for (size_t count : {size_t(1), size_t(7)})
        {
            SkinCase c = MakeSkinCase(l, count, v);
            const size_t bytes = l.VertexSize() * count;
            // The 64 bytes past the run keep the value 0xA5 unless the kernel writes too far.
            std::vector<uint8_t> expected(bytes), target(bytes + 64, 0xA5);
            ReferenceSkin(l, c.bones.data(), c.source.data(), count, c.influences.data(), expected.data());
            // The kernel gets no count; the end pointer, exactly count vertices past the start,
            // stops it.
            kSkinKernels[k](c.bones.data(), c.source.data(), c.source.data() + bytes, c.influences.data(),
                            target.data());
            ASSERT_EQ(0, std::memcmp(expected.data(), target.data(), bytes))
                << "kernel " << k << " (" << l.bones << " bones, channels " << l.channels << ", " << l.words
                << " words), " << count << " vertices";
            for (size_t g = bytes; g < target.size(); g++)
                ASSERT_EQ(0xA5, target[g]) << "kernel " << k << " wrote past its run";
        }
    }
}

// Ties the two-bone path to the one-bone path: 1 x first + 0 x second has to reproduce the first
// bone.
TEST(VectorKernels, TwoBoneWeightsOfOneAndZeroGiveTheFirstBoneExactly)
{
    Values v(3);
    // Both layouts have 32-byte vertices, 12 + 12 + 8, so one source buffer serves both kernels.
    const Layout one{1, 0, 2}, two{2, 0, 2};
    SkinCase c = MakeSkinCase(one, 4, v);
    std::vector<uint8_t> influences(16 * 4);
    for (size_t vertex = 0; vertex < 4; vertex++)
    {
        int32_t index;
        std::memcpy(&index, c.influences.data() + 4 * vertex, 4);
        const float weights[2] = {1.0f, 0.0f};
        // The second bone always differs from the first, with index 5 wrapping to 0, so swapped
        // weights would change the result.
        const int32_t indices[2] = {index, int32_t((index + 1) % 6)};
        std::memcpy(influences.data() + 16 * vertex, weights, 8);
        std::memcpy(influences.data() + 16 * vertex + 8, indices, 8);
    }
    // Finite bones only: 0 x infinity would not vanish.
    std::vector<uint8_t> a(one.VertexSize() * 4), b(two.VertexSize() * 4);
    // Entries 0 and 6 are the one-bone and two-bone kernels for position, normal and 2 copied
    // words.
    kSkinKernels[0](c.bones.data(), c.source.data(), c.source.data() + a.size(), c.influences.data(), a.data());
    kSkinKernels[6](c.bones.data(), c.source.data(), c.source.data() + b.size(), influences.data(), b.data());
    EXPECT_EQ(a, b);
}

// Covers the three vertex kinds with 0 to 5 copied words each. Input is spread over 64-byte
// strides while output is packed, so the reference steps the two sides differently.
TEST(VectorKernels, EveryStridedKernelMatchesTheFormulaAndPacksItsOutput)
{
    Values v(5);
    const int stride = 64;
    for (int kind = 0; kind < 3; kind++)
        for (int k = 0; k <= 5; k++)
            for (size_t count : {size_t(1), size_t(6)})
            {
                std::vector<uint8_t> source(stride * count);
                for (size_t at = 0; at < source.size(); at += 4)
                {
                    // Bytes 24 to 43 hold five raw words, enough for the largest k; the rest start
                    // as floats.
                    const bool word = (at % stride) >= 24 && (at % stride) < 44;
                    const uint32_t bits = word ? v.Word() : Bits(v.Next());
                    std::memcpy(&source[at], &bits, 4);
                }
                // Positions at 0 (normal after them), extra words at 24, tangents at 44 (w as bits).
                for (size_t vertex = 0; vertex < count; vertex++)
                {
                    const uint32_t w = v.Word();
                    // Replaces the tangent's last component, at 44 + 12, with raw bits, because it
                    // is copied and not computed.
                    std::memcpy(&source[vertex * stride + 56], &w, 4);
                }
                const Matrix4x4f m = RandomMatrix(v);
                // Kind 2 with k = 3 packs 12 + 12 + 12 + 16 = 52 bytes per vertex.
                const size_t outSize = 12 + (kind ? 12 : 0) + 4 * size_t(k) + (kind == 2 ? 16 : 0);
                std::vector<uint8_t> expected(outSize * count), out(outSize * count + 32, 0x5A);
                for (size_t vertex = 0; vertex < count; vertex++)
                {
                    const uint8_t* p = &source[vertex * stride];
                    uint8_t* o = &expected[vertex * outSize];
                    float in[3], r[3];
                    std::memcpy(in, p, 12);
                    for (int row = 0; row < 3; row++)
                    {
                        const float a = m.m_Data[row] * in[0], b = m.m_Data[4 + row] * in[1],
                                    c = m.m_Data[8 + row] * in[2];
                        // These kernels start from the translation, unlike the skin kernels, and
                        // the reference has to add in that order.
                        r[row] = ((m.m_Data[12 + row] + a) + b) + c;
                    }
                    std::memcpy(o, r, 12);
                    o += 12;
                    // Appends a transformed direction at o and moves o on, so the order of calls
                    // sets the output layout.
                    auto direction = [&](const uint8_t* d)
                    {
                        float dv[3], dr[3];
                        std::memcpy(dv, d, 12);
                        for (int row = 0; row < 3; row++)
                        {
                            const float a = m.m_Data[row] * dv[0], b = m.m_Data[4 + row] * dv[1],
                                        c = m.m_Data[8 + row] * dv[2];
                            dr[row] = (a + b) + c;
                        }
                        std::memcpy(o, dr, 12);
                        o += 12;
                    };
                    if (kind)
                        direction(p + 12);
                    std::memcpy(o, p + 24, 4 * size_t(k));
                    o += 4 * k;
                    if (kind == 2)
                    {
                        direction(p + 44);
                        // o need not advance here, as it is set afresh for the next vertex.
                        std::memcpy(o, p + 56, 4);
                    }
                }
                // Entries are grouped by kind, six to a group. Extra words and tangents come as
                // pointers of their own into the first vertex, and the tangent pointer is null for
                // kinds that have none.
                kStridedTransformKernels[kind * 6 + k](source.data(), source.data() + source.size(),
                                                        source.data() + 24, &m, out.data(), stride,
                                                        kind == 2 ? source.data() + 44 : nullptr);
                ASSERT_EQ(0, std::memcmp(expected.data(), out.data(), expected.size()))
                    << "kind " << kind << " k " << k << " count " << count;
                for (size_t g = expected.size(); g < out.size(); g++)
                    ASSERT_EQ(0x5A, out[g]) << "kind " << kind << " k " << k << " wrote past its output";
            }
}
