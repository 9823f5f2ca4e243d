/*
 * Tests path finding over two small fixture meshes: sliced searches, straightening a polygon path
 * into corners, the three kinds of raycast, and sliding along the surface. In "two-tiles" polygons
 * A and B form tile 0 and C, D and E form tile 1; the tiles meet at x 10, where B leads to C over
 * a wide edge and to D through a narrow portal. The expected points, fractions and costs follow
 * from those positions. A sliced search keeps its state in the query, so Init, Update and Finalize
 * must come in that order on one query object. The last test counts allocations to show that a
 * query takes memory in Init and not while it works.
 */
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/NavMesh/Tests/NavMeshQueryTestSupport.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Runs a sliced search to its end in slices of the given budget; the finalized path and status.
dtStatus SearchInSlices(dtNavMeshQuery& query, dtPolyRef start, dtPolyRef end, const float* from,
                        const float* to, const dtQueryFilter& filter, int budget,
                        std::vector<dtPolyRef>& path, int* slices = nullptr)
{
    dtStatus status = query.InitSlicedFindPath(start, end, from, to, &filter);
    int n = 0;
    // The bound of 10000 makes a search that never ends fail its test instead of hanging it. A
    // search that is over after the init call skips the loop and reports 0 slices.
    while (dtStatusInProgress(status) && n < 10000)
    {
        int done = 0;
        status = query.UpdateSlicedFindPath(budget, &done);
        EXPECT_LE(done, budget);
        ++n;
    }
    if (slices)
        *slices = n;
    dtPolyRef buffer[64];
    int count = 0;
    // Finalize replaces the status of the last slice, so the caller sees the final verdict,
    // including the partial and out-of-nodes bits. It sets count to 0 on failure, which leaves
    // path empty.
    status = query.FinalizeSlicedFindPath(buffer, &count, 64);
    path.assign(buffer, buffer + count);
    return status;
}

struct StraightPath
{
    dtStatus status;
    std::vector<std::vector<float>> points;
    std::vector<int> flags;
    std::vector<dtPolyRef> refs;
};

// Runs FindStraightPath into local arrays and copies out what was written. max may be made smaller
// to test a short output, but must not exceed the 16 entries of the arrays.
StraightPath Straighten(const dtNavMeshQuery& query, const float* from, const float* to,
                        const std::vector<dtPolyRef>& path, int max = 16)
{
    float points[16 * 3];
    unsigned char flags[16];
    dtPolyRef refs[16];
    int count = 0;
    StraightPath r;
    r.status =
        query.FindStraightPath(from, to, path.data(), int(path.size()), points, flags, refs, &count, max);
    for (int i = 0; i < count; ++i)
    {
        r.points.push_back(NavPoint(&points[i * 3]));
        r.flags.push_back(flags[i]);
        r.refs.push_back(refs[i]);
    }
    return r;
}
} // namespace

TEST(NavMeshPathTest, SlicedSearchAcrossTilesIsTheSameInAnySlices)
{
    NavQueryFixture f("two-tiles");
    const float from[3] = {2, 0, 5}, to[3] = {18, 0, 4};
    std::vector<dtPolyRef> oneSlice, manySlices;
    int slices = 0;
    EXPECT_EQ(SearchInSlices(f.query, f.Ref(0, 0), f.Ref(1, 2), from, to, f.filter, 1000, oneSlice, &slices),
              DT_SUCCESS);
    EXPECT_EQ(slices, 1);
    EXPECT_EQ(SearchInSlices(f.query, f.Ref(0, 0), f.Ref(1, 2), from, to, f.filter, 1, manySlices, &slices),
              DT_SUCCESS);
    // With a budget of 1 the same search needs several updates. The path must not depend on how
    // the work was divided, since a caller picks the budget by the time it has.
    EXPECT_GT(slices, 2);
    EXPECT_THAT(oneSlice, ElementsAre(f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)));
    EXPECT_EQ(manySlices, oneSlice);

    // Start and end in one polygon.
    std::vector<dtPolyRef> same;
    EXPECT_EQ(SearchInSlices(f.query, f.Ref(1, 2), f.Ref(1, 2), to, to, f.filter, 10, same), DT_SUCCESS);
    EXPECT_THAT(same, ElementsAre(f.Ref(1, 2)));
}

