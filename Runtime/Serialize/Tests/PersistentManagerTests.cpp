/*
 * Drives a persistent manager through files written into a scratch folder and checks ID mapping,
 * loading on demand, loading on another thread, stream closing and damaged input. Most cases write
 * with SerializedFileWriter, load through m_Manager and compare values that follow from the local
 * ID. Threaded loading has two stages: LoadObjectsThreaded reads and queues objects, and
 * integration then makes them findable by instance ID. FinishRecords tells the two stages apart by
 * its onLoadThread flag, and g_OnLoadThreadHook lets a case run code in the middle of a batch.
 */
#include "Runtime/Serialize/Tests/PersistentManagerTestFixture.h"
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
TEST_F(PersistentManagerTest, FileObjectsGetPositiveEvenIDs)
{
    // IDs are handed out in steps of 2 in the order of first request, so the second object of "a"
    // takes 4 and "b" gets 6. The exact numbers hold because the fixture builds a new manager for
    // each test.
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("a", 1), 2);
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("a", 7), 4);
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("A", 1), 2); // letter case does not make another file
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("b", 1), 6);
    // The spelling inserted first is the one kept, so a later lookup in capitals still gives back
    // "Level/One". With false as second argument an unknown name yields -1 and is not added.
    const int first = m_Manager->InsertPathName("Level/One", true);
    EXPECT_EQ(m_Manager->InsertPathName("level/one", true), first);
    EXPECT_EQ(m_Manager->PathIDToPathName(m_Manager->InsertPathName("LEVEL/ONE", false)), "Level/One");
    EXPECT_EQ(m_Manager->InsertPathName("never", false), -1);
    // Paths longer than the lookup's stack buffer are lower-cased whole.
    for (size_t length : {255, 256, 257, 600})
    {
        const std::string upper = "Levels/" + std::string(length, 'X');
        std::string lower = "levels/" + std::string(length, 'x');
        const int index = m_Manager->InsertPathName(upper, true);
        EXPECT_EQ(m_Manager->InsertPathName(lower, false), index) << length;
        // Only the last character changes, so a lookup that cut long names short would wrongly
        // find the index again instead of giving -1.
        lower.back() = 'y';
        EXPECT_EQ(m_Manager->InsertPathName(lower, false), -1) << length;
    }

    // From here new file objects count up from 10002 and runtime objects lie at -10002 or below,
    // so the two ranges cannot meet. IDs given out earlier, such as 4, keep their mapping.
    m_Manager->DoneLoadingGlobalManagers();
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("b", 2), 10002);
    TestAsset* runtime = MakeAsset(0);
    EXPECT_LE(runtime->GetInstanceID(), -10002);
    SerializedObjectIdentifier identifier;
    EXPECT_TRUE(m_Manager->GetRemapper().SerializedIdentifierForInstanceID(4, identifier));
    EXPECT_EQ(identifier.localIdentifierInFile, 7);
    // 8 was never handed out. The failed lookup also resets the index, so the result of the lookup
    // before it does not linger in the reused identifier.
    EXPECT_FALSE(m_Manager->GetRemapper().SerializedIdentifierForInstanceID(8, identifier));
    EXPECT_EQ(identifier.serializedFileIndex, -1);
}

