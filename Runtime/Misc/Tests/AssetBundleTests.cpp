/*
 * Tests opening, refusing, querying and unloading asset bundles that come from memory streams,
 * plain downloads and the disk cache. The fixture writes a small serialized file from live
 * objects, destroys them, and lets each test wrap the bytes in a stream, a folder or a cache
 * entry. Script lookups go to a fake owned by the fixture, while held assets and held downloads
 * let a test stop work midway and look at the state. Those two helpers keep static state that
 * outlives a test, so the tests using them clear it at the end. Many tests reuse a file name,
 * which works only if unloading really closed it.
 */
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/Tests/BundleTestSupport.h"
#include "Runtime/Misc/VantleWebStream.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <thread>

namespace
{
// An asset whose read on the loading thread can be held, to catch that thread inside a batch.
class HeldAsset : public TestAsset
{
public:
    // Registration and writeAssets both use this ID, so objects read from the written files are
    // made as HeldAsset again.
    static constexpr int kClassID = 219;
    HeldAsset(MemLabelId label, ObjectCreationMode mode) : TestAsset(label, mode, kClassID) {}
    // The base step runs before the hook, so the hook can tell assets apart by their value.
    void FinishLoadingOnLoadThread(int mode) override
    {
        TestAsset::FinishLoadingOnLoadThread(mode);
        if (OnLoadThread())
            OnLoadThread()(*this);
    }
    // Shared by all held assets. A hook that captures a test's locals has to be emptied before
    // that test returns.
    static std::function<void(HeldAsset&)>& OnLoadThread()
    {
        static std::function<void(HeldAsset&)> hook;
        return hook;
    }
};

Object* ProduceHeldAsset(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(HeldAsset, label)(label, mode);
}

// Registers the producer and size under the ID, with NamedObject as the base class.
void RegisterHeldAsset()
{
    Object::RegisterClassInfo(HeldAsset::kClassID, ClassID(NamedObject), "HeldAsset", sizeof(HeldAsset),
                              &ProduceHeldAsset, false);
}

// The comma expression runs the three push_backs during static initialization, so the
// registrations are listed before any test starts; the constant itself just ends up true.
const bool kRegistered = (ExtraTestClassRegistrations().push_back(&AssetBundle::RegisterClass),
                          ExtraTestClassRegistrations().push_back(&BuildSettings::RegisterClass),
                          ExtraTestClassRegistrations().push_back(&RegisterHeldAsset), true);
// MakeBundleFile casts whatever this ID produces to TestAsset, so the test setup must have that
// type registered under it.
const int kAssetClass = ClassID(TextAsset);

// Packs a class ID into a pointer-sized handle that is never dereferenced; IsObjectOfType in the
// fake turns it back into the number.
ScriptClassHandle TypeOf(int classID)
{
    return reinterpret_cast<ScriptClassHandle>(intptr_t(classID));
}

// Script-side classes are engine class IDs; loaded scripts are a name -> hash table.
class FakeBundleScripting : public AssetBundleScripting
{
public:
    bool IsObjectOfType(Object& object, ScriptClassHandle type) override
    {
        return object.IsDerivedFrom(int(reinterpret_cast<intptr_t>(type)));
    }
    Object* FindComponentOfType(GameObject&, ScriptClassHandle) override { return nullptr; }
    bool GetScriptHash(const std::string& className, const std::string& nameSpace, const std::string&,
                       UInt32& hash) override
    {
        // The key is namespace, dot, class name, as in "Game.Car"; the assembly argument is
        // ignored. False means the script is unknown, which differs from a known script with
        // another hash.
        auto it = scripts.find(nameSpace + "." + className);
        if (it == scripts.end())
            return false;
        hash = it->second;
        return true;
    }
    std::map<std::string, UInt32> scripts;
};

// The defaults describe a valid file: one asset of value 7 and a preload range that covers the one
// table entry. Tests change single fields to break a single thing.
struct BundleLayout
{
    int assetValue = 7;
    // Written out unchecked, so a test can store a range that does not fit the table.
    SInt32 preloadIndex = 0;
    SInt32 preloadSize = 1;
    bool withBundle = true;
    bool withCompanion = false; // a second asset (local ID 3), preloaded with the first
    std::vector<AssetBundle::ScriptInfo> scripts;
    std::vector<std::pair<SInt32, UInt32>> classes;
};

class AssetBundleTest : public BundleTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down before the manager is
        // deleted, so the manager outlives the base teardown.
        BundleTest::SetUp();
        m_Manager = new PathNamePersistentManager(0, 2);
        SetAssetBundleScripting(&m_Scripting);
    }
    void TearDown() override
    {
        // One test puts its own build settings into this slot; clearing it keeps them from
        // reaching the next test.
        SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
        SetAssetBundleScripting(nullptr);
        BundleTest::TearDown();
        delete m_Manager;
    }

    // A serialized file holding the bundle object (local ID 1) and one asset "tex" (local ID 2).
    static std::string MakeBundleFile(const BundleLayout& layout)
    {
        // The objects exist just long enough to be written. They are destroyed before the function
        // returns, so an asset found later must have been read from the bytes.
        AssetBundle* bundle = Object::Produce<AssetBundle>();
        TestAsset* asset =
            static_cast<TestAsset*>(Object::Produce(kAssetClass, 0, kMemBaseObject, kCreateObjectDefault));
        asset->value = layout.assetValue;
        AssetBundle::AssetInfo info;
        info.preloadIndex = layout.preloadIndex;
        info.preloadSize = layout.preloadSize;
        info.asset = PPtr<Object>(asset);
        bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
        // Produced in either case so that the cleanup below needs no branch; it enters the table
        // and the file only when asked for.
        TestAsset* companion =
            static_cast<TestAsset*>(Object::Produce(kAssetClass, 0, kMemBaseObject, kCreateObjectDefault));
        if (layout.withCompanion)
        {
            bundle->m_PreloadTable.push_back(PPtr<Object>(companion));
            // Replaces the size from the layout, so the range covers both the asset and its
            // companion.
            info.preloadSize = 2;
        }
        bundle->m_Container.insert({"tex", info});
        // The main asset shares the container entry's range and reference.
        bundle->m_MainAsset = info;
        bundle->m_ScriptCompatibility = layout.scripts;
        bundle->m_ClassCompatibility = layout.classes;
        SerializedFileWriter writer;
        // Without this object the file holds only the asset at local ID 2, a case in which the
        // loader has to supply a bundle itself.
        if (layout.withBundle)
            writer.AddObject(1, *bundle);
        writer.AddObject(2, *asset);
        if (layout.withCompanion)
            writer.AddObject(3, *companion);
        dynamic_array<UInt8> bytes;
        EXPECT_TRUE(writer.WriteToBuffer(bytes));
        DestroySingleObject(bundle);
        DestroySingleObject(asset);
        DestroySingleObject(companion);
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // Builds a stream over named memory files. The result carries one reference for the caller,
    // who gives it up with Release.
    static VantleWebStream* MakeStream(const std::vector<std::pair<std::string, std::string>>& files)
    {
        MemoryFileStream* storage = new MemoryFileStream();
        for (const auto& file : files)
            storage->AddFile(file.first, file.second.data(), file.second.size());
        VantleWebStream* stream = new VantleWebStream();
        stream->SetStorage(storage);
        stream->Retain();
        return stream;
    }

    // Registered with the bundle code by address in SetUp and withdrawn in TearDown, before the
    // fixture is destroyed.
    FakeBundleScripting m_Scripting;
    PersistentManager* m_Manager = nullptr;
};

