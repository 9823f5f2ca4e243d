// The script API's hottest calls against their floors: Transform.position against an empty internal
// call of the same shape, Object == against an empty two-object call, Vector3 arithmetic against the
// same on float locals. Each benchmark runs one managed loop of 1000 calls; items are calls.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Vector3.h"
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
MonoObject* gTransform = nullptr;
MonoObject* gObjectA = nullptr;
MonoObject* gObjectB = nullptr;
constexpr int kCalls = 1000;

void EmptyGetVector(MonoObject*, Vector3f* value)
{
    value->x = 1.0f;
}
void EmptySetVector(MonoObject*, const Vector3f*) {}
MonoBoolean EmptyCompare(MonoObject* a, MonoObject* b)
{
    return a == b;
}

template <class Thunk> Thunk LoopThunk(const char* name, int parameters)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, parameters);
    if (method == nullptr)
    {
        std::fprintf(stderr, "EngineApiLoops.%s is missing\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Thunk>(mono_method_get_unmanaged_thunk(method));
}

typedef float (*TransformLoop)(MonoObject*, int, MonoException**);
typedef int (*ObjectLoop)(MonoObject*, MonoObject*, int, MonoException**);
typedef float (*PlainLoop)(int, MonoException**);

void RunTransformLoop(benchmark::State& state, const char* name)
{
    TransformLoop loop = LoopThunk<TransformLoop>(name, 2);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(gTransform, kCalls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void RunObjectLoop(benchmark::State& state, const char* name)
{
    ObjectLoop loop = LoopThunk<ObjectLoop>(name, 3);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(gObjectA, gObjectB, kCalls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void RunPlainLoop(benchmark::State& state, const char* name)
{
    PlainLoop loop = LoopThunk<PlainLoop>(name, 1);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(kCalls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void TransformPositionGetSet(benchmark::State& state)
{
    RunTransformLoop(state, "PositionGetSet");
}
BENCHMARK(TransformPositionGetSet);

void EmptyInternalCallGetSet(benchmark::State& state)
{
    RunTransformLoop(state, "EmptyGetSet");
}
BENCHMARK(EmptyInternalCallGetSet);

void ObjectEqualityOfLiveObjects(benchmark::State& state)
{
    RunObjectLoop(state, "ObjectEquality");
}
BENCHMARK(ObjectEqualityOfLiveObjects);

void EmptyInternalCallEquality(benchmark::State& state)
{
    RunObjectLoop(state, "EmptyEquality");
}
BENCHMARK(EmptyInternalCallEquality);

void Vector3Arithmetic(benchmark::State& state)
{
    RunPlainLoop(state, "VectorArithmetic");
}
BENCHMARK(Vector3Arithmetic);

void FloatLocalArithmetic(benchmark::State& state)
{
    RunPlainLoop(state, "FloatArithmetic");
}
BENCHMARK(FloatLocalArithmetic);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames()))
        return 1;
    mono_add_internal_call("VantleHost.Benchmarks.EngineApiLoops::EmptyGetVector",
                           reinterpret_cast<const void*>(&EmptyGetVector));
    mono_add_internal_call("VantleHost.Benchmarks.EngineApiLoops::EmptySetVector",
                           reinterpret_cast<const void*>(&EmptySetVector));
    mono_add_internal_call("VantleHost.Benchmarks.EngineApiLoops::EmptyCompare",
                           reinterpret_cast<const void*>(&EmptyCompare));
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_LOOPS);
    gLoops = loops ? mono_class_from_name(mono_assembly_get_image(loops), "VantleHost.Benchmarks",
                                          "EngineApiLoops")
                   : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_LOOPS);
        return 1;
    }
    GameObject* a = CreateGameObjectForScript("a");
    GameObject* b = CreateGameObjectForScript("b");
    gTransform = GetOrCreateManagedWrapper(a->QueryComponent<Transform>());
    gObjectA = GetOrCreateManagedWrapper(a);
    gObjectB = GetOrCreateManagedWrapper(b);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
