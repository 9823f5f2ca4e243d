#pragma once

#include "Classes/AppController.h"
#include "Classes/GlesSurface.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Console lines printed while it lives.
class ConsoleCapture
{
public:
    ConsoleCapture() : m_File(std::tmpfile()) { SetConsoleStream(m_File); }
    ~ConsoleCapture()
    {
        SetConsoleStream(nullptr);
        std::fclose(m_File);
    }
    std::vector<std::string> Lines()
    {
        std::fflush(m_File);
        std::rewind(m_File);
        std::vector<std::string> lines;
        char buffer[1024];
        while (std::fgets(buffer, sizeof(buffer), m_File))
        {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        std::fseek(m_File, 0, SEEK_END);
        return lines;
    }

private:
    FILE* m_File;
};

// A sandbox of its own and a clean shell for each test.
struct ShellFixtureState
{
    std::string sandbox;
    void SetUp(DeviceFacts facts = DeviceFacts())
    {
        SetMainThread(Thread::CurrentThreadID());
        char name[] = "/tmp/vantle-shell-XXXXXX";
        sandbox = mkdtemp(name);
        facts.sandbox = sandbox;
        SetDeviceFacts(facts);
        SetSandboxRoot(sandbox);
        ResetStandardUserDefaults();
        ResetDeviceApplication();
        ResetDeviceScreen();
        ResetDeviceFrameCount();
        ResetShellEngine();
        ResetShellState();
        ResetScreenManagerIPhone();
    }
    void TearDown()
    {
        ResetShellState();
        DestroyGfxDevice();
        ResetShellEngine();
        ResetDeviceApplication();
        ResetDeviceScreen();
        ResetStandardUserDefaults();
        DeleteFileOrDirectory(sandbox);
    }
};
