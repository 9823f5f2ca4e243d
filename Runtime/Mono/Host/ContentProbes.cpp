#include "Runtime/Mono/Host/ContentProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include <string>

namespace
{
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Builds Content/tests/<project> into the data folder with the assemblies of <scripts>/Managed: empty
// when the build succeeded, else the builder's output.
MonoString* BuildTestContent(MonoString* project, MonoString* dataFolder, MonoString* scriptsFolder)
{
    const std::string content = std::string(VANTLE_CONTENT_DIR) + "/tests/" + ManagedStringToString(project);
    const CommandResult run = RunCommand(Quoted(VANTLE_CONTENT_PATH) + " " + Quoted(content) + " " +
                                         Quoted(ManagedStringToString(dataFolder)) + " --scripts " +
                                         Quoted(ManagedStringToString(scriptsFolder)));
    return StringToManagedString(
        run.status == 0 ? std::string() : "status " + std::to_string(run.status) + ": " + run.output);
}

// Builds a content folder's project file into the data folder with the assemblies of <scripts>/Managed,
// its game data checked or written as given: empty when the build succeeded, else the builder's output.
MonoString* BuildContentFolder(MonoString* contentFolder, MonoString* project, MonoString* dataFolder,
                               MonoString* scriptsFolder, MonoBoolean unchecked)
{
    const CommandResult run = RunCommand(
        Quoted(VANTLE_CONTENT_PATH) + " " + Quoted(ManagedStringToString(contentFolder)) + " " +
        Quoted(ManagedStringToString(dataFolder)) + " --project " + Quoted(ManagedStringToString(project)) +
        " --scripts " + Quoted(ManagedStringToString(scriptsFolder)) +
        (unchecked ? " --unchecked-game-data" : ""));
    return StringToManagedString(
        run.status == 0 ? std::string() : "status " + std::to_string(run.status) + ": " + run.output);
}
} // namespace

void RegisterContentProbes()
{
    mono_add_internal_call("VantleHost.ContentProbe::BuildContentFolder",
                           reinterpret_cast<const void*>(&BuildContentFolder));
    mono_add_internal_call("VantleHost.ContentProbe::BuildTestContent",
                           reinterpret_cast<const void*>(&BuildTestContent));
}
