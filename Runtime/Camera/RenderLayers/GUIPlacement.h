#pragma once

#include "Runtime/Math/Vector3.h"

class Component;

// The world position and lossy world scale of a component's transform ((0, 0, 0) and (1, 1, 1) without
// one). Kept apart from the device code: the transform and device headers cannot meet in one file.
void GetGUIPlacement(const Component& component, Vector3f& position, Vector3f& scale);
