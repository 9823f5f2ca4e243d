/*
 * Decides whether a navigation mesh is well formed, and works out where each array sits inside a
 * tile's single data block. Attaching and validating share dtComputeTileLayout, so the pointers
 * set by dtAttachTileData are the ones the checks expect later. dtValidateNavMesh tests the
 * mesh-wide limits and the lookup chains, then runs Structure on each occupied tile, and only
 * after that References, which relies on indices Structure has proved. The first failure ends the
 * run with false and one message in error; on success error keeps its old content.
 */
#include "External/Waymesh/Waypath/Include/WaypathValidate.h"
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
// Rejects NaN as well as both infinities; v must point at three readable floats.
bool WaypathFinite3(const float* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Replaces the whole of out. vsnprintf cuts the text at 255 characters and still terminates it, so
// a long message is shortened and never overruns the buffer.
void WaypathFormat(std::string& out, const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    out = buffer;
}

// Holds the mesh and the error string by reference, so a check must not outlive either. The index
// serves only to name the tile in messages.
struct WaypathTileCheck
{
    const dtNavMesh& mesh;
    int index;
    std::string& error;

    // Formats the reason first and then puts the tile prefix before it. The reason is at most 199
    // characters, which with the prefix and a ten-digit index still fits the 256 bytes of
    // WaypathFormat. It returns false so that a check can report and leave in one statement.
    bool Fail(const char* format, ...)
    {
        char buffer[200];
        va_list args;
        va_start(args, format);
        vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        WaypathFormat(error, "Navigation mesh tile %d is refused: %s", index, buffer);
        return false;
    }

    // The tile's own arrays.
    bool Structure(const dtMeshTile& tile);
    // References to polygons of this and other tiles (every tile's structure checked first).
    bool References(const dtMeshTile& tile);
};

// The checks build on each other: counts, then block size, then array pointers, then the contents
// read through those pointers. Moving a content check up would read memory that nothing has
// bounded yet. The caller must have ruled out a null header, which is dereferenced at once.
bool WaypathTileCheck::Structure(const dtMeshTile& tile)
{
    const dtMeshHeader& h = *tile.header;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. With 10 salt bits the
    // mask is 0x3ff, so salt 1023 passes and 1024 is refused.
    const uint32_t saltMask = mesh.saltBits >= 32 ? 0xffffffffu : (1u << mesh.saltBits) - 1;
    if ((tile.salt & ~saltMask) != 0)
        return Fail("salt %u does not fit in %u salt bits", tile.salt, mesh.saltBits);
    // The header has to be the first thing in the block, because layout offsets count from there.
    // Casting sizeof to int keeps the comparison signed, so a negative dataSize fails here and the
    // later cast to size_t cannot turn it into a huge size.
    if (tile.data != reinterpret_cast<unsigned char*>(tile.header) ||
        tile.dataSize < int(sizeof(dtMeshHeader)))
        return Fail("data block does not hold the header");
    // The arrays are read in place as floats and 32-bit integers, so the start of the block must
    // suit them.
    if ((reinterpret_cast<uintptr_t>(tile.data) & 3) != 0)
        return Fail("data block is not aligned to 4 bytes");

    dtTileLayout layout;
    const char* badCount = nullptr;
    if (!dtComputeTileLayout(h, layout, &badCount))
        return Fail("%s is negative", badCount);
    // Each count in turn: the first whose array runs past the block is named.
    const struct
    {
        // Arrays lie back to back, so each one ends where the next begins: the vertices stop at
        // layout.polys, the polygons at layout.links, and so on to layout.end.
        size_t end;
        const char* name;
    } ends[] = {
        {layout.polys, "vertex count"},
        {layout.links, "polygon count"},
        {layout.detailMeshes, "link count"},
        {layout.detailVerts, "detail mesh count"},
        {layout.detailTris, "detail vertex count"},
        {layout.bvTree, "detail triangle count"},
        {layout.offMeshCons, "BV node count"},
        {layout.end, "off-mesh connection count"},
    };
    for (const auto& e : ends)
        if (e.end > size_t(tile.dataSize))
            return Fail("%s is larger than its array in the data block", e.name);

    unsigned char* d = tile.data;
    // The later loops read through the tile's pointers, while the size check above covered offsets
    // in the block. Demanding that both agree makes that bound hold for the pointers too. An
    // absent BV tree must be null, just as dtAttachTileData leaves it.
    if (tile.verts != reinterpret_cast<float*>(d + layout.verts) ||
        tile.polys != reinterpret_cast<dtPoly*>(d + layout.polys) ||
        tile.links != reinterpret_cast<dtLink*>(d + layout.links) ||
        tile.detailMeshes != reinterpret_cast<dtPolyDetail*>(d + layout.detailMeshes) ||
        tile.detailVerts != reinterpret_cast<float*>(d + layout.detailVerts) ||
        tile.detailTris != reinterpret_cast<unsigned short*>(d + layout.detailTris) ||
        tile.bvTree != (h.bvNodeCount ? reinterpret_cast<dtBVNode*>(d + layout.bvTree) : nullptr) ||
        tile.offMeshCons != reinterpret_cast<dtOffMeshConnection*>(d + layout.offMeshCons))
        return Fail("array pointers do not match the data block");

    // Computed in 64 bits because 32 polygon bits give 4294967296 values, one more than a 32-bit
    // integer can hold. With 8 bits, 256 polygons still fit, as indices run from 0 to 255.
    const uint64_t polyCapacity = mesh.polyBits >= 32 ? (1ull << 32) : (1ull << mesh.polyBits);
    if (uint64_t(h.polyCount) > polyCapacity)
        return Fail("polygon count %d does not fit in %u polygon bits", h.polyCount, mesh.polyBits);
    // Must come before the ordering test: a comparison with NaN is false, so a NaN bound would
    // pass as correctly ordered.
    if (!WaypathFinite3(h.bmin) || !WaypathFinite3(h.bmax))
        return Fail("bounds are not finite");
    for (int k = 0; k < 3; ++k)
        if (h.bmin[k] > h.bmax[k])
            return Fail("bounds minimum lies above the maximum");
    if (!std::isfinite(h.agentHeight) || !std::isfinite(h.agentRadius) || !std::isfinite(h.agentClimb))
        return Fail("agent size is not finite");
    // The factor matters only when there is a tree, so a tile without BV nodes may carry any value
    // here.
    if (h.bvNodeCount > 0)
    {
        if (!std::isfinite(h.bvQuantFactor) || h.bvQuantFactor < 0)
            return Fail("BV quantisation factor is not a finite non-negative number");
        // Scaled extents, with one unit to spare, must fit an unsigned 16-bit coordinate. At a
        // factor of 10, an extent of 6000 gives 60001 and passes, while 7000 gives 70001 and is
        // refused.
        for (int k = 0; k < 3; ++k)
            if (double(h.bmax[k] - h.bmin[k]) * h.bvQuantFactor + 1.0 > 65535.0)
                return Fail("BV quantisation factor overflows 16 bits over the bounds");
    }
    // The off-mesh polygons are the last ones, one per connection record.
    if (h.offMeshBase < 0 || int64_t(h.offMeshBase) + h.offMeshConCount != h.polyCount)
        return Fail("off-mesh base %d with %d connections does not end at the polygon count %d",
                    h.offMeshBase, h.offMeshConCount, h.polyCount);
    // Ground polygon i uses detail mesh i, so this bound is what lets the polygon loop index
    // detailMeshes without a further test.
    if (h.detailMeshCount < h.offMeshBase)
        return Fail("detail mesh count %d is below the ground polygon count %d", h.detailMeshCount,
                    h.offMeshBase);

    for (int i = 0; i < h.vertCount; ++i)
        if (!WaypathFinite3(&tile.verts[i * 3]))
            return Fail("vertex %d is not finite", i);
    for (int i = 0; i < h.detailVertCount; ++i)
        if (!WaypathFinite3(&tile.detailVerts[i * 3]))
            return Fail("detail vertex %d is not finite", i);

    for (int i = 0; i < h.polyCount; ++i)
    {
        const dtPoly& p = tile.polys[i];
        // Position alone decides which kind a polygon should be; its stored type then has to
        // agree.
        const bool offMesh = i >= h.offMeshBase;
        if (offMesh)
        {
            if (p.GetType() != DT_POLYTYPE_OFFMESH_CONNECTION)
                return Fail("polygon %d at or past the off-mesh base is not an off-mesh polygon", i);
            if (p.vertCount != 2)
                return Fail("polygon %d vertex count %d (an off-mesh polygon has 2)", i, p.vertCount);
        }
        else
        {
            if (p.GetType() != DT_POLYTYPE_GROUND)
                return Fail("polygon %d below the off-mesh base is not a ground polygon", i);
            if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
                return Fail("polygon %d vertex count %d (3 to 6)", i, p.vertCount);
        }
        for (int k = 0; k < p.vertCount; ++k)
        {
            if (p.verts[k] >= h.vertCount)
                return Fail("polygon %d vertex %d index %d is past the %d vertices", i, k, p.verts[k],
                            h.vertCount);
            // Without the DT_EXT_LINK bit, an edge's neighbour is stored as polygon index plus
            // one, and 0 means none. A value of 5 names polygon 4 and so needs at least 5
            // polygons. Values with the bit set name no polygon of this tile and are passed over.
            const unsigned short nei = p.neis[k];
            if (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= h.polyCount)
                return Fail("polygon %d neighbour %d names polygon %d past the count", i, k, nei - 1);
        }
        // The link chain: every index in range, ending within the link count (no cycle).
        int steps = 0;
        // An index is tested before the link is read, and the step to next happens only after that
        // test, so even a corrupt chain stays inside the array. An empty chain starts at
        // DT_NULL_LINK and skips the body.
        for (uint32_t l = p.firstLink; l != DT_NULL_LINK; l = tile.links[l].next)
        {
            if (l >= uint32_t(h.linkCount))
                return Fail("polygon %d link index %u is past the %d links", i, l, h.linkCount);
            // A chain without repeats can visit at most linkCount links, so one step more proves a
            // cycle.
            if (++steps > h.linkCount)
                return Fail("polygon %d link chain loops", i);
            // The edge is later used as a vertex position of this polygon. The value 0xff gets
            // through for ground polygons here, and References then confirms that such a link
            // really ends on an off-mesh polygon.
            const dtLink& link = tile.links[l];
            // Only a ground polygon's link onto an off-mesh polygon has no edge (0xff).
            if (link.edge >= p.vertCount && (link.edge != 0xff || offMesh))
                return Fail("link %u edge %d is past polygon %d's vertices", l, link.edge, i);
        }
        if (!offMesh)
        {
            const dtPolyDetail& pd = tile.detailMeshes[i];
            // Base and count are added in 64 bits; in 32 bits a base near the maximum could wrap
            // to a small sum and pass.
            if (uint64_t(pd.vertBase) + pd.vertCount > uint64_t(h.detailVertCount))
                return Fail("detail mesh %d vertices lie past the %d detail vertices", i, h.detailVertCount);
            if (uint64_t(pd.triBase) + pd.triCount > uint64_t(h.detailTriCount))
                return Fail("detail mesh %d triangles lie past the %d detail triangles", i, h.detailTriCount);
            for (int t = 0; t < pd.triCount; ++t)
            {
                // Each triangle takes four shorts, so triangle 3 of a mesh with base 10 starts at
                // element 52. Only the first three are vertex indices.
                const unsigned short* tri = &tile.detailTris[(size_t(pd.triBase) + t) * 4];
                // Indices below the polygon's vertex count mean its own corners, and those from
                // there on count into its detail vertices. With 4 corners and 2 detail vertices, 0
                // to 3 and 4 to 5 are valid and 6 is refused.
                for (int k = 0; k < 3; ++k)
                    if (tri[k] >= p.vertCount && tri[k] - p.vertCount >= pd.vertCount)
                        return Fail("detail triangle %d of polygon %d names missing vertex %d", t, i, tri[k]);
            }
        }
    }

    for (int i = 0; i < h.bvNodeCount; ++i)
    {
        const dtBVNode& node = tile.bvTree[i];
        // A non-negative value marks a leaf and is its polygon index. A negative one is the
        // distance to skip forward when the node's subtree is left out.
        if (node.i >= 0)
        {
            if (node.i >= h.polyCount)
                return Fail("BV node %d leaf polygon %d is past the %d polygons", i, node.i, h.polyCount);
        }
        else if (int64_t(i) - int64_t(node.i) > h.bvNodeCount)
            return Fail("BV node %d escape offset %lld leaves the tree", i, -static_cast<long long>(node.i));
    }
    // A NaN cost would make every ordering comparison on a path total false, so it is refused
    // along with infinities.
    for (int i = 0; i < h.offMeshConCount; ++i)
        if (!std::isfinite(tile.offMeshCons[i].cost))
            return Fail("off-mesh connection %d cost is not finite", i);
    return true;
}

// Walks the link chains without range or cycle tests, so it must run only after Structure has
// accepted this tile. The other tiles need to have passed too, because a reference may lead into
// any of them.
bool WaypathTileCheck::References(const dtMeshTile& tile)
{
    const dtMeshHeader& h = *tile.header;
    for (int i = 0; i < h.polyCount; ++i)
    {
        const dtPoly& p = tile.polys[i];
        for (uint32_t l = p.firstLink; l != DT_NULL_LINK; l = tile.links[l].next)
        {
            const dtLink& link = tile.links[l];
            const dtMeshTile* other;
            const dtPoly* otherPoly;
            // other and otherPoly are set only by a successful lookup, so the failure has to
            // return before otherPoly is read.
            if (dtStatusFailed(mesh.GetTileAndPolyByRef(link.ref, &other, &otherPoly)))
                return Fail("link %u of polygon %d names no polygon (reference 0x%x)", l, i, link.ref);
            // A link without an edge leads onto an off-mesh polygon.
            if (link.edge == 0xff && otherPoly->GetType() != DT_POLYTYPE_OFFMESH_CONNECTION)
                return Fail("link %u of polygon %d has no edge", l, i);
        }
    }
    return true;
}
} // namespace

