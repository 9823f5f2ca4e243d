/*
 * Decodes PVRTC textures of 2 and 4 bits per pixel into 8-bit RGBA in software. A block is 8
 * bytes: a modulation word, then a word with two colours, A and B. For each pixel the A and B
 * colours of the four surrounding blocks are blended bilinearly, and the modulation of the pixel's
 * own block chooses the mix between the two results. DecompressNativeTextureFormat wraps this for
 * destinations whose rows are longer than the image.
 */
#include "Runtime/Graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Block index of (x, y) in the interleaved-bit order, y's bit lowest; the longer axis's high bits follow.
uint32_t TwiddleBlock(uint32_t blocksY, uint32_t blocksX, uint32_t y, uint32_t x)
{
    // Bits are interleaved as far as the shorter axis has them. With 2 rows of 8 blocks, y = 1 and
    // x = 5 give 3 from the lowest bits; the rest of x, 5 >> 1 = 2, is shifted left by 2 to 8, so
    // the index is 11. With power-of-two block counts no two blocks share an index.
    uint32_t minDimension = blocksX, maxValue = y;
    if (blocksY < blocksX)
    {
        minDimension = blocksY;
        maxValue = x;
    }
    uint32_t twiddled = 0, srcBit = 1, dstBit = 1;
    int shift = 0;
    while (srcBit < minDimension)
    {
        if (y & srcBit)
            twiddled |= dstBit;
        if (x & srcBit)
            twiddled |= dstBit << 1;
        srcBit <<= 1;
        dstBit <<= 2;
        ++shift;
    }
    return twiddled | ((maxValue >> shift) << (2 * shift));
}

int Expand(uint32_t value, int bits)
{
    // Replicates the top bits into the low ones.
    int v = int(value) << (8 - bits);
    // Repeating the bits maps the largest value to exactly 255 and 0 to 0. Five bits 10001 become
    // 10001000 and then 10001100, or 140. Three bits 101 need two rounds: 160, 180, 182.
    for (int filled = bits; filled < 8; filled += bits)
        v |= v >> bits;
    return v & 255;
}

// Channels in the order red, green, blue, alpha, kept as floats because they are blended with
// fractional weights.
struct Colors
{
    float a[4];
    float b[4];
};

// Colours A (bits 0..15) and B (bits 16..31) of a block's colour word, in 0..255.
Colors UnpackColors(uint32_t word)
{
    Colors c;
    const uint32_t b = word >> 16;
    // The top bit of each colour selects its layout: set means opaque with 5-bit channels, clear
    // means 3 bits of alpha and 4-bit channels. A and B choose independently.
    if (b & 0x8000)
    {
        c.b[0] = float(Expand((b >> 10) & 31, 5));
        c.b[1] = float(Expand((b >> 5) & 31, 5));
        c.b[2] = float(Expand(b & 31, 5));
        c.b[3] = 255.0f;
    }
    else
    {
        c.b[0] = float(Expand((b >> 8) & 15, 4));
        c.b[1] = float(Expand((b >> 4) & 15, 4));
        c.b[2] = float(Expand(b & 15, 4));
        c.b[3] = float(Expand((b >> 12) & 7, 3));
    }
    // A has one bit less of blue than B in both layouts, because bit 0 of the word is the
    // modulation mode that weight reads.
    const uint32_t a = word & 0xFFFF;
    if (a & 0x8000)
    {
        c.a[0] = float(Expand((a >> 10) & 31, 5));
        c.a[1] = float(Expand((a >> 5) & 31, 5));
        c.a[2] = float(Expand((a >> 1) & 15, 4));
        c.a[3] = 255.0f;
    }
    else
    {
        c.a[0] = float(Expand((a >> 8) & 15, 4));
        c.a[1] = float(Expand((a >> 4) & 15, 4));
        c.a[2] = float(Expand((a >> 1) & 7, 3));
        c.a[3] = float(Expand((a >> 12) & 7, 3));
    }
    return c;
}
} // namespace

