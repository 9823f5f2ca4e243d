/*
 * Turns stored bytes, a region of a resource file or script callbacks into kit sounds, and hands
 * out channels that play them. LoadSound drops the old sound, lets CreateSound build one from
 * GetMode and FillCreateInfo, then copies the sound's real format, rate and 3D flag back into the
 * clip. CreateChannel later plays that sound, a pooled stream or a fresh hardware stream. While
 * m_StreamPool has entries it owns the sounds and m_Sound merely points at one of them. GetData
 * and SetData lock the samples of sounds that are not streams and convert them to and from floats.
 */
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioConversion.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioServices.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(AudioClip)
IMPLEMENT_OBJECT_SERIALIZE(AudioClip)

namespace
{
const char* const kAudioClipSource = AUDIO_LOG_SOURCE("AudioClip");

// Types kept in memory as compressed samples (the others stream from memory).
bool IsCompressedSampleType(int type)
{
    // Type 0, a type not yet known, takes the default branch, so GetMode opens such a
    // kCompressedInMemory clip as a stream.
    switch (type)
    {
    case 2:
    case 9:
    case 10:
    case 12:
    case 13:
    case 17:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        return false;
    }
}
} // namespace

AudioClip::AudioClip(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip()
{
    ReleaseSound();
}

void AudioClip::Reset()
{
    // Resets the stored settings alone: the sound, the stream pool and m_AudioData stay, which is
    // why InitUserClip calls ReleaseSound right after it.
    Super::Reset();
    m_Format = 0;
    m_Type = 0;
    m_3D = true;
    m_UseHardware = false;
    m_Stream = kDecompressOnLoad;
    SetStreamedResource(StreamedResourceInfo());
}

void AudioClip::SetStreamedResource(const StreamedResourceInfo& resource)
{
    // A non-empty path is the switch that makes GetMode, FillCreateInfo and CreateSound read from
    // the file instead of m_AudioData. An existing sound is not touched; the next load picks the
    // change up.
    m_ResourcePath = resource.path;
    m_ResourceOffset = resource.offset;
    m_ResourceSize = resource.size;
}

void AudioClip::SetAudioData(std::vector<UInt8> data, int type, int format, bool threeD, int stream)
{
    // Stores the settings without making a sound. A type or format of 0 means unknown, and
    // LoadSound fills it in from the sound it creates.
    m_AudioData = std::move(data);
    m_Type = type;
    m_Format = format;
    m_3D = threeD;
    m_Stream = stream;
}

void AudioClip::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // With bit 0x2 set no sound is made here; FinishLoadingOnLoadThread makes one whatever its
    // mode.
    if ((mode & 0x2) == 0)
        LoadSound();
}

void AudioClip::FinishLoadingOnLoadThread(int)
{
    LoadSound();
}

unsigned AudioClip::GetMode() const
{
    // The order of the tests below sets the priority: script clip, then resource file, then
    // m_Stream. IsStream is derived from this result, so a change here also changes pooling,
    // sample access and whether m_AudioData is kept.
    unsigned mode = kAudioModeLoopNormal | kAudioModeMPEGSearch | kAudioMode3DCustomRolloff |
                    (m_3D ? kAudioMode3D : kAudioMode2D);
    if (m_IsScriptClip)
        return mode | kAudioModeSoftware | kAudioModeOpenUser | (m_ScriptStream ? kAudioModeCreateStream : 0);
    if (!m_ResourcePath.empty())
        return mode | kAudioModeSoftware | kAudioModeCreateStream;
    if (m_Stream == kCompressedInMemory)
        return mode | kAudioModeSoftware | kAudioModeOpenMemory |
               (IsCompressedSampleType(m_Type) ? kAudioModeCreateCompressedSample : kAudioModeCreateStream);
    return mode | kAudioModeSoftware | kAudioModeOpenMemory;
}

