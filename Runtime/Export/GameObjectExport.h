#pragma once

#include "Runtime/Mono/MonoIncludes.h"
#include <string>

class GameObject;

// The native bodies of the script API's game-object constructor and add-component calls. Main thread.

// An active game object named name ("New Game Object" for null) with one Transform. A given managed
// object becomes its wrapper.
GameObject* CreateGameObjectForScript(const char* name, MonoObject* managedGameObject = nullptr);
// Adds a component of the managed type (an engine class or a script class); its wrapper, or null after
// logging why nothing was added.
MonoObject* AddComponentWithScriptType(GameObject& gameObject, MonoReflectionType* type);
// Adds a component by engine or script class name; its wrapper, or null after logging why.
MonoObject* AddComponentByClassNameForScript(GameObject& gameObject, const std::string& className);
