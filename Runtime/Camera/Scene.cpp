/*
 * Keeps the level's renderers in parallel arrays indexed by SceneHandle, culls them for a camera
 * and tells them when they come into view or leave it. BeginCameraRender rebuilds the occlusion
 * data if that was requested, CullScene then refreshes dirty bounds, narrows the nodes by
 * occlusion or planes, layer and LOD, and offers the rest to a callback, and EndCameraRender
 * carries out removals that had to wait. With occlusion data loaded, the first handles equal the
 * kit's object indices, and removal, rebuild and culling all rely on that. Visibility bits collect
 * over the cameras until NotifyInvisible ages them.
 */
#include "Runtime/Camera/Scene.h"
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <new>

namespace
{
const char* const kSceneSource = "Runtime/Camera/VantleScene";
}

const char* const kRendererPPtrTypeName = "PPtr<Renderer>";
const char* const kOcclusionPortalPPtrTypeName = "PPtr<OcclusionPortal>";

IMPLEMENT_CLASS(Scene)
IMPLEMENT_OBJECT_SERIALIZE(Scene)

Scene::Scene(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

Scene::~Scene()
{
    ClearIntermediateRenderers();
    ReleaseOcclusionQuery();
    ReleaseOcclusionData();
    if (m_VisibilityBlock)
        ::operator delete(m_VisibilityBlock, std::align_val_t(16));
    bool hadRenderers = false;
    m_PreventAddRemoveRenderer = 0;
    // Slot 0 is removed until nothing is left. This ends because the occlusion data is already
    // released: with it, RemoveRendererAt would merely empty the static slots and the array would
    // not shrink.
    while (!m_RendererNodes.empty())
    {
        BaseRenderer* renderer = m_RendererNodes[0].renderer;
        RemoveRendererAt(0);
        if (renderer)
        {
            renderer->SetSceneHandle(kInvalidSceneHandle);
            hadRenderers = true;
        }
    }
    if (hadRenderers)
        LogMessage(
            "Scene is being destroyed while there are hidden renderers that are using it. This is likely an "
            "editor script creating objects with hideFlags and leaving them enabled.",
            0, kSceneSource, 66, kLogModeError);
    // Another scene may be registered by now, so the context is cleared just when it still points
    // here.
    if (GetManagerFromContext(ManagerContext::kScene) == this)
        SetManagerInContext(ManagerContext::kScene, nullptr);
}

Scene* GetScenePtr()
{
    return static_cast<Scene*>(GetManagerFromContext(ManagerContext::kScene));
}

Scene& GetScene()
{
    return *GetScenePtr();
}

void Scene::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Only requests the rebuild, which BeginCameraRender carries out, because it renumbers handles
    // and needs the renderers to be in the scene.
    m_RequestStaticPVSRebuild = true;
}

void Scene::SetPVSData(const dynamic_array<UInt8>& data)
{
    // The query works on the data it was made over; until the next rebuild culling uses planes.
    ReleaseOcclusionQuery();
    // The old kit data goes before the bytes it was loaded from are replaced. Empty input leaves
    // the scene without occlusion, and this method doesn't request the rebuild itself.
    ReleaseOcclusionData();
    m_PVSData.assign(data.begin(), data.end());
    if (m_PVSData.empty())
        return;
    m_OcclusionData = OcclusionKit::LoadData(m_PVSData.data(), m_PVSData.size());
    if (m_OcclusionData == nullptr)
        LogMessage("The level's occlusion data (" + std::to_string(m_PVSData.size()) +
                       " bytes) is not valid: its cameras cull by their planes only.",
                   0, kSceneSource, 0, kLogModeWarning);
}

void Scene::ReleaseOcclusionData()
{
    if (m_OcclusionData)
        OcclusionKit::ReleaseData(m_OcclusionData);
    m_OcclusionData = nullptr;
}

// Also the number of leading slots reserved for the kit's objects once InitializeOcclusion has
// sorted the nodes; 0 without data.
int Scene::GetStaticObjectCount() const
{
    return m_OcclusionData ? OcclusionKit::GetObjectCount(m_OcclusionData) : 0;
}

