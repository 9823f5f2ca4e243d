#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// Where a web stream keeps the serialized files it carries.
enum FileStreamStorageKind
{
    kFileStreamMemoryCompressed = 0,
    kFileStreamDiskCacheCompressed = 1,
    kFileStreamMemoryUncompressed = 2,
    kFileStreamDiskCacheUncompressed = 3,
};

inline bool IsMemoryFileStreamKind(int kind)
{
    return kind == kFileStreamMemoryCompressed || kind == kFileStreamMemoryUncompressed;
}

// Payload bytes live in blocks of this size: byte p is in block p / size at p % size.
const int kFileStreamBlockSize = 102400;
// The decoder's output step.
const int kFileStreamOutputSize = 262144;

// One file of the payload's directory: [start, end) in payload offsets.
struct FileStreamDirectoryItem
{
    std::string name;
    UInt32 start;
    UInt32 end;
};

// Reads the payload's directory (u32 count, then per file a zero-terminated name, u32 offset, u32 size,
// big-endian). False when the bytes do not hold it all or a file ends past 2^31 - 1.
bool ParseFileStreamDirectory(const UInt8* bytes, size_t length, std::vector<FileStreamDirectoryItem>& items);

// A web stream's storage: the payload handed over block by block, and the complete files of its
// directory, each handed to PersistentManager::LoadSerializedFile as (name, blocks, offset, offset + size):
// the file lies at its payload offset in the stream's blocks.
class FileStream
{
public:
    struct Entry
    {
        std::string name;
        UInt8** blocks = nullptr; // the stream's blocks of kFileStreamBlockSize bytes; null on disk
        size_t offset = 0;
        size_t size = 0;
    };

    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Records one directory entry [start, end).
    virtual void AddFile(const std::string& name, UInt32 start, UInt32 end) = 0;
    virtual ~FileStream() {}
    // Once, when the whole input has been processed.
    virtual void Finish() = 0;
    virtual void Process(const UInt8* bytes, int length) = 0;
    virtual int GetKind() const = 0;
    virtual int GetTotalSize() const = 0;
    virtual int GetProcessedSize() const = 0;

    // Empties the files and adds every entry of the directory in the bytes; sets the directory error
    // and answers false when it cannot be read.
    bool ReadDirectory(const UInt8* bytes, size_t length);

    const std::vector<Entry>& GetFiles() const { return m_Files; }
    const std::string& GetError() const { return m_Error; }
    bool HasError() const { return !m_Error.empty(); }
    void SetError(const std::string& error);

protected:
    void AppendEntry(const std::string& name, UInt32 start, UInt32 end, UInt8** blocks);
    // Memory kinds: a file is listed once the processed size reaches its end.
    void AddCompleteFile(const std::string& name, UInt32 start, UInt32 end, UInt8** blocks);
    // Memory kinds: the directory of block 0; with suppressErrors an incomplete one is no error.
    bool ReadMemoryDirectory(UInt8** blocks, bool suppressErrors);
    // Memory kinds at the end of the input: a directory that cannot be read fails the stream.
    void CheckMemoryDirectoryAtEnd(UInt8** blocks);

    std::vector<Entry> m_Files;
    std::string m_Error;
};

extern const char* const kDirectoryErrorText;

// A table of lazily made blocks covering a payload of a known size: a block is allocated when output
// first reaches it, never from the announced size alone.
class FileStreamBlocks
{
public:
    FileStreamBlocks() = default;
    ~FileStreamBlocks();
    FileStreamBlocks(const FileStreamBlocks&) = delete;
    FileStreamBlocks& operator=(const FileStreamBlocks&) = delete;

    // size / kFileStreamBlockSize + 1 block pointers; false (message printed) when that fails.
    bool Allocate(int size);
    bool IsAllocated() const { return m_Table != nullptr; }
    // Copies the bytes to payload position pos, making blocks as needed; false when one could not be made.
    bool Write(int pos, const UInt8* bytes, int length);
    UInt8** GetTable() const { return m_Table; }
    int GetBlockCount() const { return m_Count; }

private:
    UInt8** m_Table = nullptr;
    int m_Count = 0;
};

// The LZMA stage: 5 property bytes, the size as 8 bytes little-endian (low 32 bits used), the data.
class CompressedFileStream : public FileStream
{
public:
    CompressedFileStream();
    ~CompressedFileStream() override;

    void Process(const UInt8* bytes, int length) override;
    void Finish() override;
    int GetTotalSize() const override { return m_TotalSize; }
    int GetProcessedSize() const override { return m_Produced.load(std::memory_order_acquire); }

protected:
    // Stores the decoder's latest output (m_OutputBuffer, length bytes at payload position produced).
    virtual void WriteDecompressed(int length) = 0;
    void FreeDecoder();

    bool m_DecoderStarted = false;
    struct Decoder;
    Decoder* m_Decoder = nullptr;
    int m_TotalSize = 0;
    std::atomic<int> m_Produced{0};
    UInt8* m_OutputBuffer = nullptr;

private:
    void StartDecoder(const UInt8*& bytes, int& length);
    // The 13 header bytes, gathered across chunks.
    UInt8 m_HeaderBytes[13] = {};
    int m_HeaderCount = 0;
};

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    void AddFile(const std::string& name, UInt32 start, UInt32 end) override;
    void Finish() override;
    int GetKind() const override { return kFileStreamMemoryCompressed; }
    // The directory of block 0; with suppressErrors an incomplete directory is no error.
    bool ReadDirectory(bool suppressErrors);

protected:
    void WriteDecompressed(int length) override;

private:
    FileStreamBlocks m_Blocks;
};

class UncompressedFileStream : public FileStream
{
public:
    void AddFile(const std::string& name, UInt32 start, UInt32 end) override;
    void Process(const UInt8* bytes, int length) override;
    void Finish() override;
    int GetKind() const override { return kFileStreamMemoryUncompressed; }
    int GetTotalSize() const override { return m_ExpectedSize; }
    int GetProcessedSize() const override { return m_Received.load(std::memory_order_acquire); }
    void SetExpectedSize(int size) { m_ExpectedSize = size; }
    bool ReadDirectory(bool suppressErrors);

protected:
    // False (and the bytes dropped, with the error logged) when they go past the expected size.
    bool FitsExpectedSize(int length);

    int m_ExpectedSize = 0;
    std::atomic<int> m_Received{0};

private:
    FileStreamBlocks m_Blocks;
};

// Files copied into memory as they are (local files, tests): no payload to process.
class MemoryFileStream : public FileStream
{
public:
    MemoryFileStream() = default;
    ~MemoryFileStream() override;

    void AddFile(const std::string&, UInt32, UInt32) override {}
    void Finish() override {}
    void Process(const UInt8*, int) override {}
    int GetKind() const override { return kFileStreamMemoryUncompressed; }
    int GetTotalSize() const override { return m_Size; }
    int GetProcessedSize() const override { return m_Size; }
    // Copies the bytes into new blocks and appends the file.
    void AddFile(const std::string& name, const void* data, size_t size);

private:
    std::vector<UInt8**> m_OwnedBlockTables;
    std::vector<size_t> m_OwnedBlockCounts;
    int m_Size = 0;
};
