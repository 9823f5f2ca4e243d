/*
 * Checks how a "!!GLES" text becomes a GL program: splitting it into stage blocks, binding
 * attributes and samplers, patching in fog and precision, and applying renderer properties. Most
 * tests edit one shared program text, build a ProgramVariant from it and then look at the
 * channels, the parameters, the log or a drawn pixel. Tests that set a variant on the device unset
 * it before the variant is destroyed, and the one that changes the global caps puts the value
 * back.
 */
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <memory>

namespace
{
// Every declared attribute, uniform and sampler is used, because a GLSL linker may drop unused
// ones and the binding checks would then fail. The weight of 0.001 keeps these extra terms from
// visibly changing the vertex colour. Tests edit this text by exact substring, so a changed line
// here must be changed in their Replace calls too.
const char kProgram[] =
    "!!GLES\n"
    "varying lowp vec4 v;\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesColor;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "attribute vec4 _glesMultiTexCoord1;\n"
    "attribute vec4 _glesTANGENT;\n"
    "#define TINT_INDEX int(_glesColor.x * 2.0)\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform vec4 _Tint[3];\n"
    "#ifdef SOMETHING\n"
    "#endif\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  v = _glesColor + 0.001 * (_Tint[TINT_INDEX] + _glesTANGENT + _glesMultiTexCoord0 + "
    "_glesMultiTexCoord1);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform samplerCube _Cube;\n"
    "void main() {\n"
    "  gl_FragColor = v + 0.001 * (texture2D(_MainTex, v.xy) + textureCube(_Cube, v.xyz));\n"
    "}\n"
    "#endif\n";

// Replaces the first match only. A pattern that is not found leaves the text as it was, without
// any failure.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const GpuProgramParameters::TextureParameter* FindTexture(GpuProgramParameters& params, const char* name)
{
    for (const auto& t : params.GetTextureParams())
        if (t.m_Name == GetShaderPropertyID(name))
            return &t;
    return nullptr;
}
} // namespace

class GlslProgram : public GlesDeviceFixture
{
protected:
    // The collected errors go away with the local, so tests judge a failed build by IsSupported
    // and the captured log.
    std::unique_ptr<ProgramVariant> Make(const std::string& text)
    {
        ShaderErrors errors;
        return std::make_unique<ProgramVariant>(text, errors);
    }
    // The cast is unchecked: use it only for variants whose text yields a GLSL program.
    GlslGpuProgramGLES20* Glsl(ProgramVariant& v)
    {
        return static_cast<GlslGpuProgramGLES20*>(v.GetGpuProgram());
    }
};

TEST_F(GlslProgram, SplitsTheTextIntoItsBlocks)
{
    std::string rest;
    // Without such a block the result is empty and the whole text is left over.
    EXPECT_EQ("", ExtractShaderBlockGLES20("VERTEX", "common text\n", rest));
    EXPECT_EQ("common text\n", rest);
    // The inner #ifdef X has its own #endif, so directives must be counted; stopping at the first
    // #endif would end the block after "b". The directive lines of the block go to neither result,
    // except for the newline after the opening one.
    const std::string block = ExtractShaderBlockGLES20(
        "VERTEX", "head\n#ifdef VERTEX\na\n#ifdef X\nb\n#endif\nc\n#endif\ntail\n", rest);
    EXPECT_EQ("\na\n#ifdef X\nb\n#endif\nc\n", block);
    EXPECT_EQ("head\ntail\n", rest);
}

TEST_F(GlslProgram, BindsAttributesTheTangentArraysAndSamplers)
{
    std::unique_ptr<ProgramVariant> variant = Make(kProgram);
    GlslGpuProgramGLES20* program = Glsl(*variant);
    ASSERT_TRUE(program);
    EXPECT_EQ(int(kGpuProgramKindGLSL), program->GetProgramKind());
    ASSERT_TRUE(program->IsSupported());
    const ChannelAssigns& channels = variant->GetChannels();
    EXPECT_EQ(kShaderChannelVertex, channels.GetSourceForTarget(kVertexCompVertex));
    EXPECT_EQ(kShaderChannelColor, channels.GetSourceForTarget(kVertexCompColor));
    EXPECT_EQ(kShaderChannelTexCoord0, channels.GetSourceForTarget(5));
    EXPECT_EQ(kShaderChannelTexCoord1, channels.GetSourceForTarget(6));
    // The first texture-coordinate input no channel feeds is 7: location 5.
    EXPECT_EQ(kShaderChannelTangent, channels.GetSourceForTarget(7));
    EXPECT_EQ(5, GLES().GetAttribLocation(program->GetGLProgram(0), "_glesTANGENT"));
    GpuProgramParameters& params = variant->GetParams(0);
    // An array uniform is exposed as one vector parameter per element, named by appending the
    // index.
    for (const char* name : {"_Tint0", "_Tint1", "_Tint2"})
        EXPECT_TRUE(params.FindVectorParam(GetShaderPropertyID(name))) << name;
    EXPECT_GE(params.GetBuiltinMatrixParams()[0].location, 0);
    const auto* mainTex = FindTexture(params, "_MainTex");
    const auto* cube = FindTexture(params, "_Cube");
    ASSERT_TRUE(mainTex && cube);
    EXPECT_EQ(int(kTexDim2D), mainTex->m_Dim);
    EXPECT_EQ(int(kTexDimCUBE), cube->m_Dim);
    // GL does not let samplers of different types use the same texture unit in a draw, so the
    // indices have to differ.
    EXPECT_NE(mainTex->m_Index, cube->m_Index);

    // "TANGENT" named once binds no tangent.
    std::unique_ptr<ProgramVariant> once =
        Make(Replace(Replace(kProgram, "attribute vec4 _glesTANGENT;\n", ""), " + _glesTANGENT",
                     " + vec4(0.0) /* TANGENT */"));
    ASSERT_TRUE(Glsl(*once)->IsSupported());
    // The shared text names it twice, in the declaration and in the use. Here both are gone and
    // only the word in the GLSL comment is left, so target 7 has no source, reported as -1.
    EXPECT_EQ(-1, once->GetChannels().GetSourceForTarget(7));
}

