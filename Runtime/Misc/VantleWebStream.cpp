/*
 * Stores files in memory as fixed-size blocks and manages the web stream's lifetime. Reference
 * counts of all web streams are guarded by one shared mutex, and the last Release destroys the
 * stream together with the storage it owns.
 */
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include <algorithm>
#include <cstring>

MemoryFileStream::~MemoryFileStream()
{
    for (size_t i = 0; i < m_OwnedBlockTables.size(); i++)
    {
        // Repeats AddFile's rounding to find how many blocks to free. Table i belongs to
        // m_Files[i], so both vectors must grow together.
        const size_t blockCount = (m_Files[i].size + kMemoryFileBlockSize - 1) / kMemoryFileBlockSize;
        for (size_t b = 0; b < blockCount; b++)
            VANTLE_FREE(kMemFile, m_OwnedBlockTables[i][b]);
        VANTLE_FREE(kMemFile, m_OwnedBlockTables[i]);
    }
}

void MemoryFileStream::AddFile(const std::string& name, const void* data, size_t size)
{
    // Rounds up: one byte more than a full block takes two blocks. An empty file has no blocks,
    // yet its table still gets one slot.
    const size_t blockCount = (size + kMemoryFileBlockSize - 1) / kMemoryFileBlockSize;
    UInt8** blocks =
        static_cast<UInt8**>(VANTLE_MALLOC(kMemFile, std::max<size_t>(1, blockCount) * sizeof(UInt8*)));
    for (size_t b = 0; b < blockCount; b++)
    {
        const size_t start = b * kMemoryFileBlockSize;
        const size_t count = std::min<size_t>(kMemoryFileBlockSize, size - start);
        // The last block is allocated whole but filled only up to count, so the entry's size marks
        // where valid data ends.
        blocks[b] = static_cast<UInt8*>(VANTLE_MALLOC(kMemFile, kMemoryFileBlockSize));
        memcpy(blocks[b], static_cast<const UInt8*>(data) + start, count);
    }
    Entry entry;
    entry.name = name;
    entry.blocks = blocks;
    entry.offset = 0;
    entry.size = size;
    m_Files.push_back(entry);
    m_OwnedBlockTables.push_back(blocks);
}

Mutex& GetWebStreamMutex()
{
    static Mutex mutex;
    return mutex;
}

VantleWebStream::VantleWebStream() {}

VantleWebStream::~VantleWebStream()
{
    delete m_Storage;
}

void VantleWebStream::SetStorage(FileStream* storage)
{
    // Setting the current storage again must not delete it.
    if (storage != m_Storage)
        delete m_Storage;
    m_Storage = storage;
}

void VantleWebStream::Retain()
{
    Mutex::AutoLock lock(GetWebStreamMutex());
    m_RefCount++;
}

void VantleWebStream::Release()
{
    bool destroy;
    {
        Mutex::AutoLock lock(GetWebStreamMutex());
        destroy = --m_RefCount <= 0;
    }
    if (destroy)
        delete this;
}
