/*
 * Checks remote calls at three levels: the wire form of arguments, a server that invokes, relays,
 * buffers and refuses calls, and a client that takes calls from its server alone. The server tests
 * send packets from raw peers over a loopback connection, pump the world until an effect shows,
 * then compare the probe script's record, the captured log and the packets other peers received.
 * ScriptCallsScope swaps the global script hooks for test functions, so no script runtime is
 * needed. Player IDs follow the order of joining: the first peer to join is player 1, the second
 * player 2.
 */
#include "Runtime/Network/NetworkRPC.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Script methods as the script host would report them: name to parameter kinds.
const std::map<std::string, std::vector<int>>& TestMethods()
{
    static const std::map<std::string, std::vector<int>> methods = {
        {"Take", {kRPCInt, kRPCMessageInfo, kRPCString}},
        {"OnNetworkInstantiate", {kRPCMessageInfo}},
    };
    return methods;
}

// Stands in for the script host's method lookup. The class name is filled in before any decision,
// because the failure messages quote it as 'Probe'. The parameter kinds are written just when the
// method is found; on the other results they stay as the caller passed them.
int LookupTestMethod(Component& script, const char* method, std::vector<int>& kinds, std::string& className)
{
    className = "Probe";
    if (script.GetClassID() != NetworkTestScript::kClassID)
        return NetworkScriptCalls::kNoScript;
    if (std::string(method) == "Plain")
        return NetworkScriptCalls::kNoAttribute;
    auto found = TestMethods().find(method);
    if (found == TestMethods().end())
        return NetworkScriptCalls::kMissing;
    kinds = found->second;
    return NetworkScriptCalls::kFound;
}

// Records "<method> <go> <values...>" on the script.
bool InvokeTestMethod(Component& script, const char* method, const std::vector<RPCArgument>& arguments)
{
    // Values are added in parameter order, so for Take the message info comes before the text:
    // "Take Cube 1 from 1 view <id> server".
    std::string line = std::string(method) + " " + script.GetGameObject().GetName();
    for (const RPCArgument& a : arguments)
    {
        if (a.kind == kRPCInt)
            line += " " + std::to_string(a.intValue);
        else if (a.kind == kRPCString)
            line += " " + a.text;
        else if (a.kind == kRPCMessageInfo)
            line += " from " + std::to_string(a.info.sender) + " view " + a.info.viewID.ToString();
    }
    // The cast holds for the one component class that LookupTestMethod accepts; other classes get
    // kNoScript there.
    static_cast<NetworkTestScript&>(script).received.push_back(line);
    return true;
}

// Installs the test hooks for the lifetime of the object. The hooks are global, and the destructor
// puts back a default table rather than the one found at construction, so two of these scopes must
// not overlap.
struct ScriptCallsScope
{
    ScriptCallsScope()
    {
        GetNetworkScriptCalls().lookup = &LookupTestMethod;
        GetNetworkScriptCalls().invoke = &InvokeTestMethod;
    }
    ~ScriptCallsScope() { GetNetworkScriptCalls() = NetworkScriptCalls(); }
};

