#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/QualitySettings.h"
#include <algorithm>

namespace
{
typedef std::vector<std::string> Strings;

// The list is static so that recorders without captures can reach it. SetUp empties it, since it
// outlives each fixture.
Strings& Log()
{
    static Strings log;
    return log;
}
// The isValidState hook reads this when it is called, so a test can lose or regain the device
// after the hooks are installed.
bool gDeviceValid = true;

// A physics manager stand-in recording its hooks (class ID 219 is unused by the engine).
class TestPhysicsManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = 219;
    TestPhysicsManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    static Object* Produce(MemLabelId label, ObjectCreationMode mode)
    {
        return VANTLE_NEW(TestPhysicsManager, label)(label, mode);
    }
    static void Register()
    {
        // SetUp calls this for every test while the registration lasts for the whole process, so
        // only the first call registers.
        if (!Object::GetClassInfo(kClassID))
            Object::RegisterClassInfo(kClassID, ClassID(GlobalGameManager), "TestPhysicsManager",
                                      sizeof(TestPhysicsManager), &TestPhysicsManager::Produce, false);
    }
    void FrozenTimeStep() override { Log().push_back("physics frozen"); }
    void BeforeFixedSteps() override { Log().push_back("physics before-fixed"); }
    void FixedStep() override { Log().push_back("physics fixed"); }
    void AfterFixedSteps() override { Log().push_back("physics after-fixed"); }
    void FrameUpdate() override { Log().push_back("physics frame"); }
    void BeforeRender() override { Log().push_back("physics before-render"); }
    void NetworkUpdate() override { Log().push_back("network"); }

protected:
    ~TestPhysicsManager() override {}
};

// The lambda takes no parameters; hooks that receive an argument are therefore written out in
// InstallRecordingHooks.
#define RECORD(text) [] { Log().push_back(text); }

// GetPlayerHooks returns the table shared by the whole process, so whatever is set here stays
// until TearDown calls ResetPlayerHooks. A new step in the loop needs a recorder here and an entry
// in the expected order below to be covered.
void InstallRecordingHooks()
{
    PlayerHooks& h = GetPlayerHooks();
    h.graphics.isValidState = [] { return gDeviceValid; };
    h.graphics.beginFrame = RECORD("begin");
    h.graphics.endFrame = RECORD("end");
    h.graphics.presentFrame = RECORD("present");
    h.graphics.resetFrameStats = RECORD("stats");
    h.graphics.handleInvalidState = RECORD("device lost");
    h.render.updateVisibilityChanges = RECORD("visibility");
    h.render.renderOffscreenCameras = RECORD("offscreen");
    h.render.renderCameras = RECORD("cameras");
    h.render.clearIntermediateRenderers = RECORD("intermediate");
    h.renderers.garbageCollectRenderBuffers = RECORD("render buffers");
    h.renderers.updateAllRenderers = RECORD("renderers");
    h.renderers.updateParticleSystems = [](float) { Log().push_back("particles"); };
    h.renderers.updateParticleEmitters = [](float) { Log().push_back("emitters"); };
    h.renderers.updateVideoTextures = RECORD("video");
    h.screen.setCursorInsideWindow = [](bool inside)
    { Log().push_back(inside ? "cursor in" : "cursor out"); };
    // The size hooks, like isValidState, only answer a value. They leave no log entry, so calls to
    // them do not show in the expected order.
    h.screen.getWidth = [] { return 320; };
    h.screen.getHeight = [] { return 480; };
    h.screen.applyPendingChanges = RECORD("screen");
    h.meshes.updateAllSkinnedMeshes = [](bool) { Log().push_back("skinning"); };
    h.animation.update = RECORD("animation");
    h.audio.fixedUpdate = RECORD("audio fixed");
    h.audio.update = RECORD("audio");
    h.navigation.update = RECORD("navigation");
    h.gui.processQueuedEvents = RECORD("gui events");
    h.gui.repaint = RECORD("gui repaint");
    h.gui.garbageCollectTextLayouts = RECORD("text layouts");
    h.loading.updatePreloading = RECORD("preload");
    h.shell.updateWebStreams = RECORD("web streams");
    h.shell.deliverScriptMessages = RECORD("plug-in messages");
    h.shell.processGameServicesCallbacks = RECORD("game services");
}

class PlayerLoopTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Log().clear();
        gDeviceValid = true;
        TestPhysicsManager::Register();
        m_Input = Make<InputManager>();
        SetManagerInContext(ManagerContext::kInputManager, m_Input);
        InstallRecordingHooks();
        // Makes the next PlayerLoop call count as a first frame, whatever the previous test left
        // behind.
        ResetPlayerLoopState();
        // The test clock is not rewound between tests, so the time manager is reset here instead.
        Time().ResetTime();
        m_Behaviour = MakeBehaviour("script");
        // Logs the bare phase, such as "Update", whereas TestBehaviour::Calls() receives "script
        // Update".
        m_Behaviour->hook = [](const char* phase) { Log().push_back(phase); };
    }
    void TearDown() override
    {
        // Hooks, loop state and target frame rate outlive the fixture, so each is put back before
        // the next test.
        ResetPlayerHooks();
        ResetPlayerLoopState();
        SetApplicationTargetFrameRate(-1);
        PlayerTest::TearDown();
    }
    void AddPhysics()
    {
        // Made by class ID and entered in m_Made by hand, so that PlayerTest::TearDown destroys it
        // with the other managers. Tests that do not call AddPhysics see no "physics" or "network"
        // entries.
        Object* physics =
            Object::Produce(TestPhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Made.push_back(physics);
        SetManagerInContext(ManagerContext::kPhysicsManager, physics);
    }
    // Frames with the test clock advanced by dt before each.
    void Frames(int count, double dt = 0.0, bool headless = false, bool renderFrame = true)
    {
        for (int i = 0; i < count; ++i)
        {
            TestClock() += dt;
            EXPECT_TRUE(PlayerLoop(headless, renderFrame));
        }
    }
    // A delayed call of the behaviour that records its pass.
    void Schedule(const char* text, int mode)
    {
        // The text travels as a bare pointer and is read when the call runs, so it must live until
        // then; string literals do.
        CallDelayed([](Object*, void* data) { Log().push_back(static_cast<const char*>(data)); }, m_Behaviour,
                    0.0f, const_cast<char*>(text), 0.0f, nullptr, mode);
    }
    size_t Count(const std::string& text) const { return std::count(Log().begin(), Log().end(), text); }

    InputManager* m_Input = nullptr;
    TestBehaviour* m_Behaviour = nullptr;
};

TEST_F(PlayerLoopTest, FrameRunsEveryStepInOrder)
{
    AddPhysics();
    Frames(1); // the first frame after a reset: one fixed step without advancing time
    Log().clear();
    // One call for each pass. Scheduled after the first frame, they all fall into the frame under
    // test, and their places in the log show where each pass runs.
    Schedule("calls frame start", kDelayedCallFrameStart);
    Schedule("calls fixed", kDelayedCallFixedStep);
    Schedule("calls phase", kDelayedCallFramePhase);
    Schedule("calls end of frame", kDelayedCallEndOfFrame);
    Frames(1, 0.02); // game time 0.02: one fixed step
    // "present" near the start shows the previous frame. "animation" stands here twice: once
    // inside the fixed step, between FixedUpdate and the physics step, and once after Update.
    const Strings expected = {"cursor in",
                              "present",
                              "stats",
                              "begin",
                              "web streams",
                              "preload",
                              "visibility",
                              "render buffers",
                              "text layouts",
                              "calls frame start",
                              "physics before-fixed",
                              "audio fixed",
                              "FixedUpdate",
                              "animation",
                              "physics fixed",
                              "calls fixed",
                              "physics after-fixed",
                              "gui events",
                              "navigation",
                              "Update",
                              "calls phase",
                              "animation",
                              "physics frame",
                              "particles",
                              "LateUpdate",
                              "audio",
                              "emitters",
                              "physics before-render",
                              "renderers",
                              "skinning",
                              "plug-in messages",
                              "video",
                              "offscreen",
                              "cameras",
                              "gui repaint",
                              "calls end of frame",
                              "intermediate",
                              "end",
                              "screen",
                              "game services"};
    EXPECT_EQ(Log(), expected);
    // Two frames have run; the check sets only a lower limit.
    EXPECT_GE(GetFontCacheFrameCounter(), 2);
}

