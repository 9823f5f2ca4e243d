// AnimationCurve.Evaluate called from C# against an internal call that does nothing; items are calls.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

// The address sanitizer's runtime calls this by name at startup; in a build without it nothing
// does. Mono turns segmentation faults in managed code into exceptions, so the sanitizer must
// leave that signal to it.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// Set in main before the benchmarks run; Loop looks its methods up here.
MonoClass* gLoops = nullptr;

float Empty(float time)
{
    return time;
}

// An unmanaged thunk takes the managed method's arguments plus a trailing pointer that receives a
// thrown exception.
typedef float (*LoopThunk)(int, MonoException**);

LoopThunk Loop(const char* name)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, 1);
    if (method == nullptr)
    {
        std::fprintf(stderr, "CurveLoops.%s is missing\n", name);
        std::exit(1);
    }
    return reinterpret_cast<LoopThunk>(mono_method_get_unmanaged_thunk(method));
}

void Run(benchmark::State& state, const char* name)
{
    LoopThunk loop = Loop(name);
    // The managed method gets the call count, so one entry from native code is spread over 1000
    // calls and hardly shows in the time per item.
    const int calls = 1000;
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(calls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * calls);
}

void ScriptCurveEvaluate(benchmark::State& state)
{
    Run(state, "Evaluate");
}
BENCHMARK(ScriptCurveEvaluate);

void ScriptEmptyInternalCall(benchmark::State& state)
{
    Run(state, "EmptyCall");
}
BENCHMARK(ScriptEmptyInternalCall);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames()))
        return 1;
    // The internal call is registered before any managed code that uses it runs, since Mono has to
    // resolve the name by then.
    mono_add_internal_call("VantleHost.Benchmarks.CurveLoops::Empty", reinterpret_cast<const void*>(&Empty));
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_CURVE_LOOPS);
    gLoops = loops
                 ? mono_class_from_name(mono_assembly_get_image(loops), "VantleHost.Benchmarks", "CurveLoops")
                 : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_CURVE_LOOPS);
        return 1;
    }
    MonoObject* exception = nullptr;
    // Runs once, ahead of all timed loops.
    mono_runtime_invoke(mono_class_get_method_from_name(gLoops, "Prepare", 0), nullptr, nullptr, &exception);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
