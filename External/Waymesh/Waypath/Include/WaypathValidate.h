#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMesh.h"
#include <cstddef>
#include <string>

// Where a tile's arrays lie in its data block: the header, then vertices, polygons, links, detail
// meshes, detail vertices, detail triangles, BV nodes and off-mesh connections, each sized by its count.
struct dtTileLayout
{
    size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;
};

// The layout for a header's counts; false (with the name of the count) when a count is negative.
bool dtComputeTileLayout(const dtMeshHeader& header, dtTileLayout& layout, const char** badCount);

// Points the tile's arrays into its data block by the layout (the block must hold the header); false when
// the counts do not fit in the block.
bool dtAttachTileData(dtMeshTile& tile, unsigned char* data, int dataSize);

// Checks a whole mesh before the runtime takes it: the bit counts, the tile array and lookup chains, and
// for every tile with a header its counts against its data block, every index into its arrays, polygon
// vertex counts, link chains, references to other polygons and finite coordinates. On failure the error
// names the tile and the first bad field.
bool dtValidateNavMesh(const dtNavMesh& mesh, std::string& error);
