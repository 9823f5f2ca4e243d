#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/SerializePaths.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* const kFileCacheSource = "Runtime/Serialize/FileCache";

const UInt8* CacheReaderBase::GetAddressOfMemory()
{
    LogMessage("GetAddressOfMemory called on CacheReaderBase which does not support it", 0, kFileCacheSource,
               __LINE__, kLogModeError);
    return nullptr;
}

UInt8* CacheWriterBase::GetAddressOfMemory()
{
    LogMessage("GetAddressOfMemory called on CacheWriterBase which does not support it", 0, kFileCacheSource,
               __LINE__, kLogModeError);
    return nullptr;
}

void ReadFromSourceBlocks(CacheReaderBase& source, void* destination, size_t position, size_t byteCount)
{
    UInt8* out = static_cast<UInt8*>(destination);
    const size_t blockSize = source.GetBlockSize();
    while (byteCount > 0)
    {
        const size_t block = position / blockSize;
        UInt8* begin = nullptr;
        UInt8* end = nullptr;
        source.LockBlock(block, &begin, &end);
        const size_t offset = position - block * blockSize;
        const size_t valid = size_t(end - begin);
        size_t take = 0;
        if (offset < valid)
        {
            take = std::min(valid - offset, byteCount);
            memcpy(out, begin + offset, take);
        }
        source.UnlockBlock(block);
        if (take == 0)
        {
            // Past the source's end: the rest reads as zeros.
            memset(out, 0, byteCount);
            return;
        }
        out += take;
        position += take;
        byteCount -= take;
    }
}

// ---------------------------------------------------------------------------------------------------------
// FileCacherRead

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maxCachedBlocks)
    : m_Path(MakeAbsoluteSerializedPath(path)), m_File(-1), m_BlockSize(blockSize),
      m_MaxCachedBlocks(maxCachedBlocks), m_FileSize(0), m_UseCounter(0)
{
    m_File = open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (m_File >= 0 && fstat(m_File, &info) == 0 && S_ISREG(info.st_mode))
        m_FileSize = size_t(info.st_size);
    else
    {
        if (m_File >= 0)
            close(m_File);
        m_File = -1;
        LogMessage(FormatString("Could not open file %s for read", m_Path.c_str()), 0, kFileCacheSource,
                   __LINE__, kLogModeError);
    }
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Blocks)
        VANTLE_FREE(kMemFile, entry.second.data);
    m_Blocks.clear();
    if (m_File >= 0)
        close(m_File);
}

size_t FileCacherRead::ValidBytesOfBlock(size_t block) const
{
    if (m_BlockSize == 0 || block >= (m_FileSize + m_BlockSize - 1) / m_BlockSize)
        return 0;
    return std::min(m_BlockSize, m_FileSize - block * m_BlockSize);
}

// Reads up to byteCount bytes at position; the part that could not be read is zeroed.
static void ReadFileAt(int file, void* destination, size_t position, size_t byteCount)
{
    UInt8* out = static_cast<UInt8*>(destination);
    size_t done = 0;
    while (file >= 0 && done < byteCount)
    {
        ssize_t got = pread(file, out + done, byteCount - done, off_t(position + done));
        if (got <= 0)
            break;
        done += size_t(got);
    }
    if (done < byteCount)
        memset(out + done, 0, byteCount - done);
}

void FileCacherRead::ReadRange(void* destination, size_t position, size_t byteCount)
{
    if (position > m_FileSize || m_FileSize - position < byteCount)
        LogMessage("m_FileSize - position < size", 0, kFileCacheSource, __LINE__, kLogModeSerious);
    ReadFileAt(m_File, destination, position, byteCount);
}

void FileCacherRead::EvictOneUnlockedBlock()
{
    auto victim = m_Blocks.end();
    for (auto i = m_Blocks.begin(); i != m_Blocks.end(); ++i)
    {
        if (i->second.lockCount != 0)
            continue;
        // Map order is block order, so a tie keeps the lower block index.
        if (victim == m_Blocks.end() || i->second.stamp < victim->second.stamp)
            victim = i;
    }
    if (victim == m_Blocks.end())
        return;
    VANTLE_FREE(kMemFile, victim->second.data);
    m_Blocks.erase(victim);
}