// src carries no length, so the caller must supply 8 bytes for each of the blocksX * blocksY
// blocks. dst takes width * height * 4 bytes without gaps between rows.
bool DecompressPVRTC(int format, int width, int height, const uint8_t* src, uint8_t* dst)
{
    if (format < kFmtPVRTC2RGB || format > kFmtPVRTC4RGBA || !src || !dst || width <= 0 || height <= 0)
        return false;
    const bool twoBit = format <= kFmtPVRTC2RGBA;
    const int blockW = twoBit ? 8 : 4, blockH = 4;
    // Small levels still occupy 2 x 2 blocks. A 4 x 4 level with 4 bits per pixel is read as 8 x
    // 8, which is 32 bytes, but only its 4 x 4 pixels are written.
    const int fullW = std::max(width, twoBit ? 16 : 8), fullH = std::max(height, 8);
    const int blocksX = std::max(fullW / blockW, 2), blocksY = std::max(fullH / blockH, 2);
    auto block = [&](int bx, int by, uint32_t& modulation, uint32_t& colors)
    {
        // Wraps around the edges: with 4 blocks across, -1 becomes 3 and 4 becomes 0. The extra
        // addition is needed because % keeps the sign of a negative operand.
        bx = (bx % blocksX + blocksX) % blocksX;
        by = (by % blocksY + blocksY) % blocksY;
        const uint8_t* p =
            src + size_t(TwiddleBlock(uint32_t(blocksY), uint32_t(blocksX), uint32_t(by), uint32_t(bx))) * 8;
        // Assembled byte by byte, so the result depends neither on the byte order of the machine
        // nor on the alignment of src.
        modulation = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        colors = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
    };
    // Modulation weight (0..8) of a pixel, and whether it is punched through.
    auto weight = [&](int x, int y, bool& punch) -> int
    {
        uint32_t modulation, colors;
        block(x / blockW, y / blockH, modulation, colors);
        const int lx = x % blockW, ly = y % blockH;
        const bool mode = (colors & 1) != 0;
        punch = false;
        if (!twoBit)
        {
            // Two bits per pixel, row by row: the pixel at lx = 1, ly = 2 uses bits 18 and 19.
            const int v = int((modulation >> (2 * (ly * 4 + lx))) & 3);
            if (!mode)
                return v == 0 ? 0 : v == 1 ? 3 : v == 2 ? 5 : 8;
            // In this mode values 1 and 2 both mean an even mix, and 2 also makes the pixel
            // transparent.
            punch = v == 2;
            return v == 0 ? 0 : v == 3 ? 8 : 4;
        }
        if (!mode)
            return ((modulation >> (ly * 8 + lx)) & 1) ? 8 : 0;
        // Checkerboard of stored 2-bit values; the others are the mean of their stored neighbours.
        auto stored = [&](int sx, int sy)
        {
            // Only pixels with lx + ly even are stored, 16 of 32, two bits each. Pixel (1, 1) has
            // index 9 / 2 = 4 and therefore bits 8 and 9.
            const int index = (sy * 8 + sx) / 2;
            const int v = int((modulation >> (2 * index)) & 3);
            return v == 0 ? 0 : v == 1 ? 3 : v == 2 ? 5 : 8;
        };
        if (((lx ^ ly) & 1) == 0)
            return stored(lx, ly);
        // Neighbours outside the block are left out, so a corner averages two values. Adding count
        // / 2 rounds to nearest: 3 and 8 give (11 + 1) / 2 = 6.
        int sum = 0, count = 0;
        const int nx[4] = {lx - 1, lx + 1, lx, lx}, ny[4] = {ly, ly, ly - 1, ly + 1};
        for (int i = 0; i < 4; ++i)
            if (nx[i] >= 0 && nx[i] < 8 && ny[i] >= 0 && ny[i] < 4)
            {
                sum += stored(nx[i], ny[i]);
                ++count;
            }
        return count ? (sum + count / 2) / count : 0;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Colours from the four blocks whose centres surround the pixel.
            const float u = (x + 0.5f) / blockW - 0.5f, v = (y + 0.5f) / blockH - 0.5f;
            // floor and not a plain cast, since positions left of the first block centre are
            // negative. Pixel 0 with blocks 4 wide has u = -0.375, hence block -1, which wraps,
            // and a fraction of 0.625.
            const int bx = int(std::floor(u)), by = int(std::floor(v));
            const float fu = u - bx, fv = v - by;
            float ca[4] = {0, 0, 0, 0}, cb[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                {
                    uint32_t modulation, colors;
                    block(bx + i, by + j, modulation, colors);
                    const Colors c = UnpackColors(colors);
                    const float w = (i ? fu : 1 - fu) * (j ? fv : 1 - fv);
                    for (int k = 0; k < 4; ++k)
                    {
                        ca[k] += c.a[k] * w;
                        cb[k] += c.b[k] * w;
                    }
                }
            bool punch = false;
            const int m = weight(x, y, punch);
            uint8_t* out = dst + (size_t(y) * width + x) * 4;
            for (int k = 0; k < 4; ++k)
            {
                // m counts eighths of the way from A to B: with 100, 200 and m = 3 the value is
                // 137.5, stored as 138.
                const float value = ca[k] + (cb[k] - ca[k]) * (m / 8.0f);
                out[k] = uint8_t(std::clamp(int(value + 0.5f), 0, 255));
            }
            // The order matters: the opaque formats overwrite alpha afterwards, so a punched pixel
            // ends at 255 there.
            if (punch)
                out[3] = 0;
            if (format == kFmtPVRTC2RGB || format == kFmtPVRTC4RGB)
                out[3] = 255;
        }
    return true;
}

bool DecompressNativeTextureFormat(int format, int width, int height, const uint8_t* src, int destWidth,
                                   int destHeight, uint8_t* dst)
{
    if (format < kFmtPVRTC2RGB || format > kFmtPVRTC4RGBA || !dst || destWidth < width || destHeight < height)
        return false;
    // DecompressPVRTC packs its rows tightly, so it decodes into a buffer first and the rows are
    // then copied to their wider spacing. Destination pixels beyond width and height keep their
    // contents.
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    if (!DecompressPVRTC(format, width, height, src, pixels.data()))
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + size_t(y) * destWidth * 4, &pixels[size_t(y) * width * 4], size_t(width) * 4);
    return true;
}