SceneHandle Scene::AddRenderer(BaseRenderer& renderer)
{
    // Adding is refused, not queued, while the arrays are locked; the invalid handle tells the
    // caller so.
    if (m_PreventAddRemoveRenderer > 0)
        return kInvalidSceneHandle;
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    return AddRendererNode(&renderer, renderer.GetLayer(), bounds);
}

// The three arrays must grow together, as one handle indexes them all; with 5 nodes present the
// new one gets handle 5. A null renderer makes a placeholder, which InitializeOcclusion uses for
// kit objects without one.
SceneHandle Scene::AddRendererNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_RendererNodes.push_back(node);
    m_BoundingBoxes.push_back(bounds);
    m_VisibilityBits.push_back(0);
    return SceneHandle(m_RendererNodes.size() - 1);
}

BaseRenderer* Scene::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || handle >= GetNumRenderers())
    {
        LogMessage("Invalid SceneHandle", 0, kSceneSource, 303, kLogModeError);
        return nullptr;
    }
    BaseRenderer* renderer = m_RendererNodes[handle].renderer;
    if (m_PreventAddRemoveRenderer > 0)
    {
        // While locked, the arrays keep their size because someone is iterating over them. The
        // mark hides the node from culling at once, and EndCameraRender takes it out later.
        m_PendingRemoval.push_back(handle);
        m_RendererNodes[handle].pendingRemoval = 1;
        return renderer;
    }
    RemoveRendererAt(handle);
    return renderer;
}

void Scene::RemoveRendererAt(SceneHandle handle)
{
    // A static slot is emptied but stays in place, since moving another node into it would break
    // the match between handles and kit indices.
    if (m_OcclusionData && handle < GetStaticObjectCount())
    {
        m_VisibilityBits[handle] = 0;
        m_RendererNodes[handle].renderer = nullptr;
        m_RendererNodes[handle].dirtyAABB = 0;
        return;
    }
    const SceneHandle last = SceneHandle(m_RendererNodes.size() - 1);
    // A last node with a renderer moves into the freed slot, which keeps the arrays dense without
    // shifting the rest. Its renderer must learn the new handle, so handles stored elsewhere can
    // go stale at any removal.
    if (handle != last && m_RendererNodes[last].renderer)
    {
        m_RendererNodes[handle] = m_RendererNodes[last];
        m_BoundingBoxes[handle] = m_BoundingBoxes[last];
        m_VisibilityBits[handle] = m_VisibilityBits[last] != 0 ? 1 : 0;
        // The dirty list still holds the node's old index, so the new one is added.
        // RecalculateDirtyBounds drops the old entry as past the end, or by its flag if the slot
        // is in use again.
        if (m_RendererNodes[handle].dirtyAABB)
            m_DirtyAABBList.push_back(handle);
        m_RendererNodes[handle].renderer->SetSceneHandle(handle);
    }
    m_RendererNodes.pop_back();
    m_BoundingBoxes.pop_back();
    m_VisibilityBits.pop_back();
}

void Scene::SetDirtyAABB(SceneHandle handle)
{
    SceneNode& node = m_RendererNodes[handle];
    // The flag keeps a renderer that moves several times between two cullings from filling the
    // list.
    if (node.dirtyAABB)
        return;
    node.dirtyAABB = 1;
    m_DirtyAABBList.push_back(handle);
}

void Scene::SetRendererAABB(SceneHandle handle, const AABB& bounds)
{
    m_BoundingBoxes[handle] = bounds;
    // The handle may stay on the dirty list; with the flag cleared, RecalculateDirtyBounds passes
    // over it and these bounds stand.
    m_RendererNodes[handle].dirtyAABB = 0;
}

void Scene::AddAnimation(Animation& animation)
{
    m_Animations.push_back({&animation, false});
}

void Scene::RemoveAnimation(Animation& animation)
{
    auto it = std::find_if(m_Animations.begin(), m_Animations.end(),
                           [&](const AnimationEntry& e) { return e.animation == &animation; });
    if (it != m_Animations.end())
        m_Animations.erase(it);
}

