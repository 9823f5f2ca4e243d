/*
 * Checks what a camera reports against fixed numbers: pixel rectangles, aspect, clear flags,
 * clipping distances, HDR warnings, point and ray conversions and projection planes. A test makes
 * its camera through the fixture's world, changes the camera or the window and reads the result
 * back, so the order of setters and getters matters. Tables of cases run on one camera that is not
 * reset between rows; a row therefore sets the values its expectations depend on. The HDR fixture
 * also replaces global state (device, capabilities, quality settings) and undoes that when the
 * test ends.
 */
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// GoogleTest makes a new fixture object for each test, so windows, cameras and settings held by
// the world do not carry over from one test to the next.
class CameraTest : public ::testing::Test
{
protected:
    CameraWorld world;
};

// Compares by component, so epsilon bounds the error on each axis and not the length of the
// difference. A failure is reported at the lines below, not at the caller's line.
void ExpectNear(const Vector3f& a, const Vector3f& b, float epsilon = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, epsilon);
    EXPECT_NEAR(a.y, b.y, epsilon);
    EXPECT_NEAR(a.z, b.z, epsilon);
}
} // namespace

TEST_F(CameraTest, PixelRectsFollowTheViewportAndAreClippedToTheTarget)
{
    struct Case
    {
        Rectf window;
        Rectf viewport;
        Rectf expected;
    };
    // The viewport is scaled by the window size and then cut to the window. In the second row x =
    // 0.75 × 400 = 300 and the width 200 would end at 500, so 100 remain. In the third, x runs
    // from -100 to 100 and y likewise, leaving 0 to 100 on both axes. A viewport wholly outside
    // keeps its x of 600 but gets width 0.
    const Case cases[] = {
        {{0, 0, 480, 320}, {0, 0, 1, 1}, {0, 0, 480, 320}},
        {{0, 0, 400, 200}, {0.75f, 0, 0.5f, 1}, {300, 0, 100, 200}},
        {{0, 0, 400, 200}, {-0.25f, -0.5f, 0.5f, 1}, {0, 0, 100, 100}},
        {{0, 0, 400, 200}, {1.5f, 0, 0.5f, 1}, {600, 0, 0, 200}},
        {{10, 20, 100, 100}, {0.5f, 0.5f, 0.5f, 0.5f}, {50, 50, 50, 50}}, // the window's origin is ignored
    };
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    for (const Case& c : cases)
    {
        world.manager->SetWindowRect(c.window);
        camera.SetNormalizedViewportRect(c.viewport);
        EXPECT_EQ(camera.GetPixelRect(), c.expected) << c.viewport.x << "," << c.viewport.width;
    }
}

TEST_F(CameraTest, AspectFollowsTheWindowUntilSetAndAZeroRectKeepsIt)
{
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    // The world starts with a window whose aspect is 1.5, the same as the 480 × 320 set further
    // down.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.5f);
    world.manager->SetWindowRect(Rectf(0, 0, 300, 300));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.0f);

    // An aspect set by hand wins over later window changes until ResetAspect, after which it is
    // taken from the window again.
    camera.SetAspect(2.0f);
    world.manager->SetWindowRect(Rectf(0, 0, 480, 320));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.5f);

    // A viewport of zero height keeps the last aspect: rays stay finite.
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 0));
    // Width over height would divide by zero here, so the aspect from before the change has to
    // survive.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.5f);
    const Ray ray = camera.ScreenPointToRay(Vector2f(10, 10));
    EXPECT_EQ(ray.GetOrigin(), Vector3f::zero); // the fallback ray from the camera
    EXPECT_EQ(ray.GetDirection(), Vector3f(0, 0, 1));
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    // The projection is read after the viewport is valid again: a NaN that got into the aspect
    // meanwhile would still show up in the matrix.
    const Matrix4x4f& projection = camera.GetProjectionMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(std::isnan(projection[i]));
}

TEST_F(CameraTest, LegacyClearFlagsAreConvertedOnLoad)
{
    // Pairs of stored and converted value. 1 to 4 stay as they are; 16384, alone or with 256 added
    // (16640), becomes 2; 256 alone becomes 3 and 0 becomes 4. Other numbers, here 7 and 99, end
    // up as 1.
    const std::pair<UInt32, UInt32> cases[] = {{1, 1},     {2, 2},   {3, 3}, {4, 4}, {16640, 2},
                                               {16384, 2}, {256, 3}, {0, 4}, {7, 1}, {99, 1}};
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    for (const auto& c : cases)
    {
        camera.SetClearFlags(c.first);
        camera.FinishLoading(0);
        EXPECT_EQ(camera.GetClearFlags(), c.second) << c.first;
    }
}

