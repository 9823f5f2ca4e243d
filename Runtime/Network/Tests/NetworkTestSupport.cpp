/*
 * Builds the small engine setting that the network tests run in. A NetworkWorld registers the
 * classes once per process, fills the manager slots, and makes a listener and a cube with a view.
 * Its pump methods then drive the level time and the manager by hand. A RawPeer talks to that
 * manager from outside, and its waits pump the world as well, so both sides advance on the test's
 * own thread.
 */
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Network/NetworkPlayerHooks.h"

#include <chrono>
#include <thread>

namespace
{
Object* ProduceNetworkTestScript(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(NetworkTestScript, label)(label, mode);
}

void RecordNetworkMessage(Component* receiver, int messageIndex, MessageData& data)
{
    NetworkTestScript& script = *static_cast<NetworkTestScript*>(receiver);
    std::string text = GetMessageHandler().MessageIDToName(messageIndex);
    if (data.type == kIntMessageParameter)
        text += " " + std::to_string(data.intData);
    script.received.push_back(text);
}

void RegisterNetworkTestClasses()
{
    // Class registration is global to the process, while each test makes its own world. The flag
    // keeps later worlds from registering again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterNetworkClasses();
            RegisterDynamicsClasses();
            RegisterAnimationClasses();
            Object::RegisterClassCallbacks(
                NetworkTestScript::kClassID, &NetworkTestScript::RegisterTestClass,
                []
                {
                    // The last callback answers true for any message, so the listener is treated
                    // as a receiver of all of them.
                    GetMessageHandler().RegisterScriptMessageCallbacks(NetworkTestScript::kClassID,
                                                                       &RecordNetworkMessage,
                                                                       [](Component*, int) { return true; });
                },
                nullptr);
        });
}

// Time and physics managers are created when their slots are empty and then shared by later
// worlds. The network manager is always new, so no connection or view carries over.
NetworkManager& MakeNetworkManager()
{
    RegisterNetworkTestClasses();
    if (GetManagerFromContext(ManagerContext::kTimeManager) == nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
    if (GetManagerFromContext(ManagerContext::kPhysicsManager) == nullptr)
    {
        PhysicsManager* physics = Object::Produce<PhysicsManager>();
        SetManagerInContext(ManagerContext::kPhysicsManager, physics);
        physics->FinishLoading(kDefaultFinishLoading);
    }
    if (NetworkManager* old = GetNetworkManagerPtr())
        DestroyObjectHighLevel(old, true);
    NetworkManager* manager = Object::Produce<NetworkManager>();
    // The manager is put into its slot before FinishLoading, so code that looks it up by slot
    // during loading finds this one.
    SetManagerInContext(ManagerContext::kNetworkManager, manager);
    manager->FinishLoading(kDefaultFinishLoading);
    return *manager;
}

// Engine classes go through AddComponent. The test script is put together by hand in the order
// produce, reset, attach, finish loading, so it already has its game object when loading finishes.
Component* AddComponentByClass(GameObject& go, int classID)
{
    if (classID != NetworkTestScript::kClassID)
        return AddComponent(go, classID);
    Component* component =
        static_cast<Component*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    go.AddComponentInternal(component);
    component->FinishLoading(kInstantiateOrCreateFromCode);
    return component;
}
} // namespace

void NetworkTestScript::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Behaviour), "MonoBehaviour", sizeof(NetworkTestScript),
                              ProduceNetworkTestScript, false);
}

// The manager reference is initialized first, and that call also registers the classes, so Make
// and AddView can create objects in the body.
NetworkWorld::NetworkWorld() : manager(MakeNetworkManager())
{
    manager.SetDebugLevel(2);
    // The time manager may be left from an earlier world. Its time goes back to zero to agree with
    // m_Time.
    GetTimeManagerPtr()->SetTime(0.0);
    GameObject& listenerObject = Make("Listener");
    listener =
        static_cast<NetworkTestScript*>(AddComponentByClass(listenerObject, NetworkTestScript::kClassID));
    cube = &Make("Cube");
    view = &AddView(*cube, cube->QueryComponent<Transform>());
    view->SetViewID(NetworkViewID::Scene(1, 0));
}

