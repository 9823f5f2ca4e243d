/*
 * Declares the state and interface shared by the scene, the component lifecycle and the concrete
 * renderers. Scene membership is held in the scene handle and pending work in an embedded list
 * node; the flags say whether the renderer may be in the scene, and the update functions bring the
 * two together. A concrete renderer supplies its local box through UpdateLocalAABB, while
 * transform, subset and material bookkeeping stay here.
 */
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LinkedList.h"
#include <vector>

class Animation;
class Transform;

// The component side of everything drawable: enable switch, materials, lightmap settings and the
// renderer's record in the scene. Concrete renderers derive from it.
class Renderer : public Component, public BaseRenderer
{
    REGISTER_DERIVED_CLASS(Renderer, Component)
    DECLARE_OBJECT_SERIALIZE(Renderer)

public:
    typedef std::vector<PPtr<Material>> MaterialArray;
    typedef std::vector<UInt32> IndexArray;

    Renderer(int rendererKind, MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    // Object and component side.
    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SupportedMessagesDidChange(int mask) override;
    void Deactivate(int mode) override;

    // Renderer side.
    virtual void UpdateRenderer();
    // An override has to rebuild the box from the geometry and not extend the stored one:
    // UpdateTransformInfo can call it twice in a pass and scales the result in place.
    virtual void UpdateLocalAABB() {}

    // Base renderer side.
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    // There is no range check: the index has to be at least 0 and below GetMaterialCount().
    PPtr<Material> GetMaterial(int index) const override { return m_Materials[size_t(index)]; }
    // Maps a material slot to a subset. With subset indices {4, 5} slot 1 gives 5; with none, slot
    // 1 gives 1.
    int GetSubsetIndex(int materialIndex) const override
    {
        return m_SubsetIndices.empty() ? materialIndex : int(m_SubsetIndices[size_t(materialIndex)]);
    }
    Component* GetRendererComponent() override { return this; }
    SceneHandle GetSceneHandle() const override { return m_SceneHandle; }
    void SetSceneHandle(SceneHandle handle) override { m_SceneHandle = handle; }
    LODGroup* GetLODGroup() const override { return m_LODGroup; }
    // Stores the pointer and no more; the scene node gets the group's index and mask when
    // UpdateLODInfo runs.
    void SetLODGroup(LODGroup* group) override { m_LODGroup = group; }

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    // A second switch beside SetEnabled; entering the scene needs both, and an active object.
    void SetDrawable(bool drawable);
    bool IsDrawable() const { return m_Drawable; }
    bool IsActiveAndEnabled() const { return m_Enabled && m_Drawable && IsActive(); }
    bool IsActiveAndDrawable() const { return m_Drawable && IsActive(); }
    bool IsInScene() const { return m_SceneHandle != kInvalidSceneHandle; }
    bool IsPendingUpdate() const { return m_UpdateNode.IsInList(); }
    void SetPendingUpdate(bool join);

    void SetBoundsDirty();
    void TransformChanged();
    void LayerChanged();

    void SetMaterialCount(int count);
    void SetMaterial(int index, PPtr<Material> material);
    const MaterialArray& GetMaterialArray() const { return m_Materials; }
    Material* GetInstantiatedMaterial(int index, bool quiet);
    const IndexArray& GetSubsetIndices() const { return m_SubsetIndices; }
    void SetSubsetIndices(const IndexArray& indices);
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    // The root is used for drawing while the renderer has subset indices; without them its own
    // transform is taken.
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    bool IsPartOfStaticBatch() const { return !m_SubsetIndices.empty(); }

    void SetLightmapTilingOffset(const Vector4f& st);
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The probe sampling point; bounds, when given, are the caller's current box of the renderer.
    Vector3f GetLightProbePosition(const AABB* bounds = nullptr);
    // Returned by reference, so a caller can change the stored index.
    int& GetLastLightProbeTetIndex() { return m_LastLightProbeTetIndex; }

    Animation* GetCullingAnimation() const { return m_CullingAnimation; }
    void SetCullingAnimation(Animation* animation) { m_CullingAnimation = animation; }

    Transform& GetTransformForRendering();
    // The scale of the transform used for rendering, split off its world matrix (its type bits).
    int GetRenderingScaleMatrix(Matrix4x4f& scale);

    void RemoveFromScene();

    // The pending-update list: every renderer waiting to be brought into the scene.
    static void UpdateAllRenderers();
    static int GetPendingUpdateCount();
    // The hidden identity transform statically batched renderers draw with when they have no root.
    static void CreateIdentityTransform();
    static void DestroyIdentityTransform();
    static Transform* GetIdentityTransform();

protected:
    ~Renderer() override;
    void UpdateSceneInfo();
    void UpdateLODInfo();

    SceneHandle m_SceneHandle = kInvalidSceneHandle;
    // Links the renderer into the pending list; whether it is linked is what IsPendingUpdate
    // reports.
    ListNode<Renderer> m_UpdateNode;
    MaterialArray m_Materials;
    // Empty, or one entry per material; FixSubsetIndices restores this when either length changes.
    IndexArray m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    // Not owned. The destructor tells the animation and the LOD group to forget the renderer.
    Animation* m_CullingAnimation = nullptr;
    LODGroup* m_LODGroup = nullptr;
    bool m_Enabled = true;
    // Not part of Transfer, so serialized data does not change it.
    bool m_Drawable = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeTetIndex = -1;

private:
    void FixSubsetIndices();
    void WriteWillRenderBit();
};

void RegisterClass_Renderer();
