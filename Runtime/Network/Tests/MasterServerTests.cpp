/*
 * Checks the master-server interface in three ways: against a test master server in the same
 * process, with messages handed straight to its packet handler, and in a scenario of three
 * processes. MasterWorld ties the network manager, the interface and the master together, and its
 * Until drives them in turn, so nothing moves unless a test is waiting in it. Cell, ReplyRow and
 * ReplyTable build replies that are written to a BitStream and given to HandlePacket by Deliver.
 * In the scenario the host, its client and the master are forked from one prepared world and talk
 * over pipes as well as the network.
 */
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Network/Tests/TestMasterServer.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include "Runtime/Misc/CloneObject.h"
#include "Runtime/Network/NetworkRPC.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// A host world with the master-server interface in its slot and a test master server beside it.
struct MasterWorld
{
    NetworkWorld world;
    MasterServerInterface& ms;
    TestMasterServer master;
    // Without the master server started, no peer thread runs yet (the processes of a scenario fork).
    explicit MasterWorld(const std::string& password = "", bool startMaster = true)
        : ms(*Object::Produce<MasterServerInterface>()), master(password)
    {
        // The slot is how other code finds the interface, so it is filled before a test starts a
        // server or registers.
        SetManagerInContext(ManagerContext::kMasterServerInterface, &ms);
        if (!startMaster)
            return;
        EXPECT_TRUE(master.Start());
        SystemAddress address;
        address.FromString("127.0.0.1", master.GetPort());
        ms.SetAddress(address);
    }
    ~MasterWorld()
    {
        // The slot is emptied before the object is destroyed, so no lookup can return the dead
        // interface.
        SetManagerInContext(ManagerContext::kMasterServerInterface, nullptr);
        DestroyObjectHighLevel(&ms, true);
    }
    // Pumps the network manager, the interface and the master server until the condition holds.
    bool Until(const std::function<bool()>& condition, double seconds = 5.0)
    {
        return world.PumpUntil(
            [&]
            {
                // The master answers before the interface updates, so a reply can be picked up in
                // the same pass. The condition comes last and sees the result of the whole pass.
                // With a condition that is always false, this simply runs everything for the given
                // time.
                master.Serve();
                ms.NetworkUpdate();
                return condition();
            },
            seconds);
    }
    // Counts exact matches since the list was last cleared, for tests where one event too many
    // matters.
    size_t Events(const std::string& message) const
    {
        return size_t(std::count(world.listener->received.begin(), world.listener->received.end(), message));
    }
};

std::vector<std::string> DeviceIPs()
{
    char ips[NetworkUtility::kMaxIPs][NetworkUtility::kIPLength];
    const int count = NetworkUtility::GetIPs(ips);
    // Each row is a zero-terminated char array and becomes one string; only the first count rows
    // have been filled.
    return std::vector<std::string>(&ips[0], &ips[0] + count);
}

KitCell Cell(int type, double number = 0, const std::string& text = "", const std::vector<uint8_t>& data = {})
{
    KitCell cell;
    cell.type = type;
    // A cell that is not set counts as having no value, whatever its other fields hold; ReplyRow
    // uses this for a missing name.
    cell.set = true;
    cell.number = number;
    cell.text = text;
    cell.data = data;
    return cell;
}

std::vector<uint8_t> Slots(const std::vector<std::string>& texts)
{
    std::vector<uint8_t> data;
    for (const std::string& t : texts)
    {
        std::vector<uint8_t> slot(16, 0);
        std::memcpy(slot.data(), t.data(), std::min<size_t>(t.size(), 16));
        data.insert(data.end(), slot.begin(), slot.end());
    }
    return data;
}

// A reply row: the master's four columns, the eight host columns and its system text.
KitTable::Row ReplyRow(const std::string& name, const std::vector<uint8_t>& ips, double port,
                       const std::string& system = "77")
{
    KitTable::Row row;
    // Positions matter, since tests change cells by index: 4 is the NAT flag, 5 the name, 6 and 7
    // the player count and limit, 9 the addresses and 10 the port.
    row.cells = {
        Cell(kKitColumnNumeric, 1),         Cell(kKitColumnString, 0, "a"), Cell(kKitColumnNumeric, 2),
        Cell(kKitColumnString, 0, "t"),     Cell(kKitColumnNumeric, 1),     Cell(kKitColumnString, 0, name),
        Cell(kKitColumnNumeric, 3),         Cell(kKitColumnNumeric, 8),     Cell(kKitColumnNumeric, 1),
        Cell(kKitColumnBinary, 0, "", ips), Cell(kKitColumnNumeric, port),  Cell(kKitColumnString, 0, "note"),
        Cell(kKitColumnString, 0, system)};
    // An empty name stands for a row that has no name at all.
    if (name.empty())
        row.cells[5].set = false;
    return row;
}

