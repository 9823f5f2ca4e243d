#pragma once

#include <cstdint>
#include <vector>

// Small PNG and JPEG files made with libpng and libjpeg directly.
struct PNGLayout
{
    int width = 1, height = 1;
    int colorType = 2; // PNG_COLOR_TYPE_RGB
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> palette; // RGB triples
    std::vector<uint8_t> trns;    // alpha per palette entry
    // Rows top first, as the PNG stores them (bytes per row as the colour type and depth need).
    std::vector<std::vector<uint8_t>> rows;
};
std::vector<uint8_t> MakePNG(const PNGLayout& layout);
// A JPEG of one colour (components 3) or one gray value (components 1), quality 95.
std::vector<uint8_t> MakeJPEG(int width, int height, int components, const uint8_t color[3]);
