/*
 * Runs an object's virtual transfer with different transfer kinds to describe its layout, write it
 * to bytes, read it back or find what it references. Copying is a write followed by a read through
 * a temporary buffer. Collecting is a recursion: the remap transfer hands references to RemapID,
 * which records an ID in an open-addressing table and then transfers the object behind it.
 */
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>

static const char* const kTransferUtilitySource = "Runtime/Serialize/TransferUtility";

void BuildTypeTree(Object& object, TypeTree& tree, TransferInstructionFlags flags)
{
    tree.Reset();
    const ClassInfo* info = Object::GetClassInfo(object.GetClassID());
    TypeTreeTransfer transfer(tree, flags, &object, info ? info->size : 0);
    object.VirtualTransfer(transfer);
}

void SerializeObjectToBuffer(Object& object, dynamic_array<UInt8>& buffer, TransferInstructionFlags flags)
{
    buffer.clear();
    buffer.shrink_to_fit();
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, flags);
    object.VirtualTransfer(transfer);
    // Taken before CompleteWriting, while buffer.size() is read after it, so the test compares the
    // bytes written with the finished buffer.
    const size_t position = transfer.GetCachedWriter().GetPosition();
    if (!transfer.CompleteWriting() || position != buffer.size())
        LogMessage("Error while writing serialized data.", 0, kTransferUtilitySource, __LINE__,
                   kLogModeError);
}

void DeserializeObjectFromBuffer(Object& object, const dynamic_array<UInt8>& buffer,
                                 TransferInstructionFlags flags)
{
    MemoryCacheReader source(buffer);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, buffer.size(), flags);
    object.VirtualTransfer(transfer);
    const size_t requested = transfer.GetCachedReader().GetRequestedEnd();
    // The overrun is detected after the transfer, so the object has already been changed when the
    // message is logged.
    if (std::max(transfer.End(), requested) > buffer.size())
        LogMessage("Error while reading serialized data.", 0, kTransferUtilitySource, __LINE__,
                   kLogModeError);
}

void CopyObjectData(Object& source, Object& destination)
{
    dynamic_array<UInt8> buffer(kMemSerializationTemp);
    SerializeObjectToBuffer(source, buffer, 0);
    // Cleared before its data is read again, not after: clearing afterwards would drop what was copied.
    destination.ClearObjectData();
    DeserializeObjectFromBuffer(destination, buffer, 0);
    destination.FinishLoading(kInstantiateOrCreateFromCode);
}

IDCollectorFunctor::IDCollectorFunctor() : m_Slots(1024, 0) {}

// Returns true just when the ID is new. An ID of 0 marks an empty slot, so it is never stored and
// gives false.
bool IDCollectorFunctor::Insert(SInt32 instanceID)
{
    // Keeps the table at most half full, so the probe below always meets an empty slot. With 1024
    // slots, the call made at 512 IDs doubles it to 2048; the nested inserts then stay below the
    // limit.
    if ((m_Count + 1) * 2 > m_Slots.size())
    {
        std::vector<SInt32> old(m_Slots.size() * 2, 0);
        old.swap(m_Slots);
        m_Count = 0;
        for (SInt32 id : old)
            if (id != 0)
                Insert(id);
    }
    // Masking works as a modulo because the size starts at 1024 and only doubles, so it stays a
    // power of two.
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

SInt32 IDCollectorFunctor::RemapID(SInt32 instanceID, TransferMetaFlags metaFlags)
{
    if ((metaFlags & kStrongPPtrMask) == 0 || instanceID == 0)
        return instanceID;
    Object* object = PPtrBase::Dereference(instanceID);
    // The ID is inserted before the object is walked; this ends cycles and keeps shared objects
    // from being walked twice. An ID without an object is not collected.
    if (object != nullptr && Insert(instanceID))
    {
        ReferenceRemapTransfer transfer(this, false, 0);
        object->VirtualTransfer(transfer);
    }
    return instanceID;
}

void IDCollectorFunctor::Add(Object& object)
{
    RemapID(object.GetInstanceID(), kStrongPPtrMask);
}

std::vector<SInt32> IDCollectorFunctor::SortedIDs() const
{
    std::vector<SInt32> ids;
    ids.reserve(m_Count);
    for (SInt32 id : m_Slots)
        if (id != 0)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void CollectReferencedObjects(Object& object, std::set<SInt32>& ids)
{
    IDCollectorFunctor functor;
    // Seeded IDs make RemapID stop at them, so if the object's own ID is already in the set,
    // nothing is added.
    for (SInt32 id : ids)
        functor.Insert(id);
    functor.Add(object);
    for (SInt32 id : functor.SortedIDs())
        ids.insert(ids.end(), id);
}
