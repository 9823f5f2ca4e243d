/*
 * Draws the particles of the emitter on the same game object as quads whose corners are computed
 * on the CPU in view space. Render gathers camera and transform data into
 * LegacyParticleDrawParams, sorts the emitter's array if the mode asks for it, and has BuildQuads
 * fill a chunk of the dynamic vertex buffer. The frame table that BuildQuads reads comes from
 * GenerateUVFrames, which must run again after the tile counts change. UpdateRenderer follows the
 * particle count, so an empty emitter is not drawable and a filled one gets fresh bounds.
 */
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Particles/LegacyParticleKernels.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>
#include <numeric>

IMPLEMENT_CLASS(ParticleRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ParticleRenderer)

namespace
{
const char* const kSource = "Runtime/Filters/Particles/ParticleRenderer";
constexpr float kHalfDiagonal = 0.7071068f;
} // namespace

ParticleRenderer::ParticleRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererParticle, label, mode), m_Frames(kMemParticles)
{
    SetDrawable(false);
}

ParticleRenderer::~ParticleRenderer() {}

void ParticleRenderer::Reset()
{
    cameraVelocityScale = 0.0f;
    stretchParticles = kBillboard;
    lengthScale = 2.0f;
    velocityScale = 0.0f;
    maxParticleSize = 0.25f;
    uvAnimation = UVAnimation();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a comparison so that NaN, which fails it, becomes 0 as a negative value does.
    maxParticleSize = maxParticleSize >= 0.0f ? maxParticleSize : 0.0f;
    uvAnimation.xTile = std::max(uvAnimation.xTile, 1);
    uvAnimation.yTile = std::max(uvAnimation.yTile, 1);
    uvAnimation.cycles = uvAnimation.cycles >= 0.0f ? uvAnimation.cycles : 0.0f;
}

void ParticleRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The frame table is not serialized, only the tile counts are, so it is rebuilt once they are
    // loaded.
    GenerateUVFrames();
}

void ParticleRenderer::GenerateUVFrames()
{
    uvAnimation.xTile = std::max(uvAnimation.xTile, 1);
    uvAnimation.yTile = std::max(uvAnimation.yTile, 1);
    // The product in 64 bits: a sheet beyond 65536 frames is not built (frame 0 shows).
    const long long count = (long long)uvAnimation.xTile * uvAnimation.yTile;
    // Cleared before the early returns: BuildQuads takes m_NumFrames above 0 as leave to index
    // m_Frames, so the two must change together.
    m_Frames.clear();
    m_NumFrames = 0;
    if (count == 1)
        return;
    if (count > kMaxFrameCount)
    {
        LogMessage(FormatString("A texture sheet of %d x %d tiles has more than %d frames; frame 0 is shown.",
                                uvAnimation.xTile, uvAnimation.yTile, int(kMaxFrameCount)),
                   0, kSource, __LINE__, kLogModeError, GetInstanceID());
        return;
    }
    m_NumFrames = int(count);
    m_Frames.resize(size_t(count));
    const int x = uvAnimation.xTile, y = uvAnimation.yTile;
    for (int i = 0; i < m_NumFrames; ++i)
    {
        // Frames run left to right from the top row down, while v grows upwards. With 4 x 2 tiles,
        // frame 5 is column 1 of row 1: u = 0.25, v = 1 - 0.5 - 0.5 = 0.
        const int c = i % x, r = i / x;
        m_Frames[size_t(i)] = UVFrame{float(c) / float(x), 1.0f - 1.0f / float(y) - float(r) / float(y),
                                      1.0f / float(x), 1.0f / float(y)};
    }
}

ParticleEmitter* ParticleRenderer::GetEmitter() const
{
    GameObject* go = GetGameObjectPtr();
    return go ? static_cast<ParticleEmitter*>(go->QueryComponentDerivedFrom(ClassID(ParticleEmitter)))
              : nullptr;
}

void ParticleRenderer::UpdateRenderer()
{
    if (ParticleEmitter* emitter = GetEmitter())
    {
        SetDrawable(!emitter->GetParticles().empty());
        if (!emitter->GetParticles().empty())
            SetBoundsDirty();
    }
    else
        SetPendingUpdate(false);
    Super::UpdateRenderer();
}

