/*
 * Turns received remote calls into script method invocations and, on a server, passes them to
 * other players and keeps some for later ones. A script call enters through a static handler, and
 * the manager then checks sender, view and group, relays the call and decodes its arguments by the
 * kinds the script lookup reports. Instantiate and destroy calls have handlers of their own but
 * share the ownership check and the sending loop. Kept calls sit in m_BufferedRPCs in order of
 * arrival, and RemoveRPCs deletes them by player, view and group. No script can be reached until
 * the lookup and invoke hooks are set.
 */
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/CloneObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/StatePacker.h"

#include <algorithm>

namespace
{
const int kScriptClassID = 114;

std::vector<std::string>& RPCNames()
{
    // Built on first use, so a name can be registered from another static initialiser without
    // depending on the order in which globals are set up.
    static std::vector<std::string> names;
    return names;
}

// No kind travels with the data: it comes from the receiving method's declaration, so order and
// widths here must mirror EncodeRPCArguments. On false the value may be half filled and the stream
// partly consumed.
bool ReadRPCValue(BitStream& stream, int kind, const NetworkMessageInfo& info, RPCArgument& value)
{
    value.kind = kind;
    switch (kind)
    {
    case kRPCBool:
        return stream.Read(value.boolValue);
    case kRPCInt:
    case kRPCPlayer:
    {
        int32_t v;
        if (!stream.Read(v))
            return false;
        value.intValue = v;
        return true;
    }
    case kRPCFloat:
        return stream.Read(value.floatValue);
    case kRPCString:
        return stream.ReadString(value.text, BitStream::kMaxStringLength);
    case kRPCByteArray:
    {
        int32_t length;
        // The length is tested before the resize, so a bad one can't force a huge allocation.
        // Widening to 64 bits keeps the product from overflowing: length 100 needs 800 unread
        // bits, and length 2147483647 is compared as 17179869176 bits.
        if (!stream.Read(length) || length < 0 || uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
            return false;
        value.bytes.resize(size_t(length));
        // An empty array is complete without a read; data() of an empty vector may be null.
        return length == 0 || stream.ReadBytes(value.bytes.data(), size_t(length));
    }
    case kRPCViewID:
        return value.viewID.Read(stream);
    case kRPCVector3:
        return stream.Read(value.vector.x) && stream.Read(value.vector.y) && stream.Read(value.vector.z);
    case kRPCQuaternion:
        return stream.Read(value.rotation.x) && stream.Read(value.rotation.y) &&
               stream.Read(value.rotation.z) && stream.Read(value.rotation.w);
    case kRPCMessageInfo:
        // Takes no bits from the stream, because the receiver supplies it. A method declared with
        // an int and a message info is matched by a call that carries just the int.
        value.info = info;
        return true;
    default:
        return false;
    }
}

// The zero view ID in either form stands for every view.
bool IsAnyView(const NetworkViewID& id)
{
    // Both fields have to be zero: ID 0 with level prefix 2 is matched as itself, not as a
    // wildcard.
    return id.m_ID == 0 && id.m_LevelPrefix == 0;
}

// The packet's sender as the handler got it, and the manager it belongs to.
NetworkManager* ManagerOf(KitRemoteCallParameters* parameters)
{
    // The handler's own userData wins over the global manager. The callers test the result for
    // null.
    return parameters->userData ? static_cast<NetworkManager*>(parameters->userData) : GetNetworkManagerPtr();
}

double CallTime(const KitRemoteCallParameters& parameters)
{
    // Converted to double before the division so the fraction survives: a timestamp of 2500
    // becomes 2.5.
    return double(parameters.remoteTimestamp) / 1000.0;
}

// Reads the part of an instantiate call between the group and the view ID count, in the sender's
// order: four identifier words, the component index, position, rotation. A false result can leave
// the outputs partly written.
bool ReadGUIDAndPlacement(BitStream& in, NetworkGUID& guid, uint8_t& component, Vector3f& position,
                          Quaternionf& rotation)
{
    for (UInt32& word : guid.data)
    {
        int32_t v;
        if (!in.Read(v))
            return false;
        // The cast keeps the bits of the signed read: -1 becomes 0xFFFFFFFF.
        word = UInt32(v);
    }
    return in.Read(component) && in.Read(position.x) && in.Read(position.y) && in.Read(position.z) &&
           in.Read(rotation.x) && in.Read(rotation.y) && in.Read(rotation.z) && in.Read(rotation.w);
}

// Lists an object's own components before those of its children, and children in index order. View
// IDs are handed out by position in this list, so a change to the order gives views different IDs
// from those the sender meant.
void CollectViewsDepthFirst(GameObject& go, std::vector<NetworkView*>& views,
                            std::vector<Component*>& scripts)
{
    for (int i = 0; i < go.GetComponentCount(); i++)
    {
        Component* c = go.GetComponentPtrAtIndex(i);
        const int classID = go.GetComponentClassIDAtIndex(i);
        // A null script is collected as well, so ReceiveInstantiate can report it as missing;
        // views have to be non-null because their type is asked.
        if (classID == kScriptClassID)
            scripts.push_back(c);
        else if (c && c->IsDerivedFrom(ClassID(NetworkView)))
            views.push_back(static_cast<NetworkView*>(c));
    }
    if (Transform* t = go.QueryComponent<Transform>())
        for (int i = 0; i < t->GetChildrenCount(); i++)
            if (Transform* child = t->GetChild(i))
                if (GameObject* childGO = child->GetGameObjectPtr())
                    CollectViewsDepthFirst(*childGO, views, scripts);
}
} // namespace

NetworkScriptCalls& GetNetworkScriptCalls()
{
    // One table for the whole process. Its hooks can be unset, so callers test lookup and invoke
    // before using them.
    static NetworkScriptCalls calls;
    return calls;
}

// Null and empty names are ignored, and a repeated name is stored once.
void RegisterRPCName(const char* name)
{
    if (name == nullptr || *name == 0)
        return;
    std::vector<std::string>& names = RPCNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    // Done for a repeated name too, since there may have been no manager when it was first
    // registered. The manager skips names its peer already has.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RegisterScriptRPC(name);
}

const std::vector<std::string>& GetRegisteredRPCNames()
{
    return RPCNames();
}

// Fills one slot per kind, in order, and stops at the first that can't be read, leaving the later
// slots at their defaults. For an int and a float with only the int sent, the first slot is filled
// and the result is false. Bits left over after the last kind are not an error.
bool DecodeRPCArguments(BitStream& stream, const std::vector<int>& kinds, const NetworkMessageInfo& info,
                        std::vector<RPCArgument>& out)
{
    // Clearing before the resize gives default values in each slot, so nothing from an earlier
    // call shows through, while the vector keeps its capacity.
    out.clear();
    out.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); i++)
        if (!ReadRPCValue(stream, kinds[i], info, out[i]))
            return false;
    return true;
}

