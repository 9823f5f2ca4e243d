#pragma once

// Runs the real player executable in a bundle of its own: a copy of a Data folder (a test bundle's, or one
// built by the test) with its script assemblies, and a simulated device. Needs VANTLE_PLAYER_PATH.

#include "Classes/Tests/LogLines.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The player's run in a temporary bundle named after the test, over a copy of the Data folder (its Managed/
// folder followed when it is a link) and of the build settings file when one is given and exists; inspect sees
// the bundle after the run, before it is removed.
inline CommandResult
RunPlayerInOwnBundle(const std::string& name, const std::string& device, const std::filesystem::path& data,
                     const std::function<void(const std::filesystem::path&)>& inspect = {},
                     const std::filesystem::path& buildSettings = {})
{
    namespace fs = std::filesystem;
    const fs::path bundle = fs::temp_directory_path() / ("vantle-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(data, bundle / "Data", fs::copy_options::recursive);
    if (!buildSettings.empty() && fs::exists(buildSettings))
        fs::copy_file(buildSettings, bundle / buildSettings.filename());
    // Loads end in the frame that waits on them, as on the roads, unless the device lines say otherwise.
    std::ofstream(bundle / "Device.txt") << "loads = frame\n" << device;
    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    if (inspect)
        inspect(bundle);
    fs::remove_all(bundle);
    return run;
}

// Copies the named captures (PNG files in the bundle's sandbox Documents) into the test's "captures" folder,
// where the test output keeps them; a capture the run did not make is left out.
inline void KeepCaptures(const std::filesystem::path& bundle, const std::vector<std::string>& names)
{
    namespace fs = std::filesystem;
    std::error_code code;
    fs::create_directories("captures", code);
    for (const std::string& name : names)
        fs::copy_file(bundle / "Sandbox" / "Documents" / name, fs::path("captures") / name,
                      fs::copy_options::overwrite_existing, code);
}

