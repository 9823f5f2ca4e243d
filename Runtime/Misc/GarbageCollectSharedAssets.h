#pragma once

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include <vector>

class Object;

// Marks what is reachable from a set of objects by walking their references with the remap transfer,
// iteratively (an explicit stack).
class GarbageCollector : public GenerateIDFunctor
{
public:
    SInt32 RemapID(SInt32 instanceID, TransferMetaFlags metaFlags) override;
    ~GarbageCollector() override {}

    void MarkObject(Object& object);
    // Root mode: game objects that are not persistent are reached at once, with their components.
    void MarkAll(const std::vector<Object*>& objects, bool rootMode);

private:
    std::vector<Object*> m_Stack;
};

// Marker bits the collection leaves on every object.
enum GarbageCollectorMarker
{
    kGCQueued = 1,
    kGCReached = 2,
    kGCWrapperLost = 4,
};

// Deletes the objects that no scene object, manager, kept object (hide flag 4) or, when asked, script
// reference still reaches, then closes files without loaded objects. Main thread only.
void GarbageCollectSharedAssets(bool includeScriptReferences);
