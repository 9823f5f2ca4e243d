#pragma once

#include <cstdint>

// The pixel-format blitter kit: converts and rescales pixels between formats described by channel masks.

enum BlitterFormatKind
{
    kBlitterEmpty = 0,
    kBlitterPacked,
    kBlitterSingleChannel,
    kBlitterFloat,
};

// Bits per pixel, a kind and the red, green, blue and alpha masks over the little-endian pixel word.
struct BlitterPixelFormat
{
    int bitsPerPixel = 0;
    int kind = kBlitterEmpty;
    uint32_t masks[4] = {0, 0, 0, 0};
};

struct BlitterSurface
{
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    BlitterPixelFormat format;
    void* pixels = nullptr;
};

enum BlitterMode
{
    kBlitterCopy = 0,     // convert, copy the overlapping top-left region
    kBlitterNearest = 1,  // convert, nearest-neighbour stretch when sizes differ
    kBlitterBilinear = 2, // convert, bilinear stretch when sizes differ
};

// False when a surface is empty or a format cannot be converted (float formats are refused, logged).
bool BlitterBlit(BlitterSurface& dst, const BlitterSurface& src, int mode);
// Swaps rows top to bottom.
void BlitterFlipVertical(BlitterSurface& surface);
