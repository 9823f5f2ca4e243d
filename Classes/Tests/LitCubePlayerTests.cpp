/*
 * Runs the test bundle's player inside this process and compares pixels of a lit cube with colours
 * worked out from the scene's own light, material and ambient. The engine objects are read in
 * callbacks handed to InProcessPlayer::Run, which copy what they find into the file-level gSeen
 * and gTarget. The test bodies assert on those copies after Run has returned and the fixture is
 * torn down, so a callback must store values, not pointers to engine objects. One further test
 * calls the frame writer directly, without a player run.
 */
#include "Classes/LastFrameWriter.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer calls this hook at start-up for its defaults: it leaves SIGSEGV to the
    // process's own handler and skips the leak report at exit. A build without the sanitizer never
    // calls it.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// Plain copies, so they stay readable once the player is gone. Colours are kept as 0..1 floats,
// pixels as four bytes each.
struct Seen
{
    std::vector<uint8_t> pixels; // bottom row first
    int width = 0, height = 0;
    Vector3f frontPixel; // screen position of the cube's camera-facing face centre
    Vector3f topPixel;   // and of its top face centre
    float expectedFront[3] = {};
    float expectedTop[3] = {};
    float background[4] = {};
    std::vector<uint8_t> png; // the PNG written into Documents at exit, decoded (top row first)
    int pngWidth = 0, pngHeight = 0;
};
Seen gSeen;

// The vertex-lit formula of the fixed-function pass: material colour times the device ambient (half the
// level's ambient), plus the directional light's diffuse term, clamped.
void Expected(const ColorRGBAf& c, const ColorRGBAf& ambient, const Light& light, const Vector3f& normal,
              float* out)
{
    // The light's forward is the way its rays travel, so the negated vector points from the
    // surface to the light. The normal must have unit length for the dot product to be the cosine.
    const Vector3f toLight = -light.GetForward();
    // A face turned away from the light gets no diffuse part instead of a negative one, leaving
    // just the ambient term.
    const float ndotl = std::max(0.0f, Dot(normal, toLight));
    const ColorRGBAf l = light.GetFinalColor();
    const float cc[3] = {c.r, c.g, c.b}, ll[3] = {l.r, l.g, l.b}, aa[3] = {ambient.r, ambient.g, ambient.b};
    // Worked per channel: material 0.8, ambient 0.4, ndotl 0.5 and light 1 give 0.8 * 0.4 * 0.5 =
    // 0.16 ambient plus 0.4 diffuse, so 0.56, or about 143 as a byte.
    for (int i = 0; i < 3; ++i)
        out[i] = std::min(1.0f, cc[i] * aa[i] * 0.5f + std::min(1.0f, ndotl * cc[i] * ll[i]));
}

void LookAtTheRunningPlayer()
{
    const GlesDrawable* layer = GetMainSurface().layer;
    gSeen.pixels = layer->GetPresentedPixels();
    gSeen.width = layer->GetPresentedWidth();
    gSeen.height = layer->GetPresentedHeight();
    Camera* camera = static_cast<Camera*>(FindNamed(ClassID(Camera), "Main Camera"));
    Light* sun = static_cast<Light*>(FindNamed(ClassID(Light), "Sun"));
    Material* material = dynamic_cast<Material*>(
        static_cast<MeshRenderer*>(FindNamed(ClassID(MeshRenderer), "Lit Cube"))->GetMaterial(0).Get());
    // A failed ASSERT returns from this callback alone; the test body still goes on, with the
    // fields below left at their zero defaults.
    ASSERT_TRUE(camera && sun && material && GetRenderSettingsPtr());
    // The two points are the face centres of a unit cube standing on y = 0 and centred at x = z =
    // 0. The normals passed to Expected below belong to the same faces, so moving or turning the
    // cube in the level means changing both.
    gSeen.frontPixel = camera->WorldToScreenPoint(Vector3f(0.0f, 0.5f, -0.5f));
    gSeen.topPixel = camera->WorldToScreenPoint(Vector3f(0.0f, 1.0f, 0.0f));
    const ColorRGBAf color = material->GetColor(GetShaderPropertyID("_Color"));
    const ColorRGBAf ambient = GetRenderSettingsPtr()->GetAmbientLight();
    Expected(color, ambient, *sun, Vector3f(0, 0, -1), gSeen.expectedFront);
    Expected(color, ambient, *sun, Vector3f(0, 1, 0), gSeen.expectedTop);
    const ColorRGBAf bg = camera->GetBackgroundColor();
    gSeen.background[0] = bg.r;
    gSeen.background[1] = bg.g;
    gSeen.background[2] = bg.b;
    gSeen.background[3] = bg.a;
}

// Uses libpng's simplified API. Returns false if the header or the pixel data can't be read; after
// a header failure the outputs are untouched.
bool ReadPNG(const std::string& path, std::vector<uint8_t>& out, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Must be set before PNG_IMAGE_SIZE, which depends on it: with RGBA, a 320 x 480 picture takes
    // 614400 bytes whatever format the file has.
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    width = int(image.width);
    height = int(image.height);
    return png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
}

