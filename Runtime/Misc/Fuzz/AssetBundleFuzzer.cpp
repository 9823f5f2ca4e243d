// The download cache's "__info" readers and asset bundles opened from arbitrary bytes. The first byte
// chooses: 0 the bundle folder's "__info", 1 the cache's "__info", anything else a bundle. A bundle's
// bytes are its files: a count byte (1-4 used), then per file a name-length byte, the name, a 4-byte
// little-endian size and the data; bit 1 of the first byte marks the bundle as one from the download
// cache, bit 2 makes the build settings' class hashes disagree with the bundle's. The first file holds
// the bundle; the others are files it may reference by name.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
UInt32 gScriptHash = 1;

// Every object matches every type, so every container entry and preload range is visited.
class AnyTypeScripting : public AssetBundleScripting
{
public:
    bool IsObjectOfType(Object&, ScriptClassHandle) override { return true; }
    Object* FindComponentOfType(GameObject&, ScriptClassHandle) override { return nullptr; }
    bool GetScriptHash(const std::string&, const std::string&, const std::string&, UInt32& hash) override
    {
        hash = gScriptHash;
        return true;
    }
};
AnyTypeScripting gScripting;

void WriteSeed(const std::string& folder, const std::string& name, const void* data, size_t size)
{
    if (FILE* f = fopen((folder + "/" + name).c_str(), "wb"))
    {
        fwrite(data, 1, size, f);
        fclose(f);
    }
}

enum BundleFlags
{
    kCachedBundle = 2,
    kMismatchedHashes = 4, // class and script hashes
    kUnloadAllObjects = 8,
    kLoadTwice = 16, // a second bundle of the same files is refused
};

void WriteBundleSeed(const std::string& folder, const std::string& name, UInt8 road,
                     const std::vector<std::pair<std::string, const dynamic_array<UInt8>*>>& files)
{
    std::string seed(1, char(road));
    seed += char(files.size());
    for (const auto& file : files)
    {
        seed += char(file.first.size());
        seed += file.first;
        const UInt32 size = UInt32(file.second->size());
        for (int i = 0; i < 4; i++)
            seed += char(size >> (8 * i));
        seed.append(reinterpret_cast<const char*>(file.second->data()), file.second->size());
    }
    WriteSeed(folder, name, seed.data(), seed.size());
    // The one-file bundle with the numbers of its file at their limits (the file's words from its start).
    if (name == "seed-bundle" && files.size() == 1)
    {
        const size_t start = 2 + 1 + files[0].first.size() + 4;
        WriteExtremeWordSeeds(folder + "/" + name, seed.data(), start, seed.data() + start, seed.size() - start,
                              (seed.size() - start) / 4);
    }
}

// Cuts the files out of a bundle's bytes; what does not fit ends the list.
std::vector<std::pair<std::string, std::string>> SplitFiles(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> files;
    if (text.empty())
        return files;
    const size_t count = std::min<size_t>(UInt8(text[0]), 4);
    size_t at = 1;
    for (size_t i = 0; i < count && at < text.size(); i++)
    {
        const size_t nameLength = UInt8(text[at++]);
        if (at + nameLength + 4 > text.size())
            break;
        std::string name = text.substr(at, nameLength);
        at += nameLength;
        size_t size = 0;
        for (int b = 0; b < 4; b++)
            size |= size_t(UInt8(text[at + b])) << (8 * b);
        at += 4;
        size = std::min(size, text.size() - at);
        files.push_back({name, text.substr(at, size)});
        at += size;
    }
    return files;
}

