/*
 * Spools the files of a web stream's payload into a temporary cache folder and renames that folder
 * to its final name at the end. Both stream classes read the directory and check the cache space
 * on the first bytes, then hand consecutive pieces with their payload positions to the
 * CacheFolderWriter they own. The writer keeps one data file open across calls, so pieces must
 * arrive in payload order. Finish moves the folder only when no error is set; a writer that still
 * owns its temporary folder deletes it on destruction.
 */
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCache.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <algorithm>
#include <cstdio>
#include <set>
#include <sys/file.h>

namespace
{
const char* const kLockFileName = "__lock";
const char* const kWriteError = "Couldn't write to cache file!";
// Null means no marking; MoveIntoCache tests it before listing the finished folder.
SkipBackupFunction* gSkipBackup = nullptr;
} // namespace

void SetWebStreamSkipBackupFunction(SkipBackupFunction* function)
{
    gSkipBackup = function;
}

// CacheFolderWriter

CacheFolderWriter::CacheFolderWriter(const std::string& url, int version) : m_URL(url), m_Version(version)
{
    // A constructor cannot return an error, so an empty name or a lock that did not open shows up
    // later, in CheckSpace.
    m_TemporaryFolder = CachingManager::CreateTempFolderName();
    if (m_TemporaryFolder.empty())
        return;
    // The lock marks the folder as in use for the cache's space management.
    if (m_LockFile.Open(AppendPathName(m_TemporaryFolder, kLockFileName), kWritePermission))
        flock(fileno(m_LockFile.GetHandle()), LOCK_EX | LOCK_NB);
}

CacheFolderWriter::~CacheFolderWriter()
{
    // After a successful MoveIntoCache the name is empty and nothing is deleted; after a failed or
    // abandoned download the partial folder goes.
    if (!m_TemporaryFolder.empty() && IsDirectoryCreated(m_TemporaryFolder))
    {
        if (m_DataFile.IsOpen())
            m_DataFile.Close();
        if (m_LockFile.IsOpen())
            m_LockFile.Close();
        DeleteFileOrDirectory(m_TemporaryFolder);
    }
}

std::string CacheFolderWriter::CheckSpace(int64_t need)
{
    if (m_TemporaryFolder.empty() || !m_LockFile.IsOpen())
        return kWriteError;
    Cache& cache = GetCachingManager().GetCurrentCache();
    // Space is freed only when the remainder is too small: maximum 100, used 70, need 40 leaves
    // 30, so FreeSpace(40) must succeed. A need beyond 32 bits is refused first, since the cast
    // would truncate it.
    if (cache.GetMaximumBytes() - cache.GetBytesUsed() < need &&
        (need > int64_t(UINT32_MAX) || !cache.FreeSpace(UInt32(need))))
        return "Not enough space in cache to write file.";
    return std::string();
}

