/*
 * Exercises the GLES device end to end and checks it in two ways: by comparing framebuffer pixels
 * with colours worked out by hand, and by counting GL calls through a counter installed in place
 * of the function table. A pixel test clears to a known colour, sets state through the fixture's
 * helpers, draws and compares. A counting test first brings the state it wants to reuse into
 * place, then installs the counter, so that just the calls under test are seen. Fixtures derived
 * near the end replace the renderer name or capability overrides to reach paths meant for other
 * GPUs.
 */
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <vector>

namespace
{
int Byte(float v)
{
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
Rgba Color(float r, float g, float b, float a)
{
    return {Byte(r), Byte(g), Byte(b), Byte(a)};
}
} // namespace

using GlesDevice = GlesDeviceFixture;

TEST_F(GlesDevice, ClearsColourDepthAndStencilOfTheBoundFramebuffer)
{
    ClearTo(0.25f, 0.5f, 0.75f, 1.0f);
    ExpectPixel(0, 0, Color(0.25f, 0.5f, 0.75f, 1.0f));
    ExpectPixel(15, 15, Color(0.25f, 0.5f, 0.75f, 1.0f));
    // The cleared depth is 1: a quad at the far plane with LEqual passes, Less does not.
    SetDepth(kFuncLess, true);
    // Red must not appear: the quad's depth of 1 is not less than the cleared 1. If the clear had
    // left a larger range or skipped depth, the pair of draws could not come out differently in
    // this way.
    DrawQuad(1.0f, 1, 0, 0, 1);
    ExpectPixel(8, 8, Color(0.25f, 0.5f, 0.75f, 1.0f));
    SetDepth(kFuncLEqual, true);
    DrawQuad(1.0f, 1, 0, 0, 1);
    ExpectPixel(8, 8, Color(1, 0, 0, 1));
}

TEST_F(GlesDevice, BlendFactorsAndEquationsFollowTheirFormulas)
{
    struct Case
    {
        int src, dst, op;
        float expected[4];
    };
    // Destination (0.2, 0.4, 0.6, 1), source (0.8, 0.4, 0.2, 0.5).
    const float d[4] = {0.2f, 0.4f, 0.6f, 1.0f}, s[4] = {0.8f, 0.4f, 0.2f, 0.5f};
    // In the first case red is 0.8 * 0.5 + 0.2 * 0.5 = 0.5 and alpha 0.5 * 0.5 + 1 * 0.5 = 0.75.
    // Subtraction is source minus destination, so blue 0.2 - 0.6 clamps to 0, and the reverse
    // gives 0.4. Minimum and maximum ignore the factors. Alpha follows the same formula as the
    // colours, so One plus One gives 1.5, clamped to 1.
    const Case cases[] = {
        {kBlendSrcAlpha,
         kBlendOneMinusSrcAlpha,
         kBlendOpAdd,
         {s[0] * 0.5f + d[0] * 0.5f, s[1] * 0.5f + d[1] * 0.5f, s[2] * 0.5f + d[2] * 0.5f, 0.25f + 0.5f}},
        {kBlendOne, kBlendOne, kBlendOpAdd, {1.0f, 0.8f, 0.8f, 1.0f}},
        {kBlendDstColor, kBlendZero, kBlendOpAdd, {s[0] * d[0], s[1] * d[1], s[2] * d[2], s[3] * d[3]}},
        {kBlendOne, kBlendOne, kBlendOpSub, {0.6f, 0.0f, 0.0f, 0.0f}},
        {kBlendOne, kBlendOne, kBlendOpRevSub, {0.0f, 0.0f, 0.4f, 0.5f}},
        {kBlendOne, kBlendOne, kBlendOpMin, {0.2f, 0.4f, 0.2f, 0.5f}},
        {kBlendOne, kBlendOne, kBlendOpMax, {0.8f, 0.4f, 0.6f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.src << " " << c.dst << " " << c.op);
        // Each case starts from overwriting blend state and a fresh destination, so no result
        // depends on the case before it.
        SetBlend(kBlendOne, kBlendZero);
        ClearTo(d[0], d[1], d[2], d[3]);
        SetBlend(c.src, c.dst, c.op);
        DrawQuad(0, s[0], s[1], s[2], s[3]);
        ExpectPixel(5, 9, Color(c.expected[0], c.expected[1], c.expected[2], c.expected[3]));
    }
}

TEST_F(GlesDevice, DepthTestsAgainstTheNearerQuadAndNeverTurnsTheTestOff)
{
    ClearTo(0, 0, 0, 1);
    SetDepth(kFuncLEqual, true);
    DrawQuad(0.0f, 1, 0, 0, 1);
    DrawQuad(0.5f, 0, 1, 0, 1); // farther: hidden
    ExpectPixel(8, 8, Color(1, 0, 0, 1));
    DrawQuad(-0.5f, 0, 0, 1, 1); // nearer: drawn
    ExpectPixel(8, 8, Color(0, 0, 1, 1));
    SetDepth(kFuncNever, true); // no depth test at all
    // The stored depth belongs to the quad at -0.5, so one at 0.9 would lose a less-or-equal test,
    // and a real never comparison would draw nothing. Yellow shows that the test is off.
    DrawQuad(0.9f, 1, 1, 0, 1);
    ExpectPixel(8, 8, Color(1, 1, 0, 1));
}

TEST_F(GlesDevice, CullingKeepsTheFacesTheModeAsksFor)
{
    // The quad's triangles wind counter-clockwise on screen, which is the back with the device's front face.
    for (int mode : {kCullOff, kCullBack, kCullFront})
    {
        ClearTo(0, 0, 0, 1);
        SetCull(mode);
        DrawQuad(0, 1, 1, 1, 1);
        // Because the quad counts as a back face, front culling leaves it visible just as no
        // culling does.
        const bool drawn = mode != kCullBack;
        ExpectPixel(4, 4, drawn ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
    }
    // Mirroring flips the front face.
    ClearTo(0, 0, 0, 1);
    SetCull(kCullBack);
    // The same quad that back culling has just removed now has to show, although its vertices are
    // unchanged.
    Device().SetNormalizationBackface(0, true);
    DrawQuad(0, 1, 1, 1, 1);
    ExpectPixel(4, 4, Color(1, 1, 1, 1));
}

TEST_F(GlesDevice, ColourMaskWritesOnlyItsChannels)
{
    // Starting from zero in every channel makes an unwanted write to green or blue visible.
    ClearTo(0, 0, 0, 0);
    SetBlend(kBlendOne, kBlendZero, kBlendOpAdd, kFuncDisabled, 0, 8 | 1); // red and alpha
    DrawQuad(0, 1, 1, 1, 1);
    ExpectPixel(3, 3, Color(1, 0, 0, 1));
    // A clear writes every channel again.
    SetBlend(kBlendOne, kBlendZero, kBlendOpAdd, kFuncDisabled, 0, 4);
    // The mask set just before does not include every channel, so a clear that obeyed it would
    // leave old values in the others.
    ClearTo(0.5f, 0.5f, 0.5f, 0.5f);
    ExpectPixel(3, 3, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(GlesDevice, ScissorLimitsDrawsAndClears)
{
    ClearTo(0, 0, 0, 1);
    // The rectangle covers columns 0 to 7, so the checks at 7 and 8 sit on either side of its
    // edge.
    Device().SetScissorRect(0, 0, 8, 16);
    EXPECT_TRUE(Device().IsScissorEnabled());
    DrawQuad(0, 0, 1, 0, 1);
    ExpectPixel(7, 5, Color(0, 1, 0, 1));
    ExpectPixel(8, 5, Color(0, 0, 0, 1));
    Device().DisableScissor();
    // Column 12 was outside the rectangle; blue there shows that the limit is gone.
    DrawQuad(0, 0, 0, 1, 1);
    ExpectPixel(12, 5, Color(0, 0, 1, 1));
}

TEST_F(GlesDevice, AlphaTestDiscardsByTheReference)
{
    struct Case
    {
        int func;
        float alpha;
        bool drawn;
    };
    // The reference is 0.5 in each case. Greater is tried on both sides of it, and Equal fails for
    // 0.6. The Always case uses alpha 0, which nothing may discard.
    const Case cases[] = {{kFuncGreater, 0.4f, false}, {kFuncGreater, 0.6f, true}, {kFuncLess, 0.4f, true},
                          {kFuncEqual, 0.6f, false},   {kFuncNever, 1.0f, false},  {kFuncAlways, 0.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.func);
        // The alpha test is switched off again before the clear. The background is black, so a
        // drawn white quad can be told apart even when its alpha is 0.
        SetBlend(kBlendOne, kBlendZero);
        ClearTo(0, 0, 0, 1);
        SetBlend(kBlendOne, kBlendZero, kBlendOpAdd, c.func, 0.5f);
        DrawQuad(0, 1, 1, 1, c.alpha);
        ExpectPixel(8, 8, c.drawn ? Color(1, 1, 1, c.alpha) : Color(0, 0, 0, 1));
    }
}

// Textures -------------------------------------------------------------------------------------------------

namespace
{
struct Texel
{
    float r, g, b, a;
};
// The 2 x 2 image of the upload tests, bottom row first.
const Texel kTexels[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.2f}};

// Packs the four texels with no row padding, so a row of RGB24 is 6 bytes long and the upload has
// to cope with rows that are not a multiple of 4.
std::vector<uint8_t> Encode(int format)
{
    std::vector<uint8_t> bytes;
    for (const Texel& t : kTexels)
    {
        auto b = [](float v) { return uint8_t(std::lround(v * 255)); };
        // Scales to the largest value of the bit count: 0.2 in 4 bits is 0.2 * 15 = 3.
        auto q = [](float v, int bits) { return uint32_t(std::lround(v * ((1 << bits) - 1))); };
        // The 32-bit formats are laid out in memory in the order of their names: opaque red is FF
        // FF 00 00 in ARGB32 and 00 00 FF FF in BGRA32.
        switch (format)
        {
        case kFmtRGBA32:
            bytes.insert(bytes.end(), {b(t.r), b(t.g), b(t.b), b(t.a)});
            break;
        case kFmtARGB32:
            bytes.insert(bytes.end(), {b(t.a), b(t.r), b(t.g), b(t.b)});
            break;
        case kFmtBGRA32:
            bytes.insert(bytes.end(), {b(t.b), b(t.g), b(t.r), b(t.a)});
            break;
        case kFmtRGB24:
            bytes.insert(bytes.end(), {b(t.r), b(t.g), b(t.b)});
            break;
        case kFmtA8:
            bytes.push_back(b(t.a));
            break;
        case kFmtRGB565:
        {
            // Low byte first: full red is 31 << 11 = 0xF800 and is stored as 00 F8.
            const uint32_t v = q(t.r, 5) << 11 | q(t.g, 6) << 5 | q(t.b, 5);
            bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
            break;
        }
        case kFmtARGB4444:
        {
            // Handed to GL as it is: GL's nibble order, red highest.
            const uint32_t v = q(t.r, 4) << 12 | q(t.g, 4) << 8 | q(t.b, 4) << 4 | q(t.a, 4);
            // The white texel with alpha 0.2 packs to 0xFFF3 and is stored as F3 FF.
            bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
            break;
        }
        }
    }
    return bytes;
}

// What the quadrant of a texel shows: the texture replaces the colour; 4-bit channels are quantised.
Rgba Expected(int format, const Texel& t)
{
    // Rounds to the nearest step of the format and back to 0..1. The alpha of 0.2 survives 4 bits
    // unchanged, as 3 / 15 is 0.2 again.
    auto quant = [](float v, int bits)
    {
        const float max = float((1 << bits) - 1);
        return std::lround(v * max) / max;
    };
    switch (format)
    {
    case kFmtA8:
        // An alpha-only texture samples as black in its colour channels, so just the alpha of the
        // texel is seen.
        return Color(0, 0, 0, t.a);
    case kFmtRGB24:
        return Color(t.r, t.g, t.b, 1);
    case kFmtRGB565:
        return Color(quant(t.r, 5), quant(t.g, 6), quant(t.b, 5), 1);
    case kFmtARGB4444:
        return Color(quant(t.r, 4), quant(t.g, 4), quant(t.b, 4), quant(t.a, 4));
    default:
        return Color(t.r, t.g, t.b, t.a);
    }
}

// One PVRTC 4-bit block word pair of a single opaque colour (both colours the same, modulation 0).
void PutSolidPVRTCBlock(uint8_t* block, int r5, int g5, int b4)
{
    const uint32_t modulation = 0;
    // Colour B has five bits of blue and colour A four, because the lowest bit of A's half is the
    // modulation mode, left at 0 here. For red 31, green 0 and blue 15 the halves are B = 0xFC1F
    // and A = 0xFC1E. Modulation 0 selects colour A.
    const uint32_t colorB = 0x8000u | uint32_t(r5) << 10 | uint32_t(g5) << 5 | uint32_t(b4 << 1 | 1);
    const uint32_t colorA = 0x8000u | uint32_t(r5) << 10 | uint32_t(g5) << 5 | uint32_t(b4) << 1;
    const uint32_t colors = colorA | colorB << 16;
    // Both words are written low byte first, modulation before colours, so the block does not
    // depend on the byte order of the host.
    for (int i = 0; i < 4; ++i)
    {
        block[i] = uint8_t(modulation >> (8 * i));
        block[4 + i] = uint8_t(colors >> (8 * i));
    }
}
} // namespace

TEST_F(GlesDevice, TexturedQuadShowsEachUploadFormat)
{
    for (int format : {kFmtRGBA32, kFmtRGB24, kFmtRGB565, kFmtARGB4444, kFmtA8, kFmtARGB32, kFmtBGRA32})
    {
        SCOPED_TRACE(format);
        const std::vector<uint8_t> bytes = Encode(format);
        const TextureID texture = Device().CreateTextureID();
        Device().UploadTexture2D(texture, kTexDim2D, bytes.data(), int(bytes.size()), 2, 2, format, 1, 0, 0);
        // Nearest filtering keeps the four texels apart, so a pixel inside a quadrant holds one
        // texel unmixed.
        Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        // Grey matches none of the expected colours, so a quad that was not drawn fails in every
        // quadrant.
        ClearTo(0.5f, 0.5f, 0.5f, 0.5f);
        DrawTexturedQuad(texture);
        // The first row of the data is the bottom one: texel 0 is at the lower left and texel 3 at
        // the upper right.
        ExpectPixel(3, 3, Expected(format, kTexels[0]));
        ExpectPixel(12, 3, Expected(format, kTexels[1]));
        ExpectPixel(3, 12, Expected(format, kTexels[2]));
        ExpectPixel(12, 12, Expected(format, kTexels[3]));
        Device().DeleteTexture(texture);
    }
}

TEST_F(GlesDevice, CompressedLevelsGoAsTheyAreOrDecompressedWithTheirWarning)
{
    ScopedLogCapture log;
    // DXT1 is native on Mesa: one block of red (colour 0) with every index 0.
    const uint8_t dxt1[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, dxt1, 8, 4, 4, kFmtDXT1, 1, 0, 0);
    Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    ClearTo(0, 0, 0, 0);
    DrawTexturedQuad(texture);
    ExpectPixel(8, 8, Color(1, 0, 0, 1));
    // A native format has to reach GL without the decompression path, whose warning would be in
    // the console.
    EXPECT_EQ(std::string::npos, log.Console().find("decompressing"));

    // PVRTC is not: the 8 x 8 level (four blocks) decodes to its one colour, 32 bytes for a 2 x 2 level.
    EXPECT_EQ(32u, CalculateImageSize(2, 2, kFmtPVRTC4RGB));
    // Two levels of 32 bytes: 8 x 8 is four blocks of 8 bytes, and the 4 x 4 level is stored at
    // the same minimum size. The second level is green, so reading the wrong level or offset would
    // show.
    std::vector<uint8_t> pvrtc(32 + 32);
    for (int i = 0; i < 4; ++i)
        PutSolidPVRTCBlock(&pvrtc[size_t(i) * 8], 31, 0, 15); // magenta-free: red + blue
    for (int i = 0; i < 4; ++i)
        PutSolidPVRTCBlock(&pvrtc[32 + size_t(i) * 8], 0, 31, 0);
    texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, pvrtc.data(), int(pvrtc.size()), 8, 8, kFmtPVRTC4RGB, 2, 0,
                             0);
    Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    ClearTo(0, 0, 0, 0);
    DrawTexturedQuad(texture);
    ExpectPixel(8, 8, Color(1, 0, 1, 1));
    const std::string console = log.Console();
    const std::string warning = "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    // The upload has two levels but may warn once. The second search starts one character past the
    // first match, so it finds another copy if there is one.
    ASSERT_NE(std::string::npos, console.find(warning));
    EXPECT_EQ(std::string::npos, console.find(warning, console.find(warning) + 1))
        << "one warning per upload";

    // ATC is always decompressed; without a decoder its level shows the documented colour (magenta).
    std::vector<uint8_t> atc(8, 0x55);
    texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, atc.data(), 8, 4, 4, kFmtATCRGB, 1, 0, 0);
    Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexturedQuad(texture);
    ExpectPixel(8, 8, Color(1, 0, 1, 1));
    EXPECT_NE(std::string::npos, log.Console().find("WARNING: ATC texture format is not supported"));
}

TEST_F(GlesDevice, UploadRefusesWrongDimensionsAndCubeDataThatDoesNotFit)
{
    ScopedLogCapture log;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    // A 2D upload given the cube dimension has to be refused with a message.
    Device().UploadTexture2D(Device().CreateTextureID(), kTexDimCUBE, pixel, 4, 1, 1, kFmtRGBA32, 1, 0, 0);
    EXPECT_TRUE(log.Contains("Incorrect texture dimension! (dimension = 4)"));
    // Six faces of 4 bytes need 24 bytes, and one 2 x 2 RGBA32 face alone takes 16, yet the data
    // holds 4.
    Device().UploadTextureCube(Device().CreateTextureID(), pixel, 4, 4, 2, kFmtRGBA32, 1);
    EXPECT_TRUE(log.Contains("does not fit its data"));
    Device().UploadTexture3D(Device().CreateTextureID(), pixel, 4, 1, 1, 1, kFmtRGBA32, 1);
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
}

TEST_F(GlesDevice, CubeMapsUploadSixFacesWithTheirMipLevels)
{
    GlesCallCounter counter(GLES());
    // 2 x 2 faces with 2 levels: face f holds (f * 40) in red.
    std::vector<uint8_t> data;
    // A face is 4 pixels for the 2 x 2 level and 1 for the 1 x 1 level, so 5 * 4 = 20 bytes, which
    // is the face size passed to the upload.
    for (int face = 0; face < 6; ++face)
        for (int p = 0; p < 5; ++p)
            data.insert(data.end(), {uint8_t(face * 40), 0, 0, 255});
    const TextureID cube = Device().CreateTextureID();
    counter.Install();
    Device().UploadTextureCube(cube, data.data(), int(data.size()), 20, 2, kFmtRGBA32, 2);
    // Six faces with two levels make 12 image calls.
    EXPECT_EQ(12, counter.GetCount(kGlesFunc_TexImage2D));
    SetGlesApi(nullptr);
    Device().SetTextureParams(cube, kTexDimCUBE, kTexFilterNearest, kTexWrapClamp, 1, false);
    ClearTo(0, 0, 0, 0);
    DrawTexturedQuad(cube, kTexDimCUBE);
    // Face 0 has red 0, so opaque black is expected; the alpha of 1 tells it from the cleared
    // background.
    ExpectPixel(8, 8, Color(0, 0, 0, 1)); // +X is face 0
}

TEST_F(GlesDevice, ReadbackFillsTheImageAndClipsToIt)
{
    ClearTo(0.2f, 0.4f, 0.6f, 1.0f);
    // The filler 7 marks bytes the readback must leave alone.
    std::vector<uint8_t> rgb(4 * 4 * 3, 7);
    ImageView image(4, 4, 12, kFmtRGB24, rgb.data());
    // The image is 4 x 4 and the target corner is (2, 2), so of the 8 x 8 pixels asked for two
    // columns and two rows remain.
    ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, 8, 8, 2, 2)); // only 2 x 2 of it fits
    EXPECT_EQ(7, rgb[0]);
    // Row 2, column 2 is the first pixel written, at byte 30. The clear colour 0.2, 0.4, 0.6 is
    // 51, 102, 153.
    const uint8_t* p = &rgb[(2 * 4 + 2) * 3];
    EXPECT_NEAR(51, p[0], 2);
    EXPECT_NEAR(102, p[1], 2);
    EXPECT_NEAR(153, p[2], 2);
    // Row 1, column 3 lies just before the written area and still has to hold the filler.
    EXPECT_EQ(7, rgb[(1 * 4 + 3) * 3]);
    std::vector<uint8_t> wrong(16 * 2);
    ImageView w(4, 4, 8, kFmtRGB565, wrong.data());
    // A 16-bit image is not converted; the call reports failure.
    EXPECT_FALSE(Device().ReadbackImage(w, 0, 0, 4, 4, 0, 0));
}

