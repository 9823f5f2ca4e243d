/*
 * Creates sounds and answers calls on them. createSound takes its data from memory, a file or a
 * user callback and puts a decoder on it. It then hands the decoder to a stream, keeps the encoded
 * Ogg Vorbis bytes, or decodes everything into sound->data. Format, channels and length are copied
 * from the decoder before that choice, because the buffer sizes depend on them. Each call on a
 * sound first checks that it is still live. The sound list is changed under the system's dspLock,
 * while decoding runs outside it.
 */
#include "Platform/AudioKit/AudioCallbackDecoder.h"
#include "Platform/AudioKit/AudioKitInternal.h"
#include "Platform/AudioKit/AudioObjectRegistry.h"
#include "Platform/AudioKit/AudioSampleFormat.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

using namespace FMOD;

namespace
{
// The most a sound decoded into memory may hold.
const uint64_t kAudioMaxSampleBytes = 1ull << 30;

// Decodes the whole of a decoder into native frames; kAudioKitErrFileDamaged on damaged data.
int DecodeWholeSound(AudioDecoder& decoder, AudioSampleBytes& data, uint64_t& frames)
{
    const int frameBytes = decoder.GetFrameBytes();
    const uint64_t declared = decoder.GetLengthFrames();
    // The declared length only sizes the first allocation; the loop counts what Read delivers.
    if (declared * frameBytes <= kAudioMaxSampleBytes)
        data.reserve((size_t)(declared * frameBytes));
    frames = 0;
    const int chunk = 4096;
    for (;;)
    {
        // Tested before the buffer grows, for a whole chunk ahead. With 4-byte frames the limit is
        // 268435456 frames, and a chunk that could pass it is refused before it is decoded.
        if ((frames + chunk) * frameBytes > kAudioMaxSampleBytes)
            return kAudioKitErrInvalidArgument;
        data.resize((size_t)((frames + chunk) * frameBytes));
        int n = decoder.Read(data.data() + frames * frameBytes, chunk);
        if (n < 0)
            return kAudioKitErrFileDamaged;
        frames += (uint64_t)n;
        if (n == 0)
            break;
    }
    // Each pass made room for a full chunk, so the unused end is cut off.
    data.resize((size_t)(frames * frameBytes));
    data.shrink_to_fit();
    return kAudioKitOK;
}

// The byte source of a memory or file sound.
int OpenSoundSource(const char* nameOrData, unsigned mode, const FMOD_CREATESOUNDEXINFO* info,
                    std::unique_ptr<AudioByteSource>& source)
{
    if (mode & kAudioModeOpenMemory)
    {
        if (!nameOrData || !info || info->length == 0)
            return kAudioKitErrInvalidArgument;
        // The bytes are copied, so the caller may free its buffer once createSound returns. The
        // length is required because nothing else tells how much there is to read.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(nameOrData);
        source =
            MakeAudioMemorySource(std::make_shared<const std::vector<uint8_t>>(bytes, bytes + info->length));
        return kAudioKitOK;
    }
    if (!nameOrData || !*nameOrData)
        return kAudioKitErrInvalidArgument;
    return OpenAudioFileSource(nameOrData, info ? info->fileOffset : 0, info ? info->length : 0, source);
}
} // namespace

int SoundImpl::FrameBytes() const
{
    return channels * AudioBytesPerSample(format);
}

