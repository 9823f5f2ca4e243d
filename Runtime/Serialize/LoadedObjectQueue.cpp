/*
 * Sorts objects into groups by class and later runs a loading step over them group by group.
 * Entries hold instance IDs, not pointers, and each is looked up again when its turn comes, so an
 * object gone by then is skipped. Passes leave the entries in place, which lets a consistency pass
 * be followed by a finishing pass.
 */
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/BaseClasses/PPtr.h"
#include <algorithm>

LoadedObjectQueue::LoadedObjectQueue()
    : m_Groups{dynamic_array<Entry>(kMemSerialization), dynamic_array<Entry>(kMemSerialization),
               dynamic_array<Entry>(kMemSerialization), dynamic_array<Entry>(kMemSerialization),
               dynamic_array<Entry>(kMemSerialization)}
{
}

void LoadedObjectQueue::Reserve(size_t count)
{
    // One group may receive all the objects.
    for (dynamic_array<Entry>& group : m_Groups)
        group.reserve(count);
}

void LoadedObjectQueue::Add(Object& object)
{
    const int classID = object.GetClassID();
    Group group;
    // Scripts, class 156 and rigid bodies are tested before the Component test, which would take
    // any of them derived from Component into the hierarchy.
    if (classID == ClassID(MonoBehaviour))
        group = kScripts;
    else if (classID == 156)
        group = kGroup156;
    else if (classID == ClassID(Rigidbody))
        group = kRigidbodies;
    else if (classID == ClassID(GameObject) || Object::IsDerivedFromClassID(classID, ClassID(Component)))
        group = kHierarchy;
    else
        group = kAssets;
    m_Groups[group].push_back(Entry{object.GetInstanceID(), classID});
}

size_t LoadedObjectQueue::GetCount() const
{
    size_t count = 0;
    for (const dynamic_array<Entry>& group : m_Groups)
        count += group.size();
    return count;
}

template <class Step> void LoadedObjectQueue::ForEach(bool sorted, Step step)
{
    static const Group kOrder[] = {kAssets, kRigidbodies, kHierarchy, kGroup156, kScripts};
    for (Group group : kOrder)
    {
        dynamic_array<Entry>& entries = m_Groups[group];
        // Sorting reorders the stored entries, so a later FinishLoadingInAddOrder no longer sees
        // the order of Add.
        if (sorted)
            std::sort(entries.begin(), entries.end(),
                      [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; });
        for (size_t i = 0; i < entries.size(); i++)
        {
            Object* object = PPtrBase::Dereference(entries[i].instanceID);
            if (object != nullptr)
                step(*object);
        }
    }
}

void LoadedObjectQueue::CheckConsistencyAll()
{
    ForEach(true, [](Object& object) { object.CheckConsistency(); });
}

void LoadedObjectQueue::FinishLoadingAll(int mode)
{
    ForEach(true, [mode](Object& object) { object.FinishLoading(mode); });
}

void LoadedObjectQueue::FinishLoadingInAddOrder(int mode)
{
    ForEach(false, [mode](Object& object) { object.FinishLoading(mode); });
}
