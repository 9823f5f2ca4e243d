#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
bool gMeshRegistered = false;
int gMeshBaseClass = 0;
bool gMeshMade = false;
float gSkinnedX = 0.0f;

// One position moved by one bone through the device's skin batch.
void SkinOneVertexThroughTheDevice()
{
    const float source[5] = {1, 2, 3, 0, 0};
    float target[5] = {};
    const int32_t bone = 0;
    SkinJob job;
    job.bonesPerVertex = 1;
    job.influences = &bone;
    job.boneCount = 1;
    job.sourceVertices = source;
    job.targetVertices = target;
    job.sourceStride = job.targetStride = 20;
    job.copyOffset = 12;
    job.copySize = 8;
    job.vertexCount = 1;
    job.AllocateBoneMatrices(1);
    job.boneMatrices[0].SetTranslate(Vector3f(10, 0, 0));
    SkinMeshInfo info;
    info.meshData = &job;
    GfxDevice& device = GetGfxDevice();
    device.BeginSkinning(1);
    device.SkinMesh(info, nullptr);
    device.EndSkinning();
    gSkinnedX = job.boneMatrices == nullptr ? target[0] : -1.0f;
}

void LookAtTheRunningPlayer()
{
    gMeshRegistered = Object::IsClassRegistered(ClassID(Mesh));
    if (const ClassInfo* info = Object::GetClassInfo(ClassID(Mesh)))
        gMeshBaseClass = info->base ? info->base->classID : 0;
    if (Object* made = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, kCreateObjectDefault))
    {
        gMeshMade = dynamic_cast<Mesh*>(made) != nullptr;
        DestroySingleObject(made);
    }
    SkinOneVertexThroughTheDevice();
}
} // namespace

TEST(MeshPlayerStart, TheRunningPlayerMakesMeshes)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    EXPECT_TRUE(gMeshRegistered);
    EXPECT_EQ(ClassID(NamedObject), gMeshBaseClass);
    EXPECT_TRUE(gMeshMade);
    // The player installs the mesh code's skinning into the device; the device frees the bone matrices.
    EXPECT_EQ(11.0f, gSkinnedX);
}
