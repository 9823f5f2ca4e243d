#pragma once

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSerializeTraits.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

struct SkinJob;
class Transform;
class VBO;

// What a cloth simulation driven by a skinned renderer offers it; the physics code implements it.
class SkinnedMeshCloth
{
public:
    virtual ~SkinnedMeshCloth() {}
    virtual void SetVerticesFromSkin(const void* vertices, const void* normals, const void* tangents,
                                     int stride) = 0;
    virtual int GetInvisibleCount() const = 0;
    // true adds one to the invisible count, false takes one away.
    virtual void ChangeVisibleCount(bool invisible) = 0;
};

// Draws a mesh whose vertices follow bone transforms: skinned once a frame on the processor into a vertex
// buffer of its own, drawn with the skin root's position and rotation.
class SkinnedMeshRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SkinnedMeshRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(SkinnedMeshRenderer)

public:
    enum
    {
        kSkinIntoMemory = 2,
        kWorldOrientation = 4
    };

    SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void FinishLoading(int mode) override;
    void Reset() override;
    void Deactivate(int mode) override;
    void UpdateRenderer() override;
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones = bones; }
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    Transform& GetSkinRoot();
    int GetBonesPerVertex() const;
    void SetQuality(int quality) { m_Quality = quality; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    const AABB& GetStoredAABB() const { return m_AABB; }
    bool IsAABBDirty() const { return m_DirtyAABB; }
    void SetAttachedCloth(SkinnedMeshCloth* cloth) { m_AttachedCloth = cloth; }
    VBO* GetSkinBuffer() const { return m_SkinBuffer; }
    const dynamic_array<uint8_t>& GetCPUSkinVertices() const { return m_CPUSkinVertices; }
    bool IsInSkinList() const { return m_SkinListNode.IsInList(); }

    // The per-frame batch: the regular pass (true) or the cloth pass (false).
    static void UpdateAllSkinnedMeshes(bool regularPass);
    static void CopyCPUSkinsToVertexBuffers();
    static size_t GetSkinListSize();
    // The renderers the last batch pass skinned, in order.
    static const std::vector<SkinnedMeshRenderer*>& GetLastSkinned();

    bool FillSkinJob(SkinJob& job, uint32_t channels, int flags);
    bool SkinNow(uint32_t channels);
    // n bone world matrices (identity for a bone that is gone); false when none resolved.
    bool CollectBoneWorldMatrices(Matrix4x4f* out, int n);
    bool ComputeSkinMatrices(const Matrix4x4f& base, Matrix4x4f* out, int n);
    bool ComputeBoundsFromBones(const Matrix4x4f* matrices, int n, AABB& out);

    void OnDidModifyMesh() { m_MeshDirty = true; }
    void OnDidModifyMeshDelete()
    {
        m_ResolvedMesh = nullptr;
        m_MeshUsersNode.RemoveFromList();
    }

protected:
    ~SkinnedMeshRenderer() override;

private:
    void RefreshCachedMesh();
    void UpdateSkinListMembership(bool active);
    bool SubmitSkinJob(SkinJob& job, int flags);
    void PassSkinToCloth();

    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    AABB m_AABB = AABB::zero;
    bool m_DirtyAABB = true;

    Mesh* m_ResolvedMesh = nullptr;
    VBO* m_SkinBuffer = nullptr;
    dynamic_array<uint8_t> m_CPUSkinVertices;
    uint32_t m_SkinChannels = 0;
    uint32_t m_StaticChannels = 0;
    bool m_MeshDirty = true;
    bool m_SkinPending = false;
    bool m_IsVisible = false;
    SkinnedMeshCloth* m_AttachedCloth = nullptr;
    ListNode<Component> m_MeshUsersNode;
    ListNode<SkinnedMeshRenderer> m_SkinListNode;
};

template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
}

void RegisterClass_SkinnedMeshRenderer();
#include "Runtime/Filters/Deformation/SkinnedMeshPlayerHooks.h"
