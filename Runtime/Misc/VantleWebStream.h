#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Threads/Mutex.h"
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

// A web stream's storage: its serialized files in container order, each handed to
// PersistentManager::LoadSerializedFile as (name, blocks, offset, size).
class FileStream
{
public:
    struct Entry
    {
        std::string name;
        UInt8** blocks = nullptr; // blocks of kMemoryFileBlockSize bytes
        size_t offset = 0;
        size_t size = 0;
    };

    virtual ~FileStream() {}
    virtual int GetStorageKind() const = 0;

    const std::vector<Entry>& GetFiles() const { return m_Files; }

protected:
    std::vector<Entry> m_Files;
};

// Files held in memory blocks owned by the storage (kind 2).
class MemoryFileStream : public FileStream
{
public:
    MemoryFileStream() = default;
    ~MemoryFileStream() override;
    MemoryFileStream(const MemoryFileStream&) = delete;
    MemoryFileStream& operator=(const MemoryFileStream&) = delete;

    int GetStorageKind() const override { return kFileStreamMemoryUncompressed; }
    // Copies the bytes into new blocks and appends the file.
    void AddFile(const std::string& name, const void* data, size_t size);

private:
    std::vector<UInt8**> m_OwnedBlockTables;
};

// The decoded content of a downloaded web stream: its storage, the asset bundle made from it and the
// error of a failed stream. Reference-counted under the web-stream mutex.
class VantleWebStream
{
public:
    VantleWebStream();
    VantleWebStream(const VantleWebStream&) = delete;
    VantleWebStream& operator=(const VantleWebStream&) = delete;

    void Retain();
    // The last release destroys the stream.
    void Release();
    int GetRetainCount() const { return m_RefCount; }

    // Null until decoding created one. The stream owns it.
    FileStream* GetStorage() const { return m_Storage; }
    void SetStorage(FileStream* storage);

    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    void SetAssetBundleInstanceID(int instanceID) { m_AssetBundleInstanceID = instanceID; }

    const std::string& GetError() const { return m_Error; }
    void SetError(const std::string& error) { m_Error = error; }

private:
    ~VantleWebStream();

    FileStream* m_Storage = nullptr;
    int m_AssetBundleInstanceID = 0;
    std::string m_Error;
    int m_RefCount = 0;
};

// Guards every web stream's reference count and the list of open streams.
Mutex& GetWebStreamMutex();
