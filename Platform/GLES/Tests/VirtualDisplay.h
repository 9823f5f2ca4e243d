#pragma once

#include "Platform/GLES/GlesWindow.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <random>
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
    explicit VirtualDisplay(const std::string& screenGeometry = "640x480x24") : geometry(screenGeometry)
    {
        // Servers started at once may pick one number (the server's own choice of a free number races
        // too): the number is drawn from a wide range, and a server that exits because the number was
        // taken is replaced with another number. A display only counts while our server still runs, so a
        // probe never trusts another test's server of the same number.
        std::mt19937 random(std::random_device{}() ^ unsigned(getpid()));
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (!Start(100 + int(random() % 30000)))
                return;
            ScopedLogCapture quiet;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline && Running())
            {
                if (std::unique_ptr<GlesWindow> probe{GlesWindow::Open(name, 1, 1)})
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (Running())
                        return;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
    }
    ~VirtualDisplay() { Stop(); }

private:
    std::string geometry;
    bool Start(int number)
    {
        name = ":" + std::to_string(number);
        std::string argv0 = "Xvfb";
        std::string screen = "0";
        // -noreset: the server does not reset when the probe, its last client, closes (a reset refuses
        // connections for a moment).
        char* argv[] = {&argv0[0],          &name[0],     (char*)"-screen",  &screen[0], &geometry[0],
                        (char*)"-nolisten", (char*)"tcp", (char*)"-noreset", nullptr};
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0)
        {
            pid = 0;
            return false;
        }
        return true;
    }
    bool Running()
    {
        if (!pid)
            return false;
        if (waitpid(pid, nullptr, WNOHANG) == 0)
            return true;
        pid = 0;
        return false;
    }
    void Stop()
    {
        if (pid)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }
};
