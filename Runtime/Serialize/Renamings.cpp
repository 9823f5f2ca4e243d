/*
 * Records former field names and type renamings in one process-wide registry and hands out copies
 * of them. The registering and querying functions hold the registry's mutex during their whole
 * access. Results are returned by value, so callers can use them after the lock is released.
 */
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Threads/Mutex.h"
#include <cstring>
#include <map>

namespace
{
struct CStringLess
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcmp(a.c_str(), b.c_str()) < 0;
    }
};
typedef std::pair<std::string, std::string> FieldKey;
struct FieldKeyLess
{
    bool operator()(const FieldKey& a, const FieldKey& b) const
    {
        // The field name decides only between equal class names.
        const int byClass = strcmp(a.first.c_str(), b.first.c_str());
        return byClass != 0 ? byClass < 0 : strcmp(a.second.c_str(), b.second.c_str()) < 0;
    }
};

struct RenamingRegistry
{
    Mutex mutex;
    std::map<FieldKey, std::set<std::string, CStringLess>, FieldKeyLess> fields;
    std::multimap<std::string, std::string, CStringLess> types;
};

RenamingRegistry& Registry()
{
    // Created on the first call, even one from another static initializer, and not deleted, so it
    // stays usable during static destruction.
    static RenamingRegistry* registry = new RenamingRegistry();
    return *registry;
}
} // namespace

void RegisterFieldRenaming(const char* className, const char* formerFieldName, const char* currentFieldName)
{
    RenamingRegistry& r = Registry();
    Mutex::AutoLock lock(r.mutex);
    // The first renaming of a field creates its set; repeating a former name changes nothing.
    r.fields[FieldKey(className, currentFieldName)].insert(formerFieldName);
}

std::set<std::string> GetFormerFieldNames(const char* className, const char* currentFieldName)
{
    RenamingRegistry& r = Registry();
    Mutex::AutoLock lock(r.mutex);
    auto found = r.fields.find(FieldKey(className, currentFieldName));
    if (found == r.fields.end())
        return {};
    // The stored set has another comparator type, so its elements are copied by range.
    return std::set<std::string>(found->second.begin(), found->second.end());
}

void RegisterTypeRenaming(const char* firstTypeName, const char* secondTypeName)
{
    RenamingRegistry& r = Registry();
    Mutex::AutoLock lock(r.mutex);
    // A multimap accepts duplicates, so this scan filters out a repeated pair; one first name can
    // still have several second names.
    auto range = r.types.equal_range(firstTypeName);
    for (auto i = range.first; i != range.second; ++i)
        if (i->second == secondTypeName)
            return;
    r.types.emplace(firstTypeName, secondTypeName);
}

std::vector<std::string> GetTypeRenamings(const char* firstTypeName)
{
    RenamingRegistry& r = Registry();
    Mutex::AutoLock lock(r.mutex);
    std::vector<std::string> names;
    auto range = r.types.equal_range(firstTypeName);
    for (auto i = range.first; i != range.second; ++i)
        names.push_back(i->second);
    return names;
}
