/*
 * Maps instance IDs to objects in serialized files, opens those files when needed and loads their
 * objects on the main or a loading thread. A file index selects both a path name and a stream
 * slot, and the remapper ties index and local ID to an instance ID. Threaded reads put objects in
 * a list under m_IntegrationMutex, from which the main thread takes, registers and finishes them.
 * m_ActiveFileStack tells reference lookups which file is being read. Where both mutexes are
 * needed, m_Mutex is taken before m_IntegrationMutex.
 */
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Serialize/SerializePaths.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include <algorithm>
#include <chrono>

static const char* const kPersistentManagerSource = "Runtime/Serialize/PersistentManager";
// Compared with LowerPath results, so it has to stay in lower case.
static const char* const kBuiltinResourcesPath = "library/vantle default resources";

static PersistentManager* s_PersistentManager = nullptr;

PersistentManager& GetPersistentManager()
{
    // Needs a living manager: the pointer is null before the first one is made and after the
    // current one is destroyed. GetPersistentManagerPtr can be tested for that.
    return *s_PersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return s_PersistentManager;
}

static double SecondsSinceStart()
{
    // The first call fixes the origin, so only the difference of two results has a meaning. The
    // steady clock keeps a change of the system time out of the integration budget.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RegisterDefaultTypeRenamings()
{
    // Names repeat on both sides: Vector3f is listed with Vector2f and with Vector4f, and several
    // containers with vector. A map keyed by the left name would lose entries.
    static const char* const kRenamings[][2] = {
        {"PPtr<TransformComponent>", "PPtr<Transform>"},
        {"PPtr<FileTexture>", "PPtr<Texture2D>"},
        {"PPtr<FileTexture>", "PPtr<Texture>"},
        {"PPtr<Animation>", "PPtr<AnimationClip>"},
        {"PPtr<GOComponent>", "PPtr<Component>"},
        {"PPtr<Script>", "PPtr<TextAsset>"},
        {"UniqueIdentifier", "GUID"},
        {"Vector3f", "Vector2f"},
        {"Vector3f", "Vector4f"},
        {"vector_set", "set"},
        {"vector_map", "map"},
        {"map", "vector"},
        {"set", "vector"},
        {"list", "vector"},
        {"deque", "vector"},
        {"dynamic_array", "vector"},
        {"TypelessData", "dynamic_array"},
        {"tricky_vector", "vector"},
        {"PPtr<DataTemplate>", "PPtr<Prefab>"},
        {"PPtr<EditorExtension>", "PPtr<Object>"},
    };
    for (const auto& renaming : kRenamings)
        RegisterTypeRenaming(renaming[0], renaming[1]);
}

void ProgressCounter::Advance(int count)
{
    // Clamped, so extra steps cannot push the value past scale. With total 4, scale 0.5 and 3
    // steps processed it is 3 * 0.5 / 4 = 0.375; a total of 0 counts as finished and gives 1.
    processed = std::min(processed + count, total);
    if (value != nullptr)
        *value = total == 0 ? 1.0f : float(processed) * scale / float(total);
}

// ---------------------------------------------------------------------------------------------------------
// Construction

PersistentManager::PersistentManager(int options, int cachedBlockCount)
    : m_Remapper(nullptr), m_CachedBlockCount(cachedBlockCount), m_Options(options),
      m_IntegrationSwitch(false), m_ThreadedReadDepth(0),
      m_ThreadedObjectPool("Remapper pool", 16384, kMemPoolAlloc),
      m_ThreadedObjects(NodePoolAllocator<ThreadedObject>(&m_ThreadedObjectPool))
{
    // The newest manager becomes the global one and the default reference resolver. The destructor
    // resets each only if it still points to itself, so destroying an older manager leaves a newer
    // one in place.
    s_PersistentManager = this;
    SetDefaultReferenceResolver(this);
    m_Remapper = VANTLE_NEW(Remapper, kMemSerialization)();
    RegisterDefaultTypeRenamings();
}

PersistentManager::~PersistentManager()
{
    {
        Mutex::AutoLock lock(m_Mutex);
        for (size_t i = 0; i < m_Streams.size(); i++)
            CloseStream(int(i));
        VANTLE_DELETE(m_Remapper, kMemSerialization);
        m_Remapper = nullptr;
        if (s_PersistentManager == this)
            s_PersistentManager = nullptr;
        if (GetDefaultReferenceResolver() == this)
            SetDefaultReferenceResolver(nullptr);
    }
    // Objects read on the loading thread but never integrated belong to nobody else.
    Mutex::AutoLock integration(m_IntegrationMutex);
    LockObjectCreation();
    for (const ThreadedObject& entry : m_ThreadedObjects)
        DeleteObjectWithLabel(entry.object);
    UnlockObjectCreation();
    // m_ThreadedIndex holds iterators into this list, so the two are emptied together.
    m_ThreadedObjects.clear();
    m_ThreadedIndex.clear();
}

void PersistentManager::AddStreamSlot(bool namedByFile)
{
    // The slot's position is the file index, so exactly one slot must be added for each new index;
    // InsertPath does so right after adding to m_Paths.
    m_Streams.emplace_back();
    m_Streams.back().namedByFile = namedByFile;
}

void PersistentManager::MarkNamedByEngine(int fileIndex)
{
    // One-way: InsertPath does not set the flag again when a file later gives the same name. From
    // here on ResolveRealPath takes the path as given, unless a remap exists.
    if (fileIndex >= 0 && size_t(fileIndex) < m_Streams.size())
        m_Streams[fileIndex].namedByFile = false;
}

// ---------------------------------------------------------------------------------------------------------
// Sorted tables

bool PersistentManager::FindInTable(const SortedTable& table, SInt32 key, SInt32& value)
{
    // A binary search, so the table has to stay sorted by key with each key once; SetInTable keeps
    // it so. On a miss, value is left as the caller set it.
    auto found = std::lower_bound(table.begin(), table.end(), key,
                                  [](const LocalFileEntry& e, SInt32 k) { return e.key < k; });
    if (found == table.end() || found->key != key)
        return false;
    value = found->value;
    return true;
}

void PersistentManager::SetInTable(SortedTable& table, SInt32 key, SInt32 value)
{
    auto found = std::lower_bound(table.begin(), table.end(), key,
                                  [](const LocalFileEntry& e, SInt32 k) { return e.key < k; });
    // An equal key is overwritten, otherwise the entry goes in at the lower bound: key 4 added to
    // 1, 3, 7 lands before 7. Appending instead would make FindInTable miss entries.
    if (found != table.end() && found->key == key)
        found->value = value;
    else
        table.insert(found, LocalFileEntry{key, value});
}

// ---------------------------------------------------------------------------------------------------------
// Paths and files

std::string PersistentManager::LowerPath(const std::string& path) const
{
    return ToLower(path);
}

void PersistentManager::AddPathRemap(const std::string& path, const std::string& realPath)
{
    const std::string key = LowerPath(path);
    auto found = std::find_if(m_PathRemaps.begin(), m_PathRemaps.end(),
                              [&](const std::pair<std::string, std::string>& p) { return p.first == key; });
    // An empty target removes the remap. An existing one is not replaced, so the first target
    // wins; to change it, remove it and add it again.
    if (realPath.empty())
    {
        if (found != m_PathRemaps.end())
            m_PathRemaps.erase(found);
        return;
    }
    if (found != m_PathRemaps.end())
        return;
    auto at = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), key,
                               [](const std::pair<std::string, std::string>& p, const std::string& k)
                               { return p.first < k; });
    m_PathRemaps.insert(at, std::make_pair(key, realPath));
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& path)
{
    const std::string key = LowerPath(path);
    auto at = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), key,
                               [](const std::pair<std::string, std::string>& p, const std::string& k)
                               { return p.first < k; });
    if (at != m_PathRemaps.end() && at->first == key)
        return at->second;
    return MakeAbsoluteSerializedPath(path);
}

