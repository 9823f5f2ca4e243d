/*
 * Runs the player on a test bundle twice, once inside the test process and once as a separate
 * program, and checks that networking is loaded but no socket appears. In the first run a hook
 * copies the managers' state into a global, which is checked after the player has been torn down.
 * In the second run the child's descriptors are sampled through /proc until it exits. Both runs
 * find sockets by reading the links in a descriptor folder, so the tests need a system with /proc.
 */
#include "Classes/Tests/PlayerBundleRun.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    // The AddressSanitizer runtime looks this function up by name when it starts. In a build
    // without the sanitizer nothing calls it.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// The player on the network test bundle: the network manager is loaded into its slot and polled every
// frame, and no socket is ever opened.
namespace
{
namespace fs = std::filesystem;

// Collects the link targets of the socket descriptors in a /proc fd folder. Two descriptors of one
// socket share a target and count once. A folder that cannot be opened gives an empty set.
std::set<std::string> SocketsOf(const fs::path& fdFolder)
{
    std::set<std::string> sockets;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fdFolder, error))
    {
        std::error_code linkError;
        const std::string target = fs::read_symlink(entry.path(), linkError).string();
        // A descriptor may be closed between the listing and the reading of its link. Such an
        // entry is skipped.
        if (!linkError && target.rfind("socket:", 0) == 0)
            sockets.insert(target);
    }
    return sockets;
}

// What the hook saw. The plain defaults differ from the values the test expects, for example -1
// for a listen port of 0 and true for a peer that must be inactive, so a hook that never ran
// cannot pass.
struct NetworkSeen
{
    bool inSlot = false;
    bool masterServerInSlot = false;
    bool queryPeerActive = true;
    float sendRate = 0.0f;
    int debugLevel = -1;
    bool peerActive = true;
    int listenPort = -1;
    int views = 0;
    std::string prefabName;
    bool prefabMapsBack = false;
    bool cubeViewLoaded = false;
    std::set<std::string> sockets;
};
NetworkSeen gNetworkSeen;

void LookAtTheNetwork()
{
    // Starting fresh means that only the last look counts if the hook runs more than once.
    gNetworkSeen = NetworkSeen();
    Object* slot = GetManagerFromContext(ManagerContext::kNetworkManager);
    // The object must have the expected class ID and also be the very one that the typed accessor
    // returns.
    gNetworkSeen.inSlot = slot && slot->GetClassID() == 149 && slot == GetNetworkManagerPtr();
    Object* masterSlot = GetManagerFromContext(ManagerContext::kMasterServerInterface);
    gNetworkSeen.masterServerInSlot =
        masterSlot && masterSlot->GetClassID() == 155 && masterSlot == GetMasterServerInterfacePtr();
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
        gNetworkSeen.queryPeerActive = masterServer->GetQueryPeer().IsActive();
    if (NetworkManager* manager = GetNetworkManagerPtr())
    {
        gNetworkSeen.sendRate = manager->GetSendRate();
        gNetworkSeen.debugLevel = manager->GetDebugLevel();
        gNetworkSeen.peerActive = manager->GetPeer()->IsActive();
        gNetworkSeen.listenPort = manager->GetListenPort();
        for (auto it = manager->GetAllViews().begin(); it != manager->GetAllViews().end(); ++it)
        {
            gNetworkSeen.views++;
            NetworkView& view = *(*it).GetData();
            // All views are counted, but only the cube's view has its ID, observed component and
            // synchronization mode compared.
            if (view.GetGameObject().GetName() == std::string("Network Cube"))
                gNetworkSeen.cubeViewLoaded =
                    view.GetViewID() == NetworkViewID::Scene(1, 0) &&
                    view.GetObserved() == view.GetGameObject().QueryComponent<Transform>() &&
                    view.GetStateSynchronization() == NetworkView::kReliableDeltaCompressed;
        }
        for (const auto& entry : manager->GetAssetToPrefab())
            if (GameObject* prefab = entry.second.Get())
            {
                gNetworkSeen.prefabName = prefab->GetName();
                NetworkGUID guid;
                // Checks the way back, from the prefab's instance ID to its asset GUID. The call
                // stands first in the condition, so guid is read only after it was filled.
                gNetworkSeen.prefabMapsBack = manager->GetAssetGUID(prefab->GetInstanceID(), guid) &&
                                              guid.data[0] == 1 && guid.data[1] == 2 && guid.data[2] == 3 &&
                                              guid.data[3] == 4;
            }
    }
    gNetworkSeen.sockets = SocketsOf("/proc/self/fd");
}
} // namespace

