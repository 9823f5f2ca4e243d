/*
 * Spreads newly emitted particles over a shape and turns their velocity to match it. AwakeFromLoad
 * links the mesh, builds an area table of its triangles and seeds the generator, so it has to run
 * before Start can emit from a mesh. Start handles particles from index first to the end, taking a
 * point and direction in emitter space from a primitive or from mesh data. Both paths end in a
 * placement step that adds the point to the position already stored and keeps the speed already
 * stored, so those values must be filled in beforehand.
 */
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include "Runtime/Utilities/TriangleStrip.h"
#include <algorithm>
#include <cmath>

// The generator's seed and the mesh pointer are placeholders until AwakeFromLoad runs; a null
// m_CachedMesh makes mesh emission do nothing.
ShapeModule::ShapeModule()
    : ParticleSystemModule(true), m_Type(kCone), m_Radius(1.0f), m_Angle(25.0f), m_BoxX(1.0f), m_BoxY(1.0f),
      m_BoxZ(1.0f), m_PlacementMode(kVertex), m_CachedMesh(nullptr), m_Triangles(kMemParticles),
      m_TotalArea(0.0f), m_RandomDirection(false), m_Random(0)
{
}

ShapeModule::~ShapeModule()
{
    // The node sits in the mesh's user list, which would otherwise keep pointing at a destroyed
    // member.
    m_MeshNode.RemoveFromList();
}

// The type is clamped first because it selects which settings are checked. Settings of the other
// shapes are left as they are.
void ShapeModule::CheckConsistency()
{
    if (m_Type < kSphere)
        m_Type = kSphere;
    if (m_Type > kMesh)
        m_Type = kMesh;
    switch (m_Type)
    {
    case kSphere:
    case kSphereShell:
    case kHemiSphere:
    case kHemiSphereShell:
        // Sphere directions are taken from the point itself, so a radius of 0 would leave them
        // without a direction. The cone draws its direction separately and may shrink to a point.
        m_Radius = ClampAtLeast(m_Radius, 0.01f);
        break;
    case kCone:
        m_Angle = ClampBetween(m_Angle, 0.0f, 90.0f);
        m_Radius = ClampAtLeast(m_Radius, 0.0f);
        break;
    case kBox:
        m_BoxX = ClampAtLeast(m_BoxX, 0.0f);
        m_BoxY = ClampAtLeast(m_BoxY, 0.0f);
        m_BoxZ = ClampAtLeast(m_BoxZ, 0.0f);
        break;
    default:
        m_PlacementMode = std::clamp(m_PlacementMode, int(kVertex), int(kTriangle));
        break;
    }
}

void ShapeModule::AwakeFromLoad(ParticleSystem* system, const ParticleSystemSettings& settings)
{
    UpdateMeshLink(system);
    // Main thread only; separate from the initial module's counter.
    static UInt32 s_SeedCounter = 0;
    UInt32 seed = settings.randomSeed;
    // Seed 0 means no fixed seed: successive systems then get 1, 2, 3 and so on, so they don't all
    // emit the same pattern.
    if (seed == 0)
        seed = ++s_SeedCounter;
    m_Random.SetSeed(seed);
}

void ShapeModule::UpdateMeshLink(ParticleSystem* system)
{
    // Unlink first, since the node may still be in the list of the previously used mesh.
    m_MeshNode.RemoveFromList();
    m_MeshNode.SetData(system);
    m_CachedMesh = m_Mesh.Get();
    if (m_CachedMesh)
        m_CachedMesh->GetUsers().PushBack(m_MeshNode);
    BuildTriangleTable();
}

// Copies the triangles of submesh 0 with their areas, so emission can pick in proportion to area.
// EmitFromMesh uses the stored indices without checking them again, so the table has to be rebuilt
// when the mesh's geometry changes.
void ShapeModule::BuildTriangleTable()
{
    if (!m_CachedMesh)
        return;
    Mesh& mesh = *m_CachedMesh;
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    if (mesh.GetSubMeshCount() == 0)
        return;
    uint32_t stride = 0;
    const uint8_t* positions = mesh.GetVertexData().GetChannelData(kShaderChannelVertex, &stride);
    const uint16_t* indices = mesh.GetSubMeshIndices(0);
    if (!positions || !indices)
        return;
    const SubMesh& sub = mesh.GetSubMesh(0);
    dynamic_array<uint16_t> list(kMemGeometryTemp);
    if (sub.isTriStrip)
    {
        const int n = CountTrianglesInStrip(indices, int(sub.indexCount));
        list.resize(size_t(n) * 3);
        if (n > 0)
            StripToTriangles16(indices, int(sub.indexCount), list.data());
    }
    else
    {
        // Takes the smaller count so that whole triangles are read within the index range: 10
        // indices give at most 3 triangles, or 9 indices.
        const size_t n = std::min<size_t>(sub.triangleCount, sub.indexCount / 3);
        list.assign(indices, indices + n * 3);
    }
    const uint32_t vertexCount = mesh.GetVertexCount();
    auto at = [&](uint16_t index)
    { return *reinterpret_cast<const Vector3f*>(positions + size_t(index) * stride); };
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        const uint16_t a = list[t], b = list[t + 1], c = list[t + 2];
        // Indices past the vertices would read outside the mesh.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        MeshTriangleRecord record;
        record.area = TriangleArea(at(a), at(b), at(c));
        record.indices[0] = a;
        record.indices[1] = b;
        record.indices[2] = c;
        m_Triangles.push_back(record);
        m_TotalArea += record.area;
    }
    // Largest first, so the linear search in EmitFromMesh tends to stop after few records.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshTriangleRecord& x, const MeshTriangleRecord& y) { return x.area > y.area; });
}

