#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The process start: the managed modules and the native plug-in functions are registered before the
// application loop starts.

// An ahead-of-time module linked into the executable: its assembly's name and the module's data block.
struct StaticScriptModule
{
    const char* name;
    void* info;
};
// The executable's modules, given before ShellMain (the player's are in Classes/ScriptModules.cpp). With
// them the runtime runs ahead of time only; a process without them runs its scripts under the JIT.
void SetStaticScriptModules(const StaticScriptModule* modules, size_t count);

void RegisterManagedModules();
// The module names in the order they were registered.
const std::vector<std::string>& GetRegisteredManagedModules();

// main's work: registers, logs "-> registered mono modules %p\n", registers the delegate class and runs
// the application loop with "AppController". Returns the process status.
int ShellMain(int argc, char** argv);
