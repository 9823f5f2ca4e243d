#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include <algorithm>
#include <set>

IMPLEMENT_CLASS(ResourceManager)
IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

ResourceManager::Range ResourceManager::GetPathRange(std::string path) const
{
    for (char& c : path)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    // One descent: a path names one resource or a few.
    Container::const_iterator first = m_Container.lower_bound(path);
    Container::const_iterator last = first;
    while (last != m_Container.end() && last->first == path)
        ++last;
    return Range(first, last);
}

void ResourceManager::SortDependencies()
{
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
    visited.insert(instanceID);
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