// Rows are tightly packed, four bytes a pixel: x 10, y 2 at width 320 is byte (640 + 10) * 4 =
// 2600. There is no range check, so x and y must lie inside the picture. Which row is y 0 depends
// on the buffer.
const uint8_t* At(const std::vector<uint8_t>& pixels, int width, int x, int y)
{
    return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
}

// Compares red, green and blue with a tolerance of 3 byte steps; alpha is not compared.
void ExpectColor(const uint8_t* p, const float* expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(p[i], expected[i] * 255.0f, 3.0f) << what << " channel " << i;
}
} // namespace

TEST(LitCubePlayer, TheFirstLevelShowsTheLitCubeAndItsLastFrameIsWrittenAsAPNG)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 3;
    // At scale 1 a point is one pixel, which the 320 x 480 checks below count on.
    facts.screenScale = 1.0f;
    facts.lastFrameFile = "LastFrame.png";
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    const std::string png = state.sandbox + "/Documents/LastFrame.png";
    std::vector<uint8_t> decoded;
    int pngWidth = 0, pngHeight = 0;
    // Read after Run, as the file is written when the player exits, and before the sandbox is torn
    // down. The result is asserted later, because an ASSERT here would return before the clean-up.
    const bool read = ReadPNG(png, decoded, pngWidth, pngHeight);
    ResetPlayerHooks();
    state.TearDown();

    ASSERT_EQ(320, gSeen.width);
    ASSERT_EQ(480, gSeen.height);
    // The presented frame (bottom row first): the faces facing the light follow the lighting formula.
    const int fx = int(gSeen.frontPixel.x), fy = int(gSeen.frontPixel.y);
    const int tx = int(gSeen.topPixel.x), ty = int(gSeen.topPixel.y);
    ExpectColor(At(gSeen.pixels, gSeen.width, fx, fy), gSeen.expectedFront, "front face");
    ExpectColor(At(gSeen.pixels, gSeen.width, tx, ty), gSeen.expectedTop, "top face");
    const uint8_t* corner = At(gSeen.pixels, gSeen.width, 0, 0);
    ExpectColor(corner, gSeen.background, "corner");
    // The two lit faces differ from the background and from each other (different angles to the light).
    const uint8_t* front = At(gSeen.pixels, gSeen.width, fx, fy);
    const uint8_t* top = At(gSeen.pixels, gSeen.width, tx, ty);
    // Red and blue differences are summed, so the front face may differ from the background in
    // either channel.
    EXPECT_GT(std::abs(int(front[0]) - int(corner[0])) + std::abs(int(front[2]) - int(corner[2])), 60);
    EXPECT_GT(std::abs(int(front[0]) - int(top[0])), 20);
    int magenta = 0;
    for (size_t i = 0; i < gSeen.pixels.size(); i += 4)
        if (gSeen.pixels[i] == 255 && gSeen.pixels[i + 1] == 0 && gSeen.pixels[i + 2] == 255)
            ++magenta;
    EXPECT_EQ(0, magenta);

    // The PNG in Documents holds the same frame, top row first.
    ASSERT_TRUE(read) << png;
    ASSERT_EQ(320, pngWidth);
    ASSERT_EQ(480, pngHeight);
    // The file's rows run the other way, so row fy from the bottom is row height - 1 - fy here:
    // the bottom row 0 becomes 479.
    ExpectColor(At(decoded, pngWidth, fx, pngHeight - 1 - fy), gSeen.expectedFront, "front face in the PNG");
    ExpectColor(At(decoded, pngWidth, 0, pngHeight - 1), gSeen.background, "corner in the PNG");
}

TEST(LitCubePlayer, ANameThatIsNotAPlainFileNameIsRefused)
{
    ShellFixtureState state;
    state.SetUp();
    for (const char* name : {"../escape.png", "sub/frame.png", ".."})
    {
        // A new capture for each name, so the message for an earlier name can't satisfy the check
        // for a later one.
        ScopedLogCapture log;
        EXPECT_FALSE(WriteLastPresentedFrameAs(name)) << name;
        EXPECT_TRUE(log.Contains(std::string("The last frame is not written: '") + name +
                                 "' is not a plain file name"))
            << name;
    }
    // Where "../escape.png" would land if it were joined to the sandbox's Documents folder.
    EXPECT_FALSE(IsFileCreated(state.sandbox + "/escape.png"));
    state.TearDown();
}

