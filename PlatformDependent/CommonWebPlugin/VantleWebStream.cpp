/*
 * Turns downloaded bytes into files on a worker thread. Feed packs the bytes into blocks of a
 * fixed size and queues them; the worker parses the header from the first block, creates the
 * storage that suits it and passes the payload on. UpdateEntries, called from outside the worker,
 * compares the storage's progress with the entry ends and publishes what is ready. The block queue
 * and the error text are guarded by m_Lock, the list of live streams and the reference counts by
 * one global mutex. Blocks are limited per stream, so a fast download waits for a slow worker.
 */
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "PlatformDependent/CommonWebPlugin/FileStreamDiskCache.h"
#include "Runtime/Allocator/MemoryManager.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
// The longest single wait; after it the loops check their conditions again even if no wake-up
// came.
const auto kWaitStep = std::chrono::milliseconds(50);
const size_t kMaxPooledBlocks = 4;
const char* const kHeaderError = "Invalid Vantle Web File (Can't parse header).";

// Free blocks for reuse; freed at exit.
struct BlockPool
{
    Mutex mutex;
    std::vector<UInt8*> blocks;
    ~BlockPool()
    {
        for (UInt8* block : blocks)
            VANTLE_FREE(kMemFile, block);
    }
};

BlockPool& GetBlockPool()
{
    static BlockPool pool;
    return pool;
}

std::vector<VantleWebStream*>& GetLiveStreams()
{
    // Callers must hold GetWebStreamMutex while they use the list.
    static std::vector<VantleWebStream*> streams;
    return streams;
}
} // namespace

Mutex& GetWebStreamMutex()
{
    // UpdateAllWebStreams holds this mutex while Unlink, further down the same call chain, takes
    // it again, so the code depends on the owning thread being able to lock it repeatedly.
    static Mutex mutex;
    return mutex;
}

VantleWebStream::VantleWebStream() {}

VantleWebStream::VantleWebStream(const char* cacheURL, int cacheVersion)
    : m_CacheURL(cacheURL != nullptr ? cacheURL : ""), m_CacheVersion(cacheVersion)
{
    {
        Mutex::AutoLock lock(GetWebStreamMutex());
        GetLiveStreams().push_back(this);
    }
    m_Worker.SetName("VantleWebStream");
    m_Worker.Run(&VantleWebStream::WorkerMain, this, 0, -1);
    m_HasWorker = true;
}

VantleWebStream::~VantleWebStream()
{
    {
        Mutex::AutoLock lock(m_Lock);
        // Set under the lock so that a worker between checking its condition and going to sleep
        // cannot miss the wake-up. The worker must have ended before the storage it writes to is
        // deleted.
        m_Abort.store(true);
    }
    m_WorkerWake.notify_all();
    if (m_HasWorker)
        m_Worker.WaitForExit(true);
    delete m_FileStream.load();
    {
        Mutex::AutoLock lock(m_Lock);
        for (const std::pair<int, UInt8*>& pending : m_PendingBlocks)
            ReturnBlock(pending.second);
        m_PendingBlocks.clear();
    }
    Unlink();
}

