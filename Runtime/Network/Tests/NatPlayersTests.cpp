/*
 * Forks the test process and runs a whole player on each side, with a frame function moving a
 * small step counter forward on every scripted frame. The two sides meet only through the network
 * and two pipes: the server sends its identifier down one, and the client answers with lines of
 * text on the other. Each process has its own copy of gSide, which holds the step, the deadline,
 * the pipe ends and what was seen. The order matters: identifier, join, first state, facilitator
 * stopped, changed score, client leaves. The parent judges both sides at the end from the client's
 * lines and its own log.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "Platform/Device/DeviceApplication.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/Tests/NatFacilitatorProcess.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mono/metadata/object.h>
#include <poll.h>
#include <thread>

// AddressSanitizer calls this by name at startup, so the options hold without any environment
// variable. They leave SIGSEGV to the handlers the process installs, which Mono needs to turn null
// accesses into managed exceptions, and switch the leak check off.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// Two players on the network test bundle, each with its own network manager: the server connects to the
// facilitator tool, the client (a second process) finds it there by its peer identifier, punches through and
// joins; then the level's script-observed view carries the server's script fields to the client's script.
namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The most frames a player may run. The 3 ms sleep in each frame function makes them last about 18
// seconds at least, so lowering this also shortens the time the exchange has.
constexpr int kFrames = 6000;

// Lines one process writes to the other over a pipe, read without waiting.
struct LinePipe
{
    int fd = -1;
    // Text after the last newline, kept until a later read brings the rest of the line.
    std::string partial;
    // Every complete line received so far. Nothing is removed, so a line can be asked for again
    // and the test can compare the whole list.
    std::vector<std::string> lines;
    void Open(int f)
    {
        fd = f;
        // Without O_NONBLOCK the read in Has would hold up the player's frame until the other
        // process wrote something.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    // Drains the pipe first, then looks for an exact match among all lines so far. Reading
    // "ab\ncd" stores "ab" and leaves "cd" in partial. Calls with an empty string whose result is
    // ignored are there just to drain.
    bool Has(const std::string& line)
    {
        char buffer[256];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof(buffer))) > 0)
            for (ssize_t i = 0; i < n; i++)
                if (buffer[i] == '\n')
                {
                    lines.push_back(partial);
                    partial.clear();
                }
                else
                    partial += buffer[i];
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    }
};

// A failed or short write ends the process at once with status 90, as the other side would
// otherwise wait for a line that never comes whole.
void Say(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != ssize_t(text.size()))
        _exit(90);
}

// The probe script's instance on the level's "Network Score" object.
MonoObject* ScoreScript()
{
    MonoBehaviour* behaviour =
        dynamic_cast<MonoBehaviour*>(FindNamed(ClassID(MonoBehaviour), "Network Score"));
    return behaviour ? behaviour->GetInstance() : nullptr;
}

MonoClassField* Field(MonoObject* script, const char* name)
{
    return mono_class_get_field_from_name(mono_object_get_class(script), name);
}

// Mono copies the field's raw bytes into the value, so T must have the layout of the managed
// field: MonoBoolean for a bool, for example.
template <class T> T Get(MonoObject* script, const char* name)
{
    T value{};
    mono_field_get_value(script, Field(script, name), &value);
    return value;
}

// For value types only, since Mono expects a reference field's object itself rather than a pointer
// to it. T comes from the argument, so the f in 60.0f matters: a double would put the wrong bits
// into a float field.
template <class T> void Set(MonoObject* script, const char* name, T value)
{
    mono_field_set_value(script, Field(script, name), &value);
}

bool Logged(const std::vector<std::string>& log, const std::string& text)
{
    for (const std::string& line : log)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

struct Side
{
    uint16_t facilitatorPort = 0;
    int toOther = -1;
    LinePipe fromOther;
    int step = 0;
    Clock::time_point end;
    // Copy of the captured messages, taken in Finish because the capture ends with RunPlayer,
    // before the test checks them.
    std::vector<std::string> log;
    std::vector<std::string> seen;
};
// Global because the frame functions are plain function pointers and can carry no state. After the
// fork, a change in one process is not seen in the other.
Side gSide;

NetworkManager& Manager()
{
    return GetNetworkManager();
}

void PointAtTheFacilitator()
{
    SystemAddress facilitator;
    facilitator.FromString("127.0.0.1", gSide.facilitatorPort);
    Manager().SetFacilitatorAddress(facilitator);
}

void Finish()
{
    gSide.log = ScopedLogCapture::Messages();
    DeviceRequestTermination();
}

// The server's frames: start behind the facilitator and tell the client its identifier; give the script its
// values; once the client has them and the facilitator is gone, change the score; end when the client left.
bool ServerFrame()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    NetworkManager& m = Manager();
    MonoObject* script = ScoreScript();
    // A missing script object ends the run the same way as the deadline, and the entry in seen
    // then makes the final comparison fail.
    if (Clock::now() > gSide.end || script == nullptr)
    {
        gSide.seen.push_back("timed out at step " + std::to_string(gSide.step));
        Finish();
        return true;
    }
    switch (gSide.step)
    {
    case 0:
        PointAtTheFacilitator();
        if (!m.StartServerForTests(4, 0, "127.0.0.1", nullptr, true))
            gSide.seen.push_back("no server");
        // Set before the client can learn the identifier, so the first state it reads already has
        // these values.
        Set(script, "boosted", true);
        Set(script, "score", 1234);
        Set(script, "speed", 55.5f);
        Set(script, "position", Vector3f(1, 2, 3));
        gSide.step = 1;
        break;
    case 1:
        // Known to the facilitator: the client may look for it.
        if (Logged(ScopedLogCapture::Messages(), "Connected to facilitator at"))
        {
            Say(gSide.toOther, std::to_string(m.GetPeer()->GetGuid()));
            gSide.step = 2;
        }
        break;
    case 2:
        // The facilitator is connected by now, so the test relies on this count leaving it out.
        if (m.GetConnectionCount() == 1)
        {
            gSide.seen.push_back("player " + std::to_string(m.GetPlayers()[0].playerID));
            gSide.step = 3;
        }
        break;
    case 3:
        if (gSide.fromOther.Has("facilitator gone"))
        {
            // Both fields change in the same frame. The client waits for the score alone and then
            // reads the speed, so it relies on the two arriving together.
            Set(script, "score", 4321);
            Set(script, "speed", 60.0f);
            gSide.step = 4;
        }
        break;
    case 4:
        if (m.GetConnectionCount() == 0)
        {
            gSide.seen.push_back("client left");
            Finish();
        }
        break;
    }
    return true;
}

// The client's frames: join the server by its identifier through the facilitator, then report what the
// script read: the initial state, and the change sent after the facilitator went away.
bool ClientFrame()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    NetworkManager& m = Manager();
    MonoObject* script = ScoreScript();
    if (Clock::now() > gSide.end || script == nullptr)
    {
        Say(gSide.toOther, "timed out at step " + std::to_string(gSide.step));
        // The log goes over the pipe too, so a timeout shows up in the parent's comparison. Each
        // message is cut at its first newline to stay one line.
        for (const std::string& line : ScopedLogCapture::Messages())
            Say(gSide.toOther, "log: " + line.substr(0, line.find('\n')));
        Finish();
        return true;
    }
    SystemAddress facilitator;
    facilitator.FromString("127.0.0.1", gSide.facilitatorPort);
    switch (gSide.step)
    {
    case 0:
    {
        // The server's identifier, once it is known to the facilitator.
        gSide.fromOther.Has("");
        if (gSide.fromOther.lines.empty())
            break;
        PointAtTheFacilitator();
        const uint64_t guid = std::stoull(gSide.fromOther.lines[0]);
        if (m.ConnectThroughFacilitator(guid, nullptr) != 0)
            Say(gSide.toOther, "connect refused");
        gSide.step = 1;
        break;
    }
    case 1:
        // Before a state has been read, the fields would still hold the client's own values.
        if (m.GetPeerType() == NetworkManager::kClient && Get<int>(script, "statesRead") > 0)
        {
            const Vector3f p = Get<Vector3f>(script, "position");
            char line[160];
            // The server side waits for this exact text, "player 1 read 1 1234 55.50 1,2,3",
            // before it stops the facilitator, so the format and both copies of the string must
            // change together.
            std::snprintf(line, sizeof(line), "player %d read %d %d %.2f %g,%g,%g", m.GetPlayerID(),
                          int(Get<MonoBoolean>(script, "boosted")), Get<int>(script, "score"),
                          Get<float>(script, "speed"), p.x, p.y, p.z);
            Say(gSide.toOther, line);
            gSide.step = 2;
        }
        break;
    case 2:
        if (!m.GetPeer()->IsConnected(facilitator))
        {
            Say(gSide.toOther, "facilitator gone");
            gSide.step = 3;
        }
        break;
    case 3:
        if (Get<int>(script, "score") == 4321)
        {
            char line[160];
            std::snprintf(line, sizeof(line), "read %d %.2f as %s", Get<int>(script, "score"),
                          Get<float>(script, "speed"),
                          m.GetPeerType() == NetworkManager::kClient ? "client" : "no client");
            Say(gSide.toOther, line);
            // Leaving brings the server's connection count to 0, which ends its last step.
            m.Disconnect(200, false);
            Finish();
        }
        break;
    }
    return true;
}

// Runs the player on the network bundle with the frame command on every frame.
int RunPlayer(bool (*frame)(), const std::string& scriptFolder)
{
    const std::string script = scriptFolder + "/input.txt";
    {
        // The inner block closes the stream, so the script is fully written before the player is
        // given its path.
        std::ofstream out(script);
        for (int f = 2; f <= kFrames; ++f)
            out << f << " test-network-frame\n";
    }
    // Static so that the lambdas below can reach it without capturing.
    static bool (*sFrame)() = nullptr;
    sFrame = frame;
    InProcessPlayer::afterInstall = []
    { RegisterInputScriptCommand("test-network-frame", [](const std::string&) { return sFrame(); }); };
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = kFrames;
    facts.screenScale = 1.0f;
    facts.inputScript = script;
    // The deadline counts from before the player starts, so its startup uses up part of the 20
    // seconds.
    gSide.end = Clock::now() + std::chrono::seconds(20);
    ScopedLogCapture capture;
    const int status = InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, nullptr);
    InProcessPlayer::afterInstall = nullptr;
    ResetPlayerHooks();
    state.TearDown();
    return status;
}

} // namespace

TEST(NatPlayers, AClientJoinsThroughTheFacilitatorAndReadsTheServersScriptState)
{
    Facilitator facilitator;
    const fs::path folder = fs::temp_directory_path() / ("vantle-nat-players-" + std::to_string(getpid()));
    fs::create_directories(folder / "server");
    fs::create_directories(folder / "client");
    int toClient[2], toServer[2];
    ASSERT_EQ(0, pipe(toClient));
    ASSERT_EQ(0, pipe(toServer));
    gSide.facilitatorPort = facilitator.port;
    // Forked before either player starts, so each process brings up its own runtime and threads.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(toClient[1]);
        close(toServer[0]);
        // Makes Stop do nothing in the child; the tool belongs to the parent, which stops it and
        // waits for it.
        facilitator.pid = -1;
        gSide.toOther = toServer[1];
        gSide.fromOther.Open(toClient[0]);
        RunPlayer(&ClientFrame, (folder / "client").string());
        if (Logged(gSide.log, "Successfully performed NAT punchthrough to 127.0.0.1:"))
            Say(gSide.toOther, "punched through");
        if (!Logged(gSide.log, "The server has disconnected from the client"))
            Say(gSide.toOther, "session kept");
        // Leaves without running destructors or the rest of the test a second time. The results
        // travel in the lines, not in this status.
        _exit(0);
    }
    close(toClient[0]);
    close(toServer[1]);
    gSide.toOther = toClient[1];
    gSide.fromOther.Open(toServer[0]);

    // The facilitator is stopped once the client has joined and read the first state.
    static Facilitator* sFacilitator = nullptr;
    sFacilitator = &facilitator;
    static bool (*sServer)() = nullptr;
    sServer = []
    {
        // Step 3 means the client has been counted. Stop sets pid to -1, so this happens once.
        if (gSide.step == 3 && sFacilitator->pid > 0 &&
            gSide.fromOther.Has("player 1 read 1 1234 55.50 1,2,3"))
            sFacilitator->Stop();
        return ServerFrame();
    };
    const int status = RunPlayer([] { return sServer(); }, (folder / "server").string());

    int childStatus = -1;
    const auto end = Clock::now() + std::chrono::seconds(30);
    // Zero means the child is still running. One that outlasts the 30 seconds is killed and
    // reaped, and WIFEXITED below then fails.
    while (waitpid(child, &childStatus, WNOHANG) == 0)
    {
        if (Clock::now() > end)
        {
            kill(child, SIGKILL);
            waitpid(child, &childStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Picks up what the client wrote after the server's last frame, such as "session kept"; the
    // pipe keeps it after the child has exited.
    gSide.fromOther.Has("");
    fs::remove_all(folder);
    EXPECT_EQ(0, status);
    ASSERT_TRUE(WIFEXITED(childStatus));

    // The client's lines: the initial state with every field, the change after the facilitator left, and
    // its session untouched by that departure.
    const std::vector<std::string> expected = {"player 1 read 1 1234 55.50 1,2,3", "facilitator gone",
                                               "read 4321 60.00 as client", "punched through",
                                               "session kept"};
    // Compares order and number as well, so an extra line such as "connect refused" fails the
    // test.
    EXPECT_EQ(expected, gSide.fromOther.lines);
    EXPECT_EQ((std::vector<std::string>{"player 1", "client left"}), gSide.seen);
    EXPECT_TRUE(Logged(gSide.log, "Connected to facilitator at 127.0.0.1:"));
    EXPECT_TRUE(Logged(gSide.log, "Successfully accepted NAT punchthrough connection from 127.0.0.1:"));
    EXPECT_TRUE(Logged(gSide.log, "New connection established (127.0.0.1:"));
    EXPECT_TRUE(Logged(gSide.log, "Connection lost to NAT facilitator, reconnecting."));
}
