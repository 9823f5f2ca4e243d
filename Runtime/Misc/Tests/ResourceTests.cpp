#include "Runtime/Misc/CreatePrimitive.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/Tests/LoadingTestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <cctype>
#include <functional>

namespace
{
const char* const kCouldNotLoad = "could not be loaded from the resource file!";

std::vector<std::string>& HookCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void RecordSharedMesh(Component& filter, Object* mesh)
{
    HookCalls().push_back(std::string(filter.GetClassName()) + " mesh " + mesh->GetName());
}

void RecordMaterial(Component& renderer, int index, Object* material)
{
    HookCalls().push_back(std::string(renderer.GetClassName()) + " material " + std::to_string(index) + " " +
                          (material ? material->GetName() : "none"));
}

class ResourceTest : public LoadingTest
{
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        HookCalls().clear();
    }
    void TearDown() override
    {
        GetPersistentManager().AddPathRemap("library/vantle default resources", "");
        LoadingTest::TearDown();
    }

    Object* MakeNamed(int classID, const char* name)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->SetName(name);
        return object;
    }

    // The built-in resource file, found through the lower-case path the player maps.
    void WriteBuiltinFile(bool withCube)
    {
        SerializedFileWriter writer("library/vantle default resources");
        writer.AddObject(10102, *MakeNamed(ClassID(Font), "font"));
        writer.AddObject(10100, *MakeNamed(ClassID(Material), "font material"));
        writer.AddObject(10103, *MakeNamed(ClassID(Texture2D), "font texture"));
        writer.AddObject(10302, *MakeNamed(ClassID(Material), "diffuse"));
        writer.AddObject(10207, *MakeNamed(ClassID(Texture2D), "not a mesh"));
        if (withCube)
            writer.AddObject(10202, *MakeNamed(ClassID(Mesh), "cube"));
        ASSERT_TRUE(writer.WriteToFile(File("builtin")));
        GetPersistentManager().AddPathRemap("library/vantle default resources", File("builtin"));
    }
};
} // namespace

TEST_F(ResourceTest, BuiltinResourcesByClassAndExactName)
{
    BuiltinResourceManager& resources = GetResourceManager();
    {
        ScopedLogCapture log;
        EXPECT_EQ(resources.GetResource(ClassID(Font), "Arial.ttf"), nullptr); // before initialisation
        EXPECT_EQ(log.Count(), 0u);
    }
    WriteBuiltinFile(true);
    resources.InitializeBuiltinResources();
    EXPECT_EQ(resources.GetResourcePath(), "Library/vantle default resources");
    EXPECT_EQ(resources.GetResources().size(), 113u);

    struct Case
    {
        int classID;
        const char* name;
        const char* expected; // null: no object
        bool logged;
    };
    const Case cases[] = {
        {ClassID(Font), "Arial.ttf", "font", false},
        {ClassID(Material), "Arial.ttf", "font material", false},
        {ClassID(Texture2D), "Arial.ttf", "font texture", false},
        {ClassID(Font), "arial.ttf", nullptr, false},
        {ClassID(Shader), "Arial.ttf", nullptr, false},
        {ClassID(Mesh), "Teapot.fbx", nullptr, false},
        {ClassID(Mesh), "New-Sphere.fbx", nullptr, true}, // another class in the file
        {ClassID(Mesh), "Sphere.fbx", nullptr, true},     // listed, not in the file
    };
    for (const Case& c : cases)
    {
        ScopedLogCapture log;
        Object* object = resources.GetResource(c.classID, c.name);
        if (c.expected)
        {
            ASSERT_NE(object, nullptr) << c.name;
            EXPECT_STREQ(object->GetName(), c.expected);
        }
        else
            EXPECT_EQ(object, nullptr) << c.name;
        EXPECT_EQ(log.Contains(std::string("The resource ") + c.name + " " + kCouldNotLoad), c.logged)
            << c.name;
    }

    // The table is sorted by name, then class.
    const auto& table = resources.GetResources();
    for (size_t i = 1; i < table.size(); ++i)
    {
        const int order = strcmp(table[i - 1].name, table[i].name);
        EXPECT_TRUE(order < 0 || (order == 0 && table[i - 1].classID < table[i].classID)) << table[i].name;
    }
}

