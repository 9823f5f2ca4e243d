/*
 * Plays a whole server and client session between two processes over the loopback address. The
 * test forks before any networking starts, so each process has its own copy of the same world; the
 * parent becomes the server and the child runs RunClient. One pipe carries the server's port to
 * the child and the other carries back a line for each step passed. The two sides wait for each
 * other's effects, the parent through those lines and its own events, the child through state
 * arriving over the network, so the order of steps on one side must match the other.
 */
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Lines a process writes to the other over a pipe.
class LinePipe
{
public:
    // Non-blocking, so that asking for a line returns at once and the caller can go on pumping its
    // world.
    explicit LinePipe(int fd) : m_Fd(fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
    bool Has(const std::string& line)
    {
        Poll();
        for (const std::string& l : m_Lines)
            if (l == line)
                return true;
        return false;
    }
    const std::vector<std::string>& Lines()
    {
        Poll();
        return m_Lines;
    }

private:
    void Poll()
    {
        char buffer[256];
        ssize_t n;
        // The loop ends at 0 when the writers are gone and at -1 when nothing is waiting. A line
        // cut between two reads is kept in m_Partial until its newline comes.
        while ((n = read(m_Fd, buffer, sizeof(buffer))) > 0)
            for (ssize_t i = 0; i < n; i++)
            {
                if (buffer[i] == '\n')
                {
                    m_Lines.push_back(m_Partial);
                    m_Partial.clear();
                }
                else
                    m_Partial += buffer[i];
            }
    }
    int m_Fd;
    std::string m_Partial;
    std::vector<std::string> m_Lines;
};

void Say(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    // The child cannot report a failure through a broken pipe, so it shows up as exit status 90.
    if (write(fd, text.data(), text.size()) != ssize_t(text.size()))
        _exit(90);
}

bool At(Transform& transform, float x, float y, float z)
{
    const Vector3f p = transform.GetLocalPosition();
    // Exact comparison works because the tests use small whole numbers, which a float holds
    // without rounding.
    return p.x == x && p.y == y && p.z == z;
}

// The client process: every step it passes is reported; a failed step ends it with its own status.
int RunClient(NetworkWorld& world, NetworkView& box, int portFd, int reportFd)
{
    ScopedLogCapture log;
    uint16_t port = 0;
    // Blocks until the parent has started its server and written the port, which keeps the first
    // connection attempt from coming too early.
    if (read(portFd, &port, sizeof(port)) != ssize_t(sizeof(port)))
        return 2;
    NetworkManager& m = world.manager;
    if (m.ConnectToServer("127.0.0.1", port, "wrong") != 0)
        return 3;
    if (!world.PumpUntil([&] { return world.Received("OnFailedToConnect 23"); }))
        return 4;
    if (log.Contains(
            "The remote system is using a password and has refused our connection because we did not set "
            "the correct password."))
        Say(reportFd, "refused");
    if (m.ConnectToServer("127.0.0.1", port, "secret") != 0)
        return 5;
    if (!world.PumpUntil([&] { return world.Received("OnConnectedToServer"); }))
        return 6;
    Say(reportFd, "player " + std::to_string(m.GetPlayerID()));
    // The parent moves the cube here once it has seen the player connect, and on to 4, 5, 6 only
    // after reading "initial".
    if (!world.PumpUntil([&] { return At(world.CubeTransform(), 1, 2, 3); }))
        return 7;
    Say(reportFd, "initial");
    if (!world.PumpUntil([&] { return At(world.CubeTransform(), 4, 5, 6); }))
        return 8;
    Say(reportFd, "update");

    // A view in this player's own batch: its state goes to the server and never comes back.
    box.SetViewID(NetworkViewID::Allocated(5));
    Transform& boxTransform = *box.GetGameObject().QueryComponent<Transform>();
    boxTransform.SetLocalTRS(Quaternionf::identity(), Vector3f(7, 8, 9), Vector3f(1, 1, 1));
    if (box.GetOwnerAddress() == m.GetPeer()->GetInternalID())
        Say(reportFd, "own box");
    // Time for a wrongly returned state to arrive; the pumping also carries the box to the server,
    // where the parent waits for 7, 8, 9.
    const auto waited = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    world.PumpUntil([&] { return std::chrono::steady_clock::now() > waited; });
    if (!log.Contains("State update for an object this players owns has been received") &&
        At(boxTransform, 7, 8, 9))
        Say(reportFd, "own box kept");

    // A second init answer, and one from a peer that is not the server, are dropped.
    BitStream forged;
    forged.Write(uint8_t(129));
    forged.Write(int32_t(1));
    forged.Write(int32_t(0));
    forged.Write(int32_t(9));
    forged.Write(uint32_t(50));
    forged.Write(uint32_t(0));
    SystemAddress third;
    third.FromString("127.0.0.1", 9);
    // Cleared so that the count of two below covers just the two injected packets.
    log.Clear();
    m.GetPeer()->InjectPacket(forged.GetData(), forged.GetNumberOfBytesUsed(), third);
    m.GetPeer()->InjectPacket(forged.GetData(), forged.GetNumberOfBytesUsed(), m.GetServerAddress());
    world.Pump();
    // The ID still being 1 shows that no value of the forged answers was taken over.
    if (log.CountContaining("it is not the server being joined") == 2 && m.GetPlayerID() == 1)
        Say(reportFd, "forged init dropped");

    m.Disconnect(200, false);
    // Without this the OnConnectedToServer of the first join would satisfy the next wait at once.
    world.listener->received.clear();
    if (m.ConnectToServer("127.0.0.1", port, "secret") != 0)
        return 9;
    if (!world.PumpUntil([&] { return world.Received("OnConnectedToServer"); }))
        return 10;
    Say(reportFd, "player " + std::to_string(m.GetPlayerID()));

    // The count is taken before the request, since the wait is for exactly one batch more.
    const size_t before = m.GetViewIDAllocator().GetOwnBatches().size();
    m.SendViewIDBatchRequest();
    if (!world.PumpUntil([&] { return m.GetViewIDAllocator().GetOwnBatches().size() == before + 1; }))
        return 11;
    Say(reportFd, "batch " + std::to_string(m.GetViewIDAllocator().GetOwnBatches().back()) + " outstanding " +
                      std::to_string(m.GetViewIDAllocator().GetOutstandingRequests()));

    // Drops what the client's own disconnect logged, so the line checked below comes from the
    // server's leaving.
    log.Clear();
    if (!world.PumpUntil([&] { return world.Received("OnDisconnectedFromServer 19"); }))
        return 12;
    if (log.Contains("The server has disconnected from the client. Most likely the server has shut down.") &&
        m.GetPeerType() == NetworkManager::kDisconnected && m.GetConnectionCount() == 0)
        Say(reportFd, "server left");
    return 0;
}
} // namespace