// Copies whole bytes, so a last byte that is partly used counts in full. Where the exact length
// matters, the bit count has to be compared as well.
std::vector<uint8_t> BytesOf(const BitStream& s)
{
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

RPCArgument Arg(int kind)
{
    RPCArgument a;
    a.kind = kind;
    return a;
}

// A call's name and argument bits as a peer receives it.
struct ReceivedCall
{
    std::string name;
    std::vector<uint8_t> arguments;
    // Length of the arguments in bits, as stated in the packet; the byte vector is that length
    // rounded up.
    uint32_t bits = 0;
};

// Reads a remote call packet in wire order: identifier, name length, name, a one-bit flag for a
// time stamp, the 64-bit stamp if flagged, the argument length in bits, then the arguments.
// Returns false for another kind of packet or one that ends too soon.
bool ParseCall(const std::vector<uint8_t>& packet, ReceivedCall& call)
{
    BitStream in(packet.data(), packet.size());
    uint8_t id = 0, length = 0;
    bool stamped = false;
    uint64_t stamp = 0;
    if (!in.Read(id) || id != kKitRemoteCall || !in.Read(length))
        return false;
    call.name.assign(length, '\0');
    if (!in.ReadBytes(call.name.data(), length) || !in.Read(stamped) || (stamped && !in.Read(stamp)) ||
        !in.Read(call.bits))
        return false;
    // The one-bit stamp flag leaves the arguments off a byte boundary. Copying the unread bits
    // into a new stream lines them up at bit 0, so they can be compared byte by byte with a stream
    // built locally.
    BitStream rest;
    rest.WriteUnreadBitsOf(in);
    call.arguments = BytesOf(rest);
    // Rounds bits up to bytes: 33 bits need (33 + 7) / 8 = 5 bytes. A packet with fewer is
    // rejected, and padding after the stated length is cut off below.
    if (call.arguments.size() < (call.bits + 7) / 8)
        return false;
    call.arguments.resize((call.bits + 7) / 8);
    return true;
}

// Collects the calls of one name that reach a peer within the given time. A packet identifier is
// an unsigned byte and cannot equal -2, so the wait is not cut short by a match. The list of seen
// packets is emptied at the end, so the next call counts new arrivals only; packets with other
// names are lost too.
std::vector<ReceivedCall> CallsSeen(RawPeer& peer, NetworkWorld& world, const std::string& name,
                                    double seconds)
{
    peer.WaitFor(-2, world, nullptr, seconds);
    std::vector<ReceivedCall> calls;
    for (const std::vector<uint8_t>& p : peer.seen)
    {
        ReceivedCall c;
        if (ParseCall(p, c) && c.name == name)
            calls.push_back(c);
    }
    peer.seen.clear();
    return calls;
}

// The message that turns a connected peer into a player. The server answers it with message 129,
// which Join waits for.
BitStream ClientInit()
{
    BitStream init;
    init.Write(uint8_t(131));
    init.Write(int32_t(1));
    return init;
}

// A server world with a probe script on the cube and the test script host.
struct RPCServer
{
    // Declared before the world so that the hooks are in place when the world is built and are
    // still there while it is torn down, as members are destroyed in reverse order.
    ScriptCallsScope scripts;
    NetworkWorld world;
    NetworkTestScript* probe = nullptr;
    uint16_t port = 0;
    RPCServer()
    {
        EXPECT_TRUE(world.manager.StartServerForTests(8, 0, "127.0.0.1", nullptr));
        // The server was started with port 0, so the port it really listens on has to be read back
        // before a peer can connect.
        port = uint16_t(world.manager.GetListenPort());
        // Both names are registered, including "Plain", so that a call to it gets past the name
        // check and reaches the script lookup, which reports the missing attribute.
        RegisterRPCName("Take");
        RegisterRPCName("Plain");
        probe = AddProbe(*world.cube);
    }
    // Builds a script component by hand. Reset gives it its defaults before it is attached, and
    // FinishLoading comes after attaching, when the component already has its game object.
    NetworkTestScript* AddProbe(GameObject& go)
    {
        Component* c = static_cast<Component*>(
            Object::Produce(NetworkTestScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        c->Reset();
        go.AddComponentInternal(c);
        c->FinishLoading(kInstantiateOrCreateFromCode);
        return static_cast<NetworkTestScript*>(c);
    }
    // Connects, registers as a player and waits for the server's answer. What arrived up to then
    // is thrown away, so later counts begin at zero; a test that needs packets sent during joining
    // has to do these steps itself.
    bool Join(RawPeer& peer)
    {
        if (!peer.ConnectTo(port, nullptr, world))
            return false;
        peer.Send(ClientInit(), peer.server);
        const bool joined = peer.WaitFor(129, world);
        peer.seen.clear();
        return joined;
    }
    // Sends a call the way a client does, stamped with the current network time, over the peer's
    // connection. It returns at once; the server handles the call when the world is pumped.
    void Call(RawPeer& from, const char* name, const BitStream& arguments)
    {
        BitStream call;
        NetPeer::BuildRemoteCall(call, name, &arguments, NetPeer::GetTime());
        from.Send(call, from.server);
    }
    bool WaitForLog(ScopedLogCapture& log, const std::string& text)
    {
        return world.PumpUntil([&] { return log.Contains(text); }, 5.0);
    }
    // Pumps until the probe has recorded exactly this line, or gives up after 5 seconds. A case
    // that expects false therefore waits out the full time.
    bool ProbeGot(const std::string& line)
    {
        return world.PumpUntil(
            [&] {
                return std::find(probe->received.begin(), probe->received.end(), line) !=
                       probe->received.end();
            },
            5.0);
    }
};

// Arguments for Take as a client writes them: the call header, then the int and the text. Take
// also has a message info parameter between the two, but that one takes no space in the stream.
BitStream TakeCall(int mode, int value, const char* text, bool relay = false, int target = -1)
{
    BitStream s;
    WriteRPCHeader(s, NetworkViewID::Scene(1, 0), mode, relay, target);
    s.Write(int32_t(value));
    s.WriteString(text);
    return s;
}
} // namespace

// Each kind is encoded and compared with bytes written out by hand, then decoded from those same
// bytes. Neither direction is checked against the other alone, so an encoder and decoder that were
// wrong in the same way would still fail.
TEST(RemoteCallArguments, EveryKindHasItsWireForm)
{
    RPCArgument b = Arg(kRPCBool), i = Arg(kRPCInt), f = Arg(kRPCFloat), s = Arg(kRPCString),
                bytes = Arg(kRPCByteArray), p = Arg(kRPCPlayer), v = Arg(kRPCViewID), v3 = Arg(kRPCVector3),
                q = Arg(kRPCQuaternion), info = Arg(kRPCMessageInfo);
    b.boolValue = true;
    i.intValue = -2;
    f.floatValue = 1.0f;
    s.text = "ab";
    bytes.bytes = {1, 2, 3};
    p.intValue = 5;
    v.viewID = NetworkViewID::Allocated(5);
    v3.vector = Vector3f(1, 2, 3);
    q.rotation = Quaternionf(0, 0, 0, 1);
    struct Case
    {
        RPCArgument value;
        std::vector<uint8_t> bytes;
    };
    // Numbers are big-endian: -2 is FF FF FF FE and 1.0f is 3F 80 00 00. A string has a two-byte
    // length and a byte array a four-byte one. The quaternion ends with its w, which is the 1.
    const Case cases[] = {
        {b, {0x80}},
        {i, {0xFF, 0xFF, 0xFF, 0xFE}},
        {f, {0x3F, 0x80, 0, 0}},
        {s, {0, 2, 'a', 'b'}},
        {bytes, {0, 0, 0, 3, 1, 2, 3}},
        {p, {0, 0, 0, 5}},
        {v, {0x41, 0x40}},
        {v3, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0}},
        {q, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0, 0}},
        {info, {}},
    };
    NetworkMessageInfo callInfo;
    callInfo.sender = 3;
    callInfo.timestamp = 1.5;
    callInfo.viewID = NetworkViewID::Scene(4, 0);
    for (const Case& c : cases)
    {
        BitStream out;
        EncodeRPCArguments(out, {c.value});
        EXPECT_EQ(c.bytes, BytesOf(out)) << c.value.kind;
        BitStream in(c.bytes.data(), c.bytes.size());
        std::vector<RPCArgument> decoded;
        // The bool uses one bit of its byte, so seven bits stay unread here; decoding succeeds
        // even when bits are left over.
        ASSERT_TRUE(DecodeRPCArguments(in, {c.value.kind}, callInfo, decoded)) << c.value.kind;
        const RPCArgument& d = decoded[0];
        // The whole value is compared, not just the field of its kind. Fields that the kind does
        // not use must still hold their defaults after decoding.
        EXPECT_EQ(c.value.boolValue, d.boolValue);
        EXPECT_EQ(c.value.intValue, d.intValue);
        EXPECT_EQ(c.value.floatValue, d.floatValue);
        EXPECT_EQ(c.value.text, d.text);
        EXPECT_EQ(c.value.bytes, d.bytes);
        EXPECT_EQ(c.value.viewID, d.viewID);
        EXPECT_EQ(c.value.vector, d.vector);
        EXPECT_TRUE(c.value.rotation == d.rotation);
        // Message info is filled in from callInfo, as its wire form is empty. The three values can
        // come from nowhere else.
        if (c.value.kind == kRPCMessageInfo)
        {
            EXPECT_EQ(3, d.info.sender);
            EXPECT_EQ(1.5, d.info.timestamp);
            EXPECT_EQ(NetworkViewID::Scene(4, 0), d.info.viewID);
        }
    }
    // Every kind in one stream, a message info between the others taking no bits.
    std::vector<RPCArgument> all;
    std::vector<int> kinds;
    for (const Case& c : cases)
    {
        all.push_back(c.value);
        kinds.push_back(c.value.kind);
    }
    BitStream stream;
    EncodeRPCArguments(stream, all);
    // The bool is a single bit and the other kinds take 53 bytes, so the sum is 1 + 424 = 425
    // bits. Every value after the bool therefore lies off a byte boundary, which the single-value
    // cases above do not test.
    EXPECT_EQ(1u + (4 + 4 + 4 + 7 + 4 + 2 + 12 + 16) * 8, stream.GetNumberOfBitsUsed());
    std::vector<RPCArgument> decoded;
    ASSERT_TRUE(DecodeRPCArguments(stream, kinds, callInfo, decoded));
    EXPECT_EQ("ab", decoded[3].text);
    EXPECT_EQ(Vector3f(1, 2, 3), decoded[7].vector);
    // With nothing left over, encoder and decoder agree on the length of each kind.
    EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
}