void Scene::RecalculateDirtyBounds()
{
    const SceneHandle count = GetNumRenderers();
    for (SceneHandle handle : m_DirtyAABBList)
    {
        // Entries can be stale: removals may have shortened the array, and SetRendererAABB clears
        // the flag but not the entry. Both kinds are skipped.
        if (handle >= count)
            continue;
        SceneNode& node = m_RendererNodes[handle];
        if (!node.dirtyAABB)
            continue;
        if (node.renderer)
            node.renderer->GetWorldAABB(m_BoundingBoxes[handle]);
        node.dirtyAABB = 0;
    }
    m_DirtyAABBList.clear();
}

bool Scene::IsAABBVisible(const CullingParameters& parameters, const AABB& bounds) const
{
    // The pointer is set from CullWithOcclusion until the end of CullScene; in that span the kit
    // answers, otherwise the planes do. The kit wants corners, so centre 5 with extent 2 becomes 3
    // to 7.
    if (parameters.occlusionVisibility)
    {
        const Vector3f mn = bounds.m_Center - bounds.m_Extent;
        const Vector3f mx = bounds.m_Center + bounds.m_Extent;
        const float boxMin[3] = {mn.x, mn.y, mn.z};
        const float boxMax[3] = {mx.x, mx.y, mx.z};
        return OcclusionKit::IsBoundsVisible(
            static_cast<const OcclusionKit::Visibility*>(parameters.occlusionVisibility), boxMin, boxMax);
    }
    return IntersectAABBPlaneBounds(bounds, parameters.cullingPlanes, parameters.cullingPlaneCount);
}

bool Scene::IsLayerDistanceCulled(int layer, const AABB& bounds, const CullingParameters& parameters)
{
    if (parameters.layerCull == kLayerCullPlanar)
    {
        // In planar mode the layer's value replaces the distance term of plane 5, so it must be a
        // plane distance and not a length measured from the camera.
        Plane farPlane = parameters.cullingPlanes[5];
        farPlane.distance = parameters.layerCullDistances[layer];
        return !IntersectAABBPlaneBounds(bounds, &farPlane, 1);
    }
    if (parameters.layerCull == kLayerCullSpherical)
    {
        const float d = parameters.layerCullDistances[layer];
        // A distance of 0 means no limit for the layer. The test takes the centre of the bounds
        // and ignores their size: at distance 10, a centre 11 away gives 121 > 100 and is culled,
        // while one exactly 10 away stays.
        if (d == 0.0f)
            return false;
        return SqrMagnitude(bounds.m_Center - parameters.position) > d * d;
    }
    return false;
}

bool Scene::IsNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters)
{
    // The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. Layer 3 tests mask bit 8.
    if (node.layer < 0 || node.layer >= 32 || (parameters.cullingMask & (1u << node.layer)) == 0)
        return false;
    if (node.renderer == nullptr || node.pendingRemoval)
        return false;
    // A mask of 0 means the node takes no part in LOD selection. Otherwise one of its bits must be
    // among the active ones of its group, and without any LOD masks the node is hidden.
    if (node.lodIndexMask != 0 &&
        (parameters.lodMasks == nullptr || (parameters.lodMasks[node.lodGroup] & node.lodIndexMask) == 0))
        return false;
    return !IsLayerDistanceCulled(node.layer, bounds, parameters);
}

namespace
{
// Index buffers of one culling: on the stack while small, else 16-byte aligned on the heap.
class IndexBuffer
{
public:
    explicit IndexBuffer(int count)
    {
        // The local array has 496 * 4 = 1984 bytes, so up to 492 indices stay on the stack (1968 +
        // 15 = 1983), and 493 go to the heap.
        if (size_t(count) * 4 + 15 < sizeof(m_Local))
            m_Data = m_Local;
        else
        {
            m_Heap = static_cast<int*>(::operator new(size_t(count) * 4 + 16, std::align_val_t(16)));
            m_Data = m_Heap;
        }
    }
    ~IndexBuffer()
    {
        if (m_Heap)
            ::operator delete(m_Heap, std::align_val_t(16));
    }
    // A copy would point into the other object's local array or free its heap block a second time.
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;
    int* Get() { return m_Data; }

private:
    int m_Local[496];
    int* m_Heap = nullptr;
    int* m_Data = nullptr;
};
} // namespace

