#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtilityScripting.h"
#include <string>
#include <vector>

// Adding components with what they require, checked removal, destruction with its safety checks, and
// game-object queries. Main thread only.

// The new component or null; a refusal writes its reason into error (when given) and logs nothing.
Component* AddComponent(GameObject& go, int classID, Object* script = nullptr, std::string* error = nullptr);
// The name of an engine component class (a leading "VantleEngine." is ignored) or of a script class.
Component* AddComponentByName(GameObject& go, const char* name, std::string* error = nullptr);
// An active game object with the named components; the list of names ends with a null.
GameObject* CreateGameObjectWithComponents(const char* name, const char* firstClassName, ...);
// True when the required class can be added (it is not abstract); otherwise the reason goes into error.
bool CanAddRequiredComponent(GameObject& go, int classID, std::string& error);
bool CanRemoveComponent(Component& component, std::string* error = nullptr);

// Destroys an object at once; force skips the dependency check of components.
void DestroyObjectHighLevel(Object* object, bool force = false);
// The same after the delay (seconds of game time), from the fixed-step or the frame-phase pass.
void DestroyObjectDelayed(Object* object, float delay);
void DestroyGameObjectHierarchy(GameObject& go);
// Called for every game object of a destroyed hierarchy before it is marked; none by default.
typedef void DestroyGameObjectHookFunction(GameObject& go);
void SetDestroyGameObjectHook(DestroyGameObjectHookFunction* hook);

GameObject* FindGameObjectWithTag(int tag);
void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& out);
// The enabled camera of the first game object tagged "MainCamera" that has one, or null.
Component* FindMainCamera();

// Sends the message to every active game object; one deactivated or destroyed meanwhile is skipped.
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData data = MessageData());

Component* GetComponentOfClassOrScript(GameObject& go, int classID, Object* script);
bool ComponentIsOfScriptClass(Component& component, ScriptClassHandle klass);
void ResetObjectToDefaults(Object& object);
// "<name> (<type>)", or "null".
std::string GetObjectDescription(Object* object);
std::string GetComponentTypeName(Component& component);
