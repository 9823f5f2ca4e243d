#pragma once

#include "Platform/NetKit/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

// One round-trip measurement, shared by its requester, the network manager's queue and the ping thread;
// destroyed when the last reference is released.
class PingTime
{
public:
    explicit PingTime(const char* ip) : m_IP(ip ? ip : "") {}
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    void Release();
    int GetTime();
    bool GetDone();
    std::string GetIP();
    void SetTime(int time);
    void SetDone(bool done);

private:
    ~PingTime() {}
    std::mutex m_Mutex;
    int m_Time = -1;
    bool m_Done = false;
    std::string m_IP;
    int m_References = 1;
};

namespace NetworkUtility
{
enum
{
    kMaxIPs = 10,
    kIPLength = 16,
    kEchoLength = 64
};

// Resolves the host name into the address unless it is already set; false (with the message) on failure.
bool ResolveAddress(SystemAddress& address, const char* hostName, const char* alternativeHostName,
                    const char* errorMessage);
// This device's IPv4 addresses as text, at most ten; the loopback address takes no slot.
int GetIPs(char ips[kMaxIPs][kIPLength]);
// The ping thread's entry: one ICMP echo to the record's address; releases the record.
void Ping(PingTime* record);

// The Internet checksum over the bytes.
uint16_t Checksum(const uint8_t* data, size_t length);
// The 64-byte echo request with its identifier and sequence.
void BuildEchoRequest(uint8_t out[kEchoLength], uint16_t identifier, uint16_t sequence);
// True for an echo reply carrying the identifier and sequence.
bool IsEchoReplyFor(const uint8_t* data, size_t length, uint16_t identifier, uint16_t sequence);
} // namespace NetworkUtility