void CacheFolderWriter::WriteChunk(const std::vector<FileStream::Entry>& files, int pos, const UInt8* bytes,
                                   int length, std::string& error)
{
    // 64-bit, because pos + length may pass the int range.
    const int64_t chunkEnd = int64_t(pos) + length;
    // The files with bytes in this chunk, in layout order: only the last of them can stay open past the
    // chunk's end, so it never keeps a file laid out before it waiting, whatever the directory's order.
    std::vector<size_t> order;
    for (size_t i = 0; i < files.size(); i++)
    {
        const int64_t start = int64_t(files[i].offset);
        // Half-open overlap: file [100, 300) and chunk [250, 400) give 250 < 300, so it is taken.
        // An empty file never passes.
        if (std::max<int64_t>(start, pos) < std::min<int64_t>(start + int64_t(files[i].size), chunkEnd))
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&files](size_t a, size_t b) { return files[a].offset < files[b].offset; });
    std::vector<bool> done(order.size(), false);
    // Passes repeat while one of them writes something, so a file that waited gets its turn once
    // the open one closes. Each such pass marks an entry done, which bounds the loop.
    for (bool progress = true; progress;)
    {
        progress = false;
        bool waiting = false;
        for (size_t k = 0; k < order.size(); k++)
        {
            if (done[k])
                continue;
            const FileStream::Entry& file = files[order[k]];
            const int64_t start = int64_t(file.offset);
            const int64_t end = start + int64_t(file.size);
            const int64_t from = std::max<int64_t>(start, pos);
            const int64_t to = std::min<int64_t>(end, chunkEnd);
            // A matching name means m_DataFile is already open, often since an earlier chunk, and
            // writing simply continues.
            if (file.name != m_CurrentFileName)
            {
                // One file at a time: this one waits for a later pass.
                if (!m_CurrentFileName.empty())
                {
                    waiting = true;
                    continue;
                }
                std::string path;
                const bool cacheOwn = IsCacheOwnFileName(file.name);
                if (cacheOwn)
                    ErrorString("Refusing the file name '" + file.name +
                                "': the download cache keeps a file of that name in the folder");
                // AppendPlainPathName fills path before Open uses it, so the order of the
                // conditions matters. A refused file is marked done and the others are still
                // tried, but the error stays set.
                if (cacheOwn || !AppendPlainPathName(m_TemporaryFolder, file.name, path) ||
                    !m_DataFile.Open(path, kWritePermission))
                {
                    error = kWriteError;
                    done[k] = true;
                    continue;
                }
                m_CurrentFileName = file.name;
            }
            // The position is relative to the file, the source relative to the chunk: a file
            // starting at 1000 in a chunk at 900 is written at position 0 from bytes + 100.
            if (!m_DataFile.Write(int(from - start), bytes + (from - pos), int(to - from)))
            {
                error = kWriteError;
                return;
            }
            m_BytesWritten += to - from;
            done[k] = true;
            progress = true;
            // Only a file whose last byte is in gets closed; one that runs past the chunk stays
            // open for the next call.
            if (to == end)
            {
                m_DataFile.Close();
                m_CurrentFileName.clear();
            }
        }
        // Files that overlap each other cannot all be written.
        if (waiting && !progress)
            error = kWriteError;
    }
}

// Every early return before the rename leaves m_TemporaryFolder set, so the destructor still
// cleans up.
std::string CacheFolderWriter::MoveIntoCache(const std::vector<FileStream::Entry>& files)
{
    Cache& cache = GetCachingManager().GetCurrentCache();
    if (GetCachePath(cache.GetPath(), true).empty())
        return "Couldn't move cache data into place.";
    std::vector<std::string> names;
    for (const FileStream::Entry& file : files)
        names.push_back(file.name);
    const size_t infoBytes = WriteBundleInfoFile(m_TemporaryFolder, names);
    if (infoBytes == 0)
        return "Couldn't write cache header file.";
    // Counted so that the size given to AddEntry covers the info file as well as the payload.
    m_BytesWritten += int64_t(infoBytes);

    const std::string target = cache.GetFolderPath(Cache::GetFolderName(m_URL, m_Version), false);
    if (target.empty())
        return "Couldn't move cache data into place.";
    // An older folder for the same URL and version must go first, as rename does not replace a
    // directory that has contents.
    if (IsDirectoryCreated(target) && (IsFileInUse(target) || !DeleteFileOrDirectory(target)))
        return "Couldn't remove existing cached file.";
    if (m_DataFile.IsOpen())
        m_DataFile.Close();
    // Closing gives up the flock, and the lock file is removed so that it does not travel into the
    // finished folder.
    m_LockFile.Close();
    std::remove(MakeAbsolutePath(AppendPathName(m_TemporaryFolder, kLockFileName)).c_str());
    if (std::rename(MakeAbsolutePath(m_TemporaryFolder).c_str(), MakeAbsolutePath(target).c_str()) != 0)
        return "Couldn't move cache data into place.";
    // Ownership ends here: the destructor must no longer delete anything.
    m_TemporaryFolder.clear();

    if (gSkipBackup != nullptr)
    {
        std::set<std::string> entries;
        ListFolderContents(target, entries);
        for (const std::string& entry : entries)
            gSkipBackup(MakeAbsolutePath(entry).c_str());
    }
    PrintConsole("%s cached to %s\n", StripURLQuery(m_URL).c_str(), target.c_str());
    cache.AddEntry(target, m_BytesWritten);
    return std::string();
}

