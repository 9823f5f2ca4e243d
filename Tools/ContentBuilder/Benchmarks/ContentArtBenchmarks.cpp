// The interface art of the shipped content (its atlases drawn from their shape sources and its style fonts
// baked) against a whole build of the shipped content, which includes it.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Tools/ContentBuilder/ContentArt.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentFontKind.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// These options matter only in builds with AddressSanitizer. They leave SIGSEGV to the program's
// own handlers and turn the leak check at exit off.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// Paths are relative to the content folder given in the context. The list is kept by hand, so an
// atlas counts in the time only when it is named here.
const char* const kAtlases[] = {"art/interface.json", "art/hud.json"};

// Every atlas drawn and every font of the style baked, as one build does them.
void BM_GenerateShippedArt(benchmark::State& state)
{
    // The style is loaded once outside the timed loop, because the loop needs only the names of
    // its fonts.
    const ContentStepContext context{VANTLE_BENCH_CONTENT_DIR, "art", nullptr};
    ContentJson style;
    ContentError error;
    if (!LoadArtStyle("art/style.json", context, style, error))
    {
        state.SkipWithError(error.Format().c_str());
        return;
    }
    for (auto _ : state)
    {
        // LoadArtAtlas answers from a cache, so without this the iterations after the first would
        // skip parsing and packing.
        ForgetArtAtlases();
        for (const char* source : kAtlases)
        {
            const ArtAtlas* atlas = LoadArtAtlas(source, context, error);
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            std::string message;
            // An empty region asks for the whole atlas, so its frames are all drawn.
            if (!atlas || !RenderArtAtlas(*atlas, "", width, height, rgba, message))
            {
                state.SkipWithError(atlas ? message.c_str() : error.Format().c_str());
                return;
            }
            benchmark::DoNotOptimize(rgba.data());
        }
        for (auto it = style["fonts"].begin(); it != style["fonts"].end(); ++it)
        {
            std::string definition, message;
            // The part after '#' picks the font: a key "title" gives "art/style.json#title".
            const ContentJson entry = {{"style", "art/style.json#" + it.key()}};
            if (!BakeSpriteFontDefinition(entry, context, &definition, nullptr, message))
            {
                state.SkipWithError(message.c_str());
                return;
            }
            benchmark::DoNotOptimize(definition.data());
        }
    }
}
BENCHMARK(BM_GenerateShippedArt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shipped content from nothing into a data folder of its own.
void BM_BuildShippedContent(benchmark::State& state)
{
    InitializeContentBuilderClasses();
    // The process ID keeps benchmarks that run at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("vantle-art-bench-" + std::to_string(::getpid()));
    for (auto _ : state)
    {
        // Clearing the folder is part of the measured time, and makes each iteration start from
        // nothing.
        fs::remove_all(root);
        fs::create_directories(root / "Data");
        ContentBuildOptions options;
        options.contentFolder = VANTLE_BENCH_CONTENT_DIR;
        options.dataFolder = (root / "Data").string();
        options.bundleFolder = (root / "Bundles").string();
        options.scriptDataFolder = VANTLE_BENCH_DATA_DIR;
        options.printProgress = false;
        const ContentBuildResult result = BuildContent(options);
        if (!result.succeeded)
        {
            // Breaking out, not returning, lets the cleanup after the loop remove the folder.
            state.SkipWithError(result.errors.empty() ? "build failed" : result.errors[0].c_str());
            break;
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_BuildShippedContent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
} // namespace

BENCHMARK_MAIN();
