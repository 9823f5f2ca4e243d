/*
 * Measures an empty player frame, the bare Update walk, whole frames with many behaviours, and a
 * pass of delayed calls. Each benchmark builds an Engine, which installs the managers and a time
 * source that reads gClock, and tears them down when it leaves scope. Time moves only when the
 * code adds to gClock, so the real speed of the machine does not change what falls due.
 */
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace
{
// Shared by all engines and not reset between them, so time runs on from one benchmark to the
// next.
double gClock = 0.0;
int gCounter = 0;

// The least a behaviour can do per phase call.
class CountingBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = 220;
    // The node carries a pointer to its behaviour, which the manager's walk reads back through
    // GetData.
    CountingBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this) {}
    int GetClassID() const override { return kClassID; }
    static Object* Produce(MemLabelId label, ObjectCreationMode mode)
    {
        return VANTLE_NEW(CountingBehaviour, label)(label, mode);
    }
    static void Register()
    {
        Object::RegisterClassInfo(kClassID, ClassID(Behaviour), "CountingBehaviour",
                                  sizeof(CountingBehaviour), &CountingBehaviour::Produce, false);
    }
    void Update() override { ++gCounter; }
    void AddToManager() override { GetBehaviourManager().AddBehaviour(m_Node, 0); }
    // Works whether the node is in the pending or the live list, as unlinking needs no queue
    // index.
    void RemoveFromManager() override { m_Node.RemoveFromList(); }

protected:
    ~CountingBehaviour() override {}

private:
    BehaviourListNode m_Node;
};

void CountCall(Object*, void*)
{
    ++gCounter;
}

// The engine with the managers the frame needs, on a clock that advances 1/60 s per frame.
struct Engine
{
    Engine()
    {
        // The library may run a benchmark function several times to settle its iteration count,
        // and each run builds an Engine; the class registration must happen only once per process.
        static bool classesReady = false;
        if (!classesReady)
        {
            InitializeClassesWithoutEngine(
                []
                {
                    Object::RegisterClassCallbacks(CountingBehaviour::kClassID, &CountingBehaviour::Register,
                                                   nullptr, nullptr);
                });
            classesReady = true;
        }
        PlatformServices services;
        services.getTimeSinceStartup = [] { return gClock; };
        SetPlatformServices(services);
        time = Object::Produce<TimeManager>();
        calls = Object::Produce<DelayedCallManager>();
        input = Object::Produce<InputManager>();
        SetManagerInContext(ManagerContext::kTimeManager, time);
        SetManagerInContext(ManagerContext::kDelayedCallManager, calls);
        SetManagerInContext(ManagerContext::kInputManager, input);
        SetApplicationTargetFrameRate(0); // pacing off: 1000 frames a second at most
        ResetPlayerLoopState();
        // The target of the delayed calls. It has to stay loaded while they are pending, because a
        // pass discards calls whose object it can't find instead of running them.
        owner = Object::Produce<GameObject>();
        owner->Reset();
        owner->Activate();
    }
    ~Engine()
    {
        // Each behaviour was pushed before its game object, so it is destroyed first. All of them
        // go while the managers are still installed.
        for (Object* o : made)
            DestroySingleObject(o);
        DestroySingleObject(owner);
        // The context slots are cleared before the managers are destroyed, so none is left
        // pointing at a deleted object.
        for (int i = 0; i < ManagerContext::kManagerCount; ++i)
            SetManagerInContext(i, nullptr);
        DestroySingleObject(input);
        DestroySingleObject(calls);
        DestroySingleObject(time);
        ResetPlatformServices();
    }
    // Behaviours in the Update list, each on an active game object of its own.
    void AddBehaviours(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            GameObject* go = Object::Produce<GameObject>();
            go->Reset();
            go->Activate();
            Object* b = Object::Produce(CountingBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            go->AddComponentInternal(static_cast<Component*>(b));
            made.push_back(b);
            made.push_back(go);
        }
    }
    void Frame()
    {
        gClock += 1.0 / 60.0;
        PlayerLoop(false, true);
    }

    TimeManager* time;
    DelayedCallManager* calls;
    InputManager* input;
    GameObject* owner;
    std::vector<Object*> made;
};

void BM_EmptyFrame(benchmark::State& state)
{
    Engine engine;
    for (auto _ : state)
    {
        gClock += 0.002; // past the pacing interval of 1 ms
        PlayerLoop(false, true);
    }
}
BENCHMARK(BM_EmptyFrame);

// Per behaviour: the Update list walked over 10 000 behaviours.
void BM_BehaviourUpdate(benchmark::State& state)
{
    Engine engine;
    const int count = int(state.range(0));
    engine.AddBehaviours(count);
    // Calls the manager directly, without the rest of the frame. The first walk also moves all the
    // pending nodes into the live list; later walks find nothing pending.
    for (auto _ : state)
        GetBehaviourManager().Update();
    // Makes the library report a rate per behaviour: 50 iterations over 10 000 behaviours count as
    // 500 000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BehaviourUpdate)->Arg(10000);

// Per behaviour per frame: whole frames with 10 000 behaviours in the Update list.
void BM_FrameWithBehaviours(benchmark::State& state)
{
    Engine engine;
    const int count = int(state.range(0));
    engine.AddBehaviours(count);
    for (auto _ : state)
    {
        // The same 2 ms step as in the empty frame, so the difference between the two results is
        // the cost of the behaviours.
        gClock += 0.002;
        PlayerLoop(false, true);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000);

// Per delayed call: 10 000 one-shot calls scheduled and then all due in one pass.
void BM_DelayedCallsDueInOneFrame(benchmark::State& state)
{
    Engine engine;
    const int count = int(state.range(0));
    engine.Frame();
    engine.Frame();
    for (auto _ : state)
    {
        // The clock stands still in this loop. A delay of 0 is stored as due one second ago, and
        // the mode leaves out kDelayedCallNotThisFrame, so the Update below runs all the calls at
        // once. With a repeat rate of 0 they are erased as they run, and the next iteration starts
        // without them.
        for (int i = 0; i < count; ++i)
            CallDelayed(CountCall, engine.owner, 0.0f, nullptr, 0.0f, nullptr, kDelayedCallFramePhase);
        engine.calls->Update(kDelayedCallFramePhase);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DelayedCallsDueInOneFrame)->Arg(10000);
} // namespace

BENCHMARK_MAIN();
