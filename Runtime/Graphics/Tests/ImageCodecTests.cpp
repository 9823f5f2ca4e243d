/*
 * Runs the PNG, JPEG and PVRTC code on small images whose pixels are known in advance. The PNG and
 * JPEG decoders ask a BufferTarget for memory once they know the size and format, then write into
 * it with the bottom row first, so a file's last row is read back at y = 0. Forcing the target to
 * another size shows what a decoder does with a buffer that doesn't fit. The PVRTC blocks are put
 * together by hand from a modulation word and a colour word.
 */
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Tests/TextureTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace
{
// Hands out a buffer of the asked size, or one of a fixed size when told to.
class BufferTarget : public ImageDecodeTarget
{
public:
    int askedWidth = 0, askedHeight = 0, askedFormat = 0, calls = 0;
    int forceWidth = 0, forceHeight = 0, forceFormat = 0;
    std::vector<uint8_t> pixels;
    // Records the request, then hands out a view of pixels that stays valid until the next call
    // refills the vector. The 0xEE fill makes any byte the decoder writes stand out.
    bool GetDestination(int width, int height, int format, ImageView& out) override
    {
        ++calls;
        askedWidth = width;
        askedHeight = height;
        askedFormat = format;
        const int w = forceWidth ? forceWidth : width, h = forceHeight ? forceHeight : height;
        const int f = forceFormat ? forceFormat : format;
        pixels.assign(size_t(w) * h * GetBytesPerPixel(f), 0xEE);
        out = ImageView(w, h, w * GetBytesPerPixel(f), f, pixels.data());
        return true;
    }
    // Uses the asked size and format, so it fits the buffer only when nothing was forced.
    const uint8_t* Pixel(int x, int y) const
    {
        const int bpp = GetBytesPerPixel(askedFormat);
        return &pixels[(size_t(y) * askedWidth + x) * bpp];
    }
};

std::vector<uint8_t> Row(std::initializer_list<int> values)
{
    std::vector<uint8_t> row;
    for (int v : values)
        row.push_back(uint8_t(v));
    return row;
}
} // namespace

TEST(PNG, EncodesRGB565AsAnRGBFileWithTheTopRowFirst)
{
    // Bottom row red, green, blue; top row white, black, gray (565 words).
    const uint16_t words[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410};
    ImageView image(3, 2, 6, kFmtRGB565, const_cast<uint16_t*>(words));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeImageToPNG(image, bytes));

    png_image read;
    std::memset(&read, 0, sizeof(read));
    // The simplified libpng API needs a zeroed struct with its version set before the read begins.
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, bytes.data(), bytes.size()));
    EXPECT_EQ(PNG_FORMAT_RGB, read.format);
    EXPECT_EQ(3u, read.width);
    EXPECT_EQ(2u, read.height);
    // After the header is read, this field selects the format libpng writes out, here three bytes
    // a pixel.
    read.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr));
    // The gray word 0x8410 holds 16, 32, 16: 16 * 255 / 31 rounds to 132 and 32 * 255 / 63 to 130,
    // so green differs from red and blue.
    const uint8_t want[18] = {255, 255, 255, 0, 0, 0, 132, 130, 132, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(0, std::memcmp(want, rgb.data(), 18));

    // And it decodes back to the same pixels, bottom row first.
    BufferTarget target;
    ASSERT_TRUE(DecodePNG(bytes.data(), bytes.size(), target));
    EXPECT_EQ(kFmtARGB32, target.askedFormat);
    // Bytes are in A, R, G, B order, so red is 255, 255, 0, 0.
    const uint8_t red[4] = {255, 255, 0, 0}, white[4] = {255, 255, 255, 255};
    EXPECT_EQ(0, std::memcmp(red, target.Pixel(0, 0), 4));
    EXPECT_EQ(0, std::memcmp(white, target.Pixel(0, 1), 4));
}