// Follows one bundle through opening, lookups and both ways of unloading.
TEST_F(AssetBundleTest, OpensOnceAndFindsAssetsByPathAndType)
{
    VantleWebStream* stream = MakeStream({{"CustomAssetBundle-1", MakeBundleFile(BundleLayout())}});
    AssetBundle* bundle = LoadAssetBundleFromWebStream(stream, "one");
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->TestHideFlag(kDontSave));
    // Asking the same stream again returns the open bundle and is not treated as a name conflict.
    EXPECT_EQ(LoadAssetBundleFromWebStream(stream, "one"), bundle);
    EXPECT_EQ(CountLogged("already loaded"), 0u);

    // The entry was stored as "tex", so this lookup passes only if case is ignored.
    TestAsset* asset = static_cast<TestAsset*>(bundle->LoadAsset("TeX", TypeOf(kAssetClass)));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->value, 7);
    // The path exists but the asset is no GameObject, so the type filter gives null, just as an
    // unknown path does.
    EXPECT_EQ(bundle->LoadAsset("tex", TypeOf(ClassID(GameObject))), nullptr);
    EXPECT_EQ(bundle->LoadAsset("nothing", TypeOf(kAssetClass)), nullptr);
    EXPECT_TRUE(bundle->Contains("TEX"));
    // The filter accepts base classes: a TextAsset passes as a NamedObject. The count of 1 also
    // shows that the bundle object itself is not listed.
    EXPECT_EQ(bundle->LoadAllAssets(TypeOf(ClassID(NamedObject))).size(), 1u);
    EXPECT_EQ(bundle->GetMainAsset(), asset);

    // Unloading without the objects leaves the asset as a run-time object; loading again reads a new copy.
    const int assetID = asset->GetInstanceID();
    // With false the bundle and its file go while loaded assets stay.
    UnloadAssetBundle(*bundle, false);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-1"));
    ASSERT_NE(FindLoadedObjectByInstanceID(assetID), nullptr);
    EXPECT_EQ(asset->value, 7);
    stream->Release();

    stream = MakeStream({{"CustomAssetBundle-1", MakeBundleFile(BundleLayout())}});
    bundle = LoadAssetBundleFromWebStream(stream, "one");
    ASSERT_NE(bundle, nullptr);
    Object* copy = bundle->LoadAsset("tex", TypeOf(kAssetClass));
    ASSERT_NE(copy, nullptr);
    // The old asset is still alive, so its address cannot have been reused and the comparison is
    // meaningful.
    EXPECT_NE(copy, asset);
    // The ID is taken beforehand because the pointer dangles once the bundle is unloaded with its
    // objects.
    const int copyID = copy->GetInstanceID();
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(FindLoadedObjectByInstanceID(copyID), nullptr);
    stream->Release();
}

// Covers three refusals: a file name the loader does not accept, a null stream, and files that are
// already open.
TEST_F(AssetBundleTest, RefusedBundlesOpenNothing)
{
    const std::string file = MakeBundleFile(BundleLayout());
    // The bytes are a valid bundle, so the refusal can only come from the name.
    VantleWebStream* named = MakeStream({{"Level1", file}});
    EXPECT_EQ(LoadAssetBundleFromWebStream(named, "named"), nullptr);
    EXPECT_EQ(CountLogged("The vantle3d file is not a valid asset bundle."), 1u);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("Level1"));
    named->Release();

    EXPECT_EQ(LoadAssetBundleFromWebStream(nullptr, "none"), nullptr);
    EXPECT_EQ(CountLogged("Failed to load asset bundle"), 1u);

    // A second bundle with the same file names is refused and the open one is untouched.
    VantleWebStream* first = MakeStream({{"BuildPlayer-a", file}});
    // A separate stream with the same file name: reusing the first stream would simply return its
    // open bundle.
    VantleWebStream* second = MakeStream({{"BuildPlayer-a", file}});
    AssetBundle* bundle = LoadAssetBundleFromWebStream(first, "first");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(LoadAssetBundleFromWebStream(second, "second"), nullptr);
    EXPECT_EQ(
        CountLogged("The asset bundle 'second' can't be loaded because another asset bundle with the same "
                    "files are already loaded"),
        1u);
    // Loading from the first bundle shows that refusing the second did not close the shared name.
    EXPECT_NE(bundle->LoadAsset("tex", TypeOf(kAssetClass)), nullptr);
    UnloadAssetBundle(*bundle, true);
    first->Release();
    second->Release();
}

// A bundle of two files fails on the second, after the first could already have been opened.
TEST_F(AssetBundleTest, AFailedOpenClosesTheFilesItOpened)
{
    const std::string file = MakeBundleFile(BundleLayout());
    VantleWebStream* broken =
        MakeStream({{"CustomAssetBundle-x", file}, {"CustomAssetBundle-x.2", "not a file"}});
    EXPECT_EQ(LoadAssetBundleFromWebStream(broken, "broken"), nullptr);
    EXPECT_EQ(CountLogged(
                  "The asset bundle 'broken' can't be loaded because it was not built with the right version "
                  "or build target."),
              1u);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-x"));
    broken->Release();

    // The same name is used again; had the failed attempt left it open, this would be refused as a
    // conflict.
    VantleWebStream* good = MakeStream({{"CustomAssetBundle-x", file}});
    AssetBundle* bundle = LoadAssetBundleFromWebStream(good, "good");
    ASSERT_NE(bundle, nullptr);
    UnloadAssetBundle(*bundle, true);
    good->Release();
}

