/*
 * Tests how cameras turn visible nodes into draws: the split into opaque and transparent entries,
 * the sort orders, the passes per light, skybox, clears, shader values, and render and depth
 * textures. Renderers write their names to a list when drawn and the device records its calls as
 * text, so tests compare both with what they expect. Most tests fill nodes by hand and run the
 * loop directly; those that go through the camera manager add their renderers to the scene first.
 * Hooks, capabilities and managers are process-wide, so whatever a test changes it must put back.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightmapKeywords.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Camera/Tests/LightingTestSupport.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/TextAssets/ScriptMapper.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>

namespace
{
const char* const kAlwaysShader = "Shader \"Plain\" { SubShader { Pass { Color (1, 1, 1, 1) } } }";
// One base pass and two add passes. An object lit by two pixel lights is therefore drawn 1 + 2 * 2
// = 5 times.
const char* const kForwardShader = "Shader \"Forward\" { SubShader {"
                                   " Pass { Tags { \"LightMode\" = \"ForwardBase\" } Color (1, 1, 1, 1) }"
                                   " Pass { Tags { \"LightMode\" = \"ForwardAdd\" } Color (1, 1, 1, 1) }"
                                   " Pass { Tags { \"LightMode\" = \"ForwardAdd\" } Color (1, 1, 1, 1) } } }";

// Base for the render loop tests. Each renderer appends its name to the list every time it is
// drawn, so an object with two passes appears twice. Nothing empties the list between runs, so a
// test that draws again clears it first.
class RenderLoopTest : public ::testing::Test
{
protected:
    LightingWorld lw;
    std::vector<std::string> draws;

    TestRenderer& Renderer(const char* name, const Vector3f& position, Material* material)
    {
        TestRenderer& r = lw.MakeLitRenderer(name, position, material);
        r.onRender = [this](TestRenderer& self, int) { draws.push_back(self.GetName()); };
        return r;
    }
    Camera& MakeCamera()
    {
        // The camera sits at z = -10 and looks along +z, which the expected distances rely on: an
        // object at z = 5 is 15 units deep.
        Camera& camera = lw.world.MakeCamera("Camera", Vector3f(0, 0, -10));
        camera.SetClearFlags(Camera::kSolidColor);
        return camera;
    }
    Material* Queued(const char* shader, int queue)
    {
        Material* m = lw.MakeMaterial(shader);
        m->SetCustomRenderQueue(queue);
        return m;
    }
};

struct RecordingRenderable : CameraRenderable
{
    // Has to be set before the renderable is registered for drawing; it starts without a value.
    std::vector<std::string>* draws;
    void RenderRenderable(Camera&) override { draws->push_back("halo"); }
};

// Sorts a copy of the passes with one of the four orders and returns each as the entry index times
// 10 plus the pass number. Entry 2's first pass becomes 20 and entry 0's second pass becomes 1.
// The codes stay distinct as long as pass numbers are below 10; the flags in the higher bits of
// the pass word are masked off.
std::vector<int> SortedEntries(std::vector<QueuedPass> passes, const RenderQueueEntry* entries, int kind)
{
    switch (kind)
    {
    case 0:
        std::sort(passes.begin(), passes.end(), ForwardOpaqueOrder{entries});
        break;
    case 1:
        std::sort(passes.begin(), passes.end(), ForwardTransparentOrder{entries});
        break;
    case 2:
        std::sort(passes.begin(), passes.end(), VertexLitOpaqueOrder{entries});
        break;
    default:
        std::sort(passes.begin(), passes.end(), VertexLitTransparentOrder{entries});
        break;
    }
    std::vector<int> out;
    for (const QueuedPass& p : passes)
        out.push_back(p.entryIndex * 10 + int(p.passWord & 0xFF));
    return out;
}
} // namespace

TEST_F(RenderLoopTest, TheFourPassOrdersWithTies)
{
    Material* a = lw.MakeMaterial(kAlwaysShader);
    Material* b = lw.MakeMaterial(kAlwaysShader);
    // Ties between materials are settled by instance ID, lower first, so the two are swapped if
    // needed to make the expected order independent of how IDs are handed out.
    if (a->GetInstanceID() > b->GetInstanceID())
        std::swap(a, b);
    // e0 far, e1 and e3 near at the same distance (e1 with the later material), e2 in an earlier queue, e4
    // and e5 statically batched.
    RenderQueueEntry e[6];
    // Sort distances are stored negated: -1 is near and -100 is far, so nearest first means the
    // larger value first.
    const float distances[6] = {-100.0f, -1.0f, -50.0f, -1.0f, -20.0f, -30.0f};
    const int queues[6] = {2000, 2000, 1000, 2000, 2000, 2000};
    const int batches[6] = {0, 0, 0, 0, 3, 7};
    for (int i = 0; i < 6; ++i)
    {
        e[i].material = i == 1 ? b : a;
        e[i].shader = a->GetShader(); // one shader: the materials decide
        e[i].queue = queues[i];
        e[i].sortDistance = distances[i];
        e[i].staticBatchIndex = batches[i];
    }
    for (int kind = 0; kind < 4; ++kind)
    {
        // The forward and vertex-lit paths mark an object's first pass with different flags, and
        // each order looks for its own.
        const UInt32 first = kind < 2 ? kForwardPassFirst : kVertexLitPassFirst;
        std::vector<QueuedPass> passes;
        // Pushed last entry first, so a correct result can't be left over from the order of
        // insertion.
        for (int i = 5; i >= 0; --i)
            passes.push_back({i, first});
        passes.push_back({0, 1}); // e0's second pass
        const std::vector<int> order = SortedEntries(passes, e, kind);
        switch (kind)
        {
        case 0: // batched keys descending, then material, then nearest first; second passes after all firsts
            // Entry 2 leads through its queue of 1000. Then come batch 7 (entry 5) and batch 3
            // (entry 4), then entries 3 and 0 with the first material at distances -1 and -100,
            // then entry 1 with the second material.
            EXPECT_EQ(order, (std::vector<int>{20, 50, 40, 30, 0, 10, 1})) << "forward opaque";
            break;
        case 1: // farthest first, an entry's passes together
            // Batches don't matter here. After the earlier queue the distances run -100, -30, -20,
            // -1, -1, and the tie at -1 puts entry 3 before entry 1 because its material comes
            // first.
            EXPECT_EQ(order, (std::vector<int>{20, 0, 1, 50, 40, 30, 10})) << "forward transparent";
            break;
        case 2: // batched keys ascending
            // The unbatched entries 3, 0 and 1 have key 0 and so come before batches 3 and 7, the
            // reverse of the forward order.
            EXPECT_EQ(order, (std::vector<int>{20, 30, 0, 10, 40, 50, 1})) << "vertex-lit opaque";
            break;
        default:
            EXPECT_EQ(order, (std::vector<int>{20, 0, 1, 50, 40, 30, 10})) << "vertex-lit transparent";
            break;
        }
    }
}

TEST_F(RenderLoopTest, EntriesSplitAt2500AndKeepQueuesAbove32767)
{
    Camera& camera = MakeCamera();
    TestRenderer& r2500 = Renderer("Q2500", Vector3f::zero, Queued(kAlwaysShader, 2500));
    TestRenderer& r2501 = Renderer("Q2501", Vector3f::zero, Queued(kAlwaysShader, 2501));
    TestRenderer& big = Renderer("Q40000", Vector3f::zero, Queued(kAlwaysShader, 40000));
    big.materials.push_back(0); // an empty slot draws with the default material
    VisibleNodes nodes;
    for (TestRenderer* r : {&r2500, &r2501, &big})
        nodes.push_back(lw.NodeOf(*r));
    RenderLoop& loop = camera.GetRenderLoop();
    loop.PrepareEntries(nodes);
    // Queue 2500 still counts as opaque and 2501 is the first transparent one. The empty slot
    // lands in the opaque list with the default material, so one renderer can feed both lists, and
    // the entry remembers that it came from slot 1.
    ASSERT_EQ(loop.GetOpaqueEntries().size(), 2u);
    EXPECT_EQ(loop.GetOpaqueEntries()[0].queue, 2500);
    EXPECT_EQ(loop.GetOpaqueEntries()[1].material, Material::GetDefault());
    EXPECT_EQ(loop.GetOpaqueEntries()[1].materialSlot, 1);
    ASSERT_EQ(loop.GetTransparentEntries().size(), 2u);
    EXPECT_EQ(loop.GetTransparentEntries()[0].queue, 2501);
    // 40000 doesn't fit a signed 16-bit number; it would come back negative if the queue were
    // narrowed that way.
    EXPECT_EQ(loop.GetTransparentEntries()[1].queue, 40000);
}

TEST_F(RenderLoopTest, SortKeysPerspectiveByDistanceOrthographicByDepth)
{
    Camera& camera = MakeCamera();
    // Same depth along the view axis, one far to the side; and a positive fudge sorts farther away.
    TestRenderer& ahead = Renderer("Ahead", Vector3f(0, 0, 5), nullptr);
    TestRenderer& side = Renderer("Side", Vector3f(30, 0, 5), nullptr);
    ahead.materials.push_back(lw.MakeMaterial(kAlwaysShader)->GetInstanceID());
    side.materials.push_back(ahead.materials[0]);
    VisibleNodes nodes{lw.NodeOf(ahead), lw.NodeOf(side)};
    RenderLoop& loop = camera.GetRenderLoop();
    loop.PrepareEntries(nodes);
    // A perspective camera uses the squared distance. The first object is 15 units away, giving
    // -225; the second is also 30 to the side, giving -(30 * 30 + 15 * 15) = -1125.
    EXPECT_FLOAT_EQ(loop.GetOpaqueEntries()[0].sortDistance, -225.0f);
    EXPECT_FLOAT_EQ(loop.GetOpaqueEntries()[1].sortDistance, -1125.0f);
    camera.SetOrthographic(true);
    side.sortingFudge = 2.0f;
    loop.PrepareEntries(nodes);
    // An orthographic camera uses the plain depth, so the sideways offset no longer counts and
    // both start at -15. The fudge of 2 then takes the second one to -17.
    EXPECT_FLOAT_EQ(loop.GetOpaqueEntries()[0].sortDistance, -15.0f);
    EXPECT_FLOAT_EQ(loop.GetOpaqueEntries()[1].sortDistance, -17.0f);
}

TEST_F(RenderLoopTest, CameraRenderablesDrawBetweenQueues)
{
    Camera& camera = MakeCamera();
    RecordingRenderable halo;
    halo.draws = &draws;
    // Queue 3000 falls between the two objects' queues of 2900 and 3100.
    lw.world.manager->AddCameraRenderable(&halo, 3000);
    TestRenderer& before = Renderer("Before", Vector3f(0, 0, 1), Queued(kAlwaysShader, 2900));
    TestRenderer& after = Renderer("After", Vector3f(0, 0, 2), Queued(kAlwaysShader, 3100));
    camera.GetRenderLoop().Run(1, VisibleNodes{lw.NodeOf(before), lw.NodeOf(after)});
    EXPECT_EQ(draws, (std::vector<std::string>{"Before", "halo", "After"}));

    // No object at 3000 or above: the halo draws after the transparent list, once.
    draws.clear();
    camera.GetRenderLoop().Run(1, VisibleNodes{lw.NodeOf(before)});
    EXPECT_EQ(draws, (std::vector<std::string>{"Before", "halo"}));
    draws.clear();
    // The nodes go in with the later queue first, and under path 0 as well the queues, not the
    // node order, decide what is drawn when.
    camera.GetRenderLoop().Run(0, VisibleNodes{lw.NodeOf(after), lw.NodeOf(before)});
    EXPECT_EQ(draws, (std::vector<std::string>{"Before", "halo", "After"}));
    // The renderable lives on this function's stack, so the manager must let go of it before the
    // test returns.
    lw.world.manager->RemoveCameraRenderable(&halo);
}

TEST_F(RenderLoopTest, ReplacementDrawsOnlyTaggedObjectsWithTheMatchingSubshader)
{
    Camera& camera = MakeCamera();
    // The replacement draw takes no camera argument and works with the manager's current camera,
    // so one has to be set.
    lw.world.manager->SetCurrentCamera(&camera);
    Material* opaque =
        lw.MakeMaterial("Shader \"O\" { SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { } } }");
    Material* untagged = lw.MakeMaterial(kAlwaysShader);
    TestRenderer& near = Renderer("Near", Vector3f(0, 0, 0), opaque);
    TestRenderer& far = Renderer("Far", Vector3f(0, 0, 20), opaque);
    TestRenderer& plain = Renderer("Plain", Vector3f(0, 0, 5), untagged);
    // The first subshader has another tag value than the objects and one pass; the matching second
    // one has two. The number of draws per object thus tells which subshader was picked.
    Material* replacement =
        lw.MakeMaterial("Shader \"R\" { SubShader { Tags { \"RenderType\" = \"Transparent\" } Pass { } }"
                        " SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { } Pass { } } }");
    const VisibleNodes nodes{lw.NodeOf(far), lw.NodeOf(plain), lw.NodeOf(near)};
    RenderSceneWithReplacementShader(nodes, *replacement->GetShader(), "RenderType");
    EXPECT_EQ(draws, (std::vector<std::string>{"Near", "Near", "Far", "Far"})); // two passes, nearest first
    draws.clear();
    RenderSceneWithReplacementShader(nodes, *replacement->GetShader(), "");
    // With an empty tag name there is no matching: the untagged object is drawn too, and each
    // object appears once because the first subshader with its single pass is used. The order
    // follows the depths for z = 0, 5 and 20.
    EXPECT_EQ(draws, (std::vector<std::string>{"Near", "Plain", "Far"}));
}

TEST_F(RenderLoopTest, ReplacementDrawingSortsANaNDepthAsTheFarthest)
{
    Camera& camera = MakeCamera();
    lw.world.manager->SetCurrentCamera(&camera);
    Material* material = lw.MakeMaterial(kAlwaysShader);
    Material* replacement = lw.MakeMaterial("Shader \"R\" { SubShader { Pass { } } }");
    std::vector<TestRenderer*> renderers;
    // The name is the renderer's index, so a recorded draw can be turned back into a number and
    // its depth looked up.
    for (int i = 0; i < 40; ++i)
        renderers.push_back(&Renderer(FormatString("%d", i).c_str(), Vector3f(0, 0, 0), material));
    // The camera looks along +z from z = -10: the view depth is 10 + z negated, so a smaller z is nearer.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A fixed seed gives the same lists on every run, so a failure can be repeated from the list
    // number in the message.
    std::mt19937 random(3);
    for (int list = 0; list < 200; ++list)
    {
        VisibleNodes nodes;
        std::vector<float> depthOf(renderers.size());
        for (size_t i = 0; i < renderers.size(); ++i)
        {
            VisibleNode node = lw.NodeOf(*renderers[i]);
            // About a fifth of the centres are NaN. The others take one of 30 whole values, so
            // equal depths are common among 40 renderers and the tie rule is tested too.
            const float z = random() % 5 == 0 ? nan : float(random() % 30);
            // Only the node's copy of the bounds is changed; the renderer stays at the origin, and
            // the draw must sort by what the node says.
            node.transformInfo.worldAABB.m_Center = Vector3f(0, 0, z);
            depthOf[i] = -(10.0f + z);
            nodes.push_back(node);
        }
        draws.clear();
        RenderSceneWithReplacementShader(nodes, *replacement->GetShader(), "");
        ASSERT_EQ(draws.size(), renderers.size());
        for (size_t i = 1; i < draws.size(); ++i)
        {
            const int a = std::stoi(draws[i - 1]), b = std::stoi(draws[i]);
            const float da = depthOf[a], db = depthOf[b];
            // Neighbours are in order if the first has the larger, that is nearer, depth: z = 3
            // gives -13 and goes before z = 20 with -30. Equal depths, or two NaN depths, fall
            // back to the lower index, and a single NaN has to be the second of the pair.
            const bool inOrder = std::isnan(da) || std::isnan(db)
                                     ? (std::isnan(da) && std::isnan(db) ? a < b : std::isnan(db))
                                     : (da != db ? da > db : a < b);
            ASSERT_TRUE(inOrder) << "list " << list << " at " << i << ": " << a << " (" << da << ") before "
                                 << b << " (" << db << ")";
        }
    }
}

TEST_F(RenderLoopTest, LODFadeSetsTheScaleVectorAndTheKeyword)
{
    SetObjectScaleAndLODFade(*lw.device, 0.999f, 0.5f);
    EXPECT_EQ(lw.Vector(kShaderVecScale), Vector4f(0, 0, 0.999f, 0.5f));
    // A fade of 0.999 counts as fully shown and leaves the keyword off. NodeOf gives its nodes the
    // same value, so ordinary test objects draw without fading.
    EXPECT_FALSE(IsShaderKeywordActive(GetLODFadeKeyword()));
    SetObjectScaleAndLODFade(*lw.device, 0.5f, 1.0f);
    EXPECT_TRUE(IsShaderKeywordActive(GetLODFadeKeyword()));
}

TEST_F(RenderLoopTest, LightmapKeywordsAndTextures)
{
    // Each entry holds three texture IDs, which end up in texture parameters 9, 10 and 11 in that
    // order. The values differ, so a mixed-up slot would show.
    LightmapTextures entries[2] = {{11, 0, 0}, {21, 22, 23}};
    LightmapTable table{entries, 2, 0};
    BuiltinShaderParamValues& values = lw.device->GetBuiltinParamValues();
    auto on = [](int k) { return IsShaderKeywordActive(k); };

    ASSERT_TRUE(SetupLightmaps(table, 0, Vector4f(2, 3, 0.25f, 0.5f), true));
    EXPECT_TRUE(on(kKeywordLightmapOn) && !on(kKeywordLightmapOff) && on(kKeywordDirLightmapOff) &&
                !on(kKeywordDirLightmapOn));
    EXPECT_EQ(values.GetTexEnvParam(9).GetTextureID(), 11u);
    EXPECT_EQ(values.GetTexEnvParam(10).GetTextureID(), 0u); // no built-in black texture installed
    // The scale and offset (2, 3, 0.25, 0.5) become a texture matrix: the scale goes on the
    // diagonal at elements 0 and 5, the offset into elements 12 and 13.
    const Matrix4x4f m = values.GetMatrixParam(6);
    EXPECT_EQ(m[0], 2.0f);
    EXPECT_EQ(m[5], 3.0f);
    EXPECT_EQ(m[12], 0.25f);
    EXPECT_EQ(m[13], 0.5f);

    table.mode = 2;
    // With the last argument false only the scale and offset vector is written. The matrix still
    // holds the 2 from the call before, as checked below.
    ASSERT_TRUE(SetupLightmaps(table, 1, Vector4f(1, 1, 0, 0), false));
    EXPECT_TRUE(on(kKeywordDirLightmapOn) && !on(kKeywordDirLightmapOff));
    EXPECT_EQ(values.GetTexEnvParam(11).GetTextureID(), 23u);
    EXPECT_EQ(values.GetMatrixParam(6)[0], 2.0f); // the matrix keeps its value
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightmapST), Vector4f(1, 1, 0, 0));

    // Index 255 means no lightmap here. The call returns false and switches the keywords off, but
    // writes none of the fives it was given.
    EXPECT_FALSE(SetupLightmaps(table, 255, Vector4f(5, 5, 5, 5), true));
    EXPECT_TRUE(on(kKeywordLightmapOff) && !on(kKeywordLightmapOn) && on(kKeywordDirLightmapOff) &&
                !on(kKeywordDirLightmapOn));
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightmapST),
              Vector4f(1, 1, 0, 0)); // kept from the previous object

    SetNoShadowsKeywords();
    EXPECT_TRUE(on(kKeywordShadowsOff));
    // The loop relies on the shadow keywords having consecutive numbers from the depth one to the
    // native one.
    for (int k = kKeywordShadowsDepth; k <= kKeywordShadowsNative; ++k)
        EXPECT_FALSE(on(k));
}

TEST_F(RenderLoopTest, TheSkyboxIsPushedToTheFarPlaneAndDrawnPerFaceOrPerPass)
{
    Camera& camera = MakeCamera();
    camera.SetFar(1000.0f);
    std::string six = "Shader \"Sky6\" { SubShader {";
    for (int i = 0; i < 6; ++i)
        six += " Pass { Color (1, 1, 1, 1) }";
    six += " } }";
    lw.device->ClearCalls();
    RenderSkybox(lw.MakeMaterial(six), camera);
    // One pass per face makes one chunk for each of the six faces.
    EXPECT_EQ(lw.device->CountCalls("DynamicVBO.DrawChunk"), 6);
    const std::vector<UInt8>& bytes = lw.device->GetRecordingDynamicVBO().GetVertexBytes();
    // A face is 4 vertices of 5 floats each, which is 20 floats or 80 bytes. The buffer holds the
    // chunk drawn last, so its first vertex must be number 20 in the table, the first of the sixth
    // face (5 * 4).
    ASSERT_GE(bytes.size(), 80u);
    float last[20];
    std::memcpy(last, bytes.data(), 80);
    EXPECT_EQ(std::vector<float>(last, last + 5),
              std::vector<float>(kSkyboxVertices[20], kSkyboxVertices[20] + 5));
    bool sawSkyWorld = false, sawSkyProjection = false;
    for (const std::string& line : lw.device->GetCalls())
    {
        // The cube is scaled by 10000, ten times the far distance set above, and centred on the
        // camera at z = -10 so that it moves along with it.
        sawSkyWorld |= line.rfind("SetWorldMatrix 10000,0,0,0,0,10000,0,0,0,0,10000,0,0,0,-10,1", 0) == 0;
        // These elements put the depth just short of the far plane. At 10000 units ahead,
        // (0.999999 * 10000 - 0.006) / 10000 gives about 0.9999984, so the sky is not clipped
        // although it lies beyond the far distance.
        sawSkyProjection |= line.rfind("SetProjectionMatrix ", 0) == 0 &&
                            line.find(",-0.999999,-1,0,0,-0.006,0") != std::string::npos;
    }
    EXPECT_TRUE(sawSkyWorld);
    EXPECT_TRUE(sawSkyProjection);

    lw.device->ClearCalls();
    RenderSkybox(lw.MakeMaterial(kAlwaysShader), camera);
    EXPECT_EQ(lw.device->CountCalls("DynamicVBO.DrawChunk"), 0);
    EXPECT_EQ(lw.device->CountCalls("ImmediateBegin"), 1);
    // With a single pass the whole cube goes out in one immediate batch: 6 faces of 4 vertices,
    // each with its texture coordinate.
    EXPECT_EQ(lw.device->CountCalls("ImmediateVertex"), 24);
    EXPECT_EQ(lw.device->CountCalls("ImmediateTexCoordAll"), 24);

    // The camera draws it only for the skybox clear mode and the level's material.
    lw.settings->SetSkyboxMaterial(lw.materials.back()->GetInstanceID());
    lw.device->ClearCalls();
    camera.RenderSkybox();
    // The camera was made with a solid colour clear, so asking it for the skybox draws nothing
    // even though the level has a material.
    EXPECT_EQ(lw.device->CountCalls("ImmediateBegin"), 0);
    camera.SetClearFlags(Camera::kSkybox);
    camera.RenderSkybox();
    EXPECT_EQ(lw.device->CountCalls("ImmediateBegin"), 1);
}

// An enabled skybox component on the camera with a material of its own wins over the level's material, also
// when old clear flags are read.
TEST_F(RenderLoopTest, TheCamerasSkyboxComponentGivesTheMaterialAndTheLegacySkyboxClear)
{
    Camera& camera = MakeCamera();
    Material* level = lw.MakeMaterial(kAlwaysShader);
    Material* own = lw.MakeMaterial(kAlwaysShader);
    EXPECT_EQ(camera.GetSkyboxMaterial(), nullptr);
    Skybox* skybox = Object::Produce<Skybox>();
    camera.GetGameObject().AddComponentInternal(skybox);
    EXPECT_EQ(camera.GetSkyboxMaterial(), nullptr); // no material anywhere
    lw.settings->SetSkyboxMaterial(level->GetInstanceID());
    EXPECT_EQ(camera.GetSkyboxMaterial(), level); // the component's reference does not resolve
    skybox->SetMaterial(own->GetInstanceID());
    EXPECT_EQ(camera.GetSkyboxMaterial(), own);
    skybox->SetEnabled(false);
    EXPECT_EQ(camera.GetSkyboxMaterial(), level);

    struct Case
    {
        bool enabled, levelMaterial, orthographic;
        UInt32 expected; // for the stored value 256
    };
    // The old value turns into 1 only if the component is enabled, the level has a material and
    // the camera is perspective. Taking away any one of the three gives 3, even when the component
    // still has a material of its own.
    const Case cases[] = {{true, true, false, 1}, {false, true, false, 3}, {true, false, false, 3},
                          {true, true, true, 3}};
    for (const Case& c : cases)
    {
        skybox->SetEnabled(c.enabled);
        lw.settings->SetSkyboxMaterial(c.levelMaterial ? level->GetInstanceID() : 0);
        camera.SetOrthographic(c.orthographic);
        // Stored again for each case because finishing the load replaces it with the converted
        // value.
        camera.SetClearFlags(256);
        camera.FinishLoading(0);
        EXPECT_EQ(camera.GetClearFlags(), c.expected) << c.enabled << c.levelMaterial << c.orthographic;
    }
    camera.SetOrthographic(false);
}

TEST_F(RenderLoopTest, ClearMasks)
{
    struct Case
    {
        UInt32 flags;
        bool skybox;
        int mask; // -1: nothing cleared
    };
    // A mask of 7 clears everything and 6 leaves bit 0 out. Flag value 1 drops that bit only when
    // there is a skybox to draw; without one it clears in full, as do 2 and the unset value 0.
    const Case cases[] = {{1, false, 7}, {1, true, 6},   {2, true, 7},
                          {3, false, 6}, {4, false, -1}, {0, false, 7}};
    for (const Case& c : cases)
    {
        lw.device->ClearCalls();
        Camera::ClearViewport(c.flags, Rectf(0, 0, 64, 32), ColorRGBAf(0.5f, 0.25f, 0, 1), c.skybox, 1.0f, 0);
        if (c.mask < 0)
        {
            // With nothing to clear the device must not be touched at all, not even to set a
            // scissor rectangle, and there is no clear call to compare.
            EXPECT_TRUE(lw.device->GetCalls().empty()) << c.flags;
            continue;
        }
        EXPECT_EQ(lw.device->LastCall("Clear"), FormatString("Clear %d 0.5,0.25,0,1 1 0", c.mask)) << c.flags;
        EXPECT_EQ(lw.device->CountCalls("SetScissorRect"), 1);
        // The scissor comes off last; left on, it would cut off whatever is drawn next to the
        // cleared rectangle.
        EXPECT_EQ(lw.device->GetCalls().back(), "DisableScissor");
    }
}

TEST_F(RenderLoopTest, CameraShaderValuesIncludingOrthographicNearZero)
{
    Camera& camera = MakeCamera();
    camera.SetNear(0.3f);
    camera.SetFar(1000.0f);
    camera.SetCameraShaderProps();
    // With near 0.3 and far 1000, far / near is 3333.333. The vector holds 1 minus that ratio, the
    // ratio itself, and both divided by far: -3332.333, 3333.333, -3.332333 and 3.333333.
    const Vector4f z = lw.Vector(kShaderVecZBufferParams);
    EXPECT_NEAR(z.x, -3332.333f, 1e-2f);
    EXPECT_NEAR(z.y, 3333.333f, 1e-2f);
    EXPECT_NEAR(z.z, -3.332333f, 1e-5f);
    EXPECT_NEAR(z.w, 3.333333f, 1e-5f);
    EXPECT_EQ(lw.Vector(kShaderVecProjectionParams), Vector4f(1.0f, 0.3f, 1000.0f, 0.001f));
    EXPECT_EQ(lw.Vector(kShaderVecWorldSpaceCameraPos), Vector4f(0, 0, -10, 0));

    camera.SetOrthographic(true);
    // A near distance of 0 is allowed for orthographic cameras, but far / near would then divide
    // by zero. No infinity or NaN may reach the shaders.
    camera.SetNear(0.0f);
    camera.SetCameraShaderProps();
    const Vector4f o = lw.Vector(kShaderVecZBufferParams);
    for (float v : {o.x, o.y, o.z, o.w})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(RenderLoopTest, ForwardPassQualification)
{
    struct Case
    {
        int available, required, mode;
        bool lightmapped, vertexSubshader, pixelLights, expected;
    };
    // A pass is dropped if it needs something that isn't available. Add passes need pixel lights,
    // and base passes are refused in a vertex subshader. Vertex passes need a vertex subshader,
    // where the plain one serves objects without a lightmap and the lightmap one those with it. A
    // shadow caster pass is not part of this draw.
    const Case cases[] = {
        {0, 1, kLightModeAlways, false, false, false, false}, // needs soft vegetation
        {1, 1, kLightModeAlways, false, false, false, true},
        {0, 0, kLightModeForwardBase, false, false, false, true},
        {0, 0, kLightModeForwardAdd, false, false, false, false},
        {0, 0, kLightModeForwardAdd, false, false, true, true},
        {0, 0, kLightModeVertex, false, false, false, false},
        {0, 0, kLightModeVertex, false, true, false, true},
        {0, 0, kLightModeVertex, true, true, false, false},
        {0, 0, kLightModeVertexLM, true, true, false, true},
        {0, 0, kLightModeVertexLMRGBM, true, true, false, false},
        {0, 0, kLightModeForwardBase, false, true, false, false},
        {0, 0, kLightModeShadowCaster, false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForwardPassQualifies(c.available, c.required, c.mode, c.lightmapped, false,
                                       c.vertexSubshader, c.pixelLights),
                  c.expected)
            << c.mode << " " << c.lightmapped << c.vertexSubshader << c.pixelLights;
}

TEST_F(RenderLoopTest, ForwardPassesPerLightAndMultiMarks)
{
    Camera& camera = MakeCamera();
    // Allows two pixel lights, so both point lights below get their own add passes. With a lower
    // count, one of them would be left out of the per-pixel lighting and the number of draws would
    // change.
    lw.quality->GetLevels()[lw.quality->GetCurrentIndex()].pixelLightCount = 2;
    lw.MakeLight("P1", Light::kPoint, Vector3f(1, 0, 0));
    lw.MakeLight("P2", Light::kPoint, Vector3f(-1, 0, 0));
    TestRenderer& lit = Renderer("Lit", Vector3f::zero, lw.MakeMaterial(kForwardShader));
    const VisibleNodes nodes{lw.NodeOf(lit)};
    RenderLoop& renderLoop = camera.GetRenderLoop();
    renderLoop.Run(1, nodes);
    // The base pass once, each add pass once per pixel light.
    EXPECT_EQ(draws, (std::vector<std::string>{"Lit", "Lit", "Lit", "Lit", "Lit"}));

    // Three qualifying passes, counted to two: every pass is marked multi, the first one first.
    LightRegistry& registry = lw.settings->GetLightRegistry();
    // The loop is driven directly from here on, so the test finds the active lights itself and
    // releases them only after the draw has used them.
    registry.FindActiveLights(renderLoop.GetShadowCullData(), false);
    RenderQueueEntries list = renderLoop.GetOpaqueEntries();
    ForwardRenderLoop loop;
    loop.Draw(renderLoop, registry, list, true, false);
    registry.ReleaseActiveLights();
    std::vector<UInt32> words;
    for (const QueuedPass& p : loop.GetPasses())
        words.push_back(p.passWord);
    // A pass word packs the pass number into the low byte, the light mode into the next one (4 for
    // the base pass, 5 for an add pass) and flags above. The second pass is thus 1 + 5 * 256 =
    // 1281 plus the multi flag.
    EXPECT_EQ(words,
              (std::vector<UInt32>{0u | (4u << 8) | kForwardPassFirst | kForwardPassMulti,
                                   1u | (5u << 8) | kForwardPassMulti, 2u | (5u << 8) | kForwardPassMulti}));
    EXPECT_EQ(loop.GetLightSet(0).pixelLightCount, 2);
}

TEST_F(RenderLoopTest, EqualStatesShareOneSetUpWithinTheLODFadeTolerance)
{
    Camera& camera = MakeCamera();
    Material* material = lw.MakeMaterial(kAlwaysShader);
    TestRenderer& a = Renderer("A", Vector3f(0, 0, 1), material);
    TestRenderer& b = Renderer("B", Vector3f(0, 0, 2), material);
    struct Case
    {
        float fadeA, fadeB;
        int setUps;
    };
    // Two objects share a set-up if their fades are close: 0.50 and 0.55 do, 0.50 and 0.60 don't.
    // Each set-up disables the lights once, so that call serves as the counter.
    for (const Case& c : {Case{0.50f, 0.55f, 1}, Case{0.50f, 0.60f, 2}})
    {
        VisibleNodes nodes{lw.NodeOf(a), lw.NodeOf(b)};
        nodes[0].lodFade = c.fadeA;
        nodes[1].lodFade = c.fadeB;
        lw.device->ClearCalls();
        draws.clear();
        camera.GetRenderLoop().Run(1, nodes);
        EXPECT_EQ(draws, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(lw.device->CountCalls("DisableLights"), c.setUps) << c.fadeB;
    }
}

// The block's values are written into the material and stay there for the objects drawn after it.
TEST_F(RenderLoopTest, APropertyBlockWritesIntoTheMaterialAndBreaksTheBatch)
{
    // Static because the hook below is a lambda without captures and can only reach it that way.
    static dynamic_array<int> names;
    names.assign({GetShaderPropertyID("_Value")});
    SetSubShaderPropertyNamesFunction([](Shader&, int, dynamic_array<int>& out) { out = names; });
    Camera& camera = MakeCamera();
    Material* material = lw.MakeMaterial(
        "Shader \"Block\" { Properties { _Value (\"V\", Float) = 1 } SubShader { Pass { } } }");
    const int value = GetShaderPropertyID("_Value");
    std::vector<float> seen;
    TestRenderer& a = Renderer("A", Vector3f(0, 0, 1), material);
    TestRenderer& b = Renderer("B", Vector3f(0, 0, 2), material);
    TestRenderer& c = Renderer("C", Vector3f(0, 0, 3), material);
    // Reads the material's value at the moment of each draw, which shows what a block written for
    // one object does to the next.
    for (TestRenderer* r : {&a, &b, &c})
        r->onRender = [&](TestRenderer&, int) { seen.push_back(material->GetFloat(value)); };
    RendererPropertyBlock block;
    block.AddFloat(value, 5.0f);
    b.SetPropertyBlock(&block);
    lw.device->ClearCalls();
    camera.GetRenderLoop().Run(1, VisibleNodes{lw.NodeOf(a), lw.NodeOf(b), lw.NodeOf(c)});
    // The first object sees the default of 1, the second its block's 5, and the third, which has
    // no block, still sees 5.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 5.0f, 5.0f}));
    EXPECT_EQ(material->GetFloat(value), 5.0f);
    EXPECT_EQ(lw.device->CountCalls("DisableLights"), 3); // set up again before and after the block
    // The block is a local variable and the hook applies to the whole process, so both are taken
    // away before the test ends.
    b.SetPropertyBlock(nullptr);
    SetSubShaderPropertyNamesFunction(nullptr);
}

TEST_F(RenderLoopTest, TheDeferredPathLogsAndStillDrawsTheTransparentList)
{
    Camera& camera = MakeCamera();
    // Queue 2000 puts this object in the opaque list and 3000 puts the next one in the transparent
    // list, so the names drawn show which list was run.
    TestRenderer& solid = Renderer("Solid", Vector3f(0, 0, 1), Queued(kAlwaysShader, 2000));
    TestRenderer& glass = Renderer("Glass", Vector3f(0, 0, 2), Queued(kAlwaysShader, 3000));
    LogCapture log;
    camera.GetRenderLoop().Run(2, VisibleNodes{lw.NodeOf(solid), lw.NodeOf(glass)});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Pre-pass rendering loop should never happen on this platform!"}));
    EXPECT_EQ(draws, (std::vector<std::string>{"Glass"}));
}

TEST_F(RenderLoopTest, ACameraRenderClearsDrawsAndSendsItsMessages)
{
    Camera& camera = MakeCamera();
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    TestRenderer& box = Renderer("Box", Vector3f(0, 0, 0), lw.MakeMaterial(kAlwaysShader));
    // The manager's render culls the scene instead of taking nodes, so the renderer has to be in
    // it to be drawn.
    box.AddToScene();
    ScreenHooks& screen = GetPlayerHooks().screen;
    // The hooks are shared by the whole process; the copy puts them back right after the render.
    const ScreenHooks saved = screen;
    screen.getHeight = [] { return 320; };
    lw.world.manager->RenderCameras();
    screen = saved;
    EXPECT_EQ(draws, (std::vector<std::string>{"Box"}));
    EXPECT_EQ(lw.device->LastCall("Clear"), "Clear 7 0.25,0.5,0.75,1 1 0");
    EXPECT_EQ(lw.device->LastCall("SetViewport"), "SetViewport 0 0 480 320");

    // An invalid camera renders and culls nothing.
    draws.clear();
    // Equal near and far distances leave the camera without depth, which makes it invalid.
    camera.SetNear(5.0f);
    camera.SetFar(5.0f);
    lw.device->ClearCalls();
    lw.world.manager->RenderCameras();
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(lw.device->CountCalls("Clear"), 0);
    EXPECT_TRUE(camera.GetVisibleNodes().empty());
}

namespace
{
// The tag has the same value as the one on the depth shader's subshader below. The depth texture
// is drawn by replacement, so an object without a match would be missing from it.
const char* const kOpaqueTagged = "Shader \"Tagged\" { SubShader { Tags { \"RenderType\" = \"Opaque\" }"
                                  " Pass { Color (1, 1, 1, 1) } } }";
const char* const kDepthShader = "Shader \"Hidden/Camera-DepthTexture\" { SubShader {"
                                 " Tags { \"RenderType\" = \"Opaque\" } Pass { Color (1, 1, 1, 1) } } }";

// Render textures on the recording device, the temporary pool and a shader name map.
class RenderTargetTest : public RenderLoopTest
{
protected:
    // Raises the capabilities so that every render texture format can be made, fixes the screen
    // height and installs a shader map. What it overwrites is saved first.
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        for (bool& f : caps.supportsRenderTextureFormat)
            f = true;
        caps.npot = 2;
        caps.maxRenderTextureSize = 4096;
        // Above the level of 20 that depth textures need; a test that wants them refused lowers
        // it.
        caps.shaderCaps = 30;
        m_SavedScreen = GetPlayerHooks().screen;
        GetPlayerHooks().screen.getHeight = [] { return 320; };
        mapper = Object::Produce<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);
    }
    // Runs before the fixture's members are destroyed, so the device is still there for the
    // textures. The active target is cleared first, then the pool goes, then the textures the test
    // made.
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        // Setting up creates no pool, so a test that never used one may leave none to clean.
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->Cleanup();
        RenderBufferManager::DestroyInstance();
        for (auto it = textures.rbegin(); it != textures.rend(); ++it)
            DestroySingleObject(*it);
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        GetPlayerHooks().screen = m_SavedScreen;
        GetGraphicsCaps() = m_SavedCaps;
    }
    RenderTexture* MakeTexture(int width, int height)
    {
        RenderTexture* rt = Object::Produce<RenderTexture>();
        rt->Reset();
        rt->SetWidth(width);
        rt->SetHeight(height);
        // Loading finishes after the size is set, and the texture is then recorded so that the
        // teardown destroys it.
        rt->FinishLoading(kInstantiateOrCreateFromCode);
        textures.push_back(rt);
        return rt;
    }
    // The mapper only ties the name to the shader. The shader goes away with its material when the
    // lighting world is destroyed, after the mapper.
    Shader* MapShader(const char* text, const char* name)
    {
        Shader* shader = lw.MakeMaterial(text)->GetShaderPtr();
        mapper->AddShader(*shader, name);
        return shader;
    }
    TextureID GlobalTexture(const char* name)
    {
        const TexEnv* env = GetGlobalProperties()->GetTexEnv(FastPropertyName(name));
        // A name that has not been published gives 0, the same as a texture without an ID.
        return env ? env->GetTextureID() : 0;
    }

    ScriptMapper* mapper = nullptr;
    std::vector<RenderTexture*> textures;
    GraphicsCaps m_SavedCaps;
    ScreenHooks m_SavedScreen;
};
} // namespace

TEST_F(RenderTargetTest, ACameraWithATargetTextureDrawsIntoItWithTheTexturesViewport)
{
    RenderTexture* rt = MakeTexture(64, 32);
    Camera& camera = MakeCamera();
    camera.SetTargetTexture(rt->GetInstanceID());
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    TestRenderer& box = Renderer("Box", Vector3f(0, 0, 0), lw.MakeMaterial(kAlwaysShader));
    box.AddToScene();
    int drawnInto = -1;
    // Notes the target that is active during the draw itself. It starts at -1, so an object that
    // isn't drawn can be told from one drawn to the screen, which is 0.
    box.onRender = [&](TestRenderer&, int) { drawnInto = GetActiveRenderTextureID(); };

    // The on-screen list does not hold the camera; the off-screen pass renders it into its texture.
    lw.world.manager->RenderCameras();
    EXPECT_EQ(drawnInto, -1);
    lw.world.manager->RenderOffscreenCameras();
    ASSERT_TRUE(rt->IsCreated());
    EXPECT_EQ(drawnInto, rt->GetInstanceID());
    EXPECT_EQ(lw.device->CountCalls(FormatString("SetRenderTargets 1 %u", rt->GetTextureID()).c_str()), 1);
    // The texture's own rectangle, not flipped against the 320-pixel screen.
    EXPECT_EQ(lw.device->LastCall("SetViewport"), "SetViewport 32 0 32 32");
    EXPECT_EQ(lw.device->LastCall("SetScissorRect"), "SetScissorRect 32 0 32 32");
    EXPECT_EQ(camera.GetCurrentRenderTarget(), rt->GetInstanceID());
    EXPECT_EQ(camera.GetPixelRect(), Rectf(32, 0, 32, 32));

    // A standalone render puts the previous target back afterwards.
    RenderTexture::SetActive(nullptr);
    lw.device->ClearCalls();
    // The screen was made the active target above, so that is what the render has to return to
    // when it is done.
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ(drawnInto, rt->GetInstanceID());
    EXPECT_EQ(GetActiveRenderTextureID(), 0);
    EXPECT_EQ(lw.device->LastCall("SetRenderTargets"), "SetRenderTargets 1 0 0 -1");
}

// A script's render first brings the renderers made this frame into the scene; shader time counts from the
// level's load.
TEST_F(RenderTargetTest, AStandaloneRenderUpdatesTheRenderersFirstAndTimesFromTheLevelLoad)
{
    Camera& camera = MakeCamera();
    // Static because the hook is a lambda without captures. It is reset at the end, since the
    // renderer goes away with the fixture.
    static TestRenderer* pending = nullptr;
    pending = &Renderer("Fresh", Vector3f(0, 0, 0), lw.MakeMaterial(kAlwaysShader));
    int draws = 0;
    pending->onRender = [&](TestRenderer&, int) { ++draws; };
    // Kept so that the hook, which adds the test's own renderer, doesn't stay in place for later
    // tests.
    const RendererHooks savedRenderers = GetPlayerHooks().renderers;
    GetPlayerHooks().renderers.updateAllRenderers = [] { pending->AddToScene(); };
    TimeManager* time = Object::Produce<TimeManager>();
    time->Reset();
    SetManagerInContext(ManagerContext::kTimeManager, time);
    // The level loads at 10 seconds and the render happens at 12.5, so shaders see 2.5. The time
    // vector's x is a twentieth of that, 0.125, and w of the sine vector is the sine of the full
    // value.
    time->SetTime(10.0);
    time->DidLoadLevel();
    time->SetTime(12.5);

    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ(draws, 1);
    const Vector4f t = lw.device->GetBuiltinParamValues().GetVectorParam(kShaderVecTime);
    EXPECT_FLOAT_EQ(t.y, 2.5f);
    EXPECT_FLOAT_EQ(t.x, 2.5f / 20.0f);
    EXPECT_FLOAT_EQ(lw.device->GetBuiltinParamValues().GetVectorParam(kShaderVecSinTime).w, std::sin(2.5f));

    GetPlayerHooks().renderers = savedRenderers;
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    DestroySingleObject(time);
    pending = nullptr;
}

TEST_F(RenderTargetTest, DepthTexturesComeFromThePoolAndGoBackAfterTheRender)
{
    MapShader(kDepthShader, "Hidden/Camera-DepthTexture");
    Camera& camera = MakeCamera();
    camera.SetDepthTextureMode(1);
    lw.quality->GetLevels()[size_t(lw.quality->GetCurrentIndex())].softParticles = true;
    TestRenderer& box = Renderer("Box", Vector3f(0, 0, 0), lw.MakeMaterial(kOpaqueTagged));
    box.AddToScene();
    struct Draw
    {
        int target;
        std::string shader;
        bool softParticles;
    };
    std::vector<Draw> seen;
    box.onRender = [&](TestRenderer&, int)
    {
        const RenderTexture* depth = camera.GetDepthTexture();
        // Writes 1 for the camera's depth texture, whose real ID isn't known beforehand, and
        // otherwise the active texture's ID, which is 0 for the screen.
        seen.push_back({depth && RenderTexture::GetActive() == depth ? 1 : GetActiveRenderTextureID(),
                        lw.device->LastCall("SetColor"), IsShaderKeywordActive(kKeywordSoftParticlesOn)});
    };
    lw.world.manager->RenderCameras();
    // Drawn into the depth texture first (the camera's size, depth format, cleared to white), then on screen.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, 1);
    EXPECT_EQ(seen[1].target, 0);
    EXPECT_TRUE(seen[0].softParticles && seen[1].softParticles);
    EXPECT_EQ(lw.device->CountCalls("Clear 7 1,1,1,1 1 0"), 1);
    RenderBufferManager& pool = GetRenderBufferManager();
    // Nothing is left taken, and the one texture made is free for reuse. The camera has dropped
    // its pointer, while the global shader property still names the texture.
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    ASSERT_EQ(pool.GetFreeCount(), 1u);
    EXPECT_EQ(camera.GetDepthTexture(), nullptr);
    const TextureID published = GlobalTexture("_CameraDepthTexture");
    EXPECT_NE(published, 0u);
    // Asking with the size and format the camera used must return that same texture. The created
    // count staying at 1 shows that no second one was made.
    RenderTexture* pooled = pool.GetTempBuffer(480, 320, 1, kRTFormatDepth, false, false, 1);
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->GetTextureID(), published); // the same texture: same size and formats
    EXPECT_EQ(pool.GetCreatedCount(), 1);
    // Given back so that the pool is free again for the renders below.
    pool.ReleaseTempBuffer(pooled);

    // No depth texture where it cannot be made or drawn: below capability level 20 (the keyword stays
    // off), without the depth format, and for the depth-normals texture whose shader is not in the map.
    struct Case
    {
        int mode, shaderCaps;
        bool depthFormat, keyword;
    };
    const Case cases[] = {{1, 6, true, false}, {1, 30, false, false}, {2, 30, true, false}};
    for (const Case& c : cases)
    {
        GetGraphicsCaps().shaderCaps = c.shaderCaps;
        // Each case sets level, format and mode anew, so no case depends on the one before.
        GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] = c.depthFormat;
        camera.SetDepthTextureMode(c.mode);
        seen.clear();
        lw.world.manager->RenderCameras();
        // One draw, straight to the screen, means the depth render was skipped altogether.
        ASSERT_EQ(seen.size(), 1u) << c.mode << " " << c.shaderCaps;
        EXPECT_EQ(seen[0].target, 0);
        EXPECT_EQ(seen[0].softParticles, c.keyword);
        EXPECT_EQ(pool.GetCreatedCount(), 1);
    }
}

TEST_F(RenderTargetTest, AGrabPassCopiesTheCameraIntoAPooledTextureForTheNextPass)
{
    SetGrabPassServices(&GetCameraGrabPassServices());
    Camera& camera = MakeCamera();
    RenderTexture* rt = MakeTexture(128, 64);
    TestRenderer& box = Renderer("Box", Vector3f(0, 0, 0),
                                 lw.MakeMaterial("Shader \"Grab\" { SubShader { GrabPass { } Pass { "
                                                 "SetTexture [_GrabTexture] { combine texture } } } }"));
    box.AddToScene();
    TextureID grabbedAtDraw = 0;
    // Read during the draw, because the grabbed texture returns to the pool as soon as the camera
    // is done. The ID also completes the expected call text, which proves that the texture copied
    // into is the one the pass sees.
    box.onRender = [&](TestRenderer&, int) { grabbedAtDraw = GlobalTexture("_GrabTexture"); };

    struct Case
    {
        int target;
        const char* grab;
    };
    const Case cases[] = {{0, "GrabIntoRenderTexture %u 0 0 480 320"},
                          {rt->GetInstanceID(), "GrabIntoRenderTexture %u 0 0 128 64"}};
    for (const Case& c : cases)
    {
        camera.SetTargetTexture(c.target);
        lw.device->ClearCalls();
        // Cleared so that the ID from the first case can't pass for a grab in the second.
        grabbedAtDraw = 0;
        if (c.target)
            lw.world.manager->RenderOffscreenCameras();
        else
            lw.world.manager->RenderCameras();
        ASSERT_NE(grabbedAtDraw, 0u) << c.target;
        EXPECT_EQ(lw.device->LastCall("GrabIntoRenderTexture"), FormatString(c.grab, grabbedAtDraw));
        // The grab texture goes back to the pool when the camera is done.
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    }
    // The services are shared by the whole process and are unset again for later tests.
    SetGrabPassServices(nullptr);
}

TEST_F(RenderTargetTest, TheRenderSettingsClassStartMakesTheBuiltinTexturesTheLevelUses)
{
    // The class start is tested from nothing, so no earlier test may leave the textures behind;
    // this one cleans them up at its end for the same reason.
    ASSERT_FALSE(BuiltinTextures::IsInitialized());
    RenderSettings::InitializeClass();
    ASSERT_TRUE(BuiltinTextures::IsInitialized());
    lw.settings->FinishLoading(0);
    Texture2D* attenuation = BuiltinTextures::GetAttenuationRampTexture();
    Texture2D* falloff = BuiltinTextures::GetRadialFalloffTexture();
    ASSERT_TRUE(attenuation && falloff);
    EXPECT_EQ(GlobalTexture("_LightTextureB0"), attenuation->GetTextureID());
    EXPECT_EQ(GlobalTexture("_HaloFalloff"), falloff->GetTextureID());
    // A halo texture of the level's own replaces the falloff texture.
    Texture2D* own = BuiltinTextures::GetWhiteTexture();
    lw.settings->SetHaloTexture(own->GetInstanceID());
    // The new texture is published at once, without the settings being loaded again.
    EXPECT_EQ(GlobalTexture("_HaloFalloff"), own->GetTextureID());
    // A point light without a cookie uses the attenuation texture; lightmap slots without a texture black.
    Light& point = lw.MakeLight("Point", Light::kPoint, Vector3f(0, 0, 0));
    EXPECT_EQ(point.GetLightTexture(), static_cast<ShaderTexture*>(attenuation));
    // The entry has only its first texture. The second slot, parameter 10, must then get the
    // built-in black texture instead of 0.
    LightmapTextures entries[1] = {{11, 0, 0}};
    LightmapTable table{entries, 1, 0};
    ASSERT_TRUE(SetupLightmaps(table, 0, Vector4f(1, 1, 0, 0), false));
    EXPECT_EQ(lw.device->GetBuiltinParamValues().GetTexEnvParam(10).GetTextureID(),
              BuiltinTextures::GetBlackTextureID());
    EXPECT_NE(BuiltinTextures::GetBlackTextureID(), 0u);
    BuiltinTextures::Cleanup();
}

TEST_F(RenderLoopTest, TheForwardOpaqueSortKeysKeepTheOrderOfTheRules)
{
    // Values inside and outside every packed field's range (queues above 8189 and below -1, negative and
    // large batch indices, odd slots, both zeros, equal distances), so keys tie and close where they must.
    std::vector<Material*> materials;
    for (int i = 0; i < 3; ++i)
        materials.push_back(lw.MakeMaterial(i == 2 ? kForwardShader : kAlwaysShader));
    const int queues[] = {-5, -1, 0, 2000, 2000, 2450, 8188, 8189, 8190, 40000};
    // Values are repeated on purpose: a table picked from evenly gives batch index 0 four times in
    // ten, so many entries tie and the later rules have to decide.
    const int batches[] = {0, 0, 0, 0, 3, 124, 125, 126, 300, -1};
    const int slots[] = {0, 1, 2, 13, 14, -2};
    const float distances[] = {-0.0f, 0.0f, -1.0f, -1.0f, -1000.5f, 3.0f, 1e30f, -1e-30f};
    std::mt19937 random(5);
    auto pick = [&random](const auto& table) { return table[random() % std::size(table)]; };
    std::vector<RenderQueueEntry> entries(600);
    for (RenderQueueEntry& e : entries)
    {
        e.queue = pick(queues);
        e.staticBatchIndex = pick(batches);
        e.materialSlot = pick(slots);
        e.sortDistance = pick(distances);
        // A quarter of the entries have no material, and some with a material have no shader, so
        // the order must cope with null in either place.
        e.material = random() % 4 == 0 ? nullptr : materials[random() % materials.size()];
        e.shader = e.material && random() % 5 != 0 ? e.material->GetShader() : nullptr;
    }
    std::vector<QueuedPass> passes;
    // Each entry gets one to three passes. The count is drawn once, in the loop's first part, and
    // only pass 0 carries the first flag.
    for (int i = 0; i < int(entries.size()); ++i)
        for (UInt32 k = 0, count = 1 + random() % 3; k < count; ++k)
            passes.push_back({i, k | (k == 0 ? kForwardPassFirst : 0u) | UInt32(random() % 3 == 0) << 8});
    std::vector<QueuedPass> byRules = passes, byKeys = passes;
    // One sort goes through the rules alone, the other through keys with the rules behind them.
    // They can be compared place by place because the rules leave no two passes equal; std::sort
    // doesn't keep the order of equal elements.
    const ForwardOpaqueOrder order{entries.data()};
    std::sort(byRules.begin(), byRules.end(),
              [&order](const QueuedPass& a, const QueuedPass& b) { return order.ByRules(a, b); });
    // False means that the keys don't hold every rule for these values. They may tie, and the full
    // order has to settle such ties.
    EXPECT_FALSE(ForwardOpaqueOrder::SetSortKeys(byKeys.data(), byKeys.size(), entries.data()));
    std::sort(byKeys.begin(), byKeys.end(), order);
    ASSERT_EQ(byRules.size(), byKeys.size());
    for (size_t i = 0; i < byKeys.size(); ++i)
    {
        ASSERT_EQ(byKeys[i].entryIndex, byRules[i].entryIndex) << i;
        ASSERT_EQ(byKeys[i].passWord, byRules[i].passWord) << i;
    }
    // Inside the ranges the key itself decides, down to the distance.
    RenderQueueEntry inRange[3];
    for (RenderQueueEntry& e : inRange)
    {
        e.queue = 2000;
        e.material = materials[0];
        e.shader = materials[0]->GetShader();
        e.sortDistance = -1.0f;
    }
    inRange[1].sortDistance = -1000.5f;
    inRange[2].queue = 2001;
    QueuedPass keyed[3] = {{0, kForwardPassFirst}, {1, kForwardPassFirst}, {2, kForwardPassFirst}};
    ForwardOpaqueOrder::SetSortKeys(keyed, 3, inRange);
    EXPECT_LT(keyed[0].sortKey, keyed[1].sortKey); // the larger sort distance (the nearer) first
    EXPECT_LT(keyed[0].sortKey, keyed[2].sortKey); // the earlier queue first

    // Fields of small spans all fit, down to the entry index: every key differs and the keys alone give
    // the rules' order.
    std::vector<RenderQueueEntry> narrow(300);
    for (RenderQueueEntry& e : narrow)
    {
        // Four queues, single-digit batches, three slots and distances from -1 to -16.75 in steps
        // of a quarter: narrow enough for everything to fit into one key.
        e.queue = 1000 + 500 * int(random() % 4);
        e.staticBatchIndex = random() % 10 < 7 ? 0 : int(random() % 10);
        e.materialSlot = int(random() % 3);
        e.sortDistance = -1.0f - float(random() % 64) * 0.25f;
        e.material = materials[random() % materials.size()];
        e.shader = e.material->GetShader();
    }
    std::vector<QueuedPass> narrowPasses;
    for (int i = 0; i < int(narrow.size()); ++i)
        narrowPasses.push_back({i, UInt32(i & 1) | (i % 3 == 0 ? kForwardPassFirst : 0u)});
    std::vector<QueuedPass> narrowByRules = narrowPasses, narrowByKeys = narrowPasses;
    const ForwardOpaqueOrder narrowOrder{narrow.data()};
    std::sort(narrowByRules.begin(), narrowByRules.end(),
              [&narrowOrder](const QueuedPass& a, const QueuedPass& b) { return narrowOrder.ByRules(a, b); });
    // Sorting by key alone is valid only if this returns true, so the test stops here otherwise.
    ASSERT_TRUE(ForwardOpaqueOrder::SetSortKeys(narrowByKeys.data(), narrowByKeys.size(), narrow.data()));
    std::sort(narrowByKeys.begin(), narrowByKeys.end(), ForwardOpaqueOrder::ByKey);
    for (size_t i = 0; i < narrowByKeys.size(); ++i)
    {
        if (i > 0)
        {
            // Strictly rising keys mean that no two are equal, and the key-only sort has nothing
            // else to fall back on.
            ASSERT_LT(narrowByKeys[i - 1].sortKey, narrowByKeys[i].sortKey) << i;
        }
        ASSERT_EQ(narrowByKeys[i].entryIndex, narrowByRules[i].entryIndex) << i;
    }
}

TEST(RenderQueueOrders, ANaNDistanceSortsAsTheFarthestInEveryOrder)
{
    // Lists of one or two queues where only the distance and the entry index decide; a fifth of the
    // distances are NaN. Transparent orders draw NaN entries first in their queue, opaque orders last.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Holds both infinities, both zeros and a repeated -1. The two zeros compare equal, so the
    // entry index has to decide between them.
    const float table[] = {-1.0f, -1.0f, -0.0f, 0.0f, -250.5f, 3.0f, -inf, inf, -1e30f};
    std::mt19937 random(11);
    for (int list = 0; list < 1000; ++list)
    {
        std::vector<RenderQueueEntry> entries(2 + random() % 60);
        for (RenderQueueEntry& e : entries)
        {
            e.queue = random() % 4 == 0 ? 3000 : 3100;
            const unsigned pick = random() % 10;
            // Two picks in ten give NaN, once with each sign, three come from the table, and the
            // other five are distances from 0 down to -999.99. A NaN compares false with
            // everything, so an order built on plain comparisons would break what std::sort
            // requires.
            e.sortDistance = pick < 2 ? (pick == 0 ? nan : -nan)
                                      : (pick < 5 ? table[random() % std::size(table)]
                                                  : -float(random() % 100000) * 0.01f);
        }
        for (int kind = 0; kind < 4; ++kind)
        {
            const UInt32 first = kind < 2 ? kForwardPassFirst : kVertexLitPassFirst;
            std::vector<QueuedPass> passes;
            for (int i = 0; i < int(entries.size()); ++i)
                passes.push_back({i, first});
            // Shuffled so that ties can't come out right just because the passes were added by
            // index.
            std::shuffle(passes.begin(), passes.end(), random);
            std::vector<QueuedPass> sorted = passes;
            if (kind == 0)
            {
                // As the forward path sorts: by keys alone when they hold every rule.
                if (ForwardOpaqueOrder::SetSortKeys(sorted.data(), sorted.size(), entries.data()))
                    std::sort(sorted.begin(), sorted.end(), ForwardOpaqueOrder::ByKey);
                else
                    std::sort(sorted.begin(), sorted.end(), ForwardOpaqueOrder{entries.data()});
            }
            else
            {
                std::vector<int> order = SortedEntries(passes, entries.data(), kind);
                // The helper returns ten times the entry index plus the pass number, which is 0
                // for all passes here, so dividing by 10 gives the index back.
                for (size_t i = 0; i < order.size(); ++i)
                    sorted[i].entryIndex = order[i] / 10;
            }
            const bool transparent = kind == 1 || kind == 3;
            for (size_t i = 1; i < sorted.size(); ++i)
            {
                const int ia = sorted[i - 1].entryIndex, ib = sorted[i].entryIndex;
                const RenderQueueEntry &a = entries[ia], &b = entries[ib];
                const bool nanA = std::isnan(a.sortDistance), nanB = std::isnan(b.sortDistance);
                bool inOrder;
                // The queue decides before anything else, even with a NaN distance. Within a
                // queue, transparent entries run from the smallest sort distance to the largest
                // and opaque ones the other way: -250.5 goes before -1 when transparent and after
                // it when opaque.
                if (a.queue != b.queue)
                    inOrder = a.queue < b.queue;
                else if (nanA || nanB)
                    inOrder = nanA && nanB ? ia < ib : (transparent ? nanA : nanB);
                else if (a.sortDistance != b.sortDistance)
                    inOrder = transparent ? a.sortDistance < b.sortDistance : a.sortDistance > b.sortDistance;
                else
                    inOrder = ia < ib;
                ASSERT_TRUE(inOrder) << "list " << list << " order " << kind << " at " << i << ": entry "
                                     << ia << " (" << a.sortDistance << ") before entry " << ib << " ("
                                     << b.sortDistance << ")";
            }
        }
    }
}
