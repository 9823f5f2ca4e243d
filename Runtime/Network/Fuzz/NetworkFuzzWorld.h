#pragma once

#include "Runtime/Network/Tests/NetworkTestSupport.h"

// The fuzz targets' world: a server in slot 15 (started once, on 127.0.0.1) with one registered player and
// a proxy allowed, and a client manager that has joined a server.
struct NetworkFuzzWorld
{
    NetworkWorld world;
    NetworkManager* client = nullptr;
    SystemAddress player, proxy, serverOfClient;
    NetworkView* views[4] = {};

    NetworkFuzzWorld();
    void RejoinClient();
    static NetworkFuzzWorld& Get();
    static KitPacket Packet(const uint8_t* data, size_t size, const SystemAddress& from);
};