void WriteSeeds(const std::string& folder)
{
    const std::string bundleInfo = std::string(1, '\0') + "-1\n1700000000\n2\nCustomAssetBundle-a\nb\n";
    const std::string cacheInfo = std::string(1, '\1') + "1712960000\n1\n1700000000\n";
    WriteSeed(folder, "seed-bundle-info", bundleInfo.data(), bundleInfo.size());
    WriteSeed(folder, "seed-cache-info", cacheInfo.data(), cacheInfo.size());

    AssetBundle* bundle = Object::Produce<AssetBundle>();
    NamedObject* asset = Object::Produce<AssetBundle>();
    AssetBundle::AssetInfo info;
    info.preloadIndex = 0;
    info.preloadSize = 2;
    info.asset = PPtr<Object>(asset);
    bundle->m_PreloadTable = {PPtr<Object>(asset), PPtr<Object>(bundle)};
    bundle->m_Container.insert({"a", info});
    bundle->m_MainAsset = info;
    AssetBundle::ScriptInfo script;
    script.className = "C";
    script.hash = 1;
    bundle->m_ScriptCompatibility = {script};
    bundle->m_ClassCompatibility = {{142, 5}};
    SerializedFileWriter writer;
    writer.AddObject(1, *bundle);
    writer.AddObject(2, *asset);
    writer.MapObject(-4, "CAB-second", 1);
    dynamic_array<UInt8> bytes;
    SerializedFileWriter second;
    NamedObject* other = Object::Produce<AssetBundle>();
    second.AddObject(1, *other);
    dynamic_array<UInt8> secondBytes;
    if (writer.WriteToBuffer(bytes) && second.WriteToBuffer(secondBytes))
    {
        // One file, two files, a file with a name that is no plain name, a cached bundle, mismatched hashes.
        const std::vector<std::pair<std::string, const dynamic_array<UInt8>*>> one = {
            {"CustomAssetBundle-fuzz", &bytes}};
        const std::vector<std::pair<std::string, const dynamic_array<UInt8>*>> two = {
            {"CustomAssetBundle-fuzz", &bytes}, {"CAB-second", &secondBytes}};
        const std::vector<std::pair<std::string, const dynamic_array<UInt8>*>> badName = {
            {"CustomAssetBundle-fuzz", &bytes}, {"../CAB-second", &secondBytes}};
        WriteBundleSeed(folder, "seed-bundle", 2, one);
        WriteBundleSeed(folder, "seed-bundle-two-files", 2, two);
        WriteBundleSeed(folder, "seed-bundle-bad-name", 2, badName);
        WriteBundleSeed(folder, "seed-bundle-cached", 2 | kCachedBundle, two);
        WriteBundleSeed(folder, "seed-bundle-hash-mismatch", 2 | kMismatchedHashes, one);
        WriteBundleSeed(folder, "seed-bundle-twice", 2 | kLoadTwice | kUnloadAllObjects, two);
    }
    // A container entry whose preload range lies outside the table, with the bundle at local ID 2.
    bundle->m_Container.insert({"b", AssetBundle::AssetInfo{5, 3, PPtr<Object>(asset)}});
    SerializedFileWriter third;
    third.AddObject(1, *asset);
    third.AddObject(2, *bundle);
    dynamic_array<UInt8> thirdBytes;
    if (third.WriteToBuffer(thirdBytes))
        WriteBundleSeed(folder, "seed-bundle-bad-range", 2, {{"CustomAssetBundle-fuzz", &thirdBytes}});
    DestroySingleObject(other);
    DestroySingleObject(bundle);
    DestroySingleObject(asset);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(fopen("/dev/null", "w"));
    static char root[] = "/tmp/vantle-bundle-fuzz-XXXXXX";
    if (mkdtemp(root) != nullptr)
        SetRelativePathRoot(root);
    RegisterMaximumClassID(221);
    RegisterClass_EditorExtension();
    RegisterClass_Component();
    RegisterClass_GameObject();
    RegisterClass_NamedObject();
    RegisterClass_AssetBundle();
    RegisterClass_BuildSettings();
    Object::InitializeAllClasses();
    SetAssetBundleScripting(&gScripting);
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 0)
    {
        int64_t time = 0;
        std::vector<std::string> names;
        ParseBundleInfo(text, &time, &names);
        ParseBundleInfo(text, &time, nullptr);
        return 0;
    }
    if (data[0] == 1)
    {
        int64_t expiration = 0;
        ParseCacheInfoExpiration(text, expiration);
        return 0;
    }

    PathNamePersistentManager* manager = new PathNamePersistentManager(0, 2);
    // Build settings whose class hashes match the seeds' or, when asked, disagree with every one.
    BuildSettings* settings = Object::Produce<BuildSettings>();
    for (SInt32 classID : {1, 114, 142})
        settings->runtimeClassHashes.push_back({classID, (data[0] & kMismatchedHashes) ? 6u : 5u});
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    gScriptHash = (data[0] & kMismatchedHashes) ? 2 : 1;

    MemoryFileStream* storage = new MemoryFileStream();
    const std::vector<std::pair<std::string, std::string>> files = SplitFiles(text);
    for (const auto& file : files)
        storage->AddFile(file.first, file.second.data(), file.second.size());
    VantleWebStream* stream = new VantleWebStream();
    stream->SetStorage(storage);
    stream->Retain();
    if (AssetBundle* bundle = LoadAssetBundleFromWebStream(stream, "fuzz"))
    {
        if (data[0] & kCachedBundle)
        {
            std::vector<std::string> paths;
            for (const auto& file : files)
                paths.push_back(file.first);
            bundle->SetCachedFiles(1, paths);
        }
        bundle->LoadAllAssets(nullptr);
        bundle->GetMainAsset();
        std::vector<std::string> paths;
        for (const auto& entry : bundle->m_Container)
            paths.push_back(entry.first);
        for (const std::string& path : paths)
        {
            bundle->PreloadNamedAsset(path);
            bundle->LoadAsset(path, nullptr);
        }
        bundle->LoadAsset("no/such/asset", nullptr);
        if (data[0] & kLoadTwice)
        {
            MemoryFileStream* again = new MemoryFileStream();
            for (const auto& file : files)
                again->AddFile(file.first, file.second.data(), file.second.size());
            VantleWebStream* second = new VantleWebStream();
            second->SetStorage(again);
            second->Retain();
            if (AssetBundle* other = LoadAssetBundleFromWebStream(second, "fuzz-again"))
                UnloadAssetBundle(*other, false);
            second->Release();
        }
        UnloadAssetBundle(*bundle, (data[0] & kUnloadAllObjects) != 0);
    }
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    DestroySingleObject(settings);
    stream->Release();
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    delete manager;
    return 0;
}