// Checks script and class hashes in a single load. Both mismatches are expected in the log, so the
// first one found must not cut the other check short.
TEST_F(AssetBundleTest, MismatchingClassesAndScriptsUnloadTheBundle)
{
    BuildSettings* settings = Object::Produce<BuildSettings>();
    // The player's side of the class comparison: the asset class has 0xabc here and 0xdef in the
    // bundle.
    settings->runtimeClassHashes = {{1, 0}, {kAssetClass, 0xabc}};
    SetManagerInContext(ManagerContext::kBuildSettings, settings);
    BundleLayout layout;
    // Class 1 has hash 0 and class 4 no entry: both pass whatever the bundle says.
    layout.classes = {{1, 5}, {4, 6}, {kAssetClass, 0xdef}};
    AssetBundle::ScriptInfo known;
    known.className = "Car";
    known.nameSpace = "Game";
    known.hash = 0x1234;
    // Copies the hash but has a name the fake does not know, so its lookup fails and the script is
    // passed over. It stands first in the list, so the check has to carry on to Car.
    AssetBundle::ScriptInfo unknown = known;
    unknown.className = "Missing";
    layout.scripts = {unknown, known};
    // The bundle stores 0x1234 for this script; the message prints both values as eight hex
    // digits.
    m_Scripting.scripts["Game.Car"] = 0x9999;

    VantleWebStream* stream = MakeStream({{"CustomAssetBundle-s", MakeBundleFile(layout)}});
    EXPECT_EQ(LoadAssetBundleFromWebStream(stream, "scripts"), nullptr);
    EXPECT_EQ(CountLogged(
                  "AssetBundle loading failed because the Game.Car script serialization hash does not match. "
                  "Supported: 00009999, loading: 00001234"),
              1u);
    EXPECT_EQ(CountLogged("The asset bundle 'scripts' couldn't be loaded because it references scripts"), 1u);
    EXPECT_EQ(CountLogged(
                  "AssetBundle loading failed because the TextAsset class serialization hash does not match. "
                  "Supported: 00000abc, loading: 00000def"),
              1u);
    EXPECT_EQ(
        CountLogged("The asset bundle 'scripts' couldn't be loaded because it contains run-time classes of "
                    "incompatible version."),
        1u);
    // Exactly one line, so neither class 1 nor class 4 was reported.
    EXPECT_EQ(CountLogged("class serialization hash"), 1u);
    EXPECT_EQ(CountLogged("Missing"), 0u);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-s"));
    stream->Release();
}

// The table has one entry, so a valid range has to lie within 0 to 1. A bad range is logged, yet
// the asset itself still loads.
TEST_F(AssetBundleTest, PreloadRangesOutsideTheTableAreRefused)
{
    struct Case
    {
        SInt32 index, size;
        bool valid;
    };
    // {0, 1} covers the entry and {1, 0} is an empty range at the end; both pass. {0, 2} ends past
    // the table. {INT32_MAX, 1} is there because index plus size overflows 32 bits, so a check
    // that adds them first could accept it.
    const Case cases[] = {{0, 1, true}, {0, 2, false},  {-1, 1, false},
                          {1, 0, true}, {0, -1, false}, {INT32_MAX, 1, false}};
    for (const Case& c : cases)
    {
        BundleLayout layout;
        layout.preloadIndex = c.index;
        layout.preloadSize = c.size;
        VantleWebStream* stream = MakeStream({{"CustomAssetBundle-r", MakeBundleFile(layout)}});
        AssetBundle* bundle = LoadAssetBundleFromWebStream(stream, "ranges");
        ASSERT_NE(bundle, nullptr);
        // Cleared after opening, so the count belongs to this case's LoadAsset alone.
        LoggedLines().clear();
        EXPECT_NE(bundle->LoadAsset("tex", TypeOf(kAssetClass)), nullptr);
        EXPECT_EQ(CountLogged("outside its preload table"), c.valid ? 0u : 1u) << c.index << " " << c.size;
        // Each pass opens the same file name, so the bundle has to be unloaded before the next
        // one.
        UnloadAssetBundle(*bundle, true);
        stream->Release();
    }
}

// Downloads from a local folder into the cache, removes the folder, then loads the same address
// and version again.
TEST_F(AssetBundleTest, CachedDownloadFillsTheCacheThenServesFromIt)
{
    const std::string folder = Scratch("remote");
    CreateDirectoryRecursive(folder);
    WriteText(AppendPathName(folder, "CustomAssetBundle-c"), MakeBundleFile(BundleLayout()));
    // The query part stands for a credential; the end of the test checks that it was not printed.
    const std::string url = "file://" + folder + "?token=secret";
    // The index has to be complete before a download asks whether the version is cached.
    GetCachingManager().GetCurrentCache().WaitForScan();

    // Console output goes to a temporary file so that it can be searched afterwards.
    FILE* console = tmpfile();
    SetConsoleStream(console);
    WWWCached* download = new WWWCached(url.c_str(), 4);
    download->Retain();
    download->BlockUntilDone();
    EXPECT_EQ(download->GetError(), nullptr);
    EXPECT_FLOAT_EQ(download->GetProgress(), 1.0f);
    // The bytes are not offered for a cached download: the call gives null and logs a message
    // pointing to the bundle property.
    EXPECT_EQ(download->GetData(), nullptr);
    EXPECT_EQ(CountLogged("WWWCached data can only be accessed using the assetBundle property!"), 1u);
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*download);
    ASSERT_NE(bundle, nullptr);
    ASSERT_NE(bundle->GetCachedFiles(), nullptr);
    // The bundle remembers its cache entry, including the version passed to the constructor.
    EXPECT_EQ(bundle->GetCachedFiles()->version, 4);
    EXPECT_NE(bundle->LoadAsset("tex", TypeOf(kAssetClass)), nullptr);
    EXPECT_TRUE(GetCachingManager().IsVersionCached(url, 4));

    // Unloading a cached bundle closes its files, so it loads again from the cache alone.
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-c"));
    download->Release();
    // With the source gone, a success below can only come from the cache.
    DeleteFileOrDirectory(folder);

    WWWCached* again = new WWWCached(url.c_str(), 4);
    again->Retain();
    // Checked straight after construction, without any waiting: a cache hit is complete at once
    // here.
    ASSERT_TRUE(again->IsDone());
    EXPECT_DOUBLE_EQ(again->GetETA(), 0.0);
    bundle = ExtractAssetBundleFromDownload(*again);
    ASSERT_NE(bundle, nullptr);
    UnloadAssetBundle(*bundle, true);
    again->Release();

    // The stream is detached before the file is closed, so later output does not go to a closed
    // file.
    SetConsoleStream(nullptr);
    fflush(console);
    rewind(console);
    std::string printed(1 << 16, '\0');
    // The buffer holds 65536 characters and is cut down to the number actually read.
    printed.resize(fread(&printed[0], 1, printed.size(), console));
    fclose(console);
    EXPECT_EQ(printed.find("secret"), std::string::npos) << printed;
    // Some output must exist, or not finding the secret above would prove nothing.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n') > 0, true);
    // The line break right after the folder shows that the address was printed with its query cut
    // off.
    EXPECT_NE(printed.find("starting www download: file://" + folder + "\n"), std::string::npos) << printed;
}

