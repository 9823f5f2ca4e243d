/*
 * Times PNG decoding through the engine against libpng alone, and a bilinear stretch against a
 * plain copy. The inputs come from fixed seeds and are prepared before the timed loops, so runs
 * work on the same pixels. Both decoders read one PNG, which is encoded at the first request and
 * then kept.
 */
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace
{
// A 1024 x 1024 RGBA image with smooth gradients and some noise, as the engine's encoder writes it.
const std::vector<uint8_t>& TestPNG()
{
    static std::vector<uint8_t> png;
    if (png.empty())
    {
        std::vector<uint8_t> pixels(1024 * 1024 * 4);
        uint32_t noise = 12345;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
            {
                noise = noise * 1664525u + 1013904223u;
                uint8_t* p = &pixels[(size_t(y) * 1024 + x) * 4];
                p[0] = uint8_t(x / 4);
                p[1] = uint8_t(y / 4);
                // The shift keeps three bits, so the noise adds 0 to 7 to the gradient; the cast
                // wraps sums above 255.
                p[2] = uint8_t((x + y) / 8 + (noise >> 29));
                p[3] = 255;
            }
        ImageView image(1024, 1024, 4096, kFmtRGBA32, pixels.data());
        EncodeImageToPNG(image, png);
    }
    return png;
}

void Setup()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, but the classes are to be registered once.
    static bool done = false;
    if (!done)
    {
        done = true;
        InitializeClassesWithoutEngine(&RegisterTextureClasses);
    }
}

// What the engine does for a script's LoadImage (without a device: no upload).
void BM_LoadImagePNG1024(benchmark::State& state)
{
    Setup();
    const std::vector<uint8_t>& png = TestPNG();
    // One texture serves all iterations, so its creation is not timed.
    Texture2D* texture = CreateHiddenTexture<Texture2D>();
    for (auto _ : state)
    {
        const bool ok = LoadImageIntoTexture(*texture, png.data(), png.size(), false, false);
        benchmark::DoNotOptimize(ok);
    }
    DestroySingleObject(texture);
    // Counts decoded pixels, 4194304 bytes an iteration, rather than the PNG's size; the libpng
    // benchmark counts the same way.
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(BM_LoadImagePNG1024)->Unit(benchmark::kMillisecond);

// libpng alone decoding the same file into a buffer of four bytes a pixel.
void BM_LibpngDecode1024(benchmark::State& state)
{
    const std::vector<uint8_t>& png = TestPNG();
    std::vector<uint8_t> out(1024 * 1024 * 4);
    for (auto _ : state)
    {
        png_image image;
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        // Set after the header is read, because beginning the read stores the file's own format
        // here.
        image.format = PNG_FORMAT_ARGB;
        // A row stride of 0 means tightly packed rows, here 4096 bytes each.
        png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 1024 * 4);
}
BENCHMARK(BM_LibpngDecode1024)->Unit(benchmark::kMillisecond);

// A non-power-of-two texture's stretch for its upload (480 x 264 to 512 x 512, bilinear, four bytes a pixel),
// against a plain copy of the destination's bytes.
std::vector<uint8_t> NoisePixels(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    uint32_t noise = 777;
    for (uint8_t& p : pixels)
    {
        noise = noise * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat quickly; the lowest
        // one just alternates.
        p = uint8_t(noise >> 24);
    }
    return pixels;
}

void BM_BilinearStretch480x264To512(benchmark::State& state)
{
    std::vector<uint8_t> src = NoisePixels(480, 264), dst(512 * 512 * 4);
    ImageView s(480, 264, 480 * 4, kFmtRGBA32, src.data()), d(512, 512, 512 * 4, kFmtRGBA32, dst.data());
    for (auto _ : state)
    {
        ImageView::BlitImage(d, s, 2);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_BilinearStretch480x264To512)->Unit(benchmark::kMicrosecond);

// Writes the same 1048576 bytes an iteration as the stretch, which gives a baseline for the cost
// of filtering.
void BM_CopyOf512Square(benchmark::State& state)
{
    std::vector<uint8_t> src = NoisePixels(512, 512), dst(512 * 512 * 4);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), dst.size());
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_CopyOf512Square)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
