#pragma once

#include "Runtime/Serialize/NodePoolAllocator.h"
#include "Runtime/Serialize/SerializationTypes.h"
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

// An object of a serialized file: the file's index and the object's local ID in it.
struct SerializedObjectIdentifier
{
    SInt32 serializedFileIndex = -1;
    SInt32 localIdentifierInFile = 0;

    bool operator<(const SerializedObjectIdentifier& o) const
    {
        return serializedFileIndex != o.serializedFileIndex ? serializedFileIndex < o.serializedFileIndex
                                                            : localIdentifierInFile < o.localIdentifierInFile;
    }
    bool operator==(const SerializedObjectIdentifier& o) const
    {
        return serializedFileIndex == o.serializedFileIndex &&
               localIdentifierInFile == o.localIdentifierInFile;
    }
};

// The identity of file objects: (file index, local ID) to instance ID and back. File objects get
// positive even instance IDs 2, 4, 6 ...
class Remapper
{
public:
    Remapper();
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // Reserves an ID for a new pair; 0 for file index -1, and 0 (logged) when the IDs are used up.
    SInt32 InstanceIDForSerializedIdentifier(int fileIndex, SInt32 localID);
    // False, with (-1, 0), when the ID belongs to no file.
    bool SerializedIdentifierForInstanceID(SInt32 instanceID, SerializedObjectIdentifier& identifier) const;
    bool IsMapped(SInt32 instanceID) const;
    void RemoveInstanceID(SInt32 instanceID);
    void RemoveCompleteFile(int fileIndex, std::vector<SInt32>& removedInstanceIDs);
    void CollectLoadedObjectIDsOfFile(int fileIndex, std::set<SInt32>& instanceIDs) const;

    // IDs base + 2 x local ID for the file while the range is active (not recorded in the maps).
    // False when the range does not fit in the positive IDs.
    bool SetPreallocatedRange(int fileIndex, SInt32 highestLocalID, SInt32& base);
    void ClearPreallocatedRange();
    bool IsInPreallocatedRange(SInt32 instanceID) const;

    SInt32 GetHighestMappedInstanceID() const { return m_HighestMappedInstanceID; }
    void SetHighestMappedInstanceID(SInt32 highest) { m_HighestMappedInstanceID = highest; }
    size_t GetMappedCount() const { return m_InstanceIDToIdentifier.size(); }

private:
    typedef std::pair<const SerializedObjectIdentifier, SInt32> IdentifierEntry;
    typedef std::pair<const SInt32, SerializedObjectIdentifier> InstanceEntry;

    ContainerNodePool m_IdentifierPool;
    ContainerNodePool m_InstancePool;
    struct IdentifierHash
    {
        size_t operator()(const SerializedObjectIdentifier& id) const
        {
            return std::hash<uint64_t>()((uint64_t(UInt32(id.serializedFileIndex)) << 32) |
                                         UInt32(id.localIdentifierInFile));
        }
    };
    // Both maps are looked up for every reference and every load: hashed.
    std::unordered_map<SerializedObjectIdentifier, SInt32, IdentifierHash,
                       std::equal_to<SerializedObjectIdentifier>, NodePoolAllocator<IdentifierEntry>>
        m_IdentifierToInstanceID;
    std::unordered_map<SInt32, SerializedObjectIdentifier, std::hash<SInt32>, std::equal_to<SInt32>,
                       NodePoolAllocator<InstanceEntry>>
        m_InstanceIDToIdentifier;
    SInt32 m_HighestMappedInstanceID;
    SInt32 m_PreallocatedBase;
    SInt32 m_PreallocatedEnd;
    int m_PreallocatedFileIndex;
};