TEST(NavMeshPathTest, UnreachableEndGivesAPartialPath)
{
    // C and D filtered out: E cannot be reached; the path ends at B, the nearest to E.
    NavQueryFixture f("two-tiles");
    // C and D are the only ways from B to E, so excluding both cuts E off while leaving it a valid
    // polygon. That gives a partial success and not an error.
    f.mesh->Tile(1).polys[0].flags = 2;
    f.mesh->Tile(1).polys[1].flags = 2;
    f.filter.SetExcludeFlags(2);
    const float from[3] = {2, 0, 5}, to[3] = {18, 0, 4};
    std::vector<dtPolyRef> path;
    EXPECT_EQ(SearchInSlices(f.query, f.Ref(0, 0), f.Ref(1, 2), from, to, f.filter, 3, path),
              DT_SUCCESS | DT_PARTIAL_RESULT);
    EXPECT_THAT(path, ElementsAre(f.Ref(0, 0), f.Ref(0, 1)));

    // The off-mesh connection leads one way only.
    NavQueryFixture o("offmesh");
    const float a[3] = {1, 0, 2}, b[3] = {9, 1, 2};
    EXPECT_EQ(SearchInSlices(o.query, o.Ref(0, 1), o.Ref(0, 0), b, a, o.filter, 10, path),
              DT_SUCCESS | DT_PARTIAL_RESULT);
    // Against the direction of the connection there is nowhere to go, so the path is the start
    // polygon alone.
    EXPECT_THAT(path, ElementsAre(o.Ref(0, 1)));
    EXPECT_EQ(SearchInSlices(o.query, o.Ref(0, 0), o.Ref(0, 1), a, b, o.filter, 10, path), DT_SUCCESS);
    EXPECT_THAT(path, ElementsAre(o.Ref(0, 0), o.Ref(0, 2), o.Ref(0, 1)));
}

