// A crowd of 100 agents walking across a 100 x 100-polygon grid with three walls: one crowd update with
// every phase (path requests, neighbours and walls, corners and visibility, steering, avoidance,
// integration, overlaps, corridor moves), against the same agents' path-corridor moves alone. Agents are
// sent back and forth between two target rows, so the crowd stays busy. Counters: the per-agent cost is
// the time per item, and the navigation library's allocations (count and bytes) during the timed loop.
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/NavMesh/Tests/CrowdAgentPlacement.h"
#include "Runtime/NavMesh/Tests/NavMeshTileBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
const int kGrid = 100;
const int kAgents = 100;
const float kStep = 1.0f / 30.0f;
// Updates between new targets.
const int kLegUpdates = 240;

bool CrowdGridWalls(int x, int z)
{
    return (x == 25 && z != 90) || (x == 50 && z != 10) || (x == 75 && z != 90);
}

size_t g_CrowdAllocations = 0;
size_t g_CrowdBytes = 0;
void* CrowdCountingAlloc(size_t size)
{
    ++g_CrowdAllocations;
    g_CrowdBytes += size;
    return AllocateLabelledAligned(size, 4, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                   __LINE__);
}
void CrowdCountingFree(void* p)
{
    if (p)
        FreeLabelled(p, kMemNavigation);
}

struct CrowdWorld
{
    std::unique_ptr<TestNavMesh> mesh =
        TestNavMesh::FromText(TestNavMesh::GridText(kGrid, kGrid, 1, CrowdGridWalls));
    dtCrowd crowd;
    int leg = 0;
    bool ok = false;

    CrowdWorld()
    {
        if (!mesh || !crowd.Init(kAgents, 0.5f * 10, &mesh->mesh, 100))
            return;
        const unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        ok = true;
        for (int i = 0; i < kAgents; ++i)
            ok = ok && PlaceCrowdAgent(crowd, i, 5.5f + float(i % 10) * 1.5f, 0, 5.5f + float(i / 10) * 9.0f,
                                       CrowdTestParams(flags));
        SendAll();
    }
    // Every agent to the far side of the grid, then back.
    void SendAll()
    {
        for (int i = 0; i < kAgents; ++i)
        {
            const float x = (leg % 2 == 0) ? 94.5f - float(i % 10) : 5.5f + float(i % 10);
            SendCrowdAgent(crowd, i, x, 0, 5.5f + float(i / 10) * 9.0f);
        }
        ++leg;
    }
};

void BM_CrowdUpdate(benchmark::State& state)
{
    dtAllocSetCustom(CrowdCountingAlloc, CrowdCountingFree);
    {
        CrowdWorld world;
        if (!world.ok)
        {
            state.SkipWithError("no crowd");
            dtAllocSetCustom(nullptr, nullptr);
            return;
        }
        // Into the steady state: paths found, agents under way.
        for (int i = 0; i < 60; ++i)
            world.crowd.Update(kStep, nullptr, nullptr);
        const size_t allocations = g_CrowdAllocations, bytes = g_CrowdBytes;
        int n = 0;
        for (auto _ : state)
        {
            world.crowd.Update(kStep, nullptr, nullptr);
            if (++n % kLegUpdates == 0)
            {
                state.PauseTiming();
                world.SendAll();
                state.ResumeTiming();
            }
        }
        state.SetItemsProcessed(int64_t(state.iterations()) * kAgents);
        state.counters["allocations"] = double(g_CrowdAllocations - allocations);
        state.counters["bytes_allocated"] = double(g_CrowdBytes - bytes);
        state.counters["velocity_samples"] = world.crowd.GetVelocitySampleCount();
    }
    dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

// The same agents' corridors moved along their last velocities, nothing else.
void BM_CorridorMovesAlone(benchmark::State& state)
{
    dtAllocSetCustom(CrowdCountingAlloc, CrowdCountingFree);
    {
        CrowdWorld world;
        if (!world.ok)
        {
            state.SkipWithError("no crowd");
            dtAllocSetCustom(nullptr, nullptr);
            return;
        }
        for (int i = 0; i < 60; ++i)
            world.crowd.Update(kStep, nullptr, nullptr);
        dtNavMeshQuery* query = world.crowd.GetNavMeshQuery();
        const size_t allocations = g_CrowdAllocations, bytes = g_CrowdBytes;
        // Each agent walks straight on at its current velocity, or at 3.5 along x when standing.
        float vel[kAgents][3];
        for (int i = 0; i < kAgents; ++i)
        {
            const dtCrowdAgent* ag = world.crowd.GetAgent(i);
            dtVcopy(vel[i], ag->vel);
            if (dtVlen(vel[i]) < 0.1f)
                dtVset(vel[i], 3.5f, 0, 0);
        }
        int n = 0;
        for (auto _ : state)
        {
            for (int i = 0; i < kAgents; ++i)
            {
                dtCrowdAgent* ag = world.crowd.GetAgent(i);
                float next[3];
                dtVmad(next, ag->npos, vel[i], kStep);
                ag->corridor.MovePosition(next, query, world.crowd.GetAgentFilter(ag));
                dtVcopy(ag->npos, ag->corridor.pos);
            }
            if (++n % kLegUpdates == 0)
            {
                state.PauseTiming();
                for (int i = 0; i < kAgents; ++i)
                    dtVscale(vel[i], vel[i], -1);
                state.ResumeTiming();
            }
        }
        state.SetItemsProcessed(int64_t(state.iterations()) * kAgents);
        state.counters["allocations"] = double(g_CrowdAllocations - allocations);
        state.counters["bytes_allocated"] = double(g_CrowdBytes - bytes);
    }
    dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_CorridorMovesAlone)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
