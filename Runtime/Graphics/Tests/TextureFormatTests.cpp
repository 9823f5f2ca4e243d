/*
 * Checks the arithmetic of image sizes, row sizes, mip chains and area limits for texture formats,
 * and the bounds put on anisotropy and sampler settings. The format tests are tables of inputs
 * with results worked out by hand, so a changed rule shows up as a wrong number beside its format.
 * These tests need no graphics device or texture object. The settings test is the one that changes
 * shared state: the anisotropy limits are static, so it saves them first and puts them back.
 */
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/TextureSettings.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

TEST(TextureFormat, ImageSizesFollowEachFormatsRule)
{
    struct Case
    {
        int width, height, format;
        uint32_t bytes;
    };
    // Uncompressed sizes are width x height x bytes per pixel: 10 x 3 in RGB24 gives 90. Block
    // formats first round each side up: 5 x 5 in DXT1 becomes 8 x 8, which is four blocks of 8
    // bytes, or 32. PVRTC has a minimum size, so a single pixel still takes 32 bytes. The last
    // rows spell out the rounding: 9 x 9 in format 14 counts as 16 x 12, so width and height can
    // round differently.
    const Case cases[] = {
        {10, 3, kFmtA8, 30},         {10, 3, kFmtARGB4444, 60},    {10, 3, kFmtRGB24, 90},
        {10, 3, kFmtRGBA32, 120},    {10, 3, kFmtARGB32, 120},     {2, 2, kFmtARGBFloat, 64},
        {10, 3, kFmtRGB565, 60},     {10, 3, kFmtRGB24Alt, 90},    {10, 3, kFmt16Bit, 60},
        {5, 5, kFmtDXT1, 32},        {5, 5, kFmtDXT3, 64},         {5, 5, kFmtDXT5, 64},
        {1, 1, kFmtPVRTC4RGBA, 32},  {1, 1, kFmtPVRTC4RGB, 32},    {1, 1, kFmtPVRTC2RGB, 32},
        {1, 1, kFmtPVRTC2RGBA, 32},  {32, 16, kFmtPVRTC2RGB, 128}, {1, 1, kFmtETC1, 8},
        {8, 8, kFmtETC1, 32},        {5, 5, kFmtATCRGB, 32},       {5, 5, kFmtATCRGBA, 64},
        {10, 3, kFmtBGRA32, 120},    {38, 1, kFmtReserved38, 0},   {9, 9, 13, 16 * 16 * 4 / 8},
        {9, 9, 14, 16 * 12 * 8 / 8}, {9, 9, 19, 12 * 12 * 32 / 8}, {9, 9, 20, 16 * 16 * 4 / 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, CalculateImageSize(c.width, c.height, c.format, 1))
            << c.width << "x" << c.height << " format " << c.format;
    // Slices multiply the block formats only.
    EXPECT_EQ(64u, CalculateImageSize(5, 5, kFmtDXT1, 2));
    // PVRTC and uncompressed sizes ignore the slice count, so a caller that stores several such
    // images must multiply by their number itself.
    EXPECT_EQ(32u, CalculateImageSize(1, 1, kFmtPVRTC4RGB, 2));
    EXPECT_EQ(120u, CalculateImageSize(10, 3, kFmtRGBA32, 2));
}

TEST(TextureFormat, BytesPerPixelAndRowBytesStayInsideTheTable)
{
    // Index is the format number. A zero means that no whole number of bytes per pixel exists, as
    // for 0 and for the compressed formats from 10 on.
    const int expected[] = {0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0};
    for (int f = 0; f < 13; ++f)
        EXPECT_EQ(expected[f], GetBytesPerPixel(f)) << f;
    EXPECT_EQ(4, GetBytesPerPixel(kFmtBGRA32));
    // Numbers below, between and far above the known formats must give 0 and not index past the
    // table.
    for (int f : {-1, -100000, 26, 36, 38, 1000, 0x7FFFFFFF})
        EXPECT_EQ(0, GetBytesPerPixel(f)) << f;
    EXPECT_EQ(40, GetRowBytesFromWidthAndFormat(10, kFmtBGRA32));
    // Compressed and unknown formats have no pixel rows, so a caller must not use the result as a
    // stride before checking it for 0.
    for (int f : {10, 13, 20, 30, 34, 36, 38, 40})
        EXPECT_EQ(0, GetRowBytesFromWidthAndFormat(10, f)) << f;
}

TEST(TextureFormat, ValidityAndCompressionRanges)
{
    // The loop runs past both ends, and through the gap from 21 to 29, to pin the edges of each
    // range. Format 37 is the only one from 30 to 40 that is valid but not compressed.
    for (int f = -1; f <= 42; ++f)
    {
        const bool valid = (f >= 1 && f <= 20) || (f >= 30 && f <= 40);
        const bool compressed = (f >= 10 && f <= 20) || (f >= 30 && f <= 36) || (f >= 38 && f <= 40);
        EXPECT_EQ(valid, IsValidTextureFormat(f)) << f;
        EXPECT_EQ(compressed, IsCompressedTextureFormat(f)) << f;
    }
}

TEST(TextureFormat, MipCountsAndOffsets)
{
    // Zero has no set bit and gives -1, so code that shifts by the result must rule out zero
    // first.
    EXPECT_EQ(-1, HighestBit(0));
    EXPECT_EQ(0, HighestBit(1));
    EXPECT_EQ(9, HighestBit(1023));
    EXPECT_EQ(10, HighestBit(1024));
    EXPECT_EQ(31, HighestBit(0x80000000u));
    // The count is the highest bit of the largest side plus one: 256 is 2^8, which gives 9. An
    // empty image still counts one level, and depth takes part, so 4 x 4 x 16 gives 5.
    EXPECT_EQ(9, CalculateMipMapCount(256, 64, 1));
    EXPECT_EQ(1, CalculateMipMapCount(1, 1, 1));
    EXPECT_EQ(1, CalculateMipMapCount(0, 0, 1));
    EXPECT_EQ(5, CalculateMipMapCount(4, 4, 16));
    // Levels of 4 x 4, 2 x 2 and 1 x 1 at 4 bytes per pixel: 64 + 16 + 4 = 84.
    EXPECT_EQ(84u, CalculateImageMipMapSize(4, 4, kFmtRGBA32));
    // 100 x 50: 100x50, 50x25, 25x12, 12x6, 6x3, 3x1, 1x1 in RGB24.
    EXPECT_EQ(uint32_t(3 * (5000 + 1250 + 300)), CalculateMipMapOffset(100, 50, kFmtRGB24, 3));
    EXPECT_EQ(0u, CalculateMipMapOffset(0, 50, kFmtRGB24, 3));
    // Block formats keep their minimum size on the small levels.
    EXPECT_EQ(32u + 8u + 8u + 8u, CalculateImageMipMapSize(8, 8, kFmtDXT1));
    EXPECT_EQ(1u, NextPowerOfTwo(1));
    EXPECT_EQ(128u, NextPowerOfTwo(100));
    EXPECT_EQ(64u, NextPowerOfTwo(64));
    // Zero stays zero and is not raised to 1.
    EXPECT_EQ(0u, NextPowerOfTwo(0));
}

TEST(TextureFormat, SafeImageAreas)
{
    // 8192 x 8192 is 2^26 and still passes, while 2^27 does not. The product has to be formed in
    // more than 32 bits: 0x10000 x 0x10000 would wrap to 0, and an area of 0 is accepted.
    EXPECT_TRUE(IsSafeImageArea(8192, 8192));
    EXPECT_FALSE(IsSafeImageArea(16384, 8192)); // 2^27
    EXPECT_FALSE(IsSafeImageArea(0xFFFFFFFCu, 1));
    EXPECT_FALSE(IsSafeImageArea(1, 0xFFFFFFFFu));
    EXPECT_FALSE(IsSafeImageArea(0x10000u, 0x10000u)); // overflows 32 bits
    EXPECT_TRUE(IsSafeImageArea(0, 5));
}

TEST(TextureSettings, AnisotropyLevelUnderTheLimits)
{
    ScopedLogCapture log;
    int savedMin, savedMax;
    GLTextureSettings::GetAnisotropyLimits(savedMin, savedMax);
    struct Case
    {
        int minLevel, maxLevel, aniso, filter, level;
    };
    // Limits (9, 16) are those of anisotropy mode 2, (1, 1) of mode 0.
    const Case cases[] = {
        {9, 16, 1, kTexFilterBilinear, 9},   {9, 16, 0, kTexFilterBilinear, 1},
        {9, 16, 4, kTexFilterNearest, 1},    {1, 16, 4, kTexFilterTrilinear, 4},
        {1, 16, 40, kTexFilterBilinear, 16}, {1, 1, 8, kTexFilterBilinear, 1},
    };
    for (const Case& c : cases)
    {
        GLTextureSettings::SetAnisotropyLimits(c.minLevel, c.maxLevel);
        GLTextureSettings s;
        s.m_Aniso = c.aniso;
        s.m_FilterMode = c.filter;
        EXPECT_EQ(c.level, s.GetAnisoLevel()) << c.minLevel << " " << c.maxLevel << " " << c.aniso;
    }
    EXPECT_EQ(0u, log.Count());
    // Limits out of range are reported but stored all the same, as the read below shows.
    GLTextureSettings::SetAnisotropyLimits(0, 17);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
    int minLevel, maxLevel;
    GLTextureSettings::GetAnisotropyLimits(minLevel, maxLevel);
    EXPECT_EQ(0, minLevel);
    EXPECT_EQ(17, maxLevel);
    // The checks above are EXPECTs, which do not leave the function on failure, so the saved
    // limits are restored even then.
    GLTextureSettings::SetAnisotropyLimits(savedMin, savedMax);

    GLTextureSettings clamped;
    clamped.m_FilterMode = 7;
    clamped.m_WrapMode = -3;
    clamped.m_Aniso = 99;
    clamped.Clamp();
    EXPECT_EQ(2, clamped.m_FilterMode);
    EXPECT_EQ(0, clamped.m_WrapMode);
    // Clamp leaves the anisotropy as it was set; it is bounded when GetAnisoLevel applies the
    // limits.
    EXPECT_EQ(99, clamped.m_Aniso);
}
