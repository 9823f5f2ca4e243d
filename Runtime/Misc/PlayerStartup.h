#pragma once

#include <string>

// Engine start-up in two halves and shutdown, driven by the application shell.

// Files, persistent manager, class registry, engine singletons and the five managers needed before a
// graphics device exists. False (with its console line) when start-up cannot go on.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
// Job scheduler, shaders, message tables, built-in resources and all global managers.
bool PlayerInitEngineGraphics();
// The first level; time starts at 0 on the first frame.
void LoadFirstLevel();

bool InitializeEngine();
bool InitializeEngineGraphics();

// Asks scripts whether they agree to quit (unless forced), stops loading and tears the engine down.
// False when a script cancelled a non-forced quit; the player then keeps running.
bool PlayerCleanup(bool cleanupEverything, bool forceQuit);
bool NotifyPlayerQuit(bool forceQuit);
void EngineCleanup();
// Destroys the scene and every object; with keepMarked the objects marked to survive stay.
void DestroyWorld(bool keepMarked);
