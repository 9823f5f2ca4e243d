/*
 * Checks the class registry, instance IDs, the map from ID to object, object references and the
 * link to script wrappers. They build on each other: a class record supplies the factory, Produce
 * uses it and gives the object an ID, the map leads from the ID to the pointer, and references
 * resolve through that lookup. Registry records, the ID counter and the installed script hooks
 * belong to the whole process. Tests that replace them restore them, and checks on IDs compare
 * with earlier objects where the counter may have moved.
 */
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Tests/ObjectTestSupport.h"
#include "Runtime/Threads/Thread.h"
#include <algorithm>
#include <map>

TEST(ClassRegistry, StartupRegistersTheWholeTable)
{
    // The only start-up message is the deliberately mismatched message registration of the test classes.
    ASSERT_EQ(StartupLogs().size(), 1u);
    EXPECT_NE(StartupLogs()[0].message.find("classID: 12 uses a parameter type"), std::string::npos);

    EXPECT_EQ(Object::GetMaxClassID(), 221);
    for (int i = 0; i < kEngineClassCount; ++i)
    {
        const EngineClassEntry& e = kEngineClassTable[i];
        const ClassInfo* info = Object::GetClassInfo(e.classID);
        // Ends the test at the first missing class, because the checks below read through the
        // pointer.
        ASSERT_NE(info, nullptr) << e.name;
        EXPECT_EQ(info->className, e.name);
        EXPECT_EQ(info->isAbstract, e.isAbstract) << e.name;
        // Abstract and without a factory must mean the same thing, since Produce has nothing to
        // call for such a class.
        EXPECT_EQ(info->isAbstract, info->factory == nullptr) << e.name;
        // The table marks a class without a base by a negative number, but the query reports 0.
        // Code that climbs the base classes must stop at the root itself and not wait for a
        // negative ID.
        EXPECT_EQ(Object::GetSuperClassID(e.classID), e.baseClassID < 0 ? 0 : e.baseClassID) << e.name;
        EXPECT_EQ(Object::StringToClassID(e.name), e.classID);
        EXPECT_EQ(Object::ClassIDToString(e.classID), e.name);
    }
}

TEST(ClassRegistry, UnknownNamesAndIDs)
{
    EXPECT_EQ(Object::GetSuperClassID(ClassID(Object)), 0);
    EXPECT_EQ(Object::StringToClassID("NoSuchClass"), -1);
    EXPECT_EQ(Object::StringToClassID(nullptr), -1);
    EXPECT_EQ(Object::StringToClassIDFromString(""), -1);
    // Covers gaps inside the used range (7 and 10), the top of the range, a negative ID and one
    // far above. Names come back empty and pointers null, with no failure in between.
    for (int id : {7, 10, 220, 221, -1, 100000})
    {
        EXPECT_EQ(Object::ClassIDToString(id), "") << id;
        EXPECT_EQ(Object::GetClassInfo(id), nullptr) << id;
        EXPECT_EQ(Object::Produce(id, 0, kMemBaseObject, kCreateObjectDefault), nullptr) << id;
    }
    // Abstract classes have no factory.
    EXPECT_EQ(Object::Produce(ClassID(Behaviour), 0, kMemBaseObject, kCreateObjectDefault), nullptr);
}

TEST(ClassRegistry, DerivationMatrixAndItsBounds)
{
    struct Case
    {
        int classID, baseClassID;
        bool derived;
    } cases[] = {
        {ClassID(BoxCollider), ClassID(Collider), true},
        {ClassID(BoxCollider), ClassID(Component), true},
        {ClassID(BoxCollider), ClassID(Object), true},
        {ClassID(BoxCollider), ClassID(BoxCollider), true},
        {ClassID(Collider), ClassID(BoxCollider), false},
        {ClassID(Cubemap), ClassID(Texture), true},
        {ClassID(AudioSource), ClassID(Behaviour), true},
        {ClassID(Scene), ClassID(GlobalGameManager), false},
        {ClassID(TagManager), ClassID(GameManager), true},
        {ClassID(GameObject), ClassID(Component), false},
        // Outside the matrix: a stored class ID from a file is never trusted as an index.
        {-1, ClassID(Object), false},
        {221, ClassID(Object), false},
        {ClassID(BoxCollider), 5000, false},
        {0x7fffffff, 0x7fffffff, false},
        {7, ClassID(Object), false}, // unregistered
    };
    // A class counts as derived from itself, but equal IDs alone are not enough: 0x7fffffff
    // against itself is false, because the range is checked first. The same holds for ID 7, which
    // is in range but has no class.
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFromClassID(c.classID, c.baseClassID), c.derived)
            << c.classID << " " << c.baseClassID;
}

