/*
 * Stores graph search nodes in one flat array, found by polygon reference through hash chains, and
 * orders node pointers in a binary heap with the lowest total on top. The pool makes a node on the
 * first request for a reference and returns the same one afterwards. The queue borrows those
 * pointers, so its entries go stale once the pool is cleared.
 */
#include "External/Waymesh/Waypath/Include/WaypathNode.h"
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include <cstring>

uint32_t dtHashRef(dtPolyRef a)
{
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a;
}

dtNodePool::dtNodePool(int maxNodes, int hashSize)
    : m_nodes(nullptr), m_next(nullptr), m_first(nullptr), m_maxNodes(maxNodes), m_hashSize(hashSize),
      m_nodeCount(0)
{
    m_nodes = static_cast<dtNode*>(dtAlloc(sizeof(dtNode) * size_t(m_maxNodes)));
    m_next = static_cast<dtNodeIndex*>(dtAlloc(sizeof(dtNodeIndex) * size_t(m_maxNodes)));
    m_first = static_cast<dtNodeIndex*>(dtAlloc(sizeof(dtNodeIndex) * size_t(m_hashSize)));
    if (m_next)
        memset(m_next, 0xff, sizeof(dtNodeIndex) * size_t(m_maxNodes));
    if (m_first)
        memset(m_first, 0xff, sizeof(dtNodeIndex) * size_t(m_hashSize));
}

dtNodePool::~dtNodePool()
{
    dtFree(m_nodes);
    dtFree(m_next);
    dtFree(m_first);
}

// Resetting the bucket heads is enough, because GetNode writes a node's m_next entry before
// linking it in. Pointers handed out earlier will be reused for other ids.
void dtNodePool::Clear()
{
    memset(m_first, 0xff, sizeof(dtNodeIndex) * size_t(m_hashSize));
    m_nodeCount = 0;
}

dtNode* dtNodePool::FindNode(dtPolyRef id)
{
    // The mask reaches every bucket only when the hash size is a power of two: with 64 buckets,
    // hash 130 gives 130 & 63 = 2.
    const uint32_t bucket = dtHashRef(id) & uint32_t(m_hashSize - 1);
    dtNodeIndex i = m_first[bucket];
    while (i != DT_NULL_IDX)
    {
        if (m_nodes[i].id == id)
            return &m_nodes[i];
        i = m_next[i];
    }
    return nullptr;
}

dtNode* dtNodePool::GetNode(dtPolyRef id)
{
    const uint32_t bucket = dtHashRef(id) & uint32_t(m_hashSize - 1);
    dtNodeIndex i = m_first[bucket];
    while (i != DT_NULL_IDX)
    {
        if (m_nodes[i].id == id)
            return &m_nodes[i];
        i = m_next[i];
    }
    if (m_nodeCount >= m_maxNodes)
        return nullptr;
    i = dtNodeIndex(m_nodeCount);
    m_nodeCount++;
    dtNode* node = &m_nodes[i];
    node->pidx = 0;
    node->cost = 0;
    node->total = 0;
    node->id = id;
    node->flags = 0;
    m_next[i] = m_first[bucket];
    m_first[bucket] = i;
    return node;
}

dtNodeQueue::dtNodeQueue(int n) : m_heap(nullptr), m_capacity(n), m_size(0)
{
    m_heap = static_cast<dtNode**>(dtAlloc(sizeof(dtNode*) * size_t(m_capacity + 1)));
}

dtNodeQueue::~dtNodeQueue()
{
    dtFree(m_heap);
}

// Larger parents drop into the hole and the node is written once: total 3 at index 4 passes total
// 5 at index 1 and stops below total 2 at the root.
void dtNodeQueue::BubbleUp(int i, dtNode* node)
{
    int parent = (i - 1) / 2;
    while ((i > 0) && (m_heap[parent]->total > node->total))
    {
        m_heap[i] = m_heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_heap[i] = node;
}

// The hole sinks to a leaf along the smaller children, then BubbleUp lifts the node to its place.
void dtNodeQueue::TrickleDown(int i, dtNode* node)
{
    int child = (i * 2) + 1;
    while (child < m_size)
    {
        if (((child + 1) < m_size) && (m_heap[child]->total > m_heap[child + 1]->total))
            child++;
        m_heap[i] = m_heap[child];
        i = child;
        child = (i * 2) + 1;
    }
    BubbleUp(i, node);
}