TEST_F(PersistentManagerTest, LoadsOnDemandAndResolvesReferencesAcrossFiles)
{
    WriteAssets("shared", {5});
    {
        SerializedFileWriter writer("level");
        TestAsset* one = MakeAsset(10);
        TestAsset* two = MakeAsset(20);
        // The target of m_Ref is added to the same writer and needs no external. m_Strong holds an
        // ID mapped to another file, which accounts for the single external expected below.
        one->m_Ref = PPtr<Object>(two);
        one->m_Strong.SetInstanceID(m_Manager->PathLocalIDToInstanceID("shared", 5));
        writer.AddObject(1, *one);
        writer.AddObject(2, *two);
        ASSERT_TRUE(writer.WriteToFile(m_Folder.File("level")));
        ASSERT_EQ(writer.GetExternals().size(), 1u);
        EXPECT_EQ(writer.GetExternals()[0].pathName, "shared");
    }
    // Capturing starts before the first load, so the zero count at the end also covers the failed
    // loads.
    LogCapture log;
    TestAsset* one = Load("level", 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->m_Value, 10);
    EXPECT_TRUE(one->IsPersistent());
    EXPECT_EQ(FindLoadedObjectByInstanceID(one->GetInstanceID()), one);
    EXPECT_EQ(CountFinished(kDidLoadFromDisk), 1u);
    EXPECT_EQ(m_Manager->LoadObject(one->GetInstanceID()), one); // never produced twice
    // The references are reserved, not loaded.
    EXPECT_EQ(one->m_Ref.GetInstanceID(), m_Manager->PathLocalIDToInstanceID("level", 2));
    EXPECT_EQ(one->m_Strong.GetInstanceID(), m_Manager->PathLocalIDToInstanceID("shared", 5));
    EXPECT_EQ(FindLoadedObjectByInstanceID(one->m_Ref.GetInstanceID()), nullptr);
    TestAsset* shared = static_cast<TestAsset*>(m_Manager->LoadObject(one->m_Strong.GetInstanceID()));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_Value, 50);
    EXPECT_EQ(m_Manager->GetSerializedClassID("level", 2), CLASS_TestAsset);
    EXPECT_EQ(m_Manager->GetSerializedClassID("level", 3), -1);
    EXPECT_TRUE(m_Manager->IsObjectAvailable(one->m_Ref.GetInstanceID()));
    // Asking for local ID 3 reserves an instance ID even though the file holds no such object; a
    // mapping alone does not make an object available.
    EXPECT_FALSE(m_Manager->IsObjectAvailable(m_Manager->PathLocalIDToInstanceID("level", 3)));
    // A file that does not exist and an ID that was never mapped both give null, and neither
    // writes to the log.
    EXPECT_EQ(m_Manager->LoadObject(m_Manager->PathLocalIDToInstanceID("missing", 1)), nullptr);
    EXPECT_EQ(m_Manager->LoadObject(123456), nullptr);
    EXPECT_EQ(log.Count(), 0u);

    // Only objects in memory are collected: local ID 2 has a reserved ID but was never loaded, so
    // it must not appear.
    std::set<SInt32> loaded;
    m_Manager->CollectLoadedObjectIDsOfFile("level", loaded);
    EXPECT_EQ(loaded, std::set<SInt32>{one->GetInstanceID()});
}

TEST_F(PersistentManagerTest, AFileIDBeyondTheExternalsGivesNull)
{
    SerializedFileWriter writer("refs");
    FileIdentifier x, y;
    x.pathName = "x";
    y.pathName = "y";
    // A file ID n above zero names external n - 1: 1 is x, 2 is y, and 3 is one past the end. The
    // reference (3, 1) must therefore read as instance ID 0, while (2, 9) becomes an ID for local
    // ID 9 of y, although no such file is written.
    writer.AddExternal(x);
    writer.AddExternal(y);
    // m_Name "", m_Value 3, m_Data empty, m_Ref (3, 1), m_Strong (2, 9).
    const SInt32 raw[] = {0, 3, 0, 3, 1, 2, 9};
    // The integers stand in the order in which Transfer visits the fields. The zeros for the name
    // and the data array are lengths, so no elements follow them.
    writer.AddObjectData(1, CLASS_TestAsset, raw, sizeof(raw));
    ASSERT_TRUE(writer.WriteToFile(m_Folder.File("refs")));
    TestAsset* asset = Load("refs", 1);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 3);
    EXPECT_EQ(asset->m_Ref.GetInstanceID(), 0);
    EXPECT_EQ(asset->m_Strong.GetInstanceID(), m_Manager->PathLocalIDToInstanceID("y", 9));
}

