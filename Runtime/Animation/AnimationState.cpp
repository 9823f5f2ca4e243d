/*
 * Advances one playing clip: its time, its weight fades and the events it fires.
 * UpdateAnimationState adds the scaled time step to m_Time, derives the wrapped clip position,
 * sends the events passed on the way and then runs the fades. m_Time keeps counting across cycles,
 * while m_WrappedTime is the position derived from it. SetTime, SetSpeed and event firing share
 * the event cursor, through which a change made by a script handler is noticed. Init sets the
 * range, speed and wrap mode that the other methods work from.
 */
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kStateInfinity = std::numeric_limits<float>::infinity();

int Sign(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

double RepeatDouble(double t, double start, double end)
{
    const double length = end - start;
    if (length == 0.0)
        return start;
    return (t - start) - std::floor((t - start) / length) * length + start;
}

// floor of a cycle count; a zero length stays in cycle 0.
double Cycle(double t, double start, double length)
{
    return length == 0.0 ? 0.0 : std::floor((t - start) / length);
}
} // namespace

AnimationState::AnimationState() : m_ClipNode(this) {}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    m_Name.clear();
    ReleaseCurves();
    // Leaving the clip's user list keeps OnClipChanged from reaching a destroyed state.
    m_ClipNode.RemoveFromList();
    ReleaseManagedWrapper();
}

void AnimationState::ReleaseManagedWrapper()
{
    if (monoObjectHandle != 0)
        GetAnimationScriptHost().ReleaseWrapperHandle(monoObjectHandle);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double gameTime, int wrapMode,
                          bool isClone)
{
    m_FlagsB = isClone ? kIsClone : 0;
    m_Clip = clip;
    m_FlagsA &= ~kHasEvents;
    m_Name = name;
    if (clip != nullptr)
    {
        const AnimationClip::Range range = clip->GetRange();
        m_RangeStart = range.first;
        m_RangeEnd = range.second;
        // Membership in the user list is how OnClipChanged later finds this state to refresh its
        // range or detach it.
        clip->GetUserList().PushBack(m_ClipNode);
        if (!clip->GetEvents().empty())
            m_FlagsA |= kHasEvents;
    }
    m_EventIndex = -1;
    m_BlendMode = kBlend;
    SetEventCursor(kEventSearch);
    m_Layer = 0;
    m_Time = 0.0;
    m_Weight = 0.0f;
    m_LastUpdateTime = gameTime;
    m_AutoFadeOutLength = 0.0f;
    m_WrappedTime = 0.0f;
    m_Speed = m_EffectiveSpeed = 1.0f;
    // Drops the enabled and fade flags of earlier use but keeps curve ownership, without which
    // ReleaseCurves would not free the array.
    m_FlagsA &= (kOwnsCurves | kHasEvents);
    // Needs the range and speed set above, because it derives both the wrapped time and the stop
    // time from them.
    SetWrapMode(wrapMode);
    SetTime(0.0f);
    m_DirtyMask = kDirtyBindings | kDirtySort;
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarting the clock on the change to enabled keeps the time spent disabled out of the next
    // update's dt.
    if (enabled && !GetEnabled())
        m_LastUpdateTime = GetAnimationGameTime();
    if (enabled)
        m_FlagsA |= kEnabled;
    else
        m_FlagsA &= ~kEnabled;
}

// Ends a running fade at once; clearing kAutoFadeOutStarted lets UpdateFades begin the automatic
// fade-out again.
void AnimationState::SetWeight(float weight, bool stopWhenDone)
{
    m_Weight = weight;
    m_FlagsA &= ~(kFading | kAutoFadeOutStarted | kStopWhenFaded);
    if (stopWhenDone)
        m_FlagsA |= kStopWhenFaded;
}

