// The lit cube's test bundle: every shader found by name through the name map of mainData and supported,
// and every material's passes applied on the recording device.
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"
#include "Runtime/TextAssets/ScriptMapper.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Works on the files of the built bundle. The script mapper made by the base fixture is removed,
// because the test loads the one stored in mainData and puts it in the same place.
class BuiltBundleTest : public PersistentShaderTest
{
protected:
    void SetUp() override
    {
        PersistentShaderTest::SetUp();
        // After the destruction both the member and the context entry are cleared, so neither
        // keeps pointing at the destroyed mapper while the bundle is opened.
        DestroySingleObject(m_Mapper);
        m_Mapper = nullptr;
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        StartPersistentManager(VANTLE_BUNDLE_DATA_DIR);
    }
};

// The names the shader texts of Content/ and of the test content declare.
std::vector<std::string> ContentShaderNames()
{
    // The names come from parsing the texts and not from the file names, so they are the names the
    // name map has to know. A text that does not parse fails the test but does not stop the
    // search.
    std::vector<std::string> names;
    std::vector<std::filesystem::directory_entry> entries;
    // Just these two folders are read, without their subfolders.
    for (const char* folder : {"/shaders", "/tests/shaders"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VANTLE_CONTENT_DIR) + folder))
            entries.push_back(entry);
    for (const auto& entry : entries)
    {
        if (entry.path().extension() != ".shader")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        ShaderErrors errors;
        std::unique_ptr<ParsedShader> parsed = HueframeParse(s.data(), s.size(), 8, errors);
        if (parsed)
            names.push_back(parsed->name);
        else
            ADD_FAILURE() << entry.path() << " does not parse";
    }
    return names;
}

TEST_F(BuiltBundleTest, ContentShadersAreFoundByNameAndMaterialsDraw)
{
    // Each manager is stored in mainData under its context index plus 1, since local IDs start at
    // 1. The cast gives null if another type of object is there.
    ScriptMapper* map = dynamic_cast<ScriptMapper*>(Load("mainData", 1 + ManagerContext::kScriptMapper));
    ASSERT_NE(map, nullptr);
    // Handed to the fixture member, which SetUp left null.
    m_Mapper = map;
    SetManagerInContext(ManagerContext::kScriptMapper, map);

    const std::vector<std::string> names = ContentShaderNames();
    // A wrong content folder must not pass as an empty list with nothing to find.
    ASSERT_GE(names.size(), 3u);
    for (const std::string& name : names)
    {
        Shader* shader = map->FindShader(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
        EXPECT_EQ(shader->GetDeclaredName(), name);
    }
    // Two names may lead to one shader object; the pointers are compared, so a second copy would
    // not do.
    EXPECT_EQ(map->FindShader("Alpha/Diffuse"), map->FindShader("Transparent/Diffuse"));

    std::vector<Material*> materials;
    // The local IDs of the materials are not known here, so the first 64 are tried and whatever is
    // not a material is dropped by the cast.
    for (SInt32 localID = 1; localID <= 64; ++localID)
        if (Material* m = dynamic_cast<Material*>(Load("sharedassets0.assets", localID)))
            materials.push_back(m);
    ASSERT_GE(materials.size(), 3u);
    for (Material* m : materials)
    {
        // Asserted before the passes are set, so that a failure names the material and not one of
        // its device calls.
        ASSERT_TRUE(m->GetShader()->IsSupported()) << m->GetName();
        ASSERT_GT(m->GetPassCount(), 0) << m->GetName();
        for (int pass = 0; pass < m->GetPassCount(); ++pass)
        {
            Device().ClearCalls();
            EXPECT_NE(m->SetPass(pass), nullptr) << m->GetName() << " pass " << pass;
            EXPECT_EQ(Device().CountCalls("SetTextureCombiners"), 1) << m->GetName();
            EXPECT_EQ(Device().CountCalls("SetDepthState"), 1) << m->GetName();
        }
        if (std::string(m->GetName()) == "Windscreen")
        {
            EXPECT_EQ(m->GetRenderQueue(), 3000);
            Device().ClearCalls();
            m->SetPass(0);
            // The colour is the material's own value as it reaches the device; the alpha of 0.35
            // is what the blending below works with.
            EXPECT_EQ(Device().LastCall("SetColor"), "SetColor 0.6,0.7,0.8,0.35");
            EXPECT_EQ(Device().LastCall("SetBlendState"), "SetBlendState 5 10 5 10 0 0 15 0 0 0");
        }
        if (std::string(m->GetName()) == "Red Paint")
        {
            // One above the default queue of 2000, so it is drawn after materials that keep the
            // default.
            EXPECT_EQ(m->GetRenderQueue(), 2001);
            EXPECT_EQ(m->GetPassCount(), 2); // the borrowed base pass and its own
            EXPECT_FLOAT_EQ(m->GetFloat(GetShaderPropertyID("_Gloss")), 0.8f);
        }
    }
}
} // namespace
