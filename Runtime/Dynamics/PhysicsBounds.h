#pragma once

#include "Runtime/Math/Vector3.h"

class GameObject;

// A game object's bounds in its own space: its drawable renderer's, else its mesh filter's mesh; false with
// zero bounds without either.
bool CalculateLocalAABB(GameObject& go, Vector3f& center, Vector3f& extents);