bool PersistentManager::ResolveRealPath(int fileIndex, const std::string& path, std::string& realPath)
{
    const std::string key = LowerPath(path);
    auto at = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), key,
                               [](const std::pair<std::string, std::string>& p, const std::string& k)
                               { return p.first < k; });
    // A remap wins over both cases below, also for a name that a file gave.
    if (at != m_PathRemaps.end() && at->first == key)
    {
        realPath = at->second;
        return true;
    }
    // A name only a file gave is an opaque key inside the data folder, never a path opened as given.
    if (m_Streams[fileIndex].namedByFile)
    {
        std::string joined;
        if (!ResolveNameFromFile(path, joined))
            return false;
        realPath = MakeAbsoluteSerializedPath(joined);
        return true;
    }
    realPath = MakeAbsoluteSerializedPath(path);
    return true;
}

void PersistentManager::SetMemoryOrCached(const std::string& path, bool member)
{
    // A mutex of its own, so that a membership question does not wait for m_Mutex, which a loading
    // batch holds from start to end.
    Mutex::AutoLock lock(m_MemoryOrCachedMutex);
    if (member)
        m_MemoryOrCachedFiles.insert(LowerPath(path));
    else
        m_MemoryOrCachedFiles.erase(LowerPath(path));
}

bool PersistentManager::IsMemoryOrCachedFile(const std::string& path)
{
    Mutex::AutoLock lock(m_MemoryOrCachedMutex);
    return m_MemoryOrCachedFiles.count(LowerPath(path)) != 0;
}

void PersistentManager::RegisterExternals(int fileIndex)
{
    SerializedFile* stream = m_Streams[fileIndex].stream;
    const size_t count = stream->GetExternalCount();
    // A file refers to its externals by position plus one, 0 being itself: the third external has
    // local file ID 3. One with an empty name is skipped but still uses up its number, so later
    // ones keep theirs.
    for (size_t i = 0; i < count; i++)
    {
        const FileIdentifier& external = stream->GetExternal(i);
        if (external.pathName.empty())
            continue;
        const int other = InsertFileIdentifier(external, true);
        if (other < 0)
            continue;
        // The slot is indexed afresh, as InsertFileIdentifier may just have added one to
        // m_Streams. If a name occurs twice, both local IDs lead to the same file, while the way
        // back keeps the last.
        SetInTable(m_Streams[fileIndex].fileIndexToLocalFileID, other, SInt32(i + 1));
        SetInTable(m_Streams[fileIndex].localFileIDToFileIndex, SInt32(i + 1), other);
    }
    // Written last, so that a file listing itself as an external still gets 0 for its own index.
    SetInTable(m_Streams[fileIndex].fileIndexToLocalFileID, fileIndex, 0);
    SetInTable(m_Streams[fileIndex].localFileIDToFileIndex, 0, fileIndex);
}