TEST(NavMeshPathTest, SearchFailuresAndLimits)
{
    NavQueryFixture f("two-tiles");
    const float from[3] = {2, 0, 5}, to[3] = {18, 0, 4};
    // Tile 1 has salt 3, so this names an existing polygon with an outdated salt.
    const dtPolyRef stale = f.mesh->mesh.EncodePolyId(7, 1, 2);
    EXPECT_EQ(f.query.InitSlicedFindPath(f.Ref(0, 0), stale, from, to, &f.filter),
              DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(f.query.InitSlicedFindPath(0, f.Ref(0, 0), from, to, &f.filter), DT_FAILURE | DT_INVALID_PARAM);
    dtPolyRef path[8];
    // Starts at 5 to show that the failing finalize writes 0 and does not leave the old value for
    // the caller to use.
    int count = 5;
    // The init calls above failed, so there is no search to finalize.
    EXPECT_EQ(f.query.FinalizeSlicedFindPath(path, &count, 8), DT_FAILURE);
    EXPECT_EQ(count, 0);

    // A tile removed mid-search fails the next slice.
    EXPECT_EQ(f.query.InitSlicedFindPath(f.Ref(0, 0), f.Ref(1, 2), from, to, &f.filter), DT_IN_PROGRESS);
    // A changed salt makes references into tile 1 stale, as replacing the tile would. The search
    // notices because it checks the references again in a slice. The salt is restored afterwards
    // for the searches that follow.
    f.mesh->Tile(1).salt = 9;
    EXPECT_EQ(f.query.UpdateSlicedFindPath(10, nullptr), DT_FAILURE);
    f.mesh->Tile(1).salt = 3;

    // A path longer than the output is cut.
    EXPECT_EQ(f.query.InitSlicedFindPath(f.Ref(0, 0), f.Ref(1, 2), from, to, &f.filter), DT_IN_PROGRESS);
    EXPECT_EQ(f.query.UpdateSlicedFindPath(100, nullptr), DT_SUCCESS);
    // The output keeps the front of the path, starting at the start polygon, so a cut path can
    // still be followed.
    EXPECT_EQ(f.query.FinalizeSlicedFindPath(path, &count, 2), DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_THAT(std::vector<dtPolyRef>(path, path + count), ElementsAre(f.Ref(0, 0), f.Ref(0, 1)));

    // Two search nodes: the search runs out of them.
    dtNavMeshQuery small;
    // The two nodes are used up by A and B. C gets none, so the best path ends at B and the status
    // says why.
    ASSERT_EQ(small.Init(&f.mesh->mesh, 2), DT_SUCCESS);
    std::vector<dtPolyRef> partial;
    const dtStatus s = SearchInSlices(small, f.Ref(0, 0), f.Ref(1, 2), from, to, f.filter, 100, partial);
    EXPECT_EQ(s, DT_SUCCESS | DT_OUT_OF_NODES | DT_PARTIAL_RESULT);
    EXPECT_THAT(partial, ElementsAre(f.Ref(0, 0), f.Ref(0, 1)));
}

TEST(NavMeshPathTest, PartialFinalizeFollowsTheExistingPath)
{
    NavQueryFixture f("two-tiles");
    const float from[3] = {2, 0, 5}, to[3] = {18, 0, 4};
    const dtPolyRef existing[] = {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)};
    dtPolyRef path[8];
    int count = 0;
    ASSERT_EQ(f.query.InitSlicedFindPath(f.Ref(0, 0), f.Ref(1, 2), from, to, &f.filter), DT_IN_PROGRESS);
    // Two steps expand A and then B. Expanding B gives C a node, but E would need a third step.
    EXPECT_EQ(f.query.UpdateSlicedFindPath(2, nullptr), DT_IN_PROGRESS);
    // An empty existing path is refused, yet the search survives the failure: the next call
    // finalizes it without a new init.
    EXPECT_EQ(f.query.FinalizeSlicedFindPathPartial(existing, 0, path, &count, 8), DT_FAILURE);
    // Two slices reached C (the last polygon of the existing path with a search node).
    EXPECT_EQ(f.query.FinalizeSlicedFindPathPartial(existing, 4, path, &count, 8), DT_SUCCESS);
    EXPECT_THAT(std::vector<dtPolyRef>(path, path + count),
                ElementsAre(f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0)));
}