// Needs an existing query and room in kept for every renderer. Static handles come from the kit's
// query, while the later, dynamic ones are tested one by one against the visibility that query
// produced.
void Scene::CullWithOcclusion(CullingParameters& parameters, int* kept, int& keptCount)
{
    const int count = GetNumRenderers();
    const int statics = std::min(GetStaticObjectCount(), count);
    IndexBuffer listed(count);
    OcclusionKit::IndexList list = OcclusionKit::MakeIndexList(listed.Get(), statics);

    OcclusionKit::Camera camera;
    if (parameters.cullingPlaneCount > 6)
    {
        // Just the planes past the first six are handed over, as the camera is set up from the
        // clip matrix. With 8 planes, planes 6 and 7 become extra 0 and 1.
        float extra[kMaxCullingPlanes - 6][4];
        for (int i = 6; i < parameters.cullingPlaneCount; ++i)
        {
            const Plane& p = parameters.cullingPlanes[i];
            extra[i - 6][0] = p.normal.x;
            extra[i - 6][1] = p.normal.y;
            extra[i - 6][2] = p.normal.z;
            extra[i - 6][3] = p.distance;
        }
        OcclusionKit::SetExtraPlanes(camera, extra, parameters.cullingPlaneCount - 6);
    }
    const float position[3] = {parameters.position.x, parameters.position.y, parameters.position.z};
    OcclusionKit::SetupCamera(camera, parameters.worldToClipMatrix.GetPtr(), position, 0, 0);

    // The visibility answers bounds tests for this camera until the scene's culling ends.
    if (m_VisibilityBlock == nullptr)
        m_VisibilityBlock = ::operator new(OcclusionKit::kVisibilityBlockSize, std::align_val_t(16));
    OcclusionKit::Visibility* visibility = OcclusionKit::ConstructVisibility(m_VisibilityBlock);
    OcclusionKit::SetOutput(m_OcclusionQuery, visibility);
    // From here on IsAABBVisible asks this visibility, which the animations and intermediate
    // renderers culled later in CullScene use too.
    parameters.occlusionVisibility = visibility;
    OcclusionKit::QueryVisibleObjects(m_OcclusionQuery, m_QueryMode, list, nullptr, camera);
    // The visibility is gone after this culling while the query lives on, so the query must not
    // keep pointing at it.
    OcclusionKit::SetOutput(m_OcclusionQuery, nullptr);

    const bool resultIsFinal = OcclusionKit::IsResultFinal(m_OcclusionQuery);
    const AABB* bounds = m_BoundingBoxes.data();
    for (int i = 0; i < list.count; ++i)
    {
        const int handle = list.entries[i];
        if (handle < 0 || handle >= statics)
            continue;
        // When the kit's result isn't final, its list holds candidates that still have to pass the
        // plane test.
        if (resultIsFinal ||
            IntersectAABBPlaneBounds(bounds[handle], parameters.cullingPlanes, parameters.cullingPlaneCount))
            kept[keptCount++] = handle;
    }
    for (int handle = statics; handle < count; ++handle)
        if (IsAABBVisible(parameters, bounds[handle]))
            kept[keptCount++] = handle;
}

