/*
 * Drives the fixed-function device through its public calls and checks the result in one of three
 * ways: by reading back a drawn pixel, by querying GL state, or by counting the GL calls that get
 * through. Pixel tests clear, set state, draw a quad over the pixels they read and compare with a
 * value worked out from the blend, combiner, light or fog formula. Counting tests apply the state
 * once before installing the counter, so that only repeated work is measured. Combiner tests share
 * DrawStage, which sends packed words through a single stage with fixed texture, vertex and
 * constant colours.
 */
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderState.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/opengles/Tests/Gles1TestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

namespace
{
// A combiner word: operation (or, with three, the interpolation's third argument), sources and operands of
// arguments A and B, and the scale.
uint32_t Word(int op, int srcA, int opA, int srcB = 0, int opB = 0, int scale = 1)
{
    // Source B takes bits 0-1, operand B starts at bit 2, the operation at bit 8, source A at 16,
    // operand A at 18 and the scale at 24. Word(1, kTex, kColor, kPrimary, kColor) gives
    // 0x01010103. Nothing is masked, so an oversized argument would spill into the next field.
    return uint32_t(srcB) | (uint32_t(opB) << 2) | (uint32_t(op) << 8) | (uint32_t(srcA) << 16) |
           (uint32_t(opA) << 18) | (uint32_t(scale) << 24);
}

uint32_t Interpolate(int srcA, int opA, int srcB, int opB, int srcC, int opC, int function = 0)
{
    // Bit 15 marks the three-argument form, in which bits 8-14 hold source C, operand C and the
    // function instead of an operation. The scale is fixed at 1. Interpolate(kTex, kColor,
    // kPrimary, kColor, kConst, kColor) gives 0x01018203.
    return uint32_t(srcB) | (uint32_t(opB) << 2) | uint32_t(srcC) << 8 | uint32_t(opC) << 10 |
           uint32_t(function) << 13 | 0x8000u | (uint32_t(srcA) << 16) | (uint32_t(opA) << 18) | (1u << 24);
}

enum
{
    // Sources run from 0 to 3 and fill their two-bit field completely.
    kPrev = 0,
    kTex = 1,
    kConst = 2,
    kPrimary = 3,
    // Operands reuse the numbers 0 to 3, so the position of an argument decides whether 1 means
    // kTex or kAlpha. Operand fields have room for larger values, which the refusal test uses to
    // pass 4 and 5.
    kColor = 0,
    kAlpha = 1,
    kOneMinusColor = 2,
    kOneMinusAlpha = 3,
};

struct Color
{
    float r, g, b, a;
    // Lets the blend test loop over channels. An index other than 0, 1 or 2 yields alpha, with no
    // range check.
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
};

class GfxDeviceGLESTest : public Gles1DeviceFixture
{
protected:
    // Draws a quad through one stage (texture T, vertex colour P, constant C) and returns the pixel.
    Rgba1 DrawStage(uint32_t colorWord, uint32_t alphaWord)
    {
        // A literal constant colour needs no property sheet, which is why null is passed for it
        // both at creation and when the combiners are set.
        PassTextureStage stage;
        stage.colorCombiner = colorWord;
        stage.alphaCombiner = alphaWord;
        stage.hasConstantColor = true;
        stage.constantColor = VectorOrProperty(kC.r, kC.g, kC.b, kC.a);
        TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, &stage, nullptr, false);
        EXPECT_TRUE(combiners);
        Device().SetTextureCombiners(combiners, nullptr);
        Device().SetTexture(0, m_Texture, kTexDim2D);
        ClearTo(0, 0, 0, 0);
        DrawTexturedQuad(kP.r, kP.g, kP.b, kP.a);
        // The quad has been ended by now, so the combiners are no longer needed for drawing.
        // Reading the pixel afterwards needs only the framebuffer.
        Device().DeleteTextureCombiners(combiners);
        return Pixel(8, 8);
    }
    void SetUp() override
    {
        // The base set-up has to come first because MakeTexture uploads through the device it
        // creates.
        Gles1DeviceFixture::SetUp();
        m_Texture = MakeTexture(ToByte(kT.r), ToByte(kT.g), ToByte(kT.b), ToByte(kT.a));
    }

    // In each channel the three colours differ, so a combiner that reads the wrong source gives a
    // different result: red, for example, is 0.2, 0.5 or 0.1.
    static constexpr Color kP = {0.2f, 0.4f, 0.6f, 0.8f};
    static constexpr Color kT = {0.5f, 0.25f, 0.75f, 0.5f};
    static constexpr Color kC = {0.1f, 0.3f, 0.5f, 0.7f};
    TextureID m_Texture = 0;
};

