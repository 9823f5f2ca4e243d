#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Scene.h"
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <set>

namespace
{
const char kCube[] = "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
                     "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
                     "f 1 2 3\nf 1 3 4\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\nf 4 3 7\nf 4 7 8\n";

std::string Piece(const std::string& name, const std::string& position, const std::string& extra = "")
{
    return R"({"name": ")" + name + R"(", "parent": "#Scenery", "components": [{"class": "Transform",
      "m_LocalPosition": )" + position + extra + R"(}, {"class": "MeshFilter", "m_Mesh": "#Cube"},
      {"class": "MeshRenderer"}]})";
}

// A wall across the view at z = 10 with one cube behind it and one beside it; a renderer without a mesh and
// one outside the static root stay dynamic.
std::string Level(const std::string& occlusion)
{
    return R"({"objects": [{"class": "Mesh", "name": "Cube", "file": "meshes/cube.obj"},
      {"name": "Scenery", "components": [{"class": "Transform"}]},
      )" + Piece("Wall", "[0, 5, 10]", R"(, "m_LocalScale": [12, 10, 1])") + ",\n" +
           Piece("Hidden", "[0, 5, 20]") + ",\n" + Piece("Beside", "[14, 5, 20]") + R"(,
      {"name": "Blank", "parent": "#Scenery", "components": [{"class": "Transform"}, {"class": "MeshFilter"},
        {"class": "MeshRenderer"}]},
      {"name": "Loose", "components": [{"class": "Transform"}, {"class": "MeshFilter", "m_Mesh": "#Cube"},
        {"class": "MeshRenderer"}]}],
    "occlusion": )" + occlusion + "}";
}

const char kBake[] = R"({"cells": {"min": [-16, 0, -8], "max": [16, 8, 24], "size": [4, 4, 4]},
    "static": ["#Scenery"], "occluders": [{"min": [-6, 0, 9.5], "max": [6, 10, 10.5]}]})";

std::string NameOf(const RendererRef& ref)
{
    Object* o = PPtr<Object>(ref.instanceID).Get();
    Component* c = o ? dynamic_cast<Component*>(o) : nullptr;
    return c && c->GetGameObjectPtr() ? c->GetGameObject().GetName() : "?";
}
} // namespace

TEST_F(ContentTest, ALevelsOcclusionBakeGivesItsSceneTheCellsAndItsStaticRenderers)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Yard.json"}));
    WriteSource("meshes/cube.obj", kCube);
    WriteSource("levels/Yard.json", Level(kBake));
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Scene* scene = Load<Scene>("mainData", ManagerContext::kScene + 1);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->HasOcclusionData());
    std::vector<std::string> table;
    for (const RendererRef& ref : scene->GetPVSObjectsArray())
        table.push_back(NameOf(ref));
    EXPECT_EQ(table, (std::vector<std::string>{"Wall", "Hidden", "Beside"}));

    const dynamic_array<UInt8>& bytes = scene->GetPVSData();
    OcclusionKit::Data* data = OcclusionKit::LoadData(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(OcclusionKit::GetObjectCount(data), 3);
    const float camera[3] = {0, 5, -5};
    EXPECT_TRUE(OcclusionKit::IsObjectVisibleFromPoint(data, 0, camera));
    EXPECT_FALSE(OcclusionKit::IsObjectVisibleFromPoint(data, 1, camera));
    EXPECT_TRUE(OcclusionKit::IsObjectVisibleFromPoint(data, 2, camera));
    OcclusionKit::ReleaseData(data);
}

TEST_F(ContentTest, ABadOcclusionBakeStopsTheBuildNamingItsField)
{
    struct Case
    {
        std::string occlusion;
        std::string message;
    };
    const Case cases[] = {
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4]}})",
         "field 'occlusion.cells.size': expected three numbers [x, y, z]"},
        {R"({"cells": {"min": [0, 0, 0], "max": [400, 400, 4], "size": [1, 1, 1]}})",
         "field 'occlusion.cells': the cell grid has 640000 cells, more than 4096"},
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4], "size": [1, 1, 1]}, "static": ["#Nowhere"]})",
         "field 'occlusion.static[0]': reference '#Nowhere' names no object"},
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4], "size": [1, 1, 1]},
             "occluders": [{"min": [0, 0, 0], "max": [1, 0, 1]}]})",
         "field 'occlusion.occluders[0]': a box's maximum must lie above its minimum on every axis"},
        {R"({"cells": {"min": [0, 0, 0], "max": [4, 4, 4], "size": [1, 1, 1]}, "portals": []})",
         "field 'occlusion.portals': unknown key"},
    };
    for (const Case& c : cases)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/Yard.json"}));
        WriteSource("meshes/cube.obj", kCube);
        WriteSource("levels/Yard.json", Level(c.occlusion));
        const ContentBuildResult result = Build();
        ASSERT_FALSE(result.succeeded) << c.message;
        ASSERT_FALSE(result.errors.empty());
        EXPECT_NE(result.errors[0].find("levels/Yard.json"), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
}

TEST_F(ContentTest, AnOcclusionBakeNextToHandWrittenSceneDataStops)
{
    WriteSource("project.json", ProjectWithLevels({"levels/Yard.json"}));
    WriteSource("meshes/cube.obj", kCube);
    std::string level = Level(kBake);
    level.insert(1, R"("managers": {"Scene": {"m_PVSData": [1, 2, 3, 4]}}, )");
    WriteSource("levels/Yard.json", level);
    const ContentBuildResult result = Build();
    ASSERT_FALSE(result.succeeded);
    EXPECT_NE(result.errors[0].find("the level's \"occlusion\" bake writes this field"), std::string::npos)
        << result.errors[0];
}
