/*
 * Measures two service layers, each beside the bare library call. The first pair calls one managed
 * method through XCCaller and through mono_runtime_invoke, after StartBenchRuntime has brought up
 * the scripting host. The second pair fetches one address from a local simulator, through the HTTP
 * slot functions and through a curl easy handle. Runtime and simulator are started on first use,
 * outside the timed loops, and shared by the benchmarks that need them.
 */
#include "Classes/ServiceNatives.h"
#include "Classes/XCCaller.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <curl/curl.h>
#include <memory>

// The managed runtime handles its own faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
const char kBenchTarget[] = "ServiceBenchmarkTarget:Take";

bool StartBenchRuntime()
{
    // The benchmark library may enter a benchmark function several times while it settles the
    // iteration count, so the runtime is started only once. The flag is set only after the target
    // method was found, so a failed start is tried again on the next call.
    static bool started = false;
    if (started)
        return true;
    SetMainThread(Thread::CurrentThreadID());
    if (!StartScriptingHost(VANTLE_SERVICE_TEST_DATA_DIR,
                            {"VantleEngine.dll", "VantleEditor.dll", "Assembly-CSharp.dll"}))
        return false;
    XCCallerInit();
    started = XCCallerGet(kBenchTarget) != nullptr;
    return started;
}

void BM_XCCallerCachedCall(benchmark::State& state)
{
    if (!StartBenchRuntime())
        return state.SkipWithError("no scripting runtime");
    int value = 0;
    // The array holds the address of value, so each increment reaches the managed method without
    // rebuilding the arguments.
    void* arguments[] = {&value};
    for (auto _ : state)
    {
        ++value;
        XCCallerCall(kBenchTarget, arguments);
    }
}
BENCHMARK(BM_XCCallerCachedCall);

void BM_BareRuntimeInvoke(benchmark::State& state)
{
    if (!StartBenchRuntime())
        return state.SkipWithError("no scripting runtime");
    // The lookup is done once before the loop, which leaves only the invocation itself to be
    // timed.
    MonoMethod* method = XCCallerGet(kBenchTarget);
    int value = 0;
    void* arguments[] = {&value};
    for (auto _ : state)
    {
        ++value;
        MonoObject* exception = nullptr;
        // The null object fits a static method. With an exception slot passed, Mono stores a
        // managed exception there instead of treating it as unhandled.
        mono_runtime_invoke(method, nullptr, arguments, &exception);
        benchmark::DoNotOptimize(exception);
    }
}
BENCHMARK(BM_BareRuntimeInvoke);

struct BenchSimulator
{
    // The folder is declared before the simulator, so it is initialised first and can be passed to
    // it. The device facts come last because they need the authority path of the constructed
    // simulator.
    BenchSimulator() : folder(MakeFolder()), simulator(folder)
    {
        DeviceFacts facts;
        facts.trustedCertificates = simulator.GetAuthorityPath();
        SetDeviceFacts(facts);
    }
    static std::string MakeFolder()
    {
        char name[] = "/tmp/vantle-service-bench-XXXXXX";
        return mkdtemp(name);
    }
    std::string folder;
    ServiceSimulatorProcess simulator;
};

// Stopped when the program ends.
BenchSimulator& Simulator()
{
    static BenchSimulator simulator;
    return simulator;
}

void BM_SlotRoundTrip(benchmark::State& state)
{
    const std::string url = Simulator().simulator.GetURL("/rating/check");
    for (auto _ : state)
    {
        const int slot = HTTPStartRequest(url.c_str(), "GET");
        HTTPStart(slot);
        // The wait runs the main run loop in slices of at most a millisecond between checks, so
        // the measured time includes this polling.
        while (!HTTPIsDone(slot))
            RunLoop::Main().RunInMode(0.001, false);
        if (HTTPStatus(slot) != 200)
            return state.SkipWithError("the simulator did not answer");
        // The response text belongs to the caller and is freed here, separately from the slot.
        std::free(HTTPResponse(slot));
        HTTPFinishRequest(slot);
    }
}
BENCHMARK(BM_SlotRoundTrip)->Unit(benchmark::kMillisecond);

// Keeps the length of the body but not its content, appending one blank per received byte. It has
// to return the full size, since curl takes any other number as a write error and fails the
// transfer.
size_t DiscardBody(char*, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(size * count, ' ');
    return size * count;
}

void BM_CurlEasyRoundTrip(benchmark::State& state)
{
    const std::string url = Simulator().simulator.GetURL("/rating/check");
    const std::string authority = Simulator().simulator.GetAuthorityPath();
    for (auto _ : state)
    {
        // A new handle for each iteration starts with no open connection, so every round trip
        // includes connecting and the TLS handshake.
        CURL* handle = curl_easy_init();
        std::string body;
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        // The simulator's certificate is signed by its own authority, which curl must be told
        // about to accept the connection.
        curl_easy_setopt(handle, CURLOPT_CAINFO, authority.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        long status = 0;
        if (curl_easy_perform(handle) != CURLE_OK ||
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            state.SkipWithError("the simulator did not answer");
        curl_easy_cleanup(handle);
    }
}
BENCHMARK(BM_CurlEasyRoundTrip)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
