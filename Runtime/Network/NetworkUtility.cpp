/*
 * Supplies address lookups, ICMP packet helpers and a blocking ping, plus the locked,
 * reference-counted record through which a ping reports. Ping takes the address from the record,
 * sends what BuildEchoRequest made, waits for a packet that IsEchoReplyFor accepts, then stores
 * the time, sets done and gives up one reference. Another thread may poll the record meanwhile,
 * provided it holds a reference of its own.
 */
#include "Runtime/Network/NetworkUtility.h"
#include "Platform/NetKit/NetKit.h"
#include "Runtime/Utilities/LogAssert.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
const char kUtilitySource[] = "Runtime/Network/NetworkUtility.cpp";

void UtilityError(const std::string& text)
{
    LogMessage(text, 0, kUtilitySource, 0, kLogModeError, 0);
}

void UtilityLog(const std::string& text)
{
    LogMessage(text, 0, kUtilitySource, 0, kLogModeLog, 0);
}

// A failed system call: the text and the system's reason.
void SystemError(const char* text)
{
    UtilityError(std::string(text) + ": " + std::strerror(errno));
}
} // namespace

void PingTime::Retain()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_References++;
}

// The count is lowered under the lock, but the delete comes after unlocking, because the mutex is
// a member and must not be destroyed while held. With two references, the first call leaves 1 and
// the second reaches 0 and deletes.
void PingTime::Release()
{
    bool last;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        last = --m_References == 0;
    }
    if (last)
        delete this;
}

int PingTime::GetTime()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Time;
}

bool PingTime::GetDone()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Done;
}

std::string PingTime::GetIP()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_IP;
}

void PingTime::SetTime(int time)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Time = time;
}

void PingTime::SetDone(bool done)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Done = done;
}

namespace NetworkUtility
{
bool ResolveAddress(SystemAddress& address, const char* hostName, const char*, const char* errorMessage)
{
    // 0xFFFFFFFF marks an address not yet set; with any other value the host name is ignored.
    if (address.binaryAddress != 0xFFFFFFFFu)
        return true;
    SystemAddress resolved;
    if (hostName == nullptr || !resolved.FromString(hostName, address.port))
    {
        UtilityError(errorMessage ? errorMessage : "Cannot resolve address");
        return false;
    }
    address.binaryAddress = resolved.binaryAddress;
    return true;
}

int GetIPs(char ips[kMaxIPs][kIPLength])
{
    std::memset(ips, 0, kMaxIPs * kIPLength);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        SystemError("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (ifaddrs* i = list; i != nullptr && count < kMaxIPs; i = i->ifa_next)
    {
        // An interface entry can have a null address, so that test must come before the family is
        // read.
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_UP) == 0)
            continue;
        char text[kIPLength] = {};
        const in_addr& a = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr;
        if (inet_ntop(AF_INET, &a, text, sizeof(text)) == nullptr)
        {
            UtilityLog(std::string(i->ifa_name ? i->ifa_name : "") + ": inet_ntop failed!\n");
            continue;
        }
        if (std::strcmp(text, "127.0.0.1") == 0)
            continue;
        std::memcpy(ips[count++], text, kIPLength);
    }
    freeifaddrs(list);
    return count;
}

// Adds the bytes as big-endian 16-bit words, folds the carries back in and returns the complement.
// Bytes FF FF 00 02 sum to 0x10001, fold to 0x0002 and give 0xFFFD.
uint16_t Checksum(const uint8_t* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += uint32_t(data[i]) << 8 | data[i + 1];
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (length & 1)
        sum += uint32_t(data[length - 1]) << 8;
    // One fold can carry again, hence the loop: 0x1FFFF becomes 0x10000, then 0x0001.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

void BuildEchoRequest(uint8_t out[kEchoLength], uint16_t identifier, uint16_t sequence)
{
    std::memset(out, 0, kEchoLength);
    out[0] = 8;
    out[4] = uint8_t(identifier >> 8);
    out[5] = uint8_t(identifier);
    out[6] = uint8_t(sequence >> 8);
    out[7] = uint8_t(sequence);
    // The filler covers bytes 8 to 62; byte 63 stays zero from the clearing above.
    std::memset(out + 8, 'X', 55);
    // Must run after the other fields are filled and while bytes 2 and 3 are still zero, since the
    // sum covers them too.
    const uint16_t sum = Checksum(out, kEchoLength);
    out[2] = uint8_t(sum >> 8);
    out[3] = uint8_t(sum);
}

bool IsEchoReplyFor(const uint8_t* data, size_t length, uint16_t identifier, uint16_t sequence)
{
    // The length test comes first so that the eight header bytes can be read. Identifier 0x1234
    // matches bytes 0x12, 0x34 at offsets 4 and 5.
    return data != nullptr && length >= 8 && data[0] == 0 && data[1] == 0 &&
           (uint16_t(data[4] << 8 | data[5])) == identifier && (uint16_t(data[6] << 8 | data[7])) == sequence;
}

// Blocks the calling thread and consumes one reference, so a caller that wants the result must
// keep another.
void Ping(PingTime* record)
{
    if (record == nullptr)
        return;
    record->SetTime(-1);
    record->SetDone(false);
    // Every path ends here: the time (-1 unless measured), done, and the record released once.
    auto finish = [record](int time)
    {
        // The time is stored before done is set, so a poller that sees done reads the final time.
        record->SetTime(time);
        record->SetDone(true);
        record->Release();
    };
    const std::string ip = record->GetIP();
    if (ip.empty())
    {
        UtilityError("No IP present in PingTime structure.");
        return finish(-1);
    }
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
    {
        SystemError("Ping: Error creating socket");
        return finish(-1);
    }
    timeval timeout = {1, 0};
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        SystemError("Ping: Error setting socket options");
        close(fd);
        return finish(-1);
    }
    // Only numeric IPv4 text passes inet_pton; a host name ends here with -1. Connecting fixes the
    // peer, so send and recv need no address.
    if (inet_pton(AF_INET, ip.c_str(), &target.sin_addr) != 1 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
    {
        SystemError("Ping: Error during connect");
        close(fd);
        return finish(-1);
    }
    // The system gives a datagram ICMP socket its own identifier (its local port); replies carry it.
    sockaddr_in local = {};
    socklen_t localLength = sizeof(local);
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength);
    const uint16_t identifier = ntohs(local.sin_port);
    uint8_t request[kEchoLength];
    BuildEchoRequest(request, 0, 0);
    // The clock starts after the socket setup, which is therefore not counted in the result.
    const uint64_t start = NetPeer::GetTime();
    if (send(fd, request, sizeof(request), 0) != ssize_t(sizeof(request)))
    {
        SystemError("Ping: Error sending ICMP packet");
        close(fd);
        return finish(-1);
    }
    int time = -1;
    for (;;)
    {
        uint8_t reply[kEchoLength];
        const ssize_t received = recv(fd, reply, sizeof(reply), 0);
        if (received < 0)
        {
            UtilityError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
            break;
        }
        if (received == 0)
        {
            UtilityLog("Ping: Nothing to receive");
            break;
        }
        if (IsEchoReplyFor(reply, size_t(received), identifier, 0))
        {
            time = int(NetPeer::GetTime() - start);
            break;
        }
        // The socket timeout restarts with each recv, so without this overall limit a run of
        // unrelated packets could hold the loop open.
        if (NetPeer::GetTime() - start > 1000)
            break;
    }
    if (close(fd) != 0)
        SystemError("Ping: Error closing socket");
    // Comes last because the release inside may destroy the record.
    finish(time);
}
} // namespace NetworkUtility