TEST_F(CameraTest, CheckConsistencyRaisesNearAndFarAndClampsThePath)
{
    struct Case
    {
        bool ortho;
        float nearPlane, farPlane;
        int path;
        float expectedNear, expectedFar;
        int expectedPath;
    };
    // The perspective camera's near distance is raised to 0.01, while the orthographic one keeps
    // 0.001. Far must then be at least near + 0.01, which gives 0.02 and 0.011. The path is
    // clamped to -1 to 2, so 5 becomes 2 and -4 becomes -1. The last row is already valid and must
    // come through unchanged.
    const Case cases[] = {
        {false, 0.001f, 0.005f, 5, 0.01f, 0.02f, 2},
        {true, 0.001f, 0.005f, -4, 0.001f, 0.011f, -1},
        {false, 1.0f, 100.0f, 1, 1.0f, 100.0f, 1},
    };
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    for (const Case& c : cases)
    {
        camera.SetOrthographic(c.ortho);
        camera.SetNear(c.nearPlane);
        camera.SetFar(c.farPlane);
        camera.SetRenderingPath(c.path);
        camera.CheckConsistency();
        EXPECT_FLOAT_EQ(camera.GetNear(), c.expectedNear);
        EXPECT_FLOAT_EQ(camera.GetFar(), c.expectedFar);
        EXPECT_EQ(camera.GetStoredRenderingPath(), c.expectedPath);
    }
}

// A recording device and quality settings for the HDR check; the capabilities are restored after.
class CameraHDRTest : public CameraTest
{
protected:
    // The capabilities are copied first because the test writes straight into the global object
    // that GetGraphicsCaps returns.
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        SetGfxDevice(&device);
        quality = Object::Produce<QualitySettings>();
        quality->Reset();
        SetManagerInContext(ManagerContext::kQualitySettings, quality);
    }
    // The quality settings leave their slot before they are destroyed, and the device is unset
    // while it still exists, since it is a member of this fixture. The world belongs to the base
    // class, so its camera is destroyed later, when neither is in place.
    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
        DestroySingleObject(quality);
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
    }
    RecordingGfxDevice device;
    QualitySettings* quality = nullptr;

private:
    GraphicsCaps m_SavedCaps;
};

TEST_F(CameraHDRTest, HDRWarningsAtFinishLoadingForAntiAliasingInForwardAndForAMissingFormat)
{
    // The expected texts have the form that the loop below builds from a log entry: mode, file,
    // line and message. The place a warning reports is thus part of the check.
    const std::string antiAliasing =
        "warning 0x200 Runtime/Camera/Camera:1883 HDR and MultisampleAntiAliasing (in Forward Rendering "
        "Path) is "
        "not supported. This camera will render without HDR buffers. Disable Antialiasing in the Quality "
        "settings if you want to use HDR.";
    const std::string format = "warning 0x200 Runtime/Camera/Camera:1885 HDR RenderTexture format is not "
                               "supported on this platform. This camera will render without HDR buffers.";
    struct Case
    {
        bool hdr;
        int antiAliasing;
        int path;                 // stored rendering path
        bool programmableShaders; // else the forward path falls back to vertex lit
        bool formatSupported;
        std::vector<std::string> expected;
    };
    // The anti-aliasing warning needs HDR, a sample count above zero and a forward path in effect,
    // not just a stored one. The format warning needs HDR and an unsupported format, whatever the
    // path. When both apply, anti-aliasing is logged first.
    const Case cases[] = {
        {false, 4, 1, true, false, {}},
        {true, 0, 1, true, true, {}},
        {true, 4, 1, true, true, {antiAliasing}},
        {true, 2, 2, true, true, {antiAliasing}}, // path 2 is forward
        {true, 4, 0, true, true, {}},             // vertex lit
        {true, 4, 1, false, true, {}},            // forward stored, vertex lit in effect
        {true, 0, 1, true, false, {format}},
        {true, 0, 0, false, false, {format}},
        {true, 4, 1, true, false, {antiAliasing, format}},
    };
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    const int hdrFormat = device.GetDefaultHDRRenderTextureFormat();
    // The format is used as an index into supportsRenderTextureFormat, so a value out of range has
    // to stop the test here.
    ASSERT_GE(hdrFormat, 0);
    ASSERT_LT(hdrFormat, int(kRenderTextureFormatCount));
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(index++);
        quality->GetLevels()[size_t(quality->GetCurrentIndex())].antiAliasing = c.antiAliasing;
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.shaderCaps = c.programmableShaders ? 30 : 6;
        caps.hasVertexPrograms = c.programmableShaders;
        caps.supportsRenderTextureFormat[hdrFormat] = c.formatSupported;
        camera.SetHDR(c.hdr);
        camera.SetRenderingPath(c.path);
        std::vector<std::string> logged;
        {
            // The capture lives just around FinishLoading, so lines logged by the setters above
            // are not collected. The texts are copied to a vector outside the block because the
            // entries go away with the capture.
            LogCapture log;
            camera.FinishLoading(0);
            for (const LogCapture::Entry& e : log.entries)
            {
                EXPECT_EQ(e.instanceID, camera.GetInstanceID()) << e.message;
                logged.push_back(std::string(e.mode == kLogModeWarning ? "warning 0x200 " : "other ") +
                                 e.file + ":" + std::to_string(e.line) + " " + e.message);
            }
        }
        EXPECT_EQ(logged, c.expected);
        EXPECT_EQ(camera.GetHDR(), c.hdr); // the warnings change nothing
    }
}

