#pragma once

#include "Tools/ScriptReach/CoverageFile.h"

#include <string>
#include <vector>

// The game's assemblies, in the order the report lists them.
const std::vector<std::string>& ShippedScriptAssemblies();

// What a run reached, per assembly and per folder of scripts/ (the folder holding each method's source file):
// the methods entered of all methods with statements, the classes entered of all classes with such a method
// (a compiler-made nested class, an iterator's or a closure's, counts as the class it is made for), and the
// statements run of all statements; methods without statements are counted apart. Then the classes never
// entered, sorted, per assembly.
std::string FormatScriptReach(const CoverageRun& run, const std::string& runName);
