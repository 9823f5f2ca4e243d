// Tile data blocks from arbitrary bytes through the mesh validator; on a mesh it takes, the point, path and
// ray queries must stay inside the tiles and end (path searches run in bounded slices).
//
// Input: mesh bits variant (u8), tile 0 salt (u8), tile 1 salt (u8), tile 0 block size (u16, little-endian),
// tile 0 block, tile 1 block (the rest).
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "External/Waymesh/Waypath/Include/WaypathNavMeshQuery.h"
#include "External/Waymesh/Waypath/Include/WaypathValidate.h"
#include "Runtime/NavMesh/Tests/NavMeshTileBuilder.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Salt, tile and polygon bits of a reference; each row adds up to 32.
const uint32_t kFuzzBits[3][3] = {{10, 6, 16}, {0, 16, 16}, {8, 4, 20}};
// A ray walk costs up to its polygons times their link chains, and a broken tile may chain all its links
// to every polygon: the work grows with the square of the block. The queries run on blocks of at most this
// size (the validator still sees every block).
constexpr size_t kFuzzQueryBlockBytes = 16 * 1024;

// Writes the layout that LLVMFuzzerTestOneInput reads, so the two have to change together. The
// first block's size goes in low byte first (1000 becomes 0xe8, 0x03), which leaves room for sizes
// up to 65535.
std::vector<unsigned char> FuzzInput(int variant, const TestNavMesh& mesh,
                                     const std::vector<unsigned char>& t0,
                                     const std::vector<unsigned char>& t1, uint32_t salt0, uint32_t salt1)
{
    std::vector<unsigned char> bytes = {(unsigned char)variant, (unsigned char)salt0, (unsigned char)salt1,
                                        (unsigned char)(t0.size() & 0xff), (unsigned char)(t0.size() >> 8)};
    (void)mesh;
    bytes.insert(bytes.end(), t0.begin(), t0.end());
    bytes.insert(bytes.end(), t1.begin(), t1.end());
    return bytes;
}

void WriteSeeds(const std::string& folder)
{
    // A folder that already holds a corpus is left as it is.
    if (!IsEmptyCorpusFolder(folder))
        return;
    for (const char* name : {"two-tiles", "offmesh"})
    {
        std::unique_ptr<TestNavMesh> m = TestNavMesh::FromFixture(name);
        if (!m)
            continue;
        const std::vector<unsigned char> t0 = m->TileBytes(0);
        const std::vector<unsigned char> t1 =
            m->mesh.tileCount > 1 ? m->TileBytes(1) : std::vector<unsigned char>();
        // Each bits variant, the salts swapped, and the first tile's header fields at their limits.
        for (int variant = 0; variant < 3; ++variant)
        {
            const uint32_t salt0 = m->Tile(0).salt, salt1 = m->mesh.tileCount > 1 ? m->Tile(1).salt : 0;
            const std::vector<unsigned char> seed =
                FuzzInput(variant, *m, t0, t1, variant == 2 ? salt1 : salt0, variant == 2 ? salt0 : salt1);
            // Variant 0 has no suffix: "seed-offmesh", then "seed-offmesh-1" and "seed-offmesh-2".
            const std::string path = folder + "/seed-" + name + (variant ? "-" + std::to_string(variant) : "");
            WriteSeedFile(path, seed.data(), seed.size());
            // The five leading bytes are passed apart from the blocks, so the varied words are
            // counted from the start of the tile data. One variant is enough, as the blocks are
            // the same in all three.
            if (variant == 0)
                WriteExtremeWordSeeds(path, seed.data(), 5, seed.data() + 5, seed.size() - 5, 32);
        }
    }
}

// The box that covers a tile, as a centre and half extents with a margin of 1: bounds 0 to 10 give
// 5 and 6. Each bound is halved before the sum, since two bounds near the float limit would add up
// to infinity.
void FuzzCentre(const dtMeshHeader& h, float* centre, float* extents)
{
    for (int k = 0; k < 3; ++k)
    {
        centre[k] = h.bmin[k] * 0.5f + h.bmax[k] * 0.5f;
        extents[k] = (h.bmax[k] - h.bmin[k]) * 0.5f + 1.0f;
    }
}

