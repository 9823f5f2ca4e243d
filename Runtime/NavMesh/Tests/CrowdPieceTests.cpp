#include "Runtime/NavMesh/Tests/CrowdTestSupport.h"

#include <algorithm>
#include <cfloat>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
bool OuterRingBlocked(int column, int row)
{
    // A 6 x 6 grid with its middle 2 x 2 cut out.
    return (column == 2 || column == 3) && (row == 2 || row == 3);
}

std::vector<unsigned short> Query(const dtProximityGrid& grid, float x, float z, float range, int max = 16)
{
    unsigned short ids[64];
    const int n = grid.QueryItems(x, z, range, ids, max);
    return std::vector<unsigned short>(ids, ids + n);
}

dtObstacleAvoidanceParams DefaultAvoidance()
{
    dtObstacleAvoidanceParams p = {0.7f, 1, 0, 0.8f, 1, 0, 2, 0, 7, 3, 3};
    return p;
}
} // namespace

TEST(CrowdBoundary, KeepsTheEightNearestWallsInReach)
{
    auto mesh = TestNavMesh::FromText(TestNavMesh::GridText(6, 6, 1, OuterRingBlocked));
    dtNavMeshQuery query;
    ASSERT_EQ(DT_SUCCESS, query.Init(&mesh->mesh, 512));
    dtQueryFilter filter;
    // In cell (1, 2), west of the hole.
    const float pos[3] = {1.5f, 0, 2.5f};
    const dtPolyRef ref = mesh->Ref(0, 8);

    dtLocalBoundary boundary;
    boundary.Reset();
    EXPECT_EQ(DT_RAY_NO_HIT, boundary.center[0]);
    boundary.Update(ref, pos, 3, &query, &filter);
    EXPECT_THAT(NavPoint(boundary.center), NavNear(NavPoint(pos)));
    // More walls lie in reach than are kept: the eight nearest, nearest first.
    ASSERT_EQ(8, boundary.nsegs);
    EXPECT_FLOAT_EQ(0.25f, boundary.segs[0].d);
    EXPECT_THAT(std::vector<float>(boundary.segs[0].s, boundary.segs[0].s + 6),
                NavNear(std::vector<float>{2, 0, 3, 2, 0, 2}));
    for (int i = 1; i < boundary.nsegs; ++i)
        EXPECT_LE(boundary.segs[i - 1].d, boundary.segs[i].d);
    for (int i = 0; i < boundary.nsegs; ++i)
    {
        EXPECT_LE(boundary.segs[i].d, 9.0f);
        EXPECT_EQ(1, boundary.segs[i].wall);
    }

    // A small range keeps only the walls that reach into it.
    boundary.Update(ref, pos, 0.6f, &query, &filter);
    EXPECT_EQ(1, boundary.nsegs);

    // A neighbour the filter rejects is a wall of kind 0.
    mesh->Tile(0).polys[9].flags = 2;
    dtQueryFilter picky;
    picky.SetExcludeFlags(2);
    boundary.Update(ref, pos, 0.6f, &query, &picky);
    ASSERT_EQ(2, boundary.nsegs);
    EXPECT_FLOAT_EQ(0.25f, boundary.segs[1].d);
    EXPECT_EQ(1, boundary.segs[0].wall + boundary.segs[1].wall);

    // No polygon: no centre, no walls.
    boundary.Update(0, pos, 3, &query, &filter);
    EXPECT_EQ(0, boundary.nsegs);
    EXPECT_EQ(DT_RAY_NO_HIT, boundary.center[2]);
}