// The writing half of ReadRPCValue; the two switches have to change together. Kinds are not
// written, so a receiver that declares other types reads the same bits differently.
void EncodeRPCArguments(BitStream& stream, const std::vector<RPCArgument>& arguments)
{
    for (const RPCArgument& a : arguments)
    {
        switch (a.kind)
        {
        case kRPCBool:
            stream.Write(a.boolValue);
            break;
        case kRPCInt:
        case kRPCPlayer:
            stream.Write(int32_t(a.intValue));
            break;
        case kRPCFloat:
            stream.Write(a.floatValue);
            break;
        case kRPCString:
            stream.WriteString(a.text);
            break;
        case kRPCByteArray:
            stream.Write(int32_t(a.bytes.size()));
            stream.WriteBytes(a.bytes.data(), a.bytes.size());
            break;
        case kRPCViewID:
            a.viewID.Write(stream);
            break;
        case kRPCVector3:
            stream.Write(a.vector.x);
            stream.Write(a.vector.y);
            stream.Write(a.vector.z);
            break;
        case kRPCQuaternion:
            stream.Write(a.rotation.x);
            stream.Write(a.rotation.y);
            stream.Write(a.rotation.z);
            stream.Write(a.rotation.w);
            break;
        // A message info lands here and writes nothing, which fits the reader: it takes no bits
        // for that kind.
        default:
            break;
        }
    }
}

