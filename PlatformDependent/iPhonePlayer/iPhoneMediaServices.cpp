/*
 * Makes three start-up registrations in order: the AdKit input commands, the WebCamTexture class
 * registration, and the game-centre services.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneMediaServices.h"
#include "Platform/Services/AdKit.h"
#include "PlatformDependent/iPhonePlayer/VideoTexture.h"
#include "PlatformDependent/iPhonePlayer/iPhoneGameCenter.h"
#include "Runtime/Misc/PlayerHooks.h"

void InstallMediaServicesIntoShell()
{
    RegisterAdKitInputCommands();
    AddClassRegistration(&RegisterClass_WebCamTexture);
    InstallGameCenterServices();
}
