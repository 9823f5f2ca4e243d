#pragma once

// One frame of the engine, on the main thread. headless: no cursor update, no presentation at frame
// start, no camera or GUI rendering; renderFrame false: no rendering, skinning, video textures or
// end-of-frame delayed calls. Always answers true; a nested call only logs an error.
bool PlayerLoop(bool headless = false, bool renderFrame = true);

// Renders cameras and the GUI outside the frame (used once, by the first frame).
void RenderFrameAndPresent(bool present);

// The rate handed to the frame pacing: the application's target (or refresh rate / vSync count when
// the current quality level syncs), in 1..1000.
int GetPlayerLoopTargetFrameRate();

// The application's target frame rate; -1 (the default) for none.
int GetApplicationTargetFrameRate();
void SetApplicationTargetFrameRate(int rate);

// 0 running, 1 or 2 paused; every change makes the next frame advance time by the first step.
int GetPlayerPause();
void SetPlayerPause(int pause);

// Increased by one at the end of every frame; fonts stamp their cached glyph data with it.
int GetFontCacheFrameCounter();

// Back to the state at program start (first frame pending); for a new engine run in one process.
void ResetPlayerLoopState();
