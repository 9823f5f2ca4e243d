#include "Runtime/NavMesh/Tests/CrowdTestSupport.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
struct MergeCase
{
    const char* name;
    int (*merge)(dtPolyRef*, int, int, const dtPolyRef*, int);
    std::vector<dtPolyRef> path;
    int capacity;
    std::vector<dtPolyRef> visited;
    std::vector<dtPolyRef> expected;
};

std::vector<dtPolyRef> RunMerge(const MergeCase& c)
{
    std::vector<dtPolyRef> path(16, 0);
    std::copy(c.path.begin(), c.path.end(), path.begin());
    const int n =
        c.merge(path.data(), int(c.path.size()), c.capacity, c.visited.data(), int(c.visited.size()));
    return std::vector<dtPolyRef>(path.begin(), path.begin() + n);
}

// A corridor over the fixture's polygons with room for 16.
struct CorridorFixture : NavQueryFixture
{
    explicit CorridorFixture(const char* name) : NavQueryFixture(name)
    {
        corridor.Construct();
        corridor.Init(16);
    }
    ~CorridorFixture() { corridor.Release(); }
    void Set(const float* pos, const float* target, const std::vector<dtPolyRef>& path)
    {
        corridor.Reset(path[0], pos);
        corridor.SetCorridor(target, path.data(), int(path.size()), false);
    }
    std::vector<dtPolyRef> Path() const
    {
        return std::vector<dtPolyRef>(corridor.path, corridor.path + corridor.npath);
    }
    dtPathCorridor corridor;
};

// A 4 x 4 grid of unit cells: cell (x, z) is polygon x * 4 + z.
struct GridCorridor : CorridorFixture
{
    GridCorridor() : CorridorFixture("two-tiles")
    {
        grid = TestNavMesh::FromText(TestNavMesh::GridText(4, 4, 1));
        EXPECT_EQ(DT_SUCCESS, gridQuery.Init(&grid->mesh, 512));
    }
    dtPolyRef Cell(int x, int z) const { return grid->Ref(0, x * 4 + z); }
    std::unique_ptr<TestNavMesh> grid;
    dtNavMeshQuery gridQuery;
};
} // namespace

TEST(CrowdCorridor, PathMergesJoinAtTheCommonPolygon)
{
    const std::vector<MergeCase> cases = {
        // Start moved: the visited list from its end back to the last common path polygon replaces the path
        // up to it.
        {"start moved forward", dtMergeCorridorStartMoved, {1, 2, 3, 4}, 16, {1, 2}, {2, 3, 4}},
        {"start moved back", dtMergeCorridorStartMoved, {2, 3, 4}, 16, {2, 9}, {9, 2, 3, 4}},
        {"start moved, earliest visited match",
         dtMergeCorridorStartMoved,
         {1, 2, 3},
         16,
         {3, 7, 3, 8},
         {8, 3, 7, 3}},
        {"start moved, capacity", dtMergeCorridorStartMoved, {1, 2, 3, 4}, 3, {1, 7, 8}, {8, 7, 1}},
        {"start moved, nothing common", dtMergeCorridorStartMoved, {1, 2}, 16, {5, 6}, {1, 2}},
        // End moved: the visited polygons after the first common one end the path.
        {"end moved", dtMergeCorridorEndMoved, {1, 2, 3}, 16, {3, 4, 5}, {1, 2, 3, 4, 5}},
        {"end moved back", dtMergeCorridorEndMoved, {1, 2, 3}, 16, {2, 6}, {1, 2, 6}},
        {"end moved, capacity", dtMergeCorridorEndMoved, {1, 2, 3}, 4, {3, 4, 5}, {1, 2, 3, 4}},
        {"end moved, nothing common", dtMergeCorridorEndMoved, {1, 2}, 16, {5, 6}, {1, 2}},
        // Start shortcut: the visited polygons before the match replace the path before it.
        {"shortcut", dtMergeCorridorStartShortcut, {1, 2, 3, 4, 5}, 16, {1, 9, 4}, {1, 9, 4, 5}},
        {"shortcut at visited 0", dtMergeCorridorStartShortcut, {1, 2, 3}, 16, {3, 4}, {1, 2, 3}},
        {"shortcut, nothing common", dtMergeCorridorStartShortcut, {1, 2}, 16, {5, 6}, {1, 2}},
    };
    for (const MergeCase& c : cases)
        EXPECT_EQ(c.expected, RunMerge(c)) << c.name;
}

