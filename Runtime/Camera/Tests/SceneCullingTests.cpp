/*
 * Checks which renderers a camera sees and how the scene keeps its renderer nodes while culling
 * runs. A generated scene is compared with a frustum and level-of-detail reference worked out here
 * from the camera's position, axes and field of view. Other tests step through frames by hand:
 * NotifyInvisible opens a frame, and RenderCameras or Cull fills each camera's visible nodes and
 * sends the will-render messages. Renderers are addressed by scene handles, which are indices that
 * change when nodes move, so several tests check that handle and node still agree after removals.
 */
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace
{
class SceneCullingTest : public ::testing::Test
{
protected:
    CameraWorld world;
};

// A set drops order and repeats, so comparisons with it test membership only.
std::set<BaseRenderer*> VisibleSet(Camera& camera)
{
    std::set<BaseRenderer*> out;
    for (const VisibleNode& node : camera.GetVisibleNodes())
        out.insert(node.renderer);
    return out;
}

// The six frustum planes from the camera's own description (position, axes, field of view, distances).
struct ReferenceFrustum
{
    Vector3f position, forward, right, up;
    float tanHalfY, tanHalfX, nearPlane, farPlane;

    explicit ReferenceFrustum(Camera& camera)
    {
        const Transform& t = *camera.QueryComponent<Transform>();
        position = t.GetPosition();
        forward = t.TransformDirection(Vector3f(0, 0, 1));
        right = t.TransformDirection(Vector3f(1, 0, 0));
        up = t.TransformDirection(Vector3f(0, 1, 0));
        // Half the vertical field of view, turned from degrees into radians; 90 degrees gives tan
        // 45 = 1. The horizontal value follows from the aspect.
        tanHalfY = std::tan(camera.GetFieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
        tanHalfX = tanHalfY * camera.GetAspect();
        nearPlane = camera.GetNear();
        farPlane = camera.GetFar();
    }

    // A box is kept unless it lies wholly on the outer side of one plane.
    bool Keeps(const AABB& box) const
    {
        // These normals point into the frustum. With tanHalfX = 1, a point 10 ahead and 10 to the
        // left gives 10 * 1 - 10 = 0 and lies exactly on the left plane; further left turns
        // negative. Normalizing makes the plane values distances, which the tolerance below relies
        // on.
        const Vector3f sideNormals[4] = {
            Normalize(forward * tanHalfX + right), Normalize(forward * tanHalfX - right),
            Normalize(forward * tanHalfY + up), Normalize(forward * tanHalfY - up)};
        std::vector<std::pair<Vector3f, float>> planes;
        for (const Vector3f& n : sideNormals)
            planes.push_back({n, -Dot(n, position)});
        // Positive from the near distance onwards; the next plane is positive up to the far
        // distance.
        planes.push_back({forward, -Dot(forward, position) - nearPlane});
        planes.push_back({-forward, Dot(forward, position) + farPlane});
        for (const auto& plane : planes)
        {
            const Vector3f& n = plane.first;
            const float centre = Dot(n, box.m_Center) + plane.second;
            // Half the box's length along the normal, so centre + radius is the signed distance of
            // its innermost corner. Only when that corner is outside is the whole box outside; the
            // small tolerance keeps boxes that just touch a plane.
            const float radius = std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y +
                                 std::fabs(n.z) * box.m_Extent.z;
            if (centre + radius < -1e-3f)
                return false;
        }
        return true;
    }
};

// A level-of-detail group together with the values needed to predict its level. heights[i] is the
// threshold of levels[i], and the heights must fall from first to last because the search stops at
// the first match.
struct GeneratedGroup
{
    LODGroup* group;
    Vector3f position;
    float size;
    std::vector<float> heights;
    std::vector<TestRenderer*> levels;
};

// The level a group draws at from the camera: the finest level whose threshold its screen height exceeds.
int ReferenceLevel(const GeneratedGroup& g, Camera& camera)
{
    const float distance = Magnitude(g.position - camera.GetPosition());
    // World height the view covers at the group's distance. With a 60 degree field of view,
    // distance 10 gives 20 * 0.577 = 11.5; a group of size 4 then fills 0.35 of it, which is above
    // 0.2 but not 0.5, so level 1 is drawn.
    const float viewHeight =
        distance * 2.0f * std::tan(camera.GetFieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
    const float relative = g.size / viewHeight;
    // Within 0.01 percent of a threshold the reference and the engine may round to different
    // sides, so such a group is reported as -2 and the caller skips it.
    for (size_t i = 0; i < g.heights.size(); ++i)
        if (relative > g.heights[i] * 1.0001f)
            return int(i);
        else if (relative > g.heights[i] * 0.9999f)
            return -2; // too near a threshold to tell in float
    // Smaller than the last threshold: no level is drawn, and no index in the caller equals -1.
    return -1;
}
} // namespace

TEST_F(SceneCullingTest, AGeneratedSceneMatchesTheBruteForceReferenceForTwoCameras)
{
    // A fixed seed lets a failing run be repeated with the same build. The expectations are
    // computed from the generated values, so they do not depend on the exact numbers drawn.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> spread(-150.0f, 150.0f);
    std::uniform_real_distribution<float> size(0.1f, 4.0f);
    std::uniform_int_distribution<int> layer(0, 7);

    std::vector<TestRenderer*> loose;
    for (int i = 0; i < 2500; ++i)
    {
        TestRenderer& r = world.MakeRenderer(
            "R", Vector3f(spread(random), spread(random) * 0.2f, spread(random)), layer(random), false);
        // The size is set before AddToScene, which is why MakeRenderer was told not to add the
        // renderer itself.
        r.halfSize = Vector3f(size(random), size(random), size(random));
        r.AddToScene();
        loose.push_back(&r);
    }
    std::vector<GeneratedGroup> groups;
    for (int i = 0; i < 150; ++i)
    {
        GeneratedGroup g;
        g.position = Vector3f(spread(random), 0, spread(random));
        g.size = size(random) * 2.0f;
        g.heights = {0.5f, 0.2f, 0.05f};
        for (int level = 0; level < 3; ++level)
        {
            // All three levels share one place and one size, so only the choice of level can make
            // their visibility differ.
            TestRenderer& r = world.MakeRenderer("L", g.position, 0, false);
            r.halfSize = Vector3f(0.5f, 0.5f, 0.5f);
            g.levels.push_back(&r);
        }
        // The thresholds are repeated here and must stay equal to g.heights, or the reference
        // predicts other levels than the group uses.
        g.group = &world.MakeLODGroup("Group", g.position, g.size,
                                      {{0.5f, {g.levels[0]}}, {0.2f, {g.levels[1]}}, {0.05f, {g.levels[2]}}});
        for (TestRenderer* r : g.levels)
            r->AddToScene();
        groups.push_back(g);
    }

    Camera& a = world.MakeCamera("A", Vector3f(0, 5, -100));
    Camera& b = world.MakeCamera("B", Vector3f(40, 10, 30));
    // The second camera differs in rotation, field of view, far distance and mask, so each of
    // these inputs is compared with the reference too.
    b.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(10, 200, 0));
    b.SetFieldOfView(75.0f);
    b.SetFar(120.0f);
    b.SetCullingMask(0x0F); // layers 0 to 3

    for (Camera* camera : {&a, &b})
    {
        camera->Cull();
        const std::set<BaseRenderer*> seen = VisibleSet(*camera);
        const ReferenceFrustum frustum(*camera);
        // Counts the renderers expected to be visible; without it the comparisons would also pass
        // for a camera that sees nothing.
        int expectedCount = 0;
        for (TestRenderer* r : loose)
        {
            const bool expected = frustum.Keeps(r->GetTransformInfo().worldAABB) &&
                                  (camera->GetCullingMask() & (1u << r->GetLayer())) != 0;
            EXPECT_EQ(seen.count(r) == 1, expected)
                << camera->GetName() << " renderer at " << r->GetTransformInfo().worldAABB.m_Center.x;
            expectedCount += expected;
        }
        for (const GeneratedGroup& g : groups)
        {
            const int level = ReferenceLevel(g, *camera);
            if (level == -2)
                continue;
            for (int i = 0; i < 3; ++i)
            {
                // The layer mask is left out because the level renderers are on layer 0, which the
                // mask 0x0F includes.
                const bool expected = level == i && frustum.Keeps(g.levels[i]->GetTransformInfo().worldAABB);
                EXPECT_EQ(seen.count(g.levels[i]) == 1, expected) << camera->GetName() << " level " << i;
                expectedCount += expected;
            }
        }
        EXPECT_GT(expectedCount, 100); // the cameras see a fair part of the scene
        // Each visible node carries its renderer's current transform information.
        for (const VisibleNode& node : camera->GetVisibleNodes())
            EXPECT_EQ(node.transformInfo.worldAABB, node.renderer->GetTransformInfo().worldAABB);
    }
}

TEST_F(SceneCullingTest, BecameVisibleAndInvisibleOncePerChange)
{
    Camera& a = world.MakeCamera("A", Vector3f(0, 0, -10));
    Camera& b = world.MakeCamera("B", Vector3f(0, 0, -20));
    TestRenderer& r = world.MakeRenderer("R", Vector3f::zero);
    (void)b;

    // Each NotifyInvisible call stands for the start of a frame.
    world.scene->NotifyInvisible();
    world.manager->RenderCameras(); // both cameras see it in one frame
    EXPECT_EQ(r.becameVisible, 1);
    EXPECT_TRUE(r.IsVisibleInScene());

    // Still seen in the second frame, so neither notice is sent again.
    world.scene->NotifyInvisible();
    world.manager->RenderCameras();
    EXPECT_EQ(r.becameVisible, 1);
    EXPECT_EQ(r.becameInvisible, 0);

    // Out of view: the notice comes at the start of the frame after the last one that saw it, once.
    r.QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, -500));
    // The transform was moved directly, so the renderer's cached transform information and the
    // scene's bounds are both marked stale before the next cull. At z = -500 the renderer lies
    // behind both cameras.
    r.SetTransformDirty();
    world.scene->SetDirtyAABB(r.GetSceneHandle());
    // This call looks back at the frame that still saw the renderer, so nothing is sent yet. Only
    // after a whole frame without it, at the next call, does the notice arrive.
    world.scene->NotifyInvisible();
    world.manager->RenderCameras();
    EXPECT_EQ(r.becameInvisible, 0);
    world.scene->NotifyInvisible();
    EXPECT_EQ(r.becameInvisible, 1);
    EXPECT_FALSE(r.IsVisibleInScene());
    // A second frame out of view must not send the notice again.
    world.manager->RenderCameras();
    world.scene->NotifyInvisible();
    EXPECT_EQ(r.becameInvisible, 1);
    (void)a;
}

