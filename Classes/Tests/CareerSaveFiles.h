#pragma once

// Where a player run left the anonymous account's career save, and what the career test levels print.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The career kill level's lines: the races of the career in use, then of each save written.
inline constexpr char kCareerInUseLine[] = "career in use: races ";
inline constexpr char kCareerSavedLine[] = "career saved: races ";

// The "sv/anon" file below the sandbox; empty when there is none.
inline std::filesystem::path FindSave(const std::filesystem::path& sandbox)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox))
        if (entry.is_regular_file() && entry.path().filename() == "anon" &&
            entry.path().parent_path().filename() == "sv")
            return entry.path();
    return std::filesystem::path();
}

// The first set-aside copy beside the save; empty when there is none.
inline std::filesystem::path FindRejected(const std::filesystem::path& save)
{
    for (const auto& entry : std::filesystem::directory_iterator(save.parent_path()))
        if (entry.path().filename().string().rfind("anon.rejected-", 0) == 0)
            return entry.path();
    return std::filesystem::path();
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after the last line starting with the prefix; -1 when there is none.
inline long LastNumberAfter(const std::string& output, const std::string& prefix)
{
    long last = -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            last = std::stol(line.substr(prefix.size()));
    return last;
}