TEST_F(GfxDeviceGLESTest, BlendFactorsTranslateAndUnsupportedOnesTurnBlendingOff)
{
    // Destination 0.5 grey (alpha 0.5); source (0.8, 0.2, 0.4, 0.6).
    const Color s = {0.8f, 0.2f, 0.4f, 0.6f};
    const float d = 0.5f;
    struct Case
    {
        int src, dst;
        float sf, df; // factor applied to every channel of the source and destination (alpha based here)
        // Null means the pair must translate without logging. Otherwise it is the text expected in
        // the log, and the factors are 1 and 0 because the source then replaces the destination
        // unblended.
        const char* message;
    } cases[] = {
        {kBlendOne, kBlendOne, 1, 1, nullptr},
        {kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 0.6f, 0.4f, nullptr},
        {kBlendDstAlpha, kBlendZero, 0.5f, 0, nullptr},
        {kBlendOneMinusDstAlpha, kBlendOne, 0.5f, 1, nullptr},
        {kBlendZero, kBlendSrcAlpha, 0, 0.6f, nullptr},
        {kBlendSrcColor, kBlendZero, 1, 0, "Check source factor"},
        {kBlendOneMinusSrcColor, kBlendOne, 1, 0, "Check source factor"},
        {kBlendOne, kBlendDstColor, 1, 0, "Check destination factor"},
        {kBlendOne, kBlendOneMinusDstColor, 1, 0, "Check destination factor"},
        {kBlendSrcAlphaSaturate, kBlendSrcAlphaSaturate, 1, 0, "Check destination factor"},
    };
    for (const Case& c : cases)
    {
        // Starts each pair from the same state, so blending left on or off by the previous case
        // cannot decide this one.
        ResetDrawState();
        ClearTo(d, d, d, d);
        // Opened after the reset and the clear, so the count of zero below covers just the blend
        // change and the draw.
        ScopedLogCapture log;
        SetBlend(c.src, c.dst);
        DrawQuad(0, s.r, s.g, s.b, s.a);
        if (c.message)
        {
            EXPECT_TRUE(log.Contains(c.message)) << c.src << "," << c.dst;
            EXPECT_FALSE(GLES1().IsEnabled(GL_BLEND));
        }
        else
            EXPECT_EQ(0u, log.Count());
        const Rgba1 p = Pixel(8, 8);
        // The same pair of factors applies to all four channels. For source alpha with one minus
        // source alpha, red is 0.8 x 0.6 + 0.5 x 0.4 = 0.68.
        const int got[4] = {p.r, p.g, p.b, p.a};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(ToByte(s[i] * c.sf + d * c.df), got[i], 2)
                << "case " << c.src << "," << c.dst << " ch " << i;
    }
    // Source colour on destination colour: the factors ES 1.1 has for those slots.
    ResetDrawState();
    ClearTo(d, d, d, d);
    SetBlend(kBlendDstColor, kBlendSrcColor);
    DrawQuad(0, s.r, s.g, s.b, s.a);
    // Both terms are source times destination, hence the factor 2: red is 0.8 x 0.5 + 0.5 x 0.8 =
    // 0.8.
    ExpectPixel(8, 8, {ToByte(2 * s.r * d), ToByte(2 * s.g * d), ToByte(2 * s.b * d), ToByte(2 * s.a * d)});
    // One, zero, one, zero leaves blending off.
    SetBlend(kBlendOne, kBlendZero);
    EXPECT_FALSE(GLES1().IsEnabled(GL_BLEND));
}

TEST_F(GfxDeviceGLESTest, AlphaTestAndDepthFunctions)
{
    ClearTo(0, 0, 0, 0);
    // With a reference of 0.5, alpha 0.4 is rejected and leaves the cleared pixel, while 0.6
    // passes and is stored as 0.6 x 255 = 153.
    SetBlend(kBlendOne, kBlendZero, kFuncGreater, 0.5f);
    DrawQuad(0, 1, 0, 0, 0.4f);
    ExpectPixel(8, 8, {0, 0, 0, 0});
    DrawQuad(0, 1, 0, 0, 0.6f);
    ExpectPixel(8, 8, {255, 0, 0, 153});
    SetBlend(kBlendOne, kBlendZero, kFuncDisabled);
    // Depth Never draws nothing; Less against a cleared 1.0 draws; Disabled draws behind anything.
    ClearTo(0, 0, 0, 0);
    SetDepth(kFuncNever, true);
    DrawQuad(0, 1, 1, 1, 1);
    ExpectPixel(8, 8, {0, 0, 0, 0});
    // No new clear is needed, since the Never quad wrote nothing. The green quad at 0 must also
    // write its depth, because that is what refuses the blue quad at 0.5.
    SetDepth(kFuncLess, true);
    DrawQuad(0, 0, 1, 0, 1);
    ExpectPixel(8, 8, {0, 255, 0, 255});
    DrawQuad(0.5f, 0, 0, 1, 1); // farther: refused
    ExpectPixel(8, 8, {0, 255, 0, 255});
    SetDepth(kFuncDisabled, false);
    DrawQuad(0.5f, 0, 0, 1, 1);
    ExpectPixel(8, 8, {0, 0, 255, 255});
}

class PowerVRDeviceTest : public GfxDeviceGLESTest
{
    // Replaces the renderer name that the capabilities are derived from. The assertion in the test
    // confirms that the name was recognised before anything depends on it.
    std::string RendererOverride() const override { return "PowerVR SGX 535"; }
};

