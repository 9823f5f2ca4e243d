#pragma once

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <cstdint>

// A texture whose pixels come frame by frame from a moving-image source: a 32-bit frame buffer with one
// spare row and column, copied into a power-of-two device texture whose used part the UV scale gives.
// The source (a camera capture, on its own thread) writes frames through BeginFrameWrite/EndFrameWrite.
class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);

    size_t GetMemoryFootprint() const override { return size_t(m_DeviceWidth) * size_t(m_DeviceHeight) * 4; }
    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageView& dst, int imageIndex = 0) const override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMaps() const override { return false; }
    void ReloadToDevice() override {}

    virtual void Update() = 0;
    virtual void Play() { m_Playing = true; }
    virtual void Pause() { m_Playing = false; }
    virtual void Stop() { m_Playing = false; }
    virtual bool IsPlaying() const { return m_Playing; }
    virtual int GetVideoFormat() const;

    // Sizes the frame buffer and the device texture for frames of this size.
    void InitVideoMemory(int width, int height);
    // Copies the frame buffer to the device texture.
    void UploadFrame();
    // Frees the frame buffer; waits for a frame being written to be finished.
    void FreeVideoMemory();

    // The source's side: the frame buffer to write into (null: none, nothing to write), locked until
    // EndFrameWrite, which flags the new frame.
    uint32_t* BeginFrameWrite();
    void EndFrameWrite();
    // Whether a new frame came since the last call (clears the flag).
    bool TakeNewFrame() { return m_NewFrame.exchange(false); }
    bool HasNewFrame() const { return m_NewFrame.load(); }

    int GetBufferWidth() const { return m_BufferWidth; }
    int GetBufferHeight() const { return m_BufferHeight; }
    int GetDeviceWidth() const { return m_DeviceWidth; }
    int GetDeviceHeight() const { return m_DeviceHeight; }
    uint32_t* GetFrameBuffer() const { return m_FrameBuffer; }
    bool WasUploadedThisFrame() const { return m_UploadedThisFrame; }

    // Once a frame from the player loop: playing textures update.
    static void UpdateAll();
    static void PauseAll();
    static void StopAll();

protected:
    ~BaseVideoTexture() override;

private:
    int m_VideoWidth = 16, m_VideoHeight = 16;
    int m_DeviceWidth = 16, m_DeviceHeight = 16;
    int m_BufferWidth = 0, m_BufferHeight = 0;
    uint8_t* m_Allocation = nullptr;
    uint32_t* m_FrameBuffer = nullptr;
    bool m_Playing = false;
    bool m_UploadedThisFrame = false;
    bool m_Uploaded = false;
    std::atomic<bool> m_NewFrame{false};
    Mutex m_FrameLock;
};
