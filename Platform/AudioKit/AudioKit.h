#pragma once

// The audio kit: a software float mixer with channels, channel groups, DSP chains, 3D positioning, sounds
// decoded from WAV and Ogg Vorbis (or fed by callbacks), streams, and outputs to nothing, a WAV file or
// the sound device. Every call answers a result code (0 success); AudioKitErrorString gives its text.
//
// Threads: every call may come from any thread; the kit's own mixer thread runs the 3D rolloff and DSP
// read callbacks, its stream thread the PCM read callbacks of streams. A manually mixed system (tests)
// has no mixer thread: mixSamples mixes exactly the frames asked for, on the calling thread.

#include <cstdint>

enum AudioKitResult
{
    kAudioKitOK = 0,
    kAudioKitErrFormat = 25,        // unsupported format
    kAudioKitErrInvalidHandle = 36, // a finished, stopped, stolen or released object
    kAudioKitErrInvalidArgument = 101,
    kAudioKitErrFileNotFound = 102,
    kAudioKitErrFileDamaged = 103,
    kAudioKitErrNoFreeChannel = 104,
    kAudioKitErrOutputInit = 105,
    kAudioKitErrNotReady = 106, // the call does not fit the object's state (not initialised, not locked)
    kAudioKitErrUnsupported = 107,
    kAudioKitErrMemory = 108,
};

// The published text of a result code; "Unknown error." outside the table.
const char* AudioKitErrorString(int result);

typedef int FMOD_SPEAKERMODE;
typedef int FMOD_SOUND_FORMAT;
typedef int FMOD_SOUND_TYPE;

enum : int
{
    kAudioSpeakerModeMono = 1,
    kAudioSpeakerModeStereo = 2,
    kAudioSpeakerMode5Point1 = 5,
    kAudioSpeakerModeStereoEncoded = 7, // stereo-encoded surround: mixed as stereo
};

enum : int
{
    kAudioFormatNone = 0,
    kAudioFormatPCM8 = 1,
    kAudioFormatPCM16 = 2,
    kAudioFormatPCM24 = 3,
    kAudioFormatPCM32 = 4,
    kAudioFormatPCMFloat = 5,
};

enum : int
{
    kAudioTypeUnknown = 0,
    kAudioTypeMPEG = 13,
    kAudioTypeOggVorbis = 14,
    kAudioTypeUser = 19,
    kAudioTypeWAV = 20,
};

// Mode bits of createSound, Sound::setMode and Channel::setMode.
enum : unsigned
{
    kAudioModeLoopOff = 0x1,
    kAudioModeLoopNormal = 0x2,
    kAudioMode2D = 0x8,
    kAudioMode3D = 0x10,
    kAudioModeSoftware = 0x40,
    kAudioModeCreateStream = 0x80,
    kAudioModeCreateCompressedSample = 0x200,
    kAudioModeOpenUser = 0x400,
    kAudioModeOpenMemory = 0x800,
    kAudioModeMPEGSearch = 0x8000,
    kAudioMode3DCustomRolloff = 0x4000000,
};

// Time units of lengths and positions.
enum : unsigned
{
    kAudioTimeUnitMS = 1,
    kAudioTimeUnitPCM = 2,
    kAudioTimeUnitPCMBytes = 4,
    kAudioTimeUnitRawBytes = 8,
};

// Outputs of System::setOutput. Auto takes the device file's "audio.output".
enum : int
{
    kAudioOutputAuto = 0,
    kAudioOutputNoSound = 2,
    kAudioOutputWavFile = 16,
    kAudioOutputDevice = 17,
};

enum : int
{
    kAudioDSPTypeSFXReverb = 17,
    kAudioDelayDSPClockStart = 1, // Channel::setDelay: start at a DSP clock
    kAudioSystemCallbackDeviceListChanged = 0,
};

// Driver capability bits the kit reports from the device file (the caller only passes them on).
enum : unsigned
{
    kAudioCapsHardware = 0x1,
    kAudioCapsOutputMultichannel = 0x2,
};

