// Builds the bundle's Data folder from the content sources.
// Usage: vantle-content <content folder> <data folder> [--project <file>] [--state <file>]
//        [--bundle-folder <folder>] [--scripts <data folder with Managed/>] [--build-configuration <file>]
//        [--probes <test probes' assembly>] [--development-resources <file>] [--unchecked-game-data]
//        vantle-content --career-save <source> <save file> --build-configuration <file>
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/ContentCareerSave.h"
#include <cstring>

// The managed runtime handles its own faults (null references in managed code arrive as SIGSEGV).
extern "C" const char* __asan_default_options()
{
    // The sanitizer looks this function up by name at start-up, hence the C linkage. handle_segv=0
    // keeps it from taking SIGSEGV itself, and allow_user_segv_handler=1 lets the managed runtime
    // install its own handler. Leak detection is off, so memory still held at exit does not fail
    // the run.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// Exit codes: 0 for a finished or up-to-date build and for a written save, 1 when the work itself
// fails, 2 when the command line does not fit.
int main(int argc, char** argv)
{
    // The career form has one fixed shape, with --build-configuration fourth. Any other
    // arrangement falls through to the option loop, which does not know --career-save and so ends
    // in the usage message.
    if (argc == 6 && std::strcmp(argv[1], "--career-save") == 0 &&
        std::strcmp(argv[4], "--build-configuration") == 0)
    {
        std::string error;
        // The build configuration goes in before the save file, the reverse of their order on the
        // command line.
        if (WriteCareerSave(argv[2], argv[5], argv[3], error))
            return 0;
        PrintConsole("vantle-content: %s\n", error.c_str());
        return 1;
    }
    ContentBuildOptions options;
    std::vector<const char*> positional;
    for (int i = 1; i < argc; ++i)
    {
        // An option that needs a value but comes last matches none of its comparisons. It then
        // reaches the branch for unknown options instead of reading past the end of argv.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--project") == 0 && hasValue)
            options.projectFile = argv[++i];
        else if (std::strcmp(argv[i], "--state") == 0 && hasValue)
            options.statePath = argv[++i];
        else if (std::strcmp(argv[i], "--bundle-folder") == 0 && hasValue)
            options.bundleFolder = argv[++i];
        else if (std::strcmp(argv[i], "--scripts") == 0 && hasValue)
            options.scriptDataFolder = argv[++i];
        else if (std::strcmp(argv[i], "--probes") == 0 && hasValue)
            options.probeAssembly = argv[++i];
        else if (std::strcmp(argv[i], "--build-configuration") == 0 && hasValue)
            options.buildConfiguration = argv[++i];
        else if (std::strcmp(argv[i], "--development-resources") == 0 && hasValue)
            options.developmentResources = argv[++i];
        else if (std::strcmp(argv[i], "--unchecked-game-data") == 0)
            options.checkGameData = false;
        else if (argv[i][0] == '-')
            positional.clear(), positional.resize(3, nullptr);
        else
            positional.push_back(argv[i]);
    }
    // An unknown option has replaced the list with three nulls, and later arguments can only
    // lengthen it. The size therefore cannot come back to 2, and the nulls never reach the folder
    // options below.
    if (positional.size() != 2)
    {
        PrintConsole(
            "usage: vantle-content <content folder> <data folder> [--project <file>] [--state <file>] "
            "[--bundle-folder <folder>] [--scripts <folder>] [--build-configuration <file>] "
            "[--probes <file>] [--development-resources <file>] [--unchecked-game-data]\n");
        return 2;
    }
    options.contentFolder = positional[0];
    options.dataFolder = positional[1];
    const ContentBuildResult result = BuildContent(options);
    if (!result.succeeded)
        return 1;
    // An up-to-date build prints nothing here and still returns 0.
    if (!result.upToDate)
        PrintConsole("-> content built into %s: %d objects, %d files written, %d unchanged\n",
                     options.dataFolder.c_str(), result.objectCount, int(result.writtenFiles.size()),
                     int(result.unchangedFiles.size()));
    return 0;
}
