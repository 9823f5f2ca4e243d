/*
 * Plays sound for a game object through one main channel, fed by a clip or a script filter, and a
 * list of one-shot channels. Play and PlayOneShot create a channel, route it into the dry or the
 * wet channel group, push the stored settings to it and hand the source to the audio manager; the
 * frame or fixed-step pass then refreshes position, velocity and rolloff gain. Channels carry a
 * pointer to the source or its one-shot record, so they must be cleared before either is freed.
 */
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioServices.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS_FULL(AudioSource, &AudioSource::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(AudioSource)

namespace
{
const char* const kAudioSourceSource = AUDIO_LOG_SOURCE("AudioSource");

// Turns the curve into a constant: Update3D reads a one-key pan or spread curve directly, without
// evaluating it by distance.
void ResetToSingleKey(AnimationCurve& curve, float value)
{
    Keyframe key(0.0f, value);
    curve.Assign(&key, &key + 1);
}

FMOD::Vector KitVector(const Vector3f& v)
{
    return FMOD::Vector{v.x, v.y, v.z};
}
} // namespace

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_LastPosition(0, 0, 0), m_Node(this), m_ScheduleNode(this)
{
    ResetToSingleKey(m_PanLevelCustomCurve, 1.0f);
    ResetToSingleKey(m_SpreadCustomCurve, 0.0f);
}

AudioSource::~AudioSource()
{
    // The game object's other components may be gone already: only this source's own channels, lists and
    // groups are released here.
    ClearChannel(m_Channel);
    // The records go only after their channels are cleared, since each channel's user data points
    // at its record.
    for (auto& shot : m_OneShots)
        ClearChannel(shot->channel);
    m_OneShots.clear();
    if (m_PlayedDSP)
        if (AudioCustomFilter* filter = GetScriptFilterOfDSP(m_PlayedDSP))
            filter->SetPlayingSource(nullptr);
    m_Node.RemoveFromList();
    m_ScheduleNode.RemoveFromList();
    ReleaseChannelGroups();
}

void AudioSource::InitializeClass()
{
    // A component added later may be a filter, so the wet group's chain is rebuilt on that
    // message.
    REGISTER_MESSAGE_VOID(AudioSource, kOnDidAddComponent, AttachFiltersToWetGroup);
}

// Tells the two kinds of user data apart by the lowest bit, which is free because both objects sit
// at aligned addresses. A one-shot record at 0x1000 is stored as 0x1001 and leads to its source;
// an even value is the source itself, and null stays null.
AudioSource* AudioSource::FromChannelUserData(void* data)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(data);
    if (bits & 1u)
        return reinterpret_cast<OneShotChannel*>(bits & ~uintptr_t(1))->source;
    return static_cast<AudioSource*>(data);
}

bool AudioSource::IsActiveAndEnabled() const
{
    return GetEnabled() && IsActive();
}

// Logs a failed kit call as an error against this object and does nothing on success. The caller
// carries on in both cases.
void AudioSource::ReportKitFailure(int result, int line)
{
    if (result != kAudioKitOK)
        LogMessage(AudioKitErrorString(result), 0, kAudioSourceSource, line, kLogModeError, GetInstanceID());
}

// Play, one-shots, stop and pause.

uint64_t AudioSource::ScriptDelayToOutputSamples(uint64_t delay, int outputRate)
{
    // Delays are counted at 44100 samples per second whatever the output runs at: 44100 with a
    // 48000 Hz output gives 48000 output samples, the same one second.
    if (delay == 0)
        return 0;
    // Clamped: a delay past the 64-bit range waits as long as one can.
    const double samples = double(delay) * (double(outputRate) / 44100.0);
    // The limit is tested before the cast because converting a double of 2^64 or more to uint64_t
    // is undefined.
    constexpr double kLimit = 18446744073709551616.0; // 2^64
    return samples >= kLimit ? UINT64_MAX : uint64_t(samples);
}

