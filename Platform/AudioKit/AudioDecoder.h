#pragma once

// Decoders of the kit's encoded sound types (PCM WAV, Ogg Vorbis). Each reads its bytes through an
// AudioByteSource and answers frames in its native sample format: WAV in its own (8-bit turned signed),
// Ogg Vorbis as 16-bit.

#include "Platform/AudioKit/AudioByteSource.h"

#include <cstdint>
#include <memory>

class AudioDecoder
{
public:
    virtual ~AudioDecoder() = default;
    // Decodes up to `frames` frames into out; answers the frames decoded, 0 at the end, -1 on damaged data.
    virtual int Read(void* out, int frames) = 0;
    // Moves to a frame (clamped to the length); false when the data does not allow it.
    virtual bool Seek(uint64_t frame) = 0;

    int GetType() const { return m_Type; }
    int GetFormat() const { return m_Format; }
    int GetChannels() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    uint64_t GetLengthFrames() const { return m_LengthFrames; }
    int GetFrameBytes() const;

protected:
    void Describe(int type, int format, int channels, int frequency, uint64_t frames)
    {
        m_Type = type;
        m_Format = format;
        m_Channels = channels;
        m_Frequency = frequency;
        m_LengthFrames = frames;
    }

    int m_Type = 0;
    int m_Format = 0;
    int m_Channels = 0;
    int m_Frequency = 0;
    uint64_t m_LengthFrames = 0;
};

enum
{
    kAudioMaxChannels = 8,
};

// Recognises the data (whatever type was suggested) and opens its decoder: kAudioKitErrFormat for other
// types, kAudioKitErrFileDamaged for damaged headers.
int OpenAudioDecoder(std::unique_ptr<AudioByteSource> source, std::unique_ptr<AudioDecoder>& out);

int OpenWavDecoder(std::unique_ptr<AudioByteSource> source, std::unique_ptr<AudioDecoder>& out);
int OpenOggDecoder(std::unique_ptr<AudioByteSource> source, std::unique_ptr<AudioDecoder>& out);
