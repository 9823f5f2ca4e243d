// The NAT facilitator and connection tester of the tests: a kit peer on 127.0.0.1 that the peers of a session
// connect to. It answers an open request by telling the initiator and the target where the other is (69 when
// the target is not connected to it) and a NAT-type request with 108 and type 0 (no NAT between two peers of
// this machine). Runs until it is stopped (SIGINT or SIGTERM).
//   vantle-nat-facilitator PORT
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetKit.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
std::atomic<bool> gStop{false};

void Stop(int)
{
    gStop = true;
}

void SendConnectAt(NetPeer& peer, const SystemAddress& to, bool initiator, uint64_t otherGuid,
                   const SystemAddress& other)
{
    BitStream out;
    out.Write(uint8_t(kKitNatConnectAt));
    out.Write(initiator);
    out.Write(otherGuid);
    out.WriteString(other.ToString(false));
    out.Write(other.port);
    peer.Send(out, kKitHighPriority, kKitReliableOrdered, 0, to, false);
}
} // namespace

int main(int argc, char** argv)
{
    const long port = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (port <= 0 || port > 65535)
    {
        std::fprintf(stderr, "usage: vantle-nat-facilitator PORT\n");
        return 2;
    }
    NetPeer peer;
    if (!peer.Startup(32, 5, uint16_t(port), "127.0.0.1"))
    {
        std::fprintf(stderr, "vantle-nat-facilitator: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    peer.SetMaximumIncomingConnections(32);
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("vantle-nat-facilitator: listening on 127.0.0.1:%ld\n", port);
    std::fflush(stdout);

    std::map<uint64_t, SystemAddress> connected; // guid -> address
    while (!gStop)
    {
        while (KitPacket* packet = peer.Receive())
        {
            const uint8_t id = packet->length ? packet->data[0] : 0;
            switch (id)
            {
            case kKitNewIncomingConnection:
                connected[packet->guid] = packet->systemAddress;
                break;
            case kKitDisconnectionNotification:
            case kKitConnectionLost:
                for (auto it = connected.begin(); it != connected.end(); ++it)
                    if (it->second == packet->systemAddress)
                    {
                        connected.erase(it);
                        break;
                    }
                break;
            case kKitNatOpenRequest:
            {
                BitStream in(packet->data, packet->length);
                uint8_t skip = 0;
                uint64_t target = 0;
                if (!in.Read(skip) || !in.Read(target))
                    break;
                auto found = connected.find(target);
                if (found == connected.end())
                {
                    BitStream out;
                    out.Write(uint8_t(kKitNatTargetNotConnected));
                    out.Write(target);
                    peer.Send(out, kKitHighPriority, kKitReliableOrdered, 0, packet->systemAddress, false);
                    break;
                }
                SendConnectAt(peer, packet->systemAddress, true, target, found->second);
                SendConnectAt(peer, found->second, false, packet->guid, packet->systemAddress);
                break;
            }
            case kKitNatTypeRequest:
            {
                const uint8_t answer[2] = {108, 0};
                peer.Send(answer, sizeof(answer), kKitHighPriority, kKitReliableOrdered, 0, packet->systemAddress,
                          false);
                break;
            }
            default:
                break;
            }
            peer.DeallocatePacket(packet);
        }
        peer.Sleep(5);
    }
    peer.Shutdown(100);
    return 0;
}
