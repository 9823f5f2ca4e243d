/*
 * Looks assets up by path through a hash index laid over the container, and loads what an asset
 * depends on before it is used. A lookup lowers the path, probes the index and returns a range of
 * container entries; the index is rebuilt first if the container's size has changed. Preloading
 * searches the dependency list by instance ID, which works only after SortDependencies has run.
 * The public preload starts an empty visited set and hands it to the recursive one.
 */
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Utilities/Word.h"
#include <algorithm>
#include <iterator>
#include <set>

IMPLEMENT_CLASS(ResourceManager)
IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

namespace
{
// FNV-1a; never 0, which marks an empty slot.
uint32_t HashPath(std::string_view path)
{
    // Unsigned arithmetic wraps on overflow, which the hash relies on.
    uint32_t hash = 2166136261u;
    for (char c : path)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash != 0 ? hash : 1;
}
} // namespace

ResourceManager::Range ResourceManager::GetPathRange(std::string_view path) const
{
    // The stored count starts at the largest size_t, so the first lookup builds the index even for
    // an empty container, and the table below is then at least 8 slots.
    if (m_IndexedEntries != m_Container.size())
        IndexPaths();
    char shortPath[256];
    std::string longPath;
    // The key may view either buffer, so both are declared here to outlive the probe.
    const std::string_view key = ToLowerInto(path, shortPath, longPath);
    const uint32_t hash = HashPath(key);
    const size_t mask = m_PathIndex.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
    {
        const PathSlot& slot = m_PathIndex[i];
        if (slot.hash == 0)
            return Range(m_Container.end(), m_Container.end());
        // Different paths can share a hash, so the text is compared too; the hash test merely
        // spares most string comparisons.
        if (slot.hash == hash && slot.path == key)
            return slot.range;
    }
}

void ResourceManager::IndexPaths() const
{
    // At most half full, so that a probe always ends at an empty slot.
    size_t size = 8;
    // Doubling keeps the size a power of two, as the mask needs: 5 entries give 16 slots, 4 or
    // fewer give 8.
    while (size < 2 * m_Container.size())
        size *= 2;
    m_PathIndex.assign(size, PathSlot());
    const size_t mask = size - 1;
    for (Container::const_iterator it = m_Container.begin(); it != m_Container.end();)
    {
        // A multimap keeps equal keys adjacent, so one run of entries becomes one slot.
        Container::const_iterator last = std::next(it);
        while (last != m_Container.end() && last->first == it->first)
            ++last;
        const uint32_t hash = HashPath(it->first);
        size_t i = hash & mask;
        while (m_PathIndex[i].hash != 0)
            i = (i + 1) & mask;
        m_PathIndex[i] = PathSlot{hash, std::string_view(it->first), Range(it, last)};
        it = last;
    }
    m_IndexedEntries = m_Container.size();
}

void ResourceManager::SortDependencies()
{
    // PreloadDependencies needs this order for its binary search. A stable sort keeps entries with
    // equal IDs in their read order, so the search lands on the first of them.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const Dependency& a, const Dependency& b)
                     { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); });
}

void ResourceManager::PreloadDependencies(int instanceID, std::set<int>& visited)
{
    if (visited.count(instanceID))
        return;
    auto it =
        std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                         [](const Dependency& d, int value) { return d.m_Object.GetInstanceID() < value; });
    if (it == m_DependentAssets.end() || it->m_Object.GetInstanceID() != instanceID)
        return;
    // Marked before descending, so a cycle such as A to B to A ends at the second visit to A.
    visited.insert(instanceID);
    // An index is kept instead of the iterator, so nothing pointing into the vector is held across
    // the load and the recursion.
    const size_t index = size_t(it - m_DependentAssets.begin());
    for (size_t i = 0; i < m_DependentAssets[index].m_Dependencies.size(); ++i)
    {
        const int dependency = m_DependentAssets[index].m_Dependencies[i].GetInstanceID();
        if (FindLoadedObjectByInstanceID(dependency) == nullptr)
            LoadObjectFromPersistentManager(dependency);
        PreloadDependencies(dependency, visited);
    }
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    std::set<int> visited;
    PreloadDependencies(instanceID, visited);
}

ResourceManager* GetResourceManagerFromContext()
{
    Object* manager = GetManagerFromContext(ManagerContext::kResourceManager);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(ResourceManager)))
        return nullptr;
    return static_cast<ResourceManager*>(manager);
}