// Starts the clip or, without one, the script filter's DSP. A paused main channel is resumed where
// it stands and the delay is ignored; a channel that isn't paused is stopped, along with the
// one-shots, and begun again.
void AudioSource::Play(uint64_t delay)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!IsActiveAndEnabled())
        LogMessage("Can not play a disabled audio source", 0, kAudioSourceSource, __LINE__, kLogModeWarning,
                   GetInstanceID());
    if (!manager)
        return;
    EnsureChannelGroups();
    AudioClip* clip = m_AudioClip;
    // This return comes before the current channel is touched, so a clip that isn't ready leaves a
    // running sound alone.
    if (clip && !clip->ReadyToPlay())
        return;
    if (m_Channel)
    {
        bool paused = false;
        if (m_Channel.getPaused(&paused) == kAudioKitOK && paused)
        {
            ApplySettings();
            m_Channel.setPaused(false);
            m_IsPaused = false;
            manager->AddPlayingSource(*this);
            return;
        }
        Stop();
    }
    if (clip)
        m_Channel = clip->CreateChannel(this);
    else
    {
        std::vector<FMOD::DSP*> dsps;
        AudioCustomFilter* script = nullptr;
        bool effect = false;
        // Only the first filter in component order decides: a script filter there becomes the
        // sound itself, while an effect filter has nothing to process and gets a warning.
        if (CollectFilterDSPs(true, dsps, &script, &effect))
        {
            if (script)
            {
                script->SetPlayingSource(this);
                m_PlayedDSP = script->GetDSP();
                // An earlier AttachFiltersToWetGroup may have put this DSP into the wet group, so
                // it is taken out before it is played as a channel.
                ReportKitFailure(m_PlayedDSP->remove());
                m_Channel = manager->PlayDSP(m_PlayedDSP);
                if (m_Channel)
                    ReportKitFailure(m_Channel.setMode(kAudioMode3D));
            }
            else if (effect)
            {
                GameObject* go = GetGameObjectPtr();
                LogMessage(FormatString("Only custom filters can be played. Please add a custom filter or an "
                                        "audioclip to the audiosource (%s).",
                                        go ? go->GetName() : ""),
                           0, kAudioSourceSource, __LINE__, kLogModeWarning, GetInstanceID());
            }
        }
    }
    if (!m_Channel)
        return;
    // Runs after m_PlayedDSP is set, so that the DSP being played is not also inserted as a
    // filter.
    AttachFiltersToWetGroup();
    m_Channel.setUserData(this);
    AssignChannelGroup(m_Channel);
    ApplySettings();
    Update3D(m_Channel, &m_MainGain);
    // Starts at the sample offset that SetTimeSamples stored while there was no channel. Position,
    // settings and gain are all in place before the manager is asked to start the channel.
    m_Channel.setPosition(m_PlayPosition, kAudioTimeUnitPCM);
    manager->ScheduleStart(*this, delay);
    m_IsPaused = false;
}

// Each call gets its own channel and record, so shots overlap each other and the main sound
// instead of cutting them off. They start at once, without going through the scheduled starts.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!IsActiveAndEnabled())
        LogMessage("Can not play a disabled audio source", 0, kAudioSourceSource, __LINE__, kLogModeWarning,
                   GetInstanceID());
    if (!manager)
        return;
    EnsureChannelGroups();
    // The record lives on the heap so that its address, held in the channel's user data, stays
    // valid when m_OneShots grows or entries shift.
    std::unique_ptr<OneShotChannel> record(new OneShotChannel());
    record->channel = clip.CreateChannel(this);
    AttachFiltersToWetGroup();
    if (!record->channel)
        return;
    // The set low bit marks this as a one-shot record for FromChannelUserData.
    record->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(record.get()) | 1u));
    record->clip = &clip;
    // SetPitch finds the clip again through this ID, which still works as a test once the clip has
    // been destroyed.
    record->clipInstanceID = clip.GetInstanceID();
    record->volumeScale = volumeScale;
    record->source = this;
    AssignChannelGroup(record->channel);
    const Transform* transform = QueryComponent<Transform>();
    const FMOD::Vector position = KitVector(transform ? transform->GetPosition() : Vector3f(0, 0, 0));
    const FMOD::Vector still;
    record->channel.set3DAttributes(&position, &still);
    record->gain =
        ComputeRolloff(DistanceToListener(transform ? transform->GetPosition() : Vector3f(0, 0, 0)));
    // Copies the handle because the record pointer is null after the move below.
    FMOD::Channel channel = record->channel;
    m_OneShots.push_back(std::move(record));
    // The setters reach one-shots through m_OneShots, so this must follow the push_back. It also
    // precedes the unpausing, so the shot begins with the right volume, pitch and group.
    ApplySettings();
    channel.setPaused(false);
    manager->AddPlayingSource(*this);
}

