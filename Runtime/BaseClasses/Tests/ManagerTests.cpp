/*
 * Checks the manager slots, the notification manager, the tag and layer tables and the stored form
 * of named objects. The tests make objects through the ObjectTest fixture, put managers into the
 * global context with SetManagerInContext, then compare lookups, written bytes and the records in
 * m_Log. The context and the tag tables are shared by the whole process, so a fixture that changes
 * the tables has to put the defaults back. Observers report through the global gCalls, which is
 * emptied before each notification test.
 */
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Tests/ObjectTestSupport.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include <cstring>
#include <functional>

namespace
{
class ManagerTest : public ObjectTest
{
};

} // namespace

TEST_F(ManagerTest, ContextClassIDsFollowTheSlotTable)
{
    // The index is the slot number and the value is the class ID kept there, so the order matters
    // as much as the numbers: index 5 holds 116, the slot that kScriptingManager names below.
    const int expected[ManagerContext::kManagerCount] = {
        129, 13, 78, 11, 94, 116, 30, 5, 71, 98, 55, 141, 52, 47, 147, 149, 155, 126, 29, 104, 127, 157, 196};
    ManagerContext& context = GetManagerContext();
    for (int i = 0; i < ManagerContext::kManagerCount; ++i)
        EXPECT_EQ(context.m_ManagerClassIDs[i], expected[i]) << ManagerContext::GetClassNameOfSlot(i);
    EXPECT_EQ(ManagerContext::kScriptingManager, 5);
    EXPECT_STREQ(ManagerContext::GetClassNameOfSlot(ManagerContext::kScriptingManager), "MonoManager");
    // With 23 slots the last valid index is 22, so 23 is the first one outside and yields null
    // instead of a name.
    EXPECT_EQ(ManagerContext::GetClassNameOfSlot(23), nullptr);
    EXPECT_TRUE(IsGameRunning());
}

TEST_F(ManagerTest, DestroyingAManagerClearsEverySlotThatNamesIt)
{
    Object* physics = Make(ClassID(PhysicsManager));
    Object* time = Make(ClassID(TimeManager));
    SetManagerInContext(ManagerContext::kPhysicsManager, physics);
    // The same object sits in two slots on purpose. Clearing must go through the whole table,
    // because stopping at the first match would leave the second slot with a dangling pointer.
    SetManagerInContext(ManagerContext::kNavMeshSettings, physics);
    SetManagerInContext(ManagerContext::kTimeManager, time);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kPhysicsManager), physics);
    EXPECT_EQ(GetGameManagerIfExists(ManagerContext::kNavMeshSettings), physics);

    Destroy(physics);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kPhysicsManager), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings), nullptr);
    // Slots are cleared by comparing pointers, so a manager that is still alive keeps its place.
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kTimeManager), time);
}

TEST_F(ManagerTest, EmptyAndOutOfRangeSlots)
{
    // Reading an empty slot and reading a slot outside the table both give null, so a caller
    // cannot tell the two apart from the result.
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kAudioManager), nullptr);
    EXPECT_EQ(GetManagerFromContext(-1), nullptr);
    EXPECT_EQ(GetManagerFromContext(23), nullptr);
    // Storing outside the table is refused with a message. The count of one also shows that
    // reading slot 23 just before did not log the same text.
    SetManagerInContext(23, nullptr);
    EXPECT_EQ(m_Log.CountContaining("slot 23 does not exist"), 1u);
}

TEST_F(ManagerTest, BaseHooksAndNames)
{
    GameManager* input = Make<GameManager>(ClassID(InputManager));
    GameManager* scene = Make<GameManager>(ClassID(Scene));
    // Zeroed bytes with 16-byte alignment are viewed as a Ray, so the test does not have to
    // construct one. The base hook answers false for it.
    alignas(16) char rayStorage[64] = {};
    EXPECT_FALSE(input->RaycastQuery(*reinterpret_cast<const Ray*>(rayStorage), 100.0f, -1));
    // These hooks return nothing to compare. The test only needs the base versions to be callable
    // on a manager that does not override them.
    input->FrameUpdate();
    input->FixedStep();
    input->ApplicationQuit();
    // A manager has no name of its own here: GetName gives the name of its class.
    EXPECT_STREQ(input->GetName(), "InputManager");
    EXPECT_STREQ(scene->GetName(), "Scene");
    EXPECT_TRUE(scene->IsDerivedFrom<LevelGameManager>());
    // Managers without fields of their own write nothing.
    EXPECT_EQ(WriteObject(*input).size(), 0u);
}

