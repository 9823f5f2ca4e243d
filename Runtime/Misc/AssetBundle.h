#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/GameObjectUtilityScripting.h"
#include "Runtime/Misc/ResourceManager.h" // multimaps transfer as maps
#include "Runtime/Serialize/SerializeTraits.h"
#include <map>
#include <string>
#include <vector>

class GameObject;
class VantleWebStream;
class WWW;

// A set of serialized asset files delivered by a download: the assets scripts may load by path, each
// with the range of objects to read along with it, and the class and script hashes it was built with.
class AssetBundle : public NamedObject
{
    REGISTER_DERIVED_CLASS(AssetBundle, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AssetBundle)

    struct AssetInfo
    {
        DECLARE_SERIALIZE(AssetInfo)
        SInt32 preloadIndex = 0;
        SInt32 preloadSize = 0;
        PPtr<Object> asset;
    };

    struct ScriptInfo
    {
        DECLARE_SERIALIZE_NO_PPTR(AssetBundleScriptInfo)
        std::string className;
        std::string nameSpace;
        std::string assemblyName;
        UInt32 hash = 0;
    };

    typedef std::multimap<std::string, AssetInfo> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    // Set by the download cache: the version and the bundle's file paths, a line of "__info" each.
    struct CachedFiles
    {
        int version = 0;
        std::vector<std::string> paths;
    };

    AssetBundle(MemLabelId label, ObjectCreationMode mode);

    bool SkipsReferenceMarking() const override { return true; }

    // The entries whose path equals the lower-cased path.
    Range GetPathRange(const std::string& path) const;
    Object* LoadAsset(const std::string& path, ScriptClassHandle type);
    std::vector<Object*> LoadAllAssets(ScriptClassHandle type);
    Object* GetMainAsset();
    bool Contains(const std::string& path) const;
    void PreloadNamedAsset(const std::string& path);
    void PreloadAssetInfo(const AssetInfo& info);

    // Holds one reference on the stream (released when the bundle is destroyed).
    void SetWebStream(VantleWebStream* stream);
    VantleWebStream* GetWebStream() const { return m_WebStream; }
    void SetCachedFiles(int version, const std::vector<std::string>& paths);
    const CachedFiles* GetCachedFiles() const { return m_CachedFiles; }

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<ScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<SInt32, UInt32>> m_ClassCompatibility;

protected:
    ~AssetBundle() override;

private:
    // Whether the entry's preload range lies inside the preload table.
    bool IsPreloadRangeValid(const AssetInfo& info) const;
    void FindAssets(Container::const_iterator begin, Container::const_iterator end, ScriptClassHandle type,
                    bool stopAtFirst, std::vector<Object*>& out);

    VantleWebStream* m_WebStream = nullptr;
    CachedFiles* m_CachedFiles = nullptr;
};

template <class TransferFunction> void AssetBundle::AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction> void AssetBundle::ScriptInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(className);
    TRANSFER(nameSpace);
    TRANSFER(assemblyName);
    TRANSFER(hash);
}

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
    TRANSFER(m_ScriptCompatibility);
    TRANSFER(m_ClassCompatibility);
}

void RegisterClass_AssetBundle();

// What asset bundles ask of the script host: type tests of loaded assets and the hashes of the loaded
// script classes. Without an implementation no asset matches a type and every script passes.
class AssetBundleScripting
{
public:
    virtual ~AssetBundleScripting() {}
    // The object's script-side class is the type or derives from it.
    virtual bool IsObjectOfType(Object& object, ScriptClassHandle type) = 0;
    // A component of the game object whose script-side class is the type or derives from it, or null.
    virtual Object* FindComponentOfType(GameObject& gameObject, ScriptClassHandle type) = 0;
    // False when no loaded script class has these names.
    virtual bool GetScriptHash(const std::string& className, const std::string& nameSpace,
                               const std::string& assemblyName, UInt32& hash) = 0;
};
void SetAssetBundleScripting(AssetBundleScripting* scripting);

AssetBundle* ExtractAssetBundleFromDownload(WWW& download);
// Logs why a stream gives no bundle; with error, the same text is stored there.
AssetBundle* LoadAssetBundleFromWebStream(VantleWebStream* webStream, const std::string& name,
                                          std::string* error = nullptr);
AssetBundle* FindAssetBundleInFile(const std::string& path);
bool TestAssetBundleClassCompatibility(AssetBundle& bundle);
bool TestAssetBundleScriptCompatibility(AssetBundle& bundle);
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
void UnloadAssetBundleFileObjects(const std::string& path);

// Bundle names are checked by the name of their first file.
bool IsAssetBundleFileName(const std::string& name);
