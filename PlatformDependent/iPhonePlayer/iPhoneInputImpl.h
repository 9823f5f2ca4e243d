#pragma once

#include "Platform/Device/DeviceInput.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"

#include <cstdint>

// The touch table: the platform's touches mapped onto 16 slots, one phase per touch and frame, and the
// mouse emulated from them for code that reads the mouse and for the immediate-mode GUI.

enum
{
    kTouchSlotCount = 16,
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

struct TouchSlot
{
    InputTouch record; // fingerId, position, deltaPosition, deltaTime, tapCount, phase
    const DeviceTouch* touch = nullptr;
    uint32_t frameStamp = 0;
    float lastTimestamp = 0;
    int32_t pendingEndPhase = 0;
};

// The touch callbacks of the GL view; the phase comes from each touch.
void TouchesBeganHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all);
void TouchesMovedHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all);
void TouchesEndedHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all);
void TouchesCancelledHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all);
void ProcessTouchEvent(const DeviceTouchSet& changed, const DeviceTouchSet& all);

void AdvanceTouchPhases();
void UpdateMouseEmulation();
void ResetTouches();
int GetTouchCount();
bool GetTouch(int index, InputTouch& out);
int GetActiveTouchCount();
bool IsMultiTouchEnabled();
void StartInput();
void ShutdownInput();

uint32_t GetInputFrame();
const TouchSlot& GetTouchSlot(int index);
