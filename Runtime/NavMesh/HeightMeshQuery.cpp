/*
 * Finds the ground height under a point on a navigation polygon by asking two sources and choosing
 * between them. GetHeight raises the point once and hands it to GetDetailHeight and
 * GetTerrainHeight, which leave their output alone when they find nothing. Terrains are reached by
 * instance ID through a replaceable lookup; the default one finds nothing until the file-wide
 * accessor is set. Init keeps plain pointers to the mesh query and the terrain list, so both must
 * outlive their use here.
 */
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/Heightmap.h"
#include <cfloat>
#include <cmath>

namespace
{
const int kTerrainDataClassID = 156;
TerrainHeightmapAccessor g_TerrainHeightmapAccessor = nullptr;
} // namespace

void SetTerrainHeightmapAccessor(TerrainHeightmapAccessor accessor)
{
    g_TerrainHeightmapAccessor = accessor;
}

const Heightmap* LookupTerrainHeightmap(int instanceID)
{
    Object* object = PPtrBase::Dereference(instanceID);
    if (!object || !object->IsDerivedFrom(kTerrainDataClassID) || !g_TerrainHeightmapAccessor)
        return nullptr;
    return g_TerrainHeightmapAccessor(*object);
}

HeightMeshQuery::~HeightMeshQuery() {}

void HeightMeshQuery::Init(const dtNavMeshQuery* meshQuery, const HeightMeshTerrains* terrains,
                           float raiseHeight)
{
    m_MeshQuery = meshQuery;
    m_Terrains = terrains;
    m_RaiseHeight = raiseHeight;
}

dtStatus HeightMeshQuery::GetHeight(dtPolyRef ref, const float* pos, float* height) const
{
    // With a height of 2 and a raise of 0.5 the point is at 2.5, so a terrain at 2.3 still counts
    // as below it.
    const float p[3] = {pos[0], pos[1] + m_RaiseHeight, pos[2]};
    float detail = 0, terrain = 0;
    const bool hasDetail = GetDetailHeight(ref, p, &detail);
    const bool hasTerrain = GetTerrainHeight(p, &terrain);
    // Even on failure the height is written: the caller's own, without the raise.
    if (!hasDetail && !hasTerrain)
    {
        *height = pos[1];
        return DT_FAILURE;
    }
    if (hasDetail && hasTerrain)
        // Equally far: the terrain wins.
        *height = std::fabs(p[1] - detail) < std::fabs(p[1] - terrain) ? detail : terrain;
    else
        *height = hasDetail ? detail : terrain;
    return DT_SUCCESS;
}

bool HeightMeshQuery::GetDetailHeight(dtPolyRef ref, const float* p, float* height) const
{
    if (!m_MeshQuery || !m_MeshQuery->GetAttachedNavMesh())
        return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_MeshQuery->GetAttachedNavMesh()->GetTileAndPolyByRef(ref, &tile, &poly)))
        return false;

    // A connection's height is blended between its two ends by distance: 1 from an end at height 0
    // and 3 from one at height 4 gives 1.
    if (poly->GetType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* a = &tile->verts[poly->verts[0] * 3];
        const float* b = &tile->verts[poly->verts[1] * 3];
        const float da = dtVdist(p, a);
        const float db = dtVdist(p, b);
        // Both ends at the point: end A's height.
        *height = (da + db) > 0 ? a[1] + (b[1] - a[1]) * da / (da + db) : a[1];
        return true;
    }

    // Detail meshes run parallel to the polygons, so the polygon's index picks its own.
    const dtPolyDetail& pd = tile->detailMeshes[poly - tile->polys];
    bool found = false;
    float bestDistance = INFINITY;
    for (int j = 0; j < pd.triCount; ++j)
    {
        const unsigned short* t = &tile->detailTris[(pd.triBase + j) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
        {
            // Indices below vertCount name the polygon's own vertices, the rest its extra detail
            // vertices: with 4 vertices, index 6 is detail vertex vertBase + 2.
            if (t[k] < poly->vertCount)
                v[k] = &tile->verts[poly->verts[t[k]] * 3];
            else
                v[k] = &tile->detailVerts[(pd.vertBase + (t[k] - poly->vertCount)) * 3];
        }
        float h;
        if (dtClosestHeightPointTriangle(p, v[0], v[1], v[2], h))
        {
            const float d = std::fabs(p[1] - h);
            // Surfaces above and below the point both count, and the nearest wins; on a tie the
            // earlier triangle stays.
            if (d < bestDistance)
            {
                bestDistance = d;
                *height = h;
                found = true;
            }
        }
    }
    return found;
}

bool HeightMeshQuery::GetTerrainHeight(const float* p, float* height) const
{
    if (!m_Terrains)
        return false;
    bool found = false;
    float best = -INFINITY;
    for (const HeightMeshTerrain& terrain : *m_Terrains)
    {
        const Heightmap* heightmap = m_Lookup(terrain.terrainData);
        // A grid of one sample across has no extent to place the point in.
        if (!heightmap || heightmap->width < 2 || heightmap->height < 2)
            continue;
        const float u = (p[0] - terrain.position.x) / (float(heightmap->width - 1) * heightmap->scale.x);
        const float v = (p[2] - terrain.position.z) / (float(heightmap->height - 1) * heightmap->scale.z);
        // Written as a negated test so that a NaN coordinate is rejected too. Both borders belong
        // to the terrain.
        if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1))
            continue;
        const float h = terrain.position.y + heightmap->GetInterpolatedHeight(u, v);
        // Unlike detail triangles, a terrain must lie strictly below the raised point, and the
        // highest such one wins: for a point at 2.5 and terrains at 1, 2 and 3, the result is 2.
        if (p[1] > h && h > best)
        {
            best = h;
            found = true;
        }
    }
    if (found)
        *height = best;
    return found;
}