TEST(CrowdPathQueue, SlotsHandlesAndUncollectedResults)
{
    NavQueryFixture f("two-tiles");
    dtPathQueue queue;
    ASSERT_TRUE(queue.Init(256, 512, &f.mesh->mesh));
    const float a[3] = {2, 0, 5}, e[3] = {17, 0, 4};
    std::vector<dtPathQueueRef> handles;
    for (int i = 0; i < 9; ++i)
        handles.push_back(queue.Request(f.Ref(0, 0), f.Ref(1, 2), a, e, &f.filter));
    // Eight slots: the ninth request gets no handle; handles count up from 1.
    EXPECT_THAT(handles, ElementsAre(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, DT_PATHQ_INVALID));
    EXPECT_EQ(0u, queue.GetRequestStatus(1));
    EXPECT_EQ(DT_FAILURE, queue.GetRequestStatus(DT_PATHQ_INVALID));
    EXPECT_EQ(DT_FAILURE, queue.GetRequestStatus(99));

    queue.Update(1000);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(dtStatusSucceed(queue.GetRequestStatus(handles[size_t(i)]))) << i;
    dtPolyRef path[8];
    int n = 0;
    EXPECT_EQ(DT_SUCCESS, queue.GetPathResult(1, path, &n, 8));
    EXPECT_THAT(std::vector<dtPolyRef>(path, path + n),
                ElementsAre(f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)));
    // Collected: the slot is free and its handle unknown.
    EXPECT_EQ(DT_FAILURE, queue.GetPathResult(1, path, &n, 8));
    EXPECT_EQ(9u, queue.Request(f.Ref(0, 0), f.Ref(0, 1), a, e, &f.filter));

    // Results not collected within three updates are dropped.
    queue.Update(1000);
    queue.Update(1000);
    EXPECT_TRUE(dtStatusSucceed(queue.GetRequestStatus(2)));
    queue.Update(1000);
    EXPECT_EQ(DT_FAILURE, queue.GetRequestStatus(2));

    // A request for a polygon that has gone fails instead of searching.
    f.mesh->Tile(1).salt = 5;
    const dtPathQueueRef gone =
        queue.Request(f.Ref(0, 0), f.mesh->mesh.EncodePolyId(3, 1, 2), a, e, &f.filter);
    ASSERT_NE(DT_PATHQ_INVALID, gone);
    queue.Update(1000);
    EXPECT_TRUE(dtStatusFailed(queue.GetRequestStatus(gone)));
}

TEST(CrowdPathQueue, TheBudgetIsSharedAndTheHeadWaits)
{
    auto mesh = TestNavMesh::FromText(TestNavMesh::GridText(30, 1, 1));
    dtPathQueue queue;
    ASSERT_TRUE(queue.Init(64, 512, &mesh->mesh));
    dtQueryFilter filter;
    const float a[3] = {0.5f, 0, 0.5f}, b[3] = {29.5f, 0, 0.5f};
    const dtPathQueueRef first = queue.Request(mesh->Ref(0, 0), mesh->Ref(0, 29), a, b, &filter);
    const dtPathQueueRef second = queue.Request(mesh->Ref(0, 0), mesh->Ref(0, 1), a, a, &filter);
    queue.Update(10);
    // The first search used the whole budget; the second has not started.
    EXPECT_TRUE(dtStatusInProgress(queue.GetRequestStatus(first)));
    EXPECT_EQ(0u, queue.GetRequestStatus(second));
    queue.Update(100);
    EXPECT_TRUE(dtStatusSucceed(queue.GetRequestStatus(first)));
    EXPECT_TRUE(dtStatusSucceed(queue.GetRequestStatus(second)));
    dtPolyRef path[64];
    int n = 0;
    queue.GetPathResult(first, path, &n, 64);
    EXPECT_EQ(30, n);
}

TEST(CrowdPathQueue, TheHeadStaysWithinTheSlots)
{
    auto mesh = TestNavMesh::FromText(TestNavMesh::GridText(30, 1, 1));
    dtPathQueue queue;
    ASSERT_TRUE(queue.Init(64, 512, &mesh->mesh));
    // An idle update passes all eight slots and comes back to the first.
    queue.Update(10);
    EXPECT_EQ(0, queue.GetQueueHead());
    dtQueryFilter filter;
    const float a[3] = {0.5f, 0, 0.5f}, b[3] = {29.5f, 0, 0.5f};
    for (int i = 0; i < 1000; ++i)
    {
        if (queue.GetRequestStatus(1) == DT_FAILURE)
            queue.Request(mesh->Ref(0, 0), mesh->Ref(0, 29), a, b, &filter);
        queue.Update(3);
        ASSERT_GE(queue.GetQueueHead(), 0);
        ASSERT_LT(queue.GetQueueHead(), dtPathQueue::kMaxQueue);
    }
}

