/*
 * Holds at most one screenshot request and, when UpdateCaptureScreenshot is called, reads the
 * window into an image: once for a plain shot, or n x n times with the cameras shifted by
 * fractions of a pixel and the tiles interleaved into a larger image. The image then passes to a
 * writer thread, which stores it as a PNG file. The request and the services pointer are plain
 * globals without a lock, so requests and captures belong on one thread.
 */
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const char* const kScreenshotSource = "Runtime/Misc/CaptureScreenshot";

ScreenshotServices gDefaultScreenshotServices;
ScreenshotServices* gScreenshotServices = &gDefaultScreenshotServices;

struct PendingScreenshot
{
    bool pending = false;
    std::string path;
    int superSize = 0;
};
PendingScreenshot gPending;

struct WriterJob
{
    std::string path;
    ImageReference image;
};

Thread& GetWriterThread()
{
    static Thread thread;
    return thread;
}

void LogCaptureFailure()
{
    LogMessage("Failed to capture screen shot", 0, kScreenshotSource, 552, kLogModeError);
}

// Takes ownership of the job. Dropping the alpha channel and encoding happen here, so the
// capturing thread does not wait for them.
void* ScreenshotWriter(void* userData)
{
    WriterJob* job = static_cast<WriterJob*>(userData);
    job->image.Reformat(job->image.GetWidth(), job->image.GetHeight(), kFmtRGB24, 0);
    if (!EncodeImageToPNGFile(job->image, job->path))
        LogMessage("Failed to store screen shot", 0, kScreenshotSource, 313, kLogModeError);
    delete job;
    return nullptr;
}

// Objects are remembered by instance ID, not by pointer, so that one destroyed before the restore
// is simply skipped.
struct SavedCamera
{
    int id;
    Rectf viewport;
};
struct SavedTexture
{
    int id;
    float bias;
};

// Renders the frame n x n times with sub-pixel camera offsets into result; false when a tile could not
// be read back. Camera, texture and filtering state are restored in every case.
bool CaptureSuperSampled(ScreenshotServices& services, const Rectf& window, int width, int height, int n,
                         ImageReference& result)
{
    ImageReference tile(width, height, kFmtRGBA32);
    if (tile.IsEmpty())
        return false;

    std::vector<int> ids;
    services.GetCameras(ids);
    std::vector<SavedCamera> cameras;
    for (int id : ids)
    {
        SavedCamera saved{id, Rectf()};
        if (services.GetCameraViewport(id, saved.viewport))
            cameras.push_back(saved);
    }

    // A render n times denser per axis can use mip levels log2(n) sharper, and the -1 goes one
    // level further: n = 2 gives -2, n = 4 gives -3.
    const float biasChange = -1.0f - std::log2((float)n);
    ids.clear();
    services.GetTextures(ids);
    std::vector<SavedTexture> textures;
    for (int id : ids)
    {
        SavedTexture saved{id, 0.0f};
        if (!services.GetTextureMipBias(id, saved.bias))
            continue;
        textures.push_back(saved);
        if (services.TextureHasMipMaps(id))
            services.SetTextureMipBias(id, saved.bias + biasChange);
        services.ApplyTextureSettings(id);
    }
    int anisoMin = 1, anisoMax = 1;
    services.GetAnisotropicLimits(anisoMin, anisoMax);
    services.SetAnisotropicLimits(16, 16);

    bool ok = true;
    const size_t resultWidth = (size_t)width * (size_t)n;
    for (int i = 0; i < n && ok; ++i)
    {
        for (int j = 0; j < n && ok; ++j)
        {
            // Sample position within the pixel, from -0.5 up to but not including 0.5: n = 4 gives
            // -0.5, -0.25, 0 and 0.25.
            float ox = (float)j / (float)n - 0.5f;
            float oy = (float)i / (float)n - 0.5f;
            for (const SavedCamera& camera : cameras)
            {
                Rectf pixelRect;
                if (!services.GetCameraPixelRect(camera.id, pixelRect))
                    continue;
                services.MarkCameraDirty(camera.id);
                // Clip space is 2 units wide across the viewport, so a pixel is 2 / width: with a
                // width of 800 and ox = -0.25, dx is -0.000625.
                float dx = ox / (pixelRect.width * 0.5f);
                float dy = oy / (pixelRect.height * 0.5f);
                Matrix4x4f projection = services.GetCameraProjection(camera.id);
                // Both branches move the picture by -dx, -dy. An orthographic w is 1, so the shift
                // goes straight into the translation; a perspective w is -z, so dx times z becomes
                // -dx after the divide.
                if (services.IsCameraOrthographic(camera.id))
                {
                    projection[12] -= dx;
                    projection[13] -= dy;
                }
                else
                {
                    projection[8] += dx;
                    projection[9] += dy;
                }
                services.SetCameraProjection(camera.id, projection);
            }
            services.RenderCameras();
            services.RepaintGUI();
            // A tile that cannot be read back fails the whole capture.
            if (!services.ReadPixels((int)window.x, (int)window.y, width, height, tile.GetImageData()))
            {
                // The break leaves only the inner loop; ok ends the outer one too, and control
                // still reaches the restoring code below.
                ok = false;
                break;
            }
            for (int y = 0; y < height; ++y)
            {
                const uint32_t* src =
                    reinterpret_cast<const uint32_t*>(tile.GetImageData()) + (size_t)y * width;
                // Pixel (x, y) of tile (i, j) goes to row y * n + i, column x * n + j. With n = 2
                // and width 100, pixel (3, 5) of tile (1, 0) lands in row 11, column 6, at index
                // 2206.
                uint32_t* dst = reinterpret_cast<uint32_t*>(result.GetImageData()) +
                                ((size_t)y * n + i) * resultWidth + j;
                for (int x = 0; x < width; ++x)
                    dst[(size_t)x * n] = src[x];
            }
        }
    }

    services.SetAnisotropicLimits(anisoMin, anisoMax);
    for (const SavedTexture& texture : textures)
    {
        // Read only to learn whether the texture still exists; the value written back is the saved
        // one.
        float bias;
        if (!services.GetTextureMipBias(texture.id, bias))
            continue;
        services.SetTextureMipBias(texture.id, texture.bias);
        services.ApplyTextureSettings(texture.id);
    }
    for (const SavedCamera& camera : cameras)
    {
        Rectf current;
        if (!services.GetCameraViewport(camera.id, current))
            continue;
        // Writing the unchanged viewport back matters: it drops the projection matrix left by the
        // last tile, which would otherwise keep its sub-pixel shift.
        services.SetCameraViewport(camera.id, camera.viewport);
        services.MarkCameraDirty(camera.id);
    }
    return ok;
}
} // namespace

