#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DeviceText.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LogListener.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace
{
struct ScriptedEvent
{
    int frame;
    std::string command;
    std::string argument;
    std::string where;
};

// A wait-log or hold-log line of the script: the text it waits for, whether a log line has held it since the
// script was loaded, and from its frame on the real time until which it holds the run's end (wait-log) or the
// script's clock (hold-log).
struct LogWait
{
    std::string argument;
    std::string text;
    // The texts any of which ends the wait ("a | b": a or b).
    std::vector<std::string> texts;
    double seconds = 0;
    bool holdsScript = false;
    bool seen = false;
    bool started = false;
    bool ended = false;
    double deadline = 0;
};

struct AppState
{
    std::mutex mutex;
    std::map<std::string, ApplicationDelegateFactory> classes;
    std::map<std::string, InputScriptCommand> commands;
    std::multimap<int, ScriptedEvent> script;
    DeviceLaunchOptions launchOptions;
    ApplicationDelegate* delegate = nullptr;
    std::atomic<bool> terminating{false};
    double launchedAt = DeviceClockSeconds();
    // Guarded by waitMutex, which is never held while logging (the log's listener takes it).
    std::mutex waitMutex;
    std::vector<LogWait> waits;
    // The script's clock: the frames the hold-log lines have held it so far (a script line of frame f plays
    // at frame f + heldFrames), the hold in force (an index of waits, -1: none), its frame, the held frames
    // when it began and the lines of its frame after it.
    int heldFrames = 0;
    int hold = -1;
    int holdFrame = 0;
    int holdStart = 0;
    std::vector<ScriptedEvent> heldLines;
};

AppState& App()
{
    static AppState state;
    return state;
}

// "<seconds> <text>[ | <text>...]": at most an hour, and some text in each alternative.
bool ParseLogWait(const std::string& argument, LogWait& wait)
{
    char* end = nullptr;
    wait.seconds = std::strtod(argument.c_str(), &end);
    if (end == argument.c_str() || (*end != ' ' && *end != '\t') ||
        !(wait.seconds > 0 && wait.seconds <= 3600))
        return false;
    wait.text = TrimDeviceText(end);
    wait.argument = argument;
    if (wait.text.empty())
        return false;
    static const std::string kOr = " | ";
    for (size_t from = 0;;)
    {
        const size_t bar = wait.text.find(kOr, from);
        const std::string one =
            TrimDeviceText(wait.text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (one.empty())
            return false;
        wait.texts.push_back(one);
        if (bar == std::string::npos)
            return true;
        from = bar + kOr.size();
    }
}

void HearLogLine(LogType, const char* format, va_list args)
{
    const std::string line = FormatStringV(format, args);
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.waitMutex);
    for (LogWait& wait : app.waits)
        for (const std::string& text : wait.texts)
            if (!wait.seen && line.find(text) != std::string::npos)
                wait.seen = true;
}

// Whether a started wait still holds the run's end; a wait whose time ran out says so once.
bool WaitHoldsTheEnd()
{
    AppState& app = App();
    std::vector<std::string> ranOut;
    bool holds = false;
    {
        std::lock_guard<std::mutex> lock(app.waitMutex);
        const double now = DeviceClockSeconds();
        for (LogWait& wait : app.waits)
        {
            if (wait.holdsScript || !wait.started || wait.ended || wait.seen)
                continue;
            if (now < wait.deadline)
                holds = true;
            else
            {
                wait.ended = true;
                ranOut.push_back(
                    FormatString("wait-log: no log line held '%s' within %g s of real time; the run ends",
                                 wait.text.c_str(), wait.seconds));
            }
        }
    }
    for (const std::string& line : ranOut)
        ErrorString(line);
    return holds;
}

bool EventCommand(DeviceEvent event)
{
    DevicePostEvent(event);
    return true;
}

void RegisterBuiltinCommands(AppState& app)
{
    if (!app.commands.empty())
        return;
    auto noArgument = [](DeviceEvent e)
    {
        return InputScriptCommand([e](const std::string& argument)
                                  { return argument.empty() && EventCommand(e); });
    };
    app.commands["resign-active"] = noArgument(kDeviceEventResignActive);
    app.commands["become-active"] = noArgument(kDeviceEventBecomeActive);
    app.commands["enter-background"] = noArgument(kDeviceEventEnterBackground);
    app.commands["enter-foreground"] = noArgument(kDeviceEventEnterForeground);
    app.commands["memory-warning"] = noArgument(kDeviceEventMemoryWarning);
    app.commands["terminate"] = noArgument(kDeviceEventTerminate);
    app.commands["orientation"] = [](const std::string& argument)
    {
        if (argument.size() != 1 || argument[0] < '1' || argument[0] > '6')
            return false;
        int o = argument[0] - '0';
        RunLoop::Main().PerformOnMainThread([o] { DeviceSetOrientation(o); }, false);
        return true;
    };
    app.commands["open-url"] = [](const std::string& argument)
    {
        if (argument.empty())
            return false;
        DevicePostOpenURL(argument);
        return true;
    };
    // A stage of a scripted run: its frame, the time the frame clock reads there (the device clock without
    // one) and the seconds since launch.
    app.commands["stage"] = [](const std::string& argument)
    {
        if (argument.empty())
            return false;
        const int frame = GetDeviceFrameCount() + 1;
        const double since = DeviceSecondsSinceLaunch();
        const float frameClock = GetDeviceFacts().frameClock;
        // A device whose clock was set also says the date it reads.
        const std::string date =
            GetDeviceFacts().hasClockStart
                ? ", the clock reads " + FormatDeviceClockTime((int64_t)std::floor(DeviceWallClockSeconds()))
                : std::string();
        PrintConsole("-> stage %s: frame %d, %.2f s played, %.1f s since launch%s\n", argument.c_str(), frame,
                     frameClock > 0 ? double(frameClock) * frame : since, since, date.c_str());
        return true;
    };
    // The device's wall clock moved on by seconds (at most 1e9): "the next day" is 86400.
    app.commands["clock-advance"] = [](const std::string& argument)
    {
        char* end = nullptr;
        const double seconds = std::strtod(argument.c_str(), &end);
        if (argument.empty() || *end != 0 || !(seconds > 0 && seconds <= 1e9))
            return false;
        if (!AdvanceDeviceClock(seconds))
            ErrorString("clock-advance: the device file sets no clockStart; the clock stays the machine's");
        return true;
    };
    // The run's end waits for a log line holding the text (said since the script was loaded), at most the
    // seconds of real time from this frame: what a road checks may come on the real clock, after its frames.
    app.commands["wait-log"] = [](const std::string& argument)
    {
        AppState& app = App();
        std::lock_guard<std::mutex> lock(app.waitMutex);
        for (LogWait& wait : app.waits)
            if (!wait.holdsScript && wait.argument == argument && !wait.started)
            {
                wait.started = true;
                wait.deadline = DeviceClockSeconds() + wait.seconds;
                return true;
            }
        return false;
    };
    // Played by DeviceFrameWillDisplay, which holds the script's clock.
    app.commands["hold-log"] = [](const std::string&) { return true; };
    AddDeviceInputCommands(app.commands);
}

enum HoldState
{
    kHoldSeen,
    kHoldRanOut,
    kHoldGoesOn,
};

// Starts (at its frame) or checks a hold-log wait; one whose time ran out says so once.
HoldState CheckHold(int index, bool start)
{
    AppState& app = App();
    std::string ranOut;
    HoldState state;
    {
        std::lock_guard<std::mutex> lock(app.waitMutex);
        LogWait& wait = app.waits[index];
        const double now = DeviceClockSeconds();
        if (start)
        {
            wait.started = true;
            wait.deadline = now + wait.seconds;
        }
        if (wait.ended) // an ended wait keeps its outcome, said once
            return wait.seen ? kHoldSeen : kHoldRanOut;
        if (wait.seen)
            state = kHoldSeen;
        else if (now < wait.deadline)
            state = kHoldGoesOn;
        else
        {
            state = kHoldRanOut;
            ranOut = FormatString("hold-log: no log line held '%s' within %g s of real time; the script goes on",
                                  wait.text.c_str(), wait.seconds);
        }
        wait.ended = state != kHoldGoesOn;
    }
    if (!ranOut.empty())
        ErrorString(ranOut);
    return state;
}

// The hold-log wait of a script line.
int FindHold(const ScriptedEvent& event)
{
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.waitMutex);
    for (size_t i = 0; i < app.waits.size(); ++i)
        if (app.waits[i].holdsScript && !app.waits[i].started && app.waits[i].argument == event.argument)
            return int(i);
    return -1;
}