TEST_F(CameraTest, NearAndFarOfUserProjections)
{
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    camera.SetNear(0.3f);
    camera.SetFar(1000.0f);
    Matrix4x4f perspective;
    // Near 2 and far 50 differ from the stored 0.3 and 1000, so results close to 2 and 50 must
    // have been worked out from the matrix.
    perspective.SetPerspective(50.0f, 1.5f, 2.0f, 50.0f);
    camera.SetProjectionMatrix(perspective);
    EXPECT_NEAR(camera.GetProjectionNear(), 2.0f, 1e-3f);
    EXPECT_NEAR(camera.GetProjectionFar(), 50.0f, 1e-2f);

    Matrix4x4f ortho;
    ortho.SetOrtho(-4, 4, -3, 3, 1.0f, 20.0f);
    camera.SetProjectionMatrix(ortho);
    EXPECT_NEAR(camera.GetProjectionNear(), 1.0f, 1e-4f);
    EXPECT_NEAR(camera.GetProjectionFar(), 20.0f, 1e-3f);

    // An off-diagonal element (a sheared projection) falls back to the stored distances.
    Matrix4x4f sheared = perspective;
    sheared.Get(0, 1) = 0.2f;
    camera.SetProjectionMatrix(sheared);
    EXPECT_FLOAT_EQ(camera.GetProjectionNear(), 0.3f);
    EXPECT_FLOAT_EQ(camera.GetProjectionFar(), 1000.0f);

    // The script's matrix stays in force: the field of view no longer changes the projection.
    camera.SetFieldOfView(10.0f);
    EXPECT_TRUE(MatricesNearlyEqual(camera.GetProjectionMatrix(), sheared, 1e-6f));
}

TEST_F(CameraTest, WorldToScreenAndBack)
{
    Camera& camera = world.MakeCamera("Camera", Vector3f(1, 2, -10));
    const Vector3f points[] = {{1, 2, 0}, {3, 1, 5}, {-2, 4, 20}, {1.5f, 2.5f, -9}};
    for (bool ortho : {false, true})
    {
        camera.SetOrthographic(ortho);
        camera.SetOrthographicSize(8.0f);
        for (const Vector3f& p : points)
        {
            // Starts as false, so the assertion passes only if the call itself reports success.
            bool ok = false;
            const Vector3f screen = camera.WorldToScreenPoint(p, &ok);
            ASSERT_TRUE(ok);
            // Screen z is the depth along the view axis in world units, not a 0 to 1 value: the
            // camera stands at z = -10, so the point at z = -9 has depth 1. ScreenToWorldPoint
            // needs this z to find the point again.
            EXPECT_NEAR(screen.z, p.z + 10.0f, 1e-3f);
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 2e-3f);
            const Vector3f viewport = camera.WorldToViewportPoint(p);
            EXPECT_NEAR(viewport.x, screen.x / 480.0f, 1e-5f);
            EXPECT_NEAR(viewport.y, screen.y / 320.0f, 1e-5f);
        }
    }
    // The camera's centre maps to the middle of the screen.
    camera.SetOrthographic(false);
    const Vector3f centre = camera.WorldToScreenPoint(Vector3f(1, 2, 0));
    EXPECT_NEAR(centre.x, 240.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 160.0f, 1e-3f);
}

