/*
 * Search nodes, the pool that finds them by polygon reference, and the heap that orders open nodes
 * by total. The queue stores only pointers to nodes, so changing the total of a queued node
 * disturbs the heap order until Modify is called. Clearing the pool while the queue still holds
 * its nodes would leave stale entries, so the two have to be reset together.
 */
#pragma once

#include "External/Waymesh/Waypath/Include/WaypathNavMesh.h"

// Both bits must fit the two-bit flags field of dtNode; a third flag of 0x04 would be cut off when
// stored.
enum dtNodeFlags
{
    DT_NODE_OPEN = 0x01,
    DT_NODE_CLOSED = 0x02,
};

typedef unsigned short dtNodeIndex;
// 0xffff is reserved as "no node", which leaves 0 to 65534 as usable 16-bit indices.
static const dtNodeIndex DT_NULL_IDX = 0xffff;

struct dtNode
{
    float pos[3];
    float cost;         // from the start to this node
    float total;        // cost plus the heuristic
    uint32_t pidx : 30; // parent node index + 1 (0: none)
    uint32_t flags : 2;
    dtPolyRef id;
};

uint32_t dtHashRef(dtPolyRef a);

class dtNodePool
{
public:
    dtNodePool(int maxNodes, int hashSize);
    ~dtNodePool();
    dtNodePool(const dtNodePool&) = delete;
    dtNodePool& operator=(const dtNodePool&) = delete;

    // A constructor cannot return a failure, so check this after creating the pool, before any
    // node is requested.
    bool IsValid() const { return m_nodes && m_next && m_first; }
    void Clear();
    dtNode* GetNode(dtPolyRef id);
    dtNode* FindNode(dtPolyRef id);
    const dtNode* FindNode(dtPolyRef id) const { return const_cast<dtNodePool*>(this)->FindNode(id); }

    // Shifted by one so that 0 can mean no parent: the first node gives 1, and GetNodeAtIdx(1)
    // leads back to m_nodes[0].
    uint32_t GetNodeIdx(const dtNode* node) const { return node ? uint32_t(node - m_nodes) + 1 : 0; }
    dtNode* GetNodeAtIdx(uint32_t idx) { return idx ? &m_nodes[idx - 1] : nullptr; }
    const dtNode* GetNodeAtIdx(uint32_t idx) const { return idx ? &m_nodes[idx - 1] : nullptr; }

    int GetMaxNodes() const { return m_maxNodes; }
    int GetHashSize() const { return m_hashSize; }
    int GetNodeCount() const { return m_nodeCount; }

private:
    dtNode* m_nodes;
    dtNodeIndex* m_next;
    dtNodeIndex* m_first;
    int m_maxNodes;
    int m_hashSize;
    int m_nodeCount;
};

// The open list: a binary min-heap on the nodes' totals.
class dtNodeQueue
{
public:
    explicit dtNodeQueue(int n);
    ~dtNodeQueue();
    dtNodeQueue(const dtNodeQueue&) = delete;
    dtNodeQueue& operator=(const dtNodeQueue&) = delete;

    bool IsValid() const { return m_heap != nullptr; }
    void Clear() { m_size = 0; }
    dtNode* Top() { return m_heap[0]; }
    // Call only when Empty() is false, as the size is lowered without a check. The last element is
    // then sifted down from the root to fill the gap.
    dtNode* Pop()
    {
        dtNode* result = m_heap[0];
        m_size--;
        TrickleDown(0, m_heap[m_size]);
        return result;
    }
    // Does nothing when the heap is full (the node pool never hands out more nodes than its capacity).
    void Push(dtNode* node)
    {
        if (m_size >= m_capacity)
            return;
        m_size++;
        BubbleUp(m_size - 1, node);
    }
    // Finds the node by a linear scan and moves it only towards the root, so it suits a total that
    // has dropped, not one that has risen. A node not in the heap is ignored.
    void Modify(dtNode* node)
    {
        for (int i = 0; i < m_size; ++i)
        {
            if (m_heap[i] == node)
            {
                BubbleUp(i, node);
                return;
            }
        }
    }
    bool Empty() const { return m_size == 0; }
    int GetCapacity() const { return m_capacity; }

private:
    void BubbleUp(int i, dtNode* node);
    void TrickleDown(int i, dtNode* node);

    dtNode** m_heap;
    int m_capacity;
    int m_size;
};
