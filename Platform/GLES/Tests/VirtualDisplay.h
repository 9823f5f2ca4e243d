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
        // A server that announced a number nobody can open (a stale socket of that number) is replaced
        // by a new one, at most three times.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (!Start())
                return;
            ScopedLogCapture quiet;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < deadline)
            {
                if (std::unique_ptr<GlesWindow> probe{GlesWindow::Open(name, 1, 1)})
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (attempt < 2)
                Stop();
        }
    }
    ~VirtualDisplay() { Stop(); }

private:
    // The server picks a free display number and writes it to the pipe: tests running at once never
    // share a number.
    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        std::string argv0 = "Xvfb";
        std::string screen = "0";
        std::string geometry = "640x480x24";
        std::string displayFD = std::to_string(fds[1]);
        char* argv[] = {&argv0[0],    (char*)"-displayfd", &displayFD[0], (char*)"-screen", &screen[0],
                        &geometry[0], (char*)"-nolisten",  (char*)"tcp",  nullptr};
        const bool spawned = posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) == 0;
        close(fds[1]);
        if (!spawned)
        {
            pid = 0;
            close(fds[0]);
            return false;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
        {
            Stop();
            return false;
        }
        name = ":" + number;
        return true;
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
