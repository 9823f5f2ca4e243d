/*
 * Plays sounds and DSPs on a pool of voices and steers them through Channel handles. playSound and
 * playDSP check their objects and let StartVoice choose and fill a slot. A handle holds a slot
 * index and a generation, which FindVoice resolves again on every Channel call, so a handle whose
 * voice was stopped or reused gets an invalid-handle error. All of this runs under the system's
 * dspLock, which guards the voices.
 */
#include "Platform/AudioKit/AudioKitInternal.h"
#include "Platform/AudioKit/AudioObjectRegistry.h"

#include <algorithm>
#include <cmath>

using namespace FMOD;

namespace
{
const unsigned kAudioLoopBits = kAudioModeLoopOff | kAudioModeLoopNormal;
const unsigned kAudioDimensionBits = kAudioMode2D | kAudioMode3D;

// Loop bits and dimension bits are replaced group by group, and only when the new mode names that
// group; other bits are ignored. Setting just kAudioMode3D on a looping 2D voice makes it 3D and
// leaves it looping. If both bits of a group are given, looping and 3D win.
unsigned ApplyChannelMode(unsigned current, unsigned mode)
{
    if (mode & kAudioLoopBits)
        current = (current & ~kAudioLoopBits) |
                  (mode & kAudioModeLoopNormal ? kAudioModeLoopNormal : kAudioModeLoopOff);
    if (mode & kAudioDimensionBits)
        current = (current & ~kAudioDimensionBits) | (mode & kAudioMode3D ? kAudioMode3D : kAudioMode2D);
    return current;
}

bool ChannelLoops(const AudioVoice& v)
{
    return (v.mode & kAudioModeLoopNormal) != 0;
}

// A position in a unit as frames of the voice's sound; false for a unit the kit does not know.
bool ChannelFramesOf(const SoundImpl& sound, unsigned position, unsigned unit, uint64_t& frames)
{
    switch (unit)
    {
    case kAudioTimeUnitMS:
        // Widened before multiplying, as long positions would overflow 32 bits. 1500 ms at 44100
        // Hz is frame 66150.
        frames = (uint64_t)position * (uint64_t)sound.frequency / 1000;
        return true;
    case kAudioTimeUnitPCM:
        frames = position;
        return true;
    case kAudioTimeUnitPCMBytes:
        // Rounds down to a whole frame: byte 10 with 4-byte frames is frame 2.
        frames = position / (uint64_t)sound.FrameBytes();
        return true;
    }
    return false;
}

// Drops the decoded frames and makes the given frame the new origin. The cursor counts from
// windowStart, so getPosition reports that frame at once.
void ResetChannelWindow(AudioVoice& v, uint64_t frame)
{
    v.windowFrames = 0;
    v.windowStart = frame;
    v.cursor = 0;
    v.sourceEnded = false;
}
} // namespace

// An index within range is not enough, because the slot may have been freed or given to a later
// play; the active flag and the generation catch both. The pointer is good only while dspLock is
// held.
AudioVoice* SystemImpl::FindVoice(const Channel& channel)
{
    const uint32_t index = AudioKitChannelAccess::Index(channel);
    if (index >= voices.size())
        return nullptr;
    AudioVoice& v = voices[index];
    return v.active && v.generation == AudioKitChannelAccess::Generation(channel) ? &v : nullptr;
}

Channel SystemImpl::HandleOf(uint32_t index)
{
    return AudioKitChannelAccess::Make(this, index, voices[index].generation);
}

// Drops the voice's own decoder but merely forgets the sound and the DSP, which it does not own.
// The window vector keeps its memory for the next play.
void SystemImpl::FreeVoice(AudioVoice& v)
{
    v.active = false;
    v.sound = nullptr;
    v.dsp = nullptr;
    v.decoder.reset();
    v.windowFrames = 0;
}