KitTable ReplyTable(const std::vector<KitTable::Row>& rows)
{
    KitTable table;
    // Must stay in step with the order of cells in ReplyRow, 4 + 8 + 1 = 13 columns.
    const int types[] = {kKitColumnNumeric, kKitColumnString, kKitColumnNumeric, kKitColumnString,
                         kKitColumnNumeric, kKitColumnString, kKitColumnNumeric, kKitColumnNumeric,
                         kKitColumnNumeric, kKitColumnBinary, kKitColumnNumeric, kKitColumnString,
                         kKitColumnString};
    for (int c = 0; c < 13; c++)
        table.columns.push_back({"c" + std::to_string(c), types[c]});
    table.rows = rows;
    return table;
}

// Calls the packet handler directly, without a connection, so any bytes can be tried and the
// sender chosen. The packet only points at the local copy, which lasts until HandlePacket returns.
void Deliver(MasterServerInterface& ms, const BitStream& message, const SystemAddress& from)
{
    std::vector<uint8_t> bytes(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
    KitPacket packet;
    packet.systemAddress = from;
    packet.data = bytes.data();
    packet.length = uint32_t(bytes.size());
    // The exact bit count goes along with the length, which is rounded up to whole bytes.
    packet.bitSize = uint32_t(message.GetNumberOfBitsUsed());
    ms.HandlePacket(packet);
}
} // namespace

TEST(MasterServer, RegistersQueriesUpdatesAndUnregisters)
{
    MasterWorld w;
    ScopedLogCapture log;
    NetworkManager& m = w.world.manager;
    ASSERT_TRUE(m.StartServerForTests(4, 0, "127.0.0.1", "pass"));
    const std::vector<std::string> ips = DeviceIPs();
    // The registered addresses are compared with the device's own, so with none there is nothing
    // to compare.
    if (ips.empty())
        GTEST_SKIP() << "this device has no IPv4 address besides the loopback";

    w.ms.RegisterHost("racing", "Loopback game", "first");
    EXPECT_TRUE(log.Contains("Attempting to connect to master server at 127.0.0.1:" +
                             std::to_string(w.master.GetPort())));
    ASSERT_TRUE(w.Until([&] { return w.world.Received("OnMasterServerEvent 3"); }));
    ASSERT_EQ(1u, w.master.GetRows().size());
    // Refers into the master's rows, so it must not be used once UnregisterHost has emptied them.
    const TestMasterServer::Row& row = w.master.GetRows()[0];
    EXPECT_EQ(int(row.rowID), w.ms.GetRowID());
    EXPECT_TRUE(w.ms.IsRegistered());
    // Nobody has joined and four connections were asked for, yet the row says 1 player of 5: the
    // host counts itself in both numbers.
    const std::vector<KitCell> expected = {Cell(kKitColumnNumeric, 0),
                                           Cell(kKitColumnString, 0, "Loopback game"),
                                           Cell(kKitColumnNumeric, 1),
                                           Cell(kKitColumnNumeric, 5),
                                           Cell(kKitColumnNumeric, 1),
                                           Cell(kKitColumnBinary, 0, "", Slots(ips)),
                                           Cell(kKitColumnNumeric, m.GetListenPort()),
                                           Cell(kKitColumnString, 0, "first")};
    ASSERT_EQ(expected.size(), row.cells.size());
    for (size_t c = 0; c < expected.size(); c++)
    {
        EXPECT_EQ(TestMasterServer::HostColumns()[c].first, row.cells[c].column);
        // The column names are compared on their own first; copying the name into the expected
        // cell then lets the whole cell be compared.
        KitCell e = expected[c];
        e.column = row.cells[c].column;
        EXPECT_EQ(e, row.cells[c]) << row.cells[c].column;
    }
    EXPECT_TRUE(
        log.Contains("Sent host registration to master server, registering a non-NAT assisted game as\n "
                     "\"Loopback game\", 1, 5, password protected, \"first\""));
    EXPECT_TRUE(log.Contains("Received identifier " + std::to_string(row.rowID) + " from master server"));

    // The query on the interface's own peer.
    w.ms.QueryHostList("racing");
    ASSERT_TRUE(w.Until([&] { return !w.ms.GetHostList().empty(); }));
    const HostData& host = w.ms.GetHostList()[0];
    EXPECT_EQ("racing", host.gameType);
    EXPECT_EQ("Loopback game", host.gameName);
    EXPECT_EQ(ips, host.IP);
    EXPECT_EQ(m.GetListenPort(), host.port);
    EXPECT_EQ(1, host.connectedPlayers);
    EXPECT_EQ(5, host.playerLimit);
    EXPECT_TRUE(host.passwordProtected);
    EXPECT_EQ("first", host.comment);
    // The last column carries the identifier of the server's peer as decimal text.
    EXPECT_EQ(std::to_string((unsigned long long)m.GetPeer()->GetGuid()), host.serverText);
    // One event for the one host found.
    EXPECT_EQ(1u, w.Events("OnMasterServerEvent 4"));

    // The same values again: nothing is sent. A registration within 2 seconds is dropped silently.
    const size_t requests = w.master.GetRequests().size();
    w.ms.UpdateHost();
    // Cleared so that a count of 0 proves the second registration wrote no line either.
    log.Clear();
    w.ms.RegisterHost("racing", "Another name", "second");
    EXPECT_EQ(0u, log.Count());
    // Runs everything for 0.3 seconds, so that a request sent by mistake would reach the master
    // and be counted.
    w.Until([] { return false; }, 0.3);
    EXPECT_EQ(requests, w.master.GetRequests().size());

    // A changed value goes with the row identifier; periodic updates stop at update rate 0.
    w.ms.SetDedicatedServer(true);
    w.ms.SetLastUpdateTime(MasterServerInterface::Now() - 11);
    // The update rate is 10 seconds, so a last update 11 seconds ago makes the next one due. A
    // dedicated server no longer counts itself as a player, which lowers the limit from 5 to 4.
    ASSERT_TRUE(w.Until([&] { return w.master.GetRows()[0].cells[3].number == 4; }));
    EXPECT_TRUE(
        log.Contains("Sent host update to master server with identifier " + std::to_string(row.rowID)));
    // Still one row: the update changed the registered row and did not add another.
    EXPECT_EQ(1u, w.master.GetRows().size());
    w.ms.SetUpdateRate(0);
    // A changed value and a last update 60 seconds ago would both call for an update, so only the
    // rate of 0 can hold it back.
    w.ms.SetDedicatedServer(false);
    w.ms.SetLastUpdateTime(MasterServerInterface::Now() - 60);
    const size_t before = w.master.GetRequests().size();
    w.Until([] { return false; }, 0.3);
    EXPECT_EQ(before, w.master.GetRequests().size());
    for (const std::vector<uint8_t>& value : w.master.GetRequestValues())
        EXPECT_EQ(std::vector<uint8_t>({2, 0, 0}), value);

    w.ms.UnregisterHost();
    EXPECT_TRUE(w.Until([&] { return w.master.GetRows().empty(); }));
    // -1 is the identifier of a host that is not registered.
    EXPECT_EQ(-1, w.ms.GetRowID());
    EXPECT_FALSE(w.ms.IsRegistered());
}

