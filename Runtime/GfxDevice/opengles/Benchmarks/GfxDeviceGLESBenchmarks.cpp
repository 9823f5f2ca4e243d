/*
 * Measures the time and the GL calls taken to set an unchanged pair of texture combiner stages,
 * with combiner caching on and off. Both benchmarks run through SetCombiners, which takes its
 * device and combiners from a single Setup built on the first Get(), outside the timed loop. If
 * that setup fails, they are skipped with an error.
 */
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Platform/GLES/GlesApi1.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/LogAssert.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{
// One Mesa ES 1.1 context with a framebuffer and the device, made once for all benchmarks.
struct Setup
{
    std::unique_ptr<GlesContext> context;
    GfxDeviceGLES* device = nullptr;
    PassTextureStage stages[2];
    TextureCombinersHandle combiners = nullptr;
    PropertySheet sheet;
    // Returns early with a null device when there is no context or GL table, which SetCombiners
    // checks for. The context must be current before the table is loaded, and the table loaded
    // before the framebuffer calls.
    Setup()
    {
        context.reset(GlesContext::Create(1));
        if (!context || !GlesContext::SetCurrentContext(context.get()) || !LoadGles1ApiForCurrentContext())
            return;
        const Gles1Api& gl = GLES1();
        GLuint color = 0, framebuffer = 0;
        gl.GenRenderbuffersOES(1, &color);
        gl.BindRenderbufferOES(GL_RENDERBUFFER_OES, color);
        gl.RenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_RGBA8_OES, 16, 16);
        gl.GenFramebuffersOES(1, &framebuffer);
        gl.BindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
        gl.FramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                                      color);
        FILE* quiet = std::fopen("/dev/null", "w");
        // Creating the device prints a banner, so the console is pointed at /dev/null meanwhile to
        // keep it out of the benchmark's output.
        SetConsoleStream(quiet);
        device = static_cast<GfxDeviceGLES*>(CreateGLESGfxDevice());
        SetConsoleStream(nullptr);
        SetGfxDevice(device);
        InitializeHueframe();
        // A lightmapped-looking pair of stages: texture times vertex colour, then times a constant.
        stages[0].colorCombiner = 0x01030100u | (1u << 16);
        stages[1].colorCombiner = 0x01000102u;
        stages[1].hasConstantColor = true;
        stages[1].constantColor = VectorOrProperty(0.5f, 0.5f, 0.5f, 1);
        combiners = device->CreateTextureCombiners(2, stages, &sheet, false);
    }
};

Setup& Get()
{
    static Setup setup;
    return setup;
}

void SetCombiners(benchmark::State& state, bool caching)
{
    Setup& s = Get();
    if (!s.device || !s.combiners)
    {
        state.SkipWithError("no ES 1.1 context");
        return;
    }
    s.device->InvalidateCombinerCache();
    // This set is neither timed nor counted; it takes the cost of the invalidated cache, so the
    // loop sees only repeats.
    s.device->SetTextureCombiners(s.combiners, &s.sheet);
    SetCombinerCachingActive(caching);
    Gles1CallCounter counter(GLES1());
    counter.Install();
    for (auto _ : state)
    {
        s.device->SetTextureCombiners(s.combiners, &s.sheet);
        benchmark::ClobberMemory();
    }
    // A mean over the loop: 400 calls in 100 iterations read as 4.
    state.counters["gl_calls_per_set"] =
        benchmark::Counter(double(counter.GetTotal()) / double(state.iterations()));
    // Switched off again so that the setting does not carry over into whatever runs next.
    SetCombinerCachingActive(false);
}

// An unchanged combiner set inside the vertex-lit loop (caching on) against the same calls outside it.
void BM_SetTextureCombinersCached(benchmark::State& state)
{
    SetCombiners(state, true);
}
void BM_SetTextureCombinersUncached(benchmark::State& state)
{
    SetCombiners(state, false);
}
BENCHMARK(BM_SetTextureCombinersCached);
BENCHMARK(BM_SetTextureCombinersUncached);
} // namespace

BENCHMARK_MAIN();