void PersistentManager::CloseStream(int fileIndex)
{
    StreamSlot& slot = m_Streams[fileIndex];
    if (slot.stream != nullptr)
        VANTLE_DELETE(slot.stream, kMemSerialization);
    slot.stream = nullptr;
    // The tables follow the open file's externals, and RegisterExternals fills them again on the
    // next open. The slot and its index stay, so instance IDs mapped to this file keep their
    // mapping.
    slot.localFileIDToFileIndex.clear();
    slot.fileIndexToLocalFileID.clear();
}

SerializedFile* PersistentManager::OpenStream(int fileIndex)
{
    const std::string path = PathIDToPathName(fileIndex);
    if (path.empty())
        return nullptr;
    std::string realPath;
    if (!ResolveRealPath(fileIndex, path, realPath) || !SerializedFileExists(realPath))
        return nullptr;
    const UInt32 options =
        LowerPath(path) == kBuiltinResourcesPath ? UInt32(kSerializedFileOptionsBuiltinResources) : 0u;

    ResourceImage* images[kResourceImageKindCount] = {};
    for (int i = 0; i < kResourceImageKindCount; i++)
    {
        // Each kind of image sits beside the file, under the file's name plus a dot and a suffix.
        // A missing one leaves its entry null and the file is read all the same.
        const std::string imagePath = realPath + "." + GetResourceImageSuffix(i);
        if (SerializedFileExists(imagePath))
            images[i] = VANTLE_NEW(ResourceImage, kMemResource)(imagePath, i == kStreamingResourceImage);
    }
    SerializedFile* stream = VANTLE_NEW(SerializedFile, kMemSerialization)();
    if (!stream->InitializeRead(realPath, images, kDiskFileBlockSize, size_t(m_CachedBlockCount), options, 0))
    {
        VANTLE_DELETE(stream, kMemSerialization);
        return nullptr;
    }
    m_Streams[fileIndex].stream = stream;
    RegisterExternals(fileIndex);
    return stream;
}

SerializedFile* PersistentManager::GetStream(int fileIndex)
{
    // Called with m_Mutex held. The index may be -1, the result for an unknown name. A file that
    // failed to open leaves its slot empty, so the next call tries again.
    if (fileIndex < 0 || size_t(fileIndex) >= m_Streams.size())
        return nullptr;
    if (m_Streams[fileIndex].stream != nullptr)
        return m_Streams[fileIndex].stream;
    return OpenStream(fileIndex);
}

SerializedFile* PersistentManager::GetSerializedFileForPath(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    // The slot keeps ownership: the pointer is good until the stream is closed or replaced.
    return GetStream(InsertPathName(path, true));
}

bool PersistentManager::IsStreamLoaded(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    // Looks the name up without adding it and opens no file.
    const int index = InsertPathName(path, false);
    return index >= 0 && m_Streams[index].stream != nullptr;
}

bool PersistentManager::LoadSerializedFile(const std::string& path, UInt8** blocks, size_t readOffset,
                                           size_t length)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, true);
    // The slot's previous file is closed before the new one takes its place.
    CloseStream(index);
    UInt32 options = kSerializedFileOptionsMemory;
    if (LowerPath(path) == kBuiltinResourcesPath)
        options |= kSerializedFileOptionsBuiltinResources;
    SerializedFile* stream = VANTLE_NEW(SerializedFile, kMemSerialization)();
    // A failure leaves the slot empty: the file loaded before under this path is already closed.
    if (!stream->InitializeMemoryBlocks(path, blocks, length, readOffset, options))
    {
        VANTLE_DELETE(stream, kMemSerialization);
        return false;
    }
    m_Streams[index].stream = stream;
    RegisterExternals(index);
    SetMemoryOrCached(path, true);
    return true;
}

bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const std::string& realPath)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, true);
    // An open stream is reported as an error, but then closed and replaced; the call goes on.
    if (m_Streams[index].stream != nullptr)
    {
        LogMessage("Tryng to load a stream which is already loaded.", 0, kPersistentManagerSource, __LINE__,
                   kLogModeError);
        CloseStream(index);
    }
    if (!SerializedFileExists(realPath))
        return false;
    SerializedFile* stream = VANTLE_NEW(SerializedFile, kMemSerialization)();
    if (!stream->InitializeRead(realPath, nullptr, kDiskFileBlockSize, size_t(m_CachedBlockCount),
                                kSerializedFileOptionsMemory, 0))
    {
        VANTLE_DELETE(stream, kMemSerialization);
        return false;
    }
    // Makes UnloadUnusedStreams keep this file. Once closed, it would be looked up by its path,
    // which need not lead to the realPath given here.
    stream->SetIsCachedFile(true);
    m_Streams[index].stream = stream;
    RegisterExternals(index);
    SetMemoryOrCached(path, true);
    return true;
}

void PersistentManager::UnloadStream(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index >= 0)
        CloseStream(index);
    // Dropped from the set even when the name has no index. The remapper is not touched, so the
    // file's instance IDs stay mapped and a later request may look for it on disk.
    SetMemoryOrCached(path, false);
}

