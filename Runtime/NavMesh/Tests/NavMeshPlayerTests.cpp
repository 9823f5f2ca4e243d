/*
 * Runs the built player inside the test process with its navigation update and player loop
 * wrapped, then checks what was recorded. InstallRecorders puts the wrappers in,
 * RecordingPlayerLoop adds one Frame per loop and asks for level 1 after the third, and
 * LookAtTheLayers copies the layer table. The test itself reads just these globals once Run has
 * returned.
 */
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer calls this function at start-up when the program defines it, so the options
    // hold without an environment variable.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// One record per frame of the running player.
struct Frame
{
    int level = -1;
    int navigationUpdates = 0;
    int settingsInstanceID = 0;
    // True only when the slot holds an object whose class is NavMeshSettings; an empty slot or
    // another class gives false.
    bool settingsInSlot = false;
    bool managerExists = false;
};

std::vector<Frame> gFrames;
int gNavigationUpdates = 0;
void (*gRealNavigationUpdate)() = nullptr;
void (*gRealPlayerLoop)(bool, bool) = nullptr;
PreloadLevelOperation* gSwitch = nullptr;

struct Layers
{
    bool inSlot = false;
    std::string names[4];
    float costs[4] = {};
    int editTypes[4] = {};
} gLayers;

void CountingNavigationUpdate()
{
    ++gNavigationUpdates;
    gRealNavigationUpdate();
}

void RecordingPlayerLoop(bool headless, bool render)
{
    // Reading the counter on both sides of the real loop isolates this frame: 4 before and 5 after
    // records 1.
    const int before = gNavigationUpdates;
    gRealPlayerLoop(headless, render);
    Frame frame;
    frame.level = GetLoadedLevelIndex();
    frame.navigationUpdates = gNavigationUpdates - before;
    Object* settings = GetManagerFromContext(ManagerContext::kNavMeshSettings);
    frame.settingsInSlot = settings && settings->GetClassID() == ClassID(NavMeshSettings);
    frame.settingsInstanceID = settings ? settings->GetInstanceID() : 0;
    frame.managerExists = GetNavMeshManager() != nullptr;
    gFrames.push_back(frame);
    // The size grows by one per call, so this matches once. Three frames show the first level
    // alone, and the rest of the twelve are left for the switch.
    if (gFrames.size() == 3)
    {
        std::string level, shared;
        int index = -1;
        if (GetLevelPathName("", 1, level, shared, index))
            gSwitch = GetPreloadManager().LoadLevel(level, shared, index, kLoadLevelReplacing, true);
    }
}

void InstallRecorders()
{
    // The real pointer must be saved before the slot is overwritten, or the wrapper would end up
    // calling itself.
    gRealNavigationUpdate = GetPlayerHooks().navigation.update;
    if (gRealNavigationUpdate)
        GetPlayerHooks().navigation.update = &CountingNavigationUpdate;
    gRealPlayerLoop = GetShellEngine().playerLoop;
    GetShellEngine().playerLoop = &RecordingPlayerLoop;
}

void LookAtTheLayers()
{
    Object* layers = GetManagerFromContext(ManagerContext::kNavMeshLayers);
    gLayers.inSlot = layers && layers->GetClassID() == ClassID(NavMeshLayers);
    if (!gLayers.inSlot)
        return;
    for (int i = 0; i < 4; ++i)
    {
        // Copied by value, so the test can compare the layers after the run without touching the
        // manager.
        const NavMeshLayerData& layer = static_cast<NavMeshLayers*>(layers)->GetLayer(i);
        gLayers.names[i] = layer.name;
        gLayers.costs[i] = layer.cost;
        gLayers.editTypes[i] = layer.editType;
    }
    if (gSwitch)
        gSwitch->Release();
    gSwitch = nullptr;
}
} // namespace

TEST(NavMeshPlayer, BothLevelsBringTheirSettingsAndNavigationRunsOncePerFrame)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 12;
    facts.screenScale = 1.0f;
    // Must be set before Run, and is cleared before the first ASSERT can leave the test, so a
    // later run starts without the recorders.
    InProcessPlayer::afterInstall = &InstallRecorders;
    const int status = InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheLayers);
    InProcessPlayer::afterInstall = nullptr;
    ASSERT_EQ(0, status);

    // The real player fills the navigation update.
    ASSERT_NE(nullptr, gRealNavigationUpdate);
    // An ASSERT, because front() and back() below need a vector that is not empty.
    ASSERT_GE(gFrames.size(), 8u);
    const Frame& first = gFrames.front();
    const Frame& last = gFrames.back();
    EXPECT_EQ(0, first.level);
    EXPECT_EQ(1, last.level);
    EXPECT_TRUE(first.settingsInSlot);
    EXPECT_TRUE(last.settingsInSlot);
    // Different instance IDs show that the second level brought its own settings object and did
    // not keep the first one.
    EXPECT_NE(first.settingsInstanceID, last.settingsInstanceID);
    for (size_t i = 0; i < gFrames.size(); ++i)
    {
        EXPECT_EQ(1, gFrames[i].navigationUpdates) << "frame " << i;
        EXPECT_TRUE(gFrames[i].managerExists) << "frame " << i;
        EXPECT_TRUE(gFrames[i].settingsInSlot) << "frame " << i;
    }

    // The main data's layers: the defaults, with the project's own changes.
    ASSERT_TRUE(gLayers.inSlot);
    EXPECT_EQ("Default", gLayers.names[0]);
    EXPECT_EQ("Not Walkable", gLayers.names[1]);
    EXPECT_EQ("Jump", gLayers.names[2]);
    EXPECT_EQ("Mud", gLayers.names[3]);
    EXPECT_FLOAT_EQ(1.0f, gLayers.costs[0]);
    EXPECT_FLOAT_EQ(3.0f, gLayers.costs[2]);
    EXPECT_FLOAT_EQ(4.0f, gLayers.costs[3]);
    EXPECT_EQ(0, gLayers.editTypes[1]);
    EXPECT_EQ(3, gLayers.editTypes[3]);
}
