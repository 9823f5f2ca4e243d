/*
 * Checks how messages get their numbers, which component classes accept which message, and how a
 * GameObject hands a message to its components. Constructing a MessageIdentifier adds it to a
 * global list, and InitializeMessageIdentifiers turns that list into the numbered table used for
 * dispatch. The dispatch tests read the calls recorded in Events(). Because the list and the table
 * are shared by the process, a test that adds identifiers must take them out again.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Tests/ObjectTestSupport.h"
#include <algorithm>

TEST(MessageIdentifiers, NumberedByNameWithoutTheNotification)
{
    // Sorted by name, and the position is the message ID. A new message therefore shifts the
    // numbers of the names after it, so an ID is no stable value to store.
    const char* expected[] = {"ForceRecreateCollider",
                              "OnApplicationFocus",
                              "OnApplicationPause",
                              "OnApplicationQuit",
                              "OnBecameInvisible",
                              "OnBecameVisible",
                              "OnCollisionEnter",
                              "OnCollisionExit",
                              "OnCollisionStay",
                              "OnConnectedToServer",
                              "OnControllerColliderHit",
                              "OnDidAddComponent",
                              "OnDidModifyMesh",
                              "OnDidModifyMeshBounds",
                              "OnDidModifyMeshDelete",
                              "OnDidModifyMeshValidity",
                              "OnDisconnectedFromMasterServer",
                              "OnDisconnectedFromServer",
                              "OnFailedToConnect",
                              "OnFailedToConnectToMasterServer",
                              "OnJointBreak",
                              "OnLayersChanged",
                              "OnLevelWasLoaded",
                              "OnMasterServerEvent",
                              "OnParticleCollision",
                              "OnPlayerConnected",
                              "OnPlayerDisconnected",
                              "OnPostRender",
                              "OnPreCull",
                              "OnPreRender",
                              "OnServerInitialized",
                              "OnTerrainChanged",
                              "OnTransformChanged",
                              "OnTriggerEnter",
                              "OnTriggerExit",
                              "OnTriggerStay",
                              "OnWillRenderObject",
                              "SetLightmapIndex",
                              "ShiftLightmapIndex"};
    const MessageHandler& h = GetMessageHandler();
    // Must hold before the loop, which reads 39 names from the array above.
    ASSERT_EQ(h.GetMessageCount(), 39);
    for (int i = 0; i < 39; ++i)
    {
        EXPECT_STREQ(h.MessageIDToName(i), expected[i]);
        EXPECT_EQ(h.MessageNameToIndex(expected[i]), i);
    }
    EXPECT_EQ(kForceRecreateCollider.messageID, 0);
    EXPECT_EQ(kShiftLightmapIndex.messageID, 38);
    // A notification is registered but gets no number, which is why the list below holds 40
    // entries and the table 39.
    EXPECT_EQ(h.MessageNameToIndex("OnDestroyedComponent"), -1);
    EXPECT_EQ(MessageIdentifier::GetRegisteredMessages().size(), 40u);

    // The copies in the table keep the declared data.
    const MessageIdentifier* m = h.GetMessageForID(kOnServerInitialized.messageID);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->scriptParamName, "NetworkPlayer");
    EXPECT_EQ(m->parameterClassId, kIntMessageParameter);
    EXPECT_EQ(h.MessageIDToParameter(kOnTriggerEnter.messageID), ClassID(Collider));
    // 39 is one past the last ID. Both bounds give null, so a caller has to check the pointer
    // before using it.
    EXPECT_EQ(h.GetMessageForID(39), nullptr);
    EXPECT_EQ(h.GetMessageForID(-1), nullptr);
}

TEST(MessageIdentifiers, ConflictingDefinitionsKeepTheFirst)
{
    LogRecorder log;
    std::vector<MessageIdentifier*>& registered = MessageIdentifier::GetRegisteredMessages();
    // The length of the list before the conflicting identifiers are constructed, used at the end
    // to cut them off again.
    const size_t before = registered.size();
    // Identifiers live for the whole process; these are taken out of the list again below.
    static MessageIdentifier otherParameter("OnLayersChanged", MessageIdentifier::kNoOptions,
                                            kIntMessageParameter);
    // Has the same parameter type as the first definition and differs in the script parameter
    // name, "Other" against "NetworkPlayer". That is a check of its own, with its own record.
    static MessageIdentifier otherScriptClass("OnServerInitialized", MessageIdentifier::kSendToScripts,
                                              kIntMessageParameter, "Other");
    // Here just the options differ, which gives the third and differently worded message.
    static MessageIdentifier otherOptions("OnBecameVisible", MessageIdentifier::kNoOptions);
    // Runs the numbering again with the duplicates in the list. This is the step that compares
    // definitions of the same name and logs the conflicts.
    GetMessageHandler().InitializeMessageIdentifiers();

    struct Expected
    {
        const char* text;
        int line;
    } expected[] = {
        {"There are conflicting definitions of the message: OnLayersChanged. The parameter of one message "
         "has to be "
         "the same across all definitions of that message.",
         55},
        {"There are conflicting definitions of the message: OnServerInitialized. The parameter of one "
         "message has to "
         "be the same across all definitions of that message.",
         63},
        {"There are conflicting options of the message: OnBecameVisible", 70},
    };
    // Guards the indexing of the records below. They come in the order in which the three
    // identifiers were constructed.
    ASSERT_EQ(log.Count(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(LogRecorder::Records()[i].message, expected[i].text);
        EXPECT_EQ(LogRecorder::Records()[i].line, expected[i].line);
        EXPECT_EQ(LogRecorder::Records()[i].file, "Runtime/BaseClasses/MessageIdentifier");
        EXPECT_EQ(LogRecorder::Records()[i].mode, unsigned(kLogModeError));
    }
    // The first definition wins as a whole: the parameter stays 0 and the options stay 1, whatever
    // the later ones said.
    EXPECT_EQ(GetMessageHandler().GetMessageForID(kOnLayersChanged.messageID)->parameterClassId, 0);
    EXPECT_EQ(GetMessageHandler().GetMessageForID(kOnBecameVisible.messageID)->options, 1);

    // Drops the three added pointers. The table must be built once more afterwards, so that later
    // tests run against the normal numbering.
    registered.resize(before);
    GetMessageHandler().InitializeMessageIdentifiers();
    EXPECT_EQ(kShiftLightmapIndex.messageID, 38);
}

TEST(MessageHandler, SupportTableWithInheritanceAndItsBounds)
{
    const MessageHandler& h = GetMessageHandler();
    // The message is held by reference, so its ID is read from the global identifier when the loop
    // runs.
    struct Case
    {
        int classID;
        const MessageIdentifier& message;
        bool supported;
    } cases[] = {
        {ClassID(BoxCollider), kOnLayersChanged, true}, // through Collider
        {ClassID(CharacterController), kForceRecreateCollider, true},
        {ClassID(MeshRenderer), kOnTransformChanged, true},
        {ClassID(MeshRenderer), kOnLayersChanged, true}, // through Renderer
        {ClassID(SkinnedMeshRenderer), kOnLayersChanged, true},
        {ClassID(MeshFilter), kOnLayersChanged, false},
        {ClassID(ParticleAnimator), kOnTransformChanged, false}, // its parameter type was wrong
        {ClassID(MonoBehaviour), kOnCollisionEnter, true},       // every script message
        {ClassID(MonoBehaviour), kOnLayersChanged, false},       // not a script message
        {ClassID(Camera), kOnCollisionEnter, false},
        {-1, kOnLayersChanged, false},
        {100000, kOnLayersChanged, false},
    };
    // A callback registered for a base class counts for its derived classes. A class ID outside
    // the table, such as -1 or 100000, gives false instead of an out-of-range read.
    for (const Case& c : cases)
        EXPECT_EQ(h.HasMessageCallback(c.classID, c.message.messageID), c.supported)
            << c.classID << " " << c.message.messageName;
    EXPECT_FALSE(h.HasMessageCallback(ClassID(BoxCollider), -1));
    EXPECT_FALSE(h.HasMessageCallback(ClassID(BoxCollider), 39));
    // The table needs at least one row past the ID of LODGroup, since a class ID is used as the
    // row index.
    EXPECT_GE(h.GetClassCount(), ClassID(LODGroup) + 1);
}

class MessageDispatchTest : public ObjectTest
{
};

TEST_F(MessageDispatchTest, SendMessageCallsEachSupportingComponentInListOrder)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(BoxCollider), "box");
    AddComponent(*go, ClassID(MeshFilter), "filter");
    AddComponent(*go, ClassID(MeshRenderer), "renderer");
    // Adding components can record events too, so the list is emptied to leave only the sends
    // below.
    Events().clear();

    go->SendMessage(kOnLayersChanged);
    go->SendMessage(kOnTransformChanged, MessageData::Int(3));
    // An event holds the component's name, the class whose callback ran, the message and a data
    // field. The box answers through class 56, its Collider base, and the renderer through 25 or
    // 23 depending on the message. The filter has no callback and is skipped. The last field is
    // not the passed integer: Int(3) is recorded as 100000, a send without data as 0.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"box cb56 OnLayersChanged 0", "renderer cb25 OnLayersChanged 0",
                                        "box cb56 OnTransformChanged 100000",
                                        "renderer cb23 OnTransformChanged 100000"}));
}

TEST_F(MessageDispatchTest, ComponentsAddedDuringDispatchAreReached)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(BoxCollider), "first");
    Events().clear();
    // The added collider receives the same message and so triggers the hook again. Without this
    // flag each new component would add another one without end.
    bool added = false;
    EventHook() = [&](FakeComponent&, const std::string& what)
    {
        if (what == "OnLayersChanged" && !added)
        {
            added = true;
            // The component list grows while SendMessage is walking it, so the walk has to cope
            // with a list that changes under it and still reach the new entry.
            AddComponent(*go, ClassID(SphereCollider), "late");
        }
    };
    go->SendMessage(kOnLayersChanged);
    // Exactly one call: the late component is neither missed nor visited twice.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "late cb56 OnLayersChanged 0"), 1);
}

TEST_F(MessageDispatchTest, ScriptsReceiveOnlyScriptMessages)
{
    GameObject* go = MakeGameObject();
    FakeComponent* script = AddComponent(*go, ClassID(MonoBehaviour), "script");
    Events().clear();

    // Delivery does not depend on the script having the method. The event is recorded although
    // scriptMethods is still empty.
    go->SendMessage(kOnCollisionEnter);
    go->SendMessage(kOnLayersChanged);
    go->SendMessage(kOnTransformChanged, MessageData::Int(1));
    EXPECT_EQ(Events(), (std::vector<std::string>{"script script OnCollisionEnter"}));

    // Will-handle asks the script whether it has the method.
    EXPECT_FALSE(go->WillHandleMessage(kOnCollisionEnter));
    // WillHandleMessage is stricter than sending: for a script it is true only once the method
    // exists.
    script->scriptMethods.insert("OnCollisionEnter");
    EXPECT_TRUE(go->WillHandleMessage(kOnCollisionEnter));
    EXPECT_FALSE(go->WillHandleMessage(kOnLayersChanged));

    // One willing component is enough for the whole GameObject. The script still ignores this
    // message, and the renderer makes the answer true.
    AddComponent(*go, ClassID(MeshRenderer));
    EXPECT_TRUE(go->WillHandleMessage(kOnLayersChanged));
}

TEST_F(MessageDispatchTest, SendToOneComponentAndFromADetachedComponent)
{
    GameObject* go = MakeGameObject();
    FakeComponent* a = AddComponent(*go, ClassID(BoxCollider), "a");
    AddComponent(*go, ClassID(BoxCollider), "b");
    Events().clear();
    // Reaches a alone, although b has the same class and would accept the message too.
    go->SendMessageToComponent(*a, kForceRecreateCollider);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a cb56 ForceRecreateCollider 0"}));

    Events().clear();
    FakeComponent* detached = MakeComponent(ClassID(BoxCollider), "detached");
    // Without a GameObject there is nobody to pass the message on to, so the component does not
    // even receive it itself.
    detached->SendMessage(kOnLayersChanged);
    EXPECT_TRUE(Events().empty());
    a->SendMessage(kOnLayersChanged);
    // Sending from a component goes to its whole GameObject, so both a and b record an event.
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(MessageDispatchTest, MessagesWithoutAnIndexAreNotDelivered)
{
    GameObject* go = MakeGameObject();
    AddComponent(*go, ClassID(BoxCollider));
    Events().clear();
    // The constructor registers the identifier but gives it no index. That would take another
    // InitializeMessageIdentifiers, so both calls below must cope with a message that has no
    // column in the table.
    MessageIdentifier unnumbered("UnnumberedTestMessage");
    go->SendMessage(unnumbered);
    EXPECT_FALSE(go->WillHandleMessage(unnumbered));
    EXPECT_TRUE(Events().empty());
    // The identifier is a local and the list holds a pointer to it. It has to come out before the
    // scope ends, and pop_back is right only while it is the newest entry.
    MessageIdentifier::GetRegisteredMessages().pop_back();
}

TEST_F(MessageDispatchTest, RegistrationOutsideTheComponentClassesIsRefused)
{
    // A handler of its own, so the refused registrations cannot touch the table other tests use.
    MessageHandler handler;
    handler.RegisterMessageCallback(ClassID(LODGroup) + 1, kOnLayersChanged, nullptr, 0);
    handler.RegisterMessageCallback(-5, kOnLayersChanged, nullptr, 0);
    EXPECT_EQ(m_Log.CountContaining("can not receive messages"), 2u);
    MessageIdentifier unnumbered("UnnumberedTestMessage");
    // The class is valid this time, so the refusal comes from the missing message index alone.
    handler.RegisterMessageCallback(ClassID(Camera), unnumbered, nullptr, 0);
    EXPECT_EQ(m_Log.CountContaining("has no index"), 1u);
    // Removes the pointer to the local identifier while it is still alive.
    MessageIdentifier::GetRegisteredMessages().pop_back();
}
