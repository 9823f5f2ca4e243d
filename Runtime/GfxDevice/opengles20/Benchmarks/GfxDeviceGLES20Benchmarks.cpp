#include "Platform/GLES/GlesApi.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// One Mesa ES 2 context with a framebuffer and the device, made once for all benchmarks.
struct Setup
{
    std::unique_ptr<GlesContext> context;
    GfxDeviceGLES20* device = nullptr;
    Setup()
    {
        context.reset(GlesContext::Create(2));
        if (!context || !GlesContext::SetCurrentContext(context.get()) || !LoadGlesApiForCurrentContext())
            return;
        const GlesApi& gl = GLES();
        GLuint color = 0, framebuffer = 0;
        gl.GenRenderbuffers(1, &color);
        gl.BindRenderbuffer(GL_RENDERBUFFER, color);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 16, 16);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        FILE* quiet = std::fopen("/dev/null", "w");
        SetConsoleStream(quiet);
        device = static_cast<GfxDeviceGLES20*>(CreateGLES20GfxDevice());
        SetConsoleStream(nullptr);
        SetGfxDevice(device);
    }
};

Setup& Get()
{
    static Setup setup;
    return setup;
}

// A lit, textured fixed-function state whose program is already generated.
FixedFunctionProgramGLES20* WarmFixedFunction(GfxDeviceGLES20& d)
{
    d.SetFFLighting(true, true, 0);
    GfxVertexLight light;
    d.SetLight(0, light);
    d.DisableLights(1);
    d.SetTexture(0, 1, kTexDim2D);
    d.PrepareDrawCall();
    FixedFunctionStateGLES20 key;
    d.BuildFixedFunctionKey(key);
    return GetFixedFunctionProgramGLES20(key);
}

void BM_PrepareDrawCallFixedFunctionWarm(benchmark::State& state)
{
    Setup& s = Get();
    if (!s.device)
        return state.SkipWithError("no GL context");
    WarmFixedFunction(*s.device);
    SetGlesApi(&GetNoOpGlesApi());
    for (auto _ : state)
        s.device->PrepareDrawCall();
    SetGlesApi(nullptr);
}
BENCHMARK(BM_PrepareDrawCallFixedFunctionWarm);

// The same program's uniform and state-matrix uploads alone: what a draw cannot avoid.
void BM_SameProgramUniformAndMatrixUploadsAlone(benchmark::State& state)
{
    Setup& s = Get();
    if (!s.device)
        return state.SkipWithError("no GL context");
    FixedFunctionProgramGLES20* program = WarmFixedFunction(*s.device);
    SetGlesApi(&GetNoOpGlesApi());
    const BuiltinMatrixParamIndex* table = program->params.GetBuiltinMatrixParams();
    Matrix4x4f world, view, projection, worldView, mvp;
    for (auto _ : state)
    {
        UploadProgramValuesGLES20(program->program, program->params, nullptr);
        MultiplyMatrices4x4(&view, &world, &worldView);
        MultiplyMatrices4x4(&projection, &worldView, &mvp);
        for (int i = 0; i < kShaderInstanceMatCount; ++i)
            if (table[i].location >= 0)
                GLES().UniformMatrix4fv(table[i].location, 1, GL_FALSE,
                                        i == 0 ? mvp.GetPtr() : worldView.GetPtr());
        benchmark::DoNotOptimize(mvp);
    }
    SetGlesApi(nullptr);
}
BENCHMARK(BM_SameProgramUniformAndMatrixUploadsAlone);

std::vector<uint8_t>& Pixels1024()
{
    static std::vector<uint8_t> pixels(1024 * 1024 * 4, 0x7F);
    return pixels;
}

void BM_UploadTexture2D_1024_RGBA32(benchmark::State& state)
{
    Setup& s = Get();
    if (!s.device)
        return state.SkipWithError("no GL context");
    const TextureID texture = s.device->CreateTextureID();
    for (auto _ : state)
        s.device->UploadTexture2D(texture, kTexDim2D, Pixels1024().data(), 0, 1024, 1024, kFmtRGBA32, 1, 0,
                                  0);
    GLES().Finish();
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(BM_UploadTexture2D_1024_RGBA32)->Unit(benchmark::kMillisecond);

void BM_glTexImage2D_1024_RGBA32(benchmark::State& state)
{
    Setup& s = Get();
    if (!s.device)
        return state.SkipWithError("no GL context");
    GLuint texture = 0;
    GLES().GenTextures(1, &texture);
    GLES().BindTexture(GL_TEXTURE_2D, texture);
    GLES().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto _ : state)
        GLES().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          Pixels1024().data());
    GLES().Finish();
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
    s.device->InvalidateState();
}
BENCHMARK(BM_glTexImage2D_1024_RGBA32)->Unit(benchmark::kMillisecond);

void BM_PVRTCDecompressAndUpload_512(benchmark::State& state)
{
    Setup& s = Get();
    if (!s.device)
        return state.SkipWithError("no GL context");
    std::vector<uint8_t> data(CalculateImageSize(512, 512, kFmtPVRTC4RGBA));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 131 + 7);
    const TextureID texture = s.device->CreateTextureID();
    FILE* quiet = std::fopen("/dev/null", "w");
    SetConsoleStream(quiet);
    for (auto _ : state)
        s.device->UploadTexture2D(texture, kTexDim2D, data.data(), 0, 512, 512, kFmtPVRTC4RGBA, 1, 0, 0);
    SetConsoleStream(nullptr);
    std::fclose(quiet);
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}
BENCHMARK(BM_PVRTCDecompressAndUpload_512)->Unit(benchmark::kMillisecond);

void BM_Memcpy_512_RGBA32(benchmark::State& state)
{
    std::vector<uint8_t> src(512 * 512 * 4, 1), dst(512 * 512 * 4);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_Memcpy_512_RGBA32)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
