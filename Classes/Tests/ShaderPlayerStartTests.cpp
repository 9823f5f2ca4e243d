/*
 * Runs the player in-process on the test bundle for two frames and checks that shaders, materials
 * and their hooks work inside it. Run is handed LookAtTheRunningPlayer, which asks its questions
 * while the engine's objects and graphics device still exist. The answers go into gSeen as plain
 * values, and the test checks them once Run has returned 0.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GUI/GUIServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSupportScripts.h"
#include "Runtime/TextAssets/ScriptMapper.h"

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
    bool classesRegistered = false;
    bool defaultShader = false;
    int defaultHideFlags = 0;
    bool defaultUnsupported = false;
    bool textShaderSupported = false;
    int passCount = 0;
    std::string colorCall;
    bool hooksSet = false;
    bool nameMapFromMainData = false;
};
// Filled by the callback and read by the test afterwards. It holds flags, numbers and text rather
// than pointers, so nothing in it depends on an engine object outliving the run.
Seen gSeen;

void LookAtTheRunningPlayer()
{
    // Each class is asked for separately, and one missing registration makes the flag false.
    gSeen.classesRegistered =
        Object::IsClassRegistered(ClassID(Shader)) && Object::IsClassRegistered(ClassID(Material)) &&
        Object::IsClassRegistered(ClassID(ScriptMapper)) && Object::IsClassRegistered(ClassID(CGProgram));
    const GraphicsHooks& g = GetPlayerHooks().graphics;
    gSeen.hooksSet = g.initializeShaderLibrary && g.createDefaultShader && g.clearShaderGlobalState &&
                     g.releaseMaterialSharedData && g.cleanupShaders;
    gSeen.nameMapFromMainData = ScriptMapperExists() && GetScriptMapper().IsPersistent();
    Shader* def = Shader::GetDefault();
    gSeen.defaultShader = def != nullptr;
    gSeen.defaultHideFlags = def ? def->GetHideFlags() : 0;
    // The default shader is expected to be unsupported and still hold exactly one pass; the null
    // test comes first so that a missing shader gives false.
    gSeen.defaultUnsupported = def && !def->IsSupported() && def->GetPassCount() == 1;

    // A material made from text draws through the player's device.
    Material* m = Material::CreateWithShaderText(
        "Shader \"Probe\" { Properties { _Color (\"C\", Color) = (0, 1, 0, 1) }"
        " SubShader { Pass { Color [_Color] } } }",
        kHideAndDontSave);
    gSeen.textShaderSupported = m->GetShader()->IsSupported();
    gSeen.passCount = m->GetPassCount();
    // The pass's colour reaches the device's fixed-function colour, which the next draw uploads.
    m->SetPass(0);
    GfxDevice& device = GetGfxDevice();
    // SetPass alone is not what is checked: the draw call is prepared first, and only then is the
    // colour read from the built-in parameters.
    device.PrepareDrawCall();
    const Vector4f c = device.GetBuiltinParamValues().GetVectorParam(kShaderVecFFColor);
    // %g drops trailing zeros, so the material's (0, 1, 0, 1) reads "SetColor 0,1,0,1".
    gSeen.colorCall = FormatString("SetColor %g,%g,%g,%g", c.x, c.y, c.z, c.w);
}
} // namespace

TEST(ShaderPlayerStart, TheRunningPlayerHasShadersMaterialsAndTheirHooks)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    EXPECT_TRUE(gSeen.classesRegistered);
    EXPECT_TRUE(gSeen.hooksSet);
    EXPECT_TRUE(gSeen.nameMapFromMainData);
    EXPECT_TRUE(gSeen.defaultShader);
    EXPECT_EQ(gSeen.defaultHideFlags, 13);
    EXPECT_TRUE(gSeen.defaultUnsupported);
    EXPECT_TRUE(gSeen.textShaderSupported);
    EXPECT_EQ(gSeen.passCount, 1);
    EXPECT_EQ(gSeen.colorCall, "SetColor 0,1,0,1");
}
