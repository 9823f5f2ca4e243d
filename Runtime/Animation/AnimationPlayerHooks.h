#pragma once

// Records the animation classes with the class registry.
void RegisterAnimationClasses();
// The player's animation: the classes join engine start and the player loop's animation step runs the
// animation manager.
void InstallAnimationPlayerHooks();
