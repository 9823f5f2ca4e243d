/*
 * Checks the stored form of cameras, skyboxes, LOD groups and scenes. Some tests compare an
 * object's written bytes with a sequence built by hand, which pins field order and padding. Others
 * write objects to a file in a temporary folder, load them through the persistent manager and
 * check the copies, either byte for byte or for values corrected on loading. The persistent
 * manager and the relative path root are global, so the file tests share the manager and set the
 * root to their own folder.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Copies into a standard vector so that both sides of a comparison have the same type and gtest
// can print them on a mismatch.
std::vector<UInt8> Bytes(const dynamic_array<UInt8>& bytes)
{
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// The ways an object comes back from its file.
enum class Road
{
    kStream,                 // read on the main thread when first needed
    kReload,                 // read again into the loaded object
    kThreadLoadedThenNeeded, // read on the loading thread, integrated when first needed
    kThreadLoadedTogether,   // read on the loading thread, integrated with the rest of its batch
};
const Road kRoads[] = {Road::kStream, Road::kReload, Road::kThreadLoadedThenNeeded,
                       Road::kThreadLoadedTogether};

// Writes a game object with its components to a file of its own for each road, reads it back by that
// road and hands the copy of the component at componentIndex to check; the copy is destroyed after.
void ReadBackByEachRoad(GameObject& go, int componentIndex, const std::function<void(Object&)>& check)
{
    // The manager is created once and not destroyed here, so later tests in the process find it
    // and use it again.
    if (GetPersistentManagerPtr() == nullptr)
        VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    PersistentManager& pm = GetPersistentManager();
    // mkdtemp replaces the X characters in place, so the template must be a writable array and not
    // a string literal.
    char folderName[] = "/tmp/vantle-cameras-XXXXXX";
    const std::string folder = mkdtemp(folderName);
    SetRelativePathRoot(folder);
    std::vector<Object*> objects{&go};
    for (int i = 0; i < go.GetComponentCount(); ++i)
        objects.push_back(go.GetComponentPtrAtIndex(i));
    // The game object takes slot 0, so components are shifted by one: component index 1 is
    // objects[2] and has local ID 3 in the file.
    const size_t target = size_t(componentIndex) + 1;

    for (Road road : kRoads)
    {
        SCOPED_TRACE(int(road));
        // An instance ID is looked up by file name and local ID, so a separate name per road keeps
        // one road's objects apart from the next one's.
        const std::string name = std::string(go.GetName()) + "-road" + std::to_string(int(road));
        SerializedFileWriter writer(name);
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(SInt32(i + 1), *objects[i]);
        ASSERT_TRUE(writer.WriteToFile(folder + "/" + name));
        std::vector<SInt32> ids;
        // ids runs parallel to objects: ids[i] is the loaded counterpart of objects[i].
        for (size_t i = 0; i < objects.size(); ++i)
            ids.push_back(pm.PathLocalIDToInstanceID(name, SInt32(i + 1)));

        // The other two roads load nothing ahead, so the lookup further down is what reads the
        // object from the stream.
        if (road == Road::kThreadLoadedThenNeeded || road == Road::kThreadLoadedTogether)
        {
            std::vector<SInt32> locals, threaded;
            ASSERT_EQ(pm.LoadObjectsThreaded(name, locals, threaded, -1, false, nullptr), 0);
            ASSERT_EQ(threaded, ids);
            // Integrating here, before the lookup, is what separates this road from
            // kThreadLoadedThenNeeded, where the lookup meets an object that is still waiting.
            if (road == Road::kThreadLoadedTogether)
                pm.IntegrateAllThreadedObjects();
        }
        Object* loaded = PPtr<Object>(ids[target]).Get();
        ASSERT_NE(loaded, nullptr);
        // The lookup asked for just one object, so the rest of the batch is integrated now, before
        // the checks and the cleanup.
        if (road == Road::kThreadLoadedThenNeeded)
            pm.IntegrateAllThreadedObjects();
        // The object is already loaded at this point, so its data is read a second time over live
        // state.
        if (road == Road::kReload)
        {
            ASSERT_TRUE(pm.ReloadFromDisk(loaded));
        }
        EXPECT_EQ(loaded->GetClassID(), objects[target]->GetClassID());
        check(*loaded);

        // Destroying the game object takes its components along, including the one just checked.
        // The stream is unloaded after that.
        if (Object* loadedObject = PPtr<Object>(ids[0]).Get())
            DestroyObjectHighLevel(loadedObject);
        pm.UnloadStream(name);
    }
    SetRelativePathRoot("");
    const std::string command = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(command.c_str()), 0);
}
} // namespace

// Most setters get values that differ from one another, so two swapped fields would change the
// bytes and fail the comparison.
TEST(CameraSerialization, TheCameraFieldsAreWrittenInTheirStoredOrder)
{
    CameraWorld world;
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    camera.SetClearFlags(2);
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    camera.SetNormalizedViewportRect(Rectf(0.1f, 0.2f, 0.3f, 0.4f));
    camera.SetNear(0.5f);
    camera.SetFar(250.0f);
    camera.SetFieldOfView(45.0f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(7.0f);
    camera.SetDepth(3.0f);
    camera.SetCullingMask(0x0000F0F0u);
    camera.SetRenderingPath(1);
    camera.SetTargetTexture(88);
    camera.SetHDR(true);

    ByteFixture f;
    // An object reference takes two integers, the instance ID followed by a zero here. One-byte
    // flags are followed by padding, hence each Align.
    f.Add(SInt32(camera.GetGameObjectInstanceID())).Add(SInt32(0)); // m_GameObject
    f.Add(UInt8(1)).Align();                                        // m_Enabled
    f.Add(UInt32(2));
    // In order: four background colour components, four viewport rectangle values, near, far and
    // field of view.
    for (float v : {0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 250.0f, 45.0f})
        f.Add(v);
    f.Add(UInt8(1)).Align(); // orthographic
    f.Add(7.0f).Add(3.0f).Add(UInt32(0x0000F0F0u)).Add(SInt32(1));
    f.Add(SInt32(88)).Add(SInt32(0)); // m_TargetTexture
    f.Add(UInt8(1)).Align();          // m_HDR
    EXPECT_EQ(Bytes(WriteObjectBytes(camera, "Base")), f.bytes);
}

// The skybox is disabled before writing, so its enabled byte is 0 where the camera test has 1.
// That shows the flag itself is stored and not a constant.
TEST(CameraSerialization, TheSkyboxFieldsAreWrittenInTheirStoredOrder)
{
    CameraWorld world;
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    Skybox* skybox = Object::Produce<Skybox>();
    camera.GetGameObject().AddComponentInternal(skybox);
    skybox->SetMaterial(91);
    skybox->SetEnabled(false);
    ByteFixture f;
    f.Add(SInt32(camera.GetGameObjectInstanceID())).Add(SInt32(0)); // m_GameObject
    f.Add(UInt8(0)).Align();                                        // m_Enabled
    f.Add(SInt32(91)).Add(SInt32(0));                               // m_Material
    EXPECT_EQ(Bytes(WriteObjectBytes(*skybox, "Base")), f.bytes);
    EXPECT_EQ(skybox->GetClassID(), 45);
}

// Covers nested arrays, with one level that holds a renderer and one that holds none, and a byte
// array whose length of five needs padding after it.
TEST(CameraSerialization, TheLODGroupAndSceneFieldsAreWrittenInTheirStoredOrder)
{
    CameraWorld world;
    TestRenderer& r = world.MakeRenderer("R", Vector3f::zero);
    LODGroup& group = world.MakeLODGroup("G", Vector3f::zero, 2.5f, {{0.6f, {&r}}, {0.1f, {}}}, 0.05f);
    group.SetLocalReferencePoint(Vector3f(1, 2, 3));
    ByteFixture f;
    f.Add(SInt32(group.GetGameObjectInstanceID())).Add(SInt32(0));
    // The reference point (1, 2, 3) comes first, then the size 2.5 and the transition height 0.05.
    f.Add(1.0f).Add(2.0f).Add(3.0f).Add(2.5f).Add(0.05f);
    f.Add(SInt32(2));
    // Each level is its height, a renderer count and that many references. The second level ends
    // right after its count of 0.
    f.Add(0.6f).Add(SInt32(1)).Add(SInt32(r.GetInstanceID())).Add(SInt32(0));
    f.Add(0.1f).Add(SInt32(0));
    f.Add(UInt8(1)).Align();
    EXPECT_EQ(Bytes(WriteObjectBytes(group, "Base")), f.bytes);

    Scene* scene = Object::Produce<Scene>();
    dynamic_array<UInt8> pvs;
    pvs.assign({7, 1, 2, 3, 9});
    scene->SetPVSData(pvs);
    scene->GetPVSObjectsArray().push_back(RendererRef{r.GetInstanceID()});
    ByteFixture s;
    // The byte array is its count, then the raw bytes, with alignment only after the last of them.
    s.Add(SInt32(5)).Add(UInt8(7)).Add(UInt8(1)).Add(UInt8(2)).Add(UInt8(3)).Add(UInt8(9)).Align();
    s.Add(SInt32(1));                                               // m_QueryMode
    s.Add(SInt32(1)).Add(SInt32(r.GetInstanceID())).Add(SInt32(0)); // m_PVSObjectsArray
    s.Add(SInt32(0));                                               // m_PVSPortalsArray
    EXPECT_EQ(Bytes(WriteObjectBytes(*scene, "Base")), s.bytes);
    EXPECT_FALSE(scene->HasOcclusionData()); // bytes the kit refuses: planes only
    // This scene was produced by the test and is not the one CameraWorld holds, so the world's
    // destructor would not remove it.
    DestroySingleObject(scene);
}

TEST(CameraSerialization, ALevelWithCamerasALODGroupAndASceneIsReadAndWrittenBackByteEqual)
{
    CameraWorld world;
    if (GetPersistentManagerPtr() == nullptr)
        VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    char name[] = "/tmp/vantle-cameras-XXXXXX";
    const std::string folder = mkdtemp(name);
    SetRelativePathRoot(folder);

    std::vector<Object*> objects;
    // Each game object goes in ahead of its components, and the position in this list plus one
    // becomes the local ID in the file.
    auto addObject = [&](GameObject& go)
    {
        objects.push_back(&go);
        for (int i = 0; i < go.GetComponentCount(); ++i)
            objects.push_back(go.GetComponentPtrAtIndex(i));
    };
    Camera& main = world.MakeCamera("Main", Vector3f(0, 2, -6));
    main.SetFieldOfView(50.0f);
    Camera& mirror = world.MakeCamera("Mirror", Vector3f(0, 5, 0), 2.0f);
    mirror.SetOrthographic(true);
    mirror.SetClearFlags(3);
    TestRenderer& r = world.MakeRenderer("Body", Vector3f::zero);
    LODGroup& group = world.MakeLODGroup("Car", Vector3f::zero, 3.0f, {{0.5f, {&r}}, {0.2f, {&r}}});
    addObject(*main.GetGameObjectPtr());
    addObject(*mirror.GetGameObjectPtr());
    addObject(*r.GetGameObjectPtr());
    addObject(*group.GetGameObjectPtr());
    Scene* scene = Object::Produce<Scene>();
    dynamic_array<UInt8> pvs;
    pvs.assign({0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02});
    scene->SetPVSData(pvs);
    scene->GetPVSObjectsArray().push_back(RendererRef{r.GetInstanceID()});
    // The scene must stay last, because the loaded copy is fetched with loaded.back().
    objects.push_back(scene);

    SerializedFileWriter writer("level");
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt32(i + 1), *objects[i]);
    dynamic_array<UInt8> written;
    ASSERT_TRUE(writer.WriteToBuffer(written));
    ASSERT_TRUE(writer.WriteToFile(folder + "/level"));

    std::vector<Object*> loaded;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // The originals are still alive, so the copies get instance IDs of their own.
        const SInt32 id = GetPersistentManager().PathLocalIDToInstanceID("level", SInt32(i + 1));
        Object* object = PPtr<Object>(id).Get();
        ASSERT_NE(object, nullptr) << i;
        EXPECT_EQ(object->GetClassID(), objects[i]->GetClassID());
        loaded.push_back(object);
    }
    Scene* loadedScene = dynamic_cast<Scene*>(loaded.back());
    ASSERT_NE(loadedScene, nullptr);
    EXPECT_EQ(Bytes(loadedScene->GetPVSData()), (std::vector<UInt8>{0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02}));

    // Uses the same local IDs in the same order as the first writer. The copies have other
    // instance IDs than the originals, so the bytes can match only if references are stored by
    // their place in the file.
    SerializedFileWriter again("level");
    for (size_t i = 0; i < loaded.size(); ++i)
        again.AddObject(SInt32(i + 1), *loaded[i]);
    dynamic_array<UInt8> rewritten;
    ASSERT_TRUE(again.WriteToBuffer(rewritten));
    EXPECT_EQ(Bytes(rewritten), Bytes(written));

    // Game objects are collected before any is destroyed. Destroying one also destroys its
    // components, which are in loaded too, so casting and destroying in a single loop would touch
    // dead pointers.
    std::vector<GameObject*> loadedObjects;
    for (Object* object : loaded)
        if (GameObject* go = dynamic_cast<GameObject*>(object))
            loadedObjects.push_back(go);
    for (GameObject* go : loadedObjects)
        DestroyObjectHighLevel(go);
    // Scenes are not components of a game object, so the loaded one and the original are destroyed
    // one by one.
    DestroySingleObject(loadedScene);
    DestroySingleObject(scene);
    GetPersistentManager().UnloadUnusedStreams();
    const std::string command = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(command.c_str()), 0);
}

// Both distances are stored as zero, and each copy must come back with near 0.01 and far 0.02, so
// far ends up beyond near. The check runs once per road, which shows that the correction does not
// depend on how the object was loaded.
TEST(CameraSerialization, AStoredCameraWithNearAndFarZeroComesBackRepairedByEveryRoad)
{
    CameraWorld world;
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    camera.SetNear(0.0f);
    camera.SetFar(0.0f);
    ReadBackByEachRoad(*camera.GetGameObjectPtr(), camera.GetGameObjectPtr()->GetComponentIndex(&camera),
                       [](Object& loaded)
                       {
                           const Camera& copy = static_cast<Camera&>(loaded);
                           EXPECT_FLOAT_EQ(copy.GetNear(), 0.01f);
                           EXPECT_FLOAT_EQ(copy.GetFar(), 0.02f);
                       });
}

TEST(CameraSerialization, AStoredLODGroupWithThirtyThreeLevelsComesBackCutToEightByEveryRoad)
{
    CameraWorld world;
    GameObject& go = world.MakeObject("Car", Vector3f::zero);
    LODGroup* group = Object::Produce<LODGroup>();
    group->Reset();
    std::vector<LODGroup::LOD> lods(33);
    // The heights fall strictly, 0.9, 0.45, 0.3 and so on to 0.1125 for the eighth, so the
    // comparison below can tell which levels were kept.
    for (size_t i = 0; i < lods.size(); ++i)
        lods[i].screenRelativeHeight = 0.9f / float(i + 1);
    group->SetLODs(lods);
    // Attached while the game object reads as inactive, so the original never registers its 33 levels.
    go.SetActiveFlagRaw(false);
    go.AddComponentInternal(group);
    go.SetActiveFlagRaw(true);
    // Confirms the setup: an index of -1 means the group is not registered with the LOD manager.
    ASSERT_EQ(group->GetLODGroupIndex(), -1);
    // The lambda may capture lods by reference because every call to it happens before
    // ReadBackByEachRoad returns. The first eight levels must survive unchanged and in order.
    ReadBackByEachRoad(go, go.GetComponentIndex(group),
                       [&](Object& loaded)
                       {
                           const LODGroup& copy = static_cast<LODGroup&>(loaded);
                           ASSERT_EQ(copy.GetLODs().size(), 8u);
                           for (size_t i = 0; i < 8; ++i)
                               EXPECT_FLOAT_EQ(copy.GetLODs()[i].screenRelativeHeight,
                                               lods[i].screenRelativeHeight);
                           // A game object read from an asset file is not part of the scene: its group
                           // stays out of the LOD manager.
                           EXPECT_EQ(copy.GetLODGroupIndex(), -1);
                       });
}
