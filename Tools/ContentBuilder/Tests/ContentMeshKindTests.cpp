/*
 * Writes small OBJ and glTF sources into a content project, builds it and inspects the meshes that
 * come back: the switch to left-handed space, compression, skin weights, bind poses and the errors
 * for bad sources. Tests make a level that names the mesh file, call Build, check its result and
 * then fetch the mesh by name. The skinned quad is assembled in code by SkinnedQuadText, so its
 * weights and matrices are known exactly. The last test turns the fixture to the shipped content
 * and checks the crate there.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Tools/ContentBuilder/Tests/ContentAssetTestSupport.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cmath>

namespace
{
// One triangle facing +z in the file's right-handed space, at z = 2, with texture coordinates.
const char kTriangle[] = "v 0 0 2\nv 1 0 2\nv 0 1 2\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                         "f 1/1/1 2/2/1 3/3/1\n";

class ContentMeshTest : public ContentAssetTest
{
protected:
    // The result can be null when the build holds no such mesh, so the tests assert on it before
    // they use it.
    Mesh* FindMesh(const std::string& name) { return FindAsset<Mesh>(name); }
};

Vector3f Position(const Mesh& mesh, uint32_t v)
{
    uint32_t stride = 0;
    return LoadAt<Vector3f>(mesh.GetVertexData().GetChannelData(kShaderChannelVertex, &stride) + v * stride);
}

// Two entries share one source file, so any difference between the meshes comes from the
// compression setting.
TEST_F(ContentMeshTest, AnObjFileBecomesALeftHandedMeshPlainOrCompressed)
{
    WriteSource("meshes/tri.obj", kTriangle);
    Level(R"({"class": "Mesh", "name": "Plain", "file": "meshes/tri.obj"},
             {"class": "Mesh", "name": "Packed", "file": "meshes/tri.obj", "compression": 2})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Mesh* plain = FindMesh("Plain");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(0, plain->GetMeshCompression());
    ASSERT_EQ(3u, plain->GetVertexCount());
    // z is negated and the face order reversed: the front stays the side the normal points to.
    Mesh::TriangleList triangles;
    plain->GetTriangles(triangles);
    ASSERT_EQ(3u, triangles.size());
    // The corners are taken through the index list, not in vertex order, because the winding is
    // what is being tested.
    const Vector3f a = Position(*plain, uint32_t(triangles[0]));
    const Vector3f b = Position(*plain, uint32_t(triangles[1]));
    const Vector3f c = Position(*plain, uint32_t(triangles[2]));
    EXPECT_EQ(-2.0f, a.z);
    // Worked through: the file's order (0, 0), (1, 0), (0, 1) turns towards +z. Reversed, it runs
    // (0, 0), (0, 1), (1, 0), with edges (0, 1, 0) and (1, 0, 0) and the cross product (0, 0, -1).
    const Vector3f facing = Cross(b - a, c - a);
    uint32_t stride = 0;
    // Reads the first vertex's normal, which is enough because the three corners share the file's
    // single "vn".
    const Vector3f normal =
        LoadAt<Vector3f>(plain->GetVertexData().GetChannelData(kShaderChannelNormal, &stride));
    EXPECT_EQ(Vector3f(0, 0, -1), normal);
    // Clockwise fronts in a left-handed space: the winding's cross product (the normal RecalculateNormals
    // would give) points the way the file's normal does.
    EXPECT_GT(Dot(facing, normal), 0.0f);
    EXPECT_TRUE(plain->GetVertexData().HasChannel(kShaderChannelTexCoord0));
    // The corners span 0 to 1 in x and y and all lie at z = -2, so bounds still computed from the
    // file's own z would show +2 here.
    EXPECT_EQ(Vector3f(0.5f, 0.5f, -2.0f), plain->GetBounds().GetCenter());

    Mesh* packed = FindMesh("Packed");
    ASSERT_NE(nullptr, packed);
    EXPECT_EQ(2, packed->GetMeshCompression());
    ASSERT_EQ(3u, packed->GetVertexCount());
    // Positions may lose a little to the compression and get a tolerance; the indices further down
    // must match exactly. Comparing vertex by vertex works because both meshes are expected to
    // keep the same order.
    for (uint32_t v = 0; v < 3; v++)
    {
        const Vector3f p = Position(*plain, v), q = Position(*packed, v);
        EXPECT_NEAR(p.x, q.x, 1e-5);
        EXPECT_NEAR(p.y, q.y, 1e-5);
        EXPECT_NEAR(p.z, q.z, 1e-5);
    }
    EXPECT_EQ(plain->GetIndexBuffer(), packed->GetIndexBuffer());
}

// No "Mesh" entry exists here. The path in the asset list alone brings the mesh in, and it is
// named after the file without its extension.
TEST_F(ContentMeshTest, ABareObjReferenceNamesAPlainMesh)
{
    WriteSource("meshes/tri.obj", kTriangle);
    Level(R"({"class": "PreloadData", "name": "Refs", "m_Assets": ["meshes/tri.obj"]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    Mesh* mesh = FindMesh("tri");
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(3u, mesh->GetVertexCount());
}

TEST_F(ContentMeshTest, BadMeshSourcesStopTheBuild)
{
    WriteSource("meshes/tri.obj", kTriangle);
    WriteSource("meshes/broken.obj", "this is not a mesh\n");
    // Each entry must produce its own message. tri.png is never written, yet the expected error is
    // about the kind of file, not a missing one. Compression 4 is the first value past the highest
    // level, used on a mesh file that is otherwise good.
    struct Case
    {
        const char* entry;
        const char* message;
    } cases[] = {
        {R"({"class": "Mesh", "name": "M", "file": "meshes/none.obj"})", "cannot read the mesh file 'meshes/none.obj'"},
        {R"({"class": "Mesh", "name": "M", "file": "meshes/tri.png"})", "must name an OBJ or glTF file"},
        {R"({"class": "Mesh", "name": "M", "file": "meshes/broken.obj"})", "meshes/broken.obj"},
        {R"({"class": "Mesh", "name": "M", "file": "meshes/tri.obj", "compression": 4})",
         "\"compression\" must be a level from 0 (none) to 3"},
    };
    for (const Case& c : cases)
    {
        Level(c.entry);
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.entry;
        // Exactly one error: a bad mesh must not set off further ones. The assertion also guards
        // the access to errors[0] below.
        ASSERT_EQ(1u, result.errors.size()) << c.entry;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
        // The message has to lead back to the level that asked for the mesh, besides saying what
        // is wrong with it.
        EXPECT_NE(std::string::npos, result.errors[0].find("levels/One.json")) << result.errors[0];
    }
}

// A quad of two bones: Root at the origin and Tip one unit up (its inverse bind matrix moves it back down).
std::string SkinnedQuadText()
{
    GltfWriter gltf;
    // The corners in order: (0, 0), (1, 0), (1, 2), (0, 2), at z = 0.
    const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0};
    // Four joint slots for each vertex, matched by the four weights below. The second vertex uses
    // both bones, 0.25 of joint 0 and 0.75 of joint 1; the unused slots have weight 0.
    const uint16_t joints[16] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<float> weights = {1, 0, 0, 0, 0.25f, 0.75f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    // glTF stores matrices column by column, so the last four numbers of each are its translation:
    // none for Root and (0, -1, 0) for Tip.
    const float inverseBind[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                   1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    const int position = gltf.Accessor(positions, "VEC3", 4);
    // 5123 and 5126 are glTF's component types for unsigned 16-bit integers and 32-bit floats;
    // they must agree with the C++ arrays passed in. The last argument counts elements, not bytes
    // or numbers: 4 vertices, 6 indices, 2 matrices.
    const int joint = gltf.RawAccessor(joints, sizeof(joints), 5123, "VEC4", 4);
    const int weight = gltf.Accessor(weights, "VEC4", 4);
    const int index = gltf.RawAccessor(indices, sizeof(indices), 5123, "SCALAR", 6);
    const int binds = gltf.RawAccessor(inverseBind, sizeof(inverseBind), 5126, "MAT4", 2);
    // Tip is made before Root because a parent lists its children by index.
    const int tip = gltf.Node("Tip", {}, {0, 1, 0});
    const int root = gltf.Node("Root", {tip});
    const int body = gltf.Node("Body");
    // The order {root, tip} gives the joint numbers their meaning: 0 is Root and 1 is Tip. The
    // inverse bind matrices must follow the same order.
    gltf.SkinnedMesh(body, position, joint, weight, index, binds, {root, tip});
    gltf.Scene({body, root});
    return gltf.Text();
}

TEST_F(ContentMeshTest, ASkinnedGltfMeshCarriesItsWeightsAndBindPoses)
{
    WriteSource("meshes/quad.gltf", SkinnedQuadText());
    Level(R"({"class": "Mesh", "name": "Quad", "file": "meshes/quad.gltf"})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    Mesh* mesh = FindMesh("Quad");
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(4u, mesh->GetVertexCount());
    ASSERT_EQ(2u, mesh->GetBindPoses().size());
    ASSERT_EQ(4u, mesh->GetSkin().size());
    // The tip's bind pose takes a point one unit up to its own origin.
    int tip = -1;
    // The bones are recognised by what their matrices do, so the test does not depend on their
    // order in the mesh. Root's matrix leaves (0, 1, 0) where it is; Tip's moves it to the origin.
    for (int b = 0; b < 2; b++)
        if (mesh->GetBindPoses()[size_t(b)].MultiplyPoint3(Vector3f(0, 1, 0)) == Vector3f(0, 0, 0))
            tip = b;
    ASSERT_NE(-1, tip);
    const int root = 1 - tip;
    // Vertices by position (the importer may reorder them); heaviest influence first, weights summing to 1.
    for (uint32_t v = 0; v < 4; v++)
    {
        const Vector3f p = Position(*mesh, v);
        // The skin is read with the same index as the position, so the two lists must stay in step
        // even when vertices are moved around.
        const BoneInfluence& influence = mesh->GetSkin()[v];
        if (p.y == 2.0f)
        {
            EXPECT_EQ(tip, influence.boneIndex[0]);
            EXPECT_EQ(1.0f, influence.weight[0]);
        }
        else if (p.x == 1.0f)
        {
            // The source lists Root's 0.25 first; the mesh must have the 0.75 of Tip in front.
            EXPECT_EQ(tip, influence.boneIndex[0]);
            EXPECT_FLOAT_EQ(0.75f, influence.weight[0]);
            EXPECT_EQ(root, influence.boneIndex[1]);
            EXPECT_FLOAT_EQ(0.25f, influence.weight[1]);
        }
        else
        {
            EXPECT_EQ(root, influence.boneIndex[0]);
            EXPECT_EQ(1.0f, influence.weight[0]);
        }
    }
}

TEST_F(ContentMeshTest, TheLitCubesCrateIsBuiltFromItsObjFile)
{
    // Both members must be set before Build, which takes the content folder and the project from
    // the fixture.
    m_Content = VANTLE_CONTENT_DIR;
    m_Project = "tests/LitCube.project.json";
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);
    Mesh* crate = FindMesh("Crate");
    ASSERT_NE(nullptr, crate);
    // Six faces of four corners each, two triangles a face.
    EXPECT_EQ(24u, crate->GetVertexCount());
    // The 24 vertices are more than a cube's 8 corners because a corner has a different normal on
    // each of its three faces. The indices are 6 * 2 * 3 = 36.
    Mesh::TriangleList triangles;
    crate->GetTriangles(triangles);
    EXPECT_EQ(36u, triangles.size());
    // Centre and extent together put the crate between 0 and 1 in y: it stands on its origin and
    // is not centred on it.
    EXPECT_EQ(Vector3f(0, 0.5f, 0), crate->GetBounds().GetCenter());
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0.5f), crate->GetBounds().GetExtent());
    // Every face's winding agrees with its normal.
    uint32_t stride = 0;
    const uint8_t* normals = crate->GetVertexData().GetChannelData(kShaderChannelNormal, &stride);
    ASSERT_NE(nullptr, normals);
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f a = Position(*crate, uint32_t(triangles[t]));
        const Vector3f facing = Cross(Position(*crate, uint32_t(triangles[t + 1])) - a,
                                      Position(*crate, uint32_t(triangles[t + 2])) - a);
        // The first corner's normal stands for the whole triangle. A product of zero fails too, so
        // a triangle without area would be caught.
        EXPECT_GT(Dot(facing, LoadAt<Vector3f>(normals + size_t(triangles[t]) * stride)), 0.0f) << t;
    }
}
} // namespace
