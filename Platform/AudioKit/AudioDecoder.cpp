/*
 * Chooses a decoder by the leading bytes of the data and hands the source over to it, leaving all
 * further checks to that decoder.
 */
#include "Platform/AudioKit/AudioDecoder.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/AudioSampleFormat.h"

#include <cstring>

int AudioDecoder::GetFrameBytes() const
{
    return m_Channels * AudioBytesPerSample(m_Format);
}

int OpenAudioDecoder(std::unique_ptr<AudioByteSource> source, std::unique_ptr<AudioDecoder>& out)
{
    // Zero-filled because 4 bytes are enough to go on: with a shorter header the WAVE comparison
    // then reads zeros and fails.
    uint8_t head[12] = {};
    if (!source || source->ReadAt(0, head, sizeof(head)) < 4)
        return kAudioKitErrFormat;
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return OpenWavDecoder(std::move(source), out);
    if (std::memcmp(head, "OggS", 4) == 0)
        return OpenOggDecoder(std::move(source), out);
    return kAudioKitErrFormat;
}
