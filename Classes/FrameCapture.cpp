#include "Classes/FrameCapture.h"
#include "Classes/LastFrameWriter.h"
#include "Platform/Device/DeviceApplication.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mutex>
#include <vector>

namespace
{
const char* const kSource = "Classes/FrameCapture";

struct PendingCaptures
{
    std::mutex mutex;
    std::vector<std::string> names;
};

PendingCaptures& Pending()
{
    static PendingCaptures pending;
    return pending;
}

bool IsCaptureNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}
} // namespace

bool IsPlainCaptureName(const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    for (char c : name)
        if (!IsCaptureNameCharacter(c))
            return false;
    return true;
}

void RegisterFrameCaptureCommand()
{
    // The script runs on the thread that counts frames; the frame is written on the main thread.
    RegisterInputScriptCommand("capture",
                               [](const std::string& name)
                               {
                                   if (!IsPlainCaptureName(name))
                                   {
                                       LogMessage(("The frame capture '" + name +
                                                   "' is refused: a capture name is letters, digits, '-', "
                                                   "'_' and '.', and does not start with '.'")
                                                      .c_str(),
                                                  0, kSource, __LINE__, kLogModeError);
                                       return false;
                                   }
                                   std::lock_guard<std::mutex> lock(Pending().mutex);
                                   Pending().names.push_back(name);
                                   return true;
                               });
}

bool HasPendingFrameCaptures()
{
    std::lock_guard<std::mutex> lock(Pending().mutex);
    return !Pending().names.empty();
}

void WritePendingFrameCaptures()
{
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(Pending().mutex);
        names.swap(Pending().names);
    }
    for (const std::string& name : names)
        WritePresentedFrame(name + ".png", "The frame capture '" + name + "'");
}
