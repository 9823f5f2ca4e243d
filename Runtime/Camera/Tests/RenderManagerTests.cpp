/*
 * Checks the render manager's camera and renderable lists: sorting by depth or queue, the split
 * into on-screen and off-screen cameras, changes made in the middle of a pass, and the window
 * rectangle. The fixture installs a render function that logs the camera's name, culls the camera
 * and then runs an optional hook. A test runs a pass and compares the log, or uses the hook to
 * change cameras while the manager is still walking its list. Log and hook are static, so they
 * outlive a test and have to be reset around each one.
 */
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include <gtest/gtest.h>

namespace
{
class RenderManagerTest : public ::testing::Test
{
protected:
    CameraWorld world;
    // The render lambda in SetUp captures nothing, so the log must be reachable without a fixture
    // object.
    static std::vector<std::string>& Order()
    {
        static std::vector<std::string> order;
        return order;
    }
    static inline std::function<void(Camera&)> s_During;

    void SetUp() override
    {
        Order().clear();
        RenderManager::SetRenderCameraFunction(
            [](Camera& camera)
            {
                Order().push_back(camera.GetName());
                camera.Cull();
                // Runs after the name is logged and the camera culled, so what the hook changes
                // cannot alter this camera's own entry.
                if (s_During)
                    s_During(camera);
            });
    }
    void TearDown() override
    {
        RenderManager::SetRenderCameraFunction(nullptr);
        // The hook may hold a lambda that captures locals of the finished test by reference, so it
        // must not survive into the next one.
        s_During = nullptr;
    }
    std::vector<std::string> Names(const RenderManager::CameraList& list)
    {
        std::vector<std::string> names;
        // The lists hold object ids, not pointers; PPtr resolves each one to its object.
        for (int id : list)
            names.push_back(PPtr<Object>(id)->GetName());
        return names;
    }
};

typedef std::vector<std::string> Names_t;
} // namespace

TEST_F(RenderManagerTest, CamerasRenderByDepthWithEqualDepthsInTheOrderAdded)
{
    world.MakeCamera("one-a", Vector3f::zero, 1);
    world.MakeCamera("zero", Vector3f::zero, 0);
    world.MakeCamera("one-b", Vector3f::zero, 1);
    Camera& minus = world.MakeCamera("minus", Vector3f::zero, -1);
    world.manager->RenderCameras();
    EXPECT_EQ(Order(), (Names_t{"minus", "zero", "one-a", "one-b"}));
    // The last camera rendered stays current after the pass.
    EXPECT_EQ(world.manager->GetCurrentCamera()->GetName(), std::string("one-b"));

    // A new depth re-inserts at once, after the cameras of that depth.
    minus.SetDepth(1);
    EXPECT_EQ(Names(world.manager->GetOnscreenCameras()), (Names_t{"zero", "one-a", "one-b", "minus"}));
}

TEST_F(RenderManagerTest, TargetTexturesMoveCamerasToTheOffscreenList)
{
    Camera& a = world.MakeCamera("a", Vector3f::zero, 5);
    world.MakeCamera("b", Vector3f::zero, 0);
    a.SetTargetTexture(1234);
    EXPECT_EQ(Names(world.manager->GetOffscreenCameras()), (Names_t{"a"}));
    EXPECT_EQ(Names(world.manager->GetOnscreenCameras()), (Names_t{"b"}));
    world.manager->RenderOffscreenCameras();
    world.manager->RenderCameras();
    // In one list b (depth 0) would come before a (depth 5); a is first only because the
    // off-screen pass ran first.
    EXPECT_EQ(Order(), (Names_t{"a", "b"}));
}