TEST_F(GlslProgram, LargeArraysAreCutAndMissingAttributeSlotsFail)
{
    ScopedLogCapture log;
    // The index factor grows with the array so that a red of 1.0 still selects the last element:
    // int(1.0 * 119.0) is 119 of 120, as int(1.0 * 2.0) is 2 of 3.
    std::unique_ptr<ProgramVariant> big =
        Make(Replace(Replace(kProgram, "_Tint[3]", "_Tint[120]"), "* 2.0)", "* 119.0)"));
    ASSERT_TRUE(Glsl(*big)->IsSupported()) << log.Console();
    EXPECT_TRUE(log.Contains("GLSL: array sizes larger than 99 not supported"));
    // Of 120 elements the first 99 are kept, so the last name is _Tint98.
    EXPECT_TRUE(big->GetParams(0).FindVectorParam(GetShaderPropertyID("_Tint98")));
    EXPECT_FALSE(big->GetParams(0).FindVectorParam(GetShaderPropertyID("_Tint99")));

    const int saved = GetGraphicsCaps().maxVertexAttributes;
    // The edited text declares six attributes, fewer than the limit of eight. The failure
    // therefore comes from the slot that texture coordinate 7 needs, not from the count.
    GetGraphicsCaps().maxVertexAttributes = 8;
    std::unique_ptr<ProgramVariant> many = Make(Replace(kProgram, "attribute vec4 _glesMultiTexCoord1;\n",
                                                        "attribute vec4 _glesMultiTexCoord1;\n"
                                                        "attribute vec4 _glesMultiTexCoord7;\n"));
    // The caps are global, so the value is restored right after the build and before any check, or
    // later tests would run with the small limit.
    GetGraphicsCaps().maxVertexAttributes = saved;
    EXPECT_FALSE(Glsl(*many)->IsSupported());
    EXPECT_TRUE(log.Contains("Shader uses too many vertex attributes for this platform"));
}

TEST_F(GlslProgram, FogVariantsAreBuiltOnceAndAFailedOneFallsBack)
{
    std::unique_ptr<ProgramVariant> variant = Make(kProgram);
    GlslGpuProgramGLES20* program = Glsl(*variant);
    ASSERT_TRUE(program->IsSupported());
    // Every patched text is valid GLSL ES 1.00.
    for (int mode = 1; mode <= 3; ++mode)
    {
        // The patcher edits its arguments in place, so each mode starts from fresh copies of the
        // program's texts.
        std::string vertex = program->GetVertexText(), fragment = program->GetFragmentText();
        ASSERT_TRUE(PatchShaderFog(vertex, fragment, mode));
        EXPECT_EQ("", ValidateGlslES100(vertex, "vert")) << vertex;
        // GLSL ES 1.00 gives fragment shaders no default float precision, so the validator needs
        // the text with the precision line added.
        EXPECT_EQ("", ValidateGlslES100(AddFragmentPrecisionGLES20(fragment), "frag")) << fragment;
    }
    // Drawn with linear fog at clip depth 0: the fog factor is end / (end - start) = 0.5.
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.start = -2;
    fog.end = 2;
    fog.color[2] = 1;
    fog.color[3] = 1;
    Device().EnableFog(fog);
    Device().SetShaders(variant.get(), nullptr, nullptr);
    ClearTo(0, 0, 0, 1);
    DrawQuad(0, 1, 0, 0, 1);
    // Half of the red vertex colour and half of the blue fog: 0.5 * 255 is 127.5, read back as
    // 128. Alpha is 1 on both sides.
    ExpectPixel(8, 8, {128, 0, 128, 255});
    const unsigned linear = program->GetVariantProgram(kFogLinear);
    EXPECT_NE(program->GetGLProgram(0), linear);
    // A second request returns the same GL program, so the variant is not linked again.
    EXPECT_EQ(linear, program->GetVariantProgram(kFogLinear));

    // A text the patcher cannot handle falls back to the plain program, silently.
    std::unique_ptr<ProgramVariant> plain =
        Make(Replace(kProgram, "gl_Position = glstate_matrix_mvp * _glesVertex;",
                     "gl_Position = (glstate_matrix_mvp) * _glesVertex;"));
    GlslGpuProgramGLES20* noFog = Glsl(*plain);
    ASSERT_TRUE(noFog->IsSupported());
    std::string v = noFog->GetVertexText(), f = noFog->GetFragmentText();
    // The fallback is checked only if the patcher refuses this text. The variant program is then
    // the plain one, and the mode is marked as failed.
    if (!PatchShaderFog(v, f, kFogExp))
    {
        EXPECT_EQ(noFog->GetGLProgram(0), noFog->GetVariantProgram(kFogExp));
        EXPECT_TRUE(noFog->IsVariantFailed(kFogExp));
    }
    // The variant is a local of this test; unsetting it here keeps the device from referring to it
    // after it is destroyed.
    Device().SetShaders(nullptr, nullptr, nullptr);
}

