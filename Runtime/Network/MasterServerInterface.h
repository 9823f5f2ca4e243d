#pragma once

#include "Platform/NetKit/NetKit.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <string>
#include <vector>

// One host of the last host-list reply.
struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> IP;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string serverText;
};

// Where the master server is and what the database requests carry; tests and the shell may change them.
struct MasterServerSettings
{
    std::string hostName = "masterserver.invalid";
    uint16_t port = 23466;
    uint8_t requestValue[3] = {2, 0, 0};
};
MasterServerSettings& GetMasterServerSettings();

// Registers this server's host row with a master server (over the network manager's peer) and asks it
// for the hosts of a game type (over a peer of its own).
class MasterServerInterface : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(MasterServerInterface, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(MasterServerInterface)

public:
    MasterServerInterface(MemLabelId label, ObjectCreationMode mode);

    void NetworkUpdate() override;
    void ApplicationQuit() override { OnQuit(); }

    void RegisterHost(const char* gameType, const char* gameName, const char* comment);
    void QueryHostList(const char* gameType);
    void UpdateHost();
    void UnregisterHost();
    void CloseQueryPeer();
    void HandlePacket(KitPacket& packet);
    void OnQuit();

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    const SystemAddress& GetAddress() const { return m_Address; }
    void SetAddress(const SystemAddress& address) { m_Address = address; }
    float GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(float seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_DedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    bool IsRegistered() const { return m_Registered; }
    int GetRowID() const { return m_RowID; }
    const std::vector<KitCell>& GetHostRow() const { return m_Row; }
    NetPeer& GetQueryPeer() { return *m_Peer; }
    // Seconds since 1970 of the last update and query (tests move them back).
    void SetLastUpdateTime(double seconds) { m_LastUpdate = seconds; }
    void SetLastQueryTime(double seconds) { m_LastQuery = seconds; }
    static double Now();

protected:
    ~MasterServerInterface() override;

private:
    bool ConnectForRegistration();
    bool FillHostRow();
    void SendRow(bool withRowID);
    void HostListReply(KitPacket& packet);
    void Redirect(KitPacket& packet);

    NetPeer* m_Peer = nullptr;
    LightweightDatabaseClient m_QueryClient;
    LightweightDatabaseClient m_RegistrationClient;
    SystemAddress m_Address;
    bool m_ConnectionPending = false;
    bool m_QueryPending = false;
    bool m_Registered = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    int m_RowID = -1;
    double m_LastUpdate = 0.0;
    double m_LastQuery = 0.0;
    float m_UpdateRate = 10.0f;
    bool m_DedicatedServer = false;
    std::vector<KitCell> m_Row;
    std::vector<HostData> m_HostList;
};

template <class TransferFunction> void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

MasterServerInterface* GetMasterServerInterfacePtr();
void RegisterClass_MasterServerInterface();
