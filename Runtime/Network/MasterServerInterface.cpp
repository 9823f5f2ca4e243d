/*
 * Lists a running game server in a master server's table and fetches the hosts of a game type from
 * it. Registration travels over the network manager's peer, queries over a peer owned here, and
 * both share m_Address and m_GameType. Without a connection a request only starts connecting and
 * sets a pending flag; HandlePacket repeats it from the stored strings once the connection is
 * accepted. NetworkUpdate renews the host row and drains the query peer into HandlePacket. A
 * redirect replaces m_Address and repeats the registration or the query there.
 */
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace
{
const char kMasterServerSource[] = "Runtime/Network/MasterServerInterface.cpp";

// Compared with a single packet byte in HandlePacket, so each value has to stay within 0 to 255
// and differ from the kit identifiers handled in the same switch.
enum MasterServerMessage
{
    kMasterServerRowIdentifier = 200,
    kMasterServerRedirect = 201,
    kMasterServerText = 202
};

// The networking's three levels, as the network manager's debug level chooses them.
void MasterLog(int level, unsigned mode, const char* format, ...) __attribute__((format(printf, 3, 4)));
void MasterLog(int level, unsigned mode, const char* format, ...)
{
    // Without a manager the debug level counts as 0: errors (level 0) still come out, while level
    // 1 and 2 messages are dropped before any formatting is done.
    NetworkManager* manager = GetNetworkManagerPtr();
    if ((manager ? manager->GetDebugLevel() : 0) < level)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    LogMessage(text, 0, kMasterServerSource, 0, mode, 0);
}
#define MASTER_ERROR(...) MasterLog(0, kLogModeError, __VA_ARGS__)
#define MASTER_INFO(...) MasterLog(1, kLogModeLog, __VA_ARGS__)
#define MASTER_FULL(...) MasterLog(2, kLogModeLog, __VA_ARGS__)

// Bypasses the debug level, so text sent by the master server is logged even when MASTER_INFO is
// silent.
void MasterPlainLog(const std::string& text)
{
    LogMessage(text, 0, kMasterServerSource, 0, kLogModeLog, 0);
}

// A timestamped packet carries its real identifier at byte 9, behind the marker and the time. With
// 9 bytes or fewer there is no such byte and the marker itself is returned; an empty packet gives
// -1. HandlePacket reports both as unknown.
int MasterPacketIdentifier(const KitPacket& packet)
{
    if (packet.length == 0)
        return -1;
    if (packet.data[0] == kKitTimestamp && packet.length > 9)
        return packet.data[9];
    return packet.data[0];
}

KitCell Numeric(const char* column, double value)
{
    KitCell cell;
    cell.column = column;
    cell.type = kKitColumnNumeric;
    cell.set = true;
    cell.number = value;
    return cell;
}

KitCell Text(const char* column, const std::string& value)
{
    KitCell cell;
    cell.column = column;
    cell.type = kKitColumnString;
    cell.set = true;
    cell.text = value;
    return cell;
}

// Null stands both for a row too short to have the column and for a cell without a value, so
// callers need one check for either.
const KitCell* CellAt(const KitTable::Row& row, size_t column)
{
    return column < row.cells.size() && row.cells[column].set ? &row.cells[column] : nullptr;
}

// A number of the server's reply as an int: none, not finite or outside the int range gives 0.
int CellInt(const KitCell* cell)
{
    // The limits are exclusive because the cast truncates toward zero: 2147483647.9 still becomes
    // INT_MAX and -2147483648.5 becomes INT_MIN. Casting anything beyond them would be undefined
    // behaviour.
    if (cell == nullptr || !std::isfinite(cell->number) || cell->number <= double(INT_MIN) - 1.0 ||
        cell->number >= double(INT_MAX) + 1.0)
        return 0;
    return int(cell->number);
}
} // namespace

IMPLEMENT_CLASS(MasterServerInterface)
IMPLEMENT_OBJECT_SERIALIZE(MasterServerInterface)

MasterServerSettings& GetMasterServerSettings()
{
    // One shared instance, handed out by reference. The host name and requestValue are read at
    // each request, whereas the port is copied into m_Address by the constructor and OnQuit.
    static MasterServerSettings settings;
    return settings;
}

