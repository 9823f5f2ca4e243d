/*
 * Cuts and parses small text formats with plain string searches and keeps no state between calls.
 */
#include "Platform/Device/DeviceText.h"

#include <cerrno>
#include <cstdlib>

std::string TrimDeviceText(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

void ForEachDeviceTextLine(const std::string& text, const std::function<void(const std::string&, int)>& line)
{
    size_t start = 0;
    int number = 0;
    // A final line end adds no empty line: "a\n" gives one call, while "a\n\nb" gives three, the
    // second with an empty line. A carriage return stays on the line.
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        line(text.substr(start, end == std::string::npos ? std::string::npos : end - start), ++number);
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

std::string StripDeviceTextComment(const std::string& line)
{
    return TrimDeviceText(line.substr(0, line.find('#')));
}

bool ParseDeviceTextInt(const std::string& text, int& out, int lowest, int highest)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Rejects trailing characters such as "12x" as well as overflow, which strtol reports through
    // errno. The output is left untouched on failure.
    if (*end != 0 || errno != 0 || v < lowest || v > highest)
        return false;
    out = (int)v;
    return true;
}

std::vector<std::string> SplitDeviceTextFields(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        size_t end = text.find(separator, start);
        fields.push_back(TrimDeviceText(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        // There is at least one field, and empty ones are kept: "a,,b" gives "a", "" and "b".
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}
