/*
 * Checks when queued mesh draws are merged into one device call and when they fall back to single
 * draws. The fixture tests install a recording device, build small meshes and renderers, queue
 * them in a BatchRenderer and, after a flush, compare how often three kinds of device call were
 * recorded. The plain tests at the end call the index and vertex helpers directly and compare
 * their output buffers. Calls are cleared after the set-up and before the draws, so that the
 * counts belong to the draws under test.
 */
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Tests/RendererTestSupport.h"
#include "Runtime/GfxDevice/BatchGeometry.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/BatchRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Bit s of the argument binds shader channel s to the target at position s of the table. kPos |
// kUV is 9, so channel 0 goes to the vertex target and channel 3 to the first texture coordinate.
ChannelAssigns Binding(uint32_t sources)
{
    ChannelAssigns c;
    const int targets[kShaderChannelCount] = {kVertexCompVertex,        kVertexCompNormal,
                                              kVertexCompColor,         kVertexCompTexCoord0,
                                              kVertexCompTexCoord0 + 1, kVertexCompTexCoord0 + 2};
    for (int s = 0; s < kShaderChannelCount; ++s)
        if (sources & (1u << s))
            c.Bind(s, targets[s]);
    return c;
}

// Bits 0, 1 and 3 of the mask Binding takes; bit 2 would be the colour channel.
const uint32_t kPos = 1, kNormal = 2, kUV = 8;

// Owns the recording device and the world for one test. The device is installed before the world
// is built and removed after the world is gone, so objects made or destroyed in between find a
// device.
struct BatchTest : ::testing::Test
{
    void SetUp() override
    {
        device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(device.get());
        world = std::make_unique<RendererWorld>();
    }
    void TearDown() override
    {
        world.reset();
        if (settings)
        {
            // The context lets go of the settings before they are destroyed, so it is not left
            // pointing at a dead object.
            SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
            DestroySingleObject(settings);
        }
        SetGfxDevice(nullptr);
    }
    // A mesh of n vertices on a fan of triangles (list) with the given channels.
    Mesh* Fan(int n, bool normals = true, bool uv = true)
    {
        // n vertices give n - 2 triangles around vertex 0: six vertices make (0,1,2), (0,2,3),
        // (0,3,4) and (0,4,5), twelve indices.
        Mesh* mesh = world->MakeMesh();
        std::vector<Vector3f> p(static_cast<size_t>(n)), nn(static_cast<size_t>(n), Vector3f(0, 0, 1));
        std::vector<Vector2f> t(static_cast<size_t>(n), Vector2f(0.5f, 0.5f));
        // Positions fill a grid seven wide, so vertex 8 sits at (1, 1).
        for (int i = 0; i < n; ++i)
            p[size_t(i)] = Vector3f(float(i % 7), float(i / 7), 0);
        std::vector<int32_t> tris;
        for (int i = 1; i + 1 < n; ++i)
            tris.insert(tris.end(), {0, i, i + 1});
        mesh->SetVertices(p.data(), p.size());
        if (normals)
            mesh->SetNormals(nn.data(), nn.size());
        if (uv)
            mesh->SetUv(0, t.data(), t.size());
        mesh->SetTrianglesInt(tris.data(), tris.size(), 0, false);
        return mesh;
    }
    void Queue(BatchRenderer& batch, MeshRenderer& r, const ChannelAssigns& channels, int subset = 0)
    {
        // The matrix and the transform type are read straight from the stored info on the next
        // line, so they have to be brought up to date first.
        r.UpdateTransformInfoIfDirty();
        batch.Add(r, subset, &channels, r.GetTransformInfo().worldMatrix, r.GetTransformInfo().transformType);
    }
    void DisableDynamicBatching()
    {
        // The installed settings stay in force for the rest of the test; TearDown takes them out
        // again.
        settings = Object::Produce<BuildSettings>();
        settings->Reset();
        settings->enableDynamicBatching = false;
        SetManagerInContext(ManagerContext::kBuildSettings, settings);
    }
    // The three counters tell the paths apart by the recorded call: a renderer drawing its own
    // mesh, a dynamic batch drawn from a filled chunk, and a static batch drawn with its own index
    // list.
    int Singles() const { return device->CountCalls("VBO.DrawVBO"); }
    int Dynamic() const { return device->CountCalls("DynamicVBO.DrawChunk"); }
    int Static() const { return device->CountCalls("VBO.DrawCustomIndexed"); }