void VantleWebStream::Unlink()
{
    Mutex::AutoLock lock(GetWebStreamMutex());
    std::vector<VantleWebStream*>& live = GetLiveStreams();
    // Does nothing if the stream is no longer listed, so the destructor may call it after
    // UpdateEntries already has.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VantleWebStream::SetStorage(FileStream* storage)
{
    FileStream* old = m_FileStream.exchange(storage);
    if (old != storage)
        delete old;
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
    // Deleting happens outside the lock because the destructor waits for the worker, which may
    // itself be waiting for this mutex in CreateFileStream.
    if (destroy)
        delete this;
}

std::string VantleWebStream::GetError() const
{
    Mutex::AutoLock lock(m_Lock);
    return m_Error;
}

void VantleWebStream::SetError(const std::string& error)
{
    Mutex::AutoLock lock(m_Lock);
    m_Error = error;
}

void VantleWebStream::Fail(const std::string& error)
{
    {
        Mutex::AutoLock lock(m_Lock);
        // The first error wins, so a later consequence does not hide its cause; SetError, in
        // contrast, replaces the text. Waking the feeder lets it give up waiting for a block.
        if (m_Error.empty())
            m_Error = error;
        m_Failed.store(true);
    }
    m_FeederWake.notify_all();
}

void VantleWebStream::SetThreadPriority(int priorityClass)
{
    if (m_HasWorker)
        m_Worker.UpdatePriority(priorityClass);
}

// Blocks

UInt8* VantleWebStream::AcquireBlock()
{
    // The place is reserved before a block is fetched. At the limit the reservation goes one over,
    // is taken back, and the caller sleeps until ReturnBlock makes room. Failure and abort are
    // checked only here, so a failed stream still hands out blocks below the limit and returns
    // null once it is reached.
    while (m_BlocksInUse.fetch_add(1) + 1 > kMaxBlocksInUse)
    {
        m_BlocksInUse.fetch_sub(1);
        std::unique_lock<Mutex> lock(m_Lock);
        if (m_Failed.load() || m_Abort.load())
            return nullptr;
        m_FeederWake.wait_for(lock, kWaitStep,
                              [this] { return m_BlocksInUse.load() < kMaxBlocksInUse || m_Failed.load(); });
    }
    {
        BlockPool& pool = GetBlockPool();
        Mutex::AutoLock lock(pool.mutex);
        if (!pool.blocks.empty())
        {
            UInt8* block = pool.blocks.back();
            pool.blocks.pop_back();
            return block;
        }
    }
    UInt8* block = static_cast<UInt8*>(VANTLE_MALLOC_NULL(kMemFile, kBlockSize));
    if (block == nullptr)
    {
        // Gives the reservation back, since no block came of it.
        m_BlocksInUse.fetch_sub(1);
        Fail("WWW: out of memory");
    }
    return block;
}

void VantleWebStream::ReturnBlock(UInt8* block)
{
    {
        // The pool is shared by all streams. The count drops under m_Lock, so a feeder about to
        // sleep in AcquireBlock does not miss the change.
        BlockPool& pool = GetBlockPool();
        Mutex::AutoLock lock(pool.mutex);
        if (pool.blocks.size() < kMaxPooledBlocks)
            pool.blocks.push_back(block);
        else
            VANTLE_FREE(kMemFile, block);
    }
    {
        Mutex::AutoLock lock(m_Lock);
        m_BlocksInUse.fetch_sub(1);
    }
    m_FeederWake.notify_all();
}

void VantleWebStream::Feed(const UInt8* bytes, size_t length, bool last)
{
    while (length > 0)
    {
        int fill = 0;
        UInt8* block = nullptr;
        {
            Mutex::AutoLock lock(m_Lock);
            // A partly filled last block is taken off the queue while it is topped up, which keeps
            // the worker from reading it meanwhile. It goes back to the end of the queue, so the
            // order of bytes holds only if one thread at a time feeds.
            if (!m_PendingBlocks.empty() && m_PendingBlocks.back().first < kBlockSize)
            {
                fill = m_PendingBlocks.back().first;
                block = m_PendingBlocks.back().second;
                m_PendingBlocks.pop_back();
            }
        }
        if (block == nullptr)
        {
            block = AcquireBlock();
            if (block == nullptr)
                return;
        }
        const size_t count = std::min(size_t(kBlockSize - fill), length);
        memcpy(block + fill, bytes, count);
        fill += int(count);
        bytes += count;
        length -= count;
        {
            Mutex::AutoLock lock(m_Lock);
            m_PendingBlocks.emplace_back(fill, block);
        }
        if (fill == kBlockSize)
            m_WorkerWake.notify_all();
    }
    if (last)
    {
        {
            Mutex::AutoLock lock(m_Lock);
            // Set after the last bytes are queued; RunWorker relies on that order.
            m_AllDataReceived.store(true);
        }
        m_WorkerWake.notify_all();
    }
}

// The worker

void* VantleWebStream::WorkerMain(void* self)
{
    static_cast<VantleWebStream*>(self)->RunWorker();
    return nullptr;
}

bool VantleWebStream::ParseHeader(UInt8* block, int& fill, int& start)
{
    // Only this block is looked at, so a header that needs more bytes counts as invalid too. With
    // 5000 bytes and a header of 60, start becomes 60 and fill 4940.
    if (ReadWebStreamHeader(m_Header, block, block + fill) != kWebStreamHeaderComplete)
    {
        Fail(kHeaderError);
        m_Abort.store(true);
        return false;
    }
    start = int(m_Header.headerSize);
    fill -= start;
    // Published with release order, after the header is complete, because UpdateEntries reads
    // m_Header from another thread once it sees this flag.
    m_HeaderParsed.store(true, std::memory_order_release);
    return true;
}

void VantleWebStream::CreateFileStream()
{
    Mutex::AutoLock lock(GetWebStreamMutex());
    FileStream* stream;
    const bool cached = !m_CacheURL.empty();
    if (m_Header.compressed)
    {
        if (cached)
            stream = new CompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion);
        else
            stream = new CompressedFileStreamMemory();
    }
    else
    {
        UncompressedFileStream* stored;
        if (cached)
            stored = new UncompressedFileStreamDiskCache(m_CacheURL, m_CacheVersion);
        else
            stored = new UncompressedFileStream();
        // The payload length is the file size less the header: 10100 and 100 give 10000. The
        // signed 64-bit step makes a header without a size, where the field is 0, give a negative
        // number instead of a huge one.
        stored->SetExpectedSize(int(int64_t(m_Header.completeFileSize) - int64_t(m_Header.headerSize)));
        stream = stored;
    }
    m_FileStream.store(stream, std::memory_order_release);
}

