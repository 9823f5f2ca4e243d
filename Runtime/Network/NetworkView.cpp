/*
 * Gives a game object a network identity and carries the state of its observed component between
 * peers. FinishLoading lists the view with the manager and settles its scene ID. SendState picks
 * the recipients, has PackState build one message per kind, 127 for updates and 128 for initial
 * states, and sends it directly or through the proxy. ReceiveState decodes either kind into the
 * observed component. In delta mode m_LastSent and m_LastReceived are the baselines of the two
 * ends, so a 128 has to reach a peer before a 127 can be decoded there.
 */
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(NetworkView)
IMPLEMENT_OBJECT_SERIALIZE(NetworkView)

NetworkView::NetworkView(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ListNode(this), m_AllNode(this)
{
}

NetworkView::~NetworkView()
{
    // Both nodes are embedded in this object, so they have to leave their lists before its memory
    // goes, or the lists would lead into a dead view.
    m_ListNode.RemoveFromList();
    m_AllNode.RemoveFromList();
}

void NetworkView::Reset()
{
    Super::Reset();
    // A component that is already chosen is kept; only an empty slot falls back to the object's
    // Transform.
    if (m_Observed.Get() == nullptr && GetGameObjectPtr() != nullptr)
        m_Observed = GetGameObject().QueryComponent<Transform>();
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    if (m_StateSynchronization != kStateOff)
        manager->AddSynchronizedView(m_ListNode);
    else
        manager->AddUnsynchronizedView(m_ListNode);
}

void NetworkView::RemoveFromManager()
{
    // This leaves m_AllNode alone: taking a view out here does not take it out of the all-views
    // list.
    m_ListNode.RemoveFromList();
}

void NetworkView::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // The view joins before the ID checks below, which is why the duplicate search has to allow
    // for finding this view itself.
    manager->AddToAllViews(m_AllNode);
    // Scene IDs are handed out or repaired only for active objects while the game is not running;
    // a running game keeps the stored number.
    if (GetGameObjectPtr() && GetGameObject().IsActive() && !IsGameRunning())
    {
        // Scene-ID check.
        if (m_ViewID.IsUnassigned())
        {
            if (manager->GetDebugLevel() > 0)
                LogMessage("Allocating scene view ID to new object", 0, "Runtime/Network/NetworkView.cpp", 0,
                           kLogModeLog, GetInstanceID());
            m_ViewID = manager->NextSceneViewID();
        }
        else
        {
            // A usable ID has the scene type, is not 0 and belongs to no other view. If a copied
            // object still carries 7 and another listed view has 7, the copy gets a fresh number.
            bool invalid = !m_ViewID.IsSceneID() || m_ViewID.m_ID == 0;
            if (!invalid)
            {
                NetworkView* other = manager->FindViewQuiet(m_ViewID);
                invalid = other != nullptr && other != this;
            }
            if (invalid)
            {
                LogMessage(FormatString("Fixing invalid scene view ID %s", m_ViewID.ToString().c_str()), 0,
                           "Runtime/Network/NetworkView.cpp", 0, kLogModeLog, GetInstanceID());
                m_ViewID = manager->NextSceneViewID();
            }
        }
    }
    // The level prefix is not part of the serialized ID, so it is stamped on after loading;
    // allocated IDs are left without one.
    if ((mode & 1) && m_ViewID.IsSceneID())
        m_ViewID.m_LevelPrefix = UInt32(manager->GetLevelPrefix());
}

