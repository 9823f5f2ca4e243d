#pragma once

// The kit's live objects (systems, sounds, groups, DSPs, reverbs): every call checks its object here, so a
// pointer kept after release answers kAudioKitErrInvalidHandle instead of reaching freed memory.

void AudioRegisterObject(const void* object);
void AudioUnregisterObject(const void* object);
bool AudioIsLiveObject(const void* object);
