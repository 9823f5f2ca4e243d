#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshMemory.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

#include <memory>
#include <string>
#include <vector>

void InstallRecordingDevice();
void RemoveRecordingDevice();

namespace
{
class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InitializeClassesWithoutEngine(
            []
            {
                RegisterCameraClasses();
                RegisterShaderClasses();
                RegisterMeshClasses();
                RegisterRendererClasses();
                RegisterClass_SkinnedMeshRenderer();
            });
        InstallSkinningFunctions();
    }
};
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new Environment), true);

std::vector<std::string>* s_Errors = nullptr;
void RecordErrors(const char* message, std::string&, std::string&, int, std::string&, int&, unsigned mode,
                  int)
{
    if (s_Errors && (mode & kLogModeError))
        s_Errors->push_back(message);
}

// A device, a scene and a render manager for one test; a mesh of two bones (bone 0 below y = 1, bone 1
// above).
class SkinnedWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallRecordingDevice();
        manager = Object::Produce<RenderManager>();
        manager->Reset();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        scene = Object::Produce<Scene>();
        scene->Reset();
        SetManagerInContext(ManagerContext::kScene, scene);
        SetLogPreprocessCallback(RecordErrors);
        s_Errors = &errors;
    }
    void TearDown() override
    {
        s_Errors = nullptr;
        SetLogPreprocessCallback(nullptr);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectHighLevel(*it);
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
        DestroySingleObject(scene);
        SetManagerInContext(ManagerContext::kScene, nullptr);
        DestroySingleObject(manager);
        SetManagerInContext(ManagerContext::kRenderManager, nullptr);
        RemoveRecordingDevice();
    }
    GameObject& MakeObject(const char* name, const Vector3f& position)
    {
        GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
        go->QueryComponent<Transform>()->SetPosition(position);
        objects.push_back(go);
        return *go;
    }
    Mesh* TwoBoneMesh(int highestBone = 1, int bindPoses = 2)
    {
        Mesh* mesh = Object::Produce<Mesh>();
        mesh->Reset();
        mesh->FinishLoading(kInstantiateOrCreateFromCode);
        meshes.push_back(mesh);
        const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->SetVertices(positions, 4);
        mesh->SetNormals(normals, 4);
        mesh->SetUv(0, uv, 4);
        const int32_t triangles[6] = {0, 2, 1, 0, 3, 2};
        mesh->SetTrianglesInt(triangles, 6, 0, false);
        BoneInfluence skin[4];
        for (int v = 0; v < 4; v++)
        {
            skin[v].weight[0] = 1;
            skin[v].boneIndex[0] = v < 2 ? 0 : highestBone;
        }
        mesh->SetBoneWeights(skin, 4);
        std::vector<Matrix4x4f> poses(size_t(bindPoses), Matrix4x4f::identity);
        if (bindPoses > 1)
            poses[1].SetTranslate(Vector3f(0, -2, 0)); // bone 1 sits at y = 2
        mesh->SetBindPoses(poses.data(), poses.size());
        return mesh;
    }
    // A renderer on the mesh with bones at (0, 0, 0) and (0, 2, 0) below a root at (10, 0, 0).
    SkinnedMeshRenderer& MakeRenderer(Mesh* mesh, int bones = 2)
    {
        GameObject& root = MakeObject("Root", Vector3f(10, 0, 0));
        std::string error;
        SkinnedMeshRenderer* renderer = static_cast<SkinnedMeshRenderer*>(
            AddComponent(root, ClassID(SkinnedMeshRenderer), nullptr, &error));
        EXPECT_NE(nullptr, renderer) << error;
        std::vector<PPtr<Transform>> list;
        for (int b = 0; b < bones; b++)
        {
            GameObject& bone = MakeObject("Bone", Vector3f(10, 2.0f * float(b), 0));
            list.push_back(PPtr<Transform>(bone.QueryComponent<Transform>()));
        }
        renderer->SetBones(list);
        renderer->SetQuality(1);
        renderer->SetMesh(mesh);
        return *renderer;
    }
    Transform& BoneOf(SkinnedMeshRenderer& renderer, int b) { return *renderer.GetBones()[size_t(b)]; }

    RenderManager* manager = nullptr;
    Scene* scene = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Mesh*> meshes;
    std::vector<std::string> errors;
};

