/*
 * Turns fixture text into a navigation mesh held in memory. The text is parsed into tiles of
 * vertices, polygons and off-mesh connections, and a linking pass then fixes the winding and works
 * out neighbour codes and links over the whole set of tiles. Tiles are written to binary blocks
 * after that, because a link reference carries the target tile's salt and the number of links
 * decides the size of a block. Assembly takes over the blocks, points a tile at each and enters it
 * in the position lookup. Ready-made tile bytes join at this last step and skip the earlier ones.
 */
#include "Runtime/NavMesh/Tests/NavMeshTileBuilder.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/Waypath/Include/WaypathValidate.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
// A polygon as parsed. Empty detailTris means no triangles were given, and the block writer then
// makes a fan over verts.
struct FixturePoly
{
    std::vector<int> verts;
    int area = 0;
    uint32_t flags = 1;
    std::vector<float> detailVerts;
    std::vector<int> detailTris;
};

struct FixtureOffMesh
{
    float a[3], b[3];
    float cost = 0;
    bool useCost = false, bidir = false, active = true;
    uint32_t flags = 1;
};

// A link before encoding: tile and poly are plain indices that become a reference when the block
// is written. bmin and bmax give the covered part of the edge, with 0 to 255 standing for its full
// length.
struct FixtureLink
{
    int tile, poly; // the neighbour
    int edge, side, bmin, bmax;
};

struct FixtureTile
{
    int x = 0, y = 0;
    uint32_t salt = 1;
    float agent[3] = {2, 0.5f, 0.9f};
    uint32_t flags = 0;
    bool bv = true;
    std::vector<float> verts;
    std::vector<FixturePoly> polys;
    std::vector<FixtureOffMesh> offMesh;
    // Built: per polygon (ground, then off-mesh) its neighbour codes and links.
    std::vector<std::vector<unsigned short>> neis;
    std::vector<std::vector<FixtureLink>> links;
};

// The pointer leads into t.verts, so it holds only until that vector grows.
const float* FixtureVert(const FixtureTile& t, int i)
{
    return &t.verts[size_t(i) * 3];
}

// Sums signed triangle areas over a fan around the first vertex. The caller uses just the sign,
// where a negative sum means the polygon has to be reversed.
float FixturePolyArea(const FixtureTile& t, const std::vector<int>& v)
{
    float area = 0;
    for (size_t i = 2; i < v.size(); ++i)
        area += dtTriArea2D(FixtureVert(t, v[0]), FixtureVert(t, v[i - 1]), FixtureVert(t, v[i]));
    return area;
}

// Returns false in every case, so a caller can report and leave in one statement. The message is
// dropped when error is null.
bool FixtureFail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

// Tests on the ground plane, so the height of pt does not matter. The local arrays rely on the
// parser's limit on vertices per polygon.
bool FixturePointInPoly(const FixtureTile& t, const FixturePoly& p, const float* pt)
{
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (size_t i = 0; i < p.verts.size(); ++i)
        dtVcopy(&verts[i * 3], FixtureVert(t, p.verts[i]));
    // On the boundary counts as inside.
    float ed[DT_VERTS_PER_POLYGON], et[DT_VERTS_PER_POLYGON];
    if (dtDistancePtPolyEdgesSqr(pt, verts, int(p.verts.size()), ed, et))
        return true;
    // ed holds squared distances to the edges, so 1e-8 accepts a point within about 1e-4 units of
    // one.
    for (size_t i = 0; i < p.verts.size(); ++i)
        if (ed[i] < 1e-8f)
            return true;
    return false;
}

