#pragma once

#include <cstdio>
#include <string>

// Open modes of File::Open.
enum FilePermission
{
    kReadPermission = 0,      // "rb"
    kWritePermission = 1,     // "wb": truncate or create
    kReadWritePermission = 2, // "r+b"
    kAppendPermission = 3,    // "ab": the position starts at the end
};

// Open options (bits).
enum FileOpenOptions
{
    kFileOpenNormal = 0,
    kFileOpenSilent = 1, // no message on failure
    kFileOpenRetry = 2,  // up to 5 attempts, 0.2 s apart
};

// A file with positioned reads and writes over a C stream. Paths are engine paths (MakeAbsolutePath).
// A failed seek, read or write sets the position to -1.
class File
{
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, int mode, int options = kFileOpenNormal);
    // Always true; a failing close is logged.
    bool Close();

    // Bytes read (a short count at the end of the file), 0 on failure.
    int Read(int position, void* buffer, int length);
    bool Write(int position, const void* data, int length);
    // Writes at the current position; a short write leaves the position unchanged.
    bool Write(const void* data, int length);
    // Pushes buffered writes to the system; false when that fails.
    bool Flush();

    bool IsOpen() const { return m_File != nullptr; }
    int GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    FILE* GetHandle() const { return m_File; }

private:
    bool SeekIfNeeded(int position, bool forWrite);

    int m_Position = 0;
    std::string m_Path;
    FILE* m_File = nullptr;
    bool m_LastWasWrite = false;
};
