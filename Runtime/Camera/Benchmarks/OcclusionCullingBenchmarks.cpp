// A camera's culling in a town of solid blocks with renderers along its streets, seen from one street:
// frustum culling alone against the same camera with the town's baked cells. The counters give the
// renderers each keeps; the bake runs once, before the first benchmark.
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
constexpr int kBlocks = 4;          // blocks along x and z
constexpr float kPitch = 40.0f;     // block plus street
constexpr float kBlockSize = 30.0f; // solid blocks 8 high; streets 10 wide between them
constexpr float kSpacing = 2.0f;    // renderers along the middle of every street

struct Town
{
    CameraWorld world;
    std::vector<TestRenderer*> renderers;
    Camera* camera = nullptr;

    void Place(const Vector3f& centre, OcclusionKit::BakeInput& input)
    {
        TestRenderer& r = world.MakeRenderer("R", centre, 0, false);
        r.halfSize = Vector3f(0.8f, 0.8f, 0.8f);
        const int index = int(renderers.size());
        renderers.push_back(&r);
        input.objects.push_back({{centre.x - 0.8f, centre.y - 0.8f, centre.z - 0.8f},
                                 {centre.x + 0.8f, centre.y + 0.8f, centre.z + 0.8f}, index});
        world.scene->GetPVSObjectsArray().push_back(RendererRef{r.GetInstanceID()});
    }

    Town()
    {
        // Cells of a street's width at head height, aligned with the streets: a block fills three cells of
        // each row.
        const float first = -0.5f * kBlockSize - 10.0f, last = (kBlocks - 1) * kPitch + 0.5f * kBlockSize + 10.0f;
        OcclusionKit::BakeInput input{{first, 0, first}, {last, 4, last}, {10, 4, 10}, {}, {}};
        const float low = first, high = last;
        for (int bz = 0; bz < kBlocks; ++bz)
            for (int bx = 0; bx < kBlocks; ++bx)
            {
                const float x0 = bx * kPitch - kBlockSize * 0.5f, z0 = bz * kPitch - kBlockSize * 0.5f;
                OcclusionKit::BakeOccluder block{{x0, 0, z0}, {x0 + kBlockSize, 8, z0 + kBlockSize}, {}};
                block.localToWorld[0] = block.localToWorld[5] = block.localToWorld[10] = block.localToWorld[15] = 1;
                input.occluders.push_back(block);
            }
        for (int line = 0; line <= kBlocks; ++line)
        {
            const float street = line * kPitch - 0.5f * kPitch;
            for (float t = low + 2.0f; t < high; t += kSpacing)
            {
                Place(Vector3f(street, 1.0f, t), input); // along z
                if (std::fmod(t - low, kPitch) > 10.0f)  // along x, outside the crossings
                    Place(Vector3f(t, 1.0f, street), input);
            }
        }
        std::string error;
        const std::vector<uint8_t> bytes = OcclusionKit::Bake(input, error);
        dynamic_array<UInt8> data;
        data.assign(bytes.begin(), bytes.end());
        world.scene->SetPVSData(data);
        world.scene->FinishLoading(0);
        for (TestRenderer* r : renderers)
            r->AddToScene();
        // In the street between the first two columns of blocks, at head height, looking along it.
        camera = &world.MakeCamera("Eye", Vector3f(0.5f * kPitch, 1.7f, first + 2.0f));
        camera->SetFar(1000.0f);
        world.scene->BeginCameraRender();
        world.scene->EndCameraRender();
    }
};

// Made on first use and destroyed before the engine's own statics go.
Town* g_Town = nullptr;

Town& GetTown()
{
    if (g_Town == nullptr)
        g_Town = new Town;
    return *g_Town;
}

void Cull(benchmark::State& state, bool occlusion)
{
    Town& town = GetTown();
    town.camera->SetUseOcclusionCulling(occlusion);
    size_t visible = 0;
    for (auto _ : state)
    {
        town.world.scene->BeginCameraRender();
        town.camera->Cull();
        town.world.scene->EndCameraRender();
        visible = town.camera->GetVisibleNodes().size();
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = double(visible);
    state.counters["culled"] = double(town.renderers.size() - visible);
}

void BM_TownCullFrustumOnly(benchmark::State& state)
{
    Cull(state, false);
}
BENCHMARK(BM_TownCullFrustumOnly);

void BM_TownCullWithOcclusion(benchmark::State& state)
{
    Cull(state, true);
}
BENCHMARK(BM_TownCullWithOcclusion);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_Town;
    return 0;
}
