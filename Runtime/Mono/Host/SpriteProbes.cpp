// Probes for the sprite toolkit's managed tests, under "VantleHost.SpriteProbe::": a real-time clock of the
// test's own (frames that advance it, time that passes without a frame), the player's pause, and a switch
// that makes Application.isPlaying answer false as it does while scenes are edited.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include <string>

namespace
{
double gSpriteClock = 0.0;
bool gEditing = false;

double SpriteClock()
{
    return gSpriteClock;
}

// The player's time and the sprites' real time both read this clock from now on.
void UseClock()
{
    PlatformServices services;
    services.getTimeSinceStartup = &SpriteClock;
    SetPlatformServices(services);
}

void Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
    {
        gSpriteClock += seconds;
        PlayerLoop(true, true);
    }
}

void PassTime(double seconds)
{
    gSpriteClock += seconds;
}

void SetPause(int pause)
{
    SetPlayerPause(pause);
}

void SetEditing(MonoBoolean editing)
{
    gEditing = editing != 0;
}

MonoBoolean IsPlaying()
{
    return !gEditing && IsGameRunning() ? 1 : 0;
}

void Add(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.SpriteProbe::") + name).c_str(), body);
}
} // namespace

void RegisterSpriteProbes()
{
    Add("UseClock", reinterpret_cast<const void*>(&UseClock));
    Add("Frames", reinterpret_cast<const void*>(&Frames));
    Add("PassTime", reinterpret_cast<const void*>(&PassTime));
    Add("SetPause", reinterpret_cast<const void*>(&SetPause));
    Add("SetEditing", reinterpret_cast<const void*>(&SetEditing));
    // Registered after the engine's own binding, which it replaces in this host.
    mono_add_internal_call("VantleEngine.Application::get_isPlaying", reinterpret_cast<const void*>(&IsPlaying));
}
