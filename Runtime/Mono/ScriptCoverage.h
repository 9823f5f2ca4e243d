#pragma once

#include <string>

// The runtime's coverage profiler (test tooling): with the device fact scriptCoverage set, it records which
// methods of the game's assemblies run and writes them to that file in Documents when the runtime shuts down.

// The file a scriptCoverage name stands for: a relative name of plain parts below the Documents folder.
// Anything else (empty, absolute, ".." or "." parts, a ',' that the profiler's options would split at) is
// refused with one line in the log; path is then left empty.
bool ResolveScriptCoveragePath(const std::string& documents, const std::string& name, std::string& path);

// Loads the profiler when the device names a file; must run before the runtime starts. Without the fact it
// does nothing.
void LoadScriptCoverageProfiler();

// Ahead of time only, the profiler lists the methods and their statements but counts nothing (the code is not
// instrumented). The methods the runtime loads code for are noted instead, and once the profiler has written
// its file at shutdown, the first statement of each is counted once: the file then says which methods ran,
// not how often nor which of their statements. Called after the runtime has shut down.
void FinishScriptCoverage();
