/*
 * Implements the System object of the audio kit: creation, settings, start-up, mixing, shutdown.
 * Settings are gathered on SystemImpl first, and init turns them into an open output, a fixed set
 * of voices and a master group; settings that size or shape the mix are refused from then until
 * close. Blocks are then mixed by one side only, either mixSamples on the caller's thread in
 * manual mode or MixerThreadMain on its own thread. The dspLock guards the mixing state between
 * that thread and the callers. Shutdown runs the other way: the mixer thread ends first, then
 * voices, groups and output go, and release also deletes the sounds, DSPs and reverbs.
 */
#include "Platform/AudioKit/AudioKitInternal.h"
#include "Platform/AudioKit/AudioObjectRegistry.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace FMOD;

namespace
{
// Counts the lockDSP calls this thread has not yet matched, so that unlockDSP can refuse a thread
// that holds nothing instead of unlocking a mutex another thread owns.
thread_local int tAudioDSPLockDepth = 0;

// The output channels of a speaker mode the mixer renders; 0 for one it does not.
int AudioSpeakerModeChannels(int mode)
{
    switch (mode)
    {
    case kAudioSpeakerModeMono:
        return 1;
    case kAudioSpeakerModeStereo:
    case kAudioSpeakerModeStereoEncoded:
        return 2;
    default:
        return 0;
    }
}

// A null vector passes, since callers use null for a value they do not set. One NaN or infinite
// component is enough to refuse the vector.
bool AudioFinite(const Vector* v)
{
    return !v || (std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z));
}
} // namespace

// The new system belongs to the caller until release() deletes it. It is registered before it is
// handed out, because lockDSP, close and release refuse a pointer the registry does not know.
int FMOD_System_Create(FMOD::System** system)
{
    if (!system)
        return kAudioKitErrInvalidArgument;
    SystemImpl* s = new SystemImpl;
    AudioRegisterObject(s);
    *system = s;
    return kAudioKitOK;
}

int FMOD_Debug_SetLevel(unsigned)
{
    // The kit logs its failures through the engine's log only; there is no separate debug output.
    return kAudioKitOK;
}

SystemImpl::SystemImpl()
{
    config = ReadAudioKitConfig();
    // A configured mode below 1, or one without a channel count, falls back to stereo, so init
    // never opens an output of 0 channels. The configured value itself stays in config, where
    // getDriverCaps reports it.
    speakerMode = config.speakerMode >= 1 && AudioSpeakerModeChannels(config.speakerMode)
                      ? config.speakerMode
                      : kAudioSpeakerModeStereo;
}

SystemImpl::~SystemImpl() = default;

int System::getNumDrivers(int* count)
{
    AUDIO_SYSTEM_CALL();
    if (!count)
        return kAudioKitErrInvalidArgument;
    *count = s.config.drivers;
    return kAudioKitOK;
}

int System::getDriver(int* driver)
{
    AUDIO_SYSTEM_CALL();
    if (!driver)
        return kAudioKitErrInvalidArgument;
    *driver = s.driver;
    return kAudioKitOK;
}

int System::setDriver(int driver)
{
    AUDIO_SYSTEM_CALL();
    // With 0 configured drivers every index is refused, 0 included.
    if (driver < 0 || driver >= s.config.drivers)
        return kAudioKitErrInvalidArgument;
    // The simulated drivers share one output, so choosing one while running changes nothing else.
    s.driver = driver;
    return kAudioKitOK;
}

int System::getDriverCaps(int driver, unsigned* caps, FMOD_SPEAKERMODE* controlPanelSpeakerMode)
{
    AUDIO_SYSTEM_CALL();
    if (driver < 0 || driver >= s.config.drivers)
        return kAudioKitErrInvalidArgument;
    if (caps)
        *caps = s.config.driverCaps;
    if (controlPanelSpeakerMode)
        *controlPanelSpeakerMode = s.config.speakerMode;
    return kAudioKitOK;
}

int System::setOutput(int output)
{
    AUDIO_SYSTEM_CALL();
    if (output != kAudioOutputAuto && output != kAudioOutputNoSound && output != kAudioOutputWavFile &&
        output != kAudioOutputDevice)
        return kAudioKitErrInvalidArgument;
    // init reads the output type once to build the output, so a later change would have no effect
    // until the next init.
    if (s.initialised)
        return kAudioKitErrNotReady;
    s.outputType = output;
    return kAudioKitOK;
}