TEST_F(GlslProgram, PrecisionGoesAfterLeadingExtensionLines)
{
    // GLSL ES requires #extension lines before any other code, so a precision statement put at the
    // very top would make the text invalid.
    EXPECT_EQ(
        "#extension GL_OES_standard_derivatives : enable\nprecision mediump float;\nvoid main() {}\n",
        AddFragmentPrecisionGLES20("#extension GL_OES_standard_derivatives : enable\nvoid main() {}\n"));
    const std::string text = Replace(kProgram, "#ifdef FRAGMENT\n",
                                     "#ifdef FRAGMENT\n#extension GL_OES_standard_derivatives : enable\n");
    // The shared varying would land in front of the fragment block's #extension line. It is taken
    // out of the common head and declared again inside each block, behind that line in the
    // fragment one.
    const std::string withExtension = Replace(text, "varying lowp vec4 v;\n", "");
    std::unique_ptr<ProgramVariant> variant =
        Make(Replace(Replace(withExtension, "#ifdef VERTEX\n", "#ifdef VERTEX\nvarying lowp vec4 v;\n"),
                     "void main() {\n  gl_FragColor", "varying lowp vec4 v;\nvoid main() {\n  gl_FragColor"));
    EXPECT_TRUE(Glsl(*variant)->IsSupported());
}

TEST_F(GlslProgram, RendererPropertiesReachTheNextDrawOnly)
{
    const char text[] = "!!GLES\n"
                        "#ifdef VERTEX\n"
                        "attribute vec4 _glesVertex;\n"
                        "uniform mat4 glstate_matrix_mvp;\n"
                        "uniform mat4 _Warp;\n"
                        "void main() { gl_Position = _Warp * (glstate_matrix_mvp * _glesVertex); }\n"
                        "#endif\n"
                        "#ifdef FRAGMENT\n"
                        "uniform lowp vec4 _Tint;\n"
                        "void main() { gl_FragColor = _Tint; }\n"
                        "#endif\n";
    std::unique_ptr<ProgramVariant> variant = Make(text);
    ASSERT_TRUE(Glsl(*variant)->IsSupported());
    Device().SetShaders(variant.get(), nullptr, nullptr);
    // The renderer's tint and a warp that moves the quad right by half the screen.
    GfxRendererProperties properties;
    const float red[4] = {1, 0, 0, 1};
    Matrix4x4f warp;
    warp.SetTranslate(Vector3f(1, 0, 0));
    properties.AddVector(GetShaderPropertyID("_Tint"), red);
    properties.AddMatrix(GetShaderPropertyID("_Warp"), warp.GetPtr());
    // A property the program has no uniform for must be ignored without disturbing the others.
    properties.AddVector(GetShaderPropertyID("_NotInTheProgram"), red);
    Device().SetRendererProperties(properties);
    ClearTo(0, 0, 0, 1);
    DrawQuad(0, 1, 1, 1, 1);
    // The shift by 1 in clip space moves the quad from -1..1 to 0..2. The right half of the target
    // is red and the left half keeps the clear colour.
    ExpectPixel(12, 8, {255, 0, 0, 255});
    ExpectPixel(3, 8, {0, 0, 0, 255});
    // The next draw goes without them: the program's uniforms come from the sheet again (none: zero).
    ClearTo(0, 0, 1, 1);
    DrawQuad(0, 1, 1, 1, 1);
    // The blue clear colour is gone here, so the quad still covers this pixel and writes a tint of
    // zero.
    ExpectPixel(12, 8, {0, 0, 0, 0});
    Device().SetShaders(nullptr, nullptr, nullptr);
}
