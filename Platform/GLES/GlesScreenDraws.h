#pragma once

// The screen's draws on a device that keeps only some frames (DeviceFacts::drawCapturedOnly): a filter over
// the loaded table asks, at each clear and draw, whether a draw into the bound framebuffer goes ahead; the
// shell answers no for the screen's framebuffers on frames whose picture nobody takes, so the picture stays the
// last one drawn, while render textures are drawn as always. Every other function is the base table's.

#include "Platform/GLES/GlesApi.h"

typedef bool (*GlesDrawPassesQuery)(unsigned boundFramebuffer);

// The filtering table over a base table.
const GlesApi& GetGlesScreenDrawFilter(const GlesApi& base, GlesDrawPassesQuery passes);
// Makes the filtering table over the loaded one current.
void InstallGlesScreenDrawFilter(GlesDrawPassesQuery passes);
// Whether a clear or draw went ahead since the last call.
bool TakeGlesScreenDrawn();
// The same without taking it: true until a filtered frame's present takes it (always, with no filter).
bool GlesScreenDrawnSinceTaken();
