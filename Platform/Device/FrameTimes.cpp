/*
 * Measures displayed frames and writes one line for each to a file named by the device facts. The
 * start of a frame supplies the end readings of the one before, so a line is written one frame
 * late and FinishDeviceFrameTimes writes the last. The readings are kept in one shared state
 * without a lock, so the calls belong on one thread.
 */
#include "Platform/Device/FrameTimes.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cinttypes>
#include <cstdio>
#include <sys/resource.h>

namespace
{
struct FrameTimesState
{
    DeviceFrameFiguresSource source = nullptr;
    FILE* file = nullptr;
    // Keeps a failed open from being tried and logged again at each frame, until frames finish.
    bool failed = false;
    int frame = 0; // the frame whose line is pending; 0: none
    double startedAt = 0;
    double waitedAt = 0;
    DeviceFrameFigures figuresAt;
};

FrameTimesState& FrameTimes()
{
    static FrameTimesState state;
    return state;
}

DeviceFrameFigures ReadFrameFigures()
{
    DeviceFrameFigures figures;
    // When the source answers false, whatever it had filled in is discarded for zeros.
    if (FrameTimes().source && !FrameTimes().source(figures))
        figures = DeviceFrameFigures();
    return figures;
}

bool OpenFrameTimesFile(FrameTimesState& state)
{
    const std::string& name = GetDeviceFacts().frameTimesFile;
    if (state.file || state.failed || name.empty())
        return state.file != nullptr;
    const std::string documents = GetDocumentsDirectory();
    std::string path;
    if (documents.empty() || !AppendPlainPathName(documents, name, path))
    {
        ErrorString(FormatString("No frame times are written: '%s' is not a plain file name", name.c_str()));
        state.failed = true;
        return false;
    }
    CreateDirectoryRecursive(documents);
    // Opening for writing empties a file left from before.
    state.file = std::fopen(path.c_str(), "w");
    if (!state.file)
    {
        ErrorString(FormatString("The frame times could not be written to %s", path.c_str()));
        state.failed = true;
        return false;
    }
    std::fprintf(state.file, "# frame, frame ms, script ms, script bytes, collections, peak resident KB\n");
    return true;
}

// Writes differences between two readings. With a start at 10.000 s, an end at 10.020 s and the
// waited total gone from 3.000 to 3.012 s, the frame took 20 - 12 = 8 ms. Nothing is written while
// no frame is pending.
void WritePendingFrame(FrameTimesState& state, double now, double waited, const DeviceFrameFigures& figures)
{
    if (!state.file || state.frame == 0)
        return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(state.file, "%d %.4f %.4f %" PRId64 " %" PRId64 " %ld\n", state.frame,
                 (now - state.startedAt - (waited - state.waitedAt)) * 1e3,
                 (figures.scriptSeconds - state.figuresAt.scriptSeconds) * 1e3,
                 figures.scriptBytes - state.figuresAt.scriptBytes,
                 figures.collections - state.figuresAt.collections, long(usage.ru_maxrss));
    std::fflush(state.file);
}
} // namespace

void SetDeviceFrameFiguresSource(DeviceFrameFiguresSource source)
{
    FrameTimes().source = source;
}

void NoteDeviceFrameStart(int frame)
{
    FrameTimesState& state = FrameTimes();
    if (!OpenFrameTimesFile(state))
        return;
    // One set of readings both ends the old frame and starts the new one, so no time is lost
    // between them.
    const double now = DeviceClockSeconds();
    const double waited = RunLoop::Main().WaitedSeconds();
    const DeviceFrameFigures figures = ReadFrameFigures();
    WritePendingFrame(state, now, waited, figures);
    state.frame = frame;
    state.startedAt = now;
    state.waitedAt = waited;
    state.figuresAt = figures;
}

void FinishDeviceFrameTimes()
{
    FrameTimesState& state = FrameTimes();
    // Cleared even when no file is open, so a later frame tries to open it again.
    state.failed = false;
    if (!state.file)
        return;
    WritePendingFrame(state, DeviceClockSeconds(), RunLoop::Main().WaitedSeconds(), ReadFrameFigures());
    std::fclose(state.file);
    state.file = nullptr;
    // With no frame pending, the first frame after a reopening writes no line for a span that was
    // never measured.
    state.frame = 0;
}
