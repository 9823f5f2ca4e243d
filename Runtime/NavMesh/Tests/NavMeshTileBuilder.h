#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMesh.h"
#include <memory>
#include <string>
#include <vector>

// Navigation meshes for tests, in the runtime's tile layout with links already built, made from small
// text fixtures (Tests/Fixtures/*.txt):
//
//   mesh <origin x y z> <tile width> <tile height> <salt bits> <tile bits> <polygon bits> <maximum tiles>
//   tile <x> <y> [salt <s>]           starts a tile (salt 1 by default)
//   agent <height> <radius> <climb>   the tile's agent (default 2 0.5 0.9)
//   flags <header flags>
//   nobv                              no BV tree
//   v <x> <y> <z>                     a vertex
//   p <index>... [area <a>] [flags <f>]   a convex polygon over vertices of this tile (area 0, flags 1)
//   d <x> <y> <z>                     a detail vertex of the last polygon
//   t <a> <b> <c>                     a detail triangle of the last polygon (indices as stored)
//   o <ax> <ay> <az> <bx> <by> <bz> [cost <c>] [bidir] [inactive] [flags <f>]   an off-mesh connection
//
// Polygons whose vertices turn the other way are reversed (unless they carry detail triangles). Shared
// edges of one tile become internal links; axis-aligned edges of two tiles that overlap become portal links
// with the overlapping part of each edge; an off-mesh connection links to the ground polygons under its ends
// (the end's polygon links back only when bidirectional). Without detail triangles a polygon gets its
// own fan.
class TestNavMesh
{
public:
    struct MeshParams
    {
        float origin[3] = {0, 0, 0};
        float tileWidth = 10, tileHeight = 10;
        uint32_t saltBits = 10, tileBits = 6, polyBits = 16;
        int maxTiles = 4;
    };

    // Null with the reason in error on a malformed fixture.
    static std::unique_ptr<TestNavMesh> FromText(const std::string& text, std::string* error = nullptr);
    // A fixture of Tests/Fixtures by name ("two-tiles").
    static std::unique_ptr<TestNavMesh> FromFixture(const std::string& name);
    static std::string FixtureText(const std::string& name);
    // The text of a grid of columns x rows square polygons of the given size in one tile; cells for which
    // blocked(column, row) is true are left out.
    static std::string GridText(int columns, int rows, float cell,
                                bool (*blocked)(int column, int row) = nullptr);
    // A mesh over tile data blocks as a loader would deliver them, unchecked: tile i is placed at index i
    // (a block shorter than a header leaves its tile empty).
    static std::unique_ptr<TestNavMesh> FromTileData(const MeshParams& params,
                                                     const std::vector<std::vector<unsigned char>>& blocks);

    TestNavMesh(const TestNavMesh&) = delete;
    TestNavMesh& operator=(const TestNavMesh&) = delete;

    dtNavMesh mesh;
    dtMeshTile& Tile(int i) { return m_Tiles[i]; }
    dtMeshHeader& Header(int i) { return *m_Tiles[i].header; }
    dtPolyRef Ref(int tile, int poly) const;
    // The tile's data block as bytes.
    std::vector<unsigned char> TileBytes(int i) const;

private:
    TestNavMesh() = default;
    void Assemble(const MeshParams& params, std::vector<std::vector<uint32_t>> blocks);

    std::vector<std::vector<uint32_t>> m_Data;
    std::vector<dtMeshTile> m_Tiles;
    std::vector<dtMeshTile*> m_Lookup;
};
