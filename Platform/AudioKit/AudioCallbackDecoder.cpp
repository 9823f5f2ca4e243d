/*
 * Turns a user's PCM callbacks into a decoder, so that user sounds are read like encoded ones.
 * Read asks the callback for samples in bounded pieces and advances the position; Seek moves the
 * position and tells the user. AudioDecodeFloats works with any decoder and converts what it read
 * from native samples to floats.
 */
#include "Platform/AudioKit/AudioCallbackDecoder.h"
#include "Platform/AudioKit/AudioSampleFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
class AudioCallbackDecoder : public AudioDecoder
{
public:
    AudioCallbackDecoder(FMOD::Sound* sound, AudioKitPCMReadCallback read,
                         AudioKitPCMSetPositionCallback setPosition)
        : m_Sound(sound), m_ReadCallback(read), m_SetPositionCallback(setPosition)
    {
    }

    void Open(int format, int channels, int frequency, uint64_t frames)
    {
        Describe(kAudioTypeUser, format, channels, frequency, frames);
    }

    int Read(void* out, int frames) override
    {
        const int frameBytes = GetFrameBytes();
        // At 4 bytes per frame one call asks for at most 4096 frames. The lower bound of 1 keeps
        // the loop moving if a single frame is larger than the limit. The frame size must not be
        // zero.
        const int perCall = std::max(1, kAudioMaxPCMReadBytes / frameBytes);
        int done = 0;
        uint8_t* p = static_cast<uint8_t*>(out);
        while (done < frames && m_Position < m_LengthFrames)
        {
            const int n = (int)std::min<uint64_t>(
                {(uint64_t)(frames - done), (uint64_t)perCall, m_LengthFrames - m_Position});
            const unsigned bytes = (unsigned)(n * frameBytes);
            // Silence unless the callback writes.
            std::memset(p, 0, bytes);
            // The callback's result is not looked at: the frames count as read in any case, and
            // without a callback they stay silent.
            if (m_ReadCallback)
                m_ReadCallback(m_Sound, p, bytes);
            p += bytes;
            done += n;
            m_Position += n;
        }
        return done;
    }

    bool Seek(uint64_t frame) override
    {
        // A seek past the end stops at the length, after which Read returns 0.
        m_Position = std::min(frame, m_LengthFrames);
        // The callback takes a 32-bit position, so larger values are capped for it while
        // m_Position keeps the full one.
        if (m_SetPositionCallback)
            m_SetPositionCallback(m_Sound, 0, (unsigned)std::min<uint64_t>(m_Position, 0xffffffffu),
                                  kAudioTimeUnitPCM);
        return true;
    }

private:
    // Not owned; it is only handed to the callbacks to tell them which sound is meant.
    FMOD::Sound* m_Sound;
    AudioKitPCMReadCallback m_ReadCallback;
    AudioKitPCMSetPositionCallback m_SetPositionCallback;
    uint64_t m_Position = 0;
};
} // namespace

std::unique_ptr<AudioDecoder> MakeAudioCallbackDecoder(FMOD::Sound* sound, AudioKitPCMReadCallback read,
                                                       AudioKitPCMSetPositionCallback setPosition, int format,
                                                       int channels, int frequency, uint64_t frames)
{
    auto decoder = std::make_unique<AudioCallbackDecoder>(sound, read, setPosition);
    decoder->Open(format, channels, frequency, frames);
    return decoder;
}

int AudioDecodeFloats(AudioDecoder& decoder, std::vector<uint8_t>& scratch, float* out, int frames)
{
    // The scratch buffer only grows, so a caller that keeps it avoids an allocation per call. The
    // output needs room for frames * channels floats.
    const size_t bytes = (size_t)frames * decoder.GetFrameBytes();
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    int n = decoder.Read(scratch.data(), frames);
    // At the end (0) or on damaged data (-1) the output is left untouched and the decoder's answer
    // is passed on.
    if (n > 0)
        AudioConvertToFloat(scratch.data(), decoder.GetFormat(), (size_t)n * decoder.GetChannels(), out);
    return n;
}