// ---------------------------------------------------------------------------------------------------
// Notification manager

namespace
{
// Each call adds one string made of the observer's letter, whether a target was passed, and the
// user data, for example "A target one". Comparing the whole vector checks the order and the
// number of calls together.
std::vector<std::string> gCalls;
// The user data is read as a C string, so a test must register a null-terminated buffer that lives
// until the last post.
void ObserverA(Object* target, void* data)
{
    gCalls.push_back(std::string("A ") + (target ? "target " : "none ") + static_cast<const char*>(data));
}
void ObserverB(Object* target, void* data)
{
    gCalls.push_back(std::string("B ") + (target ? "target " : "none ") + static_cast<const char*>(data));
}

class NotificationTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The vector is a global and would otherwise still hold the calls of the previous test.
        gCalls.clear();
        manager = Make<NotificationManager>(ClassID(NotificationManager));
        // Code that posts on its own, such as component destruction, finds the manager through
        // this slot, so creating the object alone would not be enough.
        SetManagerInContext(ManagerContext::kNotificationManager, manager);
    }
    NotificationManager* manager = nullptr;
};
} // namespace

TEST_F(NotificationTest, OnlyTheFirstObserverOfATargetIsCalled)
{
    // This 0 does not identify the notification. The numbered message table leaves it out and
    // gives index 0 to kForceRecreateCollider.
    EXPECT_EQ(kOnDestroyedComponent.messageID, 0);
    EXPECT_EQ(GetNotificationManagerPtr(), manager);
    GameObject* target = MakeGameObject();
    char one[] = "one", two[] = "two", three[] = "three";
    manager->AddObserver(kOnDestroyedComponent, ObserverA, one, target);
    // Second observer for the same message and target. It is accepted, but a post stops after the
    // first one, so "two" never shows up in gCalls.
    manager->AddObserver(kOnDestroyedComponent, ObserverB, two, target);
    // A null target is a key of its own and not a wildcard: this observer hears posts made with
    // null, but not the post for target or for the unobserved object.
    manager->AddObserver(kOnDestroyedComponent, ObserverB, three, nullptr);

    manager->PostNotification(kOnDestroyedComponent, target);
    manager->PostNotification(kOnDestroyedComponent, nullptr);
    manager->PostNotification(kOnDestroyedComponent, MakeGameObject()); // nobody observes it
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A target one", "B none three"}));
}

TEST_F(NotificationTest, RemovalByUserDataCoversEveryTarget)
{
    GameObject* a = MakeGameObject();
    GameObject* b = MakeGameObject();
    char shared[] = "shared", other[] = "other";
    manager->AddObserver(kOnDestroyedComponent, ObserverA, shared, a);
    manager->AddObserver(kOnDestroyedComponent, ObserverA, shared, b);
    manager->AddObserver(kOnDestroyedComponent, ObserverB, other, b);
    // Null user data matches none of the three observers, and the false result reports that
    // nothing was removed.
    EXPECT_FALSE(manager->RemoveObserversWithUserData(kOnDestroyedComponent, nullptr));
    // One call removes the entries of both a and b. ObserverB was registered behind ObserverA on
    // b, so with ObserverA gone it is the first in line and gets the post.
    EXPECT_TRUE(manager->RemoveObserversWithUserData(kOnDestroyedComponent, shared));
    manager->PostNotification(kOnDestroyedComponent, a);
    manager->PostNotification(kOnDestroyedComponent, b);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B target other"}));
}

TEST_F(NotificationTest, DestroyedComponentsPostForThemselves)
{
    FakeComponent* c = MakeComponent(ClassID(MeshFilter));
    char data[] = "gone";
    manager->AddObserver(kOnDestroyedComponent, ObserverA, data, c);
    // No post is made by hand here. Destroying the component posts the notification with the
    // component as target, and the observer still receives a non-null pointer.
    Destroy(c);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A target gone"}));
}