// The mode's low two bits choose the target and bit 4 asks for buffering, so 6 is target 2 plus
// buffering. The relay bit follows only for target 3, and the player only when that bit is set:
// mode 2 adds three bits after the view ID, mode 3 relayed to a player adds 3 + 1 + 32.
// ReceiveScriptRPC reads the same layout.
void WriteRPCHeader(BitStream& stream, const NetworkViewID& viewID, int mode, bool relay, int targetPlayer)
{
    viewID.Write(stream);
    stream.WriteValueBits(uint64_t(mode & 7), 3);
    if ((mode & 3) == 3)
    {
        stream.WriteBit(relay);
        if (relay)
            stream.Write(int32_t(targetPlayer));
    }
}

// Looks the method up first and uses buffers of its own, so it does not touch those the manager
// reuses. A failed lookup gives false without a message.
bool UnpackAndInvokeRPC(Component& script, const char* method, BitStream& stream,
                        const NetworkMessageInfo& info)
{
    NetworkScriptCalls& calls = GetNetworkScriptCalls();
    std::vector<int> kinds;
    std::string className;
    if (!calls.lookup || calls.lookup(script, method, kinds, className) != NetworkScriptCalls::kFound)
        return false;
    std::vector<RPCArgument> arguments;
    return UnpackAndInvokeRPC(script, method, kinds, className, stream, info, arguments);
}

// For callers that have already looked the method up. The arguments vector is the caller's, so its
// storage can be reused between calls.
bool UnpackAndInvokeRPC(Component& script, const char* method, const std::vector<int>& kinds,
                        const std::string& className, BitStream& stream, const NetworkMessageInfo& info,
                        std::vector<RPCArgument>& arguments)
{
    NetworkScriptCalls& calls = GetNetworkScriptCalls();
    if (!calls.invoke)
        return false;
    // Decoding finishes before the hook runs, so a script method is not entered with a partial
    // argument list.
    if (!DecodeRPCArguments(stream, kinds, info, arguments))
    {
        if (NetworkManager* manager = GetNetworkManagerPtr())
            manager->LogError(script.GetInstanceID(),
                              "Failed to invoke arriving RPC method because the parameters didn't match the "
                              "function declaration. '%s' of '%s'.",
                              method, className.c_str());
        return false;
    }
    return calls.invoke(script, method, arguments);
}

void NetworkManager::RegisterScriptRPC(const char* name)
{
    // Script names share one handler, which tells calls apart by the functionName in the
    // parameters. The test keeps a name from being registered twice with the peer.
    if (!m_Peer->HasRemoteCall(name))
        m_Peer->RegisterRemoteCall(name, &NetworkView::HandleRPC);
}

void NetworkView::HandleRPC(KitRemoteCallParameters* parameters)
{
    NetworkManager* manager = ManagerOf(parameters);
    if (manager == nullptr)
        return;
    manager->ReceiveScriptRPC(*parameters);
}

