// Camera.rect get and set (the engine's camera behind the bindings' camera services) against an empty
// internal call of the same shape; the engine's stack trace of a 10-deep call against the class
// library's own text of it.
#include "Classes/CameraScriptServices.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
MonoClass* gLoops = nullptr;
MonoObject* gCamera = nullptr;
constexpr int kCalls = 1000;
constexpr int kDepth = 10;

void EmptyGetRect(MonoObject*, Rectf* value)
{
    value->width = 1.0f;
}
void EmptySetRect(MonoObject*, const Rectf*) {}

template <class Thunk> Thunk LoopThunk(const char* name, int parameters)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, parameters);
    if (method == nullptr)
    {
        std::fprintf(stderr, "CameraApiLoops.%s is missing\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Thunk>(mono_method_get_unmanaged_thunk(method));
}

typedef float (*CameraLoop)(MonoObject*, int, MonoException**);
typedef int (*TraceCall)(int, MonoException**);

void RunCameraLoop(benchmark::State& state, const char* name)
{
    CameraLoop loop = LoopThunk<CameraLoop>(name, 2);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(gCamera, kCalls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void RunTrace(benchmark::State& state, const char* name)
{
    TraceCall trace = LoopThunk<TraceCall>(name, 1);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(trace(kDepth, &exception));
    }
    state.SetItemsProcessed(state.iterations());
}

void CameraRectGetSet(benchmark::State& state)
{
    RunCameraLoop(state, "RectGetSet");
}
BENCHMARK(CameraRectGetSet);

void EmptyInternalCallRectGetSet(benchmark::State& state)
{
    RunCameraLoop(state, "EmptyRectGetSet");
}
BENCHMARK(EmptyInternalCallRectGetSet);

void ExtractStackTraceAtDepth10(benchmark::State& state)
{
    RunTrace(state, "EngineTrace");
}
BENCHMARK(ExtractStackTraceAtDepth10);

void ClassLibraryStackTraceAtDepth10(benchmark::State& state)
{
    RunTrace(state, "LibraryTrace");
}
BENCHMARK(ClassLibraryStackTraceAtDepth10);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames(), &RegisterClass_Camera))
        return 1;
    InstallCameraScriptServices();
    mono_add_internal_call("VantleHost.Benchmarks.CameraApiLoops::EmptyGetRect",
                           reinterpret_cast<const void*>(&EmptyGetRect));
    mono_add_internal_call("VantleHost.Benchmarks.CameraApiLoops::EmptySetRect",
                           reinterpret_cast<const void*>(&EmptySetRect));
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_CAMERA_LOOPS);
    gLoops = loops ? mono_class_from_name(mono_assembly_get_image(loops), "VantleHost.Benchmarks",
                                          "CameraApiLoops")
                   : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_CAMERA_LOOPS);
        return 1;
    }
    GameObject* holder = CreateGameObjectForScript("camera");
    gCamera = GetOrCreateManagedWrapper(AddComponent(*holder, ClassID(Camera)));
    if (gCamera == nullptr)
    {
        std::fprintf(stderr, "no managed camera\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
