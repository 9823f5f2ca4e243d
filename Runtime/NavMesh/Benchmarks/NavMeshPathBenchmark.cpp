// Path queries on a 100 x 100-polygon grid with three walls to go around: the query's sliced search run to
// its end plus the straight path, against a plain A* over the same polygon graph (std::priority_queue, the
// same node positions, costs and heuristic) plus the same straight path. The query's allocations during
// the timed loop are reported as a counter (none are expected).
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/NavMesh/Tests/NavMeshTileBuilder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <vector>

namespace
{
const int kGrid = 100;

// Each wall fills its column but for one cell: column 25 opens at z = 90, column 50 at z = 10 and
// column 75 at z = 90. A path across all three has to swing through most of the grid's depth
// between one gap and the next.
bool GridWalls(int x, int z)
{
    return (x == 25 && z != 90) || (x == 50 && z != 10) || (x == 75 && z != 90);
}

struct PathCase
{
    float start[3], end[3];
};
// The fixture's starts and ends arrays and the loops over the cases use a literal 4, so a change
// in the number of cases has to be made there too.
const PathCase kCases[] = {
    {{2.5f, 0, 2.5f}, {97.5f, 0, 97.5f}},
    {{2.5f, 0, 97.5f}, {97.5f, 0, 2.5f}},
    {{10.5f, 0, 50.5f}, {90.5f, 0, 50.5f}},
    {{60.5f, 0, 5.5f}, {30.5f, 0, 95.5f}},
};

size_t g_Allocations = 0;
void* CountingAlloc(size_t size)
{
    ++g_Allocations;
    return AllocateLabelledAligned(size, 4, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                   __LINE__);
}
void CountingFree(void* p)
{
    if (p)
        FreeLabelled(p, kMemNavigation);
}

struct GridFixture
{
    // Declared before the query, so it is built first and destroyed last: the query is initialised
    // with a pointer into this mesh.
    std::unique_ptr<TestNavMesh> mesh =
        TestNavMesh::FromText(TestNavMesh::GridText(kGrid, kGrid, 1, GridWalls));
    dtNavMeshQuery query;
    dtQueryFilter filter;
    dtPolyRef starts[4], ends[4];

    // The polygon graph for the plain search: per polygon its neighbours and their portals.
    struct Edge
    {
        // A polygon index within tile 0, not a polygon reference.
        int to;
        float left[3], right[3];
    };
    // Indexed by the polygon's index in tile 0.
    std::vector<std::vector<Edge>> graph;

    GridFixture()
    {
        if (!mesh || dtStatusFailed(query.Init(&mesh->mesh, 10000)))
            std::abort();
        // Half a cell to each side: for a case at x = 2.5 the search box runs from 2 to 3, the
        // cell the point is in.
        const float extents[3] = {0.5f, 1, 0.5f};
        for (int i = 0; i < 4; ++i)
        {
            float p[3];
            query.FindNearestPoly(kCases[i].start, extents, &filter, &starts[i], p);
            query.FindNearestPoly(kCases[i].end, extents, &filter, &ends[i], p);
        }
        // Only tile 0 is read, so the graph holds for a mesh of one tile. That is why a bare index
        // can name a polygon, and why Find can turn it back with Ref(0, p).
        const dtMeshTile& tile = mesh->mesh.tiles[0];
        graph.resize(size_t(tile.header->polyCount));
        for (int i = 0; i < tile.header->polyCount; ++i)
        {
            for (uint32_t l = tile.polys[i].firstLink; l != DT_NULL_LINK; l = tile.links[l].next)
            {
                Edge e;
                uint32_t salt, it, ip;
                mesh->mesh.DecodePolyId(tile.links[l].ref, salt, it, ip);
                e.to = int(ip);
                unsigned char fromType, toType;
                // The portals are looked up once here, so the plain search reads them from the
                // graph inside its timed loop.
                query.GetPortalPoints(mesh->Ref(0, i), tile.links[l].ref, e.left, e.right, fromType, toType);
                graph[size_t(i)].push_back(e);
            }
        }
    }
};

// Built on the first call and shared by both benchmarks. BM_SlicedPathQuery calls it before it
// installs the counting allocator, so building the mesh and the query's buffers never shows in the
// counter.
GridFixture& Grid()
{
    static GridFixture fixture;
    return fixture;
}

// Returns the number of corner points, at most 256, or 0 when the call writes no count. Both
// benchmarks go through it, so this part of the work is the same for both.
int StraightPath(const dtNavMeshQuery& query, const float* start, const float* end, const dtPolyRef* path,
                 int n)
{
    float points[256 * 3];
    unsigned char flags[256];
    dtPolyRef refs[256];
    int count = 0;
    query.FindStraightPath(start, end, path, n, points, flags, refs, &count, 256);
    return count;
}

void BM_SlicedPathQuery(benchmark::State& state)
{
    GridFixture& g = Grid();
    dtPolyRef path[4096];
    int corners = 0;
    dtAllocSetCustom(CountingAlloc, CountingFree);
    // Reset on every run, as the benchmark library may call this function several times while it
    // settles on an iteration count.
    g_Allocations = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 4; ++i)
        {
            dtStatus status =
                g.query.InitSlicedFindPath(g.starts[i], g.ends[i], kCases[i].start, kCases[i].end, &g.filter);
            while (dtStatusInProgress(status))
                status = g.query.UpdateSlicedFindPath(int(state.range(0)), nullptr);
            // Stays 0 if the search failed and finalising writes nothing.
            int n = 0;
            g.query.FinalizeSlicedFindPath(path, &n, 4096);
            corners += StraightPath(g.query, kCases[i].start, kCases[i].end, path, n);
        }
    }
    state.counters["allocations"] = double(g_Allocations);
    dtAllocSetCustom(nullptr, nullptr);
    benchmark::DoNotOptimize(corners);
}

