/*
 * Pins down how game objects and components behave together: attaching and removal, activation,
 * message masks, repair after loading, and the serialized byte form. Tests build objects with the
 * fixture's helpers, act on them, then compare the text lines that component callbacks leave in
 * Events() and the messages caught by m_Log. Both logs accumulate, so a test clears them before a
 * step whose exact output it checks. Events are compared as ordered lists, which makes the order
 * of callbacks part of what is tested.
 */
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Tests/ObjectTestSupport.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <algorithm>
#include <cstring>

namespace
{
// Copies the pointers in list order, so a test can search them or look at the last one added.
std::vector<GameObject*> ListContents(const GameObjectList& list)
{
    std::vector<GameObject*> out;
    for (GameObject* go : list)
        out.push_back(go);
    return out;
}

bool Contains(const GameObjectList& list, GameObject* go)
{
    std::vector<GameObject*> all = ListContents(list);
    return std::find(all.begin(), all.end(), go) != all.end();
}

// Keeps the matching events in their original order, so a test can check one kind of callback and
// ignore the others.
std::vector<std::string> EventsWith(const std::string& part)
{
    std::vector<std::string> out;
    for (const std::string& e : Events())
        if (e.find(part) != std::string::npos)
            out.push_back(e);
    return out;
}

class GameObjectTest : public ObjectTest
{
};
} // namespace

// The whole path for an inactive owner: the component is listed, linked back and given the owner's
// hide flags, and its FinishLoading comes with 0. The next test shows 8 in that place for an
// active owner.
TEST_F(GameObjectTest, AddComponentInternalOnAnInactiveGameObject)
{
    GameObject* go = MakeGameObject("Thing");
    // Set before the component is added, so that the check below shows the flags being taken over
    // on attachment.
    go->SetHideFlags(kDontSave);
    FakeComponent* filter = AddComponent(*go, ClassID(MeshFilter), "filter");

    EXPECT_EQ(go->GetComponentCount(), 1);
    EXPECT_EQ(go->GetComponentClassIDAtIndex(0), ClassID(MeshFilter));
    EXPECT_EQ(filter->GetGameObjectPtr(), go);
    EXPECT_EQ(filter->GetHideFlags(), kDontSave);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"filter FinishLoading 0", "filter cb33 OnDidAddComponent 2"}));
    EXPECT_EQ(go->GetSupportedMessages(), -1); // inactive: not computed
    // An attached component answers with its game object's name, and renaming through the
    // component renames the game object.
    EXPECT_STREQ(filter->GetName(), "Thing");
    filter->SetName("Renamed");
    EXPECT_STREQ(go->GetName(), "Renamed");
}

TEST_F(GameObjectTest, AddComponentInternalOnAnActiveGameObjectUpdatesTheMask)
{
    GameObject* go = MakeGameObject();
    go->Activate();
    FakeComponent* a = MakeComponent(ClassID(MonoBehaviour), "a");
    // Must be set before the component is attached, because the owner's mask is gathered during
    // AddComponentInternal. That is why the component is made and added in two steps here.
    a->supportedMessages = kHasCollisionStay;
    go->AddComponentInternal(a);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a FinishLoading 8", "a SupportedMessagesDidChange 1"}));
    EXPECT_EQ(go->GetSupportedMessages(), 1);

    // An unchanged mask is not announced again.
    Events().clear();
    // This filter sets no messages of its own, so the mask stays 1 and neither component hears of
    // a change.
    AddComponent(*go, ClassID(MeshFilter), "b");
    EXPECT_EQ(EventsWith("SupportedMessagesDidChange"), std::vector<std::string>{});
}

// With no game object there is nowhere to keep a name: GetName falls back to the class name,
// SetName has no effect, and the component counts as inactive.
TEST_F(GameObjectTest, DetachedComponentIsNamedAfterItsClass)
{
    FakeComponent* filter = MakeComponent(ClassID(MeshFilter));
    EXPECT_STREQ(filter->GetName(), "MeshFilter");
    filter->SetName("ignored");
    EXPECT_STREQ(filter->GetName(), "MeshFilter");
    EXPECT_FALSE(filter->IsActive());
}

