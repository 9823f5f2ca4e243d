/*
 * Checks the rules for adding, removing and destroying components, and the lookups over active
 * game objects. Most tests build a game object, call a utility function, and compare the component
 * list, the error text, the captured log and the recorded hierarchy events with exact
 * expectations. Script cases go through a FakeScripting host that lives for the length of the
 * test. Hooks, managers and platform services are shared between tests, so a test that installs
 * one of these generally takes it out again before it ends.
 */
#include <gmock/gmock.h>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Tests/HierarchyTestSupport.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ComponentRequirement.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Tests/FakeScripting.h"

namespace
{
using ::testing::ElementsAre;

// A camera that is a real behaviour, with no managers to join.
class TestCamera : public Behaviour
{
public:
    TestCamera(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return ClassID(Camera); }
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// Runs during static initialization, so the callback is in the list before a test starts. The
// comma operator drops the result of push_back and gives the constant its value.
const bool kManagersRegistered = (ExtraTestClassRegistrations().push_back(
                                      []
                                      {
                                          TimeManager::RegisterClass();
                                          DelayedCallManager::RegisterClass();
                                      }),
                                  true);

// Creates the camera directly, without the factory and without the checks of AddComponent. The
// instance ID therefore has to be assigned by hand, before the camera joins the game object.
TestCamera* AddTestCamera(GameObject& go)
{
    TestCamera* camera = VANTLE_NEW(TestCamera, kMemBaseObject)(kMemBaseObject, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(camera);
    go.AddComponentInternal(camera);
    return camera;
}

class GameObjectUtilityTest : public HierarchyTest
{
protected:
    // Makes a game object without even a Transform, unlike MakeGameObject, so that a test can see
    // which components AddComponent brings along.
    GameObject* MakeBareGameObject(const char* name)
    {
        GameObject* go = Object::Produce<GameObject>();
        go->Reset();
        go->SetName(name);
        go->Activate();
        return go;
    }
    // Keeps the component order, which lets the tests check that required components were added
    // before the one that needs them.
    static std::vector<std::string> ClassNames(GameObject& go)
    {
        std::vector<std::string> names;
        for (int i = 0; i < go.GetComponentCount(); ++i)
            names.push_back(Object::ClassIDToString(go.GetComponentClassIDAtIndex(i)));
        return names;
    }
    // Takes an ID and not a pointer, because a pointer to a destroyed object could no longer be
    // used.
    bool IsAlive(int instanceID) { return FindLoadedObjectByInstanceID(instanceID) != nullptr; }
};

TEST_F(GameObjectUtilityTest, RequirementTablesFollowTheRulesAndDerivedClasses)
{
    typedef ComponentRequirementSet S;
    EXPECT_EQ(GetRequiredComponents(ClassID(MeshRenderer)), S{ClassID(Transform)});
    EXPECT_EQ(GetRequiredComponents(ClassID(SkinnedMeshRenderer)), S{ClassID(Transform)});
    EXPECT_EQ(GetRequiredComponents(ClassID(CharacterController)), S{ClassID(Transform)});
    // Only the direct requirement is listed. The Transform that a Rigidbody needs is not repeated
    // here; AddComponent finds it by following the requirements of the Rigidbody.
    EXPECT_EQ(GetRequiredComponents(ClassID(HingeJoint)), S{ClassID(Rigidbody)});
    EXPECT_EQ(GetRequiredComponents(ClassID(ConstantForce)), S{ClassID(Rigidbody)});
    EXPECT_EQ(GetRequiredComponents(ClassID(GUILayer)), S{ClassID(Camera)});
    EXPECT_EQ(GetRequiredComponents(ClassID(GUIText)), S{ClassID(Transform)});
    EXPECT_EQ(GetRequiredComponents(ClassID(Transform)), S{});
    EXPECT_EQ(GetRequiredComponents(ClassID(MonoBehaviour)), S{});

    for (int id : {ClassID(HingeJoint), ClassID(AudioSource), ClassID(MonoBehaviour), ClassID(NetworkView)})
        EXPECT_TRUE(ComponentAllowsMultipleInstances(id)) << id;
    // The answer belongs to the class asked about and not to its family: HingeJoint may repeat but
    // Joint may not, and AudioSource may repeat but AudioBehaviour may not.
    for (int id : {ClassID(BoxCollider), ClassID(Joint), ClassID(Transform), ClassID(AudioBehaviour)})
        EXPECT_FALSE(ComponentAllowsMultipleInstances(id)) << id;
}

TEST_F(GameObjectUtilityTest, AddComponentAddsWhatItRequiresFirst)
{
    GameObject* go = MakeBareGameObject("go");
    Component* renderer = AddComponent(*go, ClassID(MeshRenderer));
    ASSERT_NE(renderer, nullptr);
    EXPECT_THAT(ClassNames(*go), ElementsAre("Transform", "MeshRenderer"));
    EXPECT_EQ(renderer->GetGameObjectPtr(), go);
    // The new component must also have been woken, not merely listed, and with the same value that
    // cloned components receive.
    EXPECT_NE(
        std::find(HierarchyEvents().begin(), HierarchyEvents().end(), "go:MeshRenderer FinishLoading 4"),
        HierarchyEvents().end());

    GameObject* joint = MakeBareGameObject("joint");
    // Two levels of requirements: HingeJoint needs Rigidbody, which in turn needs Transform, so
    // they are added in reverse.
    ASSERT_NE(AddComponent(*joint, ClassID(HingeJoint)), nullptr);
    EXPECT_THAT(ClassNames(*joint), ElementsAre("Transform", "Rigidbody", "HingeJoint"));
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(GameObjectUtilityTest, AddComponentRefusals)
{
    GameObject* go = MakeGameObject("go");
    ASSERT_NE(AddComponent(*go, ClassID(BoxCollider)), nullptr);
    std::string error;
    EXPECT_EQ(AddComponent(*go, ClassID(BoxCollider), nullptr, &error), nullptr);
    EXPECT_EQ(error,
              "Can't add component 'BoxCollider' to go because such a component is already added to the "
              "game object!");
    // A second collider of another class is accepted, so the refusal above goes by the component's
    // own class and not by the shared base Collider.
    EXPECT_NE(AddComponent(*go, ClassID(SphereCollider), nullptr, &error), nullptr);
    EXPECT_NE(AddComponent(*go, ClassID(AudioSource)), nullptr);
    EXPECT_NE(AddComponent(*go, ClassID(AudioSource)), nullptr);

    EXPECT_EQ(AddComponent(*go, ClassID(Texture2D), nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Texture2D' is not derived from Component.");

    GameObject* bare = MakeBareGameObject("bare");
    EXPECT_EQ(AddComponent(*bare, ClassID(Collider), nullptr, &error), nullptr);
    EXPECT_EQ(error,
              "Cannot add component of type 'Collider' because it is abstract. Add component of type that is "
              "derived from 'Collider' instead.");
    // The Transform that Collider requires was added before the abstract class was refused, and it
    // stays. A failed call can therefore still change the game object.
    EXPECT_THAT(ClassNames(*bare), ElementsAre("Transform"));

    EXPECT_TRUE(CanAddRequiredComponent(*bare, ClassID(Rigidbody), error));
    // AudioBehaviour is abstract, so it can't be added on the user's behalf. The text lists the
    // concrete classes to choose from instead.
    EXPECT_FALSE(CanAddRequiredComponent(*bare, ClassID(AudioBehaviour), error));
    EXPECT_EQ(error,
              "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to "
              "the game object 'bare' first.");
    // Refusals are only reported through the text.
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(GameObjectUtilityTest, RemovalIsRefusedWhileAnotherComponentDependsOnIt)
{
    GameObject* go = MakeBareGameObject("go");
    // Adding the hinge to a bare game object also creates the Rigidbody and the Transform examined
    // below.
    Component* hinge = AddComponent(*go, ClassID(HingeJoint));
    ASSERT_NE(hinge, nullptr);
    Component* body = go->QueryComponentDerivedFrom(ClassID(Rigidbody));
    std::string error;
    EXPECT_FALSE(CanRemoveComponent(*body, &error));
    EXPECT_EQ(error, "Can't remove Rigidbody because HingeJoint depends on it");
    // The Transform has a refusal text of its own, which is used here although the Rigidbody also
    // depends on it.
    EXPECT_FALSE(CanRemoveComponent(*TransformOf(*go), &error));
    EXPECT_THAT(error, ::testing::StartsWith("Can't destroy Transform component."));
    EXPECT_TRUE(CanRemoveComponent(*hinge, &error));
    // The string still held the Transform text from the check before, so a successful check has to
    // clear it.
    EXPECT_EQ(error, "");

    // A second body (possible in loaded data) can go.
    AddTestComponent(*go, ClassID(Rigidbody));
    // The hinge needs some Rigidbody and not this one in particular. With a second one present,
    // the first may be removed.
    EXPECT_TRUE(CanRemoveComponent(*body, &error));

    // A component the game object does not list.
    Component* loose = static_cast<Component*>(
        Object::Produce(ClassID(BoxCollider), 0, kMemBaseObject, kCreateObjectDefault));
    // The component belongs to no game object, so there is nothing it could be removed from and
    // the answer is no.
    EXPECT_FALSE(CanRemoveComponent(*loose, &error));
}

TEST_F(GameObjectUtilityTest, DestroyComponentChecks)
{
    GameObject* go = MakeBareGameObject("go");
    Component* hinge = AddComponent(*go, ClassID(HingeJoint));
    Component* body = go->QueryComponentDerivedFrom(ClassID(Rigidbody));
    // Read now, because body is destroyed further down and must not be touched after that.
    const int bodyID = body->GetInstanceID();

    // Without the second argument the dependency check applies: the refusal goes to the log and
    // the component stays.
    DestroyObjectHighLevel(body);
    EXPECT_TRUE(IsAlive(bodyID));
    const LoggedLine* refused = FindLogged("Can't remove Rigidbody because HingeJoint depends on it");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->line, 972);
    EXPECT_EQ(refused->instanceID, bodyID);
    // The reported line, file and instance ID are compared as well as the text, so changing one of
    // them in the utility breaks this test.
    EXPECT_EQ(refused->file, "Runtime/Misc/GameObjectUtility");

    DestroyObjectHighLevel(TransformOf(*go));
    EXPECT_NE(TransformOf(*go), nullptr);
    EXPECT_EQ(CountLogged("Can't destroy Transform component."), 1u);

    HierarchyEvents().clear();
    // Passing true skips the dependency check. The hinge is left behind without the Rigidbody it
    // needs, as the component list below shows.
    DestroyObjectHighLevel(body, true);
    EXPECT_FALSE(IsAlive(bodyID));
    // Deactivation comes before the destroy notice. The value is 2 for a component destroyed by
    // itself; when its whole game object goes, the hierarchy test expects 3.
    EXPECT_THAT(HierarchyEvents(), ElementsAre("go:Rigidbody Deactivate 2", "go:Rigidbody WillDestroy 0"));
    EXPECT_THAT(ClassNames(*go), ElementsAre("Transform", "HingeJoint"));

    // During physics callbacks nothing is destroyed.
    SetDisallowImmediateDestruction(true);
    // Nothing depends on the hinge, so only the flag can stop this call. The flag is shared state
    // and is lowered right after it.
    DestroyObjectHighLevel(hinge);
    SetDisallowImmediateDestruction(false);
    EXPECT_TRUE(IsAlive(hinge->GetInstanceID()));
    const LoggedLine* disallowed = FindLogged("Destroying object immediately is not permitted");
    ASSERT_NE(disallowed, nullptr);
    EXPECT_EQ(disallowed->line, 940);

    Object* bundle = Object::Produce(ClassID(AssetBundle), 0, kMemBaseObject, kCreateObjectDefault);
    // Asset bundles are refused by class, with the flag already lowered again.
    DestroyObjectHighLevel(bundle);
    EXPECT_TRUE(IsAlive(bundle->GetInstanceID()));
    EXPECT_EQ(CountLogged("Destroying AssetBundle directly is not permitted."), 1u);

    // A detached component is destroyed at once.
    Component* loose = static_cast<Component*>(
        Object::Produce(ClassID(BoxCollider), 0, kMemBaseObject, kCreateObjectDefault));
    const int looseID = loose->GetInstanceID();
    // CanRemoveComponent refuses such a component, yet destroying it works, because the removal
    // check only matters for one that sits on a game object.
    DestroyObjectHighLevel(loose);
    EXPECT_FALSE(IsAlive(looseID));
    // Null is accepted and ignored.
    DestroyObjectHighLevel(nullptr);
}

TEST_F(GameObjectUtilityTest, DelayedDestructionRunsTheChecksWhenDue)
{
    PlatformServices services;
    // The clock stands still at zero, so the outcome does not depend on how fast the test runs.
    services.getTimeSinceStartup = []() { return 0.0; };
    SetPlatformServices(services);
    TimeManager* time = Object::Produce<TimeManager>();
    DelayedCallManager* calls = Object::Produce<DelayedCallManager>();
    // The managers are reached through the context, so both have to be set before a destruction is
    // scheduled.
    SetManagerInContext(ManagerContext::kTimeManager, time);
    SetManagerInContext(ManagerContext::kDelayedCallManager, calls);

    GameObject* go = MakeGameObject("go");
    const int id = go->GetInstanceID();
    // Both requests have no delay, yet they only wait in the manager: the game object is still
    // alive until Update runs.
    DestroyObjectDelayed(TransformOf(*go), 0.0f);
    DestroyObjectDelayed(go, 0.0f);
    EXPECT_TRUE(IsAlive(id));
    calls->Update(kDelayedCallFramePhase);
    EXPECT_FALSE(IsAlive(id));
    // The one refusal belongs to the request for the Transform alone. The Transform still goes
    // together with its game object, and that logs nothing more.
    EXPECT_EQ(CountLogged("Can't destroy Transform component."), 1u);

    // The context would otherwise keep pointing at managers made for this test.
    SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    ResetPlatformServices();
}

TEST_F(GameObjectUtilityTest, DestroyHierarchyNotifiesParentsFirstAndDestroysChildrenFirst)
{
    // Gives n0 > n1 > n2. Only the two ends get a collider, so n1 shows up in the hook's list but
    // not among the events.
    std::vector<Transform*> chain = MakeChain(3, "n");
    Transform* parent = TransformOf(*MakeGameObject("parent"));
    // The chain hangs below a parent that survives, to show that the destroyed root is also taken
    // off its parent's child list.
    chain[0]->SetParent(parent, kKeepLocalValues);
    TestComponent* c0 = AddTestComponent(chain[0]->GetGameObject(), ClassID(BoxCollider));
    AddTestComponent(chain[2]->GetGameObject(), ClassID(BoxCollider));
    // The IDs are collected beforehand, since the pointers in the chain are invalid after the
    // destruction.
    std::vector<int> ids;
    for (Transform* t : chain)
        ids.push_back(t->GetGameObject().GetInstanceID());
    ids.push_back(c0->GetInstanceID());

    // Destroying the game object again from its own destroy callback is refused.
    c0->onWillDestroy = [](TestComponent& c) { DestroyObjectHighLevel(c.GetGameObjectPtr()); };
    // Static so that the hook's lambda can reach it without a capture. It keeps its contents
    // between runs and therefore has to be cleared.
    static std::vector<std::string> hooked;
    hooked.clear();
    SetDestroyGameObjectHook([](GameObject& go) { hooked.push_back(go.GetName()); });
    HierarchyEvents().clear();
    DestroyObjectHighLevel(&chain[0]->GetGameObject());
    SetDestroyGameObjectHook(nullptr);

    EXPECT_THAT(hooked, ElementsAre("n0", "n1", "n2"));
    // Each collider is deactivated and then told of its destruction before the next game object's
    // collider is reached, from the top of the chain down.
    EXPECT_THAT(HierarchyEvents(),
                ElementsAre("n0:BoxCollider Deactivate 3", "n0:BoxCollider WillDestroy 0",
                            "n2:BoxCollider Deactivate 3", "n2:BoxCollider WillDestroy 0"));
    // The nested call from c0's callback finds its game object already being destroyed. It logs
    // once and returns, and the outer call goes on to finish the job.
    const LoggedLine* twice = FindLogged("Destroying object multiple times.");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->line, 1029);
    EXPECT_EQ(CountLogged("Destroying object multiple times."), 1u);
    for (int id : ids)
        EXPECT_FALSE(IsAlive(id));
    EXPECT_EQ(parent->GetChildrenCount(), 0);
}

TEST_F(GameObjectUtilityTest, ScriptBehaviourChecks)
{
    FakeScripting scripting;
    FakeScriptClass* monoBehaviour = scripting.MakeClass("VantleEngine", "MonoBehaviour");
    FakeScriptClass* usable = scripting.MakeClass("Game", "Mover", monoBehaviour);
    // The interface has no base class. Its script below uses the same state as script D, and the
    // different texts show that being an interface is recognized separately.
    FakeScriptClass* iface = scripting.MakeClass("Game", "IThing");
    iface->isInterface = true;
    FakeScriptClass* generic = scripting.MakeClass("Game", "Holder", monoBehaviour);
    generic->isGeneric = true;

    // Each row has one reason for refusal. The nonzero states are refused by their value; the two
    // rows with state 0 pass that test and fail on the class itself, one having none and the other
    // being generic.
    struct Case
    {
        Object* script;
        const char* error;
    } cases[] = {
        {nullptr, "Can't add script behaviour because the script couldn't be found."},
        {scripting.MakeScript(usable, 4, "A"),
         "Can't add script behaviour A. The scripts file name does not match "
         "the name of the class defined in the script!"},
        {scripting.MakeScript(usable, -1, "B"),
         "Script B has not finished compilation yet. Please wait until "
         "compilation of the script has finished and try again."},
        {scripting.MakeScript(iface, 5, "C"),
         "Can't add script behaviour C. The script can't be an interface!"},
        {scripting.MakeScript(usable, 5, "D"),
         "Can't add script behaviour D. The script class can't be abstract!"},
        {scripting.MakeScript(usable, 3, "E"),
         "Can't add script behaviour E. The script needs to derive from "
         "MonoBehaviour!"},
        {scripting.MakeScript(nullptr, 0, "F"),
         "Can't add script behaviour 'F'. The script needs to derive from "
         "MonoBehaviour!"},
        {scripting.MakeScript(generic, 0, "G"),
         "Can't add script behaviour 'G'. Generic MonoBehaviours are not "
         "supported."},
    };
    // The state is the one that makes script B "not finished", but the editor flag takes
    // precedence, so the text is about the editor folder.
    Object* editor = scripting.MakeScript(usable, -1, "H");
    scripting.Asset(editor).editorScript = true;

    GameObject* go = MakeGameObject("go");
    for (const Case& c : cases)
    {
        // Declared inside the loop so that no text from the row before can satisfy the comparison.
        std::string error;
        EXPECT_EQ(AddComponent(*go, ClassID(MonoBehaviour), c.script, &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_EQ(AddComponent(*go, ClassID(MonoBehaviour), editor, &error), nullptr);
    EXPECT_EQ(error,
              "Can't add script behaviour H because it is an editor script. To attach a script it needs to "
              "be outside the 'Editor' folder.");
    // The refusals left nothing behind; the Transform was there from the start.
    EXPECT_THAT(ClassNames(*go), ElementsAre("Transform"));

    // Two behaviours of a usable script may share a game object.
    Object* mover = scripting.MakeScript(usable);
    Component* first = AddComponent(*go, ClassID(MonoBehaviour), mover, &error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scripting.GetBehaviourScript(*first), mover);
    EXPECT_NE(AddComponent(*go, ClassID(MonoBehaviour), mover), nullptr);
    // With two behaviours of the same script on the game object, the lookup returns the one added
    // first.
    EXPECT_EQ(GetComponentOfClassOrScript(*go, ClassID(MonoBehaviour), mover), first);
    EXPECT_EQ(GetComponentTypeName(*first), "Mover (Script)");
    // The description uses the full class name with its namespace, while the type name above uses
    // only the script's name.
    EXPECT_EQ(GetObjectDescription(first), "go (Game.Mover)");
}

TEST_F(GameObjectUtilityTest, ScriptRequiredComponents)
{
    FakeScripting scripting;
    FakeScriptClass* component = scripting.MakeClass("VantleEngine", "Component");
    FakeScriptClass* rigidbody = scripting.MakeClass("VantleEngine", "Rigidbody", component);
    // Ties the managed class to the engine class, so that a requirement written in terms of the
    // managed Rigidbody can be met by the engine component.
    scripting.SetEngineClass(ClassID(Rigidbody), rigidbody);
    FakeScriptClass* monoBehaviour = scripting.MakeClass("VantleEngine", "MonoBehaviour", component);
    FakeScriptClass* helper = scripting.MakeClass("Game", "Helper", monoBehaviour);
    // No script asset is made for this class, so the requirement for it can't be met. It is passed
    // over: Mover is still added and the log stays empty.
    FakeScriptClass* noScript = scripting.MakeClass("Game", "Orphan", monoBehaviour);
    FakeScriptClass* mover = scripting.MakeClass("Game", "Mover", monoBehaviour);
    // The listed order matters, because the requirements are added in this order ahead of Mover
    // itself.
    mover->required = {FakeScripting::Requires(rigidbody), FakeScripting::Requires(noScript),
                       FakeScripting::Requires(helper)};
    Object* helperScript = scripting.MakeScript(helper);
    Object* moverScript = scripting.MakeScript(mover);

    GameObject* go = MakeGameObject("go");
    Component* behaviour = AddComponent(*go, ClassID(MonoBehaviour), moverScript);
    ASSERT_NE(behaviour, nullptr);
    // The first MonoBehaviour is Helper and the second is Mover, as the next two checks confirm.
    EXPECT_THAT(ClassNames(*go), ElementsAre("Transform", "Rigidbody", "MonoBehaviour", "MonoBehaviour"));
    EXPECT_EQ(scripting.GetBehaviourScript(*go->GetComponentPtrAtIndex(2)), helperScript);
    EXPECT_EQ(go->GetComponentPtrAtIndex(3), behaviour);
    EXPECT_TRUE(LoggedLines().empty());

    std::string error;
    Component* body = go->QueryComponentDerivedFrom(ClassID(Rigidbody));
    // The removal check reads the script's requirements as well as the engine's own table, so both
    // the Rigidbody and Helper are held in place by Mover.
    EXPECT_FALSE(CanRemoveComponent(*body, &error));
    EXPECT_EQ(error, "Can't remove Rigidbody because Mover (Script) depends on it");
    EXPECT_FALSE(CanRemoveComponent(*go->GetComponentPtrAtIndex(2), &error));
    EXPECT_EQ(error, "Can't remove Helper (Script) because Mover (Script) depends on it");
    // An engine component is matched through its managed class: Rigidbody derives from Component
    // but not from MonoBehaviour.
    EXPECT_TRUE(ComponentIsOfScriptClass(*body, component));
    EXPECT_FALSE(ComponentIsOfScriptClass(*body, monoBehaviour));

    // A script class that is already satisfied adds nothing more.
    GameObject* other = MakeGameObject("other");
    // Both of Mover's requirements that can be met are present before Mover is added, so the final
    // list grows by Mover alone.
    AddComponent(*other, ClassID(Rigidbody));
    AddComponent(*other, ClassID(MonoBehaviour), helperScript);
    AddComponent(*other, ClassID(MonoBehaviour), moverScript);
    EXPECT_THAT(ClassNames(*other), ElementsAre("Transform", "Rigidbody", "MonoBehaviour", "MonoBehaviour"));
}

TEST_F(GameObjectUtilityTest, AddByNameAndCreateWithComponents)
{
    FakeScripting scripting;
    FakeScriptClass* mover = scripting.MakeClass("Game", "Mover");
    Object* moverScript = scripting.MakeScript(mover);

    GameObject* go = MakeGameObject("go");
    std::string error;
    // An engine class may be given with its namespace prefix.
    EXPECT_NE(AddComponentByName(*go, "VantleEngine.BoxCollider", &error), nullptr);
    // No engine class has this name, so the script host is asked and the behaviour comes back
    // already bound to its script.
    Component* behaviour = AddComponentByName(*go, "Mover", &error);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(scripting.GetBehaviourScript(*behaviour), moverScript);
    EXPECT_EQ(AddComponentByName(*go, "Nope", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nope' doesn't exist!");
    // Texture2D exists but is no component, which gives a different text from an unknown name.
    EXPECT_EQ(AddComponentByName(*go, "Texture2D", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Texture2D' is not derived from Component.");

    // The names form a variable argument list that must end with nullptr. Unknown names are logged
    // and skipped, and the rest are still added.
    GameObject* made = CreateGameObjectWithComponents("made", "Nope", "MeshRenderer", "Nix", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetName(), "made");
    EXPECT_TRUE(made->IsActive());
    EXPECT_THAT(ClassNames(*made), ElementsAre("Transform", "MeshRenderer"));
    // Exactly two entries: the failed calls above reported only through their error string, so
    // both come from the creation call.
    ASSERT_EQ(LoggedLines().size(), 2u);
    EXPECT_EQ(LoggedLines()[0].line, 375);
    // The first name and the later ones are reported with different lines, so "Nope" gives 375 and
    // "Nix" gives 383.
    EXPECT_EQ(LoggedLines()[1].line, 383);
    EXPECT_EQ(LoggedLines()[1].message, "Can't add component because class 'Nix' doesn't exist!");
}

TEST_F(GameObjectUtilityTest, QueriesOverActiveGameObjects)
{
    GameObject* plain = MakeGameObject("plain");
    GameObject* disabledCamera = MakeGameObject("cam1");
    GameObject* camera = MakeGameObject("cam2");
    GameObject* player = MakeGameObject("player");
    // One camera is a real Behaviour, because the test needs SetEnabled; the other is the one
    // AddComponent produces.
    TestCamera* c1 = AddTestCamera(*disabledCamera);
    Component* c2 = AddComponent(*camera, ClassID(Camera));
    disabledCamera->SetTag(kMainCameraTag);
    camera->SetTag(kMainCameraTag);
    player->SetTag(kPlayerTag);

    EXPECT_EQ(FindGameObjectWithTag(kPlayerTag), player);
    std::vector<GameObject*> cameras;
    FindGameObjectsWithTag(kMainCameraTag, cameras);
    // The older game object comes first here, the opposite of the order in which messages are
    // delivered below.
    EXPECT_THAT(cameras, ElementsAre(disabledCamera, camera));
    EXPECT_EQ(FindMainCamera(), c1);
    // Both game objects stay active and tagged, so it is the disabled camera component that makes
    // the search move on to the second one.
    c1->SetEnabled(false);
    EXPECT_EQ(FindMainCamera(), c2);
    EXPECT_EQ(FindGameObjectWithTag(kRespawnTag), nullptr);

    // Receivers go by ascending instance ID (newer run-time objects first); the first one deactivates the
    // other camera, which is then skipped.
    HierarchyEvents().clear();
    // Static so that the hook can use it without a capture. It is assigned separately because a
    // static initializer would run only once.
    static GameObject* victim;
    victim = disabledCamera;
    TransformChangedHook() = [](Component&) { victim->Deactivate(kNormalDeactivate); };
    // cam2 was created later, so it has the lower ID and is reached first. Its handler deactivates
    // cam1 before cam1's turn, which leaves a single event carrying the value 7.
    SendMessageToAllActiveGameObjects(kOnTransformChanged, MessageData::Int(7));
    EXPECT_THAT(HierarchyEvents(), ElementsAre("cam2 changed 7"));
    // Confirms that the hook really ran.
    EXPECT_FALSE(disabledCamera->IsActive());
    (void)plain;

    EXPECT_EQ(GetObjectDescription(nullptr), "null");
    // The description puts the engine namespace before the class name, while the type name below
    // leaves it out.
    EXPECT_EQ(GetObjectDescription(c2), "cam2 (VantleEngine.Camera)");
    EXPECT_EQ(GetComponentTypeName(*c2), "Camera");
}
} // namespace