TEST(MasterServer, RefusedRegistrationsAndQueries)
{
    struct Case
    {
        const char* type;
        const char* name;
        bool running;
        const char* line;
        const char* event;
    };
    // Each case breaks one condition and meets the others, so the line and the event name the
    // exact reason.
    const Case cases[] = {
        {"", "game", true, "Empty game type given during host registration, aborting",
         "OnMasterServerEvent 0"},
        {"racing", "", true, "Empty game name given during host registration, aborting",
         "OnMasterServerEvent 1"},
        {"racing", "game", false, "It's not possible to register a host until it is running.",
         "OnMasterServerEvent 2"},
    };
    for (const Case& c : cases)
    {
        MasterWorld w;
        // The third case leaves the server stopped on purpose.
        if (c.running)
            ASSERT_TRUE(w.world.manager.StartServerForTests(2, 0, "127.0.0.1", nullptr));
        ScopedLogCapture log;
        w.ms.RegisterHost(c.type, c.name, "");
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_TRUE(w.world.Received(c.event)) << c.line;
        // A refused registration must not leave the interface believing that it is registered.
        EXPECT_FALSE(w.ms.IsRegistered());
    }
    MasterWorld w;
    ScopedLogCapture log;
    w.ms.QueryHostList("");
    EXPECT_TRUE(log.Contains("Empty game type given in QueryHostList(), aborting query."));
    // An empty type is turned down before the query's own peer is started.
    EXPECT_FALSE(w.ms.GetQueryPeer().IsActive());
}

// The master server's refusals: a game type it does not know, and a password it does not take.
TEST(MasterServer, RepliesOfUnknownTypeAndIncorrectPassword)
{
    struct Case
    {
        const char* password;
        const char* line;
    };
    // The first master has no password but has never seen the type "drag"; the second wants
    // "secret", which the interface is not given.
    const Case cases[] = {{"", "Unkown game type"}, {"secret", "Incorrect master server password"}};
    for (const Case& c : cases)
    {
        MasterWorld w(c.password);
        ScopedLogCapture log;
        // Sent over the real connection, so the refusals come from the test master and not from a
        // packet made here.
        w.ms.QueryHostList("drag");
        EXPECT_TRUE(w.Until([&] { return log.Contains(c.line); })) << c.line;
        EXPECT_TRUE(w.ms.GetHostList().empty());
    }
}