NetworkWorld::~NetworkWorld()
{
    // The link is closed while the views still exist. Then the objects go, newest first, and the
    // manager last. Clearing the slot keeps the next world from finding a destroyed manager.
    manager.Disconnect(0, true);
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (Object* object = Object::IDToPointerNoLock(*it))
            DestroyObjectHighLevel(object, true);
    DestroyObjectHighLevel(&manager, true);
    SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
}

GameObject& NetworkWorld::Make(const char* name)
{
    GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
    m_Objects.push_back(go->GetInstanceID());
    return *go;
}

NetworkView& NetworkWorld::AddView(GameObject& go, Component* observed)
{
    NetworkView& v = *static_cast<NetworkView*>(AddComponentByClass(go, ClassID(NetworkView)));
    v.SetObserved(observed);
    return v;
}

bool NetworkWorld::Received(const std::string& message) const
{
    for (const std::string& m : listener->received)
        if (m == message)
            return true;
    return false;
}

void NetworkWorld::Pump(double step)
{
    m_Time += step;
    // The time is set before the manager is pumped, so the manager works with the new time in the
    // same step.
    GetTimeManagerPtr()->SetTime(m_Time);
    manager.Pump();
}

// The limit is real time, while the level time moves by step on each round whatever the clock
// says: with 0.02, one level second takes 50 rounds. The condition is tested after each pump and
// once more when time is up.
bool NetworkWorld::PumpUntil(const std::function<bool()>& condition, double seconds, double step)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < end)
    {
        Pump(step);
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

RawPeer::RawPeer()
{
    peer.Startup(2, 5, 0, "127.0.0.1");
}

RawPeer::~RawPeer()
{
    // Packets still queued go back to the peer before it shuts down.
    for (KitPacket* p = peer.ReceiveIgnoreRemoteCalls(); p; p = peer.ReceiveIgnoreRemoteCalls())
        peer.DeallocatePacket(p);
    peer.Shutdown(0);
}

bool RawPeer::ConnectTo(uint16_t port, const char* password, NetworkWorld& world)
{
    server.FromString("127.0.0.1", port);
    if (!peer.Connect("127.0.0.1", port, password, password ? int(strlen(password)) : 0))
        return false;
    // Connect only starts the attempt. The wait pumps the world, which lets the manager under test
    // handle its side.
    return WaitFor(kKitConnectionAccepted, world);
}

bool RawPeer::WaitFor(int identifier, NetworkWorld& world, std::vector<uint8_t>* data, double seconds)
{
    bool found = false;
    world.PumpUntil(
        [&]
        {
            while (KitPacket* p = peer.ReceiveIgnoreRemoteCalls())
            {
                std::vector<uint8_t> bytes(p->data, p->data + p->length);
                // In a time-stamped packet the identifier follows one byte of marker and eight of
                // time, at index 9. The length is tested first, so a packet too short for that is
                // known by its first byte.
                const int id = p->length > 9 && p->data[0] == kKitTimestamp ? p->data[9] : p->data[0];
                peer.DeallocatePacket(p);
                // Packets passed over during a wait are kept too, so a test can later check what
                // else arrived, or that something never did.
                seen.push_back(bytes);
                // The whole queue is emptied even after a match, but data keeps the first matching
                // packet.
                if (id == identifier && !found)
                {
                    found = true;
                    if (data)
                        *data = bytes;
                }
            }
            return found;
        },
        seconds);
    return found;
}

void RawPeer::Send(const BitStream& stream, const SystemAddress& to)
{
    peer.Send(stream, kKitHighPriority, kKitReliableOrdered, 0, to, false);
}

// Takes what is queued right now. It neither pumps the world nor adds to seen, so a caller that
// expects an answer has to pump first.
std::vector<std::vector<uint8_t>> RawPeer::Drain()
{
    std::vector<std::vector<uint8_t>> out;
    while (KitPacket* p = peer.ReceiveIgnoreRemoteCalls())
    {
        out.emplace_back(p->data, p->data + p->length);
        peer.DeallocatePacket(p);
    }
    return out;
}