TEST(CrowdProximityGrid, CellsAndNeighbourQueries)
{
    dtProximityGrid grid;
    ASSERT_TRUE(grid.Init(16, 2));
    // Item 1 covers cells (0..1, 0); item 2 sits in (1, 1); item 3 in (-1, -1).
    grid.AddItem(1, 0.5f, 0.5f, 2.5f, 1.5f);
    grid.AddItem(2, 2.5f, 2.5f, 3.5f, 3.5f);
    grid.AddItem(3, -1.5f, -1.5f, -0.5f, -0.5f);
    EXPECT_EQ(1, grid.GetItemCountAt(0, 0));
    EXPECT_EQ(1, grid.GetItemCountAt(1, 0));
    EXPECT_EQ(1, grid.GetItemCountAt(1, 1));
    EXPECT_THAT(std::vector<int>(grid.GetBounds(), grid.GetBounds() + 4), ElementsAre(-1, -1, 1, 1));

    struct Case
    {
        const char* name;
        float x, z, range;
        std::vector<unsigned short> ids;
    };
    const std::vector<Case> cases = {
        {"centre of its cell, small range", 1.0f, 1.0f, 0.5f, {1}},
        {"near the right edge: the right column", 3.9f, 1.0f, 0.5f, {1}},
        {"near the top edge: the row above", 3.0f, 1.9f, 0.5f, {1, 2}},
        {"near a corner: column, row and diagonal", 0.1f, 0.1f, 0.5f, {1, 3}},
        {"wide range still three neighbours at most", 2.5f, 2.5f, 10.0f, {2, 1}},
        {"an empty cell", 9.0f, 9.0f, 0.5f, {}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Query(grid, c.x, c.z, c.range), ::testing::UnorderedElementsAreArray(c.ids)) << c.name;

    // Item 1 lies in two of the visited cells: reported once.
    EXPECT_THAT(Query(grid, 2.1f, 0.5f, 0.5f), ElementsAre(1));
    // The output limit holds.
    EXPECT_EQ(1u, Query(grid, 0.1f, 0.1f, 0.5f, 1).size());

    grid.Clear();
    EXPECT_EQ(0, grid.GetItemCountAt(0, 0));
    EXPECT_THAT(Query(grid, 1, 1, 5), ElementsAre());
    EXPECT_THAT(std::vector<int>(grid.GetBounds(), grid.GetBounds() + 4),
                ElementsAre(0xffff, 0xffff, -0xffff, -0xffff));
}

TEST(CrowdProximityGrid, LargeQueriesUseATemporaryBuffer)
{
    dtProximityGrid grid;
    ASSERT_TRUE(grid.Init(2000, 1));
    for (int i = 0; i < 1000; ++i)
        grid.AddItem((unsigned short)i, 1.2f, 0.2f, 1.8f, 0.8f);
    for (int i = 1000; i < 1500; ++i)
        grid.AddItem((unsigned short)i, 0.2f, 0.2f, 0.8f, 0.8f);
    std::vector<unsigned short> ids(1200);
    const int n = grid.QueryItems(0.9f, 0.5f, 0.2f, ids.data(), 1200);
    EXPECT_EQ(1200, n);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids.end(), std::adjacent_find(ids.begin(), ids.end()));
}