TEST(MasterServer, HostListRowsAreCheckedOneByOne)
{
    MasterWorld w;
    // Sets the type asked for, which the hosts listed below take as their gameType. Nothing is
    // pumped after this, so the replies handled are the ones delivered by hand.
    w.ms.QueryHostList("racing");
    ScopedLogCapture log;
    // Five rows are dropped: port 0, no addresses, no name, a port that is no number and a port
    // beyond int. Three stay, two of them with damaged addresses, since those cost the row its
    // addresses or part of them but not its place.
    const std::vector<KitTable::Row> rows = {
        ReplyRow("kept", Slots({"10.0.0.1", "10.0.0.2"}), 5000),
        ReplyRow("no port", Slots({"10.0.0.1"}), 0),
        ReplyRow("no address", {}, 5000),
        ReplyRow("", Slots({"10.0.0.1"}), 5000),
        ReplyRow("forty bytes", std::vector<uint8_t>(40, '1'), 5001),
        ReplyRow("unended slot", Slots({"1234567890123456", "", "10.0.0.9"}), 5002),
        ReplyRow("port not a number", Slots({"10.0.0.1"}), std::nan("")),
        ReplyRow("port beyond int", Slots({"10.0.0.1"}), 1e10),
    };
    BitStream reply;
    reply.Write(uint8_t(kKitDatabaseQueryReply));
    WriteKitTable(reply, ReplyTable(rows));
    // The sender is the master's own address, as it would be for a real reply.
    Deliver(w.ms, reply, w.ms.GetAddress());
    EXPECT_EQ(5u, log.CountContaining("Received malformed data in the host list from the master server\n"));
    // 40 is not a multiple of 16, so the block cannot be split into slots.
    EXPECT_TRUE(log.Contains("Malformed data inside IP information packet. Size was 40.000000"));
    const std::vector<HostData>& list = w.ms.GetHostList();
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("kept", list[0].gameName);
    EXPECT_EQ(std::vector<std::string>({"10.0.0.1", "10.0.0.2"}), list[0].IP);
    // The row's own text cells hold "a" and "t"; the type comes from the query.
    EXPECT_EQ("racing", list[0].gameType);
    EXPECT_EQ(1, list[0].useNat);
    EXPECT_EQ(3, list[0].connectedPlayers);
    EXPECT_EQ(8, list[0].playerLimit);
    EXPECT_TRUE(list[0].passwordProtected);
    EXPECT_EQ("note", list[0].comment);
    EXPECT_EQ("77", list[0].serverText);
    EXPECT_EQ("forty bytes", list[1].gameName);
    // The row is kept with an empty list, unlike the row that had no address data at all.
    EXPECT_TRUE(list[1].IP.empty());
    EXPECT_EQ(std::vector<std::string>({"123456789012345"}), list[2].IP);
    // One event for each host kept, none for the five dropped.
    EXPECT_EQ(3u, w.Events("OnMasterServerEvent 4"));

    // A reply that does not decode empties the list and tells once.
    w.world.listener->received.clear();
    const uint8_t broken[] = {kKitDatabaseQueryReply, 13, 0, 2, 'c'};
    BitStream bad(broken, sizeof(broken));
    Deliver(w.ms, bad, w.ms.GetAddress());
    EXPECT_TRUE(w.ms.GetHostList().empty());
    // One event although no host was added, so a script waiting for the list still hears that the
    // reply came.
    EXPECT_EQ(1u, w.Events("OnMasterServerEvent 4"));

    // Counts that are no int (not a number, beyond the range) read as 0.
    KitTable::Row odd = ReplyRow("odd counts", Slots({"10.0.0.1"}), 5000);
    odd.cells[4].number = std::nan("");
    // -1e12 is a valid double but far below the smallest int, so it has to be caught before any
    // conversion.
    odd.cells[6].number = -1e12;
    odd.cells[7].number = std::numeric_limits<double>::infinity();
    BitStream oddReply;
    oddReply.Write(uint8_t(kKitDatabaseQueryReply));
    WriteKitTable(oddReply, ReplyTable({odd}));
    Deliver(w.ms, oddReply, w.ms.GetAddress());
    ASSERT_EQ(1u, w.ms.GetHostList().size());
    EXPECT_EQ(0, w.ms.GetHostList()[0].useNat);
    EXPECT_EQ(0, w.ms.GetHostList()[0].connectedPlayers);
    EXPECT_EQ(0, w.ms.GetHostList()[0].playerLimit);
    // Odd counts leave the row in the list, while an odd port, as seen above, removes it.
    EXPECT_EQ(5000, w.ms.GetHostList()[0].port);
}