void PersistentManager::UnloadUnusedStreams()
{
    Mutex::AutoLock lock(m_Mutex);
    int closed = 0, kept = 0;
    for (size_t i = 0; i < m_Streams.size(); i++)
    {
        SerializedFile* stream = m_Streams[i].stream;
        if (stream == nullptr)
            continue;
        // Disk files can be closed because GetStream opens them again on demand. Files in memory
        // or cached were handed over by a caller, and GetStream would only look for them on disk.
        if (stream->IsMemoryFile() || stream->IsCachedFile())
        {
            kept++;
            continue;
        }
        CloseStream(int(i));
        closed++;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized "
                 "files: %d)\n",
                 closed, kept, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Identity

SInt32 PersistentManager::PathLocalIDToInstanceID(const std::string& path, SInt32 localID)
{
    Mutex::AutoLock lock(m_Mutex);
    // The file is not opened here, so an ID coming back does not prove that the object exists.
    return m_Remapper->InstanceIDForSerializedIdentifier(InsertPathName(path, true), localID);
}

SInt32 PersistentManager::LocalFileIDToInstanceID(SInt32 localFileID, SInt32 pathID)
{
    // References are relative to the file that holds them, so the top of m_ActiveFileStack decides
    // their meaning. Object ID 0 is the null reference, and with an empty stack there is no file
    // to go by; both give 0.
    if (pathID == 0 || m_ActiveFileStack.empty())
        return 0;
    const int current = m_ActiveFileStack.back();
    SInt32 fileIndex = current;
    // Local file ID 0 keeps the current file without a lookup. With externals A and B, 2 means B,
    // while 3 is unknown and gives 0.
    if (localFileID != 0 && !FindInTable(m_Streams[current].localFileIDToFileIndex, localFileID, fileIndex))
        return 0;
    return m_Remapper->InstanceIDForSerializedIdentifier(fileIndex, pathID);
}

LocalSerializedObjectIdentifier PersistentManager::InstanceIDToLocalFileID(SInt32 instanceID)
{
    LocalSerializedObjectIdentifier result;
    SerializedObjectIdentifier identifier;
    if (instanceID == 0 || !m_Remapper->SerializedIdentifierForInstanceID(instanceID, identifier) ||
        m_ActiveFileStack.empty())
        return result;
    const int current = m_ActiveFileStack.back();
    StreamSlot& slot = m_Streams[current];
    SInt32 localFileID = 0;
    if (!FindInTable(slot.fileIndexToLocalFileID, identifier.serializedFileIndex, localFileID))
    {
        if (slot.stream == nullptr)
            return result;
        // The target's file has no local ID yet, so it becomes an external. Its number is the
        // count after adding, which agrees with the position plus one of RegisterExternals: a
        // third external gets 3.
        slot.stream->AddExternalReference(PathIDToFileIdentifier(identifier.serializedFileIndex));
        localFileID = SInt32(slot.stream->GetExternalCount());
        SetInTable(slot.fileIndexToLocalFileID, identifier.serializedFileIndex, localFileID);
        SetInTable(slot.localFileIDToFileIndex, localFileID, identifier.serializedFileIndex);
    }
    result.localSerializedFileIndex = localFileID;
    result.localIdentifierInFile = identifier.localIdentifierInFile;
    return result;
}

bool PersistentManager::InstanceIDToPathAndLocalID(SInt32 instanceID, std::string& path, SInt32& localID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->SerializedIdentifierForInstanceID(instanceID, identifier))
        return false;
    path = PathIDToPathName(identifier.serializedFileIndex);
    localID = identifier.localIdentifierInFile;
    return true;
}

int PersistentManager::GetSerializedClassID(const std::string& path, SInt32 localID)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedFile* stream = GetStream(InsertPathName(path, true));
    // -1 stands both for a file that cannot be opened and for an ID that is not available in it.
    if (stream == nullptr || !stream->IsAvailable(localID))
        return -1;
    return stream->GetClassIDForObject(localID);
}

bool PersistentManager::IsObjectAvailable(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    // An object in the queue counts as available without a look at its file. Otherwise the file is
    // opened if needed, and the object's class must be known and not abstract, since no object can
    // be made of an abstract one.
    if (IsQueuedOrBeingLoaded(instanceID))
        return true;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->SerializedIdentifierForInstanceID(instanceID, identifier))
        return false;
    SerializedFile* stream = GetStream(identifier.serializedFileIndex);
    if (stream == nullptr || !stream->IsAvailable(identifier.localIdentifierInFile))
        return false;
    const ClassInfo* info =
        Object::GetClassInfo(stream->GetClassIDForObject(identifier.localIdentifierInFile));
    return info != nullptr && !info->isAbstract;
}

void PersistentManager::MakeObjectUnpersistent(SInt32 instanceID, int mode)
{
    // A loaded object that is not persistent has nothing to undo. One that is not in memory goes
    // on, since its ID may still be mapped.
    Object* object = Object::IDToPointerLocked(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (m_Remapper->SerializedIdentifierForInstanceID(instanceID, identifier))
    {
        // Modes 1 and 2 also mark the object destroyed in its file, which may open the file for
        // that; with other modes only the mapping goes.
        if (mode == 1 || mode == 2)
        {
            SerializedFile* stream = GetStream(identifier.serializedFileIndex);
            if (stream != nullptr)
                stream->MarkDestroyed(identifier.localIdentifierInFile);
        }
        m_Remapper->RemoveInstanceID(instanceID);
    }
    if (object != nullptr)
        object->SetIsPersistent(false);
}

bool PersistentManager::ForgetObjectsOfFile(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index < 0)
        return false;
    std::vector<SInt32> removed;
    // The stream stays open. The list of removed IDs is not passed on, and the result tells
    // whether the path was known, not whether anything was removed.
    m_Remapper->RemoveCompleteFile(index, removed);
    return true;
}