// Reads one command per line and stops at the first error it reports. Commands depend on order: a
// tile line comes before its contents, vertices before the polygons that use them, and a polygon
// before its detail lines.
bool FixtureParse(const std::string& text, TestNavMesh::MeshParams& params, std::vector<FixtureTile>& tiles,
                  std::string* error)
{
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line))
    {
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // text.
        ++lineNumber;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream ls(line);
        std::string word;
        if (!(ls >> word))
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (word == "mesh")
        {
            if (!(ls >> params.origin[0] >> params.origin[1] >> params.origin[2] >> params.tileWidth >>
                  params.tileHeight >> params.saltBits >> params.tileBits >> params.polyBits >>
                  params.maxTiles))
                return FixtureFail(error, where + "mesh needs 9 numbers");
            continue;
        }
        if (word == "tile")
        {
            tiles.emplace_back();
            if (!(ls >> tiles.back().x >> tiles.back().y))
                return FixtureFail(error, where + "tile needs x and y");
            std::string key;
            while (ls >> key)
                if (key == "salt")
                    ls >> tiles.back().salt;
            continue;
        }
        if (tiles.empty())
            return FixtureFail(error, where + "no tile started");
        // Lines that are not mesh or tile lines apply to the tile started last.
        FixtureTile& tile = tiles.back();
        if (word == "agent")
            ls >> tile.agent[0] >> tile.agent[1] >> tile.agent[2];
        else if (word == "flags")
            ls >> tile.flags;
        else if (word == "nobv")
            tile.bv = false;
        else if (word == "v")
        {
            float v[3];
            if (!(ls >> v[0] >> v[1] >> v[2]))
                return FixtureFail(error, where + "v needs 3 numbers");
            tile.verts.insert(tile.verts.end(), v, v + 3);
        }
        else if (word == "p")
        {
            FixturePoly p;
            std::string token;
            while (ls >> token)
            {
                if (token == "area")
                    ls >> p.area;
                else if (token == "flags")
                    ls >> p.flags;
                else
                    p.verts.push_back(std::stoi(token));
            }
            if (p.verts.size() < 3 || p.verts.size() > DT_VERTS_PER_POLYGON)
                return FixtureFail(error, where + "a polygon has 3 to 6 vertices");
            // Indices are checked against the vertices read so far, three floats each. With 4
            // vertices the array holds 12 floats: index 3 gives 9 and passes, index 4 gives 12 and
            // is refused.
            for (int v : p.verts)
                if (v < 0 || size_t(v) * 3 >= tile.verts.size())
                    return FixtureFail(error, where + "polygon vertex out of range");
            tile.polys.push_back(p);
        }
        else if (word == "d" || word == "t")
        {
            if (tile.polys.empty())
                return FixtureFail(error, where + "detail before any polygon");
            FixturePoly& p = tile.polys.back();
            if (word == "d")
            {
                float v[3];
                if (!(ls >> v[0] >> v[1] >> v[2]))
                    return FixtureFail(error, where + "d needs 3 numbers");
                p.detailVerts.insert(p.detailVerts.end(), v, v + 3);
            }
            else
            {
                int a, b, c;
                if (!(ls >> a >> b >> c))
                    return FixtureFail(error, where + "t needs 3 indices");
                p.detailTris.insert(p.detailTris.end(), {a, b, c});
            }
        }
        else if (word == "o")
        {
            FixtureOffMesh o;
            if (!(ls >> o.a[0] >> o.a[1] >> o.a[2] >> o.b[0] >> o.b[1] >> o.b[2]))
                return FixtureFail(error, where + "o needs 6 numbers");
            std::string token;
            while (ls >> token)
            {
                if (token == "cost")
                {
                    ls >> o.cost;
                    // Kept apart from the value, so an explicit cost of 0 differs from no cost at
                    // all.
                    o.useCost = true;
                }
                else if (token == "bidir")
                    o.bidir = true;
                else if (token == "inactive")
                    o.active = false;
                else if (token == "flags")
                    ls >> o.flags;
            }
            tile.offMesh.push_back(o);
        }
        else
            return FixtureFail(error, where + "unknown word " + word);
    }
    if (tiles.empty())
        return FixtureFail(error, "no tiles");
    // Assembly sizes the tile array by maxTiles and fills one entry per block, so more tiles than
    // that would run past its end.
    if (int(tiles.size()) > params.maxTiles)
        return FixtureFail(error, "more tiles than the maximum");
    return true;
}

