#pragma once

#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

// A test on a fresh run of the device: the application loop, the frame count and the facts are the defaults
// again before and after it.
struct DeviceRunTest : ::testing::Test
{
    void SetUp() override
    {
        SetMainThread(Thread::CurrentThreadID());
        ResetDeviceApplication();
        ResetDeviceFrameCount();
    }
    void TearDown() override
    {
        ResetDeviceApplication();
        ResetDeviceFrameCount();
        SetDeviceFacts(DeviceFacts());
    }
};
