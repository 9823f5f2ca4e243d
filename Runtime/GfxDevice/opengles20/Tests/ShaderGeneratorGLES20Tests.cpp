/*
 * Tests the generator that turns a fixed-function key into vertex and fragment shader text. Some
 * tests look for exact pieces of the text, others compile the programs or compare their cached
 * shader objects, and the last ones draw through the device and read a pixel back. The helpers at
 * the top pack combiner words by hand and supply the table of keys that the compile test walks.
 * Text checks depend on the generator's exact spacing, so a formatting change there needs a change
 * here.
 */
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

namespace
{
// A combiner word: two-argument operation, or (three > 0) a three-argument function 0 lerp, 1 mad, 3 msub.
uint32_t Word(int op, int srcA, int opA, int srcB, int opB, int scale = 1)
{
    // The fields are not masked, so a value too large for its field would spill into the next one.
    // Modulating the texture by the previous colour, Word(1, kTex, kColor, kPrev, kColor), packs
    // to 0x01010100: scale 1, source A 1, operation 1, and zeros for the rest.
    return uint32_t(scale) << 24 | uint32_t(opA) << 18 | uint32_t(srcA) << 16 | uint32_t(op) << 8 |
           uint32_t(opB) << 2 | uint32_t(srcB);
}
// Bit 15 marks the three-argument form; the function sits in bits 13 and 14 and the third argument
// in bits 8 and up, where the two-argument form keeps its operation. The scale is fixed at 1.
// Word3(1, kTex, kColor, kPrev, kColor, kConst, kAlpha) packs to 0x0101A600.
uint32_t Word3(int function, int srcA, int opA, int srcB, int opB, int srcC, int opC)
{
    return 1u << 24 | uint32_t(opA) << 18 | uint32_t(srcA) << 16 | 0x8000u | uint32_t(function) << 13 |
           uint32_t(opC) << 10 | uint32_t(srcC) << 8 | uint32_t(opB) << 2 | uint32_t(srcB);
}
// Two sets of values share this enum: the first four are sources and the last three are operands.
// They overlap, kPrev and kColor both being 0, so the argument position in Word decides the
// meaning and the compiler does not catch a swap.
enum
{
    kPrev = 0,
    kTex = 1,
    kConst = 2,
    kPrimary = 3,
    kColor = 0,
    kAlpha = 1,
    kOneMinusColor = 2,
};

// Clamping comes first because formulas can leave the 0 to 1 range: 0.4 - 1.0 = -0.6 becomes 0,
// while 0.4 becomes 102.
int GeneratorByte(float v)
{
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The name is kept as a bare pointer, so it has to be a string literal or something else that
// outlives the table.
struct KeyCase
{
    const char* name;
    FixedFunctionStateGLES20 key;
};

std::vector<KeyCase> KeyTable()
{
    std::vector<KeyCase> cases;
    // Each case starts from a default key and sets just the fields it is about, so a field added
    // to the key later keeps its default in all the others.
    auto add = [&cases](const char* name, auto fill)
    {
        FixedFunctionStateGLES20 key;
        fill(key);
        cases.push_back({name, key});
    };
    add("plain", [](FixedFunctionStateGLES20&) {});
    add("uniform colour", [](FixedFunctionStateGLES20& k) { k.useUniformColor = true; });
    add("lit without lights", [](FixedFunctionStateGLES20& k) { k.lightingOn = true; });
    add("directional lights",
        [](FixedFunctionStateGLES20& k)
        {
            k.lightingOn = true;
            k.lightCount = 3;
            k.onlyDirectionalLights = true;
        });
    add("point lights, no specular, colour material",
        [](FixedFunctionStateGLES20& k)
        {
            k.lightingOn = true;
            k.lightCount = 4;
            k.specularOn = false;
            k.ambientAndDiffuseFromVertexColor = true;
        });
    add("emission from vertex colour",
        [](FixedFunctionStateGLES20& k)
        {
            k.lightingOn = true;
            k.lightCount = 1;
            k.onlyDirectionalLights = true;
            k.emissionFromVertexColor = true;
        });
    for (int fog = 1; fog <= 3; ++fog)
        add(fog == 1   ? "fog linear"
            : fog == 2 ? "fog exp"
                       : "fog exp2",
            [fog](FixedFunctionStateGLES20& k) { k.fogMode = int8_t(fog); });
    // These eight keys share one name; a failing one is recognised by the shader text printed with
    // the failure.
    for (int func = 1; func <= 8; ++func)
        add("alpha test", [func](FixedFunctionStateGLES20& k) { k.alphaTestFunction = int8_t(func); });
    add("projective texgen",
        [](FixedFunctionStateGLES20& k)
        {
            k.textureStageCount = 1;
            k.texGenMode[0] = 2;
            k.colorCombiner[0] = Word(1, kTex, kColor, kPrev, kColor);
            k.alphaCombiner[0] = Word(0, kTex, kAlpha, kPrev, kAlpha);
        });
    add("two cube reflections",
        [](FixedFunctionStateGLES20& k)
        {
            k.textureStageCount = 2;
            for (int i = 0; i < 2; ++i)
            {
                k.isCubeTexture[i] = true;
                k.texGenMode[i] = 4;
                k.colorCombiner[i] = Word(1, kTex, kColor, kPrev, kColor);
                k.alphaCombiner[i] = Word(1, kTex, kAlpha, kPrev, kAlpha);
            }
        });
    add("eight stages, every operation",
        [](FixedFunctionStateGLES20& k)
        {
            // Combines all eight stages with fog, an alpha test and a texgen stage in one key, so
            // features that pass alone are also compiled together. The words cover two-argument
            // operations, scales of 2 and 4, and two of the three-argument functions.
            k.textureStageCount = 8;
            const uint32_t words[8] = {Word(0, kTex, kColor, kPrev, kColor),
                                       Word(2, kPrimary, kOneMinusColor, kConst, 3),
                                       Word(3, kPrev, kColor, kTex, kAlpha, 2),
                                       Word(4, kPrev, kColor, kConst, kColor, 4),
                                       Word(6, kTex, kColor, kPrev, kColor),
                                       Word(7, kTex, kColor, kPrev, kColor),
                                       Word3(1, kTex, kColor, kPrev, kColor, kConst, kAlpha),
                                       Word3(3, kTex, kColor, kPrev, kColor, kPrimary, kAlpha)};
            for (int i = 0; i < 8; ++i)
            {
                k.colorCombiner[i] = words[i];
                // Even stages use one word for colour and alpha, odd stages get a separate alpha
                // word, so a key has both equal and differing pairs. Stage 4 thereby also carries
                // the dot product as its alpha word.
                k.alphaCombiner[i] = i % 2 ? Word(0, kTex, kAlpha, kPrev, kAlpha) : words[i];
            }
            k.texGenMode[3] = 2;
            k.fogMode = 2;
            k.alphaTestFunction = 5;
        });
    return cases;
}
} // namespace

using FixedFunctionGenerator = GlesDeviceFixture;

TEST_F(FixedFunctionGenerator, EveryKeyCompilesLinksAndValidatesAsGlslES100)
{
    for (const KeyCase& c : KeyTable())
    {
        SCOPED_TRACE(c.name);
        const std::string vertex = BuildVertexShaderSourceGLES20(c.key);
        const std::string fragment = BuildFragmentShaderSourceGLES20(c.key);
        // The standalone validator is asked as well as the driver, since a driver may accept text
        // that strict GLSL ES 1.00 does not allow.
        EXPECT_EQ("", ValidateGlslES100(vertex, "vert")) << vertex;
        EXPECT_EQ("", ValidateGlslES100(fragment, "frag")) << fragment;
        // The capture starts before the program is requested, so that a compile or link error is
        // available for the failure message.
        ScopedLogCapture log;
        FixedFunctionProgramGLES20* program = GetFixedFunctionProgramGLES20(c.key);
        ASSERT_TRUE(program);
        EXPECT_NE(0u, program->program) << log.Console();
        // GL reports -1 for a uniform that is not active, so a location of 0 or more means the
        // matrix was found and is used.
        EXPECT_GE(program->params.GetBuiltinMatrixParams()[0].location, 0) << "the MVP matrix is known";
    }
}

TEST_F(FixedFunctionGenerator, TheSimplestKeyWritesTheVertexColourThrough)
{
    const FixedFunctionStateGLES20 key;
    const std::string vertex = BuildVertexShaderSourceGLES20(key);
    EXPECT_NE(std::string::npos, vertex.find("    gl_Position = glstate_matrix_mvp * _glesVertex;\n"));
    EXPECT_NE(std::string::npos, vertex.find("    v_color = vertexColor;\n"));
    // Work that no key field asks for must not be in the text: there is no eye-space position
    // without lighting and no discard without an alpha test.
    EXPECT_EQ(std::string::npos, vertex.find("eyePosition"));
    const std::string fragment = BuildFragmentShaderSourceGLES20(key);
    EXPECT_NE(std::string::npos, fragment.find("    gl_FragColor = color;\n"));
    EXPECT_EQ(std::string::npos, fragment.find("discard"));
}

TEST_F(FixedFunctionGenerator, LightBlocksFollowTheLightKinds)
{
    FixedFunctionStateGLES20 key;
    key.lightingOn = true;
    key.lightCount = 2;
    key.onlyDirectionalLights = true;
    std::string text = BuildVertexShaderSourceGLES20(key);
    EXPECT_NE(std::string::npos, text.find("computeDirLight(light1"));
    // Lights are numbered from 0, so two lights are light0 and light1, and a light2 would be one
    // too many.
    EXPECT_EQ(std::string::npos, text.find("LightSourceParameters light2;"));
    // The two spaces match the generator's output. With other spacing this negative check would
    // pass whatever the text holds.
    EXPECT_EQ(std::string::npos, text.find("eyePosition  ="));
    key.onlyDirectionalLights = false;
    key.lightCount = 4;
    text = BuildVertexShaderSourceGLES20(key);
    EXPECT_NE(std::string::npos, text.find("computeSpotLight(light3, eyePosition"));
    EXPECT_NE(std::string::npos,
              text.find("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"));
    // Lighting stays on with no lights: nothing needs the normal any more, but the ambient term
    // must still be there.
    key.lightCount = 0;
    text = BuildVertexShaderSourceGLES20(key);
    EXPECT_EQ(std::string::npos, text.find("_glesNormalMatrix"));
    EXPECT_NE(std::string::npos, text.find("_glesLightModel.ambient.rgb"));
}

TEST_F(FixedFunctionGenerator, TheDeviceRoundsPointLightsUpToFourAndCountsDirectionalOnes)
{
    GfxVertexLight light;
    Device().SetFFLighting(true, false, 0);
    for (int kind : {1, 2})
    {
        light.type = kind;
        for (int i = 0; i < 3; ++i)
            Device().SetLight(i, light);
        // Lights 0 to 2 were just set; this turns off those from index 3 on, so nothing set
        // earlier can add to the count.
        Device().DisableLights(3);
        FixedFunctionStateGLES20 key;
        Device().BuildFixedFunctionKey(key);
        // Three directional lights are counted as they are, while three lights of the other kind
        // are rounded up to four. Rounding keeps the number of different keys, and so of programs,
        // lower.
        EXPECT_EQ(kind == 1 ? 3 : 4, key.lightCount);
        EXPECT_EQ(kind == 1, key.onlyDirectionalLights);
    }
    ScopedLogCapture log;
    // Mode 3 is not a known colour material mode. It is logged, and the key is then built as if no
    // material colour came from the vertices.
    Device().SetFFLighting(true, false, 3);
    FixedFunctionStateGLES20 key;
    Device().BuildFixedFunctionKey(key);
    EXPECT_TRUE(log.Contains("Unsupported color material mode"));
    EXPECT_FALSE(key.ambientAndDiffuseFromVertexColor || key.emissionFromVertexColor);
}

TEST_F(FixedFunctionGenerator, KeysDifferingOnlyInACombinerShareTheVertexShader)
{
    FixedFunctionStateGLES20 a;
    a.textureStageCount = 1;
    a.colorCombiner[0] = Word(1, kTex, kColor, kPrev, kColor);
    FixedFunctionStateGLES20 b = a;
    b.colorCombiner[0] = Word(2, kTex, kColor, kPrev, kColor);
    const FixedFunctionProgramGLES20* pa = GetFixedFunctionProgramGLES20(a);
    const FixedFunctionProgramGLES20* pb = GetFixedFunctionProgramGLES20(b);
    EXPECT_NE(pa, pb);
    // Combiner words affect only the fragment text, so both programs can link the same vertex
    // shader object.
    EXPECT_EQ(pa->vertexShader, pb->vertexShader);
    EXPECT_NE(pa->fragmentShader, pb->fragmentShader);
    // Asking again with an equal key returns the cached program, also after another key was added
    // in between.
    EXPECT_EQ(pa, GetFixedFunctionProgramGLES20(a));
}

TEST_F(FixedFunctionGenerator, UnsupportedCombinerPartsStayValidText)
{
    ScopedLogCapture log;
    std::string line;
    // The last argument selects what is written: 1 the rgb part, 0 the whole colour, 2 alpha
    // alone. An unknown operation writes white, so the shader still compiles.
    AddCombinerCodeGLES20(line, 0, Word(12, kTex, kColor, kPrev, kColor), 1);
    EXPECT_EQ("        color.rgb = vec3(1.0);\n", line);
    EXPECT_TRUE(log.Contains("Error: Unsupported combiner operation 12"));
    // The generator appends to the string, so it is emptied before each new case.
    line.clear();
    // Function 2 is not supported; it is logged and written as a lerp, which is mix in GLSL.
    AddCombinerCodeGLES20(line, 0, Word3(2, kTex, kColor, kPrev, kColor, kConst, kAlpha), 0);
    EXPECT_TRUE(log.Contains("Combiner function not supported by OpenGLES, defaulting to LERP!"));
    EXPECT_EQ(0u, line.find("        color = mix("));
    line.clear();
    AddCombinerCodeGLES20(line, 0, Word(6, kTex, kColor, kPrev, kColor), 2);
    EXPECT_EQ("", line) << "a dot product alpha word writes nothing";
}

// Each combiner operation drawn: texture T, constant K and vertex colour P give the formula's colour.
TEST_F(FixedFunctionGenerator, CombinerOperationsDrawTheirFormulas)
{
    const float T[4] = {0.8f, 0.6f, 0.4f, 1.0f}, K[4] = {0.5f, 0.25f, 1.0f, 0.5f},
                P[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    // The texel bytes are 204, 153, 102 and 255. These values times 255 are whole numbers, so
    // storing the texture as bytes adds no error.
    const uint8_t texel[4] = {uint8_t(GeneratorByte(T[0])), uint8_t(GeneratorByte(T[1])), uint8_t(GeneratorByte(T[2])), 255};
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, texel, 4, 1, 1, 4, 1, 0, 0);
    Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    struct Case
    {
        const char* name;
        uint32_t word;
        float rgb[3];
    };
    // With a single stage, the previous colour is the vertex colour P. The dot product expands its
    // inputs from 0..1 to -1..1: for T with itself it is 4 * (0.3 * 0.3 + 0.1 * 0.1 + 0.1 * 0.1) =
    // 0.44 in each channel. Results below 0 or above 1 are listed unclamped, because GeneratorByte
    // clamps them.
    const Case cases[] = {
        {"replace constant", Word(0, kConst, kColor, kPrev, kColor), {K[0], K[1], K[2]}},
        {"modulate", Word(1, kTex, kColor, kConst, kColor), {T[0] * K[0], T[1] * K[1], T[2] * K[2]}},
        {"modulate one minus",
         Word(1, kTex, kColor, kConst, kOneMinusColor),
         {T[0] * (1 - K[0]), T[1] * (1 - K[1]), T[2] * (1 - K[2])}},
        {"modulate times 2",
         Word(1, kTex, kColor, kConst, kColor, 2),
         {2 * T[0] * K[0], 2 * T[1] * K[1], 2 * T[2] * K[2]}},
        {"add", Word(2, kTex, kColor, kPrimary, kColor), {T[0] + P[0], T[1] + P[1], T[2] + P[2]}},
        {"add signed",
         Word(3, kTex, kColor, kPrimary, kColor),
         {T[0] + P[0] - 0.5f, T[1] + P[1] - 0.5f, T[2] + P[2] - 0.5f}},
        {"subtract", Word(4, kTex, kColor, kConst, kColor), {T[0] - K[0], T[1] - K[1], T[2] - K[2]}},
        {"previous alpha", Word(1, kTex, kColor, kPrev, kAlpha), {T[0] * P[3], T[1] * P[3], T[2] * P[3]}},
        {"lerp by constant alpha",
         Word3(0, kTex, kColor, kPrimary, kColor, kConst, kAlpha),
         {T[0] * K[3] + P[0] * (1 - K[3]), T[1] * K[3] + P[1] * (1 - K[3]), T[2] * K[3] + P[2] * (1 - K[3])}},
        {"multiply-add",
         Word3(1, kTex, kColor, kPrimary, kColor, kConst, kAlpha),
         {T[0] * K[3] + P[0], T[1] * K[3] + P[1], T[2] * K[3] + P[2]}},
        {"multiply-subtract",
         Word3(3, kTex, kColor, kPrimary, kColor, kConst, kAlpha),
         {T[0] * K[3] - P[0], T[1] * K[3] - P[1], T[2] * K[3] - P[2]}},
        {"dot3", Word(6, kTex, kColor, kTex, kColor), {0.44f, 0.44f, 0.44f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PassTextureStage stage;
        stage.colorCombiner = c.word;
        // Alpha is taken from the texture, where it is 1, so each case expects 255 whatever its
        // colour word does.
        stage.alphaCombiner = Word(0, kTex, kAlpha, kPrev, kAlpha);
        stage.constantColor = VectorOrProperty(K[0], K[1], K[2], K[3]);
        TextureCombinersHandle combiners = Device().CreateTextureCombiners(1, &stage, nullptr, false);
        ClearTo(0, 0, 0, 0);
        Device().SetTextureCombiners(combiners, nullptr);
        Device().SetTexture(0, texture, kTexDim2D);
        Device().ImmediateBegin(kPrimitiveQuads);
        Device().ImmediateColor(P[0], P[1], P[2], P[3]);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& v : corners)
        {
            // Every corner samples the centre of the one-texel texture, so the whole quad has a
            // single colour.
            Device().ImmediateTexCoord(0, 0.5f, 0.5f, 0);
            Device().ImmediateVertex(v[0], v[1], 0);
        }
        Device().ImmediateEnd();
        ExpectPixel(8, 8, {GeneratorByte(c.rgb[0]), GeneratorByte(c.rgb[1]), GeneratorByte(c.rgb[2]), 255}, 3);
        // The handle is local to the loop and not known to the fixture's teardown, so it is
        // deleted here for each case.
        Device().DeleteTextureCombiners(combiners);
    }
}

TEST_F(FixedFunctionGenerator, ADirectionalLightLightsTheMaterial)
{
    const float diffuse[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 0}, ambient[4] = {0.1f, 0.1f, 0.1f, 1};
    Device().SetFFLighting(true, false, 0);
    Device().SetMaterial(ambient, diffuse, none, none, 0);
    Device().SetAmbient(ambient);
    GfxVertexLight light;
    light.type = kGfxLightDirectional;
    light.position[0] = 0;
    light.position[1] = 0;
    light.position[2] = -1; // towards the viewer's back: the quad faces it
    // The channels differ so that a swap or a missing clamp shows: red reaches 0.01 + 1.0 = 1.01
    // and clamps to 255, green 0.51 gives 130 and blue 0.26 gives 66.
    light.color[0] = 1.0f;
    light.color[1] = 0.5f;
    light.color[2] = 0.25f;
    light.color[3] = 1.0f;
    Device().SetLight(0, light);
    // Only light 0 may contribute, so everything from index 1 on is turned off.
    Device().DisableLights(1);
    ClearTo(0, 0, 0, 0);
    Device().ImmediateBegin(kPrimitiveQuads);
    // Immediate mode keeps the current normal, so setting it once covers all four corners. It is
    // opposite to the light's direction, which makes N.L equal to 1.
    Device().ImmediateNormal(0, 0, 1);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& v : corners)
        Device().ImmediateVertex(v[0], v[1], 0);
    Device().ImmediateEnd();
    // emission 0 + ambient 0.1 x 0.1 + N.L 1 x diffuse x light colour
    ExpectPixel(8, 8, {GeneratorByte(0.01f + 1.0f), GeneratorByte(0.01f + 0.5f), GeneratorByte(0.01f + 0.25f), 255});
}
