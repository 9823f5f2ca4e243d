#pragma once

#include <cstdint>

// A spatial hash of items' boxes in the x-z plane for neighbour searches.
class dtProximityGrid
{
public:
    dtProximityGrid();
    ~dtProximityGrid();
    dtProximityGrid(const dtProximityGrid&) = delete;
    dtProximityGrid& operator=(const dtProximityGrid&) = delete;

    bool Init(int poolSize, float cellSize);
    void Clear();
    void AddItem(unsigned short id, float minx, float minz, float maxx, float maxz);
    int QueryItems(float x, float z, float range, unsigned short* ids, int maxIds) const;

    // Items in the cell (any order); for tests and debugging.
    int GetItemCountAt(int x, int y) const;
    const int* GetBounds() const { return m_bounds; }
    float GetCellSize() const { return m_cellSize; }

private:
    struct Item
    {
        unsigned short id;
        short x, y;
        unsigned short next;
    };

    int CollectCell(int x, int y, unsigned short* ids, int n, int maxIds) const;

    int m_maxItems;
    float m_cellSize;
    float m_invCellSize;
    Item* m_pool;
    int m_poolHead;
    int m_poolSize;
    unsigned short* m_buckets;
    int m_bucketsSize;
    int m_bounds[4];
};
