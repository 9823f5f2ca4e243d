/*
 * Runs one peer's side of a multiplayer session: it starts or joins a server, keeps the player
 * list, hands out view ID batches and routes state updates to views. Pump drives it: it advances
 * the tester and the ping queue, drains received packets into HandlePacket, then sends view state
 * at the set rate. A joining client connects, sends its init once the connection is accepted, and
 * becomes kClient when ClientInitialization reads the answer that the server built in NewClient.
 * The handlers share m_PeerType, m_Players and m_ServerAddress and test them before acting, so
 * these must change in step. Disconnect puts them back to idle and is also used by the
 * constructor.
 */
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdarg>
#include <cstring>

namespace
{
const char kNetworkManagerSource[] = "Runtime/Network/NetworkManager.cpp";

// Gives 0.0 while no TimeManager exists, so callers need no null check.
double GameTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetCurTime() : 0.0;
}

double TimeSinceLevelLoad()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetTimeSinceLevelLoad() : 0.0;
}

void SendToScripts(const MessageIdentifier& message)
{
    SendMessageToAllActiveGameObjects(message);
}

void SendToScripts(const MessageIdentifier& message, int value)
{
    SendMessageToAllActiveGameObjects(message, MessageData::Int(value));
}

// Finds the message identifier behind an optional timestamp. A stamped packet holds kKitTimestamp
// in byte 0, the time in bytes 1 to 8 and the real identifier in byte 9, so it needs at least 10
// bytes. A shorter stamped packet yields kKitTimestamp itself and an empty one -1; HandlePacket
// reports both as unhandled.
int PacketIdentifier(const KitPacket& packet)
{
    if (packet.length == 0)
        return -1;
    if (packet.data[0] == kKitTimestamp && packet.length > 9)
        return packet.data[9];
    return packet.data[0];
}

std::string GuidText(uint64_t guid)
{
    return std::to_string((unsigned long long)guid);
}
} // namespace

IMPLEMENT_CLASS(NetworkManager)
IMPLEMENT_OBJECT_SERIALIZE(NetworkManager)

NetworkManager* GetNetworkManagerPtr()
{
    // The type test guards the static_cast: an empty slot or an object of another class gives
    // nullptr.
    Object* manager = GetManagerPtrFromContext(ManagerContext::kNetworkManager);
    return manager && manager->IsDerivedFrom(ClassID(NetworkManager)) ? static_cast<NetworkManager*>(manager)
                                                                      : nullptr;
}

// The manager must already exist, because the pointer is dereferenced unchecked. Use
// GetNetworkManagerPtr where it may be absent.
NetworkManager& GetNetworkManager()
{
    return *GetNetworkManagerPtr();
}

NetworkManager::NetworkManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_Peer = new NetPeer;
    // These names must equal the strings passed to RemoteCall in SendViewIDBatchRequest and
    // RequestViewIDBatchCall, or the calls find no handler.
    m_Peer->RegisterRemoteCall("__RPCRequestViewIDBatch", &NetworkManager::RequestViewIDBatchCall);
    m_Peer->RegisterRemoteCall("__RPCReceiveViewIDBatch", &NetworkManager::ReceiveViewIDBatchCall);
    m_Peer->RegisterRemoteCall("__RPCNetworkInstantiate", &NetworkManager::InstantiateCall);
    m_Peer->RegisterRemoteCall("__RPCNetworkDestroy", &NetworkManager::DestroyCall);
    for (const std::string& name : GetRegisteredRPCNames())
        RegisterScriptRPC(name.c_str());
    m_Peer->SetOccasionalPing(true);
    m_MinimumAllocatableViewIDs = 100;
    m_UseNat = false;
    // Gives the session fields their idle values through the ordinary teardown. It calls into
    // m_Peer, so it has to come after the peer is created.
    Disconnect(0, true);
    m_FacilitatorAddress.port = 50005;
    m_TesterAddress.port = 10737;
    m_ProxyAddress.port = 10746;
}

// The order matters. The ping thread writes m_PingRunning through this object, so it is joined
// before members go away, and a held packet must be returned through m_Peer before the peer is
// deleted.
NetworkManager::~NetworkManager()
{
    delete m_Tester;
    WaitForPingThread();
    // Records still queued never reached the ping thread; each gives back the reference QueuePing
    // took.
    for (PingTime* record : m_PingQueue)
        record->Release();
    m_PingQueue.clear();
    m_Synchronized.Clear();
    m_Unsynchronized.Clear();
    m_AllViews.Clear();
    if (m_Packet)
        m_Peer->DeallocatePacket(m_Packet);
    delete m_Peer;
}

void NetworkManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The reverse map is derived from m_AssetToPrefab and rebuilt from nothing, so entries of an
    // earlier load don't linger. If two assets name the same prefab, the one iterated last wins.
    m_PrefabToAsset.clear();
    for (const auto& entry : m_AssetToPrefab)
        m_PrefabToAsset[entry.second.GetInstanceID()] = entry.first;
}

// Looks up the reverse map built by FinishLoading. On a miss guid is left as the caller set it, so
// the return value must be checked.
bool NetworkManager::GetAssetGUID(int prefabInstanceID, NetworkGUID& guid) const
{
    auto found = m_PrefabToAsset.find(prefabInstanceID);
    if (found == m_PrefabToAsset.end())
        return false;
    guid = found->second;
    return true;
}

// Errors appear from debug level 0, LogInfo from 1 and LogFull from 2; a negative level silences
// all three. The level is tested first, so a suppressed message is never formatted.
void NetworkManager::LogError(int instanceID, const char* format, ...)
{
    if (m_DebugLevel < 0)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    LogMessage(text, 0, kNetworkManagerSource, 0, kLogModeError, instanceID);
}

void NetworkManager::LogInfo(int instanceID, const char* format, ...)
{
    if (m_DebugLevel < 1)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    LogMessage(text, 0, kNetworkManagerSource, 0, kLogModeLog, instanceID);
}

// Logs in the same mode as LogInfo and differs from it in the threshold alone.
void NetworkManager::LogFull(int instanceID, const char* format, ...)
{
    if (m_DebugLevel < 2)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    LogMessage(text, 0, kNetworkManagerSource, 0, kLogModeLog, instanceID);
}

// The queue takes its own reference, so the caller may release its own right away. Pump starts the
// records later, one at a time and oldest first.
void NetworkManager::QueuePing(PingTime* record)
{
    if (record == nullptr)
        return;
    record->Retain();
    m_PingQueue.push_back(record);
}

