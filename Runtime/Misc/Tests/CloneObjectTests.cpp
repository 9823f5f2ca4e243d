/*
 * Checks how CloneObject and CloneObjectAt copy game objects, components and assets, and how the
 * remap table behind the copies looks up instance IDs. The fixture builds a small hierarchy before
 * each test and wires component references that point both inside and outside the part to be
 * cloned. It then empties the event log, so a test reads only the events that its own calls
 * caused. The tests walk from the returned object through child indices and exact class lookups
 * and compare the copy with the source, which has to stay as it was.
 */
#include <gmock/gmock.h>

#include "Runtime/Graphics/Transform/Tests/HierarchyTestSupport.h"
#include "Runtime/Misc/CloneObject.h"
#include "Runtime/Misc/Tests/FakeScripting.h"

namespace
{
using ::testing::ElementsAre;

// P (outside) > R > {A > C, B}, with an outsider game object and a texture asset.
class CloneObjectTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        outsider = MakeGameObject("outsider");
        asset = static_cast<TestAsset*>(
            Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName("tex");
        asset->value = 5;
        parent = MakeGameObject("P");
        root = MakeGameObject("R");
        a = MakeGameObject("A");
        b = MakeGameObject("B");
        c = MakeGameObject("C");
        // A is attached before B, which makes A child 0 and B child 1 of R. The tests reach the
        // copies through these indices.
        TransformOf(*root)->SetParent(TransformOf(*parent), kKeepLocalValues);
        TransformOf(*a)->SetParent(TransformOf(*root), kKeepLocalValues);
        TransformOf(*b)->SetParent(TransformOf(*root), kKeepLocalValues);
        TransformOf(*c)->SetParent(TransformOf(*a), kKeepLocalValues);
        TransformOf(*root)->SetLocalPosition(Vector3f(1, 2, 3));
        // The three factors differ, so the test can check that the scale type is carried over
        // along with the values.
        TransformOf(*c)->SetLocalScale(Vector3f(1, 2, 3));

        // The references cover the cases a clone has to tell apart: one to C inside the tree, one
        // to a game object elsewhere, one to an asset, and one to the transform of P, directly
        // above the cloned root.
        script = AddTestComponent(*root, ClassID(MonoBehaviour));
        script->target = PPtr<Object>(c);
        script->value = 1;
        collider = AddTestComponent(*a, ClassID(BoxCollider));
        collider->target = PPtr<Object>(outsider);
        collider->value = 2;
        camera = AddTestComponent(*b, ClassID(Camera));
        camera->target = PPtr<Object>(asset);
        body = AddTestComponent(*c, ClassID(Rigidbody));
        body->target = PPtr<Object>(TransformOf(*parent));
        // This has to come last, so that events caused by building the hierarchy are not taken for
        // events of a clone.
        HierarchyEvents().clear();
    }

    // The game object must have a Transform, because the query result is used without a check.
    // Null comes back only when GetChild itself returns null.
    static GameObject* ChildGO(GameObject& go, int index)
    {
        Transform* child = go.QueryComponent<Transform>()->GetChild(index);
        return child != nullptr ? child->GetGameObjectPtr() : nullptr;
    }
    // Matches the exact class, so asking for a base class finds nothing. The cast is unchecked, so
    // pass only classes that the test support produces as TestComponent.
    static TestComponent* Find(GameObject& go, int classID)
    {
        return static_cast<TestComponent*>(go.QueryComponentExactClass(classID));
    }

    GameObject *outsider, *parent, *root, *a, *b, *c;
    TestAsset* asset;
    TestComponent *script, *collider, *camera, *body;
};

TEST_F(CloneObjectTest, RemapTableStaysSortedWithoutDuplicates)
{
    TempRemapTable table;
    // The IDs arrive unsorted and 6 comes twice. The table has to order them by value, negative
    // ones first, and keep the first target for 6, so 60 stays and 61 is dropped.
    for (auto [from, to] : {std::pair{6, 60}, {-20, -200}, {2, 20}, {6, 61}, {-4, -40}})
        table.insert(from, to);
    std::vector<TempRemapTable::Pair> pairs(table.begin(), table.end());
    EXPECT_THAT(pairs, ElementsAre(TempRemapTable::Pair{-20, -200}, TempRemapTable::Pair{-4, -40},
                                   TempRemapTable::Pair{2, 20}, TempRemapTable::Pair{6, 60}));
    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(functor.RemapID(2, 0), 20);
    // An ID that is not in the table comes back unchanged. This is the rule that lets references
    // to objects outside the copied set survive a clone.
    EXPECT_EQ(functor.RemapID(3, 0), 3);
    EXPECT_EQ(functor.RemapID(-20, 0), -200);
}

