// The connection tester's answers and the ping's reply check over arbitrary bytes: the first byte picks the
// reader, the rest is the packet.
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdio>

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {}, 1, 24, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static bool quiet = (SetConsoleStream(std::tmpfile()), true);
    (void)quiet;
    if (data[0] & 1)
    {
        NetworkUtility::IsEchoReplyFor(data + 1, size - 1, uint16_t(data[0] << 8), 0);
        return 0;
    }
    SystemAddress tester;
    tester.FromString("127.0.0.1", 10737);
    ConnectionTester connection(tester, ConnectionTester::kPublicAddressTest, 25001);
    if (!connection.GetPeer().Startup(1, 10, 0, "127.0.0.1"))
        return 0;
    connection.SetStartTime(ConnectionTester::Now());
    connection.GetPeer().InjectPacket(data + 1, size - 1, tester);
    connection.Update();
    return 0;
}