// Blocks until a running ping ends. A thread that was never started or is already joined isn't
// joinable, so repeated calls do nothing.
void NetworkManager::WaitForPingThread()
{
    if (m_PingThread.joinable())
        m_PingThread.join();
}

// Takes ownership of the tester and deletes the one it replaces. The comparison keeps a tester
// that is set again from being deleted and then stored; nullptr just drops the current one.
void NetworkManager::SetConnectionTester(ConnectionTester* tester)
{
    if (m_Tester != tester)
        delete m_Tester;
    m_Tester = tester;
}

void NetworkManager::Pump()
{
    if (m_Tester)
    {
        m_Tester->SetDebugLevel(m_DebugLevel);
        m_TesterStatus = m_Tester->Update();
    }
    if (!m_PingQueue.empty() && !m_PingRunning)
    {
        // A finished thread stays joinable until joined, and assigning to a joinable std::thread
        // ends the program. As m_PingRunning is already false, this join returns almost at once.
        WaitForPingThread();
        PingTime* record = m_PingQueue.front();
        m_PingQueue.erase(m_PingQueue.begin());
        // Must be set before the thread starts. Set afterwards, it could overwrite the false
        // written by a ping that finished quickly, and the queue would never advance again.
        m_PingRunning = true;
        m_PingThread = std::thread(
            [this, record]
            {
                NetworkUtility::Ping(record);
                m_PingRunning = false;
            });
    }
    // The loop below ends with m_Packet null, so a packet still held here is one that an earlier
    // round did not give back; it is returned before the pointer is overwritten.
    if (m_Packet)
        m_Peer->DeallocatePacket(m_Packet);
    m_Packet = m_MessageQueueRunning ? m_Peer->ReceiveIgnoreRemoteCalls() : nullptr;
    // A ping started at 12.0 is given up in the first Pump after 17.0. Clearing the flag makes the
    // failure reach scripts once, and a later pong no longer starts a connection.
    if (m_WaitingForNatPing && GameTime() - m_NatPingStart > 5.0)
    {
        m_WaitingForNatPing = false;
        LogError(0, "Unable to connect internally to NAT target(s), no response.");
        SendToScripts(kOnFailedToConnect, -5);
    }
    while (m_Packet)
    {
        // Packets from the master server's address go to its interface whatever their identifier,
        // and so never reach the switch in HandlePacket.
        MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
        if (masterServer && IsFrom(*m_Packet, masterServer->GetAddress()))
            masterServer->HandlePacket(*m_Packet);
        else
            HandlePacket(*m_Packet);
        m_Peer->DeallocatePacket(m_Packet);
        // The flag is read again after each packet, so a handler that stops the message queue ends
        // the loop and leaves the remaining packets in the peer.
        m_Packet = m_MessageQueueRunning ? m_Peer->ReceiveIgnoreRemoteCalls() : nullptr;
    }
    // Tested after the loop because a handled packet may have led to Disconnect, which shuts the
    // peer down.
    if (!m_Peer->IsActive())
        return;
    const double now = TimeSinceLevelLoad();
    // A level load restarted the clock: the last send lies in the previous level.
    if (m_LastSendTime > now)
        m_LastSendTime = -1.0;
    // With a send rate of 20, a send at 4.00 allows the next once the clock passes 4.05. The idle
    // value -1.0 keeps the sum at or below 0 for rates of 1 and up, so the first send need not
    // wait out an interval.
    if (1.0 / m_Sendrate + m_LastSendTime < now && !m_Players.empty())
    {
        SendStates();
        m_LastSendTime = now;
    }
    m_Peer->Sleep(0);
}

// Walks the synchronized views once. A server sends every view whose group is enabled, while a
// client sends just those it owns, and to m_ServerAddress, which is the proxy when one is in use.
void NetworkManager::SendStates()
{
    const SystemAddress own = m_Peer->GetInternalID();
    for (auto it = m_Synchronized.begin(); it != m_Synchronized.end();)
    {
        NetworkView& view = *(*it).GetData();
        // Stepping on before SendState means the loop doesn't depend on this view's node still
        // being in the list afterwards.
        ++it;
        // Bit n of the mask enables group n: with mask 0xFFFFFFFB, group 2 shifts a 0 into the
        // lowest bit and is skipped. Disconnect sets the mask to 0, which stops every group.
        if (((m_SendGroupMask >> view.GetGroup()) & 1) == 0)
            continue;
        if (m_PeerType == kServer)
            view.SendState(view.GetOwnerAddress(), true);
        else if (m_PeerType == kClient && view.GetOwnerAddress() == own)
            view.SendState(m_ServerAddress, false);
    }
}

