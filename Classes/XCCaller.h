#pragma once

#include <mono/metadata/object-forward.h>

typedef struct _MonoString MonoString;

#include <string>

// The script-method caller: native code invokes a static method of the game's assembly named by its class
// and method joined by a colon ("iOSEvents:ApplicationDidEnterBackground"). Main thread only.

// Takes the managed runtime's current domain and the game assembly ("Data/Managed/Assembly-CSharp.dll"
// under the bundle); runs once per process, later calls return at once.
void XCCallerInit();
// The method of a description, searched once per description (null when the game has none).
MonoMethod* XCCallerGet(const char* description);
// A new managed string of the UTF-8 text in the caller's domain (null before XCCallerInit).
MonoString* XCCallerGetMonoString(const std::string& text);
// Invokes the described static method with one pointer per script parameter (null for none): a managed
// string for a string parameter, the address of a native variable for an int or float. A method the game
// does not have is logged on the first call and never invoked; an exception the method throws is logged and
// the caller goes on.
void XCCallerCall(const char* description, void** arguments = nullptr);
// Back to the state before XCCallerInit (tests).
void ResetXCCaller();
