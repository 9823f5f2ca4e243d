#pragma once

#include "Runtime/GfxDevice/RecordingGfxDevice.h"

// The device that serves until the OpenGL ES devices exist: it keeps the state of the recording device and
// really clears, finishes, reads back and presents the shell's surface through the current context.
class ClearingGfxDevice : public RecordingGfxDevice
{
public:
    explicit ClearingGfxDevice(int renderer) : RecordingGfxDevice(renderer) {}

    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void PresentFrame() override;
    void FinishRendering() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
};

// The device for an API level (1 or 2) until the OpenGL ES devices exist.
GfxDevice* CreateClearingGfxDevice(int apiLevel);