// Internal links through shared vertex pairs, portals between axis-aligned overlapping edges of two tiles,
// and the off-mesh connections' links.
bool FixtureLinkTiles(std::vector<FixtureTile>& tiles, std::string* error)
{
    // First pass, within one tile. Winding is settled before edges are collected, because the
    // matching below expects two neighbours to run along their shared edge in opposite directions.
    for (FixtureTile& t : tiles)
    {
        for (FixturePoly& p : t.polys)
        {
            if (FixturePolyArea(t, p.verts) < 0)
            {
                // Detail triangles refer to polygon vertices by position, so reversing the
                // vertices would make them point at other corners.
                if (!p.detailTris.empty())
                    return FixtureFail(error, "a polygon with detail triangles turns the wrong way");
                std::reverse(p.verts.begin(), p.verts.end());
            }
        }
        // Ground polygons come first and off-mesh connections after them, the same numbering the
        // block uses. A neighbour code of 0 means the edge has no neighbour.
        const size_t count = t.polys.size() + t.offMesh.size();
        t.neis.assign(count, std::vector<unsigned short>(DT_VERTS_PER_POLYGON, 0));
        t.links.assign(count, {});
        // Maps a directed vertex pair to its polygon and edge. If two polygons hold the same
        // directed pair, the later one replaces the earlier.
        std::map<std::pair<int, int>, std::pair<int, int>> edges;
        for (size_t i = 0; i < t.polys.size(); ++i)
        {
            const std::vector<int>& v = t.polys[i].verts;
            for (size_t k = 0; k < v.size(); ++k)
                edges[{v[k], v[(k + 1) % v.size()]}] = {int(i), int(k)};
        }
        for (size_t i = 0; i < t.polys.size(); ++i)
        {
            const std::vector<int>& v = t.polys[i].verts;
            for (size_t k = 0; k < v.size(); ++k)
            {
                // Looks for the same edge running the other way. With polygons 0 1 3 2 and 2 3 5
                // 4, edge 2 of the first is (3, 2); the reversed pair (2, 3) is edge 0 of the
                // second, so the neighbour code becomes 1 + 1 = 2.
                auto it = edges.find({v[(k + 1) % v.size()], v[k]});
                if (it == edges.end())
                    continue;
                t.neis[i][k] = (unsigned short)(it->second.first + 1);
                // Side 0xff marks a link that crosses no tile border, and 0 to 255 covers the
                // whole edge.
                t.links[i].push_back({int(&t - &tiles[0]), it->second.first, int(k), 0xff, 0, 255});
            }
        }
    }

    // Second pass, between tiles. Matching goes by vertex positions on the ground plane and uses
    // neither tile coordinates nor heights. Both orders of a tile pair are visited, so each side
    // gets its own link, measured along its own edge.
    for (size_t ta = 0; ta < tiles.size(); ++ta)
    {
        FixtureTile& a = tiles[ta];
        for (size_t pa = 0; pa < a.polys.size(); ++pa)
        {
            const std::vector<int>& va = a.polys[pa].verts;
            float centre[3] = {0, 0, 0};
            for (int v : va)
                dtVadd(centre, centre, FixtureVert(a, v));
            dtVscale(centre, centre, 1.0f / float(va.size()));
            for (size_t k = 0; k < va.size(); ++k)
            {
                // An internal neighbour rules out a portal. The test stands outside the search
                // below, so one edge can still collect portals to several polygons.
                if (a.neis[pa][k])
                    continue;
                const float* e0 = FixtureVert(a, va[k]);
                const float* e1 = FixtureVert(a, va[(k + 1) % va.size()]);
                // The axis along the edge: x = constant edges run along z, and the other way round.
                int along;
                // The comparison is exact: an edge that is even slightly off its axis gets no
                // portal, nor does one without length on the ground plane.
                if (e0[0] == e1[0] && e0[2] != e1[2])
                    along = 2;
                else if (e0[2] == e1[2] && e0[0] != e1[0])
                    along = 0;
                else
                    continue;
                const int across = along == 2 ? 0 : 2;
                for (size_t tb = 0; tb < tiles.size(); ++tb)
                {
                    if (tb == ta)
                        continue;
                    FixtureTile& b = tiles[tb];
                    for (size_t pb = 0; pb < b.polys.size(); ++pb)
                    {
                        const std::vector<int>& vb = b.polys[pb].verts;
                        for (size_t m = 0; m < vb.size(); ++m)
                        {
                            const float* f0 = FixtureVert(b, vb[m]);
                            const float* f1 = FixtureVert(b, vb[(m + 1) % vb.size()]);
                            // The other edge must lie on exactly the same line and have some
                            // length along it.
                            if (f0[across] != e0[across] || f1[across] != e0[across] ||
                                f0[along] == f1[along])
                                continue;
                            const float lo =
                                std::max(std::min(e0[along], e1[along]), std::min(f0[along], f1[along]));
                            const float hi =
                                std::min(std::max(e0[along], e1[along]), std::max(f0[along], f1[along]));
                            // Edges that merely meet at a corner have no overlap and are dropped.
                            if (hi - lo <= 1e-6f)
                                continue;
                            // Expresses the overlap as fractions of this edge, from its first
                            // vertex to its second. For an edge from 0 to 10 and an overlap from 5
                            // to 10, t0 is 0.5 and t1 is 1, stored as 128 and 255. An edge running
                            // from 10 to 0 yields 0.5 and 0, which the swap puts in ascending
                            // order, giving 0 and 128.
                            float t0 = (lo - e0[along]) / (e1[along] - e0[along]);
                            float t1 = (hi - e0[along]) / (e1[along] - e0[along]);
                            if (t0 > t1)
                                std::swap(t0, t1);
                            // The polygon's centre tells which way the edge faces. A polygon from
                            // x = 0 to 10 has its centre at 5, so its edge at x = 10 faces
                            // positive x and gets side 0; its edge at x = 0 gets side 4. Sides 2
                            // and 6 do the same for z.
                            int side;
                            if (across == 0)
                                side = centre[0] < e0[0] ? 0 : 4;
                            else
                                side = centre[2] < e0[2] ? 2 : 6;
                            a.neis[pa][k] = (unsigned short)(DT_EXT_LINK | side);
                            a.links[pa].push_back({int(tb), int(pb), int(k), side,
                                                   int(std::lround(dtClamp(t0, 0, 1) * 255)),
                                                   int(std::lround(dtClamp(t1, 0, 1) * 255))});
                        }
                    }
                }
            }
        }
    }

    // Third pass. Connection o is numbered after the ground polygons, so with 4 of them connection
    // 0 is polygon 4.
    for (size_t ti = 0; ti < tiles.size(); ++ti)
    {
        FixtureTile& t = tiles[ti];
        for (size_t o = 0; o < t.offMesh.size(); ++o)
        {
            const int opoly = int(t.polys.size() + o);
            int ends[2] = {-1, -1};
            for (int e = 0; e < 2; ++e)
            {
                const float* pt = e == 0 ? t.offMesh[o].a : t.offMesh[o].b;
                // The first polygon containing the point wins, so an end on a shared edge goes to
                // the lower index.
                for (size_t i = 0; i < t.polys.size() && ends[e] < 0; ++i)
                    if (FixturePointInPoly(t, t.polys[i], pt))
                        ends[e] = int(i);
                if (ends[e] < 0)
                    return FixtureFail(error, "an off-mesh connection end lies on no polygon of its tile");
            }
            // Edge 0 marks the link at the connection's start and edge 1 the one at its end. The
            // links back from the ground use 0xff, since they leave through no polygon edge.
            t.links[opoly].push_back({int(ti), ends[0], 0, 0xff, 0, 255});
            t.links[opoly].push_back({int(ti), ends[1], 1, 0xff, 0, 255});
            t.links[ends[0]].push_back({int(ti), opoly, 0xff, 0xff, 0, 255});
            if (t.offMesh[o].bidir)
                t.links[ends[1]].push_back({int(ti), opoly, 0xff, 0xff, 0, 255});
        }
    }
    return true;
}

