#pragma once

#include "Platform/GLES/GlesWindow.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// A virtual X server of the test's own.
struct VirtualDisplay
{
    pid_t pid = 0;
    std::string name;
    VirtualDisplay()
    {
        name = ":" + std::to_string(100 + getpid() % 400);
        std::string argv0 = "Xvfb";
        std::string screen = "0";
        std::string geometry = "640x480x24";
        char* argv[] = {&argv0[0],    &name[0],           (char*)"-screen", &screen[0],
                        &geometry[0], (char*)"-nolisten", (char*)"tcp",     nullptr};
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0)
        {
            pid = 0;
            return;
        }
        ScopedLogCapture quiet;
        for (int i = 0; i < 100; ++i)
        {
            if (std::unique_ptr<GlesWindow> probe{GlesWindow::Open(name, 1, 1)})
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~VirtualDisplay()
    {
        if (pid)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
