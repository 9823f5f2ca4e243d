#pragma once

#include "Classes/AppController.h"
#include "Classes/GlesSurface.h"
#include "Classes/ProcessStart.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellEngineBindings.h"
#include "Classes/ShellState.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DeviceUserDefaults.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/LevelManager.h"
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

// The component of the class whose game object has the name (exact class, not derived ones).
inline Object* FindNamed(int classID, const char* name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(classID, &objects, false);
    for (Object* o : objects)
    {
        Component* component = dynamic_cast<Component*>(o);
        if (component && component->GetGameObjectPtr() &&
            component->GetGameObject().GetName() == std::string(name))
            return o;
    }
    return nullptr;
}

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
    // Tests that end without TearDown leave no sandbox behind either.
    ~ShellFixtureState()
    {
        if (!sandbox.empty())
            DeleteFileOrDirectory(sandbox);
    }
};

// The real player in this process over a bundle: the engine installed into the shell, and a look at the
// running player (when given) just before the engine is cleaned up. Returns the shell's status; the
// console lines of the run go to lines when given.
struct InProcessPlayer
{
    static inline void (*beforeCleanup)() = nullptr;
    // Called once the engine is installed, before the application starts (input-script commands of a test).
    static inline void (*afterInstall)() = nullptr;
    static inline bool (*realCleanup)(bool, bool) = nullptr;

    static int Run(const char* bundle, const DeviceFacts& facts, ShellFixtureState& state, void (*look)(),
                   std::vector<std::string>* lines = nullptr)
    {
        SetBundlePath(bundle);
        state.SetUp(facts);
        RegisterLevelLoading();
        InstallEngineIntoShell();
        if (afterInstall)
            afterInstall();
        beforeCleanup = look;
        realCleanup = GetShellEngine().playerCleanup;
        GetShellEngine().playerCleanup = [](bool everything, bool force)
        {
            if (beforeCleanup)
                beforeCleanup();
            return realCleanup(everything, force);
        };
        ConsoleCapture console;
        char name[] = "vantle-player";
        char* argv[] = {name, nullptr};
        const int status = ShellMain(1, argv);
        if (lines)
            *lines = console.Lines();
        return status;
    }
};
