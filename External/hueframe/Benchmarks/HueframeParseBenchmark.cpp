// Hueframe parse time per shader size class, as bytes per second.
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderErrors.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The passes below refer to these properties by name in square brackets, so a rename here has to
// be made there as well.
const char kProperties[] = "  Properties {\n"
                           "    _Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"
                           "    _SpecColor (\"Specular Color\", Color) = (0.5, 0.5, 0.5, 1)\n"
                           "    _Shininess (\"Shininess\", Range (0.01, 1)) = 0.078125\n"
                           "    _Cutoff (\"Alpha cutoff\", Range (0, 1)) = 0.5\n"
                           "    _MainTex (\"Base (RGB)\", 2D) = \"white\" { }\n"
                           "    _BumpMap (\"Normalmap\", 2D) = \"bump\" { }\n"
                           "  }\n";

const char kFixedFunctionPass[] =
    "    Pass {\n"
    "      Name \"BASE\"\n"
    "      Tags { \"LightMode\" = \"Vertex\" }\n"
    "      Material { Diffuse [_Color] Ambient [_Color] Shininess [_Shininess] Specular [_SpecColor] }\n"
    "      Lighting On SeparateSpecular On\n"
    "      AlphaTest Greater [_Cutoff] ZWrite On Cull Back Blend SrcAlpha OneMinusSrcAlpha\n"
    "      Fog { Mode Linear Color (0, 0, 0, 0) Range 1, 100 }\n"
    "      SetTexture [_MainTex] { ConstantColor [_Color] Combine texture * primary double, texture * "
    "constant }\n"
    "      SetTexture [_BumpMap] { Combine previous lerp (texture) constant }\n"
    "    }\n";

// A program pass with a GLSL text of about textBytes characters per sub-program.
std::string ProgramPass(size_t textBytes)
{
    // The doubled backslash puts the two characters \n into the shader text instead of a line
    // break, so the program stays one quoted string with escapes for the scanner to work through.
    std::string glsl = "!!GLES\\n#ifdef VERTEX\\nattribute vec4 _glesVertex;\\n";
    // Whole lines are added, so the text ends at or just past textBytes; a value below the
    // header's length leaves the header alone.
    while (glsl.size() < textBytes)
        glsl += "varying highp vec2 xlv_TEXCOORD0; uniform highp mat4 glstate_matrix_mvp;\\n";
    std::string pass = "    Pass {\n      Tags { \"LightMode\" = \"ForwardBase\" }\n"
                       "      Program \"vp\" {\n";
    // The same program text goes in three times, so a pass grows by about three times textBytes:
    // 1024 gives a little over 3 KB.
    for (const char* platform : {"opengl ", "gles ", "glesdesktop "})
    {
        pass += std::string("        SubProgram \"") + platform +
                "\" {\n"
                "          Keywords { \"DIRECTIONAL\" \"LIGHTMAP_OFF\" \"DIRLIGHTMAP_OFF\" }\n"
                "          Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord\" TexCoord0\n"
                "          Vector 5 [_MainTex_ST] Matrix 0 [_Object2World]\n"
                "          \"" +
                glsl + "\"\n        }\n";
    }
    pass +=
        "      }\n      Program \"fp\" { SubProgram \"gles \" { SetTexture 0 [_MainTex] 2D \"!!GLES\" } }\n"
        "    }\n";
    return pass;
}

// A shader of roughly the requested size: properties, sub-shaders of fixed-function and program passes.
std::string MakeShader(size_t targetBytes, size_t programBytes)
{
    std::string text = "// generated\nShader \"Bench/Generated\" {\n";
    text += kProperties;
    // The body runs at least once, so a target of 0 still gives a complete shader with one
    // sub-shader. The size is checked only after a whole sub-shader, so the text can overshoot by
    // most of one; with 8 KB programs that is more than 24 KB.
    do
    {
        text +=
            "  SubShader {\n    LOD 200 Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Opaque\" }\n";
        text += kFixedFunctionPass;
        if (programBytes)
            text += ProgramPass(programBytes);
        text += "    UsePass \"VertexLit/SHADOWCASTER\"\n  }\n";
    } while (text.size() < targetBytes);
    text += "  Fallback \"VertexLit\"\n}\n";
    return text;
}

// The caller builds the text before the loop starts, so generating it is not timed.
void ParseShaderText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        // The error list and the shader live for one iteration, so their destruction is part of
        // the measured time and no error carries over to the next parse.
        ShaderErrors errors;
        std::unique_ptr<ParsedShader> shader = HueframeParse(text.data(), text.size(), 8, errors);
        if (!shader || errors.HasErrors())
        {
            // The library requires leaving the loop after SkipWithError; a failed parse is then
            // reported as an error instead of a misleadingly short time.
            state.SkipWithError("shader did not parse");
            break;
        }
        // Keeps the optimiser from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(shader.get());
    }
    // Takes the total over all iterations, which the library divides by the elapsed time: 1000
    // parses of 1500 bytes count as 1,500,000 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["bytes"] = double(text.size());
}

// Small: one fixed-function sub-shader (about 1.5 KB).
void BM_HueframeParseSmall(benchmark::State& state)
{
    ParseShaderText(state, MakeShader(0, 0));
}

// Medium: several sub-shaders with short programs (about 16 KB).
void BM_HueframeParseMedium(benchmark::State& state)
{
    ParseShaderText(state, MakeShader(16 * 1024, 1024));
}

// Large: program-heavy shader (about 128 KB), long GLSL strings.
void BM_HueframeParseLarge(benchmark::State& state)
{
    ParseShaderText(state, MakeShader(128 * 1024, 8 * 1024));
}

// Huge: about 1 MB of mostly structure (many fixed-function passes).
void BM_HueframeParseHugeStructure(benchmark::State& state)
{
    // With no program bytes the text holds no program passes, so the size comes from repeated
    // sub-shaders and not from long strings.
    ParseShaderText(state, MakeShader(1024 * 1024, 0));
}
} // namespace

BENCHMARK(BM_HueframeParseSmall);
BENCHMARK(BM_HueframeParseMedium);
BENCHMARK(BM_HueframeParseLarge);
// Shown in milliseconds, while the three above keep the library's default of nanoseconds.
BENCHMARK(BM_HueframeParseHugeStructure)->Unit(benchmark::kMillisecond);

// Supplies main, which reads the library's command-line flags and runs the benchmarks registered
// above.
BENCHMARK_MAIN();
