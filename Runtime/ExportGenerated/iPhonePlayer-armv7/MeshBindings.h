#pragma once

#include "Runtime/Mono/MonoIncludes.h"

// Takes the field offsets of the engine assembly's CombineInstance record from the runtime and checks them
// against the engine's mirror of it; logs a difference. Mesh.CombineMeshes reads records only after a
// matching check. True when the record matches (or is absent).
bool VerifyMeshRecordLayouts(MonoImage* engineImage);
