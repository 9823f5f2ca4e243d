/*
 * Assigns instance IDs to objects of serialized files and translates in both directions. Ordinary
 * IDs come from a counter that advances by 2, and each new pair is entered in both hash maps,
 * which must change together. While a pre-allocated range is active for one file, its IDs are
 * computed from local IDs, and both translations try this arithmetic before the maps.
 * SetPreallocatedRange moves the counter to the end of the range, so that IDs counted from there
 * lie above it.
 */
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/LogAssert.h"
#include <climits>

static const char* const kRemapperSource = "Runtime/Serialize/Remapper";

// The maps' allocators point at the pools, so the pools must be constructed first and destroyed
// last; the declaration order of the members provides this.
Remapper::Remapper()
    : m_IdentifierPool("Remapper pool", 16384, kMemPoolAlloc),
      m_InstancePool("Remapper pool", 16384, kMemPoolAlloc),
      m_IdentifierToInstanceID(NodePoolAllocator<IdentifierEntry>(&m_IdentifierPool)),
      m_InstanceIDToIdentifier(NodePoolAllocator<InstanceEntry>(&m_InstancePool)),
      m_HighestMappedInstanceID(0), m_PreallocatedBase(0), m_PreallocatedEnd(0), m_PreallocatedFileIndex(-1)
{
}

// With base 102 and end 122, local ID 3 gives 108, while local ID 11 would give 124, past the end,
// and goes through the maps.
SInt32 Remapper::InstanceIDForSerializedIdentifier(int fileIndex, SInt32 localID)
{
    if (fileIndex == -1)
        return 0;
    // Inside the pre-allocated block; local IDs outside it get ordinary IDs.
    if (fileIndex == m_PreallocatedFileIndex && localID >= 0 &&
        int64_t(m_PreallocatedBase) + 2 * int64_t(localID) <= int64_t(m_PreallocatedEnd))
        return m_PreallocatedBase + 2 * localID;

    SerializedObjectIdentifier identifier{fileIndex, localID};
    auto found = m_IdentifierToInstanceID.find(identifier);
    if (found != m_IdentifierToInstanceID.end())
        return found->second;
    // Tested before the addition, because signed overflow is undefined; INT_MAX - 2 is the last
    // value that can still advance.
    if (m_HighestMappedInstanceID > INT_MAX - 2)
    {
        LogMessage("No instance IDs are left for objects of serialized files", 0, kRemapperSource, __LINE__,
                   kLogModeError);
        return 0;
    }
    m_HighestMappedInstanceID += 2;
    m_IdentifierToInstanceID.emplace(identifier, m_HighestMappedInstanceID);
    m_InstanceIDToIdentifier.emplace(m_HighestMappedInstanceID, identifier);
    return m_HighestMappedInstanceID;
}

bool Remapper::IsInPreallocatedRange(SInt32 instanceID) const
{
    return m_PreallocatedFileIndex != -1 && instanceID >= m_PreallocatedBase &&
           instanceID <= m_PreallocatedEnd;
}

bool Remapper::SerializedIdentifierForInstanceID(SInt32 instanceID,
                                                 SerializedObjectIdentifier& identifier) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        identifier.serializedFileIndex = m_PreallocatedFileIndex;
        // Inverse of base + 2 x local ID: with base 102, ID 108 gives 6 / 2 = 3.
        identifier.localIdentifierInFile = (instanceID - m_PreallocatedBase) / 2;
        return true;
    }
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
    {
        identifier = SerializedObjectIdentifier();
        return false;
    }
    identifier = found->second;
    return true;
}

bool Remapper::IsMapped(SInt32 instanceID) const
{
    // An ID in the active pre-allocated range counts as mapped without needing a map entry.
    SerializedObjectIdentifier identifier;
    return SerializedIdentifierForInstanceID(instanceID, identifier);
}

void Remapper::RemoveInstanceID(SInt32 instanceID)
{
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
        return;
    // The key passed here lives in the entry erased next, so this order must stay.
    m_IdentifierToInstanceID.erase(found->second);
    m_InstanceIDToIdentifier.erase(found);
}

void Remapper::RemoveCompleteFile(int fileIndex, std::vector<SInt32>& removedInstanceIDs)
{
    for (auto i = m_InstanceIDToIdentifier.begin(); i != m_InstanceIDToIdentifier.end();)
    {
        if (i->second.serializedFileIndex != fileIndex)
        {
            ++i;
            continue;
        }
        auto found = m_IdentifierToInstanceID.find(i->second);
        if (found == m_IdentifierToInstanceID.end() || found->first.serializedFileIndex != fileIndex)
            LogMessage("i->first.serializedFileIndex != serializedFileIndex", 0, kRemapperSource, __LINE__,
                       kLogModeError);
        else
            m_IdentifierToInstanceID.erase(found);
        removedInstanceIDs.push_back(i->first);
        // Erasing invalidates i, so the loop continues from the returned iterator and its header
        // has no increment.
        i = m_InstanceIDToIdentifier.erase(i);
    }
}

void Remapper::CollectLoadedObjectIDsOfFile(int fileIndex, std::set<SInt32>& instanceIDs) const
{
    // Only map entries are visited, so IDs that exist solely through the pre-allocated range are
    // not reported.
    for (const auto& entry : m_InstanceIDToIdentifier)
        if (entry.second.serializedFileIndex == fileIndex &&
            Object::IDToPointerLocked(entry.first) != nullptr)
            instanceIDs.insert(entry.first);
}

bool Remapper::SetPreallocatedRange(int fileIndex, SInt32 highestLocalID, SInt32& base)
{
    if (highestLocalID < 0)
        highestLocalID = 0;
    // With the counter at 100 and a highest local ID of 10, the end is 100 + 2 + 20 = 122 and the
    // base 102. The sum needs 64 bits because doubling a large local ID overflows 32.
    const int64_t end = int64_t(m_HighestMappedInstanceID) + 2 + 2 * int64_t(highestLocalID);
    if (end > INT_MAX - 1)
    {
        LogMessage("No instance IDs are left for objects of serialized files", 0, kRemapperSource, __LINE__,
                   kLogModeError);
        // Neither base nor the previously active range has been changed at this point.
        return false;
    }
    base = m_HighestMappedInstanceID + 2;
    m_HighestMappedInstanceID = SInt32(end);
    m_PreallocatedBase = base;
    m_PreallocatedEnd = SInt32(end);
    m_PreallocatedFileIndex = fileIndex;
    return true;
}

void Remapper::ClearPreallocatedRange()
{
    // The counter is not moved back, so the IDs of the cleared block are not counted out again.
    m_PreallocatedBase = 0;
    m_PreallocatedEnd = 0;
    m_PreallocatedFileIndex = -1;
}