void PersistentManager::CollectLoadedObjectIDsOfFile(const std::string& path, std::set<SInt32>& instanceIDs)
{
    Mutex::AutoLock lock(m_Mutex);
    const int index = InsertPathName(path, false);
    if (index >= 0)
        m_Remapper->CollectLoadedObjectIDsOfFile(index, instanceIDs);
}

void PersistentManager::DoneLoadingGlobalManagers()
{
    Mutex::AutoLock lock(m_Mutex);
    // Raises the mark but never lowers it: 42 becomes 10000, 12000 stays.
    if (m_Remapper->GetHighestMappedInstanceID() < 10000)
        m_Remapper->SetHighestMappedInstanceID(10000);
    Object::MoveRuntimeIDCounterPastReserved();
}

// ---------------------------------------------------------------------------------------------------------
// Loading on the main thread

Object* PersistentManager::LoadObject(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        // The object may already have been read on the loading thread. Then it is taken from the
        // queue and finished here, whatever the integration switch says; a second read would make
        // a duplicate.
        m_IntegrationMutex.Lock();
        auto entry = FindThreadedObject(instanceID);
        if (entry != m_ThreadedObjects.end())
        {
            Object* activated = nullptr;
            // On success the call has released the integration mutex; on failure it is still held
            // and must be unlocked here. The object can be null if the threaded read made none.
            if (IntegrateEntryAndUnlock(entry, activated))
            {
                WakeIntegrationWaiter();
                return activated;
            }
            m_IntegrationMutex.Unlock();
            LogMessage("Internal thread activation error. Activating object that has not been fully thread "
                       "loaded.",
                       0, kPersistentManagerSource, __LINE__, kLogModeError);
            return nullptr;
        }
        m_IntegrationMutex.Unlock();
    }

    // An ID already in memory is never produced twice (two objects under one ID would orphan one).
    if (Object* loaded = Object::IDToPointerLocked(instanceID))
        return loaded;
    SerializedObjectIdentifier identifier;
    if (!m_Remapper->SerializedIdentifierForInstanceID(instanceID, identifier))
        return nullptr;
    SerializedFile* stream = GetStream(identifier.serializedFileIndex);
    if (stream == nullptr)
        return nullptr;
    Object* object = nullptr;
    // References met while reading are resolved against the file on top of the stack. A nested
    // load pushes and pops its own, so this file is current again afterwards.
    m_ActiveFileStack.push_back(identifier.serializedFileIndex);
    stream->ReadObject(identifier.localIdentifierInFile, instanceID, kCreateObjectDefault, true, &object);
    m_ActiveFileStack.pop_back();
    if (object != nullptr)
    {
        object->CheckConsistency();
        object->FinishLoading(kDidLoadFromDisk);
    }
    return object;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    Mutex::AutoLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (object == nullptr ||
        !m_Remapper->SerializedIdentifierForInstanceID(object->GetInstanceID(), identifier))
    {
        LogMessage("Trying to reload asset from disk that is not stored on disk", 0, kPersistentManagerSource,
                   __LINE__, kLogModeError);
        return false;
    }
    SerializedFile* stream = GetStream(identifier.serializedFileIndex);
    if (stream == nullptr)
    {
        LogMessage("Trying to reload asset but can't find object on disk", 0, kPersistentManagerSource,
                   __LINE__, kLogModeError);
        return false;
    }
    m_ActiveFileStack.push_back(identifier.serializedFileIndex);
    stream->ReadObject(identifier.localIdentifierInFile, object->GetInstanceID(), kCreateObjectDefault, true,
                       &object);
    m_ActiveFileStack.pop_back();
    object->CheckConsistency();
    object->FinishLoading(kDidLoadFromDisk);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Loading on the loading thread

PersistentManager::ThreadedObjectList::iterator PersistentManager::FindThreadedObject(SInt32 instanceID)
{
    // The caller must hold m_IntegrationMutex: the main thread could otherwise remove the entry
    // between the lookup and its use.
    auto found = m_ThreadedIndex.find(instanceID);
    return found != m_ThreadedIndex.end() ? found->second : m_ThreadedObjects.end();
}

bool PersistentManager::IsQueuedOrBeingLoaded(SInt32 instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    // Both are asked: an ID stays in m_BeingLoaded until its batch ends, even after its entry was
    // integrated, while an entry can outlast the batch.
    return m_BeingLoaded.count(instanceID) != 0 || FindThreadedObject(instanceID) != m_ThreadedObjects.end();
}

PersistentManager::ThreadedObjectList::iterator PersistentManager::BeginThreadedRead(SInt32 instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_BeingLoaded.insert(instanceID);
    // Entries stand in the order their reads begin. If A's read pulls in B, A stands before B
    // although B completes first, and IntegrateThreadedObjects stops at A until it is complete.
    auto entry =
        m_ThreadedObjects.insert(m_ThreadedObjects.end(), ThreadedObject{instanceID, nullptr, false});
    m_ThreadedIndex[instanceID] = entry;
    return entry;
}

void PersistentManager::EndThreadedRead(ThreadedObjectList::iterator entry, Object* object)
{
    // Runs without the integration mutex and before completed is set, so the main thread cannot
    // finish the object at the same time. A null object is marked complete as well; otherwise its
    // entry would block the front of the list.
    if (object != nullptr)
        object->FinishLoadingOnLoadThread(kDidLoadThreaded);
    Mutex::AutoLock integration(m_IntegrationMutex);
    entry->object = object;
    entry->completed = true;
}

