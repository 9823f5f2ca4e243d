// The log readers that match patterns, compiled once for every test that reads a player's log or a save dump.

#include "Classes/Tests/LogLines.h"

#include <regex>
#include <string>

// The pattern matcher's compiler for the test sources that read it from the precompiled headers
// (cmake/TestRegex.h).
#if defined(__GLIBCXX__)
template class std::basic_regex<char>;
template class std::__detail::_Compiler<std::regex_traits<char>>;
#endif

std::string SaveValue(const std::string& save, const std::string& key)
{
    std::smatch m;
    return std::regex_search(save, m, std::regex("\n" + key + " = ([^\n]*)\n")) ? m[1].str() : std::string();
}

double StageSeconds(const std::string& log, const std::string& stage)
{
    std::smatch m;
    return std::regex_search(log, m,
                             std::regex("-> stage " + stage + ": frame \\d+, [0-9.]+ s played, ([0-9.]+) s"))
               ? std::stod(m[1].str())
               : -1;
}

int PlayedFrame(const std::string& log, int frame)
{
    int played = frame;
    static const std::regex held("-> hold-log: the script held (\\d+) frames at its frame (\\d+) for");
    for (std::sregex_iterator it(log.begin(), log.end(), held), end; it != end; ++it)
        if (std::stoi((*it)[2].str()) <= frame)
            played += std::stoi((*it)[1].str());
    return played;
}
