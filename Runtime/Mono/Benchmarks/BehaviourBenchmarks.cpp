// Script behaviours through the player loop against the bare runtime calls they are made of: Update of
// 10,000 behaviours against as many invokes of the method, and a coroutine step on "yield return null"
// against its two invokes (MoveNext and get_Current).
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

// AddressSanitizer asks for these options before main runs. Its own SIGSEGV handler is turned off
// because Mono needs that signal to turn null accesses in managed code into exceptions.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
const int kCount = 10000;
// Simulated seconds that the engine reads in place of a real clock, so the time step of a frame
// does not depend on how fast the benchmark runs.
double gClock = 100.0;
MonoImage* gLoops = nullptr;
// This and the containers below are filled on first use and kept, because the library may call a
// benchmark function several times while it settles on an iteration count.
std::vector<GameObject*> gUpdateObjects;
std::vector<MonoObject*> gUpdateInstances;
MonoBehaviour* gRoutines = nullptr;
std::vector<uint32_t> gEnumeratorHandles;

double Clock()
{
    return gClock;
}

// Ends the process when the class is missing, so callers use the result without a null check.
MonoClass* LoopClass(const char* name)
{
    MonoClass* klass = mono_class_from_name(gLoops, "VantleHost.Benchmarks", name);
    if (klass == nullptr)
    {
        std::fprintf(stderr, "BehaviourLoops.%s is missing\n", name);
        std::exit(1);
    }
    return klass;
}

MonoReflectionType* TypeOf(MonoClass* klass)
{
    return mono_type_get_object(mono_domain_get(), mono_class_get_type(klass));
}

// A frame of the player loop without rendering; the clock moves less than a fixed step.
void Frame()
{
    gClock += 0.001;
    PlayerLoop(true, false);
}

// The updaters are active only during their own benchmark; left on, their 10,000 Update calls
// would be counted in the frames of the others.
void SetUpdateObjectsActive(bool active)
{
    for (GameObject* go : gUpdateObjects)
        go->SetActiveAndNotify(active);
}

void PlayerLoopUpdateOf10000Behaviours(benchmark::State& state)
{
    if (gUpdateObjects.empty())
    {
        MonoReflectionType* type = TypeOf(LoopClass("UpdateCounter"));
        for (int i = 0; i < kCount; ++i)
        {
            GameObject* go = CreateGameObjectForScript("updater");
            gUpdateInstances.push_back(AddComponentWithScriptType(*go, type));
            gUpdateObjects.push_back(go);
        }
    }
    SetUpdateObjectsActive(true);
    // One frame outside the timed loop takes the work that follows activation.
    Frame();
    for (auto _ : state)
        Frame();
    // Items are single Update calls: 50 iterations count as 500,000, which makes the rate
    // comparable with the bare invokes.
    state.SetItemsProcessed(state.iterations() * kCount);
    SetUpdateObjectsActive(false);
}
BENCHMARK(PlayerLoopUpdateOf10000Behaviours)->Unit(benchmark::kMicrosecond);

