#include "Platform/Blitter/Blitter.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
struct Channel
{
    int shift = 0;
    int bits = 0;
};

Channel FromMask(uint32_t mask)
{
    Channel c;
    if (!mask)
        return c;
    while (!(mask & 1u))
    {
        mask >>= 1;
        ++c.shift;
    }
    while (mask & 1u)
    {
        mask >>= 1;
        ++c.bits;
    }
    return c;
}

struct Codec
{
    int bytes = 0;
    Channel channels[4];
    bool hasAlpha = false;

    explicit Codec(const BlitterPixelFormat& f)
    {
        bytes = f.bitsPerPixel / 8;
        for (int i = 0; i < 4; ++i)
            channels[i] = FromMask(f.masks[i]);
        hasAlpha = f.masks[3] != 0;
    }
    // RGBA in 0..255.
    void Read(const uint8_t* p, uint32_t out[4]) const
    {
        uint32_t word = 0;
        for (int b = 0; b < bytes && b < 4; ++b)
            word |= uint32_t(p[b]) << (8 * b);
        for (int i = 0; i < 4; ++i)
        {
            const Channel& c = channels[i];
            if (!c.bits)
            {
                out[i] = i == 3 ? 255u : 0u;
                continue;
            }
            const uint32_t max = (1u << c.bits) - 1;
            const uint32_t v = (word >> c.shift) & max;
            out[i] = (v * 255u + max / 2) / max;
        }
    }
    void Write(uint8_t* p, const uint32_t in[4]) const
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
        {
            const Channel& c = channels[i];
            if (!c.bits)
                continue;
            const uint32_t max = (1u << c.bits) - 1;
            word |= ((in[i] * max + 127u) / 255u) << c.shift;
        }
        for (int b = 0; b < bytes && b < 4; ++b)
            p[b] = uint8_t(word >> (8 * b));
    }
};

bool Usable(const BlitterSurface& s)
{
    return s.pixels && s.width > 0 && s.height > 0 && s.format.kind != kBlitterEmpty &&
           s.format.bitsPerPixel >= 8;
}
} // namespace

bool BlitterBlit(BlitterSurface& dst, const BlitterSurface& src, int mode)
{
    if (!Usable(dst) || !Usable(src))
        return false;
    if (dst.format.kind == kBlitterFloat || src.format.kind == kBlitterFloat)
    {
        ErrorString("Float blitting is not supported in the standalone player");
        return false;
    }
    const Codec in(src.format), out(dst.format);
    const uint8_t* srcBase = static_cast<const uint8_t*>(src.pixels);
    uint8_t* dstBase = static_cast<uint8_t*>(dst.pixels);
    const bool stretch = mode != kBlitterCopy && (src.width != dst.width || src.height != dst.height);
    const int width = stretch ? dst.width : std::min(dst.width, src.width);
    const int height = stretch ? dst.height : std::min(dst.height, src.height);
    auto fetch = [&](int x, int y, uint32_t rgba[4])
    { in.Read(srcBase + size_t(y) * src.rowBytes + size_t(x) * in.bytes, rgba); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint32_t rgba[4];
            if (!stretch)
                fetch(x, y, rgba);
            else if (mode == kBlitterNearest)
                fetch(x * src.width / dst.width, y * src.height / dst.height, rgba);
            else
            {
                const float fx = std::max(0.0f, (x + 0.5f) * src.width / dst.width - 0.5f);
                const float fy = std::max(0.0f, (y + 0.5f) * src.height / dst.height - 0.5f);
                const int x0 = std::min(int(fx), src.width - 1), y0 = std::min(int(fy), src.height - 1);
                const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
                const float ax = fx - x0, ay = fy - y0;
                uint32_t p00[4], p10[4], p01[4], p11[4];
                fetch(x0, y0, p00);
                fetch(x1, y0, p10);
                fetch(x0, y1, p01);
                fetch(x1, y1, p11);
                for (int i = 0; i < 4; ++i)
                {
                    const float top = p00[i] + (float(p10[i]) - p00[i]) * ax;
                    const float bottom = p01[i] + (float(p11[i]) - p01[i]) * ax;
                    rgba[i] = uint32_t(top + (bottom - top) * ay + 0.5f);
                }
            }
            out.Write(dstBase + size_t(y) * dst.rowBytes + size_t(x) * out.bytes, rgba);
        }
    return true;
}

void BlitterFlipVertical(BlitterSurface& surface)
{
    if (!Usable(surface))
        return;
    const size_t rowLength = size_t(surface.width) * size_t(surface.format.bitsPerPixel / 8);
    std::vector<uint8_t> row(rowLength);
    uint8_t* base = static_cast<uint8_t*>(surface.pixels);
    for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* a = base + size_t(top) * surface.rowBytes;
        uint8_t* b = base + size_t(bottom) * surface.rowBytes;
        std::memcpy(row.data(), a, rowLength);
        std::memcpy(a, b, rowLength);
        std::memcpy(b, row.data(), rowLength);
    }
}
