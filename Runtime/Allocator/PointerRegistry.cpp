/*
 * Maps an address to one bit by walking root, Node2, Node3 and Leaf. Insert creates the nodes
 * missing on the way; Remove and Contains stop at a gap, which means the address was not recorded.
 * Nodes come from LowLevelAllocator and not from operator new, whose allocator relies on this
 * registry.
 */
#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

// One leaf holds 512 words of 64 bits, one bit per 8 bytes, and so covers 256 KiB of addresses.
struct PointerRegistry::Leaf
{
    std::atomic<uint64_t> words[kLeafWords];
};

struct PointerRegistry::Node3
{
    std::atomic<Leaf*> child[kFanout];
};

struct PointerRegistry::Node2
{
    std::atomic<Node3*> child[kFanout];
};

namespace
{
// The shifts add up to the address width: 3 granule bits, 6 for the bit, 9 for the word and 3
// times 10 for the levels make 48.
constexpr int kGranuleShift = 3;
constexpr int kAddressBits = 48;

// Zeroed nodes from the low-level layer; atomics of zero bytes are valid empty values.
template <class T> T* NewNode(std::atomic<size_t>* bookKeeping)
{
    void* p = LowLevelAllocator::Calloc(1, sizeof(T));
    if (p && bookKeeping)
        bookKeeping->fetch_add(sizeof(T), std::memory_order_relaxed);
    return static_cast<T*>(p);
}

template <class T> T* GetOrCreate(std::atomic<T*>& slot, bool create, std::atomic<size_t>* bookKeeping)
{
    T* node = slot.load(std::memory_order_acquire);
    if (node || !create)
        return node;
    T* fresh = NewNode<T>(bookKeeping);
    if (!fresh)
        return nullptr;
    // Two threads may build the same node at once. The loser's exchange fails and loads the
    // winner's pointer into node, so it drops its own copy and uses the other.
    if (slot.compare_exchange_strong(node, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        return fresh;
    LowLevelAllocator::Free(fresh);
    if (bookKeeping)
        bookKeeping->fetch_sub(sizeof(T), std::memory_order_relaxed);
    return node;
}
} // namespace

PointerRegistry::PointerRegistry()
{
    m_Root =
        static_cast<std::atomic<Node2*>*>(LowLevelAllocator::Calloc(kFanout, sizeof(std::atomic<Node2*>)));
    if (m_Root)
        m_NodeBytes.fetch_add(kFanout * sizeof(std::atomic<Node2*>), std::memory_order_relaxed);
}

PointerRegistry::~PointerRegistry()
{
    if (!m_Root)
        return;
    for (size_t i = 0; i < kFanout; ++i)
    {
        Node2* n2 = m_Root[i].load();
        if (!n2)
            continue;
        for (size_t j = 0; j < kFanout; ++j)
        {
            Node3* n3 = n2->child[j].load();
            if (!n3)
                continue;
            // Free accepts null, so absent leaves need no check.
            for (size_t k = 0; k < kFanout; ++k)
                LowLevelAllocator::Free(n3->child[k].load());
            LowLevelAllocator::Free(n3);
        }
        LowLevelAllocator::Free(n2);
    }
    LowLevelAllocator::Free(m_Root);
}

// Address 0x100040 is granule 0x20008: bit 8 of word 0 in leaf index 4, giving i3 = 4 and i2 = i1
// = 0. The mask is set only once the address has passed the first check.
std::atomic<uint64_t>* PointerRegistry::FindWord(uintptr_t address, bool create, uint64_t& mask)
{
    if (!m_Root || (address & ((uintptr_t(1) << kGranuleShift) - 1)) != 0 || (address >> kAddressBits) != 0)
        return nullptr;
    uintptr_t granule = address >> kGranuleShift;
    mask = uint64_t(1) << (granule & 63);
    size_t word = (granule >> 6) & (kLeafWords - 1);
    uintptr_t leafIndex = granule >> (6 + kLeafWordBits);
    size_t i3 = leafIndex & (kFanout - 1);
    size_t i2 = (leafIndex >> kLevelBits) & (kFanout - 1);
    size_t i1 = (leafIndex >> (2 * kLevelBits)) & (kFanout - 1);

    Node2* n2 = GetOrCreate(m_Root[i1], create, &m_NodeBytes);
    if (!n2)
        return nullptr;
    Node3* n3 = GetOrCreate(n2->child[i2], create, &m_NodeBytes);
    if (!n3)
        return nullptr;
    Leaf* leaf = GetOrCreate(n3->child[i3], create, &m_NodeBytes);
    if (!leaf)
        return nullptr;
    return &leaf->words[word];
}

bool PointerRegistry::Insert(const void* p)
{
    uint64_t mask;
    std::atomic<uint64_t>* word = FindWord(reinterpret_cast<uintptr_t>(p), true, mask);
    if (!word)
        return false;
    word->fetch_or(mask, std::memory_order_acq_rel);
    return true;
}

// The atomic fetch_and returns the old word, so of two threads removing the same address just one
// sees the bit set and gets true.
bool PointerRegistry::Remove(const void* p)
{
    uint64_t mask;
    std::atomic<uint64_t>* word = FindWord(reinterpret_cast<uintptr_t>(p), false, mask);
    if (!word)
        return false;
    return (word->fetch_and(~mask, std::memory_order_acq_rel) & mask) != 0;
}

bool PointerRegistry::Contains(const void* p) const
{
    uint64_t mask;
    // The const_cast changes nothing in the tree, because create is false.
    std::atomic<uint64_t>* word =
        const_cast<PointerRegistry*>(this)->FindWord(reinterpret_cast<uintptr_t>(p), false, mask);
    return word && (word->load(std::memory_order_acquire) & mask) != 0;
}
