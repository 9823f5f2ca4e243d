/*
 * Checks how renderers and mesh filters behave without drawing anything: registration with the
 * scene, transforms and bounds, materials, mesh hand-over and stored bytes. Each test builds its
 * own RendererWorld, whose destructor removes what the world made; anything a test produces
 * directly it must destroy itself or add to the world's lists. Registration takes two stages: a
 * change marks a renderer pending, and Renderer::UpdateAllRenderers() then puts it in the scene or
 * leaves it out. Bounds are worked out on demand by GetWorldAABB().
 */
#include "Runtime/Filters/GameObjectBounds.h"
#include "Runtime/Filters/Tests/RendererTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include <gtest/gtest.h>

namespace
{
// The two registration flags of a renderer. Both are false when it is neither waiting nor
// registered; no step here expects both to be true.
struct State
{
    bool pending;
    bool inScene;
};

// The step name goes into the failure message, because one loop checks many steps through these
// same two lines.
void ExpectState(const Renderer& r, State expected, const char* step)
{
    EXPECT_EQ(r.IsPendingUpdate(), expected.pending) << step;
    EXPECT_EQ(r.IsInScene(), expected.inScene) << step;
}
} // namespace

// Drives one renderer through a chain of changes. The steps share state, so each starts where the
// one before ended and their order matters.
TEST(RendererRegistration, StatesFollowEnableActivationAndLayer)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh);
    MeshRenderer& r = world.MakeMeshRenderer("Box", mesh, Vector3f(3, 0, 0));
    GameObject& go = r.GetGameObject();

    struct Step
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*action)(MeshRenderer&);
        State after;
        State afterUpdate;
    };
    const Step steps[] = {
        {"added to an active object", [](MeshRenderer&) {}, {true, false}, {false, true}},
        {"disabled", [](MeshRenderer& m) { m.SetEnabled(false); }, {false, false}, {false, false}},
        {"enabled", [](MeshRenderer& m) { m.SetEnabled(true); }, {true, false}, {false, true}},
        {"not drawable", [](MeshRenderer& m) { m.SetDrawable(false); }, {false, false}, {false, false}},
        {"drawable", [](MeshRenderer& m) { m.SetDrawable(true); }, {true, false}, {false, true}},
        {"deactivated",
         [](MeshRenderer& m) { m.GetGameObject().Deactivate(kNormalDeactivate); },
         {false, false},
         {false, false}},
        {"disabled while inactive",
         [](MeshRenderer& m) { m.SetEnabled(false); },
         {false, false},
         {false, false}},
        // Activation makes it pending whether or not it is enabled; the update then leaves it out.
        {"activated while disabled",
         [](MeshRenderer& m) { m.GetGameObject().Activate(); },
         {true, false},
         {false, false}},
        {"enabled while active", [](MeshRenderer& m) { m.SetEnabled(true); }, {true, false}, {false, true}},
    };
    for (const Step& step : steps)
    {
        step.action(r);
        // Checked before the update as well: disabling, hiding or deactivating takes the renderer
        // out at once, while the opposite change just makes it pending.
        ExpectState(r, step.after, step.name);
        Renderer::UpdateAllRenderers();
        ExpectState(r, step.afterUpdate, step.name);
    }

    // The record carries the bounds and the layer, and follows a layer change at once.
    ASSERT_TRUE(r.IsInScene());
    const AABB& bounds = world.scene->GetRendererAABB(r.GetSceneHandle());
    // The cube is centred on its own origin, so the box centre is the object's position.
    EXPECT_EQ(bounds.GetCenter(), Vector3f(3, 0, 0));
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0.5f, 0.5f, 0.5f));
    go.SetLayer(7);
    EXPECT_EQ(world.scene->GetRendererNode(r.GetSceneHandle()).layer, 7);
    // The layer went straight into the scene's record, so no update is due.
    EXPECT_FALSE(r.IsPendingUpdate());

    // Moving marks the record dirty without re-registering.
    go.QueryComponent<Transform>()->SetPosition(Vector3f(0, 4, 0));
    EXPECT_TRUE(world.scene->GetRendererNode(r.GetSceneHandle()).dirtyAABB);
    AABB moved;
    r.GetWorldAABB(moved);
    // Asking for the bounds recomputes them from the new position; no UpdateAllRenderers() call is
    // needed.
    EXPECT_EQ(moved.GetCenter(), Vector3f(0, 4, 0));
}

