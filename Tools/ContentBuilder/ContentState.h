#pragma once

#include <map>
#include <string>

// What the last successful build read and wrote, so that a build without changes stops at once.
struct ContentState
{
    std::string builder;                       // the builder program's stamp
    std::map<std::string, std::string> inputs; // path (absolute) -> stamp of every file the build read
    std::map<std::string, long long> outputs;  // path (absolute) -> size of every file the build made

    bool Load(const std::string& path);
    bool Save(const std::string& path) const;
    // True when the builder, every input and every output are as recorded.
    bool IsUpToDate() const;
};

// The whole file; false when it cannot be read.
bool ReadContentFile(const std::string& path, std::string& bytes);
// Size and modification time of a file; empty when it does not exist.
std::string GetFileStamp(const std::string& path);
// The stamp of the running program.
std::string GetBuilderStamp();
