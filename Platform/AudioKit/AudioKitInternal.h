#pragma once

// The kit's objects behind the public classes. Everything here is guarded by the system's DSP lock,
// which the mixer holds while it mixes a block.

#include "Platform/AudioKit/AudioDecoder.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/AudioKitConfig.h"
#include "Platform/AudioKit/AudioObjectRegistry.h"
#include "Platform/AudioKit/AudioOutput.h"
#include "Platform/AudioKit/AudioReverbUnit.h"
#include "Platform/AudioKit/AudioStream.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The frames of a sound decoded into memory, under the audio data label.
typedef std::vector<uint8_t, STLAllocator<uint8_t>> AudioSampleBytes;

namespace FMOD
{
class SystemImpl;
class ChannelGroupImpl;
class DSPImpl;

enum AudioSoundKind
{
    kAudioSoundSample,     // decoded into memory
    kAudioSoundCompressed, // encoded in memory, decoded by each voice
    kAudioSoundStream,     // decoded by the stream thread
};

class SoundImpl : public Sound
{
public:
    SystemImpl* system = nullptr;
    AudioSoundKind kind = kAudioSoundSample;
    unsigned mode = 0;
    int type = 0, format = 0, channels = 0, frequency = 0;
    uint64_t lengthFrames = 0;
    int priority = 128;
    void* userData = nullptr;
    AudioSampleBytes data{STLAllocator<uint8_t>(kMemAudioData)}; // kAudioSoundSample: the frames in `format`
    std::unique_ptr<AudioByteSource> encoded; // kAudioSoundCompressed: cloned for each voice
    std::shared_ptr<AudioStream> stream;      // kAudioSoundStream
    bool locked = false;

    int FrameBytes() const;
};

// One of the system's voices: a channel handle names it by index and generation.
struct AudioVoice
{
    uint32_t generation = 0; // the play's number: handles of earlier plays no longer match
    bool active = false;
    SoundImpl* sound = nullptr;
    DSPImpl* dsp = nullptr; // playDSP: the DSP makes the voice's signal
    ChannelGroupImpl* group = nullptr;
    unsigned mode = 0;
    bool paused = false, mute = false;
    float volume = 1, frequency = 44100, pan = 0;
    int priority = 128;
    bool delayed = false;
    uint64_t startClock = 0;
    uint64_t sequence = 0; // play order, for stealing among equals
    Vector position, velocity;
    float minDistance = 1, maxDistance = 10000, dopplerLevel = 1, panLevel = 1, spread = 0;
    void* userData = nullptr;

    // Where the voice is: a sample's frame, or for sequential sources (compressed, stream) the frame in
    // the window, whose first frame is the source's frame `windowStart`.
    double cursor = 0;
    std::unique_ptr<AudioDecoder> decoder; // compressed samples
    std::vector<float> window;
    int windowFrames = 0;
    uint64_t windowStart = 0;
    bool sourceEnded = false, errorLogged = false;
    std::vector<uint8_t> scratch;

    // The gains of the last block (ramped from, to avoid clicks), [source channel][output channel].
    float gains[kAudioMaxChannels][2] = {};
    bool haveGains = false;
};

class ChannelGroupImpl : public ChannelGroup
{
public:
    SystemImpl* system = nullptr;
    std::string name;
    ChannelGroupImpl* parent = nullptr;
    std::vector<ChannelGroupImpl*> children;
    std::vector<DSPImpl*> dsps;
    float volume = 1;
    float mixedVolume = 1; // the volume the last block ended on: a change ramps over one block
    std::vector<float> buffer;
    size_t written = 0; // samples of the buffer the last block wrote (the rest is silence)
};

class DSPImpl : public DSP
{
public:
    SystemImpl* system = nullptr;
    int type = 0; // 0: a read callback
    FMOD_DSP_DESCRIPTION description;
    AudioReverbUnit reverb;
    bool bypass = false;
    ChannelGroupImpl* group = nullptr; // the chain it is in
    DSPState state;
    std::vector<float> input, output;

