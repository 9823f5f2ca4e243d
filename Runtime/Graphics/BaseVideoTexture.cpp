/*
 * Holds a moving image's frames in a CPU buffer and copies them to a device texture.
 * InitVideoMemory sizes both; a source then fills the buffer between BeginFrameWrite and
 * EndFrameWrite, and UploadFrame sends it to the device. m_FrameLock makes a write, an upload and
 * a free exclude one another. Each instance is in one shared list from constructor to destructor,
 * and the static calls walk that list.
 */
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/YUVConversion.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
std::vector<BaseVideoTexture*>& GetVideoTextures()
{
    static std::vector<BaseVideoTexture*> textures;
    return textures;
}
} // namespace

BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    GetVideoTextures().push_back(this);
    BuildYUVConversionTables();
}

BaseVideoTexture::~BaseVideoTexture()
{
    FreeVideoMemory();
    std::vector<BaseVideoTexture*>& list = GetVideoTextures();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end())
        list.erase(it);
    if (m_Uploaded && IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TexID);
}

// The buffer is addressed with four bytes a pixel throughout, so an override must return a format
// of that size.
int BaseVideoTexture::GetVideoFormat() const
{
    return kFmtARGB32;
}

bool BaseVideoTexture::ExtractImage(ImageView& dst, int) const
{
    if (!m_FrameBuffer)
        return false;
    ImageView source(m_VideoWidth, m_VideoHeight, m_BufferWidth * 4, GetVideoFormat(), m_FrameBuffer);
    ImageView::BlitImage(dst, source, 0);
    return true;
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const int deviceWidth = int(NextPowerOfTwo(uint32_t(width)));
    const int deviceHeight = int(NextPowerOfTwo(uint32_t(height)));
    // A spare column and row are added where the device size leaves room: a 480 x 264 video gets a
    // 512 x 512 device texture, a 481 x 265 buffer and a UV scale of 0.9375 by 0.515625.
    const int bufferWidth = std::min(width + 1, deviceWidth);
    const int bufferHeight = std::min(height + 1, deviceHeight);
    uint32_t bytes = 0;
    // Checked before the old buffer is freed, so a refused size leaves the previous memory in use.
    // One extra row is counted: 481 x 266 x 4 is 511784 bytes. Totals from 1 GiB up are refused
    // too.
    if (__builtin_mul_overflow(uint32_t(bufferWidth), uint32_t(bufferHeight + 1), &bytes) ||
        __builtin_mul_overflow(bytes, 4u, &bytes) || bytes >= (1u << 30))
    {
        LogMessage("integer overflow in multiplication", 0, "Runtime/Graphics/BaseVideoTexture", __LINE__,
                   kLogModeError, GetInstanceID());
        return;
    }
    // From here until the new pointer is set, BeginFrameWrite returns null, so the source cannot
    // write while the sizes change.
    FreeVideoMemory();
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_DeviceWidth = deviceWidth;
    m_DeviceHeight = deviceHeight;
    m_BufferWidth = bufferWidth;
    m_BufferHeight = bufferHeight;
    uint8_t* allocation = static_cast<uint8_t*>(VANTLE_MALLOC_ALIGNED(kMemTexture, bytes, 16));
    // The frame starts one row into the allocation, so m_Allocation is the pointer to free, not
    // m_FrameBuffer.
    uint32_t* frame = reinterpret_cast<uint32_t*>(allocation + size_t(bufferWidth) * 4);
    std::fill(frame, frame + size_t(bufferWidth) * bufferHeight, 255u);
    {
        Mutex::AutoLock lock(m_FrameLock);
        m_Allocation = allocation;
        m_FrameBuffer = frame;
    }

    const int colorSpace = GetActiveTextureColorSpace();
    (void)colorSpace;
    if (IsGfxDevice())
    {
        std::vector<uint32_t> blank(size_t(deviceWidth) * deviceHeight, 255u);
        GfxDevice& device = GetGfxDevice();
        device.UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(blank.data()),
                               int(blank.size() * 4), deviceWidth, deviceHeight, GetVideoFormat(), 1, 1u, 0);
        m_Uploaded = true;
        device.SetTextureParams(m_TexID, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false);
    }
    SetUVScale(float(width) / float(deviceWidth), float(height) / float(deviceHeight));
    NotifyUVScaleChanged();
}

void BaseVideoTexture::FreeVideoMemory()
{
    // A frame being written finishes first; no write starts after this.
    Mutex::AutoLock lock(m_FrameLock);
    if (m_Allocation)
        VANTLE_FREE(kMemTexture, m_Allocation);
    m_Allocation = nullptr;
    m_FrameBuffer = nullptr;
    m_NewFrame.store(false);
}

uint32_t* BaseVideoTexture::BeginFrameWrite()
{
    // On success the lock stays held after the return: a caller that got a pointer must call
    // EndFrameWrite, one that got null must not.
    m_FrameLock.Lock();
    if (!m_FrameBuffer)
    {
        m_FrameLock.Unlock();
        return nullptr;
    }
    return m_FrameBuffer;
}

void BaseVideoTexture::EndFrameWrite()
{
    // Flagged before unlocking; otherwise FreeVideoMemory could run in between and leave a new
    // frame flagged with no buffer.
    m_NewFrame.store(true);
    m_FrameLock.Unlock();
}

void BaseVideoTexture::UploadFrame()
{
    Mutex::AutoLock lock(m_FrameLock);
    if (!m_FrameBuffer)
        return;
    uint32_t* frame = m_FrameBuffer;
    // Bilinear filtering at the edge of the used part blends in the neighbouring texel, so the
    // spare row repeats the last video row.
    if (m_VideoHeight < m_BufferHeight && m_BufferHeight > 1)
        std::memcpy(frame + size_t(m_VideoHeight) * m_BufferWidth,
                    frame + size_t(m_VideoHeight - 1) * m_BufferWidth, size_t(m_BufferWidth) * 4);
    // Runs after the row copy and over the spare row too, which fills the corner texel.
    if (m_VideoWidth < m_BufferWidth && m_BufferWidth > 1)
        for (int y = 0; y < m_BufferHeight; ++y)
            frame[size_t(y) * m_BufferWidth + m_VideoWidth] =
                frame[size_t(y) * m_BufferWidth + m_VideoWidth - 1];
    if (IsGfxDevice())
        GetGfxDevice().UploadTextureSubData2D(m_TexID, reinterpret_cast<const uint8_t*>(frame),
                                              m_BufferWidth * m_BufferHeight * 4, 0, 0, 0, m_BufferWidth,
                                              m_BufferHeight, GetVideoFormat());
    m_UploadedThisFrame = true;
}

void BaseVideoTexture::UpdateAll()
{
    // Update may add or remove textures; walk a copy.
    const std::vector<BaseVideoTexture*> textures = GetVideoTextures();
    for (BaseVideoTexture* t : textures)
    {
        // Cleared for paused textures too, and before Update, which may set it again through
        // UploadFrame.
        t->m_UploadedThisFrame = false;
        if (t->IsPlaying())
            t->Update();
    }
}

void BaseVideoTexture::PauseAll()
{
    const std::vector<BaseVideoTexture*> textures = GetVideoTextures();
    for (BaseVideoTexture* t : textures)
        t->Pause();
}

void BaseVideoTexture::StopAll()
{
    const std::vector<BaseVideoTexture*> textures = GetVideoTextures();
    for (BaseVideoTexture* t : textures)
        t->Stop();
}
