/*
 * Plays, blends and culls animation clips for one component. Playback calls look up an
 * AnimationState, building the states from the clip list on first use, and change its weight, fade
 * and enabled flag. UpdateAnimation later syncs layers, advances the states, deletes marked ones
 * and starts queued clones, and SampleAndApply then refreshes bindings and order before blending.
 * m_States owns the states while m_Queue only points into it, so a deleted state has to leave
 * both. In a running game, visibility from renderers or scene culling decides through SetVisible
 * and AddToManager whether the component sits in a manager list.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kRendererClassID = 25;
// Stands for the remaining time of a state that has no end, so a queued animation with a finite
// fade keeps waiting behind it.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const char* const kSource = "Runtime/Animation/Animation";
} // namespace

IMPLEMENT_CLASS_FULL(Animation, &Animation::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(Animation)

double GetAnimationGameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

Animation::Animation(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_WrapMode(0), m_PlayAutomatically(true), m_AnimatePhysics(false),
      m_Visible(false), m_CullingType(kNoCulling), m_ChangeMask(0),
      m_States(STLAllocator<AnimationState*>(kMemAnimation)), m_ActiveStates{}, m_ActiveStateCount(0),
      m_DirtyMask(0), m_ManagerNode(this), m_InSceneCulling(false), m_RegisteredDestroyObservers(false)
{
}

// Renderers are released first so that none keeps a link to this object. The states are freed here
// because m_States owns them, queued clones included.
Animation::~Animation()
{
    ReleaseContainedRenderers();
    for (AnimationState* state : m_States)
        VANTLE_DELETE(state, kMemAnimation);
    m_States.clear();
    ClearBindings();
    if (m_InSceneCulling && GetAnimationRenderServices().removeBoundsCulledAnimation)
        GetAnimationRenderServices().removeBoundsCulledAnimation(*this);
    m_ManagerNode.RemoveFromList();
}

void Animation::InitializeClass()
{
    // A clip can change while states built from it exist, so the clip class reports changes to
    // AnimationState through this callback.
    AnimationClip::SetClipChangedCallback(&AnimationState::OnClipChanged);
    RegisterFieldRenaming("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRenaming("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading can run again on a live object, so renderer links and the scene culling entry from
    // an earlier pass are undone before the current culling type is applied. Otherwise a changed
    // type would leave the old registration behind.
    ReleaseContainedRenderers();
    AnimationRenderServices& services = GetAnimationRenderServices();
    if (m_InSceneCulling && services.removeBoundsCulledAnimation)
        services.removeBoundsCulledAnimation(*this);
    m_InSceneCulling = false;
    // The bounds are computed before registration because GetCullingBounds returns them for this
    // culling type.
    if (m_CullingType == kByClipBounds)
        RecomputeClipBounds();
    if ((m_CullingType == kByClipBounds || m_CullingType == kByUserBounds) &&
        services.addBoundsCulledAnimation)
    {
        services.addBoundsCulledAnimation(*this);
        m_InSceneCulling = true;
    }
    // With no states yet, this work is left to BuildAnimationStates, which collects the renderers
    // itself.
    if (m_CullingType == kByRenderers && !m_States.empty())
        RecomputeContainedRenderers();
    if (m_PlayAutomatically && (mode & (0x1 | 0x4 | 0x8)) != 0 && IsActive() && IsGameRunning())
        PlayDefault(kStopAllLayers);
}

void Animation::Deactivate(int mode)
{
    // Mode 1 keeps states and bindings as they are. Any other mode stops playback and drops the
    // bindings.
    if (mode == 1)
        return;
    Stop();
    ClearBindings();
}

void Animation::AddToManager()
{
    // Unlinking first makes repeated calls harmless and lets the same call move the node between
    // the physics and ordinary lists, or take it off both when a condition below no longer holds.
    m_ManagerNode.RemoveFromList();
    AnimationManager* manager = GetAnimationManagerPtr();
    if (manager == nullptr)
        return;
    if (IsGameRunning())
    {
        // An empty m_States keeps the component unlisted, which is why BuildAnimationStates calls
        // this method again once it has filled the list. Visibility is ignored when culling is
        // off.
        if (!GetEnabled() || !(m_Visible || m_CullingType == kNoCulling) || !IsActive() || m_States.empty())
            return;
        (m_AnimatePhysics ? manager->GetPhysicsList() : manager->GetOrdinaryList()).PushBack(m_ManagerNode);
    }
    else if (IsActive())
        manager->GetOrdinaryList().PushBack(m_ManagerNode);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.RemoveFromList();
}

void Animation::LogNotFound(const std::string& name)
{
    LogMessage(FormatString(
                   "The animation state %s could not be played because it couldn't be found!\nPlease attach "
                   "an animation clip with the name '%s' or call this function only for existing animations.",
                   name.c_str(), name.c_str()),
               0, kSource, __LINE__, kLogModeError, GetInstanceID());
}

void Animation::LogNotAttached(const AnimationState& state)
{
    LogMessage(
        FormatString("The animation state %s could not be played because it is not attached to the animation "
                     "component!\nYou have to provide an animation state that is attached to the same "
                     "animation component.",
                     state.GetName().c_str()),
        0, kSource, __LINE__, kLogModeError, GetInstanceID());
}

bool Animation::IsStateInList(const AnimationState& state) const
{
    return std::find(m_States.begin(), m_States.end(), &state) != m_States.end();
}

bool Animation::Play(const std::string& name, int playMode)
{
    // Queued play becomes a zero-length cross-fade that waits for its own layer. The result is
    // true on every path, so an unknown name shows up only in the log.
    if (playMode == kQueuedPlay)
        QueueCrossFade(name, 0.0f, kQueueAfterOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
        LogNotFound(name);
    else
        CrossFadeState(*state, fadeLength, playMode, true);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
        LogNotFound(name);
    else
        BlendState(*state, targetWeight, fadeLength);
}

AnimationState* Animation::QueueCrossFade(const std::string& name, float fadeLength, int queueMode,
                                          int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(name);
        return nullptr;
    }
    return QueueCrossFadeState(*state, fadeLength, queueMode, playMode);
}

void Animation::PlayState(AnimationState& state, int playMode)
{
    if (playMode == kQueuedPlay)
        QueueCrossFadeState(state, 0.0f, kQueueAfterOthers, kStopSameLayer);
    else
        CrossFadeState(state, 0.0f, playMode, true);
}

void Animation::CrossFadeState(AnimationState& target, float fadeLength, int playMode, bool stopQueued)
{
    // Only the kStopAllLayers bit is tested, so any mode without it affects just the target's
    // layer.
    const bool allLayers = (playMode & kStopAllLayers) != 0;
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!allLayers && state->GetLayer() != target.GetLayer())
            continue;
        if (state == &target)
        {
            found = true;
            state->SetEnabled(true);
            // Fades of 0.001 or less are applied at once by setting the weight, so FadeTo is not
            // called with a near-zero length.
            if (fadeLength > 0.001f)
                state->FadeTo(1.0f, fadeLength, false);
            else
                state->SetWeight(1.0f, false);
            state->SetAutoFadeOutLength(fadeLength);
        }
        else if (fadeLength > 0.001f)
            state->FadeTo(0.0f, fadeLength, true);
        else
        {
            state->Stop();
            state->SetWeight(0.0f);
        }
    }
    // Waiting clones that this call overrides are taken out of the queue. They are only marked
    // here and stay in m_States until UpdateAnimation deletes them, so pointers to them last until
    // then.
    if (stopQueued)
    {
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* clone = m_Queue[i].state;
            if (allLayers || clone->GetLayer() == target.GetLayer())
            {
                clone->Stop();
                clone->SetQueuedClone();
                clone->MarkForRemoval();
                m_Queue.erase(m_Queue.begin() + long(i));
            }
            else
                i++;
        }
    }
    if (!found)
        LogNotAttached(target);
}

// Unlike CrossFadeState, this leaves the other states alone: layer mates keep their weights and
// queued clones keep waiting.
void Animation::BlendState(AnimationState& state, float targetWeight, float fadeLength)
{
    if (!IsStateInList(state))
    {
        LogNotAttached(state);
        return;
    }
    state.SetEnabled(true);
    state.FadeTo(targetWeight, fadeLength, false);
    state.SetAutoFadeOutLength(fadeLength);
}

// Makes a separate state for the same clip, so a queued run has its own time and weight even while
// the source is still playing. Returns null when the source is not attached. The clone belongs to
// m_States, not to the caller.
AnimationState* Animation::CloneStateForQueue(AnimationState& source)
{
    BuildAnimationStates();
    if (!IsStateInList(source))
        return nullptr;
    AnimationState* clone = VANTLE_NEW(AnimationState, kMemAnimation)();
    clone->Init(source.GetName() + " - Queued Clone", source.GetClip(), GetAnimationGameTime(),
                source.GetWrapMode(), true);
    clone->SetSourceName(source.GetName());
    clone->SetLayer(source.GetLayer());
    clone->ShareCurvesWith(source);
    // Curves are shared with the source, so the clone's own dirty bits are dropped and only a
    // re-sort is requested from the component.
    clone->ClearDirtyMask();
    m_States.push_back(clone);
    m_DirtyMask |= AnimationState::kDirtySort;
    return clone;
}

AnimationState* Animation::QueueCrossFadeState(AnimationState& state, float fadeLength, int queueMode,
                                               int playMode)
{
    AnimationState* clone = CloneStateForQueue(state);
    if (clone == nullptr)
    {
        LogNotAttached(state);
        return nullptr;
    }
    clone->SetQueuedClone();
    // An immediate start also clears waiting clones on the affected layers. This clone is not in
    // m_Queue at that point, so it is not caught by that cleanup.
    if (queueMode != kQueueAfterOthers)
        CrossFadeState(*clone, fadeLength, playMode, true);
    else
        m_Queue.push_back(QueuedAnimation{playMode, queueMode, fadeLength, clone});
    return clone;
}

bool Animation::PlayDefault(int playMode)
{
    AnimationClip* clip = m_Animation.Get();
    if (clip == nullptr)
        return false;
    BuildAnimationStates();
    // The default clip is matched by pointer, not by name, so it must also be listed in
    // m_Animations to be found.
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
        {
            PlayState(*state, playMode);
            return true;
        }
    LogMessage("Default clip could not be found in attached animations list.", 0, kSource, __LINE__,
               kLogModeLog, GetInstanceID());
    return false;
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // Clones that were still waiting would never start once the queue is cleared, so they are
    // marked for the next UpdateAnimation to delete.
    for (QueuedAnimation& queued : m_Queue)
        queued.state->MarkForRemoval();
    m_Queue.clear();
}

void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0.0f);
}

void Animation::RewindState(const std::string& name)
{
    // This check keeps a rewind from building states through GetState when none exist.
    if (m_States.empty())
        return;
    if (AnimationState* state = GetState(name))
        state->SetTime(0.0f);
}

bool Animation::IsPlaying()
{
    for (AnimationState* state : m_States)
        if (state->GetEnabled())
            return true;
    return false;
}

bool Animation::IsStatePlaying(const std::string& name)
{
    for (AnimationState* state : m_States)
    {
        if (!state->GetEnabled())
            continue;
        // A clone's name carries a suffix, so \"Walk - Queued Clone\" is also matched by its
        // source name \"Walk\".
        if (state->GetName() == name || (state->IsQueuedClone() && state->GetSourceName() == name))
            return true;
    }
    return false;
}

// Builds the states if needed and returns the first exact match, so with duplicate clip names the
// current order of m_States decides. Clones have a suffixed name and do not hide their source.
AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

void Animation::BuildAnimationStates()
{
    // States are built only while the list is empty, so a later edit to m_Animations has no effect
    // as long as any state remains.
    if (!m_States.empty() || m_Animations.empty())
        return;
    const double now = GetAnimationGameTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        AnimationState* state = VANTLE_NEW(AnimationState, kMemAnimation)();
        // A clip's own wrap mode wins unless it is 0. For example, clip mode 0 with component mode
        // 2 gives 2, while clip mode 1 stays 1.
        state->Init(clip->GetName(), clip, now, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode,
                    false);
        m_States.push_back(state);
    }
    if (m_CullingType == kByRenderers)
        RecomputeContainedRenderers();
    m_DirtyMask |= AnimationState::kDirtyBindings;
    AddToManager();
}

void Animation::SyncLayer(int layer)
{
    float totalWeight = 0.0f, speed = 0.0f, time = 0.0f;
    for (AnimationState* state : m_States)
    {
        if (!state->GetEnabled() || state->GetLayer() != layer)
            continue;
        // Negative weights count as zero so they cannot pull the average or the total below zero.
        const float w = std::max(state->GetWeight(), 0.0f);
        const float end = state->GetRangeEnd();
        totalWeight += w;
        speed += w * state->GetSpeed() / end;
        time += w * float(state->GetTime()) / end;
    }
    // Without a meaningful total weight the divisions below have no usable result, so the layer is
    // left untouched.
    if (totalWeight <= 0.0001f)
        return;
    for (AnimationState* state : m_States)
    {
        if (!state->GetEnabled() || state->GetLayer() != layer)
            continue;
        const float end = state->GetRangeEnd();
        state->SetEffectiveSpeed(speed / totalWeight * end);
        state->SetTime(time / totalWeight * end);
    }
}

void Animation::DeleteState(size_t index)
{
    AnimationState* state = m_States[index];
    // Queue entries hold plain pointers, so any that refer to this state must go before it is
    // freed.
    for (size_t i = 0; i < m_Queue.size();)
        if (m_Queue[i].state == state)
            m_Queue.erase(m_Queue.begin() + long(i));
        else
            i++;
    m_States.erase(m_States.begin() + long(index));
    VANTLE_DELETE(state, kMemAnimation);
    m_DirtyMask |= AnimationState::kDirtySort;
    // m_ActiveStates may still point at the freed state. A zero count marks its contents as
    // unusable.
    m_ActiveStateCount = 0;
}

void Animation::UpdateAnimation(double time)
{
    // Layers are synced before the states advance, so this update already runs with the shared
    // speed and time.
    for (int layer : m_SyncLayers)
        SyncLayer(layer);

    std::vector<AnimationState*> stopped;
    bool needsSampling = false;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->GetEnabled())
        {
            const int result = state->UpdateAnimationState(time, *this);
            // Return at once here: the states and every other member are gone, so nothing of this
            // object may be touched.
            if (result == AnimationState::kStateOwnerDestroyed)
                return; // an event handler destroyed this component
            // A state that has just stopped is remembered for one last sample, so its closing pose
            // is still applied. States due for deletion are left out.
            if (result == AnimationState::kStateStopped && !state->IsMarkedForRemoval())
                stopped.push_back(state);
        }
        if (state->GetClip() != nullptr && state->GetEnabled() && state->GetWeight() > 0.0001f)
            needsSampling = true;
        m_DirtyMask |= state->TakeDirtyMask();
        if (state->IsMarkedForRemoval())
        {
            // The pointer must leave this list before the state is deleted, because the list is
            // walked again after the loop. The index then stays put, since the next state moves
            // into this slot.
            stopped.erase(std::remove(stopped.begin(), stopped.end(), state), stopped.end());
            DeleteState(i);
            continue;
        }
        i++;
    }
    // Runs after the states have advanced, so remaining times are current, and before sampling, so
    // a clone that starts now is part of this update's pose.
    UpdateQueuedAnimations(needsSampling);

    if (!stopped.empty())
    {
        // The stopped states are bracketed around the sampling call so that they take part in it
        // and return to their stopped condition afterwards.
        for (AnimationState* state : stopped)
            state->BeginFinalSample();
        SampleAndApply();
        for (AnimationState* state : stopped)
            state->EndFinalSample();
    }
    else if (needsSampling)
        SampleAndApply();
}

// Returns the longest time left among enabled states on the layer, or on all layers, and 0 when
// none is enabled. Wrap modes other than 0 and 1 count as endless.
float Animation::QueuedRemainingTime(int layer, bool allLayers)
{
    float remaining = 0.0f;
    for (AnimationState* state : m_States)
    {
        if (!state->GetEnabled() || (!allLayers && state->GetLayer() != layer))
            continue;
        const int wrap = state->GetWrapMode();
        const float contribution =
            (wrap == 0 || wrap == 1) ? state->GetRangeEnd() - float(state->GetTime()) : kInfinity;
        remaining = std::max(remaining, contribution);
    }
    return remaining;
}

void Animation::UpdateQueuedAnimations(bool& needsSampling)
{
    for (size_t i = 0; i < m_Queue.size();)
    {
        QueuedAnimation entry = m_Queue[i];
        const float remaining =
            QueuedRemainingTime(entry.state->GetLayer(), (entry.playMode & kStopAllLayers) != 0);
        // The fade starts early enough to overlap the end of what is playing. With a fade of 0.3,
        // a range end of 2.0 and a time of 1.75, 0.25 remains and the clone starts. At time 1.5 it
        // would still wait.
        if (entry.fadeLength >= remaining)
        {
            m_Queue.erase(m_Queue.begin() + long(i));
            // stopQueued is false so that starting one entry does not discard those behind it. The
            // started clone is enabled and now counts towards the remaining time of later entries.
            // The entry was copied because the erase removes the original.
            CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
            needsSampling = true;
            continue;
        }
        i++;
    }
}

void Animation::SortStates()
{
    // Higher layers come first, then names in descending order. The stable sort keeps states with
    // equal layer and name in their previous order.
    std::stable_sort(m_States.begin(), m_States.end(),
                     [](const AnimationState* a, const AnimationState* b)
                     {
                         if (a->GetLayer() != b->GetLayer())
                             return a->GetLayer() > b->GetLayer();
                         return a->GetName() > b->GetName();
                     });
}

void Animation::SampleAndApply()
{
    if (m_DirtyMask & AnimationState::kDirtyBindings)
        RebuildBindings();
    if (m_DirtyMask & AnimationState::kDirtySort)
    {
        SortStates();
        m_DirtyMask &= ~UInt32(AnimationState::kDirtySort);
        // The cached active states were gathered under the old order, so they are discarded after
        // a sort.
        m_ActiveStateCount = 0;
    }
    if (m_BoundCurves.empty())
        return;
    // When the active-state cache cannot be used, the general path blends over the states instead.
    // Additive states are applied after either one, on top of the base result.
    if (!UpdateActiveStates())
        BlendStates();
    else if (m_ActiveStateCount > 0)
        BlendActiveStates();
    BlendAdditiveStates();
    SendTransformChanged();
}

void Animation::SendTransformChanged()
{
    const int mask = int(m_ChangeMask) | (m_AnimatePhysics ? 16 : 0);
    for (Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}

// Outside a running game only the flag is stored. Otherwise list membership is re-evaluated, and a
// component that has just entered a list is updated at once so it does not show the pose from
// before it was culled.
void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    if (!IsGameRunning())
        return;
    // Must be read before AddToManager, which always unlinks the node first.
    const bool wasListed = IsInManagerList();
    AddToManager();
    if (IsInManagerList() && !wasListed)
        UpdateAnimation(GetAnimationGameTime());
}

void Animation::ReleaseContainedRenderers()
{
    AnimationRenderServices& services = GetAnimationRenderServices();
    for (Component* renderer : m_ContainedRenderers)
        if (services.setRendererAnimation)
            services.setRendererAnimation(*renderer, nullptr);
    m_ContainedRenderers.clear();
}

// Walks the hierarchy depth first with an explicit stack and claims each renderer found for this
// component. A renderer answers to one animation only, so meeting one claimed elsewhere switches
// culling off here and gives back the claims already made.
void Animation::RecomputeContainedRenderers()
{
    ReleaseContainedRenderers();
    AnimationRenderServices& services = GetAnimationRenderServices();
    GameObject* go = GetGameObjectPtr();
    Transform* root = go != nullptr ? go->QueryComponent<Transform>() : nullptr;
    std::vector<Transform*> pending;
    if (root != nullptr)
        pending.push_back(root);
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        GameObject* owner = transform->GetGameObjectPtr();
        if (Component* renderer =
                owner != nullptr ? owner->QueryComponentDerivedFrom(kRendererClassID) : nullptr)
        {
            Animation* claimed =
                services.getRendererAnimation ? services.getRendererAnimation(*renderer) : nullptr;
            if (claimed != nullptr && claimed != this)
                m_CullingType = kNoCulling;
            else
            {
                m_ContainedRenderers.push_back(renderer);
                if (services.setRendererAnimation)
                    services.setRendererAnimation(*renderer, this);
            }
        }
        // Children are pushed last to first so that the first child is popped and visited first.
        for (int i = transform->GetChildrenCount() - 1; i >= 0; i--)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }
    if (m_CullingType == kByRenderers)
    {
        CheckRendererVisibility();
        return;
    }
    ReleaseContainedRenderers();
    LogMessage(
        FormatString("Multiple visibility culling animations in the same hierarchy, animation culling for "
                     "animation component in %s will be turned off.",
                     GetName()),
        0, kSource, __LINE__, kLogModeLog, GetInstanceID());
    // Culling is now off, so the component may belong in a list even though it is not visible.
    AddToManager();
}

// One visible renderer is enough. With no renderers, or no visibility service, the result is not
// visible.
void Animation::CheckRendererVisibility()
{
    AnimationRenderServices& services = GetAnimationRenderServices();
    bool visible = false;
    for (Component* renderer : m_ContainedRenderers)
        if (services.isRendererVisible && services.isRendererVisible(*renderer))
            visible = true;
    SetVisible(visible);
}

void Animation::RemoveContainedRenderer(Component& renderer)
{
    auto at = std::find(m_ContainedRenderers.begin(), m_ContainedRenderers.end(), &renderer);
    if (at == m_ContainedRenderers.end())
        return;
    *at = m_ContainedRenderers.back();
    // The last entry fills the gap, so removal is cheap but the order of the list is not kept.
    m_ContainedRenderers.pop_back();
}

void Animation::RecomputeClipBounds()
{
    bool any = false;
    Vector3f lo, hi;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Get();
        if (clip == nullptr)
            continue;
        const Vector3f min = clip->GetBounds().GetMin(), max = clip->GetBounds().GetMax();
        // The first clip sets the box and later ones extend it. X ranges of -1 to 2 and -3 to 1
        // give -3 to 2. Starting from lo and hi directly would mix in values that came from no
        // clip.
        lo = any ? Min(lo, min) : min;
        hi = any ? Max(hi, max) : max;
        any = true;
    }
    m_ClipBounds = AABB();
    if (any)
        m_ClipBounds.SetMinMax(lo, hi);
}

AABB Animation::GetCullingBounds()
{
    AABB local;
    if (m_CullingType == kByClipBounds)
        local = m_ClipBounds;
    else if (m_CullingType == kByUserBounds)
        local = m_UserAABB;
    GameObject* go = GetGameObjectPtr();
    Transform* transform = go != nullptr ? go->QueryComponent<Transform>() : nullptr;
    // Without a transform there is no world space to convert to, so the local box is returned as
    // is.
    if (transform == nullptr)
        return local;
    const Matrix4x4f m = transform->GetLocalToWorldMatrix();
    Vector3f center, extent;
    for (int r = 0; r < 3; r++)
    {
        center[r] = m.Get(r, 3);
        extent[r] = 0.0f;
        for (int c = 0; c < 3; c++)
        {
            center[r] += m.Get(r, c) * local.m_Center[c];
            // Absolute matrix entries give the tightest axis-aligned box around the transformed
            // one. For a quarter turn about z, extents (1, 2, 3) become (2, 1, 3); signed entries
            // could cancel out or turn negative.
            extent[r] += std::fabs(m.Get(r, c)) * local.m_Extent[c];
        }
    }
    return AABB(center, extent);
}
