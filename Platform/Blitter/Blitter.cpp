/*
 * Copies, stretches and flips pixel surfaces whose formats are described by channel masks. A blit
 * turns each source pixel into red, green, blue and alpha in 0..255 and packs it again in the
 * destination's layout, so two integer formats need no code of their own. Plain copies and nearest
 * stretches go pixel by pixel, while other stretches take the bilinear path, which has an SSE2 and
 * a scalar form. The flip works in place on raw bytes and needs no conversion.
 */
#include "Platform/Blitter/Blitter.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Where a channel sits in the pixel word. Zero bits means that the format lacks the channel.
struct Channel
{
    int shift = 0;
    int bits = 0;
};

// Counts the zeros below the mask and then the ones: 0xF800 gives shift 11 and 5 bits. An empty
// mask has to return early, since the first loop would never find a set bit.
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

// Converts pixels of one format to and from four channel values. The masks are taken apart once
// here, so the work for each pixel is only shifts and scaling.
struct Codec
{
    int bytes = 0;
    Channel channels[4];
    bool hasAlpha = false;

    // Four bytes red, green, blue, alpha: a pixel reads and writes as its bytes.
    bool rgba8 = false;

    explicit Codec(const BlitterPixelFormat& f)
    {
        bytes = f.bitsPerPixel / 8;
        for (int i = 0; i < 4; ++i)
            channels[i] = FromMask(f.masks[i]);
        hasAlpha = f.masks[3] != 0;
        // Holds only if all four masks are full bytes in memory order, so a 32-bit format without
        // alpha, or with red and blue swapped, does not qualify.
        rgba8 = bytes == 4;
        for (int i = 0; i < 4; ++i)
            rgba8 = rgba8 && channels[i].bits == 8 && channels[i].shift == 8 * i;
    }
    // RGBA in 0..255.
    void Read(const uint8_t* p, uint32_t out[4]) const
    {
        // The word is put together low byte first, whatever the host's byte order; Write takes it
        // apart in the same order.
        uint32_t word = 0;
        for (int b = 0; b < bytes && b < 4; ++b)
            word |= uint32_t(p[b]) << (8 * b);
        for (int i = 0; i < 4; ++i)
        {
            const Channel& c = channels[i];
            if (!c.bits)
            {
                // A missing alpha reads as opaque and a missing colour as 0.
                out[i] = i == 3 ? 255u : 0u;
                continue;
            }
            const uint32_t max = (1u << c.bits) - 1;
            // Narrow channels are scaled with rounding: 16 of 31 becomes (16 * 255 + 15) / 31 =
            // 132.
            const uint32_t v = (word >> c.shift) & max;
            // An 8-bit channel scales by 255 / 255: the value itself, without the division.
            out[i] = c.bits == 8 ? v : (v * 255u + max / 2) / max;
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
            // The way back, rounded as well: 132 in five bits is (132 * 31 + 127) / 255 = 16, the
            // value Read started from. Bits outside the masks stay 0.
            word |= (c.bits == 8 ? in[i] : (in[i] * max + 127u) / 255u) << c.shift;
        }
        for (int b = 0; b < bytes && b < 4; ++b)
            p[b] = uint8_t(word >> (8 * b));
    }
};

