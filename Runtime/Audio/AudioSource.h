#pragma once

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <memory>
#include <vector>

class AudioSource;
class AudioCustomFilter;

// A fire-and-forget channel of PlayOneShot; its channel's user data is the record's address with bit 0 set.
struct OneShotChannel
{
    FMOD::Channel channel;
    // The clip, by instance ID as well: it may be destroyed while its one-shot is still listed.
    AudioClip* clip = nullptr;
    int clipInstanceID = 0;
    float volumeScale = 1.0f;
    AudioSource* source = nullptr;
    // The rolloff gain the mixer applies, set on the main thread under the DSP lock.
    float gain = 1.0f;
};

// Plays clips on a game object: one main channel started by Play (optionally delayed by output samples),
// one-shot channels, its own dry and wet channel groups for the game object's filters, 3D position with
// Doppler, distance rolloff and distance curves for pan level and spread.
class AudioSource : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE(AudioSource)

public:
    enum
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2
    };

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void Play(uint64_t delay = 0);
    // A script's delay, counted at 44,100 Hz, in samples of the mixer's output rate.
    static uint64_t ScriptDelayToOutputSamples(uint64_t delay, int outputRate);
    void PlayOneShot(AudioClip& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    bool IsPlaying();
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    int GetAudioClipInstanceID() const { return m_AudioClip.GetInstanceID(); }

    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    float GetPan() const { return m_Pan; }
    void SetPan(float pan);
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float level);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool bypass);
    float GetPanLevel() const;
    void SetPanLevel(float level);
    float GetSpread() const;
    void SetSpread(float degrees);
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    float GetTime();
    unsigned GetTimeSamples();
    void SetTimeSamples(unsigned samples);

    AnimationCurve& GetRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCustomCurve; }

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override { FrameUpdate(); }
    void FixedUpdate() override;
    void FrameUpdate();
    void ReleaseAll();
    // The gain at a distance from the listener (main thread).
    float ComputeRolloff(float distance);
    // Mixer thread, under the DSP lock: the gain last handed over for the main channel.
    float GetMainChannelGain() const { return m_MainGain; }
    void AttachFiltersToWetGroup();

    FMOD::Channel GetMainChannel() const { return m_Channel; }
    const std::vector<std::unique_ptr<OneShotChannel>>& GetOneShots() const { return m_OneShots; }
    bool GetPausedFlag() const { return m_IsPaused; }
    uint64_t GetScheduledDelay() const { return m_ScheduledDelay; }
    void SetScheduledDelay(uint64_t delay) { m_ScheduledDelay = delay; }
    void PauseOneShots(bool paused);
    AudioSourceNode& GetNode() { return m_Node; }
    AudioSourceNode& GetScheduleNode() { return m_ScheduleNode; }
    // The source a channel's user data names (a one-shot record names its source), or null.
    static AudioSource* FromChannelUserData(void* data);

protected:
    ~AudioSource() override;

private:
    void ApplySettings();
    void UpdateChannels();
    bool Update3D(FMOD::Channel channel, float* gain);
    float DistanceToListener(const Vector3f& position);
    void ClearChannel(FMOD::Channel& channel);
    void EnsureChannelGroups();
    void AssignChannelGroup(FMOD::Channel channel);
    bool CollectFilterDSPs(bool create, std::vector<FMOD::DSP*>& dsps, AudioCustomFilter** firstScript,
                           bool* firstIsEffect);
    void ReleaseChannelGroups();
    bool IsActiveAndEnabled() const;
    Vector3f CurrentVelocity(const Vector3f& position);
    void ForEachChannel(int (*apply)(FMOD::Channel&, AudioSource&, OneShotChannel*));
    // Logs a failed audio-kit call with the line of the call.
    void ReportKitFailure(int result, int line = __builtin_LINE());

    // Stored.
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

    // Run time.
    FMOD::Channel m_Channel;
    std::vector<std::unique_ptr<OneShotChannel>> m_OneShots;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    bool m_IsPaused = true;
    int m_UpdateMode = 0;
    Vector3f m_LastPosition;
    unsigned m_PlayPosition = 0;
    FMOD::DSP* m_PlayedDSP = nullptr;
    uint64_t m_ScheduledDelay = 0;
    float m_MainGain = 1.0f;
    AudioSourceNode m_Node;
    AudioSourceNode m_ScheduleNode;
};

template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip", 1);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", 0x800);
        transfer.Align();
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(m_Loop, "Loop");
        transfer.Transfer(m_Mute, "Mute");
        transfer.Align();
        transfer.Transfer(m_Priority, "Priority");
        transfer.Transfer(m_DopplerLevel, "DopplerLevel");
        transfer.Transfer(m_MinDistance, "MinDistance");
        transfer.Transfer(m_MaxDistance, "MaxDistance");
        transfer.Transfer(m_Pan, "Pan2D");
        transfer.TransferWithTypeString(m_RolloffMode, "rolloffMode", "SInt32");
        transfer.Transfer(m_BypassEffects, "BypassEffects");
        transfer.Align();
        transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
        transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
        transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    }
}

void RegisterClass_AudioSource();
