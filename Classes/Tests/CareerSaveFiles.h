#pragma once

// Where a player run left the anonymous account's career save.

#include <filesystem>

// The "sv/anon" file below the sandbox; empty when there is none.
inline std::filesystem::path FindSave(const std::filesystem::path& sandbox)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox))
        if (entry.is_regular_file() && entry.path().filename() == "anon" &&
            entry.path().parent_path().filename() == "sv")
            return entry.path();
    return std::filesystem::path();
}
