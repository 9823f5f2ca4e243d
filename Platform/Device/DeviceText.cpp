#include "Platform/Device/DeviceText.h"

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