// The class is checked before the cast, so an empty slot or an object of another class gives null.
MasterServerInterface* GetMasterServerInterfacePtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kMasterServerInterface);
    return manager && manager->IsDerivedFrom(ClassID(MasterServerInterface))
               ? static_cast<MasterServerInterface*>(manager)
               : nullptr;
}

MasterServerInterface::MasterServerInterface(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
    // The peer is only created here; QueryHostList starts it when a query first needs it.
    m_Peer = new NetPeer;
    m_Address.port = GetMasterServerSettings().port;
}

// Both database clients are members of this object, so they must leave their peers before they are
// destroyed. The registration client sits on the network manager's peer, which can outlive this
// object, or may already be gone, hence the check.
MasterServerInterface::~MasterServerInterface()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->GetPeer()->DetachPlugin(&m_RegistrationClient);
    m_Peer->DetachPlugin(&m_QueryClient);
    delete m_Peer;
}

// Wall-clock seconds with a fraction. The initial 0.0 of m_LastUpdate and m_LastQuery thus counts
// as decades ago, which lets a first registration past the two-second limit.
double MasterServerInterface::Now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// True means a row can be sent right now. False covers a failure as well as a connection just
// started; in the second case m_ConnectionPending is set and the accepted connection makes
// HandlePacket call RegisterHost again.
bool MasterServerInterface::ConnectForRegistration()
{
    if (!NetworkUtility::ResolveAddress(
            m_Address, GetMasterServerSettings().hostName.c_str(), nullptr,
            "Cannot resolve master server address, you must be connected to the internet before using it or "
            "set the address to something accessible to you."))
        return false;
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return false;
    NetPeer& peer = *manager->GetPeer();
    if (peer.IsConnected(m_Address) && peer.IsActive())
        return true;
    // Success here means only that the attempt has begun; its outcome arrives later as a packet. A
    // refusal to begin is reported at once with -5.
    if (!peer.Connect(m_Address.ToString(false).c_str(), m_Address.port, nullptr, 0, 12, 500))
    {
        MASTER_ERROR("Internal error while attempting to connect to master server\n");
        SendMessageToAllActiveGameObjects(kOnFailedToConnectToMasterServer, MessageData::Int(-5));
        return false;
    }
    MASTER_INFO("Attempting to connect to master server at %s:%d", m_Address.ToString(false).c_str(),
                int(m_Address.port));
    m_ConnectionPending = true;
    return false;
}

// Rebuilds the row from the manager's current state and tells whether it differs from the one
// stored. The manager is not checked for null, so ConnectForRegistration has to succeed first.
bool MasterServerInterface::FillHostRow()
{
    NetworkManager& manager = *GetNetworkManagerPtr();
    char ips[NetworkUtility::kMaxIPs][NetworkUtility::kIPLength];
    const int count = NetworkUtility::GetIPs(ips);
    if (count == 0)
        MASTER_ERROR("Could not retrieve internal IP address. Host registration failed.");
    // A server that is not dedicated counts itself as a player, though it is not one of its own
    // connections: 3 connections with a limit of 8 are listed as 4 of 9, on a dedicated server as
    // 3 of 8.
    const int extra = m_DedicatedServer ? 0 : 1;
    KitCell addresses;
    addresses.column = "IP address";
    addresses.type = kKitColumnBinary;
    addresses.set = true;
    // The addresses are laid end to end in slots of kIPLength bytes, unused bytes included.
    // HostListReply splits the cell at the same stride.
    addresses.data.assign(&ips[0][0], &ips[0][0] + count * NetworkUtility::kIPLength);
    // The order matters: RegisterHost reads cells 2, 3 and 4 by index for its log line.
    std::vector<KitCell> row = {
        Numeric("NAT", manager.GetUseNat() ? 1 : 0),
        Text("Game name", m_GameName),
        Numeric("Connected players", manager.GetConnectionCount() + extra),
        Numeric("Player limit", manager.GetMaxConnections() + extra),
        Numeric("Password protected", manager.IsPasswordProtected() ? 1 : 0),
        addresses,
        Numeric("Port", manager.GetListenPort()),
        Text("Comment", m_Comment),
    };
    if (row == m_Row)
        return false;
    m_Row = row;
    return true;
}

