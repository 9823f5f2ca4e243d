#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Engine paths use '/' as separator; a path is absolute when it starts with '/'.

inline bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// Joins two parts with exactly one '/' at the seam; an empty part gives the other.
std::string AppendPathName(const std::string& a, const std::string& b);
// name + "." + extension, or name alone for an empty extension.
std::string AppendPathExtension(const std::string& name, const std::string& extension);
// The path without its extension (from the last '.' after the last '/').
std::string StripPathExtension(const std::string& path);
// The text after the last '/', the whole path without one.
std::string GetLastPathNameComponent(const std::string& path);
// The text before the last '/', empty without one.
std::string DeleteLastPathNameComponent(const std::string& path);
void ConvertBackslashesToSlashes(std::string& path);
// The non-empty pieces between separators, in order.
std::vector<std::string> SplitAtCharacter(const char* text, size_t length, char separator);
inline std::vector<std::string> SplitAtCharacter(const std::string& text, char separator)
{
    return SplitAtCharacter(text.data(), text.size(), separator);
}
inline const std::string& ToPlatformPath(const std::string& path)
{
    return path;
}

// The folder relative paths are resolved against (the data folder once the player has started).
void SetRelativePathRoot(const std::string& root);
std::string GetRelativePathRoot();
// An absolute path unchanged; any other joined to the relative-path root.
std::string MakeAbsolutePath(const std::string& path);

// Names that come from outside (a downloaded file list, a cache entry) are opaque: a plain name is
// non-empty and holds no '/', '\\', NUL or "..", and is not ".".
bool IsPlainPathName(const std::string& name);
// Joins a plain name to a folder and checks the result stays directly inside it. Anything else is
// refused with an error in the log; out is then left empty.
bool AppendPlainPathName(const std::string& folder, const std::string& name, std::string& out);
// Joins a relative path of plain names ("sub/file") to a folder, each component checked as a plain name,
// so the result stays below the folder; ".." or an absolute path is refused with an error in the log and
// out is left empty.
bool AppendRelativePlainPath(const std::string& folder, const std::string& relative, std::string& out);
