// Engine-to-script calls through the runtime's invoke and through an unmanaged thunk, and the round
// trip of an internal call made from managed code.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

// The sanitizer must leave SIGSEGV to the Mono runtime, which relies on it for null checks in
// managed code.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
MonoClass* gLoops = nullptr;
MonoObject* gWrapperA = nullptr;
MonoObject* gWrapperB = nullptr;

// Looks the method up by name and parameter count, and ends the process when there is none, so a
// wrong name shows up before any timing.
MonoMethod* LoopMethod(const char* name, int parameters)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, parameters);
    if (method == nullptr)
    {
        std::fprintf(stderr, "ScriptCallLoops.%s is missing\n", name);
        std::exit(1);
    }
    return method;
}

void InvokeIdentity(benchmark::State& state)
{
    MonoMethod* identity = LoopMethod("Identity", 1);
    int value = 7;
    // mono_runtime_invoke takes a value-type argument as a pointer to the value, and a null
    // instance for a static method. The int that comes back is boxed, so each call also pays for
    // an allocation, which the thunk below does without.
    void* args[] = {&value};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        MonoObject* result = mono_runtime_invoke(identity, nullptr, args, &exception);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(InvokeIdentity);

void ThunkIdentity(benchmark::State& state)
{
    // An unmanaged thunk takes the method's own arguments followed by a place for the exception.
    // This type has to match the managed signature, because the cast checks nothing.
    typedef int (*IdentityThunk)(int, MonoException**);
    IdentityThunk identity =
        reinterpret_cast<IdentityThunk>(mono_method_get_unmanaged_thunk(LoopMethod("Identity", 1)));
    int value = 7;
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        // Each result is the argument of the next call, which ties the calls into a chain.
        value = identity(value, &exception);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ThunkIdentity);

// Bound to the managed declaration in main. The empty body leaves just the cost of crossing from
// managed to native code and back.
void Nothing() {}

// One thunk call into a managed loop of 1000 empty internal calls: the baseline of the round trip below.
void EmptyInternalCallRoundTrip(benchmark::State& state)
{
    typedef int (*LoopThunk)(int, MonoException**);
    LoopThunk loop =
        reinterpret_cast<LoopThunk>(mono_method_get_unmanaged_thunk(LoopMethod("CallNothing", 1)));
    const int calls = 1000;
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(calls, &exception));
    }
    // Items are internal calls, so 200 iterations count as 200,000 and the cost of the single
    // thunk call is spread over 1000 of them.
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(EmptyInternalCallRoundTrip);

// One thunk call into a managed loop of 1000 internal calls (Object equality, which looks both objects
// up); items are internal calls.
void InternalCallRoundTrip(benchmark::State& state)
{
    typedef int (*CompareThunk)(MonoObject*, MonoObject*, int, MonoException**);
    CompareThunk compare =
        reinterpret_cast<CompareThunk>(mono_method_get_unmanaged_thunk(LoopMethod("CompareObjects", 3)));
    const int calls = 1000;
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        // The two wrappers belong to different objects, so the comparison is of unequal ones.
        benchmark::DoNotOptimize(compare(gWrapperA, gWrapperB, calls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(InternalCallRoundTrip);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames()))
        return 1;
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_LOOPS);
    gLoops = loops ? mono_class_from_name(mono_assembly_get_image(loops), "VantleHost.Benchmarks",
                                          "ScriptCallLoops")
                   : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_LOOPS);
        return 1;
    }
    // Has to be registered before CallNothing first runs, since Mono needs the native address by
    // then. The name is namespace, class and method, without a signature.
    mono_add_internal_call("VantleHost.Benchmarks.ScriptCallLoops::Nothing",
                           reinterpret_cast<const void*>(&Nothing));
    // Made after the host has started, because a wrapper is a managed object and needs the
    // runtime.
    gWrapperA = GetOrCreateManagedWrapper(Object::Produce<TextAsset>());
    gWrapperB = GetOrCreateManagedWrapper(Object::Produce<TextAsset>());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