// Returns false at the first negative count and leaves layout untouched. badCount may be null;
// when given, it receives a string literal, which stays valid after the call. The offsets are not
// compared with any block size, which is left to the caller.
bool dtComputeTileLayout(const dtMeshHeader& h, dtTileLayout& layout, const char** badCount)
{
    const struct
    {
        int32_t count;
        const char* name;
    } counts[] = {{h.vertCount, "vertex count"},
                  {h.polyCount, "polygon count"},
                  {h.linkCount, "link count"},
                  {h.detailMeshCount, "detail mesh count"},
                  {h.detailVertCount, "detail vertex count"},
                  {h.detailTriCount, "detail triangle count"},
                  {h.bvNodeCount, "BV node count"},
                  {h.offMeshConCount, "off-mesh connection count"}};
    // Has to finish before any offset is computed, since a negative count cast to size_t becomes
    // enormous.
    for (const auto& c : counts)
    {
        if (c.count < 0)
        {
            if (badCount)
                *badCount = c.name;
            return false;
        }
    }
    // Offsets are bytes from the start of the header, and the order of these steps is the storage
    // order, so changing it changes the data format. A vertex takes 12 bytes for three floats and
    // a detail triangle 8 for four shorts, so 10 vertices put the polygons 120 bytes after the
    // header.
    size_t at = sizeof(dtMeshHeader);
    layout.verts = at;
    at += size_t(h.vertCount) * 12;
    layout.polys = at;
    at += size_t(h.polyCount) * sizeof(dtPoly);
    layout.links = at;
    at += size_t(h.linkCount) * sizeof(dtLink);
    layout.detailMeshes = at;
    at += size_t(h.detailMeshCount) * sizeof(dtPolyDetail);
    layout.detailVerts = at;
    at += size_t(h.detailVertCount) * 12;
    layout.detailTris = at;
    at += size_t(h.detailTriCount) * 8;
    layout.bvTree = at;
    at += size_t(h.bvNodeCount) * sizeof(dtBVNode);
    layout.offMeshCons = at;
    at += size_t(h.offMeshConCount) * sizeof(dtOffMeshConnection);
    layout.end = at;
    return true;
}

