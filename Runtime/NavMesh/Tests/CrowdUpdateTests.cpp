/*
 * Drives a whole crowd through scripted journeys and checks where agents end up, which state they
 * are in and what they cost. Agents are placed and sent through the support helpers, which leaves
 * a pending move request; the next forward update turns it into a corridor, and later updates
 * steer the agent along it. The tests therefore place, send, run and then look, in that order.
 * Time is counted in steps of 0.05 seconds unless a test passes its own, so 20 steps are one
 * second.
 */
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "Runtime/NavMesh/Tests/CrowdTestSupport.h"

#include <cstdlib>

namespace
{
// Tests clear a single bit of this set to show what depends on it, so a flag left out here would
// change what those comparisons prove.
const unsigned char kAllFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                DT_CROWD_TRAVERSE_OFFMESH;

struct CrowdFixture
{
    explicit CrowdFixture(std::unique_ptr<TestNavMesh> m, int capacity = 4) : mesh(std::move(m))
    {
        EXPECT_TRUE(mesh);
        // A non-fatal check, because the ASSERT macros return from the enclosing function and so
        // cannot be used in a constructor.
        EXPECT_TRUE(crowd.Init(capacity, 0.5f * 10, &mesh->mesh, 100));
    }
    explicit CrowdFixture(const char* fixture, int capacity = 4)
        : CrowdFixture(TestNavMesh::FromFixture(fixture), capacity)
    {
    }
    void Run(int steps, float dt = 0.05f)
    {
        for (int i = 0; i < steps; ++i)
            crowd.Update(dt, nullptr, nullptr);
    }
    dtCrowdAgent& Agent(int i) { return *crowd.GetAgent(i); }
    // Declared before the crowd, which is given the address of the mesh inside: members are
    // destroyed in reverse order, so the mesh outlives the crowd.
    std::unique_ptr<TestNavMesh> mesh;
    dtCrowd crowd;
};

// Leaves height out of the distance. Where arrival at another height matters, the tests use
// dtVdist instead.
float Distance2D(const float* a, const float* b)
{
    return dtVdist2D(a, b);
}

// Counts calls to the allocator, not live blocks: freeing does not lower it and nothing resets it,
// so a test has to compare it with an earlier reading.
int gAllocations = 0;
void* CountingAlloc(size_t size)
{
    ++gAllocations;
    return std::malloc(size);
}
void CountingFree(void* p)
{
    std::free(p);
}
} // namespace

TEST(CrowdUpdate, TwoAgentsCrossThePortalAndArriveAtRest)
{
    CrowdFixture f("two-tiles");
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 2, 0, 3, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 1, 2, 0, 7, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 17, 0, 2));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 1, 17, 0, 6));
    // Sending already sets the state to walking, although no path exists until the first update.
    EXPECT_EQ(1, f.Agent(0).pathPending);
    EXPECT_EQ(DT_CROWDAGENT_STATE_WALKING, f.Agent(0).state);

    f.Run(1);
    // The request became a path through the portal into E.
    EXPECT_EQ(0, f.Agent(0).pathPending);
    EXPECT_EQ(0, f.crowd.GetMoveRequestCount());
    EXPECT_EQ(f.mesh->Ref(1, 2), f.Agent(0).corridor.GetLastPoly());
    EXPECT_GT(f.Agent(0).ncorners, 0);

    // The agent ends in another polygon than the one behind the portal, so the crossing has to be
    // caught on the way: one step at a time, and remembered once seen.
    bool crossed = false;
    for (int i = 0; i < 400; ++i)
    {
        f.Run(1);
        crossed = crossed || f.Agent(0).corridor.GetFirstPoly() == f.mesh->Ref(1, 0);
    }
    EXPECT_TRUE(crossed);
    const float goals[2][3] = {{17, 0, 2}, {17, 0, 6}};
    for (int a = 0; a < 2; ++a)
    {
        const dtCrowdAgent& ag = f.Agent(a);
        EXPECT_LT(Distance2D(ag.npos, goals[a]), 0.05f) << a;
        EXPECT_EQ(f.mesh->Ref(1, 2), ag.corridor.GetFirstPoly()) << a;
        // An exact zero on purpose: an agent that has arrived must stop, not creep on at a tiny
        // speed.
        EXPECT_EQ(0.0f, dtVlen(ag.vel)) << a;
        EXPECT_EQ(0.0f, ag.desiredSpeed) << a;
        EXPECT_TRUE(ag.corridor.IsValid()) << a;
    }
}