TEST_F(ResourceTest, PathsAndDependenciesAfterReading)
{
    std::vector<Object*> assets{MakeAsset(1), MakeAsset(2), MakeAsset(3), MakeAsset(4)};
    WriteFile("deps.assets", assets);
    for (Object* asset : assets)
        DestroySingleObject(asset);
    PersistentManager& pm = GetPersistentManager();
    const int a = pm.PathLocalIDToInstanceID("deps.assets", 1);
    const int b = pm.PathLocalIDToInstanceID("deps.assets", 2);
    const int c = pm.PathLocalIDToInstanceID("deps.assets", 3);
    const int unrelated = pm.PathLocalIDToInstanceID("deps.assets", 4);

    ResourceManager* source = Object::Produce<ResourceManager>();
    Object* texture = MakeNamed(ClassID(Texture2D), "tex");
    GameObject* go = MakeGameObject("go");
    source->m_Container.insert({"ui/logo", PPtr<Object>(texture)});
    source->m_Container.insert({"ui/logo", PPtr<Object>(go)});
    source->m_Container.insert({"UI/Upper", PPtr<Object>(texture)});
    // Out of order on purpose, with a cycle c -> a.
    ResourceManager::Dependency dc{PPtr<Object>(c), {PPtr<Object>(a)}};
    ResourceManager::Dependency da{PPtr<Object>(a), {PPtr<Object>(b)}};
    ResourceManager::Dependency db{PPtr<Object>(b), {PPtr<Object>(c)}};
    source->m_DependentAssets = {dc, db, da};

    dynamic_array<UInt8> buffer;
    SerializeObjectToBuffer(*source, buffer, 0);
    ResourceManager* read = Object::Produce<ResourceManager>();
    DeserializeObjectFromBuffer(*read, buffer, 0);

    ResourceManager::Range range = read->GetPathRange("UI/Logo");
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.GetInstanceID(), texture->GetInstanceID());
    EXPECT_EQ(std::next(range.first)->second.GetInstanceID(), go->GetInstanceID());
    range = read->GetPathRange("ui/upper");
    EXPECT_EQ(range.first, range.second); // stored with upper case: never found

    ASSERT_EQ(read->m_DependentAssets.size(), 3u);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_LT(read->m_DependentAssets[i - 1].m_Object.GetInstanceID(),
                  read->m_DependentAssets[i].m_Object.GetInstanceID());

    read->PreloadDependencies(a);
    EXPECT_TRUE(Alive(b));
    EXPECT_TRUE(Alive(c));
    EXPECT_TRUE(Alive(a)); // through the cycle
    EXPECT_FALSE(Alive(unrelated));
}

// Entries added after a lookup are found by the next one, equal paths in the order they were added; long and
// mixed-case paths are lower-cased whole.
TEST_F(ResourceTest, PathsAddedAfterALookupAreFound)
{
    ResourceManager* resources = Object::Produce<ResourceManager>();
    const std::string longPath = "levels/" + std::string(300, 'x');
    resources->m_Container.insert({"ui/logo", PPtr<Object>(11)});
    EXPECT_EQ(
        std::distance(resources->GetPathRange("ui/logo").first, resources->GetPathRange("ui/logo").second),
        1);
    EXPECT_EQ(resources->GetPathRange("ui/new").first, resources->GetPathRange("ui/new").second);

    resources->m_Container.insert({"ui/new", PPtr<Object>(12)});
    resources->m_Container.insert({"ui/logo", PPtr<Object>(13)});
    resources->m_Container.insert({longPath, PPtr<Object>(14)});
    for (int i = 0; i < 40; ++i)
        resources->m_Container.insert({"filler/" + std::to_string(i), PPtr<Object>(100 + i)});

    struct Case
    {
        std::string asked;
        std::vector<int> ids;
    };
    std::string upperLong = longPath;
    for (char& c : upperLong)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"ui/logo", {11, 13}}, {"UI/Logo", {11, 13}}, {"ui/new", {12}}, {upperLong, {14}},
        {"filler/39", {139}},  {"filler/40", {}},     {"ui/logo/", {}}, {"", {}},
    };
    for (const Case& c : cases)
    {
        const ResourceManager::Range range = resources->GetPathRange(c.asked);
        std::vector<int> ids;
        for (auto it = range.first; it != range.second; ++it)
            ids.push_back(it->second.GetInstanceID());
        EXPECT_EQ(ids, c.ids) << c.asked.substr(0, 20);
    }
}

