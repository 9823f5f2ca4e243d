/*
 * Plays the part of a camera: a session's own thread wakes once per frame duration, fills a BGRA
 * buffer from a Theora movie or a computed bar pattern, and queues a block that hands it to the
 * output's delegate. The camera and output have to be set before the session starts, since
 * starting without them does nothing. Device indices are positions in the device facts' camera
 * list. Frame size overrides are shared by all sessions under one mutex and looked up for each
 * frame, so a change shows while a session runs.
 */
#include "Platform/Device/CaptureDevice.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/TheoraDecoder.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <sstream>

namespace
{
// shortName is the spelling in a camera's preset list, name the one callers pass to a session.
struct Preset
{
    const char* shortName;
    const char* name;
    int width, height;
};
// Ordered from small to large: Run relies on it to pick the largest size a camera accepts.
const Preset kPresets[] = {
    {"low", "AVCaptureSessionPresetLow", 192, 144},
    {"medium", "AVCaptureSessionPresetMedium", 480, 360},
    {"640x480", "AVCaptureSessionPreset640x480", 640, 480},
    {"1280x720", "AVCaptureSessionPreset1280x720", 1280, 720},
};

// The camera's own rate when the output sets no minimum frame duration.
const double kNativeFrameDuration = 1.0 / 30.0;

std::mutex gSizeMutex;
// Device index to width and height, guarded by gSizeMutex; a device without an entry uses the
// preset's size.
std::map<int, std::pair<int, int>> gFrameSizes;

const Preset* FindPreset(const char* name)
{
    if (!name)
        return nullptr;
    for (const Preset& p : kPresets)
        if (std::strcmp(p.name, name) == 0)
            return &p;
    return nullptr;
}

void FillPattern(std::vector<uint8_t>& pixels, int width, int height, int frame)
{
    // Vertical bars moving four pixels a frame: blue, green, red, white (BGRA).
    static const uint8_t bars[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // Bars are 16 pixels wide and repeat after 64. At frame 0 pixel 0 is blue; at frame 4 the
    // offset is 16, so pixel 0 is green and the bars have moved left.
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = pixels.data() + size_t(y) * width * 4;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + x * 4, bars[((x + frame * 4) / 16) % 4], 4);
    }
}

void ScaleInto(const MovieFrame& source, std::vector<uint8_t>& pixels, int width, int height)
{
    for (int y = 0; y < height; ++y)
    {
        // Nearest source row, rounded down: row 143 of 144 from a 480-row movie gives 476, so the
        // index stays below the source height. The 64-bit product keeps large sizes from
        // overflowing.
        const int sy = int((int64_t)y * source.height / height);
        const uint32_t* src =
            reinterpret_cast<const uint32_t*>(source.pixels.data()) + size_t(sy) * source.width;
        uint32_t* dst = reinterpret_cast<uint32_t*>(pixels.data()) + size_t(y) * width;
        for (int x = 0; x < width; ++x)
            dst[x] = src[(int64_t)x * source.width / width];
    }
}
} // namespace

bool CaptureDeviceClassExists()
{
    return DeviceSystemVersionAtLeast("4.0");
}

std::vector<CaptureDeviceInfo> CaptureDevicesWithMediaTypeVideo()
{
    std::vector<CaptureDeviceInfo> devices;
    if (!CaptureDeviceClassExists())
        return devices;
    // No camera is skipped, so an index into this list also fits the facts' list, as
    // CanSetSessionPreset and Run need.
    for (const DeviceCamera& camera : GetDeviceFacts().cameras)
    {
        CaptureDeviceInfo info;
        info.localizedName = camera.name;
        info.position = camera.front ? 2 : 1;
        devices.push_back(info);
    }
    return devices;
}

const char* CaptureSessionPresetLow()
{
    return CaptureSessionPreset("low");
}

const char* CaptureSessionPreset(const char* shortName)
{
    if (!CaptureDeviceClassExists() || !shortName)
        return nullptr;
    for (const Preset& p : kPresets)
        if (std::strcmp(p.shortName, shortName) == 0)
            return p.name;
    return nullptr;
}

bool CaptureSessionPresetSize(const char* preset, int& width, int& height)
{
    const Preset* p = FindPreset(preset);
    if (!p)
        return false;
    width = p->width;
    height = p->height;
    return true;
}

void SetCaptureDeviceFrameSize(int deviceIndex, int width, int height)
{
    std::lock_guard<std::mutex> lock(gSizeMutex);
    // One side of zero or less is enough to drop the override.
    if (width <= 0 || height <= 0)
        gFrameSizes.erase(deviceIndex);
    else
        gFrameSizes[deviceIndex] = {width, height};
}

void ResetCaptureDevices()
{
    std::lock_guard<std::mutex> lock(gSizeMutex);
    gFrameSizes.clear();
}

CaptureSampleBuffer::CaptureSampleBuffer(std::shared_ptr<const std::vector<uint8_t>> pixels, int width,
                                         int height)
    : m_Pixels(std::move(pixels)), m_Width(width), m_Height(height)
{
}

void CaptureVideoDataOutput::SetMinFrameDuration(int64_t value, int32_t timescale)
{
    // 1 / 15 gives about 0.067 s. Negative values also count as no minimum.
    m_MinFrameDuration = (value > 0 && timescale > 0) ? double(value) / double(timescale) : 0.0;
}

void CaptureVideoDataOutput::SetSampleBufferDelegate(CaptureVideoDataOutputDelegate* delegate,
                                                     std::shared_ptr<SerialDispatchQueue> queue)
{
    m_Delegate = delegate;
    m_Queue = std::move(queue);
}