// Sends m_Row as it stands, so FillHostRow has to run first. Without a row ID the update still
// holds the number, but hasRowID marks it as not given.
void MasterServerInterface::SendRow(bool withRowID)
{
    KitRowUpdate update;
    update.updateMode = 1;
    update.hasRowID = withRowID;
    update.rowID = uint32_t(m_RowID);
    update.cells = m_Row;
    BitStream row;
    WriteKitRowUpdate(row, update);
    m_RegistrationClient.UpdateRow(m_GameType.c_str(), "", GetMasterServerSettings().requestValue, row,
                                   m_Address);
}

void MasterServerInterface::RegisterHost(const char* gameType, const char* gameName, const char* comment)
{
    // Dropped without a message while a connection is pending or within two seconds of the last
    // row sent. HandlePacket therefore clears the pending flag before it calls this again;
    // m_LastUpdate does not move while merely connecting, so the repeat is not held back by it.
    if (m_ConnectionPending || Now() - m_LastUpdate < 2.0)
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    if (gameType == nullptr || *gameType == '\0')
    {
        MASTER_ERROR("Empty game type given during host registration, aborting");
        SendMessageToAllActiveGameObjects(kOnMasterServerEvent, MessageData::Int(0));
        return;
    }
    if (gameName == nullptr || *gameName == '\0')
    {
        MASTER_ERROR("Empty game name given during host registration, aborting");
        SendMessageToAllActiveGameObjects(kOnMasterServerEvent, MessageData::Int(1));
        return;
    }
    // A listen port of 0 is taken to mean that the server is not running. Events 0, 1 and 2 tell
    // listeners which of the three checks failed.
    if (manager == nullptr || manager->GetListenPort() == 0)
    {
        MASTER_ERROR("It's not possible to register a host until it is running.");
        SendMessageToAllActiveGameObjects(kOnMasterServerEvent, MessageData::Int(2));
        return;
    }
    // The stored strings may be the arguments themselves when the registration is re-run.
    const std::string type = gameType, name = gameName, text = comment ? comment : "";
    // Stored before connecting, since the repeat after an accepted connection takes its arguments
    // from these members.
    m_GameType = type;
    m_GameName = name;
    m_Comment = text;
    manager->GetPeer()->AttachPlugin(&m_RegistrationClient);
    if (!ConnectForRegistration())
        return;
    // The result is ignored on purpose of the call: an explicit registration goes out even when
    // the row has not changed.
    FillHostRow();
    m_LastUpdate = Now();
    SendRow(false);
    MASTER_FULL("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, "
                "%d, %s, \"%s\"",
                manager->GetUseNat() ? "" : "non-", m_GameName.c_str(), int(m_Row[2].number),
                int(m_Row[3].number), m_Row[4].number != 0 ? "password protected" : "not password protected",
                m_Comment.c_str());
    m_Registered = true;
}

// Sends the row only when it has changed. If the connection is missing, this merely starts it, and
// the row then goes out through RegisterHost.
void MasterServerInterface::UpdateHost()
{
    // The order protects FillHostRow, which needs a manager. An unchanged row leaves m_LastUpdate
    // old, so once the interval has passed each NetworkUpdate compares again and the next change
    // is sent promptly.
    if (!ConnectForRegistration() || !FillHostRow())
        return;
    m_LastUpdate = Now();
    // -1 means that the master server has not yet given this host an identifier, so the row is
    // sent without one.
    if (m_RowID == -1)
    {
        SendRow(false);
        MASTER_INFO("Sent new host update to master server");
    }
    else
    {
        SendRow(true);
        MASTER_INFO("Sent host update to master server with identifier %d", m_RowID);
    }
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const char* gameType)
{
    // Noted even when the call goes no further, because NetworkUpdate measures the query peer's
    // idle time from here.
    m_LastQuery = Now();
    if (m_QueryPending)
        return;
    if (gameType == nullptr || *gameType == '\0')
    {
        MASTER_ERROR("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    // Also used when the reply arrives: HostListReply labels every host with this type.
    m_GameType = gameType;
    if (!NetworkUtility::ResolveAddress(
            m_Address, GetMasterServerSettings().hostName.c_str(), nullptr,
            "Cannot resolve master server address, you must be connected to the internet before using it or "
            "set the address to something accessible to you."))
        return;
    if (m_Peer->IsActive() && m_Peer->IsConnected(m_Address))
    {
        m_QueryClient.QueryTable(m_GameType.c_str(), "", GetMasterServerSettings().requestValue, m_Address);
        return;
    }
    // The peer may be inactive because it was never used, was closed by CloseQueryPeer or was shut
    // down after idling. Failing to start is reported with -2.
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 30, 0))
    {
        SendMessageToAllActiveGameObjects(kOnFailedToConnectToMasterServer, MessageData::Int(-2));
        return;
    }
    m_Peer->AttachPlugin(&m_QueryClient);
    if (!m_Peer->Connect(m_Address.ToString(false).c_str(), m_Address.port, nullptr, 0, 12, 500))
    {
        if (m_Peer->NumberOfConnections() >= m_Peer->GetMaximumNumberOfPeers())
            MASTER_ERROR("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            MASTER_ERROR("Internal error while attempting to connect to master server.");
            SendMessageToAllActiveGameObjects(kOnFailedToConnectToMasterServer, MessageData::Int(-3));
        }
        return;
    }
    // The query itself has not been sent yet. HandlePacket clears this flag on connection and
    // calls QueryHostList again, which then takes the connected branch above.
    m_QueryPending = true;
}

