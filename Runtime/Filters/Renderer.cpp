/*
 * Keeps a drawable component's record in the scene in step with its active, enabled and drawable
 * state. State changes put the renderer on a shared pending list; UpdateAllRenderers empties it,
 * and UpdateRenderer then adds the renderer to the scene or takes it out and writes its bounds,
 * layer, will-render flag and LOD data. Transform and material changes mark the bounds dirty, and
 * UpdateTransformInfo rebuilds matrix and boxes from the transform chosen for drawing.
 * m_SceneHandle is the shared test for scene membership, so code that touches the scene node
 * checks it first.
 */
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include <cmath>

IMPLEMENT_ABSTRACT_CLASS_FULL(Renderer, &Renderer::InitializeClass, nullptr)

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 1);
    transfer.Transfer(m_LightmapST, "m_LightmapTilingOffset", 1);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    // The value before this is a bool, so the stream is brought back to its alignment before the
    // anchor reference follows.
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
}

IMPLEMENT_OBJECT_SERIALIZE(Renderer)
// Subclasses transfer their base part through these.
template void Renderer::Transfer(StreamWriteTransfer&);
template void Renderer::Transfer(StreamReadTransfer&);
template void Renderer::Transfer(ReferenceRemapTransfer&);
template void Renderer::Transfer(TypeTreeTransfer&);

