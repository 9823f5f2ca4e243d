/*
 * Declares the animation component together with the records that link clip curves to the values
 * they drive. Clips listed on the component become AnimationState objects on first use, and
 * playback methods act on those states by name or by reference. An update advances them and blends
 * the result through the bound curves, whose material kinds refer to a separate table of material
 * targets. Scene and renderer callbacks report visibility, which governs whether the component is
 * updated in a running game.
 */
#pragma once

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/GameCode/Behaviour.h"
#include <vector>

class Transform;
class GameObject;

// A property a clip curve drives, resolved to the address blending writes.
struct BoundCurve
{
    enum
    {
        kUnbound = 0,
        kFloat = 1,
        kLocalRotation = 2,
        kLocalPosition = 3,
        kLocalScale = 4,
        kBool = 5,
        kMaterialFloat = 6,
        kMaterialColorComponent = 7,
        kMaterialTextureRotation = 8,
        kMaterialTextureScaleOffset = 9,
    };
    void* target = nullptr; // address, or for material kinds the index of a material target
    // Packs three values: bits 0 to 3 hold the kind, bits 4 to 23 the property id and bits 28 to
    // 31 the component. For example, 0x20000457 reads as kind 7, property id 69 and component 2.
    UInt32 boundType = kUnbound;
    UInt32 stateMask = 0;
    Object* targetObject = nullptr;
    // A script field: target holds the field's offset into the component's managed instance.
    bool scriptField = false;

    int GetKind() const { return int(boundType & 0xF); }
    int GetPropertyID() const { return int((boundType >> 4) & 0xFFFFF); }
    // The shift is done on an unsigned value, so the result stays within 0 to 15 even when the top
    // bit is set.
    int GetComponent() const { return int(boundType >> 28); }
};

// Material curves refer to these entries by index through BoundCurve::target, so reordering the
// table would redirect existing curves.
struct MaterialTarget
{
    int materialIndex = 0;
    Component* renderer = nullptr;
};

// Plays clips on its game object and the hierarchy below it.
class Animation : public Behaviour
{
    REGISTER_DERIVED_CLASS(Animation, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Animation)

public:
    enum
    {
        kNoCulling = 0,
        kByRenderers = 1,
        kByClipBounds = 2,
        kByUserBounds = 3,
    };
    // Cross-fades test the kStopAllLayers bit, and its absence means same layer. kQueuedPlay is
    // compared as a whole value by Play and PlayState, so it is not meant to be combined with the
    // other flag.
    enum
    {
        kStopSameLayer = 0,
        kQueuedPlay = 1,
        kStopAllLayers = 4,
    };
    enum
    {
        kQueueAfterOthers = 0,
        kQueueImmediately = 1,
    };
    enum
    {
        // Fixes the size of m_ActiveStates and equals the number of bits in BoundCurve::stateMask.
        kMaxActiveStates = 32,
    };

    // A cross-fade waiting for other states to run out. The state is a clone owned by m_States,
    // and DeleteState drops the entry if that clone is deleted first.
    struct QueuedAnimation
    {
        int playMode;
        int queueMode;
        float fadeLength;
        AnimationState* state;
    };

    typedef std::vector<AnimationState*, STLAllocator<AnimationState*>> States;
    typedef std::vector<PPtr<AnimationClip>> Clips;