TEST_F(GlesDevice, ReadbackOfEachFormatHoldsTheFramebufferPixelsBottomRowFirst)
{
    // Every texel of the screen-covering texture differs, so a swapped channel or row shows.
    std::vector<uint8_t> texels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Red changes along x and green along y, while blue and alpha run in other steps, so
            // exchanged channels or flipped axes give different bytes.
            uint8_t* t = &texels[size_t(y * kSize + x) * 4];
            t[0] = uint8_t(x * 16);
            t[1] = uint8_t(y * 16);
            t[2] = uint8_t(40 + x * 7 + y * 3);
            t[3] = uint8_t(255 - y * 9);
        }
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, texels.data(), int(texels.size()), kSize, kSize, kFmtRGBA32,
                             1, 1, 0);
    Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    ClearTo(0, 0, 0, 0);
    DrawTexturedQuad(texture);
    // The screen is read once through the fixture and serves as the reference. Rounding in the
    // draw is then the same on both sides, and the comparison below can be exact.
    std::vector<Rgba> screen;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            screen.push_back(Pixel(x, y));
    // Guards the test itself: if the first and last rows had the same green, a picture read upside
    // down could pass.
    ASSERT_NE(screen.front().g, screen.back().g);

    struct Case
    {
        int format, bytes, padding; // padded rows go through the converting path
        int r, g, b, a;             // byte of each channel, -1 for none
    };
    // r, g, b and a are byte offsets in a pixel, so ARGB32 has red at 1 and alpha at 0. Each
    // format here appears with and without padding to take both paths.
    const Case cases[] = {
        {kFmtRGBA32, 4, 0, 0, 1, 2, 3}, {kFmtARGB32, 4, 0, 1, 2, 3, 0}, {kFmtARGB32, 4, 8, 1, 2, 3, 0},
        {kFmtRGB24, 3, 0, 0, 1, 2, -1}, {kFmtRGB24, 3, 5, 0, 1, 2, -1}, {kFmtRGBA32, 4, 4, 0, 1, 2, 3},
    };
    for (const Case& c : cases)
    {
        const int rowBytes = kSize * c.bytes + c.padding;
        // 0xCD fills the padding too, so the loop at the end of a row can tell whether it was
        // written.
        std::vector<uint8_t> pixels(size_t(rowBytes) * kSize, 0xCD);
        ImageView image(kSize, kSize, rowBytes, c.format, pixels.data());
        ASSERT_TRUE(Device().ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
        for (int y = 0; y < kSize; ++y)
        {
            const uint8_t* row = &pixels[size_t(y) * rowBytes];
            for (int x = 0; x < kSize; ++x)
            {
                const uint8_t* p = row + x * c.bytes;
                const Rgba& want = screen[size_t(y * kSize + x)];
                // A format without alpha takes the wanted value, which makes that part of the
                // comparison pass by itself.
                const Rgba got = {p[c.r], p[c.g], p[c.b], c.a >= 0 ? p[c.a] : want.a};
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                    << "format " << c.format << " padding " << c.padding << " at " << x << "," << y;
            }
            for (int i = kSize * c.bytes; i < rowBytes; ++i)
                ASSERT_EQ(0xCD, row[i]) << "format " << c.format << ": row padding written";
        }
    }
    Device().DeleteTexture(texture);
}

