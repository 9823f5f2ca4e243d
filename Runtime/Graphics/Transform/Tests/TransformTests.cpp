/*
 * Exercises transforms in small hierarchies built by the fixture: world values, matrix caching,
 * re-parenting, change messages, path lookup, repair of loaded links and serialization. MakeChain
 * yields t0, t1 and so on, each the parent of the next; a test sets local values and compares the
 * getters with a literal or a product built by hand. Events and log lines pile up while code runs,
 * so message tests clear the events after setup. Scale types are compared as integers made of
 * bits: 1 unscaled, 2 uniform, 4 non-uniform, 8 negative. Change masks work alike: 1 position, 2
 * rotation, 32 parenting, 11 for local values together.
 */
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Graphics/Transform/Tests/HierarchyTestSupport.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

void ExpectNear(const Vector3f& a, const Vector3f& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectNear(const Matrix4x4f& a, const Matrix4x4f& b, float eps = 1e-4f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], eps) << "element " << i;
}

// The axis is normalised here, so callers may pass any non-zero direction, such as (1, 1, 0).
Quaternionf Rotation(float x, float y, float z, float degrees)
{
    return AxisAngleToQuaternion(Normalize(Vector3f(x, y, z)), DegreesToRadians(degrees));
}

class TransformTest : public HierarchyTest
{
};

