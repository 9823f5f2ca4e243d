#pragma once

#include <string>

// Texts kept as gzip files: the text's UTF-8 bytes and one NUL byte, one gzip stream at the default level
// (window bits 31, memory level 8). Reading accepts a gzip or a zlib stream (window bits 47) and stops at
// the first NUL byte.
bool CompressTextToFile(const std::string& path, const std::string& text);
// The empty text on any failure, each logged with the path.
std::string DecompressTextFromFile(const std::string& path);
// The coding steps alone: false when compression fails, or when the bytes are not one whole gzip or
// zlib stream.
bool CompressTextBytes(const std::string& text, std::string& compressed);
bool DecompressTextBytes(const std::string& compressed, std::string& text);