TEST(RendererRegistration, ALoadedInactiveRendererWaitsForActivation)
{
    RendererWorld world;
    GameObject& go = world.MakeObject("Inactive");
    // The object is made inactive before the renderer is added, so the renderer starts out without
    // being queued.
    go.Deactivate(kNormalDeactivate);
    std::string error;
    MeshRenderer* r = static_cast<MeshRenderer*>(AddComponent(go, ClassID(MeshRenderer), nullptr, &error));
    ASSERT_NE(r, nullptr) << error;
    ExpectState(*r, {false, false}, "loaded inactive");
    // An update must not pick up a renderer that was never made pending.
    Renderer::UpdateAllRenderers();
    ExpectState(*r, {false, false}, "after update");
    go.Activate();
    ExpectState(*r, {true, false}, "activated");
    Renderer::UpdateAllRenderers();
    ExpectState(*r, {false, true}, "registered");
    // A renderer with no mesh and no materials registers with the zero box.
    r->SetMaterialCount(0);
    AABB bounds;
    r->GetWorldAABB(bounds);
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0, 0, 0));
}

// Disabling must clear both visibility and registration immediately, with no update in between.
TEST(RendererRegistration, DisablingAVisibleRendererMakesItInvisibleOnce)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh);
    MeshRenderer& r = world.MakeMeshRenderer("Seen", mesh);
    Renderer::UpdateAllRenderers();
    // Nothing culls in this test, so the visibility callback is called by hand.
    r.RendererBecameVisible();
    EXPECT_TRUE(r.IsVisibleInScene());
    r.SetEnabled(false);
    EXPECT_FALSE(r.IsVisibleInScene());
    EXPECT_FALSE(r.IsInScene());
    // The scene's own count is checked too, so a record left behind would show even if the
    // renderer had dropped its handle.
    EXPECT_EQ(world.scene->GetNumRenderers(), 0);
    // The scene refuses additions while it culls; the renderer then stays out, silently.
    r.SetEnabled(true);
    // The renderer is pending at this point, so the update does try to add it and is refused.
    world.scene->SetPreventAddRemoveRenderer(true);
    Renderer::UpdateAllRenderers();
    EXPECT_FALSE(r.IsInScene());
    // The block is lifted before the world's destructor runs its own update and destroys the
    // objects.
    world.scene->SetPreventAddRemoveRenderer(false);
}

