#pragma once

#include <cstddef>
#include <list>
#include <set>

class RenderTexture;

// The pool of temporary render textures: a request gets a released texture of exactly the same
// description, or a new one; released textures unused for more than 15 frames are destroyed.
class RenderBufferManager
{
public:
    static void CreateInstance();
    static void DestroyInstance();

    // Null when no texture can be made (a non-positive size without a camera, a bad cube-map size).
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int format, bool cubemap,
                                 bool discardHint, int readWrite);
    void ReleaseTempBuffer(RenderTexture* rt);
    // Once a frame: destroys textures released more than 15 frames ago.
    void GarbageCollect();
    // Destroys every temporary texture, taken or free.
    void Cleanup();

    int GetCreatedCount() const { return m_CreatedCount; }
    int GetFrame() const { return m_Frame; }
    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetTakenCount() const { return m_Taken.size(); }
    bool IsTaken(int texture) const { return m_Taken.count(texture) != 0; }

private:
    struct Entry
    {
        int lastUsedFrame;
        int texture;
    };
    std::list<Entry> m_Free; // oldest release first
    std::set<int> m_Taken;
    int m_CreatedCount = 0;
    int m_Frame = 0;
};

RenderBufferManager& GetRenderBufferManager();
RenderBufferManager* GetRenderBufferManagerPtr();
