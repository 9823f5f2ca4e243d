#pragma once

// The file the runtime's coverage profiler writes when the runtime shuts down: every method of each loaded
// assembly (also those never called), and for each method with source lines its statements (IL offsets of
// the sequence points) with the times each ran. Methods without statements (implicit constructors,
// abstract, runtime and internal-call methods) carry no sign of having run.

#include <cstdint>
#include <map>
#include <set>
#include <string>

struct CoverageMethod
{
    std::string className; // as the profiler names it: "Outer.Inner", "Gen`1", "Outer.`1c__Iterator0"
    std::string name;      // "Update (single,int)"
    std::string file;      // the source file; empty without statements
    std::map<uint32_t, uint64_t> statements; // IL offset -> times run
};

struct CoverageAssembly
{
    std::string guid;
    uint32_t methodCount = 0;                   // the profiler's count of the assembly's methods
    std::map<uint32_t, CoverageMethod> methods; // by metadata token
};

struct CoverageRun
{
    std::map<std::string, CoverageAssembly> assemblies;
};

// Reads one file, keeping the methods of the assemblies named (the others' are skipped). A file that cannot
// be read, is cut short, is not the profiler's or lists fewer methods of a kept assembly than it counts
// answers false with one line naming the file in error.
bool ReadCoverageFile(const std::string& path, const std::set<std::string>& keep, CoverageRun& run,
                      std::string& error);

// Adds a run of the same builds of the assemblies: a statement has run when it ran in either. An assembly of
// another build (another guid) answers false with one line in error.
bool MergeCoverageRun(CoverageRun& into, const CoverageRun& from, const std::string& fromName,
                      std::string& error);
