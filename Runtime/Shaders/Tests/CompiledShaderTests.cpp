/*
 * Compiles short shader texts on a recording test device and checks the compiled result: which
 * subshader is chosen, queues, light modes, default properties, vertex channels, program variants
 * and grab passes. Compile yields an IntShader, or null when no subshader can run, so many tests
 * show a missing capability simply by expecting null. Support is judged while compiling, so the
 * device and its capability flags must be set before Compile is called. Tests that apply a pass
 * clear the recorded calls first and then compare the device's call strings. Grab passes reach the
 * camera through a services object that must be set before applying and unset before it goes out
 * of scope.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/ShaderState.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"

#include <climits>

namespace
{
class CompiledShaderTest : public ShaderTest
{
};

std::string Sub(const std::string& body)
{
    return "SubShader { " + body + " }";
}

// The extra text goes after the subshaders but inside the shader's braces, which is where a line
// such as Fallback Off belongs.
std::string ShaderText(const std::string& subShaders, const std::string& extra = "")
{
    return "Shader \"T\" { " + subShaders + " " + extra + " }";
}

// One shader text with the structure expected of it. The subshader fields describe what is left
// after compiling, and the fields ending in 0 or marked so concern subshader 0 only.
struct StructureCase
{
    const char* name;
    std::string text;
    int subShaders;
    // Index of the subshader chosen for each class, or -1 for none. The classes are, in order,
    // vertex-lit, lightmapped vertex, forward and deferred.
    int chosen[4];
    // The named base plus the offset: transparent is 3000, so "transparent+10" gives 3010 and
    // "Transparent-1" gives 2999. Without a tag it is 2000.
    int queue;
    std::vector<int> lightModes; // of the passes of subshader 0
    // Bit k is set when the subshader can serve class k. An untagged pass serves vertex-lit and
    // forward, 1 + 4 = 5; VertexLM with PrepassBase gives 2 + 8 = 10.
    unsigned classMask0;
    bool ignoreProjector;
};

TEST_F(CompiledShaderTest, TextsGiveTheirCompiledStructure)
{
    // Order matters where two subshaders serve different classes. With Vertex first, the forward
    // subshader after it is not taken and class 2 stays -1; with ForwardBase first, class 2 gets
    // subshader 0 and class 0 gets subshader 1.
    const StructureCase cases[] = {
        {"always passes serve vertex-lit and forward",
         ShaderText(Sub("Pass { } Pass { }")),
         1,
         {0, -1, 0, -1},
         2000,
         {kLightModeAlways, kLightModeAlways},
         5,
         false},
        {"lighting without a tag is vertex",
         ShaderText(Sub("Pass { Lighting On }")),
         1,
         {0, -1, -1, -1},
         2000,
         {kLightModeVertex},
         1,
         false},
        {"light modes in any case",
         ShaderText(Sub("Pass { Tags { \"LightMode\" = \"forwardbase\" } } Pass { Tags { \"LIGHTMODE\" = "
                        "\"ForwardAdd\" } } Pass { Tags { \"LightMode\" = \"ShadowCaster\" } }")),
         1,
         {-1, -1, 0, -1},
         2000,
         {kLightModeForwardBase, kLightModeForwardAdd, kLightModeShadowCaster},
         4,
         false},
        {"vertex then forward: forward comes after the vertex-lit choice",
         ShaderText(Sub("Pass { Tags { \"LightMode\" = \"Vertex\" } }") +
                    Sub("Pass { Tags { \"LightMode\" = \"ForwardBase\" } }")),
         2,
         {0, -1, -1, -1},
         2000,
         {kLightModeVertex},
         1,
         false},
        {"forward then vertex",
         ShaderText(Sub("Pass { Tags { \"LightMode\" = \"ForwardBase\" } }") +
                    Sub("Pass { Tags { \"LightMode\" = \"Vertex\" } }")),
         2,
         {1, -1, 0, -1},
         2000,
         {kLightModeForwardBase},
         4,
         false},
        {"lightmapped and deferred classes",
         ShaderText(Sub("Pass { Tags { \"LightMode\" = \"VertexLM\" } } Pass { Tags { \"LightMode\" = "
                        "\"PrepassBase\" } }")),
         1,
         {-1, 0, -1, 0},
         2000,
         {kLightModeVertexLM, kLightModePrepassBase},
         10,
         false},
        {"queue with offset",
         ShaderText(Sub("Tags { \"Queue\" = \"transparent+10\" } Pass { }")),
         1,
         {0, -1, 0, -1},
         3010,
         {0},
         5,
         false},
        {"queue minus",
         ShaderText(Sub("Tags { \"Queue\" = \"Transparent-1\" } Pass { }")),
         1,
         {0, -1, 0, -1},
         2999,
         {0},
         5,
         false},
        {"alpha test queue and projector",
         ShaderText(Sub("Tags { \"Queue\" = \"AlphaTest\" \"IgnoreProjector\" = \"True\" } Pass { }")),
         1,
         {0, -1, 0, -1},
         2450,
         {0},
         5,
         true},
        {"overlay",
         ShaderText(Sub("Tags { \"Queue\" = \"Overlay\" } Pass { }")),
         1,
         {0, -1, 0, -1},
         4000,
         {0},
         5,
         false},
        {"queue of the first subshader only",
         ShaderText(Sub("Pass { }") + Sub("Tags { \"Queue\" = \"Overlay\" } Pass { }")),
         2,
         {0, -1, 0, -1},
         2000,
         {0},
         5,
         false},
    };
    for (const StructureCase& c : cases)
    {
        IntShader* shader = Compile(c.text);
        ASSERT_NE(shader, nullptr) << c.name;
        EXPECT_EQ(shader->GetSubShaderCount(), c.subShaders) << c.name;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(shader->GetChosenSubShader(k), c.chosen[k]) << c.name << " class " << k;
        EXPECT_EQ(shader->GetRenderQueue(), c.queue) << c.name;
        EXPECT_EQ(shader->GetIgnoreProjector(), c.ignoreProjector) << c.name;
        SubShader& first = shader->GetSubShader(0);
        EXPECT_EQ(first.GetClassMask(), c.classMask0) << c.name;
        // Asserted, because the loop below fetches as many passes as the case lists.
        ASSERT_EQ(first.GetTotalPassCount(), int(c.lightModes.size())) << c.name;
        // The light mode sits in the upper 16 bits of the packed value and the options in the
        // lower ones. An untagged pass reads as 0, which is kLightModeAlways.
        for (size_t p = 0; p < c.lightModes.size(); ++p)
            EXPECT_EQ(int(first.GetPass(int(p))->GetLightModeAndOptions() >> 16), c.lightModes[p]) << c.name;
    }
    // Words in unusual case, such as "forwardbase" or "transparent", are accepted without a
    // message.
    EXPECT_EQ(m_Log->Count(), 0u);
}

// An unknown word does not make the compile fail: the shader is still returned, with a message
// logged and the default used, 2000 for the queue and Always for the light mode.
TEST_F(CompiledShaderTest, BadQueueAndLightModeWordsAreLoggedAndDefaulted)
{
    IntShader* shader =
        Compile(ShaderText(Sub("Tags { \"Queue\" = \"Sideways\" } Pass { Tags { \"LightMode\" = "
                               "\"Sunlight\" } }")));
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetRenderQueue(), 2000);
    EXPECT_TRUE(m_Log->Contains("Undefined Queue: 'Sideways'"));
    EXPECT_TRUE(m_Log->Contains("Invalid lightMode: Sunlight"));
    EXPECT_EQ(shader->GetSubShader(0).GetPass(0)->GetLightModeAndOptions() >> 16, unsigned(kLightModeAlways));

    int queue = 0;
    // A sign needs digits after it. With them the offset is added to the base: Geometry is 2000,
    // so "Geometry+1" gives 2001.
    EXPECT_FALSE(ParseRenderQueue("Geometry+", queue));
    EXPECT_TRUE(ParseRenderQueue("Geometry+1", queue));
    EXPECT_EQ(queue, 2001);
    // Results outside int are clamped, not wrapped. Overlay is 4000, so adding 2147483647 passes
    // INT_MAX. The twenty-digit offsets do not even fit 64 bits and still clamp by their sign.
    const struct
    {
        const char* text;
        int queue;
    } limits[] = {{"Overlay+2147483647", INT_MAX},
                  {"Background-2147485000", INT_MIN},
                  {"Transparent+99999999999999999999", INT_MAX},
                  {"Geometry-99999999999999999999", INT_MIN}};
    for (const auto& limit : limits)
    {
        EXPECT_TRUE(ParseRenderQueue(limit.text, queue)) << limit.text;
        EXPECT_EQ(queue, limit.queue) << limit.text;
    }
    // An unknown tag number gives a readable placeholder, not null, so the result can be printed
    // directly.
    EXPECT_STREQ(GetShaderTagName(123456), "<unknown tag>");
}

TEST_F(CompiledShaderTest, SoftVegetationOptionIsBitZero)
{
    IntShader* shader = Compile(ShaderText(Sub("Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } }")));
    ASSERT_NE(shader, nullptr);
    // The whole packed value is compared: option bit 0 is set and the upper half is 0, because the
    // pass names no light mode.
    EXPECT_EQ(shader->GetSubShader(0).GetPass(0)->GetLightModeAndOptions(), 1u);
}

// A subshader takes part only if its LOD is within both the global limit and the shader's own.
// With LODs 300 and 100, a limit of 200 leaves the second and a limit of 50 leaves none, which
// gives -1.
TEST_F(CompiledShaderTest, LevelOfDetailLimitsTheChoice)
{
    const std::string text = ShaderText(Sub("LOD 300 Pass { }") + Sub("LOD 100 Pass { Lighting On }"));
    IntShader* shader = Compile(text);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetChosenSubShader(0), 0);
    SetGlobalMaximumShaderLOD(200);
    // Changing the global limit does not by itself renew this shader's choice here, so PostLoad is
    // called to make it again. SetLOD below renews it without that call.
    shader->PostLoad();
    EXPECT_EQ(shader->GetChosenSubShader(0), 1);
    // The subshader that remains has Lighting On, which makes its pass a vertex pass, so nothing
    // serves the forward class.
    EXPECT_EQ(shader->GetChosenSubShader(2), -1);
    // The global limit is shared state. Lifting it here means that only the shader's own limit is
    // at work in the next step.
    SetGlobalMaximumShaderLOD(INT_MAX);
    shader->SetLOD(50);
    EXPECT_EQ(shader->GetChosenSubShader(0), -1);
    // A value of -1 removes the shader's own limit, so the LOD 300 subshader is chosen again.
    shader->SetLOD(-1);
    EXPECT_EQ(shader->GetChosenSubShader(0), 0);
}

// One pass state and whether a subshader holding only that pass can run on each device. The GLES
// 1.1 device refuses separate alpha factors and the Min and Sub operations.
struct CanRunCase
{
    const char* state;
    bool onGLES11;
    bool onGLES20;
};

TEST_F(CompiledShaderTest, BlendingIsCheckedAgainstTheDeviceCapabilities)
{
    const CanRunCase cases[] = {
        {"Blend SrcAlpha OneMinusSrcAlpha", true, true},
        {"Blend SrcAlpha OneMinusSrcAlpha, One One", false, true},
        {"BlendOp Min", false, true},
        {"BlendOp Sub", false, true},
        {"Blend DstColor SrcColor", true, true},
    };
    for (TestDeviceKind kind : {kTestDeviceGLES11, kTestDeviceGLES20})
    {
        UseDevice(kind);
        for (const CanRunCase& c : cases)
        {
            // The shader has a single subshader, so a state the device cannot do leaves nothing to
            // run and Compile returns null.
            IntShader* shader = Compile(ShaderText(Sub(std::string("Pass { ") + c.state + " }")));
            const bool expected = kind == kTestDeviceGLES11 ? c.onGLES11 : c.onGLES20;
            EXPECT_EQ(shader != nullptr, expected) << c.state << " on " << int(kind);
        }
    }
    // The loop ends on the GLES 2.0 device, so the flag is cleared there. SrcColor as a source
    // factor then costs the shader its only subshader.
    GetGraphicsCaps().hasBlendSrcDstColorFactors = false;
    EXPECT_EQ(Compile(ShaderText(Sub("Pass { Blend SrcColor Zero }"))), nullptr);
}

// Three ways to get no IntShader: a text that parses but cannot run gives a warning, the same text
// with Fallback Off gives no message, and a text that does not parse gives an error.
TEST_F(CompiledShaderTest, NothingRunnableWarnsUnlessFallbackOff)
{
    const std::string text = ShaderText(Sub("Pass { Blend SrcAlpha OneMinusSrcAlpha, One One }"));
    // Separate alpha factors are what this device lacks, so the text is valid and yet has nothing
    // to run.
    UseDevice(kTestDeviceGLES11);
    ShaderErrors errors;
    std::unique_ptr<ParsedShader> parsed;
    EXPECT_EQ(ParseShaderFromText(text.data(), text.size(), parsed, errors, 7), nullptr);
    // The parsed form is handed back even though there is no IntShader, which tells this outcome
    // from a syntax error.
    EXPECT_NE(parsed, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "No subshaders can run on this graphics card");
    EXPECT_TRUE(errors.GetErrors().begin()->warning);

    const std::string off =
        ShaderText(Sub("Pass { Blend SrcAlpha OneMinusSrcAlpha, One One }"), "Fallback Off");
    // The warning from the first parse would otherwise still be in the list and hide whether the
    // second one was silent.
    errors.Clear();
    EXPECT_EQ(ParseShaderFromText(off.data(), off.size(), parsed, errors, 7), nullptr);
    EXPECT_TRUE(errors.empty());

    const std::string bad = "Shader \"X\" { SubShader { Pass { ZTest On } } }";
    EXPECT_EQ(ParseShaderFromText(bad.data(), bad.size(), parsed, errors, 8), nullptr);
    EXPECT_TRUE(errors.HasErrors());
}

// Property declarations become typed entries of the sheet. Colours and plain vectors share the
// vector map and are told apart only by IsColorProperty.
TEST_F(CompiledShaderTest, PropertiesBecomeTheDefaultSheet)
{
    IntShader* shader =
        Compile("Shader \"P\" { Properties { _Color (\"C\", Color) = (1, 0.5, 0, 1)"
                " _Vec (\"V\", Vector) = (1, 2, 3, 4) _Shine (\"S\", Range (0.01, 1)) = 0.25"
                " _F (\"F\", Float) = 3 _MainTex (\"T\", 2D) = \"white\" { TexGen SphereMap } }"
                " SubShader { Pass { } } }");
    ASSERT_NE(shader, nullptr);
    const PropertySheet& sheet = *shader->GetDefaultProperties();
    EXPECT_TRUE(sheet.IsColorProperty(FastPropertyName("_Color")));
    EXPECT_FALSE(sheet.IsColorProperty(FastPropertyName("_Vec")));
    EXPECT_EQ(*sheet.FindVector(FastPropertyName("_Color")), Vector4f(1, 0.5f, 0, 1));
    EXPECT_EQ(*sheet.FindFloat(FastPropertyName("_Shine")), 0.25f);
    EXPECT_EQ(*sheet.FindFloat(FastPropertyName("_F")), 3.0f);
    // The two entries are _Shine and _F. The limits 0.01 and 1 of the Range are not stored as
    // floats.
    EXPECT_EQ(sheet.GetFloatsMap().size(), 2u); // no range limits
    const PropertySheet::TextureProperty* tex = sheet.FindTextureProperty(FastPropertyName("_MainTex"));
    ASSERT_NE(tex, nullptr);
    // Scale-offset and texel size are null in this sheet, so code that reads a TextureProperty has
    // to check them before use.
    EXPECT_EQ(tex->scaleOffsetValue, nullptr);
    EXPECT_EQ(tex->texelSizeValue, nullptr);
    EXPECT_EQ(tex->texEnv->GetTexGen(), kTexGenSphereMap);
    // Only _Color and _Vec are here; the texture property adds no vector of its own.
    EXPECT_EQ(sheet.GetVectorMap().size(), 2u);
}

// A pass without programs works out its vertex channels from its state. Lighting brings the
// normal, ColorMaterial brings the colour, and a texture stage brings a coordinate unless its
// TexGen makes one.
TEST_F(CompiledShaderTest, ChannelsFollowStagesTexGenAndLighting)
{
    IntShader* shader = Compile("Shader \"C\" { Properties { _MainTex (\"T\", 2D) = \"white\" { }"
                                " _Env (\"E\", 2D) = \"\" { TexGen SphereMap } }"
                                " SubShader { Pass { Lighting On ColorMaterial AmbientAndDiffuse"
                                " SetTexture [_MainTex] { } SetTexture [_Env] { } } } }");
    ASSERT_NE(shader, nullptr);
    const ChannelAssigns& c = shader->GetSubShader(0).GetPass(0)->GetChannels();
    EXPECT_EQ(c.GetSourceForTarget(1), 0);  // position
    EXPECT_EQ(c.GetSourceForTarget(3), 1);  // normal
    EXPECT_EQ(c.GetSourceForTarget(2), 2);  // colour
    EXPECT_EQ(c.GetSourceForTarget(5), 3);  // first stage: texture coordinate
    EXPECT_EQ(c.GetSourceForTarget(6), -1); // sphere map needs the normal only
    // With a single pass, the subshader's channels are the same as that pass's.
    EXPECT_EQ(shader->GetSubShader(0).GetChannels().GetTargetMap(), c.GetTargetMap());

    // Here the text names its channels itself. The one general texcoord binding serves both
    // texture stages, so targets 5 and 6 both read source 3.
    IntShader* bound =
        Compile("Shader \"B\" { Properties { _A (\"A\", 2D) = \"\" { } _B (\"B\", 2D) = \"\" { } }"
                " SubShader { Pass { BindChannels { Bind \"texcoord\", texcoord }"
                " SetTexture [_A] { } SetTexture [_B] { } } } }");
    ASSERT_NE(bound, nullptr);
    const ChannelAssigns& b = bound->GetSubShader(0).GetPass(0)->GetChannels();
    EXPECT_EQ(b.GetSourceForTarget(4), -1); // the placeholder is expanded per stage
    EXPECT_EQ(b.GetSourceForTarget(5), 3);
    EXPECT_EQ(b.GetSourceForTarget(6), 3);
    // Position is supplied although the BindChannels block does not list it.
    EXPECT_EQ(b.GetSourceForTarget(1), 0);
}

// Three vertex variants, of which the third does not begin with the "!!GLES" mark, and one
// fragment variant that uses one texture. Only the POINT variant declares a vertex binding.
const char kProgramPass[] =
    "Pass { Program \"vp\" {"
    " SubProgram \"gles \" { Keywords { \"POINT\" } Bind \"vertex\" Vertex \"!!GLES point\" }"
    " SubProgram \"gles \" { Keywords { \"SPOT\" } \"!!GLES spot\" }"
    " SubProgram \"gles \" { Keywords { \"DIRECTIONAL\" } \"vs_2_0 dx9\" } }"
    " Program \"fp\" { SubProgram \"gles \" { SetTexture 0 [_MainTex] 2D \"!!GLES frag\" } } }";

TEST_F(CompiledShaderTest, ProgramsKeepTheirUsableVariants)
{
    IntShader* shader = Compile(ShaderText(Sub(kProgramPass)));
    ASSERT_NE(shader, nullptr);
    Pass* pass = shader->GetSubShader(0).GetPass(0);
    // Program slot 1 holds the vertex program and slot 2 the fragment program.
    Program* vertex = pass->GetState().GetProgram(1);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex->GetVariantCount(), 2); // the foreign text was dropped
    EXPECT_TRUE(vertex->IsSupported());
    // The variant is chosen by the enabled keywords. Its stored source has lost the "!!GLES" mark
    // but keeps the space after it, hence " spot".
    ShaderKeywordSet spot = 0;
    EnableKeyword(spot, GetShaderKeywordIndex("SPOT"));
    EXPECT_EQ(static_cast<GpuProgramGL*>(vertex->ChooseVariant(spot)->GetGpuProgram())->GetSourceText(),
              " spot");
    // The binding declared by a single variant reaches the channels of the pass.
    EXPECT_EQ(pass->GetChannels().GetSourceForTarget(1), 0);
    Program* fragment = pass->GetState().GetProgram(2);
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(fragment->GetVariant(0)->GetParams().GetTextureParams().size(), 1u);

    // A device that cannot compile one of them loses the pass, and with it the subshader.
    Device().SetFailingProgramMarker("spot");
    EXPECT_EQ(Compile(ShaderText(Sub(kProgramPass))), nullptr);
    // Reset so that the next null result comes from the image unit limit and not from this marker.
    Device().SetFailingProgramMarker("");
    // More textures than image units fail the variant.
    GetGraphicsCaps().maxTexImageUnits = 0;
    EXPECT_EQ(Compile(ShaderText(Sub(kProgramPass))), nullptr);
}

// On a device without GLSL every variant of a GLSL-only program is dropped: its pass cannot run and the
// fixed-function subshader after it is the one drawn.
TEST_F(CompiledShaderTest, AProgramLeftWithoutVariantsLosesItsSubshader)
{
    const std::string text = ShaderText(Sub(kProgramPass) + Sub("Pass { Lighting On SetTexture [_MainTex] { combine texture * primary } }"));
    UseDevice(kTestDeviceGLES11);
    IntShader* es11 = Compile(text);
    ASSERT_NE(es11, nullptr);
    // The unusable subshader is removed, not skipped, so the fixed-function one moves to index 0.
    // An index into the compiled shader is therefore not its position in the text.
    ASSERT_EQ(es11->GetSubShaderCount(), 1);
    EXPECT_EQ(es11->GetChosenSubShader(0), 0);
    EXPECT_EQ(es11->GetSubShader(0).GetPass(0)->GetState().GetProgram(1), nullptr);

    // A program offered only unusable texts is supported by itself; the pass holding it is not.
    Program* empty = new Program(1);
    // A null variant stands for a text that was offered but could not be used. The program's own
    // support check does not count it as a failure.
    empty->AddVariant(nullptr, 0);
    EXPECT_TRUE(empty->IsSupported());
    ShaderState state;
    ChannelAssigns channels;
    state.SetProgram(1, empty, channels);
    // The state reports that it cannot run although slot 1 reads as null. Without this a pass that
    // lost its program would look like a fixed-function pass and be drawn.
    EXPECT_FALSE(state.CanRun());
    EXPECT_EQ(state.GetProgram(1), nullptr);
    // The test created the program and gives up its own reference here, through Release and not
    // delete.
    empty->Release();

    UseDevice(kTestDeviceGLES20);
    IntShader* es20 = Compile(text);
    ASSERT_NE(es20, nullptr);
    EXPECT_EQ(es20->GetSubShaderCount(), 2);
    EXPECT_EQ(es20->GetChosenSubShader(0), 0);
    EXPECT_NE(es20->GetSubShader(0).GetPass(0)->GetState().GetProgram(1), nullptr);
}

// Applying a pass resolves its bracketed property names through the sheet and sends the results to
// the device. The recording device keeps each call as its name followed by the arguments.
TEST_F(CompiledShaderTest, ApplyingAPassPutsItsStateOnTheDevice)
{
    IntShader* shader =
        Compile("Shader \"A\" { Properties { _Color (\"C\", Color) = (0, 1, 0, 1)"
                " _MyFog (\"F\", Color) = (0.5, 0.5, 0.5, 1) }"
                " SubShader { Pass { Color [_Color] Cull Off ZWrite Off Blend One One"
                " Fog { Mode Linear Color [_MyFog] } SetTexture [_X] { combine constant } } } }");
    ASSERT_NE(shader, nullptr);
    // MakeProperties hands the caller a sheet to release; here that happens after the last check
    // of this pass.
    PropertySheet* sheet = shader->MakeProperties();
    Device().ClearCalls();
    const ChannelAssigns* channels = shader->GetSubShader(0).GetPass(0)->ApplyPass(sheet);
    // ApplyPass returns the channels held by the pass itself, not a copy, so the pointer is useful
    // only while the shader exists.
    EXPECT_EQ(channels, &shader->GetSubShader(0).GetPass(0)->GetChannels());
    EXPECT_EQ(Device().LastCall("EnableFog"), "EnableFog 1 0 0 0 0.5,0.5,0.5,1");
    EXPECT_EQ(Device().LastCall("SetShaders"), "SetShaders 0 0");
    EXPECT_EQ(Device().LastCall("SetFFLighting"), "SetFFLighting 0 0 0");
    EXPECT_EQ(Device().CountCalls("SetMaterial"), 0); // no lighting, no vertex program
    // Color [_Color] was looked up in the sheet, which still holds the default (0, 1, 0, 1).
    EXPECT_EQ(Device().LastCall("SetColor"), "SetColor 0,1,0,1");
    // The text gives no separate alpha factors, so the pair One One is used for colour and alpha
    // alike, which makes the first four numbers 1.
    EXPECT_EQ(Device().LastCall("SetBlendState"), "SetBlendState 1 1 1 1 0 0 15 0 0 0");
    EXPECT_EQ(Device().LastCall("SetDepthState"), "SetDepthState 0 4");
    EXPECT_EQ(Device().LastCall("SetRasterState"), "SetRasterState 0 0 0");
    EXPECT_EQ(Device().LastCall("SetTextureCombiners"), "SetTextureCombiners 1");
    sheet->Release();

    // A global fog mode follows the scene.
    IntShader* global = Compile(ShaderText(Sub("Pass { Fog { Mode Global } }")));
    ASSERT_NE(global, nullptr);
    Device().ClearCalls();
    // A null sheet is enough here, because the pass names no property.
    global->GetSubShader(0).GetPass(0)->ApplyPass(nullptr);
    EXPECT_EQ(Device().CountCalls("DisableFog"), 1);
    // The same compiled pass now enables fog, so the Global mode is resolved on every apply and
    // not fixed when the shader is compiled.
    SetSceneFogMode(kFogExp2);
    global->GetSubShader(0).GetPass(0)->ApplyPass(nullptr);
    EXPECT_EQ(Device().CountCalls("EnableFog"), 1);
}

// Grab passes ---------------------------------------------------------------------------------------------

class TestGrabServices : public GrabPassServices
{
public:
    bool HasCurrentCamera() override { return camera; }
    // Reports a size even when it returns false; the result says whether a render texture is
    // active, and then its size replaces the camera's.
    bool GetActiveRenderTextureSize(int& w, int& h) override
    {
        w = 64;
        h = 32;
        return renderingToTexture;
    }
    // The fractions show how sizes are rounded: 99.6 and 50.2 are requested as 100 and 50. The
    // offsets 1.5 and 2.4 of the render rectangle both become 2.
    Rectf GetCameraPixelRect() override { return Rectf(0, 0, 99.6f, 50.2f); }
    Rectf GetCameraRenderRect() override { return Rectf(1.5f, 2.4f, 99.6f, 50.2f); }
    bool IsCameraHDR() override { return hdr; }
    Matrix4x4f GetCameraProjectionMatrix() override { return Matrix4x4f::identity; }
    // Hands out made-up pointers that must not be dereferenced: texture n is the address n * 16,
    // and dividing by 16 gives n back for the log. A refused request is logged but uses up no
    // number.
    RenderTexture* GetTempBuffer(int width, int height, int depth, int format) override
    {
        log.push_back(FormatString("temp %d %d %d %d", width, height, depth, format));
        if (failAllocation)
            return nullptr;
        return reinterpret_cast<RenderTexture*>(uintptr_t(++next * 16));
    }
    void ReleaseTempBuffer(RenderTexture* texture) override
    {
        log.push_back(FormatString("release %d", int(uintptr_t(texture) / 16)));
    }
    void GrabPixels(RenderTexture* texture, int x, int y, int w, int h) override
    {
        log.push_back(FormatString("grab %d %d %d %d %d", int(uintptr_t(texture) / 16), x, y, w, h));
    }
    void CorrectVerticalTexelSize(RenderTexture*, bool flipped) override
    {
        log.push_back(FormatString("correct %d", flipped ? 1 : 0));
    }
    void SetBilinearFilter(RenderTexture*) override { log.push_back("bilinear"); }
    // Every grab gets this one TexEnv, so a test can read the texture generation and matrix that
    // the pass last wrote.
    TexEnv* SetGlobalShaderProperty(RenderTexture* texture, int property) override
    {
        log.push_back(
            FormatString("global %d %s", int(uintptr_t(texture) / 16), GetShaderPropertyName(property)));
        return &env;
    }

    bool camera = true;
    bool renderingToTexture = false;
    bool hdr = false;
    bool failAllocation = false;
    int next = 0;
    // Entries stand in call order, so comparing the whole vector also checks the order of the
    // service calls.
    std::vector<std::string> log;
    TexEnv env;
};

// The textures are numbered as they are handed out: the first unnamed grab gets 1, its repeat gets
// 2, and the named grab gets 3. ApplyPass returns null for a grab pass even when it succeeds.
TEST_F(CompiledShaderTest, GrabPassesThroughTheCameraServices)
{
    IntShader* shader =
        Compile(ShaderText(Sub("GrabPass { } GrabPass { \"_Named\" } GrabPass { \"_Named\" }")));
    ASSERT_NE(shader, nullptr);
    SubShader& sub = shader->GetSubShader(0);

    // Without services nothing happens.
    EXPECT_EQ(sub.GetPass(0)->ApplyPass(nullptr), nullptr);

    TestGrabServices services;
    SetGrabPassServices(&services);
    EXPECT_EQ(sub.GetPass(0)->ApplyPass(nullptr), nullptr);
    // The grab must follow the allocation, and the texture is published under its shader name
    // last, once it is filled and its filter is set.
    EXPECT_EQ(services.log, (std::vector<std::string>{"temp 100 50 2 7", "grab 1 2 2 100 50", "correct 0",
                                                      "bilinear", "global 1 _GrabTexture"}));
    EXPECT_EQ(services.env.GetTexGen(), kTexGenEyeLinear);
    // With an identity projection only the mapping to texture space is left: y is halved and
    // turned over, and x is moved by 0.5.
    EXPECT_FLOAT_EQ(services.env.GetOwnMatrix().Get(1, 1), -0.5f);
    EXPECT_FLOAT_EQ(services.env.GetOwnMatrix().Get(0, 3), 0.5f);

    // The unnamed grab grabs every time, returning its previous texture; HDR cameras take format 9.
    services.log.clear();
    services.hdr = true;
    services.renderingToTexture = true;
    sub.GetPass(0)->ApplyPass(nullptr);
    EXPECT_EQ(services.log.front(), "release 1");
    // While rendering to a texture, the size comes from that texture, 64 by 32, and not from the
    // camera rectangle.
    EXPECT_EQ(services.log[1], "temp 64 32 2 9");

    // Two named grabs of one name grab once.
    services.log.clear();
    sub.GetPass(1)->ApplyPass(nullptr);
    sub.GetPass(2)->ApplyPass(nullptr);
    int grabs = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 0 or 1
    // to the count.
    for (const std::string& line : services.log)
        grabs += line.rfind("grab", 0) == 0;
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(services.log.back(), "global 3 _Named");

    services.log.clear();
    ReleaseGrabTextures();
    // Only live textures are released. Texture 1 went back when the unnamed pass grabbed again, so
    // 2 and 3 remain.
    EXPECT_EQ(services.log, (std::vector<std::string>{"release 2", "release 3"}));
    // The services object is a local, so the global pointer is cleared before it ends. The
    // textures have to be released first, since that goes through the same object.
    SetGrabPassServices(nullptr);
}

TEST_F(CompiledShaderTest, ANamedGrabAfterAFailedAllocationGrabsIntoTheNewTexture)
{
    IntShader* shader = Compile(ShaderText(Sub("GrabPass { \"_Named\" }")));
    ASSERT_NE(shader, nullptr);
    TestGrabServices services;
    SetGrabPassServices(&services);
    services.failAllocation = true;
    EXPECT_EQ(shader->GetSubShader(0).GetPass(0)->ApplyPass(nullptr), nullptr);
    // After a refused buffer the pass stops: nothing is grabbed and no global texture is set.
    EXPECT_EQ(services.log, std::vector<std::string>{"temp 100 50 2 7"});

    services.failAllocation = false;
    services.log.clear();
    // The failed attempt must not count as a finished grab of this name, or this pass would set a
    // texture that was never made.
    shader->GetSubShader(0).GetPass(0)->ApplyPass(nullptr);
    EXPECT_EQ(services.log, (std::vector<std::string>{"temp 100 50 2 7", "grab 1 2 2 100 50", "correct 0",
                                                      "bilinear", "global 1 _Named"}));
    services.log.clear();
    ReleaseGrabTextures();
    EXPECT_EQ(services.log, std::vector<std::string>{"release 1"}); // one entry, not two
    SetGrabPassServices(nullptr);
}

// The capabilities are taken away one at a time. Setting npot back to 1 makes the second refusal
// depend on render textures alone.
TEST_F(CompiledShaderTest, GrabPassesNeedRenderTexturesAndNonPowerOfTwoSizes)
{
    GetGraphicsCaps().npot = 0;
    EXPECT_EQ(Compile(ShaderText(Sub("GrabPass { }"))), nullptr);
    GetGraphicsCaps().npot = 1;
    GetGraphicsCaps().hasRenderToTexture = false;
    EXPECT_EQ(Compile(ShaderText(Sub("GrabPass { }"))), nullptr);
}
} // namespace
