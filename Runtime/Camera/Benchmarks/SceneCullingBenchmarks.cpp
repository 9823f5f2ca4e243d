// Scene::CullRenderers over 10,000 nodes with a counting callback, against a bare plane loop over the
// same bounds.
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <benchmark/benchmark.h>
#include <random>

namespace
{
constexpr int kNodes = 10000;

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

struct Fixture
{
    Scene* scene;
    std::vector<BenchRenderer> renderers;
    std::vector<AABB> bounds;
    CullingParameters parameters;

    // Sizes the renderer vector once, up front. The scene is given pointers to its elements, so
    // the vector must not grow or shrink afterwards.
    Fixture() : renderers(kNodes)
    {
        InitializeClassesWithoutEngine(&RegisterCameraClasses);
        scene = Object::Produce<Scene>();
        // The fixed seed repeats the same layout from run to run of one build, which keeps timings
        // comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-200.0f, 200.0f);
        for (int i = 0; i < kNodes; ++i)
        {
            const AABB box(Vector3f(spread(random), spread(random) * 0.1f, spread(random)),
                           Vector3f(1, 1, 1));
            bounds.push_back(box);
            scene->AddRendererNode(&renderers[i], 0, box);
        }
        Matrix4x4f projection, view;
        projection.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
        // Negating z puts the camera at the origin looking along +Z, since the projection looks
        // down -Z.
        view.SetScale(Vector3f(1, 1, -1));
        ExtractProjectionPlanes(projection * view, parameters.cullingPlanes);
        parameters.cullingPlaneCount = 6;
        parameters.cullingMask = ~0u;
        parameters.lodMasks = nullptr;
    }
};

Fixture& GetFixture()
{
    // Built on the first call and shared by both benchmarks. They fetch it before their timing
    // loop, so the setup is not measured.
    static Fixture fixture;
    return fixture;
}

bool Count(void* userData, const SceneNode&, const AABB&)
{
    ++*static_cast<int*>(userData);
    return true;
}

void BM_SceneCullRenderers(benchmark::State& state)
{
    Fixture& f = GetFixture();
    int visible = 0;
    for (auto _ : state)
    {
        // Reset for each pass, so the counter reports one pass and not a sum over the iterations.
        visible = 0;
        f.scene->CullRenderers(f.parameters, &Count, &visible);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    // The flags multiply by the iterations, divide by the time and invert, giving time per node: a
    // pass of 1 ms over 10,000 nodes shows as 100 ns.
    state.counters["ns/node"] = benchmark::Counter(
        double(kNodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneCullRenderers);

// The baseline tests the boxes in one contiguous array with no callback, so the gap to the other
// benchmark is the cost of going through the scene.
void BM_BarePlaneLoop(benchmark::State& state)
{
    Fixture& f = GetFixture();
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        for (const AABB& box : f.bounds)
            visible += IntersectAABBPlaneBounds(box, f.parameters.cullingPlanes, 6);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.counters["ns/node"] = benchmark::Counter(
        double(kNodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarePlaneLoop);
} // namespace
BENCHMARK_MAIN();