void AudioClip::FillCreateInfo(FMOD_CREATESOUNDEXINFO& info) const
{
    info = FMOD_CREATESOUNDEXINFO();
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.length = unsigned(m_AudioData.size());
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    // The kit hands this pointer back to the PCM callbacks, which find their clip through it.
    info.userData = const_cast<AudioClip*>(this);
    if (m_IsScriptClip)
    {
        // Bytes of float PCM, 4 per sample: 2 channels of 44100 samples give 352800. Channels and
        // sample count must therefore be set before the sound is created.
        info.length = unsigned(m_Channels) * unsigned(m_ScriptSampleCount) * 4u;
        info.pcmReadCallback = &AudioClip::PCMReadCallback;
        info.pcmSetPositionCallback = &AudioClip::PCMSetPositionCallback;
    }
    else if (!m_ResourcePath.empty())
    {
        info.length = m_ResourceSize;
        info.fileOffset = m_ResourceOffset;
    }
}

bool AudioClip::HasValidFormat(const char* operation) const
{
    if (m_Channels >= 1 && m_Frequency >= 1)
        return true;
    // A null operation makes the check silent, for callers that log their own message or simply
    // give up.
    if (operation)
        LogMessage(FormatString("AudioClip '%s': %s refused, the clip has %d channels at %d Hz", GetName(),
                                operation, m_Channels, m_Frequency),
                   0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
    return false;
}

FMOD::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    // The first argument to the manager depends on the mode: the clip's name for a script clip, a
    // path for a resource file, or the address of the encoded bytes for data in memory.
    FMOD_CREATESOUNDEXINFO info;
    FillCreateInfo(info);
    const unsigned mode = GetMode();
    if (m_IsScriptClip)
        return manager->CreateSound(GetName(), mode, info, m_UseHardware);
    if (!m_ResourcePath.empty())
        return manager->CreateSound(m_ResourcePath.c_str(), mode, info, m_UseHardware);
    // Also the case for a decoded clip whose bytes were freed by an earlier call; Reload can fetch
    // them again.
    if (m_AudioData.empty())
        return nullptr;
    FMOD::Sound* sound =
        manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), mode, info, m_UseHardware);
    // The kit copies the memory of a sample but keeps reading a stream from the caller's buffer,
    // so a stream's bytes must outlive its sound. Further pool entries are created from the same
    // bytes too. The swap gives the memory back, where clear() would keep the capacity.
    if (sound && (mode & kAudioModeCreateStream) == 0)
        std::vector<UInt8>().swap(m_AudioData);
    return sound;
}

