/*
 * Checks which height is reported for a point when a navigation mesh and terrain both offer one.
 * The fixture stores heightmaps in a map by instance ID and gives the hook a function that
 * searches it; a test then calls Init with a query, a terrain list or null, and the distance by
 * which points are raised, before asking for heights. The last two tests need none of this and
 * check the real terrain lookup and the context's flags.
 */
#include "Runtime/Geometry/Heightmap.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Tests/NavMeshQueryTestSupport.h"
#include "Runtime/NavMesh/VantleContext.h"
#include <map>

namespace
{
// Terrain data by instance ID for the tests.
std::map<int, Heightmap>& TestHeightmaps()
{
    // Static, so that a plain function without any context can reach it. Its contents outlast a
    // test, which is why TearDown clears them.
    static std::map<int, Heightmap> maps;
    return maps;
}

const Heightmap* TestHeightmapLookup(int instanceID)
{
    auto it = TestHeightmaps().find(instanceID);
    return it == TestHeightmaps().end() ? nullptr : &it->second;
}

// A flat grid of resolution x resolution samples at height 1, cells of 5 x 5.
Heightmap FlatHeightmap(int resolution)
{
    // Three samples a side make two cells, a terrain of 10 x 10; one sample makes no cell at all.
    // With a vertical scale of 2, a sample of 16383 counts as one half and gives height 1.
    Heightmap h;
    h.width = h.height = resolution;
    h.samples.assign(size_t(resolution * resolution), 16383);
    h.scale = Vector3f(5, 2, 5);
    return h;
}

class HeightMeshQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestHeightmaps()[1] = FlatHeightmap(3);
        TestHeightmaps()[2] = FlatHeightmap(1);
        hook.SetHeightmapLookup(TestHeightmapLookup);
    }
    void TearDown() override { TestHeightmaps().clear(); }

    NavQueryFixture f{"two-tiles"};
    HeightMeshQuery hook;
    HeightMeshTerrains terrains;
};
} // namespace

