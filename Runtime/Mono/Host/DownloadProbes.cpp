#include "Runtime/Mono/Host/DownloadProbes.h"
#include "Platform/Device/RunLoop.h"
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateRequest.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/Common/SerializedFileWriter.h"
#include "Tools/WebStreamTool/WebStreamWriter.h"
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
pid_t gServer = -1;
int gServerInput = -1;
int gServerPort = 0;

void StopServer()
{
    if (gServerInput >= 0)
        close(gServerInput);
    if (gServer > 0)
        waitpid(gServer, nullptr, 0);
    gServer = -1;
    gServerInput = -1;
}

// The tests' loopback server over the folder; answers its port (0 when it could not start). Started once.
int StartDownloadServer(MonoString* folder)
{
    if (gServerPort != 0)
        return gServerPort;
    const std::string served = ManagedStringToString(folder);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return 0;
    gServer = fork();
    if (gServer == 0)
    {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        execlp("python3", "python3", VANTLE_DOWNLOAD_SERVER, served.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    gServerInput = in[1];
    char line[32] = {};
    size_t used = 0;
    while (used + 1 < sizeof(line) && read(out[0], line + used, 1) == 1 && line[used] != '\n')
        used++;
    close(out[0]);
    gServerPort = atoi(line);
    atexit(&StopServer);
    return gServerPort;
}

// A container holding one asset bundle file: the bundle object and a text asset of the name and text.
MonoBoolean WriteBundleContainer(MonoString* path, MonoString* fileName, MonoString* assetName,
                                 MonoString* text, MonoBoolean compressed)
{
    AssetBundle* bundle = Object::Produce<AssetBundle>();
    TextAsset* asset = Object::Produce<TextAsset>();
    asset->SetName(ManagedStringToString(assetName).c_str());
    asset->SetText(ManagedStringToString(text));
    AssetBundle::AssetInfo info;
    info.preloadIndex = 0;
    info.preloadSize = 1;
    info.asset = PPtr<Object>(asset);
    bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
    bundle->m_Container.insert({ManagedStringToString(assetName), info});
    bundle->m_MainAsset = info;
    SerializedFileWriter writer;
    writer.AddObject(1, *bundle);
    writer.AddObject(2, *asset);
    dynamic_array<UInt8> bytes;
    const bool written = writer.WriteToBuffer(bytes);
    DestroySingleObject(bundle);
    DestroySingleObject(asset);
    if (!written)
        return 0;

    WebStreamWriteOptions options;
    options.compressed = compressed != 0;
    const std::string container =
        WriteWebStream({{ManagedStringToString(fileName),
                         std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())}},
                       options);
    std::ofstream out(ManagedStringToString(path), std::ios::binary);
    out.write(container.data(), std::streamsize(container.size()));
    return out.good() ? 1 : 0;
}

// The download part of what the player installs at start (InstallShellPlatformServices), leaving the
// host's test clock: downloads over the device's URL loading, web streams counted each frame.
void InstallDownloads()
{
    SetWWWCreateFunction(&CreateiPhoneWWW);
    GetPlayerHooks().shell.updateWebStreams = &UpdateAllWebStreams;
}

// One turn of the main run loop (the URL loading's timer).
void PumpRunLoop()
{
    RunLoop::Main().RunInMode(0.005, false);
}

// Logs the text from a thread of its own, then waits for it.
void LogFromOtherThread(MonoString* text)
{
    const std::string message = ManagedStringToString(text);
    std::thread([message] { LogMessage(message, 0, "DownloadProbes", 1, kLogModeLog); }).join();
}

// A managed AssetBundleCreateRequest over a new operation; when done it holds the target's instance ID
// (0 for null), which need not be a bundle's.
MonoObject* CreateBundleRequest(MonoObject* target, MonoBoolean done)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager ? manager->GetCommonClasses().assetBundleCreateRequest : nullptr;
    if (klass == nullptr)
        return nullptr;
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest();
    if (done)
    {
        Object* object = ManagedObjectToEngineObject<Object>(target);
        request->SetAssetBundle(object ? object->GetInstanceID() : 0);
    }
    MonoObject* managed = mono_object_new(mono_domain_get(), klass);
    reinterpret_cast<PointerHoldingManagedObject*>(managed)->nativeRecord = request;
    return managed;
}

void AddDownloadProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.DownloadProbe::") + name).c_str(), body);
}
} // namespace

void RegisterDownloadProbes()
{
    AddDownloadProbe("StartDownloadServer", reinterpret_cast<const void*>(&StartDownloadServer));
    AddDownloadProbe("WriteBundleContainer", reinterpret_cast<const void*>(&WriteBundleContainer));
    AddDownloadProbe("InstallDownloads", reinterpret_cast<const void*>(&InstallDownloads));
    AddDownloadProbe("PumpRunLoop", reinterpret_cast<const void*>(&PumpRunLoop));
    AddDownloadProbe("LogFromOtherThread", reinterpret_cast<const void*>(&LogFromOtherThread));
    AddDownloadProbe("CreateBundleRequest", reinterpret_cast<const void*>(&CreateBundleRequest));
}