TEST_F(GameObjectTest, RemoveComponentAtIndexDetachesWithoutMessages)
{
    GameObject* go = MakeGameObject();
    FakeComponent* a = AddComponent(*go, ClassID(MeshFilter), "a");
    FakeComponent* b = AddComponent(*go, ClassID(BoxCollider), "b");
    Events().clear();
    // Later entries move down: b goes from index 1 to index 0. The removed component loses its
    // link to the game object but gets no callback.
    go->RemoveComponentAtIndex(0);
    EXPECT_EQ(go->GetComponentCount(), 1);
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), b);
    EXPECT_EQ(a->GetGameObjectPtr(), nullptr);
    EXPECT_TRUE(Events().empty());
    // One component is left, so index 5 is refused with a log message and the list stays as it is.
    go->RemoveComponentAtIndex(5);
    EXPECT_EQ(m_Log.CountContaining("out of range"), 1u);
    EXPECT_EQ(go->GetComponentCount(), 1);
}

// The list order filter, box, sphere decides the answers. Both colliders derive from Collider, so
// a derived query returns the first match, box, while an exact query for Collider finds nothing.
TEST_F(GameObjectTest, ComponentQueries)
{
    GameObject* go = MakeGameObject();
    FakeComponent* filter = AddComponent(*go, ClassID(MeshFilter));
    FakeComponent* box = AddComponent(*go, ClassID(BoxCollider));
    FakeComponent* sphere = AddComponent(*go, ClassID(SphereCollider));
    FakeComponent* stranger = MakeComponent(ClassID(BoxCollider));

    EXPECT_EQ(go->QueryComponentExactClass(ClassID(SphereCollider)), sphere);
    EXPECT_EQ(go->QueryComponentExactClass(ClassID(Collider)), nullptr);
    EXPECT_EQ(go->QueryComponentExactClassForward(ClassID(MeshFilter)), filter);
    EXPECT_EQ(go->QueryComponentDerivedFrom(ClassID(Collider)), box);
    EXPECT_EQ(go->QueryComponentDerivedFrom(ClassID(Component)), filter);
    EXPECT_EQ(go->QueryComponentDerivedFrom(ClassID(Renderer)), nullptr);
    EXPECT_EQ(go->CountDerivedComponents(ClassID(Collider)), 2);
    EXPECT_EQ(go->CountDerivedComponents(ClassID(Component)), 3);
    EXPECT_EQ(go->GetComponentIndex(sphere), 2);
    // The index search goes by pointer, not by class: stranger is a BoxCollider like box, but it
    // is not in this list.
    EXPECT_EQ(go->GetComponentIndex(stranger), -1);
    EXPECT_EQ(go->GetComponentIndex(nullptr), -1);
    // Three components occupy 0 to 2, so 3 is the first index past the end. Bad indices answer
    // null or -1.
    EXPECT_EQ(go->GetComponentPtrAtIndex(3), nullptr);
    EXPECT_EQ(go->GetComponentClassIDAtIndex(-1), -1);
    // A query made on a component covers its whole game object, so box finds filter, the first
    // entry, and not itself.
    EXPECT_EQ(box->QueryComponent<Component>(), filter);
}

// The valid layers are 0 to 31. A change within the range is announced to the components; a value
// outside it leaves layer and components alone and logs one error.
TEST_F(GameObjectTest, LayerRange)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(MeshRenderer), "r");
    Events().clear();
    go->SetLayer(31);
    EXPECT_EQ(go->GetLayer(), 31u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"r cb25 OnLayersChanged 0"}));

    Events().clear();
    // 32 is the first value above the range and -1 the first below it. Three refusals give the
    // three records counted after the loop.
    for (int bad : {32, -1, 1000})
    {
        go->SetLayer(bad);
        EXPECT_EQ(go->GetLayer(), 31u);
    }
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(m_Log.Count(), 3u);
    // The record for 32, the first refused value. Its instance ID ties the message to the game
    // object.
    const LogRecord& r = LogRecorder::Records()[0];
    EXPECT_EQ(r.message,
              "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    EXPECT_EQ(r.file, "Runtime/BaseClasses/GameObject");
    EXPECT_EQ(r.line, 528);
    EXPECT_EQ(r.instanceID, go->GetInstanceID());
}

