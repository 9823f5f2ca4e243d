// The audio's main-thread update of 100 playing 3D sources, and a script filter's cost per mixer block (the
// kit's read callback through the script host) against a bare mono_runtime_invoke of an empty method with
// the same array.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

// The AddressSanitizer runtime calls this by name before main. It leaves SIGSEGV to Mono, which
// installs its own handler for it, and turns leak detection off.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// A block is 1024 frames of 2 interleaved channels, 2048 floats; main also gives this frame count
// to the mixer as its buffer size.
const unsigned kBlockFrames = 1024;
const int kBlockChannels = 2;
// Both classes are set by main before a benchmark runs, and main exits if either is missing.
MonoClass* gLoops = nullptr;
MonoClass* gFilterClass = nullptr;

AudioClip* gToneClip = nullptr;

// Times the manager's update alone: the one mixed block comes before the loop. The library may
// call this function several times to settle its iteration count, so each call builds its own
// sources and destroys them at the end.
void Update100PlayingSources(benchmark::State& state)
{
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i)
    {
        GameObject* go = CreateGameObjectWithComponents("Source", "Transform", nullptr);
        // A grid of 10 by 10 with z from 1 to 10, so no source sits at the origin: i = 37 lands at
        // (7, 0, 4).
        go->QueryComponent<Transform>()->SetPosition(Vector3f(float(i % 10), 0, float(i / 10) + 1));
        AudioSource* source = static_cast<AudioSource*>(AddComponent(*go, ClassID(AudioSource)));
        source->SetAudioClip(gToneClip);
        source->SetLoop(true);
        source->Play();
        objects.push_back(go);
    }
    AudioManager& manager = GetAudioManager();
    // One update and one mixed block before timing, so that work done once for newly started
    // sources stays out of the measurement.
    manager.Update();
    manager.MixForTests(kBlockFrames);
    for (auto _ : state)
        manager.Update();
    // Counted per source, not per update: 50 iterations report 5000 items.
    state.SetItemsProcessed(state.iterations() * 100);
    for (GameObject* go : objects)
        DestroyObjectHighLevel(go, true);
}
BENCHMARK(Update100PlayingSources);

// Calls the read callback directly, without the mixer around it, so an item is one block through
// the script filter.
void ScriptFilterBlock(benchmark::State& state)
{
    GameObject* go = CreateGameObjectWithComponents("Filter", "Transform", nullptr);
    MonoManager& mono = GetMonoManager();
    MonoScript* script = mono.FindScriptByClass(gFilterClass);
    if (!script)
        script = mono.CreateScriptForClass(gFilterClass);
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(AddComponent(*go, ClassID(MonoBehaviour), script));
    FMOD::DSP* dsp = behaviour ? static_cast<FMOD::DSP*>(behaviour->GetAudioCustomFilterDSP()) : nullptr;
    if (!dsp)
    {
        // The return matters as much as the error: the loop below would otherwise pass a null DSP
        // to the callback.
        state.SkipWithError("no script filter");
        return;
    }
    std::vector<float> in(kBlockFrames * kBlockChannels, 0.25f), out(in);
    FMOD::DSPState dspState;
    dspState.instance = dsp;
    for (auto _ : state)
        AudioCustomFilter::ReadCallback(&dspState, in.data(), out.data(), kBlockFrames, kBlockChannels,
                                        kBlockChannels);
    state.SetItemsProcessed(state.iterations());
    DestroyObjectHighLevel(go, true);
}
BENCHMARK(ScriptFilterBlock);

// The baseline for ScriptFilterBlock: the same array length and channel count, with nothing but
// the runtime's invoke around an empty body.
void BareInvokeOfAnEmptyMethod(benchmark::State& state)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, "Empty", 2);
    MonoArray* array = mono_array_new(mono_domain_get(), GetMonoManager().GetCommonClasses().floatSingle,
                                      kBlockFrames * kBlockChannels);
    // Pinned, because the loop keeps the raw array pointer in arguments while the collector may
    // run.
    const uint32_t handle = mono_gchandle_new(reinterpret_cast<MonoObject*>(array), true);
    int channels = kBlockChannels;
    // mono_runtime_invoke takes a reference argument as the object pointer itself and a value type
    // by address.
    void* arguments[2] = {array, &channels};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(method, nullptr, arguments, &exception);
        benchmark::DoNotOptimize(exception);
    }
    state.SetItemsProcessed(state.iterations());
    mono_gchandle_free(handle);
}
BENCHMARK(BareInvokeOfAnEmptyMethod);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames(), &RegisterAudioClasses))
        return 1;
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_AUDIO_LOOPS);
    MonoImage* image = loops ? mono_assembly_get_image(loops) : nullptr;
    gLoops = image ? mono_class_from_name(image, "VantleHost.Benchmarks", "AudioBenchLoops") : nullptr;
    gFilterClass = image ? mono_class_from_name(image, "VantleHost.Benchmarks", "AudioBenchFilter") : nullptr;
    if (!gLoops || !gFilterClass)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_AUDIO_LOOPS);
        return 1;
    }
    // Produced only when the host has not already set one.
    if (!GetManagerFromContext(ManagerContext::kTimeManager))
        SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
    AudioManager::SetManualMixing(true);
    AudioManager* manager = Object::Produce<AudioManager>();
    manager->Reset();
    // Set after Reset and before FinishLoading, so the size is in place when the manager loads.
    manager->m_DSPBufferSize = int(kBlockFrames);
    SetManagerInContext(ManagerContext::kAudioManager, manager);
    manager->FinishLoading(kDefaultFinishLoading);
    GameObject* ear = CreateGameObjectWithComponents("Ear", "Transform", nullptr);
    AddComponent(*ear, ClassID(AudioListener));
    gToneClip = Object::Produce<AudioClip>();
    // One second of mono at 44,100 Hz, 3D and not streamed; all 100 sources share it.
    gToneClip->InitUserClip("Tone", 44100, 1, 44100, true, false);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
