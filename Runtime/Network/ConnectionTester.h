#pragma once

#include "Platform/NetKit/NetKit.h"

#include <string>

// Finds out how this device is reached from outside by talking to a connection-testing server over a peer
// of its own: the server either reports a NAT type or connects back to the network manager's peer.
class ConnectionTester
{
public:
    enum
    {
        kNatTypeTest = 1,
        kPublicAddressTest = 2
    };

    // The tester's address and port, the test to run and the listen port it asks the tester to reach.
    ConnectionTester(const SystemAddress& tester, int phase, int listenPort);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Starts its peer and connects to the tester; the phase starts now.
    bool Begin();
    int Update();
    void StartTest();
    void Finish(int status);

    int GetStatus() const { return m_Status; }
    int GetPhase() const { return m_Phase; }
    const SystemAddress& GetAddress() const { return m_Address; }
    NetPeer& GetPeer() { return *m_Peer; }
    void SetStartTime(double seconds) { m_StartTime = seconds; }
    // Seconds since 1970.
    static double Now();
    // The network manager's debug level, which chooses the lines logged.
    void SetDebugLevel(int level) { m_DebugLevel = level; }

private:
    void HandlePacket(KitPacket& packet);
    void LogError(const std::string& text) const;
    void LogInfo(const std::string& text) const;

    int m_Status = -1;
    int m_Phase = 0;
    int m_ListenPort = 0;
    NetPeer* m_Peer = nullptr;
    NatPunchthroughClient m_Nat;
    SystemAddress m_Address;
    double m_StartTime = 0.0;
    int m_DebugLevel = 0;
};
