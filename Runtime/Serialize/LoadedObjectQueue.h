#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;

// Collects objects that became ready together and finishes them group by group, so that an object
// finds what it depends on finished: assets, rigid bodies, the hierarchy, group 156, scripts.
class LoadedObjectQueue
{
public:
    LoadedObjectQueue();

    void Reserve(size_t count);
    // The object must not be null.
    void Add(Object& object);
    // Each object's consistency check, in the order FinishLoadingAll finishes them.
    void CheckConsistencyAll();
    // Each group sorted by instance ID.
    void FinishLoadingAll(int mode);
    // Each group in the order of Add.
    void FinishLoadingInAddOrder(int mode);
    size_t GetCount() const;

private:
    struct Entry
    {
        SInt32 instanceID;
        SInt32 classID;
    };
    enum Group
    {
        kScripts,
        kGroup156,
        kRigidbodies,
        kHierarchy,
        kAssets,
        kGroupCount
    };
    template <class Step> void ForEach(bool sorted, Step step);

    dynamic_array<Entry> m_Groups[kGroupCount];
};
