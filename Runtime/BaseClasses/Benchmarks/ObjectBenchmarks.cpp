/*
 * Measures the object system with Google Benchmark: instance-ID lookup, insert and erase in the ID
 * map, object creation and destruction, and message dispatch to components. SetUpClasses registers
 * the classes once per process, and both fixtures call it from their constructors, so a benchmark
 * that builds a fixture needs no other setup. LiveObjects provides a well-filled ID map to search,
 * and GameObjectWithComponents provides a message target with a chosen share of receivers. The map
 * benchmark uses neither and works on an InstanceIDMap of its own.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace
{
// Has to stay a power of two, because the lookup benchmark wraps its index with kLiveObjects - 1
// as a bit mask: 65535 + 1 masked with 0xffff gives 0.
constexpr int kLiveObjects = 65536;

// A component class that handles "OnTransformChanged", and one that handles nothing.
int gReceived = 0;

// One C++ class plays both component classes. The ID given to the constructor is what GetClassID
// reports, and dispatch selects callbacks by that ID.
class BenchComponent : public Component
{
public:
    BenchComponent(MemLabelId label, ObjectCreationMode mode, int classID)
        : Component(label, mode), m_ID(classID)
    {
    }
    int GetClassID() const override { return m_ID; }

private:
    int m_ID;
};

// The producer's parameters carry no class ID, so it is a template argument and each class gets a
// function of its own.
template <int kClassID> Object* ProduceBenchComponent(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(BenchComponent, label)(label, mode, kClassID);
}

template <int kClassID> void RegisterBenchClass()
{
    // The base comes first, since the class info below names Component as the parent.
    Component::RegisterClass();
    Object::RegisterClassInfo(kClassID, ClassID(Component),
                              kClassID == ClassID(MeshRenderer) ? "MeshRenderer" : "MeshFilter",
                              sizeof(BenchComponent), ProduceBenchComponent<kClassID>, false);
}

void Receive(Component*, int, MessageData& data)
{
    gReceived += data.intData;
}

// Keep the order when adding to this: classes are registered before InitializeAllClasses, and
// message callbacks between InitializeMessageIdentifiers and the handler's Initialize.
void SetUpClasses()
{
    static bool done = false;
    // The benchmark library may call a benchmark function several times to settle its iteration
    // count, and each call builds a fixture, so repeated calls must return here.
    if (done)
        return;
    done = true;
    RegisterMaximumClassID(CLASS_MaximumClassID);
    RegisterClass_GameObject();
    RegisterClass_Component();
    Object::RegisterClassCallbacks(ClassID(MeshRenderer), RegisterBenchClass<ClassID(MeshRenderer)>, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(ClassID(MeshFilter), RegisterBenchClass<ClassID(MeshFilter)>, nullptr,
                                   nullptr);
    Object::InitializeAllClasses();
    GetMessageHandler().InitializeMessageIdentifiers();
    // MeshRenderer alone gets a callback; MeshFilter components are the ones that dispatch passes
    // over.
    GetMessageHandler().RegisterMessageCallback(ClassID(MeshRenderer), kOnTransformChanged, Receive,
                                                kIntMessageParameter);
    GetMessageHandler().Initialize();
}

// 64k live run-time objects, their IDs in random order.
struct LiveObjects
{
    std::vector<Object*> objects;
    std::vector<int> shuffledIDs;

    LiveObjects()
    {
        SetUpClasses();
        for (int i = 0; i < kLiveObjects; ++i)
            objects.push_back(Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefault));
        for (Object* o : objects)
            shuffledIDs.push_back(o->GetInstanceID());
        // Shuffled so that lookups do not follow creation order, with a fixed seed so that runs
        // are comparable.
        std::shuffle(shuffledIDs.begin(), shuffledIDs.end(), std::mt19937(42));
    }
    ~LiveObjects()
    {
        for (Object* o : objects)
            DestroySingleObject(o);
    }
};

void BM_FindLoadedObjectByInstanceID(benchmark::State& state)
{
    // Built before the timed loop and destroyed after it, so the cost of the 64k objects stays out
    // of the result.
    LiveObjects live;
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FindLoadedObjectByInstanceID(live.shuffledIDs[i]));
        i = (i + 1) & (kLiveObjects - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindLoadedObjectByInstanceID);

void BM_FindLoadedObjectByInstanceID_Missing(benchmark::State& state)
{
    LiveObjects live;
    int id = 2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FindLoadedObjectByInstanceID(id));
        // Keeps the ID even and below 0x400000: 0x3ffffe + 2 is 0x400000, which the mask turns
        // into 0.
        id = (id + 2) & 0x3ffffe;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindLoadedObjectByInstanceID_Missing);

// The map alone: one insert and one erase next to 64k live entries.
void BM_InstanceIDMap_InsertErase(benchmark::State& state)
{
    InstanceIDMap map;
    Object* value = reinterpret_cast<Object*>(uintptr_t(16));
    // The live keys run from -12 (i = 1) down to -131082 (i = 65536), so the positive keys of the
    // timed loop can not collide with them.
    for (int i = 1; i <= kLiveObjects; ++i)
        map.Insert(-10 - 2 * i, value);
    int id = 2;
    for (auto _ : state)
    {
        map.Insert(id, value);
        map.Erase(id);
        id = (id + 2) & 0x3ffffe;
        // The mask wraps to 0 after 0x3ffffe; going on from 2 keeps key 0 out of the map.
        if (id == 0)
            id = 2;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstanceIDMap_InsertErase);

// Produce and destroy a game object with 64k others alive: allocation, ID, map insert and erase.
void BM_ProduceAndDestroyObject(benchmark::State& state)
{
    LiveObjects live;
    for (auto _ : state)
    {
        Object* o = Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefault);
        // Destroying in the same iteration holds the number of live objects steady, so the cost
        // does not drift as the run gets longer.
        DestroySingleObject(o);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProduceAndDestroyObject);

// A game object with components; every receiverEvery-th one handles the message (0: none does).
struct GameObjectWithComponents
{
    GameObject* go;
    std::vector<Object*> components;

    GameObjectWithComponents(int count, int receiverEvery)
    {
        SetUpClasses();
        go = static_cast<GameObject*>(
            Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefault));
        for (int i = 0; i < count; ++i)
        {
            // With receiverEvery 2 and count 8, components 0, 2, 4 and 6 are receivers. The test
            // for 0 comes first and prevents a modulo by zero.
            const bool receiver = receiverEvery != 0 && i % receiverEvery == 0;
            Object* c = Object::Produce(receiver ? ClassID(MeshRenderer) : ClassID(MeshFilter), 0,
                                        kMemBaseObject, kCreateObjectDefault);
            go->AddComponentInternal(static_cast<Component*>(c));
            components.push_back(c);
        }
    }
    ~GameObjectWithComponents()
    {
        for (Object* c : components)
            DestroySingleObject(c);
        DestroySingleObject(go);
    }
};

// SendMessage to a game object of N components, every other one handling the message.
void BM_SendMessage(benchmark::State& state)
{
    GameObjectWithComponents target(int(state.range(0)), 2);
    for (auto _ : state)
        target.go->SendMessage(kOnTransformChanged, MessageData::Int(1));
    benchmark::DoNotOptimize(gReceived);
    // Items are components visited, not messages sent: Arg(32) counts 32 per iteration, 16 of them
    // receivers.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendMessage)->Arg(1)->Arg(8)->Arg(32);

// The per-component cost when no component handles the message: one bit test each.
void BM_SendMessage_NoReceivers(benchmark::State& state)
{
    GameObjectWithComponents target(int(state.range(0)), 0);
    for (auto _ : state)
        target.go->SendMessage(kOnTransformChanged, MessageData::Int(1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendMessage_NoReceivers)->Arg(8)->Arg(32);
} // namespace

BENCHMARK_MAIN();