// Ends the main sound and all one-shots, takes the filters out of their chains and leaves the
// manager's lists. It can be called when nothing is playing.
void AudioSource::Stop()
{
    ClearChannel(m_Channel);
    for (auto& shot : m_OneShots)
        ClearChannel(shot->channel);
    m_OneShots.clear();
    if (m_PlayedDSP)
    {
        m_PlayedDSP->remove();
        // The filter is told that no source plays it any more, so that it doesn't keep pointing at
        // this one.
        if (AudioCustomFilter* filter = GetScriptFilterOfDSP(m_PlayedDSP))
            filter->SetPlayingSource(nullptr);
        m_PlayedDSP = nullptr;
    }
    std::vector<FMOD::DSP*> dsps;
    // Passing false keeps a stop from creating DSPs for script components that have none yet.
    CollectFilterDSPs(false, dsps, nullptr, nullptr);
    for (FMOD::DSP* dsp : dsps)
        ReportKitFailure(dsp->remove());
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
    else
    {
        m_Node.RemoveFromList();
        m_ScheduleNode.RemoveFromList();
    }
}

// Holds only the main channel; one-shots play on unless PauseOneShots is called. The flag is set
// even without a channel, and the next successful Play clears it.
void AudioSource::Pause()
{
    m_IsPaused = true;
    if (m_Channel)
        m_Channel.setPaused(true);
}

void AudioSource::PauseOneShots(bool paused)
{
    for (auto& shot : m_OneShots)
        shot->channel.setPaused(paused);
}

// One-shots don't count. Unless Pause was called, a valid channel counts as playing even if the
// channel itself is held, so a source waiting for its scheduled start already answers true. After
// Pause, the channel must be really running and not paused.
bool AudioSource::IsPlaying()
{
    if (!m_Channel)
        return false;
    bool paused = false;
    if (m_Channel.getPaused(&paused) != kAudioKitOK)
        return false;
    if (!m_IsPaused)
        return true;
    bool playing = false;
    return m_Channel.isPlaying(&playing) == kAudioKitOK && playing && !paused;
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    // Assigning the same clip again is ignored, so it doesn't interrupt the sound. A different
    // clip, or null, stops everything, one-shots included.
    if (m_AudioClip.GetInstanceID() == (clip ? clip->GetInstanceID() : 0))
        return;
    Stop();
    m_AudioClip = clip;
}

// Settings: the stored value, then the main channel and every one-shot channel.

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Channel)
        m_Channel.setVolume(m_Volume);
    // A shot's own scale multiplies the source volume: a source at 0.5 and a shot at 0.5 play at
    // 0.25.
    for (auto& shot : m_OneShots)
        shot->channel.setVolume(m_Volume * shot->volumeScale);
}

void AudioSource::SetPitch(float pitch)
{
    m_Pitch = pitch;
    AudioClip* clip = m_AudioClip;
    // Pitch is a factor on the clip's own rate: 0.5 on a 44100 Hz clip plays at 22050 Hz. A played
    // script filter has no clip and therefore no rate to scale.
    if (m_Channel && clip)
        m_Channel.setFrequency(m_Pitch * float(clip->GetFrequency()));
    // The clip may have been destroyed while its shot was still sounding, so it is looked up by ID
    // and its class checked; when it is gone the channel keeps its last frequency.
    for (auto& shot : m_OneShots)
        if (Object* shotClip = Object::IDToPointerNoLock(shot->clipInstanceID);
            shotClip && shotClip->IsDerivedFrom(ClassID(AudioClip)))
            shot->channel.setFrequency(m_Pitch * float(static_cast<AudioClip*>(shotClip)->GetFrequency()));
}