TEST(RemoteCallArguments, RefusesStreamsThatDoNotMatch)
{
    BitStream longText;
    // One character over the accepted 4096.
    longText.WriteString(std::string(4097, 'x'));
    struct Case
    {
        const char* name;
        std::vector<int> kinds;
        std::vector<uint8_t> bytes;
    };
    // Most cases run short: an array that claims 5 bytes but has 2, three bytes for a four-byte
    // int, 8 bytes for a 16-byte quaternion. The unsupported kind has four bytes at hand, so it is
    // refused for its kind and not for lack of data. FF FF FF FF reads as a length of -1.
    std::vector<Case> cases = {
        {"negative array length", {kRPCByteArray}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"array longer than the stream", {kRPCByteArray}, {0, 0, 0, 5, 1, 2}},
        {"short int", {kRPCInt}, {0, 0, 7}},
        {"short quaternion", {kRPCQuaternion}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"unsupported parameter", {kRPCUnsupported}, {0, 0, 0, 0}},
        {"text over 4096", {kRPCString}, BytesOf(longText)},
    };
    for (const Case& c : cases)
    {
        BitStream in(c.bytes.data(), c.bytes.size());
        std::vector<RPCArgument> decoded;
        EXPECT_FALSE(DecodeRPCArguments(in, c.kinds, NetworkMessageInfo(), decoded)) << c.name;
    }
}

