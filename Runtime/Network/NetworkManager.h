#pragma once

#include "Platform/NetKit/NetKit.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Utilities/LinkedList.h"

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

// An asset identifier: four 32-bit words.
struct NetworkGUID
{
    UInt32 data[4] = {0, 0, 0, 0};
    DECLARE_SERIALIZE(GUID)
    bool operator<(const NetworkGUID& o) const
    {
        for (int i = 0; i < 4; i++)
            if (data[i] != o.data[i])
                return data[i] < o.data[i];
        return false;
    }
};

template <class TransferFunction> void NetworkGUID::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(data[0], "data[0]");
    transfer.Transfer(data[1], "data[1]");
    transfer.Transfer(data[2], "data[2]");
    transfer.Transfer(data[3], "data[3]");
}

class PingTime;
class ConnectionTester;

struct NetworkPlayerEntry
{
    int playerID = -1;
    int scopeIndex = 0;
    SystemAddress address;
    UInt32 receiveGroups = 0xFFFFFFFFu;
    UInt32 sendGroups = 0xFFFFFFFFu;
    bool gone = false;
    bool relayed = false;
    std::string guid;
};

// Owns the kit's peer and everything about connections: the role, the players, the handshake, the packet
// pump and the timer that sends the views' state.
class NetworkManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NetworkManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(NetworkManager)