// The table sits on the edges of the classification. (1, 1.00005, 1) is off by 0.00005, below the
// tolerance of 0.0001, and counts as unscaled. (-1, -1, -1) and (0, 0, 0) have equal axes but are
// not positive, so they give 4 | 8 = 12 and not the uniform 2.
TEST_F(TransformTest, ScaleTypeOfLocalScale)
{
    struct Case
    {
        Vector3f scale;
        int type;
    } cases[] = {
        {{1, 1.00005f, 1}, 1}, {{2, 2, 2}, 2},  {{-1, -1, -1}, 12}, {{1, 2, 3}, 4},
        {{1, -2, 3}, 12},      {{0, 0, 0}, 12}, {{1, 1, 0}, 12},    {{0.5f, 0.5f, 0.5f}, 2},
    };
    // One transform serves the whole table, so SetLocalScale has to classify from scratch and
    // carry no bits over from the case before.
    Transform* t = TransformOf(*MakeGameObject("a"));
    for (const Case& c : cases)
    {
        t->SetLocalScale(c.scale);
        EXPECT_EQ(t->GetScaleType(), c.type) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

// A non-positive local axis sets bit 8 on both transforms, but the world type keeps it for an odd
// number of negative world axes. t0 has one, (-1, 1, 1), and stays 12. t1 multiplies out to (-1,
// -1, 1), where two mirrors amount to a rotation, and drops to 4.
TEST_F(TransformTest, NegativeScaleBitFollowsTheParityOfNegativeWorldAxes)
{
    std::vector<Transform*> chain = MakeChain(2);
    chain[0]->SetLocalScale(Vector3f(-1, 1, 1));
    chain[1]->SetLocalScale(Vector3f(1, -1, 1));
    EXPECT_EQ(chain[0]->GetScaleType(), 12);
    EXPECT_EQ(chain[1]->GetScaleType(), 12);
    Matrix4x4f m;
    EXPECT_EQ(chain[0]->GetLocalToWorldMatrix(m), 12);
    EXPECT_EQ(chain[1]->GetLocalToWorldMatrix(m), 4); // two negative axes: even
    ExpectNear(chain[1]->GetWorldScaleLossy(), Vector3f(-1, -1, 1));
}

// Checks the getters that walk the parents against one matrix product. The rotation and the (1, 3,
// 1) scale in the middle make the order of scale, rotation and translation matter, so a swapped
// step would show.
TEST_F(TransformTest, WorldValuesWalkTheParentChain)
{
    std::vector<Transform*> chain = MakeChain(3);
    chain[0]->SetLocalTRS(Rotation(0, 1, 0, 90), Vector3f(1, 2, 3), Vector3f(2, 2, 2));
    chain[1]->SetLocalTRS(Rotation(1, 0, 0, 30), Vector3f(0, 1, 0), Vector3f(1, 3, 1));
    chain[2]->SetLocalPosition(Vector3f(1, 0, 0));

    // The root has no parent, so its world matrix equals its local one and can start the product.
    Matrix4x4f expected = chain[0]->GetLocalToWorldMatrix();
    Matrix4x4f m1, m2;
    chain[1]->GetLocalTRSMatrix(m1);
    chain[2]->GetLocalTRSMatrix(m2);
    expected = expected * m1 * m2;
    ExpectNear(chain[2]->GetLocalToWorldMatrix(), expected);
    ExpectNear(chain[2]->GetPosition(), expected.MultiplyPoint3(Vector3f::zero));
    ExpectNear(chain[2]->TransformPoint(Vector3f(1, 2, 3)), expected.MultiplyPoint3(Vector3f(1, 2, 3)));
    ExpectNear(chain[2]->InverseTransformPoint(chain[2]->TransformPoint(Vector3f(4, -1, 2))),
               Vector3f(4, -1, 2));
    // The round trip reaches identity because no scale in the chain has a zero axis, which could
    // not be undone.
    Matrix4x4f roundTrip = chain[2]->GetWorldToLocalMatrix() * chain[2]->GetLocalToWorldMatrix();
    ExpectNear(roundTrip, Matrix4x4f::identity);

    Quaternionf rotation = chain[2]->GetRotation();
    Vector3f dir(0.3f, -0.2f, 0.9f);
    // Directions use rotation alone, so the scales set above must not change the length of dir.
    ExpectNear(chain[2]->InverseTransformDirection(chain[2]->TransformDirection(dir)), dir);
    ExpectNear(chain[2]->TransformDirection(dir), QuaternionRotateVector(rotation, dir));

    chain[2]->SetPosition(Vector3f(5, 6, 7));
    ExpectNear(chain[2]->GetPosition(), Vector3f(5, 6, 7));
    chain[2]->SetRotation(Rotation(0, 0, 1, 45));
    EXPECT_TRUE(CompareApproximately(chain[2]->GetRotation(), Rotation(0, 0, 1, 45), 1e-4f));

    // Degenerate input is absorbed.
    chain[2]->SetLocalRotation(Quaternionf(0, 0, 0, 0));
    // A zero quaternion has no length to divide by, so the setter has to end in identity and not
    // in NaN.
    EXPECT_EQ(chain[2]->GetLocalRotation(), Quaternionf::identity());
    Quaternionf before = chain[2]->GetLocalRotation();
    // This axis has a squared length of 0.000001, below the limit of 0.00001. The call returns
    // before it touches the rotation, hence the exact comparison.
    chain[2]->RotateAroundLocal(Vector3f(0.001f, 0, 0), 1.0f);
    EXPECT_EQ(chain[2]->GetLocalRotation(), before);
}

TEST_F(TransformTest, EulerAnglesRotationsAndOffsets)
{
    std::vector<Transform*> chain = MakeChain(2);
    // The yaw makes the parent's axes differ from world axes, and the scale of 2 supplies the
    // uniform bit for the type check at the end.
    chain[0]->SetLocalTRS(Rotation(0, 1, 0, 90), Vector3f(1, 0, 0), Vector3f(2, 2, 2));

    chain[1]->SetLocalEulerAngles(Vector3f(10, 20, 30));
    // The angles pass through radians and a quaternion and back, so the tolerance is wider than
    // the default.
    ExpectNear(chain[1]->GetLocalEulerAngles(), Vector3f(10, 20, 30), 1e-3f);

    // A world axis is taken into the transform's own frame: world up is local up under a yaw.
    chain[1]->SetLocalRotation(Quaternionf::identity());
    chain[1]->RotateAround(Vector3f(0, 1, 0), DegreesToRadians(90));
    EXPECT_TRUE(CompareApproximately(chain[1]->GetLocalRotation(), Rotation(0, 1, 0, 90), 1e-4f));
    // The axis length of 2 is normalised away. The new turn multiplies from the left, as the
    // expected value spells out; the other order would give a different rotation.
    chain[1]->RotateAroundLocal(Vector3f(0, 0, 2), DegreesToRadians(30));
    EXPECT_TRUE(CompareApproximately(chain[1]->GetLocalRotation(),
                                     QuaternionMultiply(Rotation(0, 0, 1, 30), Rotation(0, 1, 0, 90)),
                                     1e-4f));

    // The position moves to the point plus the world-space offset.
    const Vector3f offset = chain[1]->TransformPoint(Vector3f(0, 1, 0)) - chain[1]->GetPosition();
    // The offset was measured before the move. With the parent's scale of 2, the local (0, 1, 0)
    // is a world vector of length 2, turned by both rotations.
    chain[1]->SetPositionWithLocalOffset(Vector3f(4, 5, 6), Vector3f(0, 1, 0));
    ExpectNear(chain[1]->GetPosition(), Vector3f(4, 5, 6) + offset);

    Vector3f position;
    Quaternionf rotation;
    // t1 is unscaled (1) below a uniformly scaled parent (2), and the bits combine to 3. The
    // uniform bit is taken out when a non-uniform one joins it, which is not the case here.
    EXPECT_EQ(chain[1]->GetPositionRotationAndType(position, rotation), 3);
    ExpectNear(position, chain[1]->GetPosition());
    EXPECT_TRUE(CompareApproximately(rotation, chain[1]->GetRotation(), 1e-5f));
}

// The work list holds 31 transforms. Starting at depth 39 it takes depths 39 to 9, depth 8 is then
// computed and cached by itself, and depths 0 to 7 are multiplied in without being cached. That is
// where the boundary of 8 comes from.
TEST_F(TransformTest, WorldMatrixCacheRebuildsAtMostThirtyOneLevels)
{
    std::vector<Transform*> chain = MakeChain(40);
    Matrix4x4f expected;
    for (int i = 0; i < 40; ++i)
    {
        chain[i]->SetLocalTRS(Rotation(float(i % 3), 1, float(i % 2), 7.0f + i), Vector3f(0.1f * i, 1, 0),
                              Vector3f::one);
        Matrix4x4f local;
        chain[i]->GetLocalTRSMatrix(local);
        expected = expected * local;
    }
    // Nothing has asked for a world matrix yet, so the cache states seen later come from the
    // single call on depth 39.
    for (Transform* t : chain)
        EXPECT_FALSE(t->IsCacheValid());

    ExpectNear(chain[39]->GetLocalToWorldMatrix(), expected, 1e-3f);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(chain[i]->IsCacheValid(), i >= 8) << "depth " << i;

    // A change above invalidates everything below; the cached answer is then rebuilt.
    chain[20]->SetLocalPosition(Vector3f(0, 0, 1));
    // Depth 19 lies above the change and keeps its matrix, so the next rebuild can start from it
    // and covers depths 20 to 39.
    EXPECT_TRUE(chain[19]->IsCacheValid());
    EXPECT_FALSE(chain[20]->IsCacheValid());
    EXPECT_FALSE(chain[39]->IsCacheValid());
    // GetPosition folds local values and does not read cached matrices, which makes it an
    // independent check on the rebuilt one.
    Vector3f position = chain[39]->GetPosition();
    ExpectNear(chain[39]->GetLocalToWorldMatrix().GetPosition(), position, 1e-3f);

    // The silent pose write leaves the caches alone.
    chain[39]->GetLocalToWorldMatrix();
    // Depth 39 stays valid with a matrix built from the old pose of depth 30. Code that needs
    // fresh matrices has to send the change as well, as SetPositionAndRotation does.
    chain[30]->SetPositionAndRotationSilently(Vector3f(9, 9, 9), Quaternionf::identity());
    EXPECT_TRUE(chain[39]->IsCacheValid());
}

TEST_F(TransformTest, RenderMatricesSplitNonUniformScale)
{
    std::vector<Transform*> chain = MakeChain(2);
    chain[0]->SetLocalTRS(Rotation(0, 1, 0, 30), Vector3f(1, 0, 0), Vector3f(2, 2, 2));
    chain[1]->SetLocalPosition(Vector3f(0, 1, 0));
    Matrix4x4f matrix, scaleMatrix;
    float uniform = 0;
    // With uniform scale the types give 1 | 2 = 3, the scale stays inside matrix, and the factor
    // is the product of the x scales, 1 * 2 = 2.
    EXPECT_EQ(chain[1]->GetWorldMatrixAndScale(matrix, scaleMatrix, uniform), 3);
    EXPECT_FLOAT_EQ(uniform, 2.0f);
    ExpectNear(matrix, chain[1]->GetLocalToWorldMatrix());
    ExpectNear(scaleMatrix, Matrix4x4f::identity);

    chain[1]->SetLocalScale(Vector3f(1, 3, 1));
    // One uneven axis splits the result. 4 | 2 = 6 loses the uniform bit and becomes 4, matrix
    // keeps rotation and position, and scaleMatrix takes the rest, so their product must restore
    // the full world matrix.
    EXPECT_EQ(chain[1]->GetWorldMatrixAndScale(matrix, scaleMatrix, uniform), 4);
    EXPECT_FLOAT_EQ(uniform, 1.0f);
    ExpectNear(matrix, chain[1]->GetLocalToWorldMatrixNoScale());
    ExpectNear(matrix * scaleMatrix, chain[1]->GetLocalToWorldMatrix());
    Matrix4x4f worldScale;
    // This getter goes through the cached world matrix, yet it must agree with the split computed
    // above.
    EXPECT_EQ(chain[1]->GetWorldScaleMatrix(worldScale), 4);
    ExpectNear(worldScale, scaleMatrix);
}

TEST_F(TransformTest, SetParentRefusesCyclesAndKeepsWorldOrLocalValues)
{
    std::vector<Transform*> chain = MakeChain(3);
    GameObject* other = MakeGameObject("other");
    Transform* o = TransformOf(*other);
    o->SetLocalTRS(Rotation(1, 1, 0, 40), Vector3f(3, 0, -2), Vector3f(2, 2, 2));

    // t2 lies below t0, and a transform counts as its own child in IsChildOf. Both calls would
    // close a loop, so they are refused before a link changes.
    EXPECT_FALSE(chain[0]->SetParent(chain[2]));
    EXPECT_FALSE(chain[0]->SetParent(chain[0]));
    EXPECT_EQ(chain[0]->GetParent(), nullptr);
    EXPECT_EQ(chain[0]->GetChildrenCount(), 1);

    chain[1]->SetLocalTRS(Rotation(0, 0, 1, 20), Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    const Vector3f worldPosition = chain[1]->GetPosition();
    const Quaternionf worldRotation = chain[1]->GetRotation();
    EXPECT_TRUE(chain[1]->SetParent(o, kWorldPositionStays));
    EXPECT_EQ(chain[1]->GetParent(), o);
    EXPECT_EQ(chain[0]->GetChildrenCount(), 0);
    ASSERT_EQ(o->GetChildrenCount(), 1);
    EXPECT_EQ(o->GetChild(0), chain[1]);
    ExpectNear(chain[1]->GetPosition(), worldPosition);
    EXPECT_TRUE(CompareApproximately(chain[1]->GetRotation(), worldRotation, 1e-4f));
    // The new parent has scale 2, so the local scale must have become 0.5 for the world scale to
    // remain 1.
    ExpectNear(chain[1]->GetWorldScaleLossy(), Vector3f::one);
    EXPECT_TRUE(chain[2]->IsChildOf(*o));

    const Vector3f local = chain[1]->GetLocalPosition();
    // Here the world pose may jump. The local position is not rewritten, so it is compared
    // exactly.
    EXPECT_TRUE(chain[1]->SetParent(nullptr, kKeepLocalValues));
    EXPECT_EQ(chain[1]->GetLocalPosition(), local);
    EXPECT_EQ(&chain[2]->GetRoot(), chain[1]);
    EXPECT_EQ(chain[2]->GetDepth(), 1);

    // A game object being destroyed is not re-parented.
    other->WillDestroyGameObject();
    EXPECT_FALSE(chain[1]->SetParent(o));
}

TEST_F(TransformTest, ChangeMessagesReachOnlyListeningGameObjects)
{
    std::vector<Transform*> chain = MakeChain(3);
    // t1 gets no listener, which shows that a transform without one still passes the change on to
    // t2.
    AddTestComponent(chain[0]->GetGameObject(), ClassID(Camera));
    AddTestComponent(chain[2]->GetGameObject(), ClassID(Camera));
    GameObject* root = MakeGameObject("root");
    HierarchyEvents().clear();

    // t0 sees the rotation as 2. A rotating parent also moves what hangs below it, so t2 gets 2 |
    // 1 = 3. The scale write goes out as 11, which already contains the position bit.
    chain[0]->SetLocalRotation(Rotation(0, 1, 0, 10));
    chain[0]->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_THAT(HierarchyEvents(),
                ElementsAre("t0 changed 2", "t2 changed 3", "t0 changed 11", "t2 changed 11"));

    HierarchyEvents().clear();
    // t1 is the one that moves, but it does not listen. Keeping local values sends one message, 11
    // | 32 = 43, and t2 receives it unchanged.
    chain[1]->SetParent(TransformOf(*root), kKeepLocalValues);
    EXPECT_THAT(HierarchyEvents(), ElementsAre("t2 changed 43"));

    HierarchyEvents().clear();
    chain[2]->SetParent(nullptr, kWorldPositionStays);
    // The three world-value writes, then the parent change.
    EXPECT_THAT(HierarchyEvents(),
                ElementsAre("t2 changed 2", "t2 changed 1", "t2 changed 11", "t2 changed 32"));
}

TEST_F(TransformTest, HierarchyMessagesGoParentFirstInChildOrder)
{
    std::vector<Transform*> chain = MakeChain(2);
    Transform* sibling = TransformOf(*MakeGameObject("s"));
    sibling->SetParent(chain[0], kKeepLocalValues);
    for (Transform* t : {chain[0], chain[1], sibling})
        AddTestComponent(t->GetGameObject(), ClassID(Camera));
    HierarchyEvents().clear();
    // Unlike a change message, this one hands its data down as given, so the value 5 arrives
    // without an added position bit.
    chain[0]->SendMessageToHierarchy(kOnTransformChanged, MessageData::Int(5));
    EXPECT_THAT(HierarchyEvents(), ElementsAre("t0 changed 5", "t1 changed 5", "s changed 5"));
}

TEST_F(TransformTest, PathSearch)
{
    // Root/{a, a/b, x}; the first a has no b, the second has.
    GameObject* root = MakeGameObject("Root");
    Transform* r = TransformOf(*root);
    auto child = [&](Transform* parent, const char* name)
    {
        Transform* t = TransformOf(*MakeGameObject(name));
        t->SetParent(parent, kKeepLocalValues);
        return t;
    };
    Transform* a1 = child(r, "a");
    Transform* a2 = child(r, "a");
    Transform* b = child(a2, "b");
    Transform* x = child(r, "x");
    Transform* c = child(a1, "c");
    GameObject* rootX = MakeGameObject("RootX");
    child(TransformOf(*rootX), "X");

    // Children are tried in list order, and the first one whose full name equals the path segment
    // settles the search.
    EXPECT_EQ(r->FindChildByPath("a"), a1);
    EXPECT_EQ(r->FindChildByPath("a/b"), nullptr); // the second a is never searched
    EXPECT_EQ(r->FindChildByPath("a/c"), c);
    EXPECT_EQ(a1->FindChildByPath("../x"), x);
    EXPECT_EQ(a1->FindChildByPath(".."), r);
    EXPECT_EQ(r->FindChildByPath(".."), nullptr);
    EXPECT_EQ(r->FindChildByPath("ab"), nullptr);
    // A leading slash ignores the transform it is called on and starts again from game objects
    // without a parent.
    EXPECT_EQ(b->FindChildByPath("/Root/x"), x);
    EXPECT_EQ(FindActiveTransformByPath("Root"), r);
    EXPECT_EQ(FindActiveTransformByPath("/Root/a/c"), c);
    EXPECT_EQ(FindActiveTransformByPath("/a"), nullptr); // rooted: a has a parent
    EXPECT_EQ(FindActiveTransformByPath("a"), a1);
    EXPECT_EQ(FindActiveTransformByPath(""), nullptr);
    // The object named Root must not claim this path: after a matched name, the next character has
    // to be a slash or the end.
    Transform* found = FindActiveTransformByPath("RootX");
    EXPECT_EQ(found, TransformOf(*rootX));
    // Neither object fits. Root has no child X, and RootX differs from the path at its fifth
    // character.
    EXPECT_EQ(FindActiveTransformByPath("Root/X"), nullptr);

    // The object that is found has to be active itself; an active parent is not enough.
    x->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(FindActiveTransformByPath("Root/x"), nullptr);

    // Searches nested deeper than 2000 levels give none.
    std::string shallow, deep;
    for (int i = 0; i < 10; ++i)
        shallow += "../a/";
    // A repeat of "../a/" costs two nested calls. Ten of them and the final c need 21 calls, while
    // 1100 need 2201 and pass the limit.
    for (int i = 0; i < 1100; ++i)
        deep += "../a/";
    EXPECT_EQ(a1->FindChildByPath((shallow + "c").c_str()), c);
    EXPECT_EQ(a1->FindChildByPath((deep + "c").c_str()), nullptr);
    // The short path has to work again after the refusal, which shows that the shared depth
    // counter went back to zero.
    EXPECT_EQ(a1->FindChildByPath((shallow + "c").c_str()), c);
}

TEST_F(TransformTest, CheckConsistencyRepairsLoadedLinks)
{
    std::vector<Transform*> chain = MakeChain(2);
    Transform* stranger = TransformOf(*MakeGameObject("stranger"));
    Transform* t = chain[0];
    // A child that names another parent, and one that cannot be loaded.
    t->GetChildrenInternal().push_back(LazyObjectPtr(stranger));
    LazyObjectPtr missing;
    missing.SetInstanceID(-999998);
    t->GetChildrenInternal().push_back(missing);
    // A parent that does not list its child.
    Transform* orphan = TransformOf(*MakeGameObject("orphan"));
    // SetParentInternal sets the link upwards without adding the orphan to t1's list, which leaves
    // half an edge.
    orphan->SetParentInternal(chain[1]);
    // Non-finite values.
    t->SetLocalTRS(Quaternionf::identity(), Vector3f(NAN, 1, INFINITY), Vector3f(1, 1, 1));

    // A transform prunes its own child list but adds itself to its father's, so the orphan's call
    // is the one that fixes t1.
    t->CheckConsistency();
    orphan->CheckConsistency();
    ASSERT_EQ(t->GetChildrenCount(), 1);
    EXPECT_EQ(t->GetChild(0), chain[1]);
    // NaN and infinity become 0, and the finite 1 is kept.
    EXPECT_EQ(t->GetLocalPosition(), Vector3f(0, 1, 0));
    ASSERT_EQ(chain[1]->GetChildrenCount(), 1);
    EXPECT_EQ(chain[1]->GetChild(0), orphan);

    const LoggedLine* other = FindLogged("CheckConsistency: Transform child has another parent");
    ASSERT_NE(other, nullptr);
    // A child with another parent can be named in the log. For one that does not load, the owner
    // of the list is reported instead.
    EXPECT_EQ(other->instanceID, stranger->GetInstanceID());
    // Both line values are literals in CheckConsistency, so moving its source lines does not
    // change them.
    EXPECT_EQ(other->line, 1279);
    EXPECT_EQ(other->file, "Runtime/Graphics/Transform");
    const LoggedLine* unloadable = FindLogged("CheckConsistency: Transform child can't be loaded");
    ASSERT_NE(unloadable, nullptr);
    EXPECT_EQ(unloadable->instanceID, t->GetInstanceID());
    EXPECT_EQ(unloadable->line, 1257);
}

TEST_F(TransformTest, ParentCycleFromLoadedDataIsDetached)
{
    // A's father is B and B's father is A, each listing the other.
    Transform* a = TransformOf(*MakeGameObject("A"));
    Transform* b = TransformOf(*MakeGameObject("B"));
    Transform* c = TransformOf(*MakeGameObject("C"));
    // The links are written directly because SetParent would refuse the loop.
    a->SetParentInternal(b);
    b->SetParentInternal(a);
    c->SetParentInternal(a);
    a->GetChildrenInternal().push_back(LazyObjectPtr(b));
    a->GetChildrenInternal().push_back(LazyObjectPtr(c));
    b->GetChildrenInternal().push_back(LazyObjectPtr(a));

    // The walk starts from a transform below the cycle.
    c->CheckConsistency();
    // The call on C has already cut the loop. Its two walkers meet at B, so B becomes the root,
    // with A at depth 1 and C at depth 2. The remaining calls find a chain that ends and log
    // nothing more about a cycle.
    a->CheckConsistency();
    b->CheckConsistency();
    EXPECT_EQ(CountLogged("Transform hierarchy contains a cycle"), 1u);

    // Every walk up now ends, and the lists agree with the parents.
    for (Transform* t : {a, b, c})
    {
        EXPECT_LE(t->GetDepth(), 2);
        t->GetLocalToWorldMatrix();
        Transform* father = t->GetParent();
        if (father != nullptr)
        {
            EXPECT_NE(father->FindChild(t), father->end());
        }
    }
    EXPECT_EQ(&c->GetRoot(), &b->GetRoot());
    EXPECT_EQ(b->GetRoot().GetParent(), nullptr);
}

TEST_F(TransformTest, FinishLoadingAlsoBreaksACycle)
{
    Transform* a = TransformOf(*MakeGameObject("A"));
    Transform* b = TransformOf(*MakeGameObject("B"));
    a->SetParentInternal(b);
    b->SetParentInternal(a);
    a->GetChildrenInternal().push_back(LazyObjectPtr(b));
    b->GetChildrenInternal().push_back(LazyObjectPtr(a));
    // From A the walkers meet at A itself, so A is detached and B stays below it, giving depths of
    // 0 and 1.
    a->FinishLoading(kDidLoadFromDisk);
    EXPECT_EQ(CountLogged("Transform hierarchy contains a cycle"), 1u);
    EXPECT_LE(a->GetDepth() + b->GetDepth(), 1);
}

// Transfers of one transform: write, read into a fresh one, remap, and the type tree.
TEST_F(TransformTest, TransferRoundTripRemapAndTypeTree)
{
    // The middle transform has a parent and a child, so both kinds of link go through the
    // transfer.
    std::vector<Transform*> chain = MakeChain(3);
    Transform* t = chain[1];
    t->SetLocalTRS(Rotation(1, 0, 0, 30), Vector3f(1, 2, 3), Vector3f(1, 2, 3));

    auto write = [](Transform& source, TransferInstructionFlags flags)
    {
        dynamic_array<UInt8> bytes;
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer transfer;
        transfer.SetupWrite(sink, flags);
        source.VirtualTransfer(transfer);
        transfer.CompleteWriting();
        return bytes;
    };
    auto read = [](Transform& target, const dynamic_array<UInt8>& bytes, TransferInstructionFlags flags)
    {
        MemoryCacheReader source(bytes);
        StreamReadTransfer transfer;
        transfer.SetupRead(source, 0, bytes.size(), flags);
        target.VirtualTransfer(transfer);
        transfer.End();
    };

    Transform* copy = Object::Produce<Transform>();
    read(*copy, write(*t, 0), 0);
    EXPECT_EQ(copy->GetLocalPosition(), t->GetLocalPosition());
    EXPECT_EQ(copy->GetLocalRotation(), t->GetLocalRotation());
    EXPECT_EQ(copy->GetLocalScale(), t->GetLocalScale());
    // Neither FinishLoading nor CheckConsistency has run, so the type for scale (1, 2, 3) must
    // already be set by the read.
    EXPECT_EQ(copy->GetScaleType(), 4);
    // Links are read as plain references. The copy names t0 and t2, although those two still point
    // at t.
    EXPECT_EQ(copy->GetParent(), chain[0]);
    ASSERT_EQ(copy->GetChildrenCount(), 1);
    EXPECT_EQ(copy->GetChild(0), chain[2]);
    EXPECT_EQ(copy->GetGameObjectPtr(), &t->GetGameObject());

    // The cloning flag leaves the links out of the stream.
    Transform* bare = Object::Produce<Transform>();
    dynamic_array<UInt8> noLinks = write(*t, kIgnoreHierarchyLinks);
    // Ten floats of four bytes: four for rotation, three for position, three for scale.
    EXPECT_EQ(noLinks.size(), size_t(40));
    read(*bare, noLinks, kIgnoreHierarchyLinks);
    EXPECT_EQ(bare->GetLocalScale(), t->GetLocalScale());
    EXPECT_EQ(bare->GetParent(), nullptr);

    // Records the IDs in the order they are visited and replaces one of them, which tests both the
    // order and the write-back.
    struct Swap : GenerateIDFunctor
    {
        int from, to;
        std::vector<int> seen;
        SInt32 RemapID(SInt32 id, TransferMetaFlags) override
        {
            seen.push_back(id);
            return id == from ? to : id;
        }
    } swap;
    swap.from = chain[0]->GetInstanceID();
    swap.to = bare->GetInstanceID();
    ReferenceRemapTransfer remap(&swap, true, 0);
    copy->VirtualTransfer(remap);
    EXPECT_THAT(swap.seen, ElementsAre(t->GetGameObject().GetInstanceID(), chain[2]->GetInstanceID(),
                                       chain[0]->GetInstanceID()));
    EXPECT_EQ(copy->GetParent(), bare);

    TypeTree tree;
    TypeTreeTransfer typeTree(tree, 0, copy, int(sizeof(Transform)));
    copy->VirtualTransfer(typeTree);
    const TypeTree* rotation = FindTypeTreeNodeByPath(tree, "m_LocalRotation");
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->m_Type, "Quaternionf");
    // Masking before the comparison requires these bits and allows others, while the flags of
    // m_Father are compared exactly.
    EXPECT_EQ(rotation->m_MetaFlag & 0x200800u, 0x200800u);
    const TypeTree* w = FindTypeTreeNodeByPath(tree, "m_LocalRotation.w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_Type, "float");
    const TypeTree* children = FindTypeTreeNodeByPath(tree, "m_Children.Array.data");
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(children->m_Type, "PPtr<Transform>");
    const TypeTree* father = FindTypeTreeNodeByPath(tree, "m_Father");
    ASSERT_NE(father, nullptr);
    EXPECT_EQ(father->m_MetaFlag, 0x10001u);
}

TEST_F(TransformTest, ActivationReachesChildGameObjects)
{
    std::vector<Transform*> chain = MakeChain(3);
    // The change reaches t1 and t2 through the function that Transform registers for listing a
    // game object's children.
    chain[0]->GetGameObject().SetActiveAndNotify(false);
    for (Transform* t : chain)
        EXPECT_FALSE(t->GetGameObject().IsActive());
    // Direct children are released and keep their own subtrees, so t2 remains below t1.
    chain[0]->DetachChildren();
    EXPECT_EQ(chain[0]->GetChildrenCount(), 0);
    EXPECT_EQ(chain[1]->GetParent(), nullptr);
    EXPECT_EQ(chain[2]->GetParent(), chain[1]);
}
} // namespace

// The stored layout, byte for byte: component fields, rotation, position, scale, children, father.
TEST_F(TransformTest, StoredLayout)
{
    std::vector<Transform*> chain = MakeChain(3);
    Transform* t = chain[1];
    // The squared length is 0.25 + 0.25 + 0.0625 + 0.5625 = 1.125, so SetLocalRotation would
    // rescale these values. The raw setter keeps them as the bytes expect.
    t->SetLocalRotationRaw(Quaternionf(0.5f, -0.5f, 0.25f, 0.75f));
    t->SetLocalPosition(Vector3f(1, 2, 3));
    t->SetLocalScale(Vector3f(4, 5, 6));

    ExpectedBytes expected;
    expected.Ref(t->GetGameObject().GetInstanceID());
    expected.F32(0.5f).F32(-0.5f).F32(0.25f).F32(0.75f).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
    // The child list is stored as its count, 1, and then the reference. The father comes last.
    expected.I32(1).Ref(chain[2]->GetInstanceID()).Ref(chain[0]->GetInstanceID());
    EXPECT_TRUE(SameBytes(StreamBytesOf(*t), expected));

    // With this flag the leading game object reference is absent too, not just the children and
    // the father.
    ExpectedBytes withoutLinks;
    withoutLinks.F32(0.5f).F32(-0.5f).F32(0.25f).F32(0.75f).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*t, kIgnoreHierarchyLinks), withoutLinks));
}
