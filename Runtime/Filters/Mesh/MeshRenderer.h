#pragma once

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Renderer.h"

struct BatchInstance;

// Draws the game object's mesh with the renderer's materials: material i draws sub-mesh GetSubsetIndex(i).
class MeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(MeshRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(MeshRenderer)

public:
    MeshRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    void FinishLoading(int mode) override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetStaticBatchIndex() const override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The mesh to draw: the cached mesh, or its pre-scaled copy under a non-uniform scale.
    Mesh* GetMeshForRendering();
    Mesh* GetScaledMesh() const { return m_ScaledMesh ? m_ScaledMesh->mesh : nullptr; }

    // Draws consecutive entries of one material pass, joining runs into static or dynamic batches.
    static void RenderMultiple(const BatchInstance* instances, size_t count, const ChannelAssigns& channels);

    void OnTransformChanged(int changeMask);
    void OnDidModifyMeshBounds();
    void OnDidModifyMeshDelete();
    void OnDidModifyMesh();

protected:
    ~MeshRenderer() override;

private:
    struct ScaledMesh
    {
        Matrix4x4f matrix;
        Mesh* mesh = nullptr;
    };

    void UpdateCachedMesh();
    void DestroyScaledMesh();

    ListNode<Component> m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_ScaledMeshDirty = true;
    bool m_MeshWasModified = false;
};

template <class TransferFunction> void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void RegisterClass_MeshRenderer();