Object* PersistentManager::ReadThreaded(SInt32 instanceID, int fileIndex, SInt32 localID, bool persistent)
{
    SerializedFile* stream = GetStream(fileIndex);
    if (stream == nullptr)
        return nullptr;
    m_ActiveFileStack.push_back(fileIndex);
    auto entry = BeginThreadedRead(instanceID);
    // The entry holds the object from the moment it is made, so that objects it reaches which refer back
    // to it find it while it is still being read. Once completed, the entry may be integrated and removed
    // at any time: the object is taken first.
    stream->ReadObject(localID, instanceID, kCreateObjectFromNonMainThread, persistent, &entry->object);
    Object* object = entry->object;
    m_ActiveFileStack.pop_back();
    EndThreadedRead(entry, object);
    return object;
}

Object* PersistentManager::ReadObjectThreaded(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    m_ThreadedReadDepth++;
    Object* object = nullptr;
    bool queued = false;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        // The queue is asked before the loaded objects. Integration registers an object before it
        // releases this mutex, so one that has just left the queue is found by the second lookup.
        auto entry = FindThreadedObject(instanceID);
        if (entry != m_ThreadedObjects.end())
        {
            object = entry->object;
            // Counts even if the object is still null, so a reference back to an object being made
            // does not start a second read.
            queued = true;
        }
    }
    if (!queued)
        object = Object::IDToPointerLocked(instanceID);
    SerializedObjectIdentifier identifier;
    if (!queued && object == nullptr && m_Remapper->SerializedIdentifierForInstanceID(instanceID, identifier))
        object = ReadThreaded(instanceID, identifier.serializedFileIndex, identifier.localIdentifierInFile,
                              !m_Remapper->IsInPreallocatedRange(instanceID));
    m_ThreadedReadDepth--;
    return object;
}

int PersistentManager::LoadObjectsThreaded(const std::string& path, std::vector<SInt32>& localIDs,
                                           std::vector<SInt32>& instanceIDs, int count, bool preallocate,
                                           ProgressCounter* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, true);
    SerializedFile* stream = GetStream(fileIndex);
    // The only failure reported: an object that cannot be read leaves an entry with null, and the
    // result is still 0.
    if (stream == nullptr)
        return 1;
    m_ThreadedReadDepth++;
    // -1 asks for all loadable objects of the file and replaces the caller's list. Only then is
    // the count added to the progress total; with an explicit count the total is left to the
    // caller.
    if (count == -1)
    {
        localIDs.clear();
        stream->GetAllObjectIDsOfLoadableClasses(localIDs);
        count = int(localIDs.size());
        if (progress != nullptr)
            progress->total += count;
    }
    // Keeps the loops inside localIDs: 5 asked with 3 IDs given reads 3, and any other negative
    // count reads none.
    count = std::max(0, std::min(count, int(localIDs.size())));
    instanceIDs.assign(size_t(count), 0);

    SInt32 base = 0;
    if (preallocate)
    {
        SInt32 highest = 0;
        for (int j = 0; j < count; j++)
            highest = std::max(highest, localIDs[j]);
        // The range is asked for by the highest local ID. If none is granted, preallocate turns
        // false and the batch takes mapped IDs and persistent objects instead.
        preallocate = m_Remapper->SetPreallocatedRange(fileIndex, highest, base);
    }
    if (preallocate)
    {
        // With base 1000, local ID 3 becomes 1000 + 2 * 3 = 1006. Negative ones would fall below
        // base; they get 0 and are skipped.
        for (int j = 0; j < count; j++)
            instanceIDs[j] = localIDs[j] >= 0 ? base + 2 * localIDs[j] : 0;
    }
    else
    {
        for (int j = 0; j < count; j++)
            instanceIDs[j] = m_Remapper->InstanceIDForSerializedIdentifier(fileIndex, localIDs[j]);
        LockObjectCreation();
        Object::ClearLoadedInstanceIDs(instanceIDs.data(), count);
        UnlockObjectCreation();
        Mutex::AutoLock integration(m_IntegrationMutex);
        // An ID of 0 means skip. Objects already waiting in the queue get it, so that they are not
        // read twice, and the caller sees the zeros too.
        for (int j = 0; j < count; j++)
            if (instanceIDs[j] != 0 && FindThreadedObject(instanceIDs[j]) != m_ThreadedObjects.end())
                instanceIDs[j] = 0;
    }

    m_ActiveFileStack.push_back(fileIndex);
    for (int j = 0; j < count; j++)
    {
        const SInt32 instanceID = instanceIDs[j];
        bool skip = instanceID == 0;
        if (!skip)
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            // Catches what an earlier object of the batch pulled in, and an ID listed twice: IDs
            // stay in m_BeingLoaded after their read, even if the object has been integrated
            // meanwhile.
            skip = m_BeingLoaded.count(instanceID) != 0;
        }
        if (!skip)
        {
            auto entry = BeginThreadedRead(instanceID);
            // Made into the entry, as in ReadThreaded.
            stream->ReadObject(localIDs[j], instanceID, kCreateObjectFromNonMainThread, !preallocate,
                               &entry->object);
            Object* object = entry->object;
            if (progress != nullptr)
                progress->Advance(1);
            EndThreadedRead(entry, object);
        }
        else if (progress != nullptr)
            progress->Advance(1);
    }
    m_ActiveFileStack.pop_back();
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        // Only now, since skipping relies on the IDs of the whole batch.
        m_BeingLoaded.clear();
    }
    // Kept until the last read, because ReadObjectThreaded asks IsInPreallocatedRange for objects
    // pulled in on the way.
    if (preallocate)
        m_Remapper->ClearPreallocatedRange();
    m_ThreadedReadDepth--;
    return 0;
}

