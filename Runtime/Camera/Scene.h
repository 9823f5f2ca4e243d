/*
 * Holds the level's renderers in arrays that share one index, the SceneHandle, and declares the
 * culling passes over them. Handles come from the add calls and then serve as plain array
 * subscripts in the inline getters. Renderers that last one frame stay outside those arrays, in a
 * list of pointers. The serialized state is the occlusion bytes, the query mode and two reference
 * lists, which Transfer moves at the bottom of the header.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <vector>

class Animation;
namespace OcclusionKit
{
// Declared only, so this header can hold pointers to the kit's types; code that frees or reads
// them needs the full definitions.
struct Data;
struct Query;
struct GateStateView;
}

// A reference by instance ID serialized under a fixed type name ("PPtr<Renderer>", ...), for classes
// that live above this library.
template <const char* const* TypeName> struct NamedObjectRef
{
    SInt32 instanceID = 0;
    // The template argument is the address of a pointer, because a string literal cannot be one.
    // The text is looked up at the call.
    static const char* GetTypeString() { return *TypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(instanceID);
    }
    // Only the ID is compared. The type name is part of the C++ type, so a RendererRef cannot be
    // compared with an OcclusionPortalRef by mistake.
    bool operator==(const NamedObjectRef& o) const { return instanceID == o.instanceID; }
};
// A const at namespace scope is private to its source file by default. With extern there is one
// address for the whole program, so RendererRef is the same type everywhere.
extern const char* const kRendererPPtrTypeName;
extern const char* const kOcclusionPortalPPtrTypeName;
typedef NamedObjectRef<&kRendererPPtrTypeName> RendererRef;
typedef NamedObjectRef<&kOcclusionPortalPPtrTypeName> OcclusionPortalRef;

// A renderer that lives for one frame; the scene and the cameras keep lists of them.
class IntermediateRenderer
{
public:
    virtual ~IntermediateRenderer() {}
    // From the "IntermediateRenderer" pool (Runtime/Camera/ImageFilters).
    static void* operator new(size_t size);
    // Must stay paired with operator new above: memory taken from the pool has to go back to it.
    // The virtual destructor makes a delete through a base pointer work for derived classes too.
    static void operator delete(void* p);
    SceneNode node;
    AABB bounds;
};

// The level's registry of everything a camera can see: one node, world bounds and visibility byte per
// registered renderer, in parallel arrays that culling walks by index.
class Scene : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(Scene, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(Scene)

public:
    Scene(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    SceneHandle AddRenderer(BaseRenderer& renderer);
    SceneHandle AddRendererNode(BaseRenderer* renderer, int layer, const AABB& bounds);
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    void SetDirtyAABB(SceneHandle handle);
    void SetRendererAABB(SceneHandle handle, const AABB& bounds);
    // The handle is not range checked. The reference points into the array, so do not keep it
    // across an add, which can move the storage.
    SceneNode& GetRendererNode(SceneHandle handle) { return m_RendererNodes[handle]; }
    const AABB& GetRendererAABB(SceneHandle handle) const { return m_BoundingBoxes[handle]; }
    int GetNumRenderers() const { return int(m_RendererNodes.size()); }
    // A mask, so test single bits: 3 means visible in this frame and the previous one, while 2 is
    // nonzero yet means the previous frame only.
    UInt8 GetVisibility(SceneHandle handle) const { return m_VisibilityBits[handle]; }
    bool IsPreventingAddRemove() const { return m_PreventAddRemoveRenderer > 0; }

    void AddAnimation(Animation& animation);
    void RemoveAnimation(Animation& animation);

    void NotifyInvisible();
    void ClearVisibility();
    void BeginCameraRender();
    void EndCameraRender();
    void CullScene(CullingParameters& parameters, SceneCullCallback* callback, void* userData,
                   std::vector<IntermediateRenderer*>* cameraIntermediate);
    void CullRenderers(CullingParameters& parameters, SceneCullCallback* callback, void* userData);
    void SetPreventAddRemoveRenderer(bool prevent);
    void AddIntermediateRenderer(IntermediateRenderer* renderer)
    {
        m_IntermediateRenderers.push_back(renderer);
    }
    void ClearIntermediateRenderers();

    bool IsAABBVisible(const CullingParameters& parameters, const AABB& bounds) const;
    static bool IsLayerDistanceCulled(int layer, const AABB& bounds, const CullingParameters& parameters);
    static bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters);

    // Can be false while m_PVSData is not empty, since bytes the kit does not recognise are still
    // kept.
    bool HasOcclusionData() const { return m_OcclusionData != nullptr; }
    bool HasOcclusionQuery() const { return m_OcclusionQuery != nullptr; }
    int GetStaticRendererCount() const { return GetStaticObjectCount(); }
    const dynamic_array<UInt8>& GetPVSData() const { return m_PVSData; }
    void SetPVSData(const dynamic_array<UInt8>& data);
    std::vector<RendererRef>& GetPVSObjectsArray() { return m_PVSObjectsArray; }
    int GetQueryMode() const { return m_QueryMode; }

protected:
    ~Scene() override;

private:
    void RecalculateDirtyBounds();
    void NotifyVisible();
    void InitializeOcclusion();
    void CleanupOcclusion();
    void ReleaseOcclusionData();
    void ReleaseOcclusionQuery();
    // The kept pointer carries no capacity, so the caller has to provide enough room.
    void CullWithOcclusion(CullingParameters& parameters, int* kept, int& keptCount);
    void CullAnimations(const CullingParameters& parameters);
    void CullIntermediateRenderers(const std::vector<IntermediateRenderer*>& list,
                                   const CullingParameters& parameters, SceneCullCallback* callback,
                                   void* userData);
    int GetStaticObjectCount() const;
    void RemoveRendererAt(SceneHandle handle);

    struct AnimationEntry
    {
        Animation* animation;
        bool seen;
    };

    std::vector<IntermediateRenderer*> m_IntermediateRenderers;
    dynamic_array<SceneHandle> m_PendingRemoval;
    std::vector<RendererRef> m_PVSObjectsArray;
    std::vector<OcclusionPortalRef> m_PVSPortalsArray;
    // Element 5 here, in m_BoundingBoxes and in m_VisibilityBits describes the same renderer, so
    // any insertion, removal or move must be made in all three.
    dynamic_array<SceneNode> m_RendererNodes;
    dynamic_array<AABB> m_BoundingBoxes;
    dynamic_array<UInt8> m_VisibilityBits;
    // Entries are indices, so they mean something only while the node keeps its place in the
    // arrays.
    dynamic_array<SceneHandle> m_DirtyAABBList;
    std::vector<AnimationEntry> m_Animations;
    OcclusionKit::Query* m_OcclusionQuery = nullptr;
    UInt8* m_QueryBlock = nullptr;
    void* m_VisibilityBlock = nullptr; // lives for one CullScene
    dynamic_array<UInt32> m_GateState;
    OcclusionKit::GateStateView* m_GateView = nullptr;
    OcclusionKit::Data* m_OcclusionData = nullptr;
    // The level's bytes as read: a kit that does not recognise them leaves them to be written back as they
    // were.
    dynamic_array<UInt8> m_PVSData;
    int m_QueryMode = 1;
    int m_PreventAddRemoveRenderer = 0;
    bool m_RequestStaticPVSRebuild = false;
};

template <class TransferFunction> void Scene::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A pass that remaps references needs only the two lists below. Skipping the rest also keeps
    // it from calling SetPVSData.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        if constexpr (TransferFunction::IsReading())
        {
            // Read into a local so that the new bytes enter through SetPVSData. This runs before
            // the query mode and both lists are read, so SetPVSData cannot count on their loaded
            // values, and the local is gone after the block.
            dynamic_array<UInt8> data;
            transfer.Transfer(data, "m_PVSData");
            SetPVSData(data);
        }
        else
            transfer.Transfer(m_PVSData, "m_PVSData");
        transfer.Transfer(m_QueryMode, "m_QueryMode");
    }
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

Scene& GetScene();
// The pointer form can express that there is no scene; the reference form cannot.
Scene* GetScenePtr();
void RegisterClass_Scene();