// Filters one index buffer in place through three steps. The write position never overtakes the
// read position, so 0, 2, 5 with 2 rejected simply becomes 0, 5.
void Scene::CullRenderers(CullingParameters& parameters, SceneCullCallback* callback, void* userData)
{
    const int count = GetNumRenderers();
    IndexBuffer indices(count);
    int* kept = indices.Get();
    int keptCount = 0;
    RecalculateDirtyBounds();
    // These pointers are taken after the bounds are refreshed and used until the end, so the
    // callback must not add or remove renderers, which could move the arrays.
    const SceneNode* nodes = m_RendererNodes.data();
    const AABB* bounds = m_BoundingBoxes.data();
    if (m_OcclusionQuery && parameters.useOcclusionCulling)
        CullWithOcclusion(parameters, kept, keptCount);
    else
        for (int i = 0; i < count; ++i)
            if (IntersectAABBPlaneBounds(bounds[i], parameters.cullingPlanes, parameters.cullingPlaneCount))
                kept[keptCount++] = i;
    int visible = 0;
    for (int k = 0; k < keptCount; ++k)
        if (IsNodeVisible(nodes[kept[k]], bounds[kept[k]], parameters))
            kept[visible++] = kept[k];
    int accepted = 0;
    for (int k = 0; k < visible; ++k)
        if (callback(userData, nodes[kept[k]], bounds[kept[k]]))
            kept[accepted++] = kept[k];
    UInt8* visibility = m_VisibilityBits.data();
    // Only nodes the callback accepted count as seen. The bit is or-ed in, so the marks of earlier
    // cameras and the previous frame survive.
    for (int k = 0; k < accepted; ++k)
        visibility[kept[k]] |= kVisibleCurrentFrame;
}

void Scene::CullAnimations(const CullingParameters& parameters)
{
    for (AnimationEntry& entry : m_Animations)
    {
        // One camera that sees the animation is enough until BeginCameraRender resets the mark, so
        // later cullings skip it. An animation without a game object is treated as layer 0.
        if (entry.seen)
            continue;
        GameObject* go = entry.animation->GetGameObjectPtr();
        const int layer = go ? int(go->GetLayer()) : 0;
        if ((parameters.cullingMask & (1u << layer)) == 0)
            continue;
        const AABB bounds = entry.animation->GetCullingBounds();
        if (IsAABBVisible(parameters, bounds) && !IsLayerDistanceCulled(layer, bounds, parameters))
        {
            entry.animation->SetVisibleFromScene(true);
            entry.seen = true;
        }
    }
}

void Scene::CullIntermediateRenderers(const std::vector<IntermediateRenderer*>& list,
                                      const CullingParameters& parameters, SceneCullCallback* callback,
                                      void* userData)
{
    // These carry their own node and bounds and have no handle, so no visibility bits are set, no
    // notices follow, and the callback's answer is ignored.
    for (IntermediateRenderer* renderer : list)
        if (IsAABBVisible(parameters, renderer->bounds) &&
            IsNodeVisible(renderer->node, renderer->bounds, parameters))
            callback(userData, renderer->node, renderer->bounds);
}

void Scene::CullScene(CullingParameters& parameters, SceneCullCallback* callback, void* userData,
                      std::vector<IntermediateRenderer*>* cameraIntermediate)
{
    // The LOD masks must exist before the renderers are culled, as IsNodeVisible reads them.
    // CullRenderers in turn precedes the other two steps because it prepares the occlusion
    // visibility they test against.
    parameters.lodMasks = GetLODManager().ComputeLODMasks(parameters);
    CullRenderers(parameters, callback, userData);
    CullAnimations(parameters);
    CullIntermediateRenderers(m_IntermediateRenderers, parameters, callback, userData);
    if (cameraIntermediate)
        CullIntermediateRenderers(*cameraIntermediate, parameters, callback, userData);
    if (m_VisibilityBlock)
    {
        ::operator delete(m_VisibilityBlock, std::align_val_t(16));
        m_VisibilityBlock = nullptr;
    }
    parameters.lodMasks = nullptr;
    // Pointed into the block just freed; cleared so that later bounds tests with these parameters
    // go back to the planes.
    parameters.occlusionVisibility = nullptr;
    NotifyVisible();
}

void Scene::NotifyVisible()
{
    // Handlers may try to add or remove renderers; with the lock on, the arrays keep their size
    // during the loop and removals are queued.
    SetPreventAddRemoveRenderer(true);
    const int count = GetNumRenderers();
    for (int i = 0; i < count; ++i)
    {
        // The bits must equal the current-frame mark alone. A renderer also seen in the previous
        // frame has another bit set and gets no notice, and the sent bit below stops a second
        // camera from repeating it.
        if (m_VisibilityBits[i] != kVisibleCurrentFrame)
            continue;
        m_VisibilityBits[i] |= kBecameVisibleSent;
        if (m_RendererNodes[i].renderer)
            m_RendererNodes[i].renderer->RendererBecameVisible();
    }
    SetPreventAddRemoveRenderer(false);
}