// Acts on the identifier, but the same one can come from the facilitator, the proxy, the tester, a
// server or a player. The address tests therefore come before the role tests, and swapping them
// would change who counts as a player. The packet stays with Pump, which deallocates it after the
// return.
void NetworkManager::HandlePacket(KitPacket& packet)
{
    const int id = PacketIdentifier(packet);
    const SystemAddress& sender = packet.systemAddress;
    const std::string senderText = sender.ToString();
    switch (id)
    {
    case kKitConnectedPing:
        return;
    case kKitRemoteCall:
        // A non-null result is the error text. The manager is handed along as the last argument;
        // the view ID batch handlers take theirs from parameters->userData and use the global one
        // when that is null.
        if (const char* error = m_Peer->HandleRemoteCallPacket(packet.data, packet.length, sender, this))
            LogError(0, "%s", error);
        return;
    case kKitConnectionAccepted:
        if (IsFrom(packet, m_FacilitatorAddress))
        {
            LogInfo(0, "Connected to facilitator at %s\n", senderText.c_str());
            // With NAT off a client only logs: the facilitator is not a server, and a client init sent to
            // it would make it this client's server.
            if (m_UseNat && m_PeerType != kServer)
            {
                LogInfo(0, "Doing NAT punch through to %s using %s\n", GuidText(m_ServerGuid).c_str(),
                        senderText.c_str());
                m_NatClient.OpenNAT(m_ServerGuid, m_FacilitatorAddress);
            }
            return;
        }
        // Only a server asks the proxy for a relay here; the reply comes back under the same
        // number 136 and goes to ProxyAnswer. On a client, the proxy's acceptance falls through to
        // ClientConnectionAccepted, which sends the join request to be relayed.
        if (IsFrom(packet, m_ProxyAddress) && m_PeerType == kServer)
        {
            if (!m_UseProxy)
            {
                LogError(0, "Connected to proxy server but proxy support not enabled.");
                return;
            }
            BitStream init;
            init.Write(uint8_t(136));
            init.Write(int32_t(1));
            if (!m_Peer->Send(init, kKitHighPriority, kKitReliableOrdered, 0, sender, false))
                LogError(0, "Failed to send server init to proxy server.");
            else
                LogInfo(0, "Sending init req. to proxy server at %s", senderText.c_str());
            return;
        }
        ClientConnectionAccepted(packet);
        return;
    case kKitConnectionAttemptFailed:
        LogError(0, "The connection request to %s failed. Are you sure the server can be connected to?",
                 senderText.c_str());
        // Scripts get the packet's identifier as the reason. Failures found by the manager itself
        // use negative values, such as the -5 in Pump, so the two kinds can't collide.
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kKitAlreadyConnected:
        LogError(0,
                 "Failed to connect to %s because this system is already connected. This can occur when the "
                 "network "
                 "connection is disconnected too quickly for the remote system to receive the disconnect "
                 "notification, for example when using Network.Disconnect(0).",
                 senderText.c_str());
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kKitNewIncomingConnection:
        // Comes before the role test, since a peer that isn't a server would otherwise close the
        // tester's connection as unwanted. The status is copied here as well, so it is current
        // before the next Update.
        if (IsFrom(packet, m_TesterAddress))
        {
            if (m_Tester)
            {
                m_Tester->Finish(2);
                m_TesterStatus = 2;
            }
            return;
        }
        // No player is registered yet. That happens in NewClient, when the client's own init (131)
        // arrives over this connection.
        if (m_PeerType == kServer)
        {
            LogInfo(0, "New connection established (%s)", senderText.c_str());
            return;
        }
        m_Peer->CloseConnection(sender, true);
        LogError(0, "New incoming connection but not a server.");
        return;
    case kKitNoFreeIncomingConnections:
        LogError(0, "The system we attempted to connect to is not accepting new connections.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kKitDisconnectionNotification:
    case kKitConnectionLost:
        // These links may drop without touching the session: on a server the master server and
        // facilitator it has moved away from, and in any role the tester. Without the early return
        // they would be taken for a lost player or server.
        if ((m_PeerType == kServer &&
             (IsFrom(packet, m_OldMasterServerAddress) || IsFrom(packet, m_OldFacilitatorAddress))) ||
            IsFrom(packet, m_TesterAddress))
            return;
        // A client that joined through the facilitator needs it no more: its session goes on.
        if (m_PeerType == kClient && IsFrom(packet, m_FacilitatorAddress))
            return;
        // A server renews this link so that clients can go on reaching it by NAT punchthrough. A
        // true result means just that the attempt began; a failed one is reported later as a
        // packet of its own.
        if (m_PeerType == kServer && IsFrom(packet, m_FacilitatorAddress))
        {
            if (m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port,
                                nullptr, 0))
                LogMessage("Connection lost to NAT facilitator, reconnecting.\n", 0, kNetworkManagerSource, 0,
                           kLogModeLog);
            else
                LogError(0, "Failed to reconnect to NAT facilitator at %s\n", senderText.c_str());
            return;
        }
        if (IsFrom(packet, m_ProxyAddress))
        {
            LogFull(0, "Lost connection to proxy server at %s", senderText.c_str());
            if (m_PeerType == kClient)
                SendToScripts(kOnDisconnectedFromServer, id);
            return;
        }
        // Covers clients connected directly. The departure of a relayed client arrives inside a
        // 135 message and is handled in ProxyMessage.
        if (m_PeerType == kServer)
        {
            LogInfo(0, "A client has disconnected from this server. Player ID %d, IP %s",
                    GetPlayerIDFromAddress(sender), senderText.c_str());
            RemovePlayer(sender, false);
            return;
        }
        LogMessage("The server has disconnected from the client. Most likely the server has shut down.", 0,
                   kNetworkManagerSource, 0, kLogModeLog);
        SendToScripts(kOnDisconnectedFromServer, id);
        // Resets less than Disconnect does: the peer keeps running and the server address stays.
        // The role must return to kDisconnected, because ClientInitialization refuses a new server
        // in any other state.
        m_PeerType = kDisconnected;
        m_Players.clear();
        return;
    case kKitPublicKeyMismatch:
        LogError(
            0, "We preset an RSA public key which does not match what the system we connected to is using.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kKitConnectionBanned:
        LogError(0, "We are banned from the system we attempted to connect to.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kKitInvalidPassword:
        if (IsFrom(packet, m_ProxyAddress))
            LogError(
                0,
                "The proxy server is using a password and has refused our connection because we did not set "
                "it correctly.");
        else
            LogError(
                0, "The remote system is using a password and has refused our connection because we did not "
                   "set the correct password.");
        SendToScripts(kOnFailedToConnect, id);
        return;
    case kKitModifiedPacket:
        LogError(0, "A packet has been tampered with in transit.");
        return;
    case kKitPong:
        LogMessage(FormatString("Received pong from %s", senderText.c_str()), 0, kNetworkManagerSource, 0,
                   kLogModeLog);
        // The first target to answer wins. Clearing the flag leaves later pongs with nothing but a
        // log line, and the connection goes to the very address that answered.
        if (m_WaitingForNatPing)
        {
            m_WaitingForNatPing = false;
            ConnectToServer(sender.ToString(false).c_str(), sender.port, m_ServerPassword.c_str());
        }
        return;
    case kKitNatTargetNotConnected:
    case kKitNatTargetConnectionLost:
    {
        BitStream in(packet.data, packet.length);
        uint8_t skip;
        uint64_t target = 0;
        in.Read(skip);
        in.Read(target);
        if (id == kKitNatTargetNotConnected)
            LogError(0, "NAT target %s not connected to NAT facilitator %s\n", GuidText(target).c_str(),
                     senderText.c_str());
        else
            LogError(0, "Connection to target %s lost\n", GuidText(target).c_str());
        SendToScripts(kOnFailedToConnect, id);
        return;
    }
    case kKitNatPunchthroughFailed:
    {
        BitStream in(packet.data, packet.length);
        uint8_t skip;
        bool initiated = false;
        in.Read(skip);
        in.Read(initiated);
        // Only the side that started the punchthrough was trying to connect, so only its scripts
        // are told; the receiving side just logs.
        if (initiated)
        {
            LogError(0, "Initiating NAT punchthrough attempt to target %s failed\n",
                     GuidText(m_ServerGuid).c_str());
            SendToScripts(kOnFailedToConnect, id);
        }
        else
            LogError(0, "Receiving NAT punchthrough attempt from target %s failed\n",
                     GuidText(packet.guid).c_str());
        return;
    }
    case kKitNatPunchthroughSucceeded:
        // A nonzero second byte marks this peer as the one that began the punchthrough, so it must
        // now connect. The other side only logs and waits for the incoming connection. The length
        // test keeps a one-byte packet from being read past its end.
        if (packet.length > 1 && packet.data[1] != 0)
        {
            LogInfo(0, "Successfully performed NAT punchthrough to %s\n", senderText.c_str());
            m_ServerAddress = sender;
            if (!m_Peer->Connect(sender.ToString(false).c_str(), sender.port, m_ServerPassword.c_str(),
                                 int(m_ServerPassword.size())))
                LogError(0, "Failed to connect. This is caused by an incorrect parameters, internal error or "
                            "too many "
                            "existing connections.");
        }
        else
            LogInfo(0, "Successfully accepted NAT punchthrough connection from %s\n", senderText.c_str());
        return;
    case 127:
    case 128:
        // Both identifiers share this path; StateUpdate reads the number again and passes it to
        // ReceiveState, which can tell them apart.
        StateUpdate(packet, sender);
        return;
    case 129:
        ClientInitialization(packet);
        return;
    case 130:
        Message130(packet);
        return;
    case 131:
    {
        // Only a server takes a client's init, once per connection and within its maximum connections.
        if (m_PeerType != kServer)
        {
            LogError(0, "Client initialization request from %s ignored: this peer is not a server",
                     senderText.c_str());
            return;
        }
        // A second init would add another entry and a new player ID for the same address, while
        // lookups by address stop at the first match.
        if (GetPlayerEntry(sender) != nullptr)
        {
            LogError(0, "Client initialization request from %s ignored: the player is already registered",
                     senderText.c_str());
            return;
        }
        // A server has no entry for itself, so the size counts clients alone: with a maximum of 2,
        // the third client is refused.
        if (int(m_Players.size()) >= m_MaxConnections)
        {
            LogError(0, "Client initialization request from %s ignored: no free player slots",
                     senderText.c_str());
            return;
        }
        BitStream in(packet.data, packet.length);
        // Puts the reader on the protocol version. A stamped packet has 1 + 8 + 1 bytes before it,
        // which is 80 bits; a plain one has just the identifier, 8 bits.
        in.IgnoreBits(packet.data[0] == kKitTimestamp ? 80 : 8);
        NewClient(packet, in, false, sender);
        return;
    }
    case 135:
        // A relayed message names its own sender, and ProxyMessage acts on that name. Accepting
        // one from another peer would let that peer speak for any player.
        if (!m_UseProxy || !IsFrom(packet, m_ProxyAddress))
        {
            LogError(0, "Relayed message from %s ignored: it is not the configured proxy server",
                     senderText.c_str());
            return;
        }
        ProxyMessage(packet);
        return;
    case 136:
        if (!m_UseProxy || !IsFrom(packet, m_ProxyAddress))
        {
            LogError(0, "Relay answer from %s ignored: it is not the configured proxy server",
                     senderText.c_str());
            return;
        }
        ProxyAnswer(packet);
        return;
    default:
        LogError(0, "Unhandled message %d from %s", id, senderText.c_str());
        return;
    }
}

// Sends the join request after the connection is up. Directly, the accepting system is the server
// itself; through a proxy it is the proxy, so the message must also carry the server's address and
// password.
void NetworkManager::ClientConnectionAccepted(KitPacket& packet)
{
    const SystemAddress& sender = packet.systemAddress;
    if (m_UseProxy)
    {
        BitStream init;
        init.Write(uint8_t(132));
        init.Write(int32_t(1));
        init.Write(m_ServerAddress);
        // The flag tells the reader whether a length and password bytes follow, so an empty
        // password takes no further space.
        init.Write(!m_ServerPassword.empty());
        if (!m_ServerPassword.empty())
        {
            init.Write(uint32_t(m_ServerPassword.size()));
            init.WriteBytes(m_ServerPassword.data(), m_ServerPassword.size());
        }
        init.Write(m_UseNat);
        init.Write(int32_t(1));
        if (!m_Peer->Send(init, kKitHighPriority, kKitReliableOrdered, 0, sender, false))
            LogError(0, "Failed to send client init to server.");
        else
            LogInfo(0, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        BitStream init;
        init.Write(uint8_t(131));
        init.Write(int32_t(1));
        // Must be recorded before the answer arrives, because ClientInitialization accepts it only
        // from m_ServerAddress or the proxy in use.
        m_ServerAddress = sender;
        m_ServerGuid = packet.guid;
        if (!m_Peer->Send(init, kKitHighPriority, kKitReliableOrdered, 0, sender, false))
            LogError(0, "Failed to send client init to server.");
    }
    LogInfo(0, "Connected to %s\n", sender.ToString().c_str());
}

// Registers an admitted client and sends its player ID and first view ID batches in one message.
// The caller has checked role, duplicates and free slots, and has placed the stream on the
// client's version. For a relayed client, packet is the proxy's: the answer goes to the proxy,
// while the entry carries the client's address.
void NetworkManager::NewClient(KitPacket& packet, BitStream& in, bool relayed,
                               const SystemAddress& relayedAddress)
{
    // IDs only count up during a session, so a leaver's ID isn't given to someone else. From 0,
    // which the server holds itself, the first client gets 1.
    const int playerID = ++m_HighestPlayerID;
    int32_t version = 0;
    in.Read(version);
    LogFull(0, "Network protocol version %d connected", int(version));

    NetworkPlayerEntry entry;
    entry.playerID = playerID;
    // Unlike player IDs, scope indices are reused, which keeps the per-view flag vectors short.
    entry.scopeIndex = AllocateScopeIndex();
    entry.guid = GuidText(packet.guid);
    BitStream answer;
    if (relayed)
    {
        entry.address = relayedAddress;
        entry.relayed = true;
        LogInfo(0, "Registering new proxied client %s", relayedAddress.ToString().c_str());
        // This header comes before the normal answer, so the proxy can tell which client it is
        // for. The part from 129 on is the same in both cases.
        answer.Write(uint8_t(134));
        answer.Write(relayedAddress);
    }
    else
        entry.address = packet.systemAddress;
    m_Players.push_back(entry);

    const int batchSize = m_Allocator.GetBatchSize();
    // Rounds up to whole batches: a minimum of 100 with batches of 50 gives 99 / 50 + 1 = 2, and
    // 101 would give 3.
    const uint32_t count = uint32_t((m_MinimumAllocatableViewIDs - 1) / batchSize + 1);
    // ClientInitialization reads these fields in exactly this order and width, so both must change
    // together.
    answer.Write(uint8_t(129));
    answer.Write(int32_t(1));
    answer.Write(int32_t(m_PlayerID));
    answer.Write(int32_t(playerID));
    answer.Write(uint32_t(batchSize));
    answer.Write(count);
    for (uint32_t i = 0; i < count; i++)
        answer.Write(m_Allocator.GiveBatch(playerID));
    // The first batches count towards the limit that RequestViewIDBatchCall enforces.
    m_BatchesGiven[playerID] = int(count);
    LogFull(0, "Allocated %d batches of size %d for player %d", int(count), batchSize, playerID);
    if (m_Peer->Send(answer, kKitHighPriority, kKitReliableOrdered, 0, packet.systemAddress, false))
        LogInfo(0, "Sent initalization to player %d", playerID);
    else
        LogError(0, "Failed to send initialization message to new client");
    // Follows the initialization because the client has no player ID and no batches until it has
    // read that. Scripts hear of the player last, when the entry is complete and in the list.
    SendBufferedRPCs(m_Players.back());
    SendToScripts(kOnPlayerConnected, playerID);
}

void NetworkManager::ClientInitialization(KitPacket& packet)
{
    const SystemAddress& sender = packet.systemAddress;
    // Taken once, and only from the server (or proxy) being joined.
    const bool fromServer = IsFrom(packet, m_ServerAddress) || (m_UseProxy && IsFrom(packet, m_ProxyAddress));
    if (m_PeerType != kDisconnected || !fromServer)
    {
        LogError(0, "Initialization message from %s ignored: it is not the server being joined",
                 sender.ToString().c_str());
        return;
    }
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(packet.data[0] == kKitTimestamp ? 80 : 8);
    int32_t version, serverID, ownID;
    uint32_t batchSize, count;
    // The batch size must fit the int that Reset takes. Each index fills 32 bits, so the count is
    // held against the bits left; the product is taken in 64 bits, since 0x08000000 * 32 would
    // wrap to 0 in 32. After this test the loop below can't run out of data.
    if (!in.Read(version) || !in.Read(serverID) || !in.Read(ownID) || !in.Read(batchSize) ||
        !in.Read(count) || batchSize == 0 || batchSize > 0x7FFFFFFF ||
        uint64_t(count) * 32 > in.GetNumberOfUnreadBits())
    {
        LogError(0, "Malformed initialization message from %s", sender.ToString().c_str());
        return;
    }
    // Nothing has been changed before this point, so a malformed message leaves the peer able to
    // accept a proper one.
    m_Allocator.Reset(int(batchSize), m_MinimumAllocatableViewIDs, serverID, ownID);
    for (uint32_t i = 0; i < count; i++)
    {
        uint32_t index;
        in.Read(index);
        m_Allocator.AddBatch(index);
    }
    m_PlayerID = ownID;
    // The client lists the server as a player because MayReceiveFromPlayer refuses addresses
    // without an entry; without it, every state update would be dropped. Behind a proxy the entry
    // holds the proxy's address, as that is the sender seen here.
    NetworkPlayerEntry server;
    server.playerID = serverID;
    server.scopeIndex = 0;
    server.address = sender;
    server.guid = GuidText(packet.guid);
    m_Players.push_back(server);
    // From now on a further initialization message is refused. The mask opens all 32 groups, which
    // Disconnect had closed.
    m_PeerType = kClient;
    m_SendGroupMask = 0xFFFFFFFFu;
    // Until now m_ServerAddress named the real server, as the relayed join request needed. From
    // here on it is the address to send to and to compare senders with, and that is the proxy.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    SendToScripts(kOnConnectedToServer);
    LogInfo(0, "Set player ID to %d\n", ownID);
}

// Drops the player with this address, tells scripts and frees the scope index. An address without
// an entry is logged and changes nothing.
void NetworkManager::RemovePlayer(const SystemAddress& address, bool)
{
    const int playerID = GetPlayerIDFromAddress(address);
    if (playerID == -1)
    {
        LogError(0, "A client which was not in the connected player list disconnected. ???");
        return;
    }
    for (size_t i = 0; i < m_Players.size(); i++)
    {
        if (m_Players[i].playerID != playerID)
            continue;
        // Scripts are told while the entry still exists, so the ID can be looked up from the
        // callback; the flag marks the player as leaving.
        m_Players[i].gone = true;
        SendToScripts(kOnPlayerDisconnected, playerID);
        // Frees the slot for AllocateScopeIndex. The vector isn't shortened, since later slots may
        // belong to players who are still here.
        const size_t scope = size_t(m_Players[i].scopeIndex);
        if (scope < m_UsedScopes.size())
            m_UsedScopes[scope] = false;
        m_Players.erase(m_Players.begin() + long(i));
        return;
    }
}

// Applies a received state to its view after checking, in order, the view ID, that the view
// exists, the sender's group and then what the role allows. Any failure drops the message before
// the view is touched. It also serves relayed updates, with sender being the client named by the
// proxy.
void NetworkManager::StateUpdate(KitPacket& packet, const SystemAddress& sender)
{
    BitStream in(packet.data, packet.length);
    uint8_t identifier = 0;
    NetworkMessageInfo info;
    in.Read(identifier);
    // The stamp is divided by 1000, so 12500 becomes 12.5. The real identifier follows it and
    // replaces the marker, because ReceiveState needs the message number.
    if (identifier == kKitTimestamp)
    {
        uint64_t time = 0;
        if (!in.Read(time) || !in.Read(identifier))
            return;
        info.timestamp = double(time) / 1000.0;
    }
    NetworkViewID viewID;
    if (!viewID.Read(in))
    {
        LogError(0, "State update from %s dropped: its view ID fits no form", sender.ToString().c_str());
        return;
    }
    info.sender = GetPlayerIDFromAddress(sender);
    info.viewID = viewID;
    NetworkView* view = FindView(viewID);
    if (view == nullptr)
    {
        LogError(0, "Received state update for view id' %s' but the NetworkView doesn't exist",
                 viewID.ToString().c_str());
        return;
    }
    // Also turns away a sender with no player entry, for which MayReceiveFromPlayer is false.
    if (!MayReceiveFromPlayer(sender, view->GetGroup()))
    {
        LogInfo(view->GetInstanceID(),
                "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                viewID.ToString().c_str(), view->GetGroup());
        return;
    }
    if (m_PeerType == kClient)
    {
        // On a client, an owner address other than zero means the view is owned here. Its local
        // state leads, so an update from outside must not overwrite it.
        if (view->GetOwnerAddress() != SystemAddress::Zero())
        {
            LogError(view->GetInstanceID(),
                     "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        // Behind a proxy the server's updates arrive with the proxy's address.
        const SystemAddress& expected = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (sender != expected)
        {
            LogError(view->GetInstanceID(),
                     "State update was received from someone else than the server. Packet was ignored. "
                     "Sender was %s",
                     sender.ToString().c_str());
            return;
        }
    }
    else if (m_PeerType == kServer)
    {
        // A server takes a view's state only from the view's owner.
        const int owner = m_Allocator.FindOwner(viewID);
        if (info.sender == -1 || owner != info.sender)
        {
            LogError(view->GetInstanceID(),
                     "State update for view ID %s from %s, which does not own it. Packet was ignored.",
                     viewID.ToString().c_str(), sender.ToString().c_str());
            return;
        }
    }
    else
        return;
    // The stream now stands just behind the view ID, at the state data itself.
    view->ReceiveState(in, info, identifier);
}

// Unwraps a message the proxy forwarded and handles it as if the client had sent it. The wrapper
// is 7 bytes: the identifier and a 6-byte client address; the client's message starts at byte 7.
void NetworkManager::ProxyMessage(KitPacket& packet)
{
    m_ProxyAddress = packet.systemAddress;
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    SystemAddress first;
    if (packet.length < 8 || !in.Read(first))
    {
        LogError(0, "Malformed relayed message from %s", packet.systemAddress.ToString().c_str());
        return;
    }
    // Without a stamp the inner identifier is byte 7. With one, the marker and 8 bytes of time
    // come first, which puts it at 7 + 9 = 16.
    size_t inner = 7;
    if (packet.data[7] == kKitTimestamp)
        inner = 16;
    if (inner >= packet.length)
    {
        LogError(0, "Malformed relayed message from %s", packet.systemAddress.ToString().c_str());
        return;
    }
    const int id = packet.data[inner];
    // A view into the same buffer, not a copy of the data: it owns nothing and is valid only while
    // Pump holds the packet. With the client as sender and the wrapper cut off, the ordinary
    // handlers can read it unchanged.
    KitPacket relayed = packet;
    relayed.systemAddress = first;
    relayed.data = packet.data + 7;
    relayed.length = packet.length - 7;
    relayed.bitSize = relayed.length * 8;
    switch (id)
    {
    case kKitRemoteCall:
        if (const char* error = m_Peer->HandleRemoteCallPacket(relayed.data, relayed.length, first, this))
            LogError(0, "Error receiving proxy RPC: %s", error);
        return;
    case kKitDisconnectionNotification:
        LogInfo(0, "A proxied client has disconnected from this server. Player ID %d, IP %s",
                GetPlayerIDFromAddress(first), first.ToString().c_str());
        RemovePlayer(first, true);
        return;
    case 127:
    case 128:
        LogFull(0, "State update from client %s, through proxy", first.ToString().c_str());
        StateUpdate(relayed, first);
        return;
    case 131:
    {
        // The same three conditions as for a direct client: server role, no entry yet and a free
        // slot.
        if (m_PeerType != kServer || GetPlayerEntry(first) != nullptr ||
            int(m_Players.size()) >= m_MaxConnections)
        {
            LogError(0, "Relayed client initialization request from %s ignored", first.ToString().c_str());
            return;
        }
        BitStream body(relayed.data, relayed.length);
        body.IgnoreBits(8);
        int32_t version = 0;
        body.Read(version);
        LogFull(0, "Proxy version %d", int(version));
        // The client's own init follows the relay header: its version is read again as the client's.
        body.SetReadOffset(8);
        // Passes the outer packet on purpose, since the answer must be sent to the proxy and not
        // to the client's address.
        NewClient(packet, body, true, first);
        return;
    }
    default:
        LogError(0, "Unhandled relayed message %d from %s", id, first.ToString().c_str());
        return;
    }
}

// Takes the proxy's reply to the relay request. Port 0 means no relay and leaves m_RelayPort as it
// was. Both outcomes reach scripts through kOnServerInitialized, told apart by the value: -2 for
// success, -1 for failure.
void NetworkManager::ProxyAnswer(KitPacket& packet)
{
    BitStream in(packet.data, packet.length);
    in.IgnoreBits(8);
    int32_t version = 0;
    uint16_t port = 0;
    if (!in.Read(version) || !in.Read(port))
    {
        LogError(0, "Malformed relay answer from %s", packet.systemAddress.ToString().c_str());
        return;
    }
    LogFull(0, "Proxy version %d", int(version));
    if (port != 0)
    {
        m_RelayPort = port;
        LogFull(0, "Successfully initialized relay service from proxy server. Using port %u.",
                unsigned(port));
        SendToScripts(kOnServerInitialized, -2);
    }
    else
    {
        LogFull(0, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendToScripts(kOnServerInitialized, -1);
    }
}

// Hands out the lowest free index, which addresses one player's flags in each view. With slots
// used, free, used it returns 1; with no free slot it appends one. All registered views are then
// prepared for the new player.
int NetworkManager::AllocateScopeIndex()
{
    size_t index = 0;
    while (index < m_UsedScopes.size() && m_UsedScopes[index])
        index++;
    const bool grew = index == m_UsedScopes.size();
    if (grew)
        m_UsedScopes.push_back(true);
    else
        m_UsedScopes[index] = true;
    for (auto it = m_AllViews.begin(); it != m_AllViews.end(); ++it)
    {
        NetworkView& view = *(*it).GetData();
        std::vector<bool>& initial = view.GetInitialStateSent();
        // A reused slot may still say that its former player got the initial state; left set, the
        // new player would be passed over.
        if (!grew && index < initial.size())
            initial[index] = false;
        std::vector<bool>& scope = view.GetScope();
        // Added entries start as true, so a view is in scope for a player unless it is taken out.
        // The assignment below does the same for a reused slot, whose last holder may have been
        // scoped out.
        if (index >= scope.size())
            scope.resize(index + 1, true);
        scope[index] = true;
    }
    return int(index);
}

// Ends a session in any role and may be called when none is running. Views stay registered and
// lose only their connection state. The facilitator, tester and proxy settings are kept; OnQuit
// resets those.
void NetworkManager::Disconnect(int timeoutMs, bool resetParameters)
{
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
    {
        masterServer->UnregisterHost();
        masterServer->CloseQueryPeer();
    }
    // A negative timeout becomes 0, where a plain conversion to unsigned would make it a huge
    // wait.
    m_Peer->Shutdown(unsigned(timeoutMs > 0 ? timeoutMs : 0));
    // Has to run before m_PeerType is reset below, because the old role decides whether there was
    // a session to report.
    if (m_PeerType == kServer || m_PeerType == kClient)
        SendToScripts(kOnDisconnectedFromServer, kKitDisconnectionNotification);
    // Passing false keeps the security setup and the incoming password for a session started
    // later.
    if (resetParameters)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_BufferedRPCs.clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    m_SendGroupMask = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = kUnassignedSystemAddress;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_WaitingForNatPing = false;
    m_LastSendTime = -1.0;
    m_UsedScopes.clear();
    m_BatchesGiven.clear();
    // Scope indices start again from 0 because m_UsedScopes was cleared, so flags kept under the
    // old numbers would be applied to the wrong players.
    for (auto it = m_AllViews.begin(); it != m_AllViews.end(); ++it)
        (*it).GetData()->ClearConnectionState();
}

void NetworkManager::OnQuit()
{
    // Called on the quit path only, a forced quit included (which may leave the quit flag cleared).
    Disconnect(100, true);
    // The ping thread works on this object, so quitting waits for it. Records still in the queue
    // are left alone.
    WaitForPingThread();
    m_MinimumAllocatableViewIDs = 100;
    SetUseNat(false);
    m_FacilitatorAddress = kUnassignedSystemAddress;
    // Assigning the unassigned address replaces the port too, so the default port must be set
    // after it; the same holds for the tester and the proxy.
    m_FacilitatorAddress.port = 50005;
    m_TesterAddress = kUnassignedSystemAddress;
    m_TesterAddress.port = 10737;
    SetConnectionTester(nullptr);
    m_TesterStatus = -1;
    m_MaxConnections = 0;
    m_ProxyAddress = kUnassignedSystemAddress;
    m_ProxyAddress.port = 10746;
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

// Keeps the plugin attached exactly while the flag is set. The early return prevents attaching or
// detaching it twice.
void NetworkManager::SetUseNat(bool enabled)
{
    if (enabled == m_UseNat)
        return;
    m_UseNat = enabled;
    if (enabled)
        m_Peer->AttachPlugin(&m_NatClient);
    else
        m_Peer->DetachPlugin(&m_NatClient);
}

int NetworkManager::GetListenPort() const
{
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

// Starts a direct or proxied connection. 0 means the request went out, not that the server
// accepted; that outcome arrives as a packet. -3 reports a failed start or direct request, -2 a
// failed proxy request. NAT is switched off because this path needs no facilitator, even when a
// pong led here.
int NetworkManager::ConnectToServer(const char* ip, int port, const char* password)
{
    SetUseNat(false);
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 30, 0))
    {
        LogError(0,
                 "Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                 "existing connections.");
        return -3;
    }
    const std::string pass = password ? password : "";
    if (m_UseProxy)
    {
        if (!m_Peer->Connect(m_ProxyAddress.ToString(false).c_str(), m_ProxyAddress.port,
                             m_ProxyPassword.c_str(), int(m_ProxyPassword.size())))
        {
            LogError(0, "Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str());
            return -2;
        }
        LogInfo(0, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        // The peer connects to the proxy, so the real target is stored for the init that
        // ClientConnectionAccepted writes. The password is kept for the same reason; a direct
        // connection hands it to Connect instead.
        m_ServerAddress.FromString(ip, uint16_t(port));
        if (!pass.empty())
            m_ServerPassword = pass;
    }
    else if (!m_Peer->Connect(ip, uint16_t(port), pass.c_str(), int(pass.size())))
    {
        LogError(0,
                 "Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                 "existing connections.");
        return -3;
    }
    LogInfo(0, "Running as client. No player ID set yet.");
    return 0;
}

// First step of joining by NAT. Once the facilitator accepts, HandlePacket opens the punchthrough
// to m_ServerGuid, and on success it connects with m_ServerPassword. GUID, password and the NAT
// flag must therefore be set before the request goes out.
int NetworkManager::ConnectThroughFacilitator(uint64_t serverGuid, const char* password)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 30, 0))
    {
        LogError(0,
                 "Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                 "existing connections.");
        return -3;
    }
    SetUseNat(true);
    m_ServerGuid = serverGuid;
    m_ServerPassword = password ? password : "";
    if (!m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0))
    {
        LogError(0, "Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
        return -3;
    }
    LogInfo(0, "Running as client. No player ID set yet.");
    return 0;
}

void NetworkManager::ChangeFacilitator(const SystemAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    // The old address is remembered so that a server ignores the disconnect it causes; otherwise
    // that could be taken for a lost player.
    m_OldFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (m_Peer->IsConnected(m_OldFacilitatorAddress) &&
        !m_Peer->Connect(address.ToString(false).c_str(), address.port, nullptr, 0))
        LogError(0, "Internal problem connecting to new facilitator address");
}

// Refuses a running peer and a maximum of 0 or less; the latter also keeps the conversion to
// unsigned from producing a huge number.
bool NetworkManager::StartServerForTests(int maxConnections, uint16_t port, const char* bindHost,
                                         const char* password, bool useNat)
{
    if (m_Peer->IsActive() || maxConnections <= 0)
        return false;
    if (!m_Peer->Startup(unsigned(maxConnections), 30, port, bindHost))
        return false;
    m_Peer->SetIncomingPassword(password, password ? int(strlen(password)) : 0);
    m_PeerType = kServer;
    // The server is player 0, and with the counter at 0 the first client becomes 1.
    m_PlayerID = 0;
    m_HighestPlayerID = 0;
    m_SendGroupMask = 0xFFFFFFFFu;
    m_MaxConnections = maxConnections;
    m_Allocator.Reset(50, m_MinimumAllocatableViewIDs, 0, 0);
    SetUseNat(useNat);
    // A facilitator that can't be reached is logged but not fatal: the server runs on and can
    // still be joined directly.
    if (useNat &&
        !m_Peer->Connect(m_FacilitatorAddress.ToString(false).c_str(), m_FacilitatorAddress.port, nullptr, 0))
        LogError(0, "Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
    return true;
}

// Returns -1 for an address without an entry, a value callers rely on to spot strangers. For
// relayed players it matches the client's address, not the proxy's.
int NetworkManager::GetPlayerIDFromAddress(const SystemAddress& address) const
{
    for (const NetworkPlayerEntry& entry : m_Players)
        if (entry.address == address)
            return entry.playerID;
    return -1;
}

SystemAddress NetworkManager::GetAddressFromPlayerID(int playerID) const
{
    for (const NetworkPlayerEntry& entry : m_Players)
        if (entry.playerID == playerID)
            return entry.address;
    return kUnassignedSystemAddress;
}

// The pointer leads into m_Players, so it must not be kept across anything that adds or removes
// players. The overload by address follows the same rule.
NetworkPlayerEntry* NetworkManager::GetPlayerEntry(int playerID)
{
    for (NetworkPlayerEntry& entry : m_Players)
        if (entry.playerID == playerID)
            return &entry;
    return nullptr;
}

NetworkPlayerEntry* NetworkManager::GetPlayerEntry(const SystemAddress& address)
{
    for (NetworkPlayerEntry& entry : m_Players)
        if (entry.address == address)
            return &entry;
    return nullptr;
}

// False for an unknown address. Masking with 31 keeps the shift within 32 bits, so group 33 tests
// the same bit as group 1.
bool NetworkManager::MayReceiveFromPlayer(const SystemAddress& address, int group)
{
    const NetworkPlayerEntry* entry = GetPlayerEntry(address);
    return entry && ((entry->receiveGroups >> (group & 31)) & 1);
}

bool NetworkManager::MaySendToPlayer(const SystemAddress& address, int group)
{
    const NetworkPlayerEntry* entry = GetPlayerEntry(address);
    if (entry == nullptr)
    {
        LogInfo(0, "NetworkPlayer instance not found for address %s, probably not connected",
                address.ToString().c_str());
        return false;
    }
    return (entry->sendGroups >> (group & 31)) & 1;
}

// Searches the two working lists and not m_AllViews, so a view that is registered but in neither
// list isn't found. It suits callers for whom a miss is normal; FindView logs one as an error.
NetworkView* NetworkManager::FindViewQuiet(const NetworkViewID& viewID)
{
    for (List<NetworkViewNode>* list : {&m_Synchronized, &m_Unsynchronized})
        for (auto it = list->begin(); it != list->end(); ++it)
            if ((*it).GetData()->GetViewID() == viewID)
                return (*it).GetData();
    return nullptr;
}

NetworkView* NetworkManager::FindView(const NetworkViewID& viewID)
{
    NetworkView* view = FindViewQuiet(viewID);
    if (view == nullptr)
        LogError(0, "View ID %s not found during lookup. Strange behaviour may occur",
                 viewID.ToString().c_str());
    return view;
}

// Goes one above the highest scene ID in use and doesn't fill gaps: 1, 2 and 7 give 8, and no
// scene views at all give 1. All registered views are searched, so the result is new among them.
NetworkViewID NetworkManager::NextSceneViewID()
{
    uint32_t highest = 0;
    for (auto it = m_AllViews.begin(); it != m_AllViews.end(); ++it)
    {
        const NetworkViewID& id = (*it).GetData()->GetViewID();
        if (id.IsSceneID() && id.m_ID > highest)
            highest = id.m_ID;
    }
    return NetworkViewID::Scene(highest + 1, 0);
}

void NetworkManager::SendViewIDBatchRequest()
{
    if (m_PeerType != kClient)
        return;
    // Counted only if the call went out, as ReceiveViewIDBatchCall takes one off for each batch
    // that arrives.
    if (m_Peer->RemoteCall("__RPCRequestViewIDBatch", nullptr, kKitHighPriority, kKitReliableOrdered, 0,
                           m_ServerAddress, false, NetPeer::GetTime()))
        m_Allocator.SetOutstandingRequests(m_Allocator.GetOutstandingRequests() + 1);
}

// Server side of a batch request. Only listed players are served, and any role but server counts
// as not found. The refusals send nothing back, so the client's count of outstanding requests
// stays up.
void NetworkManager::RequestViewIDBatchCall(KitRemoteCallParameters* parameters)
{
    NetworkManager* manager =
        parameters->userData ? static_cast<NetworkManager*>(parameters->userData) : GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    const int playerID =
        manager->m_PeerType == kServer ? manager->GetPlayerIDFromAddress(parameters->sender) : -1;
    if (playerID == -1)
    {
        manager->LogError(0, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    // A reference into the map, so the increment below is stored; a player not yet recorded starts
    // at 0.
    int& given = manager->m_BatchesGiven[playerID];
    if (given >= manager->m_MaxBatchesPerClient)
    {
        manager->LogError(0, "View ID batch request from player %d refused: it holds %d batches already",
                          playerID, given);
        return;
    }
    // Counted along with GiveBatch, which assigns the batch to the player whether or not the
    // message can then be sent.
    given++;
    const uint32_t batch = manager->m_Allocator.GiveBatch(playerID);
    BitStream arguments;
    arguments.Write(batch);
    if (manager->m_Peer->RemoteCall("__RPCReceiveViewIDBatch", &arguments, kKitHighPriority,
                                    kKitReliableOrdered, 0, parameters->sender, false, NetPeer::GetTime()))
        manager->LogFull(0, "Sent batch %d of size %d to %d\n", int(batch),
                         manager->m_Allocator.GetBatchSize(), playerID);
    else
        manager->LogError(0, "Failed to send RPC batch to client!");
}

// Client side: adds the batch to the allocator and settles one outstanding request. It accepts
// batches only as a client and from m_ServerAddress, which is the proxy's address when one is
// used.
void NetworkManager::ReceiveViewIDBatchCall(KitRemoteCallParameters* parameters)
{
    NetworkManager* manager =
        parameters->userData ? static_cast<NetworkManager*>(parameters->userData) : GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Rounds bits up to whole bytes: 32 bits give 4 bytes, 33 give 5.
    BitStream in(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    uint32_t batch = 0;
    // The bit count is tested as well because of that rounding: 25 bits would also make 4 bytes,
    // and the read would take in bits that were never sent.
    const bool read = parameters->numberOfBitsOfData >= 32 && in.Read(batch);
    if (read && manager->m_PeerType == kClient && parameters->sender == manager->m_ServerAddress)
    {
        manager->m_Allocator.AddBatch(batch);
        manager->m_Allocator.SetOutstandingRequests(manager->m_Allocator.GetOutstandingRequests() - 1);
        return;
    }
    manager->LogError(0, "Failed receiving RPC batch index");
}