TEST(CrowdUpdate, AnOccupiedLinkIsWaitedAtThenTaken)
{
    CrowdFixture f("offmesh");
    const dtPolyRef link = f.mesh->Ref(0, 2);
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 1, 0, 2, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 9, 1, 2));
    // Occupied before the first step, so that the agent cannot take the link before the test has
    // blocked it.
    ASSERT_EQ(DT_SUCCESS, f.mesh->mesh.SetOffMeshConnectionOccupied(link, true));
    f.Run(60);
    // At the link's start, waiting, not moving.
    EXPECT_EQ(DT_CROWDAGENT_STATE_WAITING_OFFMESH, f.Agent(0).state);
    EXPECT_EQ(0.0f, f.Agent(0).desiredSpeed);
    const float linkStart[3] = {3, 0, 2};
    // The agent starts 2 units from the link's start, so a limit of 0.5 * 2.25 = 1.125 also proves
    // that it walked up to the link before waiting.
    EXPECT_LT(Distance2D(f.Agent(0).npos, linkStart), 0.5f * 2.25f);

    // Freed: taken at once, marked occupied while on it, then released at its far end.
    f.mesh->mesh.SetOffMeshConnectionOccupied(link, false);
    f.Run(1);
    EXPECT_EQ(DT_CROWDAGENT_STATE_OFFMESH, f.Agent(0).state);
    unsigned short state = 0;
    f.mesh->mesh.GetOffMeshConnectionState(link, state);
    // Compares the whole state, so the link must stay active while it is occupied. After the
    // crossing the occupied bit alone must be gone, or other agents would keep waiting at a free
    // link.
    EXPECT_EQ(DT_OFFMESH_ACTIVE | DT_OFFMESH_OCCUPIED, state);
    EXPECT_TRUE(f.crowd.GetAgentAnimation(&f.Agent(0))->active);
    f.Run(20);
    EXPECT_EQ(DT_CROWDAGENT_STATE_WALKING, f.Agent(0).state);
    f.mesh->mesh.GetOffMeshConnectionState(link, state);
    EXPECT_EQ(DT_OFFMESH_ACTIVE, state);
    f.Run(100);
    const float goal[3] = {9, 1, 2};
    // Measured in three dimensions, because the goal lies at height 1 and the start at height 0.
    // An agent left on the lower floor would pass a flat distance check.
    EXPECT_LT(dtVdist(f.Agent(0).npos, goal), 0.05f);
    EXPECT_EQ(0.0f, dtVlen(f.Agent(0).vel));
}

TEST(CrowdUpdate, WithoutTraversalTheAgentStaysOnTheLink)
{
    CrowdFixture f("offmesh");
    ASSERT_TRUE(
        PlaceCrowdAgent(f.crowd, 0, 1, 0, 2, CrowdTestParams(kAllFlags & ~DT_CROWD_TRAVERSE_OFFMESH)));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 9, 1, 2));
    // Ten seconds, where the test above allows one second for the crossing: the agent gets onto
    // the link, but without the flag the crowd does not carry it over.
    f.Run(200);
    EXPECT_EQ(DT_CROWDAGENT_STATE_OFFMESH, f.Agent(0).state);
}