TEST(MasterServer, MessagesOfTheMasterServer)
{
    MasterWorld w;
    // Taken now because the redirect further down changes the interface's address.
    const SystemAddress from = w.ms.GetAddress();
    struct Case
    {
        std::vector<uint8_t> bytes;
        const char* line; // null: nothing logged
        const char* event;
    };
    // A 200 carries the identifier in four bytes, highest first: 0, 0, 1, 2 is 256 + 2 = 258. A
    // 202 carries a length and a text: 9 announced with a zero after three letters gives "cut", 50
    // announced with four present gives "over", and a length of 0 or one with the top bit set logs
    // nothing.
    const Case cases[] = {
        {{kKitConnectionAttemptFailed},
         "Failed to connect to master server at 127.0.0.1:",
         "OnFailedToConnectToMasterServer 15"},
        {{kKitAlreadyConnected},
         "Already connected to the master server, the server probably hasn't cleaned up",
         "OnFailedToConnectToMasterServer 16"},
        {{kKitDisconnectionNotification},
         "Disconnected from master server",
         "OnDisconnectedFromMasterServer 19"},
        {{kKitConnectionLost}, "Connection with master server lost", "OnDisconnectedFromMasterServer 20"},
        {{kKitConnectionBanned},
         "Temporarily banned from the master server",
         "OnFailedToConnectToMasterServer 22"},
        {{200, 0, 0, 1, 2}, "Received identifier 258 from master server", "OnMasterServerEvent 3"},
        {{202, 0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'}, "Message from master server: hello", nullptr},
        {{202, 0, 0, 0, 9, 'c', 'u', 't', 0, 'x'}, "Message from master server: cut", nullptr},
        {{202, 0, 0, 0, 50, 'o', 'v', 'e', 'r'}, "Message from master server: over", nullptr},
        {{202, 0xFF, 0xFF, 0xFF, 0xFE, 'n'}, nullptr, nullptr},
        {{202, 0, 0, 0, 0}, nullptr, nullptr},
        {{99, 1}, "Unknown message from master server (127.0.0.1:", nullptr},
    };
    for (const Case& c : cases)
    {
        ScopedLogCapture log;
        // Events of earlier cases would otherwise let a later one pass.
        w.world.listener->received.clear();
        BitStream message(c.bytes.data(), c.bytes.size());
        Deliver(w.ms, message, from);
        if (c.line)
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        else
            EXPECT_EQ(0u, log.Count()) << int(c.bytes[0]);
        if (c.event)
            EXPECT_TRUE(w.world.Received(c.event)) << c.event;
    }
    // The messages that follow the 200 in the table leave the identifier as it was.
    EXPECT_EQ(258, w.ms.GetRowID());

    // A redirect on a client: queries go to the new master server and the facilitator moves.
    BitStream redirect;
    redirect.Write(uint8_t(201));
    SystemAddress master, facilitator;
    master.FromString("127.0.0.1", 4000);
    facilitator.FromString("127.0.0.1", 4001);
    // The order is part of the message: first the new master server, then the facilitator.
    redirect.Write(master);
    redirect.Write(facilitator);
    ScopedLogCapture log;
    // Starts the query peer too, so the check after OnQuit that it is inactive has something to
    // show.
    w.ms.QueryHostList("racing");
    Deliver(w.ms, redirect, from);
    EXPECT_EQ(master, w.ms.GetAddress());
    EXPECT_TRUE(log.Contains("Redirecting master server host list queries to 127.0.0.1:4000"));
    EXPECT_TRUE(log.Contains("Changing facilitator location to 127.0.0.1:4001"));

    // The quit hook resets the interface.
    w.ms.OnQuit();
    EXPECT_TRUE(w.ms.GetAddress().binaryAddress == 0xFFFFFFFFu);
    EXPECT_EQ(23466, w.ms.GetAddress().port);
    // The 258 set by the table above is gone.
    EXPECT_EQ(-1, w.ms.GetRowID());
    EXPECT_EQ(10.0f, w.ms.GetUpdateRate());
    EXPECT_FALSE(w.ms.GetQueryPeer().IsActive());
}

namespace
{
// Lines one process writes to another over a pipe.
class ScenarioLines
{
public:
    // From here on a read no longer waits, so anything that must be waited for has to be read
    // before this object is made.
    explicit ScenarioLines(int fd) : m_Fd(fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
    bool Has(const std::string& line)
    {
        const std::vector<std::string>& lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    const std::vector<std::string>& Lines()
    {
        char buffer[256];
        ssize_t n;
        // Reads until the pipe is empty or closed and keeps an unfinished line for the next call.
        while ((n = read(m_Fd, buffer, sizeof(buffer))) > 0)
            for (ssize_t i = 0; i < n; i++)
                if (buffer[i] == '\n')
                {
                    m_Lines.push_back(m_Partial);
                    m_Partial.clear();
                }
                else
                    m_Partial += buffer[i];
        return m_Lines;
    }

private:
    int m_Fd;
    std::string m_Partial;
    std::vector<std::string> m_Lines;
};

void SayLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    // Only the forked processes call this, so a failed write ends the process with status 90 for
    // the parent to see.
    if (write(fd, text.data(), text.size()) != ssize_t(text.size()))
        _exit(90);
}

const char kScenarioGameType[] = "vantle-loopback";

// The cube's script call of the scenario: "Greet" (string, int, message info).
int LookupGreet(Component& script, const char* method, std::vector<int>& kinds, std::string& className)
{
    // Filled in before any check, so it is set for the refused calls as well.
    className = "Greeter";
    // Other component types are reported as having no script, which is not the same as a script
    // without the method.
    if (script.GetClassID() != NetworkTestScript::kClassID)
        return NetworkScriptCalls::kNoScript;
    if (std::string(method) == "OnNetworkInstantiate")
        return NetworkScriptCalls::kMissing;
    if (std::string(method) != "Greet")
        return NetworkScriptCalls::kMissing;
    // The kinds fix the order InvokeGreet relies on: text, number, message info.
    kinds = {kRPCString, kRPCInt, kRPCMessageInfo};
    return NetworkScriptCalls::kFound;
}

bool InvokeGreet(Component& script, const char* method, const std::vector<RPCArgument>& arguments)
{
    // The cast holds because LookupGreet finds the method on that class alone. The line kept has
    // the form "Greet Cube hello 7 from 0": method, object, text, number, sender.
    static_cast<NetworkTestScript&>(script).received.push_back(
        std::string(method) + " " + script.GetGameObject().GetName() + " " + arguments[0].text + " " +
        std::to_string(arguments[1].intValue) + " from " + std::to_string(arguments[2].info.sender));
    return true;
}

// Finds the instantiated copy by its name, as the client's process is not told the view ID. The
// prefab has a view as well but is called plain "Crate" and does not match. Returns null until the
// copy exists, which makes it usable as a wait condition.
NetworkView* CloneView(NetworkManager& m)
{
    for (auto it = m.GetAllViews().begin(); it != m.GetAllViews().end(); ++it)
    {
        NetworkView& view = *(*it).GetData();
        if (view.GetGameObjectPtr() && view.GetGameObject().GetName() == std::string("Crate(Clone)"))
            return &view;
    }
    return nullptr;
}

// The test master server's process: its port first, then "rows N removed M" at every change; it ends when
// its control pipe closes.
int RunScenarioMaster(int controlFd, int reportFd)
{
    TestMasterServer master;
    if (!master.Start())
        return 2;
    const uint16_t port = master.GetPort();
    // The port goes out as two raw bytes ahead of any text; the parent reads it the same way
    // before it starts reading lines.
    if (write(reportFd, &port, sizeof(port)) != ssize_t(sizeof(port)))
        return 3;
    // With this set, the read below gives 0 only when every write end of the pipe is closed, and
    // -1 while one is still open.
    fcntl(controlFd, F_SETFL, fcntl(controlFd, F_GETFL) | O_NONBLOCK);
    // Starting at 0 means that an empty table is not reported at first, only when rows have come
    // and gone.
    size_t rows = 0;
    // A bound for the case that the parent ends without closing the pipe properly; the process
    // then leaves with 4.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end)
    {
        master.Serve();
        if (master.GetRows().size() != rows)
        {
            rows = master.GetRows().size();
            SayLine(reportFd, "rows " + std::to_string(rows) + " removed " +
                                  std::to_string(master.GetRemovedByRequest()));
        }
        char c;
        // Nothing is ever written to this pipe; its closing is the signal to stop.
        if (read(controlFd, &c, 1) == 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 4;
}

// The client's process: it asks the master server for the hosts, joins the one listed and reports what it
// was sent.
int RunScenarioClient(MasterWorld& w, int portFd, int reportFd)
{
    uint16_t masterPort = 0;
    // Blocks until the parent writes the port, which it does only after the host is registered and
    // both calls are kept.
    if (read(portFd, &masterPort, sizeof(masterPort)) != ssize_t(sizeof(masterPort)))
        return 2;
    SystemAddress master;
    master.FromString("127.0.0.1", masterPort);
    w.ms.SetAddress(master);
    NetworkManager& m = w.world.manager;
    w.ms.QueryHostList(kScenarioGameType);
    if (!w.Until([&] { return !w.ms.GetHostList().empty(); }))
        return 3;
    // Copied, so it stays valid whatever happens to the list during the later waits.
    const HostData host = w.ms.GetHostList()[0];
    SayLine(reportFd, "host " + host.gameName + ", " + host.comment + ", " +
                          std::to_string(host.connectedPlayers) + "/" + std::to_string(host.playerLimit));
    // Both processes run on one device, so the addresses listed for the host must equal this
    // process's own.
    if (host.IP == DeviceIPs())
        SayLine(reportFd, "addresses");
    // Joins over the loopback with the listed port, so the port in the list is what gets tested.
    if (m.ConnectToServer("127.0.0.1", host.port, nullptr) != 0)
        return 4;
    if (!w.Until([&] { return w.world.Received("OnConnectedToServer"); }))
        return 5;
    SayLine(reportFd, "connected");
    if (!w.Until([&] { return CloneView(m) != nullptr; }))
        return 6;
    // Reports the view ID so that the parent can compare it with the one it gave out.
    SayLine(reportFd, "instantiated " + CloneView(m)->GetViewID().ToString());
    // The cube and its probe were made before the fork, so this process has its own copy of them.
    NetworkTestScript* probe =
        static_cast<NetworkTestScript*>(w.world.cube->QueryComponentExactClass(NetworkTestScript::kClassID));
    // The probe also hears the engine messages; its calls are the lines of its method.
    auto greeted = [&]
    {
        for (const std::string& line : probe->received)
            if (line.rfind("Greet ", 0) == 0)
                return line;
        return std::string();
    };
    // The call was made before this client existed, so it can only arrive from the calls kept for
    // later players.
    if (!w.Until([&] { return !greeted().empty(); }))
        return 7;
    SayLine(reportFd, greeted());
    m.Disconnect(200, false);
    return 0;
}
} // namespace

// A test master server, a host and a client, each a process of its own, over 127.0.0.1.
TEST(MasterServerScenario, HostRegistersClientFindsItJoinsAndGetsTheBufferedCalls)
{
    if (DeviceIPs().empty())
        GTEST_SKIP() << "this device has no IPv4 address besides the loopback";
    // The hooks, the registered name, the probe and the prefab table are all set up before the
    // forks, because the client gets them by inheriting this process's memory.
    GetNetworkScriptCalls().lookup = &LookupGreet;
    GetNetworkScriptCalls().invoke = &InvokeGreet;
    // The master of this world stays unstarted; the one used here runs in its own process.
    MasterWorld w("", false);
    NetworkManager& m = w.world.manager;
    RegisterRPCName("Greet");
    Component* probe = static_cast<Component*>(
        Object::Produce(NetworkTestScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The probe is made by class ID and not through the object, so it is reset, attached to the
    // cube and finished by hand, in that order.
    probe->Reset();
    w.world.cube->AddComponentInternal(probe);
    probe->FinishLoading(kInstantiateOrCreateFromCode);
    GameObject& prefab = w.world.Make("Crate");
    w.world.AddView(prefab, prefab.QueryComponent<Transform>());
    NetworkGUID guid;
    guid.data[0] = 0x51;
    guid.data[2] = 0x52;
    // Lets the client turn the identifier in the instantiate call back into the prefab to copy.
    m.SetAssetToPrefab({{guid, PPtr<GameObject>(&prefab)}});

    // Four pipes: one to stop the master, one for its port and lines, one to give the client the
    // master's port and one for the client's lines.
    int masterControl[2], masterReport[2], clientPort[2], clientReport[2];
    ASSERT_EQ(0, pipe(masterControl));
    ASSERT_EQ(0, pipe(masterReport));
    ASSERT_EQ(0, pipe(clientPort));
    ASSERT_EQ(0, pipe(clientReport));
    const pid_t masterChild = fork();
    ASSERT_GE(masterChild, 0);
    if (masterChild == 0)
    {
        // The child holds a copy of the write end too; left open, it would keep the master from
        // ever seeing its control pipe close.
        close(masterControl[1]);
        _exit(RunScenarioMaster(masterControl[0], masterReport[1]));
    }
    const pid_t clientChild = fork();
    ASSERT_GE(clientChild, 0);
    if (clientChild == 0)
    {
        // Needed for the same reason: the client, forked while the parent has this end open, would
        // hold the master's control pipe open as well.
        close(masterControl[1]);
        _exit(RunScenarioClient(w, clientPort[0], clientReport[1]));
    }
    close(masterControl[0]);
    close(masterReport[1]);
    close(clientPort[0]);
    close(clientReport[1]);
    uint16_t masterPort = 0;
    // Must come before the ScenarioLines on the same pipe, which turns off blocking and would take
    // the two bytes for text.
    ASSERT_EQ(ssize_t(sizeof(masterPort)), read(masterReport[0], &masterPort, sizeof(masterPort)));
    ScenarioLines masterLines(masterReport[0]);
    ScenarioLines clientLines(clientReport[0]);
    SystemAddress master;
    master.FromString("127.0.0.1", masterPort);
    w.ms.SetAddress(master);

    // The host registers.
    ASSERT_TRUE(m.StartServerForTests(4, 0, "127.0.0.1", nullptr));
    w.ms.RegisterHost(kScenarioGameType, "Loopback game", "three processes");
    // Waits for both views of one fact: the interface has its answer, and the master reports one
    // row.
    EXPECT_TRUE(w.Until(
        [&] { return w.world.Received("OnMasterServerEvent 3") && masterLines.Has("rows 1 removed 0"); }));

    // Before anyone joins: a network instantiation in the host's own batch and a call to the cube, both
    // kept for later players (the sending side's forms, passed to the relay as a script would).
    const NetworkViewID cloneID = NetworkViewID::Allocated(m.GetViewIDAllocator().GiveBatch(0) * 50 + 1);
    // The host makes its own copy directly, at the position and rotation that the message below
    // carries to the clients.
    GameObject& clone =
        *static_cast<GameObject*>(CloneObjectAt(&prefab, Vector3f(1, 2, 3), Quaternionf::identity()));
    // IDs come in batches of 50, and the copy takes the second of a batch handed to player 0:
    // batch 2, for example, would give 2 * 50 + 1 = 101.
    clone.QueryComponent<NetworkView>()->SetViewID(cloneID);
    BitStream instantiate;
    // The fields must be written in this order: a number, the words of the prefab's identifier, a
    // byte, position, rotation and the view IDs.
    instantiate.Write(int32_t(0));
    for (UInt32 word : guid.data)
        instantiate.Write(int32_t(word));
    instantiate.Write(uint8_t(255));
    // Position 1, 2, 3, then the identity rotation as x, y, z, w, matching the copy made above.
    for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        instantiate.Write(f);
    // One view ID follows, as the prefab has a single view.
    instantiate.Write(int32_t(1));
    cloneID.Write(instantiate);
    // The host's own address makes it the sender, which the client later sees as player 0.
    const SystemAddress own = m.GetPeer()->GetInternalID();
    m.RelayRPC("__RPCNetworkInstantiate", 6, NetworkViewID(), 0, NetPeer::GetTime(), own, instantiate);
    BitStream greet;
    WriteRPCHeader(greet, NetworkViewID::Scene(1, 0), 5);
    // Text first and number second, as LookupGreet declares them; the message info is not written,
    // since the receiving side supplies it.
    greet.WriteString("hello");
    greet.Write(int32_t(7));
    m.RelayRPC("Greet", 5, NetworkViewID::Scene(1, 0), 0, NetPeer::GetTime(), own, greet);
    // Both must be kept before the client is let loose, or its waits for the copy and the greeting
    // would run out.
    ASSERT_EQ(2u, m.GetBufferedRPCs().size());

    // The client queries, joins and is sent both.
    ASSERT_EQ(ssize_t(sizeof(masterPort)), write(clientPort[1], &masterPort, sizeof(masterPort)));
    int clientStatus = -1;
    // The host has to go on pumping while the client works, so the child is polled inside Until
    // and not waited for directly. The 30 seconds leave room for the client's own waits.
    EXPECT_TRUE(w.Until([&] { return waitpid(clientChild, &clientStatus, WNOHANG) == clientChild; }, 30.0));
    EXPECT_TRUE(w.world.Received("OnPlayerConnected 1"));
    // The host's copy outlives the visit: the player's leaving takes nothing that belongs to the
    // host.
    EXPECT_EQ(m.FindViewQuiet(cloneID), clone.QueryComponent<NetworkView>());

    // The host unregisters; the master server's rows are empty by that request.
    w.ms.UnregisterHost();
    // "removed 1" tells that the row went by the host's request and not in some other way.
    EXPECT_TRUE(w.Until([&] { return masterLines.Has("rows 0 removed 1"); }));
    // The last write end still open, so the master's next read gives 0 and it ends with status 0.
    close(masterControl[1]);
    int masterStatus = -1;
    // Waits at most 500 times 10 ms, five seconds, for the master to end.
    for (int i = 0; i < 500 && waitpid(masterChild, &masterStatus, WNOHANG) != masterChild; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Signal 0 only asks whether the process is still there; one already reaped is not. A child
    // still running is killed, and its status then fails the WIFEXITED checks below.
    for (pid_t child : {masterChild, clientChild})
        if (kill(child, 0) == 0)
        {
            kill(child, SIGKILL);
            waitpid(child, child == masterChild ? &masterStatus : &clientStatus, 0);
        }
    ASSERT_TRUE(WIFEXITED(clientStatus));
    EXPECT_EQ(0, WEXITSTATUS(clientStatus));
    ASSERT_TRUE(WIFEXITED(masterStatus)) << "master status " << masterStatus;
    EXPECT_EQ(0, WEXITSTATUS(masterStatus));
    // 1/5 is the host itself out of four connections plus the host. The lines are in the order the
    // client passes its steps, and the last one joins the object, text, number and sender.
    const std::vector<std::string> client = {"host Loopback game, three processes, 1/5", "addresses",
                                             "connected", "instantiated " + cloneID.ToString(),
                                             "Greet Cube hello 7 from 0"};
    EXPECT_EQ(client, clientLines.Lines());
    EXPECT_EQ(std::vector<std::string>({"rows 1 removed 0", "rows 0 removed 1"}), masterLines.Lines());
    // The hooks are shared by the whole process, so they are put back to their defaults for the
    // tests that follow.
    GetNetworkScriptCalls() = NetworkScriptCalls();
    close(masterReport[0]);
    close(clientPort[1]);
    close(clientReport[0]);
}
