// vantle-script-reach [--roads] <coverage file>...: which script methods runs of the game entered, from the
// files the runtime's coverage profiler wrote (the device file's scriptCoverage). Each file is reported on
// its own; --roads merges them into one report (a method is entered when any run entered it). Prints, per
// shipped assembly and per folder of scripts/, the methods and classes entered and the statements run of all,
// then the classes never entered. A file that cannot be read, is cut short or is not the profiler's is one
// error line and exit status 1.
#include "Tools/ScriptReach/CoverageFile.h"
#include "Tools/ScriptReach/ScriptReach.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    bool roads = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--roads") == 0)
            roads = true;
        else if (argv[i][0] == '-' && argv[i][1] != 0)
        {
            std::fprintf(stderr, "vantle-script-reach: unknown option '%s'\n", argv[i]);
            return 2;
        }
        else
            files.push_back(argv[i]);
    }
    if (files.empty())
    {
        std::fprintf(stderr, "usage: vantle-script-reach [--roads] <coverage file>...\n");
        return 2;
    }

    const std::set<std::string> keep(ShippedScriptAssemblies().begin(), ShippedScriptAssemblies().end());
    std::vector<CoverageRun> runs(files.size());
    std::string error;
    for (size_t i = 0; i < files.size(); ++i)
        if (!ReadCoverageFile(files[i], keep, runs[i], error) ||
            (roads && i > 0 && !MergeCoverageRun(runs[0], runs[i], files[i], error)))
        {
            std::fprintf(stderr, "vantle-script-reach: %s\n", error.c_str());
            return 1;
        }

    if (roads)
    {
        std::string names;
        for (const std::string& file : files)
            names += (names.empty() ? "" : ", ") + file;
        std::fputs(FormatScriptReach(runs[0], files.size() == 1 ? names : "the roads " + names).c_str(),
                   stdout);
        return 0;
    }
    for (size_t i = 0; i < files.size(); ++i)
        std::fputs(FormatScriptReach(runs[i], files[i]).c_str(), stdout);
    return 0;
}