struct FixtureBVItem
{
    unsigned short bmin[3], bmax[3];
    int i;
};

// Builds the tree over items lo up to but not including hi, which must hold at least one item, and
// appends the nodes parent first. A leaf stores its polygon index, an inner node the negated size
// of its subtree, which lets a search skip the subtree. Three items give 5 nodes: the root stores
// -5, its left child is a leaf, and its right child stores -3.
void FixtureSubdivide(std::vector<FixtureBVItem>& items, int lo, int hi, std::vector<dtBVNode>& nodes)
{
    const int index = int(nodes.size());
    // Takes the parent's place before its children are appended. The node is filled in a local
    // copy and stored by index, because the recursion can move the vector's memory.
    nodes.emplace_back();
    dtBVNode node;
    for (int k = 0; k < 3; ++k)
    {
        node.bmin[k] = items[lo].bmin[k];
        node.bmax[k] = items[lo].bmax[k];
    }
    for (int i = lo + 1; i < hi; ++i)
        for (int k = 0; k < 3; ++k)
        {
            node.bmin[k] = std::min(node.bmin[k], items[i].bmin[k]);
            node.bmax[k] = std::max(node.bmax[k], items[i].bmax[k]);
        }
    if (hi - lo == 1)
    {
        node.i = items[lo].i;
        nodes[index] = node;
        return;
    }
    // Splits along the longest side of the box, so that the halves overlap less.
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (node.bmax[k] - node.bmin[k] > node.bmax[axis] - node.bmin[axis])
            axis = k;
    // The sum of both bounds is twice the centre, which sorts in the same order without halving.
    std::sort(items.begin() + lo, items.begin() + hi,
              [axis](const FixtureBVItem& x, const FixtureBVItem& y)
              { return x.bmin[axis] + x.bmax[axis] < y.bmin[axis] + y.bmax[axis]; });
    const int mid = lo + (hi - lo) / 2;
    FixtureSubdivide(items, lo, mid, nodes);
    FixtureSubdivide(items, mid, hi, nodes);
    node.i = -(int(nodes.size()) - index);
    nodes[index] = node;
}