void Scene::NotifyInvisible()
{
    // A notice handler may remove renderers: each one is looked up again, so no removed node is told.
    const int count = GetNumRenderers();
    for (int i = 0; i < count && i < GetNumRenderers(); ++i)
    {
        // Just the previous-frame mark left means the renderer was seen last frame and by no
        // camera since.
        if (m_VisibilityBits[i] != kVisiblePreviousFrame)
            continue;
        m_VisibilityBits[i] = 0;
        if (BaseRenderer* renderer = m_RendererNodes[i].renderer)
            renderer->RendererBecameInvisible();
    }
    // Doubling turns the current mark into the previous one and drops the rest, so this method
    // belongs once between two frames. A node seen now and by no camera afterwards gets its
    // invisible notice at the next call.
    for (UInt8& bits : m_VisibilityBits)
        bits = UInt8((bits & kVisibleCurrentFrame) * 2);
}

void Scene::ClearVisibility()
{
    // No notices are sent, and a renderer seen afterwards is told again that it became visible.
    std::fill(m_VisibilityBits.begin(), m_VisibilityBits.end(), UInt8(0));
}

void Scene::SetPreventAddRemoveRenderer(bool prevent)
{
    // A counter, so locks may nest; each call with true needs a matching one with false.
    m_PreventAddRemoveRenderer += prevent ? 1 : -1;
}

void Scene::BeginCameraRender()
{
    // The rebuild moves nodes to new handles, so it happens here, before the camera is culled.
    if (m_RequestStaticPVSRebuild)
    {
        m_RequestStaticPVSRebuild = false;
        InitializeOcclusion();
    }
    for (AnimationEntry& entry : m_Animations)
    {
        // Reports the outcome of the cullings since the last call: animations that none of them
        // saw are switched to invisible, and the marks start afresh for the next ones.
        if (!entry.seen)
            entry.animation->SetVisibleFromScene(false);
        entry.seen = false;
    }
}

void Scene::EndCameraRender()
{
    if (m_PendingRemoval.empty())
        return;
    std::sort(m_PendingRemoval.begin(), m_PendingRemoval.end());
    dynamic_array<SceneHandle> pending;
    pending.swap(m_PendingRemoval);
    // Goes from the highest handle down, because a removal moves the last node into the gap. With
    // 6 nodes and 2 and 5 pending, 5 is popped and node 4 then fills slot 2; going upwards, 5
    // would first move into slot 2 and escape removal.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (*it < GetNumRenderers())
            RemoveRendererAt(*it);
}

void Scene::ReleaseOcclusionQuery()
{
    // The query goes first, because it lives in m_QueryBlock and refers to the gate view, which in
    // turn refers to m_GateState.
    if (m_OcclusionQuery)
        OcclusionKit::DestroyQuery(m_OcclusionQuery);
    m_OcclusionQuery = nullptr;
    delete[] m_QueryBlock;
    m_QueryBlock = nullptr;
    delete m_GateView;
    m_GateView = nullptr;
    m_GateState.clear();
}

void Scene::CleanupOcclusion()
{
    ReleaseOcclusionQuery();
    for (SceneNode& node : m_RendererNodes)
        node.occlusionIndex = -1;
    OcclusionKit::Data* data = m_OcclusionData;
    // Hiding the data makes RemoveRendererAt treat every slot as dynamic, so the empty
    // placeholders are really taken out. With the data in place they would merely be emptied again
    // and the loop would not end.
    m_OcclusionData = nullptr;
    for (int i = 0; i < GetNumRenderers();)
    {
        // The index stays put after a removal, since another node may have moved into this slot.
        if (m_RendererNodes[i].renderer == nullptr && !m_RendererNodes[i].pendingRemoval)
            RemoveRendererAt(i);
        else
            ++i;
    }
    m_OcclusionData = data;
}