void AudioSource::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    if (m_Channel)
        m_Channel.setPan(m_Pan);
    for (auto& shot : m_OneShots)
        shot->channel.setPan(m_Pan);
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    if (m_Channel)
        m_Channel.setPriority(m_Priority);
    for (auto& shot : m_OneShots)
        shot->channel.setPriority(m_Priority);
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    if (m_Channel)
        m_Channel.set3DDopplerLevel(m_DopplerLevel);
    for (auto& shot : m_OneShots)
        shot->channel.set3DDopplerLevel(m_DopplerLevel);
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    if (m_Channel)
        m_Channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    for (auto& shot : m_OneShots)
        shot->channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetMaxDistance(float distance)
{
    // The maximum can't go below the minimum: asking for 2 with a minimum of 5 stores 5.
    m_MaxDistance = std::max(distance, m_MinDistance);
    if (m_Channel)
        m_Channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
    for (auto& shot : m_OneShots)
        shot->channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (m_Channel)
        m_Channel.setMode(m_Loop ? kAudioModeLoopNormal : kAudioModeLoopOff);
    // One-shots are never looped, whatever the source is set to: UpdateChannels drops a shot when
    // it ends, and a looping one would not end.
    for (auto& shot : m_OneShots)
        shot->channel.setMode(kAudioModeLoopOff);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    if (m_Channel)
        m_Channel.setMute(m_Mute);
    for (auto& shot : m_OneShots)
        shot->channel.setMute(m_Mute);
}

// Bypassing is a matter of routing: the filters sit on the wet group only, so moving the channels
// to the dry group skips them without touching the DSPs.
void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    if (m_Channel)
        AssignChannelGroup(m_Channel);
    for (auto& shot : m_OneShots)
        AssignChannelGroup(shot->channel);
}

float AudioSource::GetPanLevel() const
{
    // Reports the first key only, so for a curve with several keys this is the level at its start
    // and not at the current distance.
    return m_PanLevelCustomCurve.GetKeyCount() ? m_PanLevelCustomCurve.GetKey(0).value : 1.0f;
}

void AudioSource::SetPanLevel(float level)
{
    // Replaces a whole custom curve with one constant.
    ResetToSingleKey(m_PanLevelCustomCurve, std::clamp(level, 0.0f, 1.0f));
}

float AudioSource::GetSpread() const
{
    return 360.0f * (m_SpreadCustomCurve.GetKeyCount() ? m_SpreadCustomCurve.GetKey(0).value : 0.0f);
}

void AudioSource::SetSpread(float degrees)
{
    // The curve holds spread as a fraction of a full circle: 90 degrees is stored as 0.25, and
    // GetSpread multiplies it back.
    ResetToSingleKey(m_SpreadCustomCurve, std::clamp(degrees, 0.0f, 360.0f) / 360.0f);
}

float AudioSource::GetTime()
{
    unsigned position = 0;
    // A live channel gives its real position in milliseconds. Without one, the stored start offset
    // is converted with the clip's rate: 22050 samples at 44100 Hz are 0.5 seconds.
    if (m_Channel && m_Channel.getPosition(&position, kAudioTimeUnitMS) == kAudioKitOK)
        return float(position) / 1000.0f;
    AudioClip* clip = m_AudioClip;
    if (clip && clip->GetFrequency() > 0)
        return float(m_PlayPosition) / float(clip->GetFrequency());
    return 0.0f;
}

unsigned AudioSource::GetTimeSamples()
{
    unsigned position = 0;
    if (m_Channel && m_Channel.getPosition(&position, kAudioTimeUnitPCM) == kAudioKitOK)
        return position;
    return m_PlayPosition;
}

// Seeks the live channel and leaves the stored offset as it was, or without a channel sets the
// offset where the next Play begins.
void AudioSource::SetTimeSamples(unsigned samples)
{
    if (m_Channel)
        m_Channel.setPosition(samples, kAudioTimeUnitPCM);
    else
        m_PlayPosition = samples;
}