TEST_F(PersistentManagerTest, NamesAFileGivesAreOpenedOnlyInsideTheDataFolder)
{
    WriteAssets("plain", {1});
    ScratchFolder outside;
    {
        SerializedFileWriter writer("elsewhere");
        writer.AddObject(1, *MakeAsset(99));
        ASSERT_TRUE(writer.WriteToFile(outside.File("elsewhere")));
    }
    // Three forms of name: a climb through the parent folder, a full path, and a name with a
    // folder in it. The full path leads to a file that was just written, so a null result there
    // cannot come from a missing file.
    const std::string escapes[] = {"../" + GetLastPathNameComponent(outside.Path()) + "/elsewhere",
                                   outside.File("elsewhere"), "sub/plain"};
    SerializedFileWriter writer("level");
    TestAsset* holder = MakeAsset(1);
    writer.AddObject(1, *holder);
    // MapObject ties an instance ID to a file name and local ID inside the writer, here -1000,
    // -1002 and -1004. In the same way -2000 stands for the object in "plain" that the holder
    // refers to.
    for (size_t i = 0; i < 3; i++)
        writer.MapObject(-1000 - 2 * int(i), escapes[i], 1);
    writer.MapObject(-2000, "plain", 1);
    holder->m_Ref.SetInstanceID(-2000);
    ASSERT_TRUE(writer.WriteToFile(m_Folder.File("level")));
    // Three more externals with names that leave the folder.
    FileIdentifier bad;
    SerializedFileWriter refs("refs");
    for (const std::string& name : escapes)
    {
        bad.pathName = name;
        refs.AddExternal(bad);
    }
    // m_Ref is (1, 1) and m_Strong is (2, 1), so they point at the first two externals.
    const SInt32 raw[] = {0, 3, 0, 1, 1, 2, 1};
    refs.AddObjectData(1, CLASS_TestAsset, raw, sizeof(raw));
    ASSERT_TRUE(refs.WriteToFile(m_Folder.File("refs")));

    LogCapture log;
    TestAsset* asset = Load("refs", 1);
    ASSERT_NE(asset, nullptr);
    // The asset itself loads and its references get IDs; the name is refused only when a reference
    // is followed. Two references followed give the two log entries counted below.
    EXPECT_EQ(m_Manager->LoadObject(asset->m_Ref.GetInstanceID()), nullptr);
    EXPECT_EQ(m_Manager->LoadObject(asset->m_Strong.GetInstanceID()), nullptr);
    EXPECT_EQ(log.CountContaining("Refusing the file name"), 2u);
    // A plain name opens inside the folder; the engine's own paths open as given.
    TestAsset* level = Load("level", 1);
    ASSERT_NE(level, nullptr);
    TestAsset* plain = static_cast<TestAsset*>(m_Manager->LoadObject(level->m_Ref.GetInstanceID()));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_Value, 10);
    TestAsset* trusted = Load(outside.File("elsewhere"), 1);
    ASSERT_NE(trusted, nullptr);
    EXPECT_EQ(trusted->m_Value, 99);
}

TEST_F(PersistentManagerTest, ThreadLoadedObjectsAreRegisteredAndFinishedOnTheMainThread)
{
    WriteAssets("level", {1, 2, 3});
    float progress = 0;
    ProgressCounter counter;
    // The counter scales what it reports, so a finished batch leaves 0.9 in progress, not 1.
    counter.value = &progress;
    counter.scale = 0.9f;
    std::vector<SInt32> locals, ids;
    // With an empty list and -1, every object of the file is loaded and locals is filled with the
    // local IDs found. The calls that pass a list give its length instead.
    std::thread loader([&] { m_Manager->LoadObjectsThreaded("level", locals, ids, -1, false, &counter); });
    loader.join();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(locals, (std::vector<SInt32>{1, 2, 3}));
    EXPECT_FLOAT_EQ(progress, 0.9f);
    EXPECT_EQ(CountFinished(kDidLoadThreaded, true), 3u);
    // Between the two stages an object counts as available, yet a lookup by instance ID does not
    // find it until it is integrated.
    EXPECT_TRUE(m_Manager->HasThreadedObjectsToIntegrate());
    EXPECT_TRUE(m_Manager->IsObjectAvailable(ids[0]));
    for (SInt32 id : ids)
        EXPECT_EQ(FindLoadedObjectByInstanceID(id), nullptr);

    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
    for (SInt32 id : ids)
    {
        TestAsset* asset = static_cast<TestAsset*>(FindLoadedObjectByInstanceID(id));
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(asset->IsPersistent());
    }
    // Each object ends up with two records of the same mode: one from the loading stage, counted
    // earlier with onLoadThread set, and this one from integration.
    EXPECT_EQ(CountFinished(kDidLoadThreaded), 3u);

    // Loading the same file again skips what is in memory.
    std::vector<SInt32> again;
    m_Manager->LoadObjectsThreaded("level", locals, again, 3, false, nullptr);
    // A skipped object leaves a 0 in its place, so the result still matches locals index by index.
    EXPECT_EQ(again, (std::vector<SInt32>{0, 0, 0}));
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
    std::vector<SInt32> none;
    EXPECT_EQ(m_Manager->LoadObjectsThreaded("missing", locals, none, -1, false, nullptr), 1);
}