namespace FMOD
{
class System;
class Sound;
class ChannelGroup;
class DSP;
class Reverb;
class Channel;

struct Vector
{
    float x = 0, y = 0, z = 0;
};

// What a DSP read callback is handed: the DSP it runs for.
struct DSPState
{
    DSP* instance = nullptr;
};
} // namespace FMOD

// A PCM read asks for at most 16384 bytes; a DSP read for at most one DSP buffer of frames, with the output
// block already holding the input.
typedef int (*AudioKitPCMReadCallback)(FMOD::Sound* sound, void* data, unsigned byteLength);
typedef int (*AudioKitPCMSetPositionCallback)(FMOD::Sound* sound, int subsound, unsigned position,
                                              unsigned unit);
typedef int (*AudioKitDSPReadCallback)(FMOD::DSPState* state, float* in, float* out, unsigned length,
                                       int inChannels, int outChannels);
typedef float (*AudioKit3DRolloffCallback)(FMOD::Channel channel, float distance);
typedef int (*AudioKitSystemCallback)(FMOD::System* system, int type, void* data1, void* data2);

// Extra information for createSound; zero means "not given".
struct FMOD_CREATESOUNDEXINFO
{
    unsigned length = 0;     // bytes of the memory data or the file range; of a user sound's PCM data
    unsigned fileOffset = 0; // where the file range starts
    int numChannels = 0;     // user sounds
    int defaultFrequency = 0;
    FMOD_SOUND_FORMAT format = kAudioFormatNone;
    AudioKitPCMReadCallback pcmReadCallback = nullptr;
    AudioKitPCMSetPositionCallback pcmSetPositionCallback = nullptr;
    void* userData = nullptr;
    FMOD_SOUND_TYPE suggestedSoundType = kAudioTypeUnknown;
    int decoderPolicy = 0; // accepted; this kit has no hardware decoder
};

struct FMOD_DSP_DESCRIPTION
{
    char name[32] = {};
    int channels = 0; // 0: any
    AudioKitDSPReadCallback read = nullptr;
    void* userData = nullptr;
};

// A 3D reverb's character. Levels in millibels, times in seconds, references in Hz, diffusion and density
// in percent.
struct FMOD_REVERB_PROPERTIES
{
    int instance = 0;
    int environment = -1;
    float environmentDiffusion = 1.0f;
    int room = -10000;
    int roomHF = -10000;
    int roomLF = 0;
    float decayTime = 1.0f;
    float decayHFRatio = 1.0f;
    float decayLFRatio = 1.0f;
    int reflections = -2602;
    float reflectionsDelay = 0.007f;
    int reverb = 200;
    float reverbDelay = 0.011f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 0.0f;
    float density = 0.0f;
    unsigned flags = 0;
};

int FMOD_System_Create(FMOD::System** system);
int FMOD_Debug_SetLevel(unsigned level);

namespace FMOD
{
// A channel is a handle (index and generation) of one of the system's voices; a copy held after the voice
// finished, stopped or was stolen answers kAudioKitErrInvalidHandle to every call. A default channel is none.
class Channel
{
public:
    Channel() = default;
    explicit operator bool() const { return m_System != nullptr; }
    bool operator==(const Channel& o) const
    {
        return m_System == o.m_System && m_Index == o.m_Index && m_Generation == o.m_Generation;
    }