// The bilinear stretch of the source to width x height: each source pixel is read once (a channel reads
// 0..255), each column's and row's sample position is worked out once, and each source row's horizontal
// blend is worked out once and kept while the rows below use it.
void BlitBilinear(uint8_t* dstBase, int dstRowBytes, int width, int height, const Codec& out,
                  const uint8_t* srcBase, const BlitterSurface& src, const Codec& in)
{
    const int sw = src.width, sh = src.height;
    // Four bytes a pixel, rows apart by stride: the source itself when it is laid out so.
    std::vector<uint8_t> converted;
    const uint8_t* source = srcBase;
    size_t stride = src.rowBytes;
    if (!in.rgba8)
    {
        // Converting up front means a source pixel is decoded once even if many destination pixels
        // sample it. The copy has no row padding, hence the new stride.
        converted.resize(size_t(sw) * size_t(sh) * 4);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
            {
                uint32_t rgba[4];
                in.Read(srcBase + size_t(y) * src.rowBytes + size_t(x) * in.bytes, rgba);
                uint8_t* p = &converted[(size_t(y) * sw + x) * 4];
                for (int i = 0; i < 4; ++i)
                    p[i] = uint8_t(rgba[i]);
            }
        source = converted.data();
        stride = size_t(sw) * 4;
    }
    // The two neighbouring source positions and the share of the second. At the far edge both are
    // the same index, so the weight has no effect there.
    struct Sample
    {
        int lo, hi;
        float weight;
    };
    auto sample = [](int at, int from, int to)
    {
        // Maps pixel centres onto each other. From 2 to 4 pixels, position 1 gives 1.5 * 2 / 4 -
        // 0.5 = 0.25: a quarter of the way from pixel 0 to 1. Position 0 gives -0.25, which is
        // clamped to 0.
        const float f = std::max(0.0f, (at + 0.5f) * from / to - 0.5f);
        const int a = std::min(int(f), from - 1);
        return Sample{a, std::min(a + 1, from - 1), f - a};
    };
    std::vector<Sample> columns(width);
    for (int x = 0; x < width; ++x)
        columns[x] = sample(x, sw, width);
    // Two source rows' horizontal blends, four floats a destination column.
    const size_t blendFloats = size_t(width) * 4;
    std::vector<float> blends(2 * blendFloats);
    // The source row in each slot; -1 matches no row, so both slots are filled on first use.
    int held[2] = {-1, -1};
    auto blendRow = [&](int sy, float* o)
    {
        const uint8_t* p = source + size_t(sy) * stride;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        auto load = [zero](const uint8_t* q)
        {
            int32_t word;
            // Copied with memcpy because a source pixel need not be aligned for an int32_t.
            std::memcpy(&word, q, 4);
            const __m128i bytes = _mm_cvtsi32_si128(word);
            // Widens the four bytes to 16 and then 32 bits by interleaving zeros, then converts
            // them to floats.
            return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
        };
        for (int x = 0; x < width; ++x, o += 4)
        {
            const Sample& c = columns[x];
            const __m128 a = load(p + c.lo * 4), b = load(p + c.hi * 4);
            _mm_storeu_ps(o, _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_set1_ps(c.weight))));
        }
#else
        for (int x = 0; x < width; ++x, o += 4)
        {
            const Sample& c = columns[x];
            for (int i = 0; i < 4; ++i)
            {
                const float a = p[c.lo * 4 + i], b = p[c.hi * 4 + i];
                o[i] = a + (b - a) * c.weight;
            }
        }
#endif
    };
    // The blend of a source row, kept in the slot that does not hold the other row in use.
    auto rowBlend = [&](int sy, int other) -> const float*
    {
        for (int k = 0; k < 2; ++k)
            if (held[k] == sy)
                return &blends[k * blendFloats];
        // Going from rows 0 and 1 to rows 1 and 2, row 1 is found in slot 1 and row 2 replaces row
        // 0 in slot 0.
        const int k = held[0] == other ? 1 : 0;
        blendRow(sy, &blends[k * blendFloats]);
        held[k] = sy;
        return &blends[k * blendFloats];
    };
    for (int y = 0; y < height; ++y)
    {
        const Sample row = sample(y, sh, height);
        // Each call names the other row so that fetching the lower one cannot overwrite the blend
        // `upper` points to. On the last source row both pointers may be the same.
        const float* upper = rowBlend(row.lo, row.hi);
        const float* lower = rowBlend(row.hi, row.lo);
        uint8_t* d = dstBase + size_t(y) * dstRowBytes;
#if defined(__SSE2__)
        // The four channels side by side: the same single-precision steps in the same order, the same bits.
        const __m128i zero = _mm_setzero_si128();
        const __m128 rowWeight = _mm_set1_ps(row.weight), half = _mm_set1_ps(0.5f);
        auto blend = [&](const float* u, const float* l)
        {
            const __m128 a = _mm_loadu_ps(u), b = _mm_loadu_ps(l);
            // Adding a half and then truncating rounds to nearest, which works because the blended
            // values are never negative.
            return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), rowWeight)), half));
        };
        int x = 0;
        if (out.rgba8)
            // Four pixels a step, their sixteen bytes packed at once.
            for (; x + 4 <= width; x += 4, d += 16, upper += 16, lower += 16)
            {
                // The packing saturates, but the values are already within 0..255, so it only
                // narrows them. The store is unaligned because destination rows may start
                // anywhere.
                const __m128i low = _mm_packs_epi32(blend(upper, lower), blend(upper + 4, lower + 4));
                const __m128i high =
                    _mm_packs_epi32(blend(upper + 8, lower + 8), blend(upper + 12, lower + 12));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
            }
        // Takes what the loop above left, such as the last 2 pixels of a width of 10, or the whole
        // row when the destination is not in the four-byte layout.
        for (; x < width; ++x, d += out.bytes, upper += 4, lower += 4)
        {
            const __m128i value = blend(upper, lower);
            if (out.rgba8)
            {
                const int32_t word = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(value, zero), zero));
                std::memcpy(d, &word, 4);
                continue;
            }
            uint32_t rgba[4];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rgba), value);
            out.Write(d, rgba);
        }