TEST_F(PersistentManagerTest, PreallocatedBlocksOfIDs)
{
    WriteAssets("level", {1, 2, 5});
    // Fixing the highest mapped ID makes the block that is reserved next predictable.
    m_Manager->GetRemapper().SetHighestMappedInstanceID(100);
    SerializedObjectIdentifier during;
    // The lookup has to happen inside the hook because the block is mapped only while the batch
    // runs; afterwards ID 104 is no longer mapped.
    g_OnLoadThreadHook = [&](Object&)
    { m_Manager->GetRemapper().SerializedIdentifierForInstanceID(106, during); };
    std::vector<SInt32> locals{1, 5}, ids;
    m_Manager->LoadObjectsThreaded("level", locals, ids, 2, true, nullptr);
    // Within the block the ID follows from the local ID as 102 + 2 x local ID: 1 gives 104 and 5
    // gives 112. Local ID 2 was not requested but still has its place at 106, which is what the
    // hook looks up.
    EXPECT_EQ(ids, (std::vector<SInt32>{104, 112}));
    EXPECT_EQ(during.serializedFileIndex, m_Manager->InsertPathName("level", false));
    EXPECT_EQ(during.localIdentifierInFile, 2);
    EXPECT_EQ(m_Manager->GetRemapper().GetHighestMappedInstanceID(), 112);
    SerializedObjectIdentifier after;
    EXPECT_FALSE(m_Manager->GetRemapper().SerializedIdentifierForInstanceID(104, after));
    m_Manager->IntegrateAllThreadedObjects();
    TestAsset* first = static_cast<TestAsset*>(FindLoadedObjectByInstanceID(104));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Value, 10);
    // The block's mappings are gone by now, so the integrated object has no tie to the file and is
    // not persistent.
    EXPECT_FALSE(first->IsPersistent());
}

TEST_F(PersistentManagerTest, BudgetedIntegrationWhileTheLoadingThreadWaits)
{
    WriteAssets("level", {1, 2, 3, 4, 5, 6, 7, 8});
    std::atomic<bool> done{false};
    std::thread loader(
        [&]
        {
            std::vector<SInt32> locals, ids;
            m_Manager->LoadObjectsThreaded("level", locals, ids, -1, false, nullptr);
            // Keeps the loader here until the main thread has integrated the queue. done is set
            // only afterwards, so the polling loop cannot stop while objects are left.
            m_Manager->WaitForThreadedIntegration();
            done = true;
        });
    std::vector<size_t> perPass;
    while (!done)
    {
        const size_t before = CountFinished(kDidLoadThreaded);
        m_Manager->IntegrateThreadedObjects(0.0);
        // Passes that finish nothing are left out, because the loop may spin before the loader has
        // reached its wait.
        if (CountFinished(kDidLoadThreaded) != before)
            perPass.push_back(CountFinished(kDidLoadThreaded) - before);
        Thread::Sleep(0.001);
    }
    loader.join();
    EXPECT_EQ(CountFinished(kDidLoadThreaded), 8u);
    // A zero budget is used up by the first object: each pass finishes exactly one, in load order.
    EXPECT_EQ(perPass, std::vector<size_t>(8, 1));
    // Records from the loading stage carry the same mode, so without the onLoadThread test the
    // list would hold 16 entries instead of 8.
    std::vector<SInt32> finished, loadOrder;
    for (const FinishRecord& r : FinishRecords())
        if (r.mode == kDidLoadThreaded && !r.onLoadThread)
            finished.push_back(r.instanceID);
    for (SInt32 local = 1; local <= 8; ++local)
        loadOrder.push_back(m_Manager->PathLocalIDToInstanceID("level", local));
    EXPECT_EQ(finished, loadOrder);
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
    // Without a waiting loading thread nothing is integrated.
    std::vector<SInt32> locals{1}, ids;
    FinishRecords().clear();
    // Object 1 must leave memory first; otherwise the load would skip it and queue nothing.
    UnloadObject(m_Manager->PathLocalIDToInstanceID("level", 1));
    m_Manager->LoadObjectsThreaded("level", locals, ids, 1, false, nullptr);
    // Even with budget to spare the object stays queued, since no thread is inside
    // WaitForThreadedIntegration.
    m_Manager->IntegrateThreadedObjects(1.0);
    EXPECT_EQ(CountFinished(kDidLoadThreaded), 0u);
    EXPECT_TRUE(m_Manager->HasThreadedObjectsToIntegrate());
}

