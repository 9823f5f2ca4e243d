#pragma once

#include "Platform/Device/DeviceInput.h"

#include <functional>
#include <vector>

// Gesture recognizers in place of the platform's. A recognizer belongs to a view; the touches that begin
// on that view are attached to its recognizers, which see each change before the view does.
class DeviceGestureRecognizer
{
public:
    virtual ~DeviceGestureRecognizer() = default;
    // The platform class name ("UIPinchGestureRecognizer").
    virtual const char* GetClassName() const = 0;
    bool IsEnabled() const { return m_Enabled; }
    // Disabling drops a gesture in progress.
    void SetEnabled(bool enabled);
    virtual void TouchesChanged(const DeviceTouchSet& changed, const DeviceTouchSet& all) = 0;

protected:
    virtual void ResetGesture() = 0;

private:
    bool m_Enabled = true;
};

// Two fingers moving apart or together. The action gets the scale (the fingers' distance over their
// distance when the second came down) when a finger lifts after the scale left 0.9..1.1.
class DevicePinchGestureRecognizer : public DeviceGestureRecognizer
{
public:
    typedef std::function<void(float scale)> Action;
    explicit DevicePinchGestureRecognizer(Action action) : m_Action(std::move(action)) {}
    const char* GetClassName() const override { return "UIPinchGestureRecognizer"; }
    void TouchesChanged(const DeviceTouchSet& changed, const DeviceTouchSet& all) override;
    float GetScale() const { return m_Scale; }

protected:
    void ResetGesture() override;

private:
    Action m_Action;
    int m_Fingers[2] = {-1, -1};
    float m_StartDistance = 0;
    float m_Scale = 1;
    bool m_Recognized = false;
};

// A view of a presented controller: its recognizers and its own touch callback.
struct DeviceTouchView
{
    std::vector<DeviceGestureRecognizer*> gestureRecognizers;
    DeviceTouchHandler handler;
};