// Active game objects live in one of two global lists, chosen by whether the tag is 0. Here b is
// tagged before it is activated and goes straight to the tagged list, while a starts in the
// untagged one.
TEST_F(GameObjectTest, TagMovesActiveGameObjectsBetweenTheLists)
{
    GameObject* a = MakeGameObject();
    GameObject* b = MakeGameObject();
    GameObject* inactive = MakeGameObject();
    b->SetTag(3);
    b->Activate();
    a->Activate();
    EXPECT_TRUE(Contains(GetActiveGameObjects(), a));
    EXPECT_TRUE(Contains(GetActiveTaggedGameObjects(), b));

    // Changing the tag of an active game object takes it out of one list and appends it to the
    // other, so a ends up behind b.
    a->SetTag(5);
    EXPECT_FALSE(Contains(GetActiveGameObjects(), a));
    std::vector<GameObject*> tagged = ListContents(GetActiveTaggedGameObjects());
    // Checked as a lower bound, since only a and b are known to be there. It also guards the call
    // to back(), which needs a vector that is not empty.
    ASSERT_GE(tagged.size(), 2u);
    EXPECT_EQ(tagged.back(), a);

    // An inactive game object is in neither list, and a new tag must not bring it into one.
    inactive->SetTag(5);
    EXPECT_FALSE(Contains(GetActiveGameObjects(), inactive));
    EXPECT_FALSE(Contains(GetActiveTaggedGameObjects(), inactive));

    // Destruction has to unlink the object, or the list would keep a dangling pointer. Afterwards
    // a serves only as an address to compare and is not dereferenced.
    Destroy(a);
    EXPECT_FALSE(Contains(GetActiveTaggedGameObjects(), a));
}

// A second Activate or Deactivate in the same state must send nothing, since components would
// otherwise set up or tear down twice.
TEST_F(GameObjectTest, ActivateAndDeactivateAreIdempotent)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(MeshFilter), "a");
    AddComponent(*go, ClassID(BoxCollider), "b");
    Events().clear();

    go->Deactivate(kNormalDeactivate); // inactive already
    EXPECT_TRUE(Events().empty());
    go->Activate();
    EXPECT_EQ(Events(), (std::vector<std::string>{"a FinishLoading 8", "b FinishLoading 8"}));
    EXPECT_TRUE(go->IsActive());
    EXPECT_TRUE(Contains(GetActiveGameObjects(), go));
    Events().clear();
    go->Activate();
    EXPECT_TRUE(Events().empty());
    // Activation alone leaves the mask uncomputed.
    EXPECT_EQ(go->GetSupportedMessages(), -1);
    // -1 means not computed, while 0 means computed with no messages supported. The explicit call
    // turns the first into the second.
    EXPECT_EQ(go->UpdateSupportedMessages(), 0);

    go->Deactivate(kNormalDeactivate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a Deactivate 0", "b Deactivate 0"}));
    EXPECT_FALSE(Contains(GetActiveGameObjects(), go));
}

// Activation is refused while the object is persistent: the flag stays off, no component is
// called, and the log names the object in brackets.
TEST_F(GameObjectTest, GameObjectsOfAssetFilesCannotBeActivated)
{
    GameObject* go = MakeGameObject("Prefab");
    AddComponent(*go, ClassID(MeshFilter));
    go->SetIsPersistent(true);
    Events().clear();
    go->Activate();
    EXPECT_FALSE(go->IsActive());
    EXPECT_TRUE(Events().empty());
    const LogRecord* r = m_Log.Find("GameObjects stored in assets can not be made active! (Prefab)");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->line, 376);
    go->SetIsPersistent(false);
}

// Loading an inactive game object does not gather the mask, although its component supports a
// message. Asking for it with UpdateSupportedMessages computes it even while the object is
// inactive.
TEST_F(GameObjectTest, FinishLoadingOfAnInactiveGameObjectLeavesTheMaskUncomputed)
{
    GameObject* go = MakeGameObject();
    FakeComponent* c = AddComponent(*go, ClassID(MonoBehaviour));
    c->supportedMessages = kHasOnWillRenderObject;
    go->FinishLoading(kDidLoadFromDisk);
    EXPECT_EQ(go->GetSupportedMessages(), -1);
    EXPECT_EQ(go->UpdateSupportedMessages(), kHasOnWillRenderObject);
}

