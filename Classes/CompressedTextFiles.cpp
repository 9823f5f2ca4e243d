#include "Classes/CompressedTextFiles.h"
#include "Classes/PluginNatives.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

bool CompressTextToFile(const std::string& path, const std::string& text)
{
    std::string compressed;
    if (!CompressTextBytes(text, compressed))
    {
        ErrorString("ZLIBCompressTextToFile failed to compress data");
        return false;
    }
    if (path.empty() || !WriteFileAtomically(path, compressed, 0644))
    {
        ErrorString(FormatString("ZLIBCompressTextToFile failed to write file %s", path.c_str()));
        return false;
    }
    return true;
}

std::string DecompressTextFromFile(const std::string& path)
{
    if (path.empty() || !IsFileCreated(path))
    {
        ErrorString(FormatString("ZLIBDecompressTextFromFile file does not exist %s", path.c_str()));
        return std::string();
    }
    std::string compressed;
    if (!ReadTextFile(compressed, path))
    {
        ErrorString(FormatString("ZLIBDecompressTextFromFile error loading file %s", path.c_str()));
        return std::string();
    }
    std::string text;
    if (!DecompressTextBytes(compressed, text))
    {
        ErrorString(
            FormatString("ZLIBDecompressTextFromFile failed to decompress data in file %s", path.c_str()));
        return std::string();
    }
    return text;
}

PLUGIN_NATIVE NativeBool ZLIBCompressTextToFile(const char* path, const char* text)
{
    return ToNativeBool(CompressTextToFile(NativeArgumentText(path), NativeArgumentText(text)));
}

PLUGIN_NATIVE char* ZLIBDecompressTextFromFile(const char* path)
{
    return CopyResultString(DecompressTextFromFile(NativeArgumentText(path)));
}

namespace
{
// One write of FileUtils on the writer thread: the text compressed first when asked, then the file replaced
// whole with its backup mark, or stopped after abandonAfter bytes when that is not negative (the crash
// tests). Whether it was written goes to the result when there is one; a failure is logged when there is
// none.
void QueueFileUtilsWrite(const std::string& target, std::string data, bool compress, int64_t abandonAfter,
                         std::shared_ptr<std::atomic<bool>> written)
{
    QueueDurableWrite(
        target,
        [target, data = std::move(data), compress, abandonAfter, written]() mutable
        {
            if (compress)
            {
                std::string compressed;
                if (!CompressTextBytes(data, compressed))
                {
                    ErrorString(FormatString("FileUtils: cannot compress the text for %s", target.c_str()));
                    return;
                }
                data.swap(compressed);
            }
            if (abandonAfter >= 0)
            {
                AbandonFileWriteAtomically(target, data.data(), data.size(), (size_t)abandonAfter);
                return;
            }
            if (!WriteFileAtomically(target, data.data(), data.size(), 0644))
            {
                // A caller waiting for the result reports the failure itself.
                if (!written)
                    ErrorString(FormatString("FileUtils: cannot write %s", target.c_str()));
                return;
            }
            AddSkipBackupAttribute(target.c_str());
            if (written)
                written->store(true);
        });
}

// A file the game can make again: a new file beside the target, renamed to it once the old file is gone
// (renaming over a file makes the file system write the new one out at once), with no flush. On a failure
// the new file is removed.
bool WriteCacheFile(const std::string& target, const std::vector<uint8_t>& bytes)
{
    const std::string temporary = target + ".writing"; // FileUtils.WritingSuffix
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::remove(target.c_str()) != 0 && errno != ENOENT)
        ok = false;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok)
    {
        std::remove(temporary.c_str());
        return false;
    }
    AddSkipBackupAttribute(target.c_str());
    return true;
}

std::string ArgumentBytes(const uint8_t* bytes, int32_t length)
{
    return std::string(reinterpret_cast<const char*>(bytes), bytes && length > 0 ? (size_t)length : 0);
}
} // namespace

// The game's file writes (FileUtils), queued for the durable writer thread; a failure there is logged.
PLUGIN_NATIVE void FileUtilsQueueWrite(const char* path, const uint8_t* bytes, int32_t length,
                                       NativeBool compress, int64_t abandonAfter)
{
    QueueFileUtilsWrite(NativeArgumentText(path), ArgumentBytes(bytes, length), compress != 0, abandonAfter,
                        nullptr);
}

// The same write, returning once it is on the disk (with the writes queued before it): whether it was
// written.
PLUGIN_NATIVE NativeBool FileUtilsWriteNow(const char* path, const uint8_t* bytes, int32_t length)
{
    const std::string target = NativeArgumentText(path);
    auto written = std::make_shared<std::atomic<bool>>(false);
    QueueFileUtilsWrite(target, ArgumentBytes(bytes, length), false, -1, written);
    WaitForDurableWrites(target);
    return ToNativeBool(written->load());
}

PLUGIN_NATIVE void FileUtilsWaitForWrites(const char* path)
{
    WaitForDurableWrites(NativeArgumentText(path));
}

PLUGIN_NATIVE void FileUtilsFinishWrites()
{
    FinishDurableWrites();
}

// A picture of the cache (FileUtils.QueueCachePicture): the texture's pixels are copied now; the PNG is made
// and written as a cache file on the writer thread, after the file's queued writes, so a reader that waits
// for them finds it. False (logged) when the texture cannot be read.
PLUGIN_NATIVE NativeBool FileUtilsQueuePicture(const char* path, int32_t textureID)
{
    const std::string target = NativeArgumentText(path);
    Object* object = Object::IDToPointerThreadSafe(textureID);
    Texture2D* texture = object != nullptr && object->IsDerivedFrom(ClassID(Texture2D))
                             ? static_cast<Texture2D*>(object)
                             : nullptr;
    ImageView view;
    if (texture == nullptr || !texture->GetImageView(view, 0, 0) ||
        (view.GetFormat() != kFmtARGB32 && view.GetFormat() != kFmtRGB24))
    {
        ErrorString(FormatString("FileUtils: no readable ARGB32 or RGB24 picture for %s", target.c_str()));
        return ToNativeBool(false);
    }
    auto pixels = std::make_shared<ImageReference>(view.GetWidth(), view.GetHeight(), view.GetFormat());
    if (pixels->IsEmpty())
    {
        ErrorString(FormatString("FileUtils: no memory for the picture %s", target.c_str()));
        return ToNativeBool(false);
    }
    ImageView::BlitImage(*pixels, view, 0);
    QueueDurableWrite(target,
                      [target, pixels]()
                      {
                          std::vector<uint8_t> bytes;
                          if (!EncodeImageToPNG(*pixels, bytes))
                              ErrorString(
                                  FormatString("FileUtils: cannot encode the picture %s", target.c_str()));
                          else if (!WriteCacheFile(target, bytes))
                              ErrorString(FormatString("FileUtils: cannot write %s", target.c_str()));
                      });
    return ToNativeBool(true);
}