    int setPaused(bool paused);
    int getPaused(bool* paused);
    int isPlaying(bool* playing);
    int stop();
    int setDelay(int type, unsigned clockHigh, unsigned clockLow);
    int setPosition(unsigned position, unsigned unit);
    int getPosition(unsigned* position, unsigned unit);
    int setMode(unsigned mode);
    int setVolume(float volume);
    int setFrequency(float frequency);
    int setPan(float pan);
    int setMute(bool mute);
    int setPriority(int priority);
    int set3DMinMaxDistance(float minDistance, float maxDistance);
    int set3DDopplerLevel(float level);
    int set3DPanLevel(float level);
    int set3DSpread(float degrees);
    int set3DAttributes(const Vector* position, const Vector* velocity);
    int setChannelGroup(ChannelGroup* group);
    int getChannelGroup(ChannelGroup** group);
    int setUserData(void* data);
    int getUserData(void** data);

private:
    friend class System;
    friend struct AudioKitChannelAccess;
    System* m_System = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};

class System
{
public:
    int getNumDrivers(int* count);
    int getDriver(int* driver);
    int setDriver(int driver);
    int getDriverCaps(int driver, unsigned* caps, FMOD_SPEAKERMODE* controlPanelSpeakerMode);
    int setOutput(int output);
    int setSpeakerMode(FMOD_SPEAKERMODE mode);
    int setDSPBufferSize(unsigned length, int numBuffers);
    int getDSPBufferSize(unsigned* length, int* numBuffers);
    // Tests: before init, choose manual mixing (no mixer thread; mixSamples drives the mix).
    int setManualMixing(bool manual);
    int init(int maxChannels, unsigned flags, void* extraDriverData);
    int setStreamBufferSize(unsigned size, unsigned unit);
    int getStreamBufferSize(unsigned* size, unsigned* unit);
    int setCallback(AudioKitSystemCallback callback);
    int set3DRolloffCallback(AudioKit3DRolloffCallback callback);
    int set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                const Vector* forward, const Vector* up);
    int getMasterChannelGroup(ChannelGroup** group);
    int createChannelGroup(const char* name, ChannelGroup** group);
    // nameOrData: a file path, or the data with kAudioModeOpenMemory, or unused with kAudioModeOpenUser.
    int createSound(const char* nameOrData, unsigned mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound);
    int createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp);
    int createDSPByType(int type, DSP** dsp);
    int createReverb(Reverb** reverb);
    // On a free channel (or the least important one, stolen), paused when asked.
    int playSound(Sound* sound, bool paused, Channel* channel);
    int playDSP(DSP* dsp, bool paused, Channel* channel);
    // Re-entrant: holds the mixer between blocks.
    int lockDSP();
    int unlockDSP();
    // Output frames mixed since init.
    int getDSPClock(unsigned* high, unsigned* low);
    int getSoftwareFormat(int* sampleRate, int* outputChannels, int* maxInputChannels);
    int update();
    // Whether the device asks for mixing as the player's frames pass (audio.clock = frame): the system then
    // mixes only through mixSamples.
    int getFramePaced(bool* paced);
    // Manual mixing: mixes exactly `frames` output frames now; out (optional) receives them interleaved.
    int mixSamples(unsigned frames, float* out);
    int close();
    int release();

protected:
    System() = default;
    ~System() = default;
};

class Sound
{
public:
    // A byte region of the decoded sample in up to two parts, the second wrapping to the start.
    int lock(unsigned offset, unsigned length, void** ptr1, void** ptr2, unsigned* len1, unsigned* len2);
    int unlock(void* ptr1, void* ptr2, unsigned len1, unsigned len2);
    int getLength(unsigned* length, unsigned unit);
    int getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits);
    int getDefaults(float* frequency, int* priority);
    int getMode(unsigned* mode);
    int setMode(unsigned mode);
    int setUserData(void* data);
    int getUserData(void** data);
    int getMemoryInfo(unsigned memoryBits, unsigned* memoryUsed);
    int release();

protected:
    Sound() = default;
    ~Sound() = default;
};

class ChannelGroup
{
public:
    int setVolume(float volume);
    int addGroup(ChannelGroup* group);
    int getParentGroup(ChannelGroup** group);
    int addDSP(DSP* dsp);
    int release();

protected:
    ChannelGroup() = default;
    ~ChannelGroup() = default;
};

class DSP
{
public:
    int setParameter(int index, float value);
    int setBypass(bool bypass);
    // Takes the DSP out of its place in the network.
    int remove();
    int release();
    int getUserData(void** data);

protected:
    DSP() = default;
    ~DSP() = default;
};

class Reverb
{
public:
    int setActive(bool active);
    int set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    int setProperties(const FMOD_REVERB_PROPERTIES* properties);
    int release();

protected:
    Reverb() = default;
    ~Reverb() = default;
};
} // namespace FMOD
