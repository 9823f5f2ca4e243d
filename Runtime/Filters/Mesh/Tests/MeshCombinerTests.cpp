/*
 * Combines small meshes and checks the joined indices, vertex ranges, default channel values and
 * bone offsets. Strips stay a strip when all sources are strips and become a triangle list when
 * the kinds are mixed. The last test gives invalid input and expects one error with the output
 * mesh unchanged.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Places the vertices in a zigzag, with x counting up and y alternating between 0 and 1, as a
// strip needs. The caller must destroy the mesh.
Mesh* StripMesh(uint32_t vertices, const std::vector<uint16_t>& strip)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> p(vertices);
    for (uint32_t v = 0; v < vertices; v++)
        p[v] = Vector3f(float(v), float(v % 2), 0);
    mesh->SetVertices(p.data(), p.size());
    EXPECT_TRUE(mesh->SetTrianglesShort(strip.data(), strip.size(), 0, true));
    return mesh;
}

} // namespace

TEST(MeshCombiner, StripsAreJoinedWithRepeatedIndices)
{
    struct Case
    {
        // Winding alternates along a strip, so a joined strip has to start at an even position to
        // keep its facing. Both cases put the second strip at position 6: 4 indices plus 2
        // repeats, or 3 plus 3. Its indices are raised by the 4 vertices of the first mesh, so 0,
        // 1, 2, 2 becomes 4, 5, 6, 6.
        std::vector<uint16_t> first, second, joined;
    } cases[] = {
        // Even count: the last index repeated, the next strip's first once.
        {{0, 1, 2, 3}, {0, 1, 2, 2}, {0, 1, 2, 3, 3, 4, 4, 5, 6, 6}},
        // Odd count: the next strip's first twice.
        {{0, 1, 2}, {0, 1, 2, 2}, {0, 1, 2, 2, 4, 4, 4, 5, 6, 6}},
    };
    for (const Case& c : cases)
    {
        Mesh* a = StripMesh(4, c.first);
        Mesh* b = StripMesh(3, c.second);
        Mesh* out = NewMesh();
        CombineInstance in[2];
        in[0].mesh = a;
        in[1].mesh = b;
        CombineMeshes(in, 2, *out, true, true);
        EXPECT_EQ(c.joined, IndexValues(*out));
        ASSERT_EQ(1u, out->GetSubMeshCount());
        EXPECT_EQ(2u, out->GetSubMesh(0).isTriStrip);
        EXPECT_EQ(7u, out->GetSubMesh(0).vertexCount);
        EXPECT_EQ(7u, out->GetVertexCount());

        // One sub-mesh per source.
        CombineMeshes(in, 2, *out, false, false);
        ASSERT_EQ(2u, out->GetSubMeshCount());
        // The joining indices are kept even when the sub-meshes stay apart, so the second begins
        // after 6 indices of 2 bytes, at byte 12 in both cases.
        EXPECT_EQ(2 * (c.first.size() + (c.first.size() % 2 ? 3 : 2)), out->GetSubMesh(1).firstByte);
        // The second source's vertices follow the 4 of the first.
        EXPECT_EQ(4u, out->GetSubMesh(1).firstVertex);
        EXPECT_EQ(3u, out->GetSubMesh(1).vertexCount);
        DestroyObject(a);
        DestroyObject(b);
        DestroyObject(out);
    }
}

// Each source lacks something the other has: the strip has colours but no normals, the list has
// normals but no colours. The output must have both, with defaults filled in.
TEST(MeshCombiner, MixedSourcesGiveAListWithDefaultsAndOffsetBones)
{
    Mesh* strip = StripMesh(4, {0, 1, 2, 3});
    const ColorRGBAf red[4] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    strip->SetColors(red, 4);
    // Only the number of poses is checked below, not their values.
    Matrix4x4f poses[3];
    strip->SetBindPoses(poses, 2);
    BoneInfluence skin[4];
    for (BoneInfluence& b : skin)
        b.weight[0] = 1, b.boneIndex[0] = 1;
    strip->SetBoneWeights(skin, 4);

    Mesh* list = NewMesh();
    const Vector3f p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    list->SetVertices(p, 3);
    const Vector3f n[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    list->SetNormals(n, 3);
    const int32_t tris[3] = {0, 1, 2};
    list->SetTrianglesInt(tris, 3, 0, false);
    list->SetBindPoses(poses, 3);
    list->SetBoneWeights(skin, 3);

    Mesh* out = NewMesh();
    // The middle entry gets no mesh and must be skipped without using up vertices or bones.
    CombineInstance in[3];
    in[0].mesh = strip;
    in[2].mesh = list;
    in[2].transform.SetTranslate(Vector3f(10, 0, 0));
    CombineMeshes(in, 3, *out, true, true);
    // The strip 0, 1, 2, 3 becomes triangles 0, 1, 2 and 2, 1, 3, the second with its first two
    // indices swapped to keep the winding. The list follows, moved up by 4.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6}), IndexValues(*out));
    EXPECT_EQ(0u, out->GetSubMesh(0).isTriStrip);
    EXPECT_EQ(3u, out->GetSubMesh(0).triangleCount);
    std::vector<ColorRGBAf> colors(7);
    out->GetColors(colors.data());
    EXPECT_EQ(ColorRGBAf(1, 0, 0, 1), colors[3]);
    // Vertex 4 is the first from the list, which has no colours, so it gets opaque white.
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), colors[4]);
    uint32_t stride = 0;
    const uint8_t* normals = out->GetVertexData().GetChannelData(1, &stride);
    Vector3f first;
    std::memcpy(&first, normals, 12);
    // The strip has no normals, so its vertices get (0, 1, 0).
    EXPECT_EQ(Vector3f(0, 1, 0), first);
    std::vector<Vector3f> pos(7);
    out->GetVertices(pos.data());
    // Vertex 1 of the list, at x = 1, moved by its translation of 10.
    EXPECT_EQ(Vector3f(11, 0, 0), pos[5]);
    ASSERT_EQ(5u, out->GetBindPoses().size());
    ASSERT_EQ(7u, out->GetSkin().size());
    EXPECT_EQ(1, out->GetSkin()[0].boneIndex[0]);
    // The strip brings 2 bind poses, so bone 1 of the list becomes 1 + 2 = 3, and there are 2 + 3
    // = 5 poses in all.
    EXPECT_EQ(3, out->GetSkin()[4].boneIndex[0]);
    DestroyObject(strip);
    DestroyObject(list);
    DestroyObject(out);
}

// The same output mesh goes through every case, so each refusal must come before anything is
// written to it.
TEST(MeshCombiner, RefusalsLeaveTheOutputUntouched)
{
    Mesh* a = StripMesh(4, {0, 1, 2, 3});
    Mesh* out = StripMesh(3, {0, 1, 2});
    Mesh* big = NewMesh();
    // One such mesh is within the limit of 65536; it takes the same mesh twice to exceed it.
    std::vector<Vector3f> many(40000);
    big->SetVertices(many.data(), many.size());
    const int32_t tris[3] = {0, 1, 2};
    big->SetTrianglesInt(tris, 3, 0, false);
    struct Case
    {
        std::vector<CombineInstance> in;
        const char* error;
    };
    CombineInstance self, outside, large;
    self.mesh = out;
    outside.mesh = a;
    // The mesh has a single sub-mesh, so index 1 is the first one out of range.
    outside.subMeshIndex = 1;
    large.mesh = big;
    const Case cases[] = {
        {{self}, "Output mesh can't be the same as one of the input meshes!"},
        {{outside}, "Submesh index out of range: 1!"},
        {{large, large}, "Combined mesh would have 80000 vertices; at most 65536 are supported."},
    };
    for (const Case& c : cases)
    {
        MeshLogRecorder log;
        CombineMeshes(c.in.data(), c.in.size(), *out, true, true);
        ASSERT_EQ(1u, log.errors.size());
        EXPECT_EQ(c.error, log.errors[0].message);
        EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), IndexValues(*out));
        EXPECT_EQ(3u, out->GetVertexCount());
    }
    DestroyObject(a);
    DestroyObject(out);
    DestroyObject(big);
}