TEST(ClassRegistry, FindAllDerivedClassesInAscendingOrder)
{
    // Both lists are filled in table order and compared directly with the results, so the test
    // also requires the table to be sorted by class ID.
    std::vector<int> concrete, all;
    for (int i = 0; i < kEngineClassCount; ++i)
    {
        all.push_back(kEngineClassTable[i].classID);
        if (!kEngineClassTable[i].isAbstract)
            concrete.push_back(kEngineClassTable[i].classID);
    }
    std::vector<int> found;
    // The last argument leaves out abstract classes. With false the result is the entire table,
    // including the base class that was asked for.
    Object::FindAllDerivedClasses(ClassID(Object), found, true);
    EXPECT_EQ(found, concrete);
    found.clear();
    Object::FindAllDerivedClasses(ClassID(Object), found, false);
    EXPECT_EQ(found, all);

    found.clear();
    Object::FindAllDerivedClasses(ClassID(Collider), found, false);
    // 56 is Collider itself, followed by the classes derived from it in ascending order.
    EXPECT_EQ(found, (std::vector<int>{56, 64, 65, 135, 136, 143}));
}

TEST(ClassRegistry, DuplicateRegistrationsKeepTheirRules)
{
    LogRecorder log;
    const ClassInfo* before = Object::GetClassInfo(ClassID(GameObject));

    // A second record for a class ID is ignored silently.
    Object::RegisterClassInfo(ClassID(GameObject), ClassID(Object), "Impostor", 8, nullptr, true);
    // The pointer is compared as well as the name, so the first record must have stayed in place
    // and not been rewritten.
    EXPECT_EQ(Object::GetClassInfo(ClassID(GameObject)), before);
    EXPECT_EQ(Object::ClassIDToString(ClassID(GameObject)), "GameObject");
    EXPECT_EQ(log.Count(), 0u);

    // Each extra callback registration logs once; the last callbacks win.
    static int initCalls = 0;
    // A lambda without captures converts to a plain function pointer. It can still reach initCalls
    // because that variable is static.
    ClassCallbackFunction* countInit = [] { ++initCalls; };
    // First extra registration, which gives the first log record. The next line gives the second
    // and installs the counting callback.
    RegisterClass_GameObject();
    Object::RegisterClassCallbacks(ClassID(GameObject), &GameObject::RegisterClass, countInit, nullptr);
    ASSERT_EQ(log.Count(), 2u);
    for (const LogRecord& r : LogRecorder::Records())
    {
        EXPECT_EQ(r.message, "ClassID: 1 is already registered. ClassID's have to be unique");
        EXPECT_EQ(r.file, "Runtime/BaseClasses/BaseObject");
        EXPECT_EQ(r.line, 1097);
        EXPECT_EQ(r.mode, 0x8011u);
    }
    Object::CallInitializeClassCallbacks();
    // One call shows that the last registration replaced the earlier ones instead of being added
    // to them.
    EXPECT_EQ(initCalls, 1);
    RegisterClass_GameObject(); // back to the class's own callbacks
}

