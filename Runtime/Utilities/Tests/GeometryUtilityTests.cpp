/*
 * Tests triangle strip conversion in both directions and the merging of vertices at equal
 * positions. Strips are expanded by two routines that must agree, while building them goes through
 * a replaceable TriangleStripper, faked here so that the results are known. The welding tests
 * follow one contract: positions shrink, indices are rewritten, and remap gives the new number of
 * each old vertex.
 */
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/TriangleStrip.h"
#include "Runtime/Utilities/VertexWelding.h"
#include <gtest/gtest.h>
#include <vector>

// Triangles at odd places in a strip have their first two corners swapped: {0, 1, 2, 3} gives 0 1
// 2, then 2 1 3. Those with a repeated index are dropped but still count as places: in {0, 1, 2,
// 2, 3, 4} the last one is at place 3, hence 3 2 4.
TEST(TriangleStrips, ConversionKeepsWindingAndSkipsDegenerates)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> triangles;
    } cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}, {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}},
        {{0, 1}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        const int count = (int)c.strip.size();
        ASSERT_EQ(CountTrianglesInStrip(c.strip.data(), count) * 3, (int)c.triangles.size());
        // One element too many, holding 0xFFFF: it must survive, which shows that the conversion
        // stops at the counted size.
        std::vector<uint16_t> out16(c.triangles.size() + 1, 0xFFFF);
        StripToTriangles16(c.strip.data(), count, out16.data());
        EXPECT_EQ(std::vector<uint32_t>(out16.begin(), out16.end() - 1), c.triangles);
        EXPECT_EQ(out16.back(), 0xFFFF);

        dynamic_array<uint32_t> list(kMemGeometryTemp);
        list.push_back(77);
        // Must append after the 77 already in the list instead of replacing it.
        AppendStripAsTriangles(c.strip.data(), count, list);
        ASSERT_EQ(list.size(), c.triangles.size() + 1);
        EXPECT_EQ(list[0], 77u);
        EXPECT_EQ(std::vector<uint32_t>(list.begin() + 1, list.end()), c.triangles);
    }
}

namespace
{
// Hands back a preset result and counts its jobs.
class FakeStripper : public TriangleStripper
{
public:
    std::vector<uint32_t> lengths, indices;
    bool accept = true;
    // Jobs set up and not yet released; 0 after a call means nothing was leaked.
    int open = 0;
    int seenTriangles = -1;

    void* Setup(int triangleCount, const uint32_t*) override
    {
        seenTriangles = triangleCount;
        // A refused job is not counted, so it must not be released either.
        if (!accept)
            return nullptr;
        ++open;
        return this;
    }
    bool Stripify(void*, int& stripCount, const uint32_t*& stripLengths,
                  const uint32_t*& stripIndices) override
    {
        stripCount = (int)lengths.size();
        // The results point into this object's vectors and stay valid only until those are
        // changed; the receiver has to copy them.
        stripLengths = lengths.data();
        stripIndices = indices.data();
        return true;
    }
    void Release(void*) override { --open; }
};
} // namespace

