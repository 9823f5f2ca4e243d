/*
 * Hands out temporary render textures and takes them back for reuse. GetTempBuffer settles format,
 * sRGB and size first, then searches the free list for an exact match and creates a texture only
 * when none fits. An instance ID moves between the taken set and the free list as its texture is
 * handed out and released, and GarbageCollect ages only the free list. The single instance is
 * created on first use by GetRenderBufferManager.
 */
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kSource = "Runtime/Graphics/RenderBufferManager";
RenderBufferManager* s_Instance = nullptr;

// The pool stores instance IDs instead of pointers. Callers take null to mean that the texture is
// gone, and skip it.
RenderTexture* Resolve(int instanceID)
{
    return dynamic_cast<RenderTexture*>(PPtrBase::Dereference(instanceID));
}
} // namespace

void RenderBufferManager::CreateInstance()
{
    if (!s_Instance)
        s_Instance = new RenderBufferManager();
}

void RenderBufferManager::DestroyInstance()
{
    // The class declares no destructor that destroys textures, so Cleanup has to run before this
    // if they are to go too.
    delete s_Instance;
    s_Instance = nullptr;
}

RenderBufferManager& GetRenderBufferManager()
{
    RenderBufferManager::CreateInstance();
    return *s_Instance;
}

RenderBufferManager* GetRenderBufferManagerPtr()
{
    return s_Instance;
}

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, int depthFormat, int format,
                                                  bool cubemap, bool discardHint, int readWrite)
{
    const int noSRGB = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
    // Default formats become concrete ones before the search, because pooled textures are compared
    // by the format they really hold.
    if (format == kRTFormatDefault)
        format = IsGfxDevice() ? GetGfxDevice().GetDefaultRenderTextureFormat() : kRTFormatARGB32;
    else if (format == kRTFormatDefaultHDR)
        format = noSRGB;
    // The sRGB asked for, as a texture keeps it (never for the format without sRGB; in gamma space mode 2
    // asks for one no texture holds, and matching the request would never find a texture again).
    const bool srgb = RenderTexture::KeepsSRGB(
        readWrite == 0 ? GetActiveColorSpace() == kLinearColorSpace : readWrite == 2, format);

    if (width <= 0 || height <= 0)
    {
        if (cubemap)
            return nullptr;
        RenderManager* manager = GetRenderManagerPtr();
        Camera* camera = manager ? manager->GetCurrentCamera() : nullptr;
        if (!camera)
            return nullptr;
        const Rectf rect = camera->GetPixelRect();
        // Only a side given as -1 follows the camera, rounded to the nearest pixel: a rect width
        // of 639.6 gives 640.
        if (width == -1)
            width = int(rect.width + 0.5f);
        if (height == -1)
            height = int(rect.height + 0.5f);
    }
    else if (cubemap && (!IsPowerOfTwo(uint32_t(width)) || width != height))
        return nullptr;

    for (auto it = m_Free.begin(); it != m_Free.end(); ++it)
    {
        RenderTexture* rt = Resolve(it->texture);
        if (!rt || rt->GetDepthFormat() != depthFormat || rt->GetColorFormat() != format ||
            rt->IsCubemap() != cubemap || rt->GetSRGB() != srgb || rt->GetWidth() != width ||
            rt->GetHeight() != height)
            continue;
        // The ID is read through the iterator, so this must come before the erase that invalidates
        // it.
        m_Taken.insert(it->texture);
        m_Free.erase(it);
        // Clears what the previous user set, and returns to the clamp wrapping a new texture
        // starts with.
        rt->GetSettings().ResetToDefaults();
        rt->GetSettings().m_WrapMode = kTexWrapClamp;
        rt->SetDiscardHint(discardHint);
        if (discardHint)
            rt->DiscardContents();
        return rt;
    }

    ++m_CreatedCount;
    RenderTexture* rt = Object::Produce<RenderTexture>();
    rt->Reset();
    rt->SetHideFlags(kDontSave);
    rt->SetName(FormatString("TempBuffer %d", m_CreatedCount).c_str());
    rt->SetWidth(width);
    rt->SetHeight(height);
    // The format goes before SetSRGB, which checks the texture's current format.
    rt->SetColorFormat(format);
    rt->SetDepthFormat(depthFormat);
    rt->SetCubemap(cubemap);
    rt->SetSRGB(srgb);
    rt->SetDiscardHint(discardHint);
    // Device surfaces can wait: RenderTexture::SetActive creates them on first use.
    rt->FinishLoading(kInstantiateOrCreateFromCode);
    m_Taken.insert(rt->GetInstanceID());
    return rt;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* rt)
{
    if (!rt)
        return;
    // A second release of the same texture ends up here as an error, since the first one took its
    // ID out of the set.
    auto it = m_Taken.find(rt->GetInstanceID());
    if (it == m_Taken.end())
    {
        LogMessage("Attempting to release RenderTexture that were not gotten as a temp buffer", 0, kSource,
                   __LINE__, kLogModeError, rt->GetInstanceID());
        return;
    }
    m_Taken.erase(it);
    m_Free.push_back(Entry{m_Frame, rt->GetInstanceID()});
}

void RenderBufferManager::GarbageCollect()
{
    ++m_Frame;
    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        // Released in frame 10, a texture survives frame 25 (difference 15) and goes in frame 26.
        // A stamp ahead of the counter also counts as expired.
        if (m_Frame - it->lastUsedFrame > 15 || it->lastUsedFrame > m_Frame)
        {
            if (RenderTexture* rt = Resolve(it->texture))
                DestroySingleObject(rt);
            // The entry goes even if its texture no longer exists, so dead IDs do not pile up.
            it = m_Free.erase(it);
        }
        else
            ++it;
    }
}

void RenderBufferManager::Cleanup()
{
    for (const Entry& e : m_Free)
        if (RenderTexture* rt = Resolve(e.texture))
            DestroySingleObject(rt);
    // Pointers still held by users of taken textures are invalid after this.
    for (int id : m_Taken)
        if (RenderTexture* rt = Resolve(id))
            DestroySingleObject(rt);
    m_Free.clear();
    m_Taken.clear();
}