TEST(ClassRegistry, TooLowMaximumClassIDIsReportedAndTheTablesStillCoverEveryClass)
{
    LogRecorder log;
    // Lower than IDs in use. The tables must be sized by the highest registered class, or the
    // lookup of LODGroup below would fall outside them.
    RegisterMaximumClassID(100);
    Object::InitializeAllClasses();
    const LogRecord* r = log.Find("Predefined maximum classID is too low");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->line, 809);
    EXPECT_EQ(r->mode, 0x8011u);
    EXPECT_TRUE(Object::IsDerivedFromClassID(ClassID(LODGroup), ClassID(Component)));

    // Restores the declared maximum and rebuilds the tables for the tests that follow. The log
    // count stays at 1, so this second run reports nothing.
    RegisterMaximumClassID(CLASS_MaximumClassID);
    Object::InitializeAllClasses();
    EXPECT_EQ(Object::GetMaxClassID(), 221);
    EXPECT_EQ(log.Count(), 1u);
}

// ---------------------------------------------------------------------------------------------------
// Instance IDs

class InstanceIDTest : public ObjectTest
{
};

TEST_F(InstanceIDTest, RuntimeIDsCountDownByTwoAndMovePastTheReservedRange)
{
    // Runtime IDs are negative and even, starting at -12 and going down: -12, -14, -16.
    EXPECT_EQ(FirstRuntimeInstanceID(), -12);

    Object* a = Make(ClassID(GameObject));
    Object* b = Make(ClassID(GameObject));
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);

    Object::MoveRuntimeIDCounterPastReserved();
    Object* c = Make(ClassID(GameObject));
    // Earlier tests may have moved the counter already, hence the two outcomes. If b got -14, c
    // jumps to -10002. If b is already at -10002, c simply follows with -10004.
    EXPECT_EQ(c->GetInstanceID(), b->GetInstanceID() > -10000 ? -10002 : b->GetInstanceID() - 2);
    Object::MoveRuntimeIDCounterPastReserved(); // already below -9999: nothing changes
    Object* d = Make(ClassID(GameObject));
    EXPECT_EQ(d->GetInstanceID(), c->GetInstanceID() - 2);

    for (Object* o : {a, b, c, d})
    {
        EXPECT_EQ(FindLoadedObjectByInstanceID(o->GetInstanceID()), o);
        // An even ID is a rule other code relies on: LazyObjectPtr refuses to store an odd one.
        EXPECT_EQ(o->GetInstanceID() % 2, 0);
    }
}

TEST_F(InstanceIDTest, ProduceWithAGivenIDFollowsTheCreationMode)
{
    Object* mainThread = Object::Produce(ClassID(GameObject), 5000, kMemBaseObject, kCreateObjectDefault);
    // Objects that come straight from Produce are added to m_Made by hand, since they do not pass
    // through the fixture's Make.
    m_Made.push_back(mainThread);
    EXPECT_EQ(mainThread->GetInstanceID(), 5000);
    EXPECT_EQ(FindLoadedObjectByInstanceID(5000), mainThread);

    // Produced on the loading thread: not in the map until it is entered.
    Object* threaded =
        Object::Produce(ClassID(GameObject), 5002, kMemBaseObject, kCreateObjectFromNonMainThread);
    m_Made.push_back(threaded);
    EXPECT_EQ(threaded->GetInstanceID(), 5002);
    EXPECT_EQ(FindLoadedObjectByInstanceID(5002), nullptr);
    // Makes the object visible to lookups. Until this call it has its ID but cannot be found by
    // it.
    Object::RegisterInstanceIDLocked(threaded);
    EXPECT_EQ(FindLoadedObjectByInstanceID(5002), threaded);

    // The modes without locking leave it to the caller to hold the creation lock, so both calls
    // are made between this line and the unlock.
    LockObjectCreation();
    Object* noLock = Object::Produce(ClassID(GameObject), 5004, kMemBaseObject, kCreateObjectDefaultNoLock);
    Object* runtimeNoLock =
        Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    UnlockObjectCreation();
    m_Made.push_back(noLock);
    m_Made.push_back(runtimeNoLock);
    EXPECT_EQ(Object::IDToPointerLocked(5004), noLock);
    // Passing ID 0 asks for a runtime ID, which is negative in this mode as well.
    EXPECT_LT(runtimeNoLock->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointerNoLock(runtimeNoLock->GetInstanceID()), runtimeNoLock);
}

