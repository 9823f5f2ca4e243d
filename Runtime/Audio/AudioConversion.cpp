/*
 * Converts blocks of samples between the kit's PCM formats and floats, where full scale is -1 to
 * 1. Both directions switch on the format, work on count single samples regardless of channels,
 * and return false after logging when the format is unknown. Writing integers goes through
 * SaturatedSample.
 */
#include "Runtime/Audio/AudioConversion.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
const char* const kConversionSource = AUDIO_LOG_SOURCE("Utilities/Conversion");

// Truncated toward zero and held inside [lowest, highest].
int64_t SaturatedSample(float value, double scale, int64_t lowest, int64_t highest)
{
    // NaN would slip past both comparisons below and make the final cast undefined, so it is
    // stored as silence.
    if (std::isnan(value))
        return 0;
    // Done in double because a float cannot hold 2147483647 exactly. At 16 bits 0.5 gives 16384,
    // while 1.0 gives 32768 and is held at 32767; infinities end at the limits too.
    const double scaled = std::trunc(double(value) * scale);
    if (scaled <= double(lowest))
        return lowest;
    if (scaled >= double(highest))
        return highest;
    return int64_t(scaled);
}

void ReportUnsupported()
{
    LogMessage("Conversion from this format NOT supported", 0, kConversionSource, __LINE__, kLogModeError);
}
} // namespace

bool ConvertSamplesToFloat(const void* samples, int format, unsigned count, float* out)
{
    const uint8_t* p = static_cast<const uint8_t*>(samples);
    switch (format)
    {
    // Bytes are signed: 0x40 gives 0.5 and 0x80 gives -1.
    case kAudioFormatPCM8:
        for (unsigned i = 0; i < count; ++i)
            out[i] = float(int8_t(p[i])) * (1.0f / 128.0f);
        return true;
    case kAudioFormatPCM16:
        for (unsigned i = 0; i < count; ++i)
            out[i] = float(int16_t(uint16_t(p[2 * i] | (p[2 * i + 1] << 8)))) * (1.0f / 32768.0f);
        return true;
    case kAudioFormatPCM24:
        for (unsigned i = 0; i < count; ++i)
        {
            int32_t v =
                int32_t(uint32_t(p[3 * i]) | (uint32_t(p[3 * i + 1]) << 8) | (uint32_t(p[3 * i + 2]) << 16));
            // Extends the sign from bit 23: 0xFFFFFF becomes -1.
            if (v & 0x800000)
                v -= 0x1000000;
            out[i] = float(v) * (1.0f / 8388608.0f);
        }
        return true;
    case kAudioFormatPCM32:
        for (unsigned i = 0; i < count; ++i)
        {
            // Copied bytewise since the buffer need not be aligned for a 32-bit read.
            int32_t v;
            std::memcpy(&v, p + 4 * i, 4);
            out[i] = float(double(v) / 2147483648.0);
        }
        return true;
    // Floats are copied as they are, so values beyond full scale survive.
    case kAudioFormatPCMFloat:
        std::memcpy(out, p, size_t(count) * 4);
        return true;
    default:
        // Reached even with a count of 0, which AudioClip::SampleRegion relies on to report a bad
        // format.
        ReportUnsupported();
        return false;
    }
}

bool ConvertFloatToSamples(const float* in, int format, unsigned count, void* samples)
{
    uint8_t* p = static_cast<uint8_t*>(samples);
    switch (format)
    {
    case kAudioFormatPCM8:
        for (unsigned i = 0; i < count; ++i)
            p[i] = uint8_t(int8_t(SaturatedSample(in[i], 128.0, -128, 127)));
        return true;
    case kAudioFormatPCM16:
        for (unsigned i = 0; i < count; ++i)
        {
            const uint16_t v = uint16_t(int16_t(SaturatedSample(in[i], 32768.0, -32768, 32767)));
            p[2 * i] = uint8_t(v);
            p[2 * i + 1] = uint8_t(v >> 8);
        }
        return true;
    case kAudioFormatPCM24:
        for (unsigned i = 0; i < count; ++i)
        {
            // The unsigned copy keeps the two's complement bits for the shifts: -1 is stored as FF
            // FF FF.
            const uint32_t v = uint32_t(int32_t(SaturatedSample(in[i], 8388608.0, -8388608, 8388607)));
            p[3 * i] = uint8_t(v);
            p[3 * i + 1] = uint8_t(v >> 8);
            p[3 * i + 2] = uint8_t(v >> 16);
        }
        return true;
    case kAudioFormatPCM32:
        for (unsigned i = 0; i < count; ++i)
        {
            const int32_t v = int32_t(SaturatedSample(in[i], 2147483648.0, INT32_MIN, INT32_MAX));
            std::memcpy(p + 4 * i, &v, 4);
        }
        return true;
    case kAudioFormatPCMFloat:
        std::memcpy(p, in, size_t(count) * 4);
        return true;
    default:
        ReportUnsupported();
        return false;
    }
}
