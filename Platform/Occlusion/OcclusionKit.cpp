/*
 * Builds a table of which grid cells and objects can be seen from each cell, then answers
 * visibility questions from it. Bake samples sight lines and writes words; LoadData checks them
 * and points into its own copy. Per view, SetupCamera derives the clip planes, then
 * QueryVisibleObjects turns the camera position into a cell and lists that cell's objects. With
 * SetOutput called beforehand, it also leaves planes and cell in a Visibility for IsBoundsVisible.
 * Query and Visibility hold plain pointers to the Data, so it must outlive them. Baking and lookup
 * rely on the same cell numbering and bit order and must change together.
 */
#include "Platform/Occlusion/OcclusionKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace OcclusionKit
{
namespace
{
const char kMagic[4] = {'V', 'O', 'C', 'C'};
const uint32_t kVersion = 1;
// Magic, version and two counts make 4 words; grid minimum, cell size and cell counts add 3 each,
// giving 13.
const size_t kHeaderWords = 13;

// Rounds up to whole words: 0 bits take 0 words, 32 take 1 and 33 take 2.
size_t RowWords(int bits)
{
    return (size_t(bits) + 31) / 32;
}

// Bit 37 is bit 5 of word 1. There is no range check, so the caller must keep the index inside the
// row.
bool TestBit(const uint32_t* row, int bit)
{
    return (row[bit / 32] >> (bit % 32)) & 1u;
}

void SetBit(uint32_t* row, int bit)
{
    row[bit / 32] |= 1u << (bit % 32);
}
} // namespace

struct Data
{
    // Kept beside the word copy so that GetDataBytes can hand back the loaded bytes unchanged.
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> words; // the bytes as words, so rows are read aligned
    int objectCount = 0;
    int gateCount = 0;
    float gridMin[3];
    float cellSize[3];
    int dims[3];
    int cellCount = 0;
    // These four pointers look into words and own nothing. Resizing words after LoadData, or
    // copying the struct, would leave them aimed at the wrong buffer.
    const int32_t* objectUser = nullptr;
    const int32_t* gateUser = nullptr;
    const uint32_t* objectRows = nullptr;
    const uint32_t* cellRows = nullptr;
    size_t objectRowWords = 0;
    size_t cellRowWords = 0;

    // Returns the flat cell index, or -1 outside the grid. With dims 4, 3, 2, cell (1, 2, 1)
    // becomes 1 + 4 * (2 + 3 * 1) = 21. A point exactly on the grid's upper face is already
    // outside.
    int CellOf(const float p[3]) const
    {
        int c[3];
        for (int a = 0; a < 3; ++a)
        {
            const float f = (p[a] - gridMin[a]) / cellSize[a];
            // The negated comparison also catches NaN, which must not reach the conversion to int
            // below.
            if (!(f >= 0.0f) || f >= float(dims[a]))
                return -1;
            c[a] = std::min(int(f), dims[a] - 1);
        }
        return c[0] + dims[0] * (c[1] + dims[1] * c[2]);
    }
};

struct Query
{
    const Data* data = nullptr;
    const GateStateView* gates = nullptr;
    Visibility* output = nullptr;
};

// A snapshot taken by QueryVisibleObjects. Until one is taken there are no planes and no cell, so
// IsBoundsVisible answers true for any box.
struct Visibility
{
    float planes[6 + kMaxExtraPlanes][4];
    int planeCount = 0;
    const Data* data = nullptr;
    int cell = -1; // -1: planes only
};

// Both structs are built in place inside blocks the caller sized from these constants, so
// outgrowing a block has to stop the build rather than overwrite memory.
static_assert(sizeof(Query) <= kQueryBlockSize, "query block");
static_assert(sizeof(Visibility) <= kVisibilityBlockSize, "visibility block");

// Returns null for any mismatch. The size test comes first so that the magic and the 13 header
// words can be read without running past the input.
Data* LoadData(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size < kHeaderWords * 4 || size % 4 != 0 || std::memcmp(bytes, kMagic, 4) != 0)
        return nullptr;
    Data* data = new Data;
    data->bytes.assign(bytes, bytes + size);
    data->words.resize(size / 4);
    std::memcpy(data->words.data(), bytes, size);
    const uint32_t* w = data->words.data();
    // Every rejection after the allocation must go through this, or the Data would leak.
    auto fail = [&]() -> Data*
    {
        delete data;
        return nullptr;
    };
    if (w[1] != kVersion)
        return fail();
    const int32_t n = int32_t(w[2]);
    const int32_t g = int32_t(w[3]);
    if (n < 0 || g < 0)
        return fail();
    uint64_t cells = 1;
    for (int a = 0; a < 3; ++a)
    {
        std::memcpy(&data->gridMin[a], &w[4 + a], 4);
        std::memcpy(&data->cellSize[a], &w[7 + a], 4);
        data->dims[a] = int32_t(w[10 + a]);
        // Capping each count at 4096 before multiplying keeps the product within 2^36, so it
        // cannot overflow 64 bits ahead of the total check.
        if (!std::isfinite(data->gridMin[a]) || !std::isfinite(data->cellSize[a]) || !(data->cellSize[a] > 0.0f) ||
            data->dims[a] < 1 || data->dims[a] > kMaxCells)
            return fail();
        cells *= uint64_t(data->dims[a]);
    }
    if (cells > kMaxCells)
        return fail();
    data->objectCount = n;
    data->gateCount = g;
    data->cellCount = int(cells);
    data->objectRowWords = RowWords(n);
    data->cellRowWords = RowWords(data->cellCount);
    // The size must match exactly, which keeps the pointer walk below in bounds. For 40 objects,
    // no gates and 8 cells it is 13 + 40 + 0 + 8 * 2 + 8 * 1 = 77 words, or 308 bytes.
    const uint64_t expected = kHeaderWords + uint64_t(n) + uint64_t(g) +
                              cells * data->objectRowWords + cells * data->cellRowWords;
    if (expected != data->words.size())
        return fail();
    const uint32_t* p = w + kHeaderWords;
    data->objectUser = reinterpret_cast<const int32_t*>(p);
    p += n;
    data->gateUser = reinterpret_cast<const int32_t*>(p);
    p += g;
    data->objectRows = p;
    p += cells * data->objectRowWords;
    data->cellRows = p;
    return data;
}