// Player a makes the calls, and the test looks in three places: at the probe on the server, at
// player b, and at a itself, which must not get its own call back.
TEST(RemoteCallServer, InvokesAndRelaysByMode)
{
    RPCServer server;
    RawPeer a, b;
    ASSERT_TRUE(server.Join(a));
    ASSERT_TRUE(server.Join(b));
    const int bID = server.world.manager.GetPlayerIDFromAddress(b.peer.GetInternalID());
    struct Case
    {
        const char* name;
        int mode;
        bool relay;
        bool invokedOnServer;
        bool reachesB;
    };
    // Seen from a client, the server is one of the "others", so mode 1 runs there as well as on b.
    // Mode 3 depends on the relay flag: without it the server is the receiver, with it the server
    // hands the call to the target and does not run it.
    const Case cases[] = {
        {"server", 0, false, true, false},
        {"others", 1, false, true, true},
        {"all", 2, false, true, true},
        {"one player, here", 3, false, true, false},
        {"one player, passed on", 3, true, false, true},
    };
    int value = 0;
    for (const Case& c : cases)
    {
        // A new number for each case, so a line or packet from an earlier case cannot be taken for
        // this one.
        value++;
        server.probe->received.clear();
        server.Call(a, "Take", TakeCall(c.mode, value, c.name, c.relay, bID));
        const std::string line = "Take Cube " + std::to_string(value) + " from 1 view " +
                                 NetworkViewID::Scene(1, 0).ToString() + " " + c.name;
        EXPECT_EQ(c.invokedOnServer, server.ProbeGot(line)) << c.name;
        // That nothing arrives can be shown just by waiting, so those cases use a shorter span to
        // keep the test quick.
        const std::vector<ReceivedCall> seen = CallsSeen(b, server.world, "Take", c.reachesB ? 1.0 : 0.3);
        ASSERT_EQ(c.reachesB ? 1u : 0u, seen.size()) << c.name;
        if (c.reachesB)
        {
            // Passed on unchanged, the relay bit cleared and the target dropped.
            const BitStream expected = TakeCall(c.mode, value, c.name, false);
            EXPECT_EQ(BytesOf(expected), seen[0].arguments) << c.name;
            // The bytes are rounded up to whole ones, so a few extra bits at the end would show up
            // here and not in the comparison above.
            EXPECT_EQ(expected.GetNumberOfBitsUsed(), seen[0].bits) << c.name;
        }
        EXPECT_TRUE(CallsSeen(a, server.world, "Take", 0.05).empty()) << c.name;
    }
}

