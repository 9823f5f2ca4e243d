#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The occlusion kit the scene queries for a level's precomputed visibility. A level's data splits the space
// where cameras go into a grid of cells; for each cell it holds the static objects and the other cells that
// sampled sight lines from that cell reach past the level's occluders. A camera outside the grid, or an
// orthographic one, sees by its planes alone.
//
// Stored layout, little-endian 32-bit words: "VOCC", version 1, object count N, gate count G, grid minimum
// (3 floats), cell size (3 floats), cell counts along x, y, z; the N object user indices; the G gate user
// indices; per cell (x fastest, then y, then z) a row of (N + 31) / 32 words of visible objects, then per
// cell a row of (C + 31) / 32 words of visible cells (C = cell count). Bit i of a row is bit i % 32 of word
// i / 32.
namespace OcclusionKit
{
struct Data;
struct Query;
struct Visibility;

enum
{
    kQueryBlockSize = 118784,
    kVisibilityBlockSize = 34816,
    kMaxCells = 4096,
    kMaxExtraPlanes = 4,
};

// A copy of the data owned by the kit, or null when the bytes are not occlusion data.
Data* LoadData(const uint8_t* bytes, size_t size);
void ReleaseData(Data* data);
size_t GetDataSize(const Data* data);
const uint8_t* GetDataBytes(const Data* data);
int GetObjectCount(const Data* data);
int GetObjectUserIndex(const Data* data, int object);
int GetGateCount(const Data* data);
int GetGateUserIndex(const Data* data, int gate);
// Bytes of a gate-state buffer: one bit per gate in whole 32-bit words.
size_t GetGateStateSize(const Data* data);

// The query lives in a block of kQueryBlockSize bytes that the caller owns.
Query* CreateQuery(void* block, const Data* data);
void DestroyQuery(Query* query);

struct GateStateView
{
    uint32_t* words = nullptr;
    int gateCount = 0;
};
GateStateView MakeGateStateView(void* buffer, int gateCount);
void SetGateState(Query* query, const GateStateView* view);
void SetGateBit(GateStateView& view, int gate, bool open);
bool IsGateOpen(const Query* query, int gate);

struct IndexList
{
    int* entries = nullptr;
    int capacity = 0;
    int count = 0;
};
IndexList MakeIndexList(int* buffer, int capacity);

// A camera as the query sees it: the world-to-clip matrix (column-major), its position and extra clip
// planes (normal and distance; a point is inside when dot(normal, p) + distance >= 0).
struct Camera
{
    float planes[6 + kMaxExtraPlanes][4];
    int planeCount = 0;
    float extraPlanes[kMaxExtraPlanes][4];
    int extraPlaneCount = 0;
    float position[3] = {0, 0, 0};
    bool orthographic = false;
};
void SetExtraPlanes(Camera& camera, const float (*planes)[4], int count);
void SetupCamera(Camera& camera, const float worldToClip[16], const float position[3], int flags, int reserved);

// The visibility lives in a block of kVisibilityBlockSize bytes, 16-byte aligned, that the caller owns.
Visibility* ConstructVisibility(void* block);
void SetOutput(Query* query, Visibility* visibility);
// Lists the static objects the camera's cell may see; with an output attached, fills it for bounds tests.
void QueryVisibleObjects(Query* query, int mode, IndexList& list, const void* reserved, const Camera& camera);
// Whether the listed objects need no plane test of their own: this kit lists by cell only, so never.
bool IsResultFinal(const Query* query);
// True when the box (minimum, maximum) may be visible: inside the planes and not hidden from the cell.
bool IsBoundsVisible(const Visibility* visibility, const float boxMin[3], const float boxMax[3]);

// Content-side bake over boxes.
struct BakeObject
{
    float min[3];
    float max[3];
    int userIndex;
};
// A box that blocks sight: its own space's minimum and maximum, placed by a local-to-world matrix
// (column-major).
struct BakeOccluder
{
    float min[3];
    float max[3];
    float localToWorld[16];
};
struct BakeInput
{
    float gridMin[3];
    float gridMax[3];
    float cellSize[3];
    std::vector<BakeObject> objects;
    std::vector<BakeOccluder> occluders;
};
// The level's data, or empty with the reason in error.
std::vector<uint8_t> Bake(const BakeInput& input, std::string& error);
// Whether the baked bytes let static object `object` be seen from the cell holding `point` (true outside
// the grid); for tools and tests.
bool IsObjectVisibleFromPoint(const Data* data, int object, const float point[3]);
} // namespace OcclusionKit
