/*
 * Runs the player in-process on the test bundle and checks what the engine made of the built-in
 * material and of a content material. Each test passes InProcessPlayer::Run a callback that looks
 * engine objects up by name or path and copies what it finds into a file-level struct. The
 * assertions run after Run has returned and read only those copies, so they touch no engine
 * object. The found flag has to be checked first, because the other fields keep their defaults
 * until a look succeeds.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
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
    // The first successful look is kept. A call that finds no material leaves found false, so a
    // later call tries again.
    if (gSeen.found)
        return;
    Material* material = static_cast<Material*>(GetBuiltinMaterial("Default-Diffuse.mat"));
    if (!material)
        return;
    gSeen.found = true;
    gSeen.name = material->GetName();
    gSeen.hidden = material->GetHideFlags() != 0;
    // Without a shader the name stays empty and supported stays false, so the test fails on its
    // expectations instead of crashing here.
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
    // A zero result from Run does not show that the callback found the material, so this is
    // asserted separately.
    ASSERT_TRUE(gSeen.found);
    EXPECT_EQ("Default-Diffuse", gSeen.name);
    EXPECT_EQ("Diffuse", gSeen.shaderName);
    EXPECT_TRUE(gSeen.supported);
    EXPECT_TRUE(gSeen.hidden) << "objects of the built-in file are hidden";
    EXPECT_EQ("Default-Diffuse (Instance)", gSeen.instanceName);
}

namespace
{
struct TexturedSeen
{
    bool found = false, sameTexture = false, uploaded = false;
    TextureID sheetTexture = 0, textureID = 0;
    Vector2f scale;
};
TexturedSeen gTextured;

// Several objects can share one path, so the range is walked until the cast to T succeeds. Entries
// of another type, and null ones, are passed over, and a path with no T gives null.
template <class T> T* FirstAtPath(ResourceManager& resources, const char* path)
{
    const ResourceManager::Range range = resources.GetPathRange(path);
    for (auto it = range.first; it != range.second; ++it)
        if (T* object = dynamic_cast<T*>(it->second.Get()))
            return object;
    return nullptr;
}

// Unlike the look at the built-in material, this one does not stop after a success: a later call
// that finds both assets overwrites the record.
void LookAtTheCheckerMaterial()
{
    ResourceManager* resources = GetResourceManagerFromContext();
    Material* material = resources ? FirstAtPath<Material>(*resources, "materials/checker") : nullptr;
    Texture2D* texture = resources ? FirstAtPath<Texture2D>(*resources, "textures/checker") : nullptr;
    if (!material || !texture)
        return;
    gTextured.found = true;
    const int mainTex = GetShaderPropertyID("_MainTex");
    // The material refers to its texture by instance ID, so identity is compared through IDs and
    // not pointers.
    gTextured.sameTexture = material->GetTexture(mainTex) == texture->GetInstanceID();
    gTextured.uploaded = texture->IsUploaded();
    gTextured.textureID = texture->GetTextureID();
    if (const TexEnv* env = material->GetProperties().GetTexEnv(FastPropertyName(mainTex)))
        gTextured.sheetTexture = env->GetTextureID();
    // at() throws if the material saved no _MainTex entry, so a missing entry is not mistaken for
    // a default scale.
    gTextured.scale = material->GetSavedProperties().m_TexEnvs.at(mainTex).scale;
}
} // namespace

TEST(BuiltinMaterialPlayer, AContentMaterialsTextureReachesThePlayer)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheCheckerMaterial));
    ASSERT_TRUE(gTextured.found);
    // The material's saved texture is the content's checker texture, on the device, in the material's sheet.
    EXPECT_TRUE(gTextured.sameTexture);
    EXPECT_TRUE(gTextured.uploaded);
    // Both IDs start at 0 and would compare equal if nothing had been uploaded; this check gives
    // the next one its meaning.
    EXPECT_NE(gTextured.textureID, 0u);
    EXPECT_EQ(gTextured.sheetTexture, gTextured.textureID);
    EXPECT_EQ(gTextured.scale, Vector2f(4, 4));
}