// Brings new channels in line with the stored settings by passing each value through its own
// setter, which also clamps it again where the setter has a range.
void AudioSource::ApplySettings()
{
    SetBypassEffects(m_BypassEffects);
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    // The minimum goes first because SetMaxDistance clamps against it.
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = m_AudioClip;
    if (clip && m_Channel)
        m_Channel.setMode(clip->Is3D() ? kAudioMode3D : kAudioMode2D);
}

// 3D state.

Vector3f AudioSource::CurrentVelocity(const Vector3f& position)
{
    // A rigid body's own velocity is preferred. It is used only if physics has filled the service
    // and the call succeeds; otherwise the movement since the last update is used.
    if (GameObject* go = GetGameObjectPtr())
        if (Component* body = go->QueryComponentDerivedFrom(ClassID(Rigidbody)))
        {
            Vector3f velocity(0, 0, 0);
            if (GetAudioServices().getBodyVelocity && GetAudioServices().getBodyVelocity(*body, velocity))
                return velocity;
        }
    const TimeManager* time = GetTimeManagerPtr();
    // Moving 0.5 units in a 0.02 second step gives 0.5 * 50 = 25 units per second. Without a time
    // manager the plain movement is returned.
    return (position - m_LastPosition) * (time ? time->GetInvDeltaTime() : 1.0f);
}

// Stops the channel after taking the source's name out of it under the DSP lock, so that the mixer never
// reads the source or the one-shot record through it afterwards.
void AudioSource::ClearChannel(FMOD::Channel& channel)
{
    if (channel)
    {
        AudioManager* manager = GetAudioManagerPtr();
        FMOD::System* system = manager ? manager->GetSystem() : nullptr;
        if (system)
            system->lockDSP();
        channel.setUserData(nullptr);
        channel.stop();
        if (system)
            system->unlockDSP();
    }
    // Resetting the handle makes later tests of the channel fail, so clearing twice is harmless.
    channel = FMOD::Channel();
}

float AudioSource::DistanceToListener(const Vector3f& position)
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioListener* listener = manager ? manager->GetActiveListener() : nullptr;
    // Without an active listener the distance is measured from the world origin.
    return Magnitude(position - (listener ? listener->GetLastPosition() : Vector3f(0, 0, 0)));
}

// Refreshes a channel's position, velocity, pan level and spread, and its rolloff gain when a
// target is given. False means that the handle is empty or no longer valid, which UpdateChannels
// takes as the sign to drop a one-shot.
bool AudioSource::Update3D(FMOD::Channel channel, float* gain)
{
    bool playing = false;
    if (!channel || channel.isPlaying(&playing) == kAudioKitErrInvalidHandle)
        return false;
    const Transform* transform = QueryComponent<Transform>();
    const Vector3f position = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f velocity = CurrentVelocity(position);
    const FMOD::Vector p = KitVector(position), v = KitVector(velocity);
    channel.set3DAttributes(&p, &v);
    AudioManager* manager = GetAudioManagerPtr();
    if (AudioListener* listener = manager ? manager->GetActiveListener() : nullptr)
    {
        const float d = Magnitude(position - listener->GetLastPosition());
        auto curveTime = [&](const AnimationCurve& curve)
        {
            // Curves run over distance as a fraction of the maximum. With a maximum of 500, a
            // distance of 250 is time 0.5; 800 would be 1.6 and is held at the last key's time. A
            // maximum of zero gives time 0 instead of a division by zero.
            const float t = m_MaxDistance != 0.0f ? d / m_MaxDistance : 0.0f;
            if (curve.GetKeyCount() == 0)
                return t;
            return std::clamp(t, curve.GetKey(0).time, curve.GetKey(curve.GetKeyCount() - 1).time);
        };
        const float panLevel =
            m_PanLevelCustomCurve.GetKeyCount() == 1
                ? m_PanLevelCustomCurve.GetKey(0).value
                : m_PanLevelCustomCurve.EvaluateWithoutCache(curveTime(m_PanLevelCustomCurve));
        channel.set3DPanLevel(panLevel);
        // Spread is set only for clips; a played filter DSP keeps the channel's own value.
        if (m_AudioClip.GetInstanceID() != 0)
        {
            const float spread =
                m_SpreadCustomCurve.GetKeyCount() == 1
                    ? m_SpreadCustomCurve.GetKey(0).value
                    : m_SpreadCustomCurve.EvaluateWithoutCache(curveTime(m_SpreadCustomCurve));
            channel.set3DSpread(360.0f * spread);
        }
    }
    if (gain)
    {
        const float value = ComputeRolloff(DistanceToListener(position));
        FMOD::System* system = manager ? manager->GetSystem() : nullptr;
        // The mixer may read the gain through the channel's user data, so it is written under the
        // DSP lock. The rolloff is computed beforehand to keep the lock short.
        if (system)
            system->lockDSP();
        *gain = value;
        if (system)
            system->unlockDSP();
    }
    // Stored after the velocity was taken, since CurrentVelocity needs the previous position; set
    // any earlier, the difference would be zero.
    m_LastPosition = position;
    return true;
}