void ReleaseData(Data* data)
{
    delete data;
}

size_t GetDataSize(const Data* data)
{
    return data ? data->bytes.size() : 0;
}

// The pointer belongs to the Data and is valid until ReleaseData.
const uint8_t* GetDataBytes(const Data* data)
{
    return data ? data->bytes.data() : nullptr;
}

int GetObjectCount(const Data* data)
{
    return data ? data->objectCount : 0;
}

int GetObjectUserIndex(const Data* data, int object)
{
    if (data == nullptr || object < 0 || object >= data->objectCount)
        return -1;
    return data->objectUser[object];
}

int GetGateCount(const Data* data)
{
    return data ? data->gateCount : 0;
}

int GetGateUserIndex(const Data* data, int gate)
{
    if (data == nullptr || gate < 0 || gate >= data->gateCount)
        return -1;
    return data->gateUser[gate];
}

// 33 gates need 2 words, so 8 bytes; null data gives 0.
size_t GetGateStateSize(const Data* data)
{
    return RowWords(GetGateCount(data)) * 4;
}

// Constructs inside the caller's block without allocating. The block must be suitably aligned for
// Query and stay in place until DestroyQuery.
Query* CreateQuery(void* block, const Data* data)
{
    if (block == nullptr || data == nullptr)
        return nullptr;
    Query* query = new (block) Query;
    query->data = data;
    return query;
}

// Runs the destructor only; the memory remains the caller's.
void DestroyQuery(Query* query)
{
    if (query)
        query->~Query();
}

// Wraps the buffer without clearing it, so its present bits count as gate states at once.
GateStateView MakeGateStateView(void* buffer, int gateCount)
{
    GateStateView view;
    view.words = static_cast<uint32_t*>(buffer);
    view.gateCount = gateCount;
    return view;
}

