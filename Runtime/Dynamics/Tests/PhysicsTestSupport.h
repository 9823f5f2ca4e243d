#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <string>
#include <type_traits>
#include <vector>

// A script stand-in (class 114): records the physics messages it receives, "<message> <detail>".
class PhysicsTestScript : public Behaviour
{
public:
    static constexpr int kClassID = 114;
    PhysicsTestScript(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    int GetSupportedMessages() override { return supported; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
    static void RegisterTestClass();

    int supported = kHasCollisionEnterExit;
    std::vector<std::string> received;
    std::vector<CollisionRecord> collisions;

protected:
    ~PhysicsTestScript() override {}
};

// The physics classes over a time manager and a physics manager in their slots.
template <class T> constexpr int ClassIDOf()
{
    if constexpr (std::is_same_v<T, PhysicsTestScript>)
        return PhysicsTestScript::kClassID;
    else
        return T::GetClassIDStatic();
}

class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    GameObject& Make(const char* name, const char* component = nullptr, Transform* parent = nullptr);
    template <class T> T& Add(GameObject& go)
    {
        return *static_cast<T*>(AddComponentOfClass(go, ClassIDOf<T>()));
    }
    static Transform& TransformOf(GameObject& go) { return *go.QueryComponent<Transform>(); }
    // One fixed step of the player loop's physics part.
    void Step(int count = 1);
    void Destroy(Object* object);
    PhysicsManager& manager;

private:
    Component* AddComponentOfClass(GameObject& go, int classID);
    std::vector<int> m_Objects;
};
