#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <cstdint>

// Merges vertices with exactly equal positions and rewrites the indices to the merged ones. remap receives
// each input vertex's index after welding. True when something was merged; false when all positions were
// distinct, and also (logged) when an index is not below the vertex count, leaving positions and indices
// untouched and remap the identity. More vertices than 16-bit indices can name are refused the same way,
// with an empty remap.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<uint16_t>& remap);
