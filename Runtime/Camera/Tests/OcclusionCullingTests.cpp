/*
 * Checks occlusion culling from the baked bytes up to the camera's list of visible nodes. The
 * layout tests bake small grids and compare or damage the bytes; the fixture tests bake a wall
 * with three renderers around it, hand the bytes and a renderer table to the scene, and cull with
 * a camera in front of the wall. Objects in the bake carry a user index, which picks an entry of
 * that table, and the object's own index becomes the renderer's slot in the scene. The table and
 * data must be in the scene before its loading finishes.
 */
#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace
{
// The corners count as world positions because the matrix is the identity: the braces zero all
// sixteen elements and only the diagonal (0, 5, 10, 15) is set to 1.
OcclusionKit::BakeOccluder Box(Vector3f mn, Vector3f mx)
{
    OcclusionKit::BakeOccluder o{};
    for (int a = 0; a < 3; ++a)
    {
        o.min[a] = mn.GetPtr()[a];
        o.max[a] = mx.GetPtr()[a];
    }
    o.localToWorld[0] = o.localToWorld[5] = o.localToWorld[10] = o.localToWorld[15] = 1.0f;
    return o;
}

// The box is the position plus and minus the half size, so rotation and scale play no part. The
// user index is stored as given and need not match the object's place in the bake.
OcclusionKit::BakeObject ObjectOf(const TestRenderer& r, int userIndex)
{
    const Vector3f p = r.QueryComponent<Transform>()->GetPosition();
    OcclusionKit::BakeObject o{};
    for (int a = 0; a < 3; ++a)
    {
        o.min[a] = p.GetPtr()[a] - r.halfSize.GetPtr()[a];
        o.max[a] = p.GetPtr()[a] + r.halfSize.GetPtr()[a];
    }
    o.userIndex = userIndex;
    return o;
}

dynamic_array<UInt8> ToArray(const std::vector<uint8_t>& bytes)
{
    dynamic_array<UInt8> out;
    out.assign(bytes.begin(), bytes.end());
    return out;
}

// Culls once inside a begin and end pair, as the scene's camera render expects, and returns the
// renderers as a set, so a test compares which ones are visible and not their order.
std::set<BaseRenderer*> CullSet(Scene& scene, Camera& camera)
{
    scene.BeginCameraRender();
    camera.Cull();
    scene.EndCameraRender();
    std::set<BaseRenderer*> out;
    for (const VisibleNode& node : camera.GetVisibleNodes())
        out.insert(node.renderer);
    return out;
}

// A wall across the view at z 9.5 to 10.5, 12 wide and 10 high; the camera looks at it from z = -5.
class OcclusionCullingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hidden = &world.MakeRenderer("Hidden", Vector3f(0, 5, 20), 0, false);
        beside = &world.MakeRenderer("Beside", Vector3f(14, 5, 20), 0, false);
        front = &world.MakeRenderer("Front", Vector3f(0, 5, 3), 0, false);
        // The grid spans 32 by 8 by 32 units in cells of 4, which makes 8 * 2 * 8 = 128 cells. The
        // camera at (0, 5, -5) stands in one of them.
        input = OcclusionKit::BakeInput{{-16, 0, -8}, {16, 8, 24}, {4, 4, 4}, {}, {}};
        input.occluders.push_back(Box(Vector3f(-6, 0, 9.5f), Vector3f(6, 10, 10.5f)));
        // User indices into the scene's renderer table, in another order than the objects.
        input.objects = {ObjectOf(*hidden, 2), ObjectOf(*beside, 0), ObjectOf(*front, 1)};
        camera = &world.MakeCamera("Camera", Vector3f(0, 5, -5));
    }

    // Bakes the fixture's input and loads it together with the renderer table that the user
    // indices point into. With the table {beside, front, hidden}, object 0 has user index 2 and so
    // finds the hidden renderer. A null entry is stored as instance ID 0, which stands for a
    // renderer that can't be found.
    void Load(const std::vector<TestRenderer*>& table)
    {
        std::string error;
        const std::vector<uint8_t> bytes = OcclusionKit::Bake(input, error);
        ASSERT_FALSE(bytes.empty()) << error;
        world.scene->GetPVSObjectsArray().clear();
        for (TestRenderer* r : table)
            world.scene->GetPVSObjectsArray().push_back(RendererRef{r ? r->GetInstanceID() : 0});
        world.scene->SetPVSData(ToArray(bytes));
        ASSERT_TRUE(world.scene->HasOcclusionData());
        world.scene->FinishLoading(0);
    }

    CameraWorld world;
    TestRenderer* hidden = nullptr;
    TestRenderer* beside = nullptr;
    TestRenderer* front = nullptr;
    Camera* camera = nullptr;
    OcclusionKit::BakeInput input;
};
} // namespace