namespace
{
List<ListNode<Renderer>>& PendingRenderers()
{
    static List<ListNode<Renderer>> list;
    return list;
}

Transform* s_IdentityTransform = nullptr;

bool IsFiniteVector(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

Renderer::Renderer(int rendererKind, MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(rendererKind), m_UpdateNode(this)
{
}

// The animation and the LOD group know this renderer, and the pending list links through its
// member node; they have to let go before the memory does.
Renderer::~Renderer()
{
    if (m_CullingAnimation)
        m_CullingAnimation->RemoveContainedRenderer(*this);
    if (m_LODGroup)
        m_LODGroup->RemoveRenderer(*this);
    m_UpdateNode.RemoveFromList();
}

void Renderer::InitializeClass()
{
    REGISTER_MESSAGE_VOID(Renderer, kOnTransformChanged, TransformChanged);
    REGISTER_MESSAGE_VOID(Renderer, kOnLayersChanged, LayerChanged);
}

void Renderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    FixSubsetIndices();
}

void Renderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        SetDrawable(m_Drawable);
    // Tests activity alone, so a disabled renderer joins too; UpdateRenderer turns it away when
    // the list is processed.
    SetPendingUpdate(IsActive());
}

void Renderer::SupportedMessagesDidChange(int)
{
    WriteWillRenderBit();
}

void Renderer::Deactivate(int mode)
{
    Super::Deactivate(mode);
    RemoveFromScene();
    SetPendingUpdate(false);
}

void Renderer::WriteWillRenderBit()
{
    if (!IsInScene())
        return;
    GameObject* go = GetGameObjectPtr();
    int mask = 0;
    if (go)
    {
        // -1 has every bit set and would read as wanting the message, so the real mask is worked
        // out first.
        mask = go->GetSupportedMessages();
        if (mask == -1)
            mask = go->UpdateSupportedMessages();
    }
    GetScene().GetRendererNode(m_SceneHandle).wantsWillRender = (mask & kHasOnWillRenderObject) ? 1 : 0;
}

// Compares the wanted state with scene membership and acts on a difference. Entering is deferred
// to the pending list, leaving happens at once. A renderer that is pending but not yet in the
// scene keeps its list entry when switched off here; UpdateRenderer tests the state again and adds
// nothing.
void Renderer::SetDrawable(bool drawable)
{
    m_Drawable = drawable;
    const bool activeAndEnabled = IsActiveAndEnabled();
    if (activeAndEnabled == IsInScene())
        return;
    if (activeAndEnabled)
        SetPendingUpdate(true);
    else
    {
        RemoveFromScene();
        SetPendingUpdate(false);
        if (m_CullingAnimation)
            m_CullingAnimation->CheckRendererVisibility();
    }
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SetDrawable(m_Drawable);
}

void Renderer::SetPendingUpdate(bool join)
{
    if (m_UpdateNode.IsInList() == join)
        return;
    if (join)
        PendingRenderers().PushFront(m_UpdateNode);
    else
        m_UpdateNode.RemoveFromList();
}

void Renderer::UpdateAllRenderers()
{
    List<ListNode<Renderer>>& list = PendingRenderers();
    auto it = list.begin();
    while (it != list.end())
    {
        // The iterator moves on before the node is unlinked, as it could not step on from a
        // removed node. Unlinking before the update lets a renderer be queued again meanwhile;
        // PushFront places it behind the walk, for the next call.
        ListNode<Renderer>& node = *it;
        ++it;
        node.RemoveFromList();
        node.GetData()->UpdateRenderer();
    }
}

int Renderer::GetPendingUpdateCount()
{
    int count = 0;
    for (auto it = PendingRenderers().begin(); it != PendingRenderers().end(); ++it)
        ++count;
    return count;
}

void Renderer::UpdateRenderer()
{
    if (!IsActiveAndEnabled())
    {
        RemoveFromScene();
        return;
    }
    Scene* scene = GetScenePtr();
    if (!scene)
        return;
    if (!IsInScene())
        m_SceneHandle = scene->AddRenderer(*this);
    UpdateSceneInfo();
}

void Renderer::UpdateSceneInfo()
{
    if (!IsInScene())
        return;
    Scene& scene = GetScene();
    AABB bounds;
    GetWorldAABB(bounds);
    scene.SetRendererAABB(m_SceneHandle, bounds);
    WriteWillRenderBit();
    scene.GetRendererNode(m_SceneHandle).layer = GetLayer();
    UpdateLODInfo();
}

void Renderer::UpdateLODInfo()
{
    if (!IsInScene())
        return;
    // Without a group, index 0 and mask 0 are written, which clears values left by an earlier
    // group.
    int index = 0;
    UInt32 mask = 0;
    if (m_LODGroup)
        m_LODGroup->GetLODGroupIndexAndMask(*this, index, mask);
    SceneNode& node = GetScene().GetRendererNode(m_SceneHandle);
    node.lodGroup = index;
    node.lodIndexMask = mask;
}

void Renderer::RemoveFromScene()
{
    if (!IsInScene())
        return;
    // Visibility is read before the scene drops the record, and the handle is cleared before the
    // invisible callbacks, so IsInScene is already false while they run.
    const bool wasVisible = IsVisibleInScene();
    if (Scene* scene = GetScenePtr())
        scene->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = kInvalidSceneHandle;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::SetBoundsDirty()
{
    m_BoundsDirty = true;
    if (IsInScene())
        if (Scene* scene = GetScenePtr())
            scene->SetDirtyAABB(m_SceneHandle);
}

void Renderer::TransformChanged()
{
    m_TransformDirty = true;
    SetBoundsDirty();
}

void Renderer::LayerChanged()
{
    if (IsInScene())
        GetScene().GetRendererNode(m_SceneHandle).layer = GetLayer();
}

int Renderer::GetLayer() const
{
    GameObject* go = GetGameObjectPtr();
    return go ? int(go->GetLayer()) : 0;
}

// Statically batched renderers, those with subset indices, draw with the batch root, others with
// their own transform. If the chosen one is missing, the shared identity transform is made on
// demand, so there is still something to refer to.
Transform& Renderer::GetTransformForRendering()
{
    if (m_SubsetIndices.empty())
    {
        if (Transform* own =
                static_cast<Transform*>(GetGameObject().QueryComponentExactClass(ClassID(Transform))))
            return *own;
    }
    else if (Transform* root = m_StaticBatchRoot.Get())
        return *root;
    CreateIdentityTransform();
    return *s_IdentityTransform;
}

// The order of steps matters: the world box is taken from the local box and the full matrix first,
// and only then is a scaled matrix replaced by its split form and a non-uniform scale moved into
// the local box.
void Renderer::UpdateTransformInfo()
{
    Transform& transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
    const bool transformWasDirty = m_TransformDirty;
    if (transformWasDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform.GetLocalToWorldMatrix(info.worldMatrix);
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();

    // With only the bounds dirty the stored matrix of a non-uniformly scaled renderer is the scale-free one;
    // its world bounds need the full matrix.
    if (!transformWasDirty && (info.transformType & kNonUniformScaleTransform))
    {
        Matrix4x4f full;
        transform.GetLocalToWorldMatrix(full);
        TransformAABB(info.localAABB, full, info.worldAABB);
    }
    else
        TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);

    if (info.transformType & (kUniformScaleTransform | kNonUniformScaleTransform))
    {
        Matrix4x4f scaleMatrix;
        float uniformScale = 1.0f;
        const int type = transform.GetWorldMatrixAndScale(info.worldMatrix, scaleMatrix, uniformScale);
        // A uniformScale of 2 stores 0.5.
        info.invScale = 1.0f / uniformScale;
        if (type & kNonUniformScaleTransform)
        {
            // The local box may already carry the scale from an earlier pass; rebuilding it first
            // keeps the scale from being applied twice. A half extent of 1 under a scale of 3
            // stays 3 on a second pass instead of becoming 9.
            UpdateLocalAABB();
            AABB scaled;
            TransformAABB(info.localAABB, scaleMatrix, scaled);
            info.localAABB = scaled;
        }
    }
}

void Renderer::RendererBecameVisible()
{
    m_IsVisibleInScene = true;
    if (m_CullingAnimation)
        m_CullingAnimation->SetVisibleFromRenderer(true);
    SendMessage(kOnBecameVisible);
}

void Renderer::RendererBecameInvisible()
{
    m_IsVisibleInScene = false;
    SendMessage(kOnBecameInvisible);
    if (m_CullingAnimation)
        m_CullingAnimation->CheckRendererVisibility();
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || count == GetMaterialCount())
        return;
    m_Materials.resize(size_t(count));
    FixSubsetIndices();
    SetBoundsDirty();
}

// Keeps the subset list the length of the material list. Added entries map to their own position:
// {4} with three materials becomes {4, 1, 2}. An empty list means no static batch and stays empty.
void Renderer::FixSubsetIndices()
{
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t previous = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    for (size_t i = previous; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = UInt32(i);
    SetBoundsDirty();
}

void Renderer::SetSubsetIndices(const IndexArray& indices)
{
    m_SubsetIndices = indices;
    FixSubsetIndices();
    // Whether the list is empty decides which transform GetTransformForRendering picks, so the
    // matrix is stale as well as the bounds.
    TransformChanged();
}

void Renderer::SetMaterial(int index, PPtr<Material> material)
{
    if (index < 0 || index >= GetMaterialCount())
        return;
    m_Materials[size_t(index)] = material;
}

Material* Renderer::GetInstantiatedMaterial(int index, bool quiet)
{
    Material* shared = index >= 0 && index < GetMaterialCount() ? m_Materials[size_t(index)].Get() : nullptr;
    Material* material = Material::GetInstantiatedMaterial(shared, GetInstanceID(), quiet);
    if (material != shared)
    {
        // Index 3 on a renderer with one material grows the array to four, since SetMaterial
        // ignores an index past the end.
        SetMaterialCount(std::max(GetMaterialCount(), index + 1));
        SetMaterial(index, PPtr<Material>(material));
    }
    return material;
}

void Renderer::SetLightmapTilingOffset(const Vector4f& st)
{
    if (st.x != m_LightmapST.x || st.y != m_LightmapST.y || st.z != m_LightmapST.z || st.w != m_LightmapST.w)
        m_LightmapST = st;
}

// Tries the anchor, then the caller's box, then the renderer's own world box if its numbers are
// finite; an infinite or NaN box gives the origin.
Vector3f Renderer::GetLightProbePosition(const AABB* bounds)
{
    if (Transform* anchor = m_LightProbeAnchor.Get())
        return anchor->GetPosition();
    if (bounds)
        return bounds->GetCenter();
    AABB world;
    GetWorldAABB(world);
    if (IsFiniteVector(world.GetCenter()) && IsFiniteVector(world.GetExtent()))
        return world.GetCenter();
    return Vector3f::zero;
}

void Renderer::CreateIdentityTransform()
{
    if (s_IdentityTransform)
        return;
    s_IdentityTransform = Object::Produce<Transform>();
    s_IdentityTransform->SetHideFlags(kHideAndDontSave);
    s_IdentityTransform->Reset();
}

void Renderer::DestroyIdentityTransform()
{
    if (!s_IdentityTransform)
        return;
    DestroySingleObject(s_IdentityTransform);
    s_IdentityTransform = nullptr;
}

Transform* Renderer::GetIdentityTransform()
{
    return s_IdentityTransform;
}

int Renderer::GetRenderingScaleMatrix(Matrix4x4f& scale)
{
    Matrix4x4f world;
    float uniformScale = 1.0f;
    return GetTransformForRendering().GetWorldMatrixAndScale(world, scale, uniformScale);
}