// Plays a frame's lines in their order; a hold-log line whose text has not been said holds the lines after
// it, and the script's clock, from here on.
void PlayLines(std::vector<ScriptedEvent> lines, int scriptFrame)
{
    AppState& app = App();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const ScriptedEvent& line = lines[i];
        if (line.command == "hold-log")
        {
            const int index = FindHold(line);
            if (index < 0 || CheckHold(index, true) != kHoldGoesOn)
                continue;
            std::lock_guard<std::mutex> lock(app.mutex);
            app.hold = index;
            app.holdFrame = scriptFrame;
            app.holdStart = app.heldFrames;
            app.heldLines.assign(lines.begin() + long(i) + 1, lines.end());
            return;
        }
        InputScriptCommand command;
        {
            std::lock_guard<std::mutex> lock(app.mutex);
            command = app.commands[line.command];
        }
        if (!command(line.argument))
            ErrorString(FormatString("%s: bad argument '%s' for '%s'", line.where.c_str(), line.argument.c_str(),
                                     line.command.c_str()));
    }
}
} // namespace

void RegisterApplicationDelegateClass(const char* className, ApplicationDelegateFactory factory)
{
    std::lock_guard<std::mutex> lock(App().mutex);
    App().classes[className ? className : ""] = factory;
}

void SetDeviceLaunchOptions(const DeviceLaunchOptions& options)
{
    App().launchOptions = options;
}