void PersistentManager::LoadObjectsByInstanceID(const SInt32* instanceIDs, int count,
                                                ProgressCounter* progress)
{
    if (count <= 0)
        return;
    Mutex::AutoLock lock(m_Mutex);
    m_ThreadedReadDepth++;
    // A copy, because IDs to skip are set to 0 and the caller's array is const.
    std::vector<SInt32> ids(instanceIDs, instanceIDs + count);
    LockObjectCreation();
    Object::ClearLoadedInstanceIDs(ids.data(), count);
    UnlockObjectCreation();
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        for (SInt32& id : ids)
            if (id != 0 && FindThreadedObject(id) != m_ThreadedObjects.end())
                id = 0;
    }
    for (SInt32 id : ids)
    {
        if (id != 0)
        {
            bool beingLoaded;
            {
                Mutex::AutoLock integration(m_IntegrationMutex);
                beingLoaded = m_BeingLoaded.count(id) != 0;
            }
            SerializedObjectIdentifier identifier;
            // An earlier object of this list may have pulled the ID in since the checks above,
            // hence the question for each one. IDs without a mapping are passed over silently.
            if (!beingLoaded && m_Remapper->SerializedIdentifierForInstanceID(id, identifier))
                ReadThreaded(id, identifier.serializedFileIndex, identifier.localIdentifierInFile, true);
        }
        if (progress != nullptr)
            progress->Advance(1);
    }
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_BeingLoaded.clear();
    }
    m_ThreadedReadDepth--;
}

// ---------------------------------------------------------------------------------------------------------
// Integration on the main thread

// The main thread is done with everything handed over: a waiting loading thread goes on. The flag is
// set under the integration mutex, with which the waiter checks it and begins its wait, so the wake-up
// cannot fall between the two.
void PersistentManager::WakeIntegrationWaiter()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    // Without a waiter, or with entries left, nothing is signalled. Callers may hold the mutex
    // already, as FinishThreadedObjects does, so it has to be recursive.
    if (!m_IntegrationSwitch.load() || !m_ThreadedObjects.empty())
        return;
    m_IntegrationHandedBack = true;
    m_IntegrationDone.notify_all();
}

void PersistentManager::IntegrateThreadedObjectAndUnlock(const ThreadedObject& entry)
{
    if (entry.object == nullptr)
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    // Registered while the mutex is held, so a lookup finds the object either in the queue or by
    // its ID. Finishing runs after the release because it may load more objects: taking m_Mutex
    // while holding this mutex could deadlock with a loading thread that holds m_Mutex and waits
    // for this one.
    Object::RegisterInstanceIDLocked(entry.object);
    m_IntegrationMutex.Unlock();
    entry.object->CheckConsistency();
    entry.object->FinishLoading(kDidLoadThreaded);
}

bool PersistentManager::IntegrateEntryAndUnlock(ThreadedObjectList::iterator entry, Object*& object)
{
    // The mutex must be held on entry. On false it is still held and the caller unlocks it; on
    // true it has been released.
    if (!entry->completed)
        return false;
    // A copy, because the erase below ends the entry and its iterator.
    const ThreadedObject taken = *entry;
    m_ThreadedIndex.erase(taken.instanceID);
    m_ThreadedObjects.erase(entry);
    IntegrateThreadedObjectAndUnlock(taken);
    object = taken.object;
    return true;
}

Object* PersistentManager::IntegrateThreadedObject(SInt32 instanceID)
{
    m_IntegrationMutex.Lock();
    auto entry = FindThreadedObject(instanceID);
    Object* object = nullptr;
    // Null covers three cases: not queued, not yet complete, and read without making an object.
    if (entry == m_ThreadedObjects.end() || !IntegrateEntryAndUnlock(entry, object))
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    WakeIntegrationWaiter();
    return object;
}

void PersistentManager::IntegrateThreadedObjects(double budgetSeconds)
{
    // The main thread does not wait here: with the switch off or the mutex taken, the step returns
    // at once and the work is left to a later call.
    if (!m_IntegrationSwitch.load() || !m_IntegrationMutex.TryLock())
        return;
    if (!m_IntegrationSwitch.load())
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    if (m_ThreadedObjects.empty())
    {
        // Everything handed over was integrated by an earlier step: the waiting loading thread goes on
        // now, so that a step never integrates objects and also sees the operation they belong to end.
        WakeIntegrationWaiter();
        m_IntegrationMutex.Unlock();
        return;
    }
    const double start = SecondsSinceStart();
    while (true)
    {
        if (m_ThreadedObjects.empty())
        {
            m_IntegrationMutex.Unlock();
            break;
        }
        Object* integrated = nullptr;
        // An incomplete front entry ends the step even if later ones are complete, which keeps the
        // order.
        if (!IntegrateEntryAndUnlock(m_ThreadedObjects.begin(), integrated))
        {
            m_IntegrationMutex.Unlock();
            LogMessage("Stalling Integration because ThreadAwake for object is not completed", 0,
                       kPersistentManagerSource, __LINE__, kLogModeError);
            break;
        }
        // The time is checked after each object, so a complete front entry is integrated even with
        // a budget of 0. With 0.002 seconds and objects of 0.0015 each, a step does two. The mutex
        // is already released here.
        if (!m_IntegrationSwitch.load() || SecondsSinceStart() - start > budgetSeconds)
            break;
        if (!m_IntegrationMutex.TryLock())
            break;
    }
}