void VantleWebStream::RunWorker()
{
    while (!m_Abort.load())
    {
        // Read before the queue is examined. If it is true, every block has already been queued,
        // so an empty queue really means the end. Read afterwards, it could turn true just after
        // the queue was found empty, and the last block would be overlooked.
        const bool allReceived = m_AllDataReceived.load();
        for (;;)
        {
            int fill = 0;
            UInt8* block = nullptr;
            {
                Mutex::AutoLock lock(m_Lock);
                // Until the input ends, a partial block is left for Feed to fill up.
                if (!m_PendingBlocks.empty() && (allReceived || m_PendingBlocks.front().first == kBlockSize))
                {
                    fill = m_PendingBlocks.front().first;
                    block = m_PendingBlocks.front().second;
                    m_PendingBlocks.pop_front();
                }
            }
            if (block == nullptr)
            {
                if (!allReceived)
                    break;
                // The input is complete.
                FileStream* stream = m_FileStream.load();
                // A stream failed from outside (a refused download) leaves its storage unfinished.
                if (stream == nullptr)
                    Fail(kHeaderError);
                else if (m_Failed.load())
                    stream = nullptr;
                else if (stream->GetProcessedSize() == stream->GetTotalSize())
                {
                    stream->Finish();
                    if (stream->HasError())
                        Fail(stream->GetError());
                }
                else if (!stream->HasError())
                    Fail("Bad file length.");
                else
                    Fail(stream->GetError());
                // Set after Finish, since UpdateEntries takes it as the sign that files stored in
                // the disk cache are in place.
                m_WorkerFinished.store(true);
                return;
            }

            int start = 0;
            if (!m_HeaderParsed.load() && !ParseHeader(block, fill, start))
            {
                ReturnBlock(block);
                return;
            }
            if (m_FileStream.load() == nullptr && m_Header.complete)
                CreateFileStream();
            FileStream* stream = m_FileStream.load();
            // Nothing is left to process when the header ends exactly with the block.
            if (fill > 0)
                stream->Process(block + start, fill);
            ReturnBlock(block);
            if (stream->HasError())
            {
                Fail(stream->GetError());
                return;
            }
        }
        // Until a full block or the end arrives.
        std::unique_lock<Mutex> lock(m_Lock);
        m_WorkerWake.wait_for(lock, kWaitStep,
                              [this]
                              {
                                  return m_Abort.load() || m_AllDataReceived.load() ||
                                         (!m_PendingBlocks.empty() &&
                                          m_PendingBlocks.front().first == kBlockSize);
                              });
    }
}

void VantleWebStream::WaitForWorker()
{
    // Returns only once the worker has ended, so the end must have been fed or the stream must
    // have failed. The update afterwards picks up what was finished since the last one.
    if (m_HasWorker)
        m_Worker.WaitForExit(true);
    UpdateEntries();
}

void VantleWebStream::UpdateEntries()
{
    FileStream* stream = m_FileStream.load(std::memory_order_acquire);
    if (m_Failed.load() || stream == nullptr || !m_HeaderParsed.load())
        return;
    const int count = int(m_Header.entries.size());
    const UInt32 processed = UInt32(std::max(stream->GetProcessedSize(), 0));
    int ready = m_EntriesReady;
    // Entry ends count unpacked bytes and are expected in rising order. With ends 1000 and 5000
    // and 3000 bytes processed, one entry is ready.
    while (ready < count && m_Header.entries[size_t(ready)].second <= processed)
        ready++;
    if (ready == m_EntriesReady)
    {
        // A container without entries is done once its payload is in.
        if (count == 0 && m_WorkerFinished.load() && !m_Failed.load())
        {
            m_EnoughEntries = true;
            Unlink();
        }
        return;
    }
    const int kind = stream->GetKind();
    if (kind == kFileStreamMemoryCompressed)
    {
        // If the directory cannot be read yet, m_EntriesReady stays as it was and the next call
        // tries again. Cached files count only after the worker has finished.
        if (!static_cast<CompressedFileStreamMemory*>(stream)->ReadDirectory(true))
            return;
    }
    else if (kind == kFileStreamMemoryUncompressed)
    {
        if (!static_cast<UncompressedFileStream*>(stream)->ReadDirectory(true))
            return;
    }
    else if (!m_WorkerFinished.load())
        return;
    m_EntriesReady = ready;
    m_EnoughEntries = UInt32(m_EntriesReady) >= m_Header.requiredEntries;
    if (m_EntriesReady == count)
        Unlink();
}

void UpdateAllWebStreams()
{
    Mutex::AutoLock lock(GetWebStreamMutex());
    // Iterates over a copy, because UpdateEntries may remove the stream from the real list through
    // Unlink.
    const std::vector<VantleWebStream*> live = GetLiveStreams();
    for (VantleWebStream* stream : live)
        stream->UpdateEntries();
}

size_t GetLiveWebStreamCount()
{
    Mutex::AutoLock lock(GetWebStreamMutex());
    return GetLiveStreams().size();
}
