#pragma once

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "Runtime/Utilities/File.h"
#include <string>

// Writes a payload's files into a temporary folder of the download cache ("__lock" held while
// writing) and moves the folder to its final name when the whole payload is in.
class CacheFolderWriter
{
public:
    CacheFolderWriter(const std::string& url, int version);
    ~CacheFolderWriter();
    CacheFolderWriter(const CacheFolderWriter&) = delete;
    CacheFolderWriter& operator=(const CacheFolderWriter&) = delete;

    // An error text, or empty.
    std::string CheckSpace(int64_t need);
    // Writes the part of [pos, pos + length) that falls into each file of the list. Directory names
    // are opaque keys: only plain names are joined to the folder, and none of the cache's own files.
    // Sets error on failure.
    void WriteChunk(const std::vector<FileStream::Entry>& files, int pos, const UInt8* bytes, int length,
                    std::string& error);
    // The info file, the lock removed and the folder moved into the cache; an error text or empty.
    std::string MoveIntoCache(const std::vector<FileStream::Entry>& files);
    const std::string& GetTemporaryFolder() const { return m_TemporaryFolder; }

private:
    File m_DataFile;
    File m_LockFile;
    std::string m_CurrentFileName;
    std::string m_TemporaryFolder;
    std::string m_URL;
    int m_Version;
    int64_t m_BytesWritten = 0;
};

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int version);

    void AddFile(const std::string& name, UInt32 start, UInt32 end) override;
    void Finish() override;
    int GetKind() const override { return kFileStreamDiskCacheCompressed; }
    const std::string& GetTemporaryFolder() const { return m_Writer.GetTemporaryFolder(); }

protected:
    void WriteDecompressed(int length) override;

private:
    CacheFolderWriter m_Writer;
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, int version);

    void AddFile(const std::string& name, UInt32 start, UInt32 end) override;
    void Process(const UInt8* bytes, int length) override;
    void Finish() override;
    int GetKind() const override { return kFileStreamDiskCacheUncompressed; }
    const std::string& GetTemporaryFolder() const { return m_Writer.GetTemporaryFolder(); }

private:
    CacheFolderWriter m_Writer;
    bool m_DirectoryRead = false;
};

// Marks a finished cache file to be left out of backups; the shell installs the device's.
typedef bool SkipBackupFunction(const char* path);
void SetWebStreamSkipBackupFunction(SkipBackupFunction* function);
