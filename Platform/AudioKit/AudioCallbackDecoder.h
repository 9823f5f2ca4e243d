#pragma once

// The frames of a user sound, fetched from its PCM read callback (at most 16384 bytes per call) and
// moved by its set-position callback.

#include "Platform/AudioKit/AudioDecoder.h"
#include "Platform/AudioKit/AudioKit.h"

enum
{
    kAudioMaxPCMReadBytes = 16384,
};

std::unique_ptr<AudioDecoder> MakeAudioCallbackDecoder(FMOD::Sound* sound, AudioKitPCMReadCallback read,
                                                       AudioKitPCMSetPositionCallback setPosition, int format,
                                                       int channels, int frequency, uint64_t frames);

// Decodes up to `frames` frames as floats through a scratch buffer of native samples.
int AudioDecodeFloats(AudioDecoder& decoder, std::vector<uint8_t>& scratch, float* out, int frames);