// A* with a binary heap of (total, polygon) entries and stale entries skipped; costs and heuristic as the
// query computes them.
struct PlainSearch
{
    std::vector<float> cost;
    std::vector<float> total;
    std::vector<int> parent;
    std::vector<float> pos;
    // The cost, total, parent, pos and closed entries of a polygon mean something only while its
    // value here equals the current generation.
    std::vector<uint32_t> seen; // the search generation that last touched the polygon
    std::vector<uint8_t> closed;
    uint32_t generation = 0;
    std::vector<std::pair<float, int>> heapStorage;
    // std::greater puts the smallest total on top; equal totals pop in order of polygon index.
    std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>> open;

    explicit PlainSearch(size_t n) : cost(n), total(n), parent(n), pos(n * 3), seen(n, 0), closed(n)
    {
        heapStorage.reserve(n * 4);
        // A priority_queue has no reserve of its own, so it takes over a vector that already has
        // the capacity. Popping keeps that capacity for later searches.
        open = decltype(open)(std::greater<>(), std::move(heapStorage));
    }

    // Writes the polygons from start to end into out and returns their number. If the end can't be
    // reached, the path leads to the polygon with the smallest heuristic instead. out is written
    // without a bound, so it needs room for the longest path.
    int Find(GridFixture& g, int start, int end, const float* startPos, const float* endPos, dtPolyRef* out)
    {
        // Makes all per-polygon state of earlier searches stale at once, without clearing the
        // arrays.
        ++generation;
        while (!open.empty())
            open.pop();
        const dtMeshTile* tile = &g.mesh->mesh.tiles[0];
        // Resets a polygon on its first contact in this search and returns true then, which tells
        // the caller that its position is still to be set. The cost isn't reset, as it is written
        // before the polygon is pushed.
        auto touch = [&](int p)
        {
            if (seen[size_t(p)] != generation)
            {
                seen[size_t(p)] = generation;
                closed[size_t(p)] = 0;
                total[size_t(p)] = 3.4e38f;
                parent[size_t(p)] = -1;
                return true;
            }
            return false;
        };
        auto heuristic = [&](int p)
        {
            float closest[3];
            g.query.ClosestPointOnPoly(g.mesh->Ref(0, p), endPos, closest);
            return dtVdist(closest, endPos) * 0.999f;
        };
        touch(start);
        dtVcopy(&pos[size_t(start) * 3], startPos);
        cost[size_t(start)] = 0;
        total[size_t(start)] = heuristic(start);
        open.push({total[size_t(start)], start});
        int best = start;
        float bestH = total[size_t(start)];
        while (!open.empty())
        {
            const auto [t, cur] = open.top();
            open.pop();
            // An improved polygon is pushed again while its old entry stays in the heap. If it was
            // pushed at 12 and later at 10, the 10 pops first and closes it, and the 12 is dropped
            // here.
            if (closed[size_t(cur)] || t > total[size_t(cur)])
                continue;
            closed[size_t(cur)] = 1;
            // The search stops when the end is popped, not when it is first seen, since a cheaper
            // way to it may still be in the heap.
            if (cur == end)
            {
                best = cur;
                break;
            }
            const float* curPos = &pos[size_t(cur) * 3];
            for (const GridFixture::Edge& e : g.graph[size_t(cur)])
            {
                if (e.to == parent[size_t(cur)])
                    continue;
                float* p = &pos[size_t(e.to) * 3];
                // The position is the current one projected onto the portal and kept 5% away from
                // its ends: a projection at 1.3 of the portal's length becomes 0.95. It is set
                // once, so later and cheaper routes are costed through the same point.
                if (touch(e.to))
                {
                    float d[3], rel[3];
                    dtVsub(d, e.right, e.left);
                    const float lenSqr = dtVlenSqr(d);
                    if (lenSqr > 1e-4f)
                    {
                        dtVsub(rel, curPos, e.left);
                        dtVmad(p, e.left, d, dtClamp(dtVdot(rel, d) / lenSqr, 0.05f, 0.95f));
                    }
                    else
                        dtVcopy(p, e.left);
                }
                float c = cost[size_t(cur)] + g.filter.GetCost(curPos, p, tile, &tile->polys[cur]);
                float h;
                // The end polygon also pays for the last leg from the portal to the end position,
                // so its total is the full path cost and needs no estimate.
                if (e.to == end)
                {
                    c += g.filter.GetCost(p, endPos, tile, &tile->polys[e.to]);
                    h = 0;
                }
                else
                    h = heuristic(e.to);
                if (h < bestH)
                {
                    bestH = h;
                    best = e.to;
                }
                if (c + h >= total[size_t(e.to)])
                    continue;
                cost[size_t(e.to)] = c;
                total[size_t(e.to)] = c + h;
                parent[size_t(e.to)] = cur;
                // A closed polygon that is reached more cheaply is opened again; otherwise its new
                // entry would be skipped when popped.
                closed[size_t(e.to)] = 0;
                open.push({c + h, e.to});
            }
        }
        int n = 0;
        // The start keeps the parent -1 that touch gave it, which ends the walk. The chain runs
        // backwards, hence the reverse.
        for (int p = best; p >= 0; p = parent[size_t(p)])
            out[n++] = g.mesh->Ref(0, p);
        std::reverse(out, out + n);
        return n;
    }
};

