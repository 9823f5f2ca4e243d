#pragma once

#include <string>

// Settings of the build that must not live in the source: "key = value" lines of the file
// "BuildConfiguration.txt" in the bundle, written by whoever builds the bundle.
bool ReadBuildSetting(const std::string& key, std::string& value);
// The offer-wall package's application identifier (a UUID in its 36-character form) and secret key
// (20 letters and digits). False, with a warning that names the setting but never its value, when either
// is missing or malformed.
bool GetOfferWallSettings(std::string& applicationID, std::string& secretKey);
bool IsUUIDText(const std::string& text);
bool IsOfferWallSecretKey(const std::string& text);
