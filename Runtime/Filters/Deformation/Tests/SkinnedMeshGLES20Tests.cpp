#include "Platform/GLES/GlesApi.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Shaders/VBO.h"

void MoveTransformTo(Component& transform, float x, float y, float z);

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

class SkinnedOnGles20 : public GlesDeviceFixture
{
};
} // namespace

// A screen-covering quad of two bones at rest (identity bind poses, bones and root at the origin): its
// skin is its bind pose, drawn from the renderer's own buffer on the ES 2.0 device.
TEST_F(SkinnedOnGles20, ABindPoseSkinDrawsTheMeshAsItIs)
{
    Mesh* mesh = Object::Produce<Mesh>();
    mesh->Reset();
    mesh->FinishLoading(kInstantiateOrCreateFromCode);
    const Vector3f positions[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const ColorRGBAf colors[4] = {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
    mesh->SetVertices(positions, 4);
    mesh->SetColors(colors, 4);
    const int32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetTrianglesInt(triangles, 6, 0, false);
    BoneInfluence skin[4];
    for (int v = 0; v < 4; v++)
    {
        skin[v].weight[0] = 1;
        skin[v].boneIndex[0] = v % 2;
    }
    mesh->SetBoneWeights(skin, 4);
    const Matrix4x4f poses[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
    mesh->SetBindPoses(poses, 2);

    GameObject* root = CreateGameObjectWithComponents("Root", "Transform", nullptr);
    std::vector<PPtr<Transform>> bones;
    std::vector<GameObject*> boneObjects;
    for (int b = 0; b < 2; b++)
    {
        boneObjects.push_back(CreateGameObjectWithComponents("Bone", "Transform", nullptr));
        bones.push_back(PPtr<Transform>(
            boneObjects.back()->QueryComponentExactClass(ClassID(Transform))->GetInstanceID()));
    }
    std::string error;
    SkinnedMeshRenderer* renderer =
        static_cast<SkinnedMeshRenderer*>(AddComponent(*root, ClassID(SkinnedMeshRenderer), nullptr, &error));
    ASSERT_NE(nullptr, renderer) << error;
    renderer->SetBones(bones);
    renderer->SetQuality(1);
    renderer->SetMesh(mesh);
    ASSERT_TRUE(renderer->SkinNow((1u << kShaderChannelVertex) | (1u << kShaderChannelColor)));
    ASSERT_NE(nullptr, renderer->GetSkinBuffer());

    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    ClearTo(0, 0, 0, 1);
    renderer->GetSkinBuffer()->DrawVBO(channels, 0, 6, false, 0, 4, 0);
    for (int y : {1, 8, 14})
        for (int x : {1, 8, 14})
            ExpectPixel(x, y, {0, 255, 0, 255});

    // Bone 1 holds corners 1 and 3: moved left by 2, the quad keeps only the half above its diagonal.
    MoveTransformTo(*boneObjects[1]->QueryComponentExactClass(ClassID(Transform)), -2, 0, 0);
    ASSERT_TRUE(renderer->SkinNow((1u << kShaderChannelVertex) | (1u << kShaderChannelColor)));
    ClearTo(0, 0, 0, 1);
    renderer->GetSkinBuffer()->DrawVBO(channels, 0, 6, false, 0, 4, 0);
    ExpectPixel(14, 8, {0, 0, 0, 255});

    DestroyObjectHighLevel(root);
    for (GameObject* go : boneObjects)
        DestroyObjectHighLevel(go);
    DestroySingleObject(mesh);
}