void ShapeModule::Start(const ParticleSystemSettings&, const ParticlePlaybackState&,
                        ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first)
{
    if (m_Type == kMesh)
        EmitFromMesh(ps, emitter, first);
    else
        EmitFromPrimitive(ps, emitter, first);
}

void ShapeModule::EmitFromPrimitive(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first)
{
    // Degrees to radians. For 25 degrees s is about 0.42 and c about 0.91, so a draw on the rim of
    // the unit circle tilts the direction by exactly 25 degrees from z, and one at the centre by
    // none.
    const float angle = m_Angle / 360.0f * 2.0f * float(M_PI);
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const Vector3f half = Vector3f(m_BoxX, m_BoxY, m_BoxZ) * 0.5f;
    const size_t count = ps.GetCount();
    // In chunks: the points and directions drawn particle by particle, then placed in lanes where no axis
    // of rotation is kept.
    const size_t lanes = ps.hasAxisOfRotation ? 0 : size_t(GetParticleMotionLanes());
    constexpr size_t kChunk = 64;
    Vector3f points[kChunk], directions[kChunk];
    for (size_t at = first; at < count; at += kChunk)
    {
        const size_t n = std::min(kChunk, count - at);
        for (size_t k = 0; k < n; ++k)
        {
            Vector3f p, d;
            switch (m_Type)
            {
            case kSphere:
            case kHemiSphere:
                p = RandomInsideUnitSphere(m_Random) * m_Radius;
                // Mirrors the lower half upwards instead of redrawing, which keeps the points
                // evenly spread.
                if (m_Type == kHemiSphere)
                    p.z = std::fabs(p.z);
                d = p;
                break;
            case kSphereShell:
            case kHemiSphereShell:
                p = RandomOnUnitSphere(m_Random) * m_Radius;
                if (m_Type == kHemiSphereShell)
                    p.z = std::fabs(p.z);
                d = p;
                break;
            case kCone:
            {
                const Vector2f q1 = RandomInsideUnitCircle(m_Random);
                p = Vector3f(m_Radius * q1.x, m_Radius * q1.y, 0.0f);
                const Vector2f q2 = RandomInsideUnitCircle(m_Random);
                d = Vector3f(s * q2.x, s * q2.y, c);
                break;
            }
            default:
                p.x = m_Random.RangeFloat(-half.x, half.x);
                p.y = m_Random.RangeFloat(-half.y, half.y);
                p.z = m_Random.RangeFloat(-half.z, half.z);
                d = Vector3f::zAxis;
                break;
            }
            if (m_RandomDirection)
                d = RandomOnUnitSphere(m_Random);
            points[k] = p;
            directions[k] = d;
        }
        // Rounds down to full lanes: with n = 30 and 8 lanes, 24 go through the lanes and the last
        // 6 singly. A lane count of 0 skips the division and places each particle singly.
        const size_t whole = lanes ? n / lanes * lanes : 0;
        if (whole > 0)
            PlaceParticlesInLanes(emitter, points, directions, ps, at, whole);
        for (size_t k = whole; k < n; ++k)
            PlaceParticle(ps, emitter, at + k, points[k], directions[k]);
    }
}

namespace
{
// Barycentric weights of a point on the surface, or on one of the three edges.
void RandomBarycentric(RandomGenerator& random, bool edge, float w[3])
{
    float a = Random01(random);
    float b = Random01(random);
    // Folds the unit square onto the triangle a + b <= 1, so the points are uniform without a
    // retry. For example 0.8 and 0.6 become 0.2 and 0.4, leaving c = 0.4.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const float c = 1.0f - a - b;
    if (!edge)
    {
        w[0] = a;
        w[1] = b;
        w[2] = c;
        return;
    }
    // Picks the edge opposite one corner and splits that corner's weight between the other two, so
    // the sum stays 1. With 0.2, 0.4, 0.4 and case 0 the result is 0, 0.5, 0.5.
    switch (random.RangeInt(0, 3))
    {
    case 0:
        w[0] = 0.0f;
        w[1] = b + a / 2;
        w[2] = c + a / 2;
        break;
    case 1:
        w[0] = a + b / 2;
        w[1] = 0.0f;
        w[2] = c + b / 2;
        break;
    default:
        w[0] = a + c / 2;
        w[1] = b + c / 2;
        w[2] = 0.0f;
        break;
    }
}
} // namespace