// CompressedFileStreamDiskCache

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, int version)
    : m_Writer(url, version)
{
}

// Lists the file at once with null blocks, not on completion as the memory kinds do, because
// WriteChunk needs the ranges before the data arrives.
void CompressedFileStreamDiskCache::AddFile(const std::string& name, UInt32 start, UInt32 end)
{
    AppendEntry(name, start, end, nullptr);
}

void CompressedFileStreamDiskCache::WriteDecompressed(int length)
{
    const int produced = m_Produced.load(std::memory_order_relaxed);
    // Zero marks the first output, which must hold the whole directory.
    if (produced == 0)
    {
        const std::string error = m_Writer.CheckSpace(m_TotalSize);
        if (!error.empty())
        {
            SetError(error);
            return;
        }
        // A directory that cannot be read leaves its error, which stops the stream.
        if (!FileStream::ReadDirectory(m_OutputBuffer, size_t(length)))
            return;
    }
    std::string error;
    // Output past the announced size is cut off: total 1000, produced 900 and length 300 write 100
    // bytes.
    m_Writer.WriteChunk(m_Files, produced, m_OutputBuffer, std::min(length, m_TotalSize - produced), error);
    if (!error.empty())
        SetError(error);
}

void CompressedFileStreamDiskCache::Finish()
{
    // Without a started decoder there is no payload to move; the base Finish runs in either case.
    if (!HasError() && m_DecoderStarted)
    {
        const std::string error = m_Writer.MoveIntoCache(m_Files);
        if (!error.empty())
            SetError(error);
    }
    CompressedFileStream::Finish();
}

// UncompressedFileStreamDiskCache

UncompressedFileStreamDiskCache::UncompressedFileStreamDiskCache(const std::string& url, int version)
    : m_Writer(url, version)
{
}

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, UInt32 start, UInt32 end)
{
    AppendEntry(name, start, end, nullptr);
}

void UncompressedFileStreamDiskCache::Process(const UInt8* bytes, int length)
{
    if (HasError())
        return;
    if (!m_DirectoryRead)
    {
        // The qualification is needed: UncompressedFileStream declares ReadDirectory(bool), which
        // hides the two-argument form. The first chunk must hold the whole directory.
        if (!FileStream::ReadDirectory(bytes, size_t(length)))
            return;
        const std::string error = m_Writer.CheckSpace(m_ExpectedSize);
        if (!error.empty())
        {
            SetError(error);
            return;
        }
        m_DirectoryRead = true;
    }
    for (int done = 0; done < length && !HasError();)
    {
        // 600000 bytes go out as 262144, 262144 and 75712, so the processed size advances during a
        // large chunk.
        const int piece = std::min(length - done, kFileStreamOutputSize);
        if (!FitsExpectedSize(piece))
            return;
        const int received = m_Received.load(std::memory_order_relaxed);
        std::string error;
        m_Writer.WriteChunk(m_Files, received, bytes + done, piece, error);
        if (!error.empty())
            SetError(error);
        // Stored after the write; the release pairs with the acquire load in GetProcessedSize.
        m_Received.store(received + piece, std::memory_order_release);
        done += piece;
    }
}

void UncompressedFileStreamDiskCache::Finish()
{
    if (HasError())
        return;
    // Input that ended before any directory was read is an error, so no empty folder enters the
    // cache.
    if (!m_DirectoryRead)
    {
        SetError(kDirectoryErrorText);
        return;
    }
    const std::string error = m_Writer.MoveIntoCache(m_Files);
    if (!error.empty())
        SetError(error);
}
