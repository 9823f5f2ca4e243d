// The legacy particles: the sorted-billboard sort after the view turns round against std::stable_sort of the
// same keys, and a frame of emitter, animator and quads for 16 250 particles against a plain loop moving the
// same particles.
#include "Runtime/Filters/Particles/LegacyParticlePlayerHooks.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kCount = kMaxLegacyParticleCount;
constexpr float kStep = 1.0f / 30.0f;

void Initialize()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SetConsoleStream(std::fopen("/dev/null", "w"));
    InstallLegacyParticlePlayerHooks();
    InitializeClassesWithoutEngine(
        []
        {
            RegisterRendererClasses();
            RegisterLegacyParticleClasses();
        });
}

ParticleArray RandomParticles()
{
    RandomGenerator random(7);
    ParticleArray ps;
    ps.resize(kCount);
    for (Particle& p : ps)
    {
        p = Particle();
        p.position =
            Vector3f(random.RangeFloat(-20, 20), random.RangeFloat(-20, 20), random.RangeFloat(-50, 50));
        p.velocity = Vector3f(0, 1, 0);
        p.size = 0.5f;
        p.energy = p.startEnergy = random.RangeFloat(0.5f, 1.5f);
        p.color = ColorRGBA32(255, 255, 255, 255);
    }
    return ps;
}

// Every iteration the view looks the other way, so each sort reverses the last order.
void BM_SortAfterViewFlip(benchmark::State& state)
{
    Initialize();
    ParticleArray ps = RandomParticles();
    Matrix4x4f views[2];
    views[0].SetIdentity();
    views[1].SetIdentity();
    views[1][10] = -1.0f;
    int k = 0;
    for (auto _ : state)
    {
        ParticleRenderer::SortParticles(ps, views[k]);
        k ^= 1;
        benchmark::DoNotOptimize(ps.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kCount));
}

// The same keys (view depth) sorted by std::stable_sort, turned round the same way.
void BM_StableSortOfTheKeys(benchmark::State& state)
{
    const ParticleArray ps = RandomParticles();
    std::vector<float> keys(kCount);
    for (size_t i = 0; i < kCount; ++i)
        keys[i] = ps[i].position.z;
    for (auto _ : state)
    {
        for (float& key : keys)
            key = -key;
        std::stable_sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kCount));
}

// An ellipsoid emitter at its capacity (16 250 particles living 1 s), its animator (colours, damping, a
// force, growth) and the renderer's billboard quads, one frame per iteration.
void BM_EmitterAnimatorQuads(benchmark::State& state)
{
    Initialize();
    GameObject* go = CreateGameObjectWithComponents("Emitter", "Transform", "EllipsoidParticleEmitter",
                                                    "ParticleAnimator", "ParticleRenderer", nullptr);
    EllipsoidParticleEmitter& emitter = *go->QueryComponent<EllipsoidParticleEmitter>();
    ParticleAnimator& animator = *go->QueryComponent<ParticleAnimator>();
    ParticleRenderer& renderer = *go->QueryComponent<ParticleRenderer>();
    emitter.minEmission = emitter.maxEmission = float(kCount);
    emitter.minEnergy = emitter.maxEnergy = 1.0f;
    emitter.rndVelocity = Vector3f(1, 1, 1);
    emitter.ellipsoid = Vector3f(4, 4, 4);
    animator.damping = 0.9f;
    animator.force = Vector3f(0, 0.3f, 0);
    animator.sizeGrow = 0.1f;
    for (int i = 0; i < 40; ++i)
        emitter.UpdateParticleSystem(kStep);
    LegacyParticleDrawParams params;
    params.particleToView.SetIdentity();
    std::vector<LegacyParticleVertex> vertices(kCount * 4);
    size_t processed = 0;
    for (auto _ : state)
    {
        emitter.UpdateParticleSystem(kStep);
        renderer.BuildQuads(emitter.GetParticles(), params, vertices.data());
        processed += emitter.GetParticles().size();
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["particles/s"] = benchmark::Counter(double(processed), benchmark::Counter::kIsRate);
    DestroyObjectHighLevel(go);
}

// Moves, ages and refills the same number of particles.
void BM_PlainLoop(benchmark::State& state)
{
    ParticleArray ps = RandomParticles();
    size_t processed = 0;
    for (auto _ : state)
    {
        size_t count = ps.size();
        processed += count;
        size_t i = 0;
        while (i < count)
        {
            Particle& p = ps[i];
            p.energy -= kStep;
            if (p.energy < 0.0f)
            {
                p = ps[count - 1];
                --count;
            }
            else
            {
                p.position = p.position + p.velocity * kStep;
                ++i;
            }
        }
        for (size_t k = count; k < kCount; ++k)
        {
            ps[k].energy = 1.0f;
            ps[k].position = Vector3f::zero;
        }
        benchmark::DoNotOptimize(ps.data());
    }
    state.counters["particles/s"] = benchmark::Counter(double(processed), benchmark::Counter::kIsRate);
}

// The 144 bytes of four vertices for each of the 16 250 particles, written by one memset: what the quads
// of a frame must at least cost on top of the plain loop (for comparison; the goal is against the plain
// loop).
void BM_MemsetOfTheVertexBytes(benchmark::State& state)
{
    std::vector<LegacyParticleVertex> vertices(kCount * 4);
    unsigned char fill = 0;
    for (auto _ : state)
    {
        std::memset(static_cast<void*>(vertices.data()), fill++,
                    vertices.size() * sizeof(LegacyParticleVertex));
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(vertices.size() * sizeof(LegacyParticleVertex)));
}
} // namespace

BENCHMARK(BM_SortAfterViewFlip);
BENCHMARK(BM_StableSortOfTheKeys);
BENCHMARK(BM_EmitterAnimatorQuads);
BENCHMARK(BM_PlainLoop);
BENCHMARK(BM_MemsetOfTheVertexBytes);
BENCHMARK_MAIN();