TEST_F(PersistentManagerTest, IntegratingEverythingDuringABatchWaitsForItWithoutAnAssert)
{
    WriteAssets("level", {1, 2, 3, 4});
    // The ID is reserved before the loader starts, so the hook only has to compare numbers.
    const SInt32 second = m_Manager->PathLocalIDToInstanceID("level", 2);
    std::atomic<bool> inBatch{false}, mainWaits{false}, release{false};
    g_OnLoadThreadHook = [&](Object& object)
    {
        // Holding the batch at its second object leaves it half done: one object is through its
        // hook, one is in progress and two are still to come.
        if (object.GetInstanceID() != second)
            return;
        inBatch = true;
        while (!release)
            Thread::Sleep(0.001);
    };
    std::vector<SInt32> locals, ids;
    std::thread loader([&] { m_Manager->LoadObjectsThreaded("level", locals, ids, -1, false, nullptr); });
    // Integration must not start before the loader is inside the batch, or there would be nothing
    // to wait for.
    while (!inBatch)
        Thread::Sleep(0.001);
    // The batch goes on only after the main thread has started integrating.
    std::thread releaser(
        [&]
        {
            // Releasing needs a third thread, because the loader is held in the hook and the main
            // thread blocks in the integration call. mainWaits is set just before that call, so
            // the short sleep gives the main thread time to enter it.
            while (!mainWaits)
                Thread::Sleep(0.001);
            Thread::Sleep(0.02);
            release = true;
        });
    LogCapture log;
    mainWaits = true;
    m_Manager->IntegrateAllThreadedObjects();
    // Had the integration returned without waiting, release would most likely still be false here.
    EXPECT_TRUE(release.load()); // it waited for the batch to end
    // Both threads use locals by reference, so they are joined before the test ends, and ids is
    // read only after the loader has finished.
    releaser.join();
    loader.join();
    EXPECT_EQ(log.Count(), 0u);
    ASSERT_EQ(ids.size(), 4u);
    for (SInt32 id : ids)
        EXPECT_NE(FindLoadedObjectByInstanceID(id), nullptr);
    EXPECT_FALSE(m_Manager->HasThreadedObjectsToIntegrate());
    EXPECT_EQ(CountFinished(kDidLoadThreaded), 4u);
}

