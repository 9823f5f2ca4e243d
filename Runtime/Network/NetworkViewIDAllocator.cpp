/*
 * Maps allocated IDs to players by dividing them into equal batches. GiveBatch records the holder
 * of each new index, AddBatch turns an index into a range, and FindOwner divides an ID back to its
 * batch: at size 50, batch 3 covers 150 to 199.
 */
#include "Runtime/Network/NetworkViewIDAllocator.h"

void NetworkViewIDAllocator::Clear(int batchSize, int minimumAvailable, int serverPlayer, int ownPlayer)
{
    // A size of 0 or less falls back to 50, which also keeps FindOwner from dividing by zero.
    m_BatchSize = batchSize > 0 ? batchSize : 50;
    m_MinAvailable = minimumAvailable;
    m_Outstanding = 0;
    m_ServerPlayer = serverPlayer;
    m_OwnPlayer = ownPlayer;
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_Available.clear();
}

uint32_t NetworkViewIDAllocator::GiveBatch(int playerID)
{
    m_BatchOwners.push_back(playerID);
    return uint32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::AddBatch(uint32_t batchIndex)
{
    m_OwnBatches.push_back(batchIndex);
    m_Available.push_back(
        Range{uint32_t(uint64_t(batchIndex) * uint32_t(m_BatchSize)), uint32_t(m_BatchSize)});
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& viewID) const
{
    if (viewID.IsSceneID())
        return m_ServerPlayer;
    const uint32_t batch = viewID.m_ID / uint32_t(m_BatchSize);
    // With no own batches the holder table decides, and -1 means no recorded holder. Otherwise a
    // batch not listed as own counts as the server's.
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    for (uint32_t own : m_OwnBatches)
        if (own == batch)
            return m_OwnPlayer;
    return m_ServerPlayer;
}