TEST_F(PowerVRDeviceTest, AGreaterTestAtOrBelowOneHundredthIsDropped)
{
    ASSERT_TRUE(GetGraphicsCaps().isPowerVR);
    ClearTo(0, 0, 0, 0);
    // The reference 0.005 lies below the 0.01 limit, so the test is left off and even a fragment
    // with alpha 0 is written. The later reference of 0.5 is above the limit and turns the test
    // on.
    SetBlend(kBlendOne, kBlendZero, kFuncGreater, 0.005f);
    EXPECT_FALSE(GLES1().IsEnabled(GL_ALPHA_TEST));
    DrawQuad(0, 1, 0, 0, 0.0f); // would fail a Greater test
    ExpectPixel(8, 8, {255, 0, 0, 0});
    SetBlend(kBlendOne, kBlendZero, kFuncGreater, 0.5f);
    EXPECT_TRUE(GLES1().IsEnabled(GL_ALPHA_TEST));
}

TEST_F(GfxDeviceGLESTest, StencilMasksDrawing)
{
    ClearTo(0, 0, 0, 0);
    // First pass: the function passes everywhere and the operation replaces the stencil value with
    // the reference 1, but only where the scissor lets fragments through.
    StencilStateDesc write;
    write.stencilEnable = 1;
    write.front.func = kFuncAlways;
    write.front.passOp = kStencilOpReplace;
    Device().SetStencilState(Device().CreateStencilState(write), 1);
    Device().SetScissorRect(0, 0, 8, 16); // left half gets stencil 1
    // Colour and alpha are zero, the same as the clear, so this pass changes the stencil without
    // leaving a visible trace.
    DrawQuad(0, 0, 0, 0, 0);
    Device().DisableScissor();
    // Second pass: only pixels whose stencil equals the reference 1 are drawn. If the back-face
    // function Never were applied to the quad, the left half would stay empty too.
    StencilStateDesc test;
    test.stencilEnable = 1;
    test.front.func = kFuncEqual;
    test.back.func = kFuncNever; // back-face settings are not used
    Device().SetStencilState(Device().CreateStencilState(test), 1);
    DrawQuad(0, 1, 1, 0, 1);
    // The scissor ended at x = 8, so x = 3 lies inside the marked half and x = 12 outside it.
    ExpectPixel(3, 8, {255, 255, 0, 255});
    ExpectPixel(12, 8, {0, 0, 0, 0});
}

TEST_F(GfxDeviceGLESTest, CullingFollowsWindingFlags)
{
    // The quad is counter-clockwise on screen. Front face is CW when the invert and user flags agree.
    struct Case
    {
        int cull;
        // With both flags false they agree, clockwise is front and the counter-clockwise quad is a
        // back face, so culling the back removes it. Setting just one flag makes it a front face,
        // and setting both makes it a back face again.
        bool invert, user, drawn;
    } cases[] = {
        {kCullBack, false, false, false}, {kCullFront, false, false, true}, {kCullBack, true, false, true},
        {kCullBack, false, true, true},   {kCullBack, true, true, false},   {kCullOff, false, false, true},
    };
    for (const Case& c : cases)
    {
        ClearTo(0, 0, 0, 0);
        SetCull(c.cull);
        Device().SetNormalizationBackface(kNormalizationDisabled, c.invert);
        Device().SetUserBackfaceMode(c.user);
        DrawQuad(0, 1, 1, 1, 1);
        EXPECT_EQ(c.drawn ? 255 : 0, Pixel(8, 8).r) << c.cull << c.invert << c.user;
    }
}

TEST_F(GfxDeviceGLESTest, RepeatedStateSendsNothing)
{
    // Colour and alpha factors are set alike, so the description asks for one blend function for
    // all channels.
    BlendStateDesc blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendSrcAlpha;
    blend.dstBlend = blend.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    blend.alphaTest = kFuncGreater;
    DepthStateDesc depth;
    RasterStateDesc raster;
    raster.cullMode = kCullFront;
    raster.depthBias = 1;
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 1};
    const float white[4] = {1, 1, 1, 1};
    GfxFogParams fog;
    fog.mode = kFogExp;
    fog.density = 0.5f;
    // Run twice with identical values: the first run fills the caches and the second shows what
    // still reaches GL.
    auto apply = [&]()
    {
        // Fresh state objects from equal descriptions are the same objects.
        Device().SetBlendState(Device().CreateBlendState(blend), 0.5f);
        Device().SetDepthState(Device().CreateDepthState(depth));
        Device().SetRasterState(Device().CreateRasterState(raster));
        Device().SetFFLighting(true, false, kColorMatAmbientAndDiffuse);
        Device().SetAmbient(ambient);
        Device().SetColor(white);
        Device().SetNormalizationBackface(kNormalizationScale, true);
        Device().EnableFog(fog);
        Device().SetScissorRect(0, 0, 4, 4);
        Device().SetTexture(0, 5, kTexDim2D);
        Device().SetTextureBias(0, 0.25f);
    };
    apply();
    // Equal descriptions must yield the same object, since apply asks for its state objects anew
    // on each run.
    EXPECT_EQ(Device().CreateBlendState(blend), Device().CreateBlendState(blend));
    Gles1CallCounter counter(GLES1());
    counter.Install();
    apply();
    // Only the scissor rectangle is sent each time; the rest is filtered by the caches.
    EXPECT_EQ(1, counter.GetTotal()) << counter.Describe();
    EXPECT_EQ(1, counter.GetCount(kGles1Func_Scissor));
}

