/*
 * Turns a buffer of stored samples into floats, picking the format once per call so that the loop
 * over the samples has no format test in it.
 */
#include "Platform/AudioKit/AudioSampleFormat.h"

namespace
{
template <int Format> void ConvertSamplesOf(const uint8_t* p, size_t count, float* out)
{
    const int step = AudioBytesPerSample(Format);
    for (size_t i = 0; i < count; ++i, p += step)
        out[i] = AudioSampleToFloat<Format>(p);
}
} // namespace

void AudioConvertToFloat(const void* data, int format, size_t count, float* out)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    switch (format)
    {
    case kAudioFormatPCM8:
        return ConvertSamplesOf<kAudioFormatPCM8>(p, count, out);
    case kAudioFormatPCM16:
        return ConvertSamplesOf<kAudioFormatPCM16>(p, count, out);
    case kAudioFormatPCM24:
        return ConvertSamplesOf<kAudioFormatPCM24>(p, count, out);
    case kAudioFormatPCM32:
        return ConvertSamplesOf<kAudioFormatPCM32>(p, count, out);
    case kAudioFormatPCMFloat:
        return ConvertSamplesOf<kAudioFormatPCMFloat>(p, count, out);
    default:
        // A format the kit does not store gives silence, so out is filled for any format.
        std::memset(out, 0, count * sizeof(float));
    }
}
