/*
 * Runs an in-process player over the test bundle and judges it from the outside. CallTheProbe runs
 * while the player is up, calls into the network manager and stores what it saw in gCallsSeen. The
 * test reads that global after the run has ended and the hooks are reset, since the callback takes
 * no arguments and returns nothing.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

// AddressSanitizer's runtime looks this function up by its plain C name at startup. handle_segv=0
// leaves SIGSEGV to the program's own handler, and detect_leaks=0 turns off the leak report at
// exit.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// The player on the network test bundle: the probe script's remote calls are registered on the manager's
// peer, and a call on the cube's view reaches the managed method with every argument decoded.
namespace
{
struct CallsSeen
{
    // Each default is the opposite of what the test expects, so a callback that is not run, or
    // that returns early, shows up as a failure.
    bool everyRegistered = false;
    bool plainRegistered = true;
    bool peerHandlesEvery = false;
    std::vector<std::string> lines;
};
CallsSeen gCallsSeen;

void CallTheProbe()
{
    gCallsSeen = CallsSeen();
    const std::vector<std::string>& names = GetRegisteredRPCNames();
    gCallsSeen.everyRegistered = std::find(names.begin(), names.end(), "Every") != names.end();
    gCallsSeen.plainRegistered = std::find(names.begin(), names.end(), "Plain") != names.end();
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    gCallsSeen.peerHandlesEvery = manager->GetPeer()->HasRemoteCall("Every");
    NetworkView* view = manager->FindViewQuiet(NetworkViewID::Scene(1, 0));
    if (view == nullptr)
        return;
    std::vector<RPCArgument> values(9);
    // Paired by index with the values below: kinds[3] is the string, so values[3] fills text.
    const int kinds[] = {kRPCBool,   kRPCInt,    kRPCFloat,   kRPCString,    kRPCByteArray,
                         kRPCPlayer, kRPCViewID, kRPCVector3, kRPCQuaternion};
    for (int i = 0; i < 9; i++)
        values[i].kind = kinds[i];
    values[0].boolValue = true;
    values[1].intValue = 42;
    values[2].floatValue = 0.5f;
    values[3].text = "hello";
    values[4].bytes = {9, 8};
    values[5].intValue = 3;
    values[6].viewID = NetworkViewID::Allocated(7);
    values[7].vector = Vector3f(1, 2, 3);
    values[8].rotation = Quaternionf(0, 0, 0, 1);
    ScopedLogCapture log;
    for (const char* method : {"Every", "Plain"})
    {
        BitStream stream;
        // "Plain" is sent just the int 42, as its call has to fail on the missing attribute.
        EncodeRPCArguments(stream,
                           std::string(method) == "Every" ? values : std::vector<RPCArgument>{values[1]});
        manager->InvokeRPC(view->GetGameObject(), method, stream, 5, NetworkViewID::Scene(1, 0), 2.5, view);
    }
    gCallsSeen.lines = ScopedLogCapture::Messages();
}

bool Has(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
} // namespace

TEST(RemoteCallPlayer, TheProbeScriptsCallsAreRegisteredAndInvoked)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 5;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &CallTheProbe));
    ResetPlayerHooks();
    state.TearDown();
    EXPECT_TRUE(gCallsSeen.everyRegistered);
    EXPECT_FALSE(gCallsSeen.plainRegistered);
    EXPECT_TRUE(gCallsSeen.peerHandlesEvery);
    // The closing "from 5 at 2.5" is the sender and time stamp handed to InvokeRPC, not data from
    // the stream.
    EXPECT_TRUE(Has(gCallsSeen.lines, "Every True 42 0.5 hello 2:9 3 1,2,3 1 from 5 at 2.5"));
    EXPECT_TRUE(Has(gCallsSeen.lines,
                    "RPC call failed because the function 'Plain' in 'RemoteCallProbe' does not "
                    "have the RPC attribute."));
}