void AnimationState::FadeTo(float target, float length, bool stopWhenDone)
{
    // The speed is weight per second: from 0.25 to 1 in 0.5 seconds gives 1.5. Very short lengths
    // avoid the division and get a speed that finishes almost immediately.
    const float speed = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    // A running fade to the same target is not slowed down. At weight 0.5, fading to 1 at speed 2,
    // a new one-second request would give 0.5, so 2 is kept.
    const bool keepRunning =
        IsFading() && std::fabs(m_FadeTarget - target) < 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keepRunning)
        m_FadeSpeed = speed;
    m_FadeTarget = target;
    m_FlagsA |= kFading;
    if (stopWhenDone)
        m_FlagsA |= kStopWhenFaded;
    else
        m_FlagsA &= ~kStopWhenFaded;
    m_FlagsA &= ~kAutoFadeOutStarted;
    // With the weight already at its target the speed is about 0 and UpdateFading, which waits for
    // the target to be passed, would not complete. The large speed makes the next step overshoot
    // and finish.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
}

float WrapTimeByMode(float t, float start, float end, int wrapMode)
{
    // The range is half-open, so t equal to end reaches the switch. With 1..3 and t = 3, Once
    // gives 3, Loop gives 1 and mode 0 returns 3 unchanged.
    if (start <= t && t < end)
        return t;
    switch (wrapMode)
    {
    case 1: // Once
    case 8: // ClampAndHold
        return t >= end ? end : start;
    case 2: // Loop
        return start + RepeatTime(t - start, end - start);
    case 4: // PingPong
        return start + PingPongTime(t - start, end - start);
    default:
        return t;
    }
}

float AnimationState::WrapStateTime(float t) const
{
    return WrapTimeByMode(t, m_RangeStart, m_RangeEnd, m_WrapMode);
}

void AnimationState::SetTime(float seconds)
{
    m_Time = seconds;
    m_WrappedTime = WrapStateTime(seconds);
    // The stored event index no longer fits the new time. FireEvents also reads this cursor value
    // after a delivery to learn that the handler moved the state.
    SetEventCursor(kEventSearch);
}

void AnimationState::SetSpeed(float speed)
{
    // Halted means a handler stopped the state on an event, and m_EventIndex still names that
    // event. The next nonzero speed steps past it so that it does not fire twice.
    if (GetEventCursor() != kEventHalted)
    {
        if (Sign(m_Speed) != Sign(speed))
            SetEventCursor(kEventSearch);
    }
    else if (speed != 0.0f)
    {
        int direction = Sign(speed);
        // Odd ping-pong cycles run the clip backwards: with range 0..2 and time 3 the cycle is 1,
        // so a positive speed moves towards earlier events.
        if (m_WrapMode == 4 && (long long)Cycle(m_Time, m_RangeStart, Length()) % 2 != 0)
            direction = -direction;
        SetEventCursor(kEventIndexValid);
        m_EventIndex += direction <= 0 ? -1 : 1;
    }
    m_Speed = m_EffectiveSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapStateTime(float(m_Time));
    UpdateStopTime();
}

// Only modes 0 and 1 have an end, which lies at the range edge the speed points to; the others get
// an infinite stop time. Must run again after a change of speed or wrap mode.
void AnimationState::UpdateStopTime()
{
    if (m_WrapMode == 0 || m_WrapMode == 1)
        m_StopTime = m_Speed >= 0.0f ? m_RangeEnd : m_RangeStart;
    else
        m_StopTime = m_Speed >= 0.0f ? kStateInfinity : -kStateInfinity;
}

void AnimationState::Stop()
{
    // Tested before kEnabled is cleared, so that only a clone that was still running is marked for
    // removal.
    if (GetEnabled() && IsQueuedClone())
        MarkForRemoval();
    m_FlagsA &= ~kEnabled;
    SetTime(0.0f);
    m_FlagsA &= ~(kFading | kStopWhenFaded);
}

// Returns true only when the finished fade also stopped the state; a fade that just reaches its
// target returns false. forced completes the fade whatever the weight.
bool AnimationState::UpdateFading(float delta, bool forced)
{
    m_Weight += m_FadeSpeed * delta;
    const bool complete = forced || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) ||
                          (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!complete)
        return false;
    m_Weight = m_FadeTarget;
    m_FlagsA &= ~(kFading | kAutoFadeOutStarted);
    if (m_FlagsA & kStopWhenFaded)
    {
        // Stop rewinds the time to 0, so the last position is saved first for BeginFinalSample.
        m_StopWrappedTime = m_WrappedTime;
        Stop();
        return true;
    }
    return false;
}

