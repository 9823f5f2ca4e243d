/*
 * Answers spatial questions about a navigation mesh: which polygons a box touches, where the
 * closest point on them lies, which stretch of edge joins two polygons and how far off the nearest
 * wall is. Init must succeed first, since it checks the mesh, allocates the node pools and open
 * list and sets m_nav, which stays null otherwise. A box search goes from tile locations to the
 * polygons of each tile, and FindNearestPoly measures those candidates with ClosestPointOnPoly.
 * The clearance variant then pushes the point inwards by alternating FindDistanceToWall and
 * Raycast. Searches along polygon links clear and refill the shared node pools, so each one
 * discards the nodes of the search before it.
 */
#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/Waypath/Include/WaypathValidate.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cfloat>
#include <new>
#include <vector>

dtQueryFilter::dtQueryFilter() : m_includeFlags(0xffffffff), m_excludeFlags(0), m_clearance(0)
{
    // With a factor of 1 for each area the cost of a stretch is simply its length. Zero clearance
    // means FindNearestPolyWithClearance leaves the found point where it is.
    for (int i = 0; i < DT_MAX_AREAS; ++i)
        m_areaCost[i] = 1.0f;
}

// Decides from the polygon alone; the reference and the tile are unused here.
bool dtQueryFilter::PassFilter(dtPolyRef, const dtMeshTile*, const dtPoly* poly) const
{
    // One shared bit with the include mask is enough, and an exclude bit overrides it. With
    // include 0x4 and exclude 0x1, flags 0x5 are refused and 0x4 passes. A polygon whose flags are
    // 0 never passes, even with the full include mask.
    if ((poly->flags & m_includeFlags) == 0 || (poly->flags & m_excludeFlags) != 0)
        return false;
    // Area numbers index m_areaCost, so one beyond the table is refused here before GetCost could
    // be asked about it.
    if (poly->GetArea() >= DT_MAX_AREAS)
        return false;
    // A connection keeps its state bits in a vertex slot that its two endpoints do not use, so it
    // can be switched off without touching its flags.
    if (poly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION &&
        (poly->verts[DT_OFFMESH_STATE_SLOT] & DT_OFFMESH_ACTIVE) == 0)
        return false;
    return true;
}

float dtQueryFilter::GetCost(const float* pa, const float* pb, const dtMeshTile* tile,
                             const dtPoly* poly) const
{
    if (poly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION &&
        (poly->verts[DT_OFFMESH_STATE_SLOT] & DT_OFFMESH_USE_COST) != 0)
    {
        // Connections sit in the polygon array from offMeshBase on, in the same order as
        // offMeshCons. With a base of 100, polygon 103 uses entry 3. The connection's own cost
        // replaces the area factor; the two are not multiplied.
        const int index = int(poly - tile->polys) - tile->header->offMeshBase;
        return tile->offMeshCons[index].cost * dtVdist(pa, pb);
    }
    if (poly->GetArea() >= DT_MAX_AREAS)
        return DT_RAY_NO_HIT;
    return dtVdist(pa, pb) * m_areaCost[poly->GetArea()];
}

// The tile range starts out empty, with its maximum below its minimum, and m_nav is null, so the
// object holds no mesh until Init.
dtNavMeshQuery::dtNavMeshQuery()
    : m_nav(nullptr), m_heightQuery(nullptr), m_query(), m_tinyNodePool(nullptr), m_nodePool(nullptr),
      m_openList(nullptr), m_tileMinX(0), m_tileMinY(0), m_tileMaxX(-1), m_tileMaxY(-1)
{
}

namespace
{
// floor() into the 16 bits of a quantised BV coordinate (held at its ends; NaN gives 0).
unsigned short WaypathQuantize(float v)
{
    // Written as a negated test because NaN fails every comparison: it lands here together with
    // zero and negative values. Both limits must be handled before the cast, since converting a
    // float outside the target's range is undefined.
    if (!(v > 0))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return (unsigned short)std::floor(v);
}

// Counterpart of WaypathNew: memory from dtAlloc must go back through dtFree, so the destructor is
// run by hand. The pointer is taken by reference and nulled, which makes a second call do nothing.
template <class T> void WaypathDelete(T*& p)
{
    if (p)
    {
        p->~T();
        dtFree(p);
        p = nullptr;
    }
}

template <class T, class... Args> T* WaypathNew(Args... args)
{
    void* mem = dtAlloc(sizeof(T));
    if (!mem)
        return nullptr;
    T* object = new (mem) T(args...);
    // An object that reports itself invalid is destroyed at once, and WaypathDelete nulls the
    // local pointer. The caller therefore gets null both for failed memory and for a failed
    // construction, and needs only one test.
    if (!object->IsValid())
        WaypathDelete(object);
    return object;
}
} // namespace

// Frees just the three objects that Init allocates. The mesh is only pointed to, so it has to
// outlive the query.
dtNavMeshQuery::~dtNavMeshQuery()
{
    WaypathDelete(m_tinyNodePool);
    WaypathDelete(m_nodePool);
    WaypathDelete(m_openList);
}

