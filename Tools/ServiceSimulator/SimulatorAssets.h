#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <string>

// The asset server: GET of a path whose parts are plain names (letters, digits, "_-.", not "." or "..")
// answers the file of that path under "assets/" of the working folder, else 404. Tests put there the version
// answer "databases/<stack>/version.json" ({"version": n}), the signed databases
// "databases/database-<n>" and the bundles "<platform>/<quality>/<name>-<quality>-<version>".
class SimulatorAssets
{
public:
    explicit SimulatorAssets(const std::string& folder) : m_Folder(folder) {}
    // False when no file of the asset server answers the path.
    bool Answer(const SimulatorRequest& request, SimulatorResponse& response);

private:
    std::string m_Folder;
};