bool AnimationState::UpdateFades(float dt)
{
    bool stopped = false;
    if (!(m_FlagsA & kAutoFadeOutStarted) && (m_WrapMode == 0 || m_WrapMode == 1))
    {
        const double length = m_AutoFadeOutLength;
        // How far the time has entered the fade-out window before the stop time. With stop time 2,
        // length 0.5 and time 1.6 going forward, the window opens at 1.5 and the overshoot is 0.1.
        const double overshoot =
            m_Speed >= 0.0f ? m_Time - (double(m_StopTime) - length) : (double(m_StopTime) + length) - m_Time;
        if (overshoot > 0.0)
        {
            FadeTo(0.0f, m_AutoFadeOutLength, true);
            m_FlagsA |= kAutoFadeOutStarted;
            // The new fade is advanced by the overshoot to make up for starting late. A zero
            // length forces completion, so the state stops as soon as it passes the stop time.
            stopped = UpdateFading(float(overshoot), m_AutoFadeOutLength == 0.0f);
        }
    }
    if (IsFading())
        stopped = UpdateFading(dt, false) || stopped;
    return stopped;
}

int AnimationState::UpdateAnimationState(double now, Animation& component)
{
    const float dt = float(now - m_LastUpdateTime);
    m_LastUpdateTime = now;
    const float step = m_EffectiveSpeed * dt;
    // At speed 0 neither time nor events advance, but the fades below still run on dt.
    if (step != 0.0f)
    {
        const double timeBefore = m_Time;
        const float wrappedBefore = m_WrappedTime;
        const double t = m_Time + step;
        m_Time = t;
        float u = m_WrappedTime + step;
        switch (m_WrapMode)
        {
        case 2: // Loop
            if (u >= m_RangeEnd || u < m_RangeStart)
                u = float(RepeatDouble(t, m_RangeStart, m_RangeEnd));
            break;
        case 1:
        case 8:
            // Only the wrapped time is clamped. m_Time runs on past the range, which lets
            // UpdateFades see that the stop time was passed.
            u = float(std::clamp(t, double(m_RangeStart), double(m_RangeEnd)));
            break;
        case 0:
            break;
        case 4:
            u = m_RangeStart + PingPongTime(float(t) - m_RangeStart, Length());
            break;
        default:
            ErrorString("Unknown wrapMode");
            break;
        }
        if (HasEvents() && m_Clip != nullptr)
        {
            // m_WrappedTime still holds the old position here, because the event search starts
            // from it.
            const int fired = FireEventWindows(step, timeBefore, wrappedBefore, u, component);
            if (fired < 0)
                return kStateOwnerDestroyed; // nothing of this state may be touched any more
        }
        // A handler that moved the state, or a rewind to an event, has already written
        // m_WrappedTime, and that value must win over u.
        if (m_WrappedTime == wrappedBefore)
            m_WrappedTime = u;
    }
    return UpdateFades(dt) ? kStateStopped : kStateRunning;
}