TEST(CrowdCorridor, MovePositionFollowsTheSurfaceAcrossThePortal)
{
    CorridorFixture f("two-tiles");
    const float start[3] = {8, 0, 5}, target[3] = {17, 0, 4};
    f.Set(start, target, {f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)});

    // A move that differs only in height changes nothing.
    const float raised[3] = {8, 3, 5};
    f.corridor.MovePosition(raised, &f.query, &f.filter);
    EXPECT_THAT(NavPoint(f.corridor.pos), NavNear(NavPoint(start)));
    EXPECT_THAT(f.Path(), ElementsAre(f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)));

    // Into C: the corridor now starts there, on the surface.
    const float into[3] = {11, 5, 4};
    f.corridor.MovePosition(into, &f.query, &f.filter);
    EXPECT_THAT(NavPoint(f.corridor.pos), NavNear(std::vector<float>{11, 0, 4}));
    EXPECT_THAT(f.Path(), ElementsAre(f.Ref(1, 0), f.Ref(1, 2)));

    // The target moved into D: the path ends there.
    const float newTarget[3] = {12, 0, 7};
    f.corridor.SetCorridor(f.corridor.target, f.corridor.path, 1, false);
    f.corridor.MoveTargetPosition(newTarget, &f.query, &f.filter);
    EXPECT_THAT(NavPoint(f.corridor.target), NavNear(NavPoint(newTarget)));
    EXPECT_THAT(f.Path(), ElementsAre(f.Ref(1, 0), f.Ref(1, 1)));
}

TEST(CrowdCorridor, CornersDropThePositionAndStopAfterAnOffMeshLink)
{
    CorridorFixture f("two-tiles");
    const float start[3] = {2, 0, 5}, target[3] = {17, 0, 4};
    f.Set(start, target, {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)});
    float verts[4 * 3];
    unsigned char flags[4];
    dtPolyRef polys[4];
    const int n = f.corridor.FindCorners(verts, flags, polys, 4, &f.query, &f.filter);
    // The start point (at the position) is not a corner; the straight line to the target is open.
    ASSERT_EQ(1, n);
    EXPECT_THAT(NavPoint(verts), NavNear(NavPoint(target)));
    EXPECT_EQ(DT_STRAIGHTPATH_END, flags[0]);

    CorridorFixture o("offmesh");
    const dtPolyRef link = o.Ref(0, 2);
    const float from[3] = {1, 0, 2}, to[3] = {9, 1, 2};
    o.Set(from, to, {o.Ref(0, 0), link, o.Ref(0, 1)});
    const int m = o.corridor.FindCorners(verts, flags, polys, 4, &o.query, &o.filter);
    ASSERT_EQ(1, m);
    EXPECT_THAT(NavPoint(verts), NavNear(std::vector<float>{3, 0, 2}));
    EXPECT_EQ(DT_STRAIGHTPATH_OFFMESH_CONNECTION, flags[0]);
    EXPECT_EQ(link, polys[0]);

    // Taking the link: the path begins after it and the position is its far end.
    dtPolyRef refs[2];
    float linkStart[3], linkEnd[3];
    ASSERT_TRUE(o.corridor.MoveOverOffmeshConnection(link, refs, linkStart, linkEnd, &o.query));
    EXPECT_THAT(std::vector<dtPolyRef>(refs, refs + 2), ElementsAre(o.Ref(0, 0), link));
    EXPECT_THAT(NavPoint(linkEnd), NavNear(std::vector<float>{7, 1, 2}));
    EXPECT_THAT(NavPoint(o.corridor.pos), NavNear(NavPoint(linkEnd)));
    EXPECT_THAT(o.Path(), ElementsAre(o.Ref(0, 1)));
    EXPECT_FALSE(o.corridor.MoveOverOffmeshConnection(link, refs, linkStart, linkEnd, &o.query));
}

