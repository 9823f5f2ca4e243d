#pragma once

// Lines of a player's log.

#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The lines of the output that begin with the prefix, without it.
inline std::vector<std::string> LinesAfterPrefix(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

// How often the text stands in the output.
inline size_t CountLines(const std::string& output, const std::string& text)
{
    size_t count = 0, at = 0;
    while ((at = output.find(text, at)) != std::string::npos)
    {
        ++count;
        at += text.size();
    }
    return count;
}

// A "key = value" line of a save dump, else empty.
inline std::string SaveValue(const std::string& save, const std::string& key)
{
    std::smatch m;
    return std::regex_search(save, m, std::regex("\n" + key + " = ([^\n]*)\n")) ? m[1].str() : std::string();
}