// Writes one linked tile as a block: header counts first, then the layout derived from them, then
// the arrays. The words of the returned vector keep the data aligned to 4 bytes.
std::vector<uint32_t> FixtureTileBlock(const TestNavMesh::MeshParams& params,
                                       const std::vector<FixtureTile>& tiles, size_t ti)
{
    const FixtureTile& t = tiles[ti];
    // Used just to encode references. Its bit widths must equal those of the assembled mesh, or
    // the links would decode to other tiles and polygons.
    dtNavMesh encoder;
    encoder.saltBits = params.saltBits;
    encoder.tileBits = params.tileBits;
    encoder.polyBits = params.polyBits;

    dtMeshHeader h;
    memset(&h, 0, sizeof(h));
    h.x = t.x;
    h.y = t.y;
    const int ground = int(t.polys.size());
    h.polyCount = ground + int(t.offMesh.size());
    h.vertCount = int(t.verts.size() / 3 + t.offMesh.size() * 2);
    for (const auto& l : t.links)
        h.linkCount += int(l.size());
    h.detailMeshCount = ground;
    for (const FixturePoly& p : t.polys)
    {
        h.detailVertCount += int(p.detailVerts.size() / 3);
        // A default fan over n vertices has n - 2 triangles, so 6 vertices give 4. The count must
        // agree with what the detail loop below writes.
        h.detailTriCount += p.detailTris.empty() ? int(p.verts.size()) - 2 : int(p.detailTris.size() / 3);
    }
    h.offMeshConCount = int(t.offMesh.size());
    h.offMeshBase = ground;
    h.flags = t.flags;
    h.agentHeight = t.agent[0];
    h.agentRadius = t.agent[1];
    h.agentClimb = t.agent[2];

    // Both ends of each connection follow the tile's own vertices, in the order the polygon loop
    // below relies on.
    std::vector<float> verts = t.verts;
    for (const FixtureOffMesh& o : t.offMesh)
    {
        verts.insert(verts.end(), o.a, o.a + 3);
        verts.insert(verts.end(), o.b, o.b + 3);
    }
    dtVcopy(h.bmin, &verts[0]);
    dtVcopy(h.bmax, &verts[0]);
    auto widen = [&h](const float* v)
    {
        for (int k = 0; k < 3; ++k)
        {
            h.bmin[k] = std::min(h.bmin[k], v[k]);
            h.bmax[k] = std::max(h.bmax[k], v[k]);
        }
    };
    for (size_t i = 0; i < verts.size(); i += 3)
        widen(&verts[i]);
    // Detail vertices may rise above or dip below their polygon, so the bounds take them in too.
    for (const FixturePoly& p : t.polys)
        for (size_t i = 0; i < p.detailVerts.size(); i += 3)
            widen(&p.detailVerts[i]);
    float extent = 1e-3f;
    for (int k = 0; k < 3; ++k)
        extent = std::max(extent, h.bmax[k] - h.bmin[k]);
    // Keeps the largest quantised offset within 60000, which fits an unsigned short. An extent of
    // 100 gets the full factor 10, an extent of 12000 gets 5. The minimum extent above prevents a
    // division by zero.
    h.bvQuantFactor = std::min(10.0f, 60000.0f / extent);

    std::vector<dtBVNode> bvNodes;
    // Off-mesh connections stay out of the tree. Without a tree the node count in the header is 0.
    if (t.bv && ground > 0)
    {
        std::vector<FixtureBVItem> items;
        for (int i = 0; i < ground; ++i)
        {
            FixtureBVItem item;
            float mn[3], mx[3];
            dtVcopy(mn, FixtureVert(t, t.polys[i].verts[0]));
            dtVcopy(mx, mn);
            for (int v : t.polys[i].verts)
                for (int k = 0; k < 3; ++k)
                {
                    mn[k] = std::min(mn[k], FixtureVert(t, v)[k]);
                    mx[k] = std::max(mx[k], FixtureVert(t, v)[k]);
                }
            for (int k = 0; k < 3; ++k)
            {
                // Rounds outwards so that the quantised box still covers the polygon: at factor
                // 10, offsets 1.23 and 4.56 become 12 and 46.
                item.bmin[k] = (unsigned short)std::floor((mn[k] - h.bmin[k]) * h.bvQuantFactor);
                item.bmax[k] = (unsigned short)std::ceil((mx[k] - h.bmin[k]) * h.bvQuantFactor);
            }
            item.i = i;
            items.push_back(item);
        }
        FixtureSubdivide(items, 0, int(items.size()), bvNodes);
    }
    h.bvNodeCount = int(bvNodes.size());

    dtTileLayout layout;
    // The offsets follow from the header's counts, so every count must be final by now.
    dtComputeTileLayout(h, layout, nullptr);
    // Rounds the size up to whole words, so 101 bytes take 26 words. The zero fill also covers any
    // gaps between the arrays.
    std::vector<uint32_t> block((layout.end + 3) / 4, 0);
    unsigned char* d = reinterpret_cast<unsigned char*>(block.data());
    memcpy(d, &h, sizeof(h));
    memcpy(d + layout.verts, verts.data(), verts.size() * sizeof(float));

    dtPoly* polys = reinterpret_cast<dtPoly*>(d + layout.polys);
    dtLink* links = reinterpret_cast<dtLink*>(d + layout.links);
    // Runs on across all polygons, so a polygon's links sit next to one another in the array.
    uint32_t nextLink = 0;
    for (int i = 0; i < h.polyCount; ++i)
    {
        dtPoly& p = polys[i];
        memset(&p, 0, sizeof(p));
        if (i < ground)
        {
            const FixturePoly& fp = t.polys[i];
            p.vertCount = (unsigned char)fp.verts.size();
            for (size_t k = 0; k < fp.verts.size(); ++k)
                p.verts[k] = (unsigned short)fp.verts[k];
            p.flags = fp.flags;
            p.SetArea((unsigned char)fp.area);
            p.SetType(DT_POLYTYPE_GROUND);
        }
        else
        {
            const FixtureOffMesh& o = t.offMesh[i - ground];
            p.vertCount = 2;
            // Finds the two vertices appended for this connection: with 6 tile vertices,
            // connection 1 uses 6 + 1 * 2 = 8 and 9.
            p.verts[0] = (unsigned short)(t.verts.size() / 3 + (i - ground) * 2);
            p.verts[1] = (unsigned short)(p.verts[0] + 1);
            // A connection has two vertices, which leaves this slot of the array free to carry its
            // state.
            p.verts[DT_OFFMESH_STATE_SLOT] =
                (unsigned short)((o.active ? DT_OFFMESH_ACTIVE : 0) | (o.useCost ? DT_OFFMESH_USE_COST : 0));
            p.flags = o.flags;
            p.SetType(DT_POLYTYPE_OFFMESH_CONNECTION);
        }
        // Connections keep the zero codes left by the memset.
        for (int k = 0; k < DT_VERTS_PER_POLYGON && i < ground; ++k)
            p.neis[k] = t.neis[i][k];
        p.firstLink = DT_NULL_LINK;
        // Points at the field that receives the next link's index, first firstLink and then the
        // last link's next. Links are thus appended in list order, and the chain ends in
        // DT_NULL_LINK.
        uint32_t* tail = &p.firstLink;
        for (const FixtureLink& fl : t.links[i])
        {
            dtLink& l = links[nextLink];
            // Takes the salt of the target tile, which may differ from this tile's own.
            l.ref = encoder.EncodePolyId(tiles[fl.tile].salt, uint32_t(fl.tile), uint32_t(fl.poly));
            l.next = DT_NULL_LINK;
            l.edge = (unsigned char)fl.edge;
            l.side = (unsigned char)fl.side;
            l.bmin = (unsigned char)fl.bmin;
            l.bmax = (unsigned char)fl.bmax;
            *tail = nextLink;
            tail = &l.next;
            nextLink++;
        }
    }

    dtPolyDetail* details = reinterpret_cast<dtPolyDetail*>(d + layout.detailMeshes);
    float* detailVerts = reinterpret_cast<float*>(d + layout.detailVerts);
    unsigned short* detailTris = reinterpret_cast<unsigned short*>(d + layout.detailTris);
    // Running offsets into the shared detail arrays, counted in vertices and triangles rather than
    // in floats or shorts.
    uint32_t vertBase = 0, triBase = 0;
    for (int i = 0; i < ground; ++i)
    {
        const FixturePoly& fp = t.polys[i];
        dtPolyDetail& pd = details[i];
        pd.vertBase = vertBase;
        pd.triBase = triBase;
        pd.vertCount = (unsigned short)(fp.detailVerts.size() / 3);
        if (!fp.detailVerts.empty())
            memcpy(detailVerts + vertBase * 3, fp.detailVerts.data(), fp.detailVerts.size() * sizeof(float));
        vertBase += pd.vertCount;
        std::vector<int> tris = fp.detailTris;
        // Makes a fan from the first vertex; four vertices give the triangles 0 1 2 and 0 2 3.
        if (tris.empty())
            for (size_t k = 2; k < fp.verts.size(); ++k)
                tris.insert(tris.end(), {0, int(k) - 1, int(k)});
        pd.triCount = (unsigned short)(tris.size() / 3);
        for (size_t k = 0; k < tris.size() / 3; ++k)
        {
            // A stored triangle takes four shorts, three indices and a last one written as 0.
            unsigned short* tri = detailTris + (triBase + k) * 4;
            tri[0] = (unsigned short)tris[k * 3];
            tri[1] = (unsigned short)tris[k * 3 + 1];
            tri[2] = (unsigned short)tris[k * 3 + 2];
            tri[3] = 0;
        }
        triBase += pd.triCount;
    }
    if (!bvNodes.empty())
        memcpy(d + layout.bvTree, bvNodes.data(), bvNodes.size() * sizeof(dtBVNode));
    dtOffMeshConnection* cons = reinterpret_cast<dtOffMeshConnection*>(d + layout.offMeshCons);
    for (size_t o = 0; o < t.offMesh.size(); ++o)
    {
        memset(&cons[o], 0, sizeof(cons[o]));
        // The first three floats of pos are the start, the last three the end.
        memcpy(cons[o].pos, t.offMesh[o].a, sizeof(float) * 3);
        memcpy(cons[o].pos + 3, t.offMesh[o].b, sizeof(float) * 3);
        cons[o].cost = t.offMesh[o].cost;
        cons[o].poly = (unsigned short)(ground + o);
    }
    return block;
}
} // namespace

