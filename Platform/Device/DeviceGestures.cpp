/*
 * Follows two fingers through the touch changes handed to a recognizer and turns the change in
 * their distance into a scale. Finger ids and the starting distance are taken as touches begin,
 * moves recompute the scale, and a lift reports it. Lifting, cancelling and disabling all end in
 * ResetGesture, which frees both finger slots.
 */
#include "Platform/Device/DeviceGestures.h"

#include <cmath>

namespace
{
const DeviceTouch* FindFinger(const DeviceTouchSet& touches, int finger)
{
    for (const DeviceTouch* t : touches)
        if (t->finger == finger)
            return t;
    return nullptr;
}

float Distance(const DeviceTouch& a, const DeviceTouch& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

void DeviceGestureRecognizer::SetEnabled(bool enabled)
{
    if (!enabled && m_Enabled)
        ResetGesture();
    m_Enabled = enabled;
}

void DevicePinchGestureRecognizer::ResetGesture()
{
    m_Fingers[0] = m_Fingers[1] = -1;
    m_StartDistance = 0;
    m_Scale = 1;
    m_Recognized = false;
}

void DevicePinchGestureRecognizer::TouchesChanged(const DeviceTouchSet& changed, const DeviceTouchSet& all)
{
    for (const DeviceTouch* t : changed)
    {
        if (t->phase == kDeviceTouchBegan)
        {
            // The first two fingers to begin take the slots, where -1 means free; a third is
            // ignored.
            if (m_Fingers[0] < 0)
                m_Fingers[0] = t->finger;
            else if (m_Fingers[1] < 0 && t->finger != m_Fingers[0])
            {
                m_Fingers[1] = t->finger;
                const DeviceTouch* first = FindFinger(all, m_Fingers[0]);
                m_StartDistance = first ? Distance(*first, *t) : 0;
            }
            continue;
        }
        if (t->finger != m_Fingers[0] && t->finger != m_Fingers[1])
            continue;
        if (t->phase == kDeviceTouchMoved && m_Fingers[1] >= 0 && m_StartDistance > 0)
        {
            const DeviceTouch* a = FindFinger(all, m_Fingers[0]);
            const DeviceTouch* b = FindFinger(all, m_Fingers[1]);
            if (a && b)
                m_Scale = Distance(*a, *b) / m_StartDistance;
            // Recognition latches: fingers going from 100 apart to 120 and back to 100 still count
            // as a pinch, reported with scale 1.
            m_Recognized = m_Recognized || std::fabs(m_Scale - 1) > 0.1f;
        }
        else if (t->phase == kDeviceTouchEnded || t->phase == kDeviceTouchCancelled)
        {
            const bool fire = m_Recognized && t->phase == kDeviceTouchEnded;
            // Copied first because ResetGesture puts m_Scale back to 1.
            const float scale = m_Scale;
            ResetGesture();
            if (fire && m_Action)
                m_Action(scale);
        }
    }
}