TEST(PNG, DecodesEachColourTypeToARGB)
{
    struct Case
    {
        const char* name;
        PNGLayout layout;
        // A, R, G, B of the bottom-left and top-right pixels.
        uint8_t bottomLeft[4], topRight[4];
    };
    std::vector<Case> cases;
    {
        // Both rows hold indices 0 and 1: the bottom-left pixel takes entry 0 with alpha 40, the
        // top-right one entry 1 with alpha 255.
        Case c{"palette with tRNS", {}, {40, 10, 20, 30}, {255, 200, 100, 50}};
        c.layout = PNGLayout{2, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {10, 20, 30, 200, 100, 50}, {40, 255}, {}};
        c.layout.rows = {Row({0, 1}), Row({0, 1})};
        cases.push_back(c);
    }
    {
        Case c{"gray", {}, {255, 7, 7, 7}, {255, 250, 250, 250}};
        // Rows are listed top first, so the top-right pixel is 250 and the bottom-left one is 7.
        c.layout = PNGLayout{2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {Row({0, 250}), Row({7, 1})}};
        cases.push_back(c);
    }
    {
        // 0x30 is 00 11 00 00 in bits, so the top row reads 0, 3 and its right pixel widens to
        // 255. 0x0C starts with 00 00, so both bottom pixels are 0; its set bits lie past the
        // two-pixel width.
        Case c{"gray 2-bit", {}, {255, 0, 0, 0}, {255, 255, 255, 255}};
        // Two pixels a byte-row: values 3 then 0 top, 0 then 3 bottom... packed high bits first.
        c.layout = PNGLayout{2, 2, PNG_COLOR_TYPE_GRAY, 2, false, {}, {}, {Row({0x30}), Row({0x0C})}};
        cases.push_back(c);
    }
    {
        Case c{"16-bit RGBA", {}, {0x80, 0x12, 0x34, 0x56}, {0xFF, 0xAB, 0xCD, 0xEF}};
        c.layout = PNGLayout{2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {}, {}, {}};
        // Samples are stored high byte first. The low bytes 1, 2, 3 and 9 must not show in the
        // 8-bit result: 0xAB01 becomes 0xAB.
        c.layout.rows = {Row({0, 0, 0, 0, 0, 0, 0, 0, 0xAB, 1, 0xCD, 2, 0xEF, 3, 0xFF, 0xFF}),
                       Row({0x12, 9, 0x34, 9, 0x56, 9, 0x80, 9, 0, 0, 0, 0, 0, 0, 0, 0})};
        cases.push_back(c);
    }
    {
        Case c{"interlaced RGB", {}, {255, 1, 2, 3}, {255, 4, 5, 6}};
        // Nine pixels reach one past the 8 x 8 Adam7 tile, so the first pass already holds more
        // than one pixel. The marked corners are pixel 8 of the top row (bytes 24 to 26) and pixel
        // 0 of the bottom row.
        c.layout = PNGLayout{9, 9, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
        for (int y = 0; y < 9; ++y)
        {
            std::vector<uint8_t> row(27, 128);
            if (y == 0)
                row[24] = 4, row[25] = 5, row[26] = 6;
            if (y == 8)
                row[0] = 1, row[1] = 2, row[2] = 3;
            c.layout.rows.push_back(row);
        }
        cases.push_back(c);
    }
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> bytes = MakePNG(c.layout);
        ASSERT_FALSE(bytes.empty()) << c.name;
        BufferTarget target;
        ASSERT_TRUE(DecodePNG(bytes.data(), bytes.size(), target)) << c.name;
        EXPECT_EQ(c.layout.width, target.askedWidth) << c.name;
        EXPECT_EQ(c.layout.height, target.askedHeight) << c.name;
        EXPECT_EQ(0, std::memcmp(c.bottomLeft, target.Pixel(0, 0), 4)) << c.name;
        EXPECT_EQ(0, std::memcmp(c.topRight, target.Pixel(c.layout.width - 1, c.layout.height - 1), 4)) << c.name;
    }
}

TEST(PNG, RefusesBadBytesAndWritesNoRowIntoAWrongTarget)
{
    PNGLayout layout{4, 4, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}};
    layout.rows.assign(4, std::vector<uint8_t>(12, 77));
    const std::vector<uint8_t> bytes = MakePNG(layout);
    BufferTarget target;
    // Seven bytes are one short of the PNG signature.
    EXPECT_FALSE(DecodePNG(bytes.data(), 7, target));
    EXPECT_FALSE(DecodePNG(nullptr, bytes.size(), target));
    EXPECT_FALSE(DecodePNG(bytes.data(), bytes.size() / 2, target)); // cut short
    std::vector<uint8_t> notPNG = bytes;
    notPNG[1] = 'X';
    EXPECT_FALSE(DecodePNG(notPNG.data(), notPNG.size(), target));

    // One run narrows the buffer to 3 and the other shortens it to 3, where the image needs 4 x 4.
    for (int variant = 0; variant < 2; ++variant)
    {
        BufferTarget wrong;
        (variant ? wrong.forceHeight : wrong.forceWidth) = 3;
        EXPECT_FALSE(DecodePNG(bytes.data(), bytes.size(), wrong));
        EXPECT_EQ(1, wrong.calls);
        // The image is all 77, so a single stored row would have replaced some 0xEE bytes.
        for (uint8_t b : wrong.pixels)
            ASSERT_EQ(0xEE, b);
    }
}