TEST_F(GfxDeviceGLESTest, EachCombinerOperationMatchesItsFormula)
{
    // Passes the vertex alpha through unchanged, which is why the table expects kP.a in alpha for
    // each operation.
    const uint32_t keepPrimaryAlpha = Word(0, kPrimary, kAlpha);
    auto clamp = [](float v) { return std::min(std::max(v, 0.0f), 1.0f); };
    struct Case
    {
        const char* name;
        uint32_t word;
        // Channels that leave 0 to 1 are clamped: in "add" blue is 0.75 + 0.5 = 1.25 and becomes
        // 1, and in "subtract" green is 0.25 - 0.3 and becomes 0. The interpolation weighs by the
        // constant's alpha although its third operand is kColor, so red is 0.5 x 0.7 + 0.2 x 0.3 =
        // 0.41.
        Color expected;
    } cases[] = {
        {"replace", Word(0, kTex, kColor), {kT.r, kT.g, kT.b, kP.a}},
        {"modulate", Word(1, kPrimary, kColor, kTex, kColor), {kP.r * kT.r, kP.g * kT.g, kP.b * kT.b, kP.a}},
        {"add", Word(2, kTex, kColor, kConst, kColor), {kT.r + kC.r, kT.g + kC.g, clamp(kT.b + kC.b), kP.a}},
        {"add signed",
         Word(3, kTex, kColor, kPrimary, kColor),
         {kT.r + kP.r - 0.5f, kT.g + kP.g - 0.5f, kT.b + kP.b - 0.5f, kP.a}},
        {"subtract",
         Word(4, kTex, kColor, kConst, kColor),
         {kT.r - kC.r, clamp(kT.g - kC.g), kT.b - kC.b, kP.a}},
        {"scale 2",
         Word(1, kPrimary, kColor, kTex, kColor, 2),
         {2 * kP.r * kT.r, 2 * kP.g * kT.g, 2 * kP.b * kT.b, kP.a}},
        {"interpolate by constant alpha",
         Interpolate(kTex, kColor, kPrimary, kColor, kConst, kColor),
         {kT.r * kC.a + kP.r * (1 - kC.a), kT.g * kC.a + kP.g * (1 - kC.a), kT.b * kC.a + kP.b * (1 - kC.a),
          kP.a}},
        {"previous is the vertex colour on unit 0", Word(0, kPrev, kColor), {kP.r, kP.g, kP.b, kP.a}},
        {"constant", Word(0, kConst, kColor), {kC.r, kC.g, kC.b, kP.a}},
        {"texture alpha", Word(0, kTex, kAlpha), {kT.a, kT.a, kT.a, kP.a}},
        {"one minus texture colour", Word(0, kTex, kOneMinusColor), {1 - kT.r, 1 - kT.g, 1 - kT.b, kP.a}},
        {"one minus texture alpha", Word(0, kTex, kOneMinusAlpha), {1 - kT.a, 1 - kT.a, 1 - kT.a, kP.a}},
    };
    for (const Case& c : cases)
    {
        // The tolerance of 3 byte steps below leaves room for rounding when the colours are stored
        // and combined.
        const Rgba1 p = DrawStage(c.word, keepPrimaryAlpha);
        EXPECT_NEAR(ToByte(c.expected.r), p.r, 3) << c.name;
        EXPECT_NEAR(ToByte(c.expected.g), p.g, 3) << c.name;
        EXPECT_NEAR(ToByte(c.expected.b), p.b, 3) << c.name;
        EXPECT_NEAR(ToByte(c.expected.a), p.a, 3) << c.name;
    }
    // The dot products: 4 x sum of (a - 0.5)(b - 0.5) in every colour channel (and alpha for the RGBA one).
    const float dot = clamp(
        4 * ((kT.r - 0.5f) * (kP.r - 0.5f) + (kT.g - 0.5f) * (kP.g - 0.5f) + (kT.b - 0.5f) * (kP.b - 0.5f)));
    // The sum is 0 + 0.025 + 0.025, so the dot product is 0.2, or 51 as a byte. Operation 7 also
    // writes it to alpha, overriding the alpha word, which would have given 0.8.
    const Rgba1 rgba = DrawStage(Word(7, kTex, kColor, kPrimary, kColor), keepPrimaryAlpha);
    EXPECT_NEAR(ToByte(dot), rgba.r, 3);
    EXPECT_NEAR(ToByte(dot), rgba.a, 3);
    // An alpha word with its own operation (texture alpha times vertex alpha).
    const Rgba1 alpha = DrawStage(Word(0, kTex, kColor), Word(1, kTex, kAlpha, kPrimary, kAlpha));
    // The product is 0.5 x 0.8 = 0.4. It matches neither input alpha, so a plain replace would not
    // pass.
    EXPECT_NEAR(ToByte(kT.a * kP.a), alpha.a, 3);
}