// Needs dspLock held and exactly one of sound and dsp set. On failure the channel is not written.
int SystemImpl::StartVoice(SoundImpl* sound, DSPImpl* dsp, bool paused, Channel* channel)
{
    if (!initialised)
        return kAudioKitErrNotReady;
    // A DSP has no priority of its own and gets the middle of the 0 to 256 range.
    const int priority = sound ? sound->priority : 128;
    // One voice per stream and per played DSP: a second play takes the first one's place.
    for (AudioVoice& v : voices)
        if (v.active &&
            ((sound && sound->kind == kAudioSoundStream && v.sound == sound) || (dsp && v.dsp == dsp)))
            FreeVoice(v);
    AudioVoice* slot = nullptr;
    for (AudioVoice& v : voices)
        if (!v.active)
        {
            slot = &v;
            break;
        }
    if (!slot)
    {
        // Steal the least important voice (the larger priority number), the oldest among equals.
        for (AudioVoice& v : voices)
            if (!slot || v.priority > slot->priority ||
                (v.priority == slot->priority && v.sequence < slot->sequence))
                slot = &v;
        // The slot now holds the largest priority number in use. If even that is smaller than the
        // new one, every voice matters more and the play is refused. With voices at 100 and 128, a
        // new sound at 128 takes the second, while one at 200 gets no voice.
        if (slot->priority < priority)
            return kAudioKitErrNoFreeChannel;
        FreeVoice(*slot);
    }
    std::unique_ptr<AudioDecoder> decoder;
    if (sound && sound->kind == kAudioSoundCompressed)
    {
        // Each play decodes through its own clone, so voices of the same sound do not move each
        // other's read position. Opening it before the slot is filled means a failure leaves the
        // slot inactive.
        int r = OpenAudioDecoder(sound->encoded->Clone(), decoder);
        if (r != kAudioKitOK)
            return r;
    }
    // Moved aside so that the reset on the next line clears all other state but does not throw
    // away the allocated memory.
    std::vector<float> window = std::move(slot->window);
    *slot = AudioVoice();
    // Zero is skipped when the counter wraps, so no started voice carries generation 0. The new
    // number also makes handles to the slot's previous voice stale.
    if (++lastGeneration == 0)
        ++lastGeneration;
    slot->generation = lastGeneration;
    slot->window = std::move(window);
    slot->active = true;
    slot->sound = sound;
    slot->dsp = dsp;
    slot->group = master;
    slot->mode = sound ? sound->mode : kAudioMode2D;
    slot->paused = paused;
    slot->frequency = sound ? (float)sound->frequency : (float)sampleRate;
    slot->priority = priority;
    slot->sequence = ++playSequence;
    slot->decoder = std::move(decoder);
    if (sound && sound->kind == kAudioSoundStream)
    {
        // The stream belongs to the sound, not to the voice, so it may still have the settings of
        // an earlier play. Looping is set before the restart, and the thread is woken to act on
        // it.
        sound->stream->SetLooping(ChannelLoops(*slot));
        sound->stream->Restart(0);
        streamThread.Wake();
    }
    // Playing a DSP takes it out of the group it was added to.
    if (dsp)
        DetachDSP(dsp);
    *channel = HandleOf((uint32_t)(slot - voices.data()));
    return kAudioKitOK;
}

// Both objects are checked before anything inside them, the lock included, is touched. The handle
// is cleared next, so a later failure leaves the caller with an empty handle and not a previous
// one.
int System::playSound(Sound* sound, bool paused, Channel* channel)
{
    if (!AudioIsLiveObject(this) || !AudioIsLiveObject(sound))
        return kAudioKitErrInvalidHandle;
    if (!channel)
        return kAudioKitErrInvalidArgument;
    *channel = Channel();
    SystemImpl& s = *Impl(this);
    Mutex::AutoLock lock(s.dspLock);
    SoundImpl* impl = static_cast<SoundImpl*>(sound);
    // A sound of another system is guarded by that system's lock, not by the one held here.
    if (impl->system != &s)
        return kAudioKitErrInvalidArgument;
    return s.StartVoice(impl, nullptr, paused, channel);
}

int System::playDSP(DSP* dsp, bool paused, Channel* channel)
{
    if (!AudioIsLiveObject(this) || !AudioIsLiveObject(dsp))
        return kAudioKitErrInvalidHandle;
    if (!channel)
        return kAudioKitErrInvalidArgument;
    *channel = Channel();
    SystemImpl& s = *Impl(this);
    Mutex::AutoLock lock(s.dspLock);
    DSPImpl* impl = static_cast<DSPImpl*>(dsp);
    if (impl->system != &s)
        return kAudioKitErrInvalidArgument;
    return s.StartVoice(nullptr, impl, paused, channel);
}

// Opens the Channel methods: it returns early for a dead system or a stale handle and otherwise
// declares system, voice and v. The lock lasts until the method returns, so v stays valid
// throughout. As it expands to several statements, it must stand at the top level of the function.
#define AUDIO_CHANNEL_CALL()                                                                                 \
    SystemImpl* system = Impl(m_System);                                                                     \
    if (!system || !AudioIsLiveObject(system))                                                               \
        return kAudioKitErrInvalidHandle;                                                                    \
    Mutex::AutoLock audioLock(system->dspLock);                                                              \
    AudioVoice* voice = system->FindVoice(*this);                                                            \
    if (!voice)                                                                                              \
        return kAudioKitErrInvalidHandle;                                                                    \
    AudioVoice& v = *voice