int System::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    AUDIO_SYSTEM_CALL();
    if (s.initialised)
        return kAudioKitErrNotReady;
    // Two kinds of refusal: a number outside 0 to 7 is no speaker mode at all, while one inside
    // that range without a channel count is a mode the mixer does not render.
    if (mode < 0 || mode > 7)
        return kAudioKitErrInvalidArgument;
    if (!AudioSpeakerModeChannels(mode))
        return kAudioKitErrUnsupported;
    s.speakerMode = mode;
    return kAudioKitOK;
}

int System::setDSPBufferSize(unsigned length, int numBuffers)
{
    AUDIO_SYSTEM_CALL();
    // The mixer thread sizes its block once from bufferLength and then mixes bufferLength frames
    // into it each time round, so a larger length while it runs would write past the block's end.
    if (s.initialised)
        return kAudioKitErrNotReady;
    if (length < 64 || length > 16384 || numBuffers < 2 || numBuffers > 16)
        return kAudioKitErrInvalidArgument;
    s.bufferLength = length;
    s.bufferCount = numBuffers;
    return kAudioKitOK;
}

int System::getDSPBufferSize(unsigned* length, int* numBuffers)
{
    AUDIO_SYSTEM_CALL();
    if (length)
        *length = s.bufferLength;
    if (numBuffers)
        *numBuffers = s.bufferCount;
    return kAudioKitOK;
}

int System::setManualMixing(bool manual)
{
    AUDIO_SYSTEM_CALL();
    if (s.initialised)
        return kAudioKitErrNotReady;
    // Not the last word: init switches manual mixing on whenever the configuration asks for the
    // frame clock.
    s.manual = manual;
    return kAudioKitOK;
}

int System::init(int maxChannels, unsigned, void*)
{
    AUDIO_SYSTEM_CALL();
    if (s.initialised)
        return kAudioKitErrNotReady;
    if (maxChannels < 1 || maxChannels > 4095)
        return kAudioKitErrInvalidArgument;
    // Auto is resolved here and not stored, so outputType stays auto and a later init after close
    // resolves it again.
    int output = s.outputType == kAudioOutputAuto ? s.config.output : s.outputType;
    if (output == kAudioOutputDevice && s.config.drivers == 0)
    {
        ErrorString("Audio: the device output was asked for, but the device has no audio driver");
        return kAudioKitErrOutputInit;
    }
    s.sampleRate = s.config.sampleRate;
    s.outputChannels = AudioSpeakerModeChannels(s.speakerMode);
    switch (output)
    {
    case kAudioOutputWavFile:
        s.output = MakeAudioWavOutput(s.config);
        break;
    case kAudioOutputDevice:
        s.output = MakeAudioDeviceOutput(s.config);
        break;
    default:
        s.output = MakeAudioNoSoundOutput();
    }
    // The output opens before any voice or group is made. A failure therefore only has to drop the
    // output, and the system stays uninitialised and can be given other settings and tried again.
    if (!s.output->Open(s.sampleRate, s.outputChannels, s.bufferLength, s.bufferCount))
    {
        s.output.reset();
        return kAudioKitErrOutputInit;
    }

    // Clearing before resizing gives every voice its default state. The count stays fixed until
    // close.
    s.voices.clear();
    s.voices.resize((size_t)maxChannels);
    s.clock = 0;
    s.master = new ChannelGroupImpl;
    s.master->system = &s;
    s.master->name = "master";
    AudioRegisterObject(s.master);
    // The master is the first entry of the group list, and the list owns it: CloseLocked deletes
    // it there and only nulls the master pointer.
    s.groups.assign(1, s.master);
    s.zoneReverb = AudioReverbUnit();
    s.zoneReverb.Prepare(s.sampleRate);
    s.initialised = true;
    s.streamThread.Start();
    if (s.config.frameClock)
        s.manual = true;
    // The mixer thread starts last because it reads the voices, the master group, the sample rate
    // and the output as soon as it runs.
    if (!s.manual)
    {
        s.mixerThread.SetName("AudioKit Mixer");
        s.mixerThread.Run(&SystemImpl::MixerThreadMain, &s);
        s.mixerThread.UpdatePriority(kHighPriority);
    }
    return kAudioKitOK;
}

int System::setStreamBufferSize(unsigned size, unsigned unit)
{
    AUDIO_SYSTEM_CALL();
    // Raw bytes are the only unit accepted, from 1024 up to 1 << 26, which is 67108864 bytes. The
    // size may also be set after init.
    if (unit != kAudioTimeUnitRawBytes || size < 1024 || size > (1u << 26))
        return kAudioKitErrInvalidArgument;
    s.streamBufferSize = size;
    return kAudioKitOK;
}