    std::unique_ptr<RecordingGfxDevice> device;
    std::unique_ptr<RendererWorld> world;
    BuildSettings* settings = nullptr;
};

// A renderer record that is not a mesh renderer.
class OtherRenderer : public BaseRenderer
{
public:
    OtherRenderer() : BaseRenderer(kRendererParticle) {}
    // Counting is all it does, so a test can see that the batch called the renderer directly.
    void Render(int, const ChannelAssigns&) override { ++renders; }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    Component* GetRendererComponent() override { return nullptr; }
    SceneHandle GetSceneHandle() const override { return kInvalidSceneHandle; }
    void SetSceneHandle(SceneHandle) override {}
    LODGroup* GetLODGroup() const override { return nullptr; }
    void SetLODGroup(LODGroup*) override {}
    int renders = 0;
};
} // namespace

TEST_F(BatchTest, ASubsetPastTheLastSubMeshDrawsTheLast)
{
    Mesh* mesh = Fan(6);
    const int32_t second[] = {0, 1, 2};
    mesh->SetSubMeshCount(2);
    mesh->SetTrianglesInt(second, 3, 1, false);
    MeshRenderer& r = world->MakeMeshRenderer("Two", mesh);
    // Three materials on two sub-meshes leave the third slot without one of its own. There are no
    // subset indices, so GetSubsetIndex(2) returns 2, and the draw is expected to use sub-mesh 1.
    r.SetMaterialCount(3);
    const ChannelAssigns channels = Binding(kPos);
    device->ClearCalls();
    r.Render(r.GetSubsetIndex(2), channels);
    const SubMesh& last = mesh->GetSubMesh(1);
    // The 3 is the index count of the second sub-mesh; the first has twelve, so a draw of the
    // wrong one would show.
    EXPECT_EQ(device->LastCall("VBO.DrawVBO"),
              FormatString("VBO.DrawVBO %u %u 3 0 %u %u 0", channels.GetTargetMap(), last.firstByte,
                           last.firstVertex, last.vertexCount));

    // A mesh without indices draws nothing.
    Mesh* empty = world->MakeMesh();
    MeshRenderer& none = world->MakeMeshRenderer("Empty", empty);
    device->ClearCalls();
    none.Render(0, channels);
    EXPECT_EQ(Singles(), 0);
}

TEST_F(BatchTest, TheListFlushesOnANewBindingAndDrawsOthersAtOnce)
{
    BatchRenderer batch;
    const ChannelAssigns a = Binding(kPos | kNormal | kUV), b = Binding(kPos);
    Mesh* mesh = Fan(8);
    MeshRenderer& r1 = world->MakeMeshRenderer("One", mesh);
    MeshRenderer& r2 = world->MakeMeshRenderer("Two", mesh, Vector3f(2, 0, 0));
    device->ClearCalls();

    batch.Flush(); // empty: nothing
    EXPECT_EQ(device->GetCalls().size(), 0u);

    Queue(batch, r1, a);
    EXPECT_EQ(batch.GetQueuedCount(), 1u);
    Queue(batch, r2, b); // another binding: the first entry is drawn through its renderer
    // One entry alone is not worth a batch, so the flush forced by the new binding shows up as a
    // single draw and r2 is left queued.
    EXPECT_EQ(Singles(), 1);
    EXPECT_EQ(Dynamic(), 0);
    EXPECT_EQ(batch.GetQueuedCount(), 1u);

    OtherRenderer particles;
    // A renderer of another kind is drawn straight away and leaves the queued entry where it was.
    batch.Add(particles, 0, &b, Matrix4x4f(), 0);
    EXPECT_EQ(particles.renders, 1);
    EXPECT_EQ(batch.GetQueuedCount(), 1u);

    Queue(batch, r1, b);
    Queue(batch, r2, b);
    // r2 from before plus these two make three entries. They share binding b and go out as one
    // dynamic draw, although r2 is in the list twice.
    EXPECT_EQ(batch.GetQueuedCount(), 3u);
    EXPECT_EQ(batch.GetCapacity(), 4u);
    batch.Flush();
    EXPECT_EQ(Dynamic(), 1);
    EXPECT_EQ(batch.GetQueuedCount(), 0u);
    // Flushing empties the list but keeps its storage for the next entries.
    EXPECT_EQ(batch.GetCapacity(), 4u);
}

