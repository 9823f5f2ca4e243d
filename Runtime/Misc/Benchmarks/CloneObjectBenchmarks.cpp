#include "Runtime/Graphics/Transform/Benchmarks/HierarchyBenchmarkSupport.h"
#include "Runtime/Misc/CloneObject.h"
#include <benchmark/benchmark.h>

namespace
{
const bool kRegistered = (RegisterHierarchyBenchmarkClasses(), true);
} // namespace

// A prefab of N game objects (fan-out 4), each with a Transform and a component whose reference names
// the root, cloned and (untimed) destroyed again.
static void BM_ClonePrefab(benchmark::State& state)
{
    const int count = int(state.range(0));
    Transform* prefab = MakeBenchmarkTree(count, 4);
    std::vector<Transform*> stack{prefab};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        AddBenchmarkComponent(t->GetGameObject(), &prefab->GetGameObject());
        for (int i = 0; i < t->GetChildrenCount(); ++i)
            stack.push_back(t->GetChild(i));
    }
    for (auto _ : state)
    {
        Object* clone = CloneObject(&prefab->GetGameObject());
        state.PauseTiming();
        DestroyBenchmarkTree(*static_cast<GameObject*>(clone));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    DestroyBenchmarkTree(prefab->GetGameObject());
}
BENCHMARK(BM_ClonePrefab)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