TEST_F(SceneCullingTest, WillRenderMessagesComeOncePerCameraAfterCullingAndMayMoveTheRenderer)
{
    Camera& a = world.MakeCamera("A", Vector3f(0, 0, -10));
    world.MakeCamera("B", Vector3f(0, 0, -20));
    TestRenderer& r = world.MakeRenderer("R", Vector3f::zero, 0, false);
    // Passing true asks for will-render messages; Other below is added without it and must receive
    // none.
    r.AddToScene(true);
    TestRenderer& other = world.MakeRenderer("Other", Vector3f(1, 0, 0));
    size_t visibleWhenTold = 0;
    r.onWillRender = [&](TestRenderer& self)
    {
        // Overwritten by each message, so the value checked later comes from the last one. It must
        // count both renderers, which shows that a's list was already filled.
        visibleWhenTold = a.GetVisibleNodes().size();
        self.QueryComponent<Transform>()->SetPosition(Vector3f(0, 1, 0));
        self.SetTransformDirty();
    };
    world.manager->RenderCameras();
    EXPECT_EQ(r.willRenderCount, 2);
    EXPECT_EQ(visibleWhenTold, 2u);
    for (const VisibleNode& node : a.GetVisibleNodes())
        if (node.renderer == &r)
        {
            // The callback moved the renderer after culling had found it at the origin, so the
            // node's transform information must have been refreshed after the messages.
            EXPECT_EQ(node.transformInfo.worldAABB.m_Center, Vector3f(0, 1, 0));
        }
    EXPECT_EQ(other.willRenderCount, 0);

    // With an empty mask nothing is visible, and a renderer that is not visible gets no message.
    a.SetCullingMask(0);
    r.willRenderCount = 0;
    a.Cull();
    EXPECT_TRUE(a.GetVisibleNodes().empty());
    EXPECT_EQ(r.willRenderCount, 0);
}

