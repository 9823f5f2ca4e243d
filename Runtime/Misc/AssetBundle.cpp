/*
 * Turns a downloaded stream of serialized files into a live asset bundle, serves assets from it by
 * path and type, and takes it down again. Loading registers the stream's files with the persistent
 * manager, looks for a bundle object in the first one and checks its class and script hashes.
 * Bundle and stream are linked both ways: the bundle holds a reference on the stream, and the
 * stream records the bundle's instance ID, so loading the same stream again can return the same
 * bundle. Unloading deals with objects first and closes the file streams last.
 */
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <cctype>
#include <set>

IMPLEMENT_CLASS(AssetBundle)
IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

namespace
{
// Borrowed, never deleted here: the host must stay alive while it is set, or be replaced through
// SetAssetBundleScripting.
AssetBundleScripting* gScripting = nullptr;

std::string ToLower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = char(tolower((unsigned char)c));
    return out;
}

void LogBundleError(const std::string& message)
{
    LogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
}

void LogBundleWarning(const std::string& message)
{
    LogMessage(message, 0, __FILE__, __LINE__, kLogModeWarning);
}

void KeepAcrossLoads(AssetBundle& bundle)
{
    DontDestroyOnLoadIfRunning(&bundle);
}
} // namespace

void SetAssetBundleScripting(AssetBundleScripting* scripting)
{
    gScripting = scripting;
}

AssetBundle::AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    SetHideFlags(kDontSave);
}

AssetBundle::~AssetBundle()
{
    // Gives back the reference taken in SetWebStream, which may be the last one on the stream.
    if (m_WebStream)
        m_WebStream->Release();
    delete m_CachedFiles;
}

void AssetBundle::SetWebStream(VantleWebStream* stream)
{
    // Retains the new stream before releasing the old one. If both are the same and this bundle
    // holds the last reference, the reverse order would destroy the stream while it is being set.
    if (stream)
        stream->Retain();
    if (m_WebStream)
        m_WebStream->Release();
    m_WebStream = stream;
}

void AssetBundle::SetCachedFiles(int version, const std::vector<std::string>& paths)
{
    // Allocated on the first call and overwritten later, so a pointer from GetCachedFiles stays
    // valid but its contents change.
    if (!m_CachedFiles)
        m_CachedFiles = new CachedFiles();
    m_CachedFiles->version = version;
    m_CachedFiles->paths = paths;
}

AssetBundle::Range AssetBundle::GetPathRange(const std::string& path) const
{
    // Only the query is lower-cased, so the container's keys have to be stored in lower case.
    // Several assets may share a path, which is why a range is returned.
    return m_Container.equal_range(ToLower(path));
}

bool AssetBundle::Contains(const std::string& path) const
{
    Range range = GetPathRange(path);
    return range.first != range.second;
}

bool AssetBundle::IsPreloadRangeValid(const AssetInfo& info) const
{
    // The sum is taken in 64 bits: an index of 2147483647 with size 1 would overflow 32 bits, but
    // here gives 2147483648 and fails the test. An empty range at the very end of the table
    // passes.
    return info.preloadIndex >= 0 && info.preloadSize >= 0 &&
           int64_t(info.preloadIndex) + int64_t(info.preloadSize) <= int64_t(m_PreloadTable.size());
}

void AssetBundle::PreloadAssetInfo(const AssetInfo& info)
{
    if (!IsPreloadRangeValid(info))
    {
        LogBundleError(
            FormatString("The asset bundle '%s' has a preload range (%d, %d) outside its preload table "
                         "of %d entries.",
                         GetName(), info.preloadIndex, info.preloadSize, int(m_PreloadTable.size())));
        return;
    }
    // The returned pointers are dropped; Get is called only to bring each referenced object in.
    for (SInt32 i = 0; i < info.preloadSize; i++)
        m_PreloadTable[size_t(info.preloadIndex + i)].Get();
}

// An empty path stands for the main asset, and an unknown path does nothing. Where several entries
// share the path, only the first one is considered.
void AssetBundle::PreloadNamedAsset(const std::string& path)
{
    const AssetInfo* info = &m_MainAsset;
    if (!path.empty())
    {
        Range range = GetPathRange(path);
        if (range.first == range.second)
            return;
        info = &range.first->second;
    }
    // The lookup by ID tells whether the asset is already loaded; if so, its preload range is not
    // walked again.
    if (FindLoadedObjectByInstanceID(info->asset.GetInstanceID()) == nullptr && info->preloadSize != 0)
        PreloadAssetInfo(*info);
}

