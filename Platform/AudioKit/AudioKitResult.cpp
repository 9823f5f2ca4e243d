/*
 * Maps a result code to fixed English text through one switch; it keeps no state, so it works from
 * any thread and before a system exists.
 */
#include "Platform/AudioKit/AudioKit.h"

const char* AudioKitErrorString(int result)
{
    // The texts are string literals: they last for the whole program, and the caller must not free
    // them.
    switch (result)
    {
    case kAudioKitOK:
        return "No errors.";
    case kAudioKitErrFormat:
        return "Unsupported file or audio format.";
    case kAudioKitErrInvalidHandle:
        return "An invalid object handle was used.";
    case kAudioKitErrInvalidArgument:
        return "An invalid parameter was passed to this function.";
    case kAudioKitErrFileNotFound:
        return "File not found.";
    case kAudioKitErrFileDamaged:
        return "The sound data is damaged or truncated.";
    case kAudioKitErrNoFreeChannel:
        return "No channel is free and none is less important than the one asked for.";
    case kAudioKitErrOutputInit:
        return "The output could not be opened.";
    case kAudioKitErrNotReady:
        return "The call does not fit the current state (not initialised, already initialised or not "
               "locked).";
    case kAudioKitErrUnsupported:
        return "The operation is not supported by this object.";
    case kAudioKitErrMemory:
        return "Not enough memory or resources.";
    // The parameter is a plain int, so a value outside the enum, such as 1, lands here instead of
    // yielding null.
    default:
        return "Unknown error.";
    }
}
