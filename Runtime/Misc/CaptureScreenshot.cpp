#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace
{
const char* const kSourceFile = "Runtime/Misc/CaptureScreenshot";

ScreenshotServices gDefaultServices;
ScreenshotServices* gServices = &gDefaultServices;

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
    ScreenshotImage image;
};

Thread& GetWriterThread()
{
    static Thread thread;
    return thread;
}

void LogCaptureFailure()
{
    LogMessage("Failed to capture screen shot", 0, kSourceFile, 552, kLogModeError);
}

void* ScreenshotWriter(void* userData)
{
    WriterJob* job = static_cast<WriterJob*>(userData);
    job->image.ReformatToRGB();
    if (!WriteImageToPNG(job->image, job->path))
        LogMessage("Failed to store screen shot", 0, kSourceFile, 313, kLogModeError);
    job->image.Release();
    delete job;
    return nullptr;
}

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
                         ScreenshotImage& result)
{
    ScreenshotImage tile;
    if (!tile.Allocate(width, height, 4))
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
            float ox = (float)j / (float)n - 0.5f;
            float oy = (float)i / (float)n - 0.5f;
            for (const SavedCamera& camera : cameras)
            {
                Rectf pixelRect;
                if (!services.GetCameraPixelRect(camera.id, pixelRect))
                    continue;
                services.MarkCameraDirty(camera.id);
                float dx = ox / (pixelRect.width * 0.5f);
                float dy = oy / (pixelRect.height * 0.5f);
                Matrix4x4f projection = services.GetCameraProjection(camera.id);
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
            if (!services.ReadPixels((int)window.x, (int)window.y, width, height, tile.pixels))
            {
                ok = false;
                break;
            }
            for (int y = 0; y < height; ++y)
            {
                const uint32_t* src = reinterpret_cast<const uint32_t*>(tile.pixels) + (size_t)y * width;
                uint32_t* dst =
                    reinterpret_cast<uint32_t*>(result.pixels) + ((size_t)y * n + i) * resultWidth + j;
                for (int x = 0; x < width; ++x)
                    dst[(size_t)x * n] = src[x];
            }
        }
    }

    services.SetAnisotropicLimits(anisoMin, anisoMax);
    for (const SavedTexture& texture : textures)
    {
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
        services.SetCameraViewport(camera.id, camera.viewport);
        services.MarkCameraDirty(camera.id);
    }
    tile.Release();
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
    gServices = services != nullptr ? services : &gDefaultServices;
}

ScreenshotServices& GetScreenshotServices()
{
    return *gServices;
}

bool ScreenshotImage::Allocate(int w, int h, int fmt)
{
    Release();
    uint64_t bytes = 0;
    if (w <= 0 || h <= 0 || (fmt != 3 && fmt != 4) ||
        __builtin_mul_overflow((uint64_t)w, (uint64_t)h, &bytes) ||
        __builtin_mul_overflow(bytes, (uint64_t)fmt, &bytes) || bytes > (uint64_t)SIZE_MAX / 2)
        return false;
    pixels = static_cast<uint8_t*>(VANTLE_MALLOC_NULL(kMemTexture, (size_t)bytes));
    if (pixels == nullptr)
        return false;
    width = w;
    height = h;
    format = fmt;
    return true;
}

void ScreenshotImage::Release()
{
    if (pixels != nullptr)
        VANTLE_FREE(kMemTexture, pixels);
    pixels = nullptr;
    width = height = 0;
}

void ScreenshotImage::ReformatToRGB()
{
    if (format != 4 || pixels == nullptr)
        return;
    size_t count = (size_t)width * (size_t)height;
    for (size_t p = 0; p < count; ++p)
    {
        pixels[p * 3 + 0] = pixels[p * 4 + 0];
        pixels[p * 3 + 1] = pixels[p * 4 + 1];
        pixels[p * 3 + 2] = pixels[p * 4 + 2];
    }
    format = 3;
}

bool WriteImageToPNG(const ScreenshotImage& image, const std::string& path)
{
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, (png_uint_32)image.width, (png_uint_32)image.height, 8,
                     image.format == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t stride = (size_t)image.width * (size_t)image.format;
        // Images are stored bottom row first; PNG rows run from the top.
        for (int y = image.height - 1; y >= 0; --y)
            png_write_row(png, image.pixels + (size_t)y * stride);
        png_write_end(png, info);
    }
    else
        ok = false;
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (std::fclose(file) != 0)
        ok = false;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

void QueueScreenshot(const std::string& fileName, int superSize)
{
    std::string path;
    // The name comes from a script: only a plain file name inside Documents is accepted.
    if (!AppendPlainPathName(GetDocumentsDirectory(), fileName, path))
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

    ScreenshotImage image;
    bool captured = false;
    if (n <= 1)
    {
        captured = image.Allocate(width, height, 4) &&
                   services.ReadPixels((int)window.x, (int)window.y, width, height, image.pixels);
    }
    else
    {
        int64_t resultWidth = (int64_t)n * width;
        int64_t resultHeight = (int64_t)n * height;
        captured = resultWidth <= INT32_MAX && resultHeight <= INT32_MAX &&
                   image.Allocate((int)resultWidth, (int)resultHeight, 4) &&
                   CaptureSuperSampled(services, window, width, height, n, image);
    }

    if (!captured)
    {
        image.Release();
        LogCaptureFailure();
        gPending = PendingScreenshot();
        return;
    }

    WriterJob* job = new WriterJob{gPending.path, image};
    Thread& writer = GetWriterThread();
    writer.WaitForExit(true);
    writer.Run(ScreenshotWriter, job, 0, -1);
    gPending = PendingScreenshot();
}

void WaitForScreenshotWriter()
{
    GetWriterThread().WaitForExit(true);
}
