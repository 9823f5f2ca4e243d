#pragma once

class Object;
class Coroutine;
class WWW;

// The script host's side of coroutine records: stepping the enumerator and deciding, from what it
// yielded, when the next step runs.

// One step: MoveNext, then Current decides the continuation.
void StepCoroutine(Coroutine* record);
// The resume function of every continuation; steps the record when object is its behaviour.
void ContinueCoroutine(Object* object, void* record);
// Installs the record's services (done when the runtime starts).
void InstallCoroutineServices();

// The managed Coroutine object's finaliser hands its record over; the main thread releases the handed
// over records once per frame.
void QueueCoroutineReleaseFromFinalizer(Coroutine* record);
void ReleaseFinalizedCoroutines();
// A download whose managed object was finalised: released with the coroutines, on the main thread.
void QueueDownloadReleaseFromFinalizer(WWW* download);
// "VantleEngine.Coroutine::ReleaseCoroutine".
void RegisterCoroutineInternalCalls();
