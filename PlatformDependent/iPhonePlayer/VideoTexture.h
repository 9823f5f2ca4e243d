#pragma once

#include "Platform/Device/CaptureDevice.h"
#include "Runtime/Graphics/BaseVideoTexture.h"

#include <atomic>
#include <string>
#include <vector>

class WebCamTexture;

// The capture controller: one camera input and a BGRA video-data output on the serial queue "cameraQueue";
// each frame is copied into the texture's pixel buffer under the buffer's lock.
class MyAVController : public CaptureVideoDataOutputDelegate
{
public:
    explicit MyAVController(WebCamTexture* texture) : m_Texture(texture) {}
    ~MyAVController() override; // dealloc

    // initCapture:width:height:fps:
    void InitCapture(int deviceIndex, int width, int height, int fps);
    void Start();
    void Pause();
    // Stops the session, waits for frames already on the queue, releases the session.
    void Stop();
    void CaptureOutputDidOutputSampleBuffer(CaptureSampleBuffer& buffer) override;

    CaptureSession* GetCaptureSession() const { return m_CaptureSession; }
    void SetCaptureSession(CaptureSession* session);
    // The texture's pixel buffer was handed over (frames are copied from then on).
    void SetImageBuffer(bool has) { m_ImageBuffer.store(has); }
    bool HasImageBuffer() const { return m_ImageBuffer.load(); }
    bool IsUpdated() const { return m_IsUpdated.load(); }
    void ClearUpdated() { m_IsUpdated.store(false); }
    int GetWidth() const { return m_Width.load(); }
    int GetHeight() const { return m_Height.load(); }
    const CaptureVideoDataOutput* GetOutput() const { return m_Output; }

private:
    WebCamTexture* m_Texture;
    CaptureSession* m_CaptureSession = nullptr;
    CaptureVideoDataOutput* m_Output = nullptr;
    std::atomic<bool> m_ImageBuffer{false};
    std::atomic<bool> m_IsUpdated{false};
    std::atomic<int> m_Width{0};
    std::atomic<int> m_Height{0};
};

struct WebCamDevice
{
    std::string name;
    int flags = 0; // bit 0: faces the user
};

class WebCamTexture : public BaseVideoTexture
{
    REGISTER_DERIVED_CLASS(WebCamTexture, Texture)
public:
    WebCamTexture(MemLabelId label, ObjectCreationMode mode);

    void Play() override;
    void Pause() override;
    void Stop() override;
    void Update() override;
    int GetVideoFormat() const override;
    size_t GetMemoryFootprint() const override { return size_t(GetDeviceWidth()) * GetDeviceHeight() * 4; }
    int GetGLWidth() const override { return GetDataWidth(); }
    int GetGLHeight() const override { return GetDataHeight(); }

    static int FindDevice(const std::string& name);

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    const std::string& GetDevice() const { return m_DeviceName; }
    bool IsCaptureInitialised() const { return m_CaptureInitialised; }
    MyAVController* GetController() const
    {
        return m_ControllerHolder ? m_ControllerHolder->controller : nullptr;
    }

protected:
    ~WebCamTexture() override;

private:
    struct ControllerHolder
    {
        MyAVController* controller = nullptr;
    };
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0;
    std::string m_DeviceName;
    bool m_CaptureInitialised = false;
    ControllerHolder* m_ControllerHolder = nullptr;
};

// The device list; each name unique ("Camera", "Camera 1", ...).
void GetWebCamDevices(std::vector<WebCamDevice>& devices);

void RegisterClass_WebCamTexture();