namespace
{
struct TargetSeen
{
    bool builtins = false, grabServices = false;
    TextureID attenuation = 0, lightTextureB0 = 0;
    std::vector<uint8_t> pixels; // the render texture, bottom row first
    Vector3f frontPixel;
    float expectedFront[3] = {};
    float background[4] = {};
    // -1 means the callback never got that far. targetAfter is then 1 or 0 for yes or no, while
    // activeAfter holds an instance ID, with 0 for no active texture.
    int targetAfter = -1, activeAfter = -1;
};
TargetSeen gTarget;
// Smaller than the 320 x 480 screen but with the same 2:3 shape.
constexpr int kTargetWidth = 96, kTargetHeight = 144;

void RenderTheCameraIntoATexture()
{
    gTarget.builtins = BuiltinTextures::IsInitialized();
    gTarget.grabServices = GetGrabPassServices() == &GetCameraGrabPassServices();
    if (Texture2D* attenuation = BuiltinTextures::GetAttenuationRampTexture())
        gTarget.attenuation = attenuation->GetTextureID();
    if (const TexEnv* env = GetGlobalProperties()->GetTexEnv(FastPropertyName("_LightTextureB0")))
        gTarget.lightTextureB0 = env->GetTextureID();

    Camera* camera = static_cast<Camera*>(FindNamed(ClassID(Camera), "Main Camera"));
    Light* sun = static_cast<Light*>(FindNamed(ClassID(Light), "Sun"));
    Material* material = dynamic_cast<Material*>(
        static_cast<MeshRenderer*>(FindNamed(ClassID(MeshRenderer), "Lit Cube"))->GetMaterial(0).Get());
    ASSERT_TRUE(camera && sun && material && GetRenderSettingsPtr());
    RenderTexture* rt = Object::Produce<RenderTexture>();
    rt->Reset();
    rt->SetWidth(kTargetWidth);
    rt->SetHeight(kTargetHeight);
    rt->FinishLoading(kInstantiateOrCreateFromCode);
    camera->SetTargetTexture(rt->GetInstanceID());
    camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    // After the render, which takes the texture's aspect.
    gTarget.frontPixel = camera->WorldToScreenPoint(Vector3f(0.0f, 0.5f, -0.5f));
    // Read before SetActive below, which would hide what the render itself left active.
    gTarget.activeAfter = RenderTexture::GetActive() ? RenderTexture::GetActive()->GetInstanceID() : 0;

    // The texture is made active so that the screenshot reads its pixels, then the screen is put
    // back.
    RenderTexture::SetActive(rt);
    gTarget.pixels.resize(size_t(kTargetWidth) * kTargetHeight * 4);
    GetGfxDevice().CaptureScreenshot(0, 0, kTargetWidth, kTargetHeight, gTarget.pixels.data());
    RenderTexture::SetActive(nullptr);
    // Has to be asked before the target is cleared and the texture destroyed. Clearing comes first
    // so that the camera isn't left with the ID of a destroyed texture.
    gTarget.targetAfter = camera->GetCurrentRenderTarget() == rt->GetInstanceID() ? 1 : 0;
    camera->SetTargetTexture(0);
    DestroySingleObject(rt);

    Expected(material->GetColor(GetShaderPropertyID("_Color")), GetRenderSettingsPtr()->GetAmbientLight(),
             *sun, Vector3f(0, 0, -1), gTarget.expectedFront);
    const ColorRGBAf bg = camera->GetBackgroundColor();
    const float background[4] = {bg.r, bg.g, bg.b, bg.a};
    std::copy(background, background + 4, gTarget.background);
}
} // namespace

TEST(LitCubePlayer, TheCameraRendersTheLitCubeIntoARenderTexture)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &RenderTheCameraIntoATexture));
    ResetPlayerHooks();
    state.TearDown();

    // The engine start made the built-in textures and published the attenuation texture.
    EXPECT_TRUE(gTarget.builtins);
    // Needed beside the next check: if both textures were missing, both IDs would be 0 and would
    // compare equal.
    EXPECT_NE(gTarget.attenuation, 0u);
    EXPECT_EQ(gTarget.lightTextureB0, gTarget.attenuation);
    EXPECT_TRUE(gTarget.grabServices);

    // The texture holds the camera's picture at the texture's size: the lit face at the point the camera
    // projects it to in texture pixels, the background in the corner.
    ASSERT_EQ(gTarget.pixels.size(), size_t(kTargetWidth) * kTargetHeight * 4);
    const int fx = int(gTarget.frontPixel.x), fy = int(gTarget.frontPixel.y);
    // Guards the lookup below, since At does not check its coordinates.
    ASSERT_TRUE(fx > 0 && fx < kTargetWidth && fy > 0 && fy < kTargetHeight);
    ExpectColor(At(gTarget.pixels, kTargetWidth, fx, fy), gTarget.expectedFront, "front face in the texture");
    ExpectColor(At(gTarget.pixels, kTargetWidth, 0, 0), gTarget.background, "corner of the texture");
    // With the first corner, this shows the background reaching both ends of the texture, at (0,
    // 0) and (95, 143).
    ExpectColor(At(gTarget.pixels, kTargetWidth, kTargetWidth - 1, kTargetHeight - 1), gTarget.background,
                "opposite corner of the texture");
    EXPECT_EQ(gTarget.targetAfter, 1);
    EXPECT_EQ(gTarget.activeAfter, 0); // the standalone render put the screen back
}