TEST_F(NotificationTest, MessagesWithoutTheNotificationOptionAreRefused)
{
    char data[] = "x";
    manager->AddObserver(kOnLayersChanged, ObserverA, data, nullptr);
    // Counted before the next two calls, so it covers the refusal by AddObserver alone.
    EXPECT_EQ(m_Log.CountContaining("is not a notification"), 1u);
    manager->PostNotification(kOnLayersChanged, nullptr);
    // Nothing was stored by the refused call, so there is nothing to remove and the result is
    // false.
    EXPECT_FALSE(manager->RemoveObserversWithUserData(kOnLayersChanged, data));
    EXPECT_TRUE(gCalls.empty());
}

// ---------------------------------------------------------------------------------------------------
// Tags and layers

class TagTest : public ObjectTest
{
protected:
    // Tags and layers are registered in static tables that outlive the fixture. Registering the
    // defaults again drops what a test added, so the next test starts from the built-in names.
    void TearDown() override
    {
        TagManager::RegisterDefaultTagsAndLayers();
        ObjectTest::TearDown();
    }
};

TEST_F(TagTest, DefaultTables)
{
    EXPECT_EQ(TagManager::StringToTag("Player"), 6);
    EXPECT_EQ(TagManager::StringToTag("MainCamera"), 5);
    EXPECT_EQ(TagManager::StringToTag("GameController"), 7);
    // An unknown name gives -1, while a number without a name gives an empty string. Neither
    // lookup logs, as the count at the end confirms.
    EXPECT_EQ(TagManager::StringToTag("Enemy"), -1);
    EXPECT_EQ(TagManager::TagToString(4), "");
    EXPECT_EQ(TagManager::TagToString(0), "Untagged");
    EXPECT_EQ(TagManager::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(TagManager::NameToLayer("Water"), 4);
    EXPECT_EQ(TagManager::NameToLayer("Nothing"), -1);
    EXPECT_EQ(TagManager::LayerToString(1), "TransparentFX");
    EXPECT_EQ(TagManager::LayerToString(3), "");
    EXPECT_EQ(TagManager::GetDefaultLayer(), 0);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(TagTest, LayerIndexBounds)
{
    // Layers run from 0 to 31, so 32 is the first index above the range and -1 the first below it.
    // Each logs one record, unlike an unnamed layer inside the range.
    for (int index : {32, -1})
        EXPECT_EQ(TagManager::LayerToString(index), "");
    ASSERT_EQ(m_Log.Count(), 2u);
    const LogRecord& r = LogRecorder::Records()[0];
    EXPECT_EQ(r.message, "Layer index out of bounds");
    EXPECT_EQ(r.file, "Runtime/BaseClasses/Tags");
    EXPECT_EQ(r.line, 138);
    EXPECT_EQ(r.mode, 1u);
}

TEST_F(TagTest, DuplicateRegistrationsKeepTheFirstAndSayWhy)
{
    Object* tagManager = Make(ClassID(TagManager));
    // The log records must carry the instance ID of the tag manager in this slot, which the loop
    // at the end compares.
    SetManagerInContext(ManagerContext::kTagManager, tagManager);
    // The two directions are separate maps and each keeps its own first entry. "Player" still
    // leads to 6, yet number 30 was free and now reads "Player" as well.
    TagManager::RegisterTag(30, "Player");   // name taken
    TagManager::RegisterTag(6, "Hero");      // number taken
    TagManager::RegisterTag(31, "");         // empty name: silent in the name map
    TagManager::RegisterLayer(9, "Default"); // name taken
    TagManager::RegisterLayer(0, "Ground");  // layer named already
    EXPECT_EQ(TagManager::StringToTag("Player"), 6);
    EXPECT_EQ(TagManager::TagToString(6), "Player");
    EXPECT_EQ(TagManager::TagToString(30), "Player");
    EXPECT_EQ(TagManager::NameToLayer("Default"), 0);
    EXPECT_EQ(TagManager::LayerToString(9), "Default");
    EXPECT_EQ(TagManager::LayerToString(0), "Default");

    // Listed in the order of the registrations above. Five calls give four records, because the
    // empty name is silent.
    struct Expected
    {
        const char* text;
        int line;
    } expected[] = {{"Default GameObject Tag: Player already registered", 55},
                    {"Default GameObject Tag for name: Hero already registered", 58},
                    {"Default GameObject BitMask: Default already registered", 157},
                    {"Default GameObject BitMask for name: Ground already registered", 162}};
    ASSERT_EQ(m_Log.Count(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const LogRecord& r = LogRecorder::Records()[i];
        EXPECT_EQ(r.message, expected[i].text);
        EXPECT_EQ(r.line, expected[i].line);
        EXPECT_EQ(r.mode, unsigned(kLogModeLog));
        EXPECT_EQ(r.instanceID, tagManager->GetInstanceID());
    }
}

TEST_F(TagTest, StoredFormEndsTheTagListWithAnEmptyName)
{
    // Tags added by a user are numbered from 20000. The numbers are not written: on reading they
    // follow from the position in the list, so "Pickup" at position 1 becomes 20001 again.
    TagManager::RegisterTag(20000, "Enemy");
    TagManager::RegisterTag(20001, "Pickup");
    TagManager::RegisterLayer(8, "Cars");
    TagManager::RegisterLayer(31, "Last");
    TagManager* manager = Make<TagManager>(ClassID(TagManager));
    dynamic_array<UInt8> bytes = WriteObject(*manager);

    // "tags": count 3, "Enemy", "Pickup", "".
    SInt32 count;
    std::memcpy(&count, bytes.data(), 4);
    // A string takes 4 bytes for its length plus its characters padded to a multiple of 4. "Enemy"
    // needs 4 + 8 bytes and an empty name 4, which brings the total checked below to 216 bytes.
    EXPECT_EQ(count, 3);
    // Then 32 layer names: Default, TransparentFX, Ignore Raycast, Water, Cars and Last padded to 4.
    EXPECT_EQ(bytes.size(), 4u + (4 + 8) + (4 + 8) + 4 + 4 * 32 + 8 + 16 + 16 + 8 + 4 + 4);

    // Resets the tables first, so the names found after reading can only come from the bytes.
    TagManager::RegisterDefaultTagsAndLayers();
    EXPECT_EQ(TagManager::StringToTag("Enemy"), -1);
    EXPECT_EQ(ReadObject(*manager, bytes), bytes.size());
    EXPECT_EQ(TagManager::StringToTag("Enemy"), 20000);
    EXPECT_EQ(TagManager::StringToTag("Pickup"), 20001);
    EXPECT_EQ(TagManager::TagToString(20002), "");
    // The closing empty name is registered like a tag and takes the next number, 20002.
    EXPECT_EQ(TagManager::StringToTag(""), 20002);
    EXPECT_EQ(TagManager::GetUserTagNames(), (std::vector<std::string>{"Enemy", "Pickup", ""}));
    EXPECT_EQ(TagManager::NameToLayer("Cars"), 8);
    EXPECT_EQ(TagManager::LayerToString(31), "Last");
    EXPECT_EQ(TagManager::LayerToString(0), "Default");

    // Written again, the list keeps exactly one trailing empty name.
    EXPECT_EQ(WriteObject(*manager).size(), bytes.size());
}

TEST_F(TagTest, StoredLayoutsOfComponentsAndTheTagManager)
{
    TagManager::RegisterTag(20000, "Enemy");
    TagManager::RegisterTag(20001, "Pickup");
    TagManager::RegisterLayer(8, "Cars");
    TagManager::RegisterLayer(31, "Last");
    GameObject* go = MakeGameObject("owner");
    FakeComponent* component = AddComponent(*go, ClassID(MeshFilter));

    // Each case pairs an object and its transfer flags with a function that builds the expected
    // bytes. The flags matter for the component: with kIgnoreHierarchyLinks the reference to its
    // GameObject is left out and nothing remains.
    struct Case
    {
        const char* name;
        Object* object;
        TransferInstructionFlags flags;
        std::function<void(ExpectedBytes&)> expect;
    };
    const Case cases[] = {
        {"Component", component, 0, [&](ExpectedBytes& b) { b.Ref(go->GetInstanceID()); }},
        {"Component without links", component, kIgnoreHierarchyLinks, [](ExpectedBytes&) {}},
        {"TagManager", Make<TagManager>(ClassID(TagManager)), 0,
         [](ExpectedBytes& b)
         {
             b.I32(3).Str("Enemy").Str("Pickup").Str("");
             // Nine names are given and the other elements are empty strings. Layer 31 is filled
             // in by the loop, which avoids spelling out the gap between 8 and 31.
             const std::string layers[32] = {
                 "Default", "TransparentFX", "Ignore Raycast", "", "Water", "", "", "", "Cars"};
             for (int i = 0; i < 32; ++i)
                 b.Str(i == 31 ? "Last" : layers[i]);
         }},
    };
    for (const Case& c : cases)
    {
        ExpectedBytes expected;
        c.expect(expected);
        EXPECT_TRUE(SameBytes(StreamBytesOf(*c.object, c.flags), expected)) << c.name;
    }
}

TEST_F(TagTest, ReadingIgnoresStoredBuiltinLayersAndReportsTakenNames)
{
    TagManager* manager = Make<TagManager>(ClassID(TagManager));
    // Data whose layer 0 is renamed and whose layer 8 takes the name of a built-in layer.
    std::vector<std::string> tags{""};
    std::string layers[32];
    for (int i = 0; i < 32; ++i)
        layers[i] = TagManager::LayerToString(i);
    layers[0] = "Floor";
    layers[8] = "Water";
    dynamic_array<UInt8> patched;
    {
        // The inner block ends the life of the writer and its sink before the bytes are read back.
        MemoryCacheWriter sink(patched);
        StreamWriteTransfer write;
        write.SetupWrite(sink, 0);
        write.Transfer(tags, "tags");
        for (std::string& l : layers)
            write.Transfer(l, "layer");
        write.CompleteWriting();
    }
    // Drops earlier records, so the count at the end covers the reading alone.
    m_Log.Clear();
    EXPECT_EQ(ReadObject(*manager, patched), patched.size());
    // The built-in layer keeps the name, so looking up "Water" still gives 4 although layer 8 now
    // shows the same text.
    EXPECT_EQ(TagManager::NameToLayer("Water"), 4);
    EXPECT_EQ(TagManager::LayerToString(8), "Water");
    EXPECT_EQ(TagManager::LayerToString(0), "Default");
    EXPECT_EQ(TagManager::NameToLayer("Floor"), -1);
    EXPECT_EQ(m_Log.CountContaining("Default GameObject BitMask: Water already registered"), 1u);
}

// ---------------------------------------------------------------------------------------------------
// Named objects

TEST_F(ManagerTest, NamedObjectNameAndStoredForm)
{
    NamedObject* mesh = Make<NamedObject>(ClassID(Mesh));
    EXPECT_STREQ(mesh->GetName(), "");
    mesh->SetName("Wheel");
    const char* before = mesh->GetName();
    mesh->SetName("Wheel"); // the same name changes nothing
    // Compares the two addresses, not the text: setting an equal name must leave the stored
    // characters where they are.
    EXPECT_EQ(mesh->GetName(), before);

    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer write;
        write.SetupWrite(sink, 0);
        write.TransferRoot(*mesh, "Mesh");
        write.CompleteWriting();
    }
    // 4 length bytes, 5 characters and 3 bytes of padding make 12. The padding must be zero, so
    // equal names give equal bytes.
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 4, 5), "Wheel");
    EXPECT_EQ(bytes[9] | bytes[10] | bytes[11], 0);

    NamedObject* copy = Make<NamedObject>(ClassID(Mesh));
    MemoryCacheReader source(bytes);
    StreamReadTransfer read;
    read.SetupRead(source, 0, bytes.size(), 0);
    read.TransferRoot(*copy, "Mesh");
    EXPECT_STREQ(copy->GetName(), "Wheel");

    TypeTree tree;
    // The same transfer code is now run to describe the fields instead of writing them, so the
    // tree shows what the stream contains: a single string.
    TypeTreeTransfer typeTree(tree, 0, mesh, int(sizeof(NamedObject)));
    typeTree.TransferRoot(*mesh, "Mesh");
    // Stops the test when the count is wrong, since front() on an empty list is undefined.
    ASSERT_EQ(tree.m_Children.size(), 1u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "m_Name");
    EXPECT_EQ(tree.m_Children.front().m_Type, "string");
    EXPECT_EQ(tree.m_Children.front().m_MetaFlag & 1u, 1u);
}