// First cancels a download whose bundle came from the cache, then requests it while its file name
// is taken by another bundle.
TEST_F(AssetBundleTest, CachedDownloadCancelAndNameConflict)
{
    const std::string url = "http://h/cached.bundle";
    const int64_t now = GetCacheTimeNow();
    // Dated 100 days back, against 10 seconds for the other entry, so it starts as the oldest.
    const std::string folder = MakeCachedBundle(url, 1, now - 100 * 24 * 3600,
                                                {{"CustomAssetBundle-k", MakeBundleFile(BundleLayout())}});
    MakeCachedBundle("http://h/newer.bundle", 0, now - 10, {{"f", "x"}});
    Cache& cache = GetCachingManager().GetCurrentCache();
    cache.WaitForScan();
    // Entries are ordered by last use with the oldest in front; this fixes the starting point for
    // the move checked below.
    ASSERT_EQ(cache.GetEntries().front().path, folder);

    // Cancelling unloads the bundle the cache load produced.
    WWWCached* cancelled = new WWWCached(url.c_str(), 1);
    cancelled->Retain();
    // The file is already open after construction, without a poll in between.
    EXPECT_TRUE(m_Manager->IsStreamLoaded("CustomAssetBundle-k"));
    // The load marked the bundle as used: its "__info" and its index entry carry the new time.
    int64_t used = 0;
    EXPECT_TRUE(ReadBundleInfoFile(folder, &used, nullptr));
    EXPECT_GE(used, now);
    // Using the entry moved it from the front to the back, behind the one that was 10 seconds old.
    EXPECT_EQ(cache.GetEntries().back().path, folder);
    cancelled->Cancel();
    EXPECT_TRUE(cancelled->IsDone());
    // Nobody had taken the bundle, so cancelling has to close its file.
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-k"));
    cancelled->Release();

    // A file of the same name already open: the conflict text, and no download.
    VantleWebStream* stream = MakeStream({{"CustomAssetBundle-k", MakeBundleFile(BundleLayout())}});
    AssetBundle* open = LoadAssetBundleFromWebStream(stream, "open");
    ASSERT_NE(open, nullptr);
    WWWCached* conflicting = new WWWCached(url.c_str(), 1);
    conflicting->Retain();
    conflicting->BlockUntilDone();
    ASSERT_NE(conflicting->GetError(), nullptr);
    EXPECT_STREQ(conflicting->GetError(),
                 "Cannot load cached AssetBundle. A file of the same name is already loaded "
                 "from another AssetBundle.");
    EXPECT_FALSE(conflicting->HasData());
    EXPECT_EQ(ExtractAssetBundleFromDownload(*conflicting), nullptr);
    conflicting->Release();
    // The bundle that was open first keeps working after the conflict.
    EXPECT_NE(open->LoadAsset("tex", TypeOf(kAssetClass)), nullptr);
    UnloadAssetBundle(*open, true);
    stream->Release();
}

// Stands for a level load: its main-thread part (the level switch) waits on the loading thread.
class WaitingOperation : public PreloadManagerOperation
{
public:
    // Runs on the loading thread and only raises a flag, so the test can tell that the operation
    // has reached its wait for the main thread.
    void Perform() override { performed = true; }
    bool HasIntegrateMainThread() override { return true; }
    void IntegrateMainThread() override
    {
        integrated = true;
        // Completion is set on integration, not in Perform, so the operation counts as unfinished
        // for as long as it waits.
        m_Done = true;
    }
    // Atomic because the loading thread sets it while the test thread polls it.
    std::atomic<bool> performed{false};
    bool integrated = false;
};

// Runs the same cached bundle twice, once polled over frames and once through a blocking call
// while another operation waits to be integrated.
TEST_F(AssetBundleTest, CacheLoadsRunOnTheLoadingThreadAndWaitsStepOnlyThemselves)
{
    const std::string url = "http://h/threaded.bundle";
    MakeCachedBundle(url, 0, GetCacheTimeNow(), {{"CustomAssetBundle-t", MakeBundleFile(BundleLayout())}});
    GetCachingManager().GetCurrentCache().WaitForScan();
    PreloadManager& preload = GetPreloadManager();

    // Frame by frame: the loading thread performs the load, the poll integrates it.
    WWWCached* polled = new WWWCached(url.c_str(), 0);
    polled->Retain();
    bool done = false;
    // At most 500 frames with 0.01 seconds of sleep each, so a stuck load fails after about five
    // seconds instead of hanging.
    for (int frame = 0; frame < 500 && !done; frame++)
    {
        preload.UpdatePreloading();
        done = polled->IsDone();
        if (!done)
            Thread::Sleep(0.01);
    }
    ASSERT_TRUE(done);
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*polled);
    ASSERT_NE(bundle, nullptr);
    UnloadAssetBundle(*bundle, true);
    polled->Release();

    // A level switch waiting on the loading thread is not integrated by a blocking wait.
    WaitingOperation* level = new WaitingOperation();
    preload.AddToQueue(level);
    // One step is enough to start the operation. The loop after it only sleeps, because another
    // update could integrate the level before the test looks.
    preload.UpdatePreloadingSingleStep();
    for (int i = 0; i < 500 && !level->performed; i++)
        Thread::Sleep(0.01);
    ASSERT_TRUE(level->performed);
    WWWCached* blocked = new WWWCached(url.c_str(), 0);
    blocked->Retain();
    // Extraction blocks until the bundle is ready, with the level still waiting.
    bundle = ExtractAssetBundleFromDownload(*blocked);
    ASSERT_NE(bundle, nullptr);
    // The blocking call advanced its own load and left the level alone.
    EXPECT_FALSE(level->integrated);
    blocked->Cancel(); // the bundle was handed out: cancelling leaves it
    EXPECT_NE(FindLoadedObjectByInstanceID(bundle->GetInstanceID()), nullptr);
    blocked->Release();

    // An ordinary update does integrate the waiting level, so it was postponed and not lost.
    preload.UpdatePreloading();
    EXPECT_TRUE(level->integrated);
    UnloadAssetBundle(*bundle, true);
    level->Release();
    DeletePreloadManager();
}