void ScreenshotServices::RepaintGUI()
{
    if (GUIEventManager* manager = GetGUIEventManagerPtr())
        manager->Repaint();
}

void SetScreenshotServices(ScreenshotServices* services)
{
    gScreenshotServices = services != nullptr ? services : &gDefaultScreenshotServices;
}

ScreenshotServices& GetScreenshotServices()
{
    return *gScreenshotServices;
}

void QueueScreenshot(const std::string& fileName, int superSize)
{
    // A refused name leaves an earlier pending request as it was.
    std::string path;
    // The name comes from a script: only plain names below Documents are accepted ("sub/file" too).
    if (!AppendRelativePlainPath(GetDocumentsDirectory(), fileName, path))
        return;
    gPending.pending = true;
    gPending.path = path;
    gPending.superSize = std::clamp(superSize, 0, 16);
}

bool IsScreenshotPending()
{
    return gPending.pending;
}

std::string GetPendingScreenshotPath()
{
    return gPending.pending ? gPending.path : std::string();
}

void UpdateCaptureScreenshot()
{
    if (!gPending.pending)
        return;
    ScreenshotServices& services = GetScreenshotServices();
    const int n = gPending.superSize;
    const Rectf window = services.GetWindowRect();
    const int width = (int)window.width;
    const int height = (int)window.height;

    ImageReference image;
    bool captured = false;
    if (n <= 1)
    {
        image = ImageReference(width, height, kFmtRGBA32);
        captured = !image.IsEmpty() &&
                   services.ReadPixels((int)window.x, (int)window.y, width, height, image.GetImageData());
    }
    else
    {
        // Multiplied in 64 bits because the product may exceed an int; a side that is too long
        // leaves the image empty, which counts as a failed capture.
        int64_t resultWidth = (int64_t)n * width;
        int64_t resultHeight = (int64_t)n * height;
        if (resultWidth <= INT32_MAX && resultHeight <= INT32_MAX)
            image = ImageReference((int)resultWidth, (int)resultHeight, kFmtRGBA32);
        captured = !image.IsEmpty() && CaptureSuperSampled(services, window, width, height, n, image);
    }

    if (!captured)
    {
        LogCaptureFailure();
        // The request is dropped on failure too, so the next call does not try it again.
        gPending = PendingScreenshot();
        return;
    }

    WriterJob* job = new WriterJob{gPending.path, std::move(image)};
    Thread& writer = GetWriterThread();
    // The thread object is reused, so the previous job has to end before Run; a second screenshot
    // taken quickly blocks here until the first file is written.
    writer.WaitForExit(true);
    writer.Run(ScreenshotWriter, job, 0, -1);
    gPending = PendingScreenshot();
}

void WaitForScreenshotWriter()
{
    GetWriterThread().WaitForExit(true);
}