TEST_F(InstanceIDTest, DestructionLeavesTheMap)
{
    Object* o = Make(ClassID(MeshFilter));
    // Kept in a variable because the object cannot be asked for its ID once it is destroyed.
    const int id = o->GetInstanceID();
    EXPECT_TRUE(IsObjectAvailable(id));
    Destroy(o);
    EXPECT_EQ(FindLoadedObjectByInstanceID(id), nullptr);
    EXPECT_FALSE(IsObjectAvailable(id));
    // Null is accepted by both functions and does nothing.
    DestroySingleObject(nullptr);
    DeleteObjectLocked(nullptr);

    // Left out of m_Made, because UnloadObject destroys it within the test.
    Object* unloaded = Object::Produce(ClassID(GameObject), 0, kMemBaseObject, kCreateObjectDefault);
    const int unloadedID = unloaded->GetInstanceID();
    UnloadObject(unloadedID);
    EXPECT_EQ(FindLoadedObjectByInstanceID(unloadedID), nullptr);
    UnloadObject(unloadedID); // nothing left to unload
}

TEST_F(InstanceIDTest, ClearLoadedInstanceIDs)
{
    Object* a = Make(ClassID(GameObject));
    int ids[] = {a->GetInstanceID(), -777776, 0, 123456};
    // Sets the entries that name a loaded object to 0 and leaves the others as they are. Here only
    // the first one changes; the ID is cleared in the array, not the object.
    Object::ClearLoadedInstanceIDs(ids, 4);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], -777776);
    EXPECT_EQ(ids[3], 123456);
}

TEST_F(InstanceIDTest, ThreadSafeLookupFromAnotherThread)
{
    Object* a = Make(ClassID(GameObject));
    // Carries the ID to the thread and the result back, since the thread function receives a
    // single pointer.
    struct Query
    {
        int id;
        Object* found = nullptr;
    } query{a->GetInstanceID()};
    Thread thread;
    thread.Run(
        [](void* data) -> void*
        {
            Query* q = static_cast<Query*>(data);
            q->found = Object::IDToPointerThreadSafe(q->id);
            return nullptr;
        },
        &query);
    // The query lives on this stack and is written by the other thread. Waiting keeps it alive
    // long enough and makes the result ready to read.
    thread.WaitForExit();
    EXPECT_EQ(query.found, a);
    EXPECT_EQ(Object::IDToPointerThreadSafe(a->GetInstanceID()), a);
    EXPECT_EQ(Object::IDToPointerThreadSafe(-999998), nullptr);
}

TEST_F(InstanceIDTest, FindObjectsOfClassCountsDerivedObjects)
{
    Object* hinge1 = Make(ClassID(HingeJoint));
    Object* hinge2 = Make(ClassID(HingeJoint));
    Object* box = Make(ClassID(BoxCollider));
    (void)box;

    std::vector<int> ids;
    EXPECT_EQ(Object::FindObjectsOfClass(ClassID(HingeJoint), &ids, true), 2);
    // hinge2 was made later and so has the lower ID, which puts it first in ascending order.
    EXPECT_EQ(ids, (std::vector<int>{hinge2->GetInstanceID(), hinge1->GetInstanceID()}));
    // Asking for the base class counts both hinges. The output vector is optional, and null
    // returns just the count.
    EXPECT_EQ(Object::FindObjectsOfClass(ClassID(Joint), nullptr, false), 2);

    std::vector<Object*> objects;
    EXPECT_EQ(Object::FindObjectsOfClassSorted(ClassID(HingeJoint), &objects, true), 2);
    EXPECT_EQ(objects, (std::vector<Object*>{hinge2, hinge1}));
    // At least 3, for the two hinges and the box. An exact number would depend on which other
    // components are alive.
    EXPECT_GE(Object::FindObjectsOfClass(ClassID(Component), nullptr, false), 3);
}

TEST_F(InstanceIDTest, ImmediateDestructionBan)
{
    EXPECT_FALSE(IsImmediateDestructionDisallowed());
    SetDisallowImmediateDestruction(true);
    EXPECT_TRUE(IsImmediateDestructionDisallowed());
    // The flag is global, so leaving it set would carry over into later tests.
    SetDisallowImmediateDestruction(false);
    EXPECT_FALSE(IsImmediateDestructionDisallowed());
}