// A level load and cached downloads at once. The poll of a download the loading thread loaded finds it
// integrated before that thread went on (it waits for the download's main-thread part), so the poll
// neither waits for the level's batch nor integrates the level's objects; a blocking wait that loads
// the bundle itself waits for the batch in progress (it needs the file lock) and integrates only the
// bundle.
TEST_F(AssetBundleTest, CachedDownloadsDuringALevelLoadLeaveTheLevelItsOwnIntegration)
{
    // Writes one held asset per value with local IDs counting from 1, so {1, 2, 3} gives value 2
    // the local ID 2.
    auto writeAssets = [&](const std::string& path, std::initializer_list<int> values)
    {
        SerializedFileWriter writer;
        std::vector<Object*> made;
        SInt32 localID = 1;
        for (int value : values)
        {
            TestAsset* asset = static_cast<TestAsset*>(
                Object::Produce(HeldAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            asset->value = value;
            writer.AddObject(localID++, *asset);
            made.push_back(asset);
        }
        // The writer was given references to the objects, so they are destroyed only after the
        // file is written.
        ASSERT_TRUE(writer.WriteToFile(path));
        for (Object* object : made)
            DestroySingleObject(object);
    };
    const std::string polledURL = "http://h/polled.bundle", blockedURL = "http://h/blocked.bundle";
    MakeCachedBundle(polledURL, 0, GetCacheTimeNow(),
                     {{"CustomAssetBundle-p", MakeBundleFile(BundleLayout())}});
    MakeCachedBundle(blockedURL, 0, GetCacheTimeNow(),
                     {{"CustomAssetBundle-b", MakeBundleFile(BundleLayout())}});
    GetCachingManager().GetCurrentCache().WaitForScan();
    const std::string shared1 = Scratch("sharedassets1.assets"), shared2 = Scratch("sharedassets2.assets");
    // Value 2 sits in the middle, so the batch is caught with one asset read and one still to
    // come. The level files hold just value 9, which the hook ignores.
    writeAssets(shared1, {1, 2, 3});
    writeAssets(Scratch("level1"), {9});
    writeAssets(shared2, {1, 2, 3});
    writeAssets(Scratch("level2"), {9});

    // The loading thread is held at the asset of value 2 until released (or five seconds pass).
    std::atomic<int> held{0};
    std::atomic<bool> holding{false}, release{false};
    // Captures locals by reference, so it has to be removed before the test ends.
    HeldAsset::OnLoadThread() = [&](HeldAsset& asset)
    {
        if (asset.value != 2)
            return;
        holding = true;
        held++;
        // 5000 sleeps of a millisecond bound the hold to roughly five seconds, so a failed test
        // cannot block the loading thread for good.
        for (int i = 0; i < 5000 && !release; i++)
            Thread::Sleep(0.001);
        holding = false;
    };
    PreloadManager& preload = GetPreloadManager();
    // Runs frames until the condition holds or 5000 have passed. The condition is asked once more
    // at the end, so the result is false on a timeout.
    auto stepUntil = [&](const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < 5000 && !condition(); frame++)
        {
            preload.UpdatePreloading();
            Thread::Sleep(0.001);
        }
        return condition();
    };
    // Looks the object up without loading it, since a call that loaded on demand would make the
    // answer true by itself.
    auto integrated = [&](const std::string& path, SInt32 localID)
    { return FindLoadedObjectByInstanceID(m_Manager->PathLocalIDToInstanceID(path, localID)) != nullptr; };
    const std::string assertText = "Integrating all thread-loaded objects";

    // The download is queued first, the level second; frames go on until the level's batch is held.
    WWWCached* polled = new WWWCached(polledURL.c_str(), 0);
    polled->Retain();
    // Queued behind the download, so the loading thread finishes the download before it gets to
    // this batch.
    PreloadLevelOperation* level1 =
        preload.LoadLevel(Scratch("level1"), shared1, 1, kLoadLevelAdditive, false);
    ASSERT_TRUE(stepUntil([&] { return held == 1; }));
    // Both values are sampled before the release; afterwards they could not show that the poll
    // returned during the hold.
    const bool polledDone = polled->IsDone();
    const bool batchStillHeld = holding.load();
    release = true;
    EXPECT_TRUE(polledDone);
    EXPECT_TRUE(batchStillHeld); // the poll did not wait for the batch
    // No update has run since the batch was held, so the level's objects must still be unknown to
    // the main thread.
    EXPECT_FALSE(integrated(shared1, 1));
    ASSERT_TRUE(stepUntil([&] { return level1->IsDone(); }));
    for (SInt32 localID : {1, 2, 3})
        EXPECT_TRUE(integrated(shared1, localID));
    AssetBundle* polledBundle = ExtractAssetBundleFromDownload(*polled);
    ASSERT_NE(polledBundle, nullptr);

    // The level is queued first, the download second: waiting for it loads the bundle here.
    release = false;
    PreloadLevelOperation* level2 =
        preload.LoadLevel(Scratch("level2"), shared2, 2, kLoadLevelAdditive, false);
    // The counter is not reset, so the second hold is seen as 2.
    ASSERT_TRUE(stepUntil([&] { return held == 2; }));
    WWWCached* blocked = new WWWCached(blockedURL.c_str(), 0);
    blocked->Retain();
    // This thread is about to block in the extraction and could not lift the hold itself, so a
    // helper does it after 20 milliseconds.
    std::thread releaser(
        [&]
        {
            Thread::Sleep(0.02);
            release = true;
        });
    AssetBundle* blockedBundle = ExtractAssetBundleFromDownload(*blocked);
    // Joined before the assertion: a failing ASSERT returns at once, and destroying a thread that
    // is still joinable ends the program.
    releaser.join();
    ASSERT_NE(blockedBundle, nullptr);
    EXPECT_NE(FindLoadedObjectByInstanceID(blockedBundle->GetInstanceID()), nullptr);
    // The wait let the batch go on but must not have integrated what it read.
    EXPECT_FALSE(integrated(shared2, 1));
    EXPECT_FALSE(level2->IsDone());
    ASSERT_TRUE(stepUntil([&] { return level2->IsDone(); }));
    for (SInt32 localID : {1, 2, 3})
        EXPECT_TRUE(integrated(shared2, localID));
    EXPECT_EQ(CountLogged(assertText), 0u);

    // Removed while the captured locals still exist, since held assets could otherwise call into a
    // finished test.
    HeldAsset::OnLoadThread() = nullptr;
    UnloadAssetBundle(*polledBundle, true);
    UnloadAssetBundle(*blockedBundle, true);
    polled->Release();
    blocked->Release();
    level1->Release();
    level2->Release();
    DeletePreloadManager();
}

// The file holds an asset but no bundle object, so the loader has to make an empty bundle, first
// for a plain download and then for a cached one.
TEST_F(AssetBundleTest, AFileWithoutABundleObjectGivesAnEmptyBundle)
{
    BundleLayout layout;
    layout.withBundle = false;
    const std::string file = MakeBundleFile(layout);

    // From a plain download of a local file.
    const std::string path = Scratch("CustomAssetBundle-e");
    WriteText(path, file);
    WWW* download = WWW::Create(("file://" + path).c_str(), nullptr, 0, WWWHeaders(), 1, false, 0);
    download->Retain();
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*download);
    ASSERT_NE(bundle, nullptr);
    // A negative ID marks the bundle as made at run time and not read from the file.
    EXPECT_LT(bundle->GetInstanceID(), 0);
    EXPECT_TRUE(bundle->m_Container.empty());
    // A second extraction gives the same bundle, not a new one.
    EXPECT_EQ(ExtractAssetBundleFromDownload(*download), bundle);
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-e"));
    download->Release();

    // From the cache: made on the loading side, given its ID on integration.
    const std::string url = "http://h/empty.bundle";
    MakeCachedBundle(url, 0, GetCacheTimeNow(), {{"CustomAssetBundle-e", file}});
    GetCachingManager().GetCurrentCache().WaitForScan();
    WWWCached* cached = new WWWCached(url.c_str(), 0);
    cached->Retain();
    bundle = ExtractAssetBundleFromDownload(*cached);
    ASSERT_NE(bundle, nullptr);
    ASSERT_NE(bundle->GetCachedFiles(), nullptr);
    // The cached bundle lists the files it opened, even though it was not stored in any of them.
    EXPECT_EQ(bundle->GetCachedFiles()->paths, std::vector<std::string>{"CustomAssetBundle-e"});
    UnloadAssetBundle(*bundle, true);
    // The name was used by the plain download too, so both ways of unloading are seen to close it.
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-e"));
    cached->Release();
}