TEST(CrowdUpdate, AgentsSentToOnePointKeepApart)
{
    // The two starts mirror each other about z = 5, so both agents have the same way to go, about
    // 5.8 units, and reach the goal together.
    CrowdFixture f(TestNavMesh::FromText(TestNavMesh::GridText(10, 10, 1)));
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 2, 0, 2, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 1, 2, 0, 8, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 7, 0, 5));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 1, 7, 0, 5));
    f.Run(300);
    const float goal[3] = {7, 0, 5};
    EXPECT_LT(Distance2D(f.Agent(0).npos, goal), 1.0f);
    EXPECT_LT(Distance2D(f.Agent(1).npos, goal), 1.0f);
    EXPECT_GT(Distance2D(f.Agent(0).npos, f.Agent(1).npos), 0.8f);

    // Without avoidance an agent has no neighbours: nothing keeps the two apart.
    CrowdFixture g(TestNavMesh::FromText(TestNavMesh::GridText(10, 10, 1)));
    // Separation stays switched on here. It has no effect, since it works on the neighbour list
    // and that list stays empty without avoidance.
    const unsigned char alone = kAllFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
    ASSERT_TRUE(PlaceCrowdAgent(g.crowd, 0, 2, 0, 2, CrowdTestParams(alone)));
    ASSERT_TRUE(PlaceCrowdAgent(g.crowd, 1, 2, 0, 8, CrowdTestParams(alone)));
    ASSERT_TRUE(SendCrowdAgent(g.crowd, 0, 7, 0, 5));
    ASSERT_TRUE(SendCrowdAgent(g.crowd, 1, 7, 0, 5));
    g.Run(300);
    EXPECT_EQ(0, g.Agent(0).nneis);
    EXPECT_LT(Distance2D(g.Agent(0).npos, g.Agent(1).npos), 0.05f);
}

TEST(CrowdUpdate, UpdatesAllocateNothing)
{
    // Set before the crowd is built and put back after the inner block has destroyed it, so that
    // its memory is taken and released through the same pair of functions.
    dtAllocSetCustom(CountingAlloc, CountingFree);
    {
        CrowdFixture f(TestNavMesh::FromText(TestNavMesh::GridText(20, 20, 1)), 8);
        for (int i = 0; i < 8; ++i)
        {
            ASSERT_TRUE(
                PlaceCrowdAgent(f.crowd, i, 1.5f + float(i) * 2, 0, 1.5f, CrowdTestParams(kAllFlags)));
            // The targets run in the opposite order to the starts: agent 0 goes from x = 1.5 to
            // 18.5, agent 7 from 15.5 to 4.5. The paths cross, which gives avoidance work to do.
            ASSERT_TRUE(SendCrowdAgent(f.crowd, i, 18.5f - float(i) * 2, 0, 18.5f));
        }
        // Read after setup, which may allocate. The steps that follow include new requests for all
        // eight agents to one point, so replanning and crowding are covered too.
        const int before = gAllocations;
        f.Run(200);
        for (int i = 0; i < 8; ++i)
            SendCrowdAgent(f.crowd, i, 1.5f, 0, 18.5f);
        f.Run(100);
        EXPECT_EQ(before, gAllocations);
        // Guards against an empty result: no allocations would mean little if no velocities had
        // been sampled.
        EXPECT_GT(f.crowd.GetVelocitySampleCount(), 0);
    }
    dtAllocSetCustom(nullptr, nullptr);
}

TEST(CrowdUpdate, PresetsBeyondTheTableUseTheFirst)
{
    CrowdFixture f(TestNavMesh::FromText(TestNavMesh::GridText(10, 10, 1)));
    const dtObstacleAvoidanceParams* defaults = f.crowd.GetObstacleAvoidanceParams(0);
    ASSERT_NE(nullptr, defaults);
    EXPECT_FLOAT_EQ(0.7f, defaults->velBias);
    EXPECT_FLOAT_EQ(0.8f, defaults->weightSide);
    EXPECT_FLOAT_EQ(2.0f, defaults->horizTime);
    EXPECT_EQ(0, defaults->gridSize);
    EXPECT_EQ(7, defaults->adaptiveDivs);
    EXPECT_EQ(3, defaults->adaptiveRings);
    EXPECT_EQ(3, defaults->adaptiveDepth);
    EXPECT_EQ(nullptr, f.crowd.GetObstacleAvoidanceParams(8));

    dtCrowdAgentParams params = CrowdTestParams(kAllFlags);
    params.obstacleAvoidanceType = 9;
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 2, 0, 2, params));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 8, 0, 8));
    f.Run(2);
    // Adaptive sampling of the first preset: three levels of at most 22 candidates.
    EXPECT_GT(f.crowd.GetVelocitySampleCount(), 22);
    EXPECT_LE(f.crowd.GetVelocitySampleCount(), 3 * (1 + 7 * 3));
    dtObstacleAvoidanceParams one = *defaults;
    one.gridSize = 1;
    f.crowd.SetObstacleAvoidanceParams(0, &one);
    f.crowd.SetObstacleAvoidanceParams(8, defaults);
    f.Run(1);
    // The count covers the latest update alone, as it falls from above 22 to 1. It also shows that
    // type 9 reads the first preset anew.
    EXPECT_EQ(1, f.crowd.GetVelocitySampleCount());
}