TEST_F(InstanceIDTest, HideFlagsAndMarkerShareTheFlagField)
{
    Object* o = Make(ClassID(GameObject));
    o->SetMarker(0xAB);
    o->SetHideFlags(0x7D); // only the low 4 bits are stored
    // 0x7D keeps only its low half, 0xD. The marker set before must come through unchanged, as
    // both values are packed into one field.
    EXPECT_EQ(o->GetHideFlags(), 0xD);
    EXPECT_EQ(o->GetMarker(), 0xAB);
    o->ClearObjectData();
    EXPECT_EQ(o->GetHideFlags(), 0);
    // Clearing the object data resets the hide flags but not the marker.
    EXPECT_EQ(o->GetMarker(), 0xAB);
    o->SetIsPersistent(true);
    EXPECT_TRUE(o->IsPersistent());
    o->SetIsPersistent(false);
    EXPECT_FALSE(o->IsPersistent());
}

// ---------------------------------------------------------------------------------------------------
// The map

TEST(InstanceIDMap, GrowsAtHalfAndShrinksBelowAFifth)
{
    InstanceIDMap map;
    EXPECT_EQ(map.BucketCount(), 131072u);
    // A made-up address that is only stored and compared. The map must never read through its
    // values.
    Object* marker = reinterpret_cast<Object*>(uintptr_t(0x1000));
    for (int i = 1; i <= 65536; ++i)
        ASSERT_TRUE(map.Insert(i * 2, marker));
    EXPECT_EQ(map.BucketCount(), 131072u);
    // 65536 entries are exactly half of 131072 buckets and still fit. This one is number 65537 and
    // doubles the table. Its key lies outside the range used by the loop, so it is a new entry.
    map.Insert(-2000000, marker);
    EXPECT_EQ(map.BucketCount(), 262144u);
    EXPECT_EQ(map.Size(), 65537u);
    // Growing moves the entries to new buckets, so each key is looked up again afterwards.
    for (int i = 1; i <= 65536; ++i)
        ASSERT_EQ(map.Find(i * 2), marker) << i;

    for (int i = 1; i <= 65536; ++i)
        ASSERT_TRUE(map.Erase(i * 2));
    // The key is already gone, and a second erase reports false without changing the size.
    EXPECT_FALSE(map.Erase(2));
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.BucketCount(), 32u); // never below 32
    EXPECT_EQ(map.Find(-2000000), marker);
}

TEST(InstanceIDMap, ProbesPastErasedEntriesAndRefusesTheMarkerKeys)
{
    // 32 buckets grow beyond 16 entries, so the 15 keys below (-12 down to -40) stay in the small
    // table.
    InstanceIDMap map(32);
    std::map<int, Object*> expected;
    // Enough keys in a small table that many share probe paths.
    for (int i = 0; i < 15; ++i)
    {
        Object* value = reinterpret_cast<Object*>(uintptr_t(0x100 + i * 16));
        map.Insert(-12 - 2 * i, value);
        expected[-12 - 2 * i] = value;
    }
    // Removes five of the fifteen. The ten left are more than a fifth of 32, so the table does not
    // shrink and rebuild, and the erased entries stay in the probe paths.
    for (int i = 0; i < 15; i += 3)
    {
        map.Erase(-12 - 2 * i);
        expected.erase(-12 - 2 * i);
    }
    for (int i = 0; i < 15; ++i)
    {
        auto it = expected.find(-12 - 2 * i);
        // A lookup that stopped at an erased entry would miss keys stored behind it. The reference
        // map tells for each key which answer is right.
        EXPECT_EQ(map.Find(-12 - 2 * i), it == expected.end() ? nullptr : it->second) << i;
    }
    size_t walked = 0;
    map.ForEach(
        [&](int key, Object* value)
        {
            // at() throws for a key that is not expected, so visiting an erased entry would fail
            // the test too.
            EXPECT_EQ(expected.at(key), value);
            ++walked;
        });
    EXPECT_EQ(walked, expected.size());

    // -1 and -2 are the keys the map uses as its own marks, so they can be neither stored nor
    // found, and the size stays the same.
    EXPECT_FALSE(map.Insert(-1, nullptr));
    EXPECT_FALSE(map.Insert(-2, nullptr));
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_EQ(map.Find(-2), nullptr);
    EXPECT_EQ(map.Size(), expected.size());
}

