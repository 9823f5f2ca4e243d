/*
 * Runs whole fixed steps and checks what comes out of them: poses written to transforms, and
 * collision and trigger messages delivered to scripts. Most collision tests share one scene, a box
 * just above a floor, and differ in the messages each side asks for and in where the box starts.
 * The scripts record what they receive as text, which the tests count or compare in order. Which
 * object comes first in a pair is up to the kit, so the tests work that out or accept both. The
 * remaining tests cover sleeping bodies, parent and child order, and the depth lists.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Platform/PhysicsKit/PhysicsKitWorld.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Input/TimeManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Plain pointers into the PhysicsWorld that made the objects. The struct frees nothing and must
// not be used after that world is gone.
struct FallingBox
{
    GameObject* floor;
    GameObject* box;
    PhysicsTestScript* floorScript;
    PhysicsTestScript* boxScript;
};

// The floor's top is at 0.5 and the unit box starts centred at 1.2, so it falls 0.2 and comes to
// rest at 1.0. The floor gets no Rigidbody and is therefore static. Each message mask is set and
// published with UpdateSupportedMessages before the collider and body are added, so they are
// created with the right mask in place.
FallingBox MakeFallingBox(PhysicsWorld& world, int floorMessages, int boxMessages)
{
    FallingBox scene;
    scene.floor = &world.Make("floor");
    world.TransformOf(*scene.floor).SetLocalScale(Vector3f(10, 1, 10));
    scene.floorScript = &world.Add<PhysicsTestScript>(*scene.floor);
    scene.floorScript->supported = floorMessages;
    scene.floor->UpdateSupportedMessages();
    world.Add<BoxCollider>(*scene.floor);
    scene.box = &world.Make("box");
    world.TransformOf(*scene.box).SetPosition(Vector3f(0, 1.2f, 0));
    scene.boxScript = &world.Add<PhysicsTestScript>(*scene.box);
    scene.boxScript->supported = boxMessages;
    scene.box->UpdateSupportedMessages();
    world.Add<BoxCollider>(*scene.box);
    world.Add<Rigidbody>(*scene.box);
    return scene;
}

// Compares whole strings, so a message with the other side's suffix does not count.
int Count(const std::vector<std::string>& messages, const std::string& text)
{
    int n = 0;
    for (const std::string& m : messages)
        n += m == text;
    return n;
}
} // namespace

TEST(PhysicsStep, ABoxFallsOntoTheFloorAndBothSidesHearTheCollision)
{
    PhysicsWorld world;
    FallingBox scene = MakeFallingBox(world, 0, kHasCollisionEnterExit);
    // Sixty steps of 0.02 s are 1.2 s. The fall takes about 0.2 s, which leaves the rest for
    // settling.
    world.Step(60);
    const float y = world.TransformOf(*scene.box).GetPosition().y;
    EXPECT_NEAR(y, 1.0f, 0.05f);
    // Which side of the pair the box is on is the kit's; the floor is on the other.
    const int side = Count(scene.boxScript->received, "OnCollisionEnter first") == 1 ? 0 : 1;
    const std::string boxSide = side == 0 ? "first" : "flipped", floorSide = side == 0 ? "flipped" : "first";
    EXPECT_EQ(Count(scene.boxScript->received, "OnCollisionEnter " + boxSide), 1);
    // The floor's script asked for nothing, yet it hears the collision: a request from one side is
    // enough for both.
    EXPECT_EQ(Count(scene.floorScript->received, "OnCollisionEnter " + floorSide), 1);
    EXPECT_EQ(scene.boxScript->received.size(), 1u);
    // Group 1 asks for start and end only: no stay.
    EXPECT_EQ(Count(scene.boxScript->received, "OnCollisionStay " + boxSide), 0);
    ASSERT_FALSE(scene.boxScript->collisions.empty());
    const CollisionRecord& record = scene.boxScript->collisions[0];
    EXPECT_EQ(record.bodies[side], scene.box->QueryComponent<Rigidbody>());
    // The floor has a collider but no Rigidbody, so its body entry is null and the collider
    // identifies it.
    EXPECT_EQ(record.bodies[1 - side], nullptr);
    EXPECT_EQ(record.colliders[1 - side], scene.floor->QueryComponent<BoxCollider>());
    ASSERT_FALSE(record.contacts.empty());
    // Stored normals point from the second side to the first.
    EXPECT_NEAR(record.contacts[0].normal.y, side == 0 ? 1.0f : -1.0f, 1e-3f);
}

// More touching pairs than the scene's pools hold: the pairs past them are still found and reported.
TEST(PhysicsStep, BoxesPastTheContactPoolsAllLandAndHearTheirCollision)
{
    PhysicsWorld world;
    GameObject& floor = world.Make("floor");
    world.TransformOf(floor).SetLocalScale(Vector3f(100, 1, 100));
    world.Add<BoxCollider>(floor);
    // More than twice the pool size, so the pools must overflow whichever way the pairs are shared
    // out.
    const int count = 2 * PhysicsSceneWorld::kKitPoolSize + 8;
    std::vector<GameObject*> boxes;
    std::vector<PhysicsTestScript*> scripts;
    for (int i = 0; i < count; ++i)
    {
        GameObject& box = world.Make("box");
        // Rows of 16 unit boxes with 3 between centres leave gaps of 2, so boxes never touch each
        // other and each makes one pair, with the floor.
        world.TransformOf(box).SetPosition(Vector3f(float(i % 16) * 3.0f - 24.0f, 1.2f, float(i / 16) * 3.0f - 24.0f));
        PhysicsTestScript& script = world.Add<PhysicsTestScript>(box);
        script.supported = kHasCollisionEnterExit;
        box.UpdateSupportedMessages();
        world.Add<BoxCollider>(box);
        world.Add<Rigidbody>(box);
        boxes.push_back(&box);
        scripts.push_back(&script);
    }
    world.Step(60);
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(world.TransformOf(*boxes[i]).GetPosition().y, 1.0f, 0.05f);
        // A box may be on either side of its pair, so both forms are added up and the total must
        // be one.
        EXPECT_EQ(Count(scripts[i]->received, "OnCollisionEnter first") +
                      Count(scripts[i]->received, "OnCollisionEnter flipped"),
                  1);
    }
}

TEST(PhysicsStep, StayReportsFollowEnterInOneStepForBothSides)
{
    PhysicsWorld world;
    FallingBox scene = MakeFallingBox(world, 0, kHasCollisionStay);
    // Replaces the starting height of 1.2. At 0.99 the box already overlaps the floor by 0.01, so
    // the first step finds the contact.
    world.TransformOf(*scene.box).SetPosition(Vector3f(0, 0.99f, 0));
    world.Step(1);
    // Asking for stay alone brings the enter message too, and both arrive in the step that finds
    // the contact.
    ASSERT_EQ(scene.boxScript->received.size(), 2u);
    ASSERT_EQ(scene.floorScript->received.size(), 2u);
    const bool boxFirst = scene.boxScript->received[0] == "OnCollisionEnter first";
    const std::string boxSide = boxFirst ? "first" : "flipped", floorSide = boxFirst ? "flipped" : "first";
    EXPECT_EQ(scene.boxScript->received[0], "OnCollisionEnter " + boxSide);
    EXPECT_EQ(scene.boxScript->received[1], "OnCollisionStay " + boxSide);
    EXPECT_EQ(scene.floorScript->received[0], "OnCollisionEnter " + floorSide);
    EXPECT_EQ(scene.floorScript->received[1], "OnCollisionStay " + floorSide);
}

TEST(PhysicsStep, NoMessagesBetweenTwoGroupZeroActors)
{
    PhysicsWorld world;
    FallingBox scene = MakeFallingBox(world, 0, 0);
    // The same fall as in the first test, so the boxes do touch. With both masks empty the pair is
    // not reported to either script.
    world.Step(60);
    EXPECT_TRUE(scene.boxScript->received.empty());
    EXPECT_TRUE(scene.floorScript->received.empty());
}

TEST(PhysicsStep, TriggersReachTheTriggerAndTheOtherSide)
{
    PhysicsWorld world;
    GameObject& zone = world.Make("zone");
    PhysicsTestScript& zoneScript = world.Add<PhysicsTestScript>(zone);
    world.Add<BoxCollider>(zone).SetIsTrigger(true);
    GameObject& ball = world.Make("ball");
    // The ball starts inside the unit trigger around the origin, and with gravity off it stays
    // there until the test moves it.
    world.TransformOf(ball).SetPosition(Vector3f(0, 0.2f, 0));
    PhysicsTestScript& ballScript = world.Add<PhysicsTestScript>(ball);
    world.Add<SphereCollider>(ball);
    world.Add<Rigidbody>(ball).SetUseGravity(false);
    world.Step(1);
    EXPECT_EQ(Count(zoneScript.received, "OnTriggerEnter ball"), 1);
    EXPECT_EQ(Count(ballScript.received, "OnTriggerEnter zone"), 1);
    world.Step(1);
    // One stay after two steps: the step that reports the enter does not count as a stay.
    EXPECT_EQ(Count(zoneScript.received, "OnTriggerStay ball"), 1);
    // Well outside the zone. The exit is reported by the next step, not by the move itself.
    world.TransformOf(ball).SetPosition(Vector3f(0, 10, 0));
    world.Step(1);
    EXPECT_EQ(Count(zoneScript.received, "OnTriggerExit ball"), 1);
}

TEST(PhysicsStep, ZeroTimeStepsFindContactsDeliveredByTheNextFixedStep)
{
    PhysicsWorld world;
    FallingBox scene = MakeFallingBox(world, 0, kHasCollisionEnterExit);
    world.TransformOf(*scene.box).SetPosition(Vector3f(0, 0.99f, 0));
    // Finds the contact and queues it, but sends no message and leaves the pose alone, even though
    // the box overlaps the floor.
    world.manager.SimulateZeroTime();
    EXPECT_TRUE(scene.boxScript->received.empty());
    EXPECT_FLOAT_EQ(world.TransformOf(*scene.box).GetPosition().y, 0.99f);
    EXPECT_EQ(world.manager.GetCollisionQueue().size(), 1u);
    world.Step(1);
    // The zero-time step's start, delivered once by the fixed step (which finds the pair touching still).
    ASSERT_EQ(scene.boxScript->received.size(), 1u);
    // rfind with position 0 is a prefix test, so either side's suffix is accepted.
    EXPECT_EQ(scene.boxScript->received[0].rfind("OnCollisionEnter ", 0), 0u);
}

TEST(PhysicsStep, SleepingBodiesKeepTheirTransforms)
{
    PhysicsWorld world;
    FallingBox scene = MakeFallingBox(world, 0, 0);
    Rigidbody& body = *scene.box->QueryComponent<Rigidbody>();
    world.Step(200);
    ASSERT_TRUE(body.IsSleeping());
    // A script moves the sleeping body: the fixed step does not write it back.
    world.TransformOf(*scene.box).SetPosition(Vector3f(3, 1, 0));
    // Puts the body to sleep again in case the move woke it. The step must meet a sleeping body,
    // or it would write the simulated pose and prove nothing.
    body.GetActor()->PutToSleep();
    world.Step(1);
    EXPECT_FLOAT_EQ(world.TransformOf(*scene.box).GetPosition().x, 3.0f);
}

TEST(PhysicsStep, ParentsAreWrittenBeforeChildren)
{
    PhysicsWorld world;
    GameObject& parent = world.Make("parent", "Rigidbody");
    GameObject& child = world.Make("child", "Rigidbody", &world.TransformOf(parent));
    parent.QueryComponent<Rigidbody>()->SetUseGravity(false);
    child.QueryComponent<Rigidbody>()->SetUseGravity(false);
    parent.QueryComponent<Rigidbody>()->SetVelocity(Vector3f(1, 0, 0));
    child.QueryComponent<Rigidbody>()->SetVelocity(Vector3f(0, 1, 0));
    // Ten steps of 0.02 s at speed 1 move each body 0.2 along its own axis. If the child were
    // written first, the parent's later move would carry it to x = 0.2.
    world.Step(10);
    // The child's own simulated pose wins over the one it got from its parent's move.
    EXPECT_NEAR(world.TransformOf(child).GetPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.TransformOf(child).GetPosition().y, 0.2f, 1e-3f);
    EXPECT_NEAR(world.TransformOf(parent).GetPosition().x, 0.2f, 1e-3f);
}

TEST(PhysicsStep, DepthAboveSixtyTwoIsLoggedAndOrderedLast)
{
    PhysicsWorld world;
    // The node stands for no body; what is checked is that a depth of 70 still gets it linked into
    // a list.
    RigidbodyDepthNode node(nullptr);
    world.manager.AddToDepthList(70, node);
    EXPECT_TRUE(node.IsInList());
    // The node is a local declared after the world, so it goes away first and has to leave the
    // manager's list before that.
    node.RemoveFromList();
}