TEST_F(GameObjectTest, SetActiveAndNotifyFlagsFirstThenChildrenBeforeParents)
{
    GameObject* parent = MakeGameObject();
    GameObject* child1 = MakeGameObject();
    GameObject* child2 = MakeGameObject();
    // The parent's children are given through this map, and SetActiveAndNotify on the parent
    // reaches both of them.
    TestHierarchy()[parent] = {child1, child2};
    AddComponent(*parent, ClassID(MeshFilter), "p");
    AddComponent(*child1, ClassID(MeshFilter), "c1");
    AddComponent(*child2, ClassID(MeshFilter), "c2");
    parent->SetActiveAndNotify(true);
    EXPECT_TRUE(child1->IsActive() && child2->IsActive() && parent->IsActive());
    EXPECT_EQ(EventsWith("FinishLoading 8"),
              (std::vector<std::string>{"c1 FinishLoading 8", "c2 FinishLoading 8", "p FinishLoading 8"}));
    EXPECT_TRUE(Contains(GetActiveGameObjects(), child2));

    Events().clear();
    std::vector<bool> flagsAtFirstDeactivate;
    // Runs inside a component's callback, so it sees the flags in the middle of the operation. The
    // empty() test keeps the first Deactivate only.
    EventHook() = [&](FakeComponent&, const std::string& what)
    {
        if (what == "Deactivate" && flagsAtFirstDeactivate.empty())
            flagsAtFirstDeactivate = {parent->IsActive(), child1->IsActive(), child2->IsActive()};
    };
    parent->SetActiveAndNotify(false);
    // At the first callback, that of c1, all three flags are already off, even the parent's, whose
    // own component is called last. Had the hook not run, the vector would be empty and the
    // comparison would fail.
    EXPECT_EQ(flagsAtFirstDeactivate, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"c1 Deactivate 0", "c2 Deactivate 0", "p Deactivate 0"}));
    EXPECT_FALSE(Contains(GetActiveGameObjects(), parent));
    EXPECT_FALSE(Contains(GetActiveGameObjects(), child1));
}

// Two full passes over the components: all are deactivated with 3 before the first one gets
// WillDestroy. So a component being destroyed finds its neighbours already deactivated.
TEST_F(GameObjectTest, WillDestroyGameObject)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(MeshFilter), "a");
    AddComponent(*go, ClassID(BoxCollider), "b");
    go->Activate();
    Events().clear();
    go->WillDestroyGameObject();
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_FALSE(go->IsActive());
    EXPECT_EQ(Events(), (std::vector<std::string>{"a Deactivate 3", "b Deactivate 3", "a WillDestroy 0",
                                                  "b WillDestroy 0"}));
    // Called after the teardown, this must not compute a mask for the dying object.
    go->UpdateActiveState();
    EXPECT_EQ(go->GetSupportedMessages(), -1);
}

TEST_F(GameObjectTest, HideFlagsReachTheComponents)
{
    GameObject* go = MakeGameObject();
    FakeComponent* c = AddComponent(*go, ClassID(MeshFilter));
    go->SetHideFlags(kHideAndDontSave);
    EXPECT_EQ(c->GetHideFlags(), kHideAndDontSave);
    // Empties the component list and resets the hide flags. The component's own link to the game
    // object is cleared by its own ClearObjectData below.
    go->ClearObjectData();
    EXPECT_EQ(go->GetComponentCount(), 0);
    EXPECT_EQ(go->GetHideFlags(), 0);
    c->ClearObjectData();
    EXPECT_EQ(c->GetGameObjectPtr(), nullptr);
}

// Setting the static flag leaves both queries false. Tag and layer are kept, so they are given
// values other than 0 to make the effect of Reset visible.
TEST_F(GameObjectTest, StaticFlagIsNotKept)
{
    GameObject* go = MakeGameObject();
    go->SetIsStatic(true);
    EXPECT_FALSE(go->IsStatic());
    EXPECT_FALSE(go->IsStaticBatchable());
    go->SetTag(9);
    go->SetLayer(4);
    go->Reset();
    EXPECT_EQ(go->GetTag(), 0);
    EXPECT_EQ(go->GetLayer(), 0u);
}

// ---------------------------------------------------------------------------------------------------
// Consistency checks after loading

namespace
{
// Puts an entry into a game object's component list as a reader would: class ID and unresolved ID.
void ReadEntries(GameObject& go, const std::vector<std::pair<int, int>>& entries,
                 TransferInstructionFlags flags = 0)
{
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer write;
        write.SetupWrite(sink, flags);
        // The layout is a count, 12 bytes per entry, layer, name, tag and active flag. Five
        // entries and the name "Loaded" take 4 + 60 + 4 + 12 + 2 + 1 = 83 bytes.
        SInt32 count = SInt32(entries.size());
        write.TransferBasicData(count);
        for (auto [classID, id] : entries)
        {
            SInt32 c = classID, i = id, path = 0;
            write.TransferBasicData(c);
            write.TransferBasicData(i);
            write.TransferBasicData(path);
        }
        UInt32 layer = 0;
        write.TransferBasicData(layer);
        std::string name = go.GetName();
        // Goes through Transfer because a string is written as its length, its characters and
        // padding to a multiple of four.
        write.Transfer(name, "m_Name");
        UInt16 tag = 0;
        UInt8 active = 0;
        write.TransferBasicData(tag);
        write.TransferBasicData(active);
        // A failed ASSERT leaves only the function it stands in, so the calling test would go on
        // after this point. It also requires the function to return void.
        ASSERT_TRUE(write.CompleteWriting());
    }
    // The reader must use up exactly the bytes written; a layout that differs from the game
    // object's own shows up here.
    EXPECT_EQ(ReadObject(go, bytes, flags), bytes.size());
}