TEST(OcclusionKitLayout, TheBakedBytesAreTheStoredLayout)
{
    // Two cells along x; object 0 overlaps cell 0, object 1 stands behind a wall that hides it from both.
    OcclusionKit::BakeInput input{{0, 0, 0}, {2, 1, 1}, {1, 1, 1}, {}, {}};
    input.objects = {{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, 3}, {{5, 0, 0}, {6, 1, 1}, 4}};
    input.occluders.push_back(Box(Vector3f(2.5f, -1, -1), Vector3f(3, 2, 2)));
    std::string error;
    const std::vector<uint8_t> bytes = OcclusionKit::Bake(input, error);

    // The layout is a run of 4-byte words: words 0 to 3 are the header, 4 to 6 the grid minimum, 7
    // to 9 the cell size, 10 to 12 the cell counts, then one user index per object and two bit
    // rows per cell. A row of 1 has only bit 0 set, so only object 0 is seen; a row of 3 has bits
    // 0 and 1 set, so both cells are. That makes 19 words, or 76 bytes.
    ByteFixture expected;
    expected.Add('V').Add('O').Add('C').Add('C').Add(UInt32(1)).Add(UInt32(2)).Add(UInt32(0));
    expected.Add(0.0f).Add(0.0f).Add(0.0f).Add(1.0f).Add(1.0f).Add(1.0f);
    expected.Add(UInt32(2)).Add(UInt32(1)).Add(UInt32(1));
    expected.Add(UInt32(3)).Add(UInt32(4));
    expected.Add(UInt32(1)).Add(UInt32(1)); // objects seen from cell 0, cell 1: only object 0
    expected.Add(UInt32(3)).Add(UInt32(3)); // cells seen from each cell: both
    EXPECT_EQ(bytes, expected.bytes);

    OcclusionKit::Data* data = OcclusionKit::LoadData(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(OcclusionKit::GetDataSize(data), bytes.size());
    EXPECT_EQ(0, std::memcmp(OcclusionKit::GetDataBytes(data), bytes.data(), bytes.size()));
    EXPECT_EQ(OcclusionKit::GetObjectCount(data), 2);
    EXPECT_EQ(OcclusionKit::GetObjectUserIndex(data, 1), 4);
    // Index 2 is one past the last object and gives -1 instead of reading on.
    EXPECT_EQ(OcclusionKit::GetObjectUserIndex(data, 2), -1);
    EXPECT_EQ(OcclusionKit::GetGateCount(data), 0);
    EXPECT_EQ(OcclusionKit::GetGateStateSize(data), 0u);
    OcclusionKit::ReleaseData(data);
}

TEST(OcclusionKitLayout, BytesThatAreNotOcclusionDataAreRefused)
{
    OcclusionKit::BakeInput input{{0, 0, 0}, {2, 1, 1}, {1, 1, 1}, {{{0, 0, 0}, {1, 1, 1}, 0}}, {}};
    std::string error;
    const std::vector<uint8_t> good = OcclusionKit::Bake(input, error);
    // The undamaged bytes have to load first; otherwise the refusals below would prove nothing
    // about the change each case makes.
    OcclusionKit::Data* loaded = OcclusionKit::LoadData(good.data(), good.size());
    ASSERT_NE(loaded, nullptr);
    OcclusionKit::ReleaseData(loaded);

    struct Case
    {
        const char* what;
        size_t word; // word to change, or ~0 to change the length
        uint32_t value;
        int lengthChange;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t nanBits;
    std::memcpy(&nanBits, &nan, 4);
    // Word numbers follow the layout in the test above. The magic case alters only the first
    // letter, from V to W. An object count of 0xffffffff reads as -1 when signed, and a count of
    // 40 asks for far more words than the 18 that one object and two cells take up. The value 0 in
    // word 7 is also the bit pattern of the float 0.
    const Case cases[] = {
        {"magic", 0, 0x43434f57, 0},
        {"version", 1, 2, 0},
        {"negative object count", 2, 0xffffffffu, 0},
        {"more objects than the rows hold", 2, 40, 0},
        {"a cell size of 0", 7, 0, 0},
        {"a NaN grid minimum", 4, nanBits, 0},
        {"no cells along y", 11, 0, 0},
        {"more cells than the kit takes", 10, 5000, 0},
        {"one word short", ~size_t(0), 0, -4},
        {"one word too many", ~size_t(0), 0, 4},
        {"a length not in words", ~size_t(0), 0, -1},
    };
    for (const Case& c : cases)
    {
        // Each case damages a fresh copy, so changes don't add up.
        std::vector<uint8_t> bytes = good;
        if (c.word != ~size_t(0))
            std::memcpy(&bytes[c.word * 4], &c.value, 4);
        else if (c.lengthChange < 0)
            bytes.resize(bytes.size() - size_t(-c.lengthChange));
        else
            bytes.resize(bytes.size() + size_t(c.lengthChange), 0);
        EXPECT_EQ(OcclusionKit::LoadData(bytes.data(), bytes.size()), nullptr) << c.what;
    }
    EXPECT_EQ(OcclusionKit::LoadData(nullptr, 0), nullptr);
}

TEST(OcclusionKitLayout, ABakeOverTooManyCellsOrAnEmptyGridStopsWithTheReason)
{
    std::string error;
    // 100 * 100 * 1 cells is 10000, past the limit of 4096 that the message names.
    OcclusionKit::BakeInput many{{0, 0, 0}, {100, 100, 1}, {1, 1, 1}, {}, {}};
    EXPECT_TRUE(OcclusionKit::Bake(many, error).empty());
    EXPECT_NE(error.find("more than 4096"), std::string::npos) << error;
    // The grid has no height: its maximum y equals its minimum y of 0.
    OcclusionKit::BakeInput flat{{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {}, {}};
    EXPECT_TRUE(OcclusionKit::Bake(flat, error).empty());
    EXPECT_NE(error.find("maximum above its minimum"), std::string::npos) << error;
}

TEST_F(OcclusionCullingTest, ARendererBehindTheWallIsCulledAndTheOthersAreKept)
{
    Load({beside, front, hidden});
    for (TestRenderer* r : {hidden, beside, front})
        r->AddToScene();

    // The handles checked below are read after this first cull, when the static nodes have been
    // built.
    const std::set<BaseRenderer*> seen = CullSet(*world.scene, *camera);
    EXPECT_EQ(seen, (std::set<BaseRenderer*>{beside, front}));
    EXPECT_TRUE(world.scene->HasOcclusionQuery());
    // The static nodes sit at their kit object's index.
    EXPECT_EQ(hidden->GetSceneHandle(), 0);
    EXPECT_EQ(beside->GetSceneHandle(), 1);
    EXPECT_EQ(front->GetSceneHandle(), 2);

    // Planes alone keep the hidden one: without occlusion, from outside the cells, and orthographic.
    camera->SetUseOcclusionCulling(false);
    EXPECT_EQ(CullSet(*world.scene, *camera).count(hidden), 1u);
    camera->SetUseOcclusionCulling(true);
    // At z = -12 the camera is in front of the grid, which begins at z = -8, so no cell holds it
    // and there is no row to cull by.
    camera->QueryComponent<Transform>()->SetPosition(Vector3f(0, 5, -12));
    EXPECT_EQ(CullSet(*world.scene, *camera).count(hidden), 1u);
    camera->QueryComponent<Transform>()->SetPosition(Vector3f(0, 5, -5));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(20.0f);
    EXPECT_EQ(CullSet(*world.scene, *camera).count(hidden), 1u);
    camera->SetOrthographic(false);

    // From past the wall the renderer shows.
    camera->QueryComponent<Transform>()->SetPosition(Vector3f(0, 7.9f, 14));
    // The camera now stands between the wall and the renderer. Its height of 7.9 is just under the
    // grid's top of 8, so it is still in a cell and the renderer shows through the occlusion data,
    // not for lack of it.
    EXPECT_EQ(CullSet(*world.scene, *camera).count(hidden), 1u);
}

TEST_F(OcclusionCullingTest, ADynamicRendererIsCulledByTheCellsItsBoundsTouch)
{
    Load({beside, front, hidden});
    for (TestRenderer* r : {hidden, beside, front})
        r->AddToScene();
    CullSet(*world.scene, *camera); // the static part is built
    // Made after the static part exists, so both renderers get handles behind the three static
    // slots, 0 to 2. The grid ends at z = 24: the one at 18 can be tested against cells, the one
    // at 40 lies outside them and is kept.
    TestRenderer& late = world.MakeRenderer("Late", Vector3f(0, 5, 18));
    TestRenderer& far = world.MakeRenderer("Far", Vector3f(0, 5, 40)); // past the cells
    EXPECT_GE(late.GetSceneHandle(), 3);

    const std::set<BaseRenderer*> seen = CullSet(*world.scene, *camera);
    EXPECT_EQ(seen.count(&late), 0u);
    EXPECT_EQ(seen.count(&far), 1u);
    EXPECT_EQ(seen.count(beside), 1u);

    // Moved beside the wall, it shows.
    late.QueryComponent<Transform>()->SetPosition(Vector3f(14, 5, 18));
    // The scene culls by the bounds it holds, so the test hands it the new box as well as moving
    // the transform.
    world.scene->SetRendererAABB(late.GetSceneHandle(), AABB(Vector3f(14, 5, 18), late.halfSize));
    EXPECT_EQ(CullSet(*world.scene, *camera).count(&late), 1u);
}

TEST_F(OcclusionCullingTest, AMissingStaticRendererGetsAnEmptyNodeAndRemovingAStaticLeavesItsSlot)
{
    // The table's first entry resolves to nothing: object 1 keeps slot 1 with an empty node.
    Load({nullptr, front, hidden});
    // Added in an order unlike both the bake and the table, so the handles below can only come
    // from the object indices. Object 0 has user index 2 and finds hidden, object 2 has user index
    // 1 and finds front.
    for (TestRenderer* r : {front, hidden, beside})
        r->AddToScene();
    CullSet(*world.scene, *camera);
    ASSERT_EQ(world.scene->GetStaticRendererCount(), 3);
    EXPECT_EQ(hidden->GetSceneHandle(), 0);
    EXPECT_EQ(world.scene->GetRendererNode(1).renderer, nullptr);
    EXPECT_EQ(front->GetSceneHandle(), 2);
    EXPECT_EQ(beside->GetSceneHandle(), 3); // not in the table: dynamic
    EXPECT_EQ(CullSet(*world.scene, *camera), (std::set<BaseRenderer*>{beside, front}));

    front->RemoveFromScene();
    // Removing a static renderer empties slot 2 but keeps it in the count. If the slots closed up,
    // later object indices would point at the wrong renderers.
    EXPECT_EQ(world.scene->GetNumRenderers(), 4);
    EXPECT_EQ(world.scene->GetRendererNode(2).renderer, nullptr);
    EXPECT_EQ(beside->GetSceneHandle(), 3);
    // The last node is dynamic: removing it only shrinks the arrays.
    beside->RemoveFromScene();
    EXPECT_EQ(world.scene->GetNumRenderers(), 3);
    EXPECT_EQ(hidden->GetSceneHandle(), 0);
    // Only the hidden renderer is left, and the wall still hides it, so the empty slots add
    // nothing to the result.
    EXPECT_TRUE(CullSet(*world.scene, *camera).empty());
}

TEST_F(OcclusionCullingTest, DataTheKitRefusesCullsByPlanesAndMakesNoQuery)
{
    for (TestRenderer* r : {hidden, beside, front})
        r->AddToScene();
    dynamic_array<UInt8> junk;
    for (int i = 0; i < 64; ++i)
        junk.push_back(UInt8(i));
    {
        // The capture covers only the call that takes the bytes, which must log exactly one line.
        LogCapture log;
        world.scene->SetPVSData(junk);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("occlusion data (64 bytes) is not valid"), std::string::npos) << log.lines[0];
    }
    world.scene->FinishLoading(0);
    EXPECT_FALSE(world.scene->HasOcclusionData());
    // The hidden renderer is in the view volume, so without occlusion data it counts as visible.
    EXPECT_EQ(CullSet(*world.scene, *camera), (std::set<BaseRenderer*>{hidden, beside, front}));
    EXPECT_FALSE(world.scene->HasOcclusionQuery());
}
