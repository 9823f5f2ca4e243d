// A 480x320 movie frame decoded, converted and presented against the decode alone; a 640x480 camera
// frame copied into the video texture's pixel buffer against a memcpy of the same bytes.
#include "Platform/Device/MoviePlayer.h"
#include "Platform/GLES/GlesContext.h"
#include "PlatformDependent/iPhonePlayer/Tests/TheoraTestSupport.h"
#include "PlatformDependent/iPhonePlayer/VideoTexture.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace
{
const int kMovieFrames = 120;

// The movie file lives in the temporary folder that this object holds, so the object must outlive
// every decoder that opens the path.
struct Movie
{
    Movie()
    {
        path = folder.File("bench.ogv");
        WriteTheoraPatternMovie(path, 480, 320, 30, kMovieFrames);
    }
    TemporaryFolder folder;
    std::string path;
};

// Written on the first call and shared by both movie benchmarks. The library may call a benchmark
// function several times to settle its iteration count, and the static keeps those calls from
// writing the movie again.
Movie& TheMovie()
{
    static Movie movie;
    return movie;
}

// The next frame's planes, rewinding at the end (the rewind is not timed).
bool NextPlanes(TheoraDecoder& decoder, benchmark::State& state)
{
    // A failure here normally means the end of the movie, reached after kMovieFrames frames. A
    // second failure straight after the rewind is a real error, which the callers report.
    if (decoder.DecodeNextPlanes())
        return true;
    state.PauseTiming();
    decoder.Rewind();
    state.ResumeTiming();
    return decoder.DecodeNextPlanes();
}

void TheoraDecodeAlone(benchmark::State& state)
{
    TheoraDecoder decoder;
    std::string error;
    if (!decoder.Open(TheMovie().path, error))
        return state.SkipWithError(error.c_str());
    for (auto _ : state)
        if (!NextPlanes(decoder, state))
            return state.SkipWithError("decode failed");
}
BENCHMARK(TheoraDecodeAlone);

void MovieFrameDecodedConvertedPresented(benchmark::State& state)
{
    TheoraDecoder decoder;
    std::string error;
    if (!decoder.Open(TheMovie().path, error))
        return state.SkipWithError(error.c_str());
    GlesDrawable layer;
    layer.SetPixelSize(480, 320);
    // The frame and the composed pixels are declared outside the loop and serve all iterations.
    MovieFrame frame;
    std::vector<uint8_t> composed;
    MovieColor black;
    for (auto _ : state)
    {
        if (!NextPlanes(decoder, state))
            return state.SkipWithError("decode failed");
        decoder.ConvertLastFrame(frame, false);
        ComposeMovieFrame(frame, 480, 320, 1, black, composed);
        layer.ShowOverlay(composed);
    }
}
BENCHMARK(MovieFrameDecodedConvertedPresented);

// Sets up a 640x480 camera texture and the controller that fills it. A fixture is built for each
// call of the benchmark function, outside the timed loop.
struct CameraFixture
{
    CameraFixture()
    {
        // Classes are registered once per process, while fixtures may be built many times.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            InitializeClassesWithoutEngine(
                []
                {
                    RegisterTextureClasses();
                    RegisterClass_WebCamTexture();
                });
        }
        texture = VANTLE_NEW(WebCamTexture, kMemTexture)(kMemTexture, kCreateObjectDefault);
        Object::AllocateAndAssignInstanceID(texture);
        texture->InitVideoMemory(640, 480);
        controller.reset(new MyAVController(texture));
        controller->SetImageBuffer(true);
        // 640 x 480 x 4 is 1,228,800 bytes, the same amount the memcpy benchmark moves.
        pixels = std::make_shared<std::vector<uint8_t>>(size_t(640) * 480 * 4, 0x7f);
    }
    ~CameraFixture()
    {
        // The controller was given the texture's pointer, so it goes first.
        controller.reset();
        DestroySingleObject(texture);
    }
    WebCamTexture* texture;
    std::unique_ptr<MyAVController> controller;
    std::shared_ptr<std::vector<uint8_t>> pixels;
};

void CameraFrameIntoPixelBuffer(benchmark::State& state)
{
    CameraFixture fixture;
    for (auto _ : state)
    {
        // The sample buffer is built inside the loop, so its construction is part of the measured
        // time.
        CaptureSampleBuffer buffer(fixture.pixels, 640, 480);
        fixture.controller->CaptureOutputDidOutputSampleBuffer(buffer);
        benchmark::DoNotOptimize(fixture.texture->GetFrameBuffer());
    }
}
BENCHMARK(CameraFrameIntoPixelBuffer);

void CameraFrameMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> source(size_t(640) * 480 * 4, 0x7f), target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the copied bytes as observed, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CameraFrameMemcpy);
} // namespace

BENCHMARK_MAIN();