// A bundle shipped as one file under its own name ("manufacturers-Low-1"), downloaded before the cache is
// ready, without writing the cache: the download gives the bundle (it was refused as no asset bundle).
TEST_F(AssetBundleTest, AShippedBundleFileDownloadedWithoutTheCacheGivesItsBundle)
{
    BundleLayout layout;
    layout.withBundle = false;
    const std::string path = Scratch("manufacturers-Low-1");
    WriteText(path, MakeBundleFile(layout));
    WWW* download = WWW::Create(("file://" + path).c_str(), nullptr, 0, WWWHeaders(), 1, false, 0);
    download->Retain();
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*download);
    ASSERT_NE(bundle, nullptr);
    // The file's own name lacks the accepted prefix, so it is opened under that name with
    // "CustomAssetBundle-" put in front.
    EXPECT_TRUE(m_Manager->IsStreamLoaded("CustomAssetBundle-manufacturers-Low-1"));
    UnloadAssetBundle(*bundle, true);
    download->Release();
}

// The script check also applies to a bundle from the cache, and the error names the address
// because there is no stream name to quote.
TEST_F(AssetBundleTest, CachedBundleWithMismatchingScriptsFailsWithTheURL)
{
    BundleLayout layout;
    AssetBundle::ScriptInfo script;
    script.className = "Car";
    script.hash = 1;
    layout.scripts = {script};
    // No namespace was set on the script, so the fake's key starts with the dot. Hash 2 against
    // the bundle's 1 makes the mismatch.
    m_Scripting.scripts[".Car"] = 2;
    const std::string url = "http://h/scripts.bundle";
    MakeCachedBundle(url, 0, GetCacheTimeNow(), {{"CustomAssetBundle-m", MakeBundleFile(layout)}});
    GetCachingManager().GetCurrentCache().WaitForScan();

    WWWCached* cached = new WWWCached(url.c_str(), 0);
    cached->Retain();
    // The two polls are not interchangeable: the first still answers no, and the failure is in
    // place by the second. IsDone therefore moves the download on and is more than a query.
    EXPECT_FALSE(cached->IsDone());
    EXPECT_TRUE(cached->IsDone());
    ASSERT_NE(cached->GetError(), nullptr);
    EXPECT_EQ(std::string(cached->GetError()),
              "The asset bundle 'http://h/scripts.bundle' couldn't be loaded because it references scripts "
              "that are not "
              "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.");
    EXPECT_EQ(CountLogged("Car script serialization hash does not match"), 1u);
    // The refused bundle's files are closed again.
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-m"));
    EXPECT_EQ(ExtractAssetBundleFromDownload(*cached), nullptr);
    cached->Release();
}

// Names that lead out of a folder are refused, whether they come from a stream or from a cache
// entry's own list.
TEST_F(AssetBundleTest, FileNamesFromOutsideMustBePlain)
{
    const std::string file = MakeBundleFile(BundleLayout());
    // The first name is fine on its own; the second makes the whole stream refused, so the first
    // must not be left open.
    VantleWebStream* stream = MakeStream({{"CustomAssetBundle-p", file}, {"../mainData", file}});
    EXPECT_EQ(LoadAssetBundleFromWebStream(stream, "paths"), nullptr);
    EXPECT_EQ(CountLogged("The vantle3d file is not a valid asset bundle."), 1u);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-p"));
    stream->Release();

    // A cache entry whose "__info" names a file outside its folder opens nothing.
    const std::string url = "http://h/escape.bundle";
    const std::string folder = MakeCachedBundle(url, 0, GetCacheTimeNow(), {{"CustomAssetBundle-p", file}});
    WriteText(Scratch("outside"), file);
    // Replaces the entry's list with one that counts two names, the second climbing five folders
    // up.
    WriteText(AppendPathName(folder, "__info"),
              FormatString("-1\n%lld\n2\nCustomAssetBundle-p\n../../../../../outside\n",
                           (long long)GetCacheTimeNow()));
    GetCachingManager().GetCurrentCache().WaitForScan();
    // The entry is indexed as cached, so the download tries it first and meets the bad name.
    WWWCached* cached = new WWWCached(url.c_str(), 0);
    cached->Retain();
    cached->BlockUntilDone();
    EXPECT_NE(cached->GetError(), nullptr); // the plain download that follows has no route to http
    // At least once, since the refusal may be logged more than once along the way.
    EXPECT_GE(CountLogged("Refusing the file name '../../../../../outside'"), 1u);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-p"));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("../../../../../outside"));
    cached->Release();
}

