#pragma once

// The audio classes' registration, and the player loop's audio passes and pause.
void RegisterAudioClasses();
void InstallAudioPlayerHooks();
