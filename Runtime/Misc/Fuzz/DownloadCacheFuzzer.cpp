// A download-cache folder as found on disk, from arbitrary bytes: the cache's scan indexes it (its
// "@version" name included), a cached load of the bundle reads its "__info" and files, and a local-file
// download reads the folder and writes it into the cache. Input: a flags byte (bit 0: the local download
// goes to the cache), a version byte, then lines separated by NUL: the folder name's suffix, the
// "__info" text, and name/content pairs of the folder's files (plain names only, as a disk holds them).
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWLocalFile.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const kURL = "http://fuzz.test/bundles/fuzz.bundle?x=1";
std::string gSandbox;

std::vector<std::string> SplitNul(const std::string& text)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size() && parts.size() < 12)
    {
        size_t end = text.find('\0', at);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

void WriteSeed(const std::string& folder, const std::string& name, const std::string& bytes)
{
    if (FILE* f = fopen((folder + "/" + name).c_str(), "wb"))
    {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

// Seeds for an empty corpus folder: a cached bundle the writer made, its "__info" in the current form,
// one naming a file that is not there, one naming a path outside the folder, and damaged ones.
void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
    AssetBundle* bundle = Object::Produce<AssetBundle>();
    NamedObject* asset = Object::Produce<AssetBundle>();
    AssetBundle::AssetInfo info;
    info.preloadSize = 1;
    info.asset = PPtr<Object>(asset);
    bundle->m_PreloadTable = {PPtr<Object>(asset)};
    bundle->m_Container.insert({"a", info});
    bundle->m_MainAsset = info;
    SerializedFileWriter writer;
    writer.AddObject(1, *bundle);
    writer.AddObject(2, *asset);
    dynamic_array<UInt8> bytes;
    writer.WriteToBuffer(bytes);
    DestroySingleObject(bundle);
    DestroySingleObject(asset);
    const std::string file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string z(1, '\0');
    const std::string now = "-1\n" + std::to_string(GetCacheTimeNow());
    WriteSeed(folder, "seed-cached", std::string("\0\0", 2) + "" + z + now + "\n1\nCAB-one\n" + z + "CAB-one" +
                                         z + file);
    WriteSeed(folder, "seed-cached-versioned",
              std::string("\1\7", 2) + "@7" + z + now + "\n1\nCAB-one\n" + z + "CAB-one" + z + file);
    WriteSeed(folder, "seed-missing-file", std::string("\0\0", 2) + z + now + "\n1\nCAB-gone\n" + z + "x" + z + "y");
    WriteSeed(folder, "seed-outside", std::string("\0\0", 2) + z + now + "\n1\n../CAB-one\n" + z + "CAB-one" + z + file);
    WriteSeed(folder, "seed-expired", std::string("\0\0", 2) + z + "-1\n1000\n1\nCAB-one\n" + z + "CAB-one" + z + file);
    // The info's numbers at their limits: expiry, time stamp, file count.
    WriteSeed(folder, "seed-extreme-times", std::string("\0\0", 2) + z + "-9223372036854775808\n9223372036854775807\n1\nCAB-one\n" +
                                                z + "CAB-one" + z + file);
    WriteSeed(folder, "seed-extreme-count", std::string("\0\0", 2) + z + "2147483648\n-2147483649\n4294967296\nCAB-one\n" +
                                                z + "CAB-one" + z + file);
    WriteSeed(folder, "seed-extreme-version", std::string("\1\377", 2) + "@-2147483648" + z + now + "\n-1\nCAB-one\n" + z +
                                                  "CAB-one" + z + file);
    WriteSeed(folder, "seed-damaged-info", std::string("\1\0", 2) + z + "garbage\n" + z + "CAB-one" + z + "data");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(fopen("/dev/null", "w"));
    static char root[] = "/tmp/vantle-cache-fuzz-XXXXXX";
    if (mkdtemp(root) == nullptr)
        abort();
    gSandbox = root;
    SetRelativePathRoot(gSandbox);
    RegisterMaximumClassID(221);
    RegisterClass_EditorExtension();
    RegisterClass_Component();
    RegisterClass_GameObject();
    RegisterClass_NamedObject();
    RegisterClass_AssetBundle();
    Object::InitializeAllClasses();
    new PathNamePersistentManager(0, 2); // the process's persistent manager, kept for the whole run
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool toCache = data[0] & 1;
    const int version = data[1];
    const std::vector<std::string> parts = SplitNul(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));

    // A fresh sandbox each time, with the bundle's folder in the shared cache.
    const std::string sandbox = AppendPathName(gSandbox, "sandbox");
    DeleteFileOrDirectory(sandbox);
    SetSandboxRoot(sandbox);
    DestroyCachingManager();
    const std::string shared = AppendPathName(GetCacheRoot(), "Shared");
    const std::string folder = AppendPathName(shared, Cache::GetFolderName(kURL, version));
    CreateDirectoryRecursive(folder);
    // A second folder named by the input, as a cache found on disk may hold anything.
    std::string odd;
    if (!parts.empty() && AppendPlainPathName(shared, "other" + parts[0], odd))
        CreateDirectoryRecursive(odd);
    if (parts.size() > 1)
        WriteWholeFile(parts[1].data(), parts[1].size(), AppendPathName(folder, "__info"));
    for (size_t i = 2; i + 1 < parts.size(); i += 2)
    {
        std::string path;
        if (AppendPlainPathName(folder, parts[i], path) && parts[i] != "__info")
            WriteWholeFile(parts[i + 1].data(), parts[i + 1].size(), path);
    }

    CachingManager& caching = GetCachingManager();
    caching.GetCurrentCache().WaitForScan();
    (void)caching.IsVersionCached(kURL, version);
    const int loadsBefore = caching.GetLoadsBegun();
    AsyncCachedVantleWebStream* load = caching.LoadFromCacheAsync(kURL, version);
    load->Complete(true);
    // A download that waited for this entry shares the load exactly while it holds a loaded bundle.
    const bool sharable = caching.HasLoadSince(kURL, version, loadsBefore);
    AsyncCachedVantleWebStream* joined = caching.LoadFromCacheAsync(kURL, version, loadsBefore);
    if (sharable != (joined == load) || sharable != load->HasLoadedBundle())
        abort();
    joined->Complete(true);
    Object* loaded = FindLoadedObjectByInstanceID(load->GetAssetBundleInstanceID());
    if (loaded && loaded->IsDerivedFrom<AssetBundle>())
    {
        AssetBundle& bundle = static_cast<AssetBundle&>(*loaded);
        bundle.LoadAllAssets(nullptr);
        UnloadAssetBundle(bundle, true);
    }
    if (joined != load)
        if (Object* other = FindLoadedObjectByInstanceID(joined->GetAssetBundleInstanceID()))
            if (other->IsDerivedFrom<AssetBundle>())
                UnloadAssetBundle(static_cast<AssetBundle&>(*other), true);
    joined->Release();
    load->Release();

    // The same folder read as a local download, maybe written into the cache under another version; a
    // local download is done when made, so its write never holds another download back.
    if (WWW* download = CreateLocalFileDownload(("file://" + folder).c_str(), toCache, version + 1))
    {
        download->Retain();
        caching.AddCacheWrite(kURL, version + 1, download);
        if (caching.IsCacheWriteInProgress(kURL, version + 1))
            abort();
        caching.RemoveCacheWrite(kURL, version + 1, download);
        download->Release();
    }
    caching.GetCurrentCache().WaitForScan();

    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    DestroyCachingManager();
    return 0;
}
