// Probes for managed tests of the game services: a device of the test's own, the completions and the
// main run loop settled, one frame's callback delivery, the reports file and the textures handed over.
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/GameKit.h"
#include "PlatformDependent/iPhonePlayer/iPhoneGameCenter.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/FileUtilities.h"

#include <cstdio>
#include <string>

namespace
{
void Register(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}

// Completions, then what they posted to the main run loop, until neither has anything left.
void Settle()
{
    for (int round = 0; round < 64; ++round)
    {
        WaitForGameKit();
        bool ran = false;
        while (RunLoop::Main().RunInMode(0.0, true) == RunLoop::kRunHandledSource)
            ran = true;
        if (!ran)
        {
            WaitForGameKit();
            if (RunLoop::Main().RunInMode(0.0, true) != RunLoop::kRunHandledSource)
                return;
        }
    }
}

MonoBoolean GameCenterUseDevice(MonoString* lines, MonoString* systemVersion)
{
    Settle();
    DeviceFacts facts;
    facts.systemVersion = ManagedStringToString(systemVersion);
    const bool ok = ParseDeviceFacts(ManagedStringToString(lines), facts, "test");
    SetDeviceFacts(facts);
    ResetGameCenter();
    EraseGameKitStore();
    return ok;
}

void GameCenterSettle()
{
    Settle();
}

// One frame: everything settles, then the frame's one queued callback; answers the callbacks left.
int GameCenterFrame()
{
    Settle();
    GameCenterDeliverQueuedCallback();
    return (int)GetGameCenterQueuedCallbackCount();
}

int GameCenterQueued()
{
    return (int)GetGameCenterQueuedCallbackCount();
}

MonoString* GameCenterReports()
{
    std::string text;
    if (!ReadTextFile(text, GetGameKitReportsPath()))
        return nullptr;
    return StringToManagedString(text);
}

// Width, height and the first pixel's red of a texture's image (-1 when there is none).
int TextureWidth(MonoObject* texture)
{
    Texture2D* t = ManagedObjectToEngineObject<Texture2D>(texture);
    return t ? t->GetDataWidth() : -1;
}

int TextureHeight(MonoObject* texture)
{
    Texture2D* t = ManagedObjectToEngineObject<Texture2D>(texture);
    return t ? t->GetDataHeight() : -1;
}

int TextureFirstRed(MonoObject* texture)
{
    Texture2D* t = ManagedObjectToEngineObject<Texture2D>(texture);
    ImageView view;
    if (!t || !t->GetImageView(view) || view.GetFormat() != kFmtARGB32)
        return -1;
    // ARGB: red is the second byte of the first pixel.
    return view.GetImageData()[1];
}
// A PNG of one colour made by the engine's own encoder.
MonoBoolean WriteSolidPNG(MonoString* path, int width, int height, int red)
{
    Texture2D* t = CreateTexture2DFromCode(4);
    if (!t)
        return false;
    bool ok = t->CreateImage(width, height, kFmtARGB32, 0, 1);
    ImageView view;
    if (ok && t->GetImageView(view))
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* p = view.GetRowPtr(y) + x * 4;
                p[0] = 255;
                p[1] = (uint8_t)red;
                p[2] = 0;
                p[3] = 0;
            }
    std::vector<uint8_t> bytes;
    ok = ok && t->EncodeToPNG(bytes) &&
         WriteWholeFile(bytes.data(), bytes.size(), ManagedStringToString(path));
    DestroySingleObject(t);
    return ok;
}
} // namespace

void RegisterGameCenterProbes()
{
    InstallGameCenterServices();
    Register("GameCenterUseDevice", reinterpret_cast<const void*>(&GameCenterUseDevice));
    Register("GameCenterSettle", reinterpret_cast<const void*>(&GameCenterSettle));
    Register("GameCenterFrame", reinterpret_cast<const void*>(&GameCenterFrame));
    Register("GameCenterQueued", reinterpret_cast<const void*>(&GameCenterQueued));
    Register("GameCenterReports", reinterpret_cast<const void*>(&GameCenterReports));
    Register("TextureWidth", reinterpret_cast<const void*>(&TextureWidth));
    Register("TextureHeight", reinterpret_cast<const void*>(&TextureHeight));
    Register("TextureFirstRed", reinterpret_cast<const void*>(&TextureFirstRed));
    Register("WriteSolidPNG", reinterpret_cast<const void*>(&WriteSolidPNG));
}