bool AudioClip::LoadSound()
{
    // Released first because the pool must be empty before the new sound goes in.
    ReleaseSound();
    // A script clip's format comes from InitUserClip, not from the sound, so it can be checked
    // before anything is created.
    if (m_IsScriptClip && !HasValidFormat(nullptr))
        return false;
    m_Sound = CreateSound();
    if (!m_Sound)
    {
        // Only a resource file region is reported here; a clip without data or without an audio
        // manager fails silently.
        if (!m_ResourcePath.empty())
            if (AudioManager* manager = GetAudioManagerPtr())
                LogMessage(FormatString("AudioClip '%s': bytes %u to %u of '%s' give no sound: %s", GetName(),
                                        m_ResourceOffset, m_ResourceOffset + m_ResourceSize,
                                        m_ResourcePath.c_str(), manager->GetLastError().c_str()),
                           0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    m_LoadState = 0;
    // Read before m_Type is filled in below: GetMode depends on the type, and the answer has to
    // match the mode the sound was just created with.
    const bool stream = IsStream();
    // The pool takes over the first software stream, paired with an empty channel so that
    // PlayFromStreamPool finds it free.
    if (stream && !m_UseHardware)
        m_StreamPool.push_back({m_Sound, FMOD::Channel()});
    int type = 0, format = 0, channels = 0, bits = 0;
    m_Sound->getFormat(&type, &format, &channels, &bits);
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    // Sample copies follow the sound's own format, whatever the stored settings say.
    m_SoundFormat = format;
    m_Channels = channels;
    m_BitsPerSample = bits;
    // NaN fails both comparisons below as well, so it ends as 0 like a rate of 3e9 does, while
    // 44100.0 becomes 44100. Converting such values directly would be undefined.
    float frequency = 0;
    m_Sound->getDefaults(&frequency, nullptr);
    // A rate no int holds counts as none (the format check then refuses the clip).
    m_Frequency = frequency > -2147483648.0f && frequency < 2147483648.0f ? int(frequency) : 0;
    // The 3D flag follows the mode the sound really has, and CreateChannel applies it to the
    // channels it makes.
    unsigned soundMode = 0;
    m_Sound->getMode(&soundMode);
    m_3D = (soundMode & kAudioMode3D) != 0;
    // Checked only now, since channels and rate have just been read from the sound. ReleaseSound
    // also empties the pool, which may already hold this sound.
    if (!HasValidFormat(nullptr))
    {
        LogMessage(FormatString("AudioClip '%s' has %d channels at %d Hz and gets no sound", GetName(),
                                m_Channels, m_Frequency),
                   0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
        ReleaseSound();
        return false;
    }
    // A hardware stream was opened just to read its format. CreateChannel opens a new one per
    // play, so m_Sound is null here although the load succeeded, and GetLength gives 0 until then.
    if (stream && m_UseHardware)
    {
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReleaseSound()
{
    // m_Sound is released directly only when the pool is empty; otherwise it is one of the pool's
    // sounds, and releasing it here too would free it twice.
    if (m_StreamPool.empty())
    {
        if (m_Sound)
            m_Sound->release();
    }
    else
    {
        for (auto& entry : m_StreamPool)
        {
            // The channel is stopped before the sound it plays goes away.
            entry.second.stop();
            entry.first->release();
        }
        m_StreamPool.clear();
    }
    m_Sound = nullptr;
}

void AudioClip::Reload()
{
    // A decoded clip freed its data: reading it from its file again finishes loading, which makes the sound.
    if (m_AudioData.empty() && !m_IsScriptClip)
        if (PersistentManager* persistent = GetPersistentManagerPtr();
            persistent && persistent->ReloadFromDisk(this))
            if (m_Sound)
                return;
    // Reached by script clips, by clips that still hold their bytes, and when reading from disk
    // fails or leaves no sound.
    LoadSound();
}

FMOD::Channel AudioClip::PlayFromStreamPool()
{
    // A kit stream can play on one channel at a time, so overlapping plays need a sound each.
    // Three sources playing together leave three entries; a later play reuses one that has
    // finished. The pool shrinks only in ReleaseSound.
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return FMOD::Channel();
    for (auto& entry : m_StreamPool)
    {
        // m_Sound follows the entry being tried, so on success GetLength and GetSound refer to the
        // stream that was started.
        m_Sound = entry.first;
        bool busy = false, paused = false;
        if (entry.second.isPlaying(&busy) == kAudioKitOK && busy)
            continue;
        // A channel that still answers is in use even if it is not playing, so its stream is not
        // taken over.
        if (entry.second.getPaused(&paused) == kAudioKitOK)
            continue;
        // If the old handle still leads to a source, that source is stopped before its stream
        // starts again on another channel.
        void* data = nullptr;
        if (entry.second && entry.second.getUserData(&data) == kAudioKitOK)
            if (AudioSource* source = AudioSource::FromChannelUserData(data))
                source->Stop();
        // Without a channel the loop goes on to the next entry.
        entry.second = manager->PlaySound(entry.first);
        if (entry.second)
            return entry.second;
    }
    // No entry was free. The new sound joins the pool even if it got no channel, so that
    // ReleaseSound frees it.
    FMOD::Sound* sound = CreateSound();
    if (!sound)
        return FMOD::Channel();
    m_Sound = sound;
    FMOD::Channel channel = manager->PlaySound(sound);
    m_StreamPool.push_back({sound, channel});
    return channel;
}

FMOD::Channel AudioClip::CreateChannel(AudioSource*)
{
    // A sample can play on many channels at once, so its one sound serves them all; streams need
    // the two branches below.
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || (m_IsScriptClip && !HasValidFormat(nullptr)))
        return FMOD::Channel();
    FMOD::Channel channel;
    if (!IsStream())
        channel = manager->PlaySound(m_Sound);
    else if (m_UseHardware)
    {
        // The sound of the previous play is released first, so a hardware stream clip has one
        // playback at a time.
        if (m_Sound)
            m_Sound->release();
        m_Sound = CreateSound();
        channel = manager->PlaySound(m_Sound);
    }
    else
        channel = PlayFromStreamPool();
    if (channel)
        channel.setMode(m_3D ? kAudioMode3D : kAudioMode2D);
    return channel;
}

float AudioClip::GetLength() const
{
    // Zero stands for no sound or a failed query; otherwise milliseconds become seconds, 1500
    // giving 1.5.
    unsigned length = 0;
    if (!m_Sound || m_Sound->getLength(&length, kAudioTimeUnitMS) != kAudioKitOK)
        return 0.0f;
    return float(length) / 1000.0f;
}

unsigned AudioClip::GetSampleCount() const
{
    // Counts frames, not single samples: one second of stereo at 44100 Hz gives 44100.
    unsigned length = 0;
    if (!m_Sound || m_Sound->getLength(&length, kAudioTimeUnitPCM) != kAudioKitOK)
        return 0;
    return length;
}

bool AudioClip::InitUserClip(const std::string& name, int samples, int channels, int frequency, bool threeD,
                             bool stream)
{
    // The fields set below must be in place before CreateSound, because GetMode and FillCreateInfo
    // read them.
    Reset();
    ReleaseSound();
    m_IsScriptClip = true;
    m_ScriptSampleCount = samples;
    m_ScriptStream = stream;
    m_Channels = SInt16(channels);
    m_Frequency = frequency;
    m_Format = m_SoundFormat = kAudioFormatPCMFloat;
    m_BitsPerSample = 32;
    m_3D = threeD;
    SetName(name.c_str());
    // Bound before the sound exists, since the kit may ask for samples while it is creating it.
    if (AudioServices& services = GetAudioServices(); services.bindClip)
        services.bindClip(*this);
    if (!HasValidFormat(nullptr))
        LogMessage(FormatString("AudioClip '%s' has %d channels at %d Hz and gets no sound", GetName(),
                                m_Channels, m_Frequency),
                   0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
    else if (samples >= 0)
        m_Sound = CreateSound();
    // The result is true even when no sound was made, as with a bad format or a negative sample
    // count; GetSound() tells the difference.
    if (m_Sound)
    {
        m_LoadState = 0;
        if (stream)
            m_StreamPool.push_back({m_Sound, FMOD::Channel()});
    }
    DontDestroyOnLoadIfRunning(this);
    return true;
}

// The byte region of `frames` frames from a frame offset; false (logged) when the sample size is unknown or
// the region lies beyond what the kit can address.
bool AudioClip::SampleRegion(unsigned frames, int offset, unsigned& start, unsigned& length) const
{
    // The integer formats are numbered by their size in bytes, PCM8 being 1 and PCM32 being 4, so
    // the format doubles as the sample size.
    const int sampleBytes = m_SoundFormat >= kAudioFormatPCM8 && m_SoundFormat <= kAudioFormatPCM32
                                ? m_SoundFormat
                            : m_SoundFormat == kAudioFormatPCMFloat ? 4
                                                                    : 0;
    // A count of 0 touches neither null pointer; the call just logs and returns false.
    if (sampleBytes == 0)
        return ConvertSamplesToFloat(nullptr, m_SoundFormat, 0, nullptr); // logs the unsupported format
    // Zero marks a sample size that disagrees with m_BitsPerSample, and the region is then
    // refused. 16-bit stereo gives 4 bytes per frame, so 500 frames at offset 1000 become start
    // 4000 and length 2000.
    const uint64_t bytesPerFrame =
        sampleBytes == m_BitsPerSample / 8 ? uint64_t(m_Channels) * uint64_t(m_BitsPerSample / 8) : 0;
    // Computed in 64 bits so that large requests are refused rather than wrapped: 2^30 frames of 4
    // bytes would come out as 0 in 32 bits. Callers have already ruled out a negative offset.
    const uint64_t first = uint64_t(offset) * bytesPerFrame, size = uint64_t(frames) * bytesPerFrame;
    if (bytesPerFrame == 0 || first > 0xFFFFFFFFu || size > 0xFFFFFFFFu)
    {
        LogMessage(FormatString("AudioClip '%s': %u frames at %d lie outside its samples", GetName(), frames,
                                offset),
                   0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    start = unsigned(first);
    length = unsigned(size);
    return true;
}

bool AudioClip::GetData(float* data, unsigned frames, int offset)
{
    // The array must hold frames times channels floats. It is written only after the checks below
    // and a successful lock.
    if (IsStream())
    {
        LogMessage("Cannot get data from streamed sample", 0, kAudioClipSource, __LINE__, kLogModeError,
                   GetInstanceID());
        return false;
    }
    if (!HasValidFormat("GetData"))
        return false;
    if (offset < 0)
    {
        LogMessage(FormatString("AudioClip '%s': GetData refused a negative offset (%d)", GetName(), offset),
                   0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    if (!m_Sound || frames == 0)
        return false;
    unsigned start = 0, asked = 0;
    if (!SampleRegion(frames, offset, start, asked))
        return false;
    void *p1 = nullptr, *p2 = nullptr;
    unsigned l1 = 0, l2 = 0;
    // A region that runs past the end comes back in two parts, the second at the clip's start. For
    // 1000 frames of 16-bit mono, 200 frames at 900 lock 400 bytes: 200 at p1 and 200 at p2.
    const int result = m_Sound->lock(start, asked, &p1, &p2, &l1, &l2);
    if (result != kAudioKitOK)
    {
        LogMessage(AudioKitErrorString(result), 0, kAudioClipSource, __LINE__, kLogModeError,
                   GetInstanceID());
        return false;
    }
    bool copied = false;
    if (p2 && l1 + l2 > asked)
        LogMessage(FormatString("Array can not hold the number of samples (%d)", int(l1 + l2 - asked)), 0,
                   kAudioClipSource, __LINE__, kLogModeWarning, GetInstanceID());
    else
    {
        // Never more samples than the array holds.
        const unsigned bytesPerSample = unsigned(m_BitsPerSample / 8);
        // Counts of single samples over all channels, 100 and 100 in that example, so the second
        // part lands at data + 100. The division is sound because SampleRegion refused a sample
        // size of 0.
        const unsigned first = std::min(l1, asked) / bytesPerSample;
        const unsigned second = p2 ? std::min(l2, asked - first * bytesPerSample) / bytesPerSample : 0;
        copied = ConvertSamplesToFloat(p1, m_SoundFormat, first, data);
        if (copied && second)
            copied = ConvertSamplesToFloat(p2, m_SoundFormat, second, data + first);
    }
    // Once the lock succeeded, every path must come through here with the pointers and lengths it
    // returned.
    m_Sound->unlock(p1, p2, l1, l2);
    return copied;
}

bool AudioClip::SetData(const float* data, unsigned frames, int offset)
{
    // Mirrors GetData: same checks, same two-part lock, with the conversion running the other way.
    if (IsStream())
    {
        LogMessage("Cannot set data on streamed sample", 0, kAudioClipSource, __LINE__, kLogModeError,
                   GetInstanceID());
        return false;
    }
    if (!HasValidFormat("SetData"))
        return false;
    if (offset < 0)
    {
        LogMessage(FormatString("AudioClip '%s': SetData refused a negative offset (%d)", GetName(), offset),
                   0, kAudioClipSource, __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    if (!m_Sound || frames == 0)
        return false;
    unsigned start = 0, asked = 0;
    if (!SampleRegion(frames, offset, start, asked))
        return false;
    void *p1 = nullptr, *p2 = nullptr;
    unsigned l1 = 0, l2 = 0;
    const int result = m_Sound->lock(start, asked, &p1, &p2, &l1, &l2);
    if (result != kAudioKitOK)
    {
        LogMessage(AudioKitErrorString(result), 0, kAudioClipSource, __LINE__, kLogModeError,
                   GetInstanceID());
        return false;
    }
    // Only a warning: what fits is still written. With 400 bytes asked and 300 locked, 100 are
    // reported as discarded.
    if (p2 && l1 + l2 < asked)
        LogMessage(
            FormatString("Data too long to fit the audioclip. %i bytes discarded", int(asked - l1 - l2)), 0,
            kAudioClipSource, __LINE__, kLogModeWarning, GetInstanceID());
    const unsigned bytesPerSample = unsigned(m_BitsPerSample / 8);
    const unsigned first = std::min(l1, asked) / bytesPerSample;
    const unsigned second = p2 ? std::min(l2, asked - first * bytesPerSample) / bytesPerSample : 0;
    // A failed first part leaves the second unwritten, but the region is unlocked either way.
    bool copied = ConvertFloatToSamples(data, m_SoundFormat, first, p1);
    if (copied && second)
        copied = ConvertFloatToSamples(data + first, m_SoundFormat, second, p2);
    m_Sound->unlock(p1, p2, l1, l2);
    return copied;
}

size_t AudioClip::GetRuntimeMemorySize() const
{
    unsigned kit = 0;
    if (m_Sound)
        m_Sound->getMemoryInfo(0xFFFFFFFFu, &kit);
    // The answer depends on where the bytes live: in the kit once a clip is decoded, in
    // m_AudioData while it stays encoded.
    switch (m_Stream)
    {
    case kDecompressOnLoad:
        return kit;
    case kCompressedInMemory:
        if (m_Type == kAudioTypeOggVorbis)
            return m_AudioData.capacity() + kit;
        if (m_Type == 22 || m_Type == 9)
            return m_AudioData.capacity();
        return kit;
    case kStreamFromResource:
    {
        // The system's stream buffer setting, the same for each clip of this kind and not measured
        // per sound.
        unsigned size = 0, unit = 0;
        if (AudioManager* manager = GetAudioManagerPtr(); manager && manager->GetSystem())
            manager->GetSystem()->getStreamBufferSize(&size, &unit);
        return size;
    }
    default:
        return 0;
    }
}

int AudioClip::PCMReadCallback(FMOD::Sound* sound, void* data, unsigned byteLength)
{
    // A missing clip or handler still returns success and leaves the buffer as the kit passed it.
    void* user = nullptr;
    if (!sound || sound->getUserData(&user) != kAudioKitOK || !user)
        return kAudioKitOK;
    AudioClip& clip = *static_cast<AudioClip*>(user);
    // Script clips are float PCM, so the count is in samples over all channels: 4096 bytes are
    // 1024 floats, or 512 stereo frames.
    if (AudioServices& services = GetAudioServices(); services.readClip)
        services.readClip(clip, static_cast<float*>(data), byteLength / 4);
    return kAudioKitOK;
}

int AudioClip::PCMSetPositionCallback(FMOD::Sound* sound, int, unsigned position, unsigned)
{
    void* user = nullptr;
    if (!sound || sound->getUserData(&user) != kAudioKitOK || !user)
        return kAudioKitOK;
    // The position is passed on in the unit the kit used; the unit argument itself is ignored.
    if (AudioServices& services = GetAudioServices(); services.setClipPosition)
        services.setClipPosition(*static_cast<AudioClip*>(user), int(position));
    return kAudioKitOK;
}