TEST(CrowdAvoidance, SamplePatternsAndCounts)
{
    dtObstacleAvoidanceQuery q;
    ASSERT_TRUE(q.Init(8, 8));
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0}, target[3] = {10, 0, 0};
    float nvel[3];
    struct Case
    {
        const char* name;
        unsigned char divs, rings, depth;
        int samples;
    };
    const std::vector<Case> cases = {
        {"defaults", 7, 3, 3, 3 * (1 + 7 * 3)},          {"no rings behave as one", 7, 0, 2, 2 * (1 + 7)},
        {"no divisions behave as one", 0, 2, 1, 1 + 2},  {"rings above four are four", 4, 9, 1, 1 + 4 * 4},
        {"divisions above 32 are 32", 40, 1, 1, 1 + 32}, {"no depth: no sample", 7, 3, 0, 0},
    };
    for (const Case& c : cases)
    {
        dtObstacleAvoidanceParams p = DefaultAvoidance();
        p.adaptiveDivs = c.divs;
        p.adaptiveRings = c.rings;
        p.adaptiveDepth = c.depth;
        EXPECT_EQ(c.samples, q.SampleVelocityAdaptive(pos, 0.5f, 0, 3, vel, dvel, target, nvel, &p))
            << c.name;
    }
    // Without obstacles the best sample is the desired velocity itself (the pattern's first ring point).
    dtObstacleAvoidanceParams p = DefaultAvoidance();
    q.SampleVelocityAdaptive(pos, 0.5f, 0, 3, vel, dvel, target, nvel, &p);
    EXPECT_THAT(NavPoint(nvel), NavNear(NavPoint(dvel)));

    // Grid sampling: g x g candidates inside the speed circle; a grid of one samples the centre only.
    dtObstacleAvoidanceDebugData debug;
    ASSERT_TRUE(debug.Init(64));
    p.gridSize = 1;
    EXPECT_EQ(1, q.SampleVelocityGrid(pos, 0.5f, 0, 3, vel, dvel, target, nvel, &p, &debug));
    EXPECT_THAT(NavPoint(nvel), NavNear(std::vector<float>{0.7f, 0, 0}));
    EXPECT_EQ(1, debug.GetSampleCount());
    p.gridSize = 3;
    // Cells of 0.9 around (0.7, 0): all nine inside the circle of 3.45.
    EXPECT_EQ(9, q.SampleVelocityGrid(pos, 0.5f, 0, 3, vel, dvel, target, nvel, &p, &debug));
    EXPECT_EQ(9, debug.GetSampleCount());
    // A centre beyond the speed limit: every candidate is skipped.
    const float fast[3] = {3, 0, 0};
    EXPECT_EQ(0, q.SampleVelocityGrid(pos, 0.5f, 0, 1, vel, fast, target, nvel, &p, &debug));
    EXPECT_THAT(NavPoint(nvel), NavNear(std::vector<float>{0, 0, 0}));
}

TEST(CrowdAvoidance, CandidatesOnTheLimitAreScored)
{
    dtObstacleAvoidanceQuery q;
    ASSERT_TRUE(q.Init(8, 8));
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, target[3] = {10, 0, 0};
    dtObstacleAvoidanceParams p = DefaultAvoidance();
    p.velBias = 0;
    p.adaptiveDivs = 4;
    p.adaptiveRings = 1;
    p.adaptiveDepth = 1;
    // A centre at the origin and a spread of vmax: the ring points lie exactly on the limit.
    const float dvel[3] = {1, 0, 0};
    float nvel[3];
    EXPECT_EQ(5, q.SampleVelocityAdaptive(pos, 0.5f, 0, 2, vel, dvel, target, nvel, &p));
}

TEST(CrowdAvoidance, NeighboursAndWallsRaiseThePenalty)
{
    dtObstacleAvoidanceQuery q;
    ASSERT_TRUE(q.Init(8, 8));
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0}, target[3] = {10, 0, 0};
    dtObstacleAvoidanceParams p = DefaultAvoidance();
    dtObstacleAvoidanceDebugData debug;
    ASSERT_TRUE(debug.Init(128));
    float nvel[3];
    q.SampleVelocityAdaptive(pos, 0.5f, 0, 1, vel, dvel, target, nvel, &p, &debug);
    const float free = debug.GetSamplePenalty(1);

    // A standing neighbour straight ahead: heading at it now costs, the chosen velocity turns aside.
    const float other[3] = {1.2f, 0, 0}, still[3] = {0, 0, 0};
    q.AddCircle(other, 0.5f, still, still);
    q.SampleVelocityAdaptive(pos, 0.5f, 0, 1, vel, dvel, target, nvel, &p, &debug);
    EXPECT_GT(debug.GetSampleCollisionTimePenalty(1), 0.5f);
    EXPECT_GT(std::fabs(nvel[2]), 0.1f);
    EXPECT_GT(debug.GetSamplePenalty(1), free);

    // A wall across the way: heading into it is the worst choice.
    q.Reset();
    const float a[3] = {0.6f, 0, -2}, b[3] = {0.6f, 0, 2};
    q.AddSegment(a, b, 1);
    q.SampleVelocityAdaptive(pos, 0.5f, 0, 1, vel, dvel, target, nvel, &p, &debug);
    EXPECT_LT(nvel[0], 0.6f);
    debug.NormalizeSamples();
    float top = 0;
    for (int i = 0; i < debug.GetSampleCount(); ++i)
    {
        EXPECT_GE(debug.GetSamplePenalty(i), 0.0f);
        EXPECT_LE(debug.GetSamplePenalty(i), 1.0f);
        top = std::max(top, debug.GetSamplePenalty(i));
    }
    EXPECT_FLOAT_EQ(1.0f, top);
}