int System::getStreamBufferSize(unsigned* size, unsigned* unit)
{
    AUDIO_SYSTEM_CALL();
    if (size)
        *size = s.streamBufferSize;
    if (unit)
        *unit = kAudioTimeUnitRawBytes;
    return kAudioKitOK;
}

int System::setCallback(AudioKitSystemCallback callback)
{
    AUDIO_SYSTEM_CALL();
    s.systemCallback = callback;
    return kAudioKitOK;
}

int System::set3DRolloffCallback(AudioKit3DRolloffCallback callback)
{
    AUDIO_SYSTEM_CALL();
    s.rolloffCallback = callback;
    return kAudioKitOK;
}

int System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    AUDIO_SYSTEM_CALL();
    // Written as negated comparisons so that NaN, for which every comparison is false, is refused
    // too; isfinite then catches infinity. The two scales may be 0, the distance factor may not.
    if (!(dopplerScale >= 0) || !(distanceFactor > 0) || !(rolloffScale >= 0) ||
        !std::isfinite(dopplerScale) || !std::isfinite(distanceFactor) || !std::isfinite(rolloffScale))
        return kAudioKitErrInvalidArgument;
    s.dopplerScale = dopplerScale;
    s.distanceFactor = distanceFactor;
    s.rolloffScale = rolloffScale;
    return kAudioKitOK;
}

int System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                    const Vector* forward, const Vector* up)
{
    AUDIO_SYSTEM_CALL();
    // All four vectors are checked before any is stored, so a refused call leaves the listener as
    // it was. There is one listener, index 0.
    if (listener != 0 || !AudioFinite(position) || !AudioFinite(velocity) || !AudioFinite(forward) ||
        !AudioFinite(up))
        return kAudioKitErrInvalidArgument;
    if (position)
        s.listenerPosition = *position;
    if (velocity)
        s.listenerVelocity = *velocity;
    if (forward)
        s.listenerForward = *forward;
    if (up)
        s.listenerUp = *up;
    return kAudioKitOK;
}

int System::lockDSP()
{
    if (!AudioIsLiveObject(this))
        return kAudioKitErrInvalidHandle;
    // The lock stays held after the call returns, which stops the mixer thread before its next
    // block. The same thread has to call unlockDSP.
    Impl(this)->dspLock.Lock();
    ++tAudioDSPLockDepth;
    return kAudioKitOK;
}

int System::unlockDSP()
{
    if (!AudioIsLiveObject(this))
        return kAudioKitErrInvalidHandle;
    if (tAudioDSPLockDepth == 0)
        return kAudioKitErrNotReady;
    --tAudioDSPLockDepth;
    Impl(this)->dspLock.Unlock();
    return kAudioKitOK;
}

int System::getDSPClock(unsigned* high, unsigned* low)
{
    AUDIO_SYSTEM_CALL();
    // The 64-bit clock is split into two halves: 0x100000002 gives high 1 and low 2.
    if (high)
        *high = (unsigned)(s.clock >> 32);
    if (low)
        *low = (unsigned)s.clock;
    return kAudioKitOK;
}

int System::getSoftwareFormat(int* sampleRate, int* outputChannels, int* maxInputChannels)
{
    AUDIO_SYSTEM_CALL();
    // Answers from the configuration and the chosen speaker mode, not from the values init copies,
    // so it works before init as well.
    if (sampleRate)
        *sampleRate = s.config.sampleRate;
    if (outputChannels)
        *outputChannels = AudioSpeakerModeChannels(s.speakerMode);
    if (maxInputChannels)
        *maxInputChannels = kAudioMaxChannels;
    return kAudioKitOK;
}

int System::update()
{
    AUDIO_SYSTEM_CALL();
    if (!s.initialised)
        return kAudioKitErrNotReady;
    // The output belongs to whoever mixes: the mixer thread writes it outside the lock.
    if (s.manual)
        s.output->Flush();
    else
        s.flushRequested.store(true);
    return kAudioKitOK;
}

int System::getFramePaced(bool* paced)
{
    AUDIO_SYSTEM_CALL();
    // True means that init forces manual mixing, so no mixer thread runs and sound advances only
    // through mixSamples.
    if (paced)
        *paced = s.config.frameClock;
    return kAudioKitOK;
}