void PersistentManager::ExtractThreadedObjects(LoadedObjectQueue& queue)
{
    // Finishing may load more objects, which needs the manager mutex after the integration mutex: a
    // loading-thread batch in progress (it holds the manager mutex) is waited for, as any other
    // main-thread load waits for it.
    m_Mutex.Lock();
    // Both mutexes stay locked on return and FinishThreadedObjects releases them, so the two calls
    // belong together on one thread.
    m_IntegrationMutex.Lock();
    LockObjectCreation();
    queue.Reserve(m_ThreadedObjects.size());
    for (const ThreadedObject& entry : m_ThreadedObjects)
    {
        // The completed flag is not asked: reads run under m_Mutex, so no other thread is in the
        // middle of one. Null entries are failed reads and go with the clear.
        if (entry.object == nullptr)
            continue;
        // All are registered before any is finished, so that objects can find each other by ID;
        // the queue looks them up that way as well.
        Object::RegisterInstanceID(entry.object);
        queue.Add(*entry.object);
    }
    m_ThreadedObjects.clear();
    m_ThreadedIndex.clear();
    UnlockObjectCreation();
}

void PersistentManager::FinishThreadedObjects(LoadedObjectQueue& queue)
{
    // Every object is repaired before any is finished: finishing one may read the others.
    queue.CheckConsistencyAll();
    queue.FinishLoadingAll(kDidLoadThreaded);
    // Only after finishing, or the loading thread would go on while objects are unfinished.
    WakeIntegrationWaiter();
    m_IntegrationMutex.Unlock();
    m_Mutex.Unlock();
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    LoadedObjectQueue queue;
    ExtractThreadedObjects(queue);
    FinishThreadedObjects(queue);
}

void PersistentManager::WaitForThreadedIntegration()
{
    // Goes on when the list is empty and the main thread has finished what it took off it (it may still
    // be finishing the last objects when the list runs empty). The wait releases the integration mutex,
    // so nothing is held while waiting.
    Mutex::AutoLock integration(m_IntegrationMutex);
    // The switch is what lets IntegrateThreadedObjects work. With an empty list there is nothing
    // to wait for and the loop is skipped.
    m_IntegrationSwitch.store(true);
    m_IntegrationHandedBack = m_ThreadedObjects.empty();
    // The flag alone ends the loop. A timeout or a spurious wake-up leads to another wait, so the
    // period sets how often the flag is looked at, not how long the wait may last.
    while (!m_IntegrationHandedBack)
        m_IntegrationDone.wait_for(m_IntegrationMutex,
                                   std::chrono::duration<double>(m_IntegrationWaitPeriod.load()));
    m_IntegrationSwitch.store(false);
}

bool PersistentManager::HasThreadedObjectsToIntegrate()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    // Also true for entries whose read is unfinished or failed.
    return !m_ThreadedObjects.empty();
}

// ---------------------------------------------------------------------------------------------------------
// PathNamePersistentManager

PathNamePersistentManager::PathNamePersistentManager(int options, int cachedBlockCount)
    : PersistentManager(options, cachedBlockCount)
{
}

int PathNamePersistentManager::InsertPath(const std::string& path, bool create, bool namedByFile)
{
    // Lower-cased on the stack: a known path is found without a copy.
    char shortKey[256];
    std::string longKey;
    const std::string_view key = ToLowerInto(path, shortKey, longKey);
    auto found = m_PathToIndex.find(key);
    if (found != m_PathToIndex.end())
    {
        // A name that a file gave first is from now on resolved as the engine's own; the other way
        // round nothing changes.
        if (create && !namedByFile)
            MarkNamedByEngine(found->second);
        return found->second;
    }
    if (!create)
        return -1;
    // The index is the position in m_Paths and in m_Streams, so the two have to grow together.
    // m_Paths keeps the spelling first given: after "Level0", "level0" finds the same index and
    // the name stays "Level0".
    const int index = int(m_Paths.size());
    m_PathToIndex.emplace(std::string(key), index);
    m_Paths.push_back(path);
    AddStreamSlot(namedByFile);
    return index;
}

int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    return InsertPath(path, create, false);
}

int PathNamePersistentManager::InsertFileIdentifier(const FileIdentifier& identifier, bool create)
{
    // Only the path name identifies the file; identifiers that differ in type alone share one
    // index.
    return InsertPath(identifier.pathName, create, true);
}

std::string PathNamePersistentManager::PathIDToPathName(int fileIndex)
{
    // An index out of range gives an empty name, which OpenStream takes as no file.
    if (fileIndex < 0 || size_t(fileIndex) >= m_Paths.size())
        return std::string();
    return m_Paths[fileIndex];
}

FileIdentifier PathNamePersistentManager::PathIDToFileIdentifier(int fileIndex)
{
    FileIdentifier identifier;
    identifier.pathName = PathIDToPathName(fileIndex);
    identifier.type = 0;
    return identifier;
}
