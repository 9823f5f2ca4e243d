#pragma once

#include <string>
#include <vector>

// The process start: the managed modules and the native plug-in functions are registered before the
// application loop starts.

typedef void (*NativeBindingFunction)();
struct NativeBinding
{
    const char* name;
    NativeBindingFunction function;
};

void RegisterManagedModules();
// The module names in the order they were registered.
const std::vector<std::string>& GetRegisteredManagedModules();
// The native function bound under a name, or null.
NativeBindingFunction LookupNativeBinding(const char* name);
size_t GetNativeBindingCount();

// main's work: registers, logs "-> registered mono modules %p\n", registers the delegate class and runs
// the application loop with "AppController". Returns the process status.
int ShellMain(int argc, char** argv);