Vector3f SkinnedPosition(SkinnedMeshRenderer& renderer, int vertex)
{
    VertexBufferData mapped;
    EXPECT_TRUE(renderer.GetSkinBuffer()->MapVertexStream(mapped));
    const uint8_t* start = static_cast<const uint8_t*>(mapped.channels[kShaderChannelVertex]);
    const Vector3f p = LoadAt<Vector3f>(start + size_t(vertex) * 32);
    renderer.GetSkinBuffer()->UnmapVertexStream();
    return p;
}
} // namespace

TEST_F(SkinnedWorld, StoredFieldsFollowTheRendererFields)
{
    Mesh* mesh = TwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    renderer.SetUpdateWhenOffscreen(true);
    const dynamic_array<UInt8> bytes = StreamBytesOf(renderer);
    // The tail: quality 1, update-when-offscreen 1 (aligned), mesh, two bones, no root, the box, dirty.
    ExpectedBytes tail;
    tail.I32(1).U8(1).Align().Ref(mesh->GetInstanceID()).I32(2);
    for (int b = 0; b < 2; b++)
        tail.Ref(renderer.GetBones()[size_t(b)].GetInstanceID());
    tail.Ref(0);
    for (int i = 0; i < 6; i++)
        tail.F32(0);
    tail.U8(1);
    ASSERT_GE(bytes.size(), tail.Bytes().size());
    const std::vector<uint8_t> end(bytes.end() - long(tail.Bytes().size()), bytes.end());
    EXPECT_EQ(tail.Bytes(), end);

    // Old files: "m_LodMesh" is the mesh; "m_Animation" names a field the layout does not have.
    EXPECT_EQ(GetFormerFieldNames("SkinnedMeshRenderer", "m_Mesh"), std::set<std::string>{"m_LodMesh"});
    EXPECT_EQ(GetFormerFieldNames("SkinnedMeshRenderer", "m_DisableAnimationWhenOffscreen"),
              std::set<std::string>{"m_Animation"});
    EXPECT_TRUE(GetFormerFieldNames("SkinnedMeshRenderer", "m_Bones").empty());
}

TEST_F(SkinnedWorld, BindPoseAndBoneCountsMustAgree)
{
    struct Case
    {
        int bones, highest, poses;
        bool skinned;
    } cases[] = {
        {2, 1, 2, true},   // every influence names a bone
        {2, 2, 2, false},  // highest index 2 with 2 bones
        {1, 1, 2, false},  // fewer bones than bind poses
        {0, 0, 0, false},  // no bones
        {2, -1, 2, false}, // a negative index names no bone
    };
    for (const Case& c : cases)
    {
        errors.clear();
        Mesh* mesh = TwoBoneMesh(c.highest, c.poses);
        SkinnedMeshRenderer& renderer = MakeRenderer(mesh, c.bones);
        EXPECT_EQ(c.skinned, renderer.SkinNow(1u | 2u | 8u)) << c.bones << " " << c.highest;
        const size_t messages =
            size_t(std::count(errors.begin(), errors.end(),
                              "Number of bind poses doesn't match number of bones in skinned mesh."));
        EXPECT_EQ(c.skinned ? 0u : 1u, messages) << c.bones << " " << c.highest;
    }
}

TEST_F(SkinnedWorld, SkinningMovesVerticesWithTheirBonesRelativeToTheRoot)
{
    Mesh* mesh = TwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    ASSERT_TRUE(renderer.SkinNow(1u | 2u | 8u));
    // At rest the skin is the mesh, in the root's space.
    EXPECT_EQ(Vector3f(1, 2, 0), SkinnedPosition(renderer, 2));
    // Bone 1 moves up by 3: the vertices it holds follow, the others stay.
    BoneOf(renderer, 1).SetPosition(Vector3f(10, 5, 0));
    ASSERT_TRUE(renderer.SkinNow(1u | 2u | 8u));
    EXPECT_EQ(Vector3f(1, 5, 0), SkinnedPosition(renderer, 2));
    EXPECT_EQ(Vector3f(1, 0, 0), SkinnedPosition(renderer, 1));
    // The uv set is the copied block.
    VertexBufferData mapped;
    ASSERT_TRUE(renderer.GetSkinBuffer()->MapVertexStream(mapped));
    EXPECT_EQ(
        Vector2f(1, 1),
        LoadAt<Vector2f>(static_cast<const uint8_t*>(mapped.channels[kShaderChannelVertex]) + 2 * 32 + 24));
    renderer.GetSkinBuffer()->UnmapVertexStream();
}