#else
        for (int x = 0; x < width; ++x, d += out.bytes, upper += 4, lower += 4)
        {
            uint32_t rgba[4];
            // Same blend and rounding as the SSE2 branch, one channel at a time.
            for (int i = 0; i < 4; ++i)
                rgba[i] = uint32_t(upper[i] + (lower[i] - upper[i]) * row.weight + 0.5f);
            out.Write(d, rgba);
        }
#endif
    }
}

// Below 8 bits a pixel would count as zero bytes, and an empty surface has nothing to address.
bool Usable(const BlitterSurface& s)
{
    return s.pixels && s.width > 0 && s.height > 0 && s.format.kind != kBlitterEmpty &&
           s.format.bitsPerPixel >= 8;
}
} // namespace

// Returns false, with the destination untouched, if either surface is unusable or holds floats.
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
    // Copy mode never scales: it covers the area common to both surfaces from their first row and
    // column, and leaves the rest of a larger destination as it was. Equal sizes skip the scaling
    // in the other modes too.
    const bool stretch = mode != kBlitterCopy && (src.width != dst.width || src.height != dst.height);
    const int width = stretch ? dst.width : std::min(dst.width, src.width);
    const int height = stretch ? dst.height : std::min(dst.height, src.height);
    auto fetch = [&](int x, int y, uint32_t rgba[4])
    { in.Read(srcBase + size_t(y) * src.rowBytes + size_t(x) * in.bytes, rgba); };
    // A mode that is neither copy nor nearest ends up here when the sizes differ.
    if (stretch && mode != kBlitterNearest)
    {
        BlitBilinear(dstBase, dst.rowBytes, width, height, out, srcBase, src, in);
        return true;
    }
    // Nearest sampling rounds down: from 3 to 6 columns, column 5 reads 5 * 3 / 6 = 2, so the
    // index stays below the source width.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint32_t rgba[4];
            if (!stretch)
                fetch(x, y, rgba);
            else
                fetch(x * src.width / dst.width, y * src.height / dst.height, rgba);
            out.Write(dstBase + size_t(y) * dst.rowBytes + size_t(x) * out.bytes, rgba);
        }
    return true;
}

void BlitterFlipVertical(BlitterSurface& surface)
{
    if (!Usable(surface))
        return;
    // Only the pixels of a row are swapped; padding up to rowBytes stays where it is.
    const size_t rowLength = size_t(surface.width) * size_t(surface.format.bitsPerPixel / 8);
    std::vector<uint8_t> row(rowLength);
    uint8_t* base = static_cast<uint8_t*>(surface.pixels);
    // The two ends move towards each other, so with 5 rows the pairs 0 and 4, then 1 and 3 swap,
    // and row 2 stays.
    for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
    {
        uint8_t* a = base + size_t(top) * surface.rowBytes;
        uint8_t* b = base + size_t(bottom) * surface.rowBytes;
        std::memcpy(row.data(), a, rowLength);
        std::memcpy(a, b, rowLength);
        std::memcpy(b, row.data(), rowLength);
    }
}