TEST(NavMeshPathTest, StraightPaths)
{
    NavQueryFixture f("two-tiles");
    NavQueryFixture o("offmesh");
    const float a1[3] = {1, 0, 2}, b9[3] = {9, 1, 2};
    const float low[3] = {2, 0, 1}, inD[3] = {12, 0, 7}, inE[3] = {17, 0, 2}, high[3] = {2, 0, 9};
    const std::vector<dtPolyRef> viaLink = {o.Ref(0, 0), o.Ref(0, 2), o.Ref(0, 1)};
    const std::vector<dtPolyRef> toD = {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 1)};
    const std::vector<dtPolyRef> toE = {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)};

    // Over the off-mesh connection: a corner at each of its ends, the first flagged.
    StraightPath p = Straighten(o.query, a1, b9, viaLink);
    EXPECT_EQ(p.status, DT_SUCCESS);
    EXPECT_THAT(p.points,
                ElementsAre(NavNear(std::vector<float>{1, 0, 2}), NavNear(std::vector<float>{3, 0, 2}),
                            NavNear(std::vector<float>{7, 1, 2}), NavNear(std::vector<float>{9, 1, 2})));
    // The corner where the connection starts carries the off-mesh flag. The landing corner has no
    // flag, as it is neither the start, the end nor an entry.
    EXPECT_THAT(p.flags, ElementsAre(DT_STRAIGHTPATH_START, DT_STRAIGHTPATH_OFFMESH_CONNECTION, 0,
                                     DT_STRAIGHTPATH_END));
    // Each reference is the polygon entered at that point. The final point enters nothing and has
    // 0.
    EXPECT_THAT(p.refs, ElementsAre(o.Ref(0, 0), o.Ref(0, 2), o.Ref(0, 1), 0u));

    // Through the narrow portal to D: one corner where the portal ends.
    p = Straighten(f.query, low, inD, toD);
    EXPECT_EQ(p.status, DT_SUCCESS);
    // The start was passed at height 0 and comes back at 0.2, the height of polygon A there: the
    // ends are put onto the mesh. The corner (10, 0, 6) is the end of the portal nearer to the
    // line.
    EXPECT_THAT(p.points,
                ElementsAre(NavNear(std::vector<float>{2, 0.2f, 1}), NavNear(std::vector<float>{10, 0, 6}),
                            NavNear(std::vector<float>{12, 0, 7})));
    EXPECT_THAT(p.refs, ElementsAre(f.Ref(0, 0), f.Ref(1, 1), 0u));
    // Exactly full: the end is there, and the status says the output is full.
    EXPECT_EQ(Straighten(f.query, low, inD, toD, 3).status, DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    // With room for two the start and the corner are kept and the end point is lost, so the status
    // bit is the only sign that the path goes on.
    p = Straighten(f.query, low, inD, toD, 2);
    EXPECT_EQ(p.status, DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(p.points.size(), 2u);
    p = Straighten(f.query, low, inD, toD, 1);
    EXPECT_EQ(p.status, DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(p.points.size(), 1u);

    // A line of sight across both tiles: start and end only.
    p = Straighten(f.query, high, inE, toE);
    EXPECT_EQ(p.status, DT_SUCCESS);
    // The line from (2, 9) to (17, 2) is at z 9 - 7 * 8 / 15, about 5.27, when it crosses x 10.
    // That is below the portal corner at z 6 and inside the edge shared with C, so no corner is
    // needed.
    EXPECT_THAT(p.flags, ElementsAre(DT_STRAIGHTPATH_START, DT_STRAIGHTPATH_END));

    // One polygon, start and end in one point: a single point flagged end.
    p = Straighten(f.query, inE, inE, {f.Ref(1, 2)});
    EXPECT_EQ(p.status, DT_SUCCESS);
    EXPECT_THAT(p.flags, ElementsAre(DT_STRAIGHTPATH_END));
    EXPECT_THAT(p.refs, ElementsAre(0u));

    // A path whose polygons do not meet ends at the boundary of the last one reached.
    p = Straighten(f.query, low, inE, {f.Ref(0, 0), f.Ref(1, 2)});
    EXPECT_EQ(p.status, DT_SUCCESS);
    EXPECT_THAT(p.points,
                ElementsAre(NavNear(std::vector<float>{2, 0.2f, 1}), NavNear(std::vector<float>{5, 0, 2})));
    // The last point has no end flag even though the status is a success. That is how a caller can
    // tell that the path stopped short.
    EXPECT_THAT(p.flags, ElementsAre(DT_STRAIGHTPATH_START, 0));

    // Two unusable inputs: a path whose first polygon is 0, and an output with no room for a
    // point.
    EXPECT_EQ(Straighten(f.query, low, inE, {0u}).status, DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(Straighten(f.query, low, inE, toE, 0).status, DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshPathTest, Raycasts)
{
    NavQueryFixture f("two-tiles");
    // t is the fraction of the way from start to end at the hit: the wall at x 10 is (10 - 2) / 16
    // = 0.5 along the first ray. The normal points back toward the ray. Rays at z 3 cross into C
    // and the one at z 7 into D, so the path shows which link was taken.
    struct
    {
        const char* name;
        float start[3], end[3];
        float t;
        std::vector<float> hit, normal;
        std::vector<dtPolyRef> path;
    } cases[] = {
        {"into the wall beside the portal",
         {2, 0, 9},
         {18, 0, 9},
         0.5f,
         {10, 0, 9},
         {-1, 0, 0},
         {f.Ref(0, 0), f.Ref(0, 1)}},
        {"through both tiles",
         {2, 0, 3},
         {18, 0, 3},
         DT_RAY_NO_HIT,
         {},
         {},
         {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 2)}},
        {"through the narrow portal",
         {2, 0, 7},
         {18, 0, 7},
         DT_RAY_NO_HIT,
         {},
         {},
         {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 1), f.Ref(1, 2)}},
        {"out of the north side", {2, 0, 5}, {2, 0, 15}, 0.5f, {2, 0, 10}, {0, 0, -1}, {f.Ref(0, 0)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        float t = -1, hit[3] = {}, normal[3] = {};
        dtPolyRef path[8];
        int count = 0;
        EXPECT_EQ(f.query.Raycast(f.Ref(0, 0), c.start, c.end, &f.filter, &t, hit, normal, path, &count, 8),
                  DT_SUCCESS);
        EXPECT_FLOAT_EQ(t, c.t);
        // Rows without a hit leave this empty, and the point and normal are then not compared.
        if (!c.hit.empty())
        {
            EXPECT_THAT(NavPoint(hit), NavNear(c.hit));
            EXPECT_THAT(NavPoint(normal), NavNear(c.normal));
        }
        EXPECT_THAT(std::vector<dtPolyRef>(path, path + count), ElementsAreArray(c.path));
    }
    float t, hit[3], normal[3];
    dtPolyRef path[2];
    int count = 0;
    const float s[3] = {2, 0, 3}, e[3] = {18, 0, 3};
    // The ray crosses four polygons and has room for two. It still succeeds; only the list is cut,
    // and count gives the entries written.
    EXPECT_EQ(f.query.Raycast(f.Ref(0, 0), s, e, &f.filter, &t, hit, normal, path, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(f.query.Raycast(0, s, e, &f.filter, &t, hit, normal, path, &count, 2),
              DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshPathTest, ARayOnLinksThatLeadBackEndsWithinTheMeshsPolygons)
{
    // B's link to A moved onto B's east wall: a ray out of A through B is led back into A for ever.
    NavQueryFixture f("two-tiles");
    dtMeshTile& tile = f.mesh->Tile(0);
    const dtPoly& b = tile.polys[1];
    int east = -1;
    // Edge k runs from vertex k to the next one, wrapping from the last to the first. The east
    // wall is the edge with both ends at x 10; the exact comparison works because the fixture
    // coordinate is a whole number.
    for (int k = 0; k < b.vertCount; ++k)
        if (tile.verts[b.verts[k] * 3] == 10 && tile.verts[b.verts[(k + 1) % b.vertCount] * 3] == 10)
            east = k;
    ASSERT_GE(east, 0);
    bool moved = false;
    // Follows B's chain to the link leading to A. Changing its edge alone keeps the reference
    // valid, so the query meets a well-formed link that leads the wrong way.
    for (uint32_t l = b.firstLink; l != DT_NULL_LINK; l = tile.links[l].next)
        if (tile.links[l].ref == f.Ref(0, 0))
        {
            tile.links[l].edge = (unsigned char)east;
            moved = true;
        }
    ASSERT_TRUE(moved);

    const float s[3] = {2, 0, 9}, e[3] = {18, 0, 9};
    float t, hit[3], normal[3];
    dtPolyRef path[8];
    int count = 0;
    // The walk stops after as many polygons as the mesh has (five).
    EXPECT_EQ(f.query.Raycast(f.Ref(0, 0), s, e, &f.filter, &t, hit, normal, path, &count, 8), DT_SUCCESS);
    // Five entries in an array of eight: the polygon count of the mesh ended the walk, not the
    // size of the output.
    EXPECT_THAT(std::vector<dtPolyRef>(path, path + count),
                ElementsAre(f.Ref(0, 0), f.Ref(0, 1), f.Ref(0, 0), f.Ref(0, 1), f.Ref(0, 0)));
}

TEST(NavMeshPathTest, ThickRaycasts)
{
    NavQueryFixture f("two-tiles");
    // At z 7.8 the centre line just fits through the portal, whose upper end is at z 8, while a
    // side ray 0.3 further north does not.
    const float start[3] = {2, 0, 7.8f}, end[3] = {18, 0, 7.8f};
    float t = -1, hit[3] = {}, normal[3] = {};
    dtPolyRef path[8];
    int count = 0;
    // A radius below the tiles' agent radius (0.5): one side ray each way at the full radius; the one at
    // z 8.1 meets the wall beside the portal at x 10.
    EXPECT_EQ(
        f.query.RaycastWithRadius(f.Ref(0, 0), start, end, &f.filter, 0.3f, &t, hit, normal, path, &count, 8),
        DT_SUCCESS);
    // The side ray is longer by the radius, 16.3, and meets the wall 8 / 16.3 of the way along. On
    // the 16-unit centre ray that is 7.853; taking off the radius gives 7.553, and dividing by 16
    // gives about 0.472.
    const float expected = (16.0f * (8.0f / 16.3f) - 0.3f) / 16.0f;
    EXPECT_NEAR(t, expected, 1e-5f);
    // The hit is reported on the centre line, at x about 9.55 and z 7.8, not where the side ray
    // touched the wall.
    EXPECT_THAT(NavPoint(hit), NavNear(std::vector<float>{2 + 16 * expected, 0, 7.8f}));
    EXPECT_THAT(NavPoint(normal), NavNear(std::vector<float>{-1, 0, 0}));
    EXPECT_THAT(std::vector<dtPolyRef>(path, path + count), ElementsAre(f.Ref(0, 0), f.Ref(0, 1)));

    // Clear of walls on both sides: the centre ray's path, no hit.
    const float s2[3] = {2, 0, 3}, e2[3] = {18, 0, 3};
    // The wide ray covers z 2.2 to 3.8, well inside the edge between B and C.
    EXPECT_EQ(
        f.query.RaycastWithRadius(f.Ref(0, 0), s2, e2, &f.filter, 0.8f, &t, hit, normal, path, &count, 8),
        DT_SUCCESS);
    EXPECT_EQ(t, DT_RAY_NO_HIT);
    EXPECT_EQ(count, 4);

    // No radius: the plain ray.
    EXPECT_EQ(
        f.query.RaycastWithRadius(f.Ref(0, 0), start, end, &f.filter, 0, &t, hit, normal, path, &count, 8),
        DT_SUCCESS);
    // The same line that was stopped at radius 0.3 now goes through, because z 7.8 itself is
    // within the portal.
    EXPECT_EQ(t, DT_RAY_NO_HIT);

    // Tile 0 without a header gives no step.
    f.mesh->Tile(0).header = nullptr;
    // The start lies in tile 1, whose header is intact, so the failure comes from tile 0. The
    // spacing of the side rays is taken from that tile's agent radius wherever the ray starts.
    EXPECT_EQ(
        f.query.RaycastWithRadius(f.Ref(1, 0), start, end, &f.filter, 0.3f, &t, hit, normal, path, &count, 8),
        DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshPathTest, PricedRaycasts)
{
    NavQueryFixture f("two-tiles");
    f.filter.SetAreaCost(1, 2); // B
    const float start[3] = {2, 0, 3}, end[3] = {18, 0, 3};
    // The outputs start with values that none of the results below use, so one that was not
    // written would show.
    float t = -1, normal[3] = {9, 9, 9}, cost = -1;
    uint32_t flags = 9;
    EXPECT_EQ(f.query.RaycastWithCost(f.Ref(0, 0), start, end, &f.filter, &t, normal, &flags, &cost),
              DT_SUCCESS);
    // An unobstructed ray gives 1 here, unlike the plain raycast, which gives DT_RAY_NO_HIT. Code
    // moving between the two must not compare against the same value.
    EXPECT_FLOAT_EQ(t, 1);
    // Length within each polygon times its area cost: 3 in A, 5 * 2 = 10 in B, 5 in C and 3 in E.
    EXPECT_FLOAT_EQ(cost, 3 + 10 + 5 + 3);
    EXPECT_EQ(flags, 0u);
    EXPECT_THAT(NavPoint(normal), NavNear(std::vector<float>{0, 0, 0}));

    // Stops at the first polygon the filter rejects, with its flags.
    f.mesh->Tile(1).polys[0].flags = 6;
    // C's flags are 6, which shares bit 4 with the excluded set, so the ray must end where it
    // would enter C.
    f.filter.SetExcludeFlags(4);
    EXPECT_EQ(f.query.RaycastWithCost(f.Ref(0, 0), start, end, &f.filter, &t, normal, &flags, &cost),
              DT_SUCCESS);
    // Stopped at x 10, 8 of 16 units along. The cost covers only the part travelled, 3 in A and 10
    // in B.
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(cost, 3 + 10);
    EXPECT_EQ(flags, 6u);
    EXPECT_THAT(NavPoint(normal), NavNear(std::vector<float>{-1, 0, 0}));

    // The narrow portal's link is the one taken at z 7.
    const float s7[3] = {2, 0, 7}, e7[3] = {18, 0, 7};
    // C is still excluded, so reaching the end shows that the ray entered D. Taking the first link
    // on B's east side without checking its extent would have stopped it.
    EXPECT_EQ(f.query.RaycastWithCost(f.Ref(0, 0), s7, e7, &f.filter, &t, normal, &flags, &cost), DT_SUCCESS);
    EXPECT_FLOAT_EQ(t, 1);
    EXPECT_EQ(f.query.RaycastWithCost(0, s7, e7, &f.filter, &t, normal, &flags, &cost),
              DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshPathTest, MovesAlongTheSurface)
{
    NavQueryFixture f("two-tiles");
    // The end is where the move wants to go and the result is the nearest point it can reach. For
    // the wall beside the portal the target is (12, 9): the wall point (10, 9) is 2 away, while
    // D's edge at (12, 8) is 1 away and wins.
    struct
    {
        const char* name;
        float start[3], end[3];
        std::vector<float> result;
        std::vector<dtPolyRef> visited;
    } cases[] = {
        {"sliding along the north wall", {2, 0, 9}, {8, 0, 12}, {8, 0, 10}, {f.Ref(0, 0), f.Ref(0, 1)}},
        {"into the next tile", {2, 0, 5}, {12, 0, 3}, {12, 0, 3}, {f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0)}},
        // The wall beside the portal is in the way; D, through the portal, holds the nearest point.
        {"around the wall beside the portal", {7, 0, 9}, {12, 0, 9}, {12, 0, 8}, {f.Ref(0, 1), f.Ref(1, 1)}},
        {"off the mesh", {7, 0, 5}, {7, 0, -3}, {7, 0, 0}, {f.Ref(0, 1)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A and B meet at x 5, so the x of the start tells which of them holds it. The start
        // polygon has to contain the start point.
        const dtPolyRef start = c.start[0] < 5 ? f.Ref(0, 0) : f.Ref(0, 1);
        float result[3];
        dtPolyRef visited[16];
        int count = 0;
        EXPECT_EQ(f.query.MoveAlongSurface(start, c.start, c.end, &f.filter, result, visited, &count, 16),
                  DT_SUCCESS);
        EXPECT_THAT(NavPoint(result), NavNear(c.result));
        EXPECT_THAT(std::vector<dtPolyRef>(visited, visited + count), ElementsAreArray(c.visited));
    }
    const float s[3] = {2, 0, 5}, e[3] = {12, 0, 3};
    float result[3];
    dtPolyRef visited[1];
    int count = 0;
    // The list of visited polygons is cut, but the call still counts as a success.
    EXPECT_EQ(f.query.MoveAlongSurface(f.Ref(0, 0), s, e, &f.filter, result, visited, &count, 1),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_THAT(std::vector<dtPolyRef>(visited, visited + count), ElementsAre(f.Ref(0, 0)));
    EXPECT_EQ(f.query.MoveAlongSurface(0, s, e, &f.filter, result, visited, &count, 1),
              DT_FAILURE | DT_INVALID_PARAM);
}

namespace
{
// The allocation hooks are plain functions, so the count has to be global.
int g_PathTestAllocations = 0;
// Counts the request and passes it to the engine's allocator. It must be paired with the free
// function below, which uses the same label.
void* PathTestAlloc(size_t size)
{
    ++g_PathTestAllocations;
    return AllocateLabelledAligned(size, 4, kMemNavigation, 0, __FILE__, __LINE__);
}
void PathTestFree(void* p)
{
    FreeLabelled(p, kMemNavigation);
}
} // namespace

TEST(NavMeshAllocationTest, QueriesAllocateOnlyInInit)
{
    // The default hooks hand out the engine's memory.
    void* p = dtAlloc(64);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(GetMemoryManager().FindAllocatorOwning(p), nullptr);
    // Freed before the hooks are replaced, so the block goes back through the pair it came from.
    dtFree(p);

    // Loaded before the counting hooks are installed, so its memory is not counted. It is
    // destroyed after the default hooks return, and so is released through the pair that allocated
    // it.
    std::unique_ptr<TestNavMesh> m = TestNavMesh::FromFixture("two-tiles");
    ASSERT_TRUE(m);
    dtAllocSetCustom(PathTestAlloc, PathTestFree);
    g_PathTestAllocations = 0;
    {
        // The inner scope ends the query before the hooks are reset, so its memory goes back
        // through PathTestFree.
        dtNavMeshQuery query;
        ASSERT_EQ(query.Init(&m->mesh, 128), DT_SUCCESS);
        // Each node pool with its 3 arrays, the open list with its heap.
        EXPECT_EQ(g_PathTestAllocations, 4 + 4 + 2);
        g_PathTestAllocations = 0;
        // 64 nodes fit into what was allocated for 128, so a second Init on the same query takes
        // nothing new.
        ASSERT_EQ(query.Init(&m->mesh, 64), DT_SUCCESS); // smaller: everything is kept
        EXPECT_EQ(g_PathTestAllocations, 0);

        dtQueryFilter filter;
        filter.SetClearance(0.5f);
        const float from[3] = {2, 0, 5}, to[3] = {18, 0, 4}, extents[3] = {1, 1, 1};
        // The vectors used by the helpers take their memory from the standard allocator and not
        // from these hooks, so they do not disturb the count.
        std::vector<dtPolyRef> path;
        // Also supplies path[0], the start polygon for the calls below, so this search has to find
        // at least one polygon.
        SearchInSlices(query, m->Ref(0, 0), m->Ref(1, 2), from, to, filter, 2, path);
        Straighten(query, from, to, path);
        float t, hit[3], normal[3], result[3], cost;
        dtPolyRef refs[16], ref;
        int count;
        uint32_t flags;
        query.RaycastWithRadius(path[0], from, to, &filter, 0.7f, &t, hit, normal, refs, &count, 16);
        query.RaycastWithCost(path[0], from, to, &filter, &t, normal, &flags, &cost);
        query.MoveAlongSurface(path[0], from, to, &filter, result, refs, &count, 16);
        query.FindNearestPolyWithClearance(from, extents, &filter, &ref, result);
        query.FindLocalNeighbourhood(path[0], from, 5, &filter, refs, nullptr, &count, 16);
        // One check after all the operations, with a clearance set and a wide ray among them. A
        // failure here means one of them allocated, but not which.
        EXPECT_EQ(g_PathTestAllocations, 0);
    }
    dtAllocSetCustom(nullptr, nullptr);
}
