/*
 * Checks that script messages reach the right components when sent to one object, upwards or down
 * a tree, by native and by managed name. MakeObject builds small trees, Deliver picks the sending
 * function, and Heard exposes the counter inside the managed listener that shows whether it was
 * called. The first test also covers repeated questions about the same name; the second reloads
 * assemblies to show that an earlier "no" does not outlive the reload.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include <gtest/gtest.h>

namespace
{
// An active game object with a transform under the parent, and a script component of the class if one is
// given.
GameObject* MakeObject(Transform* parent, const char* nameSpace, const char* className, MonoImage* image)
{
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    Transform* transform = Object::Produce<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    if (className != nullptr)
    {
        MonoClass* klass = mono_class_from_name(image, nameSpace, className);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_NE(klass, nullptr) << className;
        MonoScript* script = GetMonoManager().FindScriptByClass(klass);
        // Looks for an existing script of the class first, so one is created only when the manager
        // has none.
        if (script == nullptr)
            script = GetMonoManager().CreateScriptForClass(klass);
        MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
        behaviour->SetScript(PPtr<MonoScript>(script));
        go->AddComponentInternal(behaviour);
    }
    go->Activate();
    if (parent != nullptr)
        transform->SetParent(parent);
    return go;
}

MonoBehaviour* ScriptOf(GameObject& go)
{
    return go.QueryComponent<MonoBehaviour>();
}

// Gives direct access to the int field "heard" of the managed instance. The offset from Mono
// counts from the start of the object, header included, so it is added to the object's own
// address. Use the reference at once: it points into memory owned by the garbage collector and
// does not keep the object alive. The object needs a script component with a live instance.
int& Heard(GameObject& go)
{
    MonoObject* instance = ScriptOf(go)->GetInstance();
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), "heard");
    return *reinterpret_cast<int*>(reinterpret_cast<char*>(instance) + mono_field_get_offset(field));
}

enum Way
{
    kSend,
    kUpwards,
    kBroadcast
};

// Sends the message with no argument and returns whether the sending function reports a receiver.
// The managed string is made in both modes, but the native functions take the plain name.
bool Deliver(Way way, bool managed, GameObject& go, const char* name)
{
    MonoString* text = mono_string_new(mono_domain_get(), name);
    switch (way)
    {
    case kSend:
        return managed ? SendScriptMessageByManagedName(go, text, nullptr)
                       : SendScriptMessage(go, name, nullptr);
    case kUpwards:
        return managed ? SendScriptMessageUpwardsByManagedName(go, text, nullptr)
                       : SendScriptMessageUpwards(go, name, nullptr);
    case kBroadcast:
        return managed ? BroadcastScriptMessage(go, text, nullptr)
                       : BroadcastScriptMessageRecursive(go, name, nullptr);
    }
    return false;
}

void DestroyTree(GameObject* go)
{
    DestroyObjectHighLevel(go, true);
}
} // namespace

// A name that no class of the loaded assemblies has is answered as reaching nobody; a name one class has
// still reaches the same script components by every way of sending, by native and managed name alike.
TEST(ScriptMessages, ANameNoClassHasReachesNoneAndANameOneClassHasStillReachesIt)
{
    // Slot 2 is the test's own assembly, after the engine in slot 0 and the editor in slot 1.
    MonoImage* fixtures = GetMonoManager().GetAssemblyImage(2);
    ASSERT_NE(fixtures, nullptr);
    EXPECT_TRUE(ScriptClassesHaveMethodNamed("OnFixtureHeard"));
    EXPECT_FALSE(ScriptClassesHaveMethodNamed("OnNoClassHasThis"));
    EXPECT_FALSE(ScriptClassesHaveMethodNamed(""));
    // Asked again, the kept answers are the same.
    EXPECT_TRUE(ScriptClassesHaveMethodNamed("OnFixtureHeard"));
    EXPECT_FALSE(ScriptClassesHaveMethodNamed("OnNoClassHasThis"));

    GameObject* root = MakeObject(nullptr, "ScriptMessageFixtures", "Listener", fixtures);
    GameObject* child =
        MakeObject(root->QueryComponent<Transform>(), "ScriptMessageFixtures", "Listener", fixtures);
    // The leaf has no script, so an upwards send from it has to pass an object that cannot answer
    // before it reaches child and root.
    GameObject* leaf = MakeObject(child->QueryComponent<Transform>(), nullptr, nullptr, nullptr);
    ASSERT_NE(ScriptOf(*root)->GetInstance(), nullptr);
    ASSERT_NE(ScriptOf(*child)->GetInstance(), nullptr);

    // The two counts are the calls expected for one delivery. Broadcasting from child gives 0 and
    // 1, because a broadcast goes down and never up to root; sending to root gives 1 and 0,
    // because a plain send stays on its object.
    struct Case
    {
        Way way;
        GameObject* from;
        const char* name;
        bool called;
        int rootHeard;
        int childHeard;
    } cases[] = {
        {kSend, root, "OnFixtureHeard", true, 1, 0},
        {kUpwards, leaf, "OnFixtureHeard", true, 1, 1},
        {kBroadcast, root, "OnFixtureHeard", true, 1, 1},
        {kBroadcast, child, "OnFixtureHeard", true, 0, 1},
        {kSend, root, "OnNoClassHasThis", false, 0, 0},
        {kUpwards, leaf, "OnNoClassHasThis", false, 0, 0},
        {kBroadcast, root, "OnNoClassHasThis", false, 0, 0},
    };
    for (bool managed : {false, true})
        for (const Case& c : cases)
        {
            // Twice each: the second send is answered from the kept answer.
            for (int round = 0; round < 2; ++round)
            {
                // Both counters start from zero in each round; otherwise the second round of the
                // first case would read 2 instead of 1.
                Heard(*root) = 0;
                Heard(*child) = 0;
                SCOPED_TRACE(testing::Message() << c.name << " way " << c.way
                                                << (managed ? " managed" : " native") << " round " << round);
                EXPECT_EQ(Deliver(c.way, managed, *c.from, c.name), c.called);
                EXPECT_EQ(Heard(*root), c.rootHeard);
                EXPECT_EQ(Heard(*child), c.childHeard);
            }
        }
    DestroyTree(root);
}

// The answers are dropped when assemblies load again: a name no class had reaches the class a reload brought.
TEST(ScriptMessages, AReloadWithAClassThatHasTheNameReachesIt)
{
    MonoManager& manager = GetMonoManager();
    GameObject* parent = MakeObject(nullptr, nullptr, nullptr, nullptr);
    GameObject* before = MakeObject(parent->QueryComponent<Transform>(), nullptr, nullptr, nullptr);
    // Asked before the reload on purpose: the answer "no" must already be known for the later
    // "yes" to prove that it was dropped.
    EXPECT_FALSE(ScriptClassesHaveMethodNamed("OnLateHeard"));
    for (bool managed : {false, true})
        EXPECT_FALSE(Deliver(kBroadcast, managed, *parent, "OnLateHeard"));
    DestroyTree(parent);
    (void)before;

    std::vector<std::string> names = manager.GetAssemblyNames();
    names.push_back("ScriptMessageLater.dll");
    // The names must be set before the mask is computed, since the mask has one bit per listed
    // name.
    manager.SetAssemblyNames(names);
    EXPECT_NE(manager.ReloadAssembly(manager.GetAvailableAssemblyMask()),
              MonoManager::kReloadEngineAssemblyMissing);
    // The added assembly is the last in the list, so three names before the push put it at index
    // 3.
    MonoImage* later = manager.GetAssemblyImage(int(names.size()) - 1);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(ScriptClassesHaveMethodNamed("OnLateHeard"));

    // The tree is built anew after the reload, with the listener's class taken from the newly
    // loaded image.
    parent = MakeObject(nullptr, nullptr, nullptr, nullptr);
    GameObject* listener =
        MakeObject(parent->QueryComponent<Transform>(), "ScriptMessageLater", "LateListener", later);
    ASSERT_NE(ScriptOf(*listener)->GetInstance(), nullptr);
    for (bool managed : {false, true})
    {
        Heard(*listener) = 0;
        EXPECT_TRUE(Deliver(kBroadcast, managed, *parent, "OnLateHeard"));
        EXPECT_EQ(Heard(*listener), 1);
    }
    DestroyTree(parent);
}