TEST_F(ResourceTest, PrimitivesGetTheBuiltinMeshAndMaterial)
{
    GetLevelLoadingHooks().setSharedMesh = RecordSharedMesh;
    GetLevelLoadingHooks().setMaterial = RecordMaterial;
    WriteBuiltinFile(true);
    GetResourceManager().InitializeBuiltinResources();

    const size_t before = Object::GetLoadedObjectCount();
    EXPECT_EQ(CreatePrimitive(5), nullptr);
    EXPECT_EQ(CreatePrimitive(-1), nullptr);
    EXPECT_EQ(Object::GetLoadedObjectCount(), before);

    HierarchyEvents().clear();
    GameObject* cube = CreatePrimitive(kPrimitiveCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "Cube");
    std::vector<int> classes;
    for (int i = 0; i < cube->GetComponentCount(); ++i)
        classes.push_back(cube->GetComponentClassIDAtIndex(i));
    const std::vector<int> expected{ClassID(Transform), ClassID(MeshFilter), ClassID(BoxCollider),
                                    ClassID(MeshRenderer)};
    EXPECT_EQ(classes, expected);
    const std::vector<std::string> calls{"MeshFilter mesh cube", "MeshRenderer material 0 diffuse"};
    EXPECT_EQ(HookCalls(), calls);

    // The cylinder has a capsule collider; a missing mesh leaves the filter empty, the collider reset.
    HookCalls().clear();
    HierarchyEvents().clear();
    GameObject* cylinder = CreatePrimitive(kPrimitiveCylinder);
    ASSERT_NE(cylinder, nullptr);
    EXPECT_STREQ(cylinder->GetName(), "Cylinder");
    EXPECT_NE(cylinder->QueryComponentExactClass(ClassID(CapsuleCollider)), nullptr);
    const std::vector<std::string> materialOnly{"MeshRenderer material 0 diffuse"};
    EXPECT_EQ(HookCalls(), materialOnly);
    bool colliderReset = false;
    for (const std::string& event : HierarchyEvents())
        colliderReset |= event == "Cylinder:CapsuleCollider FinishLoading 0";
    EXPECT_TRUE(colliderReset);
}

TEST_F(ResourceTest, StoredLayoutsOfResourcesAndPreloadData)
{
    const int a1 = MakeAsset(1)->GetInstanceID(), a2 = MakeAsset(2)->GetInstanceID(),
              a3 = MakeAsset(3)->GetInstanceID();

    ResourceManager* resources = Object::Produce<ResourceManager>();
    resources->m_Container.insert({"textures/b", PPtr<Object>(a2)});
    resources->m_Container.insert({"textures/a", PPtr<Object>(a1)});
    resources->m_DependentAssets.push_back({PPtr<Object>(a1), {PPtr<Object>(a2), PPtr<Object>(a3)}});

    PreloadData* preload = Object::Produce<PreloadData>();
    preload->SetName("preload");
    preload->m_Assets = {PPtr<Object>(a3), PPtr<Object>(a1)};

    struct Case
    {
        const char* name;
        Object* object;
        std::function<void(ExpectedBytes&)> expect;
    };
    const Case cases[] = {
        {"ResourceManager", resources,
         [&](ExpectedBytes& b)
         {
             b.I32(2).Str("textures/a").Ref(a1).Str("textures/b").Ref(a2);
             b.I32(1).Ref(a1).I32(2).Ref(a2).Ref(a3);
         }},
        {"PreloadData", preload, [&](ExpectedBytes& b) { b.Str("preload").I32(2).Ref(a3).Ref(a1); }},
    };
    for (const Case& c : cases)
    {
        ExpectedBytes expected;
        c.expect(expected);
        EXPECT_TRUE(SameBytes(StreamBytesOf(*c.object), expected)) << c.name;
    }
    DestroySingleObject(resources);
    DestroySingleObject(preload);
}
