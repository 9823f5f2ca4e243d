#pragma once

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

// A downloaded container: the download feeds its bytes in blocks of kWebStreamBlockSize, a worker
// thread of its own parses the header and hands the payload to a file stream (memory, or the download
// cache with a cache URL), and the player loop counts the complete entries every frame. Shared by the
// download, the player loop, the worker and the asset-bundle loader; reference-counted under the
// web-stream mutex.
class VantleWebStream
{
public:
    static const int kBlockSize = 131072;
    static const int kMaxBlocksInUse = 9;

    // Starts the worker; a non-empty cache URL writes the payload into the download cache.
    VantleWebStream(const char* cacheURL, int cacheVersion);
    // A stream over storage made elsewhere (local files): no worker, no entries to wait for.
    VantleWebStream();
    VantleWebStream(const VantleWebStream&) = delete;
    VantleWebStream& operator=(const VantleWebStream&) = delete;

    void Retain();
    // The last release destroys the stream.
    void Release();
    int GetRetainCount() const { return m_RefCount; }

    // Main thread: hands over received bytes; last says no more come. Waits while the worker has
    // kMaxBlocksInUse blocks, unless the stream has failed.
    void Feed(const UInt8* bytes, size_t length, bool last);
    // Main thread, once a frame: counts the complete entries.
    void UpdateEntries();
    // Waits for the worker to end, then counts the entries.
    void WaitForWorker();
    void SetThreadPriority(int priorityClass);

    // Null until the worker created one. The stream owns it.
    FileStream* GetStorage() const { return m_FileStream.load(std::memory_order_acquire); }
    void SetStorage(FileStream* storage);

    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetAssetBundleInstanceID(int instanceID) { m_AssetBundleInstanceID = instanceID; }

    // The first error, empty while none.
    std::string GetError() const;
    void SetError(const std::string& error);
    // Marks the stream failed with the first error; a failed stream never finishes its storage.
    void Fail(const std::string& error);
    bool HasFailed() const { return m_Failed.load(); }
    bool HasEnoughEntries() const { return m_EnoughEntries; }
    int GetEntriesReady() const { return m_EntriesReady; }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(std::memory_order_acquire); }
    bool IsWorkerFinished() const { return m_WorkerFinished.load(); }
    // Valid once the header is parsed.
    const WebStreamHeader& GetHeader() const { return m_Header; }
    int GetBlocksInUse() const { return m_BlocksInUse.load(); }

private:
    ~VantleWebStream();

    static void* WorkerMain(void* self);
    void RunWorker();
    bool ParseHeader(UInt8* block, int& fill, int& start);
    void CreateFileStream();
    UInt8* AcquireBlock();
    void ReturnBlock(UInt8* block);
    void Unlink();

    std::atomic<int> m_BlocksInUse{0};
    std::string m_CacheURL;
    int m_CacheVersion = 0;
    int m_EntriesReady = 0;
    int m_RefCount = 0;
    int m_AssetBundleInstanceID = 0;
    bool m_EnoughEntries = false;
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_AllDataReceived{false};
    std::atomic<bool> m_WorkerFinished{false};
    std::atomic<bool> m_Failed{false};
    std::string m_Error;
    WebStreamHeader m_Header;
    Thread m_Worker;
    bool m_HasWorker = false;
    std::atomic<FileStream*> m_FileStream{nullptr};
    std::deque<std::pair<int, UInt8*>> m_PendingBlocks;
    mutable Mutex m_Lock;
    // Wake the worker for new blocks and the feeder for returned ones (each waits at most 0.05 s).
    std::condition_variable_any m_WorkerWake;
    std::condition_variable_any m_FeederWake;
};

// Guards every web stream's reference count, the list of live streams and file-stream creation.
Mutex& GetWebStreamMutex();
// The player loop's step: UpdateEntries of every live stream.
void UpdateAllWebStreams();
// Live streams (tests).
size_t GetLiveWebStreamCount();