void MasterServerInterface::UnregisterHost()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager && manager->GetPeer()->IsConnected(m_Address))
    {
        // The row is removed before the client is detached and before the game type and row ID are
        // reset, as the request needs all of them.
        m_RegistrationClient.RemoveRow(m_GameType.c_str(), "", uint32_t(m_RowID), m_Address);
        if (manager->GetPeerType() == NetworkManager::kServer)
            manager->GetPeer()->DetachPlugin(&m_RegistrationClient);
    }
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

// Leaves the peer allocated, so a later QueryHostList can start it and attach the client again.
void MasterServerInterface::CloseQueryPeer()
{
    m_Peer->Shutdown(200);
    m_Peer->DetachPlugin(&m_QueryClient);
}

void MasterServerInterface::NetworkUpdate()
{
    if (m_Peer == nullptr)
        return;
    // A rate of zero or less turns the periodic renewal off. A pending connection holds it back,
    // since its acceptance sends the row anyway.
    if (m_UpdateRate > 0 && m_Registered && Now() - m_LastUpdate > m_UpdateRate && m_GameName.size() > 1 &&
        !m_ConnectionPending)
        UpdateHost();
    if (!m_Peer->IsActive())
        return;
    // An unregistered game gives up its query connection 20 seconds after the last query; the next
    // one reconnects.
    if (!m_Registered && !m_ConnectionPending && Now() - m_LastQuery > 20.0)
        m_Peer->Shutdown(50);
    while (KitPacket* packet = m_Peer->Receive())
    {
        HandlePacket(*packet);
        m_Peer->DeallocatePacket(packet);
    }
}

