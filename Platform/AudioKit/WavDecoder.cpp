/*
 * Finds the format and data chunks of a WAV byte source and plays the samples straight from it.
 * The opener walks the chunks from offset 12, checks the format, and at the data chunk hands the
 * source over to a decoder. The decoder keeps only a frame position and reads the source afresh on
 * each call.
 */
#include "Platform/AudioKit/AudioDecoder.h"
#include "Platform/AudioKit/AudioKit.h"

#include <algorithm>
#include <cstring>

namespace
{
// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters: 44 AC
// 00 00 gives 44100.
uint32_t WavLE32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t WavLE16(const uint8_t* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

// Owns the byte source. Positions are in frames from the start of the data chunk and turn into
// byte offsets only when reading.
class WavDecoder : public AudioDecoder
{
public:
    WavDecoder(std::unique_ptr<AudioByteSource> source, uint64_t dataOffset, int frameBytes)
        : m_Source(std::move(source)), m_DataOffset(dataOffset), m_FrameBytes(frameBytes)
    {
    }

    // Has to run before Read, which depends on the format and length passed on here.
    void Open(int format, int channels, int frequency, uint64_t frames)
    {
        Describe(kAudioTypeWAV, format, channels, frequency, frames);
    }

    // Returns the frames read, 0 at the end, or -1 if the source delivers fewer bytes than asked;
    // the position then stays where it was.
    int Read(void* out, int frames) override
    {
        uint64_t left = m_LengthFrames - m_Position;
        // Compared in 64 bits before narrowing, so a long remainder cannot wrap: 1000 asked with
        // 300 left gives 300.
        int n = (int)std::min<uint64_t>(frames, left);
        if (n <= 0)
            return 0;
        size_t bytes = (size_t)n * m_FrameBytes;
        size_t got = m_Source->ReadAt(m_DataOffset + m_Position * m_FrameBytes, out, bytes);
        if (got != bytes)
            return -1;
        // Flipping the top bit makes the samples signed: 0x80, the middle, becomes 0, and 0xFF
        // becomes 127.
        if (m_Format == kAudioFormatPCM8) // stored unsigned
            for (size_t i = 0; i < bytes; ++i)
                static_cast<uint8_t*>(out)[i] ^= 0x80;
        m_Position += n;
        return n;
    }

    bool Seek(uint64_t frame) override
    {
        // Seeking past the end succeeds and stops at the end, where the next Read returns 0.
        m_Position = std::min(frame, m_LengthFrames);
        return true;
    }

private:
    std::unique_ptr<AudioByteSource> m_Source;
    uint64_t m_DataOffset;
    int m_FrameBytes;
    uint64_t m_Position = 0;
};

// The sample format of a WAV format tag and bit depth; 0 for one the kit does not play.
int WavSampleFormat(unsigned tag, unsigned bits)
{
    // Tag 1 is integer PCM and tag 3 is IEEE float. Other depths, such as 12 bits, fall through to
    // 0.
    if (tag == 1)
        switch (bits)
        {
        case 8:
            return kAudioFormatPCM8;
        case 16:
            return kAudioFormatPCM16;
        case 24:
            return kAudioFormatPCM24;
        case 32:
            return kAudioFormatPCM32;
        }
    if (tag == 3 && bits == 32)
        return kAudioFormatPCMFloat;
    return 0;
}
} // namespace

// The source is taken over even on failure; `out` is set only on success.
int OpenWavDecoder(std::unique_ptr<AudioByteSource> source, std::unique_ptr<AudioDecoder>& out)
{
    const uint64_t size = source->GetSize();
    uint64_t pos = 12;
    bool haveFormat = false;
    int format = 0, channels = 0, frequency = 0, blockAlign = 0;
    while (pos + 8 <= size)
    {
        uint8_t chunk[8];
        if (source->ReadAt(pos, chunk, 8) != 8)
            return kAudioKitErrFileDamaged;
        const uint32_t chunkSize = WavLE32(chunk + 4);
        const uint64_t body = pos + 8;
        // Compared with what is left, not by adding to the offset; the loop condition guarantees
        // body <= size, so the subtraction cannot wrap.
        if (chunkSize > size - body)
            return kAudioKitErrFileDamaged; // truncated chunk
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            uint8_t fmt[40] = {};
            if (chunkSize < 16 || source->ReadAt(body, fmt, std::min<uint32_t>(chunkSize, 40)) < 16)
                return kAudioKitErrFileDamaged;
            unsigned tag = WavLE16(fmt);
            channels = WavLE16(fmt + 2);
            const uint32_t rate = WavLE32(fmt + 4);
            blockAlign = WavLE16(fmt + 12);
            const unsigned bits = WavLE16(fmt + 14);
            if (tag == 0xFFFE) // extensible: the sub-format's tag
            {
                if (chunkSize < 40)
                    return kAudioKitErrFileDamaged;
                tag = WavLE16(fmt + 24);
            }
            format = WavSampleFormat(tag, bits);
            if (!format)
                return kAudioKitErrFormat;
            // Stereo at 16 bits must have a block of 4 bytes. These checks also keep blockAlign
            // above zero for the division further down and let the rate fit an int.
            if (channels < 1 || channels > kAudioMaxChannels || rate < 1 || rate > 0x7fffffff ||
                blockAlign != channels * (int)(bits / 8))
                return kAudioKitErrFileDamaged;
            frequency = (int)rate;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return kAudioKitErrFileDamaged;
            auto decoder = std::make_unique<WavDecoder>(std::move(source), body, blockAlign);
            // The division drops an incomplete last frame: 10 bytes at 4 a frame give 2 frames.
            decoder->Open(format, channels, frequency, chunkSize / blockAlign);
            out = std::move(decoder);
            return kAudioKitOK;
        }
        // Chunk bodies are padded to an even length, so a 5-byte body moves the walk on by 6.
        pos = body + chunkSize + (chunkSize & 1);
    }
    return kAudioKitErrFileDamaged; // no data chunk
}