// Splits the step into windows that each run in one clip direction, and passes FireEvents the base
// values for turning an event's clip time back into m_Time. The second window runs only if the
// first returned 1, so a handler's change or a destroyed owner ends the step.
int AnimationState::FireEventWindows(float step, double timeBefore, float w, float u2, Animation& component)
{
    (void)w;
    const float start = m_RangeStart;
    const float stop = m_RangeEnd;
    const float len = stop - start;
    const bool forward = m_EffectiveSpeed >= 0.0f;
    const double t = m_Time;
    const float u = m_WrappedTime + step;
    auto eventCount = [this] { return m_Clip != nullptr ? int(m_Clip->GetEvents().size()) : 0; };
    auto place = [this](int index)
    {
        m_EventIndex = index;
        SetEventCursor(kEventIndexValid);
    };
    int r = 1;
    switch (m_WrapMode)
    {
    case 2:
        if (u >= stop)
        {
            // Range 0..2, time 1.8, step 0.5: t is 2.3 and u2 is 0.3. This window runs to 2 with
            // base 0, so an event at 1.9 maps to time 1.9; the next has base 2, so one at 0.1 maps
            // to 2.1.
            r = FireEvents(stop, forward, component, start, t - (u2 - start) - len, false);
            if (r == 1)
            {
                // The new cycle starts at the first event, even if the search had left the cursor
                // exhausted.
                place(0);
                r = FireEvents(u2, forward, component, start, t - (u2 - start), false);
            }
        }
        else if (u < start)
        {
            r = FireEvents(start, forward, component, start, t + (stop - u2), false);
            if (r == 1)
            {
                place(eventCount() - 1);
                r = FireEvents(u2, forward, component, start, t + (stop - u2) - len, false);
            }
        }
        else
            r = FireEvents(u, forward, component, start, t - (u - start), false);
        break;
    case 1:
    case 8:
        r = FireEvents(float(t), forward, component, start, start, false);
        break;
    case 4:
    {
        const double c0 = Cycle(timeBefore, start, len);
        const double c1 = Cycle(t, start, len);
        bool dir = forward;
        // From here dir is the direction within the clip after the step. For range 0..2 going from
        // 1.8 to 2.3, cycle 1 is odd, so the clip plays up to 2 and then back down to 1.7.
        if ((long long)c1 % 2 != 0)
            dir = !dir;
        if (c0 == c1)
            r = FireEvents(u2, dir, component, start, t - (u2 - start), false);
        else if (dir)
        {
            const double base = forward ? t - (u2 - start) : t + (u2 - start);
            r = FireEvents(start, false, component, start, base, forward);
            if (r == 1 && eventCount() > 0)
            {
                // An event exactly at the turning point belongs to the window just finished, so
                // the way back starts one event further on.
                place(m_Clip->GetEvents().front().time == start ? 1 : 0);
                r = FireEvents(u2, true, component, stop, base, !forward);
            }
        }
        else
        {
            const double base = forward ? t - (stop - u2) : t + (stop - u2);
            r = FireEvents(stop, true, component, stop, base, !forward);
            if (r == 1 && eventCount() > 0)
            {
                const int count = eventCount();
                place(m_Clip->GetEvents().back().time == stop ? count - 2 : count - 1);
                r = FireEvents(u2, false, component, start, base, forward);
            }
        }
        break;
    }
    default:
        r = FireEvents(u, forward, component, start, start, false);
        break;
    }
    return r;
}

// Fires the events from the cursor up to and including limit. Returns 1 when the window is done, 0
// when a handler changed the time or direction, and a negative value when an object involved is
// gone. The events must be in ascending time order.
int AnimationState::FireEvents(float limit, bool forward, Animation& component, float baseClipTime,
                               double baseTime, bool reverse)
{
    if (m_Clip == nullptr)
        return 1;
    // Picks the nearest event at or beyond the current position in the playing direction. With
    // events at 0.5 and 1.5 and position 0.6, forward finds index 1 and backward index 0.
    if (GetEventCursor() == kEventSearch)
    {
        const AnimationClip::Events& events = m_Clip->GetEvents();
        const int count = int(events.size());
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; i++)
                if (m_WrappedTime <= events[size_t(i)].time)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; i--)
                if (m_WrappedTime >= events[size_t(i)].time)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            SetEventCursor(kEventIndexValid);
        }
        else
            SetEventCursor(kEventExhausted);
    }
    if (GetEventCursor() == kEventExhausted)
        return 1;

    const float entrySpeed = m_EffectiveSpeed;
    const float entryWrapped = m_WrappedTime;
    // The clip and event count are read again each round, since a handler may have changed them.
    while (m_Clip != nullptr && m_EventIndex >= 0 && m_EventIndex < int(m_Clip->GetEvents().size()))
    {
        AnimationEvent& event = m_Clip->GetEvents()[size_t(m_EventIndex)];
        // Copied before the delivery, because the handler may alter the event list that the
        // reference points into.
        const float eventTime = event.time;
        if (forward ? eventTime > limit : eventTime < limit)
            return 1;
        const int sent = SendAnimationEventToScripts(event, *this, component);
        if (sent < 0)
            return sent; // the component, its game object or the clip went away
        if (GetEventCursor() == kEventSearch)
        {
            // The same direction or a different wrapped time means the handler set the time
            // itself, and that choice is left alone.
            if (Sign(m_EffectiveSpeed) == Sign(entrySpeed) || m_WrappedTime != entryWrapped)
                return 0;
            // The handler only turned the direction: rewind to the event.
            m_WrappedTime = eventTime;
            const double offset = double(eventTime) - double(baseClipTime);
            m_Time = baseTime + (reverse ? -offset : offset);
            // At speed 0 the index stays on the fired event until SetSpeed supplies a direction;
            // otherwise it moves one event the opposite way.
            if (m_EffectiveSpeed == 0.0f)
                SetEventCursor(kEventHalted);
            else
            {
                m_EventIndex += forward ? -1 : 1;
                SetEventCursor(kEventIndexValid);
            }
            return 0;
        }
        m_EventIndex += forward ? 1 : -1;
    }
    return 1;
}

