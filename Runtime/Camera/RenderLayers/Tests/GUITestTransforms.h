#pragma once

#include "Runtime/Math/Vector3.h"

class GameObject;

// Sets the position and local scale of a game object's transform (kept apart from files that include the
// device headers).
void PlaceGUIObject(GameObject& go, const Vector3f& position, const Vector3f& scale = Vector3f(1, 1, 1));
