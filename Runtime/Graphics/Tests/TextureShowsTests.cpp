/*
 * Draws a texture from the test bundle on the running player's device and compares four screen
 * pixels with the colours of the image. The callback finds the texture through the resource
 * manager, sets the device state it needs, draws one quad and reads the pixels back into a global.
 * The test checks that global once the player has returned, with the texture's presence first,
 * since the other values mean nothing without it.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ResourceManager.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// The defaults describe failure, so an early return from the callback leaves found false and stops
// the test at its first check of the record.
struct Seen
{
    bool found = false, uploaded = false, readBack = false;
    int width = 0;
    uint8_t pixels[4][4] = {};
};
Seen gSeen;

// Draws the content's checker texture over a 16 x 16 corner of the screen with the device's immediate
// quad and reads the four quadrants back.
void DrawTheCheckerTexture()
{
    ResourceManager* resources = GetResourceManagerFromContext();
    if (!resources)
        return;
    Texture2D* texture = nullptr;
    // One path can name several objects, so the loop takes the first that is a Texture2D; the cast
    // gives null for the others.
    const ResourceManager::Range range = resources->GetPathRange("textures/checker");
    for (auto it = range.first; it != range.second && !texture; ++it)
        texture = dynamic_cast<Texture2D*>(it->second.Get());
    if (!texture)
        return;
    gSeen.found = true;
    gSeen.width = texture->GetDataWidth();
    gSeen.uploaded = texture->IsUploaded();

    // The callback runs with whatever state the player left behind, so each setting that could
    // alter the quad is set here. With identity matrices the corners are already clip coordinates
    // and fill the viewport.
    GfxDevice& d = GetGfxDevice();
    d.SetViewport(0, 0, 16, 16);
    d.SetProjectionMatrix(Matrix4x4f::identity);
    d.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    BlendStateDesc blend;
    d.SetBlendState(d.CreateBlendState(blend), 0.0f);
    DepthStateDesc depth;
    depth.depthFunc = kFuncDisabled;
    depth.depthWrite = false;
    d.SetDepthState(d.CreateDepthState(depth));
    RasterStateDesc raster;
    // With culling off, the winding of the quad does not matter.
    raster.cullMode = kCullOff;
    d.SetRasterState(d.CreateRasterState(raster));
    d.DisableScissor();
    d.SetFFLighting(false, false, 0);
    d.DisableFog();
    d.SetShaders(nullptr, nullptr, nullptr);
    static PassTextureStage stage; // the texture's colour and alpha
    TextureCombinersHandle combiners = d.CreateTextureCombiners(1, &stage, nullptr, false);
    d.SetTextureCombiners(combiners, nullptr);
    d.SetTexture(0, texture->GetTextureID(), kTexDim2D);
    d.SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, nullptr);
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(1, 1, 1, 1);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        // Maps -1..1 to 0..1, so the image covers the quad exactly once.
        d.ImmediateTexCoord(0, (c[0] + 1) / 2, (c[1] + 1) / 2, 0);
        d.ImmediateVertex(c[0], c[1], 0);
    }
    d.ImmediateEnd();
    // The combiners are unbound before deletion, so the device is not left pointing at a deleted
    // object.
    d.SetTextureCombiners(nullptr, nullptr);
    d.DeleteTextureCombiners(combiners);
    // One texel of the 4-texel-wide image covers 4 pixels. The centre of pixel 3 falls at 0.875
    // texels, between the centres of texels 0 and 1, and pixel 12 at 3.125, between those of 2 and
    // 3. Filtering therefore blends only texels of one quadrant.
    const int at[4][2] = {{3, 3}, {12, 3}, {3, 12}, {12, 12}};
    gSeen.readBack = true;
    // The capture stands on the left of &&, so one failed read does not skip the remaining ones.
    for (int i = 0; i < 4; ++i)
        gSeen.readBack = d.CaptureScreenshot(at[i][0], at[i][1], 1, 1, gSeen.pixels[i]) && gSeen.readBack;
}
} // namespace

TEST(TextureShows, TheContentBuiltPNGIsDrawnOnTheRunningPlayersDevice)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &DrawTheCheckerTexture));
    ASSERT_TRUE(gSeen.found);
    EXPECT_EQ(4, gSeen.width);
    EXPECT_TRUE(gSeen.uploaded);
    ASSERT_TRUE(gSeen.readBack);
    // Content/tests/textures/Checker.png: bottom red and green, top blue and white.
    const uint8_t want[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Alpha is not compared, and a difference of 2 is allowed for rounding in the device.
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(want[i][c], gSeen.pixels[i][c], 2) << "quadrant " << i << " channel " << c;
}