// Render targets
// ---------------------------------------------------------------------------------------------

TEST_F(GlesDevice, RenderTargetsDrawIntoTheirTextureAndBack)
{
    const TextureID colorTex = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(colorTex, 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat24, 0);
    ASSERT_TRUE(color && depth);
    // The main surface is black before the switch. It has to be black again afterwards, which
    // shows that the green clear went into the texture alone.
    ClearTo(0, 0, 0, 1);
    EXPECT_TRUE(Device().SetRenderTargets(1, &color, depth, -1));
    // The return value tells whether anything changed, so a repeated call gives false.
    EXPECT_FALSE(Device().SetRenderTargets(1, &color, depth, -1)) << "same targets change nothing";
    Device().SetViewport(0, 0, 8, 8);
    ClearTo(0, 1, 0, 1);
    // A null colour handle selects the main surface.
    RenderSurfaceHandle none = nullptr;
    EXPECT_TRUE(Device().SetRenderTargets(1, &none, nullptr, -1));
    // The viewport is not restored by the target switch, so the test sets it for each surface
    // size.
    Device().SetViewport(0, 0, kSize, kSize);
    ExpectPixel(8, 8, Color(0, 0, 0, 1));
    Device().SetTextureParams(colorTex, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexturedQuad(colorTex);
    ExpectPixel(8, 8, Color(0, 1, 0, 1));
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    // Destroying takes the handle by reference and clears it.
    EXPECT_EQ(nullptr, color);
}

TEST_F(GlesDevice, CubeFacesAndMipChainsOfRenderTargets)
{
    const TextureID cubeTex = Device().CreateTextureID();
    RenderSurfaceHandle cube = Device().CreateRenderColorSurface(cubeTex, 4, 4, kRTFormatARGB32, 1);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 4, 4, kDepthFormat16, 0);
    ASSERT_TRUE(cube && depth);
    Device().SetViewport(0, 0, 4, 4);
    // The six faces share one depth surface. Face 0 becomes red, face 1 green and the others
    // black, so a clear that hit the wrong face shows as another colour.
    for (int face = 0; face < 6; ++face)
    {
        ASSERT_TRUE(Device().SetRenderTargets(1, &cube, depth, face));
        ClearTo(face == 0 ? 1.0f : 0.0f, face == 1 ? 1.0f : 0.0f, 0, 1);
    }
    RenderSurfaceHandle none = nullptr;
    Device().SetRenderTargets(1, &none, nullptr, -1);
    Device().SetViewport(0, 0, kSize, kSize);
    Device().SetTextureParams(cubeTex, kTexDimCUBE, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexturedQuad(cubeTex, kTexDimCUBE);
    ExpectPixel(8, 8, Color(1, 0, 0, 1)); // the +X face

    // A mip-mapped target regenerates its chain once, when rendering into it ends.
    ScopedLogCapture log;
    const TextureID mipTex = Device().CreateTextureID();
    RenderSurfaceHandle mipped = Device().CreateRenderColorSurface(mipTex, 8, 8, kRTFormatARGB32, 2);
    RenderSurfaceHandle mipDepth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat16, 0);
    EXPECT_NE(std::string::npos,
              log.Console().find(
                  "WARNING: Render target created with mip-map chain - potential performance penalty!"));
    Device().SetRenderTargets(1, &mipped, mipDepth, -1);
    ClearTo(0, 0, 1, 1);
    // The counter goes in after the clear, so it sees just the calls made when the target is left.
    GlesCallCounter counter(GLES());
    counter.Install();
    Device().SetRenderTargets(1, &none, nullptr, -1);
    EXPECT_EQ(1, counter.GetCount(kGlesFunc_GenerateMipmap));
    // Entering and leaving the cube target, which has no mip chain, must not add to the count.
    Device().SetRenderTargets(1, &cube, depth, 0);
    Device().SetRenderTargets(1, &none, nullptr, -1);
    EXPECT_EQ(1, counter.GetCount(kGlesFunc_GenerateMipmap));
    SetGlesApi(nullptr);
    // The smallest level holds the cleared colour.
    Device().SetTextureParams(mipTex, kTexDim2D, kTexFilterTrilinear, kTexWrapClamp, 1, true);
    Device().SetTextureBias(0, 0);
    DrawTexturedQuad(mipTex);
    ExpectPixel(8, 8, Color(0, 0, 1, 1));

    // Destroying the active target warns and returns to the main surface.
    Device().SetRenderTargets(1, &mipped, mipDepth, -1);
    Device().DestroyRenderSurface(mipped);
    EXPECT_TRUE(
        log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(nullptr, Device().GetActiveRenderColorSurface(0));
    // GL itself is asked for the binding, not the device's own record. The starting value of -1 is
    // no framebuffer name, so a query that wrote nothing would fail.
    GLint bound = -1;
    GLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(int(MainFramebuffer()), bound);
    Device().DestroyRenderSurface(mipDepth);
    Device().DestroyRenderSurface(cube);
    Device().DestroyRenderSurface(depth);
}

TEST_F(GlesDevice, GrabCopiesTheFramebufferIntoTheTexture)
{
    const TextureID tex = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(tex, 8, 8, kRTFormatARGB32, 0);
    ASSERT_TRUE(color);
    ClearTo(0.6f, 0.2f, 0.4f, 1);
    // Copies an 8 x 8 area starting at pixel (4, 4), which matches the size of the texture.
    Device().GrabIntoRenderTexture(color, nullptr, 4, 4, 8, 8);
    // With the screen black again, the colour checked below can come from the texture alone.
    ClearTo(0, 0, 0, 1);
    Device().SetTextureParams(tex, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    DrawTexturedQuad(tex);
    ExpectPixel(8, 8, Color(0.6f, 0.2f, 0.4f, 1));
    Device().DestroyRenderSurface(color);
}

// Fog
// --------------------------------------------------------------------------------------------------------

TEST_F(GlesDevice, FogOfEachModeAtAKnownDistance)
{
    // Every vertex lies at eye distance sqrt(1 + 1 + 100); the projection drops depth.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    // The quad ends up at eye depth -10, which an identity projection would clip. Clearing the
    // depth row gives clip depth 0, so it stays visible while the fog still sees the distance.
    Matrix4x4f projection = Matrix4x4f::identity;
    projection.Get(2, 2) = 0.0f;
    projection.Get(2, 3) = 0.0f;
    // All four corners are equally far away, so the interpolated factor is the same over the whole
    // quad.
    const float distance = std::sqrt(102.0f);
    struct Case
    {
        int mode;
        float factor;
    };
    const float density = 0.05f, start = 2.0f, end = 20.0f;
    // The distance is about 10.1, which gives factors near 0.55, 0.60 and 0.77. These formulas use
    // base e while the generated shader uses exp2, so they hold only if the fog uniform carries
    // density / ln 2 for the exponential mode and density / sqrt(ln 2) for the squared one.
    const Case cases[] = {{kFogLinear, (end - distance) / (end - start)},
                          {kFogExp, std::exp(-density * distance)},
                          {kFogExp2, std::exp(-(density * distance) * (density * distance))}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        GfxFogParams fog;
        fog.mode = c.mode;
        fog.start = start;
        fog.end = end;
        fog.density = density;
        fog.color[0] = 0.0f;
        fog.color[1] = 0.0f;
        fog.color[2] = 1.0f;
        fog.color[3] = 1.0f;
        Device().EnableFog(fog);
        Device().SetProjectionMatrix(projection);
        Device().SetViewMatrix(view.GetPtr());
        ClearTo(0, 0, 0, 1);
        DrawQuad(0, 1, 0, 0, 1);
        // A red surface and blue fog put the factor in red and the rest in blue: the linear case
        // is about (0.55, 0, 0.45).
        ExpectPixel(8, 8, Color(c.factor, 0, 1 - c.factor, 1));
    }
}

// Caches through the counting table
// ---------------------------------------------------------------------------

TEST_F(GlesDevice, ARepeatedIdenticalPassIssuesNoStateCall)
{
    // Touches blend, depth, cull, stencil, texture and scissor state. Objects are requested again
    // on the second run, so creating a state equal to an earlier one must not cost GL calls
    // either.
    auto pass = [this]
    {
        SetBlend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOpAdd, kFuncGreater, 0.3f);
        SetDepth(kFuncLEqual, false);
        SetCull(kCullBack);
        StencilStateDesc stencil;
        Device().SetStencilState(Device().CreateStencilState(stencil), 0);
        Device().SetNormalizationBackface(0, false);
        Device().SetUserBackfaceMode(false);
        Device().SetTexture(0, 5, kTexDim2D);
        Device().DisableScissor();
    };
    // The first run puts the device's record of GL state in step with GL. It happens before the
    // counter is installed, so its calls are not counted.
    pass();
    GlesCallCounter counter(GLES());
    counter.Install();
    pass();
    EXPECT_EQ(0, counter.GetTotal()) << counter.Describe();
    // The same blend object with another reference is applied again, without GL calls for unchanged state.
    SetBlend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOpAdd, kFuncGreater, 0.4f);
    EXPECT_FLOAT_EQ(0.4f, Device().GetAlphaReference());
    // A depth clear forces depth writes and makes the depth state apply again.
    const float black[4] = {0, 0, 0, 1};
    // GL applies the depth mask to clears as well, so a depth clear after writes were turned off
    // has to turn them on first.
    Device().Clear(kGfxClearDepth, black, 1.0f, 0);
    // Reset after the clear, so that its own DepthMask call is left out.
    counter.Reset();
    SetDepth(kFuncLEqual, false);
    // Writes have to go off again, which is one call; the comparison function did not change and
    // needs none.
    EXPECT_EQ(1, counter.GetCount(kGlesFunc_DepthMask));
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_DepthFunc));
}