    // Processes frames of `channels` interleaved samples in place (the block is its input).
    void Process(float* block, unsigned frames, int channels);
};

class ReverbImpl : public Reverb
{
public:
    SystemImpl* system = nullptr;
    bool active = true;
    Vector position;
    float minDistance = 0, maxDistance = 0;
    bool positioned = false; // without 3D attributes the reverb is heard everywhere
    FMOD_REVERB_PROPERTIES properties;
};

class SystemImpl : public System
{
public:
    SystemImpl();
    ~SystemImpl();

    Mutex dspLock;
    bool initialised = false;
    AudioKitConfig config;
    int outputType = kAudioOutputAuto;
    int driver = 0;
    FMOD_SPEAKERMODE speakerMode = kAudioSpeakerModeStereo;
    unsigned bufferLength = 1024;
    int bufferCount = 4;
    unsigned streamBufferSize = 64000;
    bool manual = false;
    AudioKitSystemCallback systemCallback = nullptr;
    AudioKit3DRolloffCallback rolloffCallback = nullptr;
    float dopplerScale = 1, distanceFactor = 1, rolloffScale = 1;
    Vector listenerPosition, listenerVelocity, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};

    int sampleRate = 44100;
    int outputChannels = 2;
    std::vector<AudioVoice> voices;
    uint64_t clock = 0;
    uint64_t playSequence = 0;
    uint32_t lastGeneration = 0; // never reset, so no handle matches a later play, also across close
    ChannelGroupImpl* master = nullptr;
    std::vector<ChannelGroupImpl*> groups; // every group, the master first
    std::vector<SoundImpl*> sounds;
    std::vector<DSPImpl*> dsps;
    std::vector<ReverbImpl*> reverbs;
    AudioReverbUnit zoneReverb;
    std::vector<float> reverbSend, reverbOut, dspVoiceBuffer;
    std::vector<ChannelGroupImpl*> groupOrder;
    std::vector<DSPImpl*> chainScratch;

    std::unique_ptr<AudioOutput> output;
    std::atomic<bool> flushRequested{false}; // the mixer thread flushes the output after its next block
    Thread mixerThread;
    std::vector<float> threadBlock;
    AudioStreamThread streamThread;

    // The voice a handle names, or null when the handle is stale.
    AudioVoice* FindVoice(const Channel& channel);
    Channel HandleOf(uint32_t index);
    // Frees the voice: its handle goes stale.
    void FreeVoice(AudioVoice& voice);
    int StartVoice(SoundImpl* sound, DSPImpl* dsp, bool paused, Channel* channel);
    void CloseLocked();
    void DetachDSP(DSPImpl* dsp);
    // Mixes one block of at most bufferLength frames (the DSP lock held).
    void MixBlock(float* out, unsigned frames);
    static void* MixerThreadMain(void* self);
};

struct AudioKitChannelAccess
{
    static Channel Make(System* system, uint32_t index, uint32_t generation)
    {
        Channel c;
        c.m_System = system;
        c.m_Index = index;
        c.m_Generation = generation;
        return c;
    }
    static uint32_t Index(const Channel& c) { return c.m_Index; }
    static uint32_t Generation(const Channel& c) { return c.m_Generation; }
    static System* SystemOf(const Channel& c) { return c.m_System; }
};

inline SystemImpl* Impl(System* s)
{
    return static_cast<SystemImpl*>(s);
}

// A creating call's checks: a place for the result, and an initialised system.
inline int AudioCreateCheck(const SystemImpl& s, const void* result)
{
    return !result ? kAudioKitErrInvalidArgument : !s.initialised ? kAudioKitErrNotReady : kAudioKitOK;
}
} // namespace FMOD

// The start of a System call: a live system, its DSP lock held, `s` naming it.
#define AUDIO_SYSTEM_CALL()                                                                                  \
    if (!AudioIsLiveObject(this))                                                                            \
        return kAudioKitErrInvalidHandle;                                                                    \
    FMOD::SystemImpl& s = *FMOD::Impl(this);                                                                 \
    Mutex::AutoLock audioLock(s.dspLock)

namespace FMOD
{
} // namespace FMOD
