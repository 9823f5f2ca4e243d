#pragma once

#include <cstddef>
#include <string>

// The game data's digest: HMAC-SHA256 of the text's bytes under the key, as lower-case hex. False when
// the key is empty or the digest cannot be made.
bool ComputeDataDigest(const std::string& text, const std::string& key, std::string& hex);
bool ComputeDataDigest(const unsigned char* bytes, size_t length, const std::string& key, std::string& hex);
// The name of the build setting that holds the game data's key.
extern const char* const kGameDataKeySetting;