// Stores the pointer, not a copy: the view has to live as long as the query uses it, and later
// SetGateBit calls on it show through. Null detaches it, after which IsGateOpen reports every gate
// closed.
void SetGateState(Query* query, const GateStateView* view)
{
    query->gates = view;
}

void SetGateBit(GateStateView& view, int gate, bool open)
{
    if (view.words == nullptr || gate < 0 || gate >= view.gateCount)
        return;
    if (open)
        view.words[gate / 32] |= 1u << (gate % 32);
    else
        view.words[gate / 32] &= ~(1u << (gate % 32));
}

bool IsGateOpen(const Query* query, int gate)
{
    if (query->gates == nullptr || gate < 0 || gate >= query->gates->gateCount)
        return false;
    return TestBit(query->gates->words, gate);
}

IndexList MakeIndexList(int* buffer, int capacity)
{
    IndexList list;
    list.entries = buffer;
    list.capacity = capacity;
    return list;
}

// Call this before SetupCamera, which copies these planes into the list that queries use. A count
// above 4 keeps the first four, and a negative one keeps none.
void SetExtraPlanes(Camera& camera, const float (*planes)[4], int count)
{
    camera.extraPlaneCount = std::clamp(count, 0, int(kMaxExtraPlanes));
    for (int i = 0; i < camera.extraPlaneCount; ++i)
        std::memcpy(camera.extraPlanes[i], planes[i], sizeof(camera.extraPlanes[i]));
}

// Builds six planes from the matrix, then appends the extra ones. A point is inside the clip
// volume when -w <= x, y, z <= w, so each plane is the w row plus or minus an axis row: w + x >=
// 0, then w - x >= 0, and so on. The planes are not normalised, which is enough for tests that
// look only at the sign.
void SetupCamera(Camera& camera, const float m[16], const float position[3], int, int)
{
    // Rows of the column-major matrix: element (row r, column c) is m[r + 4c].
    auto row = [&](int r, int c) { return m[r + 4 * c]; };
    int k = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
        {
            for (int c = 0; c < 4; ++c)
                camera.planes[k][c] = row(3, c) + sign * row(axis, c);
            ++k;
        }
    for (int i = 0; i < camera.extraPlaneCount; ++i, ++k)
        std::memcpy(camera.planes[k], camera.extraPlanes[i], sizeof(camera.planes[k]));
    camera.planeCount = k;
    std::memcpy(camera.position, position, sizeof(camera.position));
    // With no x, y or z term in the w row, w is the same for every point, so there is no
    // perspective.
    camera.orthographic = row(3, 0) == 0.0f && row(3, 1) == 0.0f && row(3, 2) == 0.0f;
}

Visibility* ConstructVisibility(void* block)
{
    return block ? new (block) Visibility : nullptr;
}

void SetOutput(Query* query, Visibility* visibility)
{
    query->output = visibility;
}

// Entries are object indices in ascending order, not user indices; GetObjectUserIndex maps them.
// The planes do not filter this list.
void QueryVisibleObjects(Query* query, int, IndexList& list, const void*, const Camera& camera)
{
    const Data& data = *query->data;
    // An orthographic camera sees along parallel lines from its whole near plane, not from one cell.
    const int cell = camera.orthographic ? -1 : data.CellOf(camera.position);
    list.count = 0;
    // A null row stands for "no cell", and then every object is listed.
    const uint32_t* row = cell >= 0 ? data.objectRows + size_t(cell) * data.objectRowWords : nullptr;
    // Stops quietly at the capacity, so a full list may have left objects out. A capacity equal to
    // the object count avoids that.
    for (int i = 0; i < data.objectCount && list.count < list.capacity; ++i)
        if (row == nullptr || TestBit(row, i))
            list.entries[list.count++] = i;
    if (Visibility* out = query->output)
    {
        // The whole array is copied, but only the first planeCount entries have meaning.
        std::memcpy(out->planes, camera.planes, sizeof(out->planes));
        out->planeCount = camera.planeCount;
        out->data = &data;
        out->cell = cell;
    }
}

