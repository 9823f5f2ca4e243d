#pragma once

#include "Platform/Device/DispatchQueue.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The capture framework's stand-in: the device file's cameras (DeviceFacts::cameras) deliver 32-bit BGRA
// frames, from a moving pattern or a looped Theora file, at the output's rate to a serial queue.

// The class "AVCaptureDevice" exists from system version 4.0 on.
bool CaptureDeviceClassExists();

struct CaptureDeviceInfo
{
    std::string localizedName;
    int position = 1; // 1 back, 2 front
};
// The cameras in the device file's order (none before 4.0).
std::vector<CaptureDeviceInfo> CaptureDevicesWithMediaTypeVideo();

// Session presets (null on a system without them).
const char* CaptureSessionPresetLow();
const char* CaptureSessionPreset(const char* shortName); // "low", "medium", "640x480", "1280x720"
// The frame size of a preset; false for an unknown one.
bool CaptureSessionPresetSize(const char* preset, int& width, int& height);

// A sensor that delivers another size than its preset; 0 x 0 goes back to the preset's.
void SetCaptureDeviceFrameSize(int deviceIndex, int width, int height);

// One frame: the image buffer, locked while read.
class CaptureSampleBuffer
{
public:
    CaptureSampleBuffer(std::shared_ptr<const std::vector<uint8_t>> pixels, int width, int height);
    void LockBaseAddress() { m_Locked = true; }
    void UnlockBaseAddress() { m_Locked = false; }
    // Null unless locked.
    const uint8_t* GetBaseAddress() const { return m_Locked ? m_Pixels->data() : nullptr; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetBytesPerRow() const { return m_Width * 4; }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_Pixels;
    int m_Width, m_Height;
    bool m_Locked = false;
};

class CaptureVideoDataOutputDelegate
{
public:
    virtual ~CaptureVideoDataOutputDelegate() {}
    // On the output's queue.
    virtual void CaptureOutputDidOutputSampleBuffer(CaptureSampleBuffer& buffer) = 0;
};

class CaptureVideoDataOutput
{
public:
    void SetAlwaysDiscardsLateVideoFrames(bool discard) { m_DiscardLate = discard; }
    bool GetAlwaysDiscardsLateVideoFrames() const { return m_DiscardLate; }
    // value / timescale seconds; a zero value or timescale: no minimum (the camera's own rate).
    void SetMinFrameDuration(int64_t value, int32_t timescale);
    double GetMinFrameDuration() const { return m_MinFrameDuration; }
    void SetSampleBufferDelegate(CaptureVideoDataOutputDelegate* delegate,
                                 std::shared_ptr<SerialDispatchQueue> queue);
    CaptureVideoDataOutputDelegate* GetDelegate() const { return m_Delegate; }
    const std::shared_ptr<SerialDispatchQueue>& GetSampleBufferCallbackQueue() const { return m_Queue; }
    // kCVPixelBufferPixelFormatTypeKey: only 'BGRA' is offered.
    bool SetPixelFormat(uint32_t fourCharacterCode);

private:
    bool m_DiscardLate = false;
    double m_MinFrameDuration = 0;
    CaptureVideoDataOutputDelegate* m_Delegate = nullptr;
    std::shared_ptr<SerialDispatchQueue> m_Queue;
};

// The four-character code 'BGRA'.
const uint32_t kCapturePixelFormatBGRA = ('B' << 24) | ('G' << 16) | ('R' << 8) | 'A';

class CaptureSession
{
public:
    CaptureSession() {}
    ~CaptureSession(); // stops running
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // deviceInputWithDevice: of the camera at this index; false for none.
    bool AddInput(int deviceIndex);
    void AddOutput(CaptureVideoDataOutput* output) { m_Output = output; }
    bool CanSetSessionPreset(const char* preset) const;
    void SetSessionPreset(const char* preset);
    const char* GetSessionPreset() const { return m_Preset; }

    void StartRunning();
    void StopRunning();
    bool IsRunning() const { return m_Thread.joinable(); }
    int GetDeliveredFrameCount() const { return m_Delivered; }

private:
    void Run();
    int m_Device = -1;
    CaptureVideoDataOutput* m_Output = nullptr;
    const char* m_Preset = nullptr;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    int m_Delivered = 0;
};

void ResetCaptureDevices();
