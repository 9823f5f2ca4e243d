#pragma once

// Fixtures of the audio kit's tests: sounds written as WAV and encoded to Ogg Vorbis here, libvorbisfile's
// own decode of them, and a manually mixed system.

#include "Platform/AudioKit/AudioKit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Interleaved float frames of `channels` from a generator (frame, channel) -> -1..1.
std::vector<float> MakeAudioFrames(int channels, int frames, const std::function<float(int, int)>& generator);
std::vector<float> MakeSineFrames(int channels, int frames, float hz, int rate, float amplitude);

// A WAV file of the frames in a format (1..4 PCM, 5 float); 8-bit is stored unsigned as WAV has it.
std::vector<uint8_t> MakeWavBytes(const std::vector<float>& frames, int channels, int rate, int format);
// The frames as the kit stores them in a format (8-bit signed).
std::vector<uint8_t> StoredSampleBytes(const std::vector<float>& frames, int format);

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& frames, int channels, int rate);
// libvorbisfile's 16-bit decode of Ogg bytes.
std::vector<int16_t> DecodeOggReference(const std::vector<uint8_t>& ogg);

void WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytesFile(const std::string& path);

// Frequency of a channel of interleaved frames from its rising zero crossings (linearly interpolated).
double MeasureFrequency(const std::vector<float>& frames, int channels, int channel, int rate, int from,
                        int to);

// A system mixed by the test, output to nothing unless asked.
class ManualAudioSystem
{
public:
    explicit ManualAudioSystem(int output = kAudioOutputNoSound, unsigned bufferLength = 0);
    ~ManualAudioSystem();
    FMOD::System* operator->() const { return m_System; }
    FMOD::System* Get() const { return m_System; }
    int InitResult() const { return m_InitResult; }
    std::vector<float> Mix(unsigned frames);
    // A sound from bytes in memory.
    FMOD::Sound* Create(const std::vector<uint8_t>& bytes, unsigned mode, int* result = nullptr);
    // A sound of float frames (a WAV of format 5) played 2D; the channel is returned playing.
    FMOD::Channel Play(FMOD::Sound* sound, bool paused = false);

private:
    FMOD::System* m_System = nullptr;
    int m_InitResult = -1;
};
