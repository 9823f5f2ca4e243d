// Input.GetTouch against an empty internal call returning the same record, and the touches getter with
// five touches against five GetTouch calls. Each benchmark runs one managed loop of 1000 touch reads;
// items are touch reads.
#include "Platform/Device/DeviceInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputServices.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

// AddressSanitizer's runtime calls this hook at startup. The options leave SIGSEGV to Mono, which
// uses the signal to turn null accesses into managed exceptions, and they turn the leak check off.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// Set by main before the benchmarks run; Run looks its methods up here.
MonoClass* gLoops = nullptr;
constexpr int kCalls = 1000;

InputTouch EmptyTouch(int index)
{
    InputTouch touch = {};
    touch.fingerId = index;
    return touch;
}

// An unmanaged thunk takes the managed arguments plus a trailing exception slot, through which a
// managed exception comes back to the native caller.
typedef float (*Loop)(int, MonoException**);

void Run(benchmark::State& state, const char* name)
{
    // The 1 is the parameter count, so the managed loop must take exactly one argument.
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, 1);
    if (method == nullptr)
    {
        std::fprintf(stderr, "InputLoops.%s is missing\n", name);
        std::exit(1);
    }
    Loop loop = reinterpret_cast<Loop>(mono_method_get_unmanaged_thunk(method));
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(kCalls, &exception));
        // The benchmark loop must be left after SkipWithError, hence the break.
        if (exception)
        {
            state.SkipWithError("the loop threw");
            break;
        }
    }
    // One iteration is a whole managed loop, so 50 iterations count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void InputGetTouch(benchmark::State& state)
{
    Run(state, "GetTouch");
}
BENCHMARK(InputGetTouch);

void EmptyInternalCallGetTouch(benchmark::State& state)
{
    Run(state, "EmptyGetTouch");
}
BENCHMARK(EmptyInternalCallGetTouch);

void InputTouchesOfFive(benchmark::State& state)
{
    Run(state, "TouchesGetter");
}
BENCHMARK(InputTouchesOfFive);

void FiveInputGetTouch(benchmark::State& state)
{
    Run(state, "FiveGetTouch");
}
BENCHMARK(FiveInputGetTouch);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    // The Mono calls below need the running host, so this comes first.
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames()))
        return 1;
    InstallPlatformInputIntoScriptHost();
    // Registered before any loop runs, because Mono has to find the native function when the
    // managed method is first used. The string must match the managed namespace, class and method.
    mono_add_internal_call("VantleHost.Benchmarks.InputLoops::EmptyTouch",
                           reinterpret_cast<const void*>(&EmptyTouch));
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_LOOPS);
    gLoops = loops
                 ? mono_class_from_name(mono_assembly_get_image(loops), "VantleHost.Benchmarks", "InputLoops")
                 : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_LOOPS);
        return 1;
    }
    // Five fingers on the screen, visible for the frame that follows.
    SetDeviceTouchHandler(&ProcessTouchEvent);
    StartInput();
    // The fingers lie at x = 0, 10, 20, 30 and 40, all at y = 20.
    for (int finger = 0; finger < 5; ++finger)
        DeviceTouchBegin(finger, 10.0f * finger, 20.0f, 1);
    AdvanceTouchPhases();
    // With another count the five-touch benchmarks would measure the wrong amount of work, so the
    // run ends here.
    if (GetTouchCount() != 5)
    {
        std::fprintf(stderr, "expected five touches, found %d\n", GetTouchCount());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The thunks run inside the host, so it stops only after the last benchmark.
    StopScriptingHost();
    return 0;
}
