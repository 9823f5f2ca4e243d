/*
 * Holds the silent output, the WAV file output and the float to 16-bit conversion. The WAV output
 * writes a header with zero sizes on opening, appends samples block by block and rewrites the
 * header in place as the data grows. A null file pointer marks it as closed, and writes and
 * flushes are then ignored.
 */
#include "Platform/AudioKit/AudioKitConfig.h"
#include "Platform/AudioKit/AudioOutput.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

void AudioFloatToPCM16(const float* in, short* out, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
    {
        // 1.0 becomes 32767 and -1.0 becomes -32767; 1.5 is clamped to 32767 and -1.5 to -32768.
        // The clamp must come before the cast, where a larger value would not fit a short.
        float v = in[i] * 32767.0f;
        v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
        out[i] = (short)std::lrint(v);
    }
}

namespace
{
// Accepts any format and discards the data. It does not pace itself, so the mixer thread has to.
class AudioNoSoundOutput : public AudioOutput
{
public:
    bool Open(int, int, unsigned, int) override { return true; }
    void Write(const float*, unsigned) override {}
    void Close() override {}
};

// Stores the low byte first whatever the machine's byte order: 0x12345678 becomes 78 56 34 12.
void WavPut32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t)(v >> (8 * i));
}
void WavPut16(uint8_t* p, uint16_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

// 16-bit PCM; the header's sizes are written on every flush and at close.
class AudioWavOutput : public AudioOutput
{
public:
    explicit AudioWavOutput(std::string name) : m_Name(std::move(name)) {}
    ~AudioWavOutput() override { Close(); }

    bool Open(int rate, int channels, unsigned, int) override
    {
        const std::string folder = GetDocumentsDirectory();
        // fopen does not create missing folders, so this has to come first.
        CreateDirectoryRecursive(folder);
        const std::string path = AppendPathName(folder, m_Name);
        m_File = std::fopen(path.c_str(), "wb");
        if (!m_File)
        {
            ErrorString(FormatString("Audio: could not open the WAV output '%s'", path.c_str()));
            return false;
        }
        m_Rate = rate;
        m_Channels = channels;
        m_DataBytes = 0;
        WriteHeader();
        return true;
    }

    void Write(const float* data, unsigned frames) override
    {
        if (!m_File)
            return;
        const unsigned count = frames * m_Channels;
        // The RIFF sizes are 32-bit: the file ends where they would overflow.
        if ((uint64_t)m_DataBytes + count * 2u > 0xFFFFFFFFull - 36)
        {
            WarningString("Audio: the WAV output is full; the rest of the mix is not written");
            // Closing completes the header and clears the file pointer, so the warning appears
            // once. The size is tested before writing, so a block goes in whole or not at all.
            Close();
            return;
        }
        m_Samples.resize(count);
        AudioFloatToPCM16(data, m_Samples.data(), count);
        // Little-endian machine: the samples go out as they are.
        if (std::fwrite(m_Samples.data(), 2, count, m_File) != count)
        {
            ErrorString("Audio: writing the WAV output failed");
            std::fclose(m_File);
            m_File = nullptr;
            return;
        }
        // Counted only after a complete write, because the header takes its sizes from this
        // number.
        m_DataBytes += count * 2u;
    }

    void Flush() override
    {
        if (!m_File)
            return;
        WriteHeader();
        std::fseek(m_File, 0, SEEK_END);
        std::fflush(m_File);
    }

    void Close() override
    {
        if (!m_File)
            return;
        WriteHeader();
        std::fclose(m_File);
        m_File = nullptr;
    }

private:
    // Overwrites the 44 bytes at the start and returns to the end, where the next Write must
    // append.
    void WriteHeader()
    {
        uint8_t h[44];
        std::memcpy(h, "RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 bytes of header plus the
        // data.
        WavPut32(h + 4, 36 + m_DataBytes);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        WavPut32(h + 16, 16);
        WavPut16(h + 20, 1);
        WavPut16(h + 22, (uint16_t)m_Channels);
        WavPut32(h + 24, (uint32_t)m_Rate);
        // Bytes per second: 48000 Hz in stereo gives 48000 x 2 x 2 = 192000.
        WavPut32(h + 28, (uint32_t)(m_Rate * m_Channels * 2));
        WavPut16(h + 32, (uint16_t)(m_Channels * 2));
        WavPut16(h + 34, 16);
        std::memcpy(h + 36, "data", 4);
        WavPut32(h + 40, m_DataBytes);
        std::fseek(m_File, 0, SEEK_SET);
        std::fwrite(h, 1, sizeof(h), m_File);
        std::fseek(m_File, 0, SEEK_END);
    }

    std::string m_Name;
    FILE* m_File = nullptr;
    int m_Rate = 0, m_Channels = 0;
    uint32_t m_DataBytes = 0;
    std::vector<short> m_Samples;
};
} // namespace

std::unique_ptr<AudioOutput> MakeAudioNoSoundOutput()
{
    return std::make_unique<AudioNoSoundOutput>();
}

std::unique_ptr<AudioOutput> MakeAudioWavOutput(const AudioKitConfig& config)
{
    return std::make_unique<AudioWavOutput>(config.wavFile);
}
