#pragma once

#include "Runtime/Misc/AsyncOperation.h"
#include <atomic>

// The operation that creates an asset bundle. It keeps the bundle as an instance ID (0 until the
// bundle exists) and is done once the bundle has been handed to it.
class AssetBundleCreateRequest : public AsyncOperation
{
public:
    // Any thread; the bundle is resolved on the main thread.
    void SetAssetBundle(int instanceID)
    {
        m_AssetBundleInstanceID.store(instanceID, std::memory_order_relaxed);
        m_Done.store(true, std::memory_order_release);
    }
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID.load(std::memory_order_acquire); }

    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return IsDone() ? 1.0f : 0.0f; }

private:
    std::atomic<int> m_AssetBundleInstanceID{0};
    std::atomic<bool> m_Done{false};
};