// The output may be replaced only if exactly one strip comes back; otherwise the result is 0 and
// the old contents stay.
TEST(TriangleStrips, SingleStripOnlyOnSuccess)
{
    // Seven indices make two whole triangles; the leftover 9 must be ignored, as seenTriangles
    // shows.
    const uint32_t triangles[] = {0, 1, 2, 2, 1, 3, 9};
    std::vector<uint32_t> strip = {5, 5};

    // With no stripper installed the call fails quietly and leaves {5, 5} alone.
    SetTriangleStripper(nullptr);
    EXPECT_EQ(StripifyToSingleStrip(triangles, 7, strip), 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{5, 5}));

    FakeStripper stripper;
    // The global setting now points to a local object, so it has to be cleared before the test
    // returns.
    SetTriangleStripper(&stripper);
    stripper.lengths = {4};
    stripper.indices = {0, 1, 2, 3};
    EXPECT_EQ(StripifyToSingleStrip(triangles, 7, strip), 1);
    EXPECT_EQ(stripper.seenTriangles, 2);
    EXPECT_EQ(strip, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(stripper.open, 0);

    // Two strips are a valid answer from the stripper but not a single strip; the job must still
    // be released.
    stripper.lengths = {3, 3};
    stripper.indices = {0, 1, 2, 7, 8, 9};
    EXPECT_EQ(StripifyToSingleStrip(triangles, 6, strip), 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(stripper.open, 0);

    stripper.accept = false;
    EXPECT_EQ(StripifyToSingleStrip(triangles, 6, strip), 0);
    EXPECT_EQ(strip, (std::vector<uint32_t>{0, 1, 2, 3}));
    SetTriangleStripper(nullptr);
}

namespace
{
// Copies into a std::vector so that results can be compared with plain vector literals.
template <class T> std::vector<T> Plain(const dynamic_array<T>& a)
{
    return std::vector<T>(a.begin(), a.end());
}
} // namespace

TEST(VertexWelding, MergesEqualPositionsInOrderOfFirstUse)
{
    const Vector3f A(0, 0, 0), B(1, 0, 0), C(0, 1, 0), D(0, 0, 1);
    dynamic_array<Vector3f> positions = {A, B, C, C, B, D};
    // Indices that count straight up turn into the remap table itself. Inputs 2 and 3 both become
    // vertex 2, input 4 returns to 1, and D moves from 5 to 3.
    dynamic_array<uint16_t> indices = {0, 1, 2, 3, 4, 5};
    dynamic_array<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(Plain(positions), (std::vector<Vector3f>{A, B, C, D}));
    EXPECT_EQ(Plain(remap), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(Plain(indices), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));

    dynamic_array<Vector3f> distinct = {A, B, C};
    dynamic_array<uint16_t> same = {2, 1, 0};
    // False means that nothing was merged, yet remap is still filled, here with the identity.
    EXPECT_FALSE(WeldVertices(distinct, same, remap));
    EXPECT_EQ(Plain(distinct), (std::vector<Vector3f>{A, B, C}));
    EXPECT_EQ(Plain(same), (std::vector<uint16_t>{2, 1, 0}));
    EXPECT_EQ(Plain(remap), (std::vector<uint16_t>{0, 1, 2}));

    dynamic_array<Vector3f> none;
    dynamic_array<uint16_t> noIndices;
    EXPECT_FALSE(WeldVertices(none, noIndices, remap));
    // Empty input must also clear the remap left by the previous call.
    EXPECT_TRUE(remap.empty());
}

TEST(VertexWelding, ManyVerticesWithDuplicates)
{
    // A grid whose every vertex appears twice, the copies in reverse order at the end.
    dynamic_array<Vector3f> positions;
    // Twice 3000 is 6000 vertices, well within 16-bit indices.
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        positions.push_back(Vector3f((float)(i % 50), (float)(i / 50), 0.5f));
    for (int i = n - 1; i >= 0; --i)
        positions.push_back(positions[i]);
    dynamic_array<uint16_t> indices;
    for (int i = 0; i < 2 * n; ++i)
        indices.push_back((uint16_t)i);
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), (size_t)n);
    for (int i = 0; i < 2 * n; ++i)
    {
        // The copies run backwards: vertex 3000 duplicates 2999, and 5999 duplicates 0.
        int original = i < n ? i : 2 * n - 1 - i;
        ASSERT_EQ(remap[i], original);
        ASSERT_EQ(indices[i], original);
    }
}

// 0.0f and -0.0f compare equal but differ in their bits, so a hash of the bits may separate them.
// Either outcome is accepted, as long as the return value, remap and vertex count agree.
TEST(VertexWelding, SignedZeroesOnlyMergeWhenTheyShareABucket)
{
    dynamic_array<Vector3f> positions = {Vector3f(0.0f, 1, 2), Vector3f(-0.0f, 1, 2)};
    dynamic_array<uint16_t> indices = {0, 1};
    dynamic_array<uint16_t> remap;
    bool merged = WeldVertices(positions, indices, remap);
    EXPECT_EQ(merged, remap[1] == 0);
    EXPECT_EQ(positions.size(), merged ? 1u : 2u);
}

TEST(VertexWelding, OutOfRangeIndexIsRefused)
{
    ScopedLogCapture capture;
    const Vector3f A(0, 0, 0);
    dynamic_array<Vector3f> positions = {A, A, A};
    // Index 3 is one past the last of three vertices. Although the three positions are equal and
    // could merge, the bad index must leave positions and indices as they were, with an identity
    // remap.
    dynamic_array<uint16_t> indices = {0, 1, 3};
    dynamic_array<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_TRUE(capture.Contains("out of range"));
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(Plain(indices), (std::vector<uint16_t>{0, 1, 3}));
    EXPECT_EQ(Plain(remap), (std::vector<uint16_t>{0, 1, 2}));
}