ApplicationDelegate* GetApplicationDelegate()
{
    return App().delegate;
}

double DeviceSecondsSinceLaunch()
{
    return DeviceClockSeconds() - App().launchedAt;
}

bool IsDeviceTerminating()
{
    return App().terminating.load();
}

void DeviceRequestTermination()
{
    if (!App().terminating.exchange(true))
        RunLoop::Main().Stop();
}

void DeviceDispatchEvent(DeviceEvent event)
{
    ApplicationDelegate* d = App().delegate;
    if (event == kDeviceEventTerminate)
    {
        DeviceRequestTermination();
        return;
    }
    if (!d || IsDeviceTerminating())
        return;
    switch (event)
    {
    case kDeviceEventResignActive:
        d->WillResignActive();
        break;
    case kDeviceEventBecomeActive:
        d->DidBecomeActive();
        break;
    case kDeviceEventEnterBackground:
        d->DidEnterBackground();
        break;
    case kDeviceEventEnterForeground:
        d->WillEnterForeground();
        break;
    case kDeviceEventMemoryWarning:
        d->DidReceiveMemoryWarning();
        break;
    default:
        break;
    }
}

void DevicePostEvent(DeviceEvent event)
{
    RunLoop::Main().PerformOnMainThread([event] { DeviceDispatchEvent(event); }, false);
}

void DevicePostOpenURL(const std::string& url)
{
    RunLoop::Main().PerformOnMainThread(
        [url]
        {
            if (App().delegate && !IsDeviceTerminating())
                App().delegate->HandleOpenURL(url);
        },
        false);
}

void RegisterInputScriptCommand(const std::string& name, InputScriptCommand command)
{
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.mutex);
    RegisterBuiltinCommands(app);
    app.commands[name] = std::move(command);
}

bool LoadInputScript(const std::string& text, const std::string& sourceName)
{
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.mutex);
    RegisterBuiltinCommands(app);
    bool ok = true;
    ForEachDeviceTextLine(
        text,
        [&](const std::string& raw, int lineNumber)
        {
            const std::string line = StripDeviceTextComment(raw);
            if (line.empty())
                return;
            char* after = nullptr;
            long frame = std::strtol(line.c_str(), &after, 10);
            std::string rest = TrimDeviceText(after);
            size_t space = rest.find_first_of(" \t");
            std::string command = rest.substr(0, space);
            std::string argument =
                space == std::string::npos ? std::string() : TrimDeviceText(rest.substr(space));
            std::string where = FormatString("%s:%d", sourceName.c_str(), lineNumber);
            if (after == line.c_str() || frame < 1 || frame > 0x7fffffff || !app.commands.count(command))
            {
                ErrorString(FormatString("%s: bad input script line '%s'", where.c_str(), line.c_str()));
                ok = false;
                return;
            }
            if (command == "wait-log" || command == "hold-log")
            {
                LogWait wait;
                wait.holdsScript = command == "hold-log";
                if (!ParseLogWait(argument, wait))
                {
                    ErrorString(FormatString("%s: bad input script line '%s' (%s <seconds> <text>)", where.c_str(),
                                             line.c_str(), command.c_str()));
                    ok = false;
                    return;
                }
                std::lock_guard<std::mutex> waitLock(app.waitMutex);
                app.waits.push_back(wait);
            }
            app.script.insert({(int)frame, ScriptedEvent{(int)frame, command, argument, where}});
        });
    AddLogListener(&HearLogLine);
    return ok;
}