void FileCacherRead::LockBlock(size_t block, UInt8** begin, UInt8** end)
{
    auto found = m_Blocks.find(block);
    if (found == m_Blocks.end())
    {
        if (m_Blocks.size() >= m_MaxCachedBlocks)
            EvictOneUnlockedBlock();
        CacheBlock record;
        record.data = static_cast<UInt8*>(VANTLE_MALLOC(kMemFile, std::max<size_t>(m_BlockSize, 1)));
        record.block = block;
        record.lockCount = 0;
        record.stamp = 0;
        const size_t valid = ValidBytesOfBlock(block);
        if (valid > 0)
            ReadFileAt(m_File, record.data, block * m_BlockSize, valid);
        found = m_Blocks.emplace(block, record).first;
    }
    found->second.stamp = ++m_UseCounter;
    found->second.lockCount++;
    *begin = found->second.data;
    *end = found->second.data + ValidBytesOfBlock(block);
}

void FileCacherRead::UnlockBlock(size_t block)
{
    auto found = m_Blocks.find(block);
    if (found == m_Blocks.end())
        return;
    found->second.lockCount--;
    if (found->second.lockCount == 0 && m_Blocks.size() > m_MaxCachedBlocks)
        EvictOneUnlockedBlock();
}

// ---------------------------------------------------------------------------------------------------------
// MemoryCacherReadBlocks

MemoryCacherReadBlocks::MemoryCacherReadBlocks(UInt8** blocks, size_t length, size_t blockSize)
    : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::LockBlock(size_t block, UInt8** begin, UInt8** end)
{
    // A block past the length has no address in the caller's array.
    if (m_Blocks == nullptr || m_BlockSize == 0 || block >= (m_Length + m_BlockSize - 1) / m_BlockSize)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(m_BlockSize, m_Length - block * m_BlockSize);
}

void MemoryCacherReadBlocks::ReadRange(void* destination, size_t position, size_t byteCount)
{
    ReadFromSourceBlocks(*this, destination, position, byteCount);
}

const UInt8* MemoryCacherReadBlocks::GetAddressOfMemory()
{
    return m_Blocks != nullptr && m_Length > 0 ? m_Blocks[0] : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// MemoryCacheReader

void MemoryCacheReader::LockBlock(size_t block, UInt8** begin, UInt8** end)
{
    m_LockCount++;
    UInt8* data = const_cast<UInt8*>(m_Data.data());
    const size_t size = m_Data.size();
    const size_t start = block <= size / kBlockSize ? block * kBlockSize : size;
    *begin = data + start;
    *end = data + std::min(size, start + kBlockSize);
}

void MemoryCacheReader::ReadRange(void* destination, size_t position, size_t byteCount)
{
    const size_t size = m_Data.size();
    size_t take = 0;
    if (position < size)
    {
        take = std::min(size - position, byteCount);
        memcpy(destination, m_Data.data() + position, take);
    }
    if (take < byteCount)
        memset(static_cast<UInt8*>(destination) + take, 0, byteCount - take);
}

// ---------------------------------------------------------------------------------------------------------
// MemoryCacheWriter

void MemoryCacheWriter::LockBlock(size_t block, UInt8** begin, UInt8** end)
{
    m_LockCount++;
    const size_t needed = (block + 1) * kBlockSize;
    if (m_Data.size() < needed)
    {
        if (m_Data.capacity() < needed)
            m_Data.reserve(std::max(needed, m_Data.capacity() * 2));
        m_Data.resize(needed);
    }
    *begin = m_Data.data() + block * kBlockSize;
    *end = *begin + kBlockSize;
}

bool MemoryCacheWriter::FinishWriting(size_t finalLength)
{
    m_Data.resize(finalLength);
    m_Data.shrink_to_fit();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// BlockMemoryCacheWriter

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label)
    : m_Size(0), m_LockCount(0), m_AllocLabel(label), m_Blocks(kMemFile)
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        VANTLE_FREE(m_AllocLabel, m_Blocks.back());
        m_Blocks.pop_back();
    }
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<UInt8*>(VANTLE_MALLOC_ALIGNED(m_AllocLabel, kBlockSize, 16)));
}

void BlockMemoryCacheWriter::LockBlock(size_t block, UInt8** begin, UInt8** end)
{
    m_LockCount++;
    if (m_Blocks.size() < block + 1)
        ResizeBlocks(block + 1);
    *begin = m_Blocks[block];
    *end = *begin + kBlockSize;
}

bool BlockMemoryCacheWriter::FinishWriting(size_t finalLength)
{
    m_Size = finalLength;
    ResizeBlocks(finalLength / kBlockSize + 1);
    return true;
}