TEST_F(SceneCullingTest, ARendererDestroyedDuringWillRenderLeavesTheListAndIsRemovedAfterTheCamera)
{
    Camera& camera = world.MakeCamera("A", Vector3f(0, 0, -10));
    TestRenderer& teller = world.MakeRenderer("Teller", Vector3f::zero, 0, false);
    teller.AddToScene(true);
    TestRenderer& victim = world.MakeRenderer("Victim", Vector3f(1, 0, 0), 0, false);
    victim.AddToScene(true);
    TestRenderer& keeper = world.MakeRenderer("Keeper", Vector3f(-1, 0, 0));
    GameObject* victimObject = victim.GetGameObjectPtr();
    // Starts at 0, which is a valid handle, so the later check can pass only if the callback
    // really ran and the addition was refused.
    SceneHandle addedDuringMessage = 0;
    teller.onWillRender = [&](TestRenderer&)
    {
        // The victim is destroyed on the first message only; the pointer is cleared so that a
        // further message cannot destroy it twice.
        if (victimObject)
        {
            world.Destroy(*victimObject);
            victimObject = nullptr;
            TestRenderer& late = world.MakeRenderer("Late", Vector3f(0, 2, 0));
            addedDuringMessage = late.GetSceneHandle();
        }
    };
    EXPECT_EQ(world.scene->GetNumRenderers(), 3);
    world.manager->RenderCameras();

    EXPECT_EQ(addedDuringMessage, kInvalidSceneHandle); // additions are refused while messages run
    const std::set<BaseRenderer*> seen = VisibleSet(camera);
    // The destroyed renderer has to vanish from the visible list at once, since its node would
    // otherwise point to a dead object, even though its scene node is removed later.
    EXPECT_EQ(seen, (std::set<BaseRenderer*>{&teller, &keeper}));
    EXPECT_EQ(world.scene->GetNumRenderers(), 2); // the deferred removal ran after the camera
    // Removing a node can move another one, so the survivors' handles are checked to still lead to
    // their own nodes.
    EXPECT_EQ(world.scene->GetRendererNode(keeper.GetSceneHandle()).renderer, &keeper);
    EXPECT_EQ(world.scene->GetRendererNode(teller.GetSceneHandle()).renderer, &teller);
}

