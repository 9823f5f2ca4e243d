/*
 * Turns the flat parameter text into a dictionary by splitting it three times: into sections,
 * entries, then key and value.
 */
#include "Classes/PublisherNatives.h"

#include <vector>

namespace
{
std::vector<std::string> SplitZorBindingText(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true)
    {
        // The separator must not be empty, or start would not move on and the loop would not end.
        // A text ending in a separator gives a last empty piece.
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return pieces;
        start = at + separator.size();
    }
}
} // namespace

std::map<std::string, std::string> ParseZorBindingParameters(const std::string& text)
{
    std::map<std::string, std::string> parameters;
    std::vector<std::string> sections = SplitZorBindingText(text, "///");
    // Sections after the third are dropped and missing ones are added empty. So "a||1|/|b" gives a
    // = "1", b = "" and, from the two added sections, the empty key.
    sections.resize(3);
    for (const std::string& section : sections)
        for (const std::string& entry : SplitZorBindingText(section, "|/|"))
        {
            const std::vector<std::string> parts = SplitZorBindingText(entry, "||");
            parameters[parts[0]] = parts.size() == 2 ? parts[1] : std::string();
        }
    return parameters;
}