// Makes the cache write fail partway and expects the download to succeed from memory.
TEST_F(AssetBundleTest, CachedDownloadFallsBackToMemoryWhenTheCacheCannotBeWritten)
{
    const std::string folder = Scratch("remote");
    CreateDirectoryRecursive(folder);
    WriteText(AppendPathName(folder, "CustomAssetBundle-f"),
              MakeBundleFile(BundleLayout()) + std::string(64 * 1024, '\0'));
    const std::string url = "file://" + folder;
    GetCachingManager().GetCurrentCache().WaitForScan();

    WWWCached* download = nullptr;
    {
        // The limit covers just the download and is lifted at the end of the block. The remote
        // file is written before it, as it would fail too.
        ScopedFileSizeLimit limit(16 * 1024);
        download = new WWWCached(url.c_str(), 0);
        download->Retain();
        download->BlockUntilDone();
    }
    EXPECT_EQ(download->GetError(), nullptr);
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*download);
    ASSERT_NE(bundle, nullptr);
    // No cache record on the bundle means it did not come from a cache entry.
    EXPECT_EQ(bundle->GetCachedFiles(), nullptr); // from memory
    EXPECT_NE(bundle->LoadAsset("tex", TypeOf(kAssetClass)), nullptr);
    EXPECT_FALSE(GetCachingManager().IsVersionCached(url, 0));
    std::set<std::string> temp;
    // The abandoned write must leave nothing behind in the temporary folder.
    ListFolderContents(TempFolder(), temp);
    EXPECT_TRUE(temp.empty());
    UnloadAssetBundle(*bundle, true);
    download->Release();
}

// A platform download that stays in flight until the test finishes it, as a slow network keeps one.
class HeldDownload : public WWW
{
public:
    const UInt8* GetData() override { return nullptr; }
    const UInt8* GetPartialData() override { return nullptr; }
    size_t GetSize() override { return 0; }
    size_t GetPartialSize() override { return 0; }
    double GetETA() override { return 0.0; }
    void Cancel() override {}
    // The flag alone decides completion, progress and whether there is data; the test sets it by
    // hand.
    bool IsDone() override { return finished; }
    float GetProgress() override { return finished ? 1.0f : 0.0f; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return ""; }
    bool HasData() override { return finished; }

    bool finished = false;
    // Lists the downloads made so far, which lets a test count them and finish a chosen one.
    static std::vector<HeldDownload*>& Made()
    {
        static std::vector<HeldDownload*> made;
        return made;
    }
    // Matches the create function that SetWWWCreateFunction takes. The reference taken here
    // belongs to the list and is dropped by the test's last loop.
    static WWW* Create(const char*, const void*, int, const WWWHeaders&, int, bool, int)
    {
        HeldDownload* download = new HeldDownload();
        download->Retain();
        Made().push_back(download);
        return download;
    }
};

// Two downloads of one address start before either has a cache entry. One platform download has to
// serve both.
TEST_F(AssetBundleTest, DownloadsOfOneBundleAtOnceShareTheCacheEntryAndItsLoad)
{
    const std::string url = "http://h/shared.bundle";
    GetCachingManager().GetCurrentCache().WaitForScan();
    PreloadManager& preload = GetPreloadManager();
    SetWWWCreateFunction(&HeldDownload::Create);
    // Polls both downloads in every frame. The first answer is stored before the second is asked,
    // because a plain && between the calls would skip the second until the first was done.
    auto frames = [&](int count, WWWCached* a, WWWCached* b)
    {
        bool done = false;
        for (int frame = 0; frame < count && !done; frame++)
        {
            preload.UpdatePreloading();
            const bool aDone = a->IsDone();
            done = b->IsDone() && aDone;
            Thread::Sleep(0.002);
        }
        return done;
    };

    // Both miss the cache; the first writes the entry, the second waits for it instead of writing again.
    WWWCached* first = new WWWCached(url.c_str(), 0);
    WWWCached* second = new WWWCached(url.c_str(), 0);
    first->Retain();
    second->Retain();
    // 50 frames with the platform download unfinished: neither may complete or fail, and just one
    // download may exist.
    EXPECT_FALSE(frames(50, first, second));
    ASSERT_EQ(HeldDownload::Made().size(), 1u);
    EXPECT_EQ(first->GetError(), nullptr);
    EXPECT_EQ(second->GetError(), nullptr);

    // The held download delivers no bytes, so the test writes the entry itself before letting the
    // download finish.
    MakeCachedBundle(url, 0, GetCacheTimeNow(), {{"CustomAssetBundle-s", MakeBundleFile(BundleLayout())}});
    HeldDownload::Made()[0]->finished = true;
    ASSERT_TRUE(frames(500, first, second));
    // Still one: the second request used the finished entry instead of starting its own download.
    EXPECT_EQ(HeldDownload::Made().size(), 1u);
    EXPECT_EQ(first->GetError(), nullptr);
    EXPECT_EQ(second->GetError(), nullptr) << second->GetError();

    // Cancelling one leaves the bundle to the other.
    first->Cancel();
    AssetBundle* bundle = ExtractAssetBundleFromDownload(*second);
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->LoadAsset("tex", TypeOf(kAssetClass)), nullptr);
    // Cancelling after extraction leaves the bundle alone, unlike cancelling before anyone took
    // it.
    second->Cancel();
    EXPECT_NE(FindLoadedObjectByInstanceID(bundle->GetInstanceID()), nullptr); // it was handed out

    UnloadAssetBundle(*bundle, true);
    first->Release();
    second->Release();
    // The normal create function returns before the fakes are released, so later downloads are
    // real ones.
    SetWWWCreateFunction(nullptr);
    for (HeldDownload* download : HeldDownload::Made())
        download->Release();
    // The list is static; left filled, it would keep pointers to released downloads and spoil the
    // count in a repeated run.
    HeldDownload::Made().clear();
    DeletePreloadManager();
}