TEST_F(PersistentManagerTest, ActivatingThreadLoadedObjects)
{
    WriteAssets("level", {1, 2});
    LogCapture log;
    // A marker that is neither null nor ever dereferenced: finding null later proves that the hook
    // ran and LoadObject returned null.
    Object* early = reinterpret_cast<Object*>(1);
    g_OnLoadThreadHook = [&](Object& object)
    {
        // Asks for object 1 while its own FinishLoadingOnLoadThread is still running, so its entry
        // is not complete and cannot be activated.
        if (object.GetInstanceID() == m_Manager->PathLocalIDToInstanceID("level", 1))
            early = m_Manager->LoadObject(object.GetInstanceID());
    };
    std::vector<SInt32> locals, ids;
    m_Manager->LoadObjectsThreaded("level", locals, ids, -1, false, nullptr);
    EXPECT_EQ(early, nullptr);
    EXPECT_EQ(
        log.CountContaining("Internal thread activation error. Activating object that has not been fully "
                            "thread loaded."),
        1u);
    // A completed entry is integrated at once when it is needed.
    Object* second = m_Manager->LoadObject(ids[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FindLoadedObjectByInstanceID(ids[1]), second);
    // Only the requested object is integrated. The one queued ahead of it stays in the queue.
    EXPECT_EQ(CountFinished(kDidLoadThreaded), 1u);
    EXPECT_TRUE(m_Manager->HasThreadedObjectsToIntegrate());
    // Reading a queued ID again gives the queued object without reading it twice.
    EXPECT_NE(m_Manager->ReadObjectThreaded(ids[0]), nullptr);
    // The batch left one loading stage record for each of the two objects; a second read of the
    // first would have made it three.
    EXPECT_EQ(CountFinished(kDidLoadThreaded, true), 2u);
    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_NE(FindLoadedObjectByInstanceID(ids[0]), nullptr);
}

TEST_F(PersistentManagerTest, UnusedStreamsCloseAndReopenOnDemand)
{
    WriteAssets("level", {1, 2});
    ASSERT_NE(Load("level", 1), nullptr);
    EXPECT_TRUE(m_Manager->IsStreamLoaded("level"));
    LogCapture log;
    m_Manager->UnloadUnusedStreams();
    EXPECT_EQ(log.Console(),
              "Unloading 1 Unused Serialized files (Serialized files now loaded: 0 / Dirty serialized "
              "files: 0)\n");
    EXPECT_FALSE(m_Manager->IsStreamLoaded("level"));
    // Object 2 was not loaded before the stream closed, so its data can only come from opening the
    // file again.
    TestAsset* two = Load("level", 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->m_Value, 20);
    EXPECT_TRUE(m_Manager->IsStreamLoaded("level"));
}

TEST_F(PersistentManagerTest, MakingObjectsUnpersistent)
{
    WriteAssets("level", {1, 2});
    TestAsset* one = Load("level", 1);
    const SInt32 oldID = one->GetInstanceID();
    // With 0 the object stays in memory and loses its mapping, while its entry in the file
    // remains. Loading local ID 1 again therefore produces a second object under a new ID.
    m_Manager->MakeObjectUnpersistent(oldID, 0);
    EXPECT_FALSE(one->IsPersistent());
    EXPECT_FALSE(m_Manager->GetRemapper().IsMapped(oldID));
    TestAsset* again = Load("level", 1);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), oldID);

    TestAsset* two = Load("level", 2);
    // With 1 the entry is dropped from the file's object list too, so a later load gives null and
    // the class ID lookup gives -1.
    m_Manager->MakeObjectUnpersistent(two->GetInstanceID(), 1);
    EXPECT_EQ(Load("level", 2), nullptr);
    EXPECT_EQ(m_Manager->GetSerializedClassID("level", 2), -1);
    EXPECT_TRUE(m_Manager->ForgetObjectsOfFile("level"));
    EXPECT_FALSE(m_Manager->ForgetObjectsOfFile("never"));
}

TEST_F(PersistentManagerTest, ForgettingAFileDropsEveryMappingOfItAndNoOther)
{
    WriteAssets("level", {1, 2});
    WriteAssets("other", {1});
    TestAsset* loaded = Load("level", 1);
    ASSERT_NE(loaded, nullptr);
    const SInt32 loadedID = loaded->GetInstanceID();
    // This ID is only reserved, not loaded, so both kinds of mapping are covered when the file is
    // forgotten.
    const SInt32 reservedID = m_Manager->PathLocalIDToInstanceID("level", 2);
    const SInt32 otherID = Load("other", 1)->GetInstanceID();
    const SInt32 highest = m_Manager->GetRemapper().GetHighestMappedInstanceID();

    EXPECT_TRUE(m_Manager->ForgetObjectsOfFile("level"));
    for (SInt32 id : {loadedID, reservedID})
    {
        SerializedObjectIdentifier identifier;
        EXPECT_FALSE(m_Manager->GetRemapper().IsMapped(id)) << id;
        EXPECT_FALSE(m_Manager->GetRemapper().SerializedIdentifierForInstanceID(id, identifier)) << id;
    }
    EXPECT_TRUE(m_Manager->GetRemapper().IsMapped(otherID));
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("other", 1), otherID);
    // The object stays in memory; its file entry now gets a new ID.
    EXPECT_EQ(FindLoadedObjectByInstanceID(loadedID), loaded);
    // Freed IDs are not reused. Here the IDs in use were 2, 4 and 6, so the entry comes back as 8
    // rather than 2.
    EXPECT_EQ(m_Manager->PathLocalIDToInstanceID("level", 1), highest + 2);

    EXPECT_FALSE(m_Manager->ForgetObjectsOfFile("never"));
    // The failed call must not add the unknown name as a side effect.
    EXPECT_EQ(m_Manager->InsertPathName("never", false), -1);
}

