/*
 * Tests the image views and the owning image: blits between formats, bilinear stretching, flips,
 * clips, edge padding and reformatting. A table of bit layouts drives a small, separate pixel
 * reader and writer, Load and Store, and the expected results come from these and not from the
 * code under test. Blit results are compared after passing through Quantize, because a narrow
 * format loses bits that no conversion can bring back. The remaining tests use hand-made pixels
 * with results worked out in advance.
 */
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <cstring>
#include <vector>

namespace
{
struct Rgba
{
    int r, g, b, a;
};

// Where each channel lies in a format's little-endian pixel word: low bit and width (0: absent).
struct Layout
{
    int format;
    int bytes;
    int bits[4][2]; // r, g, b, a
};
// Tests loop over the whole table, and one takes entry 3 by index as RGBA32, so a new format
// belongs at the end.
const Layout kLayouts[] = {
    {kFmtA8, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 8}}},
    {kFmtARGB4444, 2, {{8, 4}, {4, 4}, {0, 4}, {12, 4}}},
    {kFmtRGB24, 3, {{0, 8}, {8, 8}, {16, 8}, {0, 0}}},
    {kFmtRGBA32, 4, {{0, 8}, {8, 8}, {16, 8}, {24, 8}}},
    {kFmtARGB32, 4, {{8, 8}, {16, 8}, {24, 8}, {0, 8}}},
    {kFmtRGB565, 2, {{11, 5}, {5, 6}, {0, 5}, {0, 0}}},
    {kFmtRGB24Alt, 3, {{0, 8}, {8, 8}, {16, 8}, {0, 0}}},
    {kFmtBGRA32, 4, {{16, 8}, {8, 8}, {0, 8}, {24, 8}}},
};

// Scales 0 to 255 onto the channel's full range with rounding, so 255 always maps to all ones. At
// 5 bits, 200 becomes 24, since 200 * 31 / 255 is 24.3, and FromBits turns 24 back into 197.
int ToBits(int value, int bits)
{
    return int(std::lround(value * ((1 << bits) - 1) / 255.0));
}
int FromBits(int value, int bits)
{
    return int(std::lround(value * 255.0 / ((1 << bits) - 1)));
}

// Builds the pixel as one word and writes its low byte first, so the result doesn't depend on the
// host's byte order. Channels of width 0 are dropped.
void Store(const Layout& l, uint8_t* p, Rgba c)
{
    const int v[4] = {c.r, c.g, c.b, c.a};
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        if (l.bits[i][1])
            word |= uint32_t(ToBits(v[i], l.bits[i][1])) << l.bits[i][0];
    for (int b = 0; b < l.bytes; ++b)
        p[b] = uint8_t(word >> (8 * b));
}

// Absent colour channels read as 0 and an absent alpha as 255, so an A8 pixel reads as black and
// an RGB565 pixel as opaque.
Rgba Load(const Layout& l, const uint8_t* p)
{
    uint32_t word = 0;
    for (int b = 0; b < l.bytes; ++b)
        word |= uint32_t(p[b]) << (8 * b);
    int v[4];
    for (int i = 0; i < 4; ++i)
    {
        const int bits = l.bits[i][1];
        v[i] = bits ? FromBits(int((word >> l.bits[i][0]) & ((1u << bits) - 1)), bits) : (i == 3 ? 255 : 0);
    }
    return Rgba{v[0], v[1], v[2], v[3]};
}

// What a pixel of colour c reads as after being stored in the format.
Rgba Quantize(const Layout& l, Rgba c)
{
    uint8_t p[4] = {};
    Store(l, p, c);
    return Load(l, p);
}

// Six colours fill the 3 x 2 test images. They include alpha 0 and 128 and uneven values, so
// swapped channels or a lost alpha show up.
const Rgba kColors[6] = {{255, 0, 0, 255},  {0, 255, 0, 128},     {0, 0, 255, 0},
                         {17, 200, 99, 60}, {255, 255, 255, 255}, {90, 30, 240, 200}};

std::string Name(const Layout& l)
{
    return "format " + std::to_string(l.format);
}
} // namespace

