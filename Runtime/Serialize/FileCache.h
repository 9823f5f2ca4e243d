#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <cstddef>
#include <map>
#include <string>

// A block source: the bytes of a file or of memory, handed out one block at a time.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() {}
    // Uncached read of a range.
    virtual void ReadRange(void* destination, size_t position, size_t byteCount) = 0;
    // Makes a block resident; [begin, end) are its valid bytes (empty past the source's end).
    virtual void LockBlock(size_t block, UInt8** begin, UInt8** end) = 0;
    virtual void UnlockBlock(size_t block) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual std::string GetSourceName() const = 0;
    virtual size_t GetSourceLength() const = 0;
    virtual const UInt8* GetAddressOfMemory();
};

// A block sink: blocks are created on demand.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() {}
    virtual bool FinishWriting(size_t finalLength) = 0;
    virtual void LockBlock(size_t block, UInt8** begin, UInt8** end) = 0;
    virtual void UnlockBlock(size_t block) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual std::string GetSourceName() const = 0;
    virtual size_t GetSourceLength() const = 0;
    virtual UInt8* GetAddressOfMemory();
};

// Copies [position, position + byteCount) out of any source block by block.
void ReadFromSourceBlocks(CacheReaderBase& source, void* destination, size_t position, size_t byteCount);

// A file on disk, read in blocks; at most maxCachedBlocks unlocked blocks stay cached.
class FileCacherRead : public CacheReaderBase
{
public:
    FileCacherRead(const std::string& path, size_t blockSize, size_t maxCachedBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void ReadRange(void* destination, size_t position, size_t byteCount) override;
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override;
    void UnlockBlock(size_t block) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return m_Path; }
    size_t GetSourceLength() const override { return m_FileSize; }

    bool IsOpen() const { return m_File >= 0; }
    size_t GetCachedBlockCount() const { return m_Blocks.size(); }
    bool IsBlockCached(size_t block) const { return m_Blocks.count(block) != 0; }

private:
    struct CacheBlock
    {
        UInt8* data;
        size_t block;
        int lockCount;
        UInt32 stamp;
    };

    size_t ValidBytesOfBlock(size_t block) const;
    void EvictOneUnlockedBlock();

    std::string m_Path;
    int m_File;
    size_t m_BlockSize;
    size_t m_MaxCachedBlocks;
    size_t m_FileSize;
    UInt32 m_UseCounter;
    std::map<size_t, CacheBlock> m_Blocks;
};

// Data held in a caller's list of equal memory blocks (not owned).
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(UInt8** blocks, size_t length, size_t blockSize);

    void ReadRange(void* destination, size_t position, size_t byteCount) override;
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override;
    void UnlockBlock(size_t) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return "none"; }
    size_t GetSourceLength() const override { return m_Length; }
    const UInt8* GetAddressOfMemory() override;

private:
    UInt8** m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};

// A caller's byte array, read in views of 256 bytes.
class MemoryCacheReader : public CacheReaderBase
{
public:
    static const size_t kBlockSize = 256;
    explicit MemoryCacheReader(const dynamic_array<UInt8>& data) : m_Data(data), m_LockCount(0) {}

    void ReadRange(void* destination, size_t position, size_t byteCount) override;
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override;
    void UnlockBlock(size_t) override { m_LockCount--; }
    size_t GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_Data.size(); }
    const UInt8* GetAddressOfMemory() override { return m_Data.data(); }

private:
    const dynamic_array<UInt8>& m_Data;
    int m_LockCount;
};

// A caller's byte array, grown on demand.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static const size_t kBlockSize = 256;
    explicit MemoryCacheWriter(dynamic_array<UInt8>& data) : m_Data(data), m_LockCount(0) {}

    bool FinishWriting(size_t finalLength) override;
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override;
    void UnlockBlock(size_t) override { m_LockCount--; }
    size_t GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_Data.size(); }

private:
    dynamic_array<UInt8>& m_Data;
    int m_LockCount;
};

// An owned list of 256-byte blocks; MemoryCacherReadBlocks reads them back.
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static const size_t kBlockSize = 256;
    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool FinishWriting(size_t finalLength) override;
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override;
    void UnlockBlock(size_t) override { m_LockCount--; }
    size_t GetBlockSize() const override { return kBlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_Size; }

    UInt8** GetCacheBlocks() { return m_Blocks.data(); }
    size_t GetCacheBlockCount() const { return m_Blocks.size(); }

private:
    void ResizeBlocks(size_t count);

    size_t m_Size;
    int m_LockCount;
    MemLabelId m_AllocLabel;
    dynamic_array<UInt8*> m_Blocks;
};