class ConsistencyTest : public ObjectTest
{
};
} // namespace

// Feeds the check five entries, each with a different fate: a Transform, a component that cannot
// be loaded, one owned by another game object, one with no owner, and one whose stored class is
// wrong. Only the first and the fourth are kept.
TEST_F(ConsistencyTest, GameObjectCheckRepairsTheComponentList)
{
    GameObject* go = MakeGameObject("Loaded");
    GameObject* other = MakeGameObject("Other");
    FakeComponent* transform = MakeComponent(ClassID(Transform), "t");
    FakeComponent* foreign = MakeComponent(ClassID(BoxCollider), "foreign");
    other->AddComponentInternal(foreign);
    FakeComponent* orphan = MakeComponent(ClassID(MeshFilter), "orphan");
    // A file entry claiming a MeshRenderer that is really a MeshFilter.
    FakeComponent* disguised = MakeComponent(ClassID(MeshFilter), "disguised");
    ReadEntries(*go, {{ClassID(Transform), transform->GetInstanceID()},
                      {ClassID(Light), -4444444}, // neither loaded nor loadable
                      {ClassID(BoxCollider), foreign->GetInstanceID()},
                      {ClassID(MeshFilter), orphan->GetInstanceID()},
                      {ClassID(MeshRenderer), disguised->GetInstanceID()}});
    go->AddComponentInternal(nullptr); // refused: logged, changes nothing
    EXPECT_EQ(m_Log.CountContaining("A null component"), 1u);
    // Drops the messages of the setup, so that the searches below see only what follows.
    m_Log.Clear();

    go->CheckConsistency();

    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), transform);
    // orphan was the fourth entry and moves up to index 1 once the three bad ones are gone.
    EXPECT_EQ(go->GetComponentPtrAtIndex(1), orphan);
    // Both survivors were made without a game object, so these links were set by the check.
    EXPECT_EQ(transform->GetGameObjectPtr(), go);
    EXPECT_EQ(orphan->GetGameObjectPtr(), go);
    // Removing the entry from go must not take foreign away from its real owner, though it does
    // get new hide flags.
    EXPECT_EQ(foreign->GetGameObjectPtr(), other);
    EXPECT_EQ(foreign->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(disguised->GetGameObjectPtr(), nullptr);

    struct Expected
    {
        const char* text;
        // The names in these messages tell the cases apart. Light comes from the stored class ID,
        // as there is no object to ask, and the last message names the stored MeshRenderer
        // although the object is a MeshFilter.
        int line;
    } expected[] = {
        {"Component Light could not be loaded when loading game object. Cleaning up!", 450},
        {"Component (MeshFilter) has a broken GameObject reference. Fixing!", 484},
        {"Failed to load component (BoxCollider)! Removing it!", 489},
        {"Failed to load component (MeshRenderer)! Removing it!", 495},
    };
    for (const Expected& e : expected)
    {
        const LogRecord* r = m_Log.Find(e.text);
        // Find answers null when no message matches, so this stops the test before r is used.
        ASSERT_NE(r, nullptr) << e.text;
        EXPECT_EQ(r->line, e.line) << e.text;
        EXPECT_EQ(r->file, "Runtime/BaseClasses/GameObject");
        EXPECT_EQ(r->mode, unsigned(kLogModeError));
        EXPECT_EQ(r->instanceID, go->GetInstanceID());
    }
    // The disguised component is refused with its own message.
    EXPECT_EQ(m_Log.CountContaining("stored as MeshRenderer (class ID 23) is a MeshFilter (class ID 33)"),
              1u);
    // The stored Transform was kept, so none had to be added.
    EXPECT_EQ(m_Log.CountContaining("Transform component could not be found"), 0u);
}

