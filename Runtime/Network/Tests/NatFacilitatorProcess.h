#pragma once

#include "Platform/NetKit/NetKit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// A UDP port of 127.0.0.1 that nobody holds at the moment.
inline uint16_t FreeUdpPort()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t length = sizeof(a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    close(s);
    return ntohs(a.sin_port);
}

// The facilitator tool (Tools/NatFacilitator) on 127.0.0.1 with a port of its own, stopped at the latest
// when this goes away. Needs VANTLE_NAT_FACILITATOR_PATH.
struct Facilitator
{
    pid_t pid = -1;
    uint16_t port = FreeUdpPort();
    SystemAddress address;
    Facilitator()
    {
        const std::string portText = std::to_string(port);
        char* argv[] = {const_cast<char*>(VANTLE_NAT_FACILITATOR_PATH), const_cast<char*>(portText.c_str()),
                        nullptr};
        EXPECT_EQ(0, posix_spawn(&pid, VANTLE_NAT_FACILITATOR_PATH, nullptr, nullptr, argv, environ));
        address.FromString("127.0.0.1", port);
    }
    void Stop()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    ~Facilitator() { Stop(); }
};
