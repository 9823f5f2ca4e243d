#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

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
}