TEST_F(RenderManagerTest, ChangesDuringAPassAreDeferredToItsEnd)
{
    Camera& a = world.MakeCamera("a", Vector3f::zero, 0);
    Camera& b = world.MakeCamera("b", Vector3f::zero, 1);
    Camera* added = nullptr;
    s_During = [&](Camera& camera)
    {
        // The check on added makes the change happen once, however often a renders while the hook
        // is set.
        if (camera.GetName() == std::string("a") && !added)
        {
            added = &world.MakeCamera("new", Vector3f::zero, 2);
            b.SetEnabled(false);
        }
    };
    world.manager->RenderCameras();
    EXPECT_EQ(Order(), (Names_t{"a"})); // b was disabled, the new camera waits
    // The waiting changes are applied before RenderCameras returns, so the list is already up to
    // date here.
    EXPECT_EQ(Names(world.manager->GetOnscreenCameras()), (Names_t{"a", "new"}));
    s_During = nullptr;
    Order().clear();
    world.manager->RenderCameras();
    EXPECT_EQ(Order(), (Names_t{"a", "new"}));

    // A screen camera added during the off-screen pass already renders in this frame's screen pass.
    a.SetTargetTexture(99);
    Order().clear();
    bool enabled = false;
    s_During = [&](Camera& camera)
    {
        if (camera.GetName() == std::string("a") && !enabled)
        {
            // b joins the on-screen list when the off-screen pass ends, so the screen pass that
            // follows finds it at depth 1, ahead of the new camera at depth 2.
            b.SetEnabled(true);
            enabled = true;
        }
    };
    world.manager->RenderOffscreenCameras();
    world.manager->RenderCameras();
    EXPECT_EQ(Order(), (Names_t{"a", "b", "new"}));
}

TEST_F(RenderManagerTest, RemovingTheCurrentCameraMakesTheFirstOnScreenCameraCurrent)
{
    world.MakeCamera("a", Vector3f::zero, 0);
    Camera& b = world.MakeCamera("b", Vector3f::zero, 1);
    world.manager->RenderCameras();
    ASSERT_EQ(world.manager->GetCurrentCamera(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(world.manager->GetCurrentCamera()->GetName(), std::string("a"));
}

TEST_F(RenderManagerTest, TheWindowRectSizesOnScreenCameras)
{
    Camera& a = world.MakeCamera("a", Vector3f::zero, 0);
    const Rectf viewport(0, 0, 100, 50);
    // The optional viewport only changes what GetWindowViewportRect returns. The camera is sized
    // by the window itself: 200 / 100 gives aspect 2, as would the 100 x 50 viewport, so it is the
    // pixel rect that tells the two apart.
    world.manager->SetWindowRect(Rectf(0, 0, 200, 100), &viewport);
    EXPECT_EQ(world.manager->GetWindowViewportRect(), viewport);
    EXPECT_EQ(a.GetPixelRect(), Rectf(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(a.GetAspect(), 2.0f);
    // Without a viewport argument the earlier one is dropped and the whole window is used.
    world.manager->SetWindowRect(Rectf(0, 0, 300, 100));
    EXPECT_EQ(world.manager->GetWindowViewportRect(), Rectf(0, 0, 300, 100));
}

namespace
{
struct TestRenderable : CameraRenderable
{
    void RenderRenderable(Camera&) override {}
};
} // namespace

TEST_F(RenderManagerTest, RenderablesKeepQueueOrderAndLeaveTogether)
{
    TestRenderable a, b, c;
    world.manager->AddCameraRenderable(&a, 3000);
    world.manager->AddCameraRenderable(&b, 2000);
    world.manager->AddCameraRenderable(&c, 3000);
    // The same object may be registered under several queues. Sorted, the entries are 1000 a, 2000
    // b, 3000 a, 3000 c, with equal queues in the order added.
    world.manager->AddCameraRenderable(&a, 1000);
    std::vector<CameraRenderable*> order;
    for (const auto& entry : world.manager->GetRenderables())
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<CameraRenderable*>{&a, &b, &a, &c}));
    // One call takes out both entries of a, leaving b and c.
    world.manager->RemoveCameraRenderable(&a);
    EXPECT_EQ(world.manager->GetRenderables().size(), 2u);
}