bool IsResultFinal(const Query*)
{
    return false;
}

bool IsBoundsVisible(const Visibility* v, const float mn[3], const float mx[3])
{
    for (int i = 0; i < v->planeCount; ++i)
    {
        const float* p = v->planes[i];
        float s = p[3];
        // Takes the box corner furthest along the plane's normal; if even that one is behind, the
        // whole box is. For plane (1, 0, 0, -5) and a box reaching x = 4, s is 4 - 5 = -1 and the
        // box is rejected.
        for (int a = 0; a < 3; ++a)
            s += p[a] * (p[a] >= 0.0f ? mx[a] : mn[a]);
        if (s < 0.0f)
            return false;
    }
    if (v->cell < 0 || v->data == nullptr)
        return true;
    const Data& data = *v->data;
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a)
    {
        const float fl = (mn[a] - data.gridMin[a]) / data.cellSize[a];
        const float fh = (mx[a] - data.gridMin[a]) / data.cellSize[a];
        // A box reaching outside the grid may be seen from places no cell describes.
        if (!(fl >= 0.0f) || !(fh < float(data.dims[a])))
            return true;
        lo[a] = int(fl);
        hi[a] = std::min(int(fh), data.dims[a] - 1);
    }
    // One reachable cell among those the box touches is enough, so the answer leans towards
    // visible.
    const uint32_t* row = data.cellRows + size_t(v->cell) * data.cellRowWords;
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x)
                if (TestBit(row, x + data.dims[0] * (y + data.dims[1] * z)))
                    return true;
    return false;
}

// Reads the baked bit directly, with no planes involved. The data must not be null and object must
// be a valid index.
bool IsObjectVisibleFromPoint(const Data* data, int object, const float point[3])
{
    const int cell = data->CellOf(point);
    if (cell < 0)
        return true;
    return TestBit(data->objectRows + size_t(cell) * data->objectRowWords, object);
}

// ---- Bake ----

namespace
{
struct Vec
{
    float x, y, z;
};

// Sight lines are tested in the box's own space through inverse, where its sides line up with the
// axes. The world bounds serve only for the cheap rejection in SeesAny.
struct LocalBox
{
    float inverse[12]; // world-to-local, rows of a 3 x 4 affine matrix
    float min[3], max[3];
    float worldMin[3], worldMax[3];
};

// Divides the cofactors by the determinant. Returns false, leaving out unwritten, when the matrix
// is not finite or is nearly flat; a uniform scale of 0.00001, for example, gives a determinant of
// about 1e-15 and is refused.
bool Invert(const float m[16], float out[12])
{
    // Affine part of the column-major matrix: world = A * local + t.
    const float a[3][3] = {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}, {m[2], m[6], m[10]}};
    const float t[3] = {m[12], m[13], m[14]};
    const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                      a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f)
        return false;
    float inv[3][3];
    inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
    inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
    inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    for (int r = 0; r < 3; ++r)
    {
        out[r * 4 + 0] = inv[r][0];
        out[r * 4 + 1] = inv[r][1];
        out[r * 4 + 2] = inv[r][2];
        // Since local = inverse(A) * (world - t), the last column is the inverse applied to -t.
        out[r * 4 + 3] = -(inv[r][0] * t[0] + inv[r][1] * t[1] + inv[r][2] * t[2]);
    }
    return true;
}