TEST_F(SkinnedWorld, TheBatchSkinsTheVisibleRenderersFromStackOrHeapJobsAlike)
{
    for (int count : {31, 32})
    {
        std::vector<SkinnedMeshRenderer*> renderers;
        for (int i = 0; i < count; i++)
        {
            SkinnedMeshRenderer& r = MakeRenderer(TwoBoneMesh());
            r.RendererBecameVisible();
            renderers.push_back(&r);
            BoneOf(r, 1).SetPosition(Vector3f(10, 2.0f + float(i), 0));
        }
        // One renderer made invisible again leaves the list.
        renderers[3]->RendererBecameInvisible();
        EXPECT_FALSE(renderers[3]->IsInSkinList());
        ASSERT_EQ(size_t(count - 1), SkinnedMeshRenderer::GetSkinListSize());
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true);
        EXPECT_EQ(size_t(count - 1), SkinnedMeshRenderer::GetLastSkinned().size());
        for (int i = 0; i < count; i++)
        {
            if (i == 3)
                continue;
            EXPECT_EQ(Vector3f(1, 2.0f + float(i), 0), SkinnedPosition(*renderers[size_t(i)], 2))
                << count << " " << i;
        }
        for (SkinnedMeshRenderer* r : renderers)
            r->RendererBecameInvisible();
        EXPECT_EQ(0u, SkinnedMeshRenderer::GetSkinListSize());
    }
}

TEST_F(SkinnedWorld, BoundsComeFromTheBonesOrTheStoredBox)
{
    Mesh* mesh = TwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    renderer.UpdateTransformInfo();
    // The mesh spans (0..1, 0..2) in the root's space; the root is at x = 10.
    EXPECT_FALSE(renderer.IsAABBDirty());
    EXPECT_EQ(Vector3f(0.5f, 1, 0), renderer.GetStoredAABB().GetCenter());
    AABB world;
    renderer.GetWorldAABB(world);
    EXPECT_EQ(Vector3f(10.5f, 1, 0), world.GetCenter());
    // Without updates when off screen, a moved bone keeps the stored box.
    BoneOf(renderer, 1).SetPosition(Vector3f(10, 6, 0));
    renderer.SetTransformDirty();
    renderer.UpdateTransformInfo();
    renderer.GetWorldAABB(world);
    EXPECT_EQ(Vector3f(10.5f, 1, 0), world.GetCenter());
    // With them, the box follows the bones: up to y = 6.
    renderer.SetUpdateWhenOffscreen(true);
    renderer.SetTransformDirty();
    renderer.UpdateTransformInfo();
    renderer.GetWorldAABB(world);
    EXPECT_EQ(Vector3f(10.5f, 3, 0), world.GetCenter());
    EXPECT_EQ(Vector3f(0.5f, 3, 0), world.GetExtent());
}

namespace
{
// A cloth standing in for the physics code's: it records what the skin hands it.
class FakeCloth : public SkinnedMeshCloth
{
public:
    void SetVerticesFromSkin(const void* v, const void* n, const void* t, int s) override
    {
        vertices = v;
        normals = n;
        tangents = t;
        stride = s;
        calls++;
    }
    int GetInvisibleCount() const override { return invisible; }
    void ChangeVisibleCount(bool becameInvisible) override { invisible += becameInvisible ? 1 : -1; }
    const void* vertices = nullptr;
    const void* normals = nullptr;
    const void* tangents = nullptr;
    int stride = 0, calls = 0, invisible = 0;
};
} // namespace

TEST_F(SkinnedWorld, TheClothPassSkinsIntoMemoryForTheClothAndCopiesIntoTheBuffer)
{
    Mesh* mesh = TwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh);
    FakeCloth cloth;
    renderer.SetAttachedCloth(&cloth);
    renderer.RendererBecameVisible();
    ASSERT_TRUE(renderer.SkinNow(1u | 2u | 8u)); // the buffer exists
    // The regular pass leaves a renderer with a cloth to the cloth pass (the player always runs the game).
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true);
    EXPECT_TRUE(SkinnedMeshRenderer::GetLastSkinned().empty());
    BoneOf(renderer, 1).SetPosition(Vector3f(10, 5, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false);
    ASSERT_EQ(1u, SkinnedMeshRenderer::GetLastSkinned().size());
    EXPECT_EQ(1, cloth.calls);
    EXPECT_EQ(32, cloth.stride);
    EXPECT_NE(nullptr, cloth.normals);
    EXPECT_EQ(nullptr, cloth.tangents);
    // World orientation relative to the root's position: vertex 2 at (1, 5, 0).
    EXPECT_EQ(Vector3f(1, 5, 0), LoadAt<Vector3f>(static_cast<const uint8_t*>(cloth.vertices) + 2 * 32));
    SkinnedMeshRenderer::CopyCPUSkinsToVertexBuffers();
    EXPECT_EQ(Vector3f(1, 5, 0), SkinnedPosition(renderer, 2));
    // Visibility reaches the cloth's count.
    renderer.RendererBecameInvisible();
    EXPECT_EQ(1, cloth.invisible);
    renderer.RendererBecameVisible();
    EXPECT_EQ(0, cloth.invisible);
    renderer.SetAttachedCloth(nullptr);
}

