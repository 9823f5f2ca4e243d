/*
 * Keeps one process-wide pointer to the script hooks; it is never null, so callers need no check.
 */
#include "Runtime/BaseClasses/ScriptingObjectHooks.h"

namespace
{
ScriptingObjectHooks gDefaultHooks;
ScriptingObjectHooks* gHooks = &gDefaultHooks;
} // namespace

void SetScriptingObjectHooks(ScriptingObjectHooks* hooks)
{
    gHooks = hooks ? hooks : &gDefaultHooks;
}

ScriptingObjectHooks& GetScriptingObjectHooks()
{
    return *gHooks;
}
