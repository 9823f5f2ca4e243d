#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderLayers/Tests/GUITestTransforms.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
struct Seen
{
    bool font = false, fontFound = false, fontMaterial = false;
    size_t characters = 0;
    bool readBack = false;
    uint8_t border[4] = {}, topBorder[4] = {}, centre[4] = {}, corner[4] = {};
};
Seen gSeen;

template <class T> T& AddComponent(GameObject& go)
{
    T* component = Object::Produce<T>();
    component->Reset();
    go.AddComponentInternal(component);
    component->FinishLoading(0);
    return *component;
}

// The built-in font through the GUI services, then a camera with a GUI layer drawing a nine-sliced GUI
// texture (64 x 64 texels: a red border 16 texels wide, a green centre) 128 pixels square with 16-pixel
// borders at the centre of the screen; four pixels are read back.
void LookAtTheRunningPlayer()
{
    if (Font* font = dynamic_cast<Font*>(GetBuiltinFont("Arial.ttf")))
    {
        gSeen.font = true;
        gSeen.fontFound = GetGUIServices().FindFont(font->GetInstanceID()) == static_cast<GUIFont*>(font);
        gSeen.fontMaterial = font->m_DefaultMaterial.Get() != nullptr;
        gSeen.characters = font->m_CharacterRects.size();
    }

    Texture2D* texture = CreateHiddenTexture<Texture2D>();
    texture->CreateImage(64, 64, 4, 0);
    uint8_t* p = texture->GetImageData();
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
        {
            const bool border = x < 16 || x >= 48 || y < 16 || y >= 48;
            uint8_t* texel = p + 4 * (64 * y + x);
            texel[0] = border ? 255 : 0;
            texel[1] = border ? 0 : 255;
            texel[2] = 0;
            texel[3] = 255;
        }
    texture->UploadToDevice(true);

    const Rectf window = GetRenderManager().GetWindowRect();
    GameObject* cameraObject = CreateGameObjectWithComponents("GUI Camera", "Transform", nullptr);
    Camera& camera = AddComponent<Camera>(*cameraObject);
    camera.SetClearFlags(2); // solid colour
    camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    camera.SetCullingMask(1u << 5); // no level object, only the GUI texture

    camera.SetDepth(100.0f);
    AddComponent<GUILayer>(*cameraObject);
    GameObject* elementObject = CreateGameObjectWithComponents("GUI Texture", "Transform", nullptr);
    PlaceGUIObject(*elementObject, Vector3f(0.5f, 0.5f, 0), Vector3f(0, 0, 1));
    elementObject->SetLayer(5);
    GUITexture& element = AddComponent<GUITexture>(*elementObject);
    element.SetTexture(texture);
    element.m_PixelInset = Rectf(-64, -64, 128, 128);
    element.m_LeftBorder = element.m_RightBorder = element.m_TopBorder = element.m_BottomBorder = 16;

    camera.Render(0);
    const int cx = int(window.width / 2), cy = int(window.height / 2);
    GfxDevice& device = GetGfxDevice();
    gSeen.readBack = device.CaptureScreenshot(cx - 56, cy, 1, 1, gSeen.border) &&
                     device.CaptureScreenshot(cx, cy + 56, 1, 1, gSeen.topBorder) &&
                     device.CaptureScreenshot(cx + 40, cy - 40, 1, 1, gSeen.centre) &&
                     device.CaptureScreenshot(cx - 80, cy, 1, 1, gSeen.corner);
    DestroyObjectHighLevel(elementObject);
    DestroyObjectHighLevel(cameraObject);
    DestroySingleObject(texture);
}
} // namespace

TEST(GUIPlayerShows, TheRunningPlayerDrawsANineSlicedGUITextureAndFindsTheBuiltinFont)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    // The content-built "Arial.ttf": found by the GUI services, with its material and 95 characters.
    EXPECT_TRUE(gSeen.font);
    EXPECT_TRUE(gSeen.fontFound);
    EXPECT_TRUE(gSeen.fontMaterial);
    EXPECT_EQ(95u, gSeen.characters);
    ASSERT_TRUE(gSeen.readBack);
    // Colour 0.5 doubled: the texture as it is; the border stays 16 pixels wide, outside is the clear colour.
    const uint8_t red[3] = {255, 0, 0}, green[3] = {0, 255, 0}, blue[3] = {0, 0, 255};
    for (int c = 0; c < 3; c++)
    {
        EXPECT_NEAR(red[c], gSeen.border[c], 3) << "border channel " << c;
        EXPECT_NEAR(red[c], gSeen.topBorder[c], 3) << "top border channel " << c;
        EXPECT_NEAR(green[c], gSeen.centre[c], 3) << "centre channel " << c;
        EXPECT_NEAR(blue[c], gSeen.corner[c], 3) << "outside channel " << c;
    }
}
