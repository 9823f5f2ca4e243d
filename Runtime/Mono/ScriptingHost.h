#pragma once

#include <string>
#include <vector>

// Registers the classes of the script host (script assets, the scripting manager, text assets) with the
// class registry; the player's engine start and the data tools call it with the player runtime's own.
void RegisterScriptHostClasses();

// Brings up what scripts need without the player around them: the engine classes the script host
// knows, the managed runtime over "<dataFolder>/Managed", and a scripting manager that loads the given
// assemblies (file names under "Managed", the engine assembly first). Used by the engine's own test and
// benchmark programs. extraClasses, when given, registers further engine classes with the others.
bool StartScriptingHost(const std::string& dataFolder, const std::vector<std::string>& assemblyNames,
                        void (*extraClasses)() = nullptr);
// The same for a program that initialised its classes itself (RegisterScriptHostClasses among them).
bool StartScriptingRuntime(const std::string& dataFolder, const std::vector<std::string>& assemblyNames);
// The assemblies a bundle ships, in the scripting manager's order.
std::vector<std::string> GetDefaultScriptAssemblyNames();
void StopScriptingHost();