// The download itself works but its bytes are no bundle. The error has to carry the specific
// reason.
TEST_F(AssetBundleTest, CachedDownloadOfBytesThatMakeNoBundleFailsWithTheReason)
{
    struct Case
    {
        const char* file;
        const char* reason;
    };
    // Both files have the same contents. The first name is accepted, so the contents are at fault;
    // the second is turned down for its name.
    const Case cases[] = {
        {"CustomAssetBundle-g", "it was not built with the right version or build target"},
        {"notes.txt", "The vantle3d file is not a valid asset bundle."},
    };
    GetCachingManager().GetCurrentCache().WaitForScan();
    for (const Case& c : cases)
    {
        const std::string folder = Scratch(std::string("remote-") + c.file);
        CreateDirectoryRecursive(folder);
        WriteText(AppendPathName(folder, c.file), "not a serialized file");
        WWWCached* download = new WWWCached(("file://" + folder).c_str(), 0);
        download->Retain();
        // Extraction waits for the download and gives null; the error is read afterwards, when it
        // is set.
        EXPECT_EQ(ExtractAssetBundleFromDownload(*download), nullptr) << c.file;
        ASSERT_NE(download->GetError(), nullptr) << c.file;
        EXPECT_NE(std::string(download->GetError()).find(c.reason), std::string::npos) << download->GetError();
        download->Release();
    }
}

// The files of a disk-cache stream (kind 3), served here from memory blocks.
class DiskCacheStorage : public MemoryFileStream
{
public:
    explicit DiskCacheStorage(const std::string& name, const std::string& data)
    {
        // The qualified name picks the base version explicitly, as a virtual call from a
        // constructor would not reach a further derived class anyway.
        MemoryFileStream::AddFile(name, data.data(), data.size());
    }
    // Only the reported kind differs from a memory stream, which is what the unload path is tested
    // on.
    int GetKind() const override { return kFileStreamDiskCacheUncompressed; }
};

// Unloading must close each file once: the log may not say that one was already unloaded, and both
// the stream and the asset must be gone.
TEST_F(AssetBundleTest, UnloadingADiskCacheStreamBundleClosesItsFiles)
{
    VantleWebStream* stream = new VantleWebStream();
    stream->SetStorage(new DiskCacheStorage("CustomAssetBundle-d", MakeBundleFile(BundleLayout())));
    stream->Retain();
    AssetBundle* bundle = LoadAssetBundleFromWebStream(stream, "disk");
    ASSERT_NE(bundle, nullptr);
    Object* asset = bundle->LoadAsset("tex", TypeOf(kAssetClass));
    ASSERT_NE(asset, nullptr);
    const int assetID = asset->GetInstanceID();
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(CountLogged("Resource file has already been unloaded."), 0u);
    EXPECT_FALSE(m_Manager->IsStreamLoaded("CustomAssetBundle-d"));
    EXPECT_EQ(FindLoadedObjectByInstanceID(assetID), nullptr);
    stream->Release();
}

// Asking for the main asset also loads its companion, but only if the main asset was not yet in
// memory.
TEST_F(AssetBundleTest, MainAssetPreloadsOnlyWhenNotInMemory)
{
    BundleLayout layout;
    layout.withCompanion = true;
    const std::string file = MakeBundleFile(layout);
    for (bool loadedFirst : {false, true})
    {
        VantleWebStream* stream = MakeStream({{"CustomAssetBundle-main", file}});
        AssetBundle* bundle = LoadAssetBundleFromWebStream(stream, "main");
        ASSERT_NE(bundle, nullptr);
        // Local ID 3 is the companion. This maps it to an instance ID without loading it, as the
        // check before GetMainAsset confirms.
        const int companionID = m_Manager->PathLocalIDToInstanceID("CustomAssetBundle-main", 3);
        if (loadedFirst)
        {
            // Dereferencing loads the main asset alone and skips its preload range.
            ASSERT_NE(bundle->m_MainAsset.asset.Get(), nullptr);
        }
        ASSERT_EQ(FindLoadedObjectByInstanceID(companionID), nullptr);
        EXPECT_NE(bundle->GetMainAsset(), nullptr);
        // The companion is loaded exactly when the main asset was not: present for false, absent
        // for true.
        EXPECT_EQ(FindLoadedObjectByInstanceID(companionID) != nullptr, !loadedFirst) << loadedFirst;
        UnloadAssetBundle(*bundle, true);
        stream->Release();
    }
}
} // namespace

// Pins the stored byte order, so a reordered, added or dropped field in the bundle's layout shows
// up as a difference.
TEST_F(AssetBundleTest, StoredLayout)
{
    const SInt32 a1 = 1002, a2 = 1004, a3 = 1006; // references are written as instance IDs here
    AssetBundle* bundle = Object::Produce<AssetBundle>();
    bundle->SetName("bundle");
    bundle->m_PreloadTable = {PPtr<Object>(a1), PPtr<Object>(a2), PPtr<Object>(a3)};
    // The range {0, 2} covers the first two table entries, and the main asset's {2, 1} covers the
    // third.
    bundle->m_Container.insert({"car", {0, 2, PPtr<Object>(a1)}});
    bundle->m_MainAsset = {2, 1, PPtr<Object>(a3)};
    bundle->m_ScriptCompatibility.push_back({"Racer", "Game", "Assembly-CSharp.dll", 0xabcdef01u});
    bundle->m_ClassCompatibility = {{114, 0x1234u}};

    ExpectedBytes expected;
    // The name comes first, then the table as a count of 3 and its references.
    expected.Str("bundle").I32(3).Ref(a1).Ref(a2).Ref(a3);
    expected.I32(1).Str("car").I32(0).I32(2).Ref(a1);
    // The main asset is a single record, so no count precedes it, unlike the container before it
    // and the two lists after it.
    expected.I32(2).I32(1).Ref(a3);
    expected.I32(1).Str("Racer").Str("Game").Str("Assembly-CSharp.dll").U32(0xabcdef01u);
    // One pair: class ID 114, then its hash as an unsigned value.
    expected.I32(1).I32(114).U32(0x1234u);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*bundle), expected));
    DestroySingleObject(bundle);
}
