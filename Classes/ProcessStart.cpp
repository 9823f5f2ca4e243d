#include "Classes/ProcessStart.h"
#include "Classes/AppController.h"
#include "Classes/FrameCapture.h"
#include "Classes/SandboxKeep.h"
#include "Classes/ShellState.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/FrameTimes.h"
#include "Platform/Services/AdNetworks.h"
#include "Platform/Services/ComposeSheets.h"
#include "Platform/Services/ServiceInputCommands.h"
#include "Platform/Services/SocialKit.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptFrameFigures.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace
{
// Marks the executable's constant data in the start-up line.
const char kConstantDataMarker[] = "vantle";

std::vector<std::string>& Modules()
{
    static std::vector<std::string> modules;
    return modules;
}

const StaticScriptModule* gStaticModules = nullptr;
size_t gStaticModuleCount = 0;

// The scripts' share of each frame, for the device's frame-times file when it asks for one: the main
// thread's (a render thread that notes frames gets none).
bool ReadScriptShareOfFrames(DeviceFrameFigures& figures)
{
    ScriptFrameFigures scripts;
    if (!CurrentThreadIsMainThread() || !ReadScriptFrameFigures(scripts))
        return false;
    figures.scriptSeconds = scripts.seconds;
    figures.scriptBytes = scripts.allocatedBytes;
    figures.collections = scripts.collections;
    return true;
}
} // namespace

void SetStaticScriptModules(const StaticScriptModule* modules, size_t count)
{
    gStaticModules = modules;
    gStaticModuleCount = modules ? count : 0;
}

void RegisterManagedModules()
{
    GyroscopeRequested = 1;
    const bool aheadOfTime = gStaticModuleCount > 0;
    if (aheadOfTime)
        SetScriptingAheadOfTimeOnly();
    SetScriptDirectCallsEnabled(false);
    static const char* const kModules[] = {"Assembly-CSharp-firstpass",
                                           "Assembly-CSharp",
                                           "Kobrix.Localisation.Types",
                                           "Sonority.Core",
                                           "System.Core",
                                           "System.Xml",
                                           "System",
                                           "VantleEngine",
                                           "mscorlib"};
    Modules().assign(std::begin(kModules), std::end(kModules));
    // The nine in their order, then the class libraries these reference (the runtime opens every assembly
    // a module references and refuses one without its module).
    std::vector<bool> registered(gStaticModuleCount, false);
    for (const char* name : kModules)
    {
        bool found = false;
        for (size_t i = 0; i < gStaticModuleCount && !found; ++i)
        {
            if (registered[i] || std::strcmp(gStaticModules[i].name, name) != 0)
                continue;
            RegisterAheadOfTimeModule(gStaticModules[i].name, gStaticModules[i].info);
            registered[i] = found = true;
        }
        if (aheadOfTime && !found)
            ErrorString(FormatString("No ahead-of-time module of %s is linked into the player", name));
    }
    for (size_t i = 0; i < gStaticModuleCount; ++i)
    {
        if (!registered[i])
            RegisterAheadOfTimeModule(gStaticModules[i].name, gStaticModules[i].info);
    }
    // The native plug-in functions are exported by the executable under their names, where the managed
    // runtime finds each on its first call; there is no table of our own to fill.
}

const std::vector<std::string>& GetRegisteredManagedModules()
{
    return Modules();
}

int ShellMain(int argc, char** argv)
{
    RegisterManagedModules();
    PrintConsole("-> registered mono modules %p\n", (const void*)kConstantDataMarker);
    RegisterAppControllerClass();
    RegisterFrameCaptureCommand();
    RegisterSandboxKeepCommand();
    RegisterServiceInputCommands();
    RegisterSocialKitInputCommands();
    RegisterComposeSheetInputCommands();
    RegisterAdNetworkInputCommands();
    SetDeviceFrameFiguresSource(&ReadScriptShareOfFrames);
    return DeviceApplicationMain(argc, argv, nullptr, "AppController");
}