TEST(InstanceIDMap, ChurnAtASteadyCountDoublesOnlyAFullTable)
{
    // Live entries in a 1024-bucket table, then one erasure and one insertion at a time: the erased markers
    // fill the table. Near half full it doubles once, so the next rehash is far off; at under two fifths
    // it is only compacted (doubling would put it below a fifth and shrink it again).
    struct Case
    {
        int live;
        size_t bucketsAfter;
    } cases[] = {{480, 2048}, {300, 1024}};
    Object* marker = reinterpret_cast<Object*>(uintptr_t(0x1000));
    for (const Case& c : cases)
    {
        // Half of 1024 is 512 and two fifths are about 410. 480 lies between them, and after
        // doubling it still fills 23 percent. 300 lies below, and doubling would leave it under 15
        // percent.
        InstanceIDMap map(1024);
        for (int i = 0; i < c.live; ++i)
            ASSERT_TRUE(map.Insert(i, marker));
        // Each round erases the oldest key and adds a new one, so the live keys move up as a
        // window of fixed size. After 2000 rounds they are 2000 to 1999 + live.
        for (int i = 0; i < 2000; ++i)
        {
            ASSERT_TRUE(map.Erase(i));
            ASSERT_TRUE(map.Insert(c.live + i, marker));
        }
        EXPECT_EQ(map.BucketCount(), c.bucketsAfter) << c.live;
        EXPECT_EQ(map.Size(), size_t(c.live));
        for (int i = 2000; i < 2000 + c.live; ++i)
            ASSERT_EQ(map.Find(i), marker) << c.live << " " << i;
        // The last key erased. It must stay gone after the rebuilds.
        EXPECT_EQ(map.Find(1999), nullptr);
    }
}

TEST(InstanceIDMap, JenkinsHash)
{
    // Known values of Robert Jenkins' 32-bit integer hash.
    EXPECT_EQ(InstanceIDMap::Hash(0), 0x6b4ed927u);
    EXPECT_EQ(InstanceIDMap::Hash(1), 0xb48681b6u);
    // A negative ID is hashed as its unsigned 32-bit pattern, so -12 goes in as 0xFFFFFFF4.
    EXPECT_EQ(InstanceIDMap::Hash(uint32_t(-12)), 0x8a5e3b9bu);
}

// ---------------------------------------------------------------------------------------------------
// References

class ReferenceTest : public ObjectTest
{
};

TEST_F(ReferenceTest, PPtrDereference)
{
    GameObject* go = MakeGameObject();
    FakeComponent* c = MakeComponent(ClassID(MeshFilter));
    // ID 0 is the null reference. Unknown IDs of either sign also give null, so a failed lookup
    // looks the same as no reference.
    EXPECT_EQ(PPtrBase::Dereference(0), nullptr);
    EXPECT_EQ(PPtrBase::Dereference(-444444), nullptr);
    EXPECT_EQ(PPtrBase::Dereference(444444), nullptr); // no file knows it
    EXPECT_EQ(PPtr<GameObject>(go).Get(), go);
    // The class check accepts derived classes: a MeshFilter is reached through a reference to
    // Component.
    EXPECT_EQ(PPtr<Component>(c->GetInstanceID()).Get(), c);
    // A reference of the wrong class resolves to null.
    EXPECT_EQ(PPtr<GameObject>(c->GetInstanceID()).Get(), nullptr);
    EXPECT_EQ(std::string(PPtr<Component>::GetTypeString()), "PPtr<Component>");
}