TEST_F(CloneObjectTest, CloningAComponentCopiesItsWholeHierarchyAndRedirectsInnerReferences)
{
    // R is inactive while it is cloned, so the check below proves that the copy's root becomes
    // active whatever the state of its source.
    root->Deactivate(kNormalDeactivate);
    HierarchyEvents().clear();
    // Given a component, CloneObject copies the hierarchy of its game object and returns the
    // matching component of the copy. The rest of the copy is reached from there.
    Object* clone = CloneObject(script);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, script);
    ASSERT_EQ(clone->GetClassID(), ClassID(MonoBehaviour));
    TestComponent* scriptClone = static_cast<TestComponent*>(clone);
    GameObject* rootClone = scriptClone->GetGameObjectPtr();
    ASSERT_NE(rootClone, nullptr);
    ASSERT_NE(rootClone, root);
    // Only the root of the copy gets the suffix; the children checked below keep their plain
    // names.
    EXPECT_STREQ(rootClone->GetName(), "R(Clone)");
    EXPECT_TRUE(rootClone->IsActive());
    EXPECT_LT(rootClone->GetInstanceID(), 0);

    // The structure: the root has no parent, the children keep their order.
    Transform* rootTransform = rootClone->QueryComponent<Transform>();
    ASSERT_NE(rootTransform, nullptr);
    EXPECT_EQ(rootTransform->GetParent(), nullptr);
    EXPECT_EQ(rootTransform->GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(rootTransform->GetChildrenCount(), 2);
    GameObject* aClone = ChildGO(*rootClone, 0);
    GameObject* bClone = ChildGO(*rootClone, 1);
    ASSERT_TRUE(aClone && bClone);
    EXPECT_STREQ(aClone->GetName(), "A");
    EXPECT_STREQ(bClone->GetName(), "B");
    EXPECT_TRUE(aClone->IsActive());
    GameObject* cClone = ChildGO(*aClone, 0);
    ASSERT_NE(cClone, nullptr);
    EXPECT_NE(cClone, c);
    EXPECT_EQ(cClone->QueryComponent<Transform>()->GetParent(), aClone->QueryComponent<Transform>());
    EXPECT_EQ(cClone->QueryComponent<Transform>()->GetLocalScale(), Vector3f(1, 2, 3));
    EXPECT_EQ(cClone->QueryComponent<Transform>()->GetScaleType(), 4);

    // Components are copies on their own game objects.
    TestComponent* colliderClone = Find(*aClone, ClassID(BoxCollider));
    TestComponent* cameraClone = Find(*bClone, ClassID(Camera));
    TestComponent* bodyClone = Find(*cClone, ClassID(Rigidbody));
    ASSERT_TRUE(colliderClone && cameraClone && bodyClone);
    // The owner of a component is a reference that must be redirected too; copied as it is, it
    // would still name the source A.
    EXPECT_EQ(colliderClone->GetGameObjectPtr(), aClone);
    EXPECT_EQ(colliderClone->value, 2);
    EXPECT_EQ(scriptClone->value, 1);
    EXPECT_THAT(
        std::vector<int>({aClone->GetComponentClassIDAtIndex(0), aClone->GetComponentClassIDAtIndex(1)}),
        ElementsAre(ClassID(Transform), ClassID(BoxCollider)));

    // Inner references name the copies; others stay.
    EXPECT_EQ(scriptClone->target.GetInstanceID(), cClone->GetInstanceID());
    EXPECT_EQ(colliderClone->target.GetInstanceID(), outsider->GetInstanceID());
    EXPECT_EQ(cameraClone->target.GetInstanceID(), asset->GetInstanceID());
    // The transform of P is the parent of the source root but is not itself copied, so the
    // reference keeps naming the original even though the copy has no parent.
    EXPECT_EQ(bodyClone->target.GetInstanceID(), TransformOf(*parent)->GetInstanceID());

    // The source is untouched.
    EXPECT_STREQ(root->GetName(), "R");
    EXPECT_FALSE(root->IsActive());
    // A copy that had kept its parent would show up here as a second child.
    EXPECT_EQ(TransformOf(*parent)->GetChildrenCount(), 1);
    EXPECT_EQ(script->target.GetInstanceID(), c->GetInstanceID());

    // Woken as if loaded from code, the clones only.
    EXPECT_THAT(HierarchyEvents(), ::testing::Contains("R(Clone):MonoBehaviour FinishLoading 4"));
    // The copied child is also called plain "A". The event can still be told from one of the
    // source, because the log was emptied just before the clone and the source is not woken by it.
    EXPECT_THAT(HierarchyEvents(), ::testing::Contains("A:BoxCollider FinishLoading 4"));
    // Events of the copied root start with "R(Clone):", which does not contain "R:", so a match
    // can only mean that the source root was sent something.
    for (const std::string& e : HierarchyEvents())
        EXPECT_EQ(e.find("R:"), std::string::npos) << e;
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(CloneObjectTest, CloningAChildCopiesOnlyItsSubtree)
{
    // Given a game object, the call returns the copied game object, hence the cast below.
    Object* clone = CloneObject(a);
    ASSERT_NE(clone, nullptr);
    GameObject* aClone = static_cast<GameObject*>(clone);
    EXPECT_STREQ(aClone->GetName(), "A(Clone)");
    EXPECT_EQ(aClone->QueryComponent<Transform>()->GetParent(), nullptr);
    ASSERT_EQ(aClone->QueryComponent<Transform>()->GetChildrenCount(), 1);
    EXPECT_STREQ(ChildGO(*aClone, 0)->GetName(), "C");
    // R's script is outside the copied set: C's body still names P.
    EXPECT_EQ(Find(*ChildGO(*aClone, 0), ClassID(Rigidbody))->target.GetInstanceID(),
              TransformOf(*parent)->GetInstanceID());
}

TEST_F(CloneObjectTest, CloningAnAssetCopiesThatObjectAlone)
{
    const size_t before = Object::GetLoadedObjectCount();
    Object* clone = CloneObject(asset);
    ASSERT_NE(clone, nullptr);
    // Exactly one more object is loaded, so the asset was copied without creating anything beside
    // it.
    EXPECT_EQ(Object::GetLoadedObjectCount(), before + 1);
    EXPECT_EQ(clone->GetClassID(), ClassID(Texture2D));
    EXPECT_STREQ(clone->GetName(), "tex(Clone)");
    EXPECT_EQ(static_cast<TestAsset*>(clone)->value, 5);
    EXPECT_EQ(CloneObject(nullptr), nullptr);
}

TEST_F(CloneObjectTest, CloneAtPlacesTheCopy)
{
    const Quaternionf rotation = AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5f);
    Object* clone = CloneObjectAt(collider, Vector3f(7, 8, 9), rotation);
    ASSERT_NE(clone, nullptr);
    GameObject* aClone = static_cast<Component*>(clone)->GetGameObjectPtr();
    EXPECT_STREQ(aClone->GetName(), "A(Clone)");
    Transform* t = aClone->QueryComponent<Transform>();
    // The position asked for is a world position, and it replaces the one copied from A. The
    // rotation is compared with a tolerance because it goes through floating-point arithmetic.
    EXPECT_EQ(t->GetPosition(), Vector3f(7, 8, 9));
    EXPECT_TRUE(CompareApproximately(t->GetRotation(), rotation, 1e-5f));
}