// Checks run before any effect: header, then sender, then view and group. A call that fails one is
// neither relayed, buffered nor invoked.
void NetworkManager::ReceiveScriptRPC(const KitRemoteCallParameters& parameters)
{
    const char* name = parameters.functionName;
    const SystemAddress& sender = parameters.sender;
    BitStream in = BitStream::FromStreamBits(parameters.input, parameters.numberOfBitsOfData);
    NetworkViewID viewID;
    uint64_t mode = 0;
    if (!viewID.Read(in) || !in.ReadValueBits(mode, 3))
    {
        LogError(0, "Malformed RPC '%s' from %s dropped", name, sender.ToString().c_str());
        return;
    }
    if (m_DebugLevel >= 2)
        LogFull(0, "Received RPC '%s'- mode %d - sender %s", name, int(mode & 3), sender.ToString().c_str());
    // A server accepts calls from listed players, a client from its server. While disconnected
    // neither test applies.
    if (m_PeerType == kServer && GetPlayerEntry(sender) == nullptr)
    {
        LogError(0, "RPC '%s' from %s dropped: the sender is not a connected player", name,
                 sender.ToString().c_str());
        return;
    }
    if (m_PeerType == kClient && !(sender == m_ServerAddress))
    {
        LogError(0, "RPC '%s' from %s dropped: it did not come from the server", name,
                 sender.ToString().c_str());
        return;
    }
    // Target 3 is a call for one player. With the relay bit set the server forwards it and stops;
    // with the bit clear the call is for this peer and goes on below.
    if ((mode & 3) == 3)
    {
        bool relay = false;
        if (!in.ReadBit(relay))
        {
            LogError(0, "Malformed RPC '%s' from %s dropped", name, sender.ToString().c_str());
            return;
        }
        if (relay)
        {
            int32_t target;
            if (!in.Read(target))
            {
                LogError(0, "Malformed RPC '%s' from %s dropped", name, sender.ToString().c_str());
                return;
            }
            if (m_PeerType != kServer)
            {
                LogError(0, "Relayed RPC '%s' from %s dropped: only the server passes calls on", name,
                         sender.ToString().c_str());
                return;
            }
            // The header is rewritten with the relay bit clear, so the target runs the call
            // instead of trying to forward it; the argument bits are copied unread. No view or
            // group is consulted on this path. The target receives it from the server's address,
            // with the time of the forwarding.
            BitStream passed;
            WriteRPCHeader(passed, viewID, int(mode), false);
            passed.WriteUnreadBitsOf(in);
            SendRPCToPlayer(name, passed, target);
            return;
        }
    }
    // Remembered here because the header's length varies with the mode, so the arguments have no
    // fixed offset.
    const size_t argumentsStart = in.GetReadOffset();
    NetworkView* view = FindViewQuiet(viewID);
    if (view == nullptr)
    {
        LogError(0, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name,
                 viewID.ToString().c_str());
        return;
    }
    // The group comes from the view, which is why the view has to be found first. A refused group
    // also keeps the call from being relayed.
    if (!MayReceiveFromPlayer(sender, view->GetGroup()))
    {
        LogInfo(view->GetInstanceID(), "RPC %s is ignored since the group of the network view is disabled.",
                name);
        return;
    }
    // The relay passes on every bit of the call, whatever has been read of it.
    RelayRPC(name, int(mode), viewID, view->GetGroup(), parameters.remoteTimestamp, sender, in);
    in.SetReadOffset(argumentsStart);
    // The script runs last: it may destroy the view, whose group the relay needed above.
    if (view->GetGameObjectPtr())
        InvokeRPC(view->GetGameObject(), name, in, GetPlayerIDFromAddress(sender), viewID,
                  CallTime(parameters), view);
}

// Has an effect on a server only. Sending on and buffering are separate decisions: mode 1 is sent,
// 4 is buffered, 6 is both, and 3 is neither.
void NetworkManager::RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group,
                              uint64_t timestamp, const SystemAddress& sender, const BitStream& stream)
{
    if (m_DebugLevel >= 2)
        LogFull(0, "Relay RPC - name: %s - mode %d - sender %s", name, mode, sender.ToString().c_str());
    if (m_PeerType != kServer)
        return;
    if ((mode & 3) == 1 || (mode & 3) == 2)
        SendRPCToOthers(name, stream, kKitHighPriority, sender, timestamp, group);
    if (mode & 4)
    {
        const int caller = GetPlayerIDFromAddress(sender);
        // A sender that is not in the player list is counted as this peer itself, so its calls are
        // kept under m_PlayerID.
        const int callerKey = caller == -1 ? m_PlayerID : caller;
        size_t held = 0;
        for (const BufferedRPC& b : m_BufferedRPCs)
            held += b.playerID == callerKey ? 1 : 0;
        // The limit is per caller, so one player can't use up the share of another. With the
        // default of 1024, a player holding 1024 calls gets the next one refused here, though it
        // has already been sent to the connected players.
        if (int(held) >= m_MaxBufferedRPCsPerClient)
        {
            LogError(0, "RPC '%s' not buffered: player %d already holds %d buffered calls", name, callerKey,
                     int(held));
            return;
        }
        BufferedRPC buffered;
        buffered.name = name;
        buffered.viewID = viewID;
        buffered.playerID = callerKey;
        // Masked to 0..31 so it can serve as a bit position in RemoveRPCs' group mask: group 35 is
        // stored as 3.
        buffered.group = group & 31;
        buffered.stream = stream;
        m_BufferedRPCs.push_back(buffered);
        LogInfo(0, "Added RPC '%s' to buffer.", name);
    }
}

