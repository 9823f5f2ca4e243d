/*
 * Checks the mesh data layer from four sides: the validator, polygon references, tile and off-mesh
 * lookups, and the byte layout of a tile record. Meshes come from named fixtures or short text
 * descriptions, and a test that damages one works on its own copy. The validator tests run
 * dtValidateNavMesh and then dtNavMeshQuery::Init on the same mesh, since both must agree on
 * whether it is usable. The reference tests rely on the slots, salts and polygon counts of the
 * fixtures, so a change to a fixture also changes the numbers expected here.
 */
#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include "External/Waymesh/Waypath/Include/WaypathValidate.h"
#include "Runtime/NavMesh/Tests/NavMeshTileBuilder.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// One way of damaging a fixture. breakIt changes a freshly loaded mesh in place, and expected is
// searched for as a substring, so a row can leave out the parts of the message it does not care
// about.
struct MalformedTileCase
{
    const char* name;
    const char* fixture;
    std::function<void(TestNavMesh&)> breakIt;
    const char* expected; // part of the error: the tile and the field
};

// In the BV tree a node with a non-negative i is a leaf holding a polygon index; a negative i is
// an escape offset for skipping a subtree. The caller indexes bvTree with the result directly, so
// the tile passed in must have at least one leaf.
int FirstLeaf(const dtMeshTile& tile)
{
    for (int i = 0; i < tile.header->bvNodeCount; ++i)
        if (tile.bvTree[i].i >= 0)
            return i;
    return -1;
}
} // namespace

