#pragma once

#include <map>
#include <string>

// The game's flat parameter text, "key||value|/|key||value///payload", as the analytics SDK's parameter
// dictionary. An entry that does not split into exactly two pieces at "||" keeps its first piece as the
// key with the empty value; later keys replace earlier ones; the payload, cut to 255 characters (whole
// UTF-8 sequences), is stored under kAnalyticsPayloadKey when the text has a "///".
std::map<std::string, std::string> ParseAnalyticsParameters(const std::string& text);
extern const char* const kAnalyticsPayloadKey;