bool DeviceFrameWillDisplay(int frame)
{
    AppState& app = App();
    int hold;
    {
        std::lock_guard<std::mutex> lock(app.mutex);
        hold = app.hold;
    }
    if (hold >= 0)
    {
        // The held frame: the script's clock stays; once the line is said its frame's other lines play.
        std::vector<ScriptedEvent> rest;
        int holdFrame, held;
        {
            std::lock_guard<std::mutex> lock(app.mutex);
            ++app.heldFrames;
            holdFrame = app.holdFrame;
            held = app.heldFrames - app.holdStart;
        }
        const HoldState state = CheckHold(hold, false);
        if (state == kHoldGoesOn)
            return true;
        // A hold ends after an even number of frames: the script's later lines keep their place against a
        // fixed-step clock that repeats every two frames (0.05 s frames, 0.02 s steps), so a race played after
        // it falls on the same steps whatever the hold lasted.
        if (held % 2 != 0)
            return true;
        std::string text;
        {
            std::lock_guard<std::mutex> lock(app.mutex);
            app.hold = -1;
            rest.swap(app.heldLines);
        }
        {
            std::lock_guard<std::mutex> lock(app.waitMutex);
            text = app.waits[hold].text;
        }
        PrintConsole("-> hold-log: the script held %d frames at its frame %d for '%s'\n", held, holdFrame,
                     text.c_str());
        PlayLines(std::move(rest), holdFrame);
        return true;
    }
    int scriptFrame;
    {
        std::lock_guard<std::mutex> lock(app.mutex);
        scriptFrame = frame - app.heldFrames;
    }
    int limit = GetDeviceFacts().frameCount;
    if (limit > 0 && scriptFrame > limit && !WaitHoldsTheEnd())
    {
        DeviceRequestTermination();
        return false;
    }
    std::vector<ScriptedEvent> due;
    {
        std::lock_guard<std::mutex> lock(app.mutex);
        auto range = app.script.equal_range(scriptFrame);
        for (auto it = range.first; it != range.second; ++it)
            due.push_back(it->second);
        app.script.erase(range.first, range.second);
    }
    PlayLines(std::move(due), scriptFrame);
    return true;
}

bool DeviceScriptHasCommandAt(int frame, const std::string& command)
{
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.mutex);
    // Held: the lines behind the hold may play on any frame.
    if (app.hold >= 0)
    {
        for (const ScriptedEvent& line : app.heldLines)
            if (line.command == command)
                return true;
        return false;
    }
    auto range = app.script.equal_range(frame - app.heldFrames);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.command == command)
            return true;
    return false;
}

int DeviceScriptHeldFrames()
{
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.mutex);
    return app.heldFrames;
}

int DeviceApplicationMain(int, char**, const char*, const char* delegateClassName)
{
    AppState& app = App();
    if (!AreDeviceFactsSet())
    {
        DeviceFacts facts;
        LoadDeviceFactsFile(AppendPathName(GetBundlePath(), "Device.txt"), facts);
        SetDeviceFacts(facts);
    }
    const DeviceFacts& facts = GetDeviceFacts();
    if (!facts.sandbox.empty())
        SetSandboxRoot(IsAbsolutePath(facts.sandbox) ? facts.sandbox
                                                     : AppendPathName(GetBundlePath(), facts.sandbox));
    if (!facts.inputScript.empty())
    {
        std::string path = IsAbsolutePath(facts.inputScript)
                               ? facts.inputScript
                               : AppendPathName(GetBundlePath(), facts.inputScript);
        std::string text;
        if (ReadTextFile(text, path))
            LoadInputScript(text, path);
        else
            ErrorString(FormatString("Could not read the input script '%s'", path.c_str()));
    }

    ApplicationDelegateFactory factory = nullptr;
    {
        std::lock_guard<std::mutex> lock(app.mutex);
        auto it = app.classes.find(delegateClassName ? delegateClassName : "");
        if (it != app.classes.end())
            factory = it->second;
    }
    if (!factory)
    {
        PrintConsole("Unable to instantiate the application delegate: class '%s' does not exist\n",
                     delegateClassName ? delegateClassName : "(null)");
        return 1;
    }
    app.terminating = false;
    app.launchedAt = DeviceClockSeconds();
    app.delegate = factory();
    RunLoop::Main().PerformOnMainThread(
        [&app]
        {
            app.delegate->DidFinishLaunchingWithOptions(app.launchOptions);
            DeviceDispatchEvent(kDeviceEventBecomeActive);
        },
        false);
    RunLoop::Main().Run();
    app.terminating = true;
    app.delegate->WillTerminate();
    delete app.delegate;
    app.delegate = nullptr;
    return 0;
}

void ResetDeviceApplication()
{
    AppState& app = App();
    std::lock_guard<std::mutex> lock(app.mutex);
    app.script.clear();
    {
        std::lock_guard<std::mutex> waitLock(app.waitMutex);
        app.waits.clear();
    }
    app.heldFrames = 0;
    app.hold = -1;
    app.holdFrame = 0;
    app.holdStart = 0;
    app.heldLines.clear();
    app.launchOptions = DeviceLaunchOptions();
    app.terminating = false;
    ResetDeviceClock();
    RunLoop::Main().Reset();
}
