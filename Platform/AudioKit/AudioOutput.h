#pragma once

// Where the mix goes: nowhere (paced in real time by the mixer thread), a WAV file in the sandbox's
// Documents, or the sound device through ALSA (which paces the mixer by blocking).

#include <memory>

struct AudioKitConfig;

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // Logs and answers false when the output cannot be opened.
    virtual bool Open(int rate, int channels, unsigned blockFrames, int blocks) = 0;
    // One block of interleaved float frames.
    virtual void Write(const float* data, unsigned frames) = 0;
    // Makes what was written so far complete (the WAV header).
    virtual void Flush() {}
    virtual void Close() = 0;
    // True when Write blocks until the output takes the data.
    virtual bool PacesItself() const { return false; }
};

std::unique_ptr<AudioOutput> MakeAudioNoSoundOutput();
std::unique_ptr<AudioOutput> MakeAudioWavOutput(const AudioKitConfig& config);
std::unique_ptr<AudioOutput> MakeAudioDeviceOutput(const AudioKitConfig& config);

// Floats to 16-bit samples, clamped and rounded.
void AudioFloatToPCM16(const float* in, short* out, unsigned count);