    Animation(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    void FinishLoading(int mode) override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Playback.
    bool Play(const std::string& name, int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    AnimationState* QueueCrossFade(const std::string& name, float fadeLength, int queueMode, int playMode);
    bool PlayDefault(int playMode);
    void PlayState(AnimationState& state, int playMode);
    void CrossFadeState(AnimationState& state, float fadeLength, int playMode, bool stopQueued);
    void BlendState(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* QueueCrossFadeState(AnimationState& state, float fadeLength, int queueMode, int playMode);
    // The result is owned by this component and is deleted during an update once marked for
    // removal, so callers must not free it.
    AnimationState* CloneStateForQueue(AnimationState& state);
    void Stop();
    void Rewind();
    void RewindState(const std::string& name);
    bool IsPlaying();
    bool IsStatePlaying(const std::string& name);
    AnimationState* GetState(const std::string& name);
    void BuildAnimationStates();
    int GetStateCount()
    {
        BuildAnimationStates();
        return int(m_States.size());
    }
    // The index must be at least 0 and below GetStateCount. Sorting and deletion move states, so
    // an index does not identify a state across updates.
    AnimationState* GetStateAtIndex(int index)
    {
        BuildAnimationStates();
        return m_States[size_t(index)];
    }
    // Does not build states, so the list can be empty even when clips are assigned.
    States& GetStates() { return m_States; }

    // One update at the current game time.
    void UpdateAnimation(double time);
    // Applies the states at their present times and weights without advancing them.
    void SampleAndApply();
    void SyncLayer(int layer);

    // Bindings.
    void RebuildBindings();
    void ClearBindings();
    std::vector<BoundCurve>& GetBoundCurves() { return m_BoundCurves; }
    std::vector<MaterialTarget>& GetMaterialTargets() { return m_MaterialTargets; }
    std::vector<Transform*>& GetAnimatedTransforms() { return m_AnimatedTransforms; }
    UInt32 GetChangeMask() const { return m_ChangeMask; }

    // Blending.
    bool UpdateActiveStates();
    void BlendActiveStates();
    void BlendStates();
    void BlendAdditiveStates();
    void SendTransformChanged();
    static void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);

    // Culling.
    AABB GetCullingBounds();
    void SetVisibleFromScene(bool visible) { SetVisible(visible); }
    void SetVisibleFromRenderer(bool visible) { SetVisible(visible); }
    void CheckRendererVisibility();
    void RemoveContainedRenderer(Component& renderer);
    void RecomputeContainedRenderers();
    void RecomputeClipBounds();

    // Serialized settings.
    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    // Changes only which clip PlayDefault looks for; the clip must also be in the clip list to be
    // found there.
    void SetClip(AnimationClip* clip) { m_Animation = PPtr<AnimationClip>(clip); }
    Clips& GetClips() { return m_Animations; }
    // Used while states are being built, for clips whose own wrap mode is 0.
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    void SetAnimatePhysics(bool physics) { m_AnimatePhysics = physics; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    // Only stores the type. Renderer links and scene registration are set up by FinishLoading, and
    // renderer links also when states are built.
    void SetCullingType(int type) { m_CullingType = type; }
    int GetCullingType() const { return m_CullingType; }
    // The cast assigns just the AABB part of the ClipBounds member.
    void SetUserAABB(const AABB& bounds) { static_cast<AABB&>(m_UserAABB) = bounds; }
    bool IsVisible() const { return m_Visible; }
    std::vector<QueuedAnimation>& GetQueue() { return m_Queue; }
    std::vector<int>& GetSyncLayers() { return m_SyncLayers; }
    int GetActiveStateCount() const { return m_ActiveStateCount; }
    ListNode<Animation>& GetManagerNode() { return m_ManagerNode; }
    bool IsInManagerList() const { return m_ManagerNode.IsInList(); }

protected:
    // Protected, so outside code cannot delete a component directly or place one on the stack.
    ~Animation() override;

private:
    bool IsStateInList(const AnimationState& state) const;
    void LogNotFound(const std::string& name);
    void LogNotAttached(const AnimationState& state);
    void UpdateQueuedAnimations(bool& needsSampling);
    float QueuedRemainingTime(int layer, bool allLayers);
    void SortStates();
    void SetVisible(bool visible);
    void ReleaseContainedRenderers();
    void DeleteState(size_t index);
    void CalculateWeights(const UInt32* mask, int property, float* weights);
    void ApplyBlended(BoundCurve& bound, const float* values, int componentCount, Object*& lastFieldObject);
    void* ResolveTarget(BoundCurve& bound);

    int m_WrapMode;
    bool m_PlayAutomatically;
    bool m_AnimatePhysics;
    bool m_Visible;
    // RecomputeContainedRenderers can reset this serialized value to kNoCulling when another
    // animation already holds a renderer in the hierarchy.
    int m_CullingType;
    std::vector<Transform*> m_AnimatedTransforms;
    UInt32 m_ChangeMask;
    std::vector<Component*> m_ContainedRenderers;
    std::vector<BoundCurve> m_BoundCurves;
    std::vector<MaterialTarget> m_MaterialTargets;
    // Owns its states, including queued clones, and frees them in the destructor or in
    // DeleteState.
    States m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates];
    // Number of usable entries in m_ActiveStates. It is reset to 0 whenever a sort or deletion
    // makes the cached pointers out of date.
    int m_ActiveStateCount;
    // Gathers dirty bits from the states as well as the component's own, and SampleAndApply acts
    // on them before blending.
    UInt32 m_DirtyMask;
    ListNode<Animation> m_ManagerNode;
    std::vector<int> m_SyncLayers;
    PPtr<AnimationClip> m_Animation;
    Clips m_Animations;
    std::vector<QueuedAnimation> m_Queue;
    AABB m_ClipBounds;
    ClipBounds m_UserAABB;
    // Remembers that the component was added to scene culling, so it is removed only if it was
    // added, even after the culling type has changed.
    bool m_InSceneCulling;
    bool m_RegisteredDestroyObservers;
};

template <class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 0x800);
    transfer.Transfer(m_Animations, "m_Animations", 0x800);
    // A pass that only remaps object references needs just the clip references above. The settings
    // below hold none and are skipped.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_WrapMode, "m_WrapMode");
        transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 0x800);
        transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
        // Pads after the single-byte flags so that the integer that follows starts on an aligned
        // position. Moving it would change the layout of the stored data.
        transfer.Align();
        transfer.Transfer(m_CullingType, "m_CullingType");
        transfer.Transfer(m_UserAABB, "m_UserAABB");
    }
}

void RegisterClass_Animation();
