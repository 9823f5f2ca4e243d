/*
 * Connects the platform's input, keyboard, motion and notification functions to their callers by
 * filling tables of function pointers. InstallPlatformInputIntoShell is the wider entry: it fills
 * the script table through InstallPlatformInputIntoScriptHost, then the shell engine's members and
 * two hooks of the player and of level loading.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneInputServices.h"
#include "Classes/ShellEngine.h"
#include "Platform/Device/DeviceFacts.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"

void InstallPlatformInputIntoScriptHost()
{
    // These members are assigned without a test, so a repeated call simply sets them again.
    PlatformInputServices& s = GetPlatformInputServices();
    s.getTouchCount = &GetTouchCount;
    s.getTouch = &GetTouch;
    s.isMultiTouchEnabled = &IsMultiTouchEnabled;
    s.setGyroEnabled = &SetGyroEnabled;
    s.getGyroAttitude = &GetGyroAttitude;
    s.openKeyboard = &OpenKeyboard;
    s.getKeyboardText = &GetKeyboardText;
    s.setKeyboardText = &SetKeyboardText;
    s.isKeyboardActive = &IsKeyboardActive;
    s.setKeyboardActive = &SetKeyboardActive;
    s.isKeyboardDone = &IsKeyboardDone;
    s.setKeyboardHideInput = &SetKeyboardHideInput;
    s.setKeyboardAutorotation = &SetKeyboardAutorotation;
    s.getDeviceGeneration = &GetDeviceGeneration;
    s.getDeviceModel = &GetDeviceModel;
    s.isGyroAvailable = &IsGyroAvailable;
    s.getDeviceTokenLength = &GetDeviceTokenLength;
    s.getDeviceTokenBytes = &GetDeviceTokenBytes;
    s.registerForRemoteNotifications = &PlatformRegisterForRemoteNotifications;
    s.getInternetReachability = &GetInternetReachability;
    s.getSystemLanguage = &GetSystemLanguage;
    // The wrapper turns the string into the C string that OpenURLWithSystem is given.
    s.openURL = [](const std::string& url) { OpenURLWithSystem(url.c_str()); };
}

void InstallPlatformInputIntoShell()
{
    InstallPlatformInputIntoScriptHost();
    ShellEngine& e = GetShellEngine();
    e.enableGyro = &EnableGyro;
    e.sampleMotionSensors = &SampleMotionSensors;
    e.advanceTouchPhases = &AdvanceTouchPhases;
    // Starting input also builds the calendar tables from the system version, ahead of the touch
    // and motion reset in StartInput.
    e.startInput = []
    {
        BuildCalendarTables(GetDeviceFacts().systemVersion);
        StartInput();
    };
    e.hideKeyboardAccessories = [](bool hidden)
    {
        if (hidden)
            HideKeyboardAccessoryViews();
        else
            ShowKeyboardAccessoryViews();
    };
    e.createKeyboardDelegate = &CreateKeyboardDelegate;
    e.receiveLocalNotification = &ReceiveLocalNotification;
    e.receiveRemoteNotification = [](const std::string& payload) { ReceiveRemoteNotification(payload); };
    PlayerHooks& hooks = GetPlayerHooks();
    // Both hooks are set only while empty, so a handler installed earlier stays in place.
    // ShutdownInput clears the touches and the acceleration queue when the player cleans up.
    if (!hooks.shell.cleanupPlatformInput)
        hooks.shell.cleanupPlatformInput = &ShutdownInput;
    LevelLoadingHooks& loading = GetLevelLoadingHooks();
    // HideKeyboardIfPresent does nothing before the keyboard delegate exists, so a level load may
    // call it at any time.
    if (!loading.dismissKeyboard)
        loading.dismissKeyboard = &HideKeyboardIfPresent;
}
