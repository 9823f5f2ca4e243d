#pragma once

#include "Classes/ServiceNatives.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Log lines made through the engine's log since the last take (the environment captures them).
std::vector<std::string> TakeServiceLog();
int CountServiceLog(const std::vector<std::string>& log, const std::string& text);
// The lines the test game assembly's callbacks wrote since the last take.
std::vector<std::string> TakeScriptCallbacks();

// A string result as the managed side takes it: copied, then freed; "<null>" for null.
inline std::string TakeResult(char* text)
{
    if (text == nullptr)
        return "<null>";
    std::string copy(text);
    std::free(text);
    return copy;
}

// Runs the main run loop until the condition holds or the seconds pass; the condition's last answer.
inline bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        RunLoop::Main().RunInMode(0.005, false);
    }
    return true;
}

// A test's own folder below the system's temporary folder: "sandbox" is the device's sandbox, the
// keychain lies beside it (the default place), the simulators get folders of their own.
class ServiceTestFolder
{
public:
    ServiceTestFolder()
    {
        char name[] = "/tmp/vantle-services-XXXXXX";
        root = mkdtemp(name);
        SetSandboxRoot(root + "/sandbox");
        CreateDirectoryRecursive(root + "/sandbox/Library");
        facts = DeviceFacts();
        SetDeviceFacts(facts);
        ResetServiceState();
    }
    ~ServiceTestFolder()
    {
        ResetServiceState();
        DeleteFileOrDirectory(root);
        SetDeviceFacts(DeviceFacts());
    }
    void Apply() { SetDeviceFacts(facts); }
    // Trusts the simulator's authority and sends the store's and analytics' requests to it.
    void UseSimulator(const ServiceSimulatorProcess& simulator)
    {
        facts.trustedCertificates = simulator.GetAuthorityPath();
        facts.storeServer = simulator.GetURL("");
        facts.analyticsServer = simulator.GetURL("");
        Apply();
    }
    // Forgets every native's and kit's state, as a new process would.
    static void ResetServiceState();

    std::string root;
    DeviceFacts facts;
};
