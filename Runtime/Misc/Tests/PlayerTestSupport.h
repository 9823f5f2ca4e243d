#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The test clock: GetTimeSinceStartup answers this value.
double& TestClock();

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

    // Advances the clock by dt and runs the time manager's frame step.
    void AdvanceFrame(double dt);
    TimeManager& Time() { return *m_Time; }
    DelayedCallManager& Calls() { return *m_Calls; }

    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    std::vector<Object*> m_Made;
};