// Drops the one-shots that have ended and moves the remaining channels along with the object.
// Nothing is refreshed or dropped while the source is disabled or inactive.
void AudioSource::UpdateChannels()
{
    if (!IsActiveAndEnabled())
        return;
    // The index advances only when an entry stays, because an erase moves the next one into the
    // same slot.
    for (size_t i = 0; i < m_OneShots.size();)
    {
        bool playing = false;
        FMOD::Channel channel = m_OneShots[i]->channel;
        if (channel.isPlaying(&playing) != kAudioKitOK || !playing ||
            !Update3D(channel, &m_OneShots[i]->gain))
        {
            ClearChannel(m_OneShots[i]->channel);
            m_OneShots.erase(m_OneShots.begin() + long(i));
        }
        else
            ++i;
    }
    if (m_Channel)
    {
        bool paused = false;
        const int result = m_Channel.getPaused(&paused);
        // The kit no longer knows this channel, so the handle is just forgotten. A paused channel
        // keeps its last 3D state until it runs again.
        if (result == kAudioKitErrInvalidHandle)
            m_Channel = FMOD::Channel();
        else if (!paused)
            Update3D(m_Channel, &m_MainGain);
    }
}

// Turns a distance into a gain from 0 to 1 by the rolloff mode. An unknown mode gives 1, which
// means no attenuation.
float AudioSource::ComputeRolloff(float distance)
{
    const float minDistance = m_MinDistance, maxDistance = m_MaxDistance;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        AudioManager* manager = GetAudioManagerPtr();
        const float scale = manager ? manager->GetRolloffScale() : 1.0f;
        float d = distance;
        // The scale stretches only the part beyond the minimum distance: with minimum 1, scale 2
        // and distance 4, d is 1 + 2 * 3 = 7 and the gain 1/7. With scale 1 the gain would be 1/4.
        if (d > minDistance && scale != 1.0f)
            d = minDistance + scale * (d - minDistance);
        // The floor avoids dividing by zero when the source is exactly at the listener.
        gain = minDistance / std::max(d, 1e-6f);
        break;
    }
    case kRolloffLinear:
        // Falls in a straight line: with 1 and 500, a distance of 250.5 gives 249.5 / 499 = 0.5.
        // An empty range would divide by zero, so it counts as full gain.
        gain =
            maxDistance - minDistance <= 0.0f ? 1.0f : (maxDistance - distance) / (maxDistance - minDistance);
        break;
    case kRolloffCustom:
        gain = maxDistance <= 0.0f ? 1.0f : m_RolloffCustomCurve.Evaluate(distance / maxDistance);
        break;
    default:
        break;
    }
    // Logarithmic values exceed 1 inside the minimum distance, and linear ones turn negative past
    // the maximum; both are cut off here.
    return std::clamp(gain, 0.0f, 1.0f);
}

// Channel groups and filters.