TEST_F(GfxDeviceGLESTest, ADotProductLeavesTheAlphaCombinerAsItWas)
{
    const Gles1Api& gl = GLES1();
    // Puts a known alpha set-up into GL, replace from the constant, so that the next draw can be
    // seen to leave it alone.
    DrawStage(Word(0, kTex, kColor), Word(0, kConst, kAlpha));
    GLint combine = 0, source = 0;
    gl.GetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &combine);
    EXPECT_EQ(GL_REPLACE, combine);
    const uint32_t newAlpha = Word(1, kTex, kAlpha, kPrimary, kAlpha);
    // Operation 6 leaves the GL alpha combiner untouched, yet the new alpha word is still recorded
    // as cached. From here the cached word and the GL state differ, which the following checks pin
    // down.
    const Rgba1 p = DrawStage(Word(6, kTex, kColor, kPrimary, kColor), newAlpha);
    gl.GetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &combine);
    gl.GetTexEnviv(GL_TEXTURE_ENV, GL_SRC0_ALPHA, &source);
    EXPECT_EQ(GL_REPLACE, combine);
    EXPECT_EQ(GL_CONSTANT, source);
    EXPECT_EQ(newAlpha, Device().GetCachedAlphaCombiner(0));
    EXPECT_NEAR(ToByte(kC.a), p.a, 3); // still the constant's alpha
    // An interpolation whose third argument is the constant does reprogram the alpha combiner.
    DrawStage(Interpolate(kTex, kColor, kPrimary, kColor, kConst, kColor), newAlpha + 1);
    gl.GetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &combine);
    EXPECT_EQ(GL_MODULATE, combine);
    // An alpha word with bit 15 is programmed as interpolation whatever its function bits say.
    DrawStage(Word(0, kTex, kColor), Interpolate(kTex, kAlpha, kPrimary, kAlpha, kConst, kAlpha, 1));
    gl.GetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &combine);
    EXPECT_EQ(GL_INTERPOLATE, combine);
}

TEST_F(GfxDeviceGLESTest, CreateTextureCombinersRefusesWhatTheDeviceCannotExpress)
{
    PropertySheet sheet;
    // The sheet supplies texture dimensions, so a stage that names a texture can be judged by what
    // is bound to that name.
    TexEnv* cube = sheet.AddTextureWithoutCompanions(FastPropertyName("_CubeTex"));
    ASSERT_TRUE(cube);
    cube->SetDimensions(kTexDimCUBE, kTexDimCUBE);
    TexEnv* flat = sheet.AddTextureWithoutCompanions(FastPropertyName("_FlatTex"));
    flat->SetDimensions(kTexDim2D, kTexDim2D);
    struct Case
    {
        const char* name;
        uint32_t color, alpha;
        const char* texture;
        // Colour words are refused for a non-zero function, and either word for an operand above
        // 3. A texture name that the sheet does not hold is no reason to refuse, because no cube
        // map is found under it.
        bool accepted;
    } cases[] = {
        {"plain", Word(1, kTex, kColor, kPrimary, kColor), Word(0, kTex, kAlpha), nullptr, true},
        {"interpolate", Interpolate(kTex, kColor, kPrimary, kColor, kConst, kAlpha), Word(0, kTex, kAlpha),
         nullptr, true},
        {"three-argument function 1", Interpolate(kTex, kColor, kPrimary, kColor, kConst, kAlpha, 1),
         Word(0, kTex, kAlpha), nullptr, false},
        {"three-argument function 3", Interpolate(kTex, kColor, kPrimary, kColor, kConst, kAlpha, 3),
         Word(0, kTex, kAlpha), nullptr, false},
        {"the same function in the alpha word", Word(0, kTex, kColor),
         Interpolate(kTex, kAlpha, kPrimary, kAlpha, kConst, kAlpha, 1), nullptr, true},
        {"operation 8", Word(8, kTex, kColor), Word(0, kTex, kAlpha), nullptr, false},
        {"operand 4", Word(0, kTex, 4), Word(0, kTex, kAlpha), nullptr, false},
        {"alpha operand 5", Word(0, kTex, kColor), Word(1, kTex, kAlpha, kPrimary, 5), nullptr, false},
        {"cube-map texture", Word(0, kTex, kColor), Word(0, kTex, kAlpha), "_CubeTex", false},
        {"2D texture", Word(0, kTex, kColor), Word(0, kTex, kAlpha), "_FlatTex", true},
        {"unknown texture", Word(0, kTex, kColor), Word(0, kTex, kAlpha), "_Nowhere", true},
    };
    for (const Case& c : cases)
    {
        PassTextureStage stage;
        stage.colorCombiner = c.color;
        stage.alphaCombiner = c.alpha;
        // Without a name the stage keeps its default texture property, so those cases depend on
        // the words alone.
        if (c.texture)
            stage.textureProperty = FastPropertyName(c.texture).index;
        TextureCombinersHandle h = Device().CreateTextureCombiners(1, &stage, &sheet, false);
        EXPECT_EQ(c.accepted, h != nullptr) << c.name;
        // The handle is null for each refused case, so deletion has to accept null.
        Device().DeleteTextureCombiners(h);
    }
    // Checks both sides of the unit limit with default stages: one more than maxTexUnits is
    // refused, exactly maxTexUnits is accepted.
    std::vector<PassTextureStage> many(size_t(GetGraphicsCaps().maxTexUnits + 1));
    EXPECT_EQ(nullptr, Device().CreateTextureCombiners(int(many.size()), many.data(), nullptr, false));
    TextureCombinersHandle fits =
        Device().CreateTextureCombiners(int(many.size()) - 1, many.data(), nullptr, false);
    EXPECT_TRUE(fits);
    Device().DeleteTextureCombiners(fits);
}