// Replaces the whole list. It is cleared before parsing, so an unreadable reply leaves it empty,
// and that case is announced with event 4 too.
void MasterServerInterface::HostListReply(KitPacket& packet)
{
    MASTER_INFO("Incoming host list query response from master server.");
    m_HostList.clear();
    // Skips the identifier byte. The subtraction cannot wrap, because an empty packet gets
    // identifier -1 and never reaches this method.
    BitStream in(packet.data + 1, packet.length - 1);
    KitTable table;
    if (!ReadKitTable(in, table))
    {
        SendMessageToAllActiveGameObjects(kOnMasterServerEvent, MessageData::Int(4));
        return;
    }
    for (const KitTable::Row& row : table.rows)
    {
        // The reply's columns lie four places after those FillHostRow sends: the name is cell 1
        // there and column 5 here, the port cell 6 and column 10.
        const KitCell* name = CellAt(row, 5);
        const KitCell* ips = CellAt(row, 9);
        const KitCell* port = CellAt(row, 10);
        const KitCell* server = CellAt(row, 12);
        // Name, addresses, port and server text are required, and a row lacking one is skipped
        // without losing the others. The remaining columns fall back to 0, false or empty text.
        if (name == nullptr || name->type != kKitColumnString || ips == nullptr || ips->data.empty() ||
            CellInt(port) == 0 || server == nullptr || server->type != kKitColumnString)
        {
            MASTER_ERROR("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        const KitCell* nat = CellAt(row, 4);
        const KitCell* connected = CellAt(row, 6);
        const KitCell* limit = CellAt(row, 7);
        const KitCell* password = CellAt(row, 8);
        const KitCell* comment = CellAt(row, 11);
        host.useNat = CellInt(nat);
        host.gameType = m_GameType;
        host.gameName = name->text;
        host.connectedPlayers = CellInt(connected);
        host.playerLimit = CellInt(limit);
        // Only whole slots can be split. Otherwise the host is still listed, but with an empty IP
        // list.
        if (ips->data.size() % NetworkUtility::kIPLength != 0)
            MASTER_ERROR("Malformed data inside IP information packet. Size was %f",
                         double(ips->data.size()));
        else
            for (size_t at = 0; at < ips->data.size(); at += NetworkUtility::kIPLength)
            {
                // A slot's text ends at its first zero byte, and at the latest before its last byte.
                const char* slot = reinterpret_cast<const char*>(ips->data.data() + at);
                const std::string text(slot, strnlen(slot, NetworkUtility::kIPLength - 1));
                if (text.empty())
                    break;
                host.IP.push_back(text);
            }
        host.port = CellInt(port);
        host.passwordProtected = password && password->number != 0;
        host.comment = comment && comment->type == kKitColumnString ? comment->text : std::string();
        host.serverText = server->text;
        m_HostList.push_back(host);
        // Sent once per accepted row, after it is added: three good rows give three events, with
        // 1, 2 and 3 hosts in the list.
        SendMessageToAllActiveGameObjects(kOnMasterServerEvent, MessageData::Int(4));
    }
}

void MasterServerInterface::Redirect(KitPacket& packet)
{
    BitStream in(packet.data + 1, packet.length - 1);
    SystemAddress master, facilitator;
    // Both addresses are read before any state changes, so a truncated packet leaves the current
    // master server in use.
    if (!in.Read(master) || !in.Read(facilitator))
    {
        MASTER_ERROR("Malformed redirection from master server (%s)",
                     packet.systemAddress.ToString().c_str());
        return;
    }
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Kept because m_Address is overwritten below, while the manager and CloseConnection still
    // need the previous address.
    const SystemAddress old = m_Address;
    manager->ChangeFacilitator(facilitator);
    manager->SetOldMasterServerAddress(old);
    m_Address = master;
    // Both flags described the previous server; the new one has neither a connection in progress
    // nor this host's row.
    m_ConnectionPending = false;
    m_Registered = false;
    if (manager->GetPeerType() == NetworkManager::kServer)
    {
        manager->GetPeer()->CloseConnection(old, true);
        MASTER_INFO("Redirecting master server host updates to %s", master.ToString().c_str());
        MASTER_INFO("Changing facilitator location to %s", facilitator.ToString().c_str());
        UpdateHost();
    }
    else
    {
        MASTER_INFO("Redirecting master server host list queries to %s", master.ToString().c_str());
        MASTER_INFO("Changing facilitator location to %s", facilitator.ToString().c_str());
        // Ends the connection to the previous server, so the query below starts the peer afresh
        // toward the new address.
        CloseQueryPeer();
        const std::string type = m_GameType;
        QueryHostList(type.c_str());
    }
}

void MasterServerInterface::HandlePacket(KitPacket& packet)
{
    const int id = MasterPacketIdentifier(packet);
    const std::string sender = packet.systemAddress.ToString();
    switch (id)
    {
    case kKitConnectionAccepted:
        MASTER_INFO("Connected to master server at %s", sender.c_str());
        if (m_ConnectionPending)
        {
            // Cleared before the call, because RegisterHost returns at once while it is set. The
            // same holds for m_QueryPending and QueryHostList below.
            m_ConnectionPending = false;
            const std::string type = m_GameType, name = m_GameName, comment = m_Comment;
            RegisterHost(type.c_str(), name.c_str(), comment.c_str());
        }
        if (m_QueryPending)
        {
            m_QueryPending = false;
            const std::string type = m_GameType;
            QueryHostList(type.c_str());
        }
        return;
    case kKitConnectionAttemptFailed:
        MASTER_ERROR("Failed to connect to master server at %s", sender.c_str());
        // Failures reported by a packet pass its identifier on to listeners; those found locally
        // use -2, -3 or -5.
        SendMessageToAllActiveGameObjects(kOnFailedToConnectToMasterServer, MessageData::Int(id));
        m_ConnectionPending = false;
        m_Registered = false;
        return;
    case kKitAlreadyConnected:
        MASTER_ERROR(
            "Already connected to the master server, the server probably hasn't cleaned up because of "
            "an abrupt disconnection.");
        SendMessageToAllActiveGameObjects(kOnFailedToConnectToMasterServer, MessageData::Int(id));
        m_QueryPending = false;
        return;
    case kKitDisconnectionNotification:
        MASTER_INFO("Disconnected from master server");
        SendMessageToAllActiveGameObjects(kOnDisconnectedFromMasterServer, MessageData::Int(id));
        m_QueryPending = false;
        return;
    case kKitConnectionLost:
    {
        NetworkManager* manager = GetNetworkManagerPtr();
        // A server wants to stay listed, so it reconnects without telling listeners. UpdateHost
        // starts the connection, and its acceptance registers the host again from the stored
        // strings.
        if (manager && manager->GetPeerType() == NetworkManager::kServer)
        {
            MASTER_INFO("Lost connection to master server, reconnecting and resending host info");
            m_ConnectionPending = false;
            m_Registered = false;
            UpdateHost();
            return;
        }
        MASTER_ERROR("Connection with master server lost");
        SendMessageToAllActiveGameObjects(kOnDisconnectedFromMasterServer, MessageData::Int(id));
        m_QueryPending = false;
        return;
    }
    case kKitConnectionBanned:
        MASTER_ERROR("Temporarily banned from the master server");
        SendMessageToAllActiveGameObjects(kOnFailedToConnectToMasterServer, MessageData::Int(id));
        return;
    case kKitDatabaseQueryReply:
        HostListReply(packet);
        return;
    case kKitDatabaseUnknownTable:
        MASTER_ERROR("Unkown game type");
        return;
    case kKitDatabaseIncorrectPassword:
        MASTER_ERROR("Incorrect master server password");
        return;
    case kMasterServerRowIdentifier:
    {
        BitStream in(packet.data + 1, packet.length - 1);
        uint32_t identifier;
        if (!in.Read(identifier))
        {
            MASTER_ERROR("Malformed identifier from master server (%s)", sender.c_str());
            return;
        }
        MASTER_INFO("Received identifier %u from master server", identifier);
        SendMessageToAllActiveGameObjects(kOnMasterServerEvent, MessageData::Int(3));
        // From now on UpdateHost sends this identifier along with the row, until UnregisterHost or
        // OnQuit sets it back to -1.
        m_RowID = int(identifier);
        return;
    }
    case kMasterServerRedirect:
        Redirect(packet);
        return;
    case kMasterServerText:
    {
        BitStream in(packet.data + 1, packet.length - 1);
        int32_t length;
        if (!in.Read(length) || length < 1)
            return;
        // The text is what the packet holds, at most the length given.
        std::string text(size_t(std::min<uint64_t>(uint64_t(length), in.GetNumberOfUnreadBits() / 8)), '\0');
        // The buffer was sized from the bytes left, so a stated length of 100 with 20 bytes
        // remaining reads 20.
        in.ReadBytes(text.data(), text.size());
        // Cuts the text at its first zero byte, if it has one; the bytes behind it are not logged.
        MasterPlainLog("Message from master server: " + text.substr(0, strnlen(text.c_str(), text.size())));
        return;
    }
    default:
        MASTER_ERROR("Unknown message from master server (%s) %d", sender.c_str(), id);
        return;
    }
}

// Puts the address, strings, flags and rate back to their starting values. The peer is shut down
// but not deleted, so the object can query again afterwards.
void MasterServerInterface::OnQuit()
{
    m_Peer->Shutdown(100);
    m_HostList.clear();
    m_Address = kUnassignedSystemAddress;
    m_Address.port = GetMasterServerSettings().port;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RowID = -1;
    m_ConnectionPending = false;
    m_QueryPending = false;
    m_Registered = false;
    m_UpdateRate = 10.0f;
    m_DedicatedServer = false;
}
