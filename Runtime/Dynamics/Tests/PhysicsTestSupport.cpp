/*
 * Sets up the world that the physics tests run in, without the full engine. Building a
 * PhysicsWorld registers the needed classes once per process, fills empty manager slots and binds
 * the physics manager. Objects come from Make, components from Add, and Step runs fixed steps.
 * Messages sent to a PhysicsTestScript go through RecordScriptMessage into its lists, where tests
 * read them. The destructor removes the objects and empties the queues, but the managers stay for
 * the next test.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"

#include <gtest/gtest.h>

namespace
{
Object* ProducePhysicsTestScript(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(PhysicsTestScript, label)(label, mode);
}

// Turns a message into "<name> <detail>", choosing the detail by the parameter type: which side of
// a collision this is, a float as text, or the name of the other collider's object. For other
// parameters the detail is empty and the entry ends in a space. The cast requires the receiver to
// be a PhysicsTestScript, which holds because the callback is registered for that class alone.
void RecordScriptMessage(Component* receiver, int messageIndex, MessageData& data)
{
    PhysicsTestScript& script = *static_cast<PhysicsTestScript*>(receiver);
    const std::string name = GetMessageHandler().MessageIDToName(messageIndex);
    std::string detail;
    if (data.type == kCollisionMessageParameter)
    {
        const CollisionRecord& record = *data.GetData<CollisionRecord*>();
        // Copied, so that a test can look at the record after delivery has ended.
        script.collisions.push_back(record);
        detail = record.flipped ? "flipped" : "first";
    }
    else if (data.type == kFloatMessageParameter)
        detail = std::to_string(data.floatData);
    else if (data.type == ClassID(Collider) && data.objectData)
        detail = static_cast<Collider*>(data.objectData)->GetGameObject().GetName();
    script.received.push_back(name + " " + detail);
}

// The static flag makes later calls return at once, since each PhysicsWorld comes through here and
// the classes must be registered a single time.
void RegisterPhysicsTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterDynamicsClasses();
            RegisterClass_Mesh();
            RegisterClass_MeshFilter();
            RegisterClass_Renderer();
            RegisterClass_MeshRenderer();
            Object::RegisterClassCallbacks(
                PhysicsTestScript::kClassID, &PhysicsTestScript::RegisterTestClass,
                []
                {
                    GetMessageHandler().RegisterScriptMessageCallbacks(PhysicsTestScript::kClassID,
                                                                       &RecordScriptMessage,
                                                                       [](Component*, int) { return true; });
                },
                nullptr);
        });
}
} // namespace

void PhysicsTestScript::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Behaviour), "MonoBehaviour", sizeof(PhysicsTestScript),
                              ProducePhysicsTestScript, false);
}

// Registers the classes first, because Object::Produce needs them, and then fills the slots that
// are still empty. A manager already in its slot is reused with its present settings, and
// FinishLoading runs just for a newly made one.
static PhysicsManager& MakePhysicsManager()
{
    RegisterPhysicsTestClasses();
    if (GetManagerFromContext(ManagerContext::kTimeManager) == nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
    if (GetManagerFromContext(ManagerContext::kPhysicsManager) == nullptr)
    {
        PhysicsManager* manager = Object::Produce<PhysicsManager>();
        SetManagerInContext(ManagerContext::kPhysicsManager, manager);
        manager->FinishLoading(kDefaultFinishLoading);
    }
    return *GetPhysicsManagerPtr();
}

PhysicsWorld::PhysicsWorld() : manager(MakePhysicsManager()) {}

// Goes through the objects from newest to oldest. Ids are stored instead of pointers because a
// test, or the destruction of a parent, may already have removed an object; its id then gives null
// and is skipped. The queues are cleared last, so that entries left by the destruction do not
// reach the next test through the shared manager.
PhysicsWorld::~PhysicsWorld()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (Object* object = Object::IDToPointerNoLock(*it))
            DestroyObjectHighLevel(object, true);
    manager.GetTriggerQueue().clear();
    manager.GetCollisionQueue().clear();
    manager.GetBrokenJointQueue().clear();
}

GameObject& PhysicsWorld::Make(const char* name, const char* component, Transform* parent)
{
    // The null pointer ends the variable list of component names, so a null component has to take
    // the shorter call.
    GameObject* go = component ? CreateGameObjectWithComponents(name, "Transform", component, nullptr)
                               : CreateGameObjectWithComponents(name, "Transform", nullptr);
    if (parent)
        TransformOf(*go).SetParent(parent);
    m_Objects.push_back(go->GetInstanceID());
    return *go;
}

Component* PhysicsWorld::AddComponentOfClass(GameObject& go, int classID)
{
    if (classID != PhysicsTestScript::kClassID)
        return AddComponent(go, classID);
    // The script stand-in has no script: added as the engine adds components made from code.
    Component* component =
        static_cast<Component*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    // Defaults are set first, then the component joins its object, and loading finishes when the
    // object is already known to it.
    component->Reset();
    go.AddComponentInternal(component);
    component->FinishLoading(kInstantiateOrCreateFromCode);
    return component;
}

void PhysicsWorld::Step(int count)
{
    for (int i = 0; i < count; i++)
        manager.FixedStep();
}

// The object's id stays on the list, which does no harm: the destructor's lookup finds nothing for
// it.
void PhysicsWorld::Destroy(Object* object)
{
    DestroyObjectHighLevel(object, true);
}
