#pragma once

#include "Runtime/Mono/MonoIncludes.h"
#include <vector>

class Object;
class GameObject;
class MonoBehaviour;
class MonoScript;

// The native operations behind the object-level script API that are more than one engine call:
// destruction now or later, script objects, searches by managed type, tags and delayed invocation by
// name. Main thread only.

// The instance IDs of the game objects of the game object's child transforms, in child order (taken
// before script calls that may change the hierarchy).
std::vector<int> ChildGameObjectIDs(GameObject& gameObject);

// Destruction.
void DestroyObjectDelayed(int instanceID, float seconds);
void DestroyObjectImmediate(Object* object, bool allowDestroyingAssets);
void DisableBehaviours(GameObject& gameObject);

// Script objects.
MonoScript* FindScriptForCreateInstance(MonoClass* klass);
MonoObject* CreateScriptableObjectFromType(MonoReflectionType* type);
MonoObject* CreateScriptableObjectFromConstructor(MonoObject* self);

// Searches.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode);
void FindComponentsOfType(GameObject& gameObject, int classID, MonoClass* scriptClass,
                          std::vector<Object*>& out, bool firstOnly, bool recurse, bool includeInactive);
MonoObject* GetComponentOfType(GameObject& gameObject, MonoReflectionType* type);
// The first component of the class on the game object, active or not (no children).
MonoObject* GetComponentOfClass(GameObject& gameObject, MonoClass* klass);
MonoArray* GetComponentsOfType(GameObject& gameObject, MonoReflectionType* type, bool useTypeAsArrayType,
                               bool recurse, bool includeInactive);
MonoObject* GetComponentByClassName(GameObject& gameObject, const char* name);
MonoArray* ManagedArrayFromObjects(const std::vector<Object*>& objects, MonoClass* klass);
MonoArray* ManagedArrayFromWrappers(MonoObject* const* wrappers, int count, MonoClass* klass);

// Tags: an undefined tag raises a VantleException in the calling script.
int TagFromManagedString(MonoString* name);

// Delayed invocation of a script method by name.
void InvokeMethodDelayed(MonoBehaviour& behaviour, MonoString* name, float delay, float repeatRate);
void CancelInvokeByName(MonoBehaviour& behaviour, MonoString* name);
void InvokeScriptMethodCallback(Object* behaviour, void* name);
