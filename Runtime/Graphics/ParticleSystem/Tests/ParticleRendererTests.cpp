/*
 * Particle drawing is checked at two depths here: the quad builder is called directly on small
 * buffers, and whole draws go through a recording device. For the direct calls, a test fills a
 * particle buffer and its render data, then compares the corners, texture coordinates and tangents
 * it gets back. For the draws, the call list gives the number of chunks and their triangle counts,
 * and the dynamic buffer keeps vertices and indices that can be read back. Call counts add up over
 * a test, so ClearCalls comes before a second draw that is counted. The last test covers the
 * renderer's bounds and the tail of its stored bytes.
 */
#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/JobScheduler.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// The limits are wide enough to leave the size clamp out of play: the view is 1000 wide at
// distance 1000, so 10 wide at depth 10, and a particle could grow to 1000 times that. At depth 0
// the width, and with it the limit, is 0, which is why a test that places a particle there
// switches to orthographic.
ParticleSystemRenderParams Params(int mode)
{
    ParticleSystemRenderParams p;
    p.view.SetIdentity();
    p.particleToWorld.SetIdentity();
    p.renderMode = mode;
    p.maxParticleSize = 1000.0f;
    p.farPlaneWidth = 1000.0f;
    p.farDistance = 1000.0f;
    return p;
}

// One particle of the size at the position, and its render data.
void OneParticle(ParticleSystemParticles& ps, ParticleRenderData& data, const Vector3f& position, float size)
{
    FillParticles(ps, 1);
    ps.position[0] = position;
    ps.size[0] = size;
    // The render data runs parallel to the particle buffer, one entry per particle. Four different
    // channel values make a swapped channel show up in the comparison.
    data.color.assign(1, ColorRGBA32(10, 20, 30, 40));
    data.size.assign(1, size);
}

// A recording device in the device slot for one test.
struct RecordingDevice
{
    RecordingDevice() : device(new RecordingGfxDevice()) { SetGfxDevice(device.get()); }
    // The body of a destructor runs before the members are destroyed, so the slot is emptied while
    // the device still exists. Tests declare this object ahead of their ParticleWorld, which is
    // then torn down first, with the device still in place.
    ~RecordingDevice() { SetGfxDevice(nullptr); }
    std::unique_ptr<RecordingGfxDevice> device;
};
} // namespace

