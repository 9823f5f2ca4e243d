// Internal calls of VantleEngine.Animation, VantleEngine.AnimationState and GameObject.SampleAnimation.
#include "Runtime/Animation/Animation.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
// Connects script calls on animations and their states to the engine. A call on either turns its
// managed self into an engine pointer through AnimationOf or StateOf, which raise a null reference
// exception when there is none, and then forwards to the engine object or falls back to 0, null or
// no action. States go back to scripts through StateWrapper, which treats a state's record as a
// tracked reference; the assertion here keeps that cast valid by holding the handle field at the
// same offset in both types. Scripts reach these functions through the names registered at the
// end.
static_assert(offsetof(AnimationStateWrapperHandle, monoObjectHandle) ==
              offsetof(TrackedReferenceBase, monoObjectHandle));

// Raises when no engine object is found and then still returns the null, so a caller has to test
// the result before using it.
Animation* AnimationOf(MonoObject* self)
{
    Animation* animation = ManagedObjectToEngineObject<Animation>(self);
    if (animation == nullptr)
        RaiseNullReferenceException();
    return animation;
}

AnimationState* StateOf(MonoObject* self)
{
    // A state is found through the record pointer held in the managed object, not through the
    // object lookup that AnimationOf uses. The record is read as the AnimationStateWrapperHandle
    // base, and the static_cast steps from that base to the full state. A null record stays null
    // through the cast, so it raises just as a null self does.
    AnimationState* state = self != nullptr
                                ? static_cast<AnimationState*>(reinterpret_cast<AnimationStateWrapperHandle*>(
                                      reinterpret_cast<PointerHoldingManagedObject*>(self)->nativeRecord))
                                : nullptr;
    if (state == nullptr)
        RaiseNullReferenceException();
    return state;
}

MonoObject* StateWrapper(AnimationState* state)
{
    // A missing state is an ordinary answer here: script gets null and no exception, for example
    // when GetState has none for a name.
    if (state == nullptr)
        return nullptr;
    // The implicit conversion to the base gives the base's own address. Casting the state straight
    // to TrackedReferenceBase would skip any pointer adjustment and could miss the handle field
    // the assertion checks.
    AnimationStateWrapperHandle* record = state;
    return GetOrCreateTrackedReferenceWrapper(reinterpret_cast<TrackedReferenceBase*>(record),
                                              GetMonoManager().GetCommonClasses().animationState);
}

// Animation.
MonoObject* Animation_get_clip(MonoObject* self)
{
    Animation* animation = AnimationOf(self);
    return animation != nullptr ? GetOrCreateManagedWrapper(animation->GetClip().Get()) : nullptr;
}

void Animation_INTERNAL_CALL_Stop(MonoObject* self)
{
    if (Animation* animation = AnimationOf(self))
        animation->Stop();
}

void Animation_Internal_RewindByName(MonoObject* self, MonoString* name)
{
    if (Animation* animation = AnimationOf(self))
        animation->RewindState(ManagedStringToString(name));
}

void Animation_INTERNAL_CALL_Rewind(MonoObject* self)
{
    if (Animation* animation = AnimationOf(self))
        animation->Rewind();
}

MonoBoolean Animation_get_isPlaying(MonoObject* self)
{
    Animation* animation = AnimationOf(self);
    // The && binds tighter than the ?:, so a null animation gives 0 without IsPlaying being
    // called.
    return animation != nullptr && animation->IsPlaying() ? 1 : 0;
}

MonoBoolean Animation_IsPlaying(MonoObject* self, MonoString* name)
{
    Animation* animation = AnimationOf(self);
    return animation != nullptr && animation->IsStatePlaying(ManagedStringToString(name)) ? 1 : 0;
}

MonoBoolean Animation_Play(MonoObject* self, MonoString* name, int mode)
{
    Animation* animation = AnimationOf(self);
    // The mode goes through as a plain int with no range check here; the result reports what the
    // engine's Play returned.
    return animation != nullptr && animation->Play(ManagedStringToString(name), mode) ? 1 : 0;
}

void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode)
{
    if (Animation* animation = AnimationOf(self))
        animation->CrossFade(ManagedStringToString(name), fadeLength, mode);
}

void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength)
{
    if (Animation* animation = AnimationOf(self))
        animation->Blend(ManagedStringToString(name), targetWeight, fadeLength);
}

MonoBoolean Animation_PlayDefaultAnimation(MonoObject* self, int mode)
{
    Animation* animation = AnimationOf(self);
    return animation != nullptr && animation->PlayDefault(mode) ? 1 : 0;
}

MonoObject* Animation_GetState(MonoObject* self, MonoString* name)
{
    Animation* animation = AnimationOf(self);
    return animation != nullptr ? StateWrapper(animation->GetState(ManagedStringToString(name))) : nullptr;
}

MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index)
{
    Animation* animation = AnimationOf(self);
    if (animation == nullptr)
        return nullptr;
    // With 3 states, indices 0 to 2 pass, while -1 and 3 raise. The test has to come before
    // GetStateAtIndex, and the return keeps a bad index away from it even after the raise.
    if (index < 0 || index >= animation->GetStateCount())
    {
        RaiseVantleException("Animation State out of bounds!");
        return nullptr;
    }
    return StateWrapper(animation->GetStateAtIndex(index));
}

int Animation_GetStateCount(MonoObject* self)
{
    Animation* animation = AnimationOf(self);
    return animation != nullptr ? animation->GetStateCount() : 0;
}

// AnimationState.
void AnimationState_set_enabled(MonoObject* self, MonoBoolean enabled)
{
    // Any nonzero value from script counts as true.
    if (AnimationState* state = StateOf(self))
        state->SetEnabled(enabled != 0);
}

void AnimationState_set_wrapMode(MonoObject* self, int mode)
{
    if (AnimationState* state = StateOf(self))
        state->SetWrapMode(mode);
}

float AnimationState_get_time(MonoObject* self)
{
    AnimationState* state = StateOf(self);
    return state != nullptr ? float(state->GetTime()) : 0.0f;
}

void AnimationState_set_time(MonoObject* self, float time)
{
    if (AnimationState* state = StateOf(self))
        state->SetTime(time);
}

void AnimationState_set_speed(MonoObject* self, float speed)
{
    if (AnimationState* state = StateOf(self))
        state->SetSpeed(speed);
}

float AnimationState_get_length(MonoObject* self)
{
    AnimationState* state = StateOf(self);
    // The length is the end of the state's range as it stands; no range start is subtracted.
    return state != nullptr ? state->GetRangeEnd() : 0.0f;
}

// GameObject.
void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float time)
{
    // Both objects are looked up before either is tested, so a missing game object and a missing
    // clip raise the same exception.
    GameObject* go = ManagedObjectToEngineObject<GameObject>(self);
    AnimationClip* animationClip = ManagedObjectToEngineObject<AnimationClip>(clip);
    if (go == nullptr || animationClip == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    // Sampling is a static call on the game object, so no Animation is looked up here. The wrap
    // mode comes from the clip itself, not from an animation state.
    Animation::SampleAnimation(*go, *animationClip, time, animationClip->GetWrapMode());
}

} // namespace

// Each string pairs a managed method, written as namespace, class and method, with its function
// above. A renamed script method needs its string changed too, and a changed parameter list has to
// be matched in the function, with self first for these instance methods.
void RegisterAnimationComponentInternalCalls()
{
    RegisterInternalCall("VantleEngine.Animation::get_clip", &Animation_get_clip);
    RegisterInternalCall("VantleEngine.Animation::INTERNAL_CALL_Stop", &Animation_INTERNAL_CALL_Stop);
    RegisterInternalCall("VantleEngine.Animation::Internal_RewindByName", &Animation_Internal_RewindByName);
    RegisterInternalCall("VantleEngine.Animation::INTERNAL_CALL_Rewind", &Animation_INTERNAL_CALL_Rewind);
    RegisterInternalCall("VantleEngine.Animation::get_isPlaying", &Animation_get_isPlaying);
    RegisterInternalCall("VantleEngine.Animation::IsPlaying", &Animation_IsPlaying);
    RegisterInternalCall("VantleEngine.Animation::Play", &Animation_Play);
    RegisterInternalCall("VantleEngine.Animation::CrossFade", &Animation_CrossFade);
    RegisterInternalCall("VantleEngine.Animation::Blend", &Animation_Blend);
    RegisterInternalCall("VantleEngine.Animation::PlayDefaultAnimation", &Animation_PlayDefaultAnimation);
    RegisterInternalCall("VantleEngine.Animation::GetState", &Animation_GetState);
    RegisterInternalCall("VantleEngine.Animation::GetStateAtIndex", &Animation_GetStateAtIndex);
    RegisterInternalCall("VantleEngine.Animation::GetStateCount", &Animation_GetStateCount);
    RegisterInternalCall("VantleEngine.AnimationState::set_enabled", &AnimationState_set_enabled);
    RegisterInternalCall("VantleEngine.AnimationState::set_wrapMode", &AnimationState_set_wrapMode);
    RegisterInternalCall("VantleEngine.AnimationState::get_time", &AnimationState_get_time);
    RegisterInternalCall("VantleEngine.AnimationState::set_time", &AnimationState_set_time);
    RegisterInternalCall("VantleEngine.AnimationState::set_speed", &AnimationState_set_speed);
    RegisterInternalCall("VantleEngine.AnimationState::get_length", &AnimationState_get_length);
    RegisterInternalCall("VantleEngine.GameObject::SampleAnimation", &GameObject_SampleAnimation);
}
