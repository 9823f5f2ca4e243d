#pragma once

#include "External/Waymesh/Waypath/Include/WaypathContext.h"

// The engine's navigation context: it keeps no log and no timers.
class VantleContext : public dtContext
{
public:
    VantleContext(bool logEnabled, bool timerEnabled) : dtContext(logEnabled, timerEnabled) {}
    ~VantleContext() override;

    void ClearLog() override;
    void WriteLog(int category, const char* message) override;
    void ClearTimers() override;
    void StartTimer(int label) override;
    void StopTimer(int label) override;
    int GetAccumulatedTime(int label) const override;
};