TEST_F(CloneObjectTest, ScriptBehaviourClonesGetTheSourceScriptFirst)
{
    FakeScripting scripting;
    Object* mover = scripting.MakeScript(scripting.MakeClass("Game", "Mover"));
    // The script is bound to the source before cloning. The copy must be bound to the same script
    // object and not to a clone of it.
    scripting.SetBehaviourScript(*script, mover);
    Object* clone = CloneObject(script);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(scripting.GetBehaviourScript(*static_cast<Component*>(clone)), mover);
}

TEST_F(CloneObjectTest, AComponentThatCannotBeProducedIsLeftOut)
{
    FailProduceClassID() = ClassID(BoxCollider);
    Object* clone = CloneObject(root);
    // The setting is shared state, so it is reset before the first assertion that could leave the
    // test early.
    FailProduceClassID() = -1;
    ASSERT_NE(clone, nullptr);
    GameObject* aClone = ChildGO(*static_cast<GameObject*>(clone), 0);
    ASSERT_NE(aClone, nullptr);
    // Only the Transform is left on the copy of A. The missing collider does not stop the clone: C
    // is still copied below it.
    EXPECT_EQ(aClone->GetComponentCount(), 1);
    EXPECT_EQ(Find(*aClone, ClassID(BoxCollider)), nullptr);
    EXPECT_NE(ChildGO(*aClone, 0), nullptr);
    const LoggedLine* logged = FindLogged("The BoxCollider of 'A' could not be cloned");
    ASSERT_NE(logged, nullptr);
    // The log entry names the source A, the object the user can find, and not the incomplete copy.
    EXPECT_EQ(logged->instanceID, a->GetInstanceID());
    EXPECT_EQ(Find(*a, ClassID(BoxCollider)), collider);
}
} // namespace
