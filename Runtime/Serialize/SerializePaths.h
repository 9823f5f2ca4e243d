#pragma once

#include <string>

// Path rules the serialized storage relies on, through the engine's file utilities.

// The absolute form of a path: relative paths are joined to the engine's base folder.
std::string MakeAbsoluteSerializedPath(const std::string& path);

// True when a regular file exists at the path (relative paths against the base folder).
bool SerializedFileExists(const std::string& path);

// A file name that a serialized file names is an opaque key: it is resolved inside the base folder
// and must be a plain name there. False (logged) for anything else.
bool ResolveNameFromFile(const std::string& name, std::string& path);
