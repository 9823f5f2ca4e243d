#pragma once

#include <functional>
#include <string>
#include <vector>

// The small text files of the device (device facts, input scripts, user defaults, build settings).

// Without leading and trailing spaces, tabs and carriage returns.
std::string TrimDeviceText(const std::string& text);
// Calls back with each line (without its line end) and its number from 1.
void ForEachDeviceTextLine(const std::string& text, const std::function<void(const std::string&, int)>& line);
// The line without what follows a '#', trimmed.
std::string StripDeviceTextComment(const std::string& line);
// A whole decimal number within lowest … highest, nothing else in the text.
bool ParseDeviceTextInt(const std::string& text, int& out, int lowest, int highest);
// The fields between the separators, each trimmed.
std::vector<std::string> SplitDeviceTextFields(const std::string& text, char separator);
