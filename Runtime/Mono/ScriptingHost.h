#pragma once

#include <string>
#include <vector>

// Brings up what scripts need without the player around them: the engine classes the script host
// knows, the managed runtime over "<dataFolder>/Managed", and a scripting manager that loads the given
// assemblies (file names under "Managed", the engine assembly first). Used by the engine's own test and
// benchmark programs.
bool StartScriptingHost(const std::string& dataFolder, const std::vector<std::string>& assemblyNames);
// The same for a program that initialised its classes itself (RegisterScriptHostClasses among them).
bool StartScriptingRuntime(const std::string& dataFolder, const std::vector<std::string>& assemblyNames);
// The engine classes the script host adds to the player runtime's.
void RegisterScriptHostClasses();
// The assemblies a bundle ships, in the scripting manager's order.
std::vector<std::string> GetDefaultScriptAssemblyNames();
void StopScriptingHost();