TEST_F(ConsistencyTest, MissingTransformIsAddedOnce)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(MeshFilter), "filter");
    Events().clear();
    go->CheckConsistency();
    ASSERT_EQ(go->GetComponentCount(), 2);
    EXPECT_EQ(go->GetComponentClassIDAtIndex(1), ClassID(Transform));
    Component* transform = go->GetComponentPtrAtIndex(1);
    // CheckConsistency created this component, not one of the fixture's helpers, so the test
    // enters it in the fixture's list itself.
    m_Made.push_back(transform);
    EXPECT_EQ(m_Log.CountContaining("Transform component could not be found on game object. Adding one!"),
              1u);
    EXPECT_EQ(m_Log.Find("Transform component")->line, 512);
    // The first Reset and the FinishLoading with 0 belong to creating and attaching the Transform,
    // after which filter hears of the addition. Only then is the Transform reset again with its
    // context and finished with 4.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Transform Reset 0", "Transform FinishLoading 0",
                                        "filter cb33 OnDidAddComponent 2", "Transform Reset 0",
                                        "Transform ResetFromContext 0", "Transform FinishLoading 4"}));
    // The second check finds the Transform added by the first. The log was not cleared, so a count
    // that stays at 1 proves nothing more was reported.
    go->CheckConsistency();
    EXPECT_EQ(m_Log.CountContaining("Transform component could not be found"), 1u);
}

TEST_F(ConsistencyTest, ComponentCheckReattachesAndRecordsOrphans)
{
    GameObject* go = MakeGameObject();
    FakeComponent* t = AddComponent(*go, ClassID(Transform));
    (void)t;
    FakeComponent* stray = MakeComponent(ClassID(MeshFilter));
    // The component names the game object, but the game object does not list it.
    ReadGameObjectReference(*stray, go->GetInstanceID());
    stray->CheckConsistency();
    // stray is appended after the Transform, which makes the link hold in both directions.
    EXPECT_EQ(go->GetComponentIndex(stray), 1);
    const LogRecord* r =
        m_Log.Find("CheckConsistency: GameObject does not reference component MeshFilter. Fixing.");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->line, 912);
    // The message is attached to the game object, whose list was changed, and not to the
    // component.
    EXPECT_EQ(r->instanceID, go->GetInstanceID());

    // A component without a game object is recorded once; behaviours are not.
    NotificationManager* notifications = Make<NotificationManager>(ClassID(NotificationManager));
    SetManagerInContext(ManagerContext::kNotificationManager, notifications);
    FakeComponent* orphan = MakeComponent(ClassID(BoxCollider));
    // A behaviour may exist without a game object, so the same check leaves no record for the
    // Camera.
    FakeComponent* behaviour = MakeComponent(ClassID(Camera));
    orphan->CheckConsistency();
    orphan->CheckConsistency();
    behaviour->CheckConsistency();
    EXPECT_EQ(GetInconsistentObjects().count(orphan->GetInstanceID()), 1u);
    EXPECT_EQ(GetInconsistentObjects().at(orphan->GetInstanceID()), "GameObject pointer is invalid");
    EXPECT_EQ(GetInconsistentObjects().count(behaviour->GetInstanceID()), 0u);
    // Read before Destroy, since orphan must not be used afterwards. Its record has to go with the
    // object.
    const int orphanID = orphan->GetInstanceID();
    Destroy(orphan);
    EXPECT_EQ(GetInconsistentObjects().count(orphanID), 0u);
}

