#pragma once

#include <cstdint>

// Integer tables for converting 8-bit studio-range luma and chroma samples to RGB: per input sample the
// scaled contribution to red, green or blue, and a clamp to 0..255 for every sum of them.
struct YUVConversionTables
{
    int32_t chromaVToRed[256];
    int32_t chromaVToGreen[256];
    int32_t chromaUToGreen[256];
    int32_t chromaUToBlue[256];
    int32_t luma[256];
    uint8_t clampStorage[1024]; // indices -384..639

    // The clamp of a sum in -384..639.
    uint8_t Clamp(int sum) const { return clampStorage[sum + 384]; }
};

// Builds the tables the first time (later calls do nothing).
void BuildYUVConversionTables();
const YUVConversionTables& GetYUVConversionTables();
