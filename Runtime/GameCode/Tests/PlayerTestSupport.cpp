/*
 * Supplies the test clock, the recording behaviour and the base fixture that the player tests
 * share. Classes are registered once per process through a googletest environment, before any
 * fixture produces objects. PlayerTest::SetUp then routes engine time to the test clock and fills
 * the time and delayed-call slots. Objects made by the helpers are listed in m_Made, which
 * TearDown sorts and destroys.
 */
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include <algorithm>

double& TestClock()
{
    // Moves only when a test adds to it, and carries its value over from one test to the next.
    static double now = 100.0;
    return now;
}

namespace
{
double TestTime()
{
    return TestClock();
}

class PlayerTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The callback registers the test behaviour's class along with the engine's, so
        // Object::Produce can make it by class ID.
        InitializeClassesWithoutEngine(
            []
            {
                Object::RegisterClassCallbacks(TestBehaviour::kClassID, &TestBehaviour::RegisterTestClass,
                                               nullptr, nullptr);
            });
    }
};

// Initialized before main, so the environment is in place when the tests start. Googletest takes
// ownership of the object.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new PlayerTestEnvironment), true);
} // namespace

Object* ProduceTestBehaviour(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestBehaviour, label)(label, mode);
}

TestBehaviour::TestBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
{
}

void TestBehaviour::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Behaviour), "TestBehaviour", sizeof(TestBehaviour),
                              ProduceTestBehaviour, false);
}

// Shared by all test behaviours, so the order between them is visible; PlayerTest::SetUp clears
// it.
std::vector<std::string>& TestBehaviour::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void TestBehaviour::AddToManager()
{
    ++addCount;
    // queueIndex is read at this moment; changing it later does not move the nodes.
    GetBehaviourManager().AddBehaviour(m_UpdateNode, queueIndex);
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, queueIndex);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, queueIndex);
}

void TestBehaviour::RemoveFromManager()
{
    ++removeCount;
    m_UpdateNode.RemoveFromList();
    m_FixedNode.RemoveFromList();
    m_LateNode.RemoveFromList();
}

void TestBehaviour::Record(const char* phase)
{
    // Recorded before the hook runs, so entries caused by the hook come after this one.
    Calls().push_back(name + " " + phase);
    if (hook)
        hook(phase);
}

void PlayerTest::SetUp()
{
    // Installed before the managers are made, so that time they read comes from the test clock.
    PlatformServices services;
    services.getTimeSinceStartup = TestTime;
    SetPlatformServices(services);
    TestBehaviour::Calls().clear();
    m_Time = Make<TimeManager>();
    m_Calls = Make<DelayedCallManager>();
    SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    SetManagerInContext(ManagerContext::kDelayedCallManager, m_Calls);
}

void PlayerTest::TearDown()
{
    // Components before game objects, managers last.
    std::stable_partition(m_Made.begin(), m_Made.end(),
                          [](Object* o) { return o->IsDerivedFrom(ClassID(Component)); });
    // Being stable, this pass keeps components ahead of game objects. A list of time manager, game
    // object, behaviour becomes behaviour, time manager, game object after the first pass, and
    // behaviour, game object, time manager after this one.
    std::stable_partition(m_Made.begin(), m_Made.end(),
                          [](Object* o) { return !o->IsDerivedFrom(ClassID(GameManager)); });
    for (Object* object : m_Made)
        DestroySingleObject(object);
    m_Made.clear();
    // The slots do not own their managers, so they are emptied once the objects are gone.
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
        SetManagerInContext(i, nullptr);
    ResetPlatformServices();
}

GameObject* PlayerTest::MakeGameObject(bool active)
{
    GameObject* go = Make<GameObject>();
    go->Reset();
    if (active)
        go->Activate();
    return go;
}

// Removing the object from m_Made keeps TearDown from destroying it again; an object not listed
// there is simply destroyed.
void PlayerTest::Destroy(Object* object)
{
    auto it = std::find(m_Made.begin(), m_Made.end(), object);
    if (it != m_Made.end())
        m_Made.erase(it);
    DestroySingleObject(object);
}

TestBehaviour* PlayerTest::MakeBehaviour(const char* name, int queueIndex, bool active)
{
    GameObject* go = MakeGameObject(active);
    TestBehaviour* behaviour = static_cast<TestBehaviour*>(
        Object::Produce(TestBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Made.push_back(behaviour);
    // Both are set before the component is added, since AddToManager reads queueIndex.
    behaviour->name = name;
    behaviour->queueIndex = queueIndex;
    go->AddComponentInternal(behaviour);
    return behaviour;
}

void RoundTripThroughStream(Object& from, Object& to)
{
    dynamic_array<UInt8> bytes = StreamBytesOf(from);
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, bytes.size(), 0);
    to.VirtualTransfer(reader);
    // The reader must stop exactly at the end, so reading fewer or more bytes than were written
    // fails.
    EXPECT_EQ(reader.End(), bytes.size());
}

// Steps only the time manager, not the player loop, and needs m_Time to be set.
void PlayerTest::AdvanceFrame(double dt)
{
    TestClock() += dt;
    m_Time->Update();
}