// Scale can sit in one of two places. Uniform scale stays in the world matrix, with its inverse in
// invScale; non-uniform scale goes into the local box and leaves the matrix free of scale. The
// world box must come out the same size either way.
TEST(RendererTransform, WorldMatrixAndBoundsUnderEachKindOfScale)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh);
    struct Case
    {
        Vector3f scale;
        // Tested as a mask, so a type with further bits set still passes.
        int typeBits; // bits that must be set
        float invScale;
        // For scale (1, 2, 1) the y extent is already 0.5 * 2 = 1 here, while under uniform scale
        // 2 it stays 0.5.
        Vector3f localExtent;
        Vector3f worldExtent;
        bool matrixHasScale; // the world matrix keeps the scale
    };
    const Case cases[] = {
        {{1, 1, 1}, kNoScaleTransform, 1.0f, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, false},
        {{2, 2, 2}, kUniformScaleTransform, 0.5f, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, true},
        {{1, 2, 1}, kNonUniformScaleTransform, 1.0f, {0.5f, 1, 0.5f}, {0.5f, 1, 0.5f}, false},
        {{-1, 2, 1},
         kNonUniformScaleTransform | kOddNegativeScaleTransform,
         1.0f,
         {0.5f, 1, 0.5f},
         {0.5f, 1, 0.5f},
         false},
    };
    for (const Case& c : cases)
    {
        // A fresh renderer for each case keeps cached transform info from carrying over; it is
        // destroyed at the end of the loop.
        MeshRenderer& r = world.MakeMeshRenderer("Scaled", mesh, Vector3f(1, 2, 3));
        Transform& t = *r.GetGameObject().QueryComponent<Transform>();
        t.SetLocalScale(c.scale);
        AABB bounds;
        // This call also brings the transform info up to date, so it comes before the info is
        // examined.
        r.GetWorldAABB(bounds);
        const TransformInfo& info = r.GetTransformInfo();
        EXPECT_EQ(info.transformType & c.typeBits, c.typeBits) << c.scale.x << c.scale.y;
        EXPECT_FLOAT_EQ(info.invScale, c.invScale);
        // Extents stay positive under the mirrored scale: x = -1 still gives 0.5.
        EXPECT_EQ(info.localAABB.GetExtent(), c.localExtent);
        EXPECT_EQ(bounds.GetCenter(), Vector3f(1, 2, 3));
        EXPECT_EQ(bounds.GetExtent(), c.worldExtent);
        // Element 5 is the second diagonal entry, 1 * 4 + 1, which is the y scale when there is no
        // rotation.
        EXPECT_FLOAT_EQ(info.worldMatrix[5], c.matrixHasScale ? c.scale.y : 1.0f);

        // Bounds alone dirty: the world box still holds the scale (never the scale-free matrix's box).
        r.SetBoundsDirty();
        r.GetWorldAABB(bounds);
        EXPECT_EQ(bounds.GetExtent(), c.worldExtent) << "bounds-only update, scale y " << c.scale.y;
        world.Destroy(r.GetGameObject());
    }
}

// A renderer with subset indices but no batch root must ignore its own transform, since it draws
// with the identity.
TEST(RendererTransform, AStaticallyBatchedRendererWithoutRootDrawsWithTheIdentity)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh);
    // The position is away from the origin, so using the object's transform by mistake would show
    // in both the matrix and the box.
    MeshRenderer& r = world.MakeMeshRenderer("Batched", mesh, Vector3f(5, 5, 5));
    r.SetSubsetIndices({0});
    AABB bounds;
    r.GetWorldAABB(bounds);
    EXPECT_EQ(r.GetTransformInfo().worldMatrix.GetPosition(), Vector3f(0, 0, 0));
    EXPECT_EQ(bounds.GetCenter(), Vector3f(0, 0, 0));
    ASSERT_NE(Renderer::GetIdentityTransform(), nullptr);
    EXPECT_EQ(Renderer::GetIdentityTransform()->GetHideFlags(), int(kHideAndDontSave));
    EXPECT_NE(r.GetStaticBatchIndex(), 0);
    // The batch index is the mesh's instance ID, so renderers sharing a mesh share the index.
    EXPECT_EQ(r.GetStaticBatchIndex(), mesh->GetInstanceID());
}

TEST(RendererMaterials, CountsSubsetsAndLightmapIndices)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    MeshRenderer& r = world.MakeMeshRenderer("Materials", mesh);
    EXPECT_EQ(r.GetMaterialCount(), 1); // a new renderer has one empty slot

    r.SetSubsetIndices({5});
    r.SetMaterialCount(3);
    // Growing the material count extends a list that is in use. The existing 5 is kept and each
    // added entry gets its own position: 1, then 2.
    EXPECT_EQ(r.GetSubsetIndices(), (Renderer::IndexArray{5, 1, 2}));
    EXPECT_EQ(r.GetSubsetIndex(0), 5);
    r.SetSubsetIndices({});
    r.SetMaterialCount(2);
    // An empty list stays empty when the count changes, and a lookup then returns the slot number
    // itself.
    EXPECT_TRUE(r.GetSubsetIndices().empty());
    EXPECT_EQ(r.GetSubsetIndex(1), 1);

    Material* shared = Material::CreateNew();
    shared->SetName("Paint");
    r.SetMaterial(0, PPtr<Material>(shared));
    // The first request copies the shared material and puts the copy in the slot. Asking again
    // must return that copy, not make another.
    Material* own = r.GetInstantiatedMaterial(0, true);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_STREQ(own->GetName(), "Paint (Instance)");
    EXPECT_EQ(r.GetMaterial(0).Get(), own);
    EXPECT_EQ(r.GetInstantiatedMaterial(0, true), own);

    // The capture starts here, so the line counts below cover just the lightmap calls.
    RendererLog log;
    r.SetLightmapIndex(300);
    // A refused index leaves the earlier value in place, here the initial -1.
    EXPECT_EQ(r.GetLightmapIndex(), -1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Lightmap index must be less than 256");
    // -1 is accepted without a message, although it lies outside 0 to 255.
    r.SetLightmapIndex(-1);
    r.SetLightmapIndex(3);
    EXPECT_EQ(r.GetLightmapIndex(), 3);
    EXPECT_EQ(log.lines.size(), 1u);
    // The world does not track materials, so the test destroys both.
    DestroySingleObject(own);
    DestroySingleObject(shared);
}