Object* AssetBundle::GetMainAsset()
{
    // The preload range goes first: once the asset itself is loaded, PreloadNamedAsset would skip
    // it.
    PreloadNamedAsset(std::string());
    return m_MainAsset.asset.Get();
}

// Appends the matches among the entries in [begin, end). An object matches by its own type, or,
// for a game object, through a component of that type; in that case the component is returned, not
// the game object. The preload range is read only for entries that match.
void AssetBundle::FindAssets(Container::const_iterator begin, Container::const_iterator end,
                             ScriptClassHandle type, bool stopAtFirst, std::vector<Object*>& out)
{
    if (!gScripting)
        return;
    for (Container::const_iterator it = begin; it != end; ++it)
    {
        Object* object = it->second.asset.Get();
        if (!object)
            continue;
        Object* found = nullptr;
        if (gScripting->IsObjectOfType(*object, type))
            found = object;
        else if (object->IsDerivedFrom<GameObject>())
            found = gScripting->FindComponentOfType(static_cast<GameObject&>(*object), type);
        if (!found)
            continue;
        PreloadAssetInfo(it->second);
        out.push_back(found);
        if (stopAtFirst)
            return;
    }
}

Object* AssetBundle::LoadAsset(const std::string& path, ScriptClassHandle type)
{
    Range range = GetPathRange(path);
    std::vector<Object*> found;
    // The type chooses among entries sharing the path, and the first match ends the search. An
    // unknown path gives an empty range and so null.
    FindAssets(range.first, range.second, type, true, found);
    return found.empty() ? nullptr : found[0];
}

std::vector<Object*> AssetBundle::LoadAllAssets(ScriptClassHandle type)
{
    std::vector<Object*> found;
    FindAssets(m_Container.begin(), m_Container.end(), type, false, found);
    return found;
}

bool IsAssetBundleFileName(const std::string& name)
{
    // With start position 0, rfind can match only at the beginning, so this is a prefix test that
    // doesn't scan the whole name.
    return name.rfind("BuildPlayer-", 0) == 0 || name.rfind("CustomAssetBundle", 0) == 0;
}

bool TestAssetBundleClassCompatibility(AssetBundle& bundle)
{
    BuildSettings* settings = GetBuildSettingsPtr();
    bool ok = true;
    for (const std::pair<SInt32, UInt32>& entry : bundle.m_ClassCompatibility)
    {
        const UInt32 supported = settings ? settings->GetRuntimeClassHash(entry.first) : 0;
        // A supported hash of 0 means there is nothing to compare with, as when there are no build
        // settings, and the class passes. The loop goes on after a mismatch so that each one is
        // logged.
        if (supported != 0 && supported != entry.second)
        {
            LogBundleWarning(
                FormatString("AssetBundle loading failed because the %s class serialization hash does not "
                             "match. Supported: %08x, loading: %08x\n",
                             Object::ClassIDToString(entry.first).c_str(), supported, entry.second));
            ok = false;
        }
    }
    return ok;
}

bool TestAssetBundleScriptCompatibility(AssetBundle& bundle)
{
    if (!gScripting)
        return true;
    bool ok = true;
    for (const AssetBundle::ScriptInfo& info : bundle.m_ScriptCompatibility)
    {
        UInt32 hash = 0;
        // Scripts the host doesn't know are skipped; only a script that is found with another hash
        // counts as incompatible.
        if (!gScripting->GetScriptHash(info.className, info.nameSpace, info.assemblyName, hash))
            continue;
        if (hash != info.hash)
        {
            const std::string fullName =
                info.nameSpace.empty() ? info.className : info.nameSpace + "." + info.className;
            LogBundleWarning(
                FormatString("AssetBundle loading failed because the %s script serialization hash does "
                             "not match. Supported: %08x, loading: %08x\n",
                             fullName.c_str(), hash, info.hash));
            ok = false;
        }
    }
    return ok;
}

