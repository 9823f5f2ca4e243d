#pragma once

#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

// Hands out batches of allocated view IDs: a server records which player holds each batch, a client the
// batches it was given.
class NetworkViewIDAllocator
{
public:
    struct Range
    {
        uint32_t first;
        uint32_t count;
    };

    NetworkViewIDAllocator() { Clear(50, 100, 0, -1); }
    void Clear(int batchSize, int minimumAvailable, int serverPlayer, int ownPlayer);
    void Reset(int batchSize, int minimumAvailable, int serverPlayer, int ownPlayer)
    {
        Clear(batchSize, minimumAvailable, serverPlayer, ownPlayer);
    }
    // Server: the next batch index, now owned by the player.
    uint32_t GiveBatch(int playerID);
    void AddBatch(uint32_t batchIndex);
    int FindOwner(const NetworkViewID& viewID) const;

    int GetBatchSize() const { return m_BatchSize; }
    int GetMinimumAvailable() const { return m_MinAvailable; }
    int GetOutstandingRequests() const { return m_Outstanding; }
    void SetOutstandingRequests(int count) { m_Outstanding = count; }
    const std::vector<uint32_t>& GetOwnBatches() const { return m_OwnBatches; }
    const std::vector<Range>& GetAvailable() const { return m_Available; }
    const std::vector<int>& GetBatchOwners() const { return m_BatchOwners; }

private:
    int m_BatchSize;
    int m_MinAvailable;
    int m_Outstanding;
    int m_OwnPlayer;
    int m_ServerPlayer;
    std::vector<int> m_BatchOwners;
    std::vector<uint32_t> m_OwnBatches;
    std::vector<Range> m_Available;
};
