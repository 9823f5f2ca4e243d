/*
 * Gives the log and timer hooks empty bodies, so the accumulated time is -1 for every label.
 */
#include "Runtime/NavMesh/VantleContext.h"

VantleContext::~VantleContext() {}

void VantleContext::ClearLog() {}

void VantleContext::WriteLog(int, const char*) {}

void VantleContext::ClearTimers() {}

void VantleContext::StartTimer(int) {}

void VantleContext::StopTimer(int) {}

int VantleContext::GetAccumulatedTime(int) const
{
    return -1;
}
