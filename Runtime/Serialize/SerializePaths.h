#pragma once

#include <string>

// Path rules the serialized storage relies on; they go through the engine's file utilities.

// The absolute form of a path: relative paths are joined to the engine's base folder.
std::string MakeAbsoluteSerializedPath(const std::string& path);

// True when a regular file exists at the path (relative paths against the base folder).
bool SerializedFileExists(const std::string& path);
