/*
 * Forwards each call to the current persistent manager. The pointer is fetched anew every time and
 * nothing is cached here, so a manager that appears or goes away between two calls is noticed by
 * the next one.
 */
#include "Runtime/BaseClasses/PersistentManagerCalls.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace PersistentManagerCalls
{
bool IsObjectAvailable(int instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    // The null test comes first, so a missing manager gives false.
    return manager != nullptr && manager->IsObjectAvailable(instanceID);
}

Object* LoadObject(int instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->LoadObject(instanceID) : nullptr;
}

Object* ReadObjectThreaded(int instanceID)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->ReadObjectThreaded(instanceID) : nullptr;
}

void MakeObjectUnpersistent(int instanceID, int mode)
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->MakeObjectUnpersistent(instanceID, mode);
}
} // namespace PersistentManagerCalls