// While the device generates texture coordinates from object positions or normals nothing is queued.
TEST_F(BatchTest, TheDevicesTexGenVetoesDrawEveryRendererAtOnce)
{
    const ChannelAssigns b = Binding(kPos | kNormal);
    Mesh* mesh = Fan(8);
    MeshRenderer& r1 = world->MakeMeshRenderer("One", mesh);
    MeshRenderer& r2 = world->MakeMeshRenderer("Two", mesh, Vector3f(2, 0, 0));
    for (int texGen : {int(kTexGenObject), int(kTexGenSphereMap)})
    {
        BatchRenderer batch;
        // The state is set before anything is queued, because the veto shows while adding: both
        // draws are made at once and the later flush finds nothing.
        device->SetTextureTransform(1, 2, texGen, true, nullptr);
        device->ClearCalls();
        Queue(batch, r1, b);
        Queue(batch, r2, b);
        EXPECT_EQ(batch.GetQueuedCount(), 0u) << texGen;
        EXPECT_EQ(Singles(), 2) << texGen;
        batch.Flush();
        EXPECT_EQ(Dynamic(), 0) << texGen;
    }
    // With generation off again the same renderers and binding do queue, so it was the device
    // state that held them back above.
    device->SetTextureTransform(1, 2, kTexGenDisabled, true, nullptr);
    BatchRenderer batch;
    Queue(batch, r1, b);
    Queue(batch, r2, b);
    EXPECT_EQ(batch.GetQueuedCount(), 2u);
    batch.Flush();
}

// Only a binding whose first word has its bit of value 2 (the position input) lets a draw wait for a batch.
TEST_F(BatchTest, OnlyABindingThatAllowsBatchingQueuesItsDraws)
{
    // Binds the same channels 0 and 3 as the position case, but to generic attributes, so the
    // targets make the difference and not the sources.
    ChannelAssigns generic;
    generic.Bind(0, kVertexCompAttrib0);
    generic.Bind(3, kVertexCompAttrib0 + 1);
    struct Case
    {
        const char* name;
        ChannelAssigns channels;
        size_t queued;
        int singles;
    };
    const Case cases[] = {
        {"position input", Binding(kPos | kUV), 2u, 0},
        {"generic inputs only", generic, 0u, 2},
    };
    Mesh* mesh = Fan(8);
    MeshRenderer& r1 = world->MakeMeshRenderer("One", mesh);
    MeshRenderer& r2 = world->MakeMeshRenderer("Two", mesh, Vector3f(2, 0, 0));
    for (const Case& c : cases)
    {
        BatchRenderer batch;
        device->ClearCalls();
        Queue(batch, r1, c.channels);
        Queue(batch, r2, c.channels);
        EXPECT_EQ(batch.GetQueuedCount(), c.queued) << c.name;
        EXPECT_EQ(Singles(), c.singles) << c.name;
        batch.Flush();
        EXPECT_EQ(Dynamic(), c.queued ? 1 : 0) << c.name;
        // The single count must not move during the flush: queued draws go into the batch, and the
        // others were already drawn when added.
        EXPECT_EQ(Singles(), c.singles) << c.name;
    }
}

TEST_F(BatchTest, DynamicRunsSplitAtTheirLimits)
{
    // Three channels make each vertex count three times: 300 vertices are 900 elements and still
    // qualify, 301 are 903 and do not.
    const ChannelAssigns three = Binding(kPos | kNormal | kUV);
    struct Case
    {
        const char* name;
        std::vector<int> vertices; // per entry
        int expectedBatches;
        int expectedSingles;
    };
    const Case cases[] = {
        {"three small meshes", {24, 24, 24}, 1, 0},
        {"300 vertices qualify", {300, 300}, 1, 0},
        {"301 vertices are 903 elements", {301, 301}, 0, 2},
        {"a big one ends the run", {100, 100, 301, 100}, 1, 2},
    };
    for (const Case& c : cases)
    {
        BatchRenderer batch;
        std::vector<MeshRenderer*> renderers;
        for (int n : c.vertices)
            renderers.push_back(&world->MakeMeshRenderer("Fan", Fan(n)));
        device->ClearCalls();
        for (MeshRenderer* r : renderers)
            Queue(batch, *r, three);
        batch.Flush();
        EXPECT_EQ(Dynamic(), c.expectedBatches) << c.name;
        EXPECT_EQ(Singles(), c.expectedSingles) << c.name;
    }
}