TEST(RemoteCallServer, ReportsMissingViewsAndMethods)
{
    RPCServer server;
    RawPeer a;
    ASSERT_TRUE(server.Join(a));
    // Cleared so that the check at the end counts nothing recorded during setup.
    server.probe->received.clear();
    ScopedLogCapture log;
    BitStream missingView;
    WriteRPCHeader(missingView, NetworkViewID::Scene(9, 0), 0);
    BitStream plain;
    WriteRPCHeader(plain, NetworkViewID::Scene(1, 0), 0);
    // Holds Take's int but not its text, so decoding fails at the last parameter and the method is
    // not invoked with half its values.
    BitStream shortArguments;
    WriteRPCHeader(shortArguments, NetworkViewID::Scene(1, 0), 0);
    shortArguments.Write(int32_t(1));
    struct Case
    {
        const char* name;
        const char* method;
        BitStream arguments;
        const char* line;
    };
    const Case cases[] = {
        {"missing view", "Take", missingView,
         "Could't invoke RPC function 'Take' because the networkView 'SceneID: 9 Level Prefix: 0' doesn't "
         "exist"},
        {"no attribute", "Plain", plain,
         "RPC call failed because the function 'Plain' in 'Probe' does not have the RPC attribute."},
        {"parameters", "Take", shortArguments,
         "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. "
         "'Take' of 'Probe'."},
    };
    for (const Case& c : cases)
    {
        // Without this, a line logged by an earlier case could satisfy the wait.
        log.Clear();
        server.Call(a, c.method, c.arguments);
        EXPECT_TRUE(server.WaitForLog(log, c.line)) << c.name;
    }
    // None of the three calls may have reached the script.
    EXPECT_TRUE(server.probe->received.empty());
}

TEST(RemoteCallServer, BuffersForLateJoinersAndRemovesOnlyTheSendersCalls)
{
    RPCServer server;
    NetworkManager& m = server.world.manager;
    RawPeer a, b;
    ASSERT_TRUE(server.Join(a));
    ASSERT_TRUE(server.Join(b));
    // Sends a call and waits until the buffer holds the given number. The calls come over separate
    // connections, so without the wait the order in the buffer would be open, and the checks by
    // index below rely on it.
    auto buffer = [&](RawPeer& from, const BitStream& call, size_t count)
    {
        server.Call(from, "Take", call);
        return server.world.PumpUntil([&] { return m.GetBufferedRPCs().size() == count; });
    };
    // Modes 4, 5 and 6 are all buffered, including the one that names only the server as receiver.
    // The sender is kept with each call, which the removal further down depends on.
    ASSERT_TRUE(buffer(a, TakeCall(6, 1, "kept"), 1));
    ASSERT_TRUE(buffer(b, TakeCall(5, 2, "other"), 2));
    ASSERT_TRUE(buffer(a, TakeCall(4, 3, "server only"), 3));
    EXPECT_EQ(1, m.GetBufferedRPCs()[0].playerID);
    EXPECT_EQ(2, m.GetBufferedRPCs()[1].playerID);

    // A later player gets every buffered call in order, unchanged.
    RawPeer late;
    // Done step by step instead of with Join, which would clear the packets seen so far and could
    // drop replayed calls that arrive along with the answer.
    ASSERT_TRUE(late.ConnectTo(server.port, nullptr, server.world));
    late.Send(ClientInit(), late.server);
    const std::vector<ReceivedCall> replayed = CallsSeen(late, server.world, "Take", 1.0);
    ASSERT_EQ(3u, replayed.size());
    EXPECT_EQ(BytesOf(TakeCall(6, 1, "kept")), replayed[0].arguments);
    EXPECT_EQ(BytesOf(TakeCall(5, 2, "other")), replayed[1].arguments);
    EXPECT_EQ(BytesOf(TakeCall(4, 3, "server only")), replayed[2].arguments);

    // Player b asking to remove player a's calls is refused; a's own request removes a's calls only.
    ScopedLogCapture log;
    // A removal request: message 130, the player whose calls are meant, an empty view ID and a
    // mask that selects the calls. The empty view ID does not narrow the choice to one view.
    auto remove = [](int player, uint32_t mask)
    {
        BitStream s;
        s.Write(uint8_t(130));
        s.Write(int32_t(player));
        NetworkViewID().Write(s);
        s.Write(mask);
        return s;
    };
    // Player b names player 1, so the whole request is refused and the buffer keeps its 3 calls.
    b.Send(remove(1, 0xFFFFFFFFu), b.server);
    EXPECT_TRUE(server.WaitForLog(log, "player 2 may not remove the calls of player 1"));
    EXPECT_EQ(3u, m.GetBufferedRPCs().size());
    // A mask of 0 selects no call. The request is carried out and reports 0 removed.
    a.Send(remove(-1, 0), a.server);
    EXPECT_TRUE(server.WaitForLog(log, "0 RPC function were removed with RemoveRPC"));
    // Sent by a client, -1 covers the sender's own calls: a's "kept" and "server only" go, which
    // makes 2, and b's "other" stays.
    a.Send(remove(-1, 0xFFFFFFFFu), a.server);
    EXPECT_TRUE(server.WaitForLog(log, "2 RPC function were removed with RemoveRPC"));
    ASSERT_EQ(1u, m.GetBufferedRPCs().size());
    EXPECT_EQ(2, m.GetBufferedRPCs()[0].playerID);
    // On the server itself, -1 is not limited to one player and clears what is left, here b's
    // call.
    m.RemoveRPCs(-1, NetworkViewID(), 0xFFFFFFFFu);
    EXPECT_TRUE(m.GetBufferedRPCs().empty());
}