TEST_F(ReferenceTest, LazyObjectPtrResolvesInPlace)
{
    GameObject* go = MakeGameObject();
    LazyObjectPtr slot;
    // The slot first holds just the ID. Resolve replaces it with the pointer in the same slot, and
    // GetInstanceID must give the same answer in both states.
    slot.SetInstanceID(go->GetInstanceID());
    EXPECT_FALSE(slot.IsResolved());
    EXPECT_EQ(slot.GetInstanceID(), go->GetInstanceID());
    EXPECT_EQ(slot.Resolve(), go);
    EXPECT_TRUE(slot.IsResolved());
    EXPECT_EQ(slot.GetResolvedPointer(), go);
    EXPECT_EQ(slot.GetInstanceID(), go->GetInstanceID());

    LazyObjectPtr dangling;
    dangling.SetInstanceID(-888888);
    EXPECT_EQ(dangling.Resolve(), nullptr);
    // A failed resolve empties the slot, so the unknown ID is lost and is not looked up again
    // later.
    EXPECT_TRUE(dangling.IsNull());

    // Odd IDs never name a live object: they are not stored at all.
    LazyObjectPtr odd;
    // Live IDs are even, so adding 1 gives an odd one next to a real object.
    odd.SetInstanceID(go->GetInstanceID() + 1);
    EXPECT_TRUE(odd.IsNull());
}

// ---------------------------------------------------------------------------------------------------
// Script wrappers

namespace
{
// The part of a script object the native side deals with: the ID it keeps for good and the native
// pointer that is cleared when the link ends.
struct FakeWrapper
{
    int instanceID;
    Object* cachedPtr;
};

// Keeps script handles in a map instead of a managed runtime, so a test can see which handles
// exist, whether they are weak, and whether each was freed once.
class FakeScriptingHooks : public ScriptingObjectHooks
{
public:
    struct Handle
    {
        ScriptingObjectPtr target;
        bool weak;
    };
    ScriptingGCHandle NewPinnedHandle(ScriptingObjectPtr target) override { return Add(target, false); }
    ScriptingGCHandle NewWeakHandle(ScriptingObjectPtr target) override { return Add(target, true); }
    // erase returns the number of removed entries, so freeing an unknown handle or the same one
    // twice gives 0 and fails the test.
    void FreeHandle(ScriptingGCHandle h) override { EXPECT_EQ(handles.erase(h), 1u) << "freed twice: " << h; }
    ScriptingObjectPtr GetHandleTarget(ScriptingGCHandle h) override
    {
        auto it = handles.find(h);
        // Gives null for an unknown handle and for a target listed as collected, which is how a
        // test imitates garbage collection.
        return it == handles.end() || collected.count(it->second.target) ? nullptr : it->second.target;
    }
    void ClearCachedNativePointer(ScriptingObjectPtr wrapper) override
    {
        reinterpret_cast<FakeWrapper*>(wrapper)->cachedPtr = nullptr;
    }

    ScriptingGCHandle Add(ScriptingObjectPtr target, bool weak)
    {
        // Numbers start at 1 and are never reused. 0 stays free to mean no handle, and a second
        // free cannot hit a newer handle by chance.
        handles[++next] = Handle{target, weak};
        return next;
    }
    std::map<ScriptingGCHandle, Handle> handles;
    std::set<ScriptingObjectPtr> collected;
    ScriptingGCHandle next = 0;
};

class ScriptWrapperTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The hooks are a member of the fixture, and only their address is passed on, so TearDown
        // must uninstall them before the fixture goes away.
        SetScriptingObjectHooks(&hooks);
    }
    void TearDown() override
    {
        // The base teardown runs while the fake hooks are still installed, so handles released
        // during it are gone from the map before the leak check.
        ObjectTest::TearDown();
        EXPECT_TRUE(hooks.handles.empty()) << "handles leaked";
        SetScriptingObjectHooks(nullptr);
    }
    // Attaches w to o. The object keeps the address of w and writes to it when the link ends, so
    // it must be detached or destroyed before w goes out of scope.
    ScriptingObjectPtr Wrap(Object& o, FakeWrapper& w)
    {
        w = FakeWrapper{o.GetInstanceID(), &o};
        ScriptingObjectPtr p = reinterpret_cast<ScriptingObjectPtr>(&w);
        o.SetCachedScriptingObject(p);
        return p;
    }
    FakeScriptingHooks hooks;
};
} // namespace

