#pragma once

#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <gtest/gtest.h>

// A fresh library (names, tags, keywords, global sheet) over a recording device.
class HueframeDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CleanupHueframe();
        SetGfxDevice(&m_Device);
        InitializeHueframe();
    }
    void TearDown() override
    {
        SetDefaultTextureForDimensionFunc(nullptr);
        CleanupHueframe();
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice m_Device;
};
