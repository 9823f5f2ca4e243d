/*
 * Collects the platform's touch events into slots for the current frame, then closes the frame and
 * offers it to scripts and to the emulated mouse. ProcessTouchEvent stamps the slots it writes
 * with gInputFrame; AdvanceTouchPhases completes the held slots that got no event, raises the
 * frame number and calls UpdateMouseEmulation. GetTouch and GetTouchCount read the slots stamped
 * with the frame just closed, so a touch can be read only after the next AdvanceTouchPhases.
 * StartInput has to run first, as it numbers the slots and sets the frame to 1.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Classes/GlesSurface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellViews.h"
#include "Platform/Device/DeviceScreen.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
TouchSlot gSlots[kTouchSlotCount];
uint32_t gInputFrame = 0;

struct MouseEmulation
{
    int previousActive = 0;
    float lastX = 0, lastY = 0;
    bool reported[2] = {false, false};
};
MouseEmulation gMouse;

bool IsOver(int phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

bool HasPendingEnd(const TouchSlot& slot)
{
    // Zero is kTouchBegan, which is no end phase, so it serves as "nothing pending".
    return IsOver(slot.pendingEndPhase);
}

bool IsLive(const TouchSlot& slot, uint32_t frame)
{
    if (slot.frameStamp < frame)
        return !HasPendingEnd(slot);
    // A touch that has ended in this frame no longer matches, so the same pointer coming back
    // within the frame claims another slot.
    return !IsOver(slot.record.phase) && !HasPendingEnd(slot);
}

TouchSlot* FindSlot(const DeviceTouch* touch, uint32_t frame)
{
    // Matching goes before claiming, or a known touch could take a second slot. Null comes back
    // when all 16 slots are taken, and the caller then drops the touch.
    for (TouchSlot& slot : gSlots)
        if (slot.touch == touch && IsLive(slot, frame))
            return &slot;
    for (TouchSlot& slot : gSlots)
        if (slot.touch == nullptr)
        {
            slot.touch = touch;
            return &slot;
        }
    return nullptr;
}

void ResetForNewFrame(TouchSlot& slot, int phase)
{
    slot.record.deltaPosition[0] = slot.record.deltaPosition[1] = 0;
    slot.record.deltaTime = 0;
    slot.record.tapCount = 0;
    slot.record.phase = phase;
    slot.pendingEndPhase = 0;
}

// Root-view points to screen pixels with the origin at the bottom left.
void ToScreen(float x, float y, float& outX, float& outY)
{
    // At scale 2 and height 960, a point at y 30 gives 960 - 60 = 900.
    const float s = GetContentScaleFactor();
    outX = x * s;
    outY = (float)GetScreenManagerIPhone().GetHeight() - y * s;
}

bool Contains(const DeviceTouchSet& set, const DeviceTouch* touch)
{
    return std::find(set.begin(), set.end(), touch) != set.end();
}

bool IsVisible(const TouchSlot& slot)
{
    // A slot stamped 5 is readable while gInputFrame is 6, and no longer after that unless it is
    // stamped again.
    return slot.touch != nullptr && slot.frameStamp + 1 == gInputFrame;
}

void QueueMouseEvent(int type, int button, int clickCount)
{
    GUIEventManager* manager = GetGUIEventManagerPtr();
    InputManager* input = GetInputManagerPtr();
    if (!manager || !input)
        return;
    InputEvent event;
    event.type = type;
    event.mousePosition.x = input->GetMousePosition()[0];
    // The event's y runs from the top: with height 960, mouse y 900 becomes 60.
    event.mousePosition.y = (float)GetScreenManagerIPhone().GetHeight() - input->GetMousePosition()[1];
    event.button = button;
    event.pressure = 1.0f;
    event.clickCount = clickCount;
    manager->QueueEvent(event);
}
} // namespace

void TouchesBeganHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all)
{
    ProcessTouchEvent(touches, all);
}

void TouchesMovedHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all)
{
    ProcessTouchEvent(touches, all);
}

void TouchesEndedHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all)
{
    ProcessTouchEvent(touches, all);
}

void TouchesCancelledHandler(const DeviceTouchSet& touches, const DeviceTouchSet& all)
{
    ProcessTouchEvent(touches, all);
}

void ProcessTouchEvent(const DeviceTouchSet& changed, const DeviceTouchSet& all)
{
    const uint32_t F = gInputFrame;
    // A finished touch keeps its slot until a later frame, so that its end can be read first.
    for (TouchSlot& slot : gSlots)
        if (slot.frameStamp < F && (slot.touch == nullptr || IsOver(slot.record.phase)))
            slot.touch = nullptr;

    for (const DeviceTouch* t : changed)
    {
        TouchSlot* slot = FindSlot(t, F);
        if (!slot)
            continue;
        const int p = t->phase;
        if (p == kTouchBegan)
        {
            slot->lastTimestamp = (float)t->timestamp;
            ResetForNewFrame(*slot, p);
        }
        else if (slot->frameStamp < F)
            ResetForNewFrame(*slot, p);
        else if (IsOver(p))
        {
            // A touch that begins and ends within one frame must still show both phases. Begun and
            // ended in frame 5, it reads as Began in frame 6; the next AdvanceTouchPhases turns
            // the pending end into the phase, which is read in frame 7.
            if (slot->record.phase == kTouchBegan)
                slot->pendingEndPhase = p;
            else
                slot->record.phase = p;
        }
        else if (p == kTouchMoved && slot->record.phase == kTouchStationary)
            slot->record.phase = kTouchMoved;

        float x, y, px, py;
        ToScreen(t->x, t->y, x, y);
        ToScreen(t->previousX, t->previousY, px, py);
        slot->record.position[0] = x;
        slot->record.position[1] = y;
        // Deltas add up over the frame's events while the position is the last one: moves of 3 and
        // 4 pixels give 7.
        slot->record.deltaPosition[0] += x - px;
        slot->record.deltaPosition[1] += y - py;

        slot->record.tapCount = t->tapCount;
        slot->record.deltaTime += std::max(0.0f, (float)t->timestamp - slot->lastTimestamp);
        slot->frameStamp = F;
        slot->lastTimestamp = (float)t->timestamp;
        if (slot->record.deltaTime < 0)
            slot->record.deltaTime = 0;
        if (slot->lastTimestamp < 0)
            slot->lastTimestamp = 0;
    }

    // A held slot whose touch is absent from the full set would be kept stationary frame after
    // frame, so it is cancelled. Slots with a pending end are left to AdvanceTouchPhases.
    for (TouchSlot& slot : gSlots)
        if (slot.touch && !IsOver(slot.record.phase) && !HasPendingEnd(slot) && !Contains(all, slot.touch))
        {
            slot.record.phase = kTouchCanceled;
            LogMessage("Stale touch detected!", 0, "PlatformDependent/iPhonePlayer/iPhoneInputImpl", 238,
                       kLogModeError);
        }
}

void AdvanceTouchPhases()
{
    const uint32_t F = gInputFrame;
    // Pending ends come first: the loop below would stamp these slots as stationary, and the test
    // here would then skip them in every frame.
    for (TouchSlot& slot : gSlots)
        if (slot.frameStamp < F && slot.touch && !IsOver(slot.record.phase) && HasPendingEnd(slot))
        {
            slot.record.phase = slot.pendingEndPhase;
            slot.pendingEndPhase = 0;
            slot.frameStamp = F;
            slot.record.deltaPosition[0] = slot.record.deltaPosition[1] = 0;
        }
    for (TouchSlot& slot : gSlots)
        if (slot.frameStamp < F && slot.touch && !IsOver(slot.record.phase))
        {
            slot.frameStamp = F;
            slot.record.phase = kTouchStationary;
            slot.record.deltaPosition[0] = slot.record.deltaPosition[1] = 0;
        }
    // The frame is raised before the mouse update, which averages only slots of the closed frame.
    gInputFrame = F + 1;
    UpdateMouseEmulation();
}

void UpdateMouseEmulation()
{
    InputManager* input = GetInputManagerPtr();
    const int n = GetActiveTouchCount();
    // Button k is held while more than k touches are down: going from two touches to one releases
    // button 1 and keeps button 0.
    if (input)
        for (int k = 0; k < 3; ++k)
        {
            if (k < n)
                input->SetKeyState(kMouseButton0 + k, true);
            else if (k < gMouse.previousActive)
                input->SetKeyState(kMouseButton0 + k, false);
        }
    gMouse.previousActive = n;

    int c = 0;
    float sumX = 0, sumY = 0;
    int clickCount = 0, looked = 0;
    for (const TouchSlot& slot : gSlots)
        if (IsVisible(slot))
        {
            ++c;
            sumX += slot.record.position[0];
            sumY += slot.record.position[1];
            if (looked < n)
            {
                clickCount = std::max(clickCount, (int)slot.record.tapCount);
                ++looked;
            }
        }
    if (!input)
        return;
    if (c > 0)
    {
        const float meanX = sumX / c, meanY = sumY / c;
        input->SetMousePosition(meanX, meanY);
        // The mean jumps when a touch joins: after one at x 100, a second at 300 gives a mean of
        // 200 and a delta of 100.
        input->SetMouseDelta(meanX - gMouse.lastX, meanY - gMouse.lastY, 0);
        gMouse.lastX = meanX;
        gMouse.lastY = meanY;
    }
    // Once the last touch has ended, n is 0 and no tap count was looked at, so the mouse-up
    // carries 1.
    clickCount = std::max(clickCount, 1);

    const float* delta = input->GetMouseDelta();
    const bool held0 = input->GetKey(kMouseButton0), held1 = input->GetKey(kMouseButton0 + 1);
    if (delta[0] * delta[0] + delta[1] * delta[1] > 1e-6f)
    {
        int type = InputEvent::kMouseMove, button = 0;
        if (held0)
            type = InputEvent::kMouseDrag;
        if (held1)
        {
            type = InputEvent::kMouseDrag;
            button |= 1;
        }
        QueueMouseEvent(type, button, clickCount);
    }
    const bool held[2] = {held0, held1};
    for (int b = 0; b < 2; ++b)
        if (held[b] != gMouse.reported[b])
        {
            QueueMouseEvent(held[b] ? InputEvent::kMouseDown : InputEvent::kMouseUp, b, clickCount);
            gMouse.reported[b] = held[b];
        }
}

void ResetTouches()
{
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        TouchSlot& slot = gSlots[i];
        // The finger id is the slot number, so it stays the same while a touch keeps its slot.
        slot.record.fingerId = i;
        slot.touch = nullptr;
        slot.frameStamp = 0;
        slot.record.phase = kTouchCanceled;
        slot.pendingEndPhase = 0;
    }
}

int GetTouchCount()
{
    int count = 0;
    for (const TouchSlot& slot : gSlots)
        count += IsVisible(slot) ? 1 : 0;
    return count;
}

bool GetTouch(int index, InputTouch& out)
{
    if (index < 0)
        return false;
    // The index counts readable slots only: with slots 0 and 3 readable, index 1 gives slot 3.
    // When false comes back, out is unchanged.
    for (const TouchSlot& slot : gSlots)
        if (IsVisible(slot) && index-- == 0)
        {
            out = slot.record;
            return true;
        }
    return false;
}

int GetActiveTouchCount()
{
    int count = 0;
    // Unlike GetTouchCount, this has no frame test and leaves out ended touches; one with a
    // pending end still counts.
    for (const TouchSlot& slot : gSlots)
        count += slot.touch && !IsOver(slot.record.phase) ? 1 : 0;
    return count;
}

bool IsMultiTouchEnabled()
{
    EAGLView* view = FindGLView();
    return view && view->IsMultipleTouchEnabled();
}

void StartInput()
{
    // Starting at 1 makes the cleared stamp 0 older than the frame, so the first event in a slot
    // resets its record.
    gInputFrame = 1;
    gMouse = MouseEmulation();
    ResetTouches();
    ClearAccelerationQueue();
}

void ShutdownInput()
{
    ResetTouches();
    ClearAccelerationQueue();
    if (IsGeneratingDeviceOrientationNotifications())
        EndGeneratingDeviceOrientationNotifications();
}

uint32_t GetInputFrame()
{
    return gInputFrame;
}

const TouchSlot& GetTouchSlot(int index)
{
    // The index is not checked and must be 0 to 15.
    return gSlots[index];
}
