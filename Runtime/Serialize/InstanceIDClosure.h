#pragma once

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferFlags.h"
#include <vector>

class Object;

// Collects, depth-first, every object reachable through strong references, as CollectReferencedObjects does,
// into a flat set of instance IDs (no node per ID); SortedIDs gives them in ascending order.
class InstanceIDClosure : public GenerateIDFunctor
{
public:
    InstanceIDClosure();
    SInt32 RemapID(SInt32 instanceID, TransferMetaFlags metaFlags) override;
    void Add(Object& object);
    std::vector<SInt32> SortedIDs() const;
    size_t size() const { return m_Count; }

private:
    bool Insert(SInt32 instanceID);
    std::vector<SInt32> m_Slots; // 0: empty
    size_t m_Count = 0;
};
