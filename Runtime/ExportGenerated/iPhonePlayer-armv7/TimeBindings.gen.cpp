// Internal calls of VantleEngine.Time: the time manager's clocks and settings (zero without one).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Input/TimeManager.h"

static float Time_get_time()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? static_cast<float>(time->GetCurTime()) : 0.0f;
}

static float Time_get_deltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetDeltaTime() : 0.0f;
}

static float Time_get_fixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : 0.0f;
}

static void Time_set_fixedDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetFixedDeltaTime(value);
}

static float Time_get_timeScale()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetTimeScale() : 0.0f;
}

static void Time_set_timeScale(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetTimeScale(value);
}

static int Time_get_frameCount()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFrameCount() : 0;
}

static float Time_get_realtimeSinceStartup()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? static_cast<float>(time->GetRealtime()) : 0.0f;
}

void RegisterTimeInternalCalls()
{
    RegisterInternalCall("VantleEngine.Time::get_time", &Time_get_time);
    RegisterInternalCall("VantleEngine.Time::get_deltaTime", &Time_get_deltaTime);
    RegisterInternalCall("VantleEngine.Time::get_fixedDeltaTime", &Time_get_fixedDeltaTime);
    RegisterInternalCall("VantleEngine.Time::set_fixedDeltaTime", &Time_set_fixedDeltaTime);
    RegisterInternalCall("VantleEngine.Time::get_timeScale", &Time_get_timeScale);
    RegisterInternalCall("VantleEngine.Time::set_timeScale", &Time_set_timeScale);
    RegisterInternalCall("VantleEngine.Time::get_frameCount", &Time_get_frameCount);
    RegisterInternalCall("VantleEngine.Time::get_realtimeSinceStartup", &Time_get_realtimeSinceStartup);
}
