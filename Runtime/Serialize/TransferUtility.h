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

// Collects, depth-first, every object reachable through strong references (meta flag 0x40).
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<SInt32>& ids) : m_IDs(ids) {}
    SInt32 RemapID(SInt32 instanceID, TransferMetaFlags metaFlags) override;

private:
    std::set<SInt32>& m_IDs;
};

// Adds the object's own ID and everything it reaches through strong references.
void CollectReferencedObjects(Object& object, std::set<SInt32>& ids);
