/*
 * Builds levels whose SkinnedMeshRenderer takes its bones from a glTF file and checks the game
 * objects, parents and bone list that come out. The fixture writes the project with WriteProject,
 * the test calls Build, and ReadLevel then fills the maps that TransformOf and the checks use, so
 * that order has to be kept. The square comes from SkinnedSquareGltf, with joints Root and Tip
 * under Armature. The last test feeds in bad bone sources and checks that the error leads to the
 * right component.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Tools/ContentBuilder/Tests/ContentSkinGltf.h"

#include <map>
#include <set>

namespace
{
// A level of the square's renderer on "Flag" at (3, 0, 0), with more objects given in extra.
std::string FlagLevel(const std::string& renderer, const std::string& extra = std::string())
{
    // The renderer text is one component, placed after the Transform. The extra text follows the
    // closed "Flag" object directly, so it has to bring its own leading comma.
    return R"({"objects": [{"name": "Flag", "components": [{"class": "Transform", "m_LocalPosition": [3, 0, 0]}, )" +
           renderer + "]}" + extra + "]}";
}

// Holds what ReadLevel found in the built level. The maps are empty and the renderer is null until
// it has run after a successful Build.
class ContentSkinTest : public ContentTest
{
protected:
    void WriteProject(const std::string& level)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
        WriteSource("meshes/square.gltf", SkinnedSquareGltf());
        WriteSource("levels/One.json", level);
    }
    // The first level's game objects by name (each name once) and its skinned renderer.
    void ReadLevel()
    {
        // IDs 1000 to 1099 are tried, and an ID that loads nothing is skipped. An object numbered
        // above that range would go unseen.
        for (int localID = 1000; localID < 1100; ++localID)
        {
            Object* object = Load("mainData", localID);
            if (object == nullptr)
                continue;
            if (object->IsDerivedFrom(ClassID(GameObject)))
            {
                GameObject* go = static_cast<GameObject*>(object);
                ++m_NameCounts[go->GetName()];
                m_Objects[go->GetName()] = go;
            }
            if (object->IsDerivedFrom(ClassID(SkinnedMeshRenderer)))
                m_Renderer = static_cast<SkinnedMeshRenderer*>(object);
        }
    }
    // Null for an unknown name, so that a test can assert on it.
    Transform* TransformOf(const std::string& name)
    {
        auto found = m_Objects.find(name);
        return found == m_Objects.end() ? nullptr : found->second->QueryComponent<Transform>();
    }

    std::map<std::string, GameObject*> m_Objects;
    // Shows a duplicate name, which m_Objects hides by keeping the last object read.
    std::map<std::string, int> m_NameCounts;
    SkinnedMeshRenderer* m_Renderer = nullptr;
};

// The tolerance is needed because a quarter turn stored as a rounded quaternion does not multiply
// out to exact zeros and ones.
void ExpectMatrixNear(const Matrix4x4f& expected, const Matrix4x4f& actual, const std::string& what)
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_NEAR(expected.Get(r, c), actual.Get(r, c), 1e-5) << what << " at " << r << "," << c;
}

TEST_F(ContentSkinTest, TheJointsBecomeTheRenderersBonesRestingOnTheBindPoses)
{
    WriteProject(FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": "meshes/square.gltf"})"));
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    ReadLevel();
    ASSERT_NE(nullptr, m_Renderer);
    Mesh* mesh = m_Renderer->GetMesh();
    ASSERT_NE(nullptr, mesh) << "the file's mesh is the renderer's";
    // Two joints give two bind poses, and four corners give four sets of weights.
    ASSERT_EQ(2u, mesh->GetBindPoses().size());
    ASSERT_EQ(4u, mesh->GetSkin().size());
    const std::vector<PPtr<Transform>>& bones = m_Renderer->GetBones();
    ASSERT_EQ(2u, bones.size());

    // The file's hierarchy under the renderer's game object; nodes that are no joints (the mesh's) are not
    // made.
    Transform* flag = TransformOf("Flag");
    ASSERT_NE(nullptr, flag);
    ASSERT_NE(nullptr, TransformOf("Armature"));
    ASSERT_NE(nullptr, TransformOf("Root"));
    ASSERT_NE(nullptr, TransformOf("Tip"));
    EXPECT_EQ(flag, TransformOf("Armature")->GetParent());
    EXPECT_EQ(TransformOf("Armature"), TransformOf("Root")->GetParent());
    EXPECT_EQ(TransformOf("Root"), TransformOf("Tip")->GetParent());
    EXPECT_EQ(0u, m_Objects.count("Body"));

    // In bind-pose order, and at rest each bone's world matrix undoes its bind pose up to the renderer's
    // own placement: the skin is the mesh as stored.
    std::set<Transform*> distinct;
    for (size_t b = 0; b < 2; b++)
    {
        Transform* bone = bones[b];
        ASSERT_NE(nullptr, bone);
        // The check that follows accepts either joint in either slot, so the set is what catches
        // one joint used for both bones.
        distinct.insert(bone);
        EXPECT_TRUE(bone == TransformOf("Root") || bone == TransformOf("Tip"));
        const Matrix4x4f world = bone->GetLocalToWorldMatrix();
        Matrix4x4f skin;
        // Multiplies the bone's world matrix by the bind pose of the same index, so a bone list in
        // the wrong order fails too. For Root, the world position is (3, 0, 0) + (0, -1, 0) = (3,
        // -1, 0); its bind pose moves up by 1, which leaves (3, 0, 0), the flag's own matrix.
        MultiplyMatrices4x4(&world, &mesh->GetBindPoses()[b], &skin);
        ExpectMatrixNear(flag->GetLocalToWorldMatrix(), skin, "bone " + std::to_string(b));
    }
    EXPECT_EQ(2u, distinct.size());
    // The tip, turned a quarter, sits two units above the root, one above the flag's origin.
    const Vector3f tip = TransformOf("Tip")->GetPosition();
    // x is the flag's 3, and y is -1 from Root plus 2 from Tip.
    EXPECT_NEAR(3.0f, tip.x, 1e-5);
    EXPECT_NEAR(1.0f, tip.y, 1e-5);
}

// The level has its own "Tip" at x = 7, outside the renderer's object. It has to be taken as the
// bone instead of a new one.
TEST_F(ContentSkinTest, AGameObjectOfTheLevelNamedLikeAJointIsThatBone)
{
    WriteProject(FlagLevel(
        R"({"class": "SkinnedMeshRenderer", "bones": "meshes/square.gltf"})",
        R"(, {"name": "Tip", "components": [{"class": "Transform", "m_LocalPosition": [7, 0, 0]}]})"));
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    ReadLevel();
    ASSERT_NE(nullptr, m_Renderer);
    EXPECT_EQ(1, m_NameCounts["Tip"]) << "no second Tip is made";
    Transform* tip = TransformOf("Tip");
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(nullptr, tip->GetParent()) << "the level's object keeps its place";
    EXPECT_NEAR(7.0f, tip->GetPosition().x, 1e-6);
    const std::vector<PPtr<Transform>>& bones = m_Renderer->GetBones();
    ASSERT_EQ(2u, bones.size());
    // Either slot will do, since the order of the bones is checked by the test above.
    EXPECT_TRUE((Transform*)bones[0] == tip || (Transform*)bones[1] == tip);
    EXPECT_EQ(TransformOf("Armature"), TransformOf("Root")->GetParent()) << "the other joints are made";
}

// Each case is a whole level with one fault in its bone source.
TEST_F(ContentSkinTest, BadBoneSourcesStopTheBuildNamingTheRenderer)
{
    GltfWriter plain;
    const int position = plain.Accessor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
    const int node = plain.Node("Plain");
    // The node points at mesh 0, the one entry put into "meshes" next. The file is a readable
    // triangle without a skin, which the "has no skin" case needs.
    plain.Document()["nodes"][size_t(node)]["mesh"] = 0;
    plain.Document()["meshes"] = ContentJson::array(
        {{{"primitives", ContentJson::array({{{"attributes", {{"POSITION", position}}}}})}}});
    plain.Scene({node});
    const std::string plainText = plain.Text();
    struct Case
    {
        std::string level;
        // The part of the error that is particular to the case; the file, object and component are
        // checked for all cases in the loop.
        const char* message;
    } cases[] = {
        {FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": 5})"), "\"bones\" must name a glTF file"},
        {FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": "meshes/square.obj"})"),
         "\"bones\" must name a glTF file"},
        {FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": "meshes/none.gltf"})"),
         "cannot read the mesh file 'meshes/none.gltf'"},
        {FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": "meshes/plain.gltf"})"),
         "'meshes/plain.gltf' has no skin"},
        {FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": "meshes/square.gltf", "m_Bones": []})"),
         "not both"},
        {FlagLevel(R"({"class": "SkinnedMeshRenderer", "bones": "meshes/square.gltf"})",
                   R"(, {"class": "Material", "name": "Root"})"),
         "the joint 'Root' of 'meshes/square.gltf' names an object of this file that is not a game object"},
    };
    for (const Case& c : cases)
    {
        // Writes the good square again as well. The case with a Material named "Root" needs it,
        // because a joint may share its name with a game object but not with another kind of
        // object.
        WriteProject(c.level);
        WriteSource("meshes/plain.gltf", plainText);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.level;
        ASSERT_EQ(1u, result.errors.size()) << c.level;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
        // The error has to lead to the place: the level file, the game object and the component.
        EXPECT_NE(std::string::npos, result.errors[0].find("levels/One.json")) << result.errors[0];
        EXPECT_NE(std::string::npos, result.errors[0].find("'Flag'")) << result.errors[0];
        EXPECT_NE(std::string::npos, result.errors[0].find("'SkinnedMeshRenderer'")) << result.errors[0];
    }

    // The cases above all use "Flag"; a renderer on an object without a name is refused with a
    // different message.
    WriteProject(R"({"objects": [{"components": [{"class": "Transform"},
        {"class": "SkinnedMeshRenderer", "bones": "meshes/square.gltf"}]}]})");
    const ContentBuildResult unnamed = Build();
    ASSERT_FALSE(unnamed.succeeded);
    EXPECT_NE(std::string::npos, unnamed.errors[0].find("needs a name")) << unnamed.errors[0];
}
} // namespace
