#include "Tools/ServiceSimulator/SimulatorServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

// vantle-service-simulator <working folder>: the tests' HTTPS services on 127.0.0.1 (see SimulatorServer.h).
// Ends on SIGTERM or SIGINT, or when the process that started it is gone.
namespace
{
std::atomic<bool> gSimulatorStop{false};

void StopSimulator(int)
{
    gSimulatorStop.store(true);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == 0)
    {
        std::fprintf(stderr, "usage: vantle-service-simulator <working folder>\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction action = {};
    action.sa_handler = &StopSimulator;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A simulator whose starter is gone (reparented) ends too, so none is left listening.
    const pid_t parent = getppid();
    std::thread(
        [parent]
        {
            while (!gSimulatorStop.load())
            {
                if (getppid() != parent)
                    gSimulatorStop.store(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        })
        .detach();
    SimulatorServer server(argv[1]);
    std::string error;
    if (!server.Start(error))
    {
        std::fprintf(stderr, "service simulator: %s\n", error.c_str());
        return 1;
    }
    server.Run(gSimulatorStop);
    // Answers still waiting out a delay are dropped with the process.
    std::fflush(nullptr);
    std::_Exit(0);
}
