/*
 * Builds a level with one camera that has a Skybox component, then checks that the component and
 * the camera give the same material. The objects are found by scanning the local IDs of mainData.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"

namespace
{
const char kShaderText[] = "Shader \"Kit/Sky\" { SubShader { Pass { ZWrite Off } } }";

// A camera clearing to its own skybox material.
const char kLevel[] = R"({"objects": [
  {"class": "Material", "name": "Sky", "m_Shader": "shaders/Sky.shader"},
  {"name": "View", "components": [{"class": "Transform"}, {"class": "Camera", "m_ClearFlags": 1},
    {"class": "Skybox", "m_Material": "#Sky"}]}]})";
} // namespace

TEST_F(ContentTest, ALevelCamerasSkyboxComponentGivesItsSkyboxMaterial)
{
    WriteSource("project.json", ProjectWithLevels({"levels/View.json"}));
    WriteSource("shaders/Sky.shader", kShaderText);
    WriteSource("levels/View.json", kLevel);
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Camera* camera = nullptr;
    Skybox* skybox = nullptr;
    // Runs through all IDs up to 1999 and keeps the first object of each class.
    for (int localID = 1; localID < 2000; ++localID)
    {
        Object* o = Load("mainData", localID);
        if (!camera && o && o->IsDerivedFrom(ClassID(Camera)))
            camera = static_cast<Camera*>(o);
        if (!skybox && o && o->IsDerivedFrom(ClassID(Skybox)))
            skybox = static_cast<Skybox*>(o);
    }
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(skybox, nullptr);
    EXPECT_TRUE(skybox->GetEnabled());
    // The component's reference is resolved to the loaded object so that it can be compared by
    // pointer.
    Material* material = PPtr<Material>(skybox->GetMaterial()).Get();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(std::string(material->GetName()), "Sky");
    // The level gives the camera itself no material, so it has to get this one from the Skybox
    // component beside it.
    EXPECT_EQ(camera->GetSkyboxMaterial(), material);
}
