#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Word.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

size_t QueryFileLength(const std::string& path)
{
    FILE* f = std::fopen(MakeAbsolutePath(path).c_str(), "rb");
    if (!f)
        return 0;
    size_t length = 0;
    if (fseeko(f, 0, SEEK_END) == 0)
    {
        off_t end = ftello(f);
        length = end > 0 ? (size_t)end : 0;
    }
    std::fclose(f);
    return length;
}

bool ReadTextFile(std::string& out, const std::string& path)
{
    size_t length = QueryFileLength(path);
    if (length > (size_t)INT_MAX)
    {
        ErrorString("File too large to read: " + path);
        return false;
    }
    File file;
    if (!file.Open(path, kReadPermission, kFileOpenSilent))
        return false;
    out.resize(length);
    int read = length ? file.Read(0, &out[0], (int)length) : 0;
    file.Close();
    if ((size_t)read != length)
    {
        out.resize(read > 0 ? (size_t)read : 0);
        return false;
    }
    return true;
}

bool ReadFileHead(const std::string& path, void* buffer, size_t length)
{
    if (length > (size_t)INT_MAX || QueryFileLength(path) < length)
        return false;
    File file;
    if (!file.Open(path, kReadPermission, kFileOpenSilent))
        return false;
    int read = file.Read(0, buffer, (int)length);
    file.Close();
    return (size_t)read == length;
}

bool WriteWholeFile(const void* data, size_t length, const std::string& path)
{
    if (length > (size_t)INT_MAX)
    {
        ErrorString("File too large to write: " + path);
        return false;
    }
    File file;
    if (!file.Open(path, kWritePermission, kFileOpenNormal))
        return false;
    bool ok = file.Write(data, (int)length) && file.Flush();
    file.Close();
    return ok;
}

namespace
{
bool IsDirectoryAt(const std::string& absolute)
{
    struct stat st;
    return stat(absolute.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFileAt(const std::string& absolute)
{
    struct stat st;
    return stat(absolute.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CreateDirectoryAt(const std::string& absolute)
{
    if (IsRegularFileAt(absolute))
        return false;
    if (IsDirectoryAt(absolute))
        return true;
    // Another thread or process may make it between the check and here.
    return mkdir(absolute.c_str(), 0755) == 0 || (errno == EEXIST && IsDirectoryAt(absolute));
}

bool CreateDirectoryRecursiveAt(const std::string& absolute)
{
    const size_t slash = absolute.rfind('/');
    // The parent of "/name" is the root folder.
    const std::string parent = slash == 0 ? absolute.substr(0, 1) : DeleteLastPathNameComponent(absolute);
    if (!parent.empty() && IsDirectoryAt(parent))
    {
        if (IsDirectoryAt(absolute))
            return true;
        if (IsRegularFileAt(absolute))
            return false;
        return CreateDirectoryAt(absolute);
    }
    if (absolute.find('/') == std::string::npos || parent.empty() || parent == absolute)
        return false;
    return CreateDirectoryRecursiveAt(parent) && CreateDirectoryAt(absolute);
}

bool DeleteAt(const std::string& absolute)
{
    struct stat st;
    if (lstat(absolute.c_str(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode))
        return unlink(absolute.c_str()) == 0;

    DIR* dir = opendir(absolute.c_str());
    if (!dir)
        return false;
    bool ok = true;
    while (dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!DeleteAt(AppendPathName(absolute, name)))
        {
            ok = false;
            break;
        }
    }
    closedir(dir);
    return ok && rmdir(absolute.c_str()) == 0;
}

bool IsListedName(const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    if (StrICmp(name.c_str(), "cvs") == 0)
        return false;
    if (name.back() == '~')
        return false;
    if (name.size() >= 4 && StrICmp(name.c_str() + name.size() - 4, ".tmp") == 0)
        return false;
    return true;
}

std::string EnsureFolder(const std::string& folder)
{
    if (folder.empty())
        return std::string();
    if (!IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}
} // namespace

bool IsDirectoryCreated(const std::string& path)
{
    return IsDirectoryAt(MakeAbsolutePath(path));
}

bool IsFileCreated(const std::string& path)
{
    return IsRegularFileAt(MakeAbsolutePath(path));
}

bool CreateDirectory(const std::string& path)
{
    return CreateDirectoryAt(MakeAbsolutePath(path));
}

bool CreateDirectoryRecursive(const std::string& path)
{
    return CreateDirectoryRecursiveAt(MakeAbsolutePath(path));
}

bool DeleteFileOrDirectory(const std::string& path)
{
    return DeleteAt(MakeAbsolutePath(path));
}

bool ListFolderContents(const std::string& path, std::set<std::string>& paths)
{
    DIR* dir = opendir(MakeAbsolutePath(path).c_str());
    if (!dir)
        return false;
    while (dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        if (IsListedName(name))
            paths.insert(AppendPathName(path, name));
    }
    closedir(dir);
    return true;
}

bool IsFileInUse(const std::string& path)
{
    const std::string absolute = MakeAbsolutePath(path);
    if (IsDirectoryAt(absolute))
    {
        std::set<std::string> entries;
        if (!ListFolderContents(path, entries))
            return false;
        for (const std::string& entry : entries)
            if (IsFileInUse(entry))
                return true;
        return false;
    }
    if (!IsRegularFileAt(absolute))
        return false;

    File file;
    if (!file.Open(path, kReadPermission, kFileOpenNormal))
        return true;
    int fd = fileno(file.GetHandle());
    bool inUse = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!inUse)
        flock(fd, LOCK_UN | LOCK_NB);
    file.Close();
    return inUse;
}

std::string DataFolderPath()
{
    return AppendPathName(GetBundlePath(), "Data");
}

std::string StreamingAssetsFolderPath()
{
    return AppendPathName(DataFolderPath(), "Raw");
}

std::string TemporaryCacheFolderPath()
{
    return EnsureFolder(GetCachesDirectory());
}

std::string PersistentDataFolderPath()
{
    return EnsureFolder(GetDocumentsDirectory());
}
