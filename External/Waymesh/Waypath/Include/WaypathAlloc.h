#pragma once

#include <cstddef>

// Every allocation of the navigation library goes through these two hooks.
typedef void* (*dtAllocFunc)(size_t size);
typedef void (*dtFreeFunc)(void* ptr);

// Replaces both hooks; null restores the default (the engine's memory manager).
void dtAllocSetCustom(dtAllocFunc allocFunc, dtFreeFunc freeFunc);

void* dtAlloc(size_t size);
void dtFree(void* ptr);