TEST_F(GlesDevice, AWarmFixedFunctionDrawCompilesNothingAndSwitchesNoProgram)
{
    ClearTo(0, 0, 0, 1);
    // This draw pays for generating, compiling and linking; the next one differs in its colour
    // alone, which is not part of the cache key.
    DrawQuad(0, 1, 0, 0, 1);
    const FixedFunctionCacheSizes before = GetFixedFunctionCacheSizesGLES20();
    GlesCallCounter counter(GLES());
    counter.Install();
    DrawQuad(0, 0, 1, 0, 1);
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_CompileShader));
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_UseProgram));
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_LinkProgram));
    EXPECT_EQ(before.programs, GetFixedFunctionCacheSizesGLES20().programs);
    SetGlesApi(nullptr);
    // The green pixel shows that the low counts do not come from a draw that was dropped.
    ExpectPixel(8, 8, Color(0, 1, 0, 1));
}

TEST_F(GlesDevice, AfterReleasingGpuResourcesAMeshDrawsTheSameWithoutResending)
{
    struct Vertex
    {
        float position[3];
        uint8_t color[4];
    };
    // The corners have different colours, so lost or mixed-up vertex data would change the sampled
    // pixels.
    const Vertex vertices[4] = {{{-1, -1, 0}, {255, 0, 0, 255}},
                                {{1, -1, 0}, {0, 255, 0, 255}},
                                {{1, 1, 0}, {0, 0, 255, 255}},
                                {{-1, 1, 0}, {255, 255, 255, 255}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    VBO* vbo = Device().CreateVBO();
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = (void*)&vertices[0].position;
    data.channels[kShaderChannelColor] = (void*)&vertices[0].color;
    // Position and colour are interleaved, so both channel pointers lead into the first vertex and
    // share one stride.
    data.stride = sizeof(Vertex);
    data.vertexCount = 4;
    vbo->UpdateVertexData(data);
    IndexBufferData index;
    index.indices = indices;
    index.count = 6;
    vbo->UpdateIndexData(index);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    // Clears, draws the two triangles and samples every fourth pixel in both directions, so the
    // two runs can be compared point by point.
    auto draw = [&]
    {
        ClearTo(0, 0, 0, 1);
        vbo->DrawVBO(channels, 0, 6, false, 0, 4, 0);
        std::vector<Rgba> pixels;
        for (int y = 1; y < kSize; y += 4)
            for (int x = 1; x < kSize; x += 4)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<Rgba> first = draw();
    // Guards the comparison: a blank picture would be the same both times and prove nothing.
    EXPECT_NE(first.front().r, first.back().r);
    // After this the mesh has to come back from what the device side still holds, as the test does
    // not call the update functions again.
    Device().ReleaseAllGpuResources();
    ResetDrawState();
    // The viewport is set again after the reset, so both pictures cover the same area.
    Device().SetViewport(0, 0, kSize, kSize);
    GlesCallCounter counter(GLES());
    counter.Install();
    const std::vector<Rgba> second = draw();
    // The two counts are added because an upload may go through either call.
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_BufferData) + counter.GetCount(kGlesFunc_BufferSubData))
        << "the mesh is not sent again";
    SetGlesApi(nullptr);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_NEAR(first[i].r, second[i].r, 2);
        EXPECT_NEAR(first[i].g, second[i].g, 2);
        EXPECT_NEAR(first[i].b, second[i].b, 2);
    }
    Device().DeleteVBO(vbo);
}