TEST(NavMeshValidatorTest, RefusesEachMalformedTileNamingTheField)
{
    // Each row breaks one thing and leaves the rest valid, so the error can only come from that
    // field. For example, raising the salt to 11 bits gives 11 + 6 + 16 = 33, one more than a
    // 32-bit reference holds, and m.Ref(1, 7) names a polygon in a tile that has just 3.
    const MalformedTileCase cases[] = {
        {"count past its array", "two-tiles", [](TestNavMesh& m) { m.Header(1).vertCount += 1000; },
         "tile 1 is refused: vertex count is larger than its array"},
        {"vertex index past the vertices", "two-tiles",
         [](TestNavMesh& m) { m.Tile(0).polys[1].verts[2] = 50; },
         "tile 0 is refused: polygon 1 vertex 2 index 50 is past the 6 vertices"},
        {"link chain looping", "two-tiles",
         [](TestNavMesh& m)
         {
             dtMeshTile& t = m.Tile(1);
             // The first link becomes its own successor, so a walk that waits for the end of the
             // chain would never finish. The validator has to bound its walk to report this.
             t.links[t.polys[0].firstLink].next = t.polys[0].firstLink;
         },
         "tile 1 is refused: polygon 0 link chain loops"},
        {"detail triangle naming a missing vertex", "two-tiles",
         [](TestNavMesh& m) { m.Tile(0).detailTris[2] = 5; },
         "tile 0 is refused: detail triangle 0 of polygon 0 names missing vertex 5"},
        {"BV leaf past the polygons", "two-tiles",
         [](TestNavMesh& m) { m.Tile(1).bvTree[FirstLeaf(m.Tile(1))].i = 9; },
         "leaf polygon 9 is past the 3 polygons"},
        {"off-mesh base past the count", "offmesh", [](TestNavMesh& m) { m.Header(0).offMeshBase = 3; },
         "tile 0 is refused: off-mesh base 3"},
        {"bits summing to 33", "two-tiles", [](TestNavMesh& m) { m.mesh.saltBits = 11; },
         "salt, tile and polygon bits (11 + 6 + 16) exceed 32"},
        {"NaN bound", "two-tiles", [](TestNavMesh& m) { m.Header(1).bmax[2] = NAN; },
         "tile 1 is refused: bounds are not finite"},
        {"off-mesh polygon with three vertices", "offmesh",
         [](TestNavMesh& m) { m.Tile(0).polys[2].vertCount = 3; },
         "polygon 2 vertex count 3 (an off-mesh polygon has 2)"},
        {"off-mesh link without an edge", "offmesh",
         [](TestNavMesh& m) { m.Tile(0).links[m.Tile(0).polys[2].firstLink].edge = 0xff; },
         "tile 0 is refused: link 1 edge 255 is past polygon 2's vertices"},
        {"link to a missing polygon", "two-tiles",
         [](TestNavMesh& m) { m.Tile(0).links[m.Tile(0).polys[1].firstLink].ref = m.Ref(1, 7); },
         "tile 0 is refused: link"},
    };
    for (const MalformedTileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Loaded again for each row, because the previous row left its mesh damaged.
        std::unique_ptr<TestNavMesh> m = TestNavMesh::FromFixture(c.fixture);
        ASSERT_TRUE(m);
        c.breakIt(*m);
        std::string error;
        EXPECT_FALSE(dtValidateNavMesh(m->mesh, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        dtNavMeshQuery query;
        // Init has to refuse the same mesh by itself, so a caller that skips the validator still
        // cannot get a working query over bad data.
        EXPECT_EQ(query.Init(&m->mesh, 256), DT_FAILURE | DT_INVALID_PARAM);
    }
}

TEST(NavMeshValidatorTest, AcceptsTheGoodFixturesUnchanged)
{
    for (const char* name : {"two-tiles", "offmesh"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<TestNavMesh> m = TestNavMesh::FromFixture(name);
        ASSERT_TRUE(m);
        // A byte snapshot of each tile slot, compared after both calls, shows that neither
        // validation nor Init writes to the tile data.
        std::vector<std::vector<unsigned char>> before;
        for (int i = 0; i < m->mesh.tileCount; ++i)
            before.push_back(m->TileBytes(i));
        std::string error;
        EXPECT_TRUE(dtValidateNavMesh(m->mesh, error)) << error;
        dtNavMeshQuery query;
        EXPECT_EQ(query.Init(&m->mesh, 256), DT_SUCCESS);
        for (int i = 0; i < m->mesh.tileCount; ++i)
            EXPECT_EQ(m->TileBytes(i), before[size_t(i)]);
    }
}

TEST(NavMeshReferenceTest, LookupsRejectBadReferencesAsInvalidParameters)
{
    std::unique_ptr<TestNavMesh> m = TestNavMesh::FromFixture("two-tiles");
    ASSERT_TRUE(m);
    const dtNavMesh& mesh = m->mesh;
    const dtPolyRef good = m->Ref(1, 2);
    // Tile 1 has salt 3 and polygons 0 to 2, and the mesh has 4 tile slots; each bad row breaks
    // one of these. A zero reference is reported as a plain failure, while a non-zero reference
    // that does not resolve also carries DT_INVALID_PARAM.
    struct
    {
        const char* name;
        dtPolyRef ref;
        dtStatus expected;
    } cases[] = {
        {"valid", good, DT_SUCCESS},
        {"none", 0, DT_FAILURE},
        {"salt mismatch", mesh.EncodePolyId(4, 1, 2), DT_FAILURE | DT_INVALID_PARAM},
        {"polygon past the count", mesh.EncodePolyId(3, 1, 3), DT_FAILURE | DT_INVALID_PARAM},
        {"tile without header", mesh.EncodePolyId(0, 2, 0), DT_FAILURE | DT_INVALID_PARAM},
        {"tile past the maximum", mesh.EncodePolyId(1, 5, 0), DT_FAILURE | DT_INVALID_PARAM},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        EXPECT_EQ(mesh.GetTileAndPolyByRef(c.ref, &tile, &poly), c.expected);
        EXPECT_EQ(mesh.IsValidPolyRef(c.ref), c.expected == DT_SUCCESS);
        // The pointer must lead into the mesh's own polygon array, not to a copy.
        if (c.expected == DT_SUCCESS)
            EXPECT_EQ(poly, &mesh.tiles[1].polys[2]);
    }
    // Slots run from 0 to 3, so -1 and 4 are the nearest values outside the range and 3 is the
    // last one inside.
    EXPECT_EQ(mesh.GetTile(-1), nullptr);
    EXPECT_EQ(mesh.GetTile(4), nullptr);
    EXPECT_EQ(mesh.GetTile(3), &mesh.tiles[3]);
}

TEST(NavMeshReferenceTest, EncodesAndDecodesWithTheMeshBits)
{
    // The salt sits above the tile, which sits above the polygon. In the first row 5, 3 and 7 pack
    // as 5 << 22 | 3 << 16 | 7 = 0x01430007. The last row gives the polygon all 32 bits, a width
    // at which a plain 32-bit shift would be undefined in C++.
    struct
    {
        uint32_t salt, tile, poly; // bits
        uint32_t s, it, ip;        // parts encoded
        uint32_t decodedSalt;
    } cases[] = {
        {10, 6, 16, 5, 3, 7, 5},
        // Tile and polygon bits filling all 32: the salt shifts out and decodes as 0.
        {0, 16, 16, 5, 3, 7, 0},
        {0, 0, 32, 0, 0, 0xfffffffe, 0},
    };
    for (const auto& c : cases)
    {
        dtNavMesh mesh;
        mesh.saltBits = c.salt;
        mesh.tileBits = c.tile;
        mesh.polyBits = c.poly;
        uint32_t s, it, ip;
        mesh.DecodePolyId(mesh.EncodePolyId(c.s, c.it, c.ip), s, it, ip);
        EXPECT_EQ(s, c.decodedSalt);
        EXPECT_EQ(it, c.it);
        EXPECT_EQ(ip, c.ip);
    }
}

TEST(NavMeshReferenceTest, TileLookupStopsAtTheCapacity)
{
    std::unique_ptr<TestNavMesh> m =
        TestNavMesh::FromText("mesh 0 0 0 10 10 10 6 16 4\n"
                              "tile 0 0\nv 0 0 0\nv 0 0 1\nv 1 0 1\np 0 1 2\n"
                              "tile 0 0\nv 0 1 0\nv 0 1 1\nv 1 1 1\np 0 1 2\n"
                              "tile 0 0\nv 0 2 0\nv 0 2 1\nv 1 2 1\np 0 1 2\n"
                              "tile 1 0\nv 10 0 0\nv 10 0 1\nv 11 0 1\np 0 1 2\n");
    ASSERT_TRUE(m);
    const dtMeshTile* found[4] = {};
    EXPECT_EQ(m->mesh.GetTilesAt(0, 0, found, 4), 3);
    // Three tiles share location (0, 0) at different heights. With room for two the count returned
    // is 2, the number written, not the number that exist.
    EXPECT_EQ(m->mesh.GetTilesAt(0, 0, found, 2), 2);
    EXPECT_EQ(m->mesh.GetTilesAt(1, 0, found, 4), 1);
    // Tiles take slots in the order of the text, so the one at (1, 0), listed fourth, is in slot
    // 3.
    EXPECT_EQ(found[0], &m->mesh.tiles[3]);
    EXPECT_EQ(m->mesh.GetTilesAt(2, 0, found, 4), 0);

    int tx, ty;
    const float inSecond[3] = {15, 0, 5}, belowOrigin[3] = {-0.5f, 0, -0.5f};
    m->mesh.CalcTileLoc(inSecond, &tx, &ty);
    EXPECT_EQ(tx, 1);
    EXPECT_EQ(ty, 0);
    // The location is rounded down, not toward zero: -0.5 / 10 gives -1. Truncation would give 0
    // and put points just below the origin into the first tile.
    m->mesh.CalcTileLoc(belowOrigin, &tx, &ty);
    EXPECT_EQ(tx, -1);
    EXPECT_EQ(ty, -1);
}

TEST(NavMeshReferenceTest, OffMeshConnectionStateAndEnds)
{
    std::unique_ptr<TestNavMesh> m = TestNavMesh::FromFixture("offmesh");
    ASSERT_TRUE(m);
    // Polygons a and b are ground polygons and link is the off-mesh connection between them. The
    // state calls accept only the last kind and answer a plain failure for a valid ground
    // reference.
    const dtPolyRef a = m->Ref(0, 0), b = m->Ref(0, 1), link = m->Ref(0, 2);
    unsigned short state = 0;
    EXPECT_EQ(m->mesh.GetOffMeshConnectionState(link, state), DT_SUCCESS);
    EXPECT_EQ(state, DT_OFFMESH_ACTIVE);
    EXPECT_EQ(m->mesh.GetOffMeshConnectionState(a, state), DT_FAILURE);
    EXPECT_EQ(m->mesh.SetOffMeshConnectionOccupied(link, true), DT_SUCCESS);
    m->mesh.GetOffMeshConnectionState(link, state);
    EXPECT_EQ(state, DT_OFFMESH_ACTIVE | DT_OFFMESH_OCCUPIED);
    EXPECT_EQ(m->mesh.SetOffMeshConnectionOccupied(link, false), DT_SUCCESS);
    m->mesh.GetOffMeshConnectionState(link, state);
    EXPECT_EQ(state, DT_OFFMESH_ACTIVE);
    EXPECT_EQ(m->mesh.SetOffMeshConnectionOccupied(b, true), DT_FAILURE);

    float start[3], end[3];
    // The first argument is the polygon the connection is entered from, and it decides which end
    // comes out as the start.
    EXPECT_EQ(m->mesh.GetOffMeshConnectionPolyEndPoints(a, link, start, end), DT_SUCCESS);
    EXPECT_EQ(std::vector<float>(start, start + 3), (std::vector<float>{3, 0, 2}));
    EXPECT_EQ(std::vector<float>(end, end + 3), (std::vector<float>{7, 1, 2}));
    // Entered from the other end: the order swaps.
    EXPECT_EQ(m->mesh.GetOffMeshConnectionPolyEndPoints(b, link, start, end), DT_SUCCESS);
    EXPECT_EQ(std::vector<float>(start, start + 3), (std::vector<float>{7, 1, 2}));
    EXPECT_EQ(m->mesh.GetOffMeshConnectionPolyEndPoints(0, a, start, end), DT_FAILURE);
}

TEST(NavMeshLayoutTest, TileRecordsHoldTheirFieldsAtTheirBytes)
{
    // One triangle and one off-mesh connection over it: header 0, vertices 104, polygons 164, links 236,
    // detail meshes 272, detail triangles 284, BV nodes 292, off-mesh connections 308, end 348.
    std::unique_ptr<TestNavMesh> m =
        TestNavMesh::FromText("mesh 0 0 0 10 10 10 6 16 1\ntile 2 3 salt 5\n"
                              "agent 2 0.5 0.9\nflags 1\n"
                              "v 0 0 0\nv 0 0 4\nv 4 0 0\np 0 1 2 area 5 flags 9\n"
                              "o 1 0 1 2 0 1 cost 3\n");
    ASSERT_TRUE(m);
    const std::vector<unsigned char> bytes = m->TileBytes(0);
    // Two 36-byte polygons, three 12-byte links and five 12-byte vertices (three of the triangle,
    // two connection ends) are among the parts adding up to 348. A resized record shows here
    // before the single fields are compared.
    ASSERT_EQ(bytes.size(), 348u);
    // Expected bytes are little-endian. The rows agree with each other: a bounds maximum of 4
    // times the BV factor 10 gives the 40 in BV node 0, and link 0 holds 01 00 40 01, which is
    // 0x01400001, salt 5, tile 0, polygon 1. The off-mesh type is 1 in the top two bits of its
    // byte, hence 0x40.
    struct
    {
        size_t offset;
        std::vector<unsigned char> expected;
        const char* field;
    } cases[] = {
        {8, {2, 0, 0, 0, 3, 0, 0, 0}, "tile x, y"},
        {24, {2, 0, 0, 0}, "polygon count"},
        {48, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "BV nodes, off-mesh count and base, flags"},
        {64, {0, 0, 0, 0x40, 0, 0, 0, 0x3f, 0x66, 0x66, 0x66, 0x3f}, "agent height, radius, climb"},
        {88, {0, 0, 0x80, 0x40, 0, 0, 0, 0, 0, 0, 0x80, 0x40, 0, 0, 0x20, 0x41}, "bounds maximum, BV factor"},
        {164, {0, 0, 0, 0, 0, 0, 1, 0, 2, 0}, "polygon 0 first link, vertices"},
        {192, {9, 0, 0, 0, 3, 5}, "polygon 0 flags, vertex count, area and type"},
        {200, {1, 0, 0, 0, 3, 0, 4, 0}, "polygon 1 first link, vertices"},
        {212, {9, 0}, "polygon 1 off-mesh state in vertex slot 4"},
        {232, {2, 0x40}, "polygon 1 vertex count, type off-mesh"},
        {236, {1, 0, 0x40, 1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0, 0xff}, "link 0"},
        {248, {0, 0, 0x40, 1, 2, 0, 0, 0, 0, 0xff, 0, 0xff}, "link 1"},
        {272, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, "detail mesh 0"},
        {284, {0, 0, 1, 0, 2, 0}, "detail triangle 0"},
        {298, {40, 0, 0, 0, 40, 0, 0, 0, 0, 0}, "BV node 0 maximum, leaf index"},
        {336, {0, 0, 0x40, 0x40}, "off-mesh connection 0 cost"},
    };
    // Raw bytes are compared instead of struct members, so a member that moved fails even though
    // code using its name would still work.
    for (const auto& c : cases)
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + long(c.offset),
                                             bytes.begin() + long(c.offset + c.expected.size())),
                  c.expected)
            << c.field;
}
