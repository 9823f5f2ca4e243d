/*
 * Walks strong references depth-first by running each newly found object's transfer with the
 * closure itself as the ID functor, so that RemapID recurses, and keeps the visited IDs in an
 * open-addressed hash table.
 */
#include "Runtime/Serialize/InstanceIDClosure.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <algorithm>

InstanceIDClosure::InstanceIDClosure() : m_Slots(1024, 0) {}

bool InstanceIDClosure::Insert(SInt32 instanceID)
{
    // The table stays at most half full, so a probe always meets an empty slot: with 1024 slots,
    // 512 IDs fit and the next call doubles the table.
    if ((m_Count + 1) * 2 > m_Slots.size())
    {
        std::vector<SInt32> old(m_Slots.size() * 2, 0);
        old.swap(m_Slots);
        m_Count = 0;
        for (SInt32 id : old)
            if (id != 0)
                Insert(id);
    }
    const size_t mask = m_Slots.size() - 1;
    for (size_t slot = (UInt32(instanceID) * 2654435761u) & mask;; slot = (slot + 1) & mask)
    {
        if (m_Slots[slot] == instanceID)
            return false;
        if (m_Slots[slot] == 0)
        {
            m_Slots[slot] = instanceID;
            ++m_Count;
            return true;
        }
    }
}

SInt32 InstanceIDClosure::RemapID(SInt32 instanceID, TransferMetaFlags metaFlags)
{
    if ((metaFlags & kStrongPPtrMask) == 0 || instanceID == 0)
        return instanceID;
    Object* object = PPtrBase::Dereference(instanceID);
    // Recording the ID before its transfer ends cycles: in A to B to A, the second A is refused.
    if (object != nullptr && Insert(instanceID))
    {
        ReferenceRemapTransfer transfer(this, false, 0);
        object->VirtualTransfer(transfer);
    }
    return instanceID;
}

void InstanceIDClosure::Add(Object& object)
{
    RemapID(object.GetInstanceID(), kStrongPPtrMask);
}

std::vector<SInt32> InstanceIDClosure::SortedIDs() const
{
    std::vector<SInt32> ids;
    ids.reserve(m_Count);
    for (SInt32 id : m_Slots)
        if (id != 0)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}