// With a limit of 2, the calls with values 0 and 1 are kept and the third is reported and left out
// of the buffer. Waiting for the log line makes sure the third call has been handled before the
// buffer is counted.
TEST(RemoteCallServer, CapsBufferedCallsPerClient)
{
    RPCServer server;
    NetworkManager& m = server.world.manager;
    m.SetMaxBufferedRPCsPerClient(2);
    RawPeer a;
    ASSERT_TRUE(server.Join(a));
    ScopedLogCapture log;
    for (int i = 0; i < 3; i++)
        server.Call(a, "Take", TakeCall(4, i, "x"));
    EXPECT_TRUE(server.WaitForLog(log, "RPC 'Take' not buffered: player 1 already holds 2 buffered calls"));
    EXPECT_EQ(2u, m.GetBufferedRPCs().size());
}

namespace
{
// Writes an instantiate request in the order the server reads it: group, the four words of the
// prefab's GUID, one byte, seven floats, then the number of view IDs and the IDs. The first three
// floats are the position (1, 2, 3) that the clone is checked against.
BitStream InstantiateCall(const NetworkGUID& guid, std::initializer_list<NetworkViewID> ids, int group = 0)
{
    BitStream s;
    s.Write(int32_t(group));
    for (UInt32 word : guid.data)
        s.Write(int32_t(word));
    s.Write(uint8_t(255));
    for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        s.Write(f);
    s.Write(int32_t(ids.size()));
    for (const NetworkViewID& id : ids)
        id.Write(s);
    return s;
}

BitStream DestroyCall(const NetworkViewID& id)
{
    BitStream s;
    id.Write(s);
    return s;
}

// Finds the object through its view, or returns null if there is no such view. The tests use the
// null both to wait for an object to vanish and to prove that none was made.
GameObject* ObjectWithView(NetworkManager& m, const NetworkViewID& id)
{
    NetworkView* view = m.FindViewQuiet(id);
    return view ? view->GetGameObjectPtr() : nullptr;
}
} // namespace