TEST_F(BatchTest, DynamicRunsBreakOnIndicesChannelsAndTransformTypes)
{
    const ChannelAssigns position = Binding(kPos);
    // 15996 indices each: 15997 + 15999 = 31996 fit in 32000, a third entry does not.
    std::vector<MeshRenderer*> big;
    for (int i = 0; i < 3; ++i)
    {
        Mesh* mesh = world->MakeMesh();
        const Vector3f p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(p, 3);
        std::vector<int32_t> tris;
        // 5332 triangles of three indices are 15996. The three vertices are reused throughout,
        // which keeps the vertex count far from its own limit.
        for (int t = 0; t < 5332; ++t)
            tris.insert(tris.end(), {0, 1, 2});
        mesh->SetTrianglesInt(tris.data(), tris.size(), 0, false);
        big.push_back(&world->MakeMeshRenderer("Big", mesh));
    }
    BatchRenderer batch;
    device->ClearCalls();
    for (MeshRenderer* r : big)
        Queue(batch, *r, position);
    batch.Flush();
    EXPECT_EQ(Dynamic(), 1);
    EXPECT_EQ(Singles(), 1);
    // Two meshes of 3 vertices and 15996 indices were written: 6 and 31992. Lists need no joining
    // indices, so this is less than the 31996 counted against the limit.
    EXPECT_EQ(device->LastCall("DynamicVBO.ReleaseChunk"), "DynamicVBO.ReleaseChunk 6 31992");

    // Different channel sets of the meshes, then a different transform type.
    MeshRenderer& full = world->MakeMeshRenderer("Full", Fan(10));
    MeshRenderer& bare = world->MakeMeshRenderer("Bare", Fan(10, false, true));
    MeshRenderer& scaled = world->MakeMeshRenderer("Scaled", Fan(10));
    SetLocalScale(scaled, Vector3f(2, 2, 2));
    // The pass reads position and texture coordinates, which all three meshes have. Full and bare
    // still do not merge, since bare has no normals; scaled has a different transform type as
    // well. That leaves three runs of one.
    const ChannelAssigns uv = Binding(kPos | kUV);
    device->ClearCalls();
    Queue(batch, full, uv);
    Queue(batch, bare, uv);
    Queue(batch, scaled, uv);
    batch.Flush();
    EXPECT_EQ(Dynamic(), 0);
    EXPECT_EQ(Singles(), 3);

    // A mesh lacking a channel the pass reads is never batched.
    MeshRenderer& noNormals1 = world->MakeMeshRenderer("N1", Fan(10, false, true));
    MeshRenderer& noNormals2 = world->MakeMeshRenderer("N2", Fan(10, false, true));
    // Both meshes have the same channels, so a mismatch between them is ruled out; the normals the
    // pass reads are what is missing.
    const ChannelAssigns three = Binding(kPos | kNormal | kUV);
    device->ClearCalls();
    Queue(batch, noNormals1, three);
    Queue(batch, noNormals2, three);
    batch.Flush();
    EXPECT_EQ(Dynamic(), 0);
    EXPECT_EQ(Singles(), 2);

    // Switched off in the build settings: single draws.
    DisableDynamicBatching();
    MeshRenderer& s1 = world->MakeMeshRenderer("S1", Fan(10));
    MeshRenderer& s2 = world->MakeMeshRenderer("S2", Fan(10));
    MeshRenderer& s3 = world->MakeMeshRenderer("S3", Fan(10));
    // Three alike small meshes with the needed channels would otherwise form one batch, so the
    // single draws come from the setting.
    device->ClearCalls();
    Queue(batch, s1, three);
    Queue(batch, s2, three);
    Queue(batch, s3, three);
    batch.Flush();
    EXPECT_EQ(Dynamic(), 0);
    EXPECT_EQ(Singles(), 3);
}

