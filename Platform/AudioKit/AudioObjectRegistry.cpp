/*
 * Keeps the addresses of live objects in one set behind a mutex, so a pointer can be checked by
 * value without being dereferenced.
 */
#include "Platform/AudioKit/AudioObjectRegistry.h"

#include <mutex>
#include <unordered_set>

namespace
{
struct AudioObjects
{
    std::mutex mutex;
    std::unordered_set<const void*> live;
};

AudioObjects& TheAudioObjects()
{
    static AudioObjects* objects = new AudioObjects; // outlives every static destructor
    return *objects;
}
} // namespace

void AudioRegisterObject(const void* object)
{
    AudioObjects& o = TheAudioObjects();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.live.insert(object);
}

void AudioUnregisterObject(const void* object)
{
    AudioObjects& o = TheAudioObjects();
    std::lock_guard<std::mutex> lock(o.mutex);
    // Erasing an address that is not registered does nothing.
    o.live.erase(object);
}

bool AudioIsLiveObject(const void* object)
{
    // Null answers false without taking the lock.
    if (!object)
        return false;
    AudioObjects& o = TheAudioObjects();
    std::lock_guard<std::mutex> lock(o.mutex);
    return o.live.count(object) != 0;
}