// The stored ID belongs to an existing object of the wrong class. The link must read as null,
// since using a BoxCollider as a GameObject would be undefined.
TEST_F(ConsistencyTest, AGameObjectReferenceToAnotherClassIsRefused)
{
    FakeComponent* a = MakeComponent(ClassID(MeshFilter));
    FakeComponent* b = MakeComponent(ClassID(BoxCollider));
    ReadGameObjectReference(*a, b->GetInstanceID());
    EXPECT_EQ(a->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(m_Log.CountContaining("names a BoxCollider"), 1u);
}

// ---------------------------------------------------------------------------------------------------
// Serialized form

namespace
{
// Copies the bytes because an offset need not suit the alignment of T. It does not check bounds,
// so the caller has to know that offset plus size fits.
template <class T> T At(const dynamic_array<UInt8>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

class SerializationTest : public ObjectTest
{
};

// Stands in for the ID mapping of a clone. An ID found in the map is replaced, any other is
// returned unchanged, and each visit is recorded with its flags so that tests can check order and
// coverage.
class MapFunctor : public GenerateIDFunctor
{
public:
    SInt32 RemapID(SInt32 id, TransferMetaFlags flags) override
    {
        seen.push_back({id, flags});
        auto it = map.find(id);
        return it == map.end() ? id : it->second;
    }
    std::map<SInt32, SInt32> map;
    std::vector<std::pair<SInt32, TransferMetaFlags>> seen;
};
} // namespace

// Checks the bytes at fixed offsets, so an added, moved or resized field fails here.
TEST_F(SerializationTest, GameObjectByteForm)
{
    GameObject* go = MakeGameObject("Hello");
    FakeComponent* t = AddComponent(*go, ClassID(Transform));
    FakeComponent* f = AddComponent(*go, ClassID(MeshFilter));
    go->SetLayer(9);
    go->SetTag(20001);
    go->Activate();

    dynamic_array<UInt8> bytes = WriteObject(*go);
    // 4 for the count, 24 for two entries, 4 for the layer, 12 for the name, 2 for the tag and 1
    // for the active flag: 47 bytes. The offsets below rely on this size.
    ASSERT_EQ(bytes.size(), 4u + 2 * 12 + 4 + (4 + 8) + 2 + 1);
    EXPECT_EQ(At<SInt32>(bytes, 0), 2);
    EXPECT_EQ(At<SInt32>(bytes, 4), ClassID(Transform));
    EXPECT_EQ(At<SInt32>(bytes, 8), t->GetInstanceID());
    EXPECT_EQ(At<SInt32>(bytes, 12), 0);
    // The second entry starts at 4 + 12 = 16. Its last four bytes, at 24, bring the layer to 28.
    EXPECT_EQ(At<SInt32>(bytes, 16), ClassID(MeshFilter));
    EXPECT_EQ(At<SInt32>(bytes, 20), f->GetInstanceID());
    EXPECT_EQ(At<UInt32>(bytes, 28), 9u);
    // The length counts only the five characters. They fill 36 to 40, and three padding bytes
    // bring the tag to 44.
    EXPECT_EQ(At<SInt32>(bytes, 32), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 36, 5), "Hello");
    // The OR is 0 only when all three padding bytes are 0.
    EXPECT_EQ(At<UInt8>(bytes, 41) | At<UInt8>(bytes, 42) | At<UInt8>(bytes, 43), 0);
    EXPECT_EQ(At<UInt16>(bytes, 44), 20001);
    EXPECT_EQ(At<UInt8>(bytes, 46), 1);

    // Read back: components stay unresolved until first use.
    GameObject* copy = MakeGameObject();
    EXPECT_EQ(ReadObject(*copy, bytes), bytes.size());
    EXPECT_STREQ(copy->GetName(), "Hello");
    EXPECT_EQ(copy->GetLayer(), 9u);
    EXPECT_EQ(copy->GetTag(), 20001);
    EXPECT_TRUE(copy->IsActive());
    ASSERT_EQ(copy->GetComponentCount(), 2);
    EXPECT_FALSE(copy->GetComponentContainer()[1].component.IsResolved());
    EXPECT_EQ(copy->GetComponentContainer()[1].component.GetInstanceID(), f->GetInstanceID());
    // Fetching the pointer looks the object up by its ID and keeps the result in the entry, as the
    // next check shows.
    EXPECT_EQ(copy->GetComponentPtrAtIndex(1), f);
    EXPECT_TRUE(copy->GetComponentContainer()[1].component.IsResolved());
    copy->ClearObjectData(); // the components belong to go
}

TEST_F(SerializationTest, HierarchyLinksAreLeftOutOnRequest)
{
    GameObject* go = MakeGameObject("Ab");
    FakeComponent* t = AddComponent(*go, ClassID(Transform));
    dynamic_array<UInt8> bytes = WriteObject(*go, kIgnoreHierarchyLinks);
    // The component count goes too, not only the entries, so the form begins with the layer: 4 + 8
    // + 2 + 1 = 15 bytes.
    EXPECT_EQ(bytes.size(), 4u + (4 + 4) + 2 + 1);
    // A plain component stores nothing but its game object reference, 8 bytes, so nothing remains
    // without the links.
    EXPECT_EQ(WriteObject(*t, kIgnoreHierarchyLinks).size(), 0u);
    EXPECT_EQ(WriteObject(*t).size(), 8u);

    GameObject* copy = MakeGameObject();
    AddComponent(*copy, ClassID(MeshFilter));
    // Needs the same flag as the writing. Nothing in the bytes marks the list as left out, and a
    // reader without the flag would take the layer for the count.
    ReadObject(*copy, bytes, kIgnoreHierarchyLinks);
    EXPECT_STREQ(copy->GetName(), "Ab");
    EXPECT_EQ(copy->GetComponentCount(), 1); // its own list stays
}

TEST_F(SerializationTest, RemapPassVisitsTheHierarchyLinks)
{
    GameObject* go = MakeGameObject();
    FakeComponent* t = AddComponent(*go, ClassID(Transform));
    GameObject* goClone = MakeGameObject();
    FakeComponent* tClone = MakeComponent(ClassID(Transform));

    MapFunctor functor;
    functor.map[t->GetInstanceID()] = tClone->GetInstanceID();
    functor.map[go->GetInstanceID()] = goClone->GetInstanceID();
    {
        // The second argument switches write-back off: the functor sees each ID, but its answers
        // are not stored.
        ReferenceRemapTransfer remap(&functor, false, 0);
        go->VirtualTransfer(remap);
        t->VirtualTransfer(remap);
    }
    ASSERT_EQ(functor.seen.size(), 2u);
    // go is transferred first, so its component reference comes before the reference from t back
    // to go.
    EXPECT_EQ(functor.seen[0], std::make_pair(t->GetInstanceID(), TransferMetaFlags(0x10041)));
    EXPECT_EQ(functor.seen[1], std::make_pair(go->GetInstanceID(), TransferMetaFlags(0x10041)));
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), t); // no write-back

    ReferenceRemapTransfer remap(&functor, true, 0);
    go->VirtualTransfer(remap);
    t->VirtualTransfer(remap);
    // Write-back stores the new ID and drops the cached pointer; otherwise the entry would still
    // lead to t. The next fetch finds tClone.
    EXPECT_FALSE(go->GetComponentContainer()[0].component.IsResolved());
    EXPECT_EQ(go->GetComponentPtrAtIndex(0), tClone);
    EXPECT_EQ(t->GetGameObjectPtr(), goClone);
    // The links now run from originals to clones that do not point back, so both sides are
    // cleared.
    go->ClearObjectData();
    t->ClearObjectData();
}

