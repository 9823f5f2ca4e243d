/*
 * Starts the player inside the test process and, from a callback run in it, checks that the
 * texture classes are registered, their hooks installed and a texture can be uploaded. The
 * callback only records what it finds in a global, and the test checks the record after the player
 * has returned.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer calls this function by name as it starts, before main, hence the C linkage.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
struct Seen
{
    bool registered = false, abstractBase = false, hooks = false, uploaded = false, readBack = false;
    float width = 0, height = 0;
};
// The callback takes no arguments and returns nothing, so its findings travel through this global.
Seen gSeen;

void LookAtTheRunningPlayer()
{
    gSeen.registered = Object::IsClassRegistered(ClassID(Texture2D));
    // Abstract means both that Texture is the registered base of Texture2D and that producing a
    // Texture yields null.
    if (const ClassInfo* info = Object::GetClassInfo(ClassID(Texture2D)))
        gSeen.abstractBase =
            info->base && info->base->classID == ClassID(Texture) &&
            Object::Produce(ClassID(Texture), 0, kMemBaseObject, kCreateObjectDefault) == nullptr;
    gSeen.hooks = GetPlayerHooks().renderers.setAnisotropicMode == &Texture::ChangeAnisotropyMode &&
                  GetPlayerHooks().renderers.setMasterTextureLimit != nullptr &&
                  GetLevelLoadingHooks().uploadThreadedTextures == &Texture2D::UploadQueuedTextures;
    Texture2D* texture = CreateHiddenTexture<Texture2D>();
    // Neither 100 nor 50 is a power of two, so the upload has to make the padded copy as well as
    // the scaled one.
    if (texture->CreateImage(100, 50, kFmtRGBA32, 0, 1))
    {
        texture->UploadToDevice(false);
        gSeen.uploaded = texture->IsUploaded() && texture->IsPaddedUploaded();
    }
    // The GUI must be told the image's own size, 100 x 50, and not the enlarged size of the device
    // texture. The lookup goes by instance ID, so it has to come before the texture is destroyed.
    GetGUIServices().GetTextureSize(texture->GetInstanceID(), gSeen.width, gSeen.height);
    DestroySingleObject(texture);
    uint8_t pixel[4] = {};
    // Only the success of the read counts; the pixel's colour is not checked.
    gSeen.readBack = GetScreenshotServices().ReadPixels(0, 0, 1, 1, pixel);
}
} // namespace

TEST(TexturePlayerStart, TheRunningPlayerHasTexturesAndTheirHooks)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    EXPECT_TRUE(gSeen.registered);
    EXPECT_TRUE(gSeen.abstractBase);
    EXPECT_TRUE(gSeen.hooks);
    EXPECT_TRUE(gSeen.uploaded);
    EXPECT_FLOAT_EQ(100.0f, gSeen.width);
    EXPECT_FLOAT_EQ(50.0f, gSeen.height);
    EXPECT_TRUE(gSeen.readBack);
}