// Sorts by the view-space z of each position. The matrix's translation is left out of the key
// because it would add the same amount to every particle. The array is rewritten only when the
// order changes.
void ParticleRenderer::SortParticles(ParticleArray& particles, const Matrix4x4f& m)
{
    // Shared by every particle renderer, main thread only. Each key sits beside its index, so the sort
    // compares neighbouring memory.
    struct Keyed
    {
        float key;
        UInt32 index;
    };
    static dynamic_array<Keyed> order(kMemParticles);
    static ParticleArray sorted;
    const size_t n = particles.size();
    if (n < 2)
        return;
    order.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f& p = particles[i].position;
        order[i].key = m[2] * p.x + m[6] * p.y + m[10] * p.z;
        order[i].index = UInt32(i);
    }
    // Stable, so ties keep their order as the gnome sort would; the new order stays in the array.
    std::stable_sort(order.begin(), order.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    bool moved = false;
    for (size_t i = 0; i < n && !moved; ++i)
        moved = order[i].index != i;
    if (!moved)
        return;
    sorted.resize(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = particles[order[i].index];
    // Swapping hands over the storage instead of copying back; references to particles taken
    // before the call now point into the scratch array.
    particles.swap(sorted);
}

// Writes corner c of particle i to out[4 * i + c], so out needs room for four vertices per
// particle. Every case gives the corners in the order top left, top right, bottom right, bottom
// left of the texture, which is the order of the uv table below.
void ParticleRenderer::BuildQuads(const ParticleArray& particles, const LegacyParticleDrawParams& params,
                                  LegacyParticleVertex* out) const
{
    const Matrix4x4f& m = params.particleToView;
    auto limit = [&params](float z) { return params.sizeScale * z + params.sizeOffset; };
    int mode = stretchParticles;
    // A mode outside the six draws billboards.
    if (mode < kBillboard || mode > kVerticalBillboard)
        mode = kBillboard;
    enum
    {
        kWorkBillboard,
        kWorkRotatedBillboard,
        kWorkFlat,
        kWorkRotatedFlat,
        kWorkStretch,
        kWorkStretchForward
    };
    int work = mode == kBillboard || mode == kSortedBillboard               ? kWorkBillboard
               : mode == kHorizontalBillboard || mode == kVerticalBillboard ? kWorkFlat
               : mode == kStretch                                           ? kWorkStretch
                                                                            : kWorkStretchForward;
    const Vector3f a = params.flatA, b = params.flatB;
    const unsigned total = m_NumFrames > 0 ? unsigned(float(m_NumFrames) * uvAnimation.cycles) : 0;
    size_t i = 0;
    // The helper takes no frame table, so it serves only whole-texture billboards; the loop below
    // goes on from the index it returns.
    if (work == kWorkBillboard && m_NumFrames == 0)
        i = BuildLegacyBillboards(particles.data(), 0, particles.size(), m, params.sizeScale,
                                  params.sizeOffset, out);
    for (; i < particles.size(); ++i)
    {
        const Particle& pt = particles[i];
        // The change lasts for the rest of the array. Later particles with rotation 0 give c = h
        // and n = 0 below, which is the unrotated square.
        if (pt.rotation != 0.0f)
        {
            if (work == kWorkBillboard)
                work = kWorkRotatedBillboard;
            else if (work == kWorkFlat)
                work = kWorkRotatedFlat;
        }
        const Vector3f p = m.MultiplyPoint3(pt.position);
        Vector3f v[4];
        switch (work)
        {
        case kWorkBillboard:
        {
            const float h = std::min(pt.size, limit(p.z)) * 0.5f;
            v[0] = Vector3f(p.x - h, p.y + h, p.z);
            v[1] = Vector3f(p.x + h, p.y + h, p.z);
            v[2] = Vector3f(p.x + h, p.y - h, p.z);
            v[3] = Vector3f(p.x - h, p.y - h, p.z);
            break;
        }
        case kWorkRotatedBillboard:
        {
            const float h = std::min(pt.size, limit(p.z)) * 0.5f;
            // Positive angles turn the quad clockwise in view space: at a quarter turn c = 0 and n
            // = h, and v[0] moves from the top left to the top right.
            const float c = h * std::cos(pt.rotation), n = h * std::sin(pt.rotation);
            v[0] = Vector3f(p.x - c + n, p.y + n + c, p.z);
            v[1] = Vector3f(p.x + c + n, p.y - n + c, p.z);
            v[2] = Vector3f(p.x + c - n, p.y - n - c, p.z);
            v[3] = Vector3f(p.x - c - n, p.y + n - c, p.z);
            break;
        }
        case kWorkFlat:
        {
            // A flat square is tilted to the view, so the limit is read at the depth its far
            // corner can reach: size 2 at z = -10 reads about -11.41.
            const float h = std::min(pt.size, limit(p.z - kHalfDiagonal * pt.size)) * 0.5f;
            const Vector3f& P = pt.position;
            v[0] = m.MultiplyPoint3(P - b * h + a * h);
            v[1] = m.MultiplyPoint3(P + b * h + a * h);
            v[2] = m.MultiplyPoint3(P + b * h - a * h);
            v[3] = m.MultiplyPoint3(P - b * h - a * h);
            break;
        }
        case kWorkRotatedFlat:
        {
            const float h = std::min(pt.size, limit(p.z)) * 0.5f;
            const float c = h * std::cos(pt.rotation), n = h * std::sin(pt.rotation);
            const Vector3f& P = pt.position;
            v[0] = m.MultiplyPoint3(P + b * (n - c) + a * (n + c));
            v[1] = m.MultiplyPoint3(P + b * (c + n) + a * (c - n));
            v[2] = m.MultiplyPoint3(P + b * (c - n) - a * (n + c));
            v[3] = m.MultiplyPoint3(P - b * (c + n) + a * (n - c));
            break;
        }
        default:
        {
            const Vector3f vel = pt.velocity - params.cameraVelocity * cameraVelocityScale;
            const float speed2 = SqrMagnitude(vel);
            // k is the time whose travel the quad covers. At speed 4 with size 0.5, velocityScale
            // 0.1 and lengthScale 2 it is 0.1 + 1 / 4 = 0.35, a length of 1.4. Near-zero speeds
            // get 0 instead of a huge quotient.
            const float k =
                speed2 > 0.00001f ? velocityScale + lengthScale * pt.size / std::sqrt(speed2) : 0.0f;
            if (work == kWorkStretch)
            {
                const Vector3f t = m.MultiplyPoint3(pt.position - vel * k);
                const float h = std::min(pt.size, limit(t.z)) * 0.5f;
                const Vector3f d = p - t;
                // The x and y of the cross product of the eye ray and the trail, so the quad's
                // width lies across both. At length 0, as for a particle at rest, the quad has no
                // area.
                float ex = p.y * d.z - p.z * d.y, ey = p.z * d.x - p.x * d.z;
                const float len = std::sqrt(ex * ex + ey * ey);
                if (len > 0.0f)
                {
                    ex = ex / len * h;
                    ey = ey / len * h;
                }
                v[0] = Vector3f(p.x + ex, p.y + ey, p.z);
                v[1] = Vector3f(t.x + ex, t.y + ey, t.z);
                v[2] = Vector3f(t.x - ex, t.y - ey, t.z);
                v[3] = Vector3f(p.x - ex, p.y - ey, p.z);
            }
            else
            {
                const Vector3f g = m.MultiplyPoint3(pt.position + vel * k);
                const float h = std::min(pt.size, limit(g.z)) * 0.5f;
                float dx = g.x - p.x, dy = g.y - p.y;
                // Motion along the view axis has no direction on screen; the x axis stands in for
                // it, which keeps len above 0.
                if (dx * dx + dy * dy < 0.00001f)
                {
                    dx = 1.0f;
                    dy = 0.0f;
                }
                const float len = std::sqrt(dx * dx + dy * dy);
                const float ex = -dy / len * h, ey = dx / len * h;
                v[0] = Vector3f(p.x + ex, p.y + ey, p.z);
                v[1] = Vector3f(g.x + ex, g.y + ey, g.z);
                v[2] = Vector3f(g.x - ex, g.y - ey, g.z);
                v[3] = Vector3f(p.x - ex, p.y - ey, p.z);
            }
            break;
        }
        }
        float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        if (m_NumFrames > 0)
        {
            // A new particle's energy can lie slightly above its startEnergy. The clamp keeps 1 -
            // t from going negative, which must not be converted to unsigned.
            float t = pt.startEnergy > 0.0f ? pt.energy / pt.startEnergy : 1.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            // With 4 frames and 2 cycles total is 8: at half energy step 4 wraps to frame 0 for
            // the second cycle. At energy 0 step 8 wraps to 0 too, so the index stays inside the
            // table.
            const unsigned frame = unsigned((1.0f - t) * float(total)) % unsigned(m_NumFrames);
            const UVFrame& f = m_Frames[frame];
            const float u[4][2] = {
                {f.u, f.v + f.height}, {f.u + f.width, f.v + f.height}, {f.u + f.width, f.v}, {f.u, f.v}};
            std::copy(&u[0][0], &u[0][0] + 8, &uv[0][0]);
        }
        for (int c = 0; c < 4; ++c)
        {
            LegacyParticleVertex& o = out[i * 4 + size_t(c)];
            o.position = v[c];
            o.normal = Vector3f::zAxis;
            o.color = pt.color;
            o.uv[0] = uv[c][0];
            o.uv[1] = uv[c][1];
        }
    }
}

void ParticleRenderer::Render(int, const ChannelAssigns& channels)
{
    ParticleEmitter* emitter = GetEmitter();
    if (!emitter || emitter->GetParticles().empty() || !IsGfxDevice())
        return;
    ParticleArray& particles = emitter->GetParticles();
    GfxDevice& device = GetGfxDevice();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager ? manager->GetCurrentCamera() : nullptr;

    LegacyParticleDrawParams params;
    const Matrix4x4f view(device.GetViewMatrix());
    const Vector3f cameraVelocity = camera ? camera->GetVelocity() : Vector3f::zero;
    if (stretchParticles == kHorizontalBillboard)
    {
        params.flatA = Vector3f::zAxis;
        params.flatB = Vector3f::xAxis;
    }
    else if (stretchParticles == kVerticalBillboard)
    {
        const Vector3f forward =
            camera ? camera->GetCameraToWorldMatrix().MultiplyVector3(-Vector3f::zAxis) : Vector3f::zAxis;
        params.flatA = Vector3f::yAxis;
        params.flatB = NormalizeSafe(Cross(params.flatA, forward));
    }
    if (emitter->GetPrivateInfo().useWorldSpace)
    {
        params.particleToView = view;
        params.cameraVelocity = cameraVelocity;
    }
    else
    {
        params.particleToView = view * LegacyParticleLocalToWorldNoScale(*this);
        // The velocity must be in the same space as the particles, because BuildQuads subtracts it
        // from theirs before the matrix is applied.
        params.cameraVelocity = LegacyParticleInverseTransformDirection(*this, cameraVelocity);
    }
    const float w = camera ? camera->GetFarPlaneWorldWidth() : 1.0f;
    if (camera && !camera->GetOrthographic())
    {
        // Makes maxParticleSize a fraction of the view's width at the particle's depth. With w =
        // 40, far = 200 and 0.25 the scale is -0.05: at z = -8 the view is 1.6 wide and the limit
        // 0.4.
        params.sizeScale = -(w * maxParticleSize) / camera->GetFar();
        params.sizeOffset = 0.0f;
    }
    else
    {
        params.sizeScale = 0.0f;
        params.sizeOffset = w * maxParticleSize;
    }
    if (stretchParticles == kSortedBillboard)
        SortParticles(particles, params.particleToView);

    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const UInt32 vertexCount = UInt32(particles.size() * 4);
    if (!vbo.GetChunk(15, vertexCount, 0, kDrawQuads, &vertices, &indices))
        return;
    BuildQuads(particles, params, static_cast<LegacyParticleVertex*>(vertices));
    vbo.ReleaseChunk(vertexCount, 0);
    const Matrix4x4f saved(device.GetViewMatrix());
    // The vertices are in view space already; the device's own view matrix would transform them a
    // second time. It is put back for whatever is drawn next.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    vbo.DrawChunk(channels, int(particles.size() * 2));
    device.SetViewMatrix(saved.GetPtr());
}