TEST_F(PersistentManagerTest, MemoryFilesReplaceTheirSlot)
{
    auto build = [&](SInt32 value, std::vector<UInt8>& storage, std::vector<UInt8*>& blocks)
    {
        SerializedFileWriter writer("BuildPlayer-x");
        writer.AddObject(1, *MakeAsset(value));
        dynamic_array<UInt8> bytes;
        writer.WriteToBuffer(bytes);
        storage.assign(bytes.begin(), bytes.end());
        // The true length is taken before the padding, since the manager needs the size of the
        // file and not that of the block.
        const size_t length = storage.size();
        // Blocks have a fixed size, so the single block is filled up to it. The pointer is taken
        // after the resize, which may move the storage.
        storage.resize(kMemoryFileBlockSize);
        blocks = {storage.data()};
        return length;
    };
    std::vector<UInt8> first, second;
    std::vector<UInt8*> firstBlocks, secondBlocks;
    const size_t firstLength = build(1, first, firstBlocks);
    const size_t secondLength = build(2, second, secondBlocks);
    ASSERT_TRUE(m_Manager->LoadSerializedFile("BuildPlayer-x", firstBlocks.data(), 0, firstLength));
    EXPECT_TRUE(m_Manager->IsMemoryOrCachedFile("BuildPlayer-x"));
    // The file already in the slot is closed when another takes its place.
    ASSERT_TRUE(m_Manager->LoadSerializedFile("BuildPlayer-x", secondBlocks.data(), 0, secondLength));
    TestAsset* asset = Load("BuildPlayer-x", 1);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 2);
    // A memory file is kept here, unlike a file opened from disk: there is no file of that name in
    // the folder to reopen it from. UnloadStream does close it.
    m_Manager->UnloadUnusedStreams();
    EXPECT_TRUE(m_Manager->IsStreamLoaded("BuildPlayer-x"));
    m_Manager->UnloadStream("BuildPlayer-x");
    EXPECT_FALSE(m_Manager->IsStreamLoaded("BuildPlayer-x"));
    EXPECT_FALSE(m_Manager->IsMemoryOrCachedFile("BuildPlayer-x"));
    second[0] = 0xFF; // damaged
    // A failed load leaves the slot empty, so no half-opened stream remains under the name.
    EXPECT_FALSE(m_Manager->LoadSerializedFile("BuildPlayer-x", secondBlocks.data(), 0, secondLength));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("BuildPlayer-x"));
}

TEST_F(PersistentManagerTest, CachedFilesAndTheBuiltinResources)
{
    WriteAssets("cached", {1});
    LogCapture log;
    // The first argument is the name used for later lookups and the second is where the bytes are
    // read from, so the two need not match.
    EXPECT_TRUE(m_Manager->LoadFileCompletelyThreaded("bundle-file", m_Folder.File("cached")));
    EXPECT_TRUE(m_Manager->IsMemoryOrCachedFile("bundle-file"));
    // Loading into a name that is already taken logs a message but still reports success.
    EXPECT_TRUE(m_Manager->LoadFileCompletelyThreaded("bundle-file", m_Folder.File("cached")));
    EXPECT_EQ(log.CountContaining("Tryng to load a stream which is already loaded."), 1u);
    EXPECT_FALSE(m_Manager->LoadFileCompletelyThreaded("other", m_Folder.File("none")));
    EXPECT_EQ(Load("bundle-file", 1)->m_Value, 10);
    m_Manager->UnloadUnusedStreams();
    EXPECT_TRUE(m_Manager->IsStreamLoaded("bundle-file"));

    WriteAssets("builtin", {3});
    m_Manager->AddPathRemap("Library/Vantle Default Resources", m_Folder.File("builtin"));
    // The first remap for a name wins and letter case is ignored, so this second target has no
    // effect.
    m_Manager->AddPathRemap("library/vantle default resources", m_Folder.File("ignored"));
    EXPECT_EQ(m_Manager->RemapToAbsolutePath("library/vantle default resources"), m_Folder.File("builtin"));
    TestAsset* builtin = Load("library/vantle default resources", 3);
    ASSERT_NE(builtin, nullptr);
    // Objects loaded through this path get their hide flags set on loading; the written asset did
    // not set them.
    EXPECT_EQ(builtin->GetHideFlags(), 15);
    m_Manager->AddPathRemap("library/vantle default resources", "");
    EXPECT_EQ(m_Manager->RemapToAbsolutePath("x"), m_Folder.File("x"));
}