// Points the tile into data without copying, so the block must live as long as the tile uses it.
// Fields are assigned only once every test has passed, so a false return leaves the tile as it
// was. Counts and size are tested here, but not the contents of the arrays.
bool dtAttachTileData(dtMeshTile& tile, unsigned char* data, int dataSize)
{
    if (!data || dataSize < int(sizeof(dtMeshHeader)))
        return false;
    dtMeshHeader* header = reinterpret_cast<dtMeshHeader*>(data);
    dtTileLayout layout;
    if (!dtComputeTileLayout(*header, layout, nullptr) || layout.end > size_t(dataSize))
        return false;
    tile.header = header;
    tile.verts = reinterpret_cast<float*>(data + layout.verts);
    tile.polys = reinterpret_cast<dtPoly*>(data + layout.polys);
    tile.links = reinterpret_cast<dtLink*>(data + layout.links);
    tile.detailMeshes = reinterpret_cast<dtPolyDetail*>(data + layout.detailMeshes);
    tile.detailVerts = reinterpret_cast<float*>(data + layout.detailVerts);
    tile.detailTris = reinterpret_cast<unsigned short*>(data + layout.detailTris);
    tile.bvTree = header->bvNodeCount ? reinterpret_cast<dtBVNode*>(data + layout.bvTree) : nullptr;
    tile.offMeshCons = reinterpret_cast<dtOffMeshConnection*>(data + layout.offMeshCons);
    tile.data = data;
    tile.dataSize = dataSize;
    return true;
}

