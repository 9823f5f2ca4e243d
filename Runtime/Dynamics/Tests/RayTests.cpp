/*
 * Checks ray queries against boxes and spheres: the closest hit, any hit, all hits and a ray
 * against one collider. BoxAt builds most of the scenes, and its boxes have sides of 1, so a ray
 * along +z meets one 0.5 before its centre. The expected distances follow from that. Layer masks
 * and the trigger setting decide which colliders a query can see. The manager keeps the list of
 * all hits and uses it again, so a result is valid only until the next such query.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"
#include "Runtime/Math/Ray.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Layer and position are set before the collider is added, so its shape starts out with both.
BoxCollider& BoxAt(PhysicsWorld& world, const char* name, const Vector3f& position, int layer = 0)
{
    GameObject& go = world.Make(name);
    go.SetLayer(layer);
    world.TransformOf(go).SetPosition(position);
    return world.Add<BoxCollider>(go);
}
} // namespace

TEST(Rays, InfiniteDistanceReachesFarColliders)
{
    PhysicsWorld world;
    BoxCollider& far = BoxAt(world, "far", Vector3f(0, 0, 10000));
    RaycastHit hit;
    ASSERT_TRUE(world.manager.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), INFINITY, hit, -1));
    EXPECT_EQ(hit.collider, &far);
    // The front face is at 10000 − 0.5. Neighbouring floats are about 0.001 apart at this size, so
    // the tolerance is wider than in the tests at short range.
    EXPECT_NEAR(hit.distance, 9999.5f, 0.05f);
    EXPECT_NEAR(hit.point.z, 9999.5f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_TRUE(world.manager.RaycastAny(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), INFINITY, -1));
}

TEST(Rays, AllHitsReturnsEveryOverlappingColliderUnsorted)
{
    PhysicsWorld world;
    // The boxes overlap along z, covering 4.5 to 5.5, 5 to 6 and 5.5 to 6.5, so a query that
    // stopped at the first hit would lose two of them.
    BoxCollider* boxes[3] = {&BoxAt(world, "a", Vector3f(0, 0, 5)), &BoxAt(world, "b", Vector3f(0, 0, 5.5f)),
                             &BoxAt(world, "c", Vector3f(0, 0, 6))};
    const std::vector<RaycastHit>& hits =
        world.manager.RaycastAll(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), 100.0f, -1);
    ASSERT_EQ(hits.size(), 3u);
    // The order of the hits is not fixed, so each box is searched for in the whole list and must
    // turn up exactly once.
    for (BoxCollider* box : boxes)
    {
        int found = 0;
        for (const RaycastHit& hit : hits)
            if (hit.collider == box)
            {
                found++;
                EXPECT_NEAR(hit.distance, box->GetTransform().GetPosition().z - 0.5f, 1e-3f);
            }
        EXPECT_EQ(found, 1);
    }
    // The list is reused: a miss empties it.
    EXPECT_TRUE(world.manager.RaycastAll(Ray(Vector3f(0, 10, 0), Vector3f(0, 0, 1)), 100.0f, -1).empty());
}

TEST(Rays, LayerMasksSelectLayers)
{
    PhysicsWorld world;
    BoxAt(world, "default", Vector3f(0, 0, 3), 0);
    BoxCollider& eight = BoxAt(world, "eight", Vector3f(0, 0, 6), 8);
    const Ray ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    RaycastHit hit;
    EXPECT_FALSE(world.manager.Raycast(ray, 100.0f, hit, 0));
    // Mask 0 selects no layer. With bit 8 alone, the ray passes the nearer box on layer 0 and
    // meets the one at z = 6.
    ASSERT_TRUE(world.manager.Raycast(ray, 100.0f, hit, 1 << 8));
    EXPECT_EQ(hit.collider, &eight);
    EXPECT_EQ(world.manager.RaycastAll(ray, 100.0f, 1 << 8).size(), 1u);
}

TEST(Rays, TriggersAreHitOnlyWhenTheSettingsSaySo)
{
    PhysicsWorld world;
    const Ray ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    RaycastHit hit;
    world.manager.SetRaycastsHitTriggers(false);
    BoxCollider& hidden = BoxAt(world, "hidden", Vector3f(0, 0, 3));
    hidden.SetIsTrigger(true);
    EXPECT_FALSE(world.manager.Raycast(ray, 100.0f, hit, -1));
    world.manager.SetRaycastsHitTriggers(true);
    // The flag is set again after the setting has changed, so the test does not show that an
    // existing trigger follows the setting by itself.
    hidden.SetIsTrigger(true);
    ASSERT_TRUE(world.manager.Raycast(ray, 100.0f, hit, -1));
    EXPECT_EQ(hit.collider, &hidden);
}

TEST(Rays, AStaticBoxMovedByItsTransformIsHitAtItsNewPlace)
{
    PhysicsWorld world;
    BoxCollider& box = BoxAt(world, "box", Vector3f(0, 0, 5));
    world.TransformOf(box.GetGameObject()).SetPosition(Vector3f(20, 0, 5));
    RaycastHit hit;
    // The miss at the old place matters as much as the hit at the new one: a shape left behind
    // would still be found here.
    EXPECT_FALSE(world.manager.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), 100.0f, hit, -1));
    ASSERT_TRUE(world.manager.Raycast(Ray(Vector3f(20, 0, 0), Vector3f(0, 0, 1)), 100.0f, hit, -1));
    EXPECT_EQ(hit.collider, &box);
}

TEST(Rays, SingleColliderRaysIgnoreOthers)
{
    PhysicsWorld world;
    BoxAt(world, "near", Vector3f(0, 0, 2));
    BoxCollider& far = BoxAt(world, "far", Vector3f(0, 0, 8));
    RaycastHit hit;
    ASSERT_TRUE(far.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), INFINITY, hit));
    EXPECT_EQ(hit.collider, &far);
    // The box at z = 2 is in the way but is not asked, so the distance is 8 − 0.5 = 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    far.SetEnabled(false);
    // Disabled, the collider reports no hit, even to a ray aimed at it alone.
    EXPECT_FALSE(far.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), INFINITY, hit));
}

// A ray that starts inside a box or a sphere does not meet it: it goes on to what lies beyond (the interface's
// rays start inside a level's ground box).
TEST(Rays, ARayFromInsideABoxOrASphereMeetsWhatLiesBeyond)
{
    PhysicsWorld world;
    BoxCollider& ground = BoxAt(world, "ground", Vector3f(0, 0, 0));
    // The ground now covers z from −20 to 20 and x from −2 to 2, which keeps it clear of the
    // ball's column at x = 10.
    ground.SetSize(Vector3f(4, 4, 40));
    GameObject& ballObject = world.Make("ball");
    world.TransformOf(ballObject).SetPosition(Vector3f(10, 0, 0));
    SphereCollider& ball = world.Add<SphereCollider>(ballObject);
    ball.SetRadius(2.0f);
    BoxCollider& beyond = BoxAt(world, "beyond", Vector3f(0, 0, 30));
    BoxCollider& beyondBall = BoxAt(world, "beyond ball", Vector3f(10, 0, 5));
    // Distances run to the front face of the collider met. From z = −10 inside the ground, the box
    // at 30 begins at 29.5, so 39.5. From z = −25 the ground begins at −20, so 5. The ball of
    // radius 2 begins at z = −2, which is 3 from z = −5.
    const struct
    {
        const char* what;
        Vector3f origin;
        Collider* met;
        float distance;
    } cases[] = {
        {"inside the box", Vector3f(0, 0, -10), &beyond, 39.5f},
        {"inside the sphere", Vector3f(10, 0, 0), &beyondBall, 4.5f},
        {"in front of the box", Vector3f(0, 0, -25), &ground, 5.0f},
        {"in front of the sphere", Vector3f(10, 0, -5), &ball, 3.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(world.manager.Raycast(Ray(c.origin, Vector3f(0, 0, 1)), 100.0f, hit, -1));
        EXPECT_EQ(hit.collider, c.met);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The query for all hits must leave out the enclosing collider too, which would otherwise
        // appear at distance 0.
        for (const RaycastHit& each : world.manager.RaycastAll(Ray(c.origin, Vector3f(0, 0, 1)), 100.0f, -1))
            EXPECT_NE(each.distance, 0.0f) << "no hit where the ray starts";
    }
    RaycastHit hit;
    // Asked alone, a collider has nothing beyond it to offer, so a ray from inside gives no hit at
    // all.
    EXPECT_FALSE(ground.Raycast(Ray(Vector3f(0, 0, -10), Vector3f(0, 0, 1)), 100.0f, hit));
    EXPECT_FALSE(ball.Raycast(Ray(Vector3f(10, 0, 0), Vector3f(0, 0, 1)), 100.0f, hit));
}