// Through a camera's render loop: the block's colour is the pass colour of its own renderer's draw, and it
// stays in the material for the other renderer drawn after it on the same material.
TEST_F(SkinnedWorld, APropertyBlockReachesItsOwnDrawThroughTheRenderLoop)
{
    InitializeHueframe();
    RenderSettings* settings = Object::Produce<RenderSettings>();
    settings->Reset();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    QualitySettings* quality = Object::Produce<QualitySettings>();
    quality->Reset();
    SetManagerInContext(ManagerContext::kQualitySettings, quality);
    manager->SetWindowRect(Rectf(0, 0, 480, 320));
    GameObject& eye = MakeObject("Camera", Vector3f(10, 1, -10));
    Camera* camera = Object::Produce<Camera>();
    camera->Reset();
    eye.AddComponentInternal(camera);
    camera->FinishLoading(0);
    SetSubShaderPropertyNamesFunction(&CollectSubShaderPropertyNames);
    Material* material = Material::CreateWithShaderText(
        "Shader \"Tinted\" { Properties { _Tint (\"T\", Color) = (1, 0, 0, 1) }"
        " SubShader { Pass { Color [_Tint] } } }",
        13);
    const int tint = GetShaderPropertyID("_Tint");
    // Both quads of the one mesh, and one triangle of the other: the draws tell them apart.
    Mesh* oneTriangle = TwoBoneMesh();
    const int32_t triangle[3] = {0, 2, 1};
    oneTriangle->SetTrianglesInt(triangle, 3, 0, false);
    SkinnedMeshRenderer& blocked = MakeRenderer(TwoBoneMesh());
    SkinnedMeshRenderer& plain = MakeRenderer(oneTriangle);
    for (SkinnedMeshRenderer* r : {&blocked, &plain})
    {
        r->SetMaterialCount(1);
        r->SetMaterial(0, PPtr<Material>(material));
    }
    RendererPropertyBlock block;
    const float green[4] = {0, 1, 0, 1};
    block.AddVector(tint, green);
    blocked.SetPropertyBlock(&block);
    auto node = [](BaseRenderer& r)
    {
        r.UpdateTransformInfo();
        VisibleNode n;
        n.transformInfo = r.GetTransformInfo();
        n.renderer = &r;
        n.lodFade = 0.999f;
        return n;
    };
    RecordingGfxDevice& device = static_cast<RecordingGfxDevice&>(GetGfxDevice());
    device.ClearCalls();
    camera->GetRenderLoop().Run(1, VisibleNodes{node(blocked), node(plain)});
    // Index count of each mesh draw with the colour given last before it.
    std::vector<std::pair<int, std::string>> draws;
    std::string colour;
    for (const std::string& call : device.GetCalls())
    {
        if (call.rfind("SetColor ", 0) == 0)
            colour = call.substr(9);
        else if (call.rfind("VBO.Draw", 0) == 0)
        {
            std::istringstream words(call);
            std::string name;
            unsigned map = 0, first = 0, indices = 0;
            words >> name >> map >> first >> indices;
            draws.emplace_back(int(indices), colour);
        }
    }
    // The block's values are written into the material and stay there: the plain renderer, drawn after the
    // blocked one on the same material, draws with them too.
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(draws, (std::vector<std::pair<int, std::string>>{{3, "0,1,0,1"}, {6, "0,1,0,1"}}));
    EXPECT_EQ(material->GetColor(tint), ColorRGBAf(0, 1, 0, 1));
    EXPECT_TRUE(errors.empty());

    blocked.SetPropertyBlock(nullptr);
    SetSubShaderPropertyNamesFunction(nullptr);
    Shader* shader = material->GetShaderPtr();
    DestroySingleObject(material);
    DestroySingleObject(shader);
    DestroySingleObject(quality);
    SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
    DestroySingleObject(settings);
    SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
}
