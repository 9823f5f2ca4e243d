// The connection tester's answers and the ping's reply check over arbitrary bytes: the first byte picks the
// reader, the rest is the packet.
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {}, 1, 24, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static bool quiet = (SetConsoleStream(std::tmpfile()), true);
    (void)quiet;
    const uint8_t selector = data[0];
    if (selector & 1)
    {
        NetworkUtility::IsEchoReplyFor(data + 1, size - 1, uint16_t(selector << 8), 0);
        return 0;
    }
    // The other bits: the debug level 1 (2) or -1 (8), a test begun more than a minute ago (4), a peer that
    // never started (16).
    SystemAddress tester;
    tester.FromString("127.0.0.1", 10737);
    ConnectionTester connection(tester, ConnectionTester::kPublicAddressTest, 25001);
    connection.SetDebugLevel((selector & 2) ? 1 : (selector & 8) ? -1 : 0);
    const bool timedOut = (selector & 4) != 0;
    connection.SetStartTime(ConnectionTester::Now() - (timedOut ? 61.0 : 0.0));
    if (!(selector & 16))
    {
        if (!connection.GetPeer().Startup(1, 10, 0, "127.0.0.1"))
            return 0;
        connection.GetPeer().InjectPacket(data + 1, size - 1, tester);
    }
    const int status = connection.Update();
    // A timed-out test reports -2 once and ends; otherwise the status is one the tester knows.
    if (timedOut ? status != -2 || connection.GetPhase() != 0
                 : status != -1 && status != -2 && status != 3 && (status < 5 || status > 8) && status != 2)
        abort();
    return 0;
}
