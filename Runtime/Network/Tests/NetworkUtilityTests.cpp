/*
 * Checks the echo packet format, host resolving, the list of local addresses and the ping itself.
 * The packet tests work on bytes alone, while the ping tests need ICMP datagram sockets, so a
 * probe decides whether those parts run. Ping records are reference counted and shared with the
 * code that does the ping, and the tests hold a reference of their own for as long as they read
 * results.
 */
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Whether such a socket may be opened depends on the system's settings, so the probe opens one and
// closes it again.
bool IcmpDatagramSocketsAllowed()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}
} // namespace

TEST(NetworkUtility, EchoRequestAndReplies)
{
    uint8_t request[NetworkUtility::kEchoLength];
    NetworkUtility::BuildEchoRequest(request, 0, 0);
    EXPECT_EQ(8, request[0]);
    EXPECT_EQ(0, request[1]);
    // All 55 payload bytes are "X", the last is zero, and the checksum makes the whole sum zero.
    for (int i = 8; i < 63; i++)
        EXPECT_EQ('X', request[i]) << i;
    EXPECT_EQ(0, request[63]);
    // The 16-bit words are 0x0800, 27 times 0x5858 and a last 0x5800, in all 0x9B148. Folding the
    // carry gives 0xB148 + 9 = 0xB151, and its complement is 0x4EAE, stored high byte first.
    EXPECT_EQ(0x4E, request[2]);
    EXPECT_EQ(0xAE, request[3]);
    EXPECT_EQ(0, NetworkUtility::Checksum(request, sizeof(request)));

    struct Case
    {
        const char* name;
        std::vector<uint8_t> reply;
        bool ours;
    };
    // The identifier sits in bytes 4 and 5 and the sequence in 6 and 7, high byte first. A reply
    // is ours only with type 0 and both numbers matching. Seven bytes are too few for the
    // eight-byte header.
    const Case cases[] = {
        {"our reply", {0, 0, 0, 0, 0x12, 0x34, 0, 0}, true},
        {"a request", {8, 0, 0, 0, 0x12, 0x34, 0, 0}, false},
        {"another identifier", {0, 0, 0, 0, 0x12, 0x35, 0, 0}, false},
        {"another sequence", {0, 0, 0, 0, 0x12, 0x34, 0, 1}, false},
        {"unreachable", {3, 1, 0, 0, 0x12, 0x34, 0, 0}, false},
        {"short", {0, 0, 0, 0, 0x12, 0x34, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ours, NetworkUtility::IsEchoReplyFor(c.reply.data(), c.reply.size(), 0x1234, 0))
            << c.name;
}

TEST(NetworkUtility, ResolvesOnlyAnUnsetAddressAndListsIPv4Addresses)
{
    ScopedLogCapture log;
    SystemAddress address;
    // Only the port is set, so the address still counts as unset. Resolving fills in the host and
    // must keep the port.
    address.port = 23466;
    EXPECT_TRUE(NetworkUtility::ResolveAddress(address, "localhost", "unused", "no master server"));
    EXPECT_EQ("127.0.0.1:23466", address.ToString());
    // Set: never resolved again.
    EXPECT_TRUE(NetworkUtility::ResolveAddress(address, "no-such-host.invalid", nullptr, "no master server"));
    EXPECT_EQ("127.0.0.1:23466", address.ToString());
    SystemAddress unresolved;
    // The .invalid domain is reserved and never resolves, so this fails without depending on a
    // real host.
    EXPECT_FALSE(
        NetworkUtility::ResolveAddress(unresolved, "no-such-host.invalid", nullptr, "no master server"));
    EXPECT_TRUE(unresolved.IsUnassigned());
    // The earlier calls were given the same message, so a count of one shows that only the failed
    // call logged it.
    EXPECT_EQ(1u, log.CountContaining("no master server"));

    char ips[NetworkUtility::kMaxIPs][NetworkUtility::kIPLength];
    // The nonzero fill shows that the zero bytes checked below were written by GetIPs.
    std::memset(ips, 0x55, sizeof(ips));
    const int count = NetworkUtility::GetIPs(ips);
    ASSERT_GE(count, 0);
    ASSERT_LE(count, 10);
    for (int i = 0; i < NetworkUtility::kMaxIPs; i++)
    {
        EXPECT_EQ(0, ips[i][15]) << i;
        if (i >= count)
        {
            EXPECT_EQ(0, ips[i][0]) << i;
            continue;
        }
        in_addr parsed;
        EXPECT_EQ(1, inet_pton(AF_INET, ips[i], &parsed)) << ips[i];
        EXPECT_STRNE("127.0.0.1", ips[i]);
    }
}

TEST(NetworkUtility, EveryPingPathEndsDoneAndReleasesTheRecordOnce)
{
    ScopedLogCapture log;
    struct Case
    {
        const char* name;
        const char* ip;
        bool needsIcmp;
        bool answered;
        const char* line;
    };
    const Case cases[] = {
        {"no address", "", false, false, "No IP present in PingTime structure."},
        {"not an address", "not-an-ip", true, false, "Ping: Error during connect"},
        {"loopback", "127.0.0.1", true, true, nullptr},
        {"no answer in a second", "192.0.2.1", true, false, nullptr},
    };
    const bool icmp = IcmpDatagramSocketsAllowed();
    for (const Case& c : cases)
    {
        if (c.needsIcmp && !icmp)
            continue;
        log.Clear();
        PingTime* record = new PingTime(c.ip);
        // Ping gives up one reference when it ends. This extra one keeps the record alive for the
        // checks, and the Release at the end of the loop drops it.
        record->Retain();
        NetworkUtility::Ping(record);
        EXPECT_TRUE(record->GetDone()) << c.name;
        if (c.answered)
            EXPECT_GE(record->GetTime(), 0) << c.name;
        else
            EXPECT_EQ(-1, record->GetTime()) << c.name;
        if (c.line)
            EXPECT_TRUE(log.Contains(c.line)) << c.name;
        record->Release();
    }
    // The skip comes last, so the rows that need no ICMP have already been checked.
    if (!icmp)
        GTEST_SKIP() << "ICMP datagram sockets are refused here";
}

TEST(NetworkUtility, TheManagerPingsQueuedRecordsOnItsThread)
{
    if (!IcmpDatagramSocketsAllowed())
        GTEST_SKIP() << "ICMP datagram sockets are refused here";
    NetworkWorld world;
    PingTime* first = new PingTime("127.0.0.1");
    PingTime* second = new PingTime("127.0.0.1");
    world.manager.QueuePing(first);
    world.manager.QueuePing(second);
    EXPECT_TRUE(world.PumpUntil([&] { return first->GetDone() && second->GetDone(); }, 5.0));
    EXPECT_GE(first->GetTime(), 0);
    EXPECT_GE(second->GetTime(), 0);
    // The ping thread is finished with both records before the test gives up its own references.
    world.manager.WaitForPingThread();
    first->Release();
    second->Release();
}