TEST_F(PlayerLoopTest, FirstFrameRendersTwiceAndPresentsAtItsEnd)
{
    Frames(1);
    EXPECT_EQ(Count("cameras"), 2u);
    EXPECT_EQ(Count("present"), 1u);
    const auto end = std::find(Log().begin(), Log().end(), "end");
    EXPECT_EQ(*(end + 1), "present"); // right after the first end-frame
    Log().clear();
    Frames(1, 0.02);
    EXPECT_EQ(Count("cameras"), 1u);
    // Index 0 is "cursor in", as in the full order above.
    EXPECT_EQ(Log()[1], "present"); // frame 2 presents frame 1 at its start
}

TEST_F(PlayerLoopTest, NestedCallIsRefused)
{
    ScopedLogCapture log;
    // Replaces the recording hook, so this behaviour logs no phases here; "begin" is counted
    // instead.
    m_Behaviour->hook = [](const char* phase)
    {
        if (std::string(phase) == "Update")
        {
            // The refused call still returns true and only logs an error. Had it run a frame,
            // "begin" would be counted more than twice.
            EXPECT_TRUE(PlayerLoop(false, true));
        }
    };
    Frames(1);
    EXPECT_TRUE(log.Contains("PlayerLoop called recursively!"));
    EXPECT_EQ(Count("begin"), 2u); // the frame and its own first-frame render
}

TEST_F(PlayerLoopTest, FrozenTimeAndFixedSteps)
{
    AddPhysics();
    struct Case
    {
        float scale;
        bool frozen;
    };
    // The limit applies to the magnitude: 5e-7 counts as frozen, 1e-6 does not, and neither does
    // -1e-6, although it is below zero.
    const Case cases[] = {{0.0f, true}, {5e-7f, true}, {1e-6f, false}, {-1e-6f, false}};
    for (const Case& c : cases)
    {
        Time().SetTimeScale(c.scale);
        Time().ResetTime();
        // Two uncounted frames take up the extra render and fixed step of a first frame, so the
        // next three are ordinary ones.
        Frames(2, 0.05);
        Log().clear();
        Frames(3, 0.05);
        // The frozen step runs once per frame in place of nothing else checked here: Update and
        // the cameras still run three times.
        EXPECT_EQ(Count("physics frozen"), c.frozen ? 3u : 0u) << c.scale;
        EXPECT_EQ(Count("Update"), 3u);
        EXPECT_EQ(Count("cameras"), 3u);
        if (c.scale == 0.0f)
        {
            // At scale 0 the 0.15 seconds of clock time add no game time, so no fixed step falls
            // due. The other scales are not checked for this.
            EXPECT_EQ(Count("FixedUpdate"), 0u);
        }
    }
}