void AudioSource::EnsureChannelGroups()
{
    // Can be called before every play: it creates just the groups that don't exist and needs the
    // manager's system to do so.
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem())
        return;
    if (!m_DryGroup)
        ReportKitFailure(manager->GetSystem()->createChannelGroup("Dry Group", &m_DryGroup));
    if (!m_WetGroup)
        ReportKitFailure(manager->GetSystem()->createChannelGroup("Wet Group", &m_WetGroup));
    if (!m_DryGroup || !m_WetGroup)
        return;
    FMOD::ChannelGroup* parent = nullptr;
    // Checking the dry group is enough because both groups are added to the master together.
    m_DryGroup->getParentGroup(&parent);
    if (parent != manager->GetMasterGroup() && manager->GetMasterGroup())
    {
        ReportKitFailure(manager->GetMasterGroup()->addGroup(m_DryGroup));
        ReportKitFailure(manager->GetMasterGroup()->addGroup(m_WetGroup));
    }
}

void AudioSource::AssignChannelGroup(FMOD::Channel channel)
{
    // The wanted group is compared with the current one first, so repeated ApplySettings calls
    // don't reconnect a channel that is already in place.
    FMOD::ChannelGroup* wanted = m_BypassEffects ? m_DryGroup : m_WetGroup;
    FMOD::ChannelGroup* current = nullptr;
    if (!wanted || !channel)
        return;
    const int found = channel.getChannelGroup(&current);
    // A channel that has finished playing has no group left to change.
    if (found == kAudioKitErrInvalidHandle || (found == kAudioKitOK && current == wanted))
        return;
    ReportKitFailure(channel.setChannelGroup(wanted));
}

// Gathers the filter DSPs of the game object in component order and returns whether there are any.
// The two optional outputs describe the first one found and are left untouched when there is none.
// The create flag concerns script components only.
bool AudioSource::CollectFilterDSPs(bool create, std::vector<FMOD::DSP*>& dsps,
                                    AudioCustomFilter** firstScript, bool* firstIsEffect)
{
    GameObject* go = GetGameObjectPtr();
    if (!go)
        return false;
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        Component* component = go->GetComponentPtrAtIndex(i);
        if (!component)
            continue;
        FMOD::DSP* dsp = nullptr;
        bool effect = false;
        if (component->IsDerivedFrom(ClassID(AudioFilter)))
        {
            dsp = static_cast<AudioFilter*>(component)->GetOrCreateDSP();
            effect = true;
        }
        else if (component->IsDerivedFrom(ClassID(MonoBehaviour)))
            dsp = GetScriptFilterDSP(*component, create);
        if (!dsp)
            continue;
        // An empty list means that this DSP is the first, so a list passed in must start out empty
        // for the outputs to be filled.
        if (dsps.empty())
        {
            if (firstScript)
                *firstScript = effect ? nullptr : GetScriptFilterOfDSP(dsp);
            if (firstIsEffect)
                *firstIsEffect = effect;
        }
        dsps.push_back(dsp);
    }
    return !dsps.empty();
}

void AudioSource::AttachFiltersToWetGroup()
{
    if (!m_WetGroup)
        return;
    std::vector<FMOD::DSP*> dsps;
    CollectFilterDSPs(true, dsps, nullptr, nullptr);
    for (FMOD::DSP* dsp : dsps)
    {
        // This DSP is the source of the main channel's sound, so it must not be pulled out and
        // used as a filter on it.
        if (dsp == m_PlayedDSP)
            continue;
        // Every filter is taken out and added again, so that the chain follows the present
        // component order and no DSP is in it twice.
        ReportKitFailure(dsp->remove());
        ReportKitFailure(m_WetGroup->addDSP(dsp));
    }
}

void AudioSource::ReleaseChannelGroups()
{
    if (m_DryGroup)
        ReportKitFailure(m_DryGroup->release());
    if (m_WetGroup)
        ReportKitFailure(m_WetGroup->release());
    // With the pointers cleared, the next EnsureChannelGroups makes new groups instead of using
    // released ones.
    m_DryGroup = m_WetGroup = nullptr;
}