TEST(ParticleSystemRenderer, BuildsCornersSizesAndSheetFrames)
{
    ParticleSystemParticles ps;
    ParticleRenderData data;
    ParticleVertex v[4];

    // Billboard, rotation 0: the square around the point with the whole texture.
    OneParticle(ps, data, Vector3f(2, 3, -10), 1.0f);
    GenerateParticleQuads(Params(0), ps, data, 0, 1, v);
    // Corners run from top left to top right, bottom right and bottom left. With size 1 around (2,
    // 3) they lie at 2 ± 0.5 and 3 ± 0.5, and the texture coordinates below follow the same order.
    const float expected[4][2] = {{1.5f, 3.5f}, {2.5f, 3.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(v[k].position.x, expected[k][0]) << k;
        EXPECT_FLOAT_EQ(v[k].position.y, expected[k][1]) << k;
        EXPECT_FLOAT_EQ(v[k].position.z, -10.0f);
        EXPECT_FLOAT_EQ(v[k].uv[0], uv[k][0]);
        EXPECT_FLOAT_EQ(v[k].uv[1], uv[k][1]);
        EXPECT_EQ(v[k].normal, Vector3f::zAxis);
        EXPECT_EQ(v[k].color, ColorRGBA32(10, 20, 30, 40));
    }

    // The size limit: 10 at depth −10, far plane 1000 wide at 1000, max size 0.5 → 5.
    ParticleSystemRenderParams limited = Params(0);
    limited.maxParticleSize = 0.5f;
    OneParticle(ps, data, Vector3f(0, 0, -10), 10.0f);
    GenerateParticleQuads(limited, ps, data, 0, 1, v);
    // Corners 0 and 1 span the top edge, so their distance in x is the width after clamping: 10
    // wide at depth 10, times 0.5.
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 5.0f);
    limited.orthographic = true;
    limited.maxParticleSize = 0.004f; // 4 units wide at any depth
    GenerateParticleQuads(limited, ps, data, 0, 1, v);
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 4.0f);

    // A sheet of 4 × 2 tiles at frame 0.3: f = 2.4, tile 2 of the top row, blending 0.4 into tile 3.
    ParticleSystemRenderParams sheet = Params(0);
    sheet.tilesX = 4;
    sheet.tilesY = 2;
    OneParticle(ps, data, Vector3f(0, 0, -10), 1.0f);
    // OneParticle does not touch the sheet frames, so this entry stays in the render data until it
    // is cleared for the next case.
    data.sheetFrame.assign(1, 0.3f);
    GenerateParticleQuads(sheet, ps, data, 0, 1, v);
    // Tile 2 of four columns covers u from 2/4 to 3/4, and the top one of two rows covers v from
    // 0.5 to 1. Corner 3 is the bottom left one and therefore holds both lower ends.
    EXPECT_FLOAT_EQ(v[3].uv[0], 0.5f);
    EXPECT_FLOAT_EQ(v[3].uv[1], 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv[1], 1.0f);
    EXPECT_FLOAT_EQ(v[1].uv[0], 0.75f);
    // The tangent carries the second tile of the blend: its first element is the left edge of tile
    // 3, 3/4, and its third is the blend weight, the fraction of 0.3 × 8 = 2.4.
    EXPECT_FLOAT_EQ(v[3].tangent[0], 0.75f);
    EXPECT_NEAR(v[0].tangent[2], 0.4f, 1e-5f);
    float rect[4];
    // Tiles count from 0 along the rows, beginning at the top: 5 = 1 × 4 + 1 is column 1 of row 1,
    // so u starts at 1/4 and v at 0.
    GetSheetFrameRect(4, 2, 5, rect); // second row
    EXPECT_FLOAT_EQ(rect[0], 0.25f);
    EXPECT_FLOAT_EQ(rect[1], 0.0f);

    // Horizontal billboard: a square in the world X–Z plane.
    data.sheetFrame.clear();
    OneParticle(ps, data, Vector3f::zero, 1.0f);
    ParticleSystemRenderParams flat = Params(2);
    flat.orthographic = true; // no size limit at depth 0
    GenerateParticleQuads(flat, ps, data, 0, 1, v);
    EXPECT_FLOAT_EQ(v[0].position.x, -0.5f);
    EXPECT_FLOAT_EQ(v[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(v[0].position.z, 0.5f);
    EXPECT_FLOAT_EQ(v[2].position.x, 0.5f);
    EXPECT_FLOAT_EQ(v[2].position.z, -0.5f);

    // Stretched at rest: a zero-length quad at the particle.
    OneParticle(ps, data, Vector3f(1, 1, -5), 1.0f);
    GenerateParticleQuads(Params(1), ps, data, 0, 1, v);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v[k].position, Vector3f(1, 1, -5));
    // Stretched along x at 2 units/s with velocity scale 1: 2 long behind the head.
    ParticleSystemRenderParams stretched = Params(1);
    // The length is then speed times velocity scale, 2 × 1, as the zero length scale adds nothing.
    // Corner 0 stays at the head, x = 1, and corner 1 trails at 1 − 2 = −1.
    stretched.velocityScale = 1.0f;
    stretched.lengthScale = 0.0f;
    ps.velocity[0] = Vector3f(2, 0, 0);
    GenerateParticleQuads(stretched, ps, data, 0, 1, v);
    EXPECT_FLOAT_EQ(v[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(v[1].position.x, -1.0f);

    // Any other mode writes nothing.
    std::memset(static_cast<void*>(v), 0x7F, sizeof(v));
    // The buffer was filled with a known byte first, so finding it unchanged shows that the call
    // left the start of the output alone.
    GenerateParticleQuads(Params(9), ps, data, 0, 1, v);
    EXPECT_EQ(reinterpret_cast<const UInt8*>(v)[0], 0x7F);
}

TEST(ParticleSystemRenderer, SplitsDrawsIntoChunksAndJobs)
{
    // Jobs take 1024 particles each and the last takes the rest: 5 × 1024 + 213 = 5333.
    EXPECT_EQ(QuadJobCounts(5333), (std::vector<size_t>{1024, 1024, 1024, 1024, 1024, 213}));
    EXPECT_TRUE(QuadJobCounts(667).empty()); // below 1536 the chunk is built inline
    EXPECT_EQ(MeshParticlesPerChunk(300, 600), 52);
    // Zero is a regular answer, given for an empty mesh count and for one too large for a chunk,
    // so code that divides by the result has to rule it out first.
    EXPECT_EQ(MeshParticlesPerChunk(0, 600), 0);
    EXPECT_EQ(MeshParticlesPerChunk(40000, 3), 0);

    RecordingDevice rd;
    JobScheduler workers(3);
    SetParticleJobScheduler(&workers);
    ParticleWorld world;
    ParticleSystem& system = world.MakeSystem();
    FillParticles(system.GetParticles(), 6000);
    // With its index as x, a particle can be recognised from a vertex read back later.
    for (size_t i = 0; i < 6000; ++i)
        system.GetParticles().position[i] = Vector3f(float(i), 0, -10);
    ChannelAssigns channels;
    DrawParticles(system, Params(0), system.GetParticles(), channels);
    const std::vector<std::string>& calls = rd.device->GetCalls();
    std::vector<std::string> draws;
    for (const std::string& c : calls)
        if (c.rfind("DynamicVBO.DrawChunk", 0) == 0)
            draws.push_back(c);
    // 6000 particles split into chunks of 5333 and 667. At two triangles per quad the draws must
    // name 10666 and 1334.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NE(draws[0].find(" 10666"), std::string::npos) << draws[0];
    EXPECT_NE(draws[1].find(" 1334"), std::string::npos) << draws[1];
    // The last chunk's vertices: particle 5333 + 666 at x = 5999.
    const std::vector<uint8_t>& bytes = rd.device->GetRecordingDynamicVBO().GetVertexBytes();
    ASSERT_GE(bytes.size(), 667u * 4 * sizeof(ParticleVertex));
    ParticleVertex last;
    // The recorded bytes belong to the latest chunk, so quad 666 in them is particle 5999 of the
    // system. Its first vertex is the left edge, half a unit below the particle's x.
    std::memcpy(&last, bytes.data() + (666 * 4) * sizeof(ParticleVertex), sizeof(last));
    EXPECT_FLOAT_EQ(last.position.x, 5999.0f - 0.5f);
    // The scheduler was handed over by address, so it is unset while the local object is still
    // alive.
    SetParticleJobScheduler(nullptr);
}

TEST(ParticleSystemRenderer, DrawsMeshParticlesAndNothingForAnEmptyMesh)
{
    RecordingDevice rd;
    ParticleWorld world;
    ParticleSystem& system = world.MakeSystem();
    FillParticles(system.GetParticles(), 3);
    system.EnsureAxisOfRotation();
    Mesh* mesh = Object::Produce<Mesh>();
    const Vector3f vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(vertices, 3);
    const uint16_t triangle[] = {0, 1, 2};
    mesh->SetTrianglesShort(triangle, 3, 0, false);
    ParticleSystemRenderParams params = Params(4);
    params.mesh = mesh;
    params.meshTriangles = triangle;
    // The count is in indices, not triangles: 3 stands for a single triangle. The index array is
    // passed as a pointer and has to outlive the draws below.
    params.meshTriangleCount = 3;
    system.GetParticles().position[2] = Vector3f(5, 0, 0);
    system.GetParticles().size[2] = 2.0f;
    ChannelAssigns channels;
    DrawParticles(system, params, system.GetParticles(), channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 1);
    const std::vector<uint16_t>& indices = rd.device->GetRecordingDynamicVBO().GetIndices();
    ASSERT_GE(indices.size(), 9u);
    // Indices are rebased for each particle by the mesh's vertex count: particle 2 starts at entry
    // 2 × 3 = 6 with 0 + 2 × 3 = 6.
    EXPECT_EQ(indices[6], 6);
    ParticleVertex v;
    // Vertex 7 is 2 × 3 + 1, vertex 1 of particle 2.
    std::memcpy(&v, rd.device->GetRecordingDynamicVBO().GetVertexBytes().data() + 7 * sizeof(ParticleVertex),
                sizeof(v));
    EXPECT_FLOAT_EQ(v.position.x, 7.0f);  // particle 2's vertex 1: 5 + 2 × 1
    EXPECT_EQ(v.normal, Vector3f::zAxis); // no normals in the mesh
    EXPECT_FLOAT_EQ(v.tangent[0], 1.0f);
    EXPECT_FLOAT_EQ(v.tangent[3], 1.0f);

    rd.device->ClearCalls();
    // The mesh itself is still set and keeps its vertices; having no triangles is enough to skip
    // the draw.
    params.meshTriangleCount = 0;
    DrawParticles(system, params, system.GetParticles(), channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 0);
    DestroySingleObject(mesh);
}

// The mesh-mode renderer is one of its mesh's users: an edit is read again and a destroyed mesh is dropped
// before the next draw.
TEST(ParticleSystemRenderer, AMeshModeRendererFollowsItsMeshThroughEditsAndDestruction)
{
    RecordingDevice rd;
    ParticleWorld world;
    ParticleSystem& system = world.MakeSystem();
    ParticleSystemRenderer* renderer = system.GetGameObject().QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    FillParticles(system.GetParticles(), 2);
    system.EnsureAxisOfRotation();
    Mesh* mesh = Object::Produce<Mesh>();
    const Vector3f vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // Three of the four vertices go in at first; the fourth is kept for the edit below.
    mesh->SetVertices(vertices, 3);
    const uint16_t one[] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTrianglesShort(one, 3, 0, false));
    renderer->SetRenderMode(ParticleSystemRenderer::kMeshMode);
    renderer->SetMesh(mesh->GetInstanceID());
    // The triangles are cached explicitly once. After the edits further down Render has to notice
    // the change without another call of this.
    renderer->CacheMeshTriangles();
    ASSERT_EQ(renderer->GetCachedMesh(), mesh);
    ChannelAssigns channels;
    renderer->Render(0, channels);
    EXPECT_EQ(rd.device->GetRecordingDynamicVBO().GetIndices().size(), 6u);

    // Edited while drawing: two triangles over four vertices, then fewer vertices than they name.
    mesh->SetVertices(vertices, 4);
    const uint16_t two[] = {0, 1, 2, 1, 3, 2};
    ASSERT_TRUE(mesh->SetTrianglesShort(two, 6, 0, false));
    rd.device->ClearCalls();
    renderer->Render(0, channels);
    // Two particles times six indices.
    EXPECT_EQ(rd.device->GetRecordingDynamicVBO().GetIndices().size(), 12u);
    // The second triangle still names vertex 3, which is now gone. What remains is one triangle
    // for each of the two particles, 6 indices, and they must stay below 2 × 3 vertices.
    mesh->SetVertices(vertices, 3);
    rd.device->ClearCalls();
    renderer->Render(0, channels);
    const std::vector<uint16_t>& kept = rd.device->GetRecordingDynamicVBO().GetIndices();
    ASSERT_EQ(kept.size(), 6u);
    for (uint16_t index : kept)
        EXPECT_LT(index, 6);

    DestroySingleObject(mesh);
    // The cached pointer is cleared by the destruction itself, as no Render runs in between.
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    rd.device->ClearCalls();
    renderer->Render(0, channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 0);
}

TEST(ParticleSystemRenderer, ComesWithANewSystemAndDrawsSubEmittersWithoutTheirOwn)
{
    RecordingDevice rd;
    ParticleWorld world;
    ParticleSystem& parent = world.MakeSystem("Parent");
    ParticleSystemRenderer* renderer = parent.GetGameObject().QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(parent.GetGameObject().CountDerivedComponents(ClassID(ParticleSystemRenderer)), 1);

    GameObject& bare = world.MakeObject("Bare");
    ParticleSystem& child = *static_cast<ParticleSystem*>(AddComponent(bare, ClassID(ParticleSystem)));
    // The sub-emitter draws through its parent only when it has no renderer of its own.
    DestroyObjectHighLevel(bare.QueryComponent<ParticleSystemRenderer>());
    parent.GetSubModule().SetEnabled(true);
    parent.GetSubModule().SetSubEmitter(kSubEmitterDeath, child.GetInstanceID());
    FillParticles(parent.GetParticles(), 2);
    FillParticles(child.GetParticles(), 3);
    // The child's depths are −1, −3 and −5 and the parent's −2 and −4, so a correct order has to
    // interleave the two systems.
    for (size_t i = 0; i < 3; ++i)
        child.GetParticles().position[i] = Vector3f(0, 0, -1.0f - float(i) * 2.0f);
    parent.GetParticles().position[0] = Vector3f(0, 0, -2);
    parent.GetParticles().position[1] = Vector3f(0, 0, -4);

    ChannelAssigns channels;
    renderer->SetSortMode(1);
    renderer->Render(0, channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 1); // one merged, sorted buffer of five
    // Five quads make 10 triangles, which shows that both systems went into the one draw.
    EXPECT_NE(rd.device->LastCall("DynamicVBO.DrawChunk").find(" 10"), std::string::npos);
    ParticleVertex first;
    std::memcpy(&first, rd.device->GetRecordingDynamicVBO().GetVertexBytes().data(), sizeof(first));
    // The farthest particle belongs to the child, so it would not come first if the parent's
    // particles were simply written ahead.
    EXPECT_FLOAT_EQ(first.position.z, -5.0f); // farthest first

    rd.device->ClearCalls();
    renderer->SetSortMode(0);
    renderer->Render(0, channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 2); // its own and the sub-emitter's

    // A sub-emitter with its own renderer draws itself.
    AddComponent(bare, ClassID(ParticleSystemRenderer));
    rd.device->ClearCalls();
    renderer->Render(0, channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 1);

    // No particles of its own: nothing, not even the sub-emitter's.
    parent.GetParticles().Resize(0);
    rd.device->ClearCalls();
    renderer->Render(0, channels);
    EXPECT_EQ(rd.device->CountCalls("DynamicVBO.DrawChunk"), 0);
}

TEST(ParticleSystemRenderer, TakesTheSystemsBoundsAndWritesItsStoredOrder)
{
    ParticleWorld world;
    ParticleSystem& system = world.MakeSystem("Bounds", Vector3f(10, 0, 0));
    ParticleSystemRenderer& renderer = *system.GetGameObject().QueryComponent<ParticleSystemRenderer>();
    FillParticles(system.GetParticles(), 1);
    system.GetParticles().position[0] = Vector3f(1, 0, 0);
    // The bounds are computed into the playback state first; UpdateRendererBounds then hands them
    // to the renderer, so the order of these two calls matters. The system stands at x = 10 and
    // its particle at 1, giving 11 in the world and 1 locally.
    ParticleSystem::ComputeBounds(system.GetState(), system.GetParticles());
    system.UpdateRendererBounds();
    EXPECT_NEAR(renderer.GetBounds().GetCenter().x, 11.0f, 1e-5f); // particle space to world space
    EXPECT_TRUE(renderer.IsPendingUpdate());
    EXPECT_NEAR(renderer.ComputeLocalAABB().GetCenter().x, 1.0f, 1e-5f);

    renderer.SetRenderMode(3);
    renderer.SetMaxParticleSize(-2.0f);
    renderer.CheckConsistency();
    // The setter takes the negative size as it is and CheckConsistency raises it to 0, which is
    // also the value expected in the bytes below.
    EXPECT_EQ(renderer.GetMaxParticleSize(), 0.0f);
    renderer.SetSortMode(2);
    renderer.SetVelocityScale(0.25f);
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer w;
        w.SetupWrite(sink, 0);
        renderer.VirtualTransfer(w);
        w.CompleteWriting();
    }
    ASSERT_GE(bytes.size(), 36u);
    // The renderer's own fields are read from the end, so the fields of its base class ahead of
    // them do not matter: 4 bytes of mode, five floats, 4 bytes of sort mode and an 8-byte
    // reference make 36.
    const UInt8* tail = bytes.data() + bytes.size() - 36;
    SInt32 i;
    float f;
    std::memcpy(&i, tail, 4);
    EXPECT_EQ(i, 3); // m_RenderMode
    std::memcpy(&f, tail + 4, 4);
    EXPECT_EQ(f, 0.0f); // m_MaxParticleSize
    std::memcpy(&f, tail + 12, 4);
    EXPECT_EQ(f, 0.25f); // m_VelocityScale
    std::memcpy(&f, tail + 16, 4);
    EXPECT_EQ(f, 2.0f); // m_LengthScale
    std::memcpy(&i, tail + 24, 4);
    EXPECT_EQ(i, 2); // m_SortMode after the five floats
    std::memcpy(&i, tail + 28, 4);
    EXPECT_EQ(i, 0); // m_Mesh
}