TEST_F(SceneCullingTest, DeferredRemovalsApplyFromTheHighestHandleDown)
{
    std::vector<TestRenderer*> renderers;
    for (int i = 0; i < 6; ++i)
        renderers.push_back(&world.MakeRenderer("R", Vector3f(float(i), 0, 0)));
    world.scene->SetPreventAddRemoveRenderer(true);
    // While changes are prevented a removal is only queued, so the count below is still 6. The
    // handles are then cleared by hand.
    world.scene->RemoveRenderer(1);
    world.scene->RemoveRenderer(4);
    world.scene->RemoveRenderer(2);
    renderers[1]->SetSceneHandle(-1);
    renderers[4]->SetSceneHandle(-1);
    renderers[2]->SetSceneHandle(-1);
    EXPECT_EQ(world.scene->GetNumRenderers(), 6);
    world.scene->SetPreventAddRemoveRenderer(false);
    // Applies the queue as 4, 2, 1, each time moving the last node into the gap: 0 1 2 3 5, then 0
    // 1 5 3, then 0 3 5. In rising order, two removals would already leave only four nodes, and
    // handle 4 would be out of range.
    world.scene->EndCameraRender();
    ASSERT_EQ(world.scene->GetNumRenderers(), 3);
    std::set<BaseRenderer*> left;
    for (int h = 0; h < 3; ++h)
    {
        BaseRenderer* r = world.scene->GetRendererNode(h).renderer;
        left.insert(r);
        EXPECT_EQ(r->GetSceneHandle(), h);
    }
    EXPECT_EQ(left, (std::set<BaseRenderer*>{renderers[0], renderers[3], renderers[5]}));
}