void NetworkManager::SendRPCToOthers(const char* name, const BitStream& stream, int priority,
                                     const SystemAddress& except, uint64_t timestamp, int group)
{
    for (const NetworkPlayerEntry& player : m_Players)
    {
        // Leaves out the originator, players marked gone and players for whom the group is closed.
        if (player.address == except || player.gone || !MaySendToPlayer(player.address, group))
            continue;
        if (player.relayed)
        {
            if (!m_Peer->RemoteCallThroughProxy(name, &stream, priority, kKitReliableOrdered, 0,
                                                m_ProxyAddress, timestamp, player.address))
                LogError(0, "Couldn't send RPC function '%s' through proxy\n", name);
        }
        else if (!m_Peer->RemoteCall(name, &stream, priority, kKitReliableOrdered, 0, player.address, false,
                                     timestamp))
            LogError(0, "Couldn't send RPC function '%s'\n", name);
    }
}

// An unknown or departed player gets nothing and the failure is logged; the call is not queued.
// Unlike SendRPCToOthers, this does not test the group.
void NetworkManager::SendRPCToPlayer(const char* name, const BitStream& stream, int playerID)
{
    NetworkPlayerEntry* player = GetPlayerEntry(playerID);
    if (player == nullptr || player->gone)
    {
        LogError(0, "Couldn't relay RPC call '%s' because the player %d is not connected", name, playerID);
        return;
    }
    bool sent;
    if (player->relayed)
    {
        LogFull(0, "Server sending proxied relay specific target RPC '%s' to %s", name,
                player->address.ToString().c_str());
        sent = m_Peer->RemoteCallThroughProxy(name, &stream, kKitHighPriority, kKitReliableOrdered, 0,
                                              m_ProxyAddress, NetPeer::GetTime(), player->address);
    }
    else
        sent = m_Peer->RemoteCall(name, &stream, kKitHighPriority, kKitReliableOrdered, 0, player->address,
                                  false, NetPeer::GetTime());
    if (!sent)
        LogError(0, "Couldn't relay RPC call '%s'", name);
}

// Replays the kept calls in the order they were buffered. Reliable ordered sending on one channel
// keeps that order, so an instantiate arrives ahead of the later calls on the views it creates.
// The timestamp is that of the replay, not of the original call.
void NetworkManager::SendBufferedRPCs(const NetworkPlayerEntry& player)
{
    for (const BufferedRPC& buffered : m_BufferedRPCs)
    {
        if (player.relayed)
        {
            if (!m_Peer->RemoteCallThroughProxy(buffered.name.c_str(), &buffered.stream, kKitHighPriority,
                                                kKitReliableOrdered, 0, m_ProxyAddress, NetPeer::GetTime(),
                                                player.address))
                LogError(0, "Couldn't send buffered RPCs to proxied client");
        }
        else if (!m_Peer->RemoteCall(buffered.name.c_str(), &buffered.stream, kKitHighPriority,
                                     kKitReliableOrdered, 0, player.address, false, NetPeer::GetTime()))
            LogError(0, "Couldn't send buffered RPCs to client");
    }
}