TEST_F(GlesDevice, MappedStreamBufferReportsItselfLostAfterRecreate)
{
    VBO* vbo = Device().CreateVBO();
    vbo->SetStreamMode(1);
    const float positions[9] = {-1, -1, 0, 1, -1, 0, 1, 1, 0};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = (void*)positions;
    data.vertexCount = 3;
    vbo->UpdateVertexData(data);
    VertexBufferData mapped;
    // The data now goes through a mapped pointer, not through UpdateVertexData, so no source array
    // is passed to the buffer.
    ASSERT_TRUE(vbo->MapVertexStream(mapped));
    std::memcpy(mapped.channels[kShaderChannelVertex], positions, sizeof(positions));
    vbo->UnmapVertexStream();
    EXPECT_FALSE(vbo->IsVertexBufferLost());
    // Where the capabilities report no buffer mapping, the same steps must leave the buffer
    // intact, which is why the expectation follows hasMapBuffer.
    vbo->Recreate();
    // The bytes were written through a GL mapping only: the mesh must send them again.
    EXPECT_EQ(GetGraphicsCaps().hasMapBuffer, vbo->IsVertexBufferLost());
    Device().DeleteVBO(vbo);
}

TEST_F(GlesDevice, TheStatsCountRenderTargetChangesAndEveryBufferUpload)
{
    // A reference, so the checks below read the live counters without fetching them again.
    GfxDeviceStats& stats = Device().GetFrameStats();
    stats.ResetFrame();
    GlesCallCounter counter(GLES());
    counter.Install();
    const float positions[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    VBO* vbo = Device().CreateVBO();
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = (void*)positions;
    data.vertexCount = 4;
    vbo->UpdateVertexData(data);
    EXPECT_EQ(1, stats.bufferUploads);
    // Four vertices of 12 bytes are 48, and with the 32 leading bytes 80.
    EXPECT_EQ(4 * 12 + 32, stats.bufferUploadBytes); // the 32 leading bytes go up too
    IndexBufferData index;
    index.indices = indices;
    index.count = 6;
    vbo->UpdateIndexData(index);
    EXPECT_EQ(2, stats.bufferUploads);
    // Six 16-bit indices add 12 bytes, which brings the total to 92.
    EXPECT_EQ(80 + 12, stats.bufferUploadBytes);
    // A stream buffer uploads into each of its three buffers.
    vbo->SetStreamMode(1);
    vbo->UpdateVertexData(data);
    // Three more uploads of 80 bytes each: 2 + 3 = 5 uploads and 92 + 240 = 332 bytes.
    EXPECT_EQ(5, stats.bufferUploads);
    EXPECT_EQ(92 + 3 * 80, stats.bufferUploadBytes);
    // Ties the statistics to the real GL calls, so an upload that is not counted, or counted
    // twice, is caught.
    EXPECT_EQ(stats.bufferUploads,
              counter.GetCount(kGlesFunc_BufferData) + counter.GetCount(kGlesFunc_BufferSubData));
    Device().DeleteVBO(vbo);

    // Each change of the bound targets counts once; setting the same targets again counts nothing.
    const TextureID colorTex = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(colorTex, 8, 8, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, kDepthFormat24, 0);
    ASSERT_TRUE(color && depth);
    RenderSurfaceHandle none = nullptr;
    EXPECT_TRUE(Device().SetRenderTargets(1, &color, depth, -1));
    EXPECT_FALSE(Device().SetRenderTargets(1, &color, depth, -1));
    EXPECT_TRUE(Device().SetRenderTargets(1, &none, nullptr, -1));
    EXPECT_FALSE(Device().SetRenderTargets(1, &none, nullptr, -1));
    EXPECT_EQ(2, stats.renderTargetChanges);
    // Two binds for two real switches: creating the surfaces and repeating a switch must not bind
    // a framebuffer.
    EXPECT_EQ(2, counter.GetCount(kGlesFunc_BindFramebuffer));
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    stats.ResetFrame();
    EXPECT_EQ(0, stats.renderTargetChanges);
    EXPECT_EQ(0, stats.bufferUploads);
    EXPECT_EQ(0, stats.bufferUploadBytes);
}

// Dynamic chunks and immediate mode
// ----------------------------------------------------------------------------

TEST_F(GlesDevice, DynamicChunksDrawAndRefuseWhatIndicesCannotReach)
{
    ScopedLogCapture log;
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    void* vertices = nullptr;
    void* indices = nullptr;
    // 70000 vertices are more than 16-bit indices can address. The quad request has 65524
    // vertices, which are still addressable, but as triangles they would take 16381 * 6 = 98286
    // indices.
    EXPECT_FALSE(dynamic.GetChunk(channels, 70000, 0, kDrawTriangleStrip, &vertices, &indices));
    EXPECT_FALSE(dynamic.GetChunk(channels, 16381 * 4, 0, kDrawQuads, &vertices, &indices));
    // One message for each refused request.
    EXPECT_EQ(2u, log.Count());

    // Two quads of 8 vertices: the left one red, the right one green.
    ASSERT_TRUE(dynamic.GetChunk(channels, 8, 0, kDrawQuads, &vertices, &indices));
    // Mirrors the layout of the mapped chunk for these two channels: 12 bytes of position followed
    // by 4 bytes of colour.
    struct V
    {
        float p[3];
        uint8_t c[4];
    };
    V* v = static_cast<V*>(vertices);
    // The quads meet at x = 0, so pixel column 3 falls into the first and column 12 into the
    // second.
    const float xs[2][2] = {{-1, 0}, {0, 1}};
    for (int q = 0; q < 2; ++q)
    {
        const uint8_t r = q == 0 ? 255 : 0, g = q == 0 ? 0 : 255;
        const float x0 = xs[q][0], x1 = xs[q][1];
        v[q * 4 + 0] = {{x0, -1, 0}, {r, g, 0, 255}};
        v[q * 4 + 1] = {{x1, -1, 0}, {r, g, 0, 255}};
        v[q * 4 + 2] = {{x1, 1, 0}, {r, g, 0, 255}};
        v[q * 4 + 3] = {{x0, 1, 0}, {r, g, 0, 255}};
    }
    // No indices were asked for: quads are written as four vertices each, and the buffer supplies
    // the indices.
    dynamic.ReleaseChunk(8, 0);
    ChannelAssigns assigns;
    assigns.Bind(kShaderChannelVertex, kVertexCompVertex);
    assigns.Bind(kShaderChannelColor, kVertexCompColor);
    ClearTo(0, 0, 0, 1);
    dynamic.DrawChunk(assigns, 4);
    ExpectPixel(3, 8, Color(1, 0, 0, 1));
    ExpectPixel(12, 8, Color(0, 1, 0, 1));

    // Released with more than asked for: logged, nothing drawn. Released empty: nothing drawn.
    ASSERT_TRUE(dynamic.GetChunk(channels, 4, 6, kDrawIndexedTriangles, &vertices, &indices));
    // One vertex more than requested, so the chunk is rejected and the draw that follows must do
    // nothing.
    dynamic.ReleaseChunk(5, 6);
    EXPECT_TRUE(log.Contains("more than the 4 and 6 it was asked for"));
    GlesCallCounter counter(GLES());
    counter.Install();
    dynamic.DrawChunk(assigns, 2);
    ASSERT_TRUE(dynamic.GetChunk(channels, 4, 6, kDrawIndexedTriangles, &vertices, &indices));
    // An indexed chunk released with no indices is valid but empty.
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(assigns, 2);
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_DrawElements) + counter.GetCount(kGlesFunc_DrawArrays));
}

