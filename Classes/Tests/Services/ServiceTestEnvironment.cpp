/*
 * Starts the scripting host once for the whole test program and gives the tests their log, their
 * script callbacks and a clean state between them. SetUp prepares a bundle folder, loads the test
 * assemblies, readies the script caller and then installs the log capture. From there log lines
 * collect in a shared list, while callback lines collect on the script side, and each Take
 * function returns and empties its own. ServiceTestFolder calls ResetServiceState at both ends of
 * its life, so a test begins without the state of the one before.
 */
#include "Classes/AdBridges.h"
#include "Classes/AppStore.h"
#include "Classes/HTTPSlots.h"
#include "Classes/KeychainNatives.h"
#include "Classes/LocalNotificationManager.h"
#include "Classes/RatingPrompt.h"
#include "Classes/SharingManagers.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Classes/XCCaller.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Platform/Services/AdNetworks.h"
#include "Platform/Services/AnalyticsKit.h"
#include "Platform/Services/ComposeSheets.h"
#include "Platform/Services/DeviceAlerts.h"
#include "Platform/Services/Keychain.h"
#include "Platform/Services/NotificationCenter.h"
#include "Platform/Services/ServiceAsk.h"
#include "Platform/Services/SocialKit.h"
#include "Platform/Services/StoreKit.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <unistd.h>

// The managed runtime handles its own faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// Guards gServiceLog, since a line may be logged on another thread while a test takes the log.
std::mutex gServiceLogMutex;
std::vector<std::string> gServiceLog;

void CaptureServiceLog(const char* message, std::string&, std::string&, int, std::string&, int&, unsigned,
                       int)
{
    std::lock_guard<std::mutex> lock(gServiceLogMutex);
    gServiceLog.push_back(message ? message : "");
}

// The scripting host over the test's data folder, whose game assembly records the callbacks.
class ServiceTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // A bundle of this process's own: the sharing and advertising tests write its build settings.
        CreateDirectoryRecursive(ServiceTestBundle());
        // The bundle path is set before the host starts, and stays the same for all tests in the
        // process.
        SetBundlePath(ServiceTestBundle());
        SetMainThread(Thread::CurrentThreadID());
        SetConsoleStream(stderr);
        ASSERT_TRUE(StartScriptingHost(VANTLE_SERVICE_TEST_DATA_DIR,
                                       {"VantleEngine.dll", "VantleEditor.dll", "Assembly-CSharp.dll"}));
        // The caller resolves methods in the loaded assemblies, so it is initialised only after
        // the host has started.
        ResetXCCaller();
        XCCallerInit();
        // Installed last: lines logged while the host starts are not captured.
        SetLogPreprocessCallback(CaptureServiceLog);
    }
    void TearDown() override { DeleteFileOrDirectory(ServiceTestBundle()); }
    static std::string ServiceTestBundle()
    {
        // The process id keeps test programs that run at the same time out of each other's bundle.
        return "/tmp/vantle-services-bundle-" + std::to_string(getpid());
    }
};

// Registered during static initialisation, before the tests run. Googletest takes ownership of the
// object and deletes it, so nothing here may.
const ::testing::Environment* const gServiceEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServiceTestEnvironment);
} // namespace

std::vector<std::string> TakeServiceLog()
{
    std::lock_guard<std::mutex> lock(gServiceLogMutex);
    std::vector<std::string> log;
    // Swapping under the lock takes the lines and empties the list in one step, so no line is lost
    // or returned twice.
    log.swap(gServiceLog);
    return log;
}

int CountServiceLog(const std::vector<std::string>& log, const std::string& text)
{
    int count = 0;
    for (const std::string& line : log)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<std::string> TakeScriptCallbacks()
{
    std::vector<std::string> lines;
    // The script side keeps the lines and hands them over as one text. A missing method or a null
    // result reads as no callbacks.
    MonoMethod* take = XCCallerGet("ServiceCallbackLog:Take");
    if (take == nullptr)
        return lines;
    MonoObject* result = mono_runtime_invoke(take, nullptr, nullptr, nullptr);
    if (result == nullptr)
        return lines;
    char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(result));
    std::istringstream stream(text);
    // The stream has its own copy of the text, so Mono's buffer can be freed before the lines are
    // read.
    mono_free(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

void ServiceTestFolder::ResetServiceState()
{
    // A new process starts after the last one's writes are on the disk.
    FinishDurableWrites();
    ResetHTTPSlots();
    ResetKeychainNatives();
    ResetKeychain();
    AppStoreManager_Destroy();
    SKPaymentQueue::DefaultQueue().Reset();
    ResetNotificationCenter();
    LocalNotificationManager::SharedManager().Reset();
    RatingPrompt::ResetShared();
    ResetDeviceAlerts();
    ResetAnalyticsKit();
    FacebookManager::Shared().Reset();
    EmailManager::Shared().Reset();
    SMSManager::Shared().Reset();
    TwitterManager::Shared().Reset();
    AdManager::SharedManager().Reset();
    InterstitialNetworkBridge::SharedManager().Reset();
    ContentUnitBridge::SharedManager().Reset();
    ResetAdNetworks();
    ResetSocialKit();
    ResetComposeSheets();
    ResetServiceAsks();
    ResetStandardUserDefaults();
    RunLoop::Main().Reset();
    // The takes come last and their results are dropped, so callbacks and log lines caused by the
    // resets above do not reach the next test.
    TakeScriptCallbacks();
    TakeServiceLog();
}
