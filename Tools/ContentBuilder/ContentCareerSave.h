#pragma once

#include "Tools/ContentBuilder/ContentJson.h"

#include <string>

// A career save made from its text source: the career document (a JSON object whose "o" is the profile's
// plain name) written as the game writes its saves, the hexadecimal HMAC-SHA1 of the document's compact text
// keyed with the account signing key, a line feed, then that text, in one gzip stream.
bool MakeCareerSaveText(const ContentJson& document, const std::string& signingKey, std::string& text,
                        std::string& error);
// Reads the source, takes the key from the build configuration and writes the save; false with the reason.
bool WriteCareerSave(const std::string& sourcePath, const std::string& buildConfiguration,
                     const std::string& savePath, std::string& error);
