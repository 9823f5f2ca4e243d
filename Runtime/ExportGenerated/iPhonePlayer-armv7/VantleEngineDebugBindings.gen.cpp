// Internal calls of VantleEngine.Debug: the script log call; the debugging calls do nothing here.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Utilities/LogAssert.h"

// Level 0 logs, 1 warns, and every other value, negative ones included, is reported as an error.
static void Debug_Internal_Log(int level, MonoString* message, MonoObject* context)
{
    const unsigned mode = level == 0   ? kLogModeScriptLog
                          : level == 1 ? kLogModeScriptWarning
                                       : kLogModeScriptError;
    // Without a context the ID is 0, so no wrapper is read through a null pointer.
    const int instanceID = context ? GetWrapperInstanceID(context) : 0;
    LogMessage(ManagedStringToString(message), 0,
               "Runtime/ExportGenerated/iPhonePlayer-armv7/VantleEngineDebugBindings.gen.cpp", 43, mode,
               instanceID);
}

static void Debug_Break() {}

static void Debug_INTERNAL_CALL_DrawLine(const void*, const void*, const void*, float, int) {}

void RegisterEngineDebugInternalCalls()
{
    // Mono finds the native function by this text, so renaming the managed class or method needs
    // the same change here.
    RegisterInternalCall("VantleEngine.Debug::Internal_Log", &Debug_Internal_Log);
    RegisterInternalCall("VantleEngine.Debug::Break", &Debug_Break);
    RegisterInternalCall("VantleEngine.Debug::INTERNAL_CALL_DrawLine", &Debug_INTERNAL_CALL_DrawLine);
}
