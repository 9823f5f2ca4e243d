/*
 * Two inline casts carry object pointers between the engine's ScriptingObjectPtr and the runtime's
 * MonoObject*, next to the embedding headers that script host sources need.
 */
#pragma once

// The embedded runtime's headers, for the script host's own sources only.
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/environment.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/threads.h>
#include <mono/metadata/tokentype.h>

#include "Runtime/BaseClasses/ScriptingObjectHooks.h"

// Reinterprets the pointer without a type check, and takes no GC handle, so keeping the object
// alive stays the caller's job.
inline MonoObject* ToMono(ScriptingObjectPtr object)
{
    return reinterpret_cast<MonoObject*>(object);
}
inline ScriptingObjectPtr ToScripting(MonoObject* object)
{
    return reinterpret_cast<ScriptingObjectPtr>(object);
}
