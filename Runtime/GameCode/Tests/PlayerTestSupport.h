#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The test clock: GetTimeSinceStartup answers this value.
double& TestClock();

// A behaviour in the three phase lists; each phase call appends "<name> <phase>" to Calls() and runs
// the hook when set. Class ID 220 is unused by the engine.
class TestBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = 220;
    TestBehaviour(MemLabelId label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    static void RegisterTestClass();
    static std::vector<std::string>& Calls();

    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void AddToManager() override;
    void RemoveFromManager() override;

    std::string name;
    int queueIndex = 0;
    int addCount = 0;
    int removeCount = 0;
    std::function<void(const char* phase)> hook;

protected:
    ~TestBehaviour() override {}

private:
    void Record(const char* phase);
    BehaviourListNode m_UpdateNode, m_FixedNode, m_LateNode;
};

// Writes from with the stream transfer and reads the bytes into to.
void RoundTripThroughStream(Object& from, Object& to);

// A fixture with a time manager and a delayed-call manager in the manager context, a frozen test clock
// and helpers that run frames. Everything it made is destroyed afterwards.
class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make()
    {
        T* object = Object::Produce<T>();
        m_Made.push_back(object);
        return object;
    }
    // A game object, active unless asked otherwise.
    GameObject* MakeGameObject(bool active = true);
    void Destroy(Object* object);
    // A behaviour on a new game object (active unless asked otherwise).
    TestBehaviour* MakeBehaviour(const char* name, int queueIndex = 0, bool active = true);

    // Advances the clock by dt and runs the time manager's frame step.
    void AdvanceFrame(double dt);
    TimeManager& Time() { return *m_Time; }
    DelayedCallManager& Calls() { return *m_Calls; }

    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    std::vector<Object*> m_Made;
};