// Gives the fields distinctive values and compares the written bytes with a list built by hand. A
// field that is moved, resized or padded differently breaks the comparison.
TEST(RendererStoredForm, FieldsAreWrittenInTheirStoredOrder)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    MeshRenderer& r = world.MakeMeshRenderer("Stored", mesh);
    GameObject& anchorObject = world.MakeObject("Anchor");
    r.SetCastShadows(false);
    r.SetLightmapIndex(2);
    r.SetLightmapTilingOffset(Vector4f(0.5f, 0.25f, 0.125f, 2.0f));
    r.SetMaterialCount(2);
    // 77 here and 55 below are bare instance IDs. Slot 0 is left empty, so the array holds one
    // empty and one filled reference.
    r.SetMaterial(1, PPtr<Material>(77));
    r.SetSubsetIndices({3, 4});
    r.SetStaticBatchRoot(PPtr<Transform>(55));
    r.SetUseLightProbes(true);
    const int anchor = anchorObject.QueryComponent<Transform>()->GetInstanceID();
    r.SetLightProbeAnchor(PPtr<Transform>(anchor));

    Bytes f;
    // An object reference takes eight bytes: the instance ID, then a second 32-bit value that is
    // zero throughout this test.
    f.Add(SInt32(r.GetGameObjectInstanceID())).Add(SInt32(0)); // m_GameObject
    // Four single bytes fill one 32-bit word, so no padding follows them.
    f.Add(UInt8(1)).Add(UInt8(0)).Add(UInt8(1)).Add(UInt8(2)); // enabled, cast, receive, lightmap index
    f.Add(0.5f).Add(0.25f).Add(0.125f).Add(2.0f);
    // The count comes first, then two references: the empty slot 0 and ID 77 in slot 1.
    f.Add(SInt32(2)).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(77)).Add(SInt32(0));
    f.Add(SInt32(2)).Add(UInt32(3)).Add(UInt32(4));
    f.Add(SInt32(55)).Add(SInt32(0));
    // The flag is byte 69, so Align() adds three zeros to reach 72; the anchor reference then ends
    // the record at 80 bytes.
    f.Add(UInt8(1)).Align();
    f.Add(SInt32(anchor)).Add(SInt32(0));
    EXPECT_EQ(WriteBytes(r, "MeshRenderer"), f.data);

    // Read back into a fresh renderer, then written again: the same bytes.
    MeshRenderer* copy = Object::Produce<MeshRenderer>();
    {
        dynamic_array<UInt8> bytes;
        // The reader works on the engine's own array type, so the expected bytes are copied into
        // one.
        bytes.assign(f.data.begin(), f.data.end());
        MemoryCacheReader source(bytes);
        StreamReadTransfer read;
        read.SetupRead(source, 0, bytes.size(), 0);
        read.TransferRoot(*copy, "MeshRenderer");
        read.End();
    }
    EXPECT_EQ(copy->GetLightmapIndex(), 2);
    EXPECT_EQ(copy->GetSubsetIndices(), (Renderer::IndexArray{3, 4}));
    // Comparing the second write covers fields that have no check of their own here, such as the
    // batch root and the anchor.
    EXPECT_EQ(WriteBytes(*copy, "MeshRenderer"), f.data);
    // The copy was produced directly and belongs to no object in the world, so it is destroyed by
    // hand.
    DestroySingleObject(copy);
}