Vec ToLocal(const LocalBox& box, const Vec& p)
{
    const float* m = box.inverse;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

// Blocked only when the segment goes into the box and out again between its ends: an end buried in an
// occluder never hides anything.
bool Blocks(const LocalBox& box, const Vec& from, const Vec& to)
{
    // An affine map keeps fractions along a segment, so 0 to 1 means the same stretch in local
    // space as in the world.
    const Vec a = ToLocal(box, from);
    const Vec b = ToLocal(box, to);
    const float p0[3] = {a.x, a.y, a.z};
    const float d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    // The part of the segment inside all the slabs handled so far; each axis can only narrow it.
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        // The segment runs parallel to this pair of faces, so dividing would fail. It must lie
        // strictly between them, so one sliding along a face is not blocked.
        if (std::fabs(d[i]) < 1e-12f)
        {
            if (!(p0[i] > box.min[i] && p0[i] < box.max[i]))
                return false;
            continue;
        }
        float t0 = (box.min[i] - p0[i]) / d[i];
        float t1 = (box.max[i] - p0[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave)
            return false;
    }
    // For a box from x = 4 to 6, a segment from 0 to 10 enters at 0.4 and leaves at 0.6, so it is
    // blocked. One from 0 to 5 ends inside: leave stays 1 and nothing is blocked.
    return enter > 1e-5f && leave < 1.0f - 1e-5f;
}

// Gives 27 points, at the minimum, middle and maximum of each axis. The vector is cleared first so
// callers can reuse its storage.
void Lattice(const float mn[3], const float mx[3], std::vector<Vec>& out)
{
    out.clear();
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                out.push_back({mn[0] + (mx[0] - mn[0]) * 0.5f * float(i), mn[1] + (mx[1] - mn[1]) * 0.5f * float(j),
                               mn[2] + (mx[2] - mn[2]) * 0.5f * float(k)});
}

// Corners and centre: the cheaper sampling of cell-to-cell sight.
void Corners(const float mn[3], const float mx[3], std::vector<Vec>& out)
{
    out.clear();
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                out.push_back({i ? mx[0] : mn[0], j ? mx[1] : mn[1], k ? mx[2] : mn[2]});
    out.push_back({(mn[0] + mx[0]) * 0.5f, (mn[1] + mx[1]) * 0.5f, (mn[2] + mx[2]) * 0.5f});
}

// Boxes that merely touch count as overlapping.
bool Overlaps(const float amn[3], const float amx[3], const float bmn[3], const float bmx[3])
{
    for (int a = 0; a < 3; ++a)
        if (amx[a] < bmn[a] || bmx[a] < amn[a])
            return false;
    return true;
}

// Whether any segment from a sample of one set to a sample of the other passes every occluder. Only the
// occluders whose bounds meet the box around both sets can block; the last one that blocked is tried first.
bool SeesAny(const std::vector<LocalBox>& occluders, const std::vector<Vec>& from, const std::vector<Vec>& to,
             const float mn[3], const float mx[3], std::vector<int>& near)
{
    // Scratch storage owned by the caller and rebuilt on each call, so the order learned for one
    // pair does not carry over to the next.
    near.clear();
    for (size_t k = 0; k < occluders.size(); ++k)
        if (Overlaps(mn, mx, occluders[k].worldMin, occluders[k].worldMax))
            near.push_back(int(k));
    if (near.empty())
        return true;
    // Stops at the first clear segment, so hidden pairs cost the most: 9 * 9 = 81 segments between
    // cells, 27 * 27 = 729 between a cell and an object.
    for (const Vec& f : from)
        for (const Vec& t : to)
        {
            bool blocked = false;
            for (size_t k = 0; k < near.size(); ++k)
                if (Blocks(occluders[size_t(near[k])], f, t))
                {
                    std::swap(near[0], near[k]);
                    blocked = true;
                    break;
                }
            if (!blocked)
                return true;
        }
    return false;
}

// The joint box is convex and holds both sample sets, so it holds every segment between them. That
// is why SeesAny may ignore occluders outside it.
void Around(const float amn[3], const float amx[3], const float bmn[3], const float bmx[3], float mn[3],
            float mx[3])
{
    for (int a = 0; a < 3; ++a)
    {
        mn[a] = std::min(amn[a], bmn[a]);
        mx[a] = std::max(amx[a], bmx[a]);
    }
}

// Shifting writes the low byte first on any host: 0x01020304 becomes 04 03 02 01.
void PutWord(std::vector<uint8_t>& out, uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(w >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    PutWord(out, w);
}
} // namespace

// On failure returns an empty vector and sets error; on success error is left as it was.
std::vector<uint8_t> Bake(const BakeInput& input, std::string& error)
{
    int dims[3];
    uint64_t cells = 1;
    for (int a = 0; a < 3; ++a)
    {
        const float span = input.gridMax[a] - input.gridMin[a];
        if (!std::isfinite(span) || !std::isfinite(input.gridMin[a]) || !(span > 0.0f) ||
            !(input.cellSize[a] > 0.0f) || !std::isfinite(input.cellSize[a]))
        {
            error = "the cell grid needs a maximum above its minimum and cell sizes above 0";
            return {};
        }
        // The small subtraction keeps rounding from adding a cell when the size divides the span
        // evenly. A span of 10 with cells of 3 gives 4 cells, so the last one reaches past gridMax
        // to 12.
        const double count = std::ceil(double(span) / double(input.cellSize[a]) - 1e-6);
        // Checked while still a double, because a huge count would not fit the int below.
        if (count > double(kMaxCells))
        {
            error = "the cell grid has more than " + std::to_string(int(kMaxCells)) + " cells";
            return {};
        }
        dims[a] = std::max(1, int(count));
        cells *= uint64_t(dims[a]);
    }
    if (cells > kMaxCells)
    {
        error = "the cell grid has " + std::to_string(cells) + " cells, more than " +
                std::to_string(int(kMaxCells));
        return {};
    }
    std::vector<LocalBox> occluders;
    for (const BakeOccluder& o : input.occluders)
    {
        LocalBox box;
        if (!Invert(o.localToWorld, box.inverse))
        {
            error = "an occluder's placement cannot be inverted (a scale of 0)";
            return {};
        }
        std::memcpy(box.min, o.min, sizeof(box.min));
        std::memcpy(box.max, o.max, sizeof(box.max));
        const float* m = o.localToWorld;
        for (int a = 0; a < 3; ++a)
        {
            // The placed box's bounds: the centre moved, the half sizes through the absolute matrix.
            const float c[3] = {(o.min[0] + o.max[0]) * 0.5f, (o.min[1] + o.max[1]) * 0.5f, (o.min[2] + o.max[2]) * 0.5f};
            const float e[3] = {(o.max[0] - o.min[0]) * 0.5f, (o.max[1] - o.min[1]) * 0.5f, (o.max[2] - o.min[2]) * 0.5f};
            const float centre = m[a] * c[0] + m[a + 4] * c[1] + m[a + 8] * c[2] + m[a + 12];
            const float extent = std::fabs(m[a]) * e[0] + std::fabs(m[a + 4]) * e[1] + std::fabs(m[a + 8]) * e[2];
            box.worldMin[a] = centre - extent;
            box.worldMax[a] = centre + extent;
        }
        occluders.push_back(box);
    }
    const int cellCount = int(cells);
    const int n = int(input.objects.size());
    // Undoes the numbering used by CellOf: with dims 4, 3, 2, cell 21 gives 21 % 4 = 1, 5 % 3 = 2
    // and 21 / 12 = 1.
    auto cellBounds = [&](int c, float mn[3], float mx[3])
    {
        const int idx[3] = {c % dims[0], (c / dims[0]) % dims[1], c / (dims[0] * dims[1])};
        for (int a = 0; a < 3; ++a)
        {
            mn[a] = input.gridMin[a] + input.cellSize[a] * float(idx[a]);
            mx[a] = mn[a] + input.cellSize[a];
        }
    };
    const size_t objectWords = RowWords(n), cellWords = RowWords(cellCount);
    std::vector<uint32_t> objectRows(size_t(cellCount) * objectWords, 0u);
    std::vector<uint32_t> cellRows(size_t(cellCount) * cellWords, 0u);
    std::vector<Vec> from, to;
    std::vector<int> near;
    float around[2][3];
    // Cells first, by corners and centre; then objects by a finer lattice, where a cell sees them at all.
    for (int c = 0; c < cellCount; ++c)
    {
        float cmn[3], cmx[3];
        cellBounds(c, cmn, cmx);
        Corners(cmn, cmx, from);
        // A cell sees itself without any test, since the loop below starts at the next cell.
        SetBit(&cellRows[size_t(c) * cellWords], c);
        // Sight is treated as mutual, so each pair is sampled once and marked in both rows. At
        // 4096 cells that is still 8,386,560 pairs.
        for (int other = c + 1; other < cellCount; ++other)
        {
            float omn[3], omx[3];
            cellBounds(other, omn, omx);
            Corners(omn, omx, to);
            Around(cmn, cmx, omn, omx, around[0], around[1]);
            if (SeesAny(occluders, from, to, around[0], around[1], near))
            {
                SetBit(&cellRows[size_t(c) * cellWords], other);
                SetBit(&cellRows[size_t(other) * cellWords], c);
            }
        }
    }
    // Uses the same bounds rule as IsBoundsVisible. False means the object reaches outside the
    // grid, where cell rows cannot rule it out, so it goes straight to sampling.
    auto cellRange = [&](const BakeObject& o, int lo[3], int hi[3])
    {
        for (int a = 0; a < 3; ++a)
        {
            const float fl = (o.min[a] - input.gridMin[a]) / input.cellSize[a];
            const float fh = (o.max[a] - input.gridMin[a]) / input.cellSize[a];
            if (!(fl >= 0.0f) || !(fh < float(dims[a])))
                return false;
            lo[a] = int(fl);
            hi[a] = std::min(int(fh), dims[a] - 1);
        }
        return true;
    };
    // Needs the cell rows finished by the loop above, because they decide which objects are
    // sampled at all.
    for (int c = 0; c < cellCount; ++c)
    {
        float cmn[3], cmx[3];
        cellBounds(c, cmn, cmx);
        Lattice(cmn, cmx, from);
        const uint32_t* seenCells = &cellRows[size_t(c) * cellWords];
        for (int i = 0; i < n; ++i)
        {
            const BakeObject& o = input.objects[size_t(i)];
            int lo[3], hi[3];
            if (cellRange(o, lo, hi))
            {
                bool anyCell = false;
                for (int z = lo[2]; z <= hi[2] && !anyCell; ++z)
                    for (int y = lo[1]; y <= hi[1] && !anyCell; ++y)
                        for (int x = lo[0]; x <= hi[0] && !anyCell; ++x)
                            anyCell = TestBit(seenCells, x + dims[0] * (y + dims[1] * z));
                // None of the object's cells can be seen from here, so its bit stays 0 and the
                // costly lattice test is skipped.
                if (!anyCell)
                    continue;
            }
            Lattice(o.min, o.max, to);
            Around(cmn, cmx, o.min, o.max, around[0], around[1]);
            // An object touching the cell is marked visible whatever the occluders do, as a camera
            // in the cell may be right beside it.
            if (Overlaps(cmn, cmx, o.min, o.max) || SeesAny(occluders, from, to, around[0], around[1], near))
                SetBit(&objectRows[size_t(c) * objectWords], i);
        }
    }
    std::vector<uint8_t> out;
    out.insert(out.end(), kMagic, kMagic + 4);
    PutWord(out, kVersion);
    PutWord(out, uint32_t(n));
    PutWord(out, 0); // no gates
    for (int a = 0; a < 3; ++a)
        PutFloat(out, input.gridMin[a]);
    for (int a = 0; a < 3; ++a)
        PutFloat(out, input.cellSize[a]);
    for (int a = 0; a < 3; ++a)
        PutWord(out, uint32_t(dims[a]));
    // From here the order must follow the pointer walk in LoadData: user indices, object rows,
    // cell rows. With a gate count of 0, no gate indices come between.
    for (const BakeObject& o : input.objects)
        PutWord(out, uint32_t(o.userIndex));
    for (uint32_t w : objectRows)
        PutWord(out, w);
    for (uint32_t w : cellRows)
        PutWord(out, w);
    return out;
}
} // namespace OcclusionKit