// May be called again, for the same or another mesh. Pools that are already large enough are
// cleared and kept, smaller ones are replaced, so memory grows to the largest maxNodes asked for
// and does not shrink.
dtStatus dtNavMeshQuery::Init(const dtNavMesh* nav, int maxNodes)
{
    // Cleared first and set again only as the last step. Any early return thus leaves the query
    // without a mesh, and methods that test m_nav refuse to run instead of working with half-built
    // pools.
    m_nav = nullptr;
    if (!nav || maxNodes <= 0 || maxNodes >= int(DT_NULL_IDX))
    {
        ErrorString("Navigation mesh query: no mesh, or a node count outside 1 ... 65534");
        return DT_FAILURE | DT_INVALID_PARAM;
    }
    std::string error;
    // The searches below follow indices and links from the mesh without checking them again, so a
    // mesh that fails validation is turned away here.
    if (!dtValidateNavMesh(*nav, error))
    {
        ErrorString(error);
        return DT_FAILURE | DT_INVALID_PARAM;
    }

    if (!m_nodePool || m_nodePool->GetMaxNodes() < maxNodes)
    {
        WaypathDelete(m_nodePool);
        // One hash bucket for about four nodes, rounded up to a power of two: 1000 nodes give 250,
        // hence 256 buckets. Below four nodes the division gives 0, so 1 is used instead.
        const int hashSize = int(dtNextPow2(uint32_t(maxNodes / 4 > 0 ? maxNodes / 4 : 1)));
        m_nodePool = WaypathNew<dtNodePool>(maxNodes, hashSize);
        if (!m_nodePool)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    else
        m_nodePool->Clear();

    // A separate small pool for FindLocalNeighbourhood, whose size does not depend on maxNodes.
    // Using it leaves the nodes of the main pool alone.
    if (!m_tinyNodePool)
    {
        m_tinyNodePool = WaypathNew<dtNodePool>(64, 32);
        if (!m_tinyNodePool)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    else
        m_tinyNodePool->Clear();

    if (!m_openList || m_openList->GetCapacity() < maxNodes)
    {
        WaypathDelete(m_openList);
        m_openList = WaypathNew<dtNodeQueue>(maxNodes);
        if (!m_openList)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    else
        m_openList->Clear();

    // Starts as an inverted range so that the first tile sets all four limits. A mesh with no
    // tiles keeps it inverted, and QueryPolygons then finds an empty range and returns no
    // polygons. The limits cover the tiles present during this call.
    m_tileMinX = m_tileMinY = INT32_MAX;
    m_tileMaxX = m_tileMaxY = INT32_MIN;
    for (int i = 0; i < nav->maxTiles; ++i)
    {
        const dtMeshHeader* h = nav->tiles[i].header;
        if (!h)
            continue;
        m_tileMinX = h->x < m_tileMinX ? h->x : m_tileMinX;
        m_tileMinY = h->y < m_tileMinY ? h->y : m_tileMinY;
        m_tileMaxX = h->x > m_tileMaxX ? h->x : m_tileMaxX;
        m_tileMaxY = h->y > m_tileMaxY ? h->y : m_tileMaxY;
    }
    ResetQuery();
    m_nav = nav;
    return DT_SUCCESS;
}

// Drops all state of a query and marks it failed, so that an emptied query cannot be taken for one
// that is running or done.
void dtNavMeshQuery::ResetQuery()
{
    m_query = QueryData();
    m_query.status = DT_FAILURE;
}

// Reports on whichever search last filled the main node pool, FindDistanceToWall for one. A
// polygon that search never reached has no node and counts as not closed, as does any polygon
// before Init. The cast picks the const lookup.
bool dtNavMeshQuery::IsInClosedList(dtPolyRef ref) const
{
    if (!m_nodePool)
        return false;
    const dtNode* node = static_cast<const dtNodePool*>(m_nodePool)->FindNode(ref);
    return node && (node->flags & DT_NODE_CLOSED);
}

// Looks for the detail triangle that lies over or under pos and takes the height there. Fails,
// leaving height untouched, when no triangle covers the position. poly must belong to tile,
// because its index is worked out by pointer subtraction.
dtStatus dtNavMeshQuery::GetDetailHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                         float* height) const
{
    const unsigned int ip = unsigned(poly - tile->polys);
    const dtPolyDetail* pd = &tile->detailMeshes[ip];
    // In a tile with this flag several triangles may cover the same spot, so all of them are tried
    // and the highest hit wins. Otherwise the first hit is the answer and the loop ends early.
    const bool highest = (tile->header->flags & DT_TILE_HEIGHT_MESH) != 0;
    bool found = false;
    float best = -FLT_MAX;
    for (int j = 0; j < pd->triCount; ++j)
    {
        const unsigned short* t = &tile->detailTris[(pd->triBase + j) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
        {
            // Detail triangles number the polygon's own corners first and its extra vertices after
            // them. With 5 corners, index 3 is corner 3, while index 7 is extra vertex 2 counted
            // from vertBase.
            if (t[k] < poly->vertCount)
                v[k] = &tile->verts[poly->verts[t[k]] * 3];
            else
                v[k] = &tile->detailVerts[(pd->vertBase + (t[k] - poly->vertCount)) * 3];
        }
        float h;
        if (dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], h))
        {
            if (!highest)
            {
                *height = h;
                return DT_SUCCESS;
            }
            if (!found || h > best)
                best = h;
            found = true;
        }
    }
    if (!found)
        return DT_FAILURE | DT_INVALID_PARAM;
    *height = best;
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::GetPolyHeight(dtPolyRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!m_nav || dtStatusFailed(m_nav->GetTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;

    // A connection is a line with no detail triangles, so its height is interpolated between the
    // ends by the share of the distances. With distances 1 and 3 the share is 0.25, and end
    // heights 10 and 14 give 11.
    if (poly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        const float d0 = dtVdist(pos, v0);
        const float d1 = dtVdist(pos, v1);
        // Both ends at the point: the height is the first end's.
        const float u = (d0 + d1) > 0 ? d0 / (d0 + d1) : 0.0f;
        *height = v0[1] + (v1[1] - v0[1]) * u;
        return DT_SUCCESS;
    }
    if (m_heightQuery)
        return m_heightQuery->GetHeight(ref, pos, height);
    return GetDetailHeight(tile, poly, pos, height);
}

// Finds the closest point on the ground plane first and settles its height afterwards. A
// connection gives the nearer of its two ends, not a point between them, and the second end when
// both are equally far.
dtStatus dtNavMeshQuery::ClosestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!m_nav || dtStatusFailed(m_nav->GetTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;

    if (poly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        dtVcopy(closest, dtVdistSqr(pos, v0) < dtVdistSqr(pos, v1) ? v0 : v1);
        return DT_SUCCESS;
    }

    float verts[DT_VERTS_PER_POLYGON * 3];
    float edged[DT_VERTS_PER_POLYGON];
    float edget[DT_VERTS_PER_POLYGON];
    const int nv = poly->vertCount;
    for (int i = 0; i < nv; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);

    dtVcopy(closest, pos);
    // Inside the outline, pos itself is the closest point and only its height is still open.
    // Outside, the nearest edge is chosen; edget holds how far along that edge the point lies,
    // from vertex imin to the next one, and the remainder wraps the last edge round to vertex 0.
    if (!dtDistancePtPolyEdgesSqr(pos, verts, nv, edged, edget))
    {
        float dmin = edged[0];
        int imin = 0;
        for (int i = 1; i < nv; ++i)
        {
            if (edged[i] < dmin)
            {
                dmin = edged[i];
                imin = i;
            }
        }
        const float* va = &verts[imin * 3];
        const float* vb = &verts[((imin + 1) % nv) * 3];
        dtVlerp(closest, va, vb, edget[imin]);
    }

    float h;
    // The height lookup can fail for a point on the outline that no detail triangle covers. In a
    // tile with the height mesh flag the polygon's corners are then used as a fan around vertex 0;
    // in other tiles, or if the fan misses too, closest keeps the height it already has.
    if (!dtStatusFailed(GetPolyHeight(ref, closest, &h)))
        closest[1] = h;
    else if (tile->header->flags & DT_TILE_HEIGHT_MESH)
    {
        // The polygon's own fan of triangles.
        for (int i = 2; i < nv; ++i)
        {
            if (dtClosestHeightPointTriangle(closest, &verts[0], &verts[(i - 1) * 3], &verts[i * 3], h))
            {
                closest[1] = h;
                break;
            }
        }
    }
    return DT_SUCCESS;
}

// A cheaper relative of ClosestPointOnPoly that never looks up detail height. A point within the
// outline comes back unchanged, not moved to an edge; a point outside goes to the nearest edge and
// takes the height of that edge.
dtStatus dtNavMeshQuery::ClosestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!m_nav || dtStatusFailed(m_nav->GetTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;

    float verts[DT_VERTS_PER_POLYGON * 3];
    float edged[DT_VERTS_PER_POLYGON];
    float edget[DT_VERTS_PER_POLYGON];
    const int nv = poly->vertCount;
    for (int i = 0; i < nv; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);

    if (dtDistancePtPolyEdgesSqr(pos, verts, nv, edged, edget))
        dtVcopy(closest, pos);
    else
    {
        float dmin = edged[0];
        int imin = 0;
        for (int i = 1; i < nv; ++i)
        {
            if (edged[i] < dmin)
            {
                dmin = edged[i];
                imin = i;
            }
        }
        dtVlerp(closest, &verts[imin * 3], &verts[((imin + 1) % nv) * 3], edget[imin]);
    }
    return DT_SUCCESS;
}

// Collects the polygons whose bounds meet the box and which pass the filter, and returns how many
// were written. Bounds are compared, not shapes, so a result may still miss the box itself. m_nav
// must be set, which QueryPolygons has checked.
int dtNavMeshQuery::QueryPolygonsInTile(const dtMeshTile* tile, const float* qmin, const float* qmax,
                                        const dtQueryFilter* filter, dtPolyRef* polys, int maxPolys) const
{
    // The array is written before its limit is tested, so a full one has to be stopped here.
    if (maxPolys <= 0)
        return 0;
    const dtPolyRef base = m_nav->GetPolyRefBase(tile);
    int n = 0;
    if (tile->bvTree)
    {
        const dtBVNode* node = &tile->bvTree[0];
        const dtBVNode* end = &tile->bvTree[tile->header->bvNodeCount];
        const float* tbmin = tile->header->bmin;
        const float* tbmax = tile->header->bmax;
        const float qfac = tile->header->bvQuantFactor;
        unsigned short bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k)
        {
            // Clamping to the tile keeps the offsets from going negative or beyond what the tree's
            // 16-bit coordinates cover.
            const float mn = dtClamp(qmin[k], tbmin[k], tbmax[k]) - tbmin[k];
            const float mx = dtClamp(qmax[k], tbmin[k], tbmax[k]) - tbmin[k];
            // Rounds the box outwards, the lower limit to an even and the upper to an odd number,
            // so rounding cannot lose a polygon that touches it. A range of 7.6 to 9.2 becomes 6
            // to 11.
            bmin[k] = WaypathQuantize(mn * qfac) & 0xfffe;
            bmax[k] = WaypathQuantize(mx * qfac + 1) | 1;
        }
        while (node < end)
        {
            const bool overlap = dtOverlapQuantBounds(bmin, bmax, node->bmin, node->bmax);
            const bool isLeaf = node->i >= 0;
            if (isLeaf && overlap)
            {
                const dtPolyRef ref = base | dtPolyRef(node->i);
                if (filter->PassFilter(ref, tile, &tile->polys[node->i]))
                {
                    polys[n++] = ref;
                    if (n >= maxPolys)
                        return n;
                }
            }
            // Nodes are stored in depth-first order. A leaf holds a polygon index of 0 or more and
            // always leads on to the next node. An inner node holds a negative skip: with -5 and
            // no overlap the walk jumps 5 nodes ahead, past its whole subtree.
            if (overlap || isLeaf)
                node++;
            else
                node += -node->i;
        }
        return n;
    }

    // Without a tree each polygon's bounds are built from its vertices. Connections are left out
    // on this path, and the filter runs first because it is cheaper than the bounds.
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        const dtPoly* p = &tile->polys[i];
        if (p->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        const dtPolyRef ref = base | dtPolyRef(i);
        if (!filter->PassFilter(ref, tile, p))
            continue;
        float bmin[3], bmax[3];
        const float* v = &tile->verts[p->verts[0] * 3];
        dtVcopy(bmin, v);
        dtVcopy(bmax, v);
        for (int j = 1; j < p->vertCount; ++j)
        {
            v = &tile->verts[p->verts[j] * 3];
            for (int k = 0; k < 3; ++k)
            {
                bmin[k] = v[k] < bmin[k] ? v[k] : bmin[k];
                bmax[k] = v[k] > bmax[k] ? v[k] : bmax[k];
            }
        }
        if (dtOverlapBounds(qmin, qmax, bmin, bmax))
        {
            polys[n++] = ref;
            if (n >= maxPolys)
                return n;
        }
    }
    return n;
}

// extents are half sizes, so the box reaches that far to both sides of center. The too-small
// detail is set as soon as the array is full, even if nothing else would have matched, and it
// comes with success: the entries written are valid.
dtStatus dtNavMeshQuery::QueryPolygons(const float* center, const float* extents, const dtQueryFilter* filter,
                                       dtPolyRef* polys, int* polyCount, int maxPolys) const
{
    *polyCount = 0;
    if (!m_nav || !filter || maxPolys < 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    float bmin[3], bmax[3];
    dtVsub(bmin, center, extents);
    dtVadd(bmax, center, extents);

    int minx, miny, maxx, maxy;
    m_nav->CalcTileLoc(bmin, &minx, &miny);
    m_nav->CalcTileLoc(bmax, &maxx, &maxy);
    // Locations outside the mesh's tiles hold nothing.
    minx = minx > m_tileMinX ? minx : m_tileMinX;
    miny = miny > m_tileMinY ? miny : m_tileMinY;
    maxx = maxx < m_tileMaxX ? maxx : m_tileMaxX;
    maxy = maxy < m_tileMaxY ? maxy : m_tileMaxY;
    if (maxx < minx || maxy < miny)
        return DT_SUCCESS;

    int n = 0;
    // Two tiles far apart span more locations than any walk of them could visit: beyond this many locations
    // the mesh's own tiles are visited (by location, as the walk would reach them) instead of every location
    // between.
    static const int64_t MAX_WALKED_LOCATIONS = 65536;
    // Counted in 64 bits because the product of two wide 32-bit ranges would overflow. A range of
    // 200 by 200 gives 40000 and is walked; 300 by 300 gives 90000 and goes through the tile array
    // instead.
    const int64_t locations =
        maxx < minx || maxy < miny ? 0 : (int64_t(maxx) - minx + 1) * (int64_t(maxy) - miny + 1);
    if (locations > MAX_WALKED_LOCATIONS)
    {
        std::vector<const dtMeshTile*> inRange;
        for (int i = 0; i < m_nav->GetMaxTiles(); ++i)
        {
            const dtMeshTile* tile = &m_nav->tiles[i];
            if (tile->header && tile->header->x >= minx && tile->header->x <= maxx &&
                tile->header->y >= miny && tile->header->y <= maxy)
                inRange.push_back(tile);
        }
        // Order matters because a full array cuts the results off: rows by y, then x within a row,
        // matches the nested loops below. The sort is stable, so tiles sharing a location keep
        // their order in the tile array.
        std::stable_sort(inRange.begin(), inRange.end(),
                         [](const dtMeshTile* a, const dtMeshTile* b) {
                             return a->header->y != b->header->y ? a->header->y < b->header->y
                                                                 : a->header->x < b->header->x;
                         });
        for (const dtMeshTile* tile : inRange)
        {
            n += QueryPolygonsInTile(tile, bmin, bmax, filter, polys + n, maxPolys - n);
            if (n >= maxPolys)
            {
                *polyCount = n;
                return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
            }
        }
        *polyCount = n;
        return DT_SUCCESS;
    }

    static const int MAX_NEIS = 32;
    const dtMeshTile* neis[MAX_NEIS];
    // The counters are 64 bits wide so that stepping past a limit of INT32_MAX ends the loop
    // instead of overflowing. One location can hold several tiles, and each is searched with the
    // space still left in the array.
    for (int64_t y = miny; y <= maxy; ++y)
    {
        for (int64_t x = minx; x <= maxx; ++x)
        {
            const int nneis = m_nav->GetTilesAt(int(x), int(y), neis, MAX_NEIS);
            for (int j = 0; j < nneis; ++j)
            {
                n += QueryPolygonsInTile(neis[j], bmin, bmax, filter, polys + n, maxPolys - n);
                if (n >= maxPolys)
                {
                    *polyCount = n;
                    return DT_SUCCESS | DT_BUFFER_TOO_SMALL;
                }
            }
        }
    }
    *polyCount = n;
    return DT_SUCCESS;
}

// Finding nothing is a success with a reference of 0, so callers must test nearestRef as well as
// the status. nearestPt may be null, and it is left unwritten when no polygon is found.
dtStatus dtNavMeshQuery::FindNearestPoly(const float* center, const float* extents,
                                         const dtQueryFilter* filter, dtPolyRef* nearestRef,
                                         float* nearestPt) const
{
    *nearestRef = 0;
    // At most 128 candidates are compared, in the order QueryPolygons finds them. On equal
    // distances the earlier one stays, as the comparison is strict.
    dtPolyRef polys[128];
    int polyCount = 0;
    if (dtStatusFailed(QueryPolygons(center, extents, filter, polys, &polyCount, 128)))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtPolyRef nearest = 0;
    float nearestDistanceSqr = FLT_MAX;
    for (int i = 0; i < polyCount; ++i)
    {
        float closest[3];
        if (dtStatusFailed(ClosestPointOnPoly(polys[i], center, closest)))
            continue;
        const float d = dtVdistSqr(center, closest);
        if (d < nearestDistanceSqr)
        {
            if (nearestPt)
                dtVcopy(nearestPt, closest);
            nearestDistanceSqr = d;
            nearest = polys[i];
        }
    }
    *nearestRef = nearest;
    return DT_SUCCESS;
}

// Unlike FindNearestPoly this needs a nearestPt to write to. When the filter asks for clearance it
// runs a wall search, which overwrites the main node pool.
dtStatus dtNavMeshQuery::FindNearestPolyWithClearance(const float* center, const float* extents,
                                                      const dtQueryFilter* filter, dtPolyRef* nearestRef,
                                                      float* nearestPt)
{
    const dtStatus status = FindNearestPoly(center, extents, filter, nearestRef, nearestPt);
    // With no polygon found the point falls back to center, so it is always defined, and the
    // status of the search is passed on. That status may well be success.
    if (!*nearestRef)
    {
        dtVcopy(nearestPt, center);
        return status;
    }
    // Whatever point the move reached is stored even when it reports failure, so a failed status
    // here can come with a usable polygon that merely lacks the full clearance.
    if (filter->GetClearance() > 0)
    {
        float moved[3];
        dtPolyRef movedRef = *nearestRef;
        const dtStatus s = MoveAwayFromWalls(nearestPt, *nearestRef, filter, center, moved, &movedRef);
        dtVcopy(nearestPt, moved);
        *nearestRef = movedRef;
        return s;
    }
    return DT_SUCCESS;
}

// Each pass measures the nearest wall and, if it is too close, steps away from it, since leaving
// one wall may bring another near. p and ref change only together after a clear ray, so the result
// is a matching pair even on failure. At most three steps are made.
dtStatus dtNavMeshQuery::MoveAwayFromWalls(const float* pos, dtPolyRef ref, const dtQueryFilter* filter,
                                           const float* origin, float* resultPos, dtPolyRef* resultRef)
{
    float p[3];
    dtVcopy(p, pos);
    const float clearance = filter->GetClearance();
    dtStatus status = DT_SUCCESS;
    for (int pass = 0; pass < 3; ++pass)
    {
        float distance = 0, hitPos[3], hitNormal[3];
        // Searches twice the clearance. With no wall in that radius the distance returned is the
        // radius itself, which passes the test below: for a clearance of 10 it is 20.
        const dtStatus s = FindDistanceToWall(ref, p, clearance * 2, filter, &distance, hitPos, hitNormal);
        if (dtStatusFailed(s))
        {
            status = s;
            break;
        }
        if (distance >= clearance)
            break;
        // A point lying on the wall has no usable direction away from it. The line from origin to
        // the wall is used instead: a point that was snapped onto the mesh from outside then
        // carries on in the same direction, inwards.
        if (dtVlenSqr(hitNormal) < 0.001f)
        {
            dtVsub(hitNormal, hitPos, origin);
            hitNormal[1] = 0;
            dtVnormalize(hitNormal);
        }
        float target[3];
        // The step is measured from p, not from the wall, and is a tenth longer than the clearance
        // so that rounding does not leave it just short. At distance 4 with clearance 10 it moves
        // 11 and ends 15 from that wall.
        dtVmad(target, p, hitNormal, clearance * 1.1f);
        float t = 0, rayHit[3], rayNormal[3];
        dtPolyRef path[32];
        int pathCount = 0;
        const dtStatus rs = Raycast(ref, p, target, filter, &t, rayHit, rayNormal, path, &pathCount, 32);
        // The step counts only if the ray reached the target and its whole path fitted, because
        // the last entry of path becomes the new polygon. A cut-off path would pair the target
        // with the wrong polygon.
        if (dtStatusFailed(rs) || dtStatusDetail(rs, DT_BUFFER_TOO_SMALL) || t < 1 || pathCount == 0)
        {
            status = DT_FAILURE;
            break;
        }
        dtVcopy(p, target);
        ref = path[pathCount - 1];
    }
    dtVcopy(resultPos, p);
    *resultRef = ref;
    return status;
}

// Resolves both references and hands over to the overload below. fromType is already written when
// only the second reference turns out invalid.
dtStatus dtNavMeshQuery::GetPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right,
                                         unsigned char& fromType, unsigned char& toType) const
{
    const dtMeshTile *fromTile = nullptr, *toTile = nullptr;
    const dtPoly *fromPoly = nullptr, *toPoly = nullptr;
    if (!m_nav || dtStatusFailed(m_nav->GetTileAndPolyByRef(from, &fromTile, &fromPoly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    fromType = fromPoly->GetType();
    if (dtStatusFailed(m_nav->GetTileAndPolyByRef(to, &toTile, &toPoly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    toType = toPoly->GetType();
    return GetPortalPoints(from, fromPoly, fromTile, to, toPoly, toTile, left, right);
}

// Gives the ends of the edge stretch through which one can step from the first polygon to the
// second. It needs a link in that direction and fails without one.
dtStatus dtNavMeshQuery::GetPortalPoints(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile,
                                         dtPolyRef to, const dtPoly* toPoly, const dtMeshTile* toTile,
                                         float* left, float* right) const
{
    const dtLink* link = nullptr;
    for (uint32_t i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
    {
        if (fromTile->links[i].ref == to)
        {
            link = &fromTile->links[i];
            break;
        }
    }
    if (!link)
        return DT_FAILURE | DT_INVALID_PARAM;

    // A connection is entered and left at a single point, so left and right coincide. The link's
    // edge number says which of its two ends is meant.
    if (fromPoly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const int v = fromPoly->verts[link->edge];
        dtVcopy(left, &fromTile->verts[v * 3]);
        dtVcopy(right, &fromTile->verts[v * 3]);
        return DT_SUCCESS;
    }
    if (toPoly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        // Going onto a connection, the end is known only to the link that leads back from it, so
        // that one is searched for. Without a link back the call fails.
        for (uint32_t i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next)
        {
            if (toTile->links[i].ref == from)
            {
                const int v = toPoly->verts[toTile->links[i].edge];
                dtVcopy(left, &toTile->verts[v * 3]);
                dtVcopy(right, &toTile->verts[v * 3]);
                return DT_SUCCESS;
            }
        }
        return DT_FAILURE | DT_INVALID_PARAM;
    }

    const int v0 = fromPoly->verts[link->edge];
    const int v1 = fromPoly->verts[(link->edge + 1) % fromPoly->vertCount];
    dtVcopy(left, &fromTile->verts[v0 * 3]);
    dtVcopy(right, &fromTile->verts[v1 * 3]);
    // Across a tile border the neighbour may cover just part of the edge, stored as a range in
    // 255ths. With bmin 51 and bmax 204 the portal runs from 0.2 to 0.8 of the edge. Links inside
    // a tile carry side 0xff and use the full edge.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255))
    {
        const float s = 1.0f / 255.0f;
        const float tmin = link->bmin * s;
        const float tmax = link->bmax * s;
        dtVlerp(left, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmin > 0 ? tmin : 0);
        dtVlerp(right, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmax < 1 ? tmax : 1);
    }
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::GetEdgeMidPoint(dtPolyRef from, dtPolyRef to, float* mid) const
{
    float left[3], right[3];
    unsigned char fromType, toType;
    const dtStatus status = GetPortalPoints(from, to, left, right, fromType, toType);
    if (dtStatusFailed(status))
        return status;
    dtVlerp(mid, left, right, 0.5f);
    return DT_SUCCESS;
}

// Used by searches that have the tiles and polygons at hand already, which saves resolving the
// references again. mid is left untouched on failure.
dtStatus dtNavMeshQuery::GetEdgeMidPoint(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile,
                                         dtPolyRef to, const dtPoly* toPoly, const dtMeshTile* toTile,
                                         float* mid) const
{
    float left[3], right[3];
    const dtStatus status = GetPortalPoints(from, fromPoly, fromTile, to, toPoly, toTile, left, right);
    if (dtStatusFailed(status))
        return status;
    dtVlerp(mid, left, right, 0.5f);
    return DT_SUCCESS;
}

namespace
{
// A stretch of one polygon edge in 255ths of its length. The fields are signed and wider than a
// byte because the sentinels use -1 and 256. A ref of 0 marks a sentinel.
struct WaypathSegInterval
{
    dtPolyRef ref;
    short tmin, tmax;
};

void WaypathInsertInterval(WaypathSegInterval* ints, int& nints, int maxInts, short tmin, short tmax,
                           dtPolyRef ref)
{
    // A full list ignores the new interval. The limit is a parameter so that the sentinels can be
    // given two more places than the links.
    if (nints + 1 > maxInts)
        return;
    // Kept sorted by the interval's start.
    int idx = 0;
    while (idx < nints && ints[idx].tmin <= tmin)
        idx++;
    for (int i = nints; i > idx; --i)
        ints[i] = ints[i - 1];
    ints[idx].ref = ref;
    ints[idx].tmin = tmin;
    ints[idx].tmax = tmax;
    nints++;
}
} // namespace

// Writes six floats a segment, start point then end point. With segmentRefs null only walls are
// written; otherwise openings are added with the neighbour's reference. When the array is full the
// loop goes on without writing and the status gains the too-small detail.
dtStatus dtNavMeshQuery::GetPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                             dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const
{
    *segmentCount = 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!m_nav || dtStatusFailed(m_nav->GetTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;

    int n = 0;
    static const int MAX_INTERVAL = 16;
    // The two extra places are reserved for the sentinels, so they fit even when links have filled
    // the other 16.
    WaypathSegInterval ints[MAX_INTERVAL + 2];
    int nints;
    const bool storePortals = segmentRefs != nullptr;
    dtStatus status = DT_SUCCESS;

    // Edge j runs from vertex j to vertex i, the one after it. Starting j at the last vertex makes
    // the closing edge come first.
    for (int i = 0, j = int(poly->vertCount) - 1; i < int(poly->vertCount); j = i++)
    {
        nints = 0;
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        if (poly->neis[j] & DT_EXT_LINK)
        {
            for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
            {
                const dtLink* link = &tile->links[k];
                if (link->edge != j || !link->ref)
                    continue;
                const dtMeshTile* neiTile;
                const dtPoly* neiPoly;
                m_nav->GetTileAndPolyByRefUnsafe(link->ref, &neiTile, &neiPoly);
                if (filter->PassFilter(link->ref, neiTile, neiPoly))
                    WaypathInsertInterval(ints, nints, MAX_INTERVAL, link->bmin, link->bmax, link->ref);
            }
            // Sentinels on both sides of the edge.
            WaypathInsertInterval(ints, nints, MAX_INTERVAL + 2, -1, 0, 0);
            WaypathInsertInterval(ints, nints, MAX_INTERVAL + 2, 255, 256, 0);

            // Links covering 0 to 100 and 150 to 255 leave one gap, 100 to 150, which is written
            // as wall. With no passing link only the sentinels remain, and the gap from 0 to 255
            // makes the whole edge a wall. The closing sentinel has no reference, so it yields no
            // portal.
            for (int k = 1; k < nints; ++k)
            {
                // The gap before this interval is wall.
                const short imin = ints[k - 1].tmax;
                const short imax = ints[k].tmin;
                if (imin != imax)
                {
                    if (n < maxSegments)
                    {
                        float* seg = &segmentVerts[n * 6];
                        dtVlerp(seg + 0, vj, vi, imin / 255.0f);
                        dtVlerp(seg + 3, vj, vi, imax / 255.0f);
                        if (segmentRefs)
                            segmentRefs[n] = 0;
                        n++;
                    }
                    else
                        status |= DT_BUFFER_TOO_SMALL;
                }
                if (storePortals && ints[k].ref)
                {
                    if (n < maxSegments)
                    {
                        float* seg = &segmentVerts[n * 6];
                        dtVlerp(seg + 0, vj, vi, ints[k].tmin / 255.0f);
                        dtVlerp(seg + 3, vj, vi, ints[k].tmax / 255.0f);
                        segmentRefs[n] = ints[k].ref;
                        n++;
                    }
                    else
                        status |= DT_BUFFER_TOO_SMALL;
                }
            }
            continue;
        }

        dtPolyRef neiRef = 0;
        if (poly->neis[j])
        {
            // Neighbours in the same tile are stored as index plus one, which leaves 0 free for an
            // edge without a neighbour: a value of 8 means polygon 7.
            const uint32_t idx = uint32_t(poly->neis[j] - 1);
            neiRef = m_nav->GetPolyRefBase(tile) | idx;
            if (!storePortals && filter->PassFilter(neiRef, tile, &tile->polys[idx]))
                continue;
        }
        if (neiRef && !storePortals)
            neiRef = 0;
        if (n < maxSegments)
        {
            float* seg = &segmentVerts[n * 6];
            dtVcopy(seg + 0, vj);
            dtVcopy(seg + 3, vi);
            if (segmentRefs)
                segmentRefs[n] = neiRef;
            n++;
        }
        else
            status |= DT_BUFFER_TOO_SMALL;
    }
    *segmentCount = n;
    return status;
}

// Gathers polygons reachable from the start within the radius that do not overlap each other seen
// from above, so the set can be treated as flat. The start is always the first result, with parent
// 0, provided there is room for it.
dtStatus dtNavMeshQuery::FindLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                                const dtQueryFilter* filter, dtPolyRef* resultRef,
                                                dtPolyRef* resultParent, int* resultCount, int maxResult)
{
    *resultCount = 0;
    if (!m_nav || !m_nav->IsValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    static const int MAX_STACK = 48;
    dtNode* stack[MAX_STACK];
    int nstack = 0;

    m_tinyNodePool->Clear();
    dtNode* startNode = m_tinyNodePool->GetNode(startRef);
    startNode->pidx = 0;
    startNode->id = startRef;
    startNode->flags = DT_NODE_CLOSED;
    stack[nstack++] = startNode;

    const float radiusSqr = radius * radius;
    float pa[DT_VERTS_PER_POLYGON * 3];
    float pb[DT_VERTS_PER_POLYGON * 3];
    dtStatus status = DT_SUCCESS;

    int n = 0;
    if (n < maxResult)
    {
        resultRef[n] = startNode->id;
        if (resultParent)
            resultParent[n] = 0;
        ++n;
    }
    else
        status |= DT_BUFFER_TOO_SMALL;

    while (nstack)
    {
        // Last in, first out: the walk goes deep before it goes wide, and this order decides which
        // of two overlapping polygons is kept.
        dtNode* curNode = stack[--nstack];
        const dtPolyRef curRef = curNode->id;
        const dtMeshTile* curTile;
        const dtPoly* curPoly;
        m_nav->GetTileAndPolyByRefUnsafe(curRef, &curTile, &curPoly);

        for (uint32_t i = curPoly->firstLink; i != DT_NULL_LINK; i = curTile->links[i].next)
        {
            const dtLink* link = &curTile->links[i];
            const dtPolyRef neighbourRef = link->ref;
            if (!neighbourRef)
                continue;
            // The pool is small, so a null node simply means this neighbour is passed over; no
            // status detail reports it.
            dtNode* neighbourNode = m_tinyNodePool->GetNode(neighbourRef);
            if (!neighbourNode)
                continue;
            if (neighbourNode->flags & DT_NODE_CLOSED)
                continue;
            const dtMeshTile* neighbourTile;
            const dtPoly* neighbourPoly;
            m_nav->GetTileAndPolyByRefUnsafe(neighbourRef, &neighbourTile, &neighbourPoly);
            if (neighbourPoly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            if (!filter->PassFilter(neighbourRef, neighbourTile, neighbourPoly))
                continue;
            float va[3], vb[3];
            if (dtStatusFailed(GetPortalPoints(curRef, curPoly, curTile, neighbourRef, neighbourPoly,
                                               neighbourTile, va, vb)))
                continue;
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(centerPos, va, vb, tseg);
            if (distSqr > radiusSqr)
                continue;

            // Closed before the overlap test, so a polygon rejected there is not tried again from
            // another side. Those turned away earlier, by the filter or the radius, stay open to a
            // later attempt through a different portal.
            neighbourNode->flags |= DT_NODE_CLOSED;
            neighbourNode->pidx = m_tinyNodePool->GetNodeIdx(curNode);

            const int npa = neighbourPoly->vertCount;
            for (int k = 0; k < npa; ++k)
                dtVcopy(&pa[k * 3], &neighbourTile->verts[neighbourPoly->verts[k] * 3]);

            bool overlap = false;
            for (int j = 0; j < n; ++j)
            {
                const dtPolyRef pastRef = resultRef[j];
                // Polygons linked from the current one may touch the neighbour.
                bool connected = false;
                for (uint32_t k = curPoly->firstLink; k != DT_NULL_LINK; k = curTile->links[k].next)
                {
                    if (curTile->links[k].ref == pastRef)
                    {
                        connected = true;
                        break;
                    }
                }
                if (connected)
                    continue;
                const dtMeshTile* pastTile;
                const dtPoly* pastPoly;
                m_nav->GetTileAndPolyByRefUnsafe(pastRef, &pastTile, &pastPoly);
                const int npb = pastPoly->vertCount;
                for (int k = 0; k < npb; ++k)
                    dtVcopy(&pb[k * 3], &pastTile->verts[pastPoly->verts[k] * 3]);
                if (dtOverlapPolyPoly2D(pa, npa, pb, npb))
                {
                    overlap = true;
                    break;
                }
            }
            // A rejected polygon is not put on the stack either, so nothing is reached through it.
            if (overlap)
                continue;

            // A full result array does not stop the walk, but polygons found from here on are
            // neither stored nor compared with later ones.
            if (n < maxResult)
            {
                resultRef[n] = neighbourRef;
                if (resultParent)
                    resultParent[n] = curRef;
                ++n;
            }
            else
                status |= DT_BUFFER_TOO_SMALL;
            if (nstack < MAX_STACK)
                stack[nstack++] = neighbourNode;
        }
    }
    *resultCount = n;
    return status;
}

// Spreads from the start polygon, nearest first, inside a circle that shrinks to each closer wall
// it meets. Distances are taken on the ground plane. If no wall lies within maxRadius, hitDist is
// maxRadius, hitPos the centre and hitNormal zero.
dtStatus dtNavMeshQuery::FindDistanceToWall(dtPolyRef startRef, const float* centerPos, float maxRadius,
                                            const dtQueryFilter* filter, float* hitDist, float* hitPos,
                                            float* hitNormal)
{
    if (!m_nav || !m_nav->IsValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    m_nodePool->Clear();
    m_openList->Clear();
    dtNode* startNode = m_nodePool->GetNode(startRef);
    dtVcopy(startNode->pos, centerPos);
    startNode->pidx = 0;
    startNode->cost = 0;
    startNode->total = 0;
    startNode->id = startRef;
    startNode->flags = DT_NODE_OPEN;
    m_openList->Push(startNode);

    float radiusSqr = maxRadius * maxRadius;
    bool found = false;
    dtVcopy(hitPos, centerPos);
    dtVset(hitNormal, 0, 0, 0);
    dtStatus status = DT_SUCCESS;

    while (!m_openList->Empty())
    {
        dtNode* bestNode = m_openList->Pop();
        bestNode->flags &= ~DT_NODE_OPEN;
        bestNode->flags |= DT_NODE_CLOSED;

        const dtPolyRef bestRef = bestNode->id;
        const dtMeshTile* bestTile;
        const dtPoly* bestPoly;
        m_nav->GetTileAndPolyByRefUnsafe(bestRef, &bestTile, &bestPoly);

        // Node indices for parents start at 1, so 0 means the node has none, as set for the start
        // node.
        dtPolyRef parentRef = 0;
        if (bestNode->pidx)
            parentRef = m_nodePool->GetNodeAtIdx(bestNode->pidx)->id;

        // Walls of this polygon.
        for (int i = 0, j = int(bestPoly->vertCount) - 1; i < int(bestPoly->vertCount); j = i++)
        {
            if (bestPoly->neis[j] & DT_EXT_LINK)
            {
                bool solid = true;
                for (uint32_t k = bestPoly->firstLink; k != DT_NULL_LINK; k = bestTile->links[k].next)
                {
                    const dtLink* link = &bestTile->links[k];
                    if (link->edge == j)
                    {
                        if (link->ref)
                        {
                            const dtMeshTile* neiTile;
                            const dtPoly* neiPoly;
                            m_nav->GetTileAndPolyByRefUnsafe(link->ref, &neiTile, &neiPoly);
                            if (filter->PassFilter(link->ref, neiTile, neiPoly))
                                solid = false;
                        }
                        break;
                    }
                }
                if (!solid)
                    continue;
            }
            else if (bestPoly->neis[j])
            {
                const uint32_t idx = uint32_t(bestPoly->neis[j] - 1);
                const dtPolyRef ref = m_nav->GetPolyRefBase(bestTile) | idx;
                if (filter->PassFilter(ref, bestTile, &bestTile->polys[idx]))
                    continue;
            }

            const float* vj = &bestTile->verts[bestPoly->verts[j] * 3];
            const float* vi = &bestTile->verts[bestPoly->verts[i] * 3];
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(centerPos, vj, vi, tseg);
            if (distSqr > radiusSqr)
                continue;
            // From here on only walls and portals at least as near matter, which also keeps the
            // search from spreading past the nearest wall.
            radiusSqr = distSqr;
            found = true;
            dtVlerp(hitPos, vj, vi, tseg);
        }

        for (uint32_t i = bestPoly->firstLink; i != DT_NULL_LINK; i = bestTile->links[i].next)
        {
            const dtLink* link = &bestTile->links[i];
            const dtPolyRef neighbourRef = link->ref;
            if (!neighbourRef || neighbourRef == parentRef)
                continue;
            const dtMeshTile* neighbourTile;
            const dtPoly* neighbourPoly;
            m_nav->GetTileAndPolyByRefUnsafe(neighbourRef, &neighbourTile, &neighbourPoly);
            if (neighbourPoly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            // The edge number is used as a vertex index just below, so a link that names no edge
            // of this polygon is skipped.
            if (link->edge >= bestPoly->vertCount)
                continue;
            const float* va = &bestTile->verts[bestPoly->verts[link->edge] * 3];
            const float* vb = &bestTile->verts[bestPoly->verts[(link->edge + 1) % bestPoly->vertCount] * 3];
            float tseg;
            if (dtDistancePtSegSqr2D(centerPos, va, vb, tseg) > radiusSqr)
                continue;
            if (!filter->PassFilter(neighbourRef, neighbourTile, neighbourPoly))
                continue;

            // Running out of nodes does not end the search; the detail in the status tells the
            // caller that a nearer wall may have been missed.
            dtNode* neighbourNode = m_nodePool->GetNode(neighbourRef);
            if (!neighbourNode)
            {
                status |= DT_OUT_OF_NODES;
                continue;
            }
            if (neighbourNode->flags & DT_NODE_CLOSED)
                continue;
            // Flags of 0 mark a node not yet reached in this search. Its position is fixed once,
            // at the middle of the edge it was first reached through, and later visits change only
            // its total and parent.
            if (neighbourNode->flags == 0)
                GetEdgeMidPoint(bestRef, bestPoly, bestTile, neighbourRef, neighbourPoly, neighbourTile,
                                neighbourNode->pos);
            const float total = bestNode->total + dtVdist(bestNode->pos, neighbourNode->pos);
            // The old total is compared only for a node already in the open list, since a new one
            // has no meaningful total yet.
            if ((neighbourNode->flags & DT_NODE_OPEN) && total >= neighbourNode->total)
                continue;
            neighbourNode->id = neighbourRef;
            neighbourNode->flags = (neighbourNode->flags & ~DT_NODE_CLOSED);
            neighbourNode->pidx = m_nodePool->GetNodeIdx(bestNode);
            neighbourNode->total = total;
            // A queued node whose total dropped must be moved within the queue; pushing it again
            // would put it there twice.
            if (neighbourNode->flags & DT_NODE_OPEN)
                m_openList->Modify(neighbourNode);
            else
            {
                neighbourNode->flags |= DT_NODE_OPEN;
                m_openList->Push(neighbourNode);
            }
        }
    }

    if (found)
    {
        // Points from the wall to the centre, flattened to the ground plane. A vector of almost no
        // length is left unnormalised, and MoveAwayFromWalls relies on that: its limit of 0.001
        // lies above the 0.0001 used here, so a short one is recognised there and replaced.
        dtVsub(hitNormal, centerPos, hitPos);
        hitNormal[1] = 0;
        if (dtVlenSqr(hitNormal) > 1e-4f)
            dtVnormalize(hitNormal);
    }
    *hitDist = std::sqrt(radiusSqr);
    return status;
}