int Channel::setPaused(bool paused)
{
    AUDIO_CHANNEL_CALL();
    v.paused = paused;
    return kAudioKitOK;
}

int Channel::getPaused(bool* paused)
{
    AUDIO_CHANNEL_CALL();
    if (!paused)
        return kAudioKitErrInvalidArgument;
    *paused = v.paused;
    return kAudioKitOK;
}

// FindVoice finds only active voices, so getting past the macro already proves the voice is
// playing. Paused and delayed voices count as playing too; a finished one gives an invalid-handle
// error and leaves the output unwritten.
int Channel::isPlaying(bool* playing)
{
    AUDIO_CHANNEL_CALL();
    (void)v;
    if (!playing)
        return kAudioKitErrInvalidArgument;
    *playing = true;
    return kAudioKitOK;
}

int Channel::stop()
{
    AUDIO_CHANNEL_CALL();
    system->FreeVoice(v);
    return kAudioKitOK;
}

int Channel::setDelay(int type, unsigned clockHigh, unsigned clockLow)
{
    AUDIO_CHANNEL_CALL();
    if (type != kAudioDelayDSPClockStart)
        return kAudioKitErrInvalidArgument;
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined. High 1
    // and low 5 give 4294967301.
    v.startClock = (uint64_t)clockHigh << 32 | clockLow;
    v.delayed = true;
    return kAudioKitOK;
}

int Channel::setPosition(unsigned position, unsigned unit)
{
    AUDIO_CHANNEL_CALL();
    // A voice that plays a DSP has no sound and therefore no position.
    if (!v.sound)
        return kAudioKitErrUnsupported;
    uint64_t frames = 0;
    // The last accepted frame is length - 1, so a sound of length zero refuses every position.
    if (!ChannelFramesOf(*v.sound, position, unit, frames) || frames >= v.sound->lengthFrames)
        return kAudioKitErrInvalidArgument;
    switch (v.sound->kind)
    {
    case kAudioSoundSample:
        // For a sample the cursor is the frame in the sound itself; for the other kinds it counts
        // from windowStart.
        v.cursor = (double)frames;
        break;
    case kAudioSoundCompressed:
        ResetChannelWindow(v, frames);
        // A failed seek is not reported to the caller; the voice is marked as ended instead.
        if (!v.decoder->Seek(frames))
            v.sourceEnded = true;
        break;
    case kAudioSoundStream:
        // The frames buffered from the old position are dropped together with the restart, so the
        // window's origin and the stream agree on the same frame.
        ResetChannelWindow(v, frames);
        v.sound->stream->Restart(frames);
        system->streamThread.Wake();
        break;
    }
    return kAudioKitOK;
}

int Channel::getPosition(unsigned* position, unsigned unit)
{
    AUDIO_CHANNEL_CALL();
    if (!position)
        return kAudioKitErrInvalidArgument;
    if (!v.sound)
        return kAudioKitErrUnsupported;
    uint64_t frames;
    if (v.sound->kind == kAudioSoundSample)
        frames = (uint64_t)v.cursor;
    else
    {
        // The window can run past the loop point, so the sum is folded back into the sound. With
        // start 90, cursor 25 and length 100, a looping voice reports 15 and any other reports
        // 100. The length test avoids a division by zero.
        frames = v.windowStart + (uint64_t)v.cursor;
        const uint64_t length = v.sound->lengthFrames;
        if (length > 0)
            frames = ChannelLoops(v) ? frames % length : std::min(frames, length);
    }
    // Computed in 64 bits and capped at the largest 32-bit value, so a long position does not wrap
    // round. An unknown unit returns before the output is written.
    uint64_t value;
    switch (unit)
    {
    case kAudioTimeUnitMS:
        value = frames * 1000 / (uint64_t)v.sound->frequency;
        break;
    case kAudioTimeUnitPCM:
        value = frames;
        break;
    case kAudioTimeUnitPCMBytes:
        value = frames * (uint64_t)v.sound->FrameBytes();
        break;
    default:
        return kAudioKitErrInvalidArgument;
    }
    *position = (unsigned)std::min<uint64_t>(value, 0xffffffffu);
    return kAudioKitOK;
}