// Expects a mesh that dtValidateNavMesh has accepted. The query results are not compared with
// anything: what counts is that each call returns and keeps to the tiles and to the output limits
// it is given.
void FuzzQueries(const dtNavMesh& mesh)
{
    dtNavMeshQuery query;
    // A refusal here means that the validator and the query disagree about the mesh, so it is
    // reported as a crash.
    if (dtStatusFailed(query.Init(&mesh, 256)))
    {
        std::fprintf(stderr, "the query refuses a mesh the validator took\n");
        abort();
    }
    dtQueryFilter filter;
    filter.SetClearance(0.25f);
    // A zero reference means that no start was found, and the second loop skips it.
    dtPolyRef starts[2] = {0, 0};
    float points[2][3] = {};
    for (int i = 0; i < mesh.maxTiles && i < 2; ++i)
    {
        const dtMeshHeader* h = mesh.tiles[i].header;
        if (!h)
            continue;
        float centre[3], extents[3];
        FuzzCentre(*h, centre, extents);
        query.FindNearestPoly(centre, extents, &filter, &starts[i], points[i]);
        dtPolyRef found[16];
        int count = 0;
        query.QueryPolygons(centre, extents, &filter, found, &count, 16);
        dtPolyRef ref = 0;
        float moved[3];
        query.FindNearestPolyWithClearance(centre, extents, &filter, &ref, moved);
    }
    for (int i = 0; i < 2; ++i)
    {
        const dtPolyRef start = starts[i];
        if (!start)
            continue;
        // The goal is the other tile's polygon if there is one. Otherwise the polygon is its own
        // goal, with the same point at both ends.
        const int j = starts[1 - i] ? 1 - i : i;
        const dtPolyRef end = starts[j];
        // Six floats for each of at most 8 segments. refs is shared by several calls below, whose
        // limits of 8, 16 and 32 all fit its 32 entries.
        float segments[6 * 8];
        dtPolyRef refs[32];
        int count = 0;
        query.GetPolyWallSegments(start, &filter, segments, refs, &count, 8);
        query.FindLocalNeighbourhood(start, points[i], 5, &filter, refs, nullptr, &count, 16);
        float distance, hit[3], normal[3];
        query.FindDistanceToWall(start, points[i], 5, &filter, &distance, hit, normal);

        if (!dtStatusFailed(query.InitSlicedFindPath(start, end, points[i], points[j], &filter)))
        {
            dtStatus status = DT_IN_PROGRESS;
            // At most 64 slices of 16 iterations, 1024 in all. A search still running after that
            // is finalised as it stands, so partial paths are covered too.
            for (int slice = 0; slice < 64 && dtStatusInProgress(status); ++slice)
                status = query.UpdateSlicedFindPath(16, nullptr);
            dtPolyRef path[32];
            int pathCount = 0;
            query.FinalizeSlicedFindPath(path, &pathCount, 32);
            float straight[8 * 3];
            unsigned char flags[8];
            dtPolyRef straightRefs[8];
            int straightCount = 0;
            if (pathCount > 0)
                query.FindStraightPath(points[i], points[j], path, pathCount, straight, flags, straightRefs,
                                       &straightCount, 8);
        }
        float t;
        query.Raycast(start, points[i], points[j], &filter, &t, hit, normal, refs, &count, 32);
        // Tile 0 may be empty, even when the start lies in tile 1; the ray then has radius 0.
        const float radius = mesh.tiles[0].header ? mesh.tiles[0].header->agentRadius * 2 : 0;
        query.RaycastWithRadius(start, points[i], points[j], &filter, radius, &t, hit, normal, refs, &count,
                                32);
        uint32_t hitFlags;
        float cost;
        query.RaycastWithCost(start, points[i], points[j], &filter, &t, normal, &hitFlags, &cost);
        float result[3];
        query.MoveAlongSurface(start, points[i], points[j], &filter, result, refs, &count, 16);
    }
}
} // namespace

// Runs once before the inputs. Each argument without a leading dash is taken for a corpus folder
// and offered seeds, and console output goes to /dev/null.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(std::fopen("/dev/null", "w"));
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Five bytes are the fixed part in front of the blocks; with exactly five, both blocks are
    // empty.
    if (size < 5)
        return 0;
    TestNavMesh::MeshParams params;
    const uint32_t* bits = kFuzzBits[data[0] % 3];
    params.saltBits = bits[0];
    params.tileBits = bits[1];
    params.polyBits = bits[2];
    params.maxTiles = 2;
    // The stated size is cut to the bytes that are there: with 105 bytes of input and a stated
    // 300, the first block gets 100 and the second none.
    const size_t first = std::min<size_t>(size - 5, size_t(data[3]) | (size_t(data[4]) << 8));
    std::vector<std::vector<unsigned char>> blocks = {
        std::vector<unsigned char>(data + 5, data + 5 + first),
        std::vector<unsigned char>(data + 5 + first, data + size),
    };
    std::unique_ptr<TestNavMesh> mesh = TestNavMesh::FromTileData(params, blocks);
    // The salts are set after the tiles are in place but before validation, so the validator
    // judges the same references that the queries will use.
    mesh->Tile(0).salt = data[1];
    mesh->Tile(1).salt = data[2];
    std::string error;
    // Being turned down is the normal end for most arbitrary input, not a finding.
    if (!dtValidateNavMesh(mesh->mesh, error))
        return 0;
    if (blocks[0].size() > kFuzzQueryBlockBytes || blocks[1].size() > kFuzzQueryBlockBytes)
        return 0;
    FuzzQueries(mesh->mesh);
    return 0;
}
