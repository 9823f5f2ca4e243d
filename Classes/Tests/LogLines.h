#pragma once

// Lines of a player's log.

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
std::string SaveValue(const std::string& save, const std::string& key);

// The seconds since launch of the stage's line in a log, else -1.
double StageSeconds(const std::string& log, const std::string& stage);

// The frame a script line of frame F played at: later by the frames each hold-log line of its own or an
// earlier frame held the script's clock ("-> hold-log: the script held N frames at its frame F0 for '...'");
// a hold is the first line of its frame.
int PlayedFrame(const std::string& log, int frame);