// Deletes the kept calls that match player, view and group together. Player -1 and the zero view
// ID are wildcards, and the mask has one bit per group.
void NetworkManager::RemoveRPCs(int playerID, const NetworkViewID& viewID, UInt32 groupMask)
{
    // A client asks its server instead of changing its own buffer. The field order has to match
    // what Message130 reads.
    if (m_PeerType == kClient)
    {
        BitStream out;
        out.Write(uint8_t(130));
        out.Write(int32_t(playerID));
        viewID.Write(out);
        out.Write(uint32_t(groupMask));
        if (m_Peer->Send(out, kKitHighPriority, kKitReliableOrdered, 0, m_ServerAddress, false))
            LogInfo(0, "Sent remove RPCs player command to server");
        else
            LogError(0, "Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto it = m_BufferedRPCs.begin(); it != m_BufferedRPCs.end();)
    {
        // With mask 5 (bits 0 and 2) groups 0 and 2 match and group 1 does not. Masking the group
        // again keeps the shift below 32.
        const bool match = ((groupMask >> (it->group & 31)) & 1) != 0 &&
                           (IsAnyView(viewID) || it->viewID == viewID) &&
                           (playerID == -1 || it->playerID == playerID);
        if (!match)
        {
            ++it;
            continue;
        }
        LogInfo(0, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(),
                it->viewID.ToString().c_str(), it->playerID, it->group);
        // erase returns the following element, so the iterator must not be advanced as well.
        it = m_BufferedRPCs.erase(it);
        removed++;
    }
    LogInfo(0, "%d RPC function were removed with RemoveRPC", removed);
}

// The server's side of a client's RemoveRPCs. Every field is read before anything is removed, so a
// truncated request changes nothing.
void NetworkManager::Message130(KitPacket& packet)
{
    const std::string senderText = packet.systemAddress.ToString();
    const int sender = GetPlayerIDFromAddress(packet.systemAddress);
    if (m_PeerType != kServer || sender == -1)
    {
        LogError(0, "Remove RPCs request from %s dropped: not a player of this server", senderText.c_str());
        return;
    }
    BitStream in(packet.data, packet.length);
    // Skips what precedes the body: the one-byte identifier, or 80 bits when the packet starts
    // with a timestamp.
    in.IgnoreBits(packet.data[0] == kKitTimestamp ? 80 : 8);
    int32_t playerID;
    NetworkViewID viewID;
    uint32_t mask;
    if (!in.Read(playerID) || !viewID.Read(in) || !in.Read(mask))
    {
        LogError(0, "Malformed remove RPCs request from %s dropped", senderText.c_str());
        return;
    }
    // A client removes only its own calls.
    if (playerID != -1 && playerID != sender)
    {
        LogError(0, "Remove RPCs request from %s dropped: player %d may not remove the calls of player %d",
                 senderText.c_str(), sender, int(playerID));
        return;
    }
    // Passes the sender, not the requested ID: -1 would match every player in RemoveRPCs, so a
    // request for -1 from player 3 removes the calls of player 3.
    RemoveRPCs(sender, viewID, mask);
}

// Offers the call to the object's scripts in component order and stops at the first that accepts
// it. A missing script, one that didn't load, or a method without the RPC attribute ends the
// search at once, even if a later script could take the call.
void NetworkManager::InvokeRPC(GameObject& go, const char* name, BitStream& stream, int sender,
                               const NetworkViewID& viewID, double timestamp, NetworkView* view)
{
    NetworkScriptCalls& calls = GetNetworkScriptCalls();
    const size_t start = stream.GetReadOffset();
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = sender;
    info.viewID = viewID;
    const int instanceID = view ? view->GetInstanceID() : go.GetInstanceID();
    for (int i = 0; i < go.GetComponentCount(); i++)
    {
        if (go.GetComponentClassIDAtIndex(i) != kScriptClassID)
            continue;
        Component* script = go.GetComponentPtrAtIndex(i);
        std::vector<int>& kinds = m_CallKinds;
        std::string& className = m_CallClassName;
        kinds.clear();
        className.clear();
        // With no lookup hook the script counts as missing, which gives the error below instead of
        // calling an empty hook.
        const int found = script && calls.lookup ? calls.lookup(*script, name, kinds, className)
                                                 : int(NetworkScriptCalls::kNoScript);
        if (found == NetworkScriptCalls::kNoScript)
        {
            LogError(instanceID, "RPC call failed because the observed object is not a script.");
            return;
        }
        if (found == NetworkScriptCalls::kNoAttribute)
        {
            LogError(
                instanceID,
                "RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need "
                "to add the RPC attribute in front of the function declaration",
                name, className.c_str());
            return;
        }
        if (found == NetworkScriptCalls::kNotLoaded)
        {
            LogError(instanceID,
                     "RPC call failed because the script couldn't be loaded. The function was '%s'.", name);
            return;
        }
        // A script that lacks the method is passed over without a message, since another on the
        // same object may have it.
        if (found != NetworkScriptCalls::kFound)
            continue;
        // An earlier script may have consumed bits before its decoding failed. If the first
        // declares an int and a float and the call holds one int, the second script still has to
        // read from that int.
        stream.SetReadOffset(start);
        if (UnpackAndInvokeRPC(*script, name, kinds, className, stream, info, m_CallArguments))
            return;
    }
    // Also reached when a script has the method but its arguments didn't decode or the invoke hook
    // returned false.
    LogError(instanceID,
             "RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
             go.GetName());
}

void NetworkManager::InstantiateCall(KitRemoteCallParameters* parameters)
{
    if (NetworkManager* manager = ManagerOf(parameters))
        manager->ReceiveInstantiate(*parameters);
}

void NetworkManager::DestroyCall(KitRemoteCallParameters* parameters)
{
    if (NetworkManager* manager = ManagerOf(parameters))
        manager->ReceiveDestroy(*parameters);
}

// One ID with another owner refuses the whole call. An empty list passes on a server, and a
// disconnected peer is not checked at all.
bool NetworkManager::MayActOnViewIDs(const SystemAddress& sender, const std::vector<NetworkViewID>& ids,
                                     const char* what)
{
    if (m_PeerType == kClient)
    {
        if (sender == m_ServerAddress)
            return true;
        LogError(0, "%s from %s dropped: it did not come from the server", what, sender.ToString().c_str());
        return false;
    }
    if (m_PeerType != kServer)
        return true;
    const int player = GetPlayerIDFromAddress(sender);
    for (const NetworkViewID& id : ids)
        if (player == -1 || m_Allocator.FindOwner(id) != player)
        {
            LogError(0, "%s from %s dropped: view ID %s is not owned by player %d", what,
                     sender.ToString().c_str(), id.ToString().c_str(), player);
            return false;
        }
    return true;
}

// Clones the prefab locally, gives its views the sent IDs, notifies its scripts and then relays
// the call. The layout is group, asset identifier, component index, placement, ID count, IDs.
void NetworkManager::ReceiveInstantiate(const KitRemoteCallParameters& parameters)
{
    const SystemAddress& sender = parameters.sender;
    BitStream in;
    in.WriteStreamBits(parameters.input, parameters.numberOfBitsOfData);
    int32_t group;
    NetworkGUID guid;
    uint8_t componentIndex;
    Vector3f position;
    Quaternionf rotation;
    int32_t count;
    // With no IDs read yet, this settles the client's case: the call has to come from the server.
    // The server's ownership check follows once the IDs are known.
    if (!MayActOnViewIDs(sender, {}, "Network.Instantiate"))
        return;
    if (!in.Read(group))
        return LogError(0, "Malformed Network.Instantiate from %s dropped", sender.ToString().c_str());
    if (!MayReceiveFromPlayer(sender, group & 31))
        return LogInfo(0, "Network.Instantiate was ignored since the group of the network view is disabled.");
    std::vector<NetworkViewID> ids;
    // The count is bounded by the unread bits, at two bits per ID, before it sizes the vector: 40
    // unread bits allow at most 20 IDs. The 64-bit product can't overflow.
    if (!ReadGUIDAndPlacement(in, guid, componentIndex, position, rotation) || !in.Read(count) || count < 0 ||
        uint64_t(count) * 2 > in.GetNumberOfUnreadBits())
        return LogError(0, "Malformed Network.Instantiate from %s dropped", sender.ToString().c_str());
    ids.resize(size_t(count));
    for (NetworkViewID& id : ids)
        if (!id.Read(in))
            return LogError(0, "Malformed Network.Instantiate from %s dropped", sender.ToString().c_str());
    if (m_PeerType == kServer && !MayActOnViewIDs(sender, ids, "Network.Instantiate"))
        return;

    auto asset = m_AssetToPrefab.find(guid);
    if (asset == m_AssetToPrefab.end())
        return LogError(
            0, "Network.Instantiate on the receiving client failed because the asset couldn't be found "
               "in the project");
    GameObject* prefab = asset->second.Get();
    if (prefab == nullptr)
        return LogError(0, "Network.Instantiate sent component but found asset is not a prefab.");
    Object* source = prefab;
    // Index 255 means the prefab object itself; another value picks one of its components and must
    // be in range.
    if (componentIndex != 255)
    {
        if (componentIndex >= prefab->GetComponentCount())
            return LogError(0, "Network.Instantiate component index is out of bounds.");
        source = prefab->GetComponentPtrAtIndex(componentIndex);
    }
    Object* clone = CloneObjectAt(source, position, rotation);
    // The clone is of the same sort as its source, so a component is traced to its game object;
    // views and scripts are then collected from there.
    GameObject* root = clone == nullptr ? nullptr
                       : clone->IsDerivedFrom(ClassID(GameObject))
                           ? static_cast<GameObject*>(clone)
                           : static_cast<Component*>(clone)->GetGameObjectPtr();
    if (root == nullptr)
        return LogError(0, "Network.Instantiate sent component but found asset is not a prefab.");
    std::vector<NetworkView*> views;
    std::vector<Component*> scripts;
    CollectViewsDepthFirst(*root, views, scripts);
    // Pairs views and IDs by position up to the shorter list. With three views and two IDs the
    // third view gets none; the mismatch is logged and the object stays.
    for (size_t i = 0; i < views.size() && i < ids.size(); i++)
        views[i]->SetViewID(ids[i]);
    if (views.size() != ids.size())
        LogError(0, "Network.Instantiate received non-matching number of view id's as contained in prefab");

    NetworkMessageInfo info;
    info.timestamp = CallTime(parameters);
    info.sender = GetPlayerIDFromAddress(sender);
    NetworkScriptCalls& calls = GetNetworkScriptCalls();
    for (Component* script : scripts)
    {
        std::vector<int> kinds;
        std::string className;
        const int found = script && calls.lookup
                              ? calls.lookup(*script, "OnNetworkInstantiate", kinds, className)
                              : int(NetworkScriptCalls::kNoScript);
        if (found == NetworkScriptCalls::kNoScript)
        {
            LogError(0, "Network instantiated object, %s, has a missing script component attached",
                     script && script->GetGameObjectPtr() ? script->GetGameObject().GetName()
                                                          : root->GetName());
            continue;
        }
        // Not having the method is normal here, so it is skipped quietly. A method without the RPC
        // attribute is not skipped, unlike in InvokeRPC.
        if (found == NetworkScriptCalls::kMissing || found == NetworkScriptCalls::kNotLoaded)
            continue;
        BitStream empty;
        std::vector<RPCArgument> arguments;
        // The empty stream lets through methods that take nothing or just the message info; any
        // other parameter fails to decode and the method is not called.
        if (DecodeRPCArguments(empty, kinds, info, arguments) && calls.invoke)
            calls.invoke(*script, "OnNetworkInstantiate", arguments);
    }
    BitStream whole;
    whole.WriteStreamBits(parameters.input, parameters.numberOfBitsOfData);
    // Mode 6 sends the call to the other players and buffers it for later ones. The early returns
    // above mean that an instantiate which failed here is not spread. The kept entry carries a
    // default view ID, not one of those in the call.
    RelayRPC("__RPCNetworkInstantiate", 6, NetworkViewID(), group & 31, parameters.remoteTimestamp, sender,
             whole);
}

void NetworkManager::ReceiveDestroy(const KitRemoteCallParameters& parameters)
{
    const SystemAddress& sender = parameters.sender;
    BitStream in;
    in.WriteStreamBits(parameters.input, parameters.numberOfBitsOfData);
    NetworkViewID viewID;
    if (!viewID.Read(in))
        return LogError(0, "Malformed Network.Destroy from %s dropped", sender.ToString().c_str());
    LogFull(0, "Network destroying view ID '%s'", viewID.ToString().c_str());
    if (!MayActOnViewIDs(sender, {viewID}, "Network.Destroy"))
        return;
    NetworkView* view = FindViewQuiet(viewID);
    if (view == nullptr)
        return LogError(0,
                        "Couldn't perform remote Network.Destroy because the network view '%s' could not be "
                        "located.",
                        viewID.ToString().c_str());
    // Read before the destruction, because the view goes with its game object and the group is
    // still needed for sending on.
    const int group = view->GetGroup();
    if (view->GetGameObjectPtr())
        DestroyObjectHighLevel(view->GetGameObjectPtr());
    // Passed on to the current players but not buffered.
    if (m_PeerType == kServer)
    {
        BitStream whole;
        whole.WriteStreamBits(parameters.input, parameters.numberOfBitsOfData);
        SendRPCToOthers("__RPCNetworkDestroy", whole, kKitHighPriority, sender, parameters.remoteTimestamp,
                        group);
    }
}
