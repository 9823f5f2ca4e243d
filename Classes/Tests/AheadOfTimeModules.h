#pragma once

// A test assembly copied into a player's bundle gets its ahead-of-time module beside it, where a player that
// runs ahead of time only finds it (vantle_player_assemblies, cmake/Vantle.cmake). Needs VANTLE_AOT_MODULES_DIR.
#include <filesystem>

inline void CopyAheadOfTimeModule(const std::filesystem::path& assembly)
{
    namespace fs = std::filesystem;
    const std::string modules = VANTLE_AOT_MODULES_DIR;
    if (modules.empty())
        return;
    const fs::path module = fs::path(modules) / (assembly.filename().string() + ".so");
    if (fs::exists(module))
        fs::copy_file(module, assembly.string() + ".so", fs::copy_options::overwrite_existing);
}
