/*
 * Runs short shader texts through HueframeParse and checks the tree and the messages that come
 * out. One table holds texts that must parse and another holds texts that must fail, with the
 * message and line each reports. Later tests pick entries of the first table by index, so
 * inserting or moving an entry there changes what they examine. The parse result keeps the shader
 * beside its errors, because a text can give a usable tree and still report an error. Cleanup and
 * initialization surround each test, which the expected custom keyword bit depends on.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Parsed
{
    // Null after a syntax error, so tests assert on it before they reach into the tree. Being a
    // unique_ptr it also makes Parsed movable but not copyable.
    std::unique_ptr<ParsedShader> shader;
    ShaderErrors errors;

    bool HasMessage(const std::string& message, int line = -1000) const
    {
        for (const ShaderError& e : errors.GetErrors())
            if (e.message == message && (line == -1000 || e.line == line))
                return true;
        return false;
    }
    // Gives one "line: message" row per error, streamed into the assertions so that a failing
    // parse explains itself.
    std::string Messages() const
    {
        std::string text;
        for (const ShaderError& e : errors.GetErrors())
            text += std::to_string(e.line) + ": " + e.message + "\n";
        return text;
    }
};

// Platform 8 is the OpenGL ES 2.0 case and decides which SubProgram blocks are kept. Only the
// program test passes another value.
Parsed Parse(const std::string& text, int platform = 8)
{
    Parsed result;
    result.shader = HueframeParse(text.data(), text.size(), platform, result.errors);
    return result;
}

std::string InPass(const std::string& passBody)
{
    return "Shader \"T\" { SubShader { Pass { " + passBody + " } } }";
}

// Needs a non-null shader, and at() throws when either index is out of range. The cast is
// unchecked, so the chosen pass must be a normal one, not a GrabPass or UsePass. The reference
// points into p and dies when p is assigned a new parse.
const ParserPass& FirstPass(const Parsed& p, size_t subShader = 0, size_t pass = 0)
{
    return static_cast<const ParserPass&>(*p.shader->subShaders.at(subShader)->passes.at(pass));
}

class HueframeParserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleaning up first drops whatever code outside this fixture may have left behind. It also
        // means CleanupHueframe has to cope with a library that has not been initialized yet.
        CleanupHueframe();
        InitializeHueframe();
    }
    void TearDown() override { CleanupHueframe(); }
};

// Texts that parse, one or more per grammar construct.
const char* const kAcceptedShaders[] = {
    "Shader \"Minimal\" { }",
    "Shader \"NoProps\" { Properties { } SubShader { Pass { } } }",
    "Shader \"Props\" { Properties {"
    " _Color (\"Main Color\", Color) = (1, 0.5, 0, 1)"
    " _Vec (\"V\", Vector) = (1, 2, 3, 4)"
    " _FloatVec (\"F\", Float) = (1, 2, 3)"
    " _Float (\"Float\", Float) = 0.5"
    " _Range (\"R\", Range (0, 2)) = 1"
    " _Cube (\"C\", Cube) = \"\" { TexGen CubeReflect }"
    " _Tex (\"T\", 2D) = \"white\" { TexGen SphereMap Matrix [_M] LightmapMode 3D }"
    " _Last (\"L\", Rect) = \"black\" } }",
    "Shader \"Cat\" { Category { ZWrite Off Tags { \"Queue\" = \"Transparent\" }"
    " SubShader { Pass { } } Category { SubShader { UsePass \"Other/PASS\" } } } }",
    "Shader \"Fallbacks\" { Fallback \"Diffuse\" Fallback \"VertexLit\", 1 Fallback Off"
    " Dependency \"BaseMap\" = \"Diffuse\" }",
    "Shader \"SubShader\" { SubShader { LOD 200 Name \"sub\" Tags { Queue = Geometry RenderType = Opaque }"
    " Pass { Name \"first\" } ZWrite Off Pass { } GrabPass { } GrabPass { Tags { \"LightMode\" = \"Always\" }"
    " Name \"grab\" \"_GrabTex\" } } }",
    "Shader \"States\" { SubShader { Pass {"
    " Lighting On SeparateSpecular Off AlphaToMask True ZWrite False"
    " ZTest Greater ZTest Off AlphaTest GEqual 0.5 AlphaTest Greater [_Cutoff] AlphaTest Off"
    " Cull Front Cull Off Blend SrcAlpha OneMinusSrcAlpha, One Zero Blend One One Blend Off"
    " BlendOp Sub, Min BlendOp Max Offset -1, -1 ColorMask RGB ColorMaterial AmbientAndDiffuse"
    " Color (1, 1, 1, 1) Color (1, 0, 0) Color [_Color]"
    " Material { Ambient (1, 1, 1, 1) Diffuse [_Color] Specular (1, 1, 1) Emission (0, 0, 0, 0)"
    " Shininess [_Shininess] }"
    " Fog { Color (1, 1, 1, 1) Mode Linear Density 0.5 Range 1, [_FogEnd] } Fog { Mode Global }"
    " BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord0 Bind \"color\", color } } } }",
    "Shader \"Stages\" { SubShader { Pass {"
    " SetTexture [_MainTex]"
    " SetTexture [_A] { }"
    " SetTexture [_B] { ConstantColor (1, 1, 1, 1) Combine texture * primary double, texture Matrix [_M] }"
    " SetTexture [_C] { Combine One - texture + previous quad }"
    " SetTexture [_D] { Combine texture - previous Combine texture +- previous"
    " Combine texture dot3 previous Combine texture dot3rgba previous"
    " Combine texture lerp (texture) previous Combine texture * previous + constant"
    " Combine texture * previous + - constant Combine texture * previous - constant alpha"
    " Combine previous alpha * texture } } } }",
    "Shader \"Programs\" { SubShader { Pass {"
    " Program \"vp\" { SubProgram \"gles \" { Keywords { \"LIGHTMAP_ON\" \"CUSTOM_KEY\" }"
    " Bind \"vertex\" Vertex Bind \"normal\" Normal"
    " \"!!GLES vertex text\" Float 0 [_X] Vector 1 [_Y] Matrix 2 [_M] Matrix 3 [_N] 3"
    " SetTexture 0 [_T] 2D SetTexture [_U] Cube ConstBuffer \"cb\" 16 Float 4 [_Z] BindCB \"cb\" 1 }"
    " SubProgram \"opengl \" { \"skipped\" } SubProgram { } }"
    " Program \"fp\" { } } } }",
};

// One failing text with the message and the line it must be reported at. Lines count from 1: the
// ColorMask RGBX entry has three newlines before the bad word, so it expects 4.
struct RejectedShader
{
    const char* text;
    const char* message;
    int line;
};

// Texts that fail, with the message each one reports.
const RejectedShader kRejectedShaders[] = {
    {"", "Parse error: syntax error", 1},
    {"Shader \"A\" {", "Parse error: syntax error", 1},
    {"Shader \"A\" { } trailing", "Parse error: syntax error", 1},
    {"Shader \"A\" { SubShader { } }", "Parse error: syntax error", 1},
    {"Shader \"A\" { SubShader { Pass { } ZWrite Off } }", "Parse error: syntax error", 1},
    {"Shader \"A\" {\n SubShader {\n Pass {\n ColorMask RGBX } } }", "Parse error: syntax error", 4},
    {"Shader \"A\" { SubShader { Pass { ZTest On } } }", "Parse error: syntax error", 1},
    {"Shader \"A\" { SubShader { Pass { SetTexture [_A] ZWrite Off } } }", "Parse error: syntax error", 1},
    {"Shader \"A\" { SubShader { Pass { Tags { A = \"B\" } } } }", "Parse error: syntax error", 1},
    {"Shader \"A\" { Properties { _T (\"T\", 2D) = \"white\" _C (\"C\", Color) = (1,1,1,1) } }",
     "Parse error: syntax error", 1},
    {"Shader \"A\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { SetTexture [_T] 2D"
     " Bind \"vertex\" Vertex } } } } }",
     "Parse error: syntax error", 1},
    {"Shader \"A\" { } /* open", "Parse error: Block comment not closed (EOF in comment)", 1},
    {"Shader \"A\" {\n#warning\n}", "Parse error: #warning not terminated", 2},
    {"Shader \"A\" {\n\n#error", "Parse error: #error not terminated", 3},
    {"Shader \"A\" { $ }", "Parse error: syntax error", 1},
};
} // namespace

// A non-null shader is not enough to prove acceptance, since #error leaves the tree in place, so
// the error list is checked as well.
TEST_F(HueframeParserTest, AcceptsEveryConstruct)
{
    for (const char* text : kAcceptedShaders)
    {
        Parsed p = Parse(text);
        EXPECT_TRUE(p.shader != nullptr) << text << "\n" << p.Messages();
        EXPECT_FALSE(p.errors.HasErrors()) << text << "\n" << p.Messages();
    }
}

// Many of the entries pin ordering rules. State commands may stand between passes but not after
// the last one, nor after a SetTexture in a pass, and a Bind in a SubProgram may not follow a
// parameter. HasMessage looks for the expected message among all those reported, so extra messages
// do not fail the test.
TEST_F(HueframeParserTest, RejectsWithTheirMessages)
{
    for (const RejectedShader& c : kRejectedShaders)
    {
        Parsed p = Parse(c.text);
        EXPECT_TRUE(p.errors.HasErrors()) << c.text;
        EXPECT_TRUE(p.HasMessage(c.message, c.line)) << c.text << "\n" << p.Messages();
    }
    // A syntax error returns no shader; a scanner error after a complete shader leaves the tree but errors.
    EXPECT_EQ(Parse("Shader \"A\" {").shader, nullptr);
    EXPECT_NE(Parse("Shader \"A\" { } /* open").shader, nullptr);
}

// Brackets the nesting limit from both sides: 2500 categories must fail and 1500 must parse. A
// grammar change that makes each level take more of the parser stack can push the second case over
// the limit.
TEST_F(HueframeParserTest, DeepNestingExhaustsTheParserStack)
{
    std::string deep = "Shader \"Deep\" { ";
    for (int i = 0; i < 2500; ++i)
        deep += "Category { ";
    // The braces balance, and the exact message checked below shows that depth, not a missing
    // brace, ends the parse.
    for (int i = 0; i < 2500; ++i)
        deep += "} ";
    deep += "}";
    Parsed p = Parse(deep);
    EXPECT_EQ(p.shader, nullptr);
    EXPECT_TRUE(p.HasMessage("Parse error: memory exhausted")) << p.Messages();

    // A depth well inside the limit parses.
    std::string shallow = "Shader \"Ok\" { ";
    for (int i = 0; i < 1500; ++i)
        shallow += "Category { ";
    // The single sub-shader sits under all 1500 categories and must still arrive in the shader's
    // own list.
    shallow += "SubShader { Pass { } } ";
    for (int i = 0; i < 1500; ++i)
        shallow += "} ";
    shallow += "}";
    p = Parse(shallow);
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    EXPECT_EQ(p.shader->subShaders.size(), 1u);
}

TEST_F(HueframeParserTest, DirectivesAndProgramErrors)
{
    Parsed p = Parse("Shader \"A\" {\n#warning careful\n#error broken\n}");
    ASSERT_NE(p.shader, nullptr);
    EXPECT_TRUE(p.errors.HasErrors());
    EXPECT_TRUE(p.HasMessage("careful", 2));
    EXPECT_TRUE(p.HasMessage("broken", 3));

    // An unknown program type is an error but not a syntax error: the pass survives and the slots
    // checked here stay null.
    p = Parse(InPass("Program \"xp\" { SubProgram { \"text\" } }"));
    ASSERT_NE(p.shader, nullptr);
    EXPECT_TRUE(p.HasMessage("Shader program had errors", 1));
    EXPECT_EQ(FirstPass(p).programs[1], nullptr);
    EXPECT_EQ(FirstPass(p).programs[2], nullptr);

    p = Parse(
        InPass("Program \"vp\" { SubProgram { \"first\" } }\nProgram \"vp\" { SubProgram { \"second\" } }"));
    ASSERT_NE(p.shader, nullptr);
    EXPECT_TRUE(p.HasMessage("Shader program of type 'vp' already exists", 2)) << p.Messages();
    ASSERT_NE(FirstPass(p).programs[kParsedProgramSlotVertex], nullptr);
    EXPECT_EQ(FirstPass(p).programs[kParsedProgramSlotVertex]->at(0)->source, "second");

    // A program block outside a pass is cleared by the next pass.
    p = Parse("Shader \"A\" { SubShader { Program \"vp\" { SubProgram { \"x\" } } Pass { } } }");
    ASSERT_NE(p.shader, nullptr);
    EXPECT_EQ(FirstPass(p).programs[kParsedProgramSlotVertex], nullptr);
}

TEST_F(HueframeParserTest, ChannelBindings)
{
    // The source array is indexed by target and holds the source number. Tangent to texcoord2
    // gives source[7] = 5, and vertex to vertex gives source[1] = 0. The capital in "Vertex" makes
    // no difference.
    Parsed p = Parse(InPass("BindChannels { Bind \"tangent\", texcoord2 Bind \"Vertex\", vertex }"));
    ASSERT_NE(p.shader, nullptr);
    EXPECT_FALSE(p.errors.HasErrors()) << p.Messages();
    const ParsedChannelBindings& channels = FirstPass(p).state.channels;
    EXPECT_EQ(channels.source[7], 5);
    EXPECT_EQ(channels.source[1], 0);
    // Each mask has one bit per channel in use, so targets 7 and 1 give 0x82 and sources 5 and 0
    // give 0x21.
    EXPECT_EQ(channels.targetMask, (1u << 7) | (1u << 1));
    EXPECT_EQ(channels.sourceMask, (1u << 5) | 1u);

    p = Parse(InPass("BindChannels { Bind \"normal\", color }"));
    ASSERT_NE(p.shader, nullptr);
    EXPECT_TRUE(p.HasMessage("Invalid channel binding (1 to 2)", 0)) << p.Messages();
    EXPECT_EQ(FirstPass(p).state.channels.targetMask, 0u);

    ShaderErrors errors;
    // Calls the check directly with numbers. A source of -1 is accepted for target 13, while
    // source 3 is accepted for target 12 but not for target 3. A refusal returns false and also
    // leaves an error in the list.
    EXPECT_TRUE(ValidateChannelBinding(-1, 13, errors));
    EXPECT_TRUE(ValidateChannelBinding(3, 12, errors));
    EXPECT_FALSE(ValidateChannelBinding(3, 13 - 10, errors));
    EXPECT_TRUE(errors.HasErrors());
}

TEST_F(HueframeParserTest, StateInheritsByScope)
{
    // Each scope starts from the state of the one around it. Cull Front comes from the category
    // and reaches both passes; ZWrite Off comes from the sub-shader and holds for the second pass,
    // while the first turns it on for itself alone.
    Parsed p = Parse(
        "Shader \"A\" { Category { Cull Front SubShader { ZWrite Off"
        " Tags { \"Queue\" = \"Geometry\" \"Queue\" = \"Overlay\" }"
        " Pass { ZWrite On Name \"outline\" Tags { \"Queue\" = \"Background\" \"LightMode\" = \"Vertex\" }"
        " Blend SrcAlpha One Blend Off } Pass { } } } }");
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    const ParserPass& first = FirstPass(p, 0, 0);
    const ParserPass& second = FirstPass(p, 0, 1);
    EXPECT_TRUE(first.state.zWrite);
    EXPECT_FALSE(second.state.zWrite);
    EXPECT_EQ(first.state.cullMode, 1);
    EXPECT_EQ(second.state.cullMode, 1);
    // Pass names are stored in upper case and do not leak into the next pass, whose name stays
    // empty.
    EXPECT_EQ(first.state.name, "OUTLINE");
    EXPECT_EQ(second.state.name, "");
    // Blend Off puts all four factors back to One and Zero, stored as 1 and 0, so nothing remains
    // of the SrcAlpha One before it.
    EXPECT_EQ(first.state.blendSrc, 1);
    EXPECT_EQ(first.state.blendDst, 0);
    EXPECT_EQ(first.state.blendSrcAlpha, 1);
    EXPECT_EQ(first.state.blendDstAlpha, 0);

    // Tag names and values share one ID function that ignores case, which is why the spellings
    // below differ from those in the text.
    const int queue = GetShaderTagID("QUEUE");
    const ParsedSubShader& sub = *p.shader->subShaders[0];
    // When a key is repeated inside one Tags block the later value wins, here Overlay over
    // Geometry.
    EXPECT_EQ(sub.tags.at(queue), GetShaderTagID("overlay"));
    // Tags merge the other way round from state commands: the pass asks for Background, but the
    // value set by the sub-shader stays. LightMode is taken from the pass because the sub-shader
    // does not set it.
    EXPECT_EQ(first.state.tags.at(queue), GetShaderTagID("Overlay"));
    EXPECT_EQ(first.state.tags.at(GetShaderTagID("lightmode")), GetShaderTagID("VERTEX"));

    // The bottom state's defaults, fog bound to the built-in fog properties.
    const ParserState& s = second.state;
    EXPECT_EQ(s.zTest, 4);
    EXPECT_EQ(s.alphaTest, 0);
    // 15 has all four channel bits set; ColorMask GA in the next test leaves two of them and gives
    // 5.
    EXPECT_EQ(s.colorMask, 15);
    EXPECT_EQ(s.fogMode, -1);
    EXPECT_EQ(s.fogStart.prop, GetShaderPropertyID("vantle_FogStart"));
    EXPECT_EQ(s.fogColor.prop, GetShaderPropertyID("vantle_FogColor"));
    EXPECT_EQ(s.color.comps[3].val, 1.0f);
}

TEST_F(HueframeParserTest, StateCommandValues)
{
    Parsed p = Parse(InPass("LOD 150.9 ZTest Greater AlphaTest GEqual [_Cutoff] Offset 2, -3 ColorMask GA"
                            " BlendOp RevSub, Min Blend DstColor Zero, One SrcAlpha ColorMaterial Emission"
                            " Material { Diffuse (0.5, 0.25, 1) Shininess 0.7 }"
                            " Fog { Mode Exp Range 2, 8 Color [_FogTint] Density [_D] }"));
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    const ParserState& s = FirstPass(p).state;
    // The fraction is cut off, not rounded: 150.9 becomes 150.
    EXPECT_EQ(s.lod, 150);
    EXPECT_EQ(s.zTest, 5);
    EXPECT_EQ(s.alphaTest, 7);
    // A bracketed name is stored as a property ID, to be looked up later. A literal leaves prop at
    // -1, as the diffuse colour shows.
    EXPECT_EQ(s.alphaRef.prop, GetShaderPropertyID("_Cutoff"));
    EXPECT_EQ(s.offsetFactor, 2.0f);
    EXPECT_EQ(s.offsetUnits, -3.0f);
    EXPECT_EQ(s.colorMask, 5);
    EXPECT_EQ(s.blendOp, 2);
    EXPECT_EQ(s.blendOpAlpha, 3);
    // The pair before the comma sets the colour factors and the pair after it the alpha factors,
    // so DstColor Zero, One SrcAlpha is stored as 2, 0, 1, 5.
    EXPECT_EQ(s.blendSrc, 2);
    EXPECT_EQ(s.blendDst, 0);
    EXPECT_EQ(s.blendSrcAlpha, 1);
    EXPECT_EQ(s.blendDstAlpha, 5);
    EXPECT_EQ(s.colorMaterial, 1);
    EXPECT_EQ(s.diffuse.comps[1].val, 0.25f);
    // The text gives three components, and the missing alpha becomes 1.
    EXPECT_EQ(s.diffuse.comps[3].val, 1.0f);
    EXPECT_EQ(s.diffuse.prop, -1);
    // 0.7 has no exact binary form, so this comparison allows for rounding; 0.25, 2 and 8 are
    // exact and can be compared with EXPECT_EQ.
    EXPECT_FLOAT_EQ(s.shininess.val, 0.7f);
    EXPECT_EQ(s.fogMode, 2);
    EXPECT_EQ(s.fogStart.val, 2.0f);
    // Fog starts out bound to built-in properties, so a literal range has to clear that binding as
    // well as store the number. If prop kept its default ID, the 2 would not be what the reference
    // stands for.
    EXPECT_EQ(s.fogStart.prop, -1);
    EXPECT_EQ(s.fogEnd.val, 8.0f);
    EXPECT_EQ(s.fogColor.prop, GetShaderPropertyID("_FogTint"));
    EXPECT_EQ(s.fogDensity.prop, GetShaderPropertyID("_D"));
}

TEST_F(HueframeParserTest, PropertiesAndFallbacks)
{
    // Entry 2 is the "Props" text; the indexes below follow the order of its eight declarations.
    Parsed p = Parse(kAcceptedShaders[2]);
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    const std::vector<ParsedProperty>& props = p.shader->properties;
    ASSERT_EQ(props.size(), 8u);
    EXPECT_EQ(props[0].name, "_Color");
    EXPECT_EQ(props[0].description, "Main Color");
    EXPECT_EQ(props[0].type, kParsedPropColor);
    EXPECT_EQ(props[0].values[1], 0.5f);
    EXPECT_EQ(props[1].type, kParsedPropVector);
    // _FloatVec is declared Float, but its default has three components, and that turns it into a
    // vector with 1 in the fourth place.
    EXPECT_EQ(props[2].type, kParsedPropVector);
    EXPECT_EQ(props[2].values[3], 1.0f);
    EXPECT_EQ(props[3].type, kParsedPropFloat);
    EXPECT_EQ(props[3].values[0], 0.5f);
    EXPECT_EQ(props[4].type, kParsedPropRange);
    // For a range, values[0] is the default, and the lower and upper bounds follow it: Range (0,
    // 2) = 1 is stored as 1, 0, 2.
    EXPECT_EQ(props[4].values[0], 1.0f);
    EXPECT_EQ(props[4].values[1], 0.0f);
    EXPECT_EQ(props[4].values[2], 2.0f);
    EXPECT_EQ(props[5].texture.dimension, 4);
    EXPECT_EQ(props[5].texture.texGenMode, 4);
    EXPECT_EQ(props[6].type, kParsedPropTexture);
    EXPECT_EQ(props[6].texture.defaultName, "white");
    EXPECT_EQ(props[6].texture.dimension, 2); // the dimension word inside the options has no lasting effect
    EXPECT_EQ(props[6].texture.texGenMode, 1);
    EXPECT_EQ(props[6].texture.matrixName, "_M");
    // _Last has no braces after its default, which is accepted here at the end of the list, and
    // its matrix name stays empty.
    EXPECT_EQ(props[7].texture.defaultName, "black");
    EXPECT_EQ(props[7].texture.matrixName, "");

    // A colour property declared with three components gets alpha 1.
    p = Parse("Shader \"C\" { Properties { _C (\"c\", Color) = (1, 0.5, 0) } }");
    ASSERT_NE(p.shader, nullptr);
    EXPECT_EQ(p.shader->properties[0].values[3], 1.0f);

    // With braces after its default a texture property lets a colour property follow.
    p = Parse("Shader \"C\" { Properties { _T (\"T\", 2D) = \"white\" { } _C (\"C\", Color) = (1,1,1,1) } }");
    EXPECT_NE(p.shader, nullptr) << p.Messages();

    p = Parse(kAcceptedShaders[4]);
    ASSERT_NE(p.shader, nullptr);
    EXPECT_EQ(p.shader->name, "Fallbacks");
    EXPECT_EQ(LastParsedShaderName(), "Fallbacks");
    // The three Fallback lines are applied in turn. "VertexLit" replaces "Diffuse", and Off then
    // only raises the flag without clearing the name, so code reading fallbackName has to look at
    // fallbackOff too.
    EXPECT_EQ(p.shader->fallbackName, "VertexLit");
    EXPECT_TRUE(p.shader->fallbackOff);
    ASSERT_EQ(p.shader->dependencies.size(), 1u);
    EXPECT_EQ(p.shader->dependencies[0].name, "BaseMap");
    EXPECT_EQ(p.shader->dependencies[0].shaderName, "Diffuse");
}

TEST_F(HueframeParserTest, SubShadersAndPassKinds)
{
    // Entry 5 mixes two normal passes and two grab passes, with tags, a name and state commands
    // around them.
    Parsed p = Parse(kAcceptedShaders[5]);
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    const ParsedSubShader& sub = *p.shader->subShaders[0];
    EXPECT_EQ(sub.lod, 200);
    ASSERT_EQ(sub.passes.size(), 4u);
    EXPECT_EQ(sub.passes[0]->kind, kParsedPassNormal);
    EXPECT_EQ(sub.passes[2]->kind, kParsedPassGrab);
    // The pass list stores a common base type, so this cast relies on the fourth pass in the text
    // being a GrabPass.
    const ParserGrabPass& grab = static_cast<const ParserGrabPass&>(*sub.passes[3]);
    // The name is raised to upper case like a pass name, while the texture name keeps its case.
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_GrabTex");
    EXPECT_EQ(grab.tags.at(GetShaderTagID("LightMode")), GetShaderTagID("Always"));
    // ZWrite Off stands between the first two passes and affects those that come after it, so this
    // looks at the second pass.
    EXPECT_EQ(static_cast<const ParserPass&>(*sub.passes[1]).state.zWrite, false);
    // This Tags block is written without quotes. Bare words on both sides are accepted, as are
    // quoted strings on both sides, but the rejected table shows that a bare key with a quoted
    // value is not.
    EXPECT_EQ(sub.tags.at(GetShaderTagID("RenderType")), GetShaderTagID("Opaque"));

    // Sub-shaders inside categories join the shader's list in order of appearance.
    p = Parse(kAcceptedShaders[3]);
    ASSERT_NE(p.shader, nullptr);
    ASSERT_EQ(p.shader->subShaders.size(), 2u);
    const ParserUsePass& use = static_cast<const ParserUsePass&>(*p.shader->subShaders[1]->passes[0]);
    EXPECT_EQ(use.kind, kParsedPassUse);
    // The path of a UsePass is kept exactly as written, unlike the name of a pass.
    EXPECT_EQ(use.name, "Other/PASS");
    // The tag was written on the outer category, so it is handed down to the sub-shaders within
    // it.
    EXPECT_EQ(p.shader->subShaders[0]->tags.at(GetShaderTagID("queue")), GetShaderTagID("TRANSPARENT"));
}

TEST_F(HueframeParserTest, TextureStagesAndCombiners)
{
    Parsed p = Parse(kAcceptedShaders[7]);
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    const std::vector<ParsedTextureStage>& stages = FirstPass(p).stages;
    ASSERT_EQ(stages.size(), 5u);
    EXPECT_EQ(stages[0].textureProperty, GetShaderPropertyID("_MainTex"));
    // A SetTexture without a block still gets combiners. They equal those of "texture, texture":
    // the texture's colour for colour and its alpha for alpha.
    EXPECT_EQ(stages[0].colorCombiner, 0x01010000u);
    EXPECT_EQ(stages[0].alphaCombiner, 0x01050004u);
    EXPECT_EQ(stages[2].colorCombiner, 0x02010103u);
    // An expression after the comma is read as alpha, which adds 4 to each source byte: 0x01010000
    // becomes 0x01050004. The "double" before the comma does not carry over, so the top byte is 01
    // here and 02 for colour.
    EXPECT_EQ(stages[2].alphaCombiner, 0x01010000u | 0x00040004u);
    EXPECT_TRUE(stages[2].hasConstantColor);
    EXPECT_EQ(stages[2].matrixProperty, GetShaderPropertyID("_M"));
    EXPECT_EQ(stages[3].colorCombiner, 0x04090200u | 0u); // (one - texture) + previous, quad

    // The top byte is the scale: 01, 02 for double or 04 for quad. Reading a source's alpha adds 4
    // to its byte and "one -" adds 8, so "one - texture alpha" is 01 + 04 + 08 = 0D. Without a
    // comma both combiners get the same value, and the 4 appears only where the text says alpha.
    struct
    {
        const char* combine;
        uint32_t color;
        uint32_t alpha;
    } cases[] = {
        {"texture * primary double", 0x02010103u, 0x02010103u},
        {"texture * primary, texture", 0x01010103u, 0x01050004u},
        {"texture", 0x01010000u, 0x01010000u},
        {"texture - previous", 0x01010400u, 0x01010400u},
        {"texture +- previous", 0x01010300u, 0x01010300u},
        {"texture + previous", 0x01010200u, 0x01010200u},
        {"texture dot3 previous", 0x01010600u, 0x01010600u},
        {"texture dot3rgba previous quad", 0x04010700u, 0x04010700u},
        {"texture lerp (constant) previous", 0x01018200u, 0x01018200u},
        {"texture * previous + constant", 0x0101A002u, 0x0101A002u},
        {"texture * previous + - constant", 0x0101C002u, 0x0101C002u},
        {"texture * previous - constant alpha", 0x0101E006u, 0x0101E006u},
        {"previous alpha * one - texture alpha", 0x0104010Du, 0x0104010Du},
    };
    for (const auto& c : cases)
    {
        // The command is in lower case here and capitalized in the table above; both must be
        // understood.
        p = Parse(InPass(std::string("SetTexture [_T] { combine ") + c.combine + " }"));
        ASSERT_NE(p.shader, nullptr) << c.combine << "\n" << p.Messages();
        EXPECT_EQ(FirstPass(p).stages[0].colorCombiner, c.color) << c.combine;
        EXPECT_EQ(FirstPass(p).stages[0].alphaCombiner, c.alpha) << c.combine;
    }
}

TEST_F(HueframeParserTest, SubProgramsByPlatform)
{
    Parsed p = Parse(kAcceptedShaders[8], 8);
    ASSERT_NE(p.shader, nullptr) << p.Messages();
    const ParserPass& pass = FirstPass(p);
    ASSERT_NE(pass.programs[kParsedProgramSlotVertex], nullptr);
    ASSERT_NE(pass.programs[kParsedProgramSlotFragment], nullptr);
    // An empty Program block gives an empty list, not a null one; null is what a slot without a
    // valid block holds.
    EXPECT_EQ(pass.programs[kParsedProgramSlotFragment]->size(), 0u);
    const ParsedSubProgramList& vp = *pass.programs[kParsedProgramSlotVertex];
    ASSERT_EQ(vp.size(), 2u); // the "opengl " one is skipped on OpenGL ES 2.0
    const ParsedSubProgram& sp = *vp[0];
    EXPECT_EQ(sp.source, "!!GLES vertex text");
    // LIGHTMAP_ON has a built-in bit. CUSTOM_KEY is the first custom keyword since initialization,
    // so it takes the first bit after the built-in ones.
    EXPECT_EQ(sp.GetKeywordMask(),
              (uint64_t(1) << kKeywordLightmapOn) | (uint64_t(1) << kBuiltinKeywordCount));
    EXPECT_EQ(sp.channels.source[1], 0);
    EXPECT_EQ(sp.channels.source[3], 1);
    // Only _X and _Y count here. _Z follows ConstBuffer in the text, so it belongs to that buffer
    // and is checked there.
    ASSERT_EQ(sp.vectorParams.size(), 2u);
    EXPECT_EQ(sp.vectorParams[0].dimension, 1);
    EXPECT_EQ(sp.vectorParams[1].index, 1);
    EXPECT_EQ(sp.vectorParams[1].dimension, 4);
    ASSERT_EQ(sp.matrixParams.size(), 2u);
    // A matrix without a trailing count has 4 rows; the trailing 3 on _N gives it 3.
    EXPECT_EQ(sp.matrixParams[0].rowCount, 4);
    EXPECT_EQ(sp.matrixParams[1].rowCount, 3);
    ASSERT_EQ(sp.textureParams.size(), 2u);
    // _U is written without a unit and gets 1, following the explicit unit 0 of _T.
    EXPECT_EQ(sp.textureParams[1].unit, 1);
    EXPECT_EQ(sp.textureParams[1].dimension, 4);
    ASSERT_EQ(sp.constantBuffers.size(), 1u);
    EXPECT_EQ(sp.constantBuffers[0].size, 16);
    ASSERT_EQ(sp.constantBuffers[0].vectorParams.size(), 1u);
    EXPECT_EQ(sp.constantBuffers[0].vectorParams[0].name, "_Z");
    ASSERT_EQ(sp.constantBufferBindings.size(), 1u);
    EXPECT_EQ(sp.constantBufferBindings[0].index, 1);

    // On OpenGL ES 1.1 every platform text is kept.
    p = Parse(kAcceptedShaders[8], 7);
    ASSERT_NE(p.shader, nullptr);
    EXPECT_EQ(FirstPass(p).programs[kParsedProgramSlotVertex]->size(), 3u);

    // The names are matched as words inside a longer text. For platform 8 the trailing space
    // belongs to the match: "gles " is found in "gles d3d9", while plain "gles" fails. The space
    // also keeps "gles" apart from "glesdesktop ", which is what platform 10 wants.
    EXPECT_TRUE(MatchesPlatform(8, "gles d3d9"));
    EXPECT_FALSE(MatchesPlatform(8, "gles"));
    EXPECT_FALSE(MatchesPlatform(10, "gles "));
    EXPECT_TRUE(MatchesPlatform(10, "glesdesktop "));
    // An empty text names no platform and is accepted, in line with the SubProgram without a name
    // that is kept above.
    EXPECT_TRUE(MatchesPlatform(4, ""));
    EXPECT_TRUE(MatchesPlatform(11, "anything"));
    EXPECT_FALSE(MatchesPlatform(5, "d3d9"));
    EXPECT_TRUE(MatchesPlatform(1, "d3d9"));
}