int System::createSound(const char* nameOrData, unsigned mode, FMOD_CREATESOUNDEXINFO* info, Sound** soundOut)
{
    if (!AudioIsLiveObject(this))
        return kAudioKitErrInvalidHandle;
    SystemImpl& s = *Impl(this);
    if (!soundOut)
        return kAudioKitErrInvalidArgument;
    *soundOut = nullptr;
    {
        Mutex::AutoLock lock(s.dspLock);
        if (!s.initialised)
            return kAudioKitErrNotReady;
    }
    auto sound = std::make_unique<SoundImpl>();
    // Live from the start: the PCM read callback of a user sound may ask it for its user data.
    struct Registration
    {
        const void* object;
        // Unregisters the sound on the early returns below. The guard is declared after the
        // unique_ptr and so destroyed before it, which takes the address out of the registry
        // before the sound is deleted.
        ~Registration()
        {
            if (object)
                AudioUnregisterObject(object);
        }
    } registration{sound.get()};
    AudioRegisterObject(sound.get());
    sound->system = &s;
    sound->mode = mode;
    sound->userData = info ? info->userData : nullptr;

    std::unique_ptr<AudioDecoder> decoder;
    if (mode & kAudioModeOpenUser)
    {
        // A user sound has no header to read, so info must supply the channels, the rate and a
        // format the kit stores.
        if (!info || info->numChannels < 1 || info->numChannels > kAudioMaxChannels ||
            info->defaultFrequency < 1 || !AudioBytesPerSample(info->format))
            return kAudioKitErrInvalidArgument;
        const int frameBytes = info->numChannels * AudioBytesPerSample(info->format);
        // The length is in bytes and a partial last frame is dropped: 10 bytes of stereo PCM16
        // make 2 frames of 4 bytes.
        const uint64_t frames = info->length / frameBytes;
        // A stream may be longer than the memory limit, since only its ring is held.
        if (frames == 0 ||
            (!(mode & kAudioModeCreateStream) && (uint64_t)info->length > kAudioMaxSampleBytes))
            return kAudioKitErrInvalidArgument;
        decoder = MakeAudioCallbackDecoder(sound.get(), info->pcmReadCallback, info->pcmSetPositionCallback,
                                           info->format, info->numChannels, info->defaultFrequency, frames);
    }
    else
    {
        std::unique_ptr<AudioByteSource> source;
        int r = OpenSoundSource(nameOrData, mode, info, source);
        if (r != kAudioKitOK)
            return r;
        std::unique_ptr<AudioByteSource> kept;
        // The clone must be taken before the source is moved into the decoder. It is dropped again
        // unless the data proves to be Ogg Vorbis; other types asked for as compressed samples are
        // decoded in full.
        if ((mode & kAudioModeCreateCompressedSample) && !(mode & kAudioModeCreateStream))
            kept = source->Clone();
        r = OpenAudioDecoder(std::move(source), decoder);
        if (r != kAudioKitOK)
            return r;
        if (kept && decoder->GetType() == kAudioTypeOggVorbis)
            sound->encoded = std::move(kept);
    }

    sound->type = decoder->GetType();
    sound->format = decoder->GetFormat();
    sound->channels = decoder->GetChannels();
    sound->frequency = decoder->GetFrequency();
    sound->lengthFrames = decoder->GetLengthFrames();
    if (mode & kAudioModeCreateStream)
    {
        sound->kind = kAudioSoundStream;
        // At least four mix blocks, however small the stream buffer is. 16384 bytes of stereo
        // PCM16 are 4096 frames, but with blocks of 2048 frames the ring gets 8192.
        const size_t ringFrames =
            std::max<size_t>(s.streamBufferSize / (size_t)sound->FrameBytes(), (size_t)s.bufferLength * 4);
        sound->stream = std::make_shared<AudioStream>(std::move(decoder), ringFrames);
    }
    else if (sound->encoded)
        sound->kind = kAudioSoundCompressed;
    else
    {
        sound->kind = kAudioSoundSample;
        int r = DecodeWholeSound(*decoder, sound->data, sound->lengthFrames);
        if (r != kAudioKitOK)
            return r;
        if (sound->lengthFrames == 0)
            return kAudioKitErrFileDamaged;
    }

    // No error return follows, so the guard is disarmed and the sound stays registered until
    // release.
    SoundImpl* made = sound.release();
    registration.object = nullptr;
    {
        Mutex::AutoLock lock(s.dspLock);
        s.sounds.push_back(made);
    }
    if (made->stream)
        s.streamThread.Add(made->stream);
    *soundOut = made;
    return kAudioKitOK;
}

// The live check comes before the cast, so a dead handle is answered with an error before a field
// is read. The macro leaves `sound` declared in the calling method.
#define AUDIO_SOUND_CALL()                                                                                   \
    if (!AudioIsLiveObject(this))                                                                            \
        return kAudioKitErrInvalidHandle;                                                                    \
    SoundImpl& sound = *static_cast<SoundImpl*>(this)

int Sound::lock(unsigned offset, unsigned length, void** ptr1, void** ptr2, unsigned* len1, unsigned* len2)
{
    AUDIO_SOUND_CALL();
    if (!ptr1 || !len1)
        return kAudioKitErrInvalidArgument;
    *ptr1 = nullptr;
    *len1 = 0;
    if (ptr2)
        *ptr2 = nullptr;
    if (len2)
        *len2 = 0;
    if (sound.kind != kAudioSoundSample)
        return kAudioKitErrUnsupported;
    const size_t size = sound.data.size();
    if (offset >= size || length == 0)
        return kAudioKitErrInvalidArgument;
    // A range running past the end wraps to the start. With 100 bytes, offset 80 and length 50,
    // the first part is 20 bytes and the second is 30 bytes from the beginning. Cutting the length
    // to the size first keeps the two parts from overlapping.
    length = (unsigned)std::min<size_t>(length, size);
    *ptr1 = sound.data.data() + offset;
    *len1 = (unsigned)std::min<size_t>(length, size - offset);
    const unsigned rest = length - *len1;
    if (rest > 0 && ptr2 && len2)
    {
        *ptr2 = sound.data.data();
        *len2 = rest;
    }
    sound.locked = true;
    return kAudioKitOK;
}

int Sound::unlock(void* ptr1, void* ptr2, unsigned len1, unsigned len2)
{
    AUDIO_SOUND_CALL();
    if (!sound.locked)
        return kAudioKitErrNotReady;
    // The caller wrote straight into the sample data, so nothing is copied back. Null passes, as
    // lock gives a null second part when the range does not wrap.
    const uint8_t* begin = sound.data.data();
    const uint8_t* end = begin + sound.data.size();
    auto inside = [&](void* p, unsigned len)
    { return !p || (static_cast<uint8_t*>(p) >= begin && static_cast<uint8_t*>(p) + len <= end); };
    if (!inside(ptr1, len1) || !inside(ptr2, len2))
        return kAudioKitErrInvalidArgument;
    sound.locked = false;
    return kAudioKitOK;
}

