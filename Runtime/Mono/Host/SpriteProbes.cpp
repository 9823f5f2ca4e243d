#include "Runtime/Misc/BuildSettings.h"
// Probes for the sprite toolkit's managed tests, under "VantleHost.SpriteProbe::": a real-time clock of the
// test's own (frames that advance it, time that passes without a frame), the player's pause, a switch
// that makes Application.isPlaying answer false as it does while scenes are edited, and the stored bytes of
// a script component.
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/TextAssets/TextAsset.h"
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
    // The player takes pause requests only once the build settings are in.
    if (GetBuildSettingsPtr() == nullptr)
        SetManagerInContext(ManagerContext::kBuildSettings, Object::Produce<BuildSettings>());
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

// The script component's stored bytes as a scene file holds them: the engine's fields, then the script's.
MonoArray* StoredBytes(MonoObject* managed)
{
    MonoBehaviour* behaviour = ManagedObjectToEngineObject<MonoBehaviour>(managed);
    if (behaviour == nullptr)
        return nullptr;
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.TransferRoot(*behaviour, "MonoBehaviour");
    transfer.CompleteWriting();
    return ManagedArrayFromPOD(bytes.data(), int(bytes.size()), GetMonoManager().GetCommonClasses().byte, 1);
}

MonoObject* TextAssetWith(MonoString* name, MonoString* text)
{
    TextAsset* asset = Object::Produce<TextAsset>();
    if (asset == nullptr)
        return nullptr;
    asset->SetName(ManagedStringToString(name).c_str());
    asset->SetText(ManagedStringToString(text));
    return GetOrCreateManagedWrapper(asset);
}

void AddSpriteProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.SpriteProbe::") + name).c_str(), body);
}
} // namespace

void RegisterSpriteProbes()
{
    AddSpriteProbe("UseClock", reinterpret_cast<const void*>(&UseClock));
    AddSpriteProbe("Frames", reinterpret_cast<const void*>(&Frames));
    AddSpriteProbe("PassTime", reinterpret_cast<const void*>(&PassTime));
    AddSpriteProbe("SetPause", reinterpret_cast<const void*>(&SetPause));
    AddSpriteProbe("SetEditing", reinterpret_cast<const void*>(&SetEditing));
    AddSpriteProbe("StoredBytes", reinterpret_cast<const void*>(&StoredBytes));
    AddSpriteProbe("TextAssetWith", reinterpret_cast<const void*>(&TextAssetWith));
    // Registered after the engine's own binding, which it replaces in this host.
    mono_add_internal_call("VantleEngine.Application::get_isPlaying",
                           reinterpret_cast<const void*>(&IsPlaying));
}
