/*
 * Turns live particles into quads or copies of a mesh and draws them in chunks of a dynamic vertex
 * buffer. Render gathers the root system and its sub-emitters without a renderer, sorts them if
 * asked, and fills one parameter set from the camera and the renderer's settings. DrawParticles
 * then lets the modules compute colours and sizes in temporary arrays and picks the quad or mesh
 * path. Quad vertices are written in view space, possibly by several jobs, while mesh vertices are
 * in world space. The mesh path relies on a triangle list cached when the mesh is loaded or
 * changed.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/TriangleStrip.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS_FULL(ParticleSystemRenderer, &ParticleSystemRenderer::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)

namespace
{
constexpr UInt32 kParticleChannelMask = 47;

bool HasOwnRenderer(const ParticleSystem& system)
{
    GameObject* go = system.GetGameObjectPtr();
    return go && go->QueryComponentDerivedFrom(ClassID(ParticleSystemRenderer));
}

// The systems a draw of root covers: root, then the sub-emitters without a renderer of their own (a later
// slot naming the same system wins). Rings of sub-emitters are cut after a few levels.
template <class Function>
void WalkWithSubEmitters(ParticleSystem& x, bool force, Function function, int depth = 0)
{
    // The recursion passes false, so force exempts just the root from the renderer test. Depths 0
    // to 8 are visited, and in a ring the same system can be visited more than once.
    if (depth > 8 || (!force && HasOwnRenderer(x)))
        return;
    function(x);
    ParticleSystem* subs[kSubEmitterCount];
    x.GetSubEmitters(subs);
    SubModule::RemoveDuplicates(subs);
    for (ParticleSystem* sub : subs)
        if (sub)
            WalkWithSubEmitters(*sub, false, function, depth + 1);
}

struct QuadJob
{
    const ParticleSystemRenderParams* params;
    const ParticleSystemParticles* particles;
    const ParticleRenderData* data;
    size_t first;
    size_t count;
    ParticleVertex* out;
};

void* QuadJobFunction(void* data)
{
    const QuadJob& job = *static_cast<const QuadJob*>(data);
    GenerateParticleQuads(*job.params, *job.particles, *job.data, job.first, job.count, job.out);
    return nullptr;
}

float SizeLimit(const ParticleSystemRenderParams& params, float z)
{
    // The limit is a share of the view's width at the particle's depth. Points ahead of the camera
    // have negative z, so with a far width of 1000, a far distance of 1000 and a share of 0.5, z =
    // -10 gives 10 * 500 / 1000 = 5. An orthographic view is equally wide at every depth.
    const float limit = params.farPlaneWidth * params.maxParticleSize;
    return params.orthographic ? limit : -z * limit / params.farDistance;
}

void WriteQuad(ParticleVertex* v, const Vector3f corners[4], const ColorRGBA32& color, const float r0[4],
               const float r1[4], float blend)
{
    // An unrotated billboard's corners run top left, top right, bottom right, bottom left. The
    // rectangles hold x, y, width and height with y at the lower edge, so the first two corners
    // add the height.
    const float uv0[4][2] = {
        {r0[0], r0[1] + r0[3]}, {r0[0] + r0[2], r0[1] + r0[3]}, {r0[0] + r0[2], r0[1]}, {r0[0], r0[1]}};
    const float uv1[4][2] = {
        {r1[0], r1[1] + r1[3]}, {r1[0] + r1[2], r1[1] + r1[3]}, {r1[0] + r1[2], r1[1]}, {r1[0], r1[1]}};
    for (int k = 0; k < 4; ++k)
    {
        v[k].position = corners[k];
        v[k].normal = Vector3f::zAxis;
        v[k].color = color;
        v[k].uv[0] = uv0[k][0];
        v[k].uv[1] = uv0[k][1];
        // For quads the tangent is no direction: it holds the next sheet frame's coordinates and
        // the blend weight towards that frame.
        v[k].tangent[0] = uv1[k][0];
        v[k].tangent[1] = uv1[k][1];
        v[k].tangent[2] = blend;
        v[k].tangent[3] = 0.0f;
    }
}

void DrawQuadChunks(const ParticleSystemRenderParams& params, const ParticleSystemParticles& ps,
                    const ParticleRenderData& data, const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const size_t total = ps.GetCount();
    for (size_t first = 0; first < total;)
    {
        const size_t c = std::min<size_t>(total - first, ParticleSystemRenderer::kMaxQuadParticlesPerChunk);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleChannelMask, UInt32(c * 4), 0, kDrawQuads, &vertices, &indices))
            return;
        ParticleVertex* out = static_cast<ParticleVertex*>(vertices);
        JobScheduler* scheduler = GetParticleJobScheduler();
        const std::vector<size_t> counts = QuadJobCounts(c);
        const int group = !counts.empty() && scheduler ? scheduler->BeginGroup(0) : -1;
        if (group >= 0)
        {
            // Each job writes its own range of the chunk; the device is touched on this thread only.
            std::vector<QuadJob> jobs(counts.size());
            size_t start = 0;
            for (size_t n = 0; n < counts.size(); ++n)
            {
                // The jobs get pointers into this vector, so it is sized before the first submit
                // and outlives the wait below; growing it in the loop could move jobs already
                // submitted. The output offset is relative to the chunk, the particle index to the
                // whole buffer.
                jobs[n] = QuadJob{&params, &ps, &data, first + start, counts[n], out + start * 4};
                scheduler->SubmitJob(group, &QuadJobFunction, &jobs[n], nullptr);
                start += counts[n];
            }
            scheduler->WaitForGroup(group);
        }
        else
            GenerateParticleQuads(params, ps, data, first, c, out);
        vbo.ReleaseChunk(UInt32(c * 4), 0);
        // The vertices are already in view space, so applying the camera's matrix again would
        // transform them twice. It is put back right after the draw.
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
        vbo.DrawChunk(channels, int(c * 2));
        device.SetViewMatrix(params.view.GetPtr());
        first += c;
    }
}

void DrawMeshChunks(const ParticleSystemRenderParams& params, const ParticleSystemParticles& ps,
                    const ParticleRenderData& data, const ChannelAssigns& channels)
{
    Mesh& mesh = *params.mesh;
    const size_t vs = mesh.GetVertexCount();
    const size_t is = size_t(params.meshTriangleCount);
    const long perChunk = MeshParticlesPerChunk(vs, is);
    // This also protects the loop below, where a chunk of no particles would never advance first.
    if (perChunk < 1)
        return;
    const VertexData& vd = mesh.GetVertexData();
    UInt32 pStride = 0, nStride = 0, cStride = 0, uStride = 0, tStride = 0;
    const UInt8* positions = vd.GetChannelData(kShaderChannelVertex, &pStride);
    const UInt8* normals = vd.GetChannelData(kShaderChannelNormal, &nStride);
    const UInt8* colors = vd.GetChannelData(kShaderChannelColor, &cStride);
    const UInt8* uvs = vd.GetChannelData(kShaderChannelTexCoord0, &uStride);
    const UInt8* tangents = vd.GetChannelData(kShaderChannelTangent, &tStride);
    if (!positions)
        return;

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    Matrix4x4f saved(device.GetViewMatrix());
    const size_t total = ps.GetCount();
    for (size_t first = 0; first < total;)
    {
        const size_t c = std::min<size_t>(total - first, size_t(perChunk));
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo.GetChunk(kParticleChannelMask, UInt32(c * vs), UInt32(c * is), kDrawIndexedTriangles,
                          &vertices, &indices))
            return;
        ParticleVertex* out = static_cast<ParticleVertex*>(vertices);
        UInt16* outIndices = static_cast<UInt16*>(indices);
        for (size_t k = 0; k < c; ++k)
        {
            const size_t i = first + k;
            const Vector3f axis = ps.hasAxisOfRotation ? ps.axisOfRotation[i] : Vector3f::yAxis;
            const Quaternionf q = AxisAngleToQuaternion(axis, ps.rotation[i]);
            const float s = data.size[i];
            Matrix4x4f trs, tr, a, b;
            // Positions use the matrix with the particle's size, normals and tangents the one
            // without it, so the size does not change their length.
            trs.SetTRS(ps.position[i], q, Vector3f(s, s, s));
            tr.SetTR(ps.position[i], q);
            Matrix4x4f::MultiplyAffine(params.particleToWorld, trs, a);
            Matrix4x4f::MultiplyAffine(params.particleToWorld, tr, b);
            for (size_t v = 0; v < vs; ++v)
            {
                ParticleVertex& o = out[k * vs + v];
                o.position = a.MultiplyPoint3(*reinterpret_cast<const Vector3f*>(positions + v * pStride));
                // Absent channels read as the up normal, white, the origin and the x tangent.
                const Vector3f n =
                    normals ? *reinterpret_cast<const Vector3f*>(normals + v * nStride) : Vector3f::zAxis;
                o.normal = b.MultiplyVector3(n);
                const ColorRGBA32 vc = colors ? *reinterpret_cast<const ColorRGBA32*>(colors + v * cStride)
                                              : ColorRGBA32(255, 255, 255, 255);
                o.color = MultiplyColor32(data.color[i], vc);
                const float* uv = uvs ? reinterpret_cast<const float*>(uvs + v * uStride) : nullptr;
                o.uv[0] = uv ? uv[0] : 0.0f;
                o.uv[1] = uv ? uv[1] : 0.0f;
                const float* t = tangents ? reinterpret_cast<const float*>(tangents + v * tStride) : nullptr;
                const Vector3f tv = b.MultiplyVector3(t ? Vector3f(t[0], t[1], t[2]) : Vector3f::xAxis);
                o.tangent[0] = tv.x;
                o.tangent[1] = tv.y;
                o.tangent[2] = tv.z;
                o.tangent[3] = t ? t[3] : 1.0f;
            }
            // The cached indices count from the mesh's first vertex, so each copy shifts them by k
            // * vs: with 24 vertices, index 5 of the third copy becomes 53. MeshParticlesPerChunk
            // keeps the sum within 16 bits.
            for (size_t j = 0; j < is; ++j)
                outIndices[k * is + j] = UInt16(params.meshTriangles[j] + k * vs);
        }
        vbo.ReleaseChunk(UInt32(c * vs), UInt32(c * is));
        device.SetViewMatrix(saved.GetPtr());
        vbo.DrawChunk(channels, int(c * is / 3));
        first += c;
    }
}
} // namespace

std::vector<size_t> QuadJobCounts(size_t c)
{
    // An empty result tells the caller to do the work itself. Otherwise the counts add up to c and
    // the last job takes the remainder: two full jobs' worth plus 1 particle gives full, full, 1.
    std::vector<size_t> counts;
    if (c < ParticleSystemRenderer::kJobParticleThreshold)
        return counts;
    for (size_t start = 0; start < c; start += ParticleSystemRenderer::kParticlesPerJob)
        counts.push_back(std::min<size_t>(c - start, ParticleSystemRenderer::kParticlesPerJob));
    return counts;
}

int MeshParticlesPerChunk(size_t vertices, size_t indices)
{
    // An empty mesh, or one too large for a single particle per chunk, draws nothing.
    if (vertices == 0 || indices == 0)
        return 0;
    // A cube of 24 vertices and 36 indices gives min(2730 - 1, 888 - 1) = 887 particles. Because
    // one is taken off, more than 32768 vertices or 16000 indices yields 0 and the mesh is not
    // drawn.
    const long n = std::min(long(65536 / vertices) - 1, long(32000 / indices) - 1);
    return n > 0 ? int(n) : 0;
}

void GetSheetFrameRect(int tilesX, int tilesY, unsigned k, float out[4])
{
    const float w = 1.0f / float(tilesX);
    const float ht = 1.0f / float(tilesY);
    // Frames count row by row from the top left, while y grows upwards. With 4 by 2 tiles, frame 5
    // is row 1, column 1, so the rectangle is 0.25, 0, 0.25, 0.5. Frame 8, asked for as the
    // successor of the last, lands at y = -0.5, which a repeating texture shows as frame 0. Both
    // tile counts must be at least 1, which FillRenderParams ensures.
    const unsigned row = k / unsigned(tilesX);
    const unsigned column = k - row * unsigned(tilesX);
    out[0] = w * float(column);
    out[1] = 1.0f - ht - float(row) * ht;
    out[2] = w;
    out[3] = ht;
}

void GenerateParticleQuads(const ParticleSystemRenderParams& params, const ParticleSystemParticles& ps,
                           const ParticleRenderData& data, size_t first, size_t count, ParticleVertex* out)
{
    const int mode = params.renderMode;
    if (mode < ParticleSystemRenderer::kBillboard || mode > ParticleSystemRenderer::kVerticalBillboard)
        return;
    const Matrix4x4f& view = params.view;
    const bool sheet = !data.sheetFrame.empty();
    const float frames = float(params.tilesX) * float(params.tilesY);
    Vector3f rx = Vector3f::xAxis, up = Vector3f::zAxis;
    if (mode == ParticleSystemRenderer::kVerticalBillboard)
    {
        up = Vector3f::yAxis;
        const Vector3f forward = view.MultiplyVector3(Vector3f::zAxis);
        rx = -NormalizeSafe(Cross(up, forward));
    }
    for (size_t n = 0; n < count; ++n)
    {
        const size_t i = first + n;
        const Vector3f w = params.particleToWorld.MultiplyPoint3(ps.position[i]);
        const Vector3f p = view.MultiplyPoint3(w);
        // sheetFrame is a fraction of the whole sheet. With 8 frames, 0.3 gives f = 2.4: frame 2
        // is drawn, frame 3 is the next one and the blend weight is 0.4. The fraction must not be
        // negative, since f is cast to unsigned.
        const float f = sheet ? frames * data.sheetFrame[i] : 0.0f;
        const unsigned k = unsigned(f);
        const float blend = f - std::floor(f);
        float r0[4], r1[4];
        GetSheetFrameRect(params.tilesX, params.tilesY, k, r0);
        GetSheetFrameRect(params.tilesX, params.tilesY, k + 1, r1);
        Vector3f corners[4];
        if (mode == ParticleSystemRenderer::kStretched)
        {
            const Vector3f v =
                params.particleToWorld.MultiplyVector3(ps.velocity[i] + ps.animatedVelocity[i]) -
                params.cameraVelocity * params.cameraVelocityScale;
            const float speed2 = SqrMagnitude(v);
            // Multiplied by v, this makes the streak speed * velocityScale + size * lengthScale
            // long: speed 4, size 1 and scales 0.5 and 2 give b = 1 and a length of 4. Near zero
            // speed b is 0, which avoids dividing by almost nothing; head and tail then coincide
            // and the quad collapses to a point.
            const float b = speed2 > 0.00001f
                                ? params.velocityScale + data.size[i] * params.lengthScale / std::sqrt(speed2)
                                : 0.0f;
            const Vector3f head = p;
            const Vector3f tail = view.MultiplyPoint3(w - v * b);
            const float h = std::min(SizeLimit(params, tail.z), data.size[i]) * 0.5f;
            // In view space the eye is the origin, so this product is at right angles to both the
            // line of sight to the head and the streak, and widening along it turns the flat side
            // to the camera. It vanishes when the streak points straight at the eye; the offset
            // then stays zero instead of being divided by zero.
            const Vector3f cross = Cross(head, head - tail);
            float ox = cross.x, oy = cross.y;
            const float length = std::sqrt(ox * ox + oy * oy);
            if (length > 0.0f)
            {
                ox = ox / length * h;
                oy = oy / length * h;
            }
            const Vector3f o(ox, oy, 0.0f);
            corners[0] = head + o;
            corners[1] = tail + o;
            corners[2] = tail - o;
            corners[3] = head - o;
        }
        else
        {
            // h is half the edge, capped at this particle's depth. The rotation is in radians: at
            // zero the first corner is top left, and a quarter turn (c = 0, s = h) moves it to top
            // right, so positive angles turn clockwise.
            const float h = std::min(SizeLimit(params, p.z), data.size[i]) * 0.5f;
            const float c = h * std::cos(ps.rotation[i]);
            const float s = h * std::sin(ps.rotation[i]);
            if (mode == ParticleSystemRenderer::kBillboard)
            {
                corners[0] = Vector3f(p.x - c + s, p.y + c + s, p.z);
                corners[1] = Vector3f(p.x + c + s, p.y + c - s, p.z);
                corners[2] = Vector3f(p.x + c - s, p.y - c - s, p.z);
                corners[3] = Vector3f(p.x - c - s, p.y - c + s, p.z);
            }
            else
            {
                // The same turn as for the billboard, but along world axes; the corners then go to
                // view space because DrawQuadChunks draws with an identity view.
                corners[0] = view.MultiplyPoint3(w + rx * (s - c) + up * (s + c));
                corners[1] = view.MultiplyPoint3(w + rx * (c + s) + up * (c - s));
                corners[2] = view.MultiplyPoint3(w + rx * (c - s) - up * (s + c));
                corners[3] = view.MultiplyPoint3(w - rx * (c + s) + up * (s - c));
            }
        }
        WriteQuad(out + n * 4, corners, data.color[i], r0, r1, blend);
    }
}

void ComputeParticleRenderData(const ParticleSystem& system, const ParticleSystemParticles& ps,
                               ParticleRenderData& data)
{
    const size_t count = ps.GetCount();
    // The modules write into copies, so the simulated colours and sizes stay unchanged from draw
    // to draw. The by-speed modules receive the arrays after the first ones have written to them,
    // so the order of the calls matters.
    data.color.assign(ps.color.begin(), ps.color.begin() + long(count));
    data.size.assign(ps.size.begin(), ps.size.begin() + long(count));
    ParticleSystem& s = const_cast<ParticleSystem&>(system);
    if (s.GetColorModule().GetEnabled())
        s.GetColorModule().Update(ps, data.color.data());
    if (s.GetColorBySpeedModule().GetEnabled())
        s.GetColorBySpeedModule().Update(ps, data.color.data());
    if (s.GetSizeModule().GetEnabled())
        s.GetSizeModule().Update(ps, data.size.data());
    if (s.GetSizeBySpeedModule().GetEnabled())
        s.GetSizeBySpeedModule().Update(ps, data.size.data());
    // An empty array is how GenerateParticleQuads recognises that no sheet is used, so old frames
    // have to go.
    data.sheetFrame.clear();
    if (s.GetUVModule().GetEnabled())
    {
        data.sheetFrame.resize(count);
        s.GetUVModule().Update(ps, data.sheetFrame.data());
    }
}

void DrawParticles(const ParticleSystem& system, const ParticleSystemRenderParams& params,
                   const ParticleSystemParticles& ps, const ChannelAssigns& channels)
{
    if (ps.GetCount() == 0 || !IsGfxDevice())
        return;
    ParticleRenderData data;
    ComputeParticleRenderData(system, ps, data);
    if (params.renderMode == ParticleSystemRenderer::kMeshMode)
    {
        if (params.mesh)
            DrawMeshChunks(params, ps, data, channels);
        return;
    }
    DrawQuadChunks(params, ps, data, channels);
}

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererParticle, label, mode), m_RenderMode(kBillboard), m_SortMode(0),
      m_MaxParticleSize(0.5f), m_CameraVelocityScale(0.0f), m_VelocityScale(0.0f), m_LengthScale(2.0f),
      m_SortingFudge(0.0f), m_CachedMesh(nullptr), m_MeshNode(this), m_CachedMeshTriangles(kMemParticles),
      m_Bounds(AABB::zero)
{
    SetDrawable(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // The node is a member of this object and may still be linked into the mesh's user list, which
    // must not keep pointing at it.
    m_MeshNode.RemoveFromList();
}

void ParticleSystemRenderer::InitializeClass()
{
    // A destroyed mesh is dropped; an edited one is read again, so no draw uses indices it no longer has.
    GetMessageHandler().RegisterMessageCallback(
        ClassID(ParticleSystemRenderer), kOnDidModifyMeshDelete,
        [](Component* receiver, int, MessageData&)
        {
            auto* renderer = static_cast<ParticleSystemRenderer*>(receiver);
            // Cleared by hand rather than through CacheMeshTriangles, which would ask m_Mesh for
            // the mesh again.
            renderer->m_MeshNode.RemoveFromList();
            renderer->m_CachedMesh = nullptr;
            renderer->m_CachedMeshTriangles.clear();
        },
        0);
    GetMessageHandler().RegisterMessageCallback(
        ClassID(ParticleSystemRenderer), kOnDidModifyMesh,
        [](Component* receiver, int, MessageData&) { static_cast<ParticleSystemRenderer*>(receiver)->CacheMeshTriangles(); },
        0);
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kBillboard;
    m_SortMode = 0;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_Bounds = AABB::zero;
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // A negative share would make SizeLimit negative for particles ahead of the camera and give
    // their quads a negative half size.
    m_MaxParticleSize = ClampAtLeast(m_MaxParticleSize, 0.0f);
}

void ParticleSystemRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    CacheMeshTriangles();
}

void ParticleSystemRenderer::CacheMeshTriangles()
{
    // Starting unlinked and empty means that an early return below leaves no mesh rather than a
    // stale one. A mesh whose submesh count is not 1 ends that way too, and mesh mode then draws
    // nothing.
    m_MeshNode.RemoveFromList();
    m_CachedMesh = nullptr;
    m_CachedMeshTriangles.clear();
    Mesh* mesh = m_Mesh.Get();
    if (!mesh || mesh->GetSubMeshCount() != 1)
        return;
    const SubMesh& sub = mesh->GetSubMesh(0);
    const UInt16* indices = mesh->GetSubMeshIndices(0);
    if (!indices)
        return;
    m_CachedMesh = mesh;
    mesh->GetUsers().PushBack(m_MeshNode);
    if (sub.isTriStrip)
    {
        const int n = CountTrianglesInStrip(indices, int(sub.indexCount));
        m_CachedMeshTriangles.resize(size_t(n) * 3);
        if (n > 0)
            StripToTriangles16(indices, int(sub.indexCount), m_CachedMeshTriangles.data());
    }
    else
        m_CachedMeshTriangles.assign(indices, indices + sub.indexCount);
    // Triangles naming vertices the mesh no longer has (an edit in progress) are left out.
    const size_t vertexCount = mesh->GetVertexCount();
    // Kept triangles slide down over dropped ones. With the second of three invalid, the third
    // moves from position 6 to 3 and the list shrinks from 9 to 6 indices. One or two indices left
    // over at the end are dropped as well.
    size_t kept = 0;
    for (size_t t = 0; t + 2 < m_CachedMeshTriangles.size(); t += 3)
    {
        const UInt16* tri = m_CachedMeshTriangles.data() + t;
        if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount)
            continue;
        std::copy(tri, tri + 3, m_CachedMeshTriangles.data() + kept);
        kept += 3;
    }
    m_CachedMeshTriangles.resize(kept);
}

void ParticleSystemRenderer::UpdateRenderer()
{
    GameObject* go = GetGameObjectPtr();
    if (go && go->QueryComponentDerivedFrom(ClassID(ParticleSystem)))
    {
        SetDrawable(true);
        SetBoundsDirty();
    }
    else
        SetPendingUpdate(false);
    Super::UpdateRenderer();
}

void ParticleSystemRenderer::SetBounds(const AABB& worldBounds)
{
    m_Bounds = worldBounds;
    SetPendingUpdate(true);
}

void ParticleSystemRenderer::FillRenderParams(const ParticleSystem& system, const Matrix4x4f& view,
                                              ParticleSystemRenderParams& params)
{
    params.view = view;
    params.particleToWorld = system.IsWorldSpace() ? Matrix4x4f::identity : system.GetLocalToWorld();
    params.mesh = m_CachedMesh;
    // Borrowed from the cache, so params must not be used after the next CacheMeshTriangles. The
    // count below is in indices, three per triangle, and DrawMeshChunks divides by 3 for the draw.
    params.meshTriangles = m_CachedMeshTriangles.data();
    params.meshTriangleCount = int(m_CachedMeshTriangles.size());
    params.renderMode = m_RenderMode;
    params.tilesX = std::max(system.GetTilesX(), 1);
    params.tilesY = std::max(system.GetTilesY(), 1);
    params.maxParticleSize = m_MaxParticleSize;
    params.cameraVelocityScale = m_CameraVelocityScale;
    params.lengthScale = m_LengthScale;
    params.velocityScale = m_VelocityScale;
    RenderManager* manager = GetRenderManagerPtr();
    if (Camera* camera = manager ? manager->GetCurrentCamera() : nullptr)
    {
        params.cameraVelocity = camera->GetVelocity();
        params.farPlaneWidth = camera->GetFarPlaneWorldWidth();
        params.farDistance = camera->GetFar();
        params.orthographic = camera->GetOrthographic();
    }
}

void ParticleSystemRenderer::Render(int, const ChannelAssigns& channels)
{
    GameObject* go = GetGameObjectPtr();
    ParticleSystem* system =
        go ? static_cast<ParticleSystem*>(go->QueryComponentDerivedFrom(ClassID(ParticleSystem))) : nullptr;
    if (!system || !IsGfxDevice())
        return;
    // Comes before the merge, because the walk below reads hasAxisOfRotation to decide whether the
    // merged buffer needs that channel.
    if (m_RenderMode == kMeshMode)
        system->EnsureAxisOfRotationTree(true);
    const size_t n = system->GetParticleCount();
    if (n == 0)
        return;
    const Matrix4x4f view(GetGfxDevice().GetViewMatrix());
    const Matrix4x4f sortMatrix =
        view * (system->IsWorldSpace() ? Matrix4x4f::identity : system->GetLocalToWorld());

    ParticleSystemParticles merged;
    bool useMerged = false;
    if (m_SortMode == 1)
    {
        // Sorting each system by itself could not interleave a sub-emitter's particles with the
        // root's, so mode 1 gathers them in one buffer. This first walk just counts.
        size_t total = 0;
        bool axis = false;
        WalkWithSubEmitters(*system, true,
                            [&](ParticleSystem& x)
                            {
                                total += x.GetParticleCount();
                                axis |= x.GetParticles().hasAxisOfRotation;
                            });
        // When the sub-emitters add no particles the copy is skipped, and the system's own arrays
        // are reordered instead.
        if (total > n)
        {
            // The merged buffer keeps the rotation axes, so mesh particles of sub-emitters turn too.
            if (axis)
                merged.AddAxisOfRotation();
            merged.Resize(total);
            size_t offset = 0;
            // This walk must meet the same systems with the same counts as the first one, or
            // CopyFrom would write past the resized buffer.
            WalkWithSubEmitters(*system, true,
                                [&](ParticleSystem& x)
                                {
                                    merged.CopyFrom(x.GetParticles(), offset);
                                    offset += x.GetParticleCount();
                                });
            ParticleSystem::SortParticles(sortMatrix, merged, 1);
            useMerged = true;
        }
        else
            ParticleSystem::SortParticles(sortMatrix, system->GetParticles(), 1);
    }

    // One parameter set serves the root and its sub-emitters, so they are drawn with the root's
    // matrix, render mode and tile counts.
    ParticleSystemRenderParams params;
    FillRenderParams(*system, view, params);
    if (useMerged)
        DrawParticles(*system, params, merged, channels);
    else
        WalkWithSubEmitters(*system, true,
                            [&](ParticleSystem& x) { DrawParticles(x, params, x.GetParticles(), channels); });
}