void BareInvokeOfUpdate10000Times(benchmark::State& state)
{
    // The instances come from PlayerLoopUpdateOf10000Behaviours, so that benchmark has to run
    // earlier in the same process. Registration order sees to it when both are selected.
    MonoMethod* update = FindClassMethodByName(LoopClass("UpdateCounter"), "Update", false);
    for (auto _ : state)
        for (MonoObject* instance : gUpdateInstances)
        {
            // With a place to store it, a managed exception is handed back here instead of being
            // thrown through native code.
            MonoObject* exception = nullptr;
            benchmark::DoNotOptimize(mono_runtime_invoke(update, instance, nullptr, &exception));
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareInvokeOfUpdate10000Times)->Unit(benchmark::kMicrosecond);

void PlayerLoopStepOf10000Coroutines(benchmark::State& state)
{
    if (gRoutines == nullptr)
    {
        GameObject* go = CreateGameObjectForScript("routines");
        MonoObject* instance = AddComponentWithScriptType(*go, TypeOf(LoopClass("EndlessRoutines")));
        gRoutines = static_cast<MonoBehaviour*>(ManagedWrapperToEngineObject(instance));
    }
    // StartCoroutineByName already runs each routine to its first yield, and the single frame
    // after the loop runs the first queued continuations. The timed frames therefore see just the
    // steady state.
    for (int i = 0; i < kCount; ++i)
        gRoutines->StartCoroutineByName("Endless", nullptr);
    Frame();
    for (auto _ : state)
        Frame();
    state.SetItemsProcessed(state.iterations() * kCount);
    // Without this a repeated call would step 20,000 routines while still counting 10,000, and the
    // empty frame measured later would not be empty.
    gRoutines->StopAllCoroutines();
}
BENCHMARK(PlayerLoopStepOf10000Coroutines)->Unit(benchmark::kMicrosecond);

void BareMoveNextAndCurrent10000Times(benchmark::State& state)
{
    // Needs gRoutines, which the coroutine benchmark above creates, so that one has to run first.
    MonoMethod* endless = FindClassMethodByName(LoopClass("EndlessRoutines"), "Endless", false);
    if (gEnumeratorHandles.empty())
        for (int i = 0; i < kCount; ++i)
        {
            MonoObject* exception = nullptr;
            MonoObject* enumerator =
                mono_runtime_invoke(endless, gRoutines->GetInstance(), nullptr, &exception);
            // A pinned handle keeps the enumerator alive and at its address, which lets the raw
            // pointers collected below stay valid through garbage collections.
            gEnumeratorHandles.push_back(mono_gchandle_new(enumerator, true));
        }
    // One method made all the enumerators, so the class of the first serves to look up the methods
    // for the rest.
    MonoObject* first = mono_gchandle_get_target(gEnumeratorHandles[0]);
    MonoClass* klass = mono_object_get_class(first);
    MonoMethod* moveNext = FindClassMethodByName(klass, "MoveNext", false);
    // Matched by its ending, since an explicit interface implementation has the interface's name
    // in front of "get_Current".
    MonoMethod* current = FindMethodBySuffix(klass, "get_Current");
    std::vector<MonoObject*> enumerators;
    // Handles are resolved before the timing starts, so their lookup is not charged to the
    // invokes.
    for (uint32_t handle : gEnumeratorHandles)
        enumerators.push_back(mono_gchandle_get_target(handle));
    for (auto _ : state)
        for (MonoObject* enumerator : enumerators)
        {
            MonoObject* exception = nullptr;
            benchmark::DoNotOptimize(mono_runtime_invoke(moveNext, enumerator, nullptr, &exception));
            benchmark::DoNotOptimize(mono_runtime_invoke(current, enumerator, nullptr, &exception));
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareMoveNextAndCurrent10000Times)->Unit(benchmark::kMicrosecond);

// The frame without any script work, for the loop's own cost.
void EmptyPlayerLoop(benchmark::State& state)
{
    for (auto _ : state)
        Frame();
}
BENCHMARK(EmptyPlayerLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames()))
        return 1;
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_BEHAVIOUR_LOOPS);
    gLoops = loops ? mono_assembly_get_image(loops) : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_BEHAVIOUR_LOOPS);
        return 1;
    }
    PlatformServices services;
    // The clock is replaced before the time manager is made and reset, so the time it takes in
    // comes from gClock.
    services.getTimeSinceStartup = &Clock;
    SetPlatformServices(services);
    TimeManager* time = Object::Produce<TimeManager>();
    time->Reset();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    // A coroutine's "yield return null" is queued as a delayed call, so the coroutine benchmarks
    // need this manager to be stepped at all.
    SetManagerInContext(ManagerContext::kDelayedCallManager, Object::Produce<DelayedCallManager>());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
