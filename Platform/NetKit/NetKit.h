#pragma once

#include "Platform/NetKit/BitStream.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Message identifiers the kit itself produces (byte 0 of a received packet).
enum KitMessageID : uint8_t
{
    kKitConnectedPing = 1,
    kKitRemoteCall = 11,
    kKitConnectionAccepted = 14,
    kKitConnectionAttemptFailed = 15,
    kKitAlreadyConnected = 16,
    kKitNewIncomingConnection = 17,
    kKitNoFreeIncomingConnections = 18,
    kKitDisconnectionNotification = 19,
    kKitConnectionLost = 20,
    kKitPublicKeyMismatch = 21,
    kKitConnectionBanned = 22,
    kKitInvalidPassword = 23,
    kKitModifiedPacket = 26,
    kKitTimestamp = 27,
    kKitPong = 28,
    // The NAT plug-in and its facilitator (Tools/NatFacilitator): an open request [60][target guid], the
    // facilitator's answer to both sides [61][1 bit: initiator][peer guid][host][port], a NAT-type request [62].
    kKitNatOpenRequest = 60,
    kKitNatConnectAt = 61,
    kKitNatTypeRequest = 62,
    kKitNatTargetNotConnected = 69,
    kKitNatTargetConnectionLost = 71,
    kKitNatPunchthroughFailed = 73,
    kKitNatPunchthroughSucceeded = 74,
    kKitDatabaseQueryRequest = 75,
    kKitDatabaseUpdateRow = 76,
    kKitDatabaseRemoveRow = 77,
    kKitDatabaseQueryReply = 78,
    kKitDatabaseUnknownTable = 79,
    kKitDatabaseIncorrectPassword = 80,
};

enum KitPriority
{
    kKitSystemPriority = 0,
    kKitHighPriority = 1,
    kKitMediumPriority = 2,
    kKitLowPriority = 3,
};

enum KitReliability
{
    kKitUnreliable = 0,
    kKitUnreliableSequenced = 1,
    kKitReliable = 2,
    kKitReliableOrdered = 3,
};

// One received message; the data stays owned by the packet until it is released.
struct KitPacket
{
    SystemAddress systemAddress;
    uint64_t guid = 0;
    uint32_t length = 0;
    uint32_t bitSize = 0;
    uint8_t* data = nullptr;
};

// What a named remote call's handler gets.
struct KitRemoteCallParameters
{
    const char* functionName = nullptr;
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    uint64_t remoteTimestamp = 0; // local milliseconds; 0 without a time stamp
    void* userData = nullptr;
};
typedef void (*KitRemoteCallHandler)(KitRemoteCallParameters* parameters);

class NetPeer;

// Plug-ins attach to a peer and see its packets.
class KitPlugin
{
public:
    virtual ~KitPlugin() {}
    virtual void OnAttach(NetPeer& peer) { m_Peer = &peer; }
    virtual void OnDetach() { m_Peer = nullptr; }
    // Sees each received packet first; true when it used the packet up.
    virtual bool OnReceive(KitPacket&) { return false; }
    NetPeer* GetPeer() const { return m_Peer; }

protected:
    NetPeer* m_Peer = nullptr;
};

// NAT punch-through through a facilitator both peers are connected to: an open request names the target by
// its guid; the facilitator tells both sides where the other is, and each side receives 74 as if from the
// other (the initiator then connects there), or 69 when the target is not connected to it.
class NatPunchthroughClient : public KitPlugin
{
public:
    bool OpenNAT(uint64_t targetGuid, const SystemAddress& facilitator);
    // Asks the facilitator (or connection tester) at the address for this peer's NAT type: 108 answers.
    bool RequestNatType(const SystemAddress& facilitator);
    // The facilitator's answers, turned into the packets the peer's owner reads; true when consumed.
    bool OnReceive(KitPacket& packet) override;
};

// A cell of a remote table: a column name, its type and, when set, a value of that type.
enum KitColumnType
{
    kKitColumnNumeric = 0,
    kKitColumnString = 1,
    kKitColumnBinary = 2
};

struct KitCell
{
    std::string column;
    int type = kKitColumnNumeric;
    bool set = false;
    double number = 0.0;
    std::string text;
    std::vector<uint8_t> data;

    bool operator==(const KitCell& o) const
    {
        return column == o.column && type == o.type && set == o.set && number == o.number && text == o.text &&
               data == o.data;
    }
};

// A table as a query reply carries it: the columns, then each row's identifier and one cell per column.
struct KitTable
{
    struct Row
    {
        uint32_t rowID = 0;
        std::vector<KitCell> cells;
    };
    std::vector<std::pair<std::string, int>> columns;
    std::vector<Row> rows;
};

// The reply 78 after its identifier; reading fails on any length the bits left cannot hold.
void WriteKitTable(BitStream& out, const KitTable& table);
bool ReadKitTable(BitStream& in, KitTable& table);

