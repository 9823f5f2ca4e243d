#include "Runtime/BaseClasses/PersistentManagerCalls.h"

namespace PersistentManagerCalls
{
bool IsObjectAvailable(int)
{
    return false;
}

Object* LoadObject(int)
{
    return nullptr;
}

Object* ReadObjectThreaded(int)
{
    return nullptr;
}

void MakeObjectUnpersistent(int, int) {}
} // namespace PersistentManagerCalls
