#pragma once

#include <string>
#include <vector>

// The process start: the managed modules and the native plug-in functions are registered before the
// application loop starts.

void RegisterManagedModules();
// The module names in the order they were registered.
const std::vector<std::string>& GetRegisteredManagedModules();

// main's work: registers, logs "-> registered mono modules %p\n", registers the delegate class and runs
// the application loop with "AppController". Returns the process status.
int ShellMain(int argc, char** argv);