// Looks for the bundle object at local ID 1, then 2, testing the class recorded in the file before
// anything is loaded. Null means neither ID holds a bundle.
AssetBundle* FindAssetBundleInFile(const std::string& path)
{
    PersistentManager& pm = GetPersistentManager();
    SInt32 localID = 0;
    if (pm.GetSerializedClassID(path, 1) == ClassID(AssetBundle))
        localID = 1;
    else if (pm.GetSerializedClassID(path, 2) == ClassID(AssetBundle))
        localID = 2;
    else
        return nullptr;
    PPtr<AssetBundle> bundle(pm.PathLocalIDToInstanceID(path, localID));
    return bundle.Get();
}

// Returns the bundle already made from this stream, or registers the files and finds or creates
// one. On refusal it returns null, with the reason logged and copied to error if given.
AssetBundle* LoadAssetBundleFromWebStream(VantleWebStream* webStream, const std::string& name, std::string* error)
{
    // Each refusal is logged and, when asked for, handed to the caller.
    auto refuse = [error](const std::string& message)
    {
        LogBundleError(message);
        if (error)
            *error = message;
    };
    if (!webStream || !webStream->GetStorage())
    {
        refuse("Failed to load asset bundle");
        return nullptr;
    }
    const std::vector<FileStream::Entry>& files = webStream->GetStorage()->GetFiles();
    if (!files.empty() && webStream->GetAssetBundleInstanceID() != 0)
    {
        PPtr<AssetBundle> known(webStream->GetAssetBundleInstanceID());
        // The recorded ID can outlast its bundle, so the object must still be loaded; otherwise
        // the normal path below runs.
        if (FindLoadedObjectByInstanceID(known.GetInstanceID()) && known.Get())
            return known.Get();
    }
    // File names are opaque keys of the persistent manager: only plain names, so that a bundle never
    // stands in for a file of the game's own folders.
    bool plainNames = true;
    for (const FileStream::Entry& file : files)
        plainNames = plainNames && IsPlainPathName(file.name);
    if (files.empty() || !IsAssetBundleFileName(files[0].name) || !plainNames)
    {
        refuse("The vantle3d file is not a valid asset bundle.");
        return nullptr;
    }

    PersistentManager& pm = GetPersistentManager();
    // Held from the name test to the last load, so the two act as one step. Each early return in
    // between has to unlock first.
    pm.Lock();
    // Tests all names before opening any file, so a refusal here has nothing to undo.
    for (const FileStream::Entry& file : files)
    {
        if (pm.IsStreamLoaded(file.name))
        {
            pm.Unlock();
            refuse(
                FormatString("The asset bundle '%s' can't be loaded because another asset bundle with the "
                             "same files are already loaded",
                             name.c_str()));
            return nullptr;
        }
    }
    for (size_t i = 0; i < files.size(); i++)
    {
        // The last argument is an end position, not a size: offset 100 and size 50 pass 100 and
        // 150. On failure the cleanup includes the failing file itself.
        if (!pm.LoadSerializedFile(files[i].name, files[i].blocks, files[i].offset,
                                   files[i].offset + files[i].size))
        {
            // Close what this bundle opened, so that it can be loaded again.
            for (size_t j = 0; j <= i; j++)
                pm.UnloadStream(files[j].name);
            pm.Unlock();
            refuse(
                FormatString("The asset bundle '%s' can't be loaded because it was not built with the "
                             "right version or build target.",
                             name.c_str()));
            return nullptr;
        }
    }
    pm.Unlock();

    AssetBundle* bundle = FindAssetBundleInFile(files[0].name);
    if (bundle)
    {
        const bool classesOK = TestAssetBundleClassCompatibility(*bundle);
        const bool scriptsOK = TestAssetBundleScriptCompatibility(*bundle);
        // Linked even when a check has failed, because UnloadAssetBundle below takes the list of
        // files to close from the bundle's stream.
        bundle->SetWebStream(webStream);
        webStream->SetAssetBundleInstanceID(bundle->GetInstanceID());
        if (!classesOK)
            refuse(
                FormatString("The asset bundle '%s' couldn't be loaded because it contains run-time classes "
                             "of incompatible version. Rebuild the AssetBundle to fix this error.",
                             name.c_str()));
        if (!scriptsOK)
            refuse(
                FormatString("The asset bundle '%s' couldn't be loaded because it references scripts that "
                             "are not compatible with the currently loaded ones. Rebuild the AssetBundle "
                             "to fix this error.",
                             name.c_str()));
        if (!classesOK || !scriptsOK)
        {
            UnloadAssetBundle(*bundle, true);
            return nullptr;
        }
        KeepAcrossLoads(*bundle);
        return bundle;
    }

    // The files hold no bundle object, so an empty one is created to stand for them. Its container
    // has no entries, but through the stream it can still be unloaded like any other.
    bundle = Object::Produce<AssetBundle>();
    if (!bundle)
    {
        refuse("Failed to load asset bundle");
        return nullptr;
    }
    bundle->Reset();
    bundle->SetWebStream(webStream);
    webStream->SetAssetBundleInstanceID(bundle->GetInstanceID());
    bundle->FinishLoading(kInstantiateOrCreateFromCode);
    KeepAcrossLoads(*bundle);
    return bundle;
}