// Lets a stopped state be sampled once more at the position it had before Stop rewound it.
// EndFinalSample must follow, as its second swap and saved weight undo this.
void AnimationState::BeginFinalSample()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001f;
    m_FlagsA |= kEnabled;
}

void AnimationState::EndFinalSample()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_Weight = m_SavedWeight;
    m_FlagsA &= ~kEnabled;
}

void AnimationState::AllocateCurves(int count)
{
    ReleaseCurves();
    m_CurveCount = count;
    if (count > 0)
    {
        m_Curves = static_cast<void**>(
            AllocateLabelledAligned(sizeof(void*) * size_t(count), 16, kMemAnimation, 0, __FILE__, __LINE__));
        for (int i = 0; i < count; i++)
            m_Curves[i] = nullptr;
    }
    // Set even for a count of 0; ReleaseCurves checks the pointer as well before freeing.
    m_FlagsA |= kOwnsCurves;
}

void AnimationState::ReleaseCurves()
{
    if ((m_FlagsA & kOwnsCurves) && m_Curves != nullptr)
        FreeLabelled(m_Curves, kMemAnimation);
    m_Curves = nullptr;
    m_CurveCount = 0;
    m_FlagsA &= ~kOwnsCurves;
}

// Borrows the array: kOwnsCurves stays clear after the release, so this state does not free it,
// and source must keep it alive while it is in use here.
void AnimationState::ShareCurvesWith(AnimationState& source)
{
    ReleaseCurves();
    m_Curves = source.m_Curves;
    m_CurveCount = source.m_CurveCount;
}

bool AnimationState::ShouldUseCurve(Transform& transform) const
{
    if (m_MixingTransforms.empty())
        return true;
    for (const auto& entry : m_MixingTransforms)
    {
        if (entry.first == transform.GetInstanceID())
            return true;
        // The flag extends an entry to all descendants of its transform. An ID that no longer
        // resolves to a transform is skipped.
        if (entry.second)
        {
            Object* object = Object::IDToPointerNoLock(entry.first);
            Transform* mix = dynamic_cast<Transform*>(object);
            if (mix != nullptr && transform.IsChildOf(*mix))
                return true;
        }
    }
    return false;
}

// A null clip detaches its users; otherwise they take over the new range and event flag. Either
// way their bindings are marked dirty.
void AnimationState::OnClipChanged(AnimationClip* clip, AnimationClip::UserList& users, int)
{
    for (AnimationClip::UserNode& node : users)
    {
        AnimationState* state = node.GetData();
        if (clip == nullptr)
        {
            state->m_Clip = nullptr;
            state->m_FlagsA &= ~kHasEvents;
        }
        else
        {
            const AnimationClip::Range range = clip->GetRange();
            state->m_RangeStart = range.first;
            state->m_RangeEnd = range.second;
            if (clip->GetEvents().empty())
                state->m_FlagsA &= ~kHasEvents;
            else
                state->m_FlagsA |= kHasEvents;
        }
        state->m_DirtyMask |= kDirtyBindings;
    }
    if (clip == nullptr)
        users.Clear();
}