// Leaves at the first fault found, so error describes one problem even if the mesh has several.
bool dtValidateNavMesh(const dtNavMesh& mesh, std::string& error)
{
    // Salt, tile and polygon index share one 32-bit reference. Widening the first term makes the
    // sum 64-bit, so huge bit counts cannot wrap below 32.
    if (uint64_t(mesh.saltBits) + mesh.tileBits + mesh.polyBits > 32)
    {
        WaypathFormat(error,
                      "Navigation mesh is refused: salt, tile and polygon bits (%u + %u + %u) exceed 32",
                      mesh.saltBits, mesh.tileBits, mesh.polyBits);
        return false;
    }
    const uint64_t tileCapacity = mesh.tileBits >= 32 ? (1ull << 32) : (1ull << mesh.tileBits);
    // A mesh with no tile slots may have a null array; otherwise the array is required.
    if (mesh.maxTiles < 0 || uint64_t(mesh.maxTiles) > tileCapacity || (mesh.maxTiles > 0 && !mesh.tiles))
    {
        WaypathFormat(error, "Navigation mesh is refused: maximum tiles %d does not fit its tile bits %u",
                      mesh.maxTiles, mesh.tileBits);
        return false;
    }
    if (mesh.tileCount < 0 || mesh.tileCount > mesh.maxTiles)
    {
        WaypathFormat(error, "Navigation mesh is refused: tile count %d is past the maximum tiles %d",
                      mesh.tileCount, mesh.maxTiles);
        return false;
    }
    if (!WaypathFinite3(mesh.origin) || !std::isfinite(mesh.tileWidth) || !std::isfinite(mesh.tileHeight) ||
        !(mesh.tileWidth > 0) || !(mesh.tileHeight > 0))
    {
        error = "Navigation mesh is refused: origin or tile size is not finite and positive";
        return false;
    }
    // Mask and mask plus one share no bits only if the table size is a power of two: 255 and 256
    // give 0, while 256 and 257 give 256 and are refused. A mask of 0 means a single bucket.
    if (mesh.lookupMask < 0 || !mesh.lookup ||
        (uint32_t(mesh.lookupMask) & (uint32_t(mesh.lookupMask) + 1)) != 0)
    {
        WaypathFormat(error, "Navigation mesh is refused: lookup mask %d is not a table size - 1",
                      mesh.lookupMask);
        return false;
    }
    // Lookup chains hold only tiles of the array and end without a cycle.
    for (int64_t b = 0; b <= mesh.lookupMask; ++b)
    {
        int steps = 0;
        for (const dtMeshTile* t = mesh.lookup[b]; t; t = t->next)
        {
            // The address is tested before the loop reads t->next, so a stray pointer is never
            // followed. More than maxTiles steps means that some tile came up twice.
            if (t < mesh.tiles || t >= mesh.tiles + mesh.maxTiles || ++steps > mesh.maxTiles)
            {
                WaypathFormat(error, "Navigation mesh is refused: lookup bucket %lld chain is broken",
                              static_cast<long long>(b));
                return false;
            }
        }
    }
    for (int i = 0; i < mesh.maxTiles; ++i)
    {
        // A null header marks an unused slot, which is valid and has nothing to check.
        if (!mesh.tiles[i].header)
            continue;
        WaypathTileCheck check{mesh, i, error};
        if (!check.Structure(mesh.tiles[i]))
            return false;
    }
    // Kept as a second pass: a link in tile 0 may lead into tile 5, whose polygon array must
    // already have been checked.
    for (int i = 0; i < mesh.maxTiles; ++i)
    {
        if (!mesh.tiles[i].header)
            continue;
        WaypathTileCheck check{mesh, i, error};
        if (!check.References(mesh.tiles[i]))
            return false;
    }
    return true;
}