int Channel::setMode(unsigned mode)
{
    AUDIO_CHANNEL_CALL();
    v.mode = ApplyChannelMode(v.mode, mode);
    // The stream keeps its own loop setting, which has to change with the voice's mode.
    if (v.sound && v.sound->kind == kAudioSoundStream)
        v.sound->stream->SetLooping(ChannelLoops(v));
    return kAudioKitOK;
}

int Channel::setVolume(float volume)
{
    AUDIO_CHANNEL_CALL();
    // NaN must be refused first, because std::clamp would let it through. Infinities simply end up
    // at a limit.
    if (std::isnan(volume))
        return kAudioKitErrInvalidArgument;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    return kAudioKitOK;
}

int Channel::setFrequency(float frequency)
{
    AUDIO_CHANNEL_CALL();
    // No range is imposed: zero and negative rates are stored as given.
    if (!std::isfinite(frequency))
        return kAudioKitErrInvalidArgument;
    v.frequency = frequency;
    return kAudioKitOK;
}

int Channel::setPan(float pan)
{
    AUDIO_CHANNEL_CALL();
    if (std::isnan(pan))
        return kAudioKitErrInvalidArgument;
    v.pan = std::clamp(pan, -1.0f, 1.0f);
    return kAudioKitOK;
}

int Channel::setMute(bool mute)
{
    AUDIO_CHANNEL_CALL();
    v.mute = mute;
    return kAudioKitOK;
}

int Channel::setPriority(int priority)
{
    AUDIO_CHANNEL_CALL();
    // Smaller numbers matter more: StartVoice steals from the largest.
    if (priority < 0 || priority > 256)
        return kAudioKitErrInvalidArgument;
    v.priority = priority;
    return kAudioKitOK;
}

int Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    AUDIO_CHANNEL_CALL();
    // The comparisons are negated so that NaN fails them too. Equal distances are allowed, and a
    // finite maximum implies a finite minimum.
    if (!(minDistance >= 0) || !(maxDistance >= minDistance) || !std::isfinite(maxDistance))
        return kAudioKitErrInvalidArgument;
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    return kAudioKitOK;
}

int Channel::set3DDopplerLevel(float level)
{
    AUDIO_CHANNEL_CALL();
    if (std::isnan(level))
        return kAudioKitErrInvalidArgument;
    v.dopplerLevel = std::clamp(level, 0.0f, 5.0f);
    return kAudioKitOK;
}

int Channel::set3DPanLevel(float level)
{
    AUDIO_CHANNEL_CALL();
    if (std::isnan(level))
        return kAudioKitErrInvalidArgument;
    v.panLevel = std::clamp(level, 0.0f, 1.0f);
    return kAudioKitOK;
}

int Channel::set3DSpread(float degrees)
{
    AUDIO_CHANNEL_CALL();
    if (std::isnan(degrees))
        return kAudioKitErrInvalidArgument;
    v.spread = std::clamp(degrees, 0.0f, 360.0f);
    return kAudioKitOK;
}

int Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    AUDIO_CHANNEL_CALL();
    // A null pointer means that value stays as it is. Both vectors are checked before either is
    // stored, so a bad velocity does not leave a half-made update.
    auto finite = [](const Vector* p)
    { return !p || (std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z)); };
    if (!finite(position) || !finite(velocity))
        return kAudioKitErrInvalidArgument;
    if (position)
        v.position = *position;
    if (velocity)
        v.velocity = *velocity;
    return kAudioKitOK;
}

int Channel::setChannelGroup(ChannelGroup* group)
{
    AUDIO_CHANNEL_CALL();
    if (group && !AudioIsLiveObject(group))
        return kAudioKitErrInvalidHandle;
    // Null sends the voice back to the master group.
    ChannelGroupImpl* g = group ? static_cast<ChannelGroupImpl*>(group) : system->master;
    if (g->system != system)
        return kAudioKitErrInvalidArgument;
    v.group = g;
    return kAudioKitOK;
}

int Channel::getChannelGroup(ChannelGroup** group)
{
    AUDIO_CHANNEL_CALL();
    if (!group)
        return kAudioKitErrInvalidArgument;
    *group = v.group;
    return kAudioKitOK;
}

int Channel::setUserData(void* data)
{
    AUDIO_CHANNEL_CALL();
    // Belongs to this play only, since StartVoice resets the slot for the next one.
    v.userData = data;
    return kAudioKitOK;
}

int Channel::getUserData(void** data)
{
    AUDIO_CHANNEL_CALL();
    if (!data)
        return kAudioKitErrInvalidArgument;
    *data = v.userData;
    return kAudioKitOK;
}