bool CaptureVideoDataOutput::SetPixelFormat(uint32_t fourCharacterCode)
{
    // Nothing is stored, since the frames are BGRA in any case.
    return fourCharacterCode == kCapturePixelFormatBGRA;
}

CaptureSession::~CaptureSession()
{
    // The thread uses this object and must be joined first; destroying a joinable std::thread ends
    // the program.
    StopRunning();
}

bool CaptureSession::AddInput(int deviceIndex)
{
    if (deviceIndex < 0 || deviceIndex >= (int)CaptureDevicesWithMediaTypeVideo().size())
        return false;
    m_Device = deviceIndex;
    return true;
}

bool CaptureSession::CanSetSessionPreset(const char* preset) const
{
    const Preset* p = FindPreset(preset);
    const std::vector<DeviceCamera>& cameras = GetDeviceFacts().cameras;
    // Without an accepted AddInput the device is -1 and every preset is refused.
    if (!p || m_Device < 0 || m_Device >= (int)cameras.size())
        return false;
    const std::vector<std::string>& accepted = cameras[m_Device].presets;
    return std::find(accepted.begin(), accepted.end(), p->shortName) != accepted.end();
}

void CaptureSession::SetSessionPreset(const char* preset)
{
    // A refused preset leaves the earlier one. The stored pointer is the table's, so the caller's
    // string need not outlive the call.
    if (CanSetSessionPreset(preset))
        m_Preset = FindPreset(preset)->name;
}

void CaptureSession::StartRunning()
{
    // A second start while running does nothing; assigning over a joinable thread would end the
    // program.
    if (m_Thread.joinable() || m_Device < 0 || !m_Output)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Cleared so that a stopped session can start again.
        m_Stop = false;
    }
    m_Thread = std::thread([this] { Run(); });
}

void CaptureSession::StopRunning()
{
    if (!m_Thread.joinable())
        return;
    {
        // Set under the lock so that the change can't fall between Run's check of the flag and its
        // wait. The lock is released before the join because Run needs it to wake.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void CaptureSession::Run()
{
    const DeviceCamera camera = GetDeviceFacts().cameras[m_Device];
    // The size when the camera lists no known preset.
    int presetWidth = 192, presetHeight = 144;
    if (const Preset* p = FindPreset(m_Preset))
    {
        presetWidth = p->width;
        presetHeight = p->height;
    }
    else
        for (const Preset& p : kPresets)
            if (std::find(camera.presets.begin(), camera.presets.end(), p.shortName) != camera.presets.end())
            {
                presetWidth = p.width;
                presetHeight = p.height;
            }
    std::unique_ptr<TheoraDecoder> decoder;
    if (camera.source != "pattern")
    {
        const std::string path =
            IsAbsolutePath(camera.source) ? camera.source : AppendPathName(GetBundlePath(), camera.source);
        decoder.reset(new TheoraDecoder);
        std::string error;
        if (!decoder->Open(path, error))
        {
            ErrorString(FormatString("Camera '%s': %s (%s); it shows its test pattern", camera.name.c_str(),
                                     error.c_str(), path.c_str()));
            // Without a decoder each frame takes the FillPattern branch below.
            decoder.reset();
        }
    }
    // Read once, so a new duration counts from the next start.
    const double duration =
        m_Output->GetMinFrameDuration() > 0 ? m_Output->GetMinFrameDuration() : kNativeFrameDuration;
    auto next = std::chrono::steady_clock::now();
    MovieFrame movie;
    for (int frame = 0;; ++frame)
    {
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // True means stop; a timeout means the next frame is due. The first one is due at
            // once.
            if (m_Wake.wait_until(lock, next, [this] { return m_Stop; }))
                return;
        }
        // Counted from the planned time, not from now, so small delays don't add up. After a long
        // stall the overdue frames follow without a wait.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(duration));
        int width = presetWidth, height = presetHeight;
        {
            std::lock_guard<std::mutex> lock(gSizeMutex);
            auto it = gFrameSizes.find(m_Device);
            if (it != gFrameSizes.end())
            {
                width = it->second.first;
                height = it->second.second;
            }
        }
        std::shared_ptr<SerialDispatchQueue> queue = m_Output->GetSampleBufferCallbackQueue();
        CaptureVideoDataOutputDelegate* delegate = m_Output->GetDelegate();
        if (!queue || !delegate)
            continue;
        // A late frame is dropped before decoding, so the movie stays where it was, while the
        // pattern still moves on with the frame number.
        if (m_Output->GetAlwaysDiscardsLateVideoFrames() && queue->IsBusy())
            continue;
        // A new buffer for each frame, as the queued block may still be reading the last one.
        auto pixels = std::make_shared<std::vector<uint8_t>>(size_t(width) * height * 4);
        // At the movie's end it rewinds and decodes again; if that fails too, this frame shows the
        // pattern.
        if (decoder && (decoder->DecodeNextFrame(movie, true) ||
                        (decoder->Rewind() && decoder->DecodeNextFrame(movie, true))))
            ScaleInto(movie, *pixels, width, height);
        else
            FillPattern(*pixels, width, height, frame);
        ++m_Delivered;
        // The block shares ownership of the pixels, which live until the delegate is done with
        // them.
        queue->Async(
            [delegate, pixels, width, height]
            {
                CaptureSampleBuffer buffer(pixels, width, height);
                delegate->CaptureOutputDidOutputSampleBuffer(buffer);
            });
    }
}
