/*
 * Times reading a world matrix at the end of a 40-deep chain, with cleared and with filled caches,
 * and setting the position of a root above a large tree. Each benchmark builds its hierarchy
 * before the timed loop and destroys it afterwards, so neither is measured.
 */
#include "Runtime/Graphics/Transform/Benchmarks/HierarchyBenchmarkSupport.h"
#include <benchmark/benchmark.h>
#include <string>

namespace
{
std::vector<Transform*> MakeChain(int count)
{
    std::vector<Transform*> chain;
    for (int i = 0; i < count; ++i)
    {
        Transform* t = MakeBenchmarkGameObject("t")->QueryComponent<Transform>();
        // Every fourth link, from the first on, has a non-uniform scale, so the chain mixes scaled
        // and unscaled links. Link 4 is turned by 0.4 radians and scaled by 1.5 in y. Parenting
        // keeps these values as local ones.
        t->SetLocalTRS(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.1f * i), Vector3f(0.5f, 1, 0),
                       i % 4 == 0 ? Vector3f(1, 1.5f, 1) : Vector3f::one);
        if (!chain.empty())
            t->SetParent(chain.back(), kKeepLocalValues);
        chain.push_back(t);
    }
    return chain;
}

// The constant exists for its initialiser, which registers the classes before main runs any
// benchmark.
const bool kRegistered = (RegisterHierarchyBenchmarkClasses(), true);
} // namespace

// The deepest of a 40-deep chain after every cache was cleared (the clearing walk is included).
static void BM_WorldMatrixChain40Cold(benchmark::State& state)
{
    std::vector<Transform*> chain = MakeChain(40);
    Matrix4x4f m;
    for (auto _ : state)
    {
        chain[0]->ClearCachedMatrices();
        chain[39]->GetLocalToWorldMatrix(m);
        benchmark::DoNotOptimize(m);
    }
    DestroyBenchmarkTree(chain[0]->GetGameObject());
}
BENCHMARK(BM_WorldMatrixChain40Cold);

// Only the clearing walk of the cold case, to subtract.
static void BM_ClearCachedMatricesChain40(benchmark::State& state)
{
    std::vector<Transform*> chain = MakeChain(40);
    for (auto _ : state)
    {
        chain[0]->ClearCachedMatrices();
        // Makes the compiler assume that memory is read here, so the writes of the clearing cannot
        // be dropped.
        benchmark::ClobberMemory();
    }
    DestroyBenchmarkTree(chain[0]->GetGameObject());
}
BENCHMARK(BM_ClearCachedMatricesChain40);

static void BM_WorldMatrixChain40Cached(benchmark::State& state)
{
    std::vector<Transform*> chain = MakeChain(40);
    Matrix4x4f m;
    // This first read fills the caches, so the loop measures only cached reads.
    chain[39]->GetLocalToWorldMatrix(m);
    for (auto _ : state)
    {
        chain[39]->GetLocalToWorldMatrix(m);
        benchmark::DoNotOptimize(m);
    }
    DestroyBenchmarkTree(chain[0]->GetGameObject());
}
BENCHMARK(BM_WorldMatrixChain40Cached);

// SetPosition on a root with 10 000 descendants (no listeners): the change walk over the hierarchy.
static void BM_SetPositionRootOf10000(benchmark::State& state)
{
    Transform* root = MakeBenchmarkTree(10001, 10);
    float x = 0;
    for (auto _ : state)
    {
        // The position changes from one iteration to the next, so that a call does not merely
        // repeat the last value.
        x += 1.0f;
        root->SetPosition(Vector3f(x, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * 10001);
    DestroyBenchmarkTree(root->GetGameObject());
}
BENCHMARK(BM_SetPositionRootOf10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
