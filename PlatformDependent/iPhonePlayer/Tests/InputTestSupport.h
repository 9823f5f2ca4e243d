#pragma once

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class InputManager;

// A fresh input start on a 640 x 960 pixel screen (scale 1) with an input manager and the GUI event
// manager. Frames are fed as input-script lines through the device layer, delivered on the main run
// loop, then the frame tick's input step runs.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One display frame: the lines' callbacks (without frame numbers), then the touch phases advance.
    void Frame(const std::string& lines = std::string());
    // Only the callbacks (no advance).
    void Feed(const std::string& lines);
    std::vector<InputTouch> Visible() const;

    InputManager* m_Input = nullptr;
    int m_Frame = 0;
};
