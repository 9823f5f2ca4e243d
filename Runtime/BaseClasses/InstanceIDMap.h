#pragma once

#include <cstddef>
#include <cstdint>

class Object;

// Open-addressing map from instance ID to live object. Power-of-two bucket count, Robert Jenkins'
// 32-bit integer hash, triangular probing; key -1 marks an empty bucket and -2 an erased one.
// Entries stay at most half of the buckets; after erasures the table shrinks (never below 32 buckets)
// when fewer than a fifth of the buckets are in use. Erased markers are dropped when they would take the
// table past half. Storage is under the STL label.
class InstanceIDMap
{
public:
    static constexpr int kEmptyKey = -1;
    static constexpr int kDeletedKey = -2;
    static constexpr size_t kMinBuckets = 32;

    struct Bucket
    {
        int32_t key;
        Object* value;
    };

    explicit InstanceIDMap(size_t bucketCount = 131072);
    ~InstanceIDMap();
    InstanceIDMap(const InstanceIDMap&) = delete;
    InstanceIDMap& operator=(const InstanceIDMap&) = delete;

    Object* Find(int32_t key) const;
    // Inserts or replaces. Keys -1 and -2 are refused (false).
    bool Insert(int32_t key, Object* value);
    // Erases the key when present; true when something was erased.
    bool Erase(int32_t key);
    // Erases the key only while it maps to the given object.
    bool EraseIfValue(int32_t key, const Object* value);

    size_t Size() const { return m_Size; }
    size_t BucketCount() const { return m_BucketCount; }

    // Visits every live entry in bucket order. The map must not change during the walk.
    template <class F> void ForEach(F&& f) const
    {
        for (size_t i = 0; i < m_BucketCount; ++i)
        {
            const Bucket& b = m_Buckets[i];
            if (b.key != kEmptyKey && b.key != kDeletedKey)
                f(b.key, b.value);
        }
    }

    static uint32_t Hash(uint32_t a)
    {
        a = (a + 0x7ed55d16) + (a << 12);
        a = (a ^ 0xc761c23c) ^ (a >> 19);
        a = (a + 0x165667b1) + (a << 5);
        a = (a + 0xd3a2646c) ^ (a << 9);
        a = (a + 0xfd7046c5) + (a << 3);
        a = (a ^ 0xb55a4f09) ^ (a >> 16);
        return a;
    }

private:
    // Bucket index of the key, or the first free bucket on its probe path when absent (found = false).
    size_t Probe(int32_t key, bool& found) const;
    void Rehash(size_t newBucketCount);
    void EraseAt(size_t index);
    void ShrinkIfSparse();

    Bucket* m_Buckets = nullptr;
    size_t m_BucketCount = 0;
    size_t m_Size = 0;    // live entries
    size_t m_Deleted = 0; // erased markers
};