void ShapeModule::EmitFromMesh(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first)
{
    if (!m_CachedMesh || m_CachedMesh->GetVertexCount() == 0)
        return;
    const VertexData& data = m_CachedMesh->GetVertexData();
    uint32_t pStride = 0, nStride = 0, cStride = 0;
    const uint8_t* positions = data.GetChannelData(kShaderChannelVertex, &pStride);
    const uint8_t* normals = data.GetChannelData(kShaderChannelNormal, &nStride);
    const uint8_t* colors = data.GetChannelData(kShaderChannelColor, &cStride);
    if (!positions)
        return;
    auto position = [&](size_t v) { return *reinterpret_cast<const Vector3f*>(positions + v * pStride); };
    auto normal = [&](size_t v)
    { return normals ? *reinterpret_cast<const Vector3f*>(normals + v * nStride) : Vector3f::zero; };
    auto color = [&](size_t v)
    {
        // White is the neutral factor for the multiplication at the end of the loop, so a mesh
        // without colours leaves the particle's colour alone.
        return colors ? *reinterpret_cast<const ColorRGBA32*>(colors + v * cStride)
                      : ColorRGBA32(255, 255, 255, 255);
    };

    const int vertexCount = int(m_CachedMesh->GetVertexCount());
    const size_t count = ps.GetCount();
    for (size_t i = first; i < count; ++i)
    {
        Vector3f p, d;
        ColorRGBA32 sampled;
        if (m_PlacementMode == kVertex)
        {
            // The upper bound must be exclusive, as the result indexes the vertices directly.
            const size_t v = size_t(m_Random.RangeInt(0, vertexCount));
            p = position(v);
            d = normal(v);
            sampled = color(v);
        }
        else
        {
            // Without triangles the particle stays where the initial module put it.
            if (m_Triangles.empty())
                continue;
            // Picks a triangle by running area. With areas 6, 3, 1 and a draw of 0.25 the target
            // is 7.5: the sum 6 falls short, 9 reaches it, and the second triangle is taken.
            const float target = m_TotalArea * (1.0f - Random01(m_Random));
            // The total was summed before sorting, so rounding can leave the running sum just
            // below the target; the largest triangle is then used.
            const MeshTriangleRecord* picked = &m_Triangles[0];
            float sum = 0.0f;
            for (const MeshTriangleRecord& record : m_Triangles)
            {
                sum += record.area;
                if (sum >= target)
                {
                    picked = &record;
                    break;
                }
            }
            float w[3];
            RandomBarycentric(m_Random, m_PlacementMode == kEdge, w);
            p = Vector3f::zero;
            d = Vector3f::zero;
            // Blended in floats so that rounding to 8 bits happens once, after all three corners.
            ColorRGBAf c(0, 0, 0, 0);
            for (int k = 0; k < 3; ++k)
            {
                const size_t v = picked->indices[k];
                p = p + position(v) * w[k];
                d = d + normal(v) * w[k];
                c += color(v).ToColorRGBAf() * w[k];
            }
            sampled = ColorRGBA32(c);
        }
        ApplyToParticle(ps, emitter, i, p, d);
        ps.color[i] = MultiplyColor32(ps.color[i], sampled);
    }
}

// Mesh counterpart of the random direction step in EmitFromPrimitive; the override comes after the
// surface draws, so it replaces the normal but not the point.
void ShapeModule::ApplyToParticle(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t i,
                                  const Vector3f& p, Vector3f d)
{
    if (m_RandomDirection)
        d = RandomOnUnitSphere(m_Random);
    PlaceParticle(ps, emitter, i, p, d);
}

void ShapeModule::PlaceParticle(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t i,
                                const Vector3f& p, Vector3f d)
{
    d = NormalizeSafe(d);
    // Only the length of the old velocity survives; its direction is replaced. A scale in the
    // emitter matrix also scales the resulting speed.
    const float speed = Magnitude(ps.velocity[i]);
    ps.velocity[i] = emitter.MultiplyVector3(d * speed);
    // Subtracting the emitter's position leaves just the rotated and scaled point, as the
    // translation must not be added to the stored position here.
    const Vector3f offset = emitter.MultiplyPoint3(p) - emitter.GetPosition();
    ps.position[i] = ps.position[i] + offset;
    if (ps.hasAxisOfRotation)
    {
        Vector3f axis = Cross(-d, Vector3f::zAxis);
        // With d of unit length this is the squared sine of its angle to z, so directions within
        // about 6 degrees of the z axis give no usable axis. The offset is tried next, then y, so
        // Normalize never gets a near-zero vector.
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Cross(-offset, Vector3f::zAxis);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f::yAxis;
        ps.axisOfRotation[i] = Normalize(axis);
    }
}
