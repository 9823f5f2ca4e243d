/*
 * Keeps the process-wide tables that translate tags and layers between numbers and names.
 * Registration does not replace a name that is already there, so a reload first calls
 * RegisterDefaultTagsAndLayers, which empties the tables, and then registers the stored user tags
 * and layers on top. Lookups read the same tables and answer an empty string or -1 for what they
 * do not find.
 */
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/STLAllocator.h"
#include <functional>
#include <map>

Object* TagManager::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    void* memory = AllocateLabelled(sizeof(TagManager), label, "Runtime/BaseClasses/Tags", 0);
    return new (memory) TagManager(label, mode);
}

IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(TagManager, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(TagManager)

namespace
{
const char* const kTagsSource = "Runtime/BaseClasses/Tags";

// Text of the tables, under the Permanent label.
typedef LabeledString TableString;

// Lookups build a temporary one too, since the maps' std::less compares only two keys of the
// table's own string type.
TableString MakeTableString(const std::string& text)
{
    return TableString(text.data(), text.size(), STLAllocator<char>(kMemPermanent));
}

template <class K, class V>
using PermanentMap = std::map<K, V, std::less<K>, STLAllocator<std::pair<const K, V>>>;

struct TagTables
{
    PermanentMap<TableString, unsigned> tagByName{
        STLAllocator<std::pair<const TableString, unsigned>>(kMemPermanent)};
    PermanentMap<unsigned, TableString> nameByTag{
        STLAllocator<std::pair<const unsigned, TableString>>(kMemPermanent)};
    PermanentMap<TableString, int> layerByName{
        STLAllocator<std::pair<const TableString, int>>(kMemPermanent)};
    TableString layerNames[kNumLayers];
};

TagTables& Tables()
{
    // Made on first use and never deleted, so static constructors elsewhere can call in early and
    // no destructor takes the tables away at exit.
    static TagTables* tables = new TagTables();
    return *tables;
}

void LogTagMessage(const std::string& message, int line)
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kTagManager);
    LogMessage(message, 0, kTagsSource, line, kLogModeLog, manager ? manager->GetInstanceID() : 0);
}
} // namespace

void TagManager::RegisterDefaultTagsAndLayers()
{
    TagTables& t = Tables();
    // Emptied first because emplace keeps old entries: a second run would otherwise log every
    // default as already registered.
    t.tagByName.clear();
    t.nameByTag.clear();
    t.layerByName.clear();
    for (TableString& name : t.layerNames)
        name.clear();

    RegisterTag(kUntagged, "Untagged");
    RegisterTag(kRespawnTag, "Respawn");
    RegisterTag(kFinishTag, "Finish");
    RegisterTag(kEditorOnlyTag, "EditorOnly");
    RegisterTag(kMainCameraTag, "MainCamera");
    RegisterTag(kGameControllerTag, "GameController");
    RegisterTag(kPlayerTag, "Player");

    // Layers 3, 5, 6 and 7 get no name here.
    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
}

void TagManager::RegisterTag(unsigned tag, const std::string& name)
{
    TagTables& t = Tables();
    // The two maps are filled independently. Registering 20000 as "Player" logs the name clash and
    // leaves StringToTag("Player") at 6, yet 20000 still gets its name in nameByTag. A repeated
    // empty name passes this step without a message.
    if (!t.tagByName.emplace(MakeTableString(name), tag).second && !name.empty())
        LogTagMessage("Default GameObject Tag: " + name + " already registered", 55);
    if (!t.nameByTag.emplace(tag, MakeTableString(name)).second)
        LogTagMessage("Default GameObject Tag for name: " + name + " already registered", 58);
}

void TagManager::RegisterLayer(unsigned index, const std::string& name)
{
    if (index >= unsigned(kNumLayers))
    {
        LogMessage("Layer index out of bounds", 0, kTagsSource, 138, kLogModeError);
        return;
    }
    TagTables& t = Tables();
    // The first layer to take a name keeps it in this map. A second layer of that name is still
    // entered in layerNames, so LayerToString answers for both.
    if (!t.layerByName.emplace(MakeTableString(name), int(index)).second && !name.empty())
        LogTagMessage("Default GameObject BitMask: " + name + " already registered", 157);
    if (!t.layerNames[index].empty())
        LogTagMessage("Default GameObject BitMask for name: " + name + " already registered", 162);
    else
        t.layerNames[index] = MakeTableString(name);
}

std::string TagManager::TagToString(unsigned tag)
{
    const TagTables& t = Tables();
    auto it = t.nameByTag.find(tag);
    return it != t.nameByTag.end() ? std::string(it->second.data(), it->second.size()) : std::string();
}

int TagManager::StringToTag(const std::string& name)
{
    const TagTables& t = Tables();
    auto it = t.tagByName.find(MakeTableString(name));
    return it != t.tagByName.end() ? int(it->second) : -1;
}

std::string TagManager::LayerToString(int index)
{
    // The cast folds both bounds into one test: -1 becomes 4294967295, which is not below 32.
    if (unsigned(index) >= unsigned(kNumLayers))
    {
        LogMessage("Layer index out of bounds", 0, kTagsSource, 138, kLogModeError);
        return std::string();
    }
    const TableString& name = Tables().layerNames[index];
    return std::string(name.data(), name.size());
}

int TagManager::NameToLayer(const std::string& name)
{
    const TagTables& t = Tables();
    auto it = t.layerByName.find(MakeTableString(name));
    return it != t.layerByName.end() ? it->second : -1;
}

std::vector<std::string> TagManager::GetUserTagNames()
{
    std::vector<std::string> names;
    const TagTables& t = Tables();
    // The map is ordered by number, so lower_bound skips the built-in tags in one step; 30000
    // itself is still included.
    for (auto it = t.nameByTag.lower_bound(kFirstUserTag);
         it != t.nameByTag.end() && it->first <= kLastUserTag; ++it)
        names.emplace_back(it->second.data(), it->second.size());
    return names;
}
