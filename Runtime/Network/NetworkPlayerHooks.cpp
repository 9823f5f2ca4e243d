/*
 * Hands the engine a function that records the networking classes when it is called; the static
 * flag makes repeated installs add that function only once.
 */
#include "Runtime/Network/NetworkPlayerHooks.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"

void RegisterNetworkClasses()
{
    RegisterClass_NetworkManager();
    RegisterClass_MasterServerInterface();
    RegisterClass_NetworkView();
}

void InstallNetworkPlayerHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    AddClassRegistration(&RegisterNetworkClasses);
}