TEST(NetworkPlayer, TheManagerIsInSlot15AndItsPeerNeverStarts)
{
    // The test process may already hold sockets of its own. Only those missing from this set count
    // against the player.
    const std::set<std::string> before = SocketsOf("/proc/self/fd");
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 10;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheNetwork));
    ResetPlayerHooks();
    // The player's objects are gone after this. The checks below work because the hook stored
    // plain values and strings, not pointers.
    state.TearDown();
    EXPECT_TRUE(gNetworkSeen.inSlot);
    EXPECT_TRUE(gNetworkSeen.masterServerInSlot);
    EXPECT_FALSE(gNetworkSeen.queryPeerActive);
    EXPECT_EQ(20.0f, gNetworkSeen.sendRate);
    EXPECT_EQ(1, gNetworkSeen.debugLevel);
    EXPECT_FALSE(gNetworkSeen.peerActive);
    EXPECT_EQ(0, gNetworkSeen.listenPort);
    // The level's cube, its script-observed view and the network prefab.
    EXPECT_EQ(3, gNetworkSeen.views);
    EXPECT_TRUE(gNetworkSeen.cubeViewLoaded);
    EXPECT_EQ("Networked Box", gNetworkSeen.prefabName);
    EXPECT_TRUE(gNetworkSeen.prefabMapsBack);
    for (const std::string& socket : gNetworkSeen.sockets)
        EXPECT_TRUE(before.count(socket)) << socket;
}

TEST(NetworkPlayer, TheShippedPlayerOpensNoSocket)
{
    // The process ID keeps test processes that run at the same time out of each other's folders. A
    // leftover folder of the same name is removed first.
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-network-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the player starts. Ninety frames of 0.0166667 come to about 1.5 seconds of frame
    // clock.
    std::ofstream(bundle / "Device.txt")
        << "machine = iPhone4,1\nscreenWidth = 320\nscreenHeight = 480\nscreenScale = 1\nframeCount = 90\n"
           "frameClock = 0.0166667\n";
    const std::string program = (bundle / "vantle-player").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The argument points into program, which therefore has to stay alive and unchanged until the
    // spawn.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ));
    posix_spawn_file_actions_destroy(&actions);
    // The player's descriptors, looked at until it exits.
    std::set<std::string> sockets;
    int status = -1, looks = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // With WNOHANG, waitpid returns 0 while the child runs. Once it has exited, the call reaps it
    // and fills status.
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        const std::set<std::string> now = SocketsOf("/proc/" + std::to_string(pid) + "/fd");
        // The samples are merged, so a socket seen in a single look still counts after it was
        // closed.
        sockets.insert(now.begin(), now.end());
        looks++;
        if (std::chrono::steady_clock::now() > end)
        {
            // A player that hangs is killed after 120 seconds and then reaped. Its status tells of
            // a signal, not an exit, so the WIFEXITED check fails the test.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Removed before the assertions, since a failed ASSERT returns and would leave the folder
    // behind.
    fs::remove_all(bundle);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    // An empty set proves something only if the player was really watched while it ran.
    EXPECT_GT(looks, 10);
    // The message is built only when the check fails, so begin() is not dereferenced on an empty
    // set.
    EXPECT_TRUE(sockets.empty()) << *sockets.begin();
}
