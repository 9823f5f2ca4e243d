#include "Classes/CompressedTextFiles.h"
#include "Classes/PluginNatives.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cstdint>
#include <memory>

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