TEST_F(GlesDevice, DynamicRingsAreChosenBySize)
{
    DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(Device().GetDynamicVBO());
    // The choice depends on the size of the request: 20000 goes to ring 1 and 10000 to ring 0, so
    // the boundary lies between them.
    EXPECT_EQ(1, dynamic.ChooseRing(GL_ARRAY_BUFFER, 20000));
    EXPECT_EQ(0, dynamic.ChooseRing(GL_ARRAY_BUFFER, 10000));
}

TEST_F(GlesDevice, ImmediateModeFlushesBeforeItsLimits)
{
    GlesCallCounter counter(GLES());
    counter.Install();
    Device().GetFrameStats().ResetFrame();
    Device().ImmediateBegin(kPrimitiveTriangles);
    // 2046 vertices are 682 whole triangles. They lie on one line and cover no pixels, as just the
    // calls matter here.
    for (int i = 0; i < 2046; ++i)
        Device().ImmediateVertex(float(i % 3) * 0.1f, 0, 0);
    EXPECT_EQ(0, counter.GetCount(kGlesFunc_DrawArrays));
    // The full batch is drawn before this vertex is stored, so the vertex becomes the first of the
    // next batch and no triangle is split.
    Device().ImmediateVertex(0, 0, 0); // the 2047th
    EXPECT_EQ(1, counter.GetCount(kGlesFunc_DrawArrays));
    EXPECT_EQ(682, Device().GetFrameStats().triangles);
    EXPECT_EQ(1u, Device().GetImmediateVertexCount());
    Device().ImmediateEnd();

    Device().GetFrameStats().ResetFrame();
    Device().ImmediateBegin(kPrimitiveQuads);
    // The quad batch ends at 2044 = 511 * 4 vertices, a whole number of quads. The 2045th vertex
    // triggers the draw, which is indexed because quads are drawn as triangles.
    for (int i = 0; i < 2045; ++i)
        Device().ImmediateVertex(0, 0, 0);
    EXPECT_EQ(1, counter.GetCount(kGlesFunc_DrawElements));
    EXPECT_EQ(1022, Device().GetFrameStats().triangles); // 511 quads, two triangles each
    Device().ImmediateEnd();

    ScopedLogCapture log;
    // Unit 8 is out of range and is reported, not stored.
    Device().ImmediateTexCoord(8, 0, 0, 0);
    EXPECT_TRUE(log.Contains("Invalid unit for texcoord"));
}

