/*
 * Holds the process's single GUI manager and replays queued joins and leaves into its pooled set
 * of IDs.
 */
#include "Runtime/Camera/RenderLayers/GUIManager.h"

namespace
{
GUIManager* s_Manager = nullptr;
// A set node of 64-bit pointers holds three pointers, the colour and the key.
const int kNodeSize = 48;
const int kBlockSize = 32 * 1024;
} // namespace

// The pool is declared before the set, so it is built first and outlives the nodes.
GUIManager::GUIManager()
    : m_Pool(false, "mempoolalloc", kNodeSize, kBlockSize, kMemDefault),
      m_Elements(std::less<int>(), GUIPoolAllocator<int>(&m_Pool))
{
}

void GUIManager::ApplyPending()
{
    // Order decides the result: add then remove of 7 leaves it out, remove then add leaves it in.
    for (const std::pair<bool, int>& change : m_Pending)
    {
        if (change.first)
            m_Elements.insert(change.second);
        else
            m_Elements.erase(change.second);
    }
    m_Pending.clear();
}

GUIManager* GUIManager::Get()
{
    return s_Manager;
}

void GUIManager::Create()
{
    if (!s_Manager)
        s_Manager = new GUIManager();
}

void GUIManager::Destroy()
{
    delete s_Manager;
    s_Manager = nullptr;
}