// Gives null for a download without data; otherwise waits until it is done. A cached download
// supplies its own bundle, and others go through their web stream.
AssetBundle* ExtractAssetBundleFromDownload(WWW& download)
{
    if (!download.HasData())
        return nullptr;
    download.BlockUntilDone();
    if (download.GetType() == kWWWTypeCached)
        return static_cast<WWWCached&>(download).GetAssetBundle();
    const char* url = download.GetUrl();
    // The URL serves only as the name in messages; null is replaced, since a std::string can't be
    // built from it.
    return LoadAssetBundleFromWebStream(download.GetWebStream(), url ? url : "");
}

void UnloadAssetBundleFileObjects(const std::string& path)
{
    PersistentManager& pm = GetPersistentManager();
    std::set<SInt32> ids;
    pm.CollectLoadedObjectIDsOfFile(path, ids);
    LockObjectCreation();
    for (SInt32 id : ids)
        DeleteObjectWithLabel(Object::IDToPointerNoLock(id));
    UnlockObjectCreation();
    // Collects again to find objects that survived deletion. One survivor is enough for the error,
    // and the file's objects are forgotten in either case.
    ids.clear();
    pm.CollectLoadedObjectIDsOfFile(path, ids);
    for (SInt32 id : ids)
    {
        if (FindLoadedObjectByInstanceID(id))
        {
            LogBundleError("UnloadAssetBundle failed");
            break;
        }
    }
    pm.ForgetObjectsOfFile(path);
}

// Preloading stays locked throughout. With unloadAllLoadedObjects the files' objects are deleted;
// without it they are left loaded and the persistent manager only forgets them.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    PreloadManager* preload = GetPreloadManagerPtr();
    if (preload)
        preload->LockPreloading();

    // The bundle may be an object of its own first file and go with that file's objects.
    const int bundleID = bundle.GetInstanceID();
    // Paths are copied because destroying the bundle deletes its cached list and releases its
    // stream, while the names are needed afterwards.
    std::vector<std::string> paths;
    bool found = false;
    VantleWebStream* stream = bundle.GetWebStream();
    FileStream* storage = stream ? stream->GetStorage() : nullptr;
    // A memory stream takes precedence over the cached list; its paths are still empty at this
    // point and are filled from the storage below.
    if (storage && IsMemoryFileStreamKind(storage->GetKind()))
        found = true;
    else if (bundle.GetCachedFiles())
    {
        paths = bundle.GetCachedFiles()->paths;
        found = true;
    }
    else if (storage)
        found = true; // a disk-cache stream: its file list names the files too
    if (found && paths.empty() && storage)
        for (const FileStream::Entry& file : storage->GetFiles())
            paths.push_back(file.name);

    if (!found)
        LogBundleError("Resource file has already been unloaded.");
    else
    {
        PersistentManager& pm = GetPersistentManager();
        for (const std::string& path : paths)
        {
            if (unloadAllLoadedObjects)
                UnloadAssetBundleFileObjects(path);
            else
                pm.ForgetObjectsOfFile(path);
        }
        // Goes by the saved ID, since the bundle may already have been deleted with the first
        // file's objects. From here on, bundle, stream and storage must not be touched.
        UnloadObject(bundleID);
        for (const std::string& path : paths)
            pm.UnloadStream(path);
    }

    if (preload)
        preload->UnlockPreloading();
}