TEST(RemoteCallServer, InstantiatesAndDestroysOnlyForTheOwner)
{
    RPCServer server;
    NetworkManager& m = server.world.manager;
    GameObject& prefab = server.world.Make("Crate");
    server.world.AddView(prefab, prefab.QueryComponent<Transform>());
    // The prefab carries a probe of its own, so the clone gets one too and can record
    // OnNetworkInstantiate.
    server.AddProbe(prefab);
    NetworkGUID guid;
    guid.data[0] = 0x11;
    guid.data[3] = 0x44;
    // A request names the prefab by GUID only; this table is how the server finds the object to
    // clone.
    m.SetAssetToPrefab({{guid, PPtr<GameObject>(&prefab)}});
    RawPeer a, b;
    ASSERT_TRUE(server.Join(a));
    ASSERT_TRUE(server.Join(b));
    // View IDs are handed out in batches of 50, two for each player on joining. ID 10 is in batch
    // 0 and belongs to player 1, while 150 / 50 = 3 puts the other in a batch of player 2. The
    // asserts confirm this, since the rest of the test builds on it.
    const NetworkViewID ofA = NetworkViewID::Allocated(10), ofB = NetworkViewID::Allocated(150);
    ASSERT_EQ(1, m.GetViewIDAllocator().FindOwner(ofA));
    ASSERT_EQ(2, m.GetViewIDAllocator().FindOwner(ofB));

    ScopedLogCapture log;
    // Forged: a's instantiation with b's view ID, b destroying a view it does not own, a relay to no one.
    struct Forged
    {
        const char* name;
        RawPeer* from;
        const char* call;
        BitStream arguments;
        const char* line;
    };
    const Forged forged[] = {
        {"instantiate with another's view ID", &a, "__RPCNetworkInstantiate", InstantiateCall(guid, {ofB}),
         "Network.Instantiate from 127.0.0.1:"},
        {"destroy a scene view", &b, "__RPCNetworkDestroy", DestroyCall(NetworkViewID::Scene(1, 0)),
         "Network.Destroy from 127.0.0.1:"},
        {"relay to a missing player", &a, "Take", TakeCall(3, 1, "x", true, 9),
         "Couldn't relay RPC call 'Take' because the player 9 is not connected"},
    };
    for (const Forged& f : forged)
    {
        log.Clear();
        server.Call(*f.from, f.call, f.arguments);
        EXPECT_TRUE(server.WaitForLog(log, f.line)) << f.name;
        // Each refusal is reported once, not once per check it fails.
        EXPECT_EQ(1u, log.CountContaining(f.line)) << f.name;
    }
    // The refused calls left no trace: no clone with b's ID, the cube still there and nothing
    // buffered for later players.
    EXPECT_EQ(nullptr, ObjectWithView(m, ofB));
    EXPECT_NE(nullptr, ObjectWithView(m, NetworkViewID::Scene(1, 0)));
    EXPECT_TRUE(m.GetBufferedRPCs().empty());

    // a's own instantiation: the clone with its view ID here, OnNetworkInstantiate from player 1, passed on
    // to b unchanged and kept for later players.
    const BitStream made = InstantiateCall(guid, {ofA});
    server.Call(a, "__RPCNetworkInstantiate", made);
    // An assert and not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(server.world.PumpUntil([&] { return ObjectWithView(m, ofA) != nullptr; }));
    GameObject& clone = *ObjectWithView(m, ofA);
    EXPECT_EQ(Vector3f(1, 2, 3), clone.QueryComponent<Transform>()->GetPosition());
    NetworkTestScript* cloneProbe =
        static_cast<NetworkTestScript*>(clone.QueryComponentExactClass(NetworkTestScript::kClassID));
    // The cast keeps a null pointer null, so this check still catches a clone without a probe.
    ASSERT_NE(nullptr, cloneProbe);
    // The view in the message info is the empty ID, not the clone's own.
    EXPECT_EQ(std::vector<std::string>(
                  {"OnNetworkInstantiate Crate(Clone) from 1 view " + NetworkViewID().ToString()}),
              cloneProbe->received);
    const std::vector<ReceivedCall> atB = CallsSeen(b, server.world, "__RPCNetworkInstantiate", 1.0);
    ASSERT_EQ(1u, atB.size());
    EXPECT_EQ(BytesOf(made), atB[0].arguments);
    ASSERT_EQ(1u, m.GetBufferedRPCs().size());
    EXPECT_EQ(1, m.GetBufferedRPCs()[0].playerID);

    // b may not destroy it; a may, and b is told.
    log.Clear();
    // b tries first, while the clone still exists; after a's request, a refusal could not be told
    // from a missing view.
    server.Call(b, "__RPCNetworkDestroy", DestroyCall(ofA));
    EXPECT_TRUE(server.WaitForLog(log, "view ID " + ofA.ToString() + " is not owned by player 2"));
    EXPECT_NE(nullptr, ObjectWithView(m, ofA));
    server.Call(a, "__RPCNetworkDestroy", DestroyCall(ofA));
    EXPECT_TRUE(server.world.PumpUntil([&] { return ObjectWithView(m, ofA) == nullptr; }));
    const std::vector<ReceivedCall> destroyAtB = CallsSeen(b, server.world, "__RPCNetworkDestroy", 1.0);
    ASSERT_EQ(1u, destroyAtB.size());
    EXPECT_EQ(BytesOf(DestroyCall(ofA)), destroyAtB[0].arguments);
    // The player who asked for the destruction is not sent its own call again.
    EXPECT_TRUE(CallsSeen(a, server.world, "__RPCNetworkDestroy", 0.05).empty());
}

