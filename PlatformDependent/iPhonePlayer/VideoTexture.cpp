#include "PlatformDependent/iPhonePlayer/VideoTexture.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_CLASS(WebCamTexture)

namespace
{
const char* const kPresetOrder[] = {"low", "medium", "640x480", "1280x720"};
} // namespace

void GetWebCamDevices(std::vector<WebCamDevice>& devices)
{
    devices.clear();
    if (!CaptureDeviceClassExists())
    {
        ErrorString(
            "Video Capture is not available on this device. Make sure you are running iOS 4.0 or newer");
        return;
    }
    for (const CaptureDeviceInfo& info : CaptureDevicesWithMediaTypeVideo())
    {
        auto taken = [&](const std::string& name)
        {
            return std::any_of(devices.begin(), devices.end(),
                               [&](const WebCamDevice& d) { return d.name == name; });
        };
        std::string name = info.localizedName;
        for (int n = 1; taken(name); ++n)
            name = FormatString("%s %d", info.localizedName.c_str(), n);
        WebCamDevice device;
        device.name = name;
        device.flags = info.position == 2 ? 1 : 0;
        devices.push_back(device);
    }
}

MyAVController::~MyAVController()
{
    Stop();
}

void MyAVController::SetCaptureSession(CaptureSession* session)
{
    if (m_CaptureSession == session)
        return;
    delete m_CaptureSession;
    m_CaptureSession = session;
}

void MyAVController::InitCapture(int deviceIndex, int width, int /*height*/, int fps)
{
    m_ImageBuffer.store(false);
    m_Width.store(0);
    m_Height.store(0);

    m_Output = new CaptureVideoDataOutput();
    m_Output->SetAlwaysDiscardsLateVideoFrames(true);
    // A rate of 0 sets no minimum frame duration.
    if (fps > 0)
        m_Output->SetMinFrameDuration(1, fps);
    m_Output->SetSampleBufferDelegate(this, std::make_shared<SerialDispatchQueue>("cameraQueue"));
    m_Output->SetPixelFormat(kCapturePixelFormatBGRA);

    CaptureSession* session = new CaptureSession();
    SetCaptureSession(session);
    session->AddInput(deviceIndex);
    session->AddOutput(m_Output);

    int best = -1, bestWidth = 0;
    for (int i = 0; i < 4; ++i)
    {
        int entryWidth = 0, entryHeight = 0;
        const char* preset = CaptureSessionPreset(kPresetOrder[i]);
        CaptureSessionPresetSize(preset, entryWidth, entryHeight);
        if (best < 0 || std::abs(width - entryWidth) < std::abs(width - bestWidth))
            if (preset && session->CanSetSessionPreset(preset))
            {
                best = i;
                bestWidth = entryWidth;
            }
    }
    if (best >= 0)
        session->SetSessionPreset(CaptureSessionPreset(kPresetOrder[best]));
}

void MyAVController::Start()
{
    if (m_CaptureSession)
        m_CaptureSession->StartRunning();
}

void MyAVController::Pause()
{
    if (m_CaptureSession)
        m_CaptureSession->StopRunning();
}

void MyAVController::Stop()
{
    if (m_CaptureSession)
        m_CaptureSession->StopRunning();
    // Frames already on the queue still write into the texture: let them finish first.
    if (m_Output && m_Output->GetSampleBufferCallbackQueue())
        m_Output->GetSampleBufferCallbackQueue()->Drain();
    SetCaptureSession(nullptr);
    delete m_Output;
    m_Output = nullptr;
}

void MyAVController::CaptureOutputDidOutputSampleBuffer(CaptureSampleBuffer& buffer)
{
    buffer.LockBaseAddress();
    const int width = buffer.GetWidth(), height = buffer.GetHeight();
    m_Width.store(width);
    m_Height.store(height);
    if (m_ImageBuffer.load())
    {
        // The texture's buffer may be smaller than this frame (its size is the first frame's).
        if (uint32_t* target = m_Texture->BeginFrameWrite())
        {
            const int rows = std::min(height, m_Texture->GetDataHeight());
            const int columns = std::min(width, m_Texture->GetDataWidth());
            const int pitch = m_Texture->GetBufferWidth();
            const uint8_t* source = buffer.GetBaseAddress();
            for (int y = 0; y < rows; ++y)
                std::memcpy(target + size_t(y) * pitch, source + size_t(y) * buffer.GetBytesPerRow(),
                            size_t(columns) * 4);
            m_Texture->EndFrameWrite();
        }
    }
    m_IsUpdated.store(true);
    buffer.UnlockBaseAddress();
}

WebCamTexture::WebCamTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    if (m_ControllerHolder)
    {
        delete m_ControllerHolder->controller;
        delete m_ControllerHolder;
        m_ControllerHolder = nullptr;
    }
}

int WebCamTexture::GetVideoFormat() const
{
    return kFmtBGRA32;
}

int WebCamTexture::FindDevice(const std::string& name)
{
    std::vector<WebCamDevice> devices;
    GetWebCamDevices(devices);
    if (name.empty())
    {
        if (!devices.empty())
            return 0;
        ErrorString(
            "No available webcams are found. Either there is no webcam connected, or they are all in use "
            "by other applications (like Skype).");
        return -1;
    }
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == name)
            return (int)i;
    WarningString("Cannot find webcam device " + name + ".");
    return -1;
}

void WebCamTexture::Play()
{
    if (!m_CaptureInitialised)
    {
        const int index = FindDevice(m_DeviceName);
        if (index == -1)
        {
            BaseVideoTexture::Play();
            return;
        }
        m_ControllerHolder = new ControllerHolder;
        m_ControllerHolder->controller = new MyAVController(this);
        m_ControllerHolder->controller->InitCapture(index, m_RequestedWidth, m_RequestedHeight,
                                                    (int)m_RequestedFPS);
        m_CaptureInitialised = true;
    }
    m_ControllerHolder->controller->Start();
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_CaptureInitialised)
        m_ControllerHolder->controller->Pause();
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop()
{
    if (m_CaptureInitialised)
    {
        m_ControllerHolder->controller->Stop();
        delete m_ControllerHolder->controller;
        delete m_ControllerHolder;
        m_ControllerHolder = nullptr;
        m_CaptureInitialised = false;
        FreeVideoMemory();
    }
    BaseVideoTexture::Stop();
}

void WebCamTexture::Update()
{
    MyAVController* controller = GetController();
    if (!controller || !controller->IsUpdated())
        return;
    if (!controller->HasImageBuffer() && controller->GetWidth() > 0 && controller->GetHeight() > 0)
    {
        InitVideoMemory(controller->GetWidth(), controller->GetHeight());
        controller->SetImageBuffer(GetFrameBuffer() != nullptr);
    }
    UploadFrame();
    controller->ClearUpdated();
}
