// Sorting 1,000 queued passes with the forward opaque order against std::sort of 1,000 64-bit keys, and
// the forward light selection of one object among 8 point lights.
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace
{
constexpr int kPasses = 1000;

// 1,000 entries over four queues, a few static batches and slots; one pass each.
struct PassSet
{
    std::vector<RenderQueueEntry> entries;
    std::vector<QueuedPass> passes;
};

PassSet MakePassSet()
{
    // A fixed seed, so the sorting benchmarks that call this work on the same input.
    std::mt19937 random(11);
    std::vector<RenderQueueEntry> entries(kPasses);
    std::uniform_int_distribution<int> queue(0, 3), batch(0, 9), slot(0, 2);
    std::uniform_real_distribution<float> distance(-1000.0f, 0.0f);
    for (RenderQueueEntry& e : entries)
    {
        e.queue = 1000 + 500 * queue(random);
        // Two separate draws: the first gives 0 in seven cases of ten, and otherwise the second
        // picks 0 to 9. It can be 0 again, so about 73% of the entries end up with batch index 0.
        e.staticBatchIndex = batch(random) < 7 ? 0 : batch(random);
        e.materialSlot = slot(random);
        e.sortDistance = distance(random);
    }
    std::vector<QueuedPass> source(kPasses);
    // Each pass refers to the entry with its own index. The low bit alternates and every third
    // pass carries the first-pass flag: pass 3 gets 1 with the flag, pass 4 gets 0 without it.
    for (int i = 0; i < kPasses; ++i)
        source[i] = {i, UInt32(i & 1) | (i % 3 == 0 ? kForwardPassFirst : 0u)};
    return {std::move(entries), std::move(source)};
}

// As the forward loop sorts: the keys set, then the sort.
void BM_SortQueuedPassesForwardOpaque(benchmark::State& state)
{
    const PassSet set = MakePassSet();
    std::vector<QueuedPass> passes;
    for (auto _ : state)
    {
        // Restores the unsorted order, since sorting a sorted array would measure something else.
        // The copy is part of the measured time, as it is in the other sorts here.
        passes = set.passes;
        // The key comparison is used only when SetSortKeys reports success; otherwise the order
        // compares with the help of the entries. The keys are set inside the loop, so their cost
        // counts.
        if (ForwardOpaqueOrder::SetSortKeys(passes.data(), passes.size(), set.entries.data()))
            std::sort(passes.begin(), passes.end(), ForwardOpaqueOrder::ByKey);
        else
            std::sort(passes.begin(), passes.end(), ForwardOpaqueOrder{set.entries.data()});
        benchmark::DoNotOptimize(passes.data());
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}
BENCHMARK(BM_SortQueuedPassesForwardOpaque);

// The same sort by the rules alone (no keys).
void BM_SortQueuedPassesForwardOpaqueByRules(benchmark::State& state)
{
    const PassSet set = MakePassSet();
    const ForwardOpaqueOrder order{set.entries.data()};
    std::vector<QueuedPass> passes;
    for (auto _ : state)
    {
        passes = set.passes;
        // ByRules is called directly, so the difference from the benchmark above shows what the
        // keys gain.
        std::sort(passes.begin(), passes.end(),
                  [&order](const QueuedPass& a, const QueuedPass& b) { return order.ByRules(a, b); });
        benchmark::DoNotOptimize(passes.data());
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}
BENCHMARK(BM_SortQueuedPassesForwardOpaqueByRules);

void BM_SortUInt64Keys(benchmark::State& state)
{
    std::mt19937_64 random(11);
    std::vector<uint64_t> source(kPasses), keys(kPasses);
    for (uint64_t& k : source)
        k = random();
    for (auto _ : state)
    {
        // The copy is timed here too, which keeps this baseline comparable with the pass sorts.
        keys = source;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}
BENCHMARK(BM_SortUInt64Keys);

// The least a renderer must implement to stand in a visible node. It has no component, materials
// or scene handle, and its bounds are set on the node by hand.
class BenchRenderer : public BaseRenderer
{
public:
    BenchRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    Component* GetRendererComponent() override { return nullptr; }
    SceneHandle GetSceneHandle() const override { return kInvalidSceneHandle; }
    void SetSceneHandle(SceneHandle) override {}
    LODGroup* GetLODGroup() const override { return nullptr; }
    void SetLODGroup(LODGroup*) override {}
};

// Sums the live allocation counts of all the memory manager's allocators, so a difference between
// two calls shows what was allocated and not freed between them, but not allocations already
// released.
size_t LiveAllocations()
{
    size_t count = 0;
    MemoryManager& manager = GetMemoryManager();
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        count += manager.GetAllocatorAt(i)->GetAllocationCount();
    return count;
}

void BM_ForwardLightsSetupEightLights(benchmark::State& state)
{
    static const bool registered = (InitializeClassesWithoutEngine(&RegisterCameraClasses), true);
    (void)registered;
    RenderSettings* settings = Object::Produce<RenderSettings>();
    settings->Reset();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 8; ++i)
    {
        GameObject* go = CreateGameObjectWithComponents("Lamp", "Transform", "Light", nullptr);
        objects.push_back(go);
        Light* light = go->QueryComponent<Light>();
        light->SetRange(20.0f);
        light->SetIntensity(0.5f + 0.1f * i);
        // Only the first light is marked important; the other seven are automatic and compete by
        // intensities from 0.6 to 1.2, with a pixel light limit of 2.
        light->SetRenderMode(i == 0 ? Light::kRenderImportant : Light::kRenderAuto);
        light->FinishLoading(0);
    }
    // Lights around the object; the camera's culling planes let every one on screen.
    ShadowCullData cull;
    // A zero normal with distance 1 evaluates to 1 at every point, so no position falls behind a
    // plane.
    for (Plane& p : cull.cameraCullPlanes)
        p = Plane(Vector3f(0, 0, 0), 1.0f);
    cull.viewDirection = Vector3f(0, 0, 1);
    cull.projectionFar = 1000.0f;
    LightRegistry& registry = settings->GetLightRegistry();
    registry.FindActiveLights(cull, false);

    BenchRenderer renderer;
    VisibleNode node;
    node.renderer = &renderer;
    node.transformInfo.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    node.transformInfo.localAABB = node.transformInfo.worldAABB;
    ForwardLightsInput input;
    input.pixelLightLimit = 2;
    input.ambient = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    LightBlock block, scratch;
    // Lets the blocks reach the size of a 64-object frame before the capacities are noted, so the
    // counters show growth in the timed loop and not the first fill.
    for (int i = 0; i < 64; ++i) // the first frame: 64 objects
        ForwardLights::Setup(registry, node, input, block, scratch);
    block.clear();
    const size_t liveBefore = LiveAllocations();
    const size_t capacityBefore = block.capacity() + scratch.capacity();
    int perFrame = 0;
    for (auto _ : state)
    {
        ForwardLights::Setup(registry, node, input, block, scratch);
        // Begins a new frame after 64 objects, as in the warm-up, so the block is not filled
        // across the whole run.
        if (++perFrame == 64)
        {
            block.clear();
            perFrame = 0;
        }
    }
    // Both counters stay 0 when the timed loop reuses the warmed-up memory.
    state.counters["grownBlocks"] = double(block.capacity() + scratch.capacity() - capacityBefore);
    state.counters["liveAllocationsAdded"] = double(LiveAllocations() - liveBefore);
    // The active lights are released while the light objects still exist, and the settings go last
    // because they hold the registry.
    registry.ReleaseActiveLights();
    for (GameObject* go : objects)
        DestroyObjectHighLevel(go);
    DestroySingleObject(settings);
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
}
BENCHMARK(BM_ForwardLightsSetupEightLights);
} // namespace
BENCHMARK_MAIN();
