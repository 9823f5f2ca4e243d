/*
 * Builds small content projects from source text and checks what ends up in the written files, or
 * which single error stops the build. Each test writes project.json and a level, adds shaders,
 * textures, meshes or builtin.json as it needs them, and calls Build; the passing ones then read
 * objects back with Load. Level objects are found by scanning local IDs, built-in resources by
 * their fixed IDs. The tests with a table of cases overwrite one source per case and build again
 * in the same project, so what one case wrote is still there for the next.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace
{
// Compared whole with the script read back, and its declared name is checked as "Kit/Plain", so a
// change here has to be carried into the tests.
const char kShaderText[] = "Shader \"Kit/Plain\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1) }"
                           " SubShader { Pass { Color [_Color] } } }";

TEST_F(ContentTest, ShaderFilesAndMaterialValuesReadBack)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("shaders/Plain.shader", kShaderText);
    // A reference starting with # names an object of the same level by its name; one without it is
    // the path of a source file.
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["shaders/Plain.shader", "#Paint"]},
      {"class": "Material", "name": "Paint", "m_Shader": "shaders/Plain.shader",
       "colors": {"_Color": [0.25, 0.5, 0.75, 1]}, "floats": {"_Shine": 2}}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Material* paint = nullptr;
    Shader* shader = nullptr;
    // The test does not know which file or local ID an object was given, so it tries IDs 1 to 1999
    // in both files and stops once it has both. The first object of each class is kept.
    for (int localID = 1; localID < 2000 && !(paint && shader); ++localID)
    {
        for (const char* file : {"mainData", "sharedassets0.assets"})
        {
            Object* o = Load(file, localID);
            if (!paint && o && o->IsDerivedFrom(ClassID(Material)))
                paint = static_cast<Material*>(o);
            if (!shader && o && o->IsDerivedFrom(ClassID(Shader)))
                shader = static_cast<Shader*>(o);
        }
    }
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(shader->GetScript(), kShaderText);
    EXPECT_EQ(shader->GetDeclaredName(), "Kit/Plain");
    // Pointer equality: the material's reference has to resolve to the very object loaded above,
    // not to another copy of the shader.
    EXPECT_EQ(paint->GetShaderPtr(), shader);
    const VantlePropertySheet& saved = paint->GetSavedProperties();
    // These values are exact in binary floating point, so plain equality works. A property that
    // was not saved makes at throw, which fails the test.
    EXPECT_EQ(saved.m_Colors.at(GetShaderPropertyID("_Color")), ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(saved.m_Floats.at(GetShaderPropertyID("_Shine")), 2.0f);
}

TEST_F(ContentTest, BadMaterialValuesStopTheBuild)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    // The colour has two numbers where four are needed.
    WriteSource("levels/One.json",
                R"({"objects": [{"class": "PreloadData", "name": "Refs", "m_Assets": ["#Paint"]},
      {"class": "Material", "name": "Paint", "colors": {"_Color": [1, 0]}}]})");
    const ContentBuildResult result = Build();
    EXPECT_FALSE(result.succeeded);
    // An assertion rather than an expectation, because the next check reads errors[0].
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("colour '_Color' must be a list of 4 numbers (r, g, b, a)"),
              std::string::npos)
        << result.errors[0];
}

// Binary mode keeps the PNG's bytes unchanged. A file that cannot be opened gives an empty string,
// which the texture test below asserts against before it builds.
std::string ContentChecker()
{
    std::ifstream in(std::string(VANTLE_CONTENT_DIR) + "/tests/textures/Checker.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Covers the three forms a texture value can take: a path, an object with texture, scale and
// offset, and null.
TEST_F(ContentTest, MaterialTexturesReferenceTextureAssets)
{
    const std::string png = ContentChecker();
    ASSERT_FALSE(png.empty());
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("shaders/Plain.shader", kShaderText);
    WriteSource("textures/Checker.png", png);
    WriteSource("levels/One.json",
                R"({"objects": [{"class": "PreloadData", "name": "Refs", "m_Assets": ["#Paint"]},
      {"class": "Texture2D", "name": "Detail", "file": "textures/Checker.png", "mipmaps": true},
      {"class": "Material", "name": "Paint", "m_Shader": "shaders/Plain.shader",
       "textures": {"_MainTex": "textures/Checker.png",
                    "_Detail": {"texture": "#Detail", "scale": [2, 3], "offset": [0.5, 0.25]},
                    "_BumpMap": null}}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Material* paint = nullptr;
    for (int localID = 1; localID < 2000 && !paint; ++localID)
        for (const char* file : {"mainData", "sharedassets0.assets"})
            if (Object* o = Load(file, localID); !paint && o && o->IsDerivedFrom(ClassID(Material)))
                paint = static_cast<Material*>(o);
    ASSERT_NE(paint, nullptr);
    const VantlePropertySheet::TexEnvMap& envs = paint->GetSavedProperties().m_TexEnvs;
    // Goes from the property's stored reference to the loaded object, as a plain Object so that
    // its class can be checked before a cast. A property without an entry gives null, as does a
    // null reference.
    auto texture = [&envs](const char* name) -> Object*
    {
        auto it = envs.find(GetShaderPropertyID(name));
        return it == envs.end() ? nullptr : PPtr<Object>(it->second.texture.GetInstanceID()).Get();
    };
    // The imported file (reached only through the material, so written with it) and the named texture.
    Object* main = texture("_MainTex");
    Object* detail = texture("_Detail");
    // Null and class are both checked here because the casts to NamedObject below check neither.
    ASSERT_TRUE(main && main->IsDerivedFrom(ClassID(Texture)));
    ASSERT_TRUE(detail && detail->IsDerivedFrom(ClassID(Texture)));
    // Both textures come from the same PNG. The one made from a bare path is named after the file
    // without its extension, the other keeps the name the level gives it.
    EXPECT_EQ(std::string(static_cast<NamedObject*>(main)->GetName()), "Checker");
    EXPECT_EQ(std::string(static_cast<NamedObject*>(detail)->GetName()), "Detail");
    const VantleTexEnv& detailEnv = envs.at(GetShaderPropertyID("_Detail"));
    EXPECT_EQ(detailEnv.scale, Vector2f(2, 3));
    EXPECT_EQ(detailEnv.offset, Vector2f(0.5f, 0.25f));
    // A bare path leaves the scale at its default of 1 by 1.
    EXPECT_EQ(envs.at(GetShaderPropertyID("_MainTex")).scale, Vector2f(1, 1));
    // Null is not the same as leaving the property out: the entry exists and holds an empty
    // reference. The count is asserted first so that at cannot throw.
    ASSERT_EQ(envs.count(GetShaderPropertyID("_BumpMap")), 1u);
    EXPECT_TRUE(envs.at(GetShaderPropertyID("_BumpMap")).texture.IsNull());
}

// Each case spoils the "textures" value of one material. The level also has a Material "Other", so
// "#Other" resolves but to the wrong class, and a Texture2D "Detail", so the cases that use it
// fail for their scale, offset or key alone.
TEST_F(ContentTest, BadMaterialTexturesStopTheBuild)
{
    struct Case
    {
        // JSON pasted in as the whole value of "textures".
        const char* textures;
        // Looked for anywhere in the error, so a fragment is enough.
        const char* message;
    } cases[] = {
        {R"(3)", "\"textures\" must be an object of textures by property name"},
        {R"({"_MainTex": 5})", "texture '_MainTex' must be a texture reference or {\"texture\": ..."},
        {R"({"_MainTex": "#Nothing"})", "texture '_MainTex': reference"},
        {R"({"_MainTex": "#Other"})", "names a Material, the field wants a Texture"},
        {R"({"_MainTex": {"scale": [1, 1]}})", "texture '_MainTex' names no \"texture\""},
        {R"({"_MainTex": {"texture": "#Detail", "offset": [1]}})",
         "texture '_MainTex': scale and offset are lists of 2 numbers (x, y)"},
        {R"({"_MainTex": {"texture": "#Detail", "tiling": [1, 1]}})",
         "texture '_MainTex': unknown key 'tiling' (texture, scale, offset)"},
    };
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("textures/Checker.png", ContentChecker());
    for (const Case& c : cases)
    {
        // The tail closes the material, the object list and the document: the case 3 gives
        // "textures": 3}]}.
        WriteSource("levels/One.json", std::string(R"({"objects": [{"class": "PreloadData", "name": "Refs",
            "m_Assets": ["#Paint"]}, {"class": "Material", "name": "Other"},
          {"class": "Texture2D", "name": "Detail", "file": "textures/Checker.png"},
          {"class": "Material", "name": "Paint", "textures": )") +
                                           c.textures + "}]}");
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.textures;
        ASSERT_EQ(result.errors.size(), 1u) << c.textures;
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
    // The built-in resource file's materials name its own textures, listed before them.
    WriteSource("levels/One.json", R"({"objects": []})");
    WriteSource("shaders/Plain.shader", kShaderText);
    WriteSource("builtin.json", R"({"resources": {"Normal-Diffuse.shader": "shaders/Plain.shader",
        "Default-Diffuse.mat": {"m_Shader": "Normal-Diffuse.shader", "textures": {"_MainTex": "#Detail"}}}})");
    // The level was emptied above, so the last bad case cannot be what stops this build. Here
    // "#Detail" fails because builtin.json lists a shader and a material but no such texture.
    const ContentBuildResult builtin = Build();
    EXPECT_FALSE(builtin.succeeded);
    ASSERT_EQ(builtin.errors.size(), 1u);
    EXPECT_NE(builtin.errors[0].find(
                  "texture '_MainTex': '#Detail' names no entry of builtin.json listed before it"),
              std::string::npos)
        << builtin.errors[0];
}

// A built-in resource's name decides its local ID, so the test loads by number instead of
// scanning: Normal-Diffuse.shader is 7, Cube.fbx 10202 and Default-Diffuse.mat 10302.
TEST_F(ContentTest, BuiltinResourcesGoUnderTheEnginesLocalIDs)
{
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": []})");
    WriteSource("shaders/Plain.shader", kShaderText);
    // One triangle over three positions, hence the vertex count of 3 below.
    WriteSource("meshes/Tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // The shader stands before the material because a material can only use a shader listed before
    // it.
    WriteSource("builtin.json", R"({"resources": {"Normal-Diffuse.shader": "shaders/Plain.shader",
        "Default-Diffuse.mat": {"m_Shader": "Normal-Diffuse.shader", "colors": {"_Color": [0, 1, 0, 1]}},
        "Cube.fbx": {"file": "meshes/Tri.obj"}}})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    // A primitive's mesh from its text source, under the mesh's ID and named without the extension.
    Mesh* mesh = Load<Mesh>("vantle default resources", 10202);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(std::string(mesh->GetName()), "Cube");
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    // The first build has to report the file as written; otherwise its absence after the second
    // build would show nothing.
    EXPECT_NE(std::find(result.writtenFiles.begin(), result.writtenFiles.end(), "vantle default resources"),
              result.writtenFiles.end());
    Shader* shader = Load<Shader>("vantle default resources", 7);
    Material* material = Load<Material>("vantle default resources", 10302);
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(shader->GetDeclaredName(), "Kit/Plain");
    EXPECT_EQ(std::string(material->GetName()), "Default-Diffuse");
    EXPECT_EQ(material->GetShaderPtr(), shader);
    EXPECT_EQ(material->GetSavedProperties().m_Colors.at(GetShaderPropertyID("_Color")),
              ColorRGBAf(0, 1, 0, 1));
    // A second build with nothing changed leaves the file as it was.
    const ContentBuildResult again = Build();
    ASSERT_TRUE(again.succeeded);
    EXPECT_EQ(std::find(again.writtenFiles.begin(), again.writtenFiles.end(), "vantle default resources"),
              again.writtenFiles.end());
}

// The project, the empty level and a readable shader stay the same throughout, and each case
// replaces builtin.json whole. A case can therefore fail only for what its own text says:
// "Mine.shader" has a readable source, for instance, but a name the engine's list does not hold.
TEST_F(ContentTest, BadBuiltinResourcesStopTheBuild)
{
    struct Case
    {
        const char* source;
        // Given without the "builtin.json: " that the check puts in front.
        const char* message;
    } cases[] = {
        {R"({"shaders": {}})", "expected {\"resources\": {file name: source}}"},
        {R"({"resources": {"Mine.shader": "shaders/Plain.shader"}})",
         "resource 'Mine.shader': not a shader, material, font, texture, mesh, script or skin of the "
         "engine's "
         "built-in resources"},
        {R"({"resources": {"Cube.fbx": {"mesh": "meshes/Cube.obj"}}})",
         "resource 'Cube.fbx': expected {\"file\": a mesh file}"},
        {R"({"resources": {"Cube.fbx": {"file": "meshes/Missing.obj"}}})",
         "resource 'Cube.fbx': cannot read the mesh file 'meshes/Missing.obj'"},
        {R"({"resources": {"UserAuthorizationDialog": {"script": "NoSuchDialog"}}})",
         "resource 'UserAuthorizationDialog': script class 'NoSuchDialog' does not exist"},
        {R"({"resources": {"Normal-Diffuse.shader": "shaders/Missing.shader"}})",
         "resource 'Normal-Diffuse.shader': expected the path of a readable shader file"},
        {R"({"resources": {"Default-Diffuse.mat": {"m_Shader": "Normal-Diffuse.shader"}}})",
         "resource 'Default-Diffuse.mat': its shader 'Normal-Diffuse.shader' is not a shader listed before "
         "it"},
        {R"({"resources": {"Normal-Diffuse.shader": "shaders/Plain.shader",
            "Default-Diffuse.mat": {"m_Shader": "Normal-Diffuse.shader", "colors": {"_Color": 3}}}})",
         "resource 'Default-Diffuse.mat': colour '_Color' must be a list of 4 numbers"},
    };
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("levels/One.json", R"({"objects": []})");
    WriteSource("shaders/Plain.shader", kShaderText);
    for (const Case& c : cases)
    {
        WriteSource("builtin.json", c.source);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.source;
        // The text of the case is printed on failure, since the loop gives no other sign of which
        // one it was.
        ASSERT_EQ(result.errors.size(), 1u) << c.source;
        EXPECT_NE(result.errors[0].find(std::string("builtin.json: ") + c.message), std::string::npos)
            << result.errors[0];
    }
}
} // namespace