public:
    enum Role
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2
    };

    NetworkManager(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void NetworkUpdate() override { Pump(); }
    void ApplicationQuit() override { OnQuit(); }

    void Pump();
    void OnQuit();
    void Disconnect(int timeoutMs, bool resetParameters);
    void SetUseNat(bool enabled);
    int GetListenPort() const;
    int ConnectToServer(const char* ip, int port, const char* password);
    // A server behind NAT by its peer identifier: the peer connects to the facilitator, punches through to
    // the server and connects to it (0, or -3 when the kit refuses).
    int ConnectThroughFacilitator(uint64_t serverGuid, const char* password);
    void ChangeFacilitator(const SystemAddress& address);
    void SetOldMasterServerAddress(const SystemAddress& address) { m_OldMasterServerAddress = address; }

    // Tests start a server through this seam: the peer listens (port 0: a free one) on the host address;
    // with NAT it also connects to the facilitator, where clients find it by its peer identifier.
    bool StartServerForTests(int maxConnections, uint16_t port, const char* bindHost, const char* password,
                             bool useNat = false);

    // The packet handler, by identifier (the pump's second half).
    void HandlePacket(KitPacket& packet);

    bool GetUseNat() const { return m_UseNat; }
    int GetMaxConnections() const { return m_MaxConnections; }
    int GetConnectionCount() const { return int(m_Players.size()); }
    bool IsPasswordProtected() const { return !m_Peer->GetIncomingPassword().empty(); }
    int GetPeerType() const { return m_PeerType; }
    NetPeer* GetPeer() { return m_Peer; }
    int GetPlayerID() const { return m_PlayerID; }
    int GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(int prefix) { m_LevelPrefix = prefix; }
    float GetSendRate() const { return m_Sendrate; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    UInt32 GetSendGroupMask() const { return m_SendGroupMask; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    void SetUseProxy(bool on) { m_UseProxy = on; }
    bool GetUseProxy() const { return m_UseProxy; }
    void SetProxyAddress(const SystemAddress& address) { m_ProxyAddress = address; }
    void SetFacilitatorAddress(const SystemAddress& address) { m_FacilitatorAddress = address; }
    void SetConnectionTesterAddress(const SystemAddress& address) { m_TesterAddress = address; }
    const SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    const SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetMaxBatchesPerClient(int count) { m_MaxBatchesPerClient = count; }
    // Network instantiation's prefabs by asset identifier, and the identifier of a prefab.
    const std::map<NetworkGUID, PPtr<GameObject>>& GetAssetToPrefab() const { return m_AssetToPrefab; }
    bool GetAssetGUID(int prefabInstanceID, NetworkGUID& guid) const;
    void SetAssetToPrefab(const std::map<NetworkGUID, PPtr<GameObject>>& prefabs)
    {
        m_AssetToPrefab = prefabs;
        m_PrefabToAsset.clear();
        for (const auto& entry : m_AssetToPrefab)
            m_PrefabToAsset[entry.second.GetInstanceID()] = entry.first;
    }

    // A round-trip measurement for the ping thread; the queue holds a reference until the thread takes it.
    void QueuePing(PingTime* record);
    void WaitForPingThread();

    // The connection tester the manager owns and updates every frame (it takes ownership).
    void SetConnectionTester(ConnectionTester* tester);
    ConnectionTester* GetConnectionTester() const { return m_Tester; }
    int GetTesterStatus() const { return m_TesterStatus; }

    // Players.
    int GetPlayerIDFromAddress(const SystemAddress& address) const;
    SystemAddress GetAddressFromPlayerID(int playerID) const;
    NetworkPlayerEntry* GetPlayerEntry(int playerID);
    NetworkPlayerEntry* GetPlayerEntry(const SystemAddress& address);
    const std::vector<NetworkPlayerEntry>& GetPlayers() const { return m_Players; }
    bool MayReceiveFromPlayer(const SystemAddress& address, int group);
    bool MaySendToPlayer(const SystemAddress& address, int group);
    int AllocateScopeIndex();
    unsigned GetScopeIndexCount() const { return unsigned(m_UsedScopes.size()); }

    // Views.
    void AddSynchronizedView(NetworkViewNode& node) { m_Synchronized.PushBack(node); }
    void AddUnsynchronizedView(NetworkViewNode& node) { m_Unsynchronized.PushBack(node); }
    void AddToAllViews(NetworkViewNode& node) { m_AllViews.PushBack(node); }
    NetworkView* FindView(const NetworkViewID& viewID);
    NetworkView* FindViewQuiet(const NetworkViewID& viewID);
    NetworkViewID NextSceneViewID();
    List<NetworkViewNode>& GetAllViews() { return m_AllViews; }
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_Allocator; }
    void SendViewIDBatchRequest();

    // Logging at the three levels.
    void LogError(int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void LogInfo(int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void LogFull(int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Remote calls: script methods by name, relaying, the buffer kept for later players and its removal.
    void RegisterScriptRPC(const char* name);
    void ReceiveScriptRPC(const KitRemoteCallParameters& parameters);
    void RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, uint64_t timestamp,
                  const SystemAddress& sender, const BitStream& stream);
    void SendRPCToOthers(const char* name, const BitStream& stream, int priority, const SystemAddress& except,
                         uint64_t timestamp, int group);
    void SendRPCToPlayer(const char* name, const BitStream& stream, int playerID);
    void SendBufferedRPCs(const NetworkPlayerEntry& player);
    void RemoveRPCs(int playerID, const NetworkViewID& viewID, UInt32 groupMask);
    void InvokeRPC(GameObject& go, const char* name, BitStream& stream, int sender,
                   const NetworkViewID& viewID, double timestamp, NetworkView* view);
    struct BufferedRPC
    {
        std::string name;
        NetworkViewID viewID;
        int playerID = -1;
        int group = 0;
        BitStream stream;
    };
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_BufferedRPCs; }
    void SetMaxBufferedRPCsPerClient(int count) { m_MaxBufferedRPCsPerClient = count; }

    static void InstantiateCall(KitRemoteCallParameters* parameters);
    static void DestroyCall(KitRemoteCallParameters* parameters);
    static void RequestViewIDBatchCall(KitRemoteCallParameters* parameters);
    static void ReceiveViewIDBatchCall(KitRemoteCallParameters* parameters);

protected:
    ~NetworkManager() override;

private:
    void SendStates();
    void ClientConnectionAccepted(KitPacket& packet);
    void NewClient(KitPacket& packet, BitStream& stream, bool relayed, const SystemAddress& relayedAddress);
    void ClientInitialization(KitPacket& packet);
    void RemovePlayer(const SystemAddress& address, bool proxied);
    void StateUpdate(KitPacket& packet, const SystemAddress& sender);
    void ProxyMessage(KitPacket& packet);
    void ProxyAnswer(KitPacket& packet);
    void Message130(KitPacket& packet);
    void ReceiveInstantiate(const KitRemoteCallParameters& parameters);
    void ReceiveDestroy(const KitRemoteCallParameters& parameters);
    // A server takes view IDs only from their owner, a client only from the server.
    bool MayActOnViewIDs(const SystemAddress& sender, const std::vector<NetworkViewID>& ids,
                         const char* what);
    bool IsFrom(const KitPacket& packet, const SystemAddress& address) const
    {
        return !address.IsUnassigned() && packet.systemAddress == address;
    }

    int m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    std::map<NetworkGUID, PPtr<GameObject>> m_AssetToPrefab;
    std::map<int, NetworkGUID> m_PrefabToAsset;

    NetPeer* m_Peer = nullptr;
    NatPunchthroughClient m_NatClient;
    int m_PeerType = kDisconnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_LevelPrefix = 0;
    double m_LastSendTime = -1.0;
    int m_MinimumAllocatableViewIDs = 100;
    UInt32 m_SendGroupMask = 0;
    bool m_MessageQueueRunning = true;
    SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    uint64_t m_ServerGuid = 0;
    bool m_UseNat = false;
    SystemAddress m_FacilitatorAddress;
    SystemAddress m_OldFacilitatorAddress;
    SystemAddress m_OldMasterServerAddress;
    SystemAddress m_TesterAddress;
    int m_TesterStatus = -1;
    bool m_UseProxy = false;
    SystemAddress m_ProxyAddress;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    int m_MaxConnections = 0;
    bool m_WaitingForNatPing = false;
    double m_NatPingStart = 0.0;
    int m_MaxBatchesPerClient = 16;
    std::map<int, int> m_BatchesGiven;
    std::vector<BufferedRPC> m_BufferedRPCs;
    // What the script lookup and the decoding fill for a received call, kept so a call makes no new
    // buffers; a call made from inside the invoked method refills them, and the outer call reads them no
    // more by then (the values have been handed to the method).
    std::vector<int> m_CallKinds;
    std::string m_CallClassName;
    std::vector<RPCArgument> m_CallArguments;
    ConnectionTester* m_Tester = nullptr;
    std::vector<PingTime*> m_PingQueue;
    std::thread m_PingThread;
    std::atomic<bool> m_PingRunning{false};
    int m_MaxBufferedRPCsPerClient = 1024;

    List<NetworkViewNode> m_Synchronized;
    List<NetworkViewNode> m_Unsynchronized;
    List<NetworkViewNode> m_AllViews;
    std::vector<NetworkPlayerEntry> m_Players;
    std::vector<bool> m_UsedScopes;
    NetworkViewIDAllocator m_Allocator;
    BitStream m_Outgoing;
    KitPacket* m_Packet = nullptr;
};

template <class TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_DebugLevel);
    TRANSFER(m_Sendrate);
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

NetworkManager* GetNetworkManagerPtr();
NetworkManager& GetNetworkManager();
void RegisterClass_NetworkManager();
