// Particles simulated per second: the update pass against a plain loop over the same buffer, and 64 systems
// on one thread against the job scheduler's workers.
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr float kStep = 1.0f / 30.0f;

void Initialize()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SetConsoleStream(std::fopen("/dev/null", "w"));
    InitializeClassesWithoutEngine(
        []
        {
            RegisterParticleSystemClasses();
            RegisterMeshClasses();
        });
}

// Written and read back as the player loads it from its level: reading builds the curves' polynomial
// forms, which a system made in code does not have until then.
void AsLoaded(ParticleSystem& s)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer write;
    write.SetupWrite(sink, 0);
    s.VirtualTransfer(write);
    write.CompleteWriting();
    MemoryCacheReader source(bytes);
    StreamReadTransfer read;
    read.SetupRead(source, 0, bytes.size(), 0);
    s.VirtualTransfer(read);
    read.End();
    s.FinishLoading(0);
}

// A looping system holding about count particles (lifetime 1 s, count a second).
ParticleSystem& MakeSystem(int count, bool allModules, std::vector<GameObject*>& objects)
{
    GameObject* go = CreateGameObjectWithComponents("System", "Transform", "ParticleSystem", nullptr);
    objects.push_back(go);
    ParticleSystem& s = *go->QueryComponent<ParticleSystem>();
    s.GetSettings().randomSeed = 5;
    s.GetInitialModule().SetMaxNumParticles(count * 2);
    s.GetEmissionModule().GetData().rate.scalar = float(count);
    s.GetEmissionModule().GetData().rate.BuildCurves();
    s.GetShapeModule().SetType(ShapeModule::kSphere);
    if (allModules)
    {
        s.GetInitialModule().SetGravityModifier(1.0f);
        s.GetRotationModule().SetEnabled(true);
        s.GetVelocityModule().SetEnabled(true);
        s.GetForceModule().SetEnabled(true);
        s.GetClampVelocityModule().SetEnabled(true);
        s.GetRotationBySpeedModule().SetEnabled(true);
        s.GetCollisionModule().SetEnabled(true);
    }
    AsLoaded(s);
    s.Stop();
    s.Play();
    // Warm up to the steady count.
    for (int i = 0; i < 40; ++i)
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), kStep, false);
    return s;
}

void DestroyAll(std::vector<GameObject*>& objects)
{
    for (GameObject* go : objects)
        DestroyObjectHighLevel(go);
    objects.clear();
    ParticleSystem::GetPlayingList().Clear();
}

void RunSystem(benchmark::State& state, bool allModules)
{
    Initialize();
    JobScheduler inlineJobs(0);
    SetParticleJobScheduler(&inlineJobs);
    std::vector<GameObject*> objects;
    ParticleSystem& s = MakeSystem(int(state.range(0)), allModules, objects);
    size_t processed = 0;
    for (auto _ : state)
    {
        processed += s.GetParticleCount();
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), kStep, false);
    }
    state.counters["particles/s"] = benchmark::Counter(double(processed), benchmark::Counter::kIsRate);
    DestroyAll(objects);
    SetParticleJobScheduler(nullptr);
}

void BM_InitialShapeEmission(benchmark::State& state)
{
    RunSystem(state, false);
}
void BM_EveryPerStepModule(benchmark::State& state)
{
    RunSystem(state, true);
}

// Ages, kills (the last particle into the slot) and moves the same buffer, and refills what died.
void BM_PlainLoop(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    ParticleSystemParticles ps;
    ps.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        ps.lifetime[i] = float(i % 30) / 30.0f;
        ps.velocity[i] = Vector3f(0, 1, 0);
        ps.position[i] = Vector3f::zero;
    }
    size_t processed = 0;
    for (auto _ : state)
    {
        size_t count = ps.GetCount();
        processed += count;
        size_t i = 0;
        while (i < count)
        {
            ps.lifetime[i] -= kStep;
            if (ps.lifetime[i] < 0.0f)
            {
                ps.Copy(i, count - 1);
                --count;
            }
            else
            {
                ps.position[i] = ps.position[i] + ps.velocity[i] * kStep;
                ++i;
            }
        }
        const size_t old = count;
        ps.Resize(n);
        for (size_t k = old; k < n; ++k)
        {
            ps.lifetime[k] = 1.0f;
            ps.position[k] = Vector3f::zero;
            ps.velocity[k] = Vector3f(0, 1, 0);
        }
        benchmark::DoNotOptimize(ps.position.data());
    }
    state.counters["particles/s"] = benchmark::Counter(double(processed), benchmark::Counter::kIsRate);
}

// 64 systems of 2000 particles, on the calling thread only (0 workers) and on range(0) − 1 workers.
// With idle, each pass follows a pause of 5 ms (not timed), as between frames: the workers have gone to
// sleep and are woken by the pass.
void SixtyFourSystems(benchmark::State& state, bool idle)
{
    Initialize();
    const int threads = int(state.range(0));
    JobScheduler jobs(threads - 1);
    SetParticleJobScheduler(&jobs);
    std::vector<GameObject*> objects;
    for (int k = 0; k < 64; ++k)
        MakeSystem(2000, true, objects);
    for (auto _ : state)
    {
        if (idle)
        {
            state.PauseTiming();
            Thread::Sleep(0.005);
            state.ResumeTiming();
        }
        ParticleSystem::UpdateAll(ParticleSystem::GetPlayingList(), kStep, false);
    }
    state.counters["threads"] = threads;
    DestroyAll(objects);
    SetParticleJobScheduler(nullptr);
}

void BM_SixtyFourSystems(benchmark::State& state)
{
    SixtyFourSystems(state, false);
}
void BM_SixtyFourSystemsAfterIdle(benchmark::State& state)
{
    SixtyFourSystems(state, true);
}
} // namespace

BENCHMARK(BM_PlainLoop)->Arg(10000);
BENCHMARK(BM_InitialShapeEmission)->Arg(10000);
BENCHMARK(BM_EveryPerStepModule)->Arg(10000);
BENCHMARK(BM_SixtyFourSystems)->Arg(1)->Arg(int(std::thread::hardware_concurrency()))->UseRealTime();
BENCHMARK(BM_SixtyFourSystemsAfterIdle)->Arg(1)->Arg(int(std::thread::hardware_concurrency()))->UseRealTime();
BENCHMARK_MAIN();
