/*
 * Joins, splits and checks '/'-separated paths purely as text; the disk is not consulted, so links
 * are not resolved and existence is not tested. The relative-path root is the one piece of shared
 * state, guarded by a mutex. Names from outside go through AppendPlainPathName, or through
 * AppendRelativePlainPath, which applies it to one component after another.
 */
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include <mutex>

std::string AppendPathName(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    // back() and front() need non-empty strings, which the two early returns guarantee.
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    // "a/" and "/b" give "a/b": one of the two slashes is dropped.
    if (aSlash && bSlash)
        return a + b.substr(1);
    if (aSlash || bSlash)
        return a + b;
    std::string r;
    r.reserve(a.size() + 1 + b.size());
    r += a;
    r += '/';
    r += b;
    return r;
}

std::string AppendPathExtension(const std::string& name, const std::string& extension)
{
    if (extension.empty())
        return name;
    return name + "." + extension;
}

std::string StripPathExtension(const std::string& path)
{
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder name: "a.b/c" has its dot at 1 and slash at
    // 3 and comes back whole.
    if (slash != std::string::npos && slash > dot)
        return path;
    return path.substr(0, dot);
}

std::string GetLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    // A path ending in '/' gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DeleteLastPathNameComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    // "/a" gives an empty string, just as "a" does.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void ConvertBackslashesToSlashes(std::string& path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
}

std::vector<std::string> SplitAtCharacter(const char* text, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Running to i == length flushes the last piece; that test comes first, so text[length] is
    // never read. "a,,b" split at ',' gives "a" and "b".
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

namespace
{
std::mutex& RootMutex()
{
    static std::mutex m;
    return m;
}
// Callers must hold RootMutex while they use the reference.
std::string& RootString()
{
    static std::string root;
    return root;
}
} // namespace

void SetRelativePathRoot(const std::string& root)
{
    std::lock_guard<std::mutex> lock(RootMutex());
    RootString() = root;
}

std::string GetRelativePathRoot()
{
    // The copy is made under the lock, so a later SetRelativePathRoot cannot change what the
    // caller holds.
    std::lock_guard<std::mutex> lock(RootMutex());
    return RootString();
}

std::string MakeAbsolutePath(const std::string& path)
{
    if (IsAbsolutePath(path))
        return path;
    // With an empty root the relative path comes back unchanged.
    return AppendPathName(GetRelativePathRoot(), path);
}

bool IsPlainPathName(const std::string& name)
{
    if (name.empty() || name == ".")
        return false;
    // The explicit length 3 puts the NUL into the search set; without it the string would end
    // before it.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return false;
    // Two adjacent dots are refused anywhere, so "a..b" fails while ".hidden" passes.
    return name.find("..") == std::string::npos;
}

bool AppendPlainPathName(const std::string& folder, const std::string& name, std::string& out)
{
    // Cleared before the inputs are read, so out must not be the same object as folder or name.
    out.clear();
    if (!IsPlainPathName(name))
    {
        // NULs become '?' in a copy, so that they cannot end the message early where it is handled
        // as a C string.
        std::string shown(name);
        for (char& c : shown)
            if (c == 0)
                c = '?';
        ErrorString("Refusing the file name '" + shown + "': only plain names are allowed inside " +
                    (folder.empty() ? std::string("the data folder") : folder));
        return false;
    }
    std::string joined = AppendPathName(folder, name);
    // The name must be the last component, directly below the folder.
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // For "data" and "x.bin", base is "data/" and joined must have 5 + 5 characters, start with
    // base and end in the name.
    if (joined.size() != base.size() + name.size() || joined.compare(0, base.size(), base) != 0 ||
        GetLastPathNameComponent(joined) != name)
    {
        ErrorString("Refusing the file name '" + name + "': it does not stay inside " + folder);
        return false;
    }
    out = joined;
    return true;
}

bool AppendRelativePlainPath(const std::string& folder, const std::string& relative, std::string& out)
{
    out.clear();
    std::string path = folder;
    size_t start = 0;
    // "sub/file" below "data" grows to "data/sub", then "data/sub/file". An empty path or a
    // leading, doubled or trailing slash yields an empty component, which is refused.
    while (true)
    {
        const size_t slash = relative.find('/', start);
        const std::string name = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A separate string is needed because AppendPlainPathName clears its output before it
        // reads the folder.
        std::string joined;
        if (!AppendPlainPathName(path, name, joined))
            return false;
        path = joined;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    out = path;
    return true;
}