TEST_F(GfxDeviceGLESTest, CombinerCachingSkipsARepeatedSetUpOnlyWhileOn)
{
    PassTextureStage stage;
    stage.colorCombiner = Word(1, kTex, kColor, kConst, kColor);
    stage.hasConstantColor = true;
    stage.constantColor = VectorOrProperty(1, 0, 0, 1);
    TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, &stage, nullptr, false);
    ASSERT_TRUE(combiners);
    PropertySheet sheet;
    // Applied before caching is turned on, and still remembered: the first call with caching on
    // finds the same combiners and sheet and sends nothing.
    Device().SetTextureCombiners(combiners, &sheet);
    Gles1CallCounter counter(GLES1());
    counter.Install();
    SetCombinerCachingActive(true);
    Device().SetTextureCombiners(combiners, &sheet);
    EXPECT_EQ(0, counter.GetTotal()) << counter.Describe();
    // Another sheet, or the cache invalidated, applies again (the constant colour is sent each time).
    PropertySheet other;
    // Both sheets are empty, so the match is made on which sheet is passed and not on its
    // contents. Each real application sends the constant colour once, which makes the TexEnvfv
    // count a count of applications: 1, still 1, then 2 and 3.
    Device().SetTextureCombiners(combiners, &other);
    EXPECT_EQ(1, counter.GetCount(kGles1Func_TexEnvfv));
    Device().SetTextureCombiners(combiners, &other);
    EXPECT_EQ(1, counter.GetCount(kGles1Func_TexEnvfv));
    Device().InvalidateCombinerCache();
    Device().SetTextureCombiners(combiners, &other);
    EXPECT_EQ(2, counter.GetCount(kGles1Func_TexEnvfv));
    // Outside the vertex-lit loop every call applies.
    SetCombinerCachingActive(false);
    Device().SetTextureCombiners(combiners, &other);
    EXPECT_EQ(3, counter.GetCount(kGles1Func_TexEnvfv));
    Device().DeleteTextureCombiners(combiners);
}

TEST_F(GfxDeviceGLESTest, LightsMaterialAndColourMaterial)
{
    const Gles1Api& gl = GLES1();
    Device().SetFFLighting(true, false, kColorMatDisabled);
    const float ambient[4] = {0.1f, 0.1f, 0.1f, 1};
    Device().SetAmbient(ambient);
    // The ambient alpha is 0.3 and the diffuse alpha 1. The lit pixel is expected to have alpha
    // 255, since fixed-function lighting takes its alpha from the diffuse material.
    const float matAmbient[4] = {1, 1, 1, 0.3f}, matDiffuse[4] = {0.5f, 1, 0.25f, 1}, black[4] = {0, 0, 0, 0};
    Device().SetMaterial(matAmbient, matDiffuse, black, black, 0);
    GfxVertexLight light;
    light.type = kGfxLightDirectional;
    light.position[0] = 0;
    light.position[1] = 0;
    light.position[2] = -1; // shining into the screen, onto the quad's normal (0, 0, 1)
    light.color[0] = light.color[1] = light.color[2] = 0.8f;
    light.color[3] = 1;
    Device().SetLight(0, light);
    // Leaves light 0 as the only contribution. It meets the normal head on, so n . l is 1 and red
    // is 0.1 + 0.8 x 0.5 = 0.5.
    Device().DisableLights(1);
    ClearTo(0, 0, 0, 0);
    DrawQuad(0, 1, 1, 1, 1);
    // ambient x material ambient + light x material diffuse x (n . l)
    ExpectPixel(8, 8, {ToByte(0.1f + 0.8f * 0.5f), ToByte(0.1f + 0.8f), ToByte(0.1f + 0.8f * 0.25f), 255});
    // Spot 60 degrees: cutoff 30, exponent 12. A point light: cutoff 180 and the quadratic attenuation.
    light.type = 2;
    light.spotAngle = 60;
    light.quadAtten = 0.25f;
    Device().SetLight(1, light);
    float value = 0;
    gl.GetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &value);
    EXPECT_FLOAT_EQ(30, value);
    gl.GetLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, &value);
    EXPECT_FLOAT_EQ(12, value);
    gl.GetLightfv(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, &value);
    EXPECT_FLOAT_EQ(0.25f, value);
    // The type stays 2: the spot angle alone separates the two kinds. An angle of 60 is halved to
    // a cutoff of 30, while 0 gives 180, which GL treats as no cone.
    light.spotAngle = 0;
    Device().SetLight(1, light);
    gl.GetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &value);
    EXPECT_FLOAT_EQ(180, value);
    // A point light one unit in front of the quad's centre: lit per vertex, each corner sees it at 1/sqrt(3).
    Device().DisableLights(0);
    EXPECT_FALSE(gl.IsEnabled(GL_LIGHT0));
    GfxVertexLight point;
    point.type = 2;
    point.position[2] = 1;
    point.color[0] = point.color[1] = point.color[2] = point.color[3] = 1;
    Device().SetLight(0, point);
    ClearTo(0, 0, 0, 0);
    DrawQuad(0, 1, 1, 1, 1);
    // From the corner (1, 1, 0) the light at (0, 0, 1) is sqrt(3) away and n . l is 1 / sqrt(3),
    // about 0.577. All four corners get the same value, so interpolation carries it unchanged to
    // the centre, where a per-pixel light would give 1.
    const float cosine = 1.0f / std::sqrt(3.0f);
    ExpectPixel(8, 8,
                {ToByte(0.1f + 0.5f * cosine), ToByte(0.1f + cosine), ToByte(0.1f + 0.25f * cosine), 255});

    // Colour material: ambient and diffuse follow the vertex colour.
    Device().DisableLights(0);
    // The light object was reused for the spot, so its type, angle and attenuation are put back.
    // Its position and colour still hold the directional values.
    light.type = kGfxLightDirectional;
    light.spotAngle = 0;
    light.quadAtten = 0;
    Device().SetLight(0, light);
    {
        ScopedLogCapture log;
        Device().SetFFLighting(true, false, kColorMatEmission);
        EXPECT_TRUE(log.Contains("only AmbientAndDiffuse is supported by OpenGLES"));
    }
    Device().SetFFLighting(true, false, kColorMatAmbientAndDiffuse);
    ClearTo(0, 0, 0, 0);
    DrawQuad(0, 0.5f, 0.25f, 1, 1);
    // The vertex colour replaces both material colours set earlier: red is 0.1 x 0.5 + 0.8 x 0.5 =
    // 0.45, where the old material would give 0.5.
    ExpectPixel(
        8, 8,
        {ToByte(0.1f * 0.5f + 0.8f * 0.5f), ToByte(0.1f * 0.25f + 0.8f * 0.25f), ToByte(0.1f + 0.8f), 255});
}

