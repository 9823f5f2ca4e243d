// Shader construction against parsing alone, and variant choice with cached against changing keywords.
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Shaders of the kinds the game uses: the magenta default, vertex-lit and diffuse fixed-function shaders,
// a transparent one and a program shader with keyword variants.
std::vector<std::string> GameShaders()
{
    std::vector<std::string> texts;
    texts.push_back(kDefaultShaderText);
    // Fixed-function lighting in two passes, with a combiner that gives colour and alpha separate
    // formulas after the comma.
    texts.push_back(
        "Shader \"VertexLit\" { Properties { _Color (\"Main Color\", Color) = (1,1,1,1)"
        " _SpecColor (\"Spec Color\", Color) = (1,1,1,1) _Shininess (\"Shininess\", Range (0.01, 1)) = 0.7"
        " _MainTex (\"Base (RGB)\", 2D) = \"white\" { } }"
        " SubShader { LOD 100 Tags { \"RenderType\" = \"Opaque\" }"
        " Pass { Name \"BASE\" Tags { \"LightMode\" = \"Vertex\" }"
        " Material { Diffuse [_Color] Ambient [_Color] Shininess [_Shininess] Specular [_SpecColor] }"
        " Lighting On SeparateSpecular On"
        " SetTexture [_MainTex] { constantColor [_Color] Combine texture * primary DOUBLE, texture * "
        "constant } }"
        " Pass { Name \"CASTER\" Tags { \"LightMode\" = \"ShadowCaster\" } Offset 1, 1 Fog { Mode Off } "
        "ZWrite On } } }");
    // The second pass swaps the coordinate sets through BindChannels: texcoord1 feeds unit 0 for
    // the lightmap and texcoord feeds unit 1 for the main texture.
    texts.push_back(
        "Shader \"Diffuse\" { Properties { _Color (\"Main Color\", Color) = (1,1,1,1)"
        " _MainTex (\"Base (RGB)\", 2D) = \"white\" { } }"
        " SubShader { Tags { \"RenderType\" = \"Opaque\" } LOD 200"
        " Pass { Tags { \"LightMode\" = \"Vertex\" } Material { Diffuse [_Color] Ambient [_Color] }"
        " Lighting On SetTexture [_MainTex] { Combine texture * primary DOUBLE } }"
        " Pass { Tags { \"LightMode\" = \"VertexLM\" } BindChannels { Bind \"Vertex\", vertex"
        " Bind \"texcoord1\", texcoord0 Bind \"texcoord\", texcoord1 }"
        " SetTexture [vantle_Lightmap] { matrix [vantle_LightmapMatrix] combine texture }"
        " SetTexture [_MainTex] { constantColor [_Color] combine texture * previous DOUBLE, texture * "
        "constant } } } }");
    // Blending and the depth write state stand at subshader level here, ahead of the pass.
    texts.push_back(
        "Shader \"Transparent/Diffuse\" { Properties { _Color (\"Main Color\", Color) = (1,1,1,1)"
        " _MainTex (\"Base (RGB) Trans (A)\", 2D) = \"white\" { } }"
        " SubShader { Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" }"
        " ZWrite Off Blend SrcAlpha OneMinusSrcAlpha"
        " Pass { Lighting Off Color [_Color] SetTexture [_MainTex] { combine texture * primary } } } }");
    // Built by appending, because the vertex program repeats one block for each keyword.
    std::string program =
        "Shader \"Car/Paint\" { Properties { _Color (\"C\", Color) = (1,1,1,1)"
        " _MainTex (\"T\", 2D) = \"white\" { } } SubShader { Tags { \"Queue\" = \"Geometry+1\" }"
        " Pass { Tags { \"LightMode\" = \"ForwardBase\" } Program \"vp\" {";
    const char* const keywords[] = {"DIRECTIONAL", "POINT", "SPOT", "LIGHTMAP_ON"};
    // Four keywords give four SubProgram blocks that differ in the keyword alone.
    for (const char* k : keywords)
        program += std::string(" SubProgram \"gles \" { Keywords { \"") + k +
                   "\" } Bind \"vertex\" Vertex Bind \"normal\" Normal Vector 5 [_MainTex_ST]"
                   " Matrix 0 [glstate_matrix_mvp] \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                   "uniform highp mat4 glstate_matrix_mvp;\nvoid main() { gl_Position = glstate_matrix_mvp * "
                   "_glesVertex; }\n"
                   "#endif\" }";
    // The first brace closes the vertex program. The five at the end close the fragment
    // subprogram, its Program, the pass, the subshader and the shader.
    program += " } Program \"fp\" { SubProgram \"gles \" { SetTexture 0 [_MainTex] 2D \"!!GLES\nvoid main() "
               "{}\" } } } } }";
    texts.push_back(program);
    return texts;
}

