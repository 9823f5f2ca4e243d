#pragma once

#include <cstdint>
#include <string>

// What the input, device, keyboard and notification bindings ask of the application shell: the shell
// fills these at start (the reverse of the shell's engine table). A null member gives the binding's
// "nothing there" answer.

// The touch record scripts get: the first eight fields of a touch slot.
struct InputTouch
{
    int32_t fingerId;
    float position[2];
    float deltaPosition[2];
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
};
static_assert(sizeof(InputTouch) == 32, "the script touch record is 32 bytes");

// A script keyboard's settings (the native record a TouchScreenKeyboard points at).
struct KeyboardRecord
{
    int32_t keyboardType = 0;
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
};

struct PlatformInputServices
{
    // Touches.
    int (*getTouchCount)() = nullptr;
    bool (*getTouch)(int index, InputTouch& out) = nullptr;
    bool (*isMultiTouchEnabled)() = nullptr;
    // Gyroscope.
    void (*setGyroEnabled)(int index, bool enabled) = nullptr;
    void (*getGyroAttitude)(float out[4]) = nullptr;
    // The on-screen keyboard.
    void (*openKeyboard)(KeyboardRecord& record, const std::string& text, int type, bool autocorrection,
                         bool multiline, bool secure, bool alert, const std::string& placeholder) = nullptr;
    std::string (*getKeyboardText)(const KeyboardRecord& record) = nullptr;
    void (*setKeyboardText)(const KeyboardRecord& record, const std::string& text) = nullptr;
    bool (*isKeyboardActive)() = nullptr;
    void (*setKeyboardActive)(const KeyboardRecord& record, bool active) = nullptr;
    bool (*isKeyboardDone)() = nullptr;
    void (*setKeyboardHideInput)(bool hide) = nullptr;
    void (*setKeyboardAutorotation)(int orientation, bool allowed) = nullptr;
    // Device and notifications.
    int (*getDeviceGeneration)() = nullptr;
    const char* (*getDeviceModel)() = nullptr;
    bool (*isGyroAvailable)() = nullptr;
    int (*getDeviceTokenLength)() = nullptr;
    const uint8_t* (*getDeviceTokenBytes)() = nullptr;
    void (*registerForRemoteNotifications)(int types) = nullptr;
    // Application: reachability (0 none, 1 carrier, 2 local network), system language, opening a URL.
    int (*getInternetReachability)() = nullptr;
    int (*getSystemLanguage)() = nullptr;
    void (*openURL)(const std::string& url) = nullptr;
};

PlatformInputServices& GetPlatformInputServices();
