/*
 * Finds the ids near a point by hashing square ground cells into buckets. Each bucket heads a
 * chain of pool items linked by index, and AddItem puts one item into every cell a box touches
 * until the pool runs out. Init must succeed before items are added, and Clear empties the grid
 * for a new round without freeing memory. QueryItems reads the point's own cell and up to three
 * neighbours, and returns each id from the neighbours once.
 */
#include "External/Waymesh/WaypathCrowd/Include/WaypathProximityGrid.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "External/Waymesh/Waypath/Include/WaypathCommon.h"
#include "Runtime/Allocator/MemoryManager.h"
#include <cmath>

namespace
{
// Ends a chain, so it can never be an item index; Init therefore caps the pool at 0xfffe items,
// whose last index is 0xfffd.
const unsigned short kGridNullIdx = 0xffff;
// Queries of up to this many results gather their neighbour cells on the stack.
const int kGridStackIds = 992;

int GridHashPos(int x, int y, int n)
{
    // The mask works as a modulo only when n is a power of two. Cell (1, 0) with 8 buckets gives
    // 73856093 & 7, bucket 5. The unsigned casts keep negative cells and overflow well defined.
    return int((uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) & uint32_t(n - 1));
}
} // namespace

dtProximityGrid::dtProximityGrid()
    : m_maxItems(0), m_cellSize(0), m_invCellSize(0), m_pool(nullptr), m_poolHead(0), m_poolSize(0),
      m_buckets(nullptr), m_bucketsSize(0), m_bounds{0, 0, 0, 0}
{
}

dtProximityGrid::~dtProximityGrid()
{
    if (m_buckets)
        dtFree(m_buckets);
    if (m_pool)
        dtFree(m_pool);
}

bool dtProximityGrid::Init(int poolSize, float cellSize)
{
    // Written as a negated comparison so that a NaN cell size is refused too.
    if (poolSize <= 0 || poolSize > 0xfffe || !(cellSize > 0))
        return false;
    m_cellSize = cellSize;
    m_invCellSize = 1.0f / cellSize;
    // Rounded up for the hash mask: a pool of 100 gets 128 buckets.
    m_bucketsSize = int(dtNextPow2(uint32_t(poolSize)));
    m_buckets = static_cast<unsigned short*>(dtAlloc(sizeof(unsigned short) * size_t(m_bucketsSize)));
    if (!m_buckets)
        return false;
    m_poolSize = poolSize;
    m_poolHead = 0;
    m_pool = static_cast<Item*>(dtAlloc(sizeof(Item) * size_t(m_poolSize)));
    if (!m_pool)
        return false;
    m_maxItems = poolSize;
    Clear();
    return true;
}

void dtProximityGrid::Clear()
{
    for (int i = 0; i < m_bucketsSize; ++i)
        m_buckets[i] = kGridNullIdx;
    m_poolHead = 0;
    // The bounds start inside out, so the first item added sets all four.
    m_bounds[0] = 0xffff;
    m_bounds[1] = 0xffff;
    m_bounds[2] = -0xffff;
    m_bounds[3] = -0xffff;
}

void dtProximityGrid::AddItem(unsigned short id, float minx, float minz, float maxx, float maxz)
{
    // Floor, not truncation, keeps cells left of zero apart: with cell size 2, -1 falls in cell -1
    // and 1 in cell 0. A box from x 1 to 5 covers cells 0 to 2 and takes three items for each row.
    const int iminx = dtFloorToInt(double(minx * m_invCellSize));
    const int iminy = dtFloorToInt(double(minz * m_invCellSize));
    const int imaxx = dtFloorToInt(double(maxx * m_invCellSize));
    const int imaxy = dtFloorToInt(double(maxz * m_invCellSize));
    if (iminx < m_bounds[0])
        m_bounds[0] = iminx;
    if (iminy < m_bounds[1])
        m_bounds[1] = iminy;
    if (imaxx > m_bounds[2])
        m_bounds[2] = imaxx;
    if (imaxy > m_bounds[3])
        m_bounds[3] = imaxy;
    for (int y = iminy; y <= imaxy; ++y)
    {
        for (int x = iminx; x <= imaxx; ++x)
        {
            // A full pool ends the call quietly; the id is then missing from the remaining cells,
            // though the bounds already include them.
            if (m_poolHead >= m_poolSize)
                return;
            const int h = GridHashPos(x, y, m_bucketsSize);
            const unsigned short idx = (unsigned short)m_poolHead++;
            Item& item = m_pool[idx];
            item.x = short(x);
            item.y = short(y);
            item.id = id;
            item.next = m_buckets[h];
            m_buckets[h] = idx;
        }
    }
}