TEST_F(GlesDevice, ImmediateVerticesKeepTheirPositionsAndTheColourTheyWereGiven)
{
    // Before any colour: white.
    ClearTo(0, 0, 0, 0);
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateVertex(-1, -1, 0);
    Device().ImmediateVertex(1, -1, 0);
    Device().ImmediateVertex(-1, 1, 0);
    Device().ImmediateEnd();
    // The triangle covers the lower left half, so this pixel is inside it and the one near the
    // opposite corner keeps the cleared value.
    ExpectPixel(2, 2, Color(1, 1, 1, 1));
    ExpectPixel(kSize - 2, kSize - 2, Color(0, 0, 0, 0));

    // A colour given once holds across the batch the device draws on its own at its limit, up to a
    // change half-way through the last triangles.
    ClearTo(0, 0, 0, 0);
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateColor(1, 0, 0, 1);
    // These 2046 vertices fill a batch exactly and collapse to one point, so they leave no pixels.
    // The next vertex makes the device draw them, and the red set before must still hold after
    // that.
    for (int i = 0; i < 2046; ++i)
        Device().ImmediateVertex(0, 0, 0);
    const float left[3][2] = {{-1, -1}, {0, -1}, {-1, 1}}, right[3][2] = {{0, -1}, {1, -1}, {1, 1}};
    for (const auto& v : left)
        Device().ImmediateVertex(v[0], v[1], 0);
    // The change falls between two triangles of the same batch, so colour has to be stored per
    // vertex and not per draw.
    Device().ImmediateColor(0, 0, 1, 1);
    for (const auto& v : right)
        Device().ImmediateVertex(v[0], v[1], 0);
    Device().ImmediateEnd();
    ExpectPixel(1, 2, Color(1, 0, 0, 1));
    ExpectPixel(kSize - 2, 2, Color(0, 0, 1, 1));
}