TEST(ImageBlit, EveryFormatPairConvertsPerPixel)
{
    for (const Layout& from : kLayouts)
        for (const Layout& to : kLayouts)
        {
            std::vector<uint8_t> src(6 * from.bytes), dst(6 * to.bytes, 0xCD);
            for (int i = 0; i < 6; ++i)
                Store(from, &src[i * from.bytes], kColors[i]);
            ImageView s(3, 2, 3 * from.bytes, from.format, src.data());
            ImageView d(3, 2, 3 * to.bytes, to.format, dst.data());
            ImageView::BlitImage(d, s, 0);
            for (int i = 0; i < 6; ++i)
            {
                // Starts from what the source really holds and not from kColors, since storing
                // into a narrow source has already rounded the colour.
                const Rgba read = Load(from, &src[i * from.bytes]);
                const Rgba want = Quantize(to, read);
                const Rgba got = Load(to, &dst[i * to.bytes]);
                EXPECT_EQ(want.r, got.r) << Name(from) << " to " << Name(to) << " pixel " << i;
                EXPECT_EQ(want.g, got.g) << Name(from) << " to " << Name(to) << " pixel " << i;
                EXPECT_EQ(want.b, got.b) << Name(from) << " to " << Name(to) << " pixel " << i;
                EXPECT_EQ(want.a, got.a) << Name(from) << " to " << Name(to) << " pixel " << i;
            }
        }
}

TEST(ImageBlit, ModesCopyStretchNearestAndBilinear)
{
    const Layout& rgba = kLayouts[3];
    // Mode 0 with a larger destination copies the overlapping top-left region only.
    {
        // The 0xCD fill marks destination pixels that the copy must leave alone.
        std::vector<uint8_t> src(2 * 2 * 4), dst(4 * 4 * 4, 0xCD);
        for (int i = 0; i < 4; ++i)
            Store(rgba, &src[i * 4], kColors[i]);
        ImageView s(2, 2, 8, kFmtRGBA32, src.data()), d(4, 4, 16, kFmtRGBA32, dst.data());
        ImageView::BlitImage(d, s, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                const uint8_t* p = &dst[(y * 4 + x) * 4];
                if (x < 2 && y < 2)
                    EXPECT_EQ(0, std::memcmp(p, &src[(y * 2 + x) * 4], 4)) << x << "," << y;
                else
                    EXPECT_EQ(0xCD, p[0]) << x << "," << y;
            }
        // Mode 1: each destination pixel takes the source pixel under it.
        ImageView::BlitImage(d, s, 1);
        // Doubling the size makes each source pixel cover a 2 x 2 square: destination x 0 and 1
        // read source 0, x 2 and 3 read source 1.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(0, std::memcmp(&dst[(y * 4 + x) * 4], &src[((y / 2) * 2 + x / 2) * 4], 4))
                    << x << "," << y;
    }
    // Mode 2: a 2 x 1 ramp stretched to 4 x 1 is sampled at the pixel centres.
    {
        const uint8_t src[8] = {0, 0, 0, 0, 200, 100, 40, 255};
        uint8_t dst[16] = {};
        ImageView s(2, 1, 8, kFmtRGBA32, const_cast<uint8_t*>(src)), d(4, 1, 16, kFmtRGBA32, dst);
        ImageView::BlitImage(d, s, 2);
        // Destination x maps to (x + 0.5) * 2 / 4 - 0.5, which gives -0.25, 0.25, 0.75 and 1.25;
        // the ends clamp to the first and last pixel. The first source pixel is all zero, so the
        // weight of the second one is the whole result.
        const float weights[4] = {0.0f, 0.25f, 0.75f, 1.0f};
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(src[4 + c] * weights[x], dst[x * 4 + c], 1.0) << x << " channel " << c;
    }
}

