/*
 * Holds the single engine table the shell calls through, and reads player settings, keeping
 * defaults without a reader.
 */
#include "Classes/ShellEngine.h"

namespace
{
ShellEngine gEngine;
}

ShellEngine& GetShellEngine()
{
    return gEngine;
}

void ResetShellEngine()
{
    gEngine = ShellEngine();
}

ShellPlayerSettings GetShellPlayerSettings()
{
    ShellPlayerSettings settings;
    if (gEngine.getPlayerSettings)
        gEngine.getPlayerSettings(settings);
    return settings;
}
