/*
 * Replaces a file by writing a temp file with a random six-character suffix in the target's folder
 * and renaming it over the target, so both names lie in one folder and a reader finds either the
 * old content or the new. The content is synced before the rename and the folder after it. The
 * queued form runs the same function as a job of the durable writer, and the abandoning form stops
 * before the rename.
 */
#include "Platform/Device/AtomicFileWrite.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool WriteAllToDescriptor(int fd, const char* data, size_t size)
{
    // One write may take fewer bytes than asked: of 10000 bytes 4096 may go first, and the next
    // call starts at 4096. Zero or an error other than EINTR fails, so the loop can't spin.
    size_t written = 0;
    while (written < size)
    {
        ssize_t n = write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += (size_t)n;
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    // An empty folder means a path without one, which lies in the current directory.
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}
const time_t kProcessStart = time(nullptr);

bool IsTempSuffix(const char* suffix)
{
    int n = 0;
    for (; suffix[n]; ++n)
        if (!((suffix[n] >= 'a' && suffix[n] <= 'z') || (suffix[n] >= 'A' && suffix[n] <= 'Z') ||
              (suffix[n] >= '0' && suffix[n] <= '9')))
            return false;
    return n == 6;
}

// A process killed between a temp file's creation and its rename leaves it behind: the first write of a
// path in a process removes the path's temp files made before the process started.
void RemoveAbandonedTemps(const std::string& path, const std::string& folder)
{
    // Never destroyed: the writer thread may still write while the process exits.
    static std::mutex& mutex = *new std::mutex;
    static std::set<std::string>& cleaned = *new std::set<std::string>;
    {
        // The path is entered before the scan, so another thread writing it meanwhile goes on
        // without waiting.
        std::lock_guard<std::mutex> lock(mutex);
        if (!cleaned.insert(path).second)
            return;
    }
    // For "a/b.txt" in folder "a" the prefix is "b.txt.", which matches "b.txt.Ab12Cd".
    const std::string prefix = path.substr(folder.empty() ? 0 : folder.size() + 1) + ".";
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !IsTempSuffix(name.c_str() + prefix.size()))
            continue;
        const std::string temp = folder.empty() ? name : folder + "/" + name;
        struct stat info;
        // Temp files of this process are not older than its start, so one still being written by
        // another thread stays.
        if (lstat(temp.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < kProcessStart)
            unlink(temp.c_str());
    }
    closedir(dir);
}
} // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, unsigned mode)
{
    const std::string folder = DeleteLastPathNameComponent(path);
    if (!folder.empty() && !IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return false;
    RemoveAbandonedTemps(path, folder);
    std::string temp = path + ".XXXXXX";
    // Fills in the X's in place, so temp holds the real name from here on.
    int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return false;
    bool ok = fchmod(fd, (mode_t)mode) == 0 &&
              WriteAllToDescriptor(fd, static_cast<const char*>(data), size) && fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is closed after a failed write
    // too.
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

void AbandonFileWriteAtomically(const std::string& path, const void* data, size_t size, size_t keep)
{
    const std::string folder = DeleteLastPathNameComponent(path);
    if (!folder.empty() && !IsDirectoryCreated(folder) && !CreateDirectoryRecursive(folder))
        return;
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return;
    // With size 10 and keep 4, four bytes stay behind under a name that RemoveAbandonedTemps
    // recognises.
    WriteAllToDescriptor(fd, static_cast<const char*>(data), std::min(size, keep));
    fsync(fd);
    close(fd);
}

void QueueFileWriteAtomically(const std::string& path, std::string data, unsigned mode, std::string failure)
{
    // The job owns its strings, so the caller's may go before it runs.
    QueueDurableWrite(path,
                      [path, data = std::move(data), mode, failure = std::move(failure)]
                      {
                          if (!WriteFileAtomically(path, data.data(), data.size(), mode))
                              ErrorString(failure);
                      });
}