TEST(JPEG, DecodesRedAndGrayToRGBBottomUp)
{
    // With one component only the first value is used, and 90 must then appear in all three colour
    // channels.
    const uint8_t red[3] = {255, 0, 0}, gray[3] = {90, 0, 0};
    struct Case
    {
        int components;
        const uint8_t* color;
        int r, g, b;
    };
    for (const Case& c : {Case{3, red, 255, 0, 0}, Case{1, gray, 90, 90, 90}})
    {
        const std::vector<uint8_t> bytes = MakeJPEG(16, 8, c.components, c.color);
        for (bool rgba : {false, true})
        {
            BufferTarget target;
            ASSERT_TRUE(DecodeJPEG(bytes.data(), bytes.size(), target, rgba));
            EXPECT_EQ(rgba ? kFmtRGBA32 : kFmtRGB24, target.askedFormat);
            EXPECT_EQ(16, target.askedWidth);
            EXPECT_EQ(8, target.askedHeight);
            // The last column of the first and last rows is checked, which would show a wrong row
            // stride. The colour is flat, so JPEG loss stays within 3.
            for (int y : {0, 7})
            {
                const uint8_t* p = target.Pixel(15, y);
                EXPECT_NEAR(c.r, p[0], 3);
                EXPECT_NEAR(c.g, p[1], 3);
                EXPECT_NEAR(c.b, p[2], 3);
                if (rgba)
                {
                    EXPECT_EQ(255, p[3]);
                }
            }
        }
    }
    BufferTarget target;
    // Begins with the JPEG start marker 0xFF 0xD8 but no valid segment follows, so the failure has
    // to come from inside the decoder.
    const uint8_t junk[16] = {0xFF, 0xD8, 1, 2, 3};
    EXPECT_FALSE(DecodeJPEG(junk, sizeof(junk), target));
    EXPECT_FALSE(DecodeJPEG(junk, 0, target));
}

TEST(PVRTC, DecodesHandBuiltBlocks)
{
    // 8 x 8 at 4 bits a pixel: 2 x 2 blocks, all alike. Colour A white (opaque 5-5-4), colour B black
    // (opaque 5-5-5); the modulation picks the blend of B: 0, 3/8, 5/8, 1.
    const uint32_t colors = 0x8000u << 16 | 0xFFFEu;
    // Each word repeats one 2-bit code for all 16 pixels of a block. Code 1 keeps 5/8 of white,
    // 255 * 5 / 8 = 159, and code 2 keeps 3/8, which is 96.
    const struct
    {
        uint32_t modulation;
        int value;
    } cases[] = {{0x00000000u, 255}, {0x55555555u, 159}, {0xAAAAAAAAu, 96}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases)
    {
        uint8_t blocks[4 * 8];
        for (int i = 0; i < 4; ++i)
        {
            // A block is 8 bytes, the modulation word first and the colour word after it. Equal
            // blocks make the blending between neighbours leave the colours unchanged.
            std::memcpy(blocks + i * 8, &c.modulation, 4);
            std::memcpy(blocks + i * 8 + 4, &colors, 4);
        }
        for (int format : {kFmtPVRTC4RGB, kFmtPVRTC4RGBA})
        {
            uint8_t out[8 * 8 * 4];
            ASSERT_TRUE(DecompressPVRTC(format, 8, 8, blocks, out));
            for (int p = 0; p < 64; ++p)
            {
                ASSERT_NEAR(c.value, out[p * 4 + 0], 1) << p;
                ASSERT_NEAR(c.value, out[p * 4 + 2], 1) << p;
                ASSERT_EQ(255, out[p * 4 + 3]) << p;
            }
        }
    }
    // Punch-through: mode bit set and modulation 2 clears alpha in the RGBA format.
    uint8_t blocks[4 * 8];
    // Colour A has only four blue bits, which leaves bit 0 of the colour word free as the mode
    // bit.
    const uint32_t punchColors = colors | 1u, modulation = 0xAAAAAAAAu;
    for (int i = 0; i < 4; ++i)
    {
        std::memcpy(blocks + i * 8, &modulation, 4);
        std::memcpy(blocks + i * 8 + 4, &punchColors, 4);
    }
    uint8_t out[8 * 8 * 4];
    ASSERT_TRUE(DecompressPVRTC(kFmtPVRTC4RGBA, 8, 8, blocks, out));
    EXPECT_EQ(0, out[3]);
    // In this mode code 2 is an even blend of white and black, hence 128 instead of 96.
    EXPECT_NEAR(128, out[0], 1);
    // The RGB format has no alpha to clear, so the same blocks come out opaque.
    ASSERT_TRUE(DecompressPVRTC(kFmtPVRTC4RGB, 8, 8, blocks, out));
    EXPECT_EQ(255, out[3]);
    EXPECT_FALSE(DecompressPVRTC(kFmtDXT1, 8, 8, blocks, out));
    EXPECT_FALSE(DecompressNativeTextureFormat(kFmtETC1, 8, 8, blocks, 8, 8, out));
}
