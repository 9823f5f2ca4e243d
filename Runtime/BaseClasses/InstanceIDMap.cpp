#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/Allocator/MemoryManager.h"

namespace
{
size_t RoundUpToPowerOfTwo(size_t n)
{
    size_t p = InstanceIDMap::kMinBuckets;
    while (p < n)
        p <<= 1;
    return p;
}

InstanceIDMap::Bucket* AllocateBuckets(size_t count)
{
    InstanceIDMap::Bucket* buckets = static_cast<InstanceIDMap::Bucket*>(
        VANTLE_MALLOC_ALIGNED(kMemSTL, count * sizeof(InstanceIDMap::Bucket), 16));
    for (size_t i = 0; i < count; ++i)
    {
        buckets[i].key = InstanceIDMap::kEmptyKey;
        buckets[i].value = nullptr;
    }
    return buckets;
}
} // namespace

InstanceIDMap::InstanceIDMap(size_t bucketCount)
{
    m_BucketCount = RoundUpToPowerOfTwo(bucketCount);
    m_Buckets = AllocateBuckets(m_BucketCount);
}

InstanceIDMap::~InstanceIDMap()
{
    VANTLE_FREE(kMemSTL, m_Buckets);
}

size_t InstanceIDMap::Probe(int32_t key, bool& found) const
{
    const size_t mask = m_BucketCount - 1;
    size_t index = Hash(static_cast<uint32_t>(key)) & mask;
    size_t firstFree = SIZE_MAX;
    for (size_t step = 1;; ++step)
    {
        const int32_t k = m_Buckets[index].key;
        if (k == kEmptyKey)
        {
            found = false;
            return firstFree != SIZE_MAX ? firstFree : index;
        }
        if (k == kDeletedKey)
        {
            if (firstFree == SIZE_MAX)
                firstFree = index;
        }
        else if (k == key)
        {
            found = true;
            return index;
        }
        // The load limit keeps empty buckets on every probe path; the step bound is a safety net.
        if (step > m_BucketCount)
        {
            found = false;
            return firstFree;
        }
        index = (index + step) & mask;
    }
}

Object* InstanceIDMap::Find(int32_t key) const
{
    if (key == kEmptyKey || key == kDeletedKey)
        return nullptr;
    bool found;
    size_t index = Probe(key, found);
    return found ? m_Buckets[index].value : nullptr;
}

bool InstanceIDMap::Insert(int32_t key, Object* value)
{
    if (key == kEmptyKey || key == kDeletedKey)
        return false;
    bool found;
    size_t index = Probe(key, found);
    if (found)
    {
        m_Buckets[index].value = value;
        return true;
    }
    // Keep live entries plus erased markers at most half of the buckets. The rehash drops the markers; it
    // also doubles the table when the live entries fill more than a quarter of it and would still fill a
    // fifth of the doubled one, so creating and destroying objects at a steady count rehashes only after a
    // tenth of the buckets or more of insertions, not on nearly every one.
    if ((m_Size + m_Deleted + 1) * 2 > m_BucketCount)
    {
        size_t target = m_BucketCount;
        if ((m_Size + 1) * 4 > target && (m_Size + 1) * 5 >= target * 2)
            target <<= 1;
        while ((m_Size + 1) * 2 > target)
            target <<= 1;
        Rehash(target);
        index = Probe(key, found);
    }
    if (m_Buckets[index].key == kDeletedKey)
        --m_Deleted;
    m_Buckets[index].key = key;
    m_Buckets[index].value = value;
    ++m_Size;
    return true;
}

void InstanceIDMap::EraseAt(size_t index)
{
    m_Buckets[index].key = kDeletedKey;
    m_Buckets[index].value = nullptr;
    --m_Size;
    ++m_Deleted;
    ShrinkIfSparse();
}

bool InstanceIDMap::Erase(int32_t key)
{
    if (key == kEmptyKey || key == kDeletedKey)
        return false;
    bool found;
    size_t index = Probe(key, found);
    if (!found)
        return false;
    EraseAt(index);
    return true;
}

bool InstanceIDMap::EraseIfValue(int32_t key, const Object* value)
{
    if (key == kEmptyKey || key == kDeletedKey)
        return false;
    bool found;
    size_t index = Probe(key, found);
    if (!found || m_Buckets[index].value != value)
        return false;
    EraseAt(index);
    return true;
}

void InstanceIDMap::ShrinkIfSparse()
{
    if (m_BucketCount <= kMinBuckets || m_Size * 5 >= m_BucketCount)
        return;
    size_t target = m_BucketCount;
    while (target > kMinBuckets && m_Size * 5 < target)
        target >>= 1;
    Rehash(target);
}

void InstanceIDMap::Rehash(size_t newBucketCount)
{
    Bucket* old = m_Buckets;
    size_t oldCount = m_BucketCount;
    m_BucketCount = newBucketCount;
    m_Buckets = AllocateBuckets(newBucketCount);
    m_Size = 0;
    m_Deleted = 0;
    const size_t mask = m_BucketCount - 1;
    for (size_t i = 0; i < oldCount; ++i)
    {
        int32_t key = old[i].key;
        if (key == kEmptyKey || key == kDeletedKey)
            continue;
        size_t index = Hash(static_cast<uint32_t>(key)) & mask;
        for (size_t step = 1; m_Buckets[index].key != kEmptyKey; ++step)
            index = (index + step) & mask;
        m_Buckets[index] = old[i];
        ++m_Size;
    }
    VANTLE_FREE(kMemSTL, old);
}