TEST(MeshFilterHandOver, TheRendererGetsTheMeshInEitherAddOrder)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh);
    std::string error;

    // Filter with a mesh first, renderer added later.
    GameObject& a = world.MakeObject("FilterFirst");
    MeshFilter* filterA = static_cast<MeshFilter*>(AddComponent(a, ClassID(MeshFilter), nullptr, &error));
    filterA->SetSharedMesh(mesh);
    MeshRenderer* rendererA =
        static_cast<MeshRenderer*>(AddComponent(a, ClassID(MeshRenderer), nullptr, &error));
    // The renderer is added after the mesh was set, so it has to pick the mesh up from the filter
    // already there.
    EXPECT_EQ(rendererA->GetCachedMesh(), mesh);
    EXPECT_EQ(rendererA->GetSharedMesh(), PPtr<Mesh>(mesh));

    // Renderer first, then a filter that already names the mesh.
    GameObject& b = world.MakeObject("RendererFirst");
    MeshRenderer* rendererB =
        static_cast<MeshRenderer*>(AddComponent(b, ClassID(MeshRenderer), nullptr, &error));
    // The filter is produced unattached and given its mesh first, so attaching it is what must
    // pass the mesh to the renderer.
    MeshFilter* filterB = Object::Produce<MeshFilter>();
    filterB->Reset();
    filterB->SetSharedMesh(mesh);
    b.AddComponentInternal(filterB);
    EXPECT_EQ(rendererB->GetCachedMesh(), mesh);

    // Both renderers are users of the mesh; clearing a filter clears its renderer.
    int users = 0;
    // The user list is walked to count it: one entry for each of the two renderers, and none for
    // the filters.
    for (auto it = mesh->GetUsers().begin(); it != mesh->GetUsers().end(); ++it)
        ++users;
    EXPECT_EQ(users, 2);
    filterB->SetSharedMesh(static_cast<Mesh*>(nullptr));
    EXPECT_EQ(rendererB->GetCachedMesh(), nullptr);

    // Through the level-loading hook, as primitive creation does.
    GetLevelLoadingHooks().setSharedMesh(*filterB, mesh);
    EXPECT_EQ(rendererB->GetCachedMesh(), mesh);
    Material* material = Material::CreateNew();
    GetLevelLoadingHooks().setMaterial(*rendererB, 0, material);
    // The material hook is checked on the same renderer; it fills slot 0.
    EXPECT_EQ(rendererB->GetMaterial(0).Get(), material);

    // A filter alone keeps its reference.
    GameObject& c = world.MakeObject("FilterAlone");
    MeshFilter* alone = static_cast<MeshFilter*>(AddComponent(c, ClassID(MeshFilter), nullptr, &error));
    alone->SetSharedMesh(mesh);
    EXPECT_EQ(alone->GetSharedMesh(), PPtr<Mesh>(mesh));

    // The filter's own copy: made once, the shared mesh untouched, handed to the renderer.
    Mesh* instance = filterA->GetInstantiatedMesh();
    ASSERT_NE(instance, nullptr);
    // The renderer must follow the filter to the copy, or it would go on drawing the shared mesh.
    EXPECT_NE(instance, mesh);
    EXPECT_EQ(filterA->GetInstantiatedMesh(), instance);
    EXPECT_EQ(rendererA->GetCachedMesh(), instance);
    EXPECT_EQ(filterA->GetSharedMesh(), PPtr<Mesh>(instance));
    DestroySingleObject(material);
    // Listing the copy lets the world destroy it after the objects that use it.
    world.meshes.push_back(instance);
}

