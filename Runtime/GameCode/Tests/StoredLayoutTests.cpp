// The stored layouts of the player's managers and behaviours, byte for byte as the stream writer writes
// them: a round trip alone still passes with fields in the wrong order.
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"

namespace
{
// Adds nothing to PlayerTest beyond a suite name of its own; the managers and Make come from the
// base.
class StoredLayoutTest : public PlayerTest
{
};

// Each case makes one object with known field values and spells out by hand what its stream must
// hold. The order of calls on ExpectedBytes is therefore the stored order, and a field added to or
// moved within a stored layout needs the same change here.
TEST_F(StoredLayoutTest, ManagersAndBehavioursWriteTheirFieldsInStoredOrder)
{
    struct Case
    {
        const char* name;
        std::function<Object*()> make;
        // Gets the object as well, because some contents, such as an instance ID, are known only
        // once it exists.
        std::function<void(ExpectedBytes&, Object&)> expect;
    };
    const Case cases[] = {
        {"TimeManager",
         [&]
         {
             // 0.025 is below the maximum step of 1/3 and leaves it alone, hence the 1/3 between
             // the two set values in the expected bytes. A fixed step above the maximum would
             // raise it too.
             Time().SetFixedDeltaTime(0.025f);
             Time().SetTimeScale(1.5f);
             return m_Time;
         },
         [](ExpectedBytes& b, Object&) { b.F32(0.025f).F32(1.0f / 3.0f).F32(1.5f); }},
        {"DelayedCallManager", [&] { return m_Calls; }, [](ExpectedBytes&, Object&) {}},
        {"Behaviour",
         [&]
         {
             TestBehaviour* behaviour = MakeBehaviour("stored");
             // The game object comes first in the stream, as a reference by instance ID, then the
             // enabled byte, 0 here, and the padding.
             behaviour->SetEnabled(false);
             return behaviour;
         },
         [](ExpectedBytes& b, Object& o)
         { b.Ref(static_cast<Behaviour&>(o).GetGameObject().GetInstanceID()).U8(0).Align(); }},
        {"BuildSettings",
         [&]
         {
             BuildSettings* build = Make<BuildSettings>();
             build->levels = {"a.scene", "Menu.scene"};
             // From the second flag on the values alternate, so two neighbours swapped there give
             // different bytes. They match, in order, the ten bools expected below.
             build->hasRenderTexture = false;
             build->reserved0 = false;
             build->reserved1 = true;
             build->reserved2 = false;
             build->reserved3 = true;
             build->reserved4 = false;
             build->hasShadows = true;
             build->reserved5 = false;
             build->enableDynamicBatching = true;
             build->isDebugBuild = false;
             build->version = "2.3.1";
             build->reservedString = "x";
             build->runtimeClassHashes = {{1, 0xdeadbeefu}, {114, 7}};
             return build;
         },
         [](ExpectedBytes& b, Object&)
         {
             // Lists start with their length: 2 and then the two paths, and further on 2 and then
             // each class ID followed by its hash.
             b.I32(2).Str("a.scene").Str("Menu.scene");
             // The ten flags are packed, with a single alignment after the last and none in
             // between.
             for (bool flag : {false, false, true, false, true, false, true, false, true, false})
                 b.Bool(flag);
             b.Align().Str("2.3.1").Str("x").I32(2).I32(1).U32(0xdeadbeefu).I32(114).U32(7);
         }},
        {"PlayerSettings",
         [&]
         {
             // Every integer field set here gets a number of its own, so a misplaced one shows up
             // as the wrong value.
             PlayerSettings* s = Make<PlayerSettings>();
             s->androidProfiler = true;
             s->defaultScreenOrientation = 3;
             s->targetDevice = 4;
             s->targetPlatform = 5;
             s->targetResolution = 6;
             s->accelerometerFrequency = 30;
             s->companyName = "Vantle Co";
             s->productName = "Drag";
             s->reservedString = "res";
             s->defaultScreenWidth = 11;
             s->defaultScreenHeight = 12;
             s->defaultScreenWidthWeb = 13;
             s->defaultScreenHeightWeb = 14;
             s->renderingPath = 2;
             s->activeColorSpace = 1;
             s->mtRendering = false;
             s->iosShowActivityIndicatorOnLoading = 7;
             s->androidShowActivityIndicatorOnLoading = 8;
             s->displayResolutionDialog = 9;
             s->allowedAutorotateToPortrait = true;
             s->allowedAutorotateToPortraitUpsideDown = false;
             s->allowedAutorotateToLandscapeRight = true;
             s->allowedAutorotateToLandscapeLeft = true;
             s->useOSAutorotation = false;
             s->use32BitDisplayBuffer = false;
             s->use24BitDepthBuffer = true;
             s->defaultIsFullScreen = true;
             s->runInBackground = true;
             s->captureSingleScreen = false;
             s->overrideIPodMusic = true;
             s->usePlayerLog = false;
             s->reservedBool = false;
             s->xboxSkinOnGPU = false;
             s->xboxEnableAvatar = true;
             s->xboxEnableKinect = false;
             s->xboxEnableKinectAutoTracking = true;
             s->xboxEnableSpeech = true;
             s->wiiHio2Usage = 21;
             s->wiiLoadingScreenRectPlacement = 22;
             s->wiiLoadingScreenBackground = {0.1f, 0.2f, 0.3f, 0.4f};
             s->wiiLoadingScreenPeriod = 23;
             s->wiiLoadingScreenFileName = "load.png";
             s->wiiLoadingScreenRect = {1.0f, 2.0f, 3.0f, 4.0f};
             // Set first here but stored last, after the four ratios, so the expected bytes don't
             // follow the order of these assignments.
             s->supportedAspectRatios.others = false;
             s->supportedAspectRatios.ratio4x3 = true;
             s->supportedAspectRatios.ratio5x4 = false;
             s->supportedAspectRatios.ratio16x10 = true;
             s->supportedAspectRatios.ratio16x9 = true;
             return s;
         },
         [](ExpectedBytes& b, Object&)
         {
             b.Bool(true).Align().I32(3).I32(4).I32(5).I32(6).I32(30).Align();
             b.Str("Vantle Co").Str("Drag").Str("res").I32(11).I32(12).I32(13).I32(14).I32(2).I32(1);
             b.Bool(false).Align().I32(7).I32(8).I32(9);
             // Seven flags, from allowedAutorotateToPortrait to use24BitDepthBuffer, form one
             // aligned run. The next run has eleven, from defaultIsFullScreen to xboxEnableSpeech;
             // the alignment between the two is part of the layout.
             for (bool flag : {true, false, true, true, false, false, true})
                 b.Bool(flag);
             b.Align();
             for (bool flag : {true, true, false, true, false, false, false, true, false, true, true})
                 b.Bool(flag);
             b.Align()
                 .I32(21)
                 .I32(22)
                 .F32(0.1f)
                 .F32(0.2f)
                 .F32(0.3f)
                 .F32(0.4f)
                 .I32(23)
                 .Str("load.png")
                 .Align();
             b.F32(1.0f).F32(2.0f).F32(3.0f).F32(4.0f);
             // "4:3", "5:4", "16:10", "16:9", "Others"
             b.Bool(true).Bool(false).Bool(true).Bool(true).Bool(false).Align();
         }},
    };
    for (const Case& c : cases)
    {
        // The object is made before its bytes are described, since expect may read it, and is
        // streamed only once its fields are set.
        Object* object = c.make();
        ExpectedBytes expected;
        c.expect(expected, *object);
        EXPECT_TRUE(SameBytes(StreamBytesOf(*object), expected)) << c.name;
    }
}
} // namespace
