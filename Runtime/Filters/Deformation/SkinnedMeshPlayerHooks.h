#pragma once

// Registers the skinned mesh renderer and fills the player's per-frame skin batch hook.
void InstallSkinnedMeshPlayerHooks();
