#pragma once

#include "Runtime/Math/AABB.h"

class GameObject;

// The box of a game object's visible geometry: its renderer's (when active and drawable), else its mesh
// filter's mesh; false with a zero box when it has neither.
bool GetWorldBoundsOfGameObject(GameObject& go, AABB& out);
// The same in the space of the game object's transform (scale included).
bool GetLocalBoundsOfGameObject(GameObject& go, AABB& out);