// Drives a client manager without a connection: packets and calls are handed to it directly, with
// a sender address of the test's choosing. One address acts as the server, the other as a
// stranger.
TEST(RemoteCallClient, TakesCallsOnlyFromTheServerAndPassesNoneOn)
{
    ScriptCallsScope scripts;
    NetworkWorld world;
    NetworkManager& client = *Object::Produce<NetworkManager>();
    client.SetDebugLevel(2);
    SystemAddress server, stranger;
    server.FromString("127.0.0.1", 5003);
    stranger.FromString("127.0.0.1", 5009);
    // Takes the bytes by value, because the packet needs a pointer to data it may write to. The
    // copy lives until HandlePacket has returned.
    auto inject = [&](std::vector<uint8_t> bytes, const SystemAddress& from)
    {
        KitPacket packet;
        packet.systemAddress = from;
        packet.data = bytes.data();
        packet.length = uint32_t(bytes.size());
        packet.bitSize = packet.length * 8;
        client.HandlePacket(packet);
    };
    // The order matters: the accepted connection tells the client who its server is, and the
    // answer that follows is taken from that address alone.
    inject({kKitConnectionAccepted}, server);
    // After 129 come 32-bit numbers: version 1, server player 0, own player 2, batch size 50, 1
    // batch, and that batch is number 4.
    inject({129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 4}, server);
    ASSERT_EQ(NetworkManager::kClient, client.GetPeerType());

    ScopedLogCapture log;
    struct Case
    {
        const char* name;
        const char* call;
        BitStream arguments;
        SystemAddress from;
        const char* line;
    };
    const Case cases[] = {
        {"script call from a stranger", "Take", TakeCall(2, 1, "x"), stranger,
         "RPC 'Take' from 127.0.0.1:5009 dropped: it did not come from the server"},
        {"relay asked of a client", "Take", TakeCall(3, 1, "x", true, 1), server,
         "Relayed RPC 'Take' from 127.0.0.1:5003 dropped: only the server passes calls on"},
        {"instantiate from a stranger", "__RPCNetworkInstantiate", InstantiateCall(NetworkGUID(), {}),
         stranger, "Network.Instantiate from 127.0.0.1:5009 dropped: it did not come from the server"},
        {"destroy from a stranger", "__RPCNetworkDestroy", DestroyCall(NetworkViewID::Scene(1, 0)), stranger,
         "Network.Destroy from 127.0.0.1:5009 dropped: it did not come from the server"},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        KitRemoteCallParameters parameters;
        parameters.functionName = c.call;
        parameters.input = c.arguments.GetData();
        // Given in bits, not bytes, so the handler does not read the padding of the last byte as
        // data.
        parameters.numberOfBitsOfData = uint32_t(c.arguments.GetNumberOfBitsUsed());
        parameters.sender = c.from;
        // The handlers are called without an object, so the manager travels with the call in this
        // field.
        parameters.userData = &client;
        if (std::string(c.call) == "Take")
            NetworkView::HandleRPC(&parameters);
        else if (std::string(c.call) == "__RPCNetworkDestroy")
            NetworkManager::DestroyCall(&parameters);
        else
            NetworkManager::InstantiateCall(&parameters);
        EXPECT_EQ(1u, log.CountContaining(c.line)) << c.name;
    }
    // The stranger's destroy call named the cube's view, and the cube has to be still there.
    EXPECT_NE(nullptr, ObjectWithView(world.manager, NetworkViewID::Scene(1, 0)));
    client.Disconnect(0, true);
    DestroyObjectHighLevel(&client, true);
}
