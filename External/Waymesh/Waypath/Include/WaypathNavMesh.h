#pragma once

#include "External/Waymesh/Waypath/Include/WaypathStatus.h"
#include <cstddef>
#include <cstdint>

// A polygon reference: salt, tile index and polygon index packed by the mesh's bit counts; 0 is none.
typedef uint32_t dtPolyRef;

static const int DT_VERTS_PER_POLYGON = 6;
static const uint32_t DT_NULL_LINK = 0xffffffff;
// Neighbour code bit: the edge is a portal to another tile, its neighbours are in the link list.
static const unsigned short DT_EXT_LINK = 0x8000;
// Header flag bit 0: the tile carries a height mesh (its detail triangles are exact heights).
static const uint32_t DT_TILE_HEIGHT_MESH = 1;

enum dtPolyTypes
{
    DT_POLYTYPE_GROUND = 0,
    DT_POLYTYPE_OFFMESH_CONNECTION = 1,
};

// Off-mesh state word, kept in vertex slot 4 of an off-mesh polygon.
static const unsigned short DT_OFFMESH_ACTIVE = 1;
static const unsigned short DT_OFFMESH_OCCUPIED = 2;
static const unsigned short DT_OFFMESH_USE_COST = 8;
static const int DT_OFFMESH_STATE_SLOT = 4;

// 104 bytes.
struct dtMeshHeader
{
    int32_t magic;   // loader's
    int32_t version; // loader's
    int32_t x;
    int32_t y;
    int32_t layer;  // loader's
    int32_t userId; // loader's
    int32_t polyCount;
    // The five counts below size the tile's arrays (the loader's; the validator checks them).
    int32_t vertCount;
    int32_t linkCount;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    int32_t offMeshConCount;
    int32_t offMeshBase;
    uint32_t flags;
    float agentHeight;
    float agentRadius;
    float agentClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};

// 36 bytes.
struct dtPoly
{
    uint32_t firstLink;
    unsigned short verts[DT_VERTS_PER_POLYGON];
    unsigned short neis[DT_VERTS_PER_POLYGON];
    uint32_t flags;
    unsigned char vertCount;
    unsigned char areaAndType;
    unsigned char pad[2];

    unsigned char GetArea() const { return areaAndType & 0x3f; }
    unsigned char GetType() const { return areaAndType >> 6; }
    void SetArea(unsigned char a) { areaAndType = (areaAndType & 0xc0) | (a & 0x3f); }
    void SetType(unsigned char t) { areaAndType = (areaAndType & 0x3f) | (t << 6); }
};

// 12 bytes.
struct dtLink
{
    dtPolyRef ref;
    uint32_t next;
    unsigned char edge;
    unsigned char side; // 0xff: a link inside the tile
    unsigned char bmin;
    unsigned char bmax;
};

// 12 bytes.
struct dtPolyDetail
{
    uint32_t vertBase;
    uint32_t triBase;
    unsigned short vertCount;
    unsigned short triCount;
};

// 16 bytes.
struct dtBVNode
{
    unsigned short bmin[3];
    unsigned short bmax[3];
    int32_t i; // >= 0: leaf polygon index; < 0: escape offset of an internal node
};

// 40 bytes; only the cost per unit of distance is read.
struct dtOffMeshConnection
{
    float pos[6];
    float rad;
    float cost;
    unsigned short poly;
    unsigned char flags;
    unsigned char side;
    uint32_t userId;
};

static_assert(sizeof(dtMeshHeader) == 104 && offsetof(dtMeshHeader, polyCount) == 24 &&
              offsetof(dtMeshHeader, bvNodeCount) == 48 && offsetof(dtMeshHeader, offMeshBase) == 56 &&
              offsetof(dtMeshHeader, flags) == 60 && offsetof(dtMeshHeader, agentClimb) == 72 &&
              offsetof(dtMeshHeader, bmin) == 76 && offsetof(dtMeshHeader, bmax) == 88 &&
              offsetof(dtMeshHeader, bvQuantFactor) == 100);
static_assert(sizeof(dtPoly) == 36 && offsetof(dtPoly, neis) == 16 && offsetof(dtPoly, flags) == 28 &&
              offsetof(dtPoly, vertCount) == 32 && offsetof(dtPoly, areaAndType) == 33);
static_assert(sizeof(dtLink) == 12 && offsetof(dtLink, edge) == 8 && offsetof(dtLink, bmax) == 11);
static_assert(sizeof(dtPolyDetail) == 12 && offsetof(dtPolyDetail, triCount) == 10);
static_assert(sizeof(dtBVNode) == 16 && offsetof(dtBVNode, i) == 12);
static_assert(sizeof(dtOffMeshConnection) == 40 && offsetof(dtOffMeshConnection, cost) == 28);

struct dtMeshTile
{
    uint32_t salt;
    uint32_t linksFreeList; // loader's
    dtMeshHeader* header;
    dtPoly* polys;
    float* verts;
    dtLink* links;
    dtPolyDetail* detailMeshes;
    float* detailVerts;
    unsigned short* detailTris;
    dtBVNode* bvTree;
    dtOffMeshConnection* offMeshCons;
    // The loader's: the tile's data block (the header and the arrays after it) and its size.
    unsigned char* data;
    int32_t dataSize;
    int32_t flags;
    dtMeshTile* next;
};

// The grid of tiles. The loader fills it; the runtime only reads it (and the off-mesh state words).
class dtNavMesh
{
public:
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    int32_t maxTiles = 0;
    int32_t lookupMask = 0;
    int32_t tileCount = 0;
    dtMeshTile** lookup = nullptr;
    dtMeshTile* tiles = nullptr;
    uint32_t saltBits = 0;
    uint32_t tileBits = 0;
    uint32_t polyBits = 0;

    int GetTilesAt(int x, int y, const dtMeshTile** tiles, int maxTiles) const;
    int GetMaxTiles() const { return maxTiles; }
    // Null for an index outside 0 ... maximum tiles - 1.
    const dtMeshTile* GetTile(int i) const;
    dtMeshTile* GetTile(int i);

    dtPolyRef EncodePolyId(uint32_t salt, uint32_t it, uint32_t ip) const;
    void DecodePolyId(dtPolyRef ref, uint32_t& salt, uint32_t& it, uint32_t& ip) const;
    dtPolyRef GetPolyRefBase(const dtMeshTile* tile) const;

    dtStatus GetTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    void GetTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    bool IsValidPolyRef(dtPolyRef ref) const;

    void CalcTileLoc(const float* pos, int* tx, int* ty) const;

    dtStatus GetOffMeshConnectionState(dtPolyRef ref, unsigned short& state) const;
    dtStatus SetOffMeshConnectionOccupied(dtPolyRef ref, bool occupied);
    dtStatus GetOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef ref, float* startPos,
                                               float* endPos) const;
};

// The bucket of a tile location in the lookup table (before masking).
uint32_t dtComputeTileHash(int x, int y);