void NetworkView::SetViewID(const NetworkViewID& viewID)
{
    NetworkManager& manager = GetNetworkManager();
    manager.LogFull(GetInstanceID(), "Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                    m_ViewID.ToString().c_str(), viewID.ToString().c_str());
    // The owner follows from the ID alone. This peer's own IDs get its internal address; for
    // others only a server turns the player number into an address, and a client stores the zero
    // address.
    const int owner = manager.GetViewIDAllocator().FindOwner(viewID);
    if (owner == manager.GetPlayerID())
        m_OwnerAddress = manager.GetPeer()->GetInternalID();
    else if (manager.GetPeerType() == NetworkManager::kServer)
        m_OwnerAddress = manager.GetAddressFromPlayerID(owner);
    else
        m_OwnerAddress = SystemAddress::Zero();
    // Slots added here start in scope, while existing ones within the count keep the value
    // SetScope gave them.
    m_Scope.resize(manager.GetScopeIndexCount(), true);
    m_ViewID = viewID;
}

void NetworkView::SetScope(unsigned scopeIndex, bool in)
{
    NetworkManager& manager = GetNetworkManager();
    const char* state = in ? "in" : "out of";
    if (scopeIndex < m_Scope.size())
    {
        m_Scope[scopeIndex] = in;
        manager.LogInfo(GetInstanceID(), "Scope index %d is now %s scope for %s", int(scopeIndex), state,
                        m_ViewID.ToString().c_str());
        return;
    }
    // Growing here fills skipped slots with false: with two slots, setting index 5 leaves 2, 3 and
    // 4 out of scope. IsInScope grows with true instead.
    m_Scope.resize(scopeIndex + 1, false);
    m_Scope[scopeIndex] = in;
    manager.LogInfo(GetInstanceID(), "New scope index %d is now %s scope for %s", int(scopeIndex), state,
                    m_ViewID.ToString().c_str());
}

// An index not seen before counts as in scope, and asking about it stores that answer, so this
// query can change m_Scope.
bool NetworkView::IsInScope(unsigned scopeIndex)
{
    if (scopeIndex >= m_Scope.size())
    {
        m_Scope.resize(scopeIndex + 1, true);
        return true;
    }
    return m_Scope[scopeIndex];
}

void NetworkView::ClearConnectionState()
{
    // With the bits gone, the next SendState treats each recipient as new and sends it a full 128
    // message instead of an update.
    m_InitialStateSent.clear();
    m_OwnerAddress = SystemAddress::Zero();
}

// Rebuilds the stream from the start: 133 on a client that uses the proxy, the timestamp marker
// and time, the identifier, the view ID, then the observed values. A false result can mean an
// unchanged state as well as nothing to serialize, and the header is already in the stream by
// then.
bool NetworkView::PackState(BitStream& stream, int identifier, std::vector<uint8_t>* recorded,
                            const uint8_t* previous, size_t previousSize)
{
    NetworkManager& manager = GetNetworkManager();
    stream.Reset();
    if (manager.GetPeerType() == NetworkManager::kClient && manager.GetUseProxy())
        stream.Write(uint8_t(133));
    stream.Write(uint8_t(kKitTimestamp));
    stream.Write(uint64_t(NetPeer::GetTime()));
    stream.Write(uint8_t(identifier));
    m_ViewID.Write(stream);
    Component* observed = m_Observed.Get();
    const ObservedKind kind = GetObservedKind(observed);
    if (kind == kObservedUnsupported)
    {
        manager.LogError(
            GetInstanceID(),
            "Network View synchronization of  %s is not supported. Pack the state manually from a "
            "script.",
            observed->GetClassName().c_str());
        return false;
    }
    if (kind == kObservedNone)
        return false;
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    // Without a recording the packer writes values in full and ignores previous, so any value
    // written counts as a change.
    if (recorded == nullptr)
    {
        StatePacker plain(stream, false);
        return SerializeObservedState(kind, *observed, plain, info);
    }
    StatePacker packer(stream, recorded, previous, previousSize, false);
    return SerializeObservedState(kind, *observed, packer, info);
}

void NetworkView::SendState(const SystemAddress& target, bool broadcast)
{
    NetworkManager& manager = GetNetworkManager();
    const bool server = manager.GetPeerType() == NetworkManager::kServer;
    std::vector<const NetworkPlayerEntry*> update, initial;
    for (const NetworkPlayerEntry& entry : manager.GetPlayers())
    {
        // With broadcast the target is the one address left out; without it the target is the only
        // recipient.
        if (broadcast ? entry.address == target : entry.address != target)
            continue;
        if (server && !manager.MaySendToPlayer(entry.address, m_Group))
            continue;
        if (!IsInScope(unsigned(entry.scopeIndex)))
            continue;
        const size_t index = size_t(entry.scopeIndex);
        if (index < m_InitialStateSent.size() && m_InitialStateSent[index])
            update.push_back(&entry);
        else
        {
            const bool existed = index < m_InitialStateSent.size();
            // The bit is set as the player is queued, so later calls send it updates. With bits
            // for indices 0 and 1 and a new player at 3, the vector grows to 4 and index 2 stays
            // unset.
            if (!existed)
                m_InitialStateSent.resize(index + 1, false);
            m_InitialStateSent[index] = true;
            if (existed)
                manager.LogInfo(GetInstanceID(), "Initial state being sent to index %d", entry.scopeIndex);
            initial.push_back(&entry);
        }
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    NetPeer& peer = *manager.GetPeer();
    BitStream stream;
    // Sends whatever stream holds at the moment of the call, so PackState has to run first. For a
    // relayed player the packed bytes go to the proxy, wrapped behind 134 and the player's own
    // address.
    auto sendTo = [&](const NetworkPlayerEntry& entry, int reliability, const char* failed,
                      const char* relayFailed, const char* relayLog)
    {
        if (entry.relayed)
        {
            manager.LogFull(GetInstanceID(), relayLog, entry.address.ToString().c_str());
            BitStream relayed;
            relayed.Write(uint8_t(134));
            relayed.Write(entry.address);
            relayed.WriteBytes(stream.GetData(), stream.GetNumberOfBytesUsed());
            if (!peer.Send(relayed, kKitHighPriority, reliability, 0, manager.GetProxyAddress(), false))
                manager.LogError(GetInstanceID(), "%s", relayFailed);
        }
        else if (!peer.Send(stream, kKitHighPriority, reliability, 0, entry.address, false))
            manager.LogError(GetInstanceID(), "%s", failed);
    };
    // Updates go out before initial states because both replace m_LastSent. The other way round,
    // an update would be a delta against a state its recipients had not received.
    if (!update.empty())
    {
        std::vector<uint8_t> recorded;
        const bool changed =
            PackState(stream, 127, delta ? &recorded : nullptr, m_LastSent.data(), m_LastSent.size());
        // An unchanged state sends nothing and leaves m_LastSent as the baseline for the next
        // comparison.
        if (changed)
        {
            // Each delta builds on the one before it, so a lost or reordered one would spoil later
            // values. Unreliable mode sends full values, which the next update simply replaces.
            const int reliability =
                m_StateSynchronization == kUnreliable ? kKitUnreliableSequenced : kKitReliableOrdered;
            for (const NetworkPlayerEntry* entry : update)
                sendTo(*entry, reliability, "Failed to send state update",
                       "Failed to send relayed state update",
                       "Sending state update relay message through proxy, destination is %s");
            manager.LogFull(GetInstanceID(), "Sending generic state update, broadcast %s, view ID '%s'\n",
                            broadcast ? "on" : "", m_ViewID.ToString().c_str());
            if (delta)
                m_LastSent.swap(recorded);
        }
    }
    if (!initial.empty())
    {
        std::vector<uint8_t> recorded;
        // With no previous bytes the delta runs against zeros, matching the receiver, which
        // empties m_LastReceived on 128. This message goes out reliably in unreliable mode too.
        PackState(stream, 128, delta ? &recorded : nullptr, nullptr, 0);
        for (const NetworkPlayerEntry* entry : initial)
            sendTo(*entry, kKitReliableOrdered, "Failed to send initial update",
                   "Failed to send relayed initial update",
                   "Sending initial state relay message through proxy, destination is %s");
        manager.LogFull(GetInstanceID(), "Sending generic initial state update, broadcast %s, view ID '%s'\n",
                        broadcast ? "on" : "", m_ViewID.ToString().c_str());
        if (delta)
            m_LastSent.swap(recorded);
    }
}

void NetworkView::ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int identifier)
{
    NetworkManager& manager = GetNetworkManager();
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    if (identifier == 128)
    {
        m_InitialStateReceived = true;
        m_LastReceived.clear();
    }
    else if (delta && !m_InitialStateReceived)
    {
        // Without a baseline a delta would be decoded against zeros and give wrong values. Other
        // modes carry full values and need no initial state.
        manager.LogError(
            GetInstanceID(),
            "Received state update for view ID %s but no initial state has ever been sent. Ignoring "
            "message.\n",
            m_ViewID.ToString().c_str());
        return;
    }
    Component* observed = m_Observed.Get();
    const ObservedKind kind = GetObservedKind(observed);
    if (kind == kObservedNone)
    {
        LogMessage(
            "Receiving state for an object whose network view exists but the observed object no longer "
            "exists",
            0, "Runtime/Network/NetworkView.cpp", 0, kLogModeLog, GetInstanceID());
        return;
    }
    if (kind == kObservedUnsupported)
    {
        manager.LogError(GetInstanceID(),
                         "Network View synchronization error. Received packet but the observed "
                         "class is not supported as a synchronization type");
        return;
    }
    std::vector<uint8_t> recorded;
    bool ok;
    // Both peers need the same mode: delta messages carry flag bits that plain ones lack, so the
    // reader has to mirror the sender's packer.
    if (delta)
    {
        StatePacker packer(stream, &recorded, m_LastReceived.data(), m_LastReceived.size(), true);
        SerializeObservedState(kind, *observed, packer, info);
        ok = packer.IsOk();
    }
    else
    {
        StatePacker packer(stream, true);
        SerializeObservedState(kind, *observed, packer, info);
        ok = packer.IsOk();
    }
    // After a failed read the recorded bytes are dropped, so a partly read state does not become
    // the baseline.
    if (!ok)
    {
        manager.LogError(GetInstanceID(), "Received a state update for view ID %s that could not be read",
                         m_ViewID.ToString().c_str());
        return;
    }
    manager.LogFull(GetInstanceID(), "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    if (delta)
        m_LastReceived.swap(recorded);
}
