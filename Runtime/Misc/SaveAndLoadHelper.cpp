/*
 * Fills the manager slots of the shared context from a data file or from the managers already
 * alive. A slot number does double duty: it selects the class expected there, and slot + 1 is the
 * local ID of its object in the file. Loading the global managers resolves or creates one per slot
 * and then has the verification rebuild the slots from the live objects. The level check does a
 * similar rebuild but repairs with defaults where the verification reports an error.
 */
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <map>

namespace
{
int SlotClassID(int slot)
{
    return GetManagerContext().m_ManagerClassIDs[slot];
}

// Turns a path and local ID into an instance ID and dereferences it; null without a persistent
// manager.
Object* ResolveFileObject(const std::string& path, int localID)
{
    PersistentManager* pm = GetPersistentManagerPtr();
    if (pm == nullptr)
        return nullptr;
    return PPtrBase::Dereference(pm->PathLocalIDToInstanceID(path, localID));
}

// A default manager of the class, finished as if it had been loaded.
Object* CreateDefaultManager(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    // Reset comes first so that FinishLoading works on default values.
    manager->Reset();
    manager->FinishLoading(kDefaultFinishLoading);
    manager->SetName(Object::ClassIDToString(classID).c_str());
    return manager;
}
} // namespace

std::string PreloadGlobalManagers(const std::string& path)
{
    const int slots[] = {ManagerContext::kPlayerSettings, ManagerContext::kInputManager,
                         ManagerContext::kBuildSettings, ManagerContext::kRenderManager,
                         ManagerContext::kQualitySettings};
    for (int slot : slots)
    {
        // A slot whose class this build does not have stays empty, as when all managers are loaded.
        if (SlotClassID(slot) == -1)
            continue;
        Object* manager = ResolveFileObject(path, slot + 1);
        // The slot is set before the check, so on failure it holds the null or wrongly typed
        // result, and the slots after it in the list are left as they were.
        SetManagerInContext(slot, manager);
        if (manager == nullptr || !manager->IsDerivedFrom(SlotClassID(slot)))
            return FormatString("Could not preload global game manager #%i", slot);
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const std::string& path)
{
    PersistentManager* pm = GetPersistentManagerPtr();
    if (pm == nullptr)
        return "PlayerLoadGlobalManagers: no persistent manager\n";
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = SlotClassID(slot);
        if (classID == -1)
            continue;
        // The stored class is asked for before the object is resolved. Slot 0 looks at local ID 1;
        // if nothing is stored there, or something other than a global manager, a default takes
        // the slot. An object that is a global manager of the wrong class is instead an error
        // below.
        const int storedClassID = pm->GetSerializedClassID(path, slot + 1);
        if (storedClassID == -1 || !Object::IsDerivedFromClassID(storedClassID, ClassID(GlobalGameManager)))
        {
            SetManagerInContext(slot, CreateDefaultManager(classID));
            continue;
        }
        Object* manager = ResolveFileObject(path, slot + 1);
        if (manager == nullptr || !manager->IsDerivedFrom(classID))
            return FormatString("Could not load global game manager #%i\n", slot);
        SetManagerInContext(slot, manager);
    }
    const std::string error = VerifyGlobalManagers();
    if (!error.empty())
        return FormatString("PlayerLoadGlobalManagers: %s\n", error.c_str());
    // Reached only after every check has passed.
    pm->DoneLoadingGlobalManagers();
    return std::string();
}

std::string VerifyGlobalManagers()
{
    std::vector<Object*> managers;
    Object::FindObjectsOfClassSorted(ClassID(GameManager), &managers, false);
    std::string error;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        // Cleared first, so a slot that finds no match, or several, does not keep an old pointer.
        SetManagerInContext(slot, nullptr);
        const int classID = SlotClassID(slot);
        if (classID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers)
            if (manager->IsDerivedFrom(classID))
            {
                found = manager;
                ++count;
            }
        // With two matches neither is chosen. Slots past the global ones then stay empty without
        // an error, and texts for global slots pile up, so one call reports them all.
        if (count == 1)
            SetManagerInContext(slot, found);
        else if (slot < ManagerContext::kGlobalManagerCount)
            error += (count > 1 ? " Too many instances of " : " Missing ") + Object::ClassIDToString(classID);
    }
    return error;
}

void CheckLevelManagers(const std::vector<int>& managerInstanceIDs)
{
    // This pass only logs: a bad ID does not stop the slots from being filled.
    for (int instanceID : managerInstanceIDs)
    {
        Object* object = PPtrBase::Dereference(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(ClassID(GameManager)))
            LogMessage("manager == NULL", 0, "Runtime/Misc/SaveAndLoadHelper", __LINE__, kLogModeError);
    }

    std::vector<Object*> managers;
    Object::FindObjectsOfClassSorted(ClassID(GameManager), &managers, false);
    std::map<int, std::vector<Object*>> byClass;
    for (Object* manager : managers)
        byClass[manager->GetClassID()].push_back(manager);

    // Global slots are included, so a global manager with no live instance gets a default here as
    // well.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerInContext(slot, nullptr);
        const int classID = SlotClassID(slot);
        if (classID == -1)
            continue;
        auto group = byClass.find(classID);
        Object* manager = nullptr;
        if (group == byClass.end() || group->second.empty())
            manager = CreateDefaultManager(classID);
        else
        {
            if (group->second.size() > 1)
                LogMessage("Multiple managers are loaded of type: " + Object::ClassIDToString(classID), 0,
                           "Runtime/Misc/SaveAndLoadHelper", __LINE__, kLogModeError);
            // With duplicates the first in the sorted list wins; the others are logged but not
            // destroyed.
            manager = group->second.front();
        }
        SetManagerInContext(slot, manager);
    }
}
