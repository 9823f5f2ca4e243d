#pragma once

#include "Runtime/Animation/AnimationClip.h"
#include <map>
#include <string>

class Animation;
class Transform;

// The first word of a state: the handle of its managed wrapper (0 = none); the script host reads it.
struct AnimationStateWrapperHandle
{
    UInt32 monoObjectHandle = 0;
};

// The playback state of one clip inside one Animation component: its time and wrapping, speed, weight
// and fades, layer and blend mode, the cursor of the next event and the clip's curves per bound property.
class AnimationState : public AnimationStateWrapperHandle
{
public:
    enum
    {
        kFading = 0x01,
        kEnabled = 0x02,
        kStopWhenFaded = 0x04,
        kQueuedClone = 0x08,
        kOwnsCurves = 0x10,
        kAutoFadeOutStarted = 0x20,
        kMarkedForRemoval = 0x40,
        kHasEvents = 0x80,
    };
    enum
    {
        kIsClone = 0x01,
        kEventCursorMask = 0x06,
        kEventIndexValid = 0,
        kEventSearch = 2,
        kEventExhausted = 4,
        kEventHalted = 6,
    };
    enum
    {
        kBlend = 0,
        kAdditive = 1,
    };
    enum
    {
        kDirtyBindings = 1,
        kDirtySort = 2,
    };

    // Curves feeding the bound properties, by binding index (null: this clip does not drive it).
    typedef void* Curves;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double gameTime, int wrapMode, bool isClone);

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return (m_FlagsA & kEnabled) != 0; }
    void SetWeight(float weight, bool stopWhenDone = false);
    float GetWeight() const { return m_Weight; }
    void FadeTo(float target, float length, bool stopWhenDone);
    void SetAutoFadeOutLength(float length) { m_AutoFadeOutLength = length; }
    void SetTime(float seconds);
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    float GetEffectiveSpeed() const { return m_EffectiveSpeed; }
    void SetEffectiveSpeed(float speed) { m_EffectiveSpeed = speed; }
    void SetWrapMode(int wrapMode);
    int GetWrapMode() const { return m_WrapMode; }
    void Stop();

    enum
    {
        kStateRunning = 0,
        kStateStopped = 1,
        // An event handler destroyed the component (and with it this state): nothing may be touched.
        kStateOwnerDestroyed = -1,
    };
    // One time step: running, stopped itself in this step, or owner destroyed.
    int UpdateAnimationState(double now, Animation& component);
    void BeginFinalSample();
    void EndFinalSample();

    void AllocateCurves(int count);
    void ReleaseCurves();
    void ShareCurvesWith(AnimationState& source);
    void** GetCurves() const { return m_Curves; }
    int GetCurveCount() const { return m_CurveCount; }
    bool ShouldUseCurve(Transform& transform) const;
    std::map<int, bool>& GetMixingTransforms() { return m_MixingTransforms; }

    static void OnClipChanged(AnimationClip* clip, AnimationClip::UserList& users, int mode);

    // t mapped into the clip range by the wrap mode.
    float WrapStateTime(float t) const;

    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetSourceName() const { return m_SourceName; }
    void SetSourceName(const std::string& name) { m_SourceName = name; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    float GetStopTime() const { return m_StopTime; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetRangeEnd() const { return m_RangeEnd; }
    bool IsFading() const { return (m_FlagsA & kFading) != 0; }
    bool IsQueuedClone() const { return (m_FlagsA & kQueuedClone) != 0; }
    void SetQueuedClone() { m_FlagsA |= kQueuedClone; }
    bool IsMarkedForRemoval() const { return (m_FlagsA & kMarkedForRemoval) != 0; }
    void MarkForRemoval() { m_FlagsA |= kMarkedForRemoval; }
    bool HasEvents() const { return (m_FlagsA & kHasEvents) != 0; }
    UInt32 TakeDirtyMask()
    {
        const UInt32 mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void ClearDirtyMask() { m_DirtyMask = 0; }
    int GetEventCursor() const { return m_FlagsB & kEventCursorMask; }
    int GetEventIndex() const { return m_EventIndex; }

    // Events between the wrapped time and limit in one direction (see the window rules of the update).
    int FireEvents(float limit, bool forward, Animation& component, float baseClipTime, double baseTime,
                   bool reverse);

    // Clears the managed wrapper's pointer and frees its handle.
    void ReleaseManagedWrapper();

private:
    void UpdateStopTime();
    bool UpdateFades(float dt);
    bool UpdateFading(float delta, bool forced);
    void SetEventCursor(int mode) { m_FlagsB = UInt8((m_FlagsB & ~kEventCursorMask) | mode); }
    int FireEventWindows(float step, double timeBefore, float wrappedBefore, float newWrapped,
                         Animation& component);
    float Length() const { return m_RangeEnd - m_RangeStart; }

    void** m_Curves = nullptr;
    int m_CurveCount = 0;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastUpdateTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_EffectiveSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_AutoFadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    UInt8 m_FlagsA = 0;
    UInt8 m_FlagsB = 0;
    int m_EventIndex = -1;
    UInt32 m_DirtyMask = 0;
    int m_WrapMode = 0;
    int m_BlendMode = kBlend;
    float m_FadeSpeed = 0.0f;
    float m_StopWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_RangeStart = 0.0f;
    float m_RangeEnd = 0.0f;
    AnimationClip* m_Clip = nullptr;
    AnimationClip::UserNode m_ClipNode;
    std::string m_Name;
    std::string m_SourceName;
    std::map<int, bool> m_MixingTransforms;
};

// Delivers one event to every script component of the component's game object: 1 delivered, 0 when the
// game object is inactive, negative when a handler destroyed the component, its game object or the clip
// (delivery stopped there).
int SendAnimationEventToScripts(AnimationEvent& event, AnimationState& state, Animation& component);

// t mapped into [start, end] by a script WrapMode (Default and unknown modes leave it).
float WrapTimeByMode(float t, float start, float end, int wrapMode);

// The time manager's current time (0 without one).
double GetAnimationGameTime();