TEST_F(GfxDeviceGLESTest, FogPerModeAtAKnownDepth)
{
    // Eye distance 2: the quad at z = -2 in view space under an orthographic projection that keeps it.
    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10);
    Device().SetProjectionMatrix(projection);
    const float fogColor[4] = {0, 0, 1, 1};
    struct Case
    {
        int mode;
        // f is the share of the quad's own colour that remains. Linear fog gives (4 - 2) / (4 - 0)
        // = 0.5. Density times distance is 1 in both exponential modes, so each expects exp(-1),
        // about 0.37.
        float start, end, density, f;
    } cases[] = {
        {kFogLinear, 0, 4, 0, 0.5f},
        {kFogExp, 0, 0, 0.5f, std::exp(-0.5f * 2)},
        {kFogExp2, 0, 0, 0.5f, std::exp(-(0.5f * 2) * (0.5f * 2))},
    };
    for (const Case& c : cases)
    {
        GfxFogParams fog;
        fog.mode = c.mode;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = c.density;
        std::copy(fogColor, fogColor + 4, fog.color);
        Device().EnableFog(fog);
        ClearTo(0, 0, 0, 0);
        DrawQuad(-2, 1, 0, 0, 1);
        SCOPED_TRACE(c.mode);
        // Red is what is left of the quad and blue is the fog colour mixed in. Fog does not alter
        // alpha, so it stays 255.
        ExpectPixel(8, 8, {ToByte(c.f), 0, ToByte(1 - c.f), 255});
    }
    Device().DisableFog();
    EXPECT_FALSE(GLES1().IsEnabled(GL_FOG));
    ClearTo(0, 0, 0, 0);
    DrawQuad(-2, 1, 0, 0, 1);
    ExpectPixel(8, 8, {255, 0, 0, 255});
}