int dtProximityGrid::CollectCell(int x, int y, unsigned short* ids, int n, int maxIds) const
{
    const int h = GridHashPos(x, y, m_bucketsSize);
    for (unsigned short idx = m_buckets[h]; idx != kGridNullIdx && n < maxIds;)
    {
        const Item& item = m_pool[idx];
        // Different cells can share a bucket, so the coordinates are compared, narrowed to short
        // in the same way as when they were stored.
        if (int(item.x) == short(x) && int(item.y) == short(y))
            ids[n++] = item.id;
        idx = item.next;
    }
    return n;
}

int dtProximityGrid::QueryItems(float x, float z, float range, unsigned short* ids, int maxIds) const
{
    if (maxIds <= 0 || !m_buckets)
        return 0;
    const int cx = dtFloorToInt(double(x * m_invCellSize));
    const int cy = dtFloorToInt(double(z * m_invCellSize));
    int n = CollectCell(cx, cy, ids, 0, maxIds);
    if (n >= maxIds)
        return n;

    // The neighbour column and row the range reaches into, from the point's place in its cell.
    const float fx = x - float(cx) * m_cellSize;
    const float fz = z - float(cy) * m_cellSize;
    const float half = m_cellSize * 0.5f;
    // True when the range reaches a side edge of the cell. With cell size 4, x 9 and range 1.5, cx
    // is 2 and fx is 1, so the left edge is reached and column 1 is searched. Only the nearer side
    // is taken, which suffices for ranges up to half a cell.
    const bool column = !(range < fx && fx < m_cellSize - range);
    const bool row = !(range < fz && fz < m_cellSize - range);
    const int dx = fx < half ? -1 : 1;
    const int dz = fz < half ? -1 : 1;
    int cells[3][2];
    int ncells = 0;
    if (column && row)
    {
        // The neighbour across the closer edge goes first and the diagonal last, so a small maxIds
        // favours the nearer cells.
        if (std::fabs(fx - half) >= std::fabs(fz - half))
        {
            cells[ncells][0] = cx + dx, cells[ncells++][1] = cy;
            cells[ncells][0] = cx, cells[ncells++][1] = cy + dz;
        }
        else
        {
            cells[ncells][0] = cx, cells[ncells++][1] = cy + dz;
            cells[ncells][0] = cx + dx, cells[ncells++][1] = cy;
        }
        cells[ncells][0] = cx + dx, cells[ncells++][1] = cy + dz;
    }
    else if (column)
        cells[ncells][0] = cx + dx, cells[ncells++][1] = cy;
    else if (row)
        cells[ncells][0] = cx, cells[ncells++][1] = cy + dz;
    if (ncells == 0)
        return n;

    unsigned short stackIds[kGridStackIds];
    unsigned short* temp = stackIds;
    if (maxIds > kGridStackIds)
    {
        temp = static_cast<unsigned short*>(
            AllocateLabelledAligned(sizeof(unsigned short) * size_t(maxIds), 16, kMemDefaultTemp,
                                    kAllocateOptionReturnNullIfOutOfMemory,
                                    "External/Waymesh/WaypathCrowd/Source/WaypathProximityGrid", 238));
        // Without the buffer the caller still gets the ids from the point's own cell.
        if (!temp)
            return n;
    }
    int ntemp = 0;
    for (int c = 0; c < ncells; ++c)
        ntemp = CollectCell(cells[c][0], cells[c][1], temp, ntemp, maxIds);
    // A box over several cells shows up in each of them. With ids 7 and temp 7 9 9, only one 9 is
    // added.
    for (int i = 0; i < ntemp && n < maxIds; ++i)
    {
        bool present = false;
        for (int j = 0; j < n && !present; ++j)
            present = ids[j] == temp[i];
        if (!present)
            ids[n++] = temp[i];
    }
    if (temp != stackIds)
        FreeLabelled(temp, kMemDefaultTemp);
    return n;
}

int dtProximityGrid::GetItemCountAt(int x, int y) const
{
    if (!m_buckets)
        return 0;
    int n = 0;
    const int h = GridHashPos(x, y, m_bucketsSize);
    // Counts one cell's items, passing over others in the same bucket. The coordinates are not
    // narrowed here, so a cell outside the range of short gives 0.
    for (unsigned short idx = m_buckets[h]; idx != kGridNullIdx; idx = m_pool[idx].next)
        if (int(m_pool[idx].x) == x && int(m_pool[idx].y) == y)
            n++;
    return n;
}