TEST_F(BatchTest, StaticRunsShareTheCombinedMeshUpTo49152Indices)
{
    const ChannelAssigns position = Binding(kPos);
    // The strips hold 24576 + 24572 = 49148 indices in the first round and 49149 in the second.
    // The first still merges and the second does not, four short of the 49152 in the title, so the
    // limit counts more than the strips' own indices.
    for (int extra = 0; extra <= 1; ++extra)
    {
        Mesh* combined = world->MakeMesh();
        const Vector3f p[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        combined->SetVertices(p, 4);
        combined->SetSubMeshCount(2);
        const uint32_t counts[2] = {24576, uint32_t(24572 + extra)};
        for (uint32_t s = 0; s < 2; ++s)
        {
            std::vector<uint16_t> strip(counts[s]);
            for (size_t i = 0; i < strip.size(); ++i)
                strip[i] = uint16_t(i % 4);
            // Asserted rather than expected: without its strips the mesh would make the draw
            // counts below meaningless.
            ASSERT_TRUE(combined->SetTrianglesShort(strip.data(), strip.size(), s, true));
        }
        MeshRenderer& a = world->MakeMeshRenderer("A", combined);
        MeshRenderer& b = world->MakeMeshRenderer("B", combined);
        // Each renderer takes one sub-mesh of the shared mesh: material slot 0 means sub-mesh 0
        // for a and sub-mesh 1 for b.
        a.SetSubsetIndices({0});
        b.SetSubsetIndices({1});
        BatchRenderer batch;
        device->ClearCalls();
        Queue(batch, a, position, a.GetSubsetIndex(0));
        Queue(batch, b, position, b.GetSubsetIndex(0));
        batch.Flush();
        EXPECT_EQ(Static(), extra ? 0 : 1) << extra;
        EXPECT_EQ(Singles(), extra ? 2 : 0) << extra;
    }
}

TEST(BatchIndices, AppendersJoinStripsAndMoveIndices)
{
    uint16_t dst[16] = {};
    const uint16_t first[] = {0, 1, 2};
    const uint16_t second[] = {3, 4, 5, 6};
    // The return value is the new length and the next call's start. The first strip ends after
    // three indices, so its last index is repeated twice and the next strip's first once: 2, 2, 3.
    // The second strip then begins at position 6, an even one, which keeps its triangle winding.
    uint32_t k = AppendStaticBatchIndices(dst, 0, first, 3, true);
    k = AppendStaticBatchIndices(dst, k, second, 4, true);
    EXPECT_EQ(std::vector<uint16_t>(dst, dst + k), (std::vector<uint16_t>{0, 1, 2, 2, 2, 3, 3, 4, 5, 6}));
    // Lists are copied without joining indices, so 3 + 3 gives 6.
    k = AppendStaticBatchIndices(dst, 0, first, 3, false);
    EXPECT_EQ(AppendStaticBatchIndices(dst, k, first, 3, false), 6u);

    const uint16_t source[] = {9, 9, 4, 5, 6};
    uint16_t list[4] = {};
    // The offset of 4 bytes skips the two nines. Indices 4, 5, 6 then lose the first vertex, 4,
    // and gain the base, 10, which gives 10, 11, 12.
    EXPECT_EQ(AppendDynamicBatchIndices(list, source, 4, 3, 4, 10, false, true), 3u);
    EXPECT_EQ(std::vector<uint16_t>(list, list + 3), (std::vector<uint16_t>{10, 11, 12}));

    // A strip at base 0 gets no joining indices; a later one does, and an odd one is padded.
    uint16_t strip[16] = {};
    // Three indices are odd, so the last one is repeated: 0, 1, 2, 2.
    uint32_t n = AppendDynamicBatchIndices(strip, source, 4, 3, 4, 0, true, false);
    EXPECT_EQ(n, 4u);
    // The second strip first repeats the index before its destination, 2, and its own first, 3.
    // Then come 3, 4, 5 and a padding 5, six in all.
    n += AppendDynamicBatchIndices(strip + n, source, 4, 3, 4, 3, true, true);
    EXPECT_EQ(std::vector<uint16_t>(strip, strip + n), (std::vector<uint16_t>{0, 1, 2, 2, 2, 3, 3, 4, 5, 5}));

    // A strip whose vertices follow others but that is the batch's first with indices reads nothing before
    // its destination.
    uint16_t guarded[8] = {0xBEEF, 0, 0, 0, 0, 0, 0, 0};
    n = AppendDynamicBatchIndices(guarded + 1, source, 4, 2, 4, 7, true, false);
    EXPECT_EQ(std::vector<uint16_t>(guarded + 1, guarded + 1 + n), (std::vector<uint16_t>{7, 8}));
}

TEST(BatchVertices, SeparateAndInterleavedStreamsGiveTheSameBatch)
{
    struct Vertex
    {
        float p[3];
        float n[3];
        uint8_t c[4];
        float uv[2];
        float t[4];
    };
    const Vertex v[3] = {{{1, 2, 3}, {0, 0, 1}, {1, 2, 3, 4}, {0.5f, 0.25f}, {1, 0, 0, -1}},
                         {{4, 5, 6}, {0, 1, 0}, {5, 6, 7, 8}, {0.75f, 1}, {0, 1, 0, 1}},
                         {{7, 8, 9}, {1, 0, 0}, {9, 9, 9, 9}, {0, 0}, {0, 0, 1, 1}}};
    // The channel pointers aim into the same array at different offsets, and the stride steps over
    // a whole vertex.
    VertexBufferData interleaved;
    interleaved.stride = sizeof(Vertex);
    interleaved.channels[kShaderChannelVertex] = (void*)&v[0].p;
    interleaved.channels[kShaderChannelNormal] = (void*)&v[0].n;
    interleaved.channels[kShaderChannelColor] = (void*)&v[0].c;
    interleaved.channels[kShaderChannelTexCoord0] = (void*)&v[0].uv;
    interleaved.channels[kShaderChannelTangent] = (void*)&v[0].t;

    std::vector<Vector3f> p, n;
    std::vector<uint32_t> c;
    std::vector<Vector2f> uv;
    std::vector<Vector4f> t;
    for (const Vertex& x : v)
    {
        p.push_back(Vector3f(x.p[0], x.p[1], x.p[2]));
        n.push_back(Vector3f(x.n[0], x.n[1], x.n[2]));
        uint32_t colour;
        // The four colour bytes are copied as they lie in memory, so both layouts hold the same
        // bytes whatever the byte order.
        memcpy(&colour, x.c, 4);
        c.push_back(colour);
        uv.push_back(Vector2f(x.uv[0], x.uv[1]));
        t.push_back(Vector4f(x.t[0], x.t[1], x.t[2], x.t[3]));
    }
    VertexBufferData separate;
    separate.channels[kShaderChannelVertex] = p.data();
    separate.channels[kShaderChannelNormal] = n.data();
    separate.channels[kShaderChannelColor] = c.data();
    separate.channels[kShaderChannelTexCoord0] = uv.data();
    separate.channels[kShaderChannelTangent] = t.data();

    Matrix4x4f m;
    m.SetTranslate(Vector3f(10, 20, 30));
    // With the translation this maps x to 10 - y and y to 20 + x, while z gains 30.
    m[0] = 0;
    m[1] = 1;
    m[4] = -1;
    m[5] = 0; // a quarter turn about z
    // Position, normal, colour, texture coordinate and tangent add up to 52 bytes per output
    // vertex.
    const size_t size = 12 + 12 + 4 + 8 + 16;
    std::vector<uint8_t> a(2 * size), b(2 * size);
    // Starts at vertex 1 and takes two, so the output begins with the second source vertex; a
    // helper that ignored the start would fail the position check below.
    EXPECT_EQ(TransformVerticesForBatch(a.data(), m, interleaved, 1, 2), 2);
    EXPECT_EQ(TransformVerticesForBatch(b.data(), m, separate, 1, 2), 2);
    EXPECT_EQ(a, b);
    float out[3];
    memcpy(out, a.data(), 12);
    EXPECT_EQ(Vector3f(out[0], out[1], out[2]), Vector3f(10 - 5, 20 + 4, 36)); // vertex 1 moved and turned
    memcpy(out, a.data() + 12, 12);
    EXPECT_EQ(Vector3f(out[0], out[1], out[2]), Vector3f(-1, 0, 0)); // normal turned, not moved
    EXPECT_EQ(0, memcmp(a.data() + 24, v[1].c, 4));
    float w;
    // The last four bytes of the first output vertex. Vertex 1 has w = 1 while vertex 0 has -1, so
    // this also shows which vertex was read.
    memcpy(&w, a.data() + size - 4, 4);
    EXPECT_EQ(w, 1.0f); // tangent w copied
}
