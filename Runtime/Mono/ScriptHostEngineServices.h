#pragma once

class Object;
class GameObject;

// Fills in what the lower layers ask of the script host: game-object utilities and cloning, asset
// bundles, the loading thread's attachment and heap collection, and the player's runtime shutdown.
// Installed when the managed runtime starts and removed when it ends; every entry answers its
// do-nothing default while the runtime or the scripting manager is missing.
void InstallScriptHostEngineServices();
void RemoveScriptHostEngineServices();

// A full, synchronous collection of the managed heap; nothing without a runtime.
void CollectManagedHeap();
