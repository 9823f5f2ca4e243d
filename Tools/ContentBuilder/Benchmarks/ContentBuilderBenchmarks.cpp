// Building a scene of 10 000 game objects, each with a transform and a script component, and a rebuild
// in which nothing changed.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The same sanitizer settings as in the art benchmark; a build without AddressSanitizer has no use
// for them.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// Sets the size of the scene and also the numerator of the rate, so the two stay in step.
const int kObjects = 10000;

// The scene: roots with nine children each, every game object with a transform and the extra component.
std::string BigScene(const std::string& component)
{
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < kObjects; ++i)
    {
        // Every tenth object is a root: Object12 gets the parent "#Object10". That makes 1000
        // roots with nine children each.
        const bool root = i % 10 == 0;
        text += "{\"name\": \"Object" + std::to_string(i) + "\"";
        if (!root)
            text += ", \"parent\": \"#Object" + std::to_string(i - i % 10) + "\"";
        // The component text is pasted right after the transform, so it must be empty or begin
        // with a comma. Object12 gets the position [5, 1, 12].
        text += ", \"components\": [{\"class\": \"Transform\", \"m_LocalPosition\": [" +
                std::to_string(i % 7) + ", 1, " + std::to_string(i % 13) + "]}" + component + "]}";
        text += i + 1 < kObjects ? ",\n" : "\n";
    }
    return text + "]}";
}

// A project on disk that lives as long as this value. The folder name depends on the process ID
// alone, so two of them must not exist at once: the second would wipe the first.
struct Project
{
    std::string root, content, data, state;
    explicit Project(const std::string& component)
    {
        root = (fs::temp_directory_path() / ("vantle-content-bench-" + std::to_string(::getpid()))).string();
        fs::remove_all(root);
        content = root + "/Content";
        data = root + "/Data";
        state = root + "/state.json";
        fs::create_directories(content + "/levels");
        fs::create_directories(data);
        // The temporary streams close at the end of their statements, so both files are complete
        // before a build reads them.
        std::ofstream(content + "/project.json")
            << R"({"levels": ["levels/Big.json"], "managers": {"TagManager": {}}})";
        std::ofstream(content + "/levels/Big.json") << BigScene(component);
    }
    ~Project() { fs::remove_all(root); }
    ContentBuildOptions Options(bool incremental) const
    {
        ContentBuildOptions options;
        options.contentFolder = content;
        options.dataFolder = data;
        // The state path is what separates the two benchmarks: empty for a full build, a file for
        // a rebuild.
        options.statePath = incremental ? state : std::string();
        options.scriptDataFolder = VANTLE_BENCH_DATA_DIR;
        options.printProgress = false;
        return options;
    }
};

// A script component once the engine has the class; until then the transform alone.
std::string ExtraComponent()
{
    // Classes must be registered before the next line asks for one.
    InitializeContentBuilderClasses();
    return Object::IsClassRegistered(ClassID(MonoBehaviour)) ? R"(, {"script": "VantleEngine.MonoBehaviour"})"
                                                             : std::string();
}

void BM_BuildScene(benchmark::State& state)
{
    const Project project(ExtraComponent());
    for (auto _ : state)
    {
        // Only the output is cleared; the content written by Project is reused by each iteration.
        fs::remove_all(project.data);
        fs::create_directories(project.data);
        const ContentBuildResult result = BuildContent(project.Options(false));
        if (!result.succeeded)
            state.SkipWithError(result.errors.empty() ? "build failed" : result.errors[0].c_str());
    }
    // Objects built over all iterations, which the library divides by the elapsed time.
    state.counters["objects/s"] =
        benchmark::Counter(double(kObjects) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RebuildWithoutChanges(benchmark::State& state)
{
    const Project project(ExtraComponent());
    // This unmeasured build leaves the state and data that the timed rebuilds are compared with.
    BuildContent(project.Options(true));
    for (auto _ : state)
    {
        const ContentBuildResult result = BuildContent(project.Options(true));
        if (!result.upToDate)
            state.SkipWithError("the rebuild found changes");
    }
}
BENCHMARK(BM_RebuildWithoutChanges)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
