#pragma once

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <set>
#include <vector>

class Object;
class TypeTree;

// Fills tree with the object's serialized layout; byte offsets are relative to the object.
void BuildTypeTree(Object& object, TypeTree& tree, TransferInstructionFlags flags);

// The object's stream form in a byte array, and back.
void SerializeObjectToBuffer(Object& object, dynamic_array<UInt8>& buffer, TransferInstructionFlags flags);
void DeserializeObjectFromBuffer(Object& object, const dynamic_array<UInt8>& buffer,
                                 TransferInstructionFlags flags);
// Copies the serialized fields of source into destination, then finishes it with mode 4.
void CopyObjectData(Object& source, Object& destination);

// Collects, depth-first, every object reachable through strong references (meta flag 0x40), into a flat set
// of instance IDs (no node per ID); SortedIDs gives them in ascending order.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    IDCollectorFunctor();
    SInt32 RemapID(SInt32 instanceID, TransferMetaFlags metaFlags) override;
    // The object's own ID and everything it reaches.
    void Add(Object& object);
    // An ID counted as collected already: what it reaches is not walked for it.
    bool Insert(SInt32 instanceID);
    std::vector<SInt32> SortedIDs() const;
    size_t size() const { return m_Count; }

private:
    std::vector<SInt32> m_Slots; // 0: empty
    size_t m_Count = 0;
};

// Adds the object's own ID and everything it reaches through strong references; what the set holds already is
// not walked again.
void CollectReferencedObjects(Object& object, std::set<SInt32>& ids);
