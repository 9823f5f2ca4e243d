#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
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
    bool found = false;
    std::string name, shaderName, instanceName;
    bool supported = false;
    bool hidden = false;
};
Seen gSeen;

void LookAtTheBuiltinMaterial()
{
    if (gSeen.found)
        return;
    Material* material = static_cast<Material*>(GetBuiltinMaterial("Default-Diffuse.mat"));
    if (!material)
        return;
    gSeen.found = true;
    gSeen.name = material->GetName();
    gSeen.hidden = material->GetHideFlags() != 0;
    if (Shader* shader = material->GetShaderPtr())
    {
        gSeen.shaderName = shader->GetDeclaredName();
        gSeen.supported = shader->IsSupported();
    }
    // A renderer without a material draws with an instance of the built-in one.
    if (Material* instance = Material::GetInstantiatedMaterial(nullptr, 12345, true))
        gSeen.instanceName = instance->GetName();
}
} // namespace

TEST(BuiltinMaterialPlayer, TheEngineFindsDefaultDiffuseInTheBuiltinResourceFile)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheBuiltinMaterial));
    ASSERT_TRUE(gSeen.found);
    EXPECT_EQ("Default-Diffuse", gSeen.name);
    EXPECT_EQ("Diffuse", gSeen.shaderName);
    EXPECT_TRUE(gSeen.supported);
    EXPECT_TRUE(gSeen.hidden) << "objects of the built-in file are hidden";
    EXPECT_EQ("Default-Diffuse (Instance)", gSeen.instanceName);
}
