#pragma once

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Fonts, textures and materials registered once; a recording device and a log capture per test; every
// object made by the test destroyed at its end.
class FontTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A rect font (not finished): line spacing 20 at size 16.
    Font& MakeRectFont();
    Font& MakeGridFont();
    template <class T> T& Track(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return *object;
    }
    static CharacterInfo Character(int index, float advance, const Rectf& vert = Rectf(0, 0, 0, 0),
                                   const Rectf& uv = Rectf(0, 0, 0, 0));

    std::unique_ptr<RecordingGfxDevice> m_Device;
    std::unique_ptr<ScopedLogCapture> m_Log;
    std::vector<int> m_Objects;
};
