#pragma once

// Sample conversions of clip data (little-endian): PCM 8, 16, 24, 32 bits and float to and from floats.
// Floats stored in integer formats saturate at the format's range. Other formats log an error and convert
// nothing.
bool ConvertSamplesToFloat(const void* samples, int format, unsigned count, float* out);
bool ConvertFloatToSamples(const float* in, int format, unsigned count, void* samples);
