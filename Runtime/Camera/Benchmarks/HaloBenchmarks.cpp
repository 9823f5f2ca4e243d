// HaloManager::RenderHalos of 3,000 halos against a plain loop writing the same vertex bytes into the same
// kind of dynamic-buffer chunk.
#include "External/hueframe/Library/HueframeLibrary.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include <benchmark/benchmark.h>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace
{
constexpr int kHalos = 3000;

// A chunk in plain memory, kept between calls (the recording device clears its chunks).
class BenchDynamicVBO : public DynamicVBO
{
public:
    // The buffer only grows, so once the largest request has been served, later calls allocate
    // nothing inside a timed loop. The contents of the previous chunk stay until they are
    // overwritten, which lets a benchmark read the vertices after the call. The index count is
    // ignored and no index memory is given out.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t, int renderMode, void** outVertices,
                  void** outIndices) override
    {
        m_LastChunkChannels = channelMask;
        m_LastChunkStride = uint32_t(GetVertexChannelsStride(channelMask));
        m_LastRenderMode = renderMode;
        const size_t bytes = size_t(maxVertices) * m_LastChunkStride;
        if (memory.size() < bytes)
            memory.resize(bytes);
        *outVertices = memory.data();
        if (outIndices)
            *outIndices = nullptr;
        return true;
    }
    // The vertex count kept here is what the benchmarks read through GetLastChunkVertices. Drawing
    // does nothing, so the timings cover making the vertices and not submitting them.
    void ReleaseChunk(uint32_t actualVertices, uint32_t) override { m_LastChunkVertices = actualVertices; }
    void DrawChunk(const ChannelAssigns&, int) override {}
    std::vector<uint8_t> memory;
};

// Hands out the plain-memory buffer in place of the recording device's own, and leaves the rest of
// that device as it is.
class BenchDevice : public RecordingGfxDevice
{
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    BenchDynamicVBO vbo;
};

struct HaloWorld
{
    HaloWorld()
    {
        // The static makes registration run once per process, however many worlds are built. It
        // comes first because Object::Produce and the component creation below need the classes
        // registered.
        static const bool registered = (InitializeClassesWithoutEngine(
                                            []
                                            {
                                                RegisterCameraClasses();
                                                RegisterShaderClasses();
                                            }),
                                        true);
        (void)registered;
        SetGfxDevice(&device);
        InitializeHueframe();
        // Answers for the halo shader alone and gives null for other names. The text is read from
        // the content directory at run time, so the benchmark depends on that directory being
        // present.
        SetInternalShaderLookup(
            [](const char* name) -> Shader*
            {
                if (std::string(name) != "Internal-Halo.shader")
                    return nullptr;
                std::ifstream in(std::string(VANTLE_CONTENT_DIR) + "/shaders/Halo.shader");
                std::stringstream text;
                text << in.rdbuf();
                Material* m = Material::CreateWithShaderText(text.str(), 13);
                return m ? m->GetShaderPtr() : nullptr;
            });
        manager = Object::Produce<HaloManager>();
        SetManagerInContext(ManagerContext::kHaloManager, manager);
        manager->FinishLoading(0);
        cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        camera = cameraObject->QueryComponent<Camera>();
        // The fixed seed gives each run of one build the same halos, so timings can be compared
        // between runs.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> x(-50.0f, 50.0f), z(5.0f, 200.0f), size(0.5f, 4.0f);
        std::uniform_int_distribution<int> channel(0, 255);
        for (int i = 0; i < kHalos; ++i)
            manager->UpdateHalo(
                manager->AddHalo(), Vector3f(x(random), x(random), z(random)),
                ColorRGBA32(UInt8(channel(random)), UInt8(channel(random)), UInt8(channel(random)), 255),
                size(random), 1);
    }
    ~HaloWorld()
    {
        // The halos' manager is destroyed before its context slot is cleared, and the device is
        // taken away last, so both objects go while a device is still set.
        DestroyObjectHighLevel(cameraObject);
        DestroySingleObject(manager);
        SetManagerInContext(ManagerContext::kHaloManager, nullptr);
        SetGfxDevice(nullptr);
    }
    BenchDevice device;
    HaloManager* manager = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

HaloWorld& World()
{
    // Built on first use and never deleted, so both benchmarks share one set of halos and the
    // destructor does not run for it.
    static HaloWorld* world = new HaloWorld();
    return *world;
}

void BM_RenderHalos3000(benchmark::State& state)
{
    HaloWorld& w = World();
    for (auto _ : state)
    {
        w.manager->RenderHalos(*w.camera);
        benchmark::DoNotOptimize(w.device.vbo.memory.data());
    }
    state.counters["vertices"] = double(w.device.vbo.GetLastChunkVertices());
    state.SetItemsProcessed(state.iterations() * kHalos);
}
BENCHMARK(BM_RenderHalos3000);

void BM_PlainLoopWritingTheSameHaloBytes(benchmark::State& state)
{
    HaloWorld& w = World();
    // One real render supplies the vertices to write. They are copied out because the timed loop
    // writes into the same buffer.
    w.manager->RenderHalos(*w.camera);
    const uint32_t vertices = w.device.vbo.GetLastChunkVertices();
    const std::vector<uint8_t> bytes(w.device.vbo.memory.begin(),
                                     w.device.vbo.memory.begin() + size_t(vertices) * 24);
    // Matches the 24 bytes per vertex used above: 12 for the position, 4 for the colour and 8 for
    // the texture coordinates. Another vertex layout needs both changed together.
    struct Vertex
    {
        float x, y, z;
        uint32_t color;
        float u, v;
    };
    std::vector<Vertex> source(vertices);
    std::memcpy(source.data(), bytes.data(), bytes.size());
    DynamicVBO& vbo = w.device.GetDynamicVBO();
    for (auto _ : state)
    {
        void* memory = nullptr;
        // Asks for room for 21 * 3000 = 63,000 vertices, while the loop writes only as many as the
        // render produced.
        vbo.GetChunk(13, uint32_t(21 * kHalos), 0, 1, &memory, nullptr);
        Vertex* out = static_cast<Vertex*>(memory);
        for (uint32_t i = 0; i < vertices; ++i)
            out[i] = source[i];
        vbo.ReleaseChunk(vertices, 0);
        benchmark::DoNotOptimize(memory);
    }
    state.counters["vertices"] = double(vertices);
    state.SetItemsProcessed(state.iterations() * kHalos);
}
BENCHMARK(BM_PlainLoopWritingTheSameHaloBytes);
} // namespace
BENCHMARK_MAIN();
