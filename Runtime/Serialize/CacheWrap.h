#pragma once

#include "Runtime/Serialize/FileCache.h"
#include <cstring>

// Reads a range of a block source through one locked block; fixed-size values cost one compare and a copy.
class CachedStreamReader
{
public:
    CachedStreamReader() = default;
    ~CachedStreamReader();
    CachedStreamReader(const CachedStreamReader&) = delete;
    CachedStreamReader& operator=(const CachedStreamReader&) = delete;

    // The readable range is [start, start + byteCount] of the source.
    void Init(CacheReaderBase& source, size_t start, size_t byteCount);
    // Unlocks the block and gives the final position.
    size_t End();

    template <class T> void Read(T& data)
    {
        if (m_Cursor + sizeof(T) <= m_BlockEnd)
        {
            memcpy(&data, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            ReadAcrossBlocks(&data, sizeof(T));
    }
    void Read(void* destination, size_t byteCount);
    void ReadAcrossBlocks(void* destination, size_t byteCount);
    void Skip(size_t byteCount);
    void Seek(size_t position);
    // Moves to the next multiple of 4 counted from the alignment origin.
    void Align();
    // Where the file being read starts in its source (0 after Init): a file inside a larger source, such
    // as a web stream's payload, aligns relative to its own start.
    void SetAlignOrigin(size_t origin) { m_AlignOrigin = origin; }

    // Logs and sets the error flag when [position, position + byteCount) is not readable.
    void CheckRange(size_t position, size_t byteCount);
    // CheckRange at the current position; true while no error has been seen.
    bool CheckReadable(size_t byteCount);

    size_t GetPosition() const { return size_t(m_Cursor - m_BlockBegin) + m_Block * m_BlockSize; }
    size_t GetRangeStart() const { return m_RangeStart; }
    size_t GetRangeEnd() const { return m_RangeEnd; }
    bool HasError() const { return m_Error; }
    // The furthest position a read asked for, also when it failed.
    size_t GetRequestedEnd() const;
    CacheReaderBase* GetSource() const { return m_Source; }
    std::string GetSourceName() const;

private:
    void LockBlockAt(size_t block);
    void UnlockCurrentBlock();

    UInt8* m_Cursor = nullptr;
    UInt8* m_BlockBegin = nullptr;
    UInt8* m_BlockEnd = nullptr;
    CacheReaderBase* m_Source = nullptr;
    size_t m_Block = 0;
    bool m_HasBlock = false;
    size_t m_BlockSize = 0;
    size_t m_RangeStart = 0;
    size_t m_RangeEnd = 0;
    bool m_Error = false;
    size_t m_FailedEnd = 0;
    size_t m_AlignOrigin = 0;
};

// Writes into a block sink through one locked block.
class CachedStreamWriter
{
public:
    CachedStreamWriter() = default;
    ~CachedStreamWriter();
    CachedStreamWriter(const CachedStreamWriter&) = delete;
    CachedStreamWriter& operator=(const CachedStreamWriter&) = delete;

    void Init(CacheWriterBase& sink);
    // Unlocks the block and finishes the sink at the current position.
    bool CompleteWriting();

    template <class T> void Write(const T& data)
    {
        if (m_Cursor + sizeof(T) < m_BlockEnd)
        {
            memcpy(m_Cursor, &data, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            WriteAcrossBlocks(&data, sizeof(T));
    }
    void Write(const void* source, size_t byteCount);
    void WriteAcrossBlocks(const void* source, size_t byteCount);
    void Seek(size_t position);
    void Align4();
    size_t GetPosition() const { return size_t(m_Cursor - m_BlockBegin) + m_Block * m_BlockSize; }
    CacheWriterBase* GetSink() const { return m_Sink; }

private:
    UInt8* m_Cursor = nullptr;
    UInt8* m_BlockBegin = nullptr;
    UInt8* m_BlockEnd = nullptr;
    size_t m_Block = 0;
    bool m_HasBlock = false;
    size_t m_BlockSize = 0;
    CacheWriterBase* m_Sink = nullptr;
};
