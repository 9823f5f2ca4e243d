/*
 * Keeps the frame captures an input script asks for and writes them as PNG files once their frames
 * have been presented. The two script commands check their arguments and queue requests;
 * WritePendingFrameCaptures takes out the requests that are due and hands them to
 * WritePresentedFrame. Both sides share one store, and each access to its lists holds its mutex.
 */
#include "Classes/FrameCapture.h"
#include "Classes/LastFrameWriter.h"
#include "Platform/Device/DeviceApplication.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mutex>
#include <sstream>
#include <vector>

namespace
{
const char* const kSource = "Classes/FrameCapture";

// "capture-level LEVEL NAME...": one capture per name of the frames LEVEL draws first.
struct LevelCaptures
{
    std::string level;
    std::vector<std::string> names;
    bool loaded = false; // the level was seen loaded at a frame's end: that frame drew it
    // Also the index of the next name to write; the entry is dropped once it reaches names.size().
    size_t written = 0;
};

struct PendingCaptures
{
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<LevelCaptures> levels;
};

PendingCaptures& Pending()
{
    // Built on first use; the language guarantees a single initialisation even when two threads
    // arrive together.
    static PendingCaptures pending;
    return pending;
}

void LogRefusedName(const std::string& name)
{
    LogMessage(("The frame capture '" + name +
                "' is refused: a capture name is letters, digits, '-', '_' and '.', and does not start with '.'")
                   .c_str(),
               0, kSource, __LINE__, kLogModeError);
}

bool IsCaptureNameCharacter(char c)
{
    // Neither a slash nor a space is in the set, so a name stays one path component and one word
    // of a command. Bytes above ASCII fail every range.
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
                                       LogRefusedName(name);
                                       return false;
                                   }
                                   std::lock_guard<std::mutex> lock(Pending().mutex);
                                   Pending().names.push_back(name);
                                   return true;
                               });
    RegisterInputScriptCommand("capture-level",
                               [](const std::string& arguments)
                               {
                                   LevelCaptures captures;
                                   std::istringstream words(arguments);
                                   words >> captures.level;
                                   for (std::string name; words >> name;)
                                   {
                                       // The entry is queued only after all its names have passed,
                                       // so one bad name refuses the whole command.
                                       if (!IsPlainCaptureName(name))
                                       {
                                           LogRefusedName(name);
                                           return false;
                                       }
                                       captures.names.push_back(name);
                                   }
                                   // Empty arguments end here too, since both the level and the
                                   // names are then missing.
                                   if (captures.names.empty())
                                   {
                                       LogMessage("capture-level needs a level and at least one capture name", 0,
                                                  kSource, __LINE__, kLogModeError);
                                       return false;
                                   }
                                   std::lock_guard<std::mutex> lock(Pending().mutex);
                                   Pending().levels.push_back(std::move(captures));
                                   return true;
                               });
}

bool HasPendingFrameCaptures()
{
    std::lock_guard<std::mutex> lock(Pending().mutex);
    // A level request counts from the moment it is queued, even before its level loads, until its
    // last name is taken.
    return !Pending().names.empty() || !Pending().levels.empty();
}

void WritePendingFrameCaptures()
{
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(Pending().mutex);
        // The swap leaves the shared list empty, so each request is taken once.
        names.swap(Pending().names);
        std::vector<LevelCaptures>& levels = Pending().levels;
        for (size_t i = 0; i < levels.size();)
        {
            // For "capture-level Road a b" the first call that finds Road loaded only sets the
            // flag, the next one takes "a", and the one after takes "b" and drops the entry.
            LevelCaptures& captures = levels[i];
            // A frame's picture is presented at the start of the next one.
            if (captures.loaded)
                names.push_back(captures.names[captures.written++]);
            else
                captures.loaded = GetLoadedLevelName() == captures.level;
            // The command refuses an empty name list, so an entry still waiting for its level,
            // with written at 0, is not erased. After an erase the index stays, because the next
            // entry has moved into its place.
            if (captures.written == captures.names.size())
                levels.erase(levels.begin() + i);
            else
                ++i;
        }
    }
    // Runs after the lock is released, so writing files does not hold up a command that queues
    // another capture.
    for (const std::string& name : names)
        WritePresentedFrame(name + ".png", "The frame capture '" + name + "'");
}
