#pragma once

#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include <vector>

class Mesh;

// What one draw of a particle system hands to every generator and job.
struct ParticleSystemRenderParams
{
    Matrix4x4f view;
    Matrix4x4f particleToWorld;
    Vector3f cameraVelocity = Vector3f::zero;
    Mesh* mesh = nullptr;
    const UInt16* meshTriangles = nullptr;
    int meshTriangleCount = 0;
    int renderMode = 0;
    int tilesX = 1;
    int tilesY = 1;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float farPlaneWidth = 1.0f;
    float farDistance = 1.0f;
    bool orthographic = false;
};

// Per particle of one draw: the colour, size and sheet frame after the render-time modules.
struct ParticleRenderData
{
    ParticleRenderData() : color(kMemGeometryTemp), size(kMemGeometryTemp), sheetFrame(kMemGeometryTemp) {}
    dynamic_array<ColorRGBA32> color;
    dynamic_array<float> size;
    dynamic_array<float> sheetFrame; // empty without the texture-sheet module
};

// The vertex every particle draw writes: channel mask 47.
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
    float tangent[4];
};
static_assert(sizeof(ParticleVertex) == 52);

// Draws the particle system of its game object, and the sub-emitters that have no renderer of their own.
class ParticleSystemRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleSystemRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(ParticleSystemRenderer)

public:
    enum RenderMode
    {
        kBillboard = 0,
        kStretched = 1,
        kHorizontalBillboard = 2,
        kVerticalBillboard = 3,
        kMeshMode = 4,
    };
    enum
    {
        kMaxQuadParticlesPerChunk = 5333,
        kJobParticleThreshold = 1536,
        kParticlesPerJob = 1024,
    };

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    float GetSortingFudge() const override { return m_SortingFudge; }

    void SetBounds(const AABB& worldBounds);
    AABB GetBounds() const { return m_Bounds; }
    AABB ComputeLocalAABB() const;

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    void SetMesh(int meshInstanceID) { m_Mesh.SetInstanceID(meshInstanceID); }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void CacheMeshTriangles();

    // Builds the params of a draw from the renderer and the current camera (exposed for tests).
    void FillRenderParams(const ParticleSystem& system, const Matrix4x4f& view,
                          ParticleSystemRenderParams& params);

protected:
    ~ParticleSystemRenderer() override;

private:
    int m_RenderMode;
    int m_SortMode;
    float m_MaxParticleSize;
    float m_CameraVelocityScale;
    float m_VelocityScale;
    float m_LengthScale;
    float m_SortingFudge;
    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh;
    // Links the renderer into the cached mesh's user list, so the mesh tells it of edits and destruction.
    ListNode<Component> m_MeshNode;
    dynamic_array<UInt16> m_CachedMeshTriangles;
    AABB m_Bounds;
};

// The render-time modules applied to the particles of one draw.
void ComputeParticleRenderData(const ParticleSystem& system, const ParticleSystemParticles& ps,
                               ParticleRenderData& data);
// Four vertices per particle of [first, first + count) into out (the first vertex of particle first).
void GenerateParticleQuads(const ParticleSystemRenderParams& params, const ParticleSystemParticles& ps,
                           const ParticleRenderData& data, size_t first, size_t count, ParticleVertex* out);
// The particle buffer drawn with its params: quads in chunks (jobs for large ones), or mesh copies.
void DrawParticles(const ParticleSystem& system, const ParticleSystemRenderParams& params,
                   const ParticleSystemParticles& ps, const ChannelAssigns& channels);
// The particle counts of the jobs a quad chunk of c particles is built by (none: built inline).
std::vector<size_t> QuadJobCounts(size_t c);
// Particles per mesh chunk: min(65536 / vertices − 1, 32000 / indices − 1), 0 when none fits.
int MeshParticlesPerChunk(size_t vertices, size_t indices);
// The tile rectangle (x, y, width, height) of sheet frame k; frame 0 is the top-left tile.
void GetSheetFrameRect(int tilesX, int tilesY, unsigned k, float out[4]);

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void RegisterClass_ParticleSystemRenderer();