TEST(CrowdCorridor, VisibilityOptimisationShortcutsADetour)
{
    GridCorridor g;
    dtPathCorridor& c = g.corridor;
    const float start[3] = {0.5f, 0, 0.5f}, target[3] = {2.5f, 0, 0.5f};
    c.Reset(g.Cell(0, 0), start);
    const std::vector<dtPolyRef> detour = {g.Cell(0, 0), g.Cell(0, 1), g.Cell(1, 1), g.Cell(2, 1),
                                           g.Cell(2, 0)};
    c.SetCorridor(target, detour.data(), int(detour.size()), false);
    // The range reaches no further than the next corner: the ray ends there.
    c.OptimizePathVisibility(target, 1, &g.gridQuery, &g.filter);
    EXPECT_THAT(g.Path(), ElementsAre(g.Cell(0, 0), g.Cell(1, 0), g.Cell(2, 0)));

    // A next point closer than 0.01 changes nothing.
    c.SetCorridor(target, detour.data(), int(detour.size()), false);
    const float near[3] = {0.505f, 0, 0.5f};
    c.OptimizePathVisibility(near, 30, &g.gridQuery, &g.filter);
    EXPECT_THAT(g.Path(), ElementsAreArray(detour));
}

TEST(CrowdCorridor, TopologyOptimisationWithinEightIterations)
{
    GridCorridor g;
    dtPathCorridor& c = g.corridor;
    const float start[3] = {0.5f, 0, 0.5f}, target[3] = {1.5f, 0, 0.5f};
    // Round the block: (0,0) (0,1) (1,1) (1,0), where (0,0) and (1,0) are neighbours.
    const std::vector<dtPolyRef> round = {g.Cell(0, 0), g.Cell(0, 1), g.Cell(1, 1), g.Cell(1, 0)};
    c.Reset(g.Cell(0, 0), start);
    c.SetCorridor(target, round.data(), int(round.size()), false);
    EXPECT_TRUE(c.OptimizePathTopology(&g.gridQuery, &g.filter));
    EXPECT_THAT(g.Path(), ElementsAre(g.Cell(0, 0), g.Cell(1, 0)));

    // Two polygons or fewer: nothing to do.
    EXPECT_FALSE(c.OptimizePathTopology(&g.gridQuery, &g.filter));

    // A search that does not finish in 8 iterations leaves the corridor as it was.
    auto big = TestNavMesh::FromText(TestNavMesh::GridText(40, 1, 1));
    dtNavMeshQuery q;
    ASSERT_EQ(DT_SUCCESS, q.Init(&big->mesh, 512));
    std::vector<dtPolyRef> line;
    for (int x = 0; x < 40; ++x)
        line.push_back(big->Ref(0, x));
    const float far[3] = {39.5f, 0, 0.5f};
    c.Reset(line[0], start);
    c.SetCorridor(far, line.data(), 16, false);
    EXPECT_FALSE(c.OptimizePathTopology(&q, &g.filter));
    EXPECT_EQ(16, c.npath);
}

TEST(CrowdCorridor, ResetAndTrimToTarget)
{
    CorridorFixture f("two-tiles");
    dtPathStamp stamp = {7};
    f.corridor.stampSource = &stamp;
    const float pos[3] = {2, 0, 5}, target[3] = {17, 0, 4};
    f.corridor.Reset(f.Ref(0, 0), pos);
    EXPECT_EQ(DT_CORRIDOR_VALID, f.corridor.flags);
    EXPECT_FALSE(f.corridor.IsStale());
    stamp.value = 8;
    EXPECT_TRUE(f.corridor.IsStale());

    const dtPolyRef path[] = {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)};
    f.corridor.SetCorridor(target, path, 4, true);
    EXPECT_TRUE(f.corridor.IsPartial());
    f.corridor.ResetToTarget();
    EXPECT_THAT(f.Path(), ElementsAre(f.Ref(1, 2)));
    EXPECT_THAT(NavPoint(f.corridor.pos), NavNear(NavPoint(target)));
}
