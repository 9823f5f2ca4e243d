#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The project's script-loadable assets by lower-case path, and the assets to read with some of them.
class ResourceManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ResourceManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(ResourceManager)

    struct Dependency
    {
        DECLARE_SERIALIZE(ResourceManager_Dependency)
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;
    };
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    bool SkipsReferenceMarking() const override { return true; }

    // The entries whose path equals the lower-cased path.
    Range GetPathRange(std::string_view path) const;
    // Reads, depth first, every asset the object depends on.
    void PreloadDependencies(int instanceID);

    Container m_Container;
    std::vector<Dependency> m_DependentAssets;

protected:
    ~ResourceManager() override {}

private:
    void SortDependencies();
    void IndexPaths() const;
    void PreloadDependencies(int instanceID, std::set<int>& visited);

    // Each stored path's entries by hash, open addressing over a power-of-two table; made again whenever the
    // container's size is not the one it was made at (entries are only added, or the container read whole).
    // The keys view the container's own paths.
    struct PathSlot
    {
        uint32_t hash = 0;
        std::string_view path;
        Range range;
    };
    mutable std::vector<PathSlot> m_PathIndex;
    mutable size_t m_IndexedEntries = size_t(-1);
};

template <class TransferFunction> void ResourceManager::Dependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Container);
    TRANSFER(m_DependentAssets);
    if constexpr (TransferFunction::IsReading())
    {
        SortDependencies();
        IndexPaths();
    }
}

void RegisterClass_ResourceManager();
ResourceManager* GetResourceManagerFromContext();