// Gives back everything the source and its object's filters hold in the kit. Channels stop first,
// then the filter DSPs go, and the groups they were attached to come last.
void AudioSource::ReleaseAll()
{
    Stop();
    if (GameObject* go = GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
        {
            Component* component = go->GetComponentPtrAtIndex(i);
            if (component && component->IsDerivedFrom(ClassID(AudioFilter)))
                static_cast<AudioFilter*>(component)->ReleaseDSP();
            else if (component && component->IsDerivedFrom(ClassID(MonoBehaviour)))
                if (FMOD::DSP* dsp = GetScriptFilterDSP(*component, false))
                    if (AudioCustomFilter* filter = GetScriptFilterOfDSP(dsp))
                        filter->Release();
        }
    ReleaseChannelGroups();
}

// Loading and the manager.

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    if (m_MaxDistance < m_MinDistance)
        m_MaxDistance = m_MinDistance + 1e-6f;
    // The default falls from full gain at the listener to silence at the maximum distance, with
    // zero slopes that flatten it at both ends.
    if (m_RolloffCustomCurve.GetKeyCount() == 0)
    {
        Keyframe keys[2] = {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)};
        keys[0].inSlope = keys[0].outSlope = keys[1].inSlope = keys[1].outSlope = 0.0f;
        m_RolloffCustomCurve.Assign(keys, keys + 2);
    }
    if (m_PanLevelCustomCurve.GetKeyCount() == 0)
        ResetToSingleKey(m_PanLevelCustomCurve, 1.0f);
    if (m_SpreadCustomCurve.GetKeyCount() == 0)
        ResetToSingleKey(m_SpreadCustomCurve, 0.0f);
    // A single key acts as a constant level, so its value is brought into 0 to 1. Curves with more
    // keys are kept as authored.
    for (AnimationCurve* curve : {&m_RolloffCustomCurve, &m_PanLevelCustomCurve, &m_SpreadCustomCurve})
        if (curve->GetKeyCount() == 1)
        {
            Keyframe key = curve->GetKey(0);
            key.value = std::clamp(key.value, 0.0f, 1.0f);
            curve->Assign(&key, &key + 1);
        }
}

void AudioSource::Reset()
{
    Super::Reset();
    m_AudioClip = nullptr;
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = false;
    // The curves are emptied on purpose: CheckConsistency at the end fills empty ones with their
    // defaults, so it has to come after these lines.
    m_RolloffCustomCurve.Assign(nullptr, nullptr);
    m_PanLevelCustomCurve.Assign(nullptr, nullptr);
    m_SpreadCustomCurve.Assign(nullptr, nullptr);
    CheckConsistency();
}

void AudioSource::FinishLoading(int mode)
{
    // The groups must exist before ApplySettings, which routes channels into them.
    if (IsActive())
        EnsureChannelGroups();
    ApplySettings();
    if (IsActive() && (mode & (0x1 | 0x4 | 0x8)))
        if (const Transform* transform = QueryComponent<Transform>())
            m_LastPosition = transform->GetPosition();
    Super::FinishLoading(mode);
}

void AudioSource::Deactivate(int mode)
{
    // In this mode the source keeps its groups and the base class isn't told.
    if (mode == 1)
        return;
    Super::Deactivate(mode);
    ReleaseChannelGroups();
}

void AudioSource::AddToManager()
{
    // A source that is already playing is left alone, so being added again doesn't restart its
    // sound.
    if (m_PlayOnAwake && IsGameRunning() && !IsPlaying() && IsActiveAndEnabled())
        Play(0);
}

void AudioSource::RemoveFromManager()
{
    Stop();
}

void AudioSource::FrameUpdate()
{
    // Zero means not decided yet: the first pass to run asks the manager which clock suits the
    // game object and keeps the answer.
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetUpdateMode(GetGameObjectPtr());
    if (m_UpdateMode == AudioManager::kUpdateFrame)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetUpdateMode(GetGameObjectPtr());
    // The counterpart of FrameUpdate: the two compare against different modes, so a source's
    // channels are refreshed by one of the passes and not by both.
    if (m_UpdateMode == AudioManager::kUpdateFixed)
        UpdateChannels();
}
