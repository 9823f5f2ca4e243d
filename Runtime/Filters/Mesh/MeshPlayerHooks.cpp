/*
 * Hooks mesh class registration into the player and installs the skinning functions in the same
 * call.
 */
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Misc/PlayerHooks.h"

void RegisterMeshClasses()
{
    RegisterClass_Mesh();
}

void InstallMeshPlayerHooks()
{
    AddClassRegistration(&RegisterMeshClasses);
    InstallSkinningFunctions();
}