// The bilinear stretch by its rule, channel by channel in single precision: every pair of a source and a
// destination format gives these bits, up and down in size.
TEST(ImageBlit, BilinearStretchGivesItsRulesBitsForEveryFormatPair)
{
    struct Size
    {
        int sw, sh, dw, dh;
    };
    // One size grows both ways, one shrinks both ways, and the last grows in width while it
    // shrinks in height.
    const Size sizes[] = {{7, 5, 13, 9}, {13, 9, 4, 3}, {3, 6, 8, 2}};
    // Gives the two source pixels around a destination pixel's centre and returns the weight of
    // the second. From 7 to 13 pixels, position 1 maps to 1.5 * 7 / 13 - 0.5, about 0.31, between
    // pixels 0 and 1. At the far edge lo and hi are the same pixel, so the weight no longer
    // matters.
    auto sample = [](int at, int from, int to, int& lo, int& hi)
    {
        const float f = std::max(0.0f, (at + 0.5f) * from / to - 0.5f);
        lo = std::min(int(f), from - 1);
        hi = std::min(lo + 1, from - 1);
        return f - lo;
    };
    for (const Layout& from : kLayouts)
        for (const Layout& to : kLayouts)
            for (const Size& size : sizes)
            {
                std::vector<uint8_t> src(size.sw * size.sh * from.bytes), dst(size.dw * size.dh * to.bytes, 0xCD);
                std::vector<Rgba> read(size.sw * size.sh);
                for (int i = 0; i < size.sw * size.sh; ++i)
                {
                    const Rgba c{(i * 37 + 11) % 256, (i * 91 + 3) % 256, (i * 53 + 200) % 256, (i * 17 + 40) % 256};
                    Store(from, &src[i * from.bytes], c);
                    // Read back after storing, because the filter works on the rounded source
                    // values.
                    read[i] = Load(from, &src[i * from.bytes]);
                }
                ImageView s(size.sw, size.sh, size.sw * from.bytes, from.format, src.data());
                ImageView d(size.dw, size.dh, size.dw * to.bytes, to.format, dst.data());
                ImageView::BlitImage(d, s, 2);
                for (int y = 0; y < size.dh; ++y)
                    for (int x = 0; x < size.dw; ++x)
                    {
                        int x0, x1, y0, y1;
                        const float wx = sample(x, size.sw, size.dw, x0, x1);
                        const float wy = sample(y, size.sh, size.dh, y0, y1);
                        const Rgba& p00 = read[y0 * size.sw + x0];
                        const Rgba& p10 = read[y0 * size.sw + x1];
                        const Rgba& p01 = read[y1 * size.sw + x0];
                        const Rgba& p11 = read[y1 * size.sw + x1];
                        const int a[4] = {p00.r, p00.g, p00.b, p00.a}, b[4] = {p10.r, p10.g, p10.b, p10.a};
                        const int e[4] = {p01.r, p01.g, p01.b, p01.a}, g[4] = {p11.r, p11.g, p11.b, p11.a};
                        int v[4];
                        for (int i = 0; i < 4; ++i)
                        {
                            // Blends along x in both rows first, then along y. Keep this order and
                            // this form of the sum: in single precision another arrangement can
                            // round differently, and the comparison below is exact.
                            const float upper = float(a[i]) + (float(b[i]) - float(a[i])) * wx;
                            const float lower = float(e[i]) + (float(g[i]) - float(e[i])) * wx;
                            // Values are never negative here, so adding 0.5 and cutting off rounds
                            // to the nearest integer.
                            v[i] = int(upper + (lower - upper) * wy + 0.5f);
                        }
                        // The blend is rounded to 8 bits first and only then reduced to the
                        // destination's width; a single rounding could differ by one step.
                        const Rgba want = Quantize(to, Rgba{v[0], v[1], v[2], v[3]});
                        const Rgba got = Load(to, &dst[(y * size.dw + x) * to.bytes]);
                        const std::string where = Name(from) + " to " + Name(to) + " " + std::to_string(size.dw) +
                                                  "x" + std::to_string(size.dh) + " at " + std::to_string(x) +
                                                  "," + std::to_string(y);
                        EXPECT_EQ(want.r, got.r) << where;
                        EXPECT_EQ(want.g, got.g) << where;
                        EXPECT_EQ(want.b, got.b) << where;
                        EXPECT_EQ(want.a, got.a) << where;
                    }
            }
}

TEST(ImageBlit, FloatIsRefusedAndEmptyViewsChangeNothing)
{
    ScopedLogCapture log;
    float floats[4] = {1, 1, 1, 1};
    uint8_t dst[4] = {1, 2, 3, 4};
    ImageView f(1, 1, 16, kFmtARGBFloat, floats), d(1, 1, 4, kFmtRGBA32, dst);
    // The refused blit must leave the destination bytes as they were, which the checks on dst
    // confirm.
    ImageView::BlitImage(d, f, 0);
    EXPECT_TRUE(log.Contains("Float blitting is not supported in the standalone player"));
    EXPECT_EQ(1, dst[0]);
    EXPECT_EQ(4, dst[3]);

    uint8_t src[4] = {9, 9, 9, 9};
    // Four ways to be empty: a 16-bit format the view doesn't accept, a zero width, a null pointer
    // and a compressed format. Each is tried as source and as destination.
    for (ImageView empty : {ImageView(1, 1, 2, kFmt16Bit, src), ImageView(0, 1, 4, kFmtRGBA32, src),
                            ImageView(1, 1, 4, kFmtRGBA32, nullptr), ImageView(1, 1, 4, kFmtDXT1, src)})
    {
        EXPECT_TRUE(empty.IsEmpty());
        ImageView::BlitImage(d, empty, 0);
        ImageView::BlitImage(empty, d, 0);
        EXPECT_EQ(1, dst[0]);
        EXPECT_EQ(9, src[0]);
    }
}

