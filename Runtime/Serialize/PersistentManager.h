#pragma once

#include "Runtime/Serialize/NodePoolAllocator.h"
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Threads/Mutex.h"
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Object;
class LoadedObjectQueue;

// Progress of a batch load: processed / total, scaled, written into a float.
struct ProgressCounter
{
    float* value = nullptr;
    float scale = 1.0f;
    int total = 0;
    int processed = 0;

    void Advance(int count);
};

// The owner of every open serialized file and the keeper of file objects' identity: maps each
// (file, local ID) pair to an instance ID and back, and loads objects on demand, on the main thread or
// in batches on the loading thread (finished later on the main thread within a time budget).
//
// Lock order: the manager mutex, then the integration mutex, then the object lock.
class PersistentManager : public SerializedReferenceResolver
{
public:
    PersistentManager(int options, int cachedBlockCount);
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // Path registry (file indices), given by the subclass.
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual int InsertFileIdentifier(const FileIdentifier& identifier, bool create) = 0;
    virtual std::string PathIDToPathName(int fileIndex) = 0;
    virtual FileIdentifier PathIDToFileIdentifier(int fileIndex) = 0;

    // Paths and files.
    void AddPathRemap(const std::string& path, const std::string& realPath);
    std::string RemapToAbsolutePath(const std::string& path);
    SerializedFile* GetStream(int fileIndex);
    SerializedFile* GetSerializedFileForPath(const std::string& path);
    bool IsStreamLoaded(const std::string& path);
    bool LoadSerializedFile(const std::string& path, UInt8** blocks, size_t readOffset, size_t length);
    bool LoadFileCompletelyThreaded(const std::string& path, const std::string& realPath);
    bool IsMemoryOrCachedFile(const std::string& path);
    void UnloadStream(const std::string& path);
    void UnloadUnusedStreams();

    // Identity.
    SInt32 PathLocalIDToInstanceID(const std::string& path, SInt32 localID);
    SInt32 LocalFileIDToInstanceID(SInt32 localFileID, SInt32 pathID) override;
    LocalSerializedObjectIdentifier InstanceIDToLocalFileID(SInt32 instanceID) override;
    // The file path and local ID of a file object; false for other IDs.
    bool InstanceIDToPathAndLocalID(SInt32 instanceID, std::string& path, SInt32& localID);
    int GetSerializedClassID(const std::string& path, SInt32 localID);
    bool IsObjectAvailable(SInt32 instanceID);
    void MakeObjectUnpersistent(SInt32 instanceID, int mode);
    bool ForgetObjectsOfFile(const std::string& path);
    void CollectLoadedObjectIDsOfFile(const std::string& path, std::set<SInt32>& instanceIDs);
    void DoneLoadingGlobalManagers();

    // Loading.
    Object* LoadObject(SInt32 instanceID);
    bool ReloadFromDisk(Object* object);
    Object* ReadObjectThreaded(SInt32 instanceID);
    // count -1 loads every loadable object of the file (localIDs receives their local IDs); instanceIDs
    // receives one ID per local ID. 1 when the file cannot be opened, else 0.
    int LoadObjectsThreaded(const std::string& path, std::vector<SInt32>& localIDs,
                            std::vector<SInt32>& instanceIDs, int count, bool preallocate,
                            ProgressCounter* progress);
    void LoadObjectsByInstanceID(const SInt32* instanceIDs, int count, ProgressCounter* progress);

