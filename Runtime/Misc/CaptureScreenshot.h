#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include <cstdint>
#include <string>
#include <vector>

// What screenshot capture needs of the render manager, the cameras, the textures and the graphics
// device, installed by the graphics subsystems. Cameras and textures are named by instance ID; a query
// about one that no longer exists answers false. The default has no cameras and reads nothing back.
class ScreenshotServices
{
public:
    virtual ~ScreenshotServices() {}

    // The render manager's window rectangle.
    virtual Rectf GetWindowRect() { return Rectf(); }
    // Reads the bound framebuffer: four 8-bit channels per pixel, bottom row first.
    virtual bool ReadPixels(int /*x*/, int /*y*/, int /*width*/, int /*height*/, uint8_t* /*rgba*/)
    {
        return false;
    }
    // Renders all on-screen cameras.
    virtual void RenderCameras() {}
    // Repaints the immediate-mode GUI (the GUI event manager's repaint by default).
    virtual void RepaintGUI();

    virtual void GetCameras(std::vector<int>& /*ids*/) {}
    virtual bool GetCameraViewport(int /*camera*/, Rectf& /*normalized*/) { return false; }
    // Also drops a projection matrix set by SetCameraProjection.
    virtual void SetCameraViewport(int /*camera*/, const Rectf& /*normalized*/) {}
    virtual bool GetCameraPixelRect(int /*camera*/, Rectf& /*rect*/) { return false; }
    virtual bool IsCameraOrthographic(int /*camera*/) { return false; }
    virtual Matrix4x4f GetCameraProjection(int /*camera*/) { return Matrix4x4f(); }
    virtual void SetCameraProjection(int /*camera*/, const Matrix4x4f& /*projection*/) {}
    virtual void MarkCameraDirty(int /*camera*/) {}

    // Textures of class Texture and derived.
    virtual void GetTextures(std::vector<int>& /*ids*/) {}
    virtual bool GetTextureMipBias(int /*texture*/, float& /*bias*/) { return false; }
    virtual void SetTextureMipBias(int /*texture*/, float /*bias*/) {}
    virtual bool TextureHasMipMaps(int /*texture*/) { return false; }
    virtual void ApplyTextureSettings(int /*texture*/) {}
    virtual void GetAnisotropicLimits(int& minLevel, int& maxLevel)
    {
        minLevel = 1;
        maxLevel = 1;
    }
    virtual void SetAnisotropicLimits(int /*minLevel*/, int /*maxLevel*/) {}
};

void SetScreenshotServices(ScreenshotServices* services); // null restores the default
ScreenshotServices& GetScreenshotServices();

// Records a request: fileName is a plain file name in the Documents folder (anything else is refused
// and nothing is queued); superSize is clamped to 0..16. A later request replaces a pending one.
void QueueScreenshot(const std::string& fileName, int superSize);
bool IsScreenshotPending();
// The pending request's path, empty when none.
std::string GetPendingScreenshotPath();
// Captures a pending request; called during present with the display framebuffer bound.
void UpdateCaptureScreenshot();
// Waits until the screenshot writer has finished.
void WaitForScreenshotWriter();