TEST_F(SceneCullingTest, InvalidHandlesAreRefusedWithAnError)
{
    world.MakeRenderer("R", Vector3f::zero);
    // Created after the setup, so only the messages of the two calls below are captured.
    LogCapture log;
    EXPECT_EQ(world.scene->RemoveRenderer(-1), nullptr);
    // One renderer means handle 0 is the only valid one; 1 is just past the end.
    EXPECT_EQ(world.scene->RemoveRenderer(1), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Invalid SceneHandle", "Invalid SceneHandle"}));
    EXPECT_EQ(world.scene->GetNumRenderers(), 1);
}

TEST_F(SceneCullingTest, RecursiveCullingIsRefusedAndTheCounterRestored)
{
    Camera& camera = world.MakeCamera("A", Vector3f(0, 0, -10));
    TestRenderer& r = world.MakeRenderer("R", Vector3f::zero, 0, false);
    r.AddToScene(true);
    int counterInside = -1;
    r.onWillRender = [&](TestRenderer&)
    {
        camera.Cull();
        // Read after the refused inner cull, so it also shows that the refusal left the counter as
        // it was.
        counterInside = GetCullingOrRenderingInProgress();
    };
    // Compared with the value found here instead of zero, because the counter is shared by all
    // cameras.
    const int before = GetCullingOrRenderingInProgress();
    LogCapture log;
    camera.Cull();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Recursive culling with the same camera is not possible"}));
    EXPECT_EQ(counterInside, before + 2); // the camera's cull and the culler's
    EXPECT_EQ(GetCullingOrRenderingInProgress(), before);
    EXPECT_EQ(camera.GetVisibleNodes().size(), 1u); // the outer cull went on
}

TEST_F(SceneCullingTest, FlushingWhileRenderingWarnsAndFlushAllEmptiesEveryList)
{
    Camera& a = world.MakeCamera("A", Vector3f(0, 0, -10));
    Camera& b = world.MakeCamera("B", Vector3f(0, 0, -20));
    TestRenderer& r = world.MakeRenderer("R", Vector3f::zero);
    world.manager->RenderCameras();
    ASSERT_EQ(a.GetVisibleNodes().size(), 1u);
    {
        LogCapture log;
        // No rendering is in progress, so emptying the lists is allowed and logs nothing.
        Culler::FlushAll();
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_TRUE(a.GetVisibleNodes().empty());
    EXPECT_TRUE(b.GetVisibleNodes().empty());
    // Flushing clears the scene's visibility without sending the invisible notice.
    EXPECT_EQ(r.becameInvisible, 0);
    EXPECT_EQ(world.scene->GetVisibility(r.GetSceneHandle()), 0);

    a.Cull();
    LogCapture log;
    // Raising the shared counter imitates a render in progress. It must be lowered again, or later
    // tests would start with it raised.
    ++GetCullingOrRenderingInProgress();
    a.GetCuller().Flush();
    --GetCullingOrRenderingInProgress();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Flushing Culler but we havent completed rendering. Are you "
                                        "setting material.shader inside of a Render call?"}));
    // The warning does not stop the flush; the list is emptied all the same.
    EXPECT_TRUE(a.GetVisibleNodes().empty());
}

TEST_F(SceneCullingTest, LayerDistancesCullPlanarlyOrSpherically)
{
    CullingParameters p;
    p.position = Vector3f::zero;
    // A plane through the origin facing along -z, for the planar measure; the spherical one uses
    // the position. Both boxes sit on the z axis, so the two modes agree: with limit 10 the box
    // around 5 stays, and the one around 20, whose nearest face is at 19, is culled.
    p.cullingPlanes[5] = Plane(Vector3f(0, 0, -1), 0);
    p.layerCullDistances[3] = 10.0f;
    const AABB near(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    const AABB far(Vector3f(0, 0, 20), Vector3f(1, 1, 1));
    p.layerCull = kLayerCullPlanar;
    EXPECT_FALSE(Scene::IsLayerDistanceCulled(3, near, p));
    EXPECT_TRUE(Scene::IsLayerDistanceCulled(3, far, p));
    p.layerCull = kLayerCullSpherical;
    EXPECT_FALSE(Scene::IsLayerDistanceCulled(3, near, p));
    EXPECT_TRUE(Scene::IsLayerDistanceCulled(3, far, p));
    EXPECT_FALSE(Scene::IsLayerDistanceCulled(4, far, p)); // distance 0 culls nothing
    p.layerCull = kLayerCullNone;
    EXPECT_FALSE(Scene::IsLayerDistanceCulled(3, far, p));
}

TEST_F(SceneCullingTest, RemovingMovesTheLastNodeIntoTheGap)
{
    TestRenderer& a = world.MakeRenderer("A", Vector3f::zero);
    TestRenderer& b = world.MakeRenderer("B", Vector3f::zero);
    TestRenderer& c = world.MakeRenderer("C", Vector3f::zero);
    (void)b;
    // Marks c so the test can see that the flag travels with the node when it moves.
    world.scene->SetDirtyAABB(c.GetSceneHandle());
    // c was the last node, with handle 2. It takes over slot 0, and its own handle must change
    // with it.
    EXPECT_EQ(world.scene->RemoveRenderer(a.GetSceneHandle()), &a);
    // Slot 0 now belongs to c, so a must not keep the old handle.
    a.SetSceneHandle(-1);
    EXPECT_EQ(c.GetSceneHandle(), 0);
    EXPECT_EQ(world.scene->GetRendererNode(0).renderer, &c);
    EXPECT_TRUE(world.scene->GetRendererNode(0).dirtyAABB);
    EXPECT_EQ(world.scene->RemoveRenderer(1), &b); // the last node only shrinks the arrays
    b.SetSceneHandle(-1);
    EXPECT_EQ(world.scene->GetNumRenderers(), 1);
    EXPECT_EQ(c.GetSceneHandle(), 0);
}