TEST_F(PlayerLoopTest, RenderFlagsAndDeviceState)
{
    struct Case
    {
        // The inputs of one frame; the next line holds what is expected of it.
        bool headless, renderFrame, deviceValid;
        bool cameras, skinning, endOfFrame, presentAtStart, lost;
    };
    // Without renderFrame nothing is drawn, yet the previous frame is still presented. A headless
    // frame with renderFrame draws no cameras but still does skinning, video and the end-of-frame
    // calls. With the device lost, the present at the start still happens and the loss is handled.
    const Case cases[] = {
        {false, true, true, true, true, true, true, false},
        {false, false, true, false, false, false, true, false},
        {true, true, true, false, true, true, false, false},
        {true, false, true, false, false, false, false, false},
        {false, true, false, false, false, false, true, true},
    };
    ScopedLogCapture log;
    // Gets the first frame, which renders twice, out of the way; the counts of 1 below depend on
    // it.
    Frames(1);
    for (const Case& c : cases)
    {
        gDeviceValid = c.deviceValid;
        Schedule("calls end of frame", kDelayedCallEndOfFrame);
        Log().clear();
        Frames(1, 0.02, c.headless, c.renderFrame);
        // Labels a failure with the three inputs as digits: "101" is headless, no render, valid
        // device.
        const std::string what =
            std::to_string(c.headless) + std::to_string(c.renderFrame) + std::to_string(c.deviceValid);
        // Comparing with exactly 1 makes a step that runs twice fail where it is expected.
        EXPECT_EQ(Count("cameras") == 1, c.cameras) << what;
        EXPECT_EQ(Count("skinning") == 1, c.skinning) << what;
        EXPECT_EQ(Count("video") == 1, c.skinning) << what;
        EXPECT_EQ(Count("calls end of frame") == 1, c.endOfFrame) << what;
        EXPECT_EQ(Count("present") == 1, c.presentAtStart) << what;
        EXPECT_EQ(Count("device lost") == 1, c.lost) << what;
        EXPECT_EQ(Count("renderers"), 1u) << what;
        // Queued plug-in messages wait while the device is lost.
        EXPECT_EQ(Count("plug-in messages"), c.deviceValid ? 1u : 0u) << what;
        EXPECT_EQ(Count("Update"), 1u) << what;
        EXPECT_EQ(Count("cursor in"), c.headless ? 0u : 1u) << what;
        // A call whose pass did not run stays queued. Left there after the second case, it would
        // run in the third along with that case's own call and give a count of 2.
        if (!c.endOfFrame)
            m_Calls->CancelAllCallDelayed(m_Behaviour->GetInstanceID());
    }
    EXPECT_TRUE(log.Contains("Skipped rendering frame because GfxDevice is in invalid state (device lost)"));
}

TEST_F(PlayerLoopTest, TextFieldFocusResetsInputAtTheEndOfThatFrameOnly)
{
    Frames(1);
    const int key = InputManager::StringToKey("a");
    m_Input->SetKeyState(key, true);
    // Focus arrives in the middle of the frame, after the key was pressed. The hook stays set, so
    // the second frame asks for focus again while it is already held.
    m_Behaviour->hook = [this](const char* phase)
    {
        if (std::string(phase) == "Update")
            m_Input->SetTextFieldInput(true);
    };
    Frames(1, 0.02);
    EXPECT_FALSE(m_Input->GetKey(key)); // reset at the end of the frame in which focus came
    // Pressed again because the reset released it; this time it must survive the frame.
    m_Input->SetKeyState(key, true);
    Frames(1, 0.02);
    EXPECT_TRUE(m_Input->GetKey(key)); // still focused: nothing is reset
}

TEST_F(PlayerLoopTest, TargetFrameRate)
{
    EXPECT_EQ(GetPlayerLoopTargetFrameRate(), 1000);
    SetApplicationTargetFrameRate(30);
    EXPECT_EQ(GetPlayerLoopTargetFrameRate(), 30);
    // Rates above 1000 are cut to 1000, which is also the answer when no rate was set.
    SetApplicationTargetFrameRate(5000);
    EXPECT_EQ(GetPlayerLoopTargetFrameRate(), 1000);

    // Until now the context held no quality settings, so vSync had no part in the results above.
    QualitySettings* quality = Make<QualitySettings>();
    quality->Reset();
    quality->SetCurrentIndexForLoading(3); // "Good": vSync count 1
    SetManagerInContext(ManagerContext::kQualitySettings, quality);
    // The application's rate is still 5000, so the 60 comes from vSync.
    EXPECT_EQ(GetPlayerLoopTargetFrameRate(), 60);
    quality->GetLevels()[3].vSyncCount = 2;
    // A reported refresh rate of 0 is taken as 60: with a vSync count of 2, 60 / 2 gives 30.
    GetPlayerHooks().screen.getRefreshRate = [] { return 0; };
    EXPECT_EQ(GetPlayerLoopTargetFrameRate(), 30);
}
} // namespace
