#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoIncludes.h"

// The component lookups of the Component binding file, shared with the game-object bindings.

// The component's game object, or null; a gone component raises the null-reference exception and a
// component without game object raises "The component is not attached to any game object!".
GameObject* ComponentGameObjectOrRaise(MonoObject* managedComponent);
bool IsComponentGameObjectActive(Component& component);
// The first component whose class is or derives from the class ID, or null.
Component* FindComponentDerivedFrom(GameObject& gameObject, int classID);
// The first component whose class ID is exactly the given one, or null.
Component* FindComponentByExactClassID(GameObject& gameObject, int classID);
// The tag's name as a managed string; a tag without a name raises "GameObject has undefined tag!".
MonoString* TagToManagedStringOrRaise(int tag);