int Sound::getLength(unsigned* length, unsigned unit)
{
    AUDIO_SOUND_CALL();
    if (!length)
        return kAudioKitErrInvalidArgument;
    // Computed in 64 bits and capped below, so that a very long sound does not wrap round to a
    // short length.
    uint64_t value;
    switch (unit)
    {
    case kAudioTimeUnitMS:
        // Rounded down: 44099 frames at 44100 Hz give 999 ms.
        value = sound.lengthFrames * 1000 / (uint64_t)sound.frequency;
        break;
    case kAudioTimeUnitPCM:
        value = sound.lengthFrames;
        break;
    case kAudioTimeUnitPCMBytes:
        value = sound.lengthFrames * (uint64_t)sound.FrameBytes();
        break;
    default:
        return kAudioKitErrInvalidArgument;
    }
    *length = (unsigned)std::min<uint64_t>(value, 0xffffffffu);
    return kAudioKitOK;
}

int Sound::getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits)
{
    AUDIO_SOUND_CALL();
    if (type)
        *type = sound.type;
    if (format)
        *format = sound.format;
    if (channels)
        *channels = sound.channels;
    if (bits)
        *bits = AudioBytesPerSample(sound.format) * 8;
    return kAudioKitOK;
}

int Sound::getDefaults(float* frequency, int* priority)
{
    AUDIO_SOUND_CALL();
    if (frequency)
        *frequency = (float)sound.frequency;
    if (priority)
        *priority = sound.priority;
    return kAudioKitOK;
}

int Sound::getMode(unsigned* mode)
{
    AUDIO_SOUND_CALL();
    if (!mode)
        return kAudioKitErrInvalidArgument;
    *mode = sound.mode;
    return kAudioKitOK;
}

int Sound::setMode(unsigned mode)
{
    AUDIO_SOUND_CALL();
    Mutex::AutoLock lock(sound.system->dspLock);
    // Loop and 2D/3D bits; the others are fixed at creation.
    const unsigned changeable = kAudioModeLoopOff | kAudioModeLoopNormal | kAudioMode2D | kAudioMode3D;
    unsigned kept = sound.mode & ~changeable;
    unsigned next = sound.mode & changeable;
    // A pair of bits changes only when the caller names one of them, so passing just kAudioMode3D
    // leaves the looping alone. If both bits of a pair are given, kAudioModeLoopNormal and
    // kAudioMode3D win.
    if (mode & (kAudioModeLoopOff | kAudioModeLoopNormal))
        next = (next & ~(kAudioModeLoopOff | kAudioModeLoopNormal)) |
               (mode & kAudioModeLoopNormal ? kAudioModeLoopNormal : kAudioModeLoopOff);
    if (mode & (kAudioMode2D | kAudioMode3D))
        next = (next & ~(kAudioMode2D | kAudioMode3D)) | (mode & kAudioMode3D ? kAudioMode3D : kAudioMode2D);
    sound.mode = kept | next;
    return kAudioKitOK;
}

int Sound::setUserData(void* data)
{
    AUDIO_SOUND_CALL();
    sound.userData = data;
    return kAudioKitOK;
}

int Sound::getUserData(void** data)
{
    AUDIO_SOUND_CALL();
    if (!data)
        return kAudioKitErrInvalidArgument;
    *data = sound.userData;
    return kAudioKitOK;
}

int Sound::getMemoryInfo(unsigned, unsigned* memoryUsed)
{
    AUDIO_SOUND_CALL();
    if (!memoryUsed)
        return kAudioKitErrInvalidArgument;
    uint64_t bytes = sizeof(SoundImpl) + sound.data.capacity();
    if (sound.encoded)
        bytes += sound.encoded->GetSize();
    if (sound.stream)
        bytes += sound.stream->GetRingFrames() * sound.channels * sizeof(float);
    *memoryUsed = (unsigned)std::min<uint64_t>(bytes, 0xffffffffu);
    return kAudioKitOK;
}

int Sound::release()
{
    AUDIO_SOUND_CALL();
    SystemImpl& s = *sound.system;
    {
        Mutex::AutoLock lock(s.dspLock);
        // Voices hold the sound's address, so those playing it are freed before it is deleted.
        for (AudioVoice& v : s.voices)
            if (v.active && v.sound == &sound)
                s.FreeVoice(v);
        s.sounds.erase(std::remove(s.sounds.begin(), s.sounds.end(), &sound), s.sounds.end());
    }
    // The stream's read in progress ends first: a user sound's read callback may still ask for its user data.
    if (sound.stream)
        s.streamThread.Remove(sound.stream.get());
    AudioUnregisterObject(&sound);
    delete &sound;
    return kAudioKitOK;
}
