#pragma once

class Object;

// The object registry's calls into the persistent manager. Each answers as if no file knew the ID while
// no persistent manager exists.
namespace PersistentManagerCalls
{
bool IsObjectAvailable(int instanceID);
Object* LoadObject(int instanceID);
Object* ReadObjectThreaded(int instanceID);
void MakeObjectUnpersistent(int instanceID, int mode);
} // namespace PersistentManagerCalls