// Destroying a mesh must clear the renderer's pointer to it, so later bounds and draw queries see
// no mesh.
TEST(MeshFilterHandOver, ADestroyedMeshLeavesTheZeroBox)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh, Vector3f(1, 1, 1));
    MeshRenderer& r = world.MakeMeshRenderer("Orphan", mesh);
    AABB bounds;
    r.GetWorldAABB(bounds);
    // The box is computed once while the mesh is alive, so the zero box below cannot just be an
    // initial value.
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0.5f, 0.5f, 0.5f));
    // The mesh is about to be destroyed by hand, so it is taken off the list to keep the world
    // from destroying it again.
    world.meshes.clear();
    DestroySingleObject(mesh);
    EXPECT_EQ(r.GetCachedMesh(), nullptr);
    // Marking the bounds dirty forces them to be computed again without the mesh.
    r.SetBoundsDirty();
    r.GetWorldAABB(bounds);
    EXPECT_EQ(bounds.GetExtent(), Vector3f(0, 0, 0));
    EXPECT_EQ(r.GetMeshForRendering(), nullptr);
}

TEST(MeshFilterStoredForm, TheMeshReferenceIsTheOneField)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    GameObject& go = world.MakeObject("Stored");
    std::string error;
    MeshFilter* filter = static_cast<MeshFilter*>(AddComponent(go, ClassID(MeshFilter), nullptr, &error));
    filter->SetSharedMesh(mesh);
    Bytes f;
    // The record is 16 bytes: the game object reference, then the mesh reference, each an ID
    // followed by zero.
    f.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)).Add(SInt32(mesh->GetInstanceID())).Add(SInt32(0));
    EXPECT_EQ(WriteBytes(*filter, "MeshFilter"), f.data);
}

// Bounds come from the renderer if it can be used, otherwise from the filter's mesh. With neither,
// the call returns false and writes the zero box.
TEST(GameObjectBounds, RendererThenMeshFilterThenNothing)
{
    RendererWorld world;
    Mesh* mesh = world.MakeMesh();
    FillCube(*mesh, Vector3f(0, 1, 0));
    MeshRenderer& r = world.MakeMeshRenderer("Bounded", mesh, Vector3f(10, 0, 0));
    SetLocalScale(r, Vector3f(2, 1, 1));
    GameObject& go = r.GetGameObject();
    AABB box;
    ASSERT_TRUE(GetWorldBoundsOfGameObject(go, box));
    // The mesh centre (0, 1, 0) is moved by (10, 0, 0). Scale 2 on x doubles that extent from 0.5
    // to 1.
    EXPECT_EQ(box.GetCenter(), Vector3f(10, 1, 0));
    EXPECT_EQ(box.GetExtent(), Vector3f(1, 0.5f, 0.5f));
    ASSERT_TRUE(GetLocalBoundsOfGameObject(go, box));
    EXPECT_EQ(box.GetCenter(), Vector3f(0, 1, 0));
    // The local box leaves out the object's scale, so x is still 0.5.
    EXPECT_EQ(box.GetExtent(), Vector3f(0.5f, 0.5f, 0.5f));

    // Not drawable, though enabled: the filter's mesh through the transform.
    r.SetDrawable(false);
    // Moving the object as well shows that the fallback uses the current transform, not the
    // renderer's earlier box.
    r.GetGameObject().QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, 5));
    ASSERT_TRUE(GetWorldBoundsOfGameObject(go, box));
    EXPECT_EQ(box.GetCenter(), Vector3f(0, 1, 5));
    EXPECT_EQ(box.GetExtent(), Vector3f(1, 0.5f, 0.5f));
    ASSERT_TRUE(GetLocalBoundsOfGameObject(go, box));
    EXPECT_EQ(box.GetCenter(), Vector3f(0, 1, 0));

    // On an inactive game object the renderer is ignored even when drawable.
    r.SetDrawable(true);
    go.Deactivate(kNormalDeactivate);
    // With the renderer ruled out by the inactive object, the filter's mesh is the last source;
    // clearing it leaves nothing to measure.
    static_cast<MeshFilter*>(go.QueryComponentDerivedFrom(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>());
    EXPECT_FALSE(GetWorldBoundsOfGameObject(go, box));
    EXPECT_EQ(box, AABB::zero);
    EXPECT_FALSE(GetLocalBoundsOfGameObject(go, box));

    GameObject& bare = world.MakeObject("Bare");
    // The box starts out non-zero, so the zero box below shows that a failed call overwrites its
    // output.
    box = AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    EXPECT_FALSE(GetWorldBoundsOfGameObject(bare, box));
    EXPECT_EQ(box, AABB::zero);
}