// Capabilities of other GPUs
// ----------------------------------------------------------------------------------

class GlesDevicePowerVR : public GlesDeviceFixture
{
    std::string RendererOverride() const override { return "PowerVR SGX 543"; }
};

TEST_F(GlesDevicePowerVR, AlphaTestThresholdIsDroppedOnlyAtOrBelowOneHundredth)
{
    EXPECT_TRUE(GetGraphicsCaps().alphaTestThresholdWorkaround);
    // The limit itself is included: at 0.01 the test is turned off, and at 0.011 it stays as
    // requested.
    SetBlend(kBlendOne, kBlendZero, kBlendOpAdd, kFuncGreater, 0.01f);
    EXPECT_EQ(int(kFuncDisabled), Device().GetAlphaTestFunction());
    SetBlend(kBlendOne, kBlendZero, kBlendOpAdd, kFuncGreater, 0.011f);
    EXPECT_EQ(int(kFuncGreater), Device().GetAlphaTestFunction());
    // Its dynamic buffer writes one mapped ring and still draws.
    ClearTo(0, 0, 0, 1);
    DrawQuad(0, 0, 0, 1, 1);
    ExpectPixel(8, 8, Color(0, 0, 1, 1));
}

// Another renderer name, here one that makes the device take dynamic geometry from client memory.
class GlesDeviceAdreno : public GlesDeviceFixture
{
    std::string RendererOverride() const override { return "Adreno (TM) 320"; }
};

TEST_F(GlesDeviceAdreno, ImmediateAndDynamicGeometryComeFromClientMemory)
{
    EXPECT_TRUE(GetGraphicsCaps().useClientMemoryForDynamicGeometry);
    // The capability alone would not show that the buffer follows it, so the buffer is asked as
    // well, and the draw checks that the path gives pixels.
    EXPECT_TRUE(static_cast<DynamicGLES2VBO&>(Device().GetDynamicVBO()).UsesClientMemory());
    ClearTo(0, 0, 0, 1);
    DrawQuad(0, 1, 1, 0, 1);
    ExpectPixel(8, 8, Color(1, 1, 0, 1));
}

class GlesDeviceGeneration10 : public GlesDeviceFixture
{
    std::string RendererOverride() const override
    {
        // The renderer hook is used for its timing: the overrides have to be in place before the
        // capabilities are worked out.
        GetGlesCapsOverride().deviceGeneration = 10;
        GetGlesCapsOverride().systemVersionInRange = 1;
        return std::string();
    }
};

TEST_F(GlesDeviceGeneration10, ColourMaskWorkaroundIsOnForTheDevice)
{
    // Checks the capability flag alone; nothing is drawn with the workaround here.
    EXPECT_TRUE(GetGraphicsCaps().colorMaskWorkaround);
}
