// A background level load of 10 000 objects, stepped as the player loop does once per frame: total
// time of the load and the worst main-thread stall of one frame's preload step, at each background
// loading priority. The objects are either all shared assets of the level (integrated within the
// per-frame budget while the loading thread waits) or all level objects (game objects with their
// transforms, finished in the level's main-thread part).
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
constexpr int kObjectCount = 10000;

class BenchAsset : public NamedObject
{
public:
    typedef NamedObject Super;
    static constexpr int kClassID = 219;
    BenchAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
        transfer.Transfer(ref, "m_Ref");
    }
    void VirtualTransfer(StreamWriteTransfer& transfer) override
    {
        transfer.TransferRoot(*this, "BenchAsset");
    }
    void VirtualTransfer(StreamReadTransfer& transfer) override
    {
        transfer.TransferRoot(*this, "BenchAsset");
    }
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override
    {
        transfer.TransferRoot(*this, "BenchAsset");
    }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { transfer.TransferRoot(*this, "BenchAsset"); }

    int value = 0;
    PPtr<Object> ref;
};

Object* ProduceBenchAsset(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(BenchAsset, label)(label, mode);
}

void RegisterExtraClasses()
{
    RegisterClass_Transform();
    RegisterClass_PreloadData();
    RegisterClass_ResourceManager();
    Object::RegisterClassCallbacks(
        BenchAsset::kClassID,
        []
        {
            Object::RegisterClassInfo(BenchAsset::kClassID, ClassID(NamedObject), "BenchAsset",
                                      sizeof(BenchAsset), &ProduceBenchAsset, false);
        },
        nullptr, nullptr);
}

std::string gFolder;

void WriteObjects(const std::string& name, const std::vector<Object*>& objects)
{
    SerializedFileWriter writer(name);
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt32(i + 1), *objects[i]);
    if (!writer.WriteToFile(gFolder + "/" + name))
        abort();
    for (Object* object : objects)
        DestroySingleObject(object);
}

// "assetsN" + "sharedassetsN.assets": 10 000 assets shared by a level with one game object.
// "objectsN": 5 000 game objects with their transforms, with an empty shared-assets file.
void WriteLevels()
{
    std::vector<Object*> assets;
    Object* previous = nullptr;
    for (int i = 0; i < kObjectCount; ++i)
    {
        BenchAsset* asset = static_cast<BenchAsset*>(
            Object::Produce(BenchAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->value = i;
        asset->ref = PPtr<Object>(previous);
        previous = asset;
        assets.push_back(asset);
    }
    WriteObjects("sharedassets1.assets", assets);

    std::vector<Object*> single;
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    single.push_back(go);
    WriteObjects("assets", single);

    std::vector<Object*> objects;
    for (int i = 0; i < kObjectCount / 2; ++i)
    {
        GameObject* levelObject = Object::Produce<GameObject>();
        levelObject->Reset();
        Transform* transform = Object::Produce<Transform>();
        transform->Reset();
        levelObject->AddComponentInternal(transform);
        objects.push_back(levelObject);
        objects.push_back(transform);
    }
    WriteObjects("objects", objects);
    WriteObjects("sharedassets2.assets", {});
}

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static FILE* null = fopen("/dev/null", "w");
    SetConsoleStream(null);
    InitializeClassesWithoutEngine(&RegisterExtraClasses);
    VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    char name[] = "/tmp/vantle-loading-bench-XXXXXX";
    gFolder = mkdtemp(name);
    SetRelativePathRoot(gFolder);
    WriteLevels();
}

void DestroyLoaded(const std::vector<int>& levelObjects)
{
    for (int id : levelObjects)
        if (Object* object = FindLoadedObjectByInstanceID(id))
            DeleteObjectWithLabel(object);
    std::vector<Object*> live;
    Object::FindObjectsOfClassSorted(BenchAsset::kClassID, &live, false);
    for (Object* object : live)
        DeleteObjectWithLabel(object);
    GetPersistentManager().UnloadUnusedStreams();
}
} // namespace

// range(0): background-loading priority class; range(1): 0 shared assets, 1 level objects.
static void BM_BackgroundLevelLoad(benchmark::State& state)
{
    Setup();
    const int priorityClass = int(state.range(0));
    const bool levelObjects = state.range(1) != 0;
    double worstStall = 0.0, totalFrames = 0.0;
    for (auto _ : state)
    {
        PreloadManager& preload = GetPreloadManager();
        const auto start = std::chrono::steady_clock::now();
        PreloadLevelOperation* op =
            levelObjects ? preload.LoadLevel("objects", "sharedassets2.assets", 2, kLoadLevelAdditive, false)
                         : preload.LoadLevel("assets", "sharedassets1.assets", 1, kLoadLevelAdditive, false);
        bool first = true;
        while (!op->IsDone())
        {
            const auto frameStart = std::chrono::steady_clock::now();
            preload.UpdatePreloading();
            const double stall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
            worstStall = std::max(worstStall, stall);
            totalFrames += 1.0;
            if (first)
            {
                preload.SetBackgroundLoadingPriority(priorityClass);
                first = false;
            }
            // The rest of the frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        preload.UpdatePreloading();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        const std::vector<int> loaded = op->GetLevelObjects();
        op->Release();
        DestroyLoaded(loaded);
        state.ResumeTiming();
    }
    state.counters["worst_stall_ms"] = worstStall * 1000.0;
    state.counters["frames"] = benchmark::Counter(totalFrames, benchmark::Counter::kAvgIterations);
    state.counters["budget_ms"] = PreloadManager::GetIntegrationBudgetMs(priorityClass);
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(BM_BackgroundLevelLoad)
    ->ArgsProduct({{kLowPriority, kBelowNormalPriority, kNormalPriority, kHighPriority}, {0, 1}})
    ->ArgNames({"priority", "levelObjects"})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