TEST_F(ScriptWrapperTest, AttachDetachAndDestruction)
{
    GameObject* go = MakeGameObject();
    FakeWrapper w;
    ScriptingObjectPtr p = Wrap(*go, w);
    EXPECT_EQ(go->GetCachedScriptingObject(), p);
    ASSERT_NE(go->GetScriptGCHandle(), 0u);
    // A new link is a strong one: the handle is pinned and keeps the script object from being
    // collected.
    EXPECT_FALSE(hooks.handles.at(go->GetScriptGCHandle()).weak);

    // Passing null detaches. It frees the handle and clears the native pointer in the wrapper,
    // while the wrapper keeps its ID.
    go->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(w.cachedPtr, nullptr);
    EXPECT_EQ(w.instanceID, go->GetInstanceID());
    EXPECT_EQ(go->GetScriptGCHandle(), 0u);
    EXPECT_EQ(go->GetCachedScriptingObject(), nullptr);

    // Destroying an object with a wrapper leaves the wrapper its ID and a null native pointer.
    Wrap(*go, w);
    const int id = go->GetInstanceID();
    Destroy(go);
    EXPECT_EQ(w.instanceID, id);
    EXPECT_EQ(w.cachedPtr, nullptr);
}

TEST_F(ScriptWrapperTest, WeakAndStrongAgain)
{
    GameObject* go = MakeGameObject();
    EXPECT_FALSE(go->MakeScriptWrapperStrong()); // no handle
    go->MakeScriptWrapperWeak();                 // no handle: nothing

    FakeWrapper w;
    ScriptingObjectPtr p = Wrap(*go, w);
    // Swaps the pinned handle for a weak one. The object no longer reports its wrapper and the
    // wrapper's native pointer is cleared, but the handle can still lead back to it. One handle in
    // the map shows that the pinned one was freed.
    go->MakeScriptWrapperWeak();
    EXPECT_EQ(go->GetCachedScriptingObject(), nullptr);
    ASSERT_NE(go->GetScriptGCHandle(), 0u);
    EXPECT_TRUE(hooks.handles.at(go->GetScriptGCHandle()).weak);
    EXPECT_EQ(w.cachedPtr, nullptr);
    EXPECT_EQ(hooks.handles.size(), 1u);

    // Reads the wrapper back through the weak handle and pins it again, so the caller gets the
    // same pointer as before.
    EXPECT_TRUE(go->MakeScriptWrapperStrong());
    EXPECT_EQ(go->GetCachedScriptingObject(), p);
    EXPECT_FALSE(hooks.handles.at(go->GetScriptGCHandle()).weak);

    // A wrapper the managed runtime collected cannot be made strong again.
    go->MakeScriptWrapperWeak();
    hooks.collected.insert(p);
    EXPECT_FALSE(go->MakeScriptWrapperStrong());
    // The failed attempt also frees the useless weak handle, leaving the object as if it never had
    // a wrapper.
    EXPECT_EQ(go->GetScriptGCHandle(), 0u);
    EXPECT_EQ(go->GetCachedScriptingObject(), nullptr);
}

TEST_F(ScriptWrapperTest, AWeakHandleIsFreedWithItsObject)
{
    GameObject* go = MakeGameObject();
    FakeWrapper w;
    Wrap(*go, w);
    go->MakeScriptWrapperWeak();
    Destroy(go);
    // Checked in the test body, so it is the destruction that freed the handle and not the
    // fixture's teardown.
    EXPECT_TRUE(hooks.handles.empty());
}

TEST(ScriptingObjectHooksDefaults, DoNothing)
{
    // With no hooks installed this gives the default ones. They hand out handle 0, the value that
    // means no handle, so objects work without a script runtime.
    ScriptingObjectHooks& hooks = GetScriptingObjectHooks();
    EXPECT_EQ(hooks.NewPinnedHandle(nullptr), 0u);
    EXPECT_EQ(hooks.GetHandleTarget(1), nullptr);
}
