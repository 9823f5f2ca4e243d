#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include <deque>
#include <string>
#include <vector>

class Object;

// One serialized asset file opened for reading: its header and metadata are parsed when it is opened,
// objects are read one at a time on request. Used only under the persistent manager's lock.
class SerializedFile
{
public:
    typedef std::deque<FileIdentifier, STLAllocator<FileIdentifier>> ExternalList;

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // A disk file through a FileCacherRead. images are the three resource images (kept, not owned).
    bool InitializeRead(const std::string& path, ResourceImage* const* images, size_t blockSize,
                        size_t cachedBlockCount, UInt32 options, size_t readOffset);
    // A file held in memory blocks of kMemoryFileBlockSize bytes (not owned).
    bool InitializeMemoryBlocks(const std::string& path, UInt8** blocks, size_t length, size_t readOffset,
                                UInt32 options);

    // Produces the object when *object is null (creation mode 0 on the main thread, 1 on the loading
    // thread) and reads its data. *object stays as passed when the entry is missing or destroyed.
    void ReadObject(SInt32 pathID, SInt32 instanceID, int creationMode, bool isPersistent, Object** object);

    bool IsAvailable(SInt32 pathID) const;
    // The caller makes sure the entry exists; -1 otherwise.
    int GetClassIDForObject(SInt32 pathID) const;
    void GetAllObjectIDsOfLoadableClasses(std::vector<SInt32>& out) const;
    bool MarkDestroyed(SInt32 pathID);
    SInt32 GetHighestLocalID() const;

    void AddExternalReference(const FileIdentifier& identifier) { m_Externals.push_back(identifier); }
    size_t GetExternalCount() const { return m_Externals.size(); }
    const FileIdentifier& GetExternal(size_t index) const { return m_Externals[index]; }

    const std::vector<SerializedObjectInfo>& GetObjects() const { return m_Objects; }
    bool IsMemoryFile() const { return m_IsMemoryFile; }
    bool IsCachedFile() const { return m_IsCachedFile; }
    void SetIsCachedFile(bool cached) { m_IsCachedFile = cached; }
    bool IsChanged() const { return m_IsChanged; }
    bool IsByteSwapped() const { return m_ByteSwapped; }
    UInt32 GetOptions() const { return m_Options; }
    SInt32 GetBuildTarget() const { return m_BuildTarget; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    CacheReaderBase* GetSource() const { return m_Source; }
    ResourceImage* GetResourceImage(int kind) const { return m_ResourceImages[kind]; }

    // The parsing steps; public for the reader's own tests and tools.
    bool ReadHeader();
    bool ReadMetadata(int version, uint64_t dataOffset, const UInt8* metadata, size_t metadataSize,
                      uint64_t dataEnd, bool swap);

private:
    const SerializedObjectInfo* FindObject(SInt32 pathID) const;

    size_t m_ReadOffset;
    std::vector<SerializedObjectInfo> m_Objects;
    // Objects are mostly read in table order: the entry after the last one found is tried first.
    mutable size_t m_NextGuess;
    bool m_ByteSwapped;
    bool m_IsChanged;
    bool m_IsMemoryFile;
    bool m_IsCachedFile;
    bool m_ReportedByteSwap;
    UInt32 m_Options;
    SInt32 m_BuildTarget;
    std::string m_EngineVersion;
    ExternalList m_Externals;
    CacheReaderBase* m_Source;
    ResourceImage* m_ResourceImages[3];
};
