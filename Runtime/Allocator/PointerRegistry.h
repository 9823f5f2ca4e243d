#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The set of live allocation addresses of one allocator: one bit per 8-byte granule of the 48-bit user
// address space, in a four-level radix tree. Registering, unregistering and lookups are lock-free; nodes
// are created on first use and kept until the registry is destroyed, so lookups never race a free.
class PointerRegistry
{
public:
    PointerRegistry();
    ~PointerRegistry();
    PointerRegistry(const PointerRegistry&) = delete;
    PointerRegistry& operator=(const PointerRegistry&) = delete;

    // False when the address cannot be recorded (not 8-byte aligned, outside the range, no memory for a
    // node).
    bool Insert(const void* p);
    // Clears the address; true when it was recorded (so a second removal answers false).
    bool Remove(const void* p);
    bool Contains(const void* p) const;
    size_t GetNodeBytes() const { return m_NodeBytes.load(std::memory_order_relaxed); }

    static constexpr int kLevelBits = 10;
    static constexpr int kLeafWordBits = 9;
    static constexpr size_t kFanout = size_t(1) << kLevelBits;
    static constexpr size_t kLeafWords = size_t(1) << kLeafWordBits;

private:
    struct Leaf;
    struct Node3;
    struct Node2;

    std::atomic<uint64_t>* FindWord(uintptr_t address, bool create, uint64_t& mask);

    std::atomic<Node2*>* m_Root; // kFanout entries
    std::atomic<size_t> m_NodeBytes{0};
};
