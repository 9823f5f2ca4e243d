/*
 * Ties a game object to a network ID and to the one component whose state is synchronized. Beyond
 * the base class, only the mode, the observed component and the view ID are serialized; owner,
 * group, scope, baselines and initial-state bits live in memory. Scope and initial-state flags are
 * both indexed by a player's scope index and grow on demand. The manager reaches views through two
 * embedded list nodes.
 */
#pragma once

#include "Platform/NetKit/BitStream.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class NetworkView;
typedef ListNode<NetworkView> NetworkViewNode;

// What a script serializer and a remote call see of a message.
struct NetworkMessageInfo
{
    // PackState leaves this and sender at -1 and fills in only viewID.
    double timestamp = -1.0;
    int sender = -1;
    NetworkViewID viewID;
};

// A game object's network identity; synchronizes the state of one observed component between peers.
class NetworkView : public Behaviour
{
    REGISTER_DERIVED_CLASS(NetworkView, Behaviour)
    DECLARE_OBJECT_SERIALIZE(NetworkView)

public:
    // These numbers are serialized through m_StateSynchronization, so renumbering them would
    // change what stored data means.
    enum
    {
        kStateOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2
    };

    NetworkView(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& viewID);
    void SetScope(unsigned scopeIndex, bool in);
    bool IsInScope(unsigned scopeIndex);
    void SendState(const SystemAddress& target, bool broadcast);
    // The kit's handler of every script method registered as a remote call.
    static void HandleRPC(struct KitRemoteCallParameters* parameters);
    void ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int identifier);

    // Packs the header of 127/128 and the observed state; answers the serializer's changed flag.
    bool PackState(BitStream& stream, int identifier, std::vector<uint8_t>* recorded, const uint8_t* previous,
                   size_t previousSize);

    int GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int mode) { m_StateSynchronization = mode; }
    Component* GetObserved() const { return m_Observed; }
    void SetObserved(Component* observed) { m_Observed = observed; }
    const SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    void SetOwnerAddress(const SystemAddress& address) { m_OwnerAddress = address; }
    int GetGroup() const { return m_Group; }
    // The mask keeps groups within 0 to 31, so 33 becomes 1.
    void SetGroup(int group) { m_Group = group & 31; }
    std::vector<bool>& GetInitialStateSent() { return m_InitialStateSent; }
    std::vector<bool>& GetScope() { return m_Scope; }
    bool GetInitialStateReceived() const { return m_InitialStateReceived; }
    // Forgets the initial-state bits and the owner (a disconnect).
    void ClearConnectionState();

    NetworkViewNode& GetListNode() { return m_ListNode; }
    NetworkViewNode& GetAllNode() { return m_AllNode; }

protected:
    ~NetworkView() override;

private:
    int m_StateSynchronization = kReliableDeltaCompressed;
    PPtr<Component> m_Observed;
    NetworkViewID m_ViewID;

    SystemAddress m_OwnerAddress = SystemAddress::Zero();
    int m_Group = 0;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    // Bytes recorded by StatePacker, used in delta mode as the previous state of the next update.
    // One copy serves all recipients.
    std::vector<uint8_t> m_LastSent;
    // The receiving counterpart of m_LastSent, emptied by each initial state.
    std::vector<uint8_t> m_LastReceived;
    // Set by a 128 message; until then delta updates are refused.
    bool m_InitialStateReceived = false;
    // Stands in the synchronized or the unsynchronized list, chosen by the mode when AddToManager
    // runs.
    NetworkViewNode m_ListNode;
    NetworkViewNode m_AllNode;
};

template <class TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_StateSynchronization);
    TRANSFER(m_Observed);
    transfer.Transfer(m_ViewID, "m_ViewID", 16);
}

void RegisterClass_NetworkView();
