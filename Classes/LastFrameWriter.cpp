/*
 * Saves what the main surface last presented as a PNG file in the Documents folder. The two
 * shorter calls supply the file name and the wording for the log; WritePresentedFrame checks the
 * name, then the drawable, copies the pixels into an image and encodes it. It needs at least one
 * presented frame.
 */
#include "Classes/LastFrameWriter.h"
#include "Classes/GlesSurface.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <cstring>

namespace
{
const char* const kLastFrameSource = "Classes/LastFrameWriter";
}

bool WriteLastPresentedFrameAs(const std::string& fileName)
{
    return WritePresentedFrame(fileName, "The last frame");
}

bool WritePresentedFrame(const std::string& fileName, const std::string& what)
{
    if (fileName.empty())
        return false;
    const std::string documents = GetDocumentsDirectory();
    std::string path;
    if (documents.empty() || !AppendPlainPathName(documents, fileName, path))
    {
        LogMessage((what + " is not written: '" + fileName + "' is not a plain file name").c_str(), 0,
                   kLastFrameSource, __LINE__, kLogModeError);
        return false;
    }
    const GlesDrawable* layer = GetMainSurface().layer;
    // A drawable can exist before its first present, so the count and the pixels are tested too.
    if (!layer || layer->GetPresentCount() == 0 || layer->GetPresentedPixels().empty())
    {
        LogMessage((what + " is not written: nothing was presented").c_str(), 0, kLastFrameSource, __LINE__,
                   kLogModeError);
        return false;
    }
    ImageReference image(layer->GetPresentedWidth(), layer->GetPresentedHeight(), kFmtRGBA32);
    if (image.IsEmpty())
        return false;
    // The copy relies on tightly packed rows of four bytes a pixel, the layout of kFmtRGBA32: a
    // 100 by 50 frame is 20000 bytes.
    std::memcpy(image.GetImageData(), layer->GetPresentedPixels().data(),
                size_t(image.GetWidth()) * size_t(image.GetHeight()) * 4);
    // Done after the checks, so a refused call creates no folder.
    CreateDirectoryRecursive(documents);
    const bool written = EncodeImageToPNGFile(image, path);
    if (!written)
        LogMessage((what + " could not be written to " + path).c_str(), 0, kLastFrameSource, __LINE__, kLogModeError);
    return written;
}

bool WriteLastPresentedFrame()
{
    return WriteLastPresentedFrameAs(GetDeviceFacts().lastFrameFile);
}
