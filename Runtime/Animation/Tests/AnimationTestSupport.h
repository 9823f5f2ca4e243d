#pragma once

#include "Runtime/Serialize/Tests/TransferBytes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/dynamic_array.h"

// The animation classes registered once for the whole test executable.
void RegisterAnimationTestClasses();

// Appends raw little-endian values to a byte fixture.
class ByteFixture
{
public:
    template <class T> ByteFixture& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    ByteFixture& String(const char* text);
    ByteFixture& Align();
    std::vector<UInt8> bytes;
};

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationServices.h"
#include "Runtime/GameCode/Behaviour.h"
#include <functional>
#include <string>
#include <vector>

class Transform;
class TimeManager;

// A script component stand-in (class 114) for tests of event delivery without the script host.
class TestScript : public Behaviour
{
public:
    static constexpr int kClassID = 114;
    TestScript(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    static void RegisterTestClass();
    void AddToManager() override {}
    void RemoveFromManager() override {}

    std::function<void(AnimationEvent&, AnimationState&)> onEvent;
    std::vector<std::string> received;

protected:
    ~TestScript() override {}
};

// A renderer stand-in (class 25) for material bindings and renderer culling.
class TestRenderer : public Component
{
public:
    static constexpr int kClassID = 25;
    TestRenderer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    static void RegisterTestClass();

protected:
    ~TestRenderer() override {}
};

// Delivers events to TestScript components.
class TestScriptHost : public AnimationScriptHost
{
public:
    TestScriptHost() { SetAnimationScriptHost(this); }
    ~TestScriptHost() override { SetAnimationScriptHost(nullptr); }
    void DeliverEvent(Component& script, AnimationEvent& event, AnimationState& state) override;
};

// Time manager, animation manager and notification manager in their slots; game time set by hand.
class AnimationWorld
{
public:
    AnimationWorld();
    ~AnimationWorld();
    void SetTime(double seconds);
    // A game object with a transform (and an Animation when asked), optionally below a parent.
    GameObject& MakeObject(const char* name, Transform* parent = nullptr, bool withAnimation = false);
    static Transform& TransformOf(GameObject& go);
    static Animation& AnimationOf(GameObject& go);
    // A clip with a linear local-position x curve from (0, 0) to (length, length · slope) on path.
    AnimationClip* MakeClip(const char* name, float length, int wrapMode = 0, const char* path = "",
                            float valueAtEnd = -1.0f);
    void Destroy(Object* object);

private:
    std::vector<std::pair<int, Object*>> m_Objects;
    bool m_OwnTime = false, m_OwnManager = false, m_OwnNotifications = false;
};