TEST(CrowdUpdate, StepsThatAreNotForwardDoNothing)
{
    CrowdFixture f("two-tiles");
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 2, 0, 3, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 17, 0, 2));
    // NaN fails every ordered comparison, so a test for dt <= 0 would let it through, and infinity
    // is greater than zero. The request must still be waiting after each of them.
    for (float dt : {0.0f, -0.1f, std::nanf(""), INFINITY})
    {
        f.crowd.Update(dt, nullptr, nullptr);
        EXPECT_EQ(1, f.crowd.GetMoveRequestCount()) << dt;
        EXPECT_EQ(1, f.Agent(0).pathPending) << dt;
    }
}

TEST(CrowdUpdate, ARemovedCorridorPolygonMakesThePathInvalid)
{
    CrowdFixture f("two-tiles");
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 2, 0, 3, CrowdTestParams(kAllFlags)));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 17, 0, 2));
    // Two steps are enough to build the path but leave the agent near its start, with tile 0 still
    // in its corridor.
    f.Run(2);
    EXPECT_TRUE(f.Agent(0).corridor.IsValid());
    // Tile 0's polygons stop decoding (their tile was replaced): the corridor is no longer valid.
    f.mesh->Tile(0).salt = 9;
    f.Run(1);
    EXPECT_FALSE(f.Agent(0).corridor.IsValid());
}

TEST(CrowdUpdate, MoveTargetsAdjustAndReset)
{
    CrowdFixture f("two-tiles");
    ASSERT_TRUE(PlaceCrowdAgent(f.crowd, 0, 2, 0, 3, CrowdTestParams(kAllFlags)));
    EXPECT_FALSE(f.crowd.RequestMoveTarget(0, 0, f.Agent(0).npos));
    // The crowd has room for four agents, so index 4 is the first one out of range.
    EXPECT_FALSE(f.crowd.RequestMoveTarget(4, f.mesh->Ref(0, 0), f.Agent(0).npos));
    ASSERT_TRUE(SendCrowdAgent(f.crowd, 0, 17, 0, 2));
    // Lets the request become a path first, so that there is a corridor whose target can be
    // adjusted.
    f.Run(2);
    // Adjusting moves the corridor's target along the surface.
    const float moved[3] = {17, 0, 6};
    ASSERT_TRUE(f.crowd.AdjustMoveTarget(0, f.mesh->Ref(1, 2), moved));
    f.Run(1);
    EXPECT_THAT(NavPoint(f.Agent(0).corridor.target), NavNear(NavPoint(moved)));
    EXPECT_EQ(0, f.crowd.GetMoveRequestCount());

    // Takes effect without another update: the corridor shrinks to one polygon and its target
    // becomes the agent's own position.
    f.crowd.ResetMoveTarget(0);
    EXPECT_EQ(DT_CROWDAGENT_STATE_IDLE, f.Agent(0).state);
    EXPECT_EQ(0, f.Agent(0).ncorners);
    EXPECT_EQ(1, f.Agent(0).corridor.npath);
    EXPECT_THAT(NavPoint(f.Agent(0).corridor.target), NavNear(NavPoint(f.Agent(0).npos)));
}
