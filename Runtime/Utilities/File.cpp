#include "Runtime/Utilities/File.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

static const char* const kStreamModes[] = {"rb", "wb", "r+b", "ab"};

File::~File()
{
    // Buffered writes would be lost with the stream: close it for an owner that did not.
    if (m_File)
        Close();
}

bool File::Open(const std::string& path, int mode, int options)
{
    Close();
    m_Path = path;
    if (mode < kReadPermission || mode > kAppendPermission)
    {
        ErrorString(FormatString("Invalid file open mode %d for path: %s", mode, path.c_str()));
        return false;
    }

    const std::string absolute = MakeAbsolutePath(path);
    const int attempts = (options & kFileOpenRetry) ? 5 : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt)
    {
        m_File = std::fopen(absolute.c_str(), kStreamModes[mode]);
        if (m_File)
        {
            m_Position = 0;
            m_LastWasWrite = false;
            if (mode == kAppendPermission)
            {
                std::fseek(m_File, 0, SEEK_END);
                m_Position = (int)std::ftell(m_File);
            }
            return true;
        }
        if (attempt < attempts)
            Thread::Sleep(0.2);
    }

    if (!(options & kFileOpenSilent))
        LogMessageString("Failed to open file at path: " + path, 0, __FILE__, __LINE__, kLogModeError);
    return false;
}

bool File::Close()
{
    if (m_File)
    {
        if (std::fclose(m_File) != 0)
            LogMessageString("Closing file " + m_Path, 0, __FILE__, __LINE__, kLogModeError);
        m_File = nullptr;
    }
    m_Path.clear();
    return true;
}

bool File::SeekIfNeeded(int position, bool forWrite)
{
    // -1 is the mark of a failed access, never a place to go on from.
    if (position < 0)
    {
        m_Position = -1;
        return false;
    }
    // Switching between reading and writing needs a seek on a C stream, even in place.
    if (position != m_Position || forWrite != m_LastWasWrite)
    {
        if (std::fseek(m_File, position, SEEK_SET) != 0)
        {
            m_Position = -1;
            return false;
        }
        m_Position = position;
    }
    m_LastWasWrite = forWrite;
    return true;
}

int File::Read(int position, void* buffer, int length)
{
    if (!m_File)
    {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    if (length < 0 || !SeekIfNeeded(position, false))
    {
        m_Position = -1;
        return 0;
    }
    size_t count = std::fread(buffer, 1, (size_t)length, m_File);
    if (count < (size_t)length && std::ferror(m_File))
    {
        std::clearerr(m_File);
        m_Position = -1;
        return 0;
    }
    m_Position += (int)count;
    return (int)count;
}

bool File::Write(int position, const void* data, int length)
{
    if (!m_File)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (length < 0 || !SeekIfNeeded(position, true))
    {
        m_Position = -1;
        return false;
    }
    if (std::fwrite(data, 1, (size_t)length, m_File) != (size_t)length)
    {
        std::clearerr(m_File);
        m_Position = -1;
        return false;
    }
    m_Position += length;
    return true;
}

bool File::Write(const void* data, int length)
{
    if (!m_File)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    // After a failed access the stream's own position is not where the caller thinks it writes.
    if (length < 0 || m_Position < 0)
        return false;
    if (length == 0)
        return true;
    if (!m_LastWasWrite)
    {
        if (std::fseek(m_File, m_Position, SEEK_SET) != 0)
            return false;
        m_LastWasWrite = true;
    }
    if (std::fwrite(data, 1, (size_t)length, m_File) != (size_t)length)
    {
        std::clearerr(m_File);
        return false;
    }
    m_Position += length;
    return true;
}

bool File::Flush()
{
    return m_File && std::fflush(m_File) == 0;
}