TEST_F(GfxDeviceGLESTest, TextureMatricesForGeneratedCoordinates)
{
    const Gles1Api& gl = GLES1();
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    view.Get(0, 0) = 2; // a scaled view: the sphere map divides the scale out
    Device().SetViewMatrix(view.GetPtr());
    Device().SetTexture(0, 7, kTexDim2D);
    Matrix4x4f unit;
    unit.SetTranslate(Vector3f(0.25f, 0, 0));
    // Reads the matrix back from GL itself. The query returns the matrix of the active unit, so
    // unit 0 is selected first.
    auto textureMatrix = [&gl]()
    {
        Matrix4x4f m;
        gl.ActiveTexture(GL_TEXTURE0);
        gl.GetFloatv(GL_TEXTURE_MATRIX, m.GetPtr());
        return m;
    };
    Device().SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, false, unit.GetPtr());
    EXPECT_TRUE(Device().IsNormalRequiredForTexGen(0));
    EXPECT_FALSE(Device().IsPositionRequiredForAnyTexGen());
    // The matrix is read only after this call, which brings GL up to date with the texture
    // transform before a draw.
    Device().PrepareDrawCall();
    Matrix4x4f sphere = textureMatrix();
    // unit x scale-bias(0.5 / 2) x view without translation: x scales by 2 x 0.25, plus 0.5 + 0.25.
    EXPECT_NEAR(0.5f, sphere.Get(0, 0), 1e-5f);
    EXPECT_NEAR(0.25f, sphere.Get(1, 1), 1e-5f);
    EXPECT_NEAR(0.0f, sphere.Get(2, 2), 1e-5f);
    EXPECT_NEAR(0.75f, sphere.Get(0, 3), 1e-5f);
    // The view's y translation of 2 must not appear here: with it the offset would be 0.5 + 0.25 x
    // 2 = 1.
    EXPECT_NEAR(0.5f, sphere.Get(1, 3), 1e-5f);

    Device().SetTextureTransform(0, kTexDim2D, kTexGenEyeLinear, false, unit.GetPtr());
    EXPECT_TRUE(Device().IsPositionRequiredForTexGen(0));
    Device().PrepareDrawCall();
    Matrix4x4f expected;
    // Eye-linear coordinates keep the view translation, unlike the sphere map: the x offset is 1 +
    // 0.25 = 1.25.
    MultiplyMatrices4x4(&unit, &view, &expected);
    const Matrix4x4f eye = textureMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i], eye[i], 1e-5f) << i;

    {
        ScopedLogCapture log;
        Device().SetTextureTransform(0, kTexDim2D, kTexGenCubeReflect, true, nullptr);
        // The unsupported mode is logged and an identity matrix is loaded, so the eye-linear
        // matrix from before does not linger.
        Device().PrepareDrawCall();
        EXPECT_TRUE(log.Contains("TexGen cube modes are not supported by OpenGLES!"));
        const Matrix4x4f identity = textureMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(Matrix4x4f::identity[i], identity[i]);
    }
    // An identity already loaded is not loaded again.
    Device().SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, nullptr);
    Device().PrepareDrawCall();
    Gles1CallCounter counter(GLES1());
    counter.Install();
    Device().PrepareDrawCall();
    EXPECT_EQ(0, counter.GetCount(kGles1Func_LoadIdentity) + counter.GetCount(kGles1Func_LoadMatrixf));
}

TEST_F(GfxDeviceGLESTest, ImmediateModeFlushesAt252Vertices)
{
    ClearTo(0, 0, 0, 0);
    Device().GetFrameStats().ResetFrame();
    Device().ImmediateBegin(kPrimitiveQuads);
    // Set once for all 300 vertices, so the colour has to survive the flush in the middle of the
    // batch.
    Device().ImmediateColor(0, 1, 0, 1);
    for (int q = 0; q < 75; ++q)
    {
        Device().ImmediateVertex(-1, -1, 0);
        Device().ImmediateVertex(1, -1, 0);
        Device().ImmediateVertex(1, 1, 0);
        Device().ImmediateVertex(-1, 1, 0);
    }
    Device().ImmediateEnd();
    const GfxDeviceStats& stats = Device().GetFrameStats();
    // 75 quads make 300 vertices. The first draw takes 252 of them, or 63 whole quads and 126
    // triangles, and ImmediateEnd draws the other 48, or 12 quads and 24 triangles. A limit that
    // is a multiple of 4 never splits a quad.
    EXPECT_EQ(2, stats.drawCalls);
    EXPECT_EQ(300, stats.vertices);
    EXPECT_EQ(126 + 24, stats.primitives);
    ExpectPixel(8, 8, {0, 255, 0, 255});
    ScopedLogCapture log;
    Device().ImmediateTexCoord(8, 1, 1, 0);
    EXPECT_TRUE(log.Contains("Invalid unit for texcoord"));
}

TEST_F(GfxDeviceGLESTest, DepthOnlyClearLeavesTheColourMask)
{
    SetBlend(kBlendOne, kBlendZero, kFuncDisabled, 0, 8); // red only
    Gles1CallCounter counter(GLES1());
    counter.Install();
    const float color[4] = {0, 0, 0, 0};
    Device().Clear(kGfxClearDepth, color, 1.0f, 0);
    EXPECT_EQ(0, counter.GetCount(kGles1Func_ColorMask));
    // GL applies the colour mask to colour clears, so the red-only mask has to be opened before
    // this one. The counter is not reset between the clears, so the total of 1 belongs to the
    // colour clear.
    Device().Clear(kGfxClearColor, color, 1.0f, 0);
    EXPECT_EQ(1, counter.GetCount(kGles1Func_ColorMask));
}

TEST_F(GfxDeviceGLESTest, ShadersAndCubeUploadsAreRefusedWithTheirLines)
{
    ScopedLogCapture log;
    // Null pixels are enough, because the upload is refused with a log line.
    Device().UploadTextureCube(1, nullptr, 0, 0, 4, 4, 1);
    Device().UploadTexture3D(1, nullptr, 0, 4, 4, 4, 4, 1);
    EXPECT_TRUE(log.Contains("Cube textures are not supported by OpenGLES!"));
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
    EXPECT_FALSE(Device().IsShaderActive(kShaderVertex));
    EXPECT_EQ(kGfxRendererOpenGLES, Device().GetRenderer());
    EXPECT_EQ(6, GetGraphicsCaps().shaderCaps);
    EXPECT_EQ(8, GetGraphicsCaps().maxLights);
    EXPECT_FALSE(GetGraphicsCaps().hasCubeMaps);
}
} // namespace
