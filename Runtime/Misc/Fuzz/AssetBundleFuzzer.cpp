// The download cache's "__info" readers and asset bundles opened from arbitrary bytes. The first byte
// chooses: 0 the bundle folder's "__info", 1 the cache's "__info", anything else a bundle's first file.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/AssetBundle.h"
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
// Every object matches every type, so every container entry and preload range is visited.
class AnyTypeScripting : public AssetBundleScripting
{
public:
    bool IsObjectOfType(Object&, ScriptClassHandle) override { return true; }
    Object* FindComponentOfType(GameObject&, ScriptClassHandle) override { return nullptr; }
    bool GetScriptHash(const std::string&, const std::string&, const std::string&, UInt32& hash) override
    {
        hash = 1;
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
    dynamic_array<UInt8> bytes;
    if (writer.WriteToBuffer(bytes))
    {
        std::string seed(1, '\2');
        seed.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        WriteSeed(folder, "seed-bundle", seed.data(), seed.size());
    }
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
    MemoryFileStream* storage = new MemoryFileStream();
    storage->AddFile("CustomAssetBundle-fuzz", text.data(), text.size());
    VantleWebStream* stream = new VantleWebStream();
    stream->SetStorage(storage);
    stream->Retain();
    if (AssetBundle* bundle = LoadAssetBundleFromWebStream(stream, "fuzz"))
    {
        bundle->LoadAllAssets(nullptr);
        bundle->GetMainAsset();
        for (const auto& entry : bundle->m_Container)
            bundle->PreloadNamedAsset(entry.first);
        UnloadAssetBundle(*bundle, true);
    }
    stream->Release();
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    delete manager;
    return 0;
}
