/*
 * Lookup side of the navigation mesh: finds tiles by grid position, packs and unpacks polygon
 * references, and reads or marks off-mesh connections. References carry the tile's salt, so
 * GetTileAndPolyByRef can tell one whose tile slot has since been given a new salt. The off-mesh
 * methods go through that check before they touch a polygon.
 */
#include "External/Waymesh/Waypath/Include/WaypathNavMesh.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include <cmath>

namespace
{
// Shifts of 32 or more give 0; a mask of 32 or more bits keeps all bits.
uint32_t WaypathShiftRight(uint32_t v, uint32_t s)
{
    // C++ leaves a shift by the full width of the type undefined, hence the explicit case.
    return s >= 32 ? 0 : v >> s;
}
uint32_t WaypathShiftLeft(uint32_t v, uint32_t s)
{
    return s >= 32 ? 0 : v << s;
}
uint32_t WaypathMask(uint32_t bits)
{
    return bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
}
} // namespace

uint32_t dtComputeTileHash(int x, int y)
{
    const uint32_t h1 = 0x8da6b343u;
    const uint32_t h2 = 0xd8163841u;
    // Unsigned arithmetic wraps by definition, so negative tile coordinates hash consistently.
    return h1 * uint32_t(x) + h2 * uint32_t(y);
}

// Tiles at different locations can share a bucket, so each one's x and y are compared. Several may
// match one location; the return value is the number written, at most maxOut.
int dtNavMesh::GetTilesAt(int x, int y, const dtMeshTile** out, int maxOut) const
{
    if (!lookup || maxOut <= 0)
        return 0;
    const int h = int(dtComputeTileHash(x, y) & uint32_t(lookupMask));
    int n = 0;
    for (const dtMeshTile* tile = lookup[h]; tile; tile = tile->next)
    {
        if (tile->header && tile->header->x == x && tile->header->y == y)
        {
            out[n++] = tile;
            if (n >= maxOut)
                break;
        }
    }
    return n;
}

const dtMeshTile* dtNavMesh::GetTile(int i) const
{
    if (i < 0 || i >= maxTiles || !tiles)
        return nullptr;
    return &tiles[i];
}

dtMeshTile* dtNavMesh::GetTile(int i)
{
    if (i < 0 || i >= maxTiles || !tiles)
        return nullptr;
    return &tiles[i];
}

// From the top: salt, tile, polygon. With 4 polygon bits and 3 tile bits, salt 2, tile 5, polygon
// 9 gives 256 + 80 + 9 = 345. Nothing is masked here, so an index too large for its field would
// spill into the next one.
dtPolyRef dtNavMesh::EncodePolyId(uint32_t salt, uint32_t it, uint32_t ip) const
{
    return WaypathShiftLeft(salt, polyBits + tileBits) | WaypathShiftLeft(it, polyBits) | ip;
}

void dtNavMesh::DecodePolyId(dtPolyRef ref, uint32_t& salt, uint32_t& it, uint32_t& ip) const
{
    salt = WaypathShiftRight(ref, polyBits + tileBits) & WaypathMask(saltBits);
    it = WaypathShiftRight(ref, polyBits) & WaypathMask(tileBits);
    ip = ref & WaypathMask(polyBits);
}

// The reference of the tile's polygon 0; a polygon index can be combined with it directly. The
// tile must be an element of this mesh's array, since its index comes from pointer subtraction.
dtPolyRef dtNavMesh::GetPolyRefBase(const dtMeshTile* tile) const
{
    if (!tile)
        return 0;
    const uint32_t it = uint32_t(tile - tiles);
    return EncodePolyId(tile->salt, it, 0);
}

// Checks run from the outside in, as each makes the next read possible: tile index, salt and
// header, then polygon index. The outputs are written only on success.
dtStatus dtNavMesh::GetTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    if (!ref)
        return DT_FAILURE;
    uint32_t salt, it, ip;
    DecodePolyId(ref, salt, it, ip);
    // The separate test for maxTiles <= 0 is needed because a negative count would turn into a
    // huge unsigned limit.
    if (it >= uint32_t(maxTiles) || maxTiles <= 0 || !tiles)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (tiles[it].salt != salt || !tiles[it].header)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (ip >= uint32_t(tiles[it].header->polyCount))
        return DT_FAILURE | DT_INVALID_PARAM;
    *tile = &tiles[it];
    *poly = &tiles[it].polys[ip];
    return DT_SUCCESS;
}

// Skips every check, so use it only for references already known to be valid in this mesh.
void dtNavMesh::GetTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    uint32_t salt, it, ip;
    DecodePolyId(ref, salt, it, ip);
    *tile = &tiles[it];
    *poly = &tiles[it].polys[ip];
}

bool dtNavMesh::IsValidPolyRef(dtPolyRef ref) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    return !dtStatusFailed(GetTileAndPolyByRef(ref, &tile, &poly));
}

// Rounds down rather than towards zero: with origin 0 and tile width 32, x = -1 falls in tile -1,
// not 0. Subtracting in double keeps precision far from the origin.
void dtNavMesh::CalcTileLoc(const float* pos, int* tx, int* ty) const
{
    *tx = dtFloorToInt((double(pos[0]) - origin[0]) / tileWidth);
    *ty = dtFloorToInt((double(pos[2]) - origin[2]) / tileHeight);
}

dtStatus dtNavMesh::GetOffMeshConnectionState(dtPolyRef ref, unsigned short& state) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    const dtStatus status = GetTileAndPolyByRef(ref, &tile, &poly);
    if (dtStatusFailed(status))
        return status;
    // On a ground polygon this slot is an ordinary vertex index, so the type must be checked
    // before reading it as state.
    if (poly->GetType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    state = poly->verts[DT_OFFMESH_STATE_SLOT];
    return DT_SUCCESS;
}

dtStatus dtNavMesh::SetOffMeshConnectionOccupied(dtPolyRef ref, bool occupied)
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    const dtStatus status = GetTileAndPolyByRef(ref, &tile, &poly);
    if (dtStatusFailed(status))
        return status;
    if (poly->GetType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    // The lookup returns const pointers, but this method is non-const, so the mesh may be changed.
    // Only the occupied bit is altered; the other state bits stay.
    unsigned short& state = const_cast<dtPoly*>(poly)->verts[DT_OFFMESH_STATE_SLOT];
    if (occupied)
        state |= DT_OFFMESH_OCCUPIED;
    else
        state &= ~DT_OFFMESH_OCCUPIED;
    return DT_SUCCESS;
}

dtStatus dtNavMesh::GetOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef ref, float* startPos,
                                                      float* endPos) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    const dtStatus status = GetTileAndPolyByRef(ref, &tile, &poly);
    if (dtStatusFailed(status))
        return status;
    if (poly->GetType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    // Orders the end points by travel direction. A link on edge 0 leading to prevRef means entry
    // at vertex 0, so the order stays 0 to 1; if the first such link leads elsewhere, it is
    // swapped. Without any link on edge 0, the order also stays 0 to 1.
    int idx0 = 0, idx1 = 1;
    for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
    {
        if (tile->links[i].edge == 0)
        {
            if (tile->links[i].ref != prevRef)
            {
                idx0 = 1;
                idx1 = 0;
            }
            break;
        }
    }
    dtVcopy(startPos, &tile->verts[poly->verts[idx0] * 3]);
    dtVcopy(endPos, &tile->verts[poly->verts[idx1] * 3]);
    return DT_SUCCESS;
}
