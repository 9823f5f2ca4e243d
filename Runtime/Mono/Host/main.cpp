// vantle-engine-host: runs a managed program inside the engine, with the script host started and every
// internal call live. Used to run the managed tests that need the engine:
//   vantle-engine-host [--data <bundle Data folder>] [--graphics] [--device <device file>] program.exe
//   [arguments...]
// The data folder defaults to the build's bundle. With --graphics the engine starts as the player starts
// it, with its OpenGL ES device and first level; without, only the script host and the host's own test
// classes. A device file sets the simulated device, on a sandbox of the host's own (its scriptCoverage file
// is kept in the working directory). The exit status is the program's.
#include "Classes/GraphicsScriptServices.h"
#include "Classes/RenderScriptServices.h"
#include "Classes/ShellEngineBindings.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputServices.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Mono/Host/AccountProbes.h"
#include "Runtime/Mono/Host/ContentProbes.h"
#include "Runtime/Mono/Host/DownloadProbes.h"
#include "Runtime/Mono/Host/EngineApiProbes.h"
#include "Runtime/Mono/Host/HostCamera.h"
#include "Runtime/Mono/Host/HostComponents.h"
#include "Runtime/Mono/Host/HostDevice.h"
#include "Runtime/Mono/Host/HostGraphics.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The runtime handles its own faults (null references in managed code arrive as SIGSEGV).
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

int main(int argc, char** argv)
{
    std::string data = VANTLE_HOST_DATA_DIR;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--data") == 0)
    {
        data = argv[2];
        first = 3;
    }
    const bool graphics = first < argc && std::strcmp(argv[first], "--graphics") == 0;
    if (graphics)
        ++first;
    std::string device;
    if (first + 1 < argc && std::strcmp(argv[first], "--device") == 0)
    {
        device = argv[first + 1];
        first += 2;
    }
    if (data.empty() || first >= argc)
    {
        std::fprintf(
            stderr,
            "usage: %s [--data DATA_FOLDER] [--graphics] [--device DEVICE_FILE] program.exe [arguments...]\n",
            argv[0]);
        return 2;
    }

    // The program's standard output is its own; the engine's console lines go to standard error.
    SetConsoleStream(stderr);
    if (graphics)
    {
        StartHostGraphics(data, device);
        RegisterHostProbes();
        RegisterGraphicsProbes();
        RegisterGUIProbes();
        RegisterSpriteProbes();
        RegisterUIProbes();
        RegisterInputProbes();
        RegisterAudioEventsProbes();
        RegisterAudioProbes();
        RegisterAccountProbes();
    }
    else
    {
        if (!device.empty() && !StartHostDevice(DeviceFacts(), device))
            return 1;
        if (!StartScriptingHost(data, GetDefaultScriptAssemblyNames(),
                                []
                                {
                                    RegisterHostComponentClasses();
                                    RegisterParticleSystemClasses();
                                    RegisterTextureClasses();
                                }))
            return 1;
        InstallParticleSystemScriptServices();
        // The player's texture bindings (scripts make textures, the game services hand some over).
        InstallGraphicsScriptServices();
        RegisterHostProbes();
        RegisterEngineApiProbes();
        RegisterDownloadProbes();
        RegisterContentProbes();
        RegisterInputProbes();
        RegisterGameCenterProbes();
        RegisterPhysicsProbes();
        RegisterAudioProbes();
        RegisterAccountProbes();
        InstallPlatformInputIntoScriptHost();
        // The player's light bindings and OnRenderObject list.
        InstallRenderScriptServices();
        InstallHostCameraServices();
    }

    MonoDomain* domain = mono_domain_get();
    MonoAssembly* program = mono_domain_assembly_open(domain, argv[first]);
    if (program == nullptr)
    {
        std::fprintf(stderr, "cannot open %s\n", argv[first]);
        return 1;
    }
    std::vector<char*> arguments(argv + first, argv + argc);
    const int status = mono_jit_exec(domain, program, static_cast<int>(arguments.size()), arguments.data());
    const int exitCode = mono_environment_exitcode_get();
    if (graphics)
        StopHostGraphics();
    else
    {
        StopScriptingHost();
        if (!device.empty())
            StopHostDevice();
    }
    return status != 0 ? status : exitCode;
}