// A server through the test seam and a client in a second process, over 127.0.0.1.
TEST(NetworkLoopback, ClientJoinsGetsStateAndBothSidesDisconnect)
{
    NetworkWorld world;
    GameObject& box = world.Make("Client Box");
    NetworkView& boxView = world.AddView(box, box.QueryComponent<Transform>());
    int toChild[2], toParent[2];
    ASSERT_EQ(0, pipe(toChild));
    ASSERT_EQ(0, pipe(toParent));
    // Forking copies only the calling thread, so this has to come before a peer is started on
    // either side.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(toChild[1]);
        close(toParent[0]);
        // Leaving with _exit keeps the child from returning into the test runner and running the
        // remaining tests a second time.
        _exit(RunClient(world, boxView, toChild[0], toParent[1]));
    }
    close(toChild[0]);
    close(toParent[1]);
    LinePipe lines(toParent[0]);
    ScopedLogCapture log;

    // The password differs from the child's first attempt, "wrong", and matches its second.
    ASSERT_TRUE(world.manager.StartServerForTests(4, 0, "127.0.0.1", "secret"));
    const uint16_t port = uint16_t(world.manager.GetListenPort());
    ASSERT_NE(0, port);
    ASSERT_EQ(ssize_t(sizeof(port)), write(toChild[1], &port, sizeof(port)));

    EXPECT_TRUE(world.PumpUntil([&] { return world.Received("OnPlayerConnected 1"); }));
    world.CubeTransform().SetLocalTRS(Quaternionf::identity(), Vector3f(1, 2, 3), Vector3f(1, 1, 1));
    EXPECT_TRUE(world.PumpUntil([&] { return lines.Has("initial"); }));
    world.CubeTransform().SetLocalTRS(Quaternionf::identity(), Vector3f(4, 5, 6), Vector3f(1, 1, 1));
    EXPECT_TRUE(world.PumpUntil([&] { return lines.Has("update"); }));
    // The client's own box: taken from its owner.
    boxView.SetViewID(NetworkViewID::Allocated(5));
    // The ID alone decides the owner: 5 lies in the batch of the first player, so its address is
    // expected.
    EXPECT_EQ(world.manager.GetPlayers()[0].address, boxView.GetOwnerAddress());
    EXPECT_TRUE(world.PumpUntil([&] { return At(*box.QueryComponent<Transform>(), 7, 8, 9); }));
    EXPECT_TRUE(log.Contains("Received state update for view ID AllocatedID: 5"));
    EXPECT_TRUE(world.PumpUntil([&] { return world.Received("OnPlayerDisconnected 1"); }));
    EXPECT_TRUE(log.Contains("A client has disconnected from this server. Player ID 1, IP 127.0.0.1:"));
    // Player IDs are never reused while the server runs.
    EXPECT_TRUE(world.PumpUntil([&] { return world.Received("OnPlayerConnected 2"); }));
    EXPECT_TRUE(world.PumpUntil([&] { return lines.Has("batch 4 outstanding 0"); }));
    // Must wait for the batch line; leaving earlier would end the child at step 11.
    world.manager.Disconnect(200, true);

    int status = -1;
    // Up to 1000 rounds of 10 ms, pumping all the while so that the disconnect reaches the child.
    // A child still running in the last round is killed and reaped, and WIFEXITED then fails
    // instead of the test hanging.
    for (int i = 0; i < 1000; i++)
    {
        world.Pump();
        if (waitpid(child, &status, WNOHANG) == child)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (i == 999)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    const std::vector<std::string> expected = {"refused",
                                               "player 1",
                                               "initial",
                                               "update",
                                               "own box",
                                               "own box kept",
                                               "forged init dropped",
                                               "player 2",
                                               "batch 4 outstanding 0",
                                               "server left"};
    // Compares the full list, so a missing, extra or misplaced step fails. Lines written just
    // before the child ended are still in the pipe and are read here.
    EXPECT_EQ(expected, lines.Lines());
    // The password the server was started with must not appear in its log.
    EXPECT_FALSE(log.Contains("secret"));
    close(toChild[1]);
    close(toParent[0]);
}