// Few components and more than the walk holds in place: each is visited once, in order, with the
// hierarchy flags, and write-back replaces each.
TEST_F(SerializationTest, RemapPassVisitsEveryComponentInOrder)
{
    for (int count : {3, 16, 17, 40})
    {
        GameObject* go = MakeGameObject();
        std::vector<FakeComponent*> components, clones;
        MapFunctor functor;
        for (int i = 0; i < count; ++i)
        {
            components.push_back(AddComponent(*go, i == 0 ? ClassID(Transform) : ClassID(MeshFilter)));
            // A MeshFilter will do even for the Transform's place, because only the IDs are
            // compared and the new entries are not resolved.
            clones.push_back(MakeComponent(ClassID(MeshFilter)));
            functor.map[components.back()->GetInstanceID()] = clones.back()->GetInstanceID();
        }
        ReferenceRemapTransfer remap(&functor, true, 0);
        go->VirtualTransfer(remap);
        // Stops before the loop below could index past the end of seen.
        ASSERT_EQ(functor.seen.size(), size_t(count)) << count;
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(functor.seen[i],
                      std::make_pair(components[i]->GetInstanceID(), TransferMetaFlags(0x10041)))
                << count << " " << i;
            EXPECT_EQ(go->GetComponentContainer()[i].component.GetInstanceID(), clones[i]->GetInstanceID());
        }
        // The entries name the clones by now while the components still name go, so each side is
        // cleared before the next round.
        go->ClearObjectData();
        for (FakeComponent* component : components)
            component->ClearObjectData();
    }
}

// The tree describes the layout and not the contents, so a game object without components still
// yields the nodes for a list entry.
TEST_F(SerializationTest, GameObjectTypeTree)
{
    GameObject* go = MakeGameObject();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, go, int(sizeof(GameObject)));
    go->VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Type, "GameObject");
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(child.m_Name, child.m_Type);
    // One comparison of name and type pairs checks the fields, their number and their order, which
    // is the order of the byte form.
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"m_Component", "vector"},
                                                                        {"m_Layer", "UInt32"},
                                                                        {"m_Name", "string"},
                                                                        {"m_Tag", "UInt16"},
                                                                        {"m_IsActive", "UInt8"}}));
    const TypeTree* pair = FindTypeTreeNodeByPath(tree, "m_Component.Array.data");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_Type, "pair");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Component.Array.data.first")->m_Type, "SInt32");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Component.Array.data.second")->m_Type, "PPtr<Component>");
    // The component list carries the flags that the remap tests see on each visited ID. The mask
    // allows further bits to be set.
    EXPECT_EQ(tree.m_Children.front().m_MetaFlag & 0x10041u, 0x10041u);
}