    // Integration of thread-loaded objects on the main thread.
    void IntegrateThreadedObjects(double budgetSeconds);
    void IntegrateAllThreadedObjects();
    // Integrates one completed thread-loaded object now, without waiting for a loading-thread batch in
    // progress; the rest of the list is left for the normal integration. Null when the ID is not on the
    // list or is still being read.
    Object* IntegrateThreadedObject(SInt32 instanceID);
    // In two steps: ExtractThreadedObjects keeps the manager and integration mutexes held until
    // FinishThreadedObjects, so no loading-thread read can run in between.
    void ExtractThreadedObjects(LoadedObjectQueue& queue);
    void FinishThreadedObjects(LoadedObjectQueue& queue);
    // Loading thread: waits until the main thread has integrated everything read so far. The main
    // thread wakes it at its first integration step that finds the list empty (or once it integrated
    // everything at once); a wait also looks again after kIntegrationWaitPeriod.
    void WaitForThreadedIntegration();
    bool HasThreadedObjectsToIntegrate();
    static constexpr double kIntegrationWaitPeriod = 0.1;
    // How often a wait looks again without a wake-up (kIntegrationWaitPeriod; a test sets it long, so
    // that a lost wake-up shows as a wait that never ends).
    void SetIntegrationWaitPeriod(double seconds) { m_IntegrationWaitPeriod.store(seconds); }

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    Remapper& GetRemapper() { return *m_Remapper; }
    int GetActiveFileIndex() const { return m_ActiveFileStack.empty() ? -1 : m_ActiveFileStack.back(); }
    size_t GetStreamCount() const { return m_Streams.size(); }

protected:
    // A new empty slot for the next file index; namedByFile marks a name that only files gave.
    void AddStreamSlot(bool namedByFile);
    void MarkNamedByEngine(int fileIndex);

private:
    struct LocalFileEntry
    {
        SInt32 key;
        SInt32 value;
    };
    typedef std::vector<LocalFileEntry> SortedTable;
    struct StreamSlot
    {
        SerializedFile* stream = nullptr;
        SortedTable localFileIDToFileIndex;
        SortedTable fileIndexToLocalFileID;
        bool namedByFile = false;
    };
    struct ThreadedObject
    {
        SInt32 instanceID;
        Object* object;
        bool completed;
    };
    typedef std::list<ThreadedObject, NodePoolAllocator<ThreadedObject>> ThreadedObjectList;

    static bool FindInTable(const SortedTable& table, SInt32 key, SInt32& value);
    static void SetInTable(SortedTable& table, SInt32 key, SInt32 value);
    void CloseStream(int fileIndex);
    void RegisterExternals(int fileIndex);
    SerializedFile* OpenStream(int fileIndex);
    bool ResolveRealPath(int fileIndex, const std::string& path, std::string& realPath);
    std::string LowerPath(const std::string& path) const;
    void SetMemoryOrCached(const std::string& path, bool member);

    ThreadedObjectList::iterator FindThreadedObject(SInt32 instanceID);
    bool IsQueuedOrBeingLoaded(SInt32 instanceID);
    ThreadedObjectList::iterator BeginThreadedRead(SInt32 instanceID);
    void EndThreadedRead(ThreadedObjectList::iterator entry, Object* object);
    Object* ReadThreaded(SInt32 instanceID, int fileIndex, SInt32 localID, bool persistent);
    // Called with the integration mutex held; releases it.
    void IntegrateThreadedObjectAndUnlock(const ThreadedObject& entry);
    // Wakes WaitForThreadedIntegration when the list is empty.
    void WakeIntegrationWaiter();
    // Called with the integration mutex held: takes a completed entry off the list and integrates it,
    // releasing the mutex. False (mutex still held) when the entry is still being read.
    bool IntegrateEntryAndUnlock(ThreadedObjectList::iterator entry, Object*& object);

    std::vector<StreamSlot> m_Streams;
    Remapper* m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemaps; // (lower-cased path, real path)
    int m_CachedBlockCount;
    int m_Options;
    std::deque<int> m_ActiveFileStack;

    Mutex m_MemoryOrCachedMutex;
    std::set<std::string> m_MemoryOrCachedFiles;

    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    std::atomic<bool> m_IntegrationSwitch;
    std::atomic<int> m_ThreadedReadDepth;
    ContainerNodePool m_ThreadedObjectPool;
    ThreadedObjectList m_ThreadedObjects;
    std::unordered_map<SInt32, ThreadedObjectList::iterator> m_ThreadedIndex;
    std::set<SInt32> m_BeingLoaded;
    std::condition_variable_any m_IntegrationDone; // waited on with the integration mutex
    bool m_IntegrationHandedBack = false;          // under the integration mutex
    std::atomic<double> m_IntegrationWaitPeriod{kIntegrationWaitPeriod};
};

// The persistent manager over file path names; the player creates one at start.
class PathNamePersistentManager : public PersistentManager
{
public:
    PathNamePersistentManager(int options, int cachedBlockCount);

    int InsertPathName(const std::string& path, bool create) override;
    int InsertFileIdentifier(const FileIdentifier& identifier, bool create) override;
    std::string PathIDToPathName(int fileIndex) override;
    FileIdentifier PathIDToFileIdentifier(int fileIndex) override;

private:
    int InsertPath(const std::string& path, bool create, bool namedByFile);

    std::map<std::string, int, std::less<>> m_PathToIndex; // lower-cased
    std::vector<std::string> m_Paths;                      // as first registered
};

PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();

// The former type names the persistent manager registers at creation.
void RegisterDefaultTypeRenamings();