// Holds the process-wide set-up the benchmarks share. The device is a member because SetGfxDevice
// is given its address, so it has to live as long as it is in use.
struct BenchDevice
{
    BenchDevice()
    {
        // Sends console messages to /dev/null, which keeps them out of the benchmark report.
        SetConsoleStream(std::fopen("/dev/null", "w"));
        GetGraphicsCaps().hasRenderToTexture = true;
        GetGraphicsCaps().npot = 1;
        SetGfxDevice(&device);
        InitializeHueframe();
    }
    RecordingGfxDevice device;
};

BenchDevice& Device()
{
    // A function-local static: the first call does the set-up and later calls return the same
    // object.
    static BenchDevice device;
    return device;
}

// Times parsing alone. The parsed result is freed at the end of each inner pass, so that cost is
// part of the figure.
void BM_HueframeParseGameShaders(benchmark::State& state)
{
    // Called for its set-up effect, outside the timed loop.
    Device();
    const std::vector<std::string> texts = GameShaders();
    size_t bytes = 0;
    for (auto _ : state)
    {
        for (const std::string& text : texts)
        {
            ShaderErrors errors;
            std::unique_ptr<ParsedShader> parsed = HueframeParse(text.data(), text.size(), 8, errors);
            // Keeps the compiler from dropping work whose result is otherwise unused.
            benchmark::DoNotOptimize(parsed.get());
            bytes += text.size();
        }
    }
    // SetBytesProcessed wants the total over all iterations: 1000 iterations over 4000 bytes of
    // text report 4000000.
    state.SetBytesProcessed(int64_t(bytes));
}

// Times the way from text to a loaded shader, including PostLoad and deletion. Texts and byte
// count match BM_HueframeParseGameShaders, so the two rates can be compared directly.
void BM_ParseShaderFromTextGameShaders(benchmark::State& state)
{
    Device();
    const std::vector<std::string> texts = GameShaders();
    size_t bytes = 0;
    for (auto _ : state)
    {
        for (const std::string& text : texts)
        {
            ShaderErrors errors;
            std::unique_ptr<ParsedShader> parsed;
            IntShader* shader = ParseShaderFromText(text.data(), text.size(), parsed, errors, 8);
            // SkipWithError marks the run as failed but does not leave the loop, hence the return.
            if (!shader)
            {
                state.SkipWithError("shader did not build");
                return;
            }
            shader->PostLoad();
            // The shader is deleted while parsed is still alive; parsed goes at the end of the
            // loop body.
            delete shader;
            bytes += text.size();
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
}

// Variant i is registered for keyword bit i alone, so bits 0 to 15 stand for sixteen different
// variants. The caller gives the program back with Release.
Program* SixteenVariants()
{
    Device();
    Program* program = new Program(16);
    ShaderErrors errors;
    for (int i = 0; i < 16; ++i)
        program->AddVariant(new ProgramVariant("!!GLES variant", errors), ShaderKeywordSet(1) << i);
    return program;
}

// Asks with the same set each time, bit 7, which is exactly the set of variant 7. This is the case
// where an earlier choice can be reused.
void BM_ChooseVariantUnchangedKeywords(benchmark::State& state)
{
    Program* program = SixteenVariants();
    const ShaderKeywordSet active = ShaderKeywordSet(1) << 7;
    for (auto _ : state)
        benchmark::DoNotOptimize(program->ChooseVariant(active));
    program->Release();
}

// Asks with a different set on each call, so the choice made for the previous set does not answer
// the next one.
void BM_ChooseVariantChangingKeywords(benchmark::State& state)
{
    Program* program = SixteenVariants();
    int i = 0;
    for (auto _ : state)
    {
        // The low bit walks from 0 to 15 and wraps, so i = 17 gives bit 1. Bit 20 belongs to no
        // variant, so the set does not equal a variant's own: i = 3 asks with bits 3 and 20, while
        // variant 3 has bit 3 alone.
        const ShaderKeywordSet active = ShaderKeywordSet(1) << (i++ & 15) | ShaderKeywordSet(1) << 20;
        benchmark::DoNotOptimize(program->ChooseVariant(active));
    }
    program->Release();
}
} // namespace

BENCHMARK(BM_HueframeParseGameShaders);
BENCHMARK(BM_ParseShaderFromTextGameShaders);
BENCHMARK(BM_ChooseVariantUnchangedKeywords);
BENCHMARK(BM_ChooseVariantChangingKeywords);

BENCHMARK_MAIN();