int System::mixSamples(unsigned frames, float* out)
{
    AUDIO_SYSTEM_CALL();
    // Refused outside manual mode, where the mixer thread is already mixing and writing to the
    // same output.
    if (!s.initialised || !s.manual)
        return kAudioKitErrNotReady;
    std::vector<float> block(s.bufferLength * s.outputChannels);
    // Cuts the request into blocks of at most bufferLength frames: 2500 frames at a length of 1024
    // become 1024, 1024 and 452. The output receives each block even when out is null; otherwise
    // out needs room for frames times outputChannels floats.
    while (frames > 0)
    {
        const unsigned n = std::min(frames, s.bufferLength);
        s.MixBlock(block.data(), n);
        s.output->Write(block.data(), n);
        if (out)
        {
            std::copy(block.begin(), block.begin() + n * s.outputChannels, out);
            out += n * s.outputChannels;
        }
        frames -= n;
    }
    return kAudioKitOK;
}

void* SystemImpl::MixerThreadMain(void* self)
{
    SystemImpl& s = *static_cast<SystemImpl*>(self);
    s.threadBlock.assign(s.bufferLength * s.outputChannels, 0.0f);
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    // The real time one block lasts: 1024 frames at 44100 Hz give 23219954 ns.
    const long blockNanoseconds = (long)((double)s.bufferLength * 1e9 / s.sampleRate);
    while (!s.mixerThread.IsQuitSignaled())
    {
        {
            // The lock covers the mixing only. Writing happens after it is let go, so callers do
            // not wait for the output.
            Mutex::AutoLock lock(s.dspLock);
            s.MixBlock(s.threadBlock.data(), s.bufferLength);
        }
        s.output->Write(s.threadBlock.data(), s.bufferLength);
        // Reads and clears the request in one step, so several update() calls between two blocks
        // cause one flush and none is lost.
        if (s.flushRequested.exchange(false))
            s.output->Flush();
        // Such an output sets the pace itself, and sleeping here as well would slow the mix down.
        if (s.output->PacesItself())
            continue;
        // Paced in real time: one block per block length.
        next.tv_nsec += blockNanoseconds;
        // clock_nanosleep needs the nanoseconds below one second: 990000000 + 23219954 becomes one
        // more second and 13219954 ns.
        while (next.tv_nsec >= 1000000000L)
        {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - next.tv_sec > 1) // far behind (a stopped process): start again from now
            next = now;
        // Sleeps until an absolute time, so the time spent mixing does not add up to drift. After
        // a short delay the deadline has already passed, the sleep returns at once and the loop
        // catches up.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    return nullptr;
}

// The caller holds dspLock and has ended the mixer thread. Sounds, DSPs and reverbs outlive this
// call and go only in release().
void SystemImpl::CloseLocked()
{
    for (AudioVoice& v : voices)
        if (v.active)
            FreeVoice(v);
    voices.clear();
    // The DSPs stay alive while their groups are deleted below, so their group pointers must not
    // be left behind.
    for (DSPImpl* dsp : dsps)
        dsp->group = nullptr;
    for (ChannelGroupImpl* g : groups)
    {
        AudioUnregisterObject(g);
        delete g;
    }
    groups.clear();
    master = nullptr;
    if (output)
        output->Close();
    output.reset();
    initialised = false;
}

// Closing a system that is not initialised succeeds and does nothing, which lets release() call it
// in any state.
int System::close()
{
    if (!AudioIsLiveObject(this))
        return kAudioKitErrInvalidHandle;
    SystemImpl& s = *Impl(this);
    if (!s.initialised)
        return kAudioKitOK;
    // The threads stop outside the lock: the mixer takes it for every block.
    s.mixerThread.WaitForExit();
    Mutex::AutoLock lock(s.dspLock);
    for (SoundImpl* sound : s.sounds)
        if (sound->stream)
            s.streamThread.Remove(sound->stream.get());
    s.streamThread.Stop();
    s.CloseLocked();
    return kAudioKitOK;
}

int System::release()
{
    if (!AudioIsLiveObject(this))
        return kAudioKitErrInvalidHandle;
    close();
    SystemImpl* s = Impl(this);
    {
        // The inner scope lets go of dspLock before the system is deleted, because the mutex is a
        // member of that system.
        Mutex::AutoLock lock(s->dspLock);
        for (SoundImpl* sound : s->sounds)
        {
            // Each object leaves the registry before its memory is freed, so a handle the caller
            // still holds is no longer found live.
            AudioUnregisterObject(sound);
            delete sound;
        }
        for (DSPImpl* dsp : s->dsps)
        {
            AudioUnregisterObject(dsp);
            delete dsp;
        }
        for (ReverbImpl* reverb : s->reverbs)
        {
            AudioUnregisterObject(reverb);
            delete reverb;
        }
        s->sounds.clear();
        s->dsps.clear();
        s->reverbs.clear();
    }
    AudioUnregisterObject(s);
    delete s;
    return kAudioKitOK;
}