// Linking must cover all tiles before the first block is written, since blocks refer to one
// another's salts.
std::unique_ptr<TestNavMesh> TestNavMesh::FromText(const std::string& text, std::string* error)
{
    MeshParams params;
    std::vector<FixtureTile> tiles;
    if (!FixtureParse(text, params, tiles, error) || !FixtureLinkTiles(tiles, error))
        return nullptr;
    std::vector<std::vector<uint32_t>> blocks;
    for (size_t i = 0; i < tiles.size(); ++i)
        blocks.push_back(FixtureTileBlock(params, tiles, i));
    std::unique_ptr<TestNavMesh> result(new TestNavMesh());
    result->Assemble(params, std::move(blocks));
    // Assembly gives the tiles salt 1. The fixture's salts must replace it, or Ref would not match
    // the references already encoded in the links.
    for (size_t i = 0; i < tiles.size(); ++i)
        result->m_Tiles[i].salt = tiles[i].salt;
    return result;
}

// A file that cannot be opened yields empty text, which FromText refuses because it holds no tile.
std::string TestNavMesh::FixtureText(const std::string& name)
{
    std::ifstream file(std::string(VANTLE_NAVMESH_FIXTURES) + "/" + name + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::unique_ptr<TestNavMesh> TestNavMesh::FromFixture(const std::string& name)
{
    return FromText(FixtureText(name));
}

// Writes the vertices column by column, including those around blocked cells, so that vertex
// numbers do not depend on which cells are blocked.
std::string TestNavMesh::GridText(int columns, int rows, float cell, bool (*blocked)(int, int))
{
    std::ostringstream text;
    text << "mesh 0 0 0 " << columns * cell << " " << rows * cell << " 8 4 20 1\n";
    text << "tile 0 0\n";
    for (int x = 0; x <= columns; ++x)
        for (int z = 0; z <= rows; ++z)
            text << "v " << x * cell << " 0 " << z * cell << "\n";
    for (int x = 0; x < columns; ++x)
        for (int z = 0; z < rows; ++z)
        {
            if (blocked && blocked(x, z))
                continue;
            // With 2 rows a column has 3 vertices, so cell (1, 0) has v00 = 3 and v10 = 6 and
            // becomes the polygon 3 4 7 6.
            const int v00 = x * (rows + 1) + z;
            const int v10 = (x + 1) * (rows + 1) + z;
            text << "p " << v00 << " " << v00 + 1 << " " << v10 + 1 << " " << v10 << "\n";
        }
    return text.str();
}

// Copies the bytes into word vectors for alignment and skips parsing and linking. Links keep
// whatever references the data holds, and the tiles get salt 1.
std::unique_ptr<TestNavMesh> TestNavMesh::FromTileData(const MeshParams& params,
                                                       const std::vector<std::vector<unsigned char>>& blocks)
{
    std::vector<std::vector<uint32_t>> words;
    for (const auto& b : blocks)
    {
        std::vector<uint32_t> w((b.size() + 3) / 4, 0);
        if (!b.empty())
            memcpy(w.data(), b.data(), b.size());
        words.push_back(std::move(w));
    }
    std::unique_ptr<TestNavMesh> result(new TestNavMesh());
    MeshParams p = params;
    // Raises the limit where needed, so that each block has a tile to go to.
    p.maxTiles = std::max(p.maxTiles, int(blocks.size()));
    result->Assemble(p, std::move(words));
    // Assembly saw sizes rounded up to whole words. A block of 101 bytes was attached as 104, and
    // its exact length is put back here.
    for (size_t i = 0; i < blocks.size(); ++i)
        result->m_Tiles[i].dataSize = int(blocks[i].size());
    return result;
}

void TestNavMesh::Assemble(const MeshParams& params, std::vector<std::vector<uint32_t>> blocks)
{
    m_Data = std::move(blocks);
    m_Tiles.assign(size_t(params.maxTiles), dtMeshTile());
    for (dtMeshTile& t : m_Tiles)
        memset(&t, 0, sizeof(t));
    // A power of two lets the mask pick a bucket: 6 tiles give 8 buckets and mask 7. The lower
    // limit of 1 leaves a bucket even for an empty mesh.
    const uint32_t lookupSize = dtNextPow2(uint32_t(std::max(1, params.maxTiles)));
    m_Lookup.assign(lookupSize, nullptr);

    dtVcopy(mesh.origin, params.origin);
    mesh.tileWidth = params.tileWidth;
    mesh.tileHeight = params.tileHeight;
    mesh.maxTiles = params.maxTiles;
    mesh.lookupMask = int(lookupSize - 1);
    mesh.tileCount = int(m_Data.size());
    mesh.lookup = m_Lookup.data();
    mesh.tiles = m_Tiles.data();
    mesh.saltBits = params.saltBits;
    mesh.tileBits = params.tileBits;
    mesh.polyBits = params.polyBits;

    for (size_t i = 0; i < m_Data.size(); ++i)
    {
        dtMeshTile& tile = m_Tiles[i];
        tile.salt = 1;
        unsigned char* data = reinterpret_cast<unsigned char*>(m_Data[i].data());
        const int size = int(m_Data[i].size() * 4);
        // Too short to hold a header: the tile keeps its null header and stays out of the lookup.
        if (size < int(sizeof(dtMeshHeader)))
            continue;
        if (!dtAttachTileData(tile, data, size))
        {
            // Counts that do not fit: the arrays start where the layout puts them, the validator refuses.
            tile.header = reinterpret_cast<dtMeshHeader*>(data);
            tile.data = data;
            tile.dataSize = size;
        }
        // Tiles that share a bucket are chained through next. The new tile goes in front, so later
        // tiles are found first.
        const uint32_t h = dtComputeTileHash(tile.header->x, tile.header->y) & uint32_t(mesh.lookupMask);
        tile.next = m_Lookup[h];
        m_Lookup[h] = &tile;
    }
}

// Reads the tile's current salt, so references made before a test changes it differ from those
// made after. The indices are not checked.
dtPolyRef TestNavMesh::Ref(int tile, int poly) const
{
    return mesh.EncodePolyId(m_Tiles[size_t(tile)].salt, uint32_t(tile), uint32_t(poly));
}

// Returns a copy of dataSize bytes, so changing it leaves the mesh as it was.
std::vector<unsigned char> TestNavMesh::TileBytes(int i) const
{
    const dtMeshTile& t = m_Tiles[size_t(i)];
    return std::vector<unsigned char>(t.data, t.data + t.dataSize);
}
