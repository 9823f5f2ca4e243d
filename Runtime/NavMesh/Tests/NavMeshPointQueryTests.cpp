/*
 * Checks the point, height, portal, wall and neighbourhood queries of dtNavMeshQuery on small
 * meshes whose answers can be worked out by hand. A test loads a named fixture or builds a mesh
 * from text, names polygons through Ref(tile, polygon), and runs a table of rows or a few single
 * calls. Some outputs start with values no answer has, so an output left alone can be told from a
 * written one. Statuses count as much as results: a full buffer is still a success with an extra
 * bit, and a nearest-polygon search that finds nothing succeeds with reference 0.
 */
#include "Runtime/NavMesh/Tests/NavMeshQueryTestSupport.h"
#include <algorithm>
#include <cstdio>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace
{
// Tile 0: A 0, B 1; tile 1: C 0, D 1, E 2 (two-tiles fixture).
class FixedHeight : public dtHeightQuery
{
public:
    FixedHeight(dtStatus s, float h) : status(s), height(h) {}
    // Writes the height even when the status is a failure, so a test can see whether both reach
    // the caller unchanged.
    dtStatus GetHeight(dtPolyRef, const float*, float* out) const override
    {
        *out = height;
        return status;
    }
    dtStatus status;
    float height;
};
} // namespace

TEST(NavMeshFilterTest, RejectsAreasWithoutACostEntryAndPricesTheRest)
{
    NavQueryFixture f("two-tiles");
    // A copy, so changing its area and flags leaves the fixture's polygon as it was for the cost
    // checks below.
    dtPoly poly = f.mesh->Tile(0).polys[0];
    struct
    {
        int area;
        uint32_t flags;
        bool passes;
    } cases[] = {{0, 1, true}, {31, 1, true}, {32, 1, false}, {63, 1, false}, {0, 0, false}, {0, 4, false}};
    // Include 5 accepts bits 1 and 4, exclude 4 rejects bit 4. Flags 1 pass, flags 0 match nothing
    // included, and flags 4 are included but still fail, since exclusion wins. Areas 31 and 32 sit
    // on either side of the last area with a cost.
    f.filter.SetExcludeFlags(4);
    f.filter.SetIncludeFlags(5);
    for (const auto& c : cases)
    {
        poly.SetArea((unsigned char)c.area);
        poly.flags = c.flags;
        EXPECT_EQ(f.filter.PassFilter(0, &f.mesh->Tile(0), &poly), c.passes) << c.area << " " << c.flags;
    }
    f.filter.SetAreaCost(1, 2.5f);
    // The points are 5 apart (3-4-5 triangle), so area cost 2.5 gives 12.5, and polygon 0, whose
    // area keeps cost 1, gives 5.
    const float a[3] = {0, 0, 0}, b[3] = {3, 0, 4};
    EXPECT_FLOAT_EQ(f.filter.GetCost(a, b, &f.mesh->Tile(0), &f.mesh->Tile(0).polys[1]), 12.5f);
    EXPECT_FLOAT_EQ(f.filter.GetCost(a, b, &f.mesh->Tile(0), &f.mesh->Tile(0).polys[0]), 5.0f);
}

TEST(NavMeshPointQueryTest, FindsTheNearestPolygonAndPoint)
{
    NavQueryFixture f("two-tiles");
    struct
    {
        float centre[3];
        dtPolyRef expected;
        std::vector<float> point;
    } cases[] = {
        {{2.5f, 0, 5}, f.Ref(0, 0), {2.5f, 1, 5}}, // on the detail mesh's raised centre
        {{12, 0.5f, 7}, f.Ref(1, 1), {12, 0, 7}},
        {{10.5f, 0, 9}, f.Ref(0, 1), {10, 0, 9}}, // over the wall part of the portal edge
        {{50, 0, 50}, 0, {9, 9, 9}},              // nothing in range: reference 0, the point untouched
    };
    // Half sizes of the search box. In the third row x 10.5 is half a unit past B's edge, so B is
    // within reach and the point is pulled back to x 10.
    const float extents[3] = {1, 2, 1};
    for (const auto& c : cases)
    {
        // Neither 123 nor 9 is a real answer: the last row must overwrite the reference with 0 but
        // leave the point at 9, 9, 9.
        dtPolyRef ref = 123;
        float nearest[3] = {9, 9, 9};
        EXPECT_EQ(f.query.FindNearestPoly(c.centre, extents, &f.filter, &ref, nearest), DT_SUCCESS);
        EXPECT_EQ(ref, c.expected);
        EXPECT_THAT(NavPoint(nearest), NavNear(c.point));
    }
}