TEST(ImageOperations, FlipClipAndPadEdges)
{
    uint8_t rows[3 * 2] = {1, 1, 2, 2, 3, 3};
    ImageView a8(2, 3, 2, kFmtA8, rows);
    // With three rows the outer two swap and the middle one stays.
    ImageView::FlipVertical(a8);
    EXPECT_EQ(3, rows[0]);
    EXPECT_EQ(2, rows[2]);
    EXPECT_EQ(1, rows[5]);

    std::vector<uint8_t> pixels(8 * 8 * 4);
    ImageView big(8, 8, 32, kFmtRGBA32, pixels.data());
    ImageView clip;
    // The left edge -5 moves to 0 and the width 10 is then limited to the 8 columns there are.
    // From row 2 only 6 of the 10 rows remain.
    ImageView::ClipRect(clip, big, -5, 2, 10, 10);
    EXPECT_EQ(8, clip.GetWidth());
    EXPECT_EQ(6, clip.GetHeight());
    // The clip keeps the parent's row stride and points into its pixels, two rows of 32 bytes
    // down, so nothing is copied.
    EXPECT_EQ(32, clip.GetRowBytes());
    EXPECT_EQ(pixels.data() + 2 * 32, clip.GetImageData());
    // Row 9 lies below the 8 rows, so the height becomes 0 instead of negative.
    ImageView::ClipRect(clip, big, 3, 9, 2, 2);
    EXPECT_TRUE(clip.IsEmpty());
    EXPECT_EQ(0, clip.GetHeight());
    // Clipping an empty view gives an empty view that still carries the source's format.
    ImageView::ClipRect(clip, ImageView(0, 0, 0, kFmtRGB24, nullptr), 0, 0, 1, 1);
    EXPECT_TRUE(clip.IsEmpty());
    EXPECT_EQ(kFmtRGB24, clip.GetFormat());

    // A 2 x 2 image in the bottom-left of 4 x 3: its last column and row repeat to the edges.
    uint8_t img[4 * 3] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
    ImageView padded(4, 3, 4, kFmtA8, img);
    PadImageEdges(padded, 2, 2);
    // The third row repeats the second one after its right side was filled, which gives 3, 4, 4, 4
    // and covers the corner as well.
    const uint8_t want[12] = {1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4};
    EXPECT_EQ(0, std::memcmp(want, img, 12));
    // Three-byte pixels, 3 of 8 used in each of 2 rows: each row's last pixel fills the five after it.
    std::vector<uint8_t> wide(8 * 3 * 3, 0);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 9; ++i)
            wide[y * 24 + i] = uint8_t(y * 50 + i + 1);
    ImageView wideView(8, 3, 24, kFmtRGB24, wide.data());
    PadImageEdges(wideView, 3, 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c)
            {
                // Clamps the position to the used 3 x 2 area. For x = 7, y = 2 and channel 1 that
                // is 50 + 6 + 1 + 1 = 58, the middle byte of the last used pixel.
                const int from = std::min(y, 1) * 50 + std::min(x, 2) * 3 + c + 1;
                EXPECT_EQ(from, wide[y * 24 + x * 3 + c]) << x << "," << y << " channel " << c;
            }
}

TEST(ImageReferenceTest, OwnsAndReformats)
{
    ImageReference image(3, 2, kFmtRGBA32);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(12, image.GetRowBytes());
    for (int i = 0; i < 6; ++i)
    {
        const uint8_t pixel[4] = {uint8_t(i * 10), 1, 2, 3};
        std::memcpy(image.GetImageData() + i * 4, pixel, 4);
    }
    // Converts the pixels in the object itself: the size stays, alpha is dropped, and the rows
    // shrink from 12 to 9 bytes without padding.
    image.Reformat(3, 2, kFmtRGB24, 0);
    EXPECT_EQ(kFmtRGB24, image.GetFormat());
    EXPECT_EQ(9, image.GetRowBytes());
    // Byte 15 starts the sixth pixel, 5 * 3, whose red was 5 * 10; byte 17 is its blue.
    EXPECT_EQ(50, image.GetImageData()[15]);
    EXPECT_EQ(2, image.GetImageData()[17]);
    // A size of zero, a compressed format and a size too large all leave the image empty. In the
    // last case 65536 * 65536 is 2 to the power of 32 bytes, which doesn't fit in 32 bits.
    EXPECT_TRUE(ImageReference(0, 4, kFmtRGBA32).IsEmpty());
    EXPECT_TRUE(ImageReference(4, 4, kFmtDXT5).IsEmpty());
    EXPECT_TRUE(ImageReference(1 << 16, 1 << 16, kFmtA8).IsEmpty());
}