TEST_F(HeightMeshQueryTest, CloserOfDetailMeshAndTerrainBelow)
{
    const float centreA[3] = {2.5f, 1, 5}; // A's detail height 1; raised: 1.5
    const float inB[3] = {7, -1, 5};       // B's detail height 0; raised: -0.5
    const float edge[3] = {10, 5, 5};      // on the terrain's edge (u = 1), B's corner
    // Distances are taken from the raised point. For "terrain nearer" that is 1.5: the detail mesh
    // at 1 is 0.5 away, the terrain at 0.3 + 1 = 1.3 is 0.2 away and wins. In the tie the point is
    // at -0.5, with the detail mesh at 0 and the terrain at -2 + 1 = -1 both 0.5 away.
    struct
    {
        const char* name;
        HeightMeshTerrain terrain;
        const float* pos;
        dtPolyRef ref;
        float height;
        dtStatus status;
    } cases[] = {
        {"detail nearer", {Vector3f(0, -0.5f, 0), 1}, centreA, f.Ref(0, 0), 1.0f, DT_SUCCESS},
        {"terrain nearer", {Vector3f(0, 0.3f, 0), 1}, centreA, f.Ref(0, 0), 1.3f, DT_SUCCESS},
        {"terrain above the point", {Vector3f(0, 2, 0), 1}, centreA, f.Ref(0, 0), 1.0f, DT_SUCCESS},
        {"a tie goes to the terrain", {Vector3f(0, -2, 0), 1}, inB, f.Ref(0, 1), -1.0f, DT_SUCCESS},
        {"resolution 1 is skipped", {Vector3f(0, 0.3f, 0), 2}, centreA, f.Ref(0, 0), 1.0f, DT_SUCCESS},
        {"unresolved terrain is skipped", {Vector3f(0, 0.3f, 0), 77}, centreA, f.Ref(0, 0), 1.0f, DT_SUCCESS},
        {"terrain alone", {Vector3f(0, 0, 0), 1}, edge, 0, 1.0f, DT_SUCCESS},
        {"terrain elsewhere, no polygon", {Vector3f(20, 0, 0), 1}, edge, 0, 5.0f, DT_FAILURE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        terrains.assign(1, c.terrain);
        hook.Init(&f.query, &terrains, 0.5f);
        // Matches none of the expected heights, so a height that was never written shows up. The
        // failing case must write one too: the point's own 5.
        float h = -99;
        EXPECT_EQ(hook.GetHeight(c.ref, c.pos, &h), c.status);
        EXPECT_FLOAT_EQ(h, c.height);
    }

    // Without terrains: the detail mesh, or the point's own height.
    hook.Init(&f.query, nullptr, 0.5f);
    float h = -99;
    EXPECT_EQ(hook.GetHeight(f.Ref(0, 0), centreA, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 1.0f);
    EXPECT_EQ(hook.GetHeight(0, centreA, &h), DT_FAILURE);
    EXPECT_FLOAT_EQ(h, 1.0f);

    // Installed in the query, it answers the polygon heights.
    terrains.assign(1, {Vector3f(0, 0.3f, 0), 1});
    hook.Init(&f.query, &terrains, 0.5f);
    f.query.SetHeightQuery(&hook);
    // The detail mesh alone gives 1.0 here, so 1.3 proves that the query passed the question on to
    // the hook.
    EXPECT_EQ(f.query.GetPolyHeight(f.Ref(0, 0), centreA, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 1.3f);
}

TEST_F(HeightMeshQueryTest, OffMeshHeightsByDistanceToTheEnds)
{
    // The single ground polygon has index 0, so the two connections follow as 1 and 2. The first
    // has both ends at (1, 0, 1), the second rises from (1, 0, 3) to (3, 2, 3).
    std::unique_ptr<TestNavMesh> m = TestNavMesh::FromText("mesh 0 0 0 10 10 10 6 16 1\ntile 0 0\n"
                                                           "v 0 0 0\nv 0 0 4\nv 4 0 4\nv 4 0 0\np 0 1 2 3\n"
                                                           "o 1 0 1 1 0 1\no 1 0 3 3 2 3\n");
    ASSERT_TRUE(m);
    dtNavMeshQuery query;
    ASSERT_EQ(query.Init(&m->mesh, 64), DT_SUCCESS);
    hook.Init(&query, nullptr, 0);
    // With both ends in the point, both distances are zero, and weighting by their sum would
    // divide zero by zero. The other point is equally far from both ends, so its height is halfway
    // between 0 and 2.
    const float onBothEnds[3] = {1, 0, 1}, between[3] = {2, 1, 3};
    float h = -1;
    // Both ends in the point: end A's height, for the hook and for the query alike.
    EXPECT_EQ(hook.GetHeight(m->Ref(0, 1), onBothEnds, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 0);
    EXPECT_EQ(query.GetPolyHeight(m->Ref(0, 1), onBothEnds, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 0);
    EXPECT_EQ(hook.GetHeight(m->Ref(0, 2), between, &h), DT_SUCCESS);
    EXPECT_FLOAT_EQ(h, 1);
}

TEST(HeightMeshLookupTest, UnresolvedTerrainDataHasNoHeightmap)
{
    // Calls the real lookup, not the test map: IDs without terrain data give null, which the hook
    // must take as a terrain to skip.
    EXPECT_EQ(LookupTerrainHeightmap(0), nullptr);
    EXPECT_EQ(LookupTerrainHeightmap(-5), nullptr);
}

TEST(VantleContextTest, KeepsItsFlagsAndNoTimes)
{
    VantleContext context(true, false);
    // Used through the base class, so the flags given to the constructor must reach it. With the
    // timer off, a started and stopped timer still reports -1, not a time of zero.
    dtContext& base = context;
    EXPECT_TRUE(base.IsLogEnabled());
    EXPECT_FALSE(base.IsTimerEnabled());
    base.StartTimer(3);
    base.StopTimer(3);
    EXPECT_EQ(base.GetAccumulatedTime(3), -1);
}
