#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"

#include <functional>
#include <string>
#include <vector>

// A script stand-in (class 114): records the engine messages it receives, "<message> <int>".
class NetworkTestScript : public Behaviour
{
public:
    static constexpr int kClassID = 114;
    NetworkTestScript(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
    static void RegisterTestClass();
    std::vector<std::string> received;

protected:
    ~NetworkTestScript() override {}
};

// The networking classes over a time manager and a network manager in their slots, a listener for the
// engine messages and a cube whose network view (scene ID 1) observes its transform.
class NetworkWorld
{
public:
    NetworkWorld();
    ~NetworkWorld();
    NetworkManager& manager;
    GameObject* cube = nullptr;
    NetworkView* view = nullptr;
    NetworkTestScript* listener = nullptr;

    GameObject& Make(const char* name);
    NetworkView& AddView(GameObject& go, Component* observed);
    Transform& CubeTransform() { return *cube->QueryComponent<Transform>(); }
    bool Received(const std::string& message) const;
    // Pumps (advancing the level time by the step) until the condition holds or the time runs out.
    bool PumpUntil(const std::function<bool()>& condition, double seconds = 10.0, double step = 0.02);
    void Pump(double step = 0.02);

private:
    std::vector<int> m_Objects;
    double m_Time = 0.0;
};

// A bare kit peer on 127.0.0.1 playing a third party against a manager.
class RawPeer
{
public:
    RawPeer();
    ~RawPeer();
    bool ConnectTo(uint16_t port, const char* password, NetworkWorld& world);
    // Waits (pumping the world) for a packet whose identifier is the one given; false when none came.
    bool WaitFor(int identifier, NetworkWorld& world, std::vector<uint8_t>* data = nullptr,
                 double seconds = 5.0);
    void Send(const BitStream& stream, const SystemAddress& to);
    std::vector<std::vector<uint8_t>> Drain();
    NetPeer peer;
    SystemAddress server;
    std::vector<std::vector<uint8_t>> seen;
};
