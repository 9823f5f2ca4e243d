#pragma once

#include <map>
#include <string>

// The game's flat parameter text of a metrics event as the metrics client's dictionary: up to three
// sections joined by "///", entries joined by "|/|", key and value joined by "||". An entry that does not
// split into exactly two parts keeps its first part as the key with the empty value; later keys replace
// earlier ones; a missing section counts as empty (and gives the empty key).
std::map<std::string, std::string> ParseZorBindingParameters(const std::string& text);

// Whether scripts may read the build setting through GetBuildSetting.
bool IsScriptReadableBuildSetting(const std::string& name);
