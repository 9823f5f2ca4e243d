/*
 * Runs one connection test as a small state machine that its owner polls. Begin stamps the time
 * and connects; Update then drains the peer's packets into HandlePacket, which calls StartTest
 * once the server accepts and later turns its answer into a status. A phase above zero means the
 * test is still running, and every ending sets it to zero and shuts the peer down. The status
 * outlives the test, so later updates keep returning it.
 */
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Utilities/LogAssert.h"

#include <chrono>

namespace
{
const char kTesterSource[] = "Runtime/Network/ConnectionTester.cpp";

void TesterLog(const std::string& text, unsigned mode)
{
    LogMessage(text, 0, kTesterSource, 0, mode, 0);
}

// A timestamp packet holds its identifier byte and eight bytes of time, so the real message is at
// index 9. An empty packet gives -1 and a cut-off timestamp gives the timestamp identifier; both
// end in HandlePacket's default case.
int TesterIdentifier(const KitPacket& packet)
{
    if (packet.length == 0)
        return -1;
    if (packet.data[0] == kKitTimestamp && packet.length > 9)
        return packet.data[9];
    return packet.data[0];
}
} // namespace

ConnectionTester::ConnectionTester(const SystemAddress& tester, int phase, int listenPort)
    : m_Phase(phase), m_ListenPort(listenPort), m_Peer(new NetPeer), m_Address(tester)
{
    m_Peer->AttachPlugin(&m_Nat);
}

ConnectionTester::~ConnectionTester()
{
    // The peer holds a pointer to m_Nat, a member that is destroyed only after this body, so it is
    // detached while both still exist.
    m_Peer->DetachPlugin(&m_Nat);
    delete m_Peer;
}

double ConnectionTester::Now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool ConnectionTester::Begin()
{
    // Taken before connecting, so the time spent connecting counts towards Update's 60 seconds.
    m_StartTime = Now();
    if (!m_Peer->Startup(1, 10, 0) ||
        !m_Peer->Connect(m_Address.ToString(false).c_str(), m_Address.port, nullptr, 0))
    {
        Finish(-2);
        return false;
    }
    return true;
}

// Clearing the phase is what ends Update's receive loop, so this can be called from inside a
// packet handler.
void ConnectionTester::Finish(int status)
{
    m_Status = status;
    m_Phase = 0;
    m_Peer->Shutdown(200);
}

// Errors unless the level is negative, informational lines at 1 or more, as the network manager logs.
void ConnectionTester::LogError(const std::string& text) const
{
    if (m_DebugLevel >= 0)
        TesterLog(text, kLogModeError);
}

void ConnectionTester::LogInfo(const std::string& text) const
{
    if (m_DebugLevel >= 1)
        TesterLog(text, kLogModeLog);
}

void ConnectionTester::StartTest()
{
    if (m_Phase == kNatTypeTest)
    {
        LogInfo("Starting NAT connection test.");
        if (!m_Nat.RequestNatType(m_Address))
            Finish(-2);
        return;
    }
    BitStream request;
    request.Write(uint8_t(253));
    request.Write(int32_t(m_ListenPort));
    m_Peer->Send(request, kKitHighPriority, kKitReliable, 0, m_Address, false);
    LogInfo(FormatString("Connection Tester requesting test on external IP and port %d", m_ListenPort));
}

int ConnectionTester::Update()
{
    if (m_Phase > 0 && Now() - m_StartTime > 60.0)
    {
        // The time-out is reported once; the status keeps what the test last found.
        TesterLog("Timeout during connection test", kLogModeLog);
        // The -2 is returned without being stored: a test that never got an answer yields -2 from
        // this call and -1 from the next.
        m_Phase = 0;
        m_Peer->Shutdown(200);
        return -2;
    }
    if (!m_Peer->IsActive() || m_Phase <= 0)
        return m_Status;
    // The phase is tested again for each packet because handling one may finish the test and shut
    // the peer down.
    while (m_Phase > 0)
    {
        KitPacket* packet = m_Peer->ReceiveIgnoreRemoteCalls();
        if (packet == nullptr)
            break;
        HandlePacket(*packet);
        m_Peer->DeallocatePacket(packet);
    }
    return m_Status;
}

void ConnectionTester::HandlePacket(KitPacket& packet)
{
    const std::string sender = packet.systemAddress.ToString();
    const int id = TesterIdentifier(packet);
    switch (id)
    {
    case kKitConnectionAttemptFailed:
        LogInfo(FormatString("Failed to connect to connection tester at %s", sender.c_str()));
        Finish(-2);
        return;
    case kKitAlreadyConnected:
        LogInfo("Already connected to connection tester, attempting to trigger new test.");
        StartTest();
        return;
    case kKitConnectionAccepted:
        StartTest();
        return;
    case kKitNoFreeIncomingConnections:
        LogError("The connection tester is not accepting new connections, test finished.");
        Finish(-2);
        return;
    case kKitDisconnectionNotification:
        LogInfo("Disconnected from connection tester.");
        Finish(-2);
        return;
    case kKitConnectionLost:
        LogError("Lost connection to connection tester.");
        Finish(-2);
        return;
    case kKitConnectionBanned:
        LogInfo("The connection tester has banned this connection.");
        Finish(-2);
        return;
    case 108:
    {
        // A message without a type byte becomes -1 and takes the invalid branch below.
        const int type = packet.length > 1 ? packet.data[1] : -1;
        // Maps the server's NAT type to this class's status by index: type 1 gives 7 and type 3
        // gives 5, while type 5 is out of range and gives -2.
        static const int kStatusOfType[] = {2, 7, 8, 5, 6};
        if (type >= 0 && type <= 4)
            m_Status = kStatusOfType[type];
        else
        {
            m_Status = -2;
            LogError("Connection Tester returned invalid NAT type.");
        }
        m_Phase = 0;
        m_Peer->Shutdown(200);
        return;
    }
    case 254:
        Finish(3);
        return;
    // An unknown message leaves the phase alone, so the test goes on until a known answer or the
    // time-out.
    default:
        LogInfo(FormatString("Received invalid message type %d from connection tester at %s", id,
                             sender.c_str()));
        return;
    }
}