TEST_F(CameraTest, APointOnTheCameraPlaneCannotBeProjected)
{
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    // The point has depth 0, where the perspective divide has no result. Starting from true shows
    // that the call writes the failure itself, and it returns zero instead of infinite values.
    bool ok = true;
    const Vector3f screen = camera.WorldToScreenPoint(Vector3f(3, 1, 0), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(screen, Vector3f::zero);
}

TEST_F(CameraTest, RaysStartAtTheNearPlane)
{
    Camera& camera = world.MakeCamera("Camera", Vector3f::zero);
    const Ray centre = camera.ScreenPointToRay(Vector2f(240, 160));
    ExpectNear(centre.GetOrigin(), Vector3f(0, 0, 0.3f));
    ExpectNear(centre.GetDirection(), Vector3f(0, 0, 1));

    // The corner ray leaves at half the field of view vertically.
    const Ray top = camera.ScreenPointToRay(Vector2f(240, 320));
    // Pixel y = 320 is the top edge of the window, so the ray's angle to the view axis is half the
    // vertical field of view: 30 degrees here, and 45 once the field of view is set to 90.
    EXPECT_NEAR(std::atan2(top.GetDirection().y, top.GetDirection().z) * 180.0f / 3.14159265f, 30.0f, 1e-2f);

    // A camera turned by its transform turns its rays.
    camera.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(0, 90, 0));
    ExpectNear(camera.ScreenPointToRay(Vector2f(240, 160)).GetDirection(), Vector3f(1, 0, 0));

    // Each change after a ray is in the next one: a move, a wider view, an orthographic camera.
    camera.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(0, 0, 0));
    camera.QueryComponent<Transform>()->SetPosition(Vector3f(2, 0, 0));
    ExpectNear(camera.ScreenPointToRay(Vector2f(240, 160)).GetOrigin(), Vector3f(2, 0, 0.3f));
    camera.SetFieldOfView(90.0f);
    const Ray wide = camera.ScreenPointToRay(Vector2f(240, 320));
    EXPECT_NEAR(std::atan2(wide.GetDirection().y, wide.GetDirection().z) * 180.0f / 3.14159265f, 45.0f, 1e-2f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    // Orthographic rays are parallel, so the pixel moves the origin and not the direction. The
    // size is half the view's height, which puts the top edge at y = 4.
    const Ray flat = camera.ScreenPointToRay(Vector2f(240, 320));
    ExpectNear(flat.GetDirection(), Vector3f(0, 0, 1));
    EXPECT_NEAR(flat.GetOrigin().y, 4.0f, 1e-3f);
}

TEST_F(CameraTest, ProjectionPlanesOfAPerspectiveCamera)
{
    Camera& camera = world.MakeCamera("Camera", Vector3f(0, 0, -5));
    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    // Near and far planes face each other along z at the camera's distances.
    EXPECT_NEAR(planes[4].normal.z, 1.0f, 1e-4f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3f(0, 0, -5 + 0.3f)), 0.0f, 1e-3f);
    EXPECT_NEAR(planes[5].normal.z, -1.0f, 1e-4f);
    // The camera at z = -5 with far distance 1000 has its far plane at 995. The tolerance is wide
    // because the plane comes from the difference of nearly equal matrix elements, which costs
    // float precision.
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3f(0, 0, 995)), 0.0f, 0.5f);
    for (const Plane& p : planes)
    {
        // Normals must have unit length, or GetDistanceToPoint would give a scaled value instead
        // of a distance.
        EXPECT_NEAR(Magnitude(p.normal), 1.0f, 1e-5f);
        EXPECT_GT(p.GetDistanceToPoint(Vector3f(0, 0, 10)), 0.0f); // a point in view is inside all six
    }
}

TEST(CameraUtil, RectConversionRoundsHalfUpAndKeepsSizesUnsigned)
{
    // Halves go up, also below zero: -1.5 becomes -1 and -2.5 becomes -2, where std::round would
    // give -2 and -3. Sizes are rounded by themselves, not from the edges: in the first row the
    // right edge 0.4 + 10.4 = 10.8 would round to 11, yet the width is 10.
    const std::pair<Rectf, RectInt> cases[] = {
        {{0.4f, 0.5f, 10.4f, 10.5f}, {0, 1, 10, 11}},
        {{-0.4f, -0.6f, 1, 1}, {0, -1, 1, 1}},
        {{-1.5f, -2.5f, 0, 0}, {-1, -2, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RectfToRectInt(c.first), c.second) << c.first.x << "," << c.first.y;
}