// The row of an update request 76: update mode, the row identifier when there is one, and named cells.
struct KitRowUpdate
{
    int updateMode = 1;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<KitCell> cells;
};
void WriteKitRowUpdate(BitStream& out, const KitRowUpdate& row);
bool ReadKitRowUpdate(BitStream& in, KitRowUpdate& row);

// Rows on a remote table (the master server's): the requests 75, 76 and 77; answers arrive as 78, 79, 80.
class LightweightDatabaseClient : public KitPlugin
{
public:
    void QueryTable(const char* tableName, const char* password, const uint8_t extra[3],
                    const SystemAddress& server);
    void UpdateRow(const char* tableName, const char* password, const uint8_t extra[3], const BitStream& row,
                   const SystemAddress& server);
    void RemoveRow(const char* tableName, const char* password, uint32_t rowID, const SystemAddress& server);
};

// A UDP peer over ENet: a handshake carrying the password and the peer identifier follows the transport's
// connect; a service thread moves datagrams under a mutex; the layer's own events arrive as packets.
class NetPeer
{
public:
    NetPeer();
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    // Opens the socket (port 0: a free one) on the host address ("0.0.0.0" when null).
    bool Startup(unsigned maxConnections, int threadSleepMs, uint16_t port, const char* bindHost = nullptr);
    // Starts connecting; attempts as the count, each the time apart. False when it cannot start.
    bool Connect(const char* host, uint16_t port, const char* password, int passwordLength,
                 unsigned attempts = 12, unsigned attemptIntervalMs = 500);
    void Shutdown(unsigned blockDurationMs, uint8_t orderingChannel = 0, int priority = kKitLowPriority);
    void CloseConnection(const SystemAddress& target, bool notify, uint8_t orderingChannel = 0,
                         int priority = kKitLowPriority);
    bool IsActive() const;
    bool IsConnected(const SystemAddress& address) const;
    unsigned NumberOfConnections() const;
    unsigned GetMaximumNumberOfPeers() const { return m_MaxConnections; }
    void SetMaximumIncomingConnections(unsigned count) { m_MaxConnections = count; }
    void SetIncomingPassword(const char* password, int length);
    std::string GetIncomingPassword() const;
    void DisableSecurity() {}
    void SetOccasionalPing(bool on) { m_OccasionalPing = on; }
    // Sends a small unconnected datagram; the answer arrives as packet 28 with the round trip.
    bool Ping(const char* host, uint16_t port);

    bool Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
              const SystemAddress& target, bool broadcast);
    bool Send(const uint8_t* data, size_t length, int priority, int reliability, uint8_t orderingChannel,
              const SystemAddress& target, bool broadcast);

    void RegisterRemoteCall(const char* name, KitRemoteCallHandler handler);
    void UnregisterRemoteCall(const char* name);
    bool HasRemoteCall(const char* name) const;
    // A named call: [11] and the call's framing; the time stamp (local ms) travels when non-zero.
    bool RemoteCall(const char* name, const BitStream* arguments, int priority, int reliability,
                    uint8_t orderingChannel, const SystemAddress& target, bool broadcast, uint64_t timestamp);
    // The same, wrapped for the relay proxy: [134][final address][call].
    bool RemoteCallThroughProxy(const char* name, const BitStream* arguments, int priority, int reliability,
                                uint8_t orderingChannel, const SystemAddress& proxy, uint64_t timestamp,
                                const SystemAddress& finalTarget);
    // Runs the handler of a received call packet; an error text when it cannot, else null.
    const char* HandleRemoteCallPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender,
                                       void* userData = nullptr);
    static bool BuildRemoteCall(BitStream& out, const char* name, const BitStream* arguments,
                                uint64_t timestamp);

    // Packets in arrival order, after the attached plug-ins took theirs. Receive dispatches calls to their
    // handlers; the other does not.
    KitPacket* Receive();
    KitPacket* ReceiveIgnoreRemoteCalls();
    void DeallocatePacket(KitPacket* packet);

    SystemAddress GetInternalID() const;
    uint64_t GetGuid() const { return m_Guid; }
    void AttachPlugin(KitPlugin* plugin);
    void DetachPlugin(KitPlugin* plugin);
    void Sleep(unsigned ms);

    // Milliseconds of a monotonic clock.
    static uint64_t GetTime();
    // The offset added to a remote peer's clock to give local time, from the layer's pings.
    int64_t GetClockOffset(const SystemAddress& address) const;

    // Test seam: a packet as if it arrived from the address (the kit's own frames are not parsed).
    void InjectPacket(const uint8_t* data, size_t length, const SystemAddress& from, uint64_t guid = 0);

    struct Impl;

private:
    std::unique_ptr<Impl> m_Impl;
    unsigned m_MaxConnections = 0;
    bool m_OccasionalPing = false;
    uint64_t m_Guid = 0;
    std::unordered_map<std::string, KitRemoteCallHandler> m_Calls;
    std::string m_CallError;
};

// The kit's frame kinds on its control channel (exposed for the fuzz target and the tests).
bool ParseKitHandshake(const uint8_t* data, size_t length, uint64_t& guid, std::string& password);
void BuildKitHandshake(BitStream& out, uint64_t guid, const std::string& password);
