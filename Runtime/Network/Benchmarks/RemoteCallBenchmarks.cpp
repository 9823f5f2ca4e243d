// Receiving a script's remote call of three arguments (the kit's handler by name, the method looked up on
// the view's scripts, the arguments decoded, the method invoked) against a bare invoke of the same method
// with the same values, once with the managed string made beforehand and once made for each call.
#include "Platform/NetKit/NetKit.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoNetworkCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkPlayerHooks.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

// AddressSanitizer calls this by name at startup, before main. Mono turns SIGSEGV in managed code
// into a NullReferenceException, so the sanitizer must leave that signal to the runtime's own
// handler; leak detection is switched off as well.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// Set by main before any benchmark runs and only read afterwards. The benchmarks use them without
// checks, so main has to return early if one cannot be made.
MonoClass* gTarget = nullptr;
MonoObject* gInstance = nullptr;
NetworkManager* gManager = nullptr;

// The packet is built once, ahead of the timed loop, so only the receiving side is measured:
// finding the handler, decoding the arguments and invoking the method.
void ReceiveThreeArgumentCall(benchmark::State& state)
{
    BitStream arguments;
    // Must name the view ID that main gives its view, since the call is delivered to the scripts
    // beside that view.
    WriteRPCHeader(arguments, NetworkViewID::Scene(1, 0), 0);
    // The arguments carry no names, so their order and types have to follow the parameters of
    // Take: an int, a float, then a string. The two invoke benchmarks pass the same three values.
    arguments.Write(int32_t(3));
    arguments.Write(2.5f);
    arguments.WriteString("remote");
    BitStream call;
    NetPeer::BuildRemoteCall(call, "Take", &arguments, 0);
    const std::vector<uint8_t> packet(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed());
    SystemAddress sender;
    // The same address and port as the server that main's client has joined.
    sender.FromString("127.0.0.1", 4000);
    for (auto _ : state)
    {
        const char* error = gManager->GetPeer()->HandleRemoteCallPacket(
            packet.data(), uint32_t(packet.size()), sender, gManager);
        benchmark::DoNotOptimize(error);
    }
    // The method ran once per call.
    MonoClassField* calls = mono_class_get_field_from_name(gTarget, "calls");
    int total = 0;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), gTarget), calls, &total);
    state.counters["ran"] = double(total) / double(state.iterations() * 11);
    // The library may run this function several times with different iteration counts. Clearing
    // the managed static here lets the next run count from zero.
    total = 0;
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), gTarget), calls, &total);
}
BENCHMARK(ReceiveThreeArgumentCall);

void InvokeThreeArgumentMethod(benchmark::State& state)
{
    MonoMethod* take = FindClassMethodByName(gTarget, "Take", false);
    int count = 3;
    float ratio = 2.5f;
    MonoString* text = mono_string_new(mono_domain_get(), "remote");
    // mono_runtime_invoke takes value types by address but a reference type as the object pointer
    // itself, hence no & before text.
    void* args[] = {&count, &ratio, text};
    for (auto _ : state)
    {
        // Given a place to store it, Mono hands a managed exception back here instead of letting
        // it unwind through native code.
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(take, gInstance, args, &exception));
    }
}
BENCHMARK(InvokeThreeArgumentMethod);

// The same invoke with the text made into a managed string for each call, as a received call must.
void InvokeThreeArgumentMethodWithNewString(benchmark::State& state)
{
    MonoMethod* take = FindClassMethodByName(gTarget, "Take", false);
    int count = 3;
    float ratio = 2.5f;
    for (auto _ : state)
    {
        // The array is rebuilt on each pass because the string is a new object every time; 6 is
        // the length of "remote" in bytes.
        void* args[] = {&count, &ratio, mono_string_new_len(mono_domain_get(), "remote", 6)};
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(take, gInstance, args, &exception));
    }
}
BENCHMARK(InvokeThreeArgumentMethodWithNewString);
} // namespace

int main(int argc, char** argv)
{
    // Keeps the engine's log apart from the benchmark report, which goes to stdout by default.
    SetConsoleStream(stderr);
    // The host has to be running before any mono_ call below, as they all work on its current
    // domain.
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames(), &RegisterNetworkClasses))
        return 1;
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_RPC_LOOPS);
    MonoImage* image = loops ? mono_assembly_get_image(loops) : nullptr;
    gTarget = image ? mono_class_from_name(image, "VantleHost.Benchmarks", "RemoteCallTarget") : nullptr;
    // One test covers three failures, because a null assembly or image is carried down to gTarget.
    if (gTarget == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_RPC_LOOPS);
        return 1;
    }
    InstallMonoNetworkCalls();
    gManager = Object::Produce<NetworkManager>();
    SetManagerInContext(ManagerContext::kNetworkManager, gManager);
    gManager->FinishLoading(kDefaultFinishLoading);
    RegisterRPCName("Take");
    // A client of the server at the sender's address: the accepted connection, then the server's answer.
    SystemAddress server;
    server.FromString("127.0.0.1", 4000);
    std::vector<uint8_t> accepted = {kKitConnectionAccepted};
    std::vector<uint8_t> answer = {129, 0, 0, 0,  1, 0, 0, 0, 0, 0, 0, 0, 2,
                                   0,   0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4};
    // The order matters: the manager is told that its connection was accepted before it gets the
    // server's answer. Each packet only points into its vector, which outlives the call.
    for (std::vector<uint8_t>* message : {&accepted, &answer})
    {
        KitPacket packet;
        packet.systemAddress = server;
        packet.data = message->data();
        packet.length = uint32_t(message->size());
        gManager->HandlePacket(packet);
    }
    // Stops here if the handshake did not make the manager a client, rather than timing calls in
    // the wrong role.
    if (gManager->GetPeerType() != NetworkManager::kClient)
        return 1;

    GameObject* go = CreateGameObjectForScript("target");
    NetworkView* view = static_cast<NetworkView*>(AddComponent(*go, ClassID(NetworkView)));
    view->SetViewID(NetworkViewID::Scene(1, 0));
    // The script sits on the view's own game object, where a received call looks for its method.
    // The bare invokes use this same instance, so all three benchmarks run the same method on the
    // same object.
    gInstance = AddComponentWithScriptType(
        *go, mono_type_get_object(mono_domain_get(), mono_class_get_type(gTarget)));
    if (gInstance == nullptr)
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
