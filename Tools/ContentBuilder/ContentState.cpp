/*
 * Keeps a record of a build as JSON and decides from it whether the next build has anything to do.
 * Load and Save move the record between disk and the struct's fields, and IsUpToDate compares
 * those fields with stamps and sizes taken afresh. Stamps are plain text and are compared for
 * equality only, so their parts carry no order.
 */
#include "Tools/ContentBuilder/ContentState.h"
#include "Tools/ContentBuilder/ContentJson.h"
#include <fstream>
#include <sstream>
#include <sys/stat.h>

bool ReadContentFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // An empty file still succeeds: nothing goes into out, whose state is not checked, so bytes
    // becomes empty and the result is true.
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return true;
}

std::string GetFileStamp(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::string();
    // A file of 1200 bytes changed at second 1700000000 and 5 nanoseconds gives
    // "1200:1700000000.5".
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

std::string GetBuilderStamp()
{
    return GetFileStamp("/proc/self/exe") + ":" + __DATE__ " " __TIME__;
}

bool ContentState::Load(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    // With exceptions off, malformed text parses to a discarded value, which then fails the
    // is_object test.
    const ContentJson root = ContentJson::parse(in, nullptr, false);
    if (!root.is_object() || !root.contains("builder") || !root["builder"].is_string() ||
        !root.contains("inputs") || !root["inputs"].is_object() || !root.contains("outputs") ||
        !root["outputs"].is_object())
        return false;
    builder = root["builder"].get<std::string>();
    inputs.clear();
    outputs.clear();
    for (auto it = root["inputs"].begin(); it != root["inputs"].end(); ++it)
    {
        if (!it->is_string())
            return false;
        inputs[it.key()] = it->get<std::string>();
    }
    for (auto it = root["outputs"].begin(); it != root["outputs"].end(); ++it)
    {
        if (!it->is_number_integer())
            return false;
        outputs[it.key()] = it->get<long long>();
    }
    return true;
}

bool ContentState::Save(const std::string& path) const
{
    ContentJson root = {
        {"builder", builder}, {"inputs", ContentJson::object()}, {"outputs", ContentJson::object()}};
    for (const auto& input : inputs)
        root["inputs"][input.first] = input.second;
    for (const auto& output : outputs)
        root["outputs"][output.first] = output.second;
    // The text goes to a sibling file first, so path keeps its earlier contents until the rename
    // replaces it in one step. The inner block closes the stream before that.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out)
            return false;
        out << root.dump(1) << "\n";
        if (!out)
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool ContentState::IsUpToDate() const
{
    if (builder != GetBuilderStamp() || inputs.empty())
        return false;
    // An input recorded with an empty stamp matches for as long as its file stays absent.
    for (const auto& input : inputs)
        if (GetFileStamp(input.first) != input.second)
            return false;
    for (const auto& output : outputs)
    {
        struct stat info;
        if (::stat(output.first.c_str(), &info) != 0 || info.st_size != output.second)
            return false;
    }
    return true;
}