TEST(NavMeshPointQueryTest, PolygonHeightsWithAndWithoutTheHook)
{
    NavQueryFixture f("two-tiles");
    NavQueryFixture o("offmesh");
    const float centreA[3] = {2.5f, 5, 5}, nearEdgeA[3] = {0.5f, 0, 5}, inB[3] = {7, 3, 3};
    // The connection's ends are (3, 0, 2) and (7, 1, 2). Equal distances to both put the height
    // halfway between 0 and 1, hence 0.5.
    const float middle[3] = {5, 0.5f, 2}; // as far from both ends in 3-D
    struct
    {
        const char* name;
        // A reference, so that one table can mix rows from both fixtures.
        dtNavMeshQuery& query;
        dtPolyRef ref;
        const float* pos;
        dtStatus status;
        // On the slope, A's detail surface rises from 0 at x 0 to 1 at x 2.5, so x 0.5 gives 0.5 /
        // 2.5 = 0.2. The bad reference expects -1, the starting value, because a failed call must
        // not write the height.
        float height;
    } cases[] = {
        {"detail centre", f.query, f.Ref(0, 0), centreA, DT_SUCCESS, 1.0f},
        {"detail slope", f.query, f.Ref(0, 0), nearEdgeA, DT_SUCCESS, 0.2f},
        {"own fan", f.query, f.Ref(0, 1), inB, DT_SUCCESS, 0.0f},
        {"off-mesh by distance to its ends", o.query, o.Ref(0, 2), middle, DT_SUCCESS, 0.5f},
        {"bad reference", f.query, f.mesh->mesh.EncodePolyId(9, 0, 0), centreA, DT_FAILURE | DT_INVALID_PARAM,
         -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        float h = -1;
        EXPECT_EQ(c.query.GetPolyHeight(c.ref, c.pos, &h), c.status);
        EXPECT_NEAR(h, c.height, 1e-5f);
    }

    // A hook answers every ground polygon exactly, failures included; off-mesh polygons keep their rule.
    for (const FixedHeight& hook : {FixedHeight(DT_SUCCESS, 7.5f), FixedHeight(DT_FAILURE, 3.0f)})
    {
        f.query.SetHeightQuery(&hook);
        o.query.SetHeightQuery(&hook);
        float h = -1;
        // A's own detail mesh would give success and 1.0 here, so the failing hook with 3.0 proves
        // there is no fallback to it.
        EXPECT_EQ(f.query.GetPolyHeight(f.Ref(0, 0), centreA, &h), hook.status);
        EXPECT_EQ(h, hook.height);
        EXPECT_EQ(o.query.GetPolyHeight(o.Ref(0, 2), middle, &h), DT_SUCCESS);
        EXPECT_NEAR(h, 0.5f, 1e-5f);
    }
}

TEST(NavMeshPointQueryTest, ClosestPointsOnPolygonsAndTheirBoundaries)
{
    NavQueryFixture f("two-tiles");
    const float inside[3] = {12, 5, 3}, outside[3] = {8, 0, 12};
    float p[3];
    // Over the polygon, ClosestPointOnPoly drops the point to the surface (y 5 becomes 0), while
    // the boundary variant below hands the same point back with its y untouched.
    EXPECT_EQ(f.query.ClosestPointOnPoly(f.Ref(1, 0), inside, p), DT_SUCCESS);
    EXPECT_THAT(NavPoint(p), NavNear(std::vector<float>{12, 0, 3}));
    EXPECT_EQ(f.query.ClosestPointOnPolyBoundary(f.Ref(1, 0), inside, p), DT_SUCCESS);
    EXPECT_THAT(NavPoint(p), NavNear(std::vector<float>{12, 5, 3}));
    // A point outside is clamped to the nearest edge: z 12 comes back to B's north edge at z 10.
    EXPECT_EQ(f.query.ClosestPointOnPoly(f.Ref(0, 1), outside, p), DT_SUCCESS);
    EXPECT_THAT(NavPoint(p), NavNear(std::vector<float>{8, 0, 10}));
    EXPECT_EQ(f.query.ClosestPointOnPoly(0, inside, p), DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshPointQueryTest, QueryPolygonsStopsWhenTheOutputIsFull)
{
    NavQueryFixture f("two-tiles");
    // The box spans x -10 to 30 and z -15 to 25, which covers both tiles, so all five polygons are
    // expected. Their order is not part of the contract.
    const float centre[3] = {10, 0, 5}, extents[3] = {20, 5, 20};
    dtPolyRef refs[8];
    int count = 0;
    EXPECT_EQ(f.query.QueryPolygons(centre, extents, &f.filter, refs, &count, 8), DT_SUCCESS);
    EXPECT_THAT(std::vector<dtPolyRef>(refs, refs + count),
                UnorderedElementsAreArray({f.Ref(0, 0), f.Ref(0, 1), f.Ref(1, 0), f.Ref(1, 1), f.Ref(1, 2)}));
    EXPECT_EQ(f.query.QueryPolygons(centre, extents, &f.filter, refs, &count, 3),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    // Only the count is checked, since which three polygons come first depends on the traversal.
    EXPECT_EQ(count, 3);

    // The same answers without BV trees.
    std::unique_ptr<TestNavMesh> flat = TestNavMesh::FromText(
        "mesh 0 0 0 10 10 10 6 16 1\ntile 0 0\nnobv\nv 0 0 0\nv 0 0 1\nv 1 0 1\nv 1 0 0\n"
        "v 5 0 5\nv 5 0 6\nv 6 0 6\np 0 1 2 3\np 4 5 6\n");
    dtNavMeshQuery q;
    ASSERT_EQ(q.Init(&flat->mesh, 64), DT_SUCCESS);
    // The box ends at 1.5 in x and z. It meets the square at the origin but not the triangle that
    // starts at 5.
    const float small[3] = {0.5f, 0, 0.5f}, reach[3] = {1, 1, 1};
    EXPECT_EQ(q.QueryPolygons(small, reach, &f.filter, refs, &count, 8), DT_SUCCESS);
    EXPECT_THAT(std::vector<dtPolyRef>(refs, refs + count), ElementsAre(flat->Ref(0, 0)));
}

TEST(NavMeshPointQueryTest, PortalPointsAcrossTilesAndOntoOffMeshConnections)
{
    NavQueryFixture f("two-tiles");
    NavQueryFixture o("offmesh");
    float left[3], right[3];
    unsigned char fromType = 9, toType = 9;
    // Left and right are taken in the direction of travel: going from A to B along +x, left is the
    // end with the higher z.
    EXPECT_EQ(f.query.GetPortalPoints(f.Ref(0, 0), f.Ref(0, 1), left, right, fromType, toType), DT_SUCCESS);
    EXPECT_THAT(NavPoint(left), NavNear(std::vector<float>{5, 0, 10}));
    EXPECT_THAT(NavPoint(right), NavNear(std::vector<float>{5, 0, 0}));
    // B's portal to D covers a fifth of the edge, from z 8 to 6.
    EXPECT_EQ(f.query.GetPortalPoints(f.Ref(0, 1), f.Ref(1, 1), left, right, fromType, toType), DT_SUCCESS);
    EXPECT_THAT(NavPoint(left), NavNear(std::vector<float>{10, 0, 8}));
    EXPECT_THAT(NavPoint(right), NavNear(std::vector<float>{10, 0, 6}));
    float mid[3];
    EXPECT_EQ(f.query.GetEdgeMidPoint(f.Ref(0, 1), f.Ref(1, 1), mid), DT_SUCCESS);
    EXPECT_THAT(NavPoint(mid), NavNear(std::vector<float>{10, 0, 7}));
    // C and A share no link, and a portal exists only between linked neighbours, so the pair is an
    // invalid parameter.
    EXPECT_EQ(f.query.GetPortalPoints(f.Ref(1, 0), f.Ref(0, 0), left, right, fromType, toType),
              DT_FAILURE | DT_INVALID_PARAM);

    EXPECT_EQ(o.query.GetPortalPoints(o.Ref(0, 0), o.Ref(0, 2), left, right, fromType, toType), DT_SUCCESS);
    EXPECT_EQ(fromType, DT_POLYTYPE_GROUND);
    EXPECT_EQ(toType, DT_POLYTYPE_OFFMESH_CONNECTION);
    // An off-mesh connection is entered at a point, so both portal ends coincide at its start;
    // leaving it gives the other end in the same way.
    EXPECT_THAT(NavPoint(left), NavNear(std::vector<float>{3, 0, 2}));
    EXPECT_THAT(NavPoint(right), NavNear(std::vector<float>{3, 0, 2}));
    EXPECT_EQ(o.query.GetPortalPoints(o.Ref(0, 2), o.Ref(0, 1), left, right, fromType, toType), DT_SUCCESS);
    EXPECT_THAT(NavPoint(left), NavNear(std::vector<float>{7, 1, 2}));
}

TEST(NavMeshPointQueryTest, WallSegmentsAtThePortal)
{
    NavQueryFixture f("two-tiles");
    // Each segment takes six floats, the start point followed by the end point, so this holds
    // eight segments.
    float segs[6 * 8];
    dtPolyRef refs[8];
    int count = 0;
    auto segment = [&segs](int i) { return std::vector<float>(segs + i * 6, segs + i * 6 + 6); };

    // B: its south and north edges, and the part of the portal edge beyond C and D.
    EXPECT_EQ(f.query.GetPolyWallSegments(f.Ref(0, 1), &f.filter, segs, nullptr, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 3);
    EXPECT_THAT(segment(0), NavNear(std::vector<float>{10, 0, 0, 5, 0, 0}));
    EXPECT_THAT(segment(1), NavNear(std::vector<float>{5, 0, 10, 10, 0, 10}));
    EXPECT_THAT(segment(2), NavNear(std::vector<float>{10, 0, 10, 10, 0, 8}));

    // Passing refs changes the result as well as adding to it: open edges are now reported too,
    // each with its neighbour's reference, while walls get 0. The three walls become six segments.
    EXPECT_EQ(f.query.GetPolyWallSegments(f.Ref(0, 1), &f.filter, segs, refs, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 6);
    EXPECT_THAT(std::vector<dtPolyRef>(refs, refs + 6),
                ElementsAre(0, f.Ref(0, 0), 0, 0, f.Ref(1, 1), f.Ref(1, 0)));
    EXPECT_THAT(segment(4), NavNear(std::vector<float>{10, 0, 8, 10, 0, 6}));
    EXPECT_THAT(segment(5), NavNear(std::vector<float>{10, 0, 6, 10, 0, 0}));

    // C filtered out: its part of the edge becomes wall too.
    f.mesh->Tile(1).polys[0].flags = 2;
    // C's flags are now 2, so the filter rejects it and the stretch from z 6 to 0 turns into a
    // fourth wall. D still passes, so z 8 to 6 stays open.
    f.filter.SetExcludeFlags(2);
    EXPECT_EQ(f.query.GetPolyWallSegments(f.Ref(0, 1), &f.filter, segs, nullptr, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 4);
    EXPECT_THAT(segment(3), NavNear(std::vector<float>{10, 0, 6, 10, 0, 0}));

    EXPECT_EQ(f.query.GetPolyWallSegments(f.Ref(0, 1), &f.filter, segs, nullptr, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 2);
}

TEST(NavMeshPointQueryTest, LocalNeighbourhoodAcrossThePortal)
{
    NavQueryFixture f("two-tiles");
    // A and C are 2.5 away from this point. D's nearest corner is at (10, 0, 6), about 2.69 away,
    // so radius 2.6 takes in A and C but not D, and radius 4 adds D.
    const float centre[3] = {7.5f, 0, 5};
    struct
    {
        float radius;
        std::vector<dtPolyRef> expected;
    } cases[] = {
        {2, {f.Ref(0, 1)}},
        {2.6f, {f.Ref(0, 1), f.Ref(0, 0), f.Ref(1, 0)}},
        {4, {f.Ref(0, 1), f.Ref(0, 0), f.Ref(1, 0), f.Ref(1, 1)}},
    };
    for (const auto& c : cases)
    {
        dtPolyRef refs[8], parents[8];
        int count = 0;
        EXPECT_EQ(f.query.FindLocalNeighbourhood(f.Ref(0, 1), centre, c.radius, &f.filter, refs, parents,
                                                 &count, 8),
                  DT_SUCCESS);
        std::vector<dtPolyRef> found(refs, refs + count);
        ASSERT_FALSE(found.empty());
        // The start polygon must come first, with parent 0. The others may come in any order, and
        // each was reached straight from B.
        EXPECT_EQ(found[0], f.Ref(0, 1));
        EXPECT_EQ(parents[0], 0u);
        EXPECT_THAT(found, UnorderedElementsAreArray(c.expected)) << c.radius;
        for (int i = 1; i < count; ++i)
            EXPECT_EQ(parents[i], f.Ref(0, 1));
    }
    dtPolyRef refs[2];
    int count = 0;
    // The parent array is optional, and null is accepted here.
    EXPECT_EQ(f.query.FindLocalNeighbourhood(f.Ref(0, 1), centre, 4, &f.filter, refs, nullptr, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 2);
}

TEST(NavMeshPointQueryTest, DistanceToWallAndClearance)
{
    NavQueryFixture f("two-tiles");
    struct
    {
        float centre[3];
        float maxRadius;
        float distance;
        // The normal points from the wall back towards the centre. In the second row the wall part
        // at x 10 is also 0.5 away, and the north wall is the expected hit. With no wall in reach
        // the distance is the search radius, the hit is the centre and the normal is zero.
        std::vector<float> hit, normal;
    } cases[] = {
        {{7.5f, 0, 9}, 5, 1, {7.5f, 0, 10}, {0, 0, -1}},
        {{9.5f, 0, 9.5f}, 5, 0.5f, {9.5f, 0, 10}, {0, 0, -1}},
        {{7.5f, 0, 5}, 2, 2, {7.5f, 0, 5}, {0, 0, 0}}, // no wall in reach
    };
    for (const auto& c : cases)
    {
        float distance = -1, hit[3], normal[3];
        EXPECT_EQ(
            f.query.FindDistanceToWall(f.Ref(0, 1), c.centre, c.maxRadius, &f.filter, &distance, hit, normal),
            DT_SUCCESS);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
        EXPECT_THAT(NavPoint(hit), NavNear(c.hit));
        EXPECT_THAT(NavPoint(normal), NavNear(c.normal));
    }

    // With a clearance the nearest point moves away from the north wall.
    const float centre[3] = {7.5f, 0, 9.8f}, extents[3] = {1, 1, 1};
    f.filter.SetClearance(1);
    dtPolyRef ref = 0;
    float nearest[3];
    EXPECT_EQ(f.query.FindNearestPolyWithClearance(centre, extents, &f.filter, &ref, nearest), DT_SUCCESS);
    EXPECT_EQ(ref, f.Ref(0, 1));
    // The start is 0.2 from the wall at z 10 and the result is 1.3 from it, which satisfies the
    // clearance of 1. It moved 1.1 in z, so the answer may lie outside the search box of half size
    // 1.
    EXPECT_THAT(NavPoint(nearest), NavNear(std::vector<float>{7.5f, 0, 8.7f}));
    const float nowhere[3] = {50, 0, 50};
    EXPECT_EQ(f.query.FindNearestPolyWithClearance(nowhere, extents, &f.filter, &ref, nearest), DT_SUCCESS);
    EXPECT_EQ(ref, 0u);
    // Unlike FindNearestPoly, which leaves the point untouched when nothing is found, this call
    // writes the search centre. Only the zero reference tells that there is no polygon.
    EXPECT_THAT(NavPoint(nearest), NavNear(std::vector<float>{50, 0, 50}));
}

TEST(NavMeshPointQueryTest, HeightMeshFlagPicksTheHighestDetailAndFallsBackToTheFan)
{
    // Two detail triangles over one spot, at 0.5 and 1.5.
    const char* text = "mesh 0 0 0 10 10 10 6 16 1\ntile 0 0\nflags %d\nv 0 0 0\nv 0 0 4\nv 4 0 4\nv 4 0 0\n"
                       "p 0 1 2 3\nd 2 1 2\nd 2 3 2\nt 0 1 4\nt 0 1 5\n";
    // At z 2, x 1 is halfway between the edge at x 0 and the detail vertices at x 2. Their heights
    // of 1 and 3 therefore give 0.5 and 1.5 here.
    const float spot[3] = {1, 5, 2};
    struct
    {
        int flags;
        float detailHeight;
        float withoutDetail; // the closest point's height once the polygon has no detail triangles
    } cases[] = {{0, 0.5f, 5.0f}, {1, 1.5f, 0.0f}};
    for (const auto& c : cases)
    {
        char fixture[256];
        std::snprintf(fixture, sizeof(fixture), text, c.flags);
        // Built anew for each row, because the loop removes the detail triangles from the mesh
        // further down.
        std::unique_ptr<TestNavMesh> m = TestNavMesh::FromText(fixture);
        ASSERT_TRUE(m);
        dtNavMeshQuery query;
        ASSERT_EQ(query.Init(&m->mesh, 64), DT_SUCCESS);
        float h = -1, closest[3];
        EXPECT_EQ(query.GetPolyHeight(m->Ref(0, 0), spot, &h), DT_SUCCESS);
        EXPECT_FLOAT_EQ(h, c.detailHeight);

        m->Tile(0).detailMeshes[0].triCount = 0;
        // Without detail triangles GetPolyHeight fails for both flags, yet ClosestPointOnPoly
        // succeeds: with flag 0 it keeps the input's y of 5, with flag 1 it takes 0 from the flat
        // polygon itself.
        EXPECT_EQ(query.GetPolyHeight(m->Ref(0, 0), spot, &h), DT_FAILURE | DT_INVALID_PARAM);
        EXPECT_EQ(query.ClosestPointOnPoly(m->Ref(0, 0), spot, closest), DT_SUCCESS);
        EXPECT_FLOAT_EQ(closest[1], c.withoutDetail);
    }
}
