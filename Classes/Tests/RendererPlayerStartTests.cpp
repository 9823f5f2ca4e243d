/*
 * Runs the player inside the test process and inspects it from a callback while it is running. The
 * callback stores what it finds in gSeen, and the test body reads gSeen only after the run has
 * returned zero. Along the way the callback builds a small mesh and a game object, follows the
 * renderer through one update, and destroys both again.
 */
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Utilities/TriangleStrip.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
struct Seen
{
    // Each default is a failing value, so a callback that never ran, or that stopped short of a
    // step, fails the matching expectation.
    bool classes = false;
    bool pendingAfterAdd = false;
    bool inSceneAfterUpdate = false;
    bool meshHandedOver = false;
    bool identityRoot = false;
    bool screenIsTheShells = false;
    int screenWidth = 0;
    bool stripper = false;
};
Seen gSeen;

void LookAtTheRunningPlayer()
{
    gSeen.classes =
        Object::IsClassRegistered(ClassID(MeshRenderer)) && Object::IsClassRegistered(ClassID(MeshFilter)) &&
        Object::IsClassRegistered(ClassID(Renderer)) && Object::IsClassRegistered(ClassID(LightmapSettings));
    gSeen.identityRoot = Renderer::GetIdentityTransform() != nullptr;
    gSeen.screenIsTheShells = ScreenManager::GetInstance() == &GetScreenManagerIPhone();
    // An unset hook gives 0, which fails the width check instead of calling through a null
    // pointer.
    gSeen.screenWidth = GetPlayerHooks().screen.getWidth ? GetPlayerHooks().screen.getWidth() : 0;
    gSeen.stripper = GetTriangleStripper() != nullptr;

    Mesh* mesh = Object::Produce<Mesh>();
    mesh->Reset();
    mesh->FinishLoading(kInstantiateOrCreateFromCode);
    // One triangle: the indices 0, 1, 2 refer to these three positions, which are set first.
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    const int32_t triangle[3] = {0, 1, 2};
    mesh->SetTrianglesInt(triangle, 3, 0, false);
    GameObject* go =
        CreateGameObjectWithComponents("Probe", "Transform", "MeshFilter", "MeshRenderer", nullptr);
    if (go)
    {
        MeshRenderer* renderer =
            static_cast<MeshRenderer*>(go->QueryComponentExactClass(ClassID(MeshRenderer)));
        MeshFilter* filter = static_cast<MeshFilter*>(go->QueryComponentExactClass(ClassID(MeshFilter)));
        if (renderer && filter)
        {
            // Read before the update hook below runs; IsInScene is read after it, so the two flags
            // show both sides of that update.
            gSeen.pendingAfterAdd = renderer->IsPendingUpdate();
            filter->SetSharedMesh(mesh);
            gSeen.meshHandedOver = renderer->GetCachedMesh() == mesh;
            CallHook(GetPlayerHooks().renderers.updateAllRenderers);
            gSeen.inSceneAfterUpdate = renderer->IsInScene();
        }
        // The object goes before the mesh, because its filter still refers to the mesh.
        DestroyObjectHighLevel(go);
    }
    DestroySingleObject(mesh);
}
} // namespace

TEST(RendererPlayerStart, TheRunningPlayerHasRenderersScreenAndStripper)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 2;
    facts.screenScale = 1.0f;
    // A nonzero result ends the test here, before gSeen is judged.
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    EXPECT_TRUE(gSeen.classes);
    EXPECT_TRUE(gSeen.identityRoot);
    EXPECT_TRUE(gSeen.screenIsTheShells);
    EXPECT_GT(gSeen.screenWidth, 0);
    EXPECT_TRUE(gSeen.stripper);
    EXPECT_TRUE(gSeen.pendingAfterAdd);
    EXPECT_TRUE(gSeen.meshHandedOver);
    EXPECT_TRUE(gSeen.inSceneAfterUpdate);
}
