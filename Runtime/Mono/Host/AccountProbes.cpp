#include "Runtime/Mono/Host/AccountProbes.h"
#include "Classes/HTTPSlots.h"
#include "Classes/XCCaller.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/Keychain.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <string>

namespace
{
// The device the account tests run on: device-file lines over the defaults, with their sandbox; the
// keychain and the HTTP slots start afresh.
MonoBoolean AccountUseDevice(MonoString* lines)
{
    DeviceFacts facts;
    const bool ok = ParseDeviceFacts(ManagedStringToString(lines), facts, "test");
    SetDeviceFacts(facts);
    // The sandbox is the launcher's to set, as the player's does from the same fact.
    if (!facts.sandbox.empty())
        SetSandboxRoot(facts.sandbox);
    ResetKeychain();
    ResetHTTPSlots();
    return ok;
}

// Changes the device's reachability only (0 none, 1 carrier network, 2 local network).
void AccountSetReachability(int status)
{
    DeviceFacts facts = GetDeviceFacts();
    facts.reachability = status;
    SetDeviceFacts(facts);
}

// One short turn of the main run loop, where the URL loading finishes its transfers.
void AccountPumpRunLoop()
{
    RunLoop::Main().RunInMode(0.005, false);
}

// Native callbacks into the game's scripts, as the application's launch sets them up.
void AccountInitCallbacks()
{
    XCCallerInit();
}

void AddAccountProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.AccountProbe::") + name).c_str(), body);
}
} // namespace

void RegisterAccountProbes()
{
    AddAccountProbe("UseDevice", reinterpret_cast<const void*>(&AccountUseDevice));
    AddAccountProbe("SetReachability", reinterpret_cast<const void*>(&AccountSetReachability));
    AddAccountProbe("PumpRunLoop", reinterpret_cast<const void*>(&AccountPumpRunLoop));
    AddAccountProbe("InitCallbacks", reinterpret_cast<const void*>(&AccountInitCallbacks));
}
