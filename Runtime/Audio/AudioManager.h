#pragma once

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LinkedList.h"

#include <atomic>
#include <cstdint>
#include <string>

class AudioSource;
class AudioListener;
class AudioReverbZone;
class GameObject;
class ScriptSampleBuffers;

typedef ListNode<AudioSource> AudioSourceNode;
typedef ListNode<AudioListener> AudioListenerNode;
typedef ListNode<AudioReverbZone> AudioReverbZoneNode;

// Owns the audio kit's system: sets it up from the settings, keeps the listeners and the playing, paused
// and scheduled sources, starts scheduled sources against one DSP clock reading, runs the frame and
// fixed-step audio passes and pauses all audio for the player's pause.
class AudioManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(AudioManager)

public:
    enum
    {
        kUpdateFixed = 1,
        kUpdateFrame = 2
    };

    AudioManager(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;

    bool Initialize();
    void Close();
    void Reinitialize();
    void Update();
    // Under the frame clock (audio.clock = frame): mixes the output frames the clock has advanced by.
    void MixForFrameClock();
    void FixedUpdate();
    void SetPause(bool paused);
    bool GetPause() const { return m_IsPaused; }

    void ScheduleStart(AudioSource& source, uint64_t delay);
    void AddPlayingSource(AudioSource& source);
    void AddPausedSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* GetActiveListener();
    void SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& forward,
                               const Vector3f& up);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);
    static int GetUpdateMode(GameObject* gameObject);

    FMOD::Sound* CreateSound(const char* nameOrData, unsigned mode, FMOD_CREATESOUNDEXINFO& info,
                             bool useHardware);
    FMOD::Channel PlaySound(FMOD::Sound* sound);
    FMOD::Channel PlayDSP(FMOD::DSP* dsp);

    FMOD::System* GetSystem() const { return m_System; }
    FMOD::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    int GetOutputRate() const;
    float GetRolloffScale() const { return m_RolloffScale; }
    int GetSpeakerModeInForce() const { return m_SpeakerModeInForce; }
    const std::string& GetLastError() const { return m_LastErrorString; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

    // Settings.
    float m_Volume;
    float m_RolloffScale;
    float m_SpeedOfSound;
    float m_DopplerFactor;
    int m_DefaultSpeakerMode;
    int m_DSPBufferSize;

    // Tests: systems made from here on mix only when asked (MixForTests), on the calling thread.
    static void SetManualMixing(bool manual);
    void MixForTests(unsigned frames, float* out = nullptr);

    static int OnSystemCallback(FMOD::System* system, int type, void* data1, void* data2);
    static float RolloffCallback(FMOD::Channel channel, float distance);

    List<AudioSourceNode>& GetPlayingSources() { return m_Sources; }
    List<AudioSourceNode>& GetPausedSources() { return m_PausedSources; }
    List<AudioSourceNode>& GetScheduledSources() { return m_ScheduledSources; }

    // The float arrays lent to the scripts' clip and filter callbacks, sized when the system is set up:
    // made then (or at the first request, when the script host came later), freed by Close. Null without
    // a system or a script host. Any thread.
    ScriptSampleBuffers* GetScriptSampleBuffers();
    unsigned GetReadBufferCapacity() const { return m_ReadBufferCapacity; }
    unsigned GetFilterBufferCapacity() const { return m_FilterBufferCapacity; }

protected:
    ~AudioManager() override;

private:
    bool SetupOutput();
    bool Fail(const char* prefix, int result, bool warning = false);
    void StartScheduledSources();
    void FreeScriptSampleBuffers();

    FMOD::System* m_System = nullptr;
    FMOD::ChannelGroup* m_MasterGroup = nullptr;
    int m_SpeakerModeInForce = 2;
    unsigned m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    std::string m_LastErrorString;
    int m_LastErrorCode = 0;
    bool m_IsPaused = false;
    // Output frames mixed for the frame clock so far (audio.clock = frame).
    long long m_FrameClockMixed = 0;
    unsigned m_ReadBufferCapacity = 0;
    unsigned m_FilterBufferCapacity = 0;
    std::atomic<ScriptSampleBuffers*> m_ScriptSampleBuffers{nullptr};
    Mutex m_ScriptSampleBuffersMutex;

    List<AudioSourceNode> m_Sources;
    List<AudioSourceNode> m_PausedSources;
    List<AudioListenerNode> m_Listeners;
    List<AudioSourceNode> m_ScheduledSources;
    List<AudioReverbZoneNode> m_ReverbZones;
};

template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", 0x800);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
}

AudioManager* GetAudioManagerPtr();
AudioManager& GetAudioManager();

// The source file named in the audio classes' log messages.
#define AUDIO_LOG_SOURCE(name) ("Runtime/Audio/" name)

void RegisterClass_AudioManager();
