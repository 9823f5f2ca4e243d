#pragma once

// Clears of the screen's framebuffer held back until something needs its pixels: a filter over the loaded
// table. When a later clear of the screen writes the same buffers or more with every write mask open, the held
// clear is dropped where the later one covers it: wholly, or down to the one band the later one leaves, which
// is cleared alone. So a camera that only clears the screen ahead of one that clears it again costs only the
// fill the second one leaves. A draw into the screen, and every call that may read or change the
// framebuffers (reads, copies, attachments, deletions, finish and flush), first makes the held clear as it
// was asked (its values, write masks and scissor); pure state and resource calls pass.

#include "Platform/GLES/GlesApi.h"

typedef unsigned (*GlesScreenFramebufferQuery)();

// The filtering table over a base table; `screen` names the framebuffer whose clears are held.
const GlesApi& GetGlesDeferredClearFilter(const GlesApi& base, GlesScreenFramebufferQuery screen);
// Makes the filtering table over the current one current.
void InstallGlesDeferredClearFilter(GlesScreenFramebufferQuery screen);
// Makes a held clear now (the shell calls it before it reads, presents or remakes the screen).
void FlushGlesDeferredClear();