// The cost of the query's path for one case (its end node's), searched in one slice.
float QueryPathCost(GridFixture& g, int i)
{
    dtPolyRef path[4096];
    dtStatus status =
        g.query.InitSlicedFindPath(g.starts[i], g.ends[i], kCases[i].start, kCases[i].end, &g.filter);
    while (dtStatusInProgress(status))
        status = g.query.UpdateSlicedFindPath(100000, nullptr);
    int n = 0;
    g.query.FinalizeSlicedFindPath(path, &n, 4096);
    // Read straight after this search, as the pool's nodes belong to the last one. The -1 for a
    // missing node can't pass the caller's comparison, because the difference is then larger than
    // the cost itself.
    const dtNode* end = g.query.GetNodePool()->FindNode(g.ends[i]);
    return end ? end->cost : -1;
}

void BM_PlainAStar(benchmark::State& state)
{
    GridFixture& g = Grid();
    PlainSearch search(g.graph.size());
    dtPolyRef path[10000];
    int corners = 0;
    // Both searches reach the end at the same cost within 0.1% (counter 1): on a grid many paths tie, the
    // two open lists break ties differently, and a node's position comes from the first polygon to reach it.
    bool same = true;
    for (int i = 0; i < 4; ++i)
    {
        uint32_t salt, it, start, end;
        g.mesh->mesh.DecodePolyId(g.starts[i], salt, it, start);
        g.mesh->mesh.DecodePolyId(g.ends[i], salt, it, end);
        const int n = search.Find(g, int(start), int(end), kCases[i].start, kCases[i].end, path);
        // The tolerance is relative: at a cost of 200 the two may differ by less than 0.2.
        same = same && n > 0 && path[n - 1] == g.ends[i] &&
               std::fabs(search.cost[size_t(end)] - QueryPathCost(g, i)) < 1e-3f * search.cost[size_t(end)];
    }
    state.counters["same paths"] = same ? 1 : 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 4; ++i)
        {
            uint32_t salt, it, start, end;
            g.mesh->mesh.DecodePolyId(g.starts[i], salt, it, start);
            g.mesh->mesh.DecodePolyId(g.ends[i], salt, it, end);
            const int n = search.Find(g, int(start), int(end), kCases[i].start, kCases[i].end, path);
            corners += StraightPath(g.query, kCases[i].start, kCases[i].end, path, n);
        }
    }
    benchmark::DoNotOptimize(corners);
}
} // namespace

// Iterations per slice: the crowd's budget (100) and one slice for the whole search.
BENCHMARK(BM_SlicedPathQuery)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAStar)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
