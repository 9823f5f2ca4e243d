#pragma once

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Math/Vector3.h"

class Component;
class Object;
class AudioClip;
class ScriptSampleBuffers;

// What the audio classes ask of the subsystems above them. Each member is filled by its subsystem when it
// starts; a null member answers the default noted.
struct AudioServices
{
    // The rigid body's velocity (physics); null: the velocity comes from the movement between passes.
    bool (*getBodyVelocity)(Component& body, Vector3f& velocity) = nullptr;

    // The script host. The current scripting domain, recorded where a callback is bound.
    void* (*currentDomain)() = nullptr;
    // The behaviour's "OnAudioFilterRead" on `count` floats of `in` with the channel count, on the calling
    // thread attached to the domain for the call; the result goes to `out`. False (out untouched) without an
    // instance or when the method threw (the exception is logged).
    bool (*runFilter)(Object& behaviour, void* domain, const float* in, float* out, unsigned count,
                      int channels) = nullptr;
    // The script component's filter DSP, made on first use when `create` is set; null when its script reads
    // no audio.
    FMOD::DSP* (*getScriptFilterDSP)(Object& component, bool create) = nullptr;
    // A script clip's managed callbacks: bound when the clip is set up, then read (`count` floats into
    // data; false and untouched when it threw) and told of position changes.
    void (*bindClip)(AudioClip& clip) = nullptr;
    bool (*readClip)(AudioClip& clip, float* data, unsigned count) = nullptr;
    void (*setClipPosition)(AudioClip& clip, int position) = nullptr;
    // The float arrays lent to those callbacks (the audio manager owns them): made with the read and the
    // filter capacity in floats (null when they cannot be), and freed.
    ScriptSampleBuffers* (*createSampleBuffers)(unsigned readCapacity, unsigned filterCapacity) = nullptr;
    void (*freeSampleBuffers)(ScriptSampleBuffers* buffers) = nullptr;
};

AudioServices& GetAudioServices();