void Scene::InitializeOcclusion()
{
    RecalculateDirtyBounds();
    CleanupOcclusion();
    if (m_OcclusionData == nullptr)
        return;

    // Every kit object gets the node it must move to: its renderer's, or an empty one when the renderer
    // is missing, so the kit's object indices stay the handles.
    const int objects = OcclusionKit::GetObjectCount(m_OcclusionData);
    for (int i = 0; i < objects; ++i)
    {
        const int user = OcclusionKit::GetObjectUserIndex(m_OcclusionData, i);
        if (user < 0 || user >= int(m_PVSObjectsArray.size()))
            continue;
        BaseRenderer* renderer = nullptr;
        Object* object = PPtr<Object>(m_PVSObjectsArray[size_t(user)].instanceID).Get();
        if (object && Object::IsDerivedFromClassID(object->GetClassID(), 25))
            renderer = dynamic_cast<BaseRenderer*>(object);
        SceneHandle handle = renderer ? renderer->GetSceneHandle() : kInvalidSceneHandle;
        // A renderer that isn't in this scene, or was already claimed by an earlier kit object,
        // can't take the slot, so a placeholder is added and no two nodes share an index.
        if (handle < 0 || handle >= GetNumRenderers() || m_RendererNodes[handle].renderer != renderer ||
            m_RendererNodes[handle].occlusionIndex != -1)
            handle = AddRendererNode(nullptr, 0, AABB(Vector3f::zero, Vector3f::zero));
        m_RendererNodes[handle].occlusionIndex = i;
    }

    // Sorts in place by following cycles: each swap brings one node to its final slot t, and slot
    // s is looked at again until its node belongs there or has no index. Indices 2, 0, 1 become 1,
    // 0, 2 and then 0, 1, 2.
    for (int s = 0; s < GetNumRenderers(); ++s)
    {
        for (;;)
        {
            const int t = m_RendererNodes[s].occlusionIndex;
            // An object whose user index is out of range has no node, so a later index may be past the end.
            if (t == -1 || t == s || t >= GetNumRenderers())
                break;
            std::swap(m_RendererNodes[s], m_RendererNodes[t]);
            std::swap(m_BoundingBoxes[s], m_BoundingBoxes[t]);
            std::swap(m_VisibilityBits[s], m_VisibilityBits[t]);
            if (m_RendererNodes[s].renderer)
                m_RendererNodes[s].renderer->SetSceneHandle(s);
            if (m_RendererNodes[t].renderer)
                m_RendererNodes[t].renderer->SetSceneHandle(t);
        }
    }
    // A node still on the dirty list moved with its flag; the list is re-filled from the flags.
    m_DirtyAABBList.clear();
    for (int s = 0; s < GetNumRenderers(); ++s)
    {
        // The index served the sorting alone; from here the handle itself is the kit index.
        m_RendererNodes[s].occlusionIndex = -1;
        if (m_RendererNodes[s].dirtyAABB)
            m_DirtyAABBList.push_back(s);
    }

    m_QueryBlock = new UInt8[OcclusionKit::kQueryBlockSize];
    // Created after the nodes are in kit order, because an existing query is what makes
    // CullRenderers read kit indices as handles.
    m_OcclusionQuery = OcclusionKit::CreateQuery(m_QueryBlock, m_OcclusionData);

    const int gates = OcclusionKit::GetGateCount(m_OcclusionData);
    if (gates > 0 && !m_PVSPortalsArray.empty())
    {
        // The size is in bytes and the state in 4-byte words, hence the division. The view points
        // into this array, so it must not be resized while the view exists.
        m_GateState.assign(OcclusionKit::GetGateStateSize(m_OcclusionData) / 4, 0u);
        m_GateView = new OcclusionKit::GateStateView(OcclusionKit::MakeGateStateView(m_GateState.data(), gates));
        OcclusionKit::SetGateState(m_OcclusionQuery, m_GateView);
        // No portal class is registered, so no entry resolves and every gate stays closed.
    }
}

// The scene owns the renderers on this list and deletes them; the per-camera lists given to
// CullScene are not touched.
void Scene::ClearIntermediateRenderers()
{
    for (IntermediateRenderer* renderer : m_IntermediateRenderers)
        delete renderer;
    m_IntermediateRenderers.clear();
}