TEST_F(PersistentManagerTest, ResourceImagesBesideTheFile)
{
    SerializedFileWriter writer("imaged");
    ImageAsset* full = Object::Produce<ImageAsset>();
    full->m_Samples = {1, 2, 3, 4};
    full->m_After = 7;
    ImageAsset* empty = Object::Produce<ImageAsset>();
    empty->m_After = 8;
    writer.AddObject(1, *full);
    writer.AddObject(2, *empty);
    ASSERT_TRUE(writer.WriteToFile(m_Folder.File("imaged")));
    // Four floats of 4 bytes make 16. The empty asset adds nothing to the image.
    EXPECT_EQ(QueryFileLength(m_Folder.File("imaged.res")), 16u);
    EXPECT_FALSE(IsFileCreated(m_Folder.File("imaged.resS")));

    LogCapture log;
    // LoadAny is needed because Load casts to TestAsset and would give null for this class.
    ImageAsset* one = dynamic_cast<ImageAsset*>(LoadAny("imaged", 1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->m_Samples, full->m_Samples);
    // m_After follows the samples in the stream, so a correct 7 also shows that reading them from
    // the image left the read position intact.
    EXPECT_EQ(one->m_After, 7);
    ImageAsset* two = dynamic_cast<ImageAsset*>(LoadAny("imaged", 2));
    EXPECT_TRUE(two->m_Samples.empty());
    EXPECT_EQ(two->m_After, 8);
    EXPECT_EQ(log.Count(), 0u);

    // Without its image the file reads the arrays as empty and says so.
    remove(m_Folder.File("imaged.res").c_str());
    // The stream is closed so that the reload opens the file anew and finds the image gone.
    m_Manager->UnloadUnusedStreams();
    log.Clear();
    EXPECT_TRUE(m_Manager->ReloadFromDisk(one));
    EXPECT_EQ(log.CountContaining("Mismatched serialization in the builtin class 'ImageAsset'"), 1u);
}

TEST_F(PersistentManagerTest, ReloadingFromDisk)
{
    WriteAssets("level", {1});
    TestAsset* one = Load("level", 1);
    one->m_Value = -5;
    // The reload writes into the existing object, so the pointer stays valid and the changed value
    // goes back to 10.
    EXPECT_TRUE(m_Manager->ReloadFromDisk(one));
    EXPECT_EQ(one->m_Value, 10);
    LogCapture log;
    // An object that was only produced in memory has no file entry, which gives a different
    // message from a file that has disappeared.
    EXPECT_FALSE(m_Manager->ReloadFromDisk(MakeAsset(0)));
    EXPECT_EQ(log.CountContaining("Trying to reload asset from disk that is not stored on disk"), 1u);
    remove(m_Folder.File("level").c_str());
    m_Manager->UnloadUnusedStreams();
    EXPECT_FALSE(m_Manager->ReloadFromDisk(one));
    EXPECT_EQ(log.CountContaining("Trying to reload asset but can't find object on disk"), 1u);
}

TEST_F(PersistentManagerTest, DamagedFilesResolveToNullAndTheEngineCarriesOn)
{
    WriteAssets("level", {1});
    // Mode r+b overwrites bytes in place and keeps the rest of the file. The manager has not
    // opened it yet, so the load below is the first to meet the damage.
    FILE* f = fopen(m_Folder.File("level").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    fseek(f, 40, SEEK_SET);
    const UInt8 junk[8] = {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F};
    fwrite(junk, 1, sizeof(junk), f);
    fclose(f);
    LogCapture log;
    EXPECT_EQ(Load("level", 1), nullptr);
    EXPECT_EQ(log.CountContaining("because it is corrupted."), 1u);
}
} // namespace
