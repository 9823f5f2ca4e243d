#pragma once

// Sample formats of the kit: bytes per sample and conversion of stored samples to floats.

#include "Platform/AudioKit/AudioKit.h"

#include <cstdint>
#include <cstring>

// 0 for a format the kit does not store.
inline int AudioBytesPerSample(int format)
{
    switch (format)
    {
    case kAudioFormatPCM8:
        return 1;
    case kAudioFormatPCM16:
        return 2;
    case kAudioFormatPCM24:
        return 3;
    case kAudioFormatPCM32:
    case kAudioFormatPCMFloat:
        return 4;
    default:
        return 0;
    }
}

// The sample at p (little-endian, signed) as a float in -1..1.
template <int Format> inline float AudioSampleToFloat(const uint8_t* p)
{
    if constexpr (Format == kAudioFormatPCM8)
        return (float)(int8_t)p[0] * (1.0f / 128.0f);
    else if constexpr (Format == kAudioFormatPCM16)
        return (float)(int16_t)(uint16_t)(p[0] | (p[1] << 8)) * (1.0f / 32768.0f);
    else if constexpr (Format == kAudioFormatPCM24)
        return (float)((int32_t)((uint32_t)p[0] << 8 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 24) >> 8) *
               (1.0f / 8388608.0f);
    else if constexpr (Format == kAudioFormatPCM32)
        return (float)(int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                                (uint32_t)p[3] << 24) *
               (1.0f / 2147483648.0f);
    else
    {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

// Converts `count` stored samples to floats.
void AudioConvertToFloat(const void* data, int format, size_t count, float* out);
