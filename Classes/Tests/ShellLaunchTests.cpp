/*
 * Runs the shell's real ShellMain against an engine whose entry points are replaced by recording
 * lambdas, while the GLES device stays real. Each test calls Start with its device facts, replaces
 * single hooks if it needs to, loads an input script if it has one, and then calls RunShell. The
 * fake hooks append to gEngineCalls and count frames in gLoops, so a test can compare the exact
 * order of calls and the number of frames drawn. Console lines and the surface's state at cleanup
 * supply the rest of the evidence.
 */
#include "Classes/GlesSurface.h"
#include "Classes/ProcessStart.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the hooks below, which capture nothing and so can only reach globals; Start resets the
// three of them for each test.
std::vector<std::string> gEngineCalls;
int gLoops = 0;
int gPause = 0;

// The start-up hooks return true so that the launch goes on; a test that wants a failure replaces
// one of them after Start.
void InstallFakeEngine()
{
    ShellEngine& e = GetShellEngine();
    e.initializeScriptingRuntime = [](const std::vector<std::string>& folders, const std::string& config)
    {
        gEngineCalls.push_back("scripting " + folders[0] + " " + config);
        return true;
    };
    e.playerInitEngineNoGraphics = [](const std::string& data, const std::string&)
    {
        gEngineCalls.push_back("no graphics " + data);
        return true;
    };
    e.playerInitEngineGraphics = [](int)
    {
        gEngineCalls.push_back("graphics");
        return true;
    };
    e.loadFirstLevel = [] { gEngineCalls.push_back("first level"); };
    e.playerLoop = [](bool, bool)
    {
        // Counted before the colour is chosen, so the first frame is number 1: odd frames clear to
        // magenta (1, 0, 1) and even ones to blue (0, 0, 1).
        ++gLoops;
        // Each frame clears to a colour of its own and presents.
        const float color[4] = {gLoops % 2 ? 1.0f : 0.0f, 0.0f, 1.0f, 1.0f};
        GetGfxDevice().Clear(kGfxClearAll, color, 1.0f, 0);
        GetGfxDevice().PresentFrame();
    };
    e.playerCleanup = [](bool, bool)
    {
        gEngineCalls.push_back("cleanup");
        return true;
    };
    // Pause is kept as a plain number that the shell reads back, so the value it sets when
    // resigning decides whether later ticks run the loop.
    e.getPlayerPause = [] { return gPause; };
    e.setPlayerPause = [](int p)
    {
        gPause = p;
        gEngineCalls.push_back("pause " + std::to_string(p));
    };
    e.callStaticScriptMethod = [](const char* method) { gEngineCalls.push_back(method); };
    // The real GLES device is created here, which is what lets the tests read presented pixels.
    e.createDeviceForAPILevel = &CreateGfxDeviceForAPILevelGLES;
    InstallShellIntoGlesDevices();
}

// Start is called by the test itself rather than by SetUp, because the device facts differ from
// test to test and have to be known before the state is set up.
struct ShellLaunch : ::testing::Test
{
    ShellFixtureState state;
    // Hooks a test wants to replace must be set after this call, since InstallFakeEngine would
    // overwrite such ones as playerCleanup.
    void Start(DeviceFacts facts)
    {
        state.SetUp(facts);
        gEngineCalls.clear();
        gLoops = 0;
        gPause = 0;
        InstallFakeEngine();
    }
    void TearDown() override { state.TearDown(); }
    int RunShell()
    {
        // A writable array, since argv takes char* and not a string literal; the list ends in a
        // null pointer as main's does.
        char name[] = "vantle-player";
        char* argv[] = {name, nullptr};
        return ShellMain(1, argv);
    }
};

// Finds the first line that begins with the prefix, so lines with a varying tail such as an
// address can be matched. Returns -1 when there is none.
int IndexOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0)
            return (int)i;
    return -1;
}
} // namespace

TEST_F(ShellLaunch, StartsTheEngineTicksTheConfiguredFramesAndShutsDown)
{
    DeviceFacts facts;
    facts.frameCount = 4;
    Start(facts);
    GetShellEngine().gfxDeviceFirstFrame = [] { gEngineCalls.push_back("first frame"); };
    // Landscape right by default: the first frame turns the view and rebuilds the surface.
    GetShellEngine().getPlayerSettings = [](ShellPlayerSettings& s) { s.defaultScreenOrientation = 2; };
    ConsoleCapture console;
    ASSERT_EQ(0, RunShell());
    std::vector<std::string> lines = console.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0, IndexOf(lines, "-> registered mono modules 0x"));
    const int launched = IndexOf(lines, "-> applicationDidFinishLaunching()");
    const int active = IndexOf(lines, "-> applicationDidBecomeActive()");
    const int terminated = IndexOf(lines, "-> applicationWillTerminate()");
    // Strictly above 0: the modules line holds index 0, and a missing launch line would give -1
    // and fail here too.
    EXPECT_LT(0, launched);
    EXPECT_LT(launched, active);
    EXPECT_LT(active, terminated);
    // The accelerometer registered at the start reads gravity at once and at its frequency: the watchdog
    // stays quiet.
    EXPECT_EQ(-1, IndexOf(lines, "-> force accelerometer registration"));
    const std::string managed = GetBundlePath() + "/Data/Managed";
    // The whole list is compared, so an extra, missing or swapped call fails. Scripting comes
    // before the engine's start without graphics, and the scripts hear of activation before the
    // first level loads.
    EXPECT_EQ((std::vector<std::string>{"scripting " + managed + " " + managed,
                                        "no graphics " + GetBundlePath() + "/Data", "graphics",
                                        "iOSEvents:ApplicationDidBecomeActive", "first level", "first frame",
                                        "cleanup"}),
              gEngineCalls);
    // Two frames at once when the run loop is prepared, two drawn for the turned surface, one per tick.
    EXPECT_EQ(2 + 2 + 4, gLoops);
    // The settings' default orientation 2 comes out as screen orientation 4.
    EXPECT_EQ(4, GetScreenManagerIPhone().GetScreenOrientation());
    EXPECT_EQ(4, GetScreenManagerIPhone().GetRequestedOrientation());
    EXPECT_EQ(9u, GetRegisteredManagedModules().size());
    EXPECT_EQ(1, GyroscopeRequested);
}

TEST_F(ShellLaunch, APresentedFrameCanBeReadBack)
{
    DeviceFacts facts;
    facts.frameCount = 3;
    facts.screenWidth = 40;
    facts.screenHeight = 30;
    facts.screenScale = 1.0f;
    Start(facts);
    std::vector<uint8_t> presented;
    int width = 0, presents = 0;
    // Reads the surface's drawable at shutdown, before the shell goes away.
    static std::vector<uint8_t>* sPixels;
    static int* sWidth;
    static int* sPresents;
    sPixels = &presented;
    sWidth = &width;
    sPresents = &presents;
    GetShellEngine().playerCleanup = [](bool, bool)
    {
        GlesDrawable* layer = GetMainSurface().layer;
        *sPixels = layer->GetPresentedPixels();
        *sWidth = layer->GetPresentedWidth();
        *sPresents = layer->GetPresentCount();
        return true;
    };
    ConsoleCapture console;
    ASSERT_EQ(0, RunShell());
    EXPECT_EQ(40, width);
    // Each pass of the loop presents once, so the two counts must agree: 5 and 5 here.
    EXPECT_EQ(gLoops, presents);
    // Four bytes a pixel: 40 x 30 x 4 = 4800.
    ASSERT_EQ(40u * 30u * 4u, presented.size());
    // The last frame (an odd one: 2 + 3 = 5) cleared to magenta.
    EXPECT_EQ(5, gLoops);
    EXPECT_EQ(255, presented[0]);
    EXPECT_EQ(0, presented[1]);
    EXPECT_EQ(255, presented[2]);
    // The blue byte of the last pixel, at 4800 - 2 = 4798, shows that the clear reached the far
    // corner as well.
    EXPECT_EQ(255, presented[presented.size() - 2]);
    EXPECT_EQ(kGfxRendererOpenGLES20Mobile, GetGfxDevice().GetRenderer());
}

TEST_F(ShellLaunch, LifecycleEventsReachTheScriptsAndPauseTheEngine)
{
    DeviceFacts facts;
    facts.frameCount = 6;
    Start(facts);
    // Each script line is a frame number and an event; the two events of frame 4 are delivered in
    // the order they are written.
    ASSERT_TRUE(LoadInputScript("2 resign-active\n3 enter-background\n4 enter-foreground\n4 become-active\n"
                                "5 memory-warning\n",
                                "script"));
    ConsoleCapture console;
    ASSERT_EQ(0, RunShell());
    // Skips the four start-up entries (scripting, no graphics, graphics and the first activation),
    // so the comparison begins at "first level".
    std::vector<std::string> calls(gEngineCalls.begin() + 4, gEngineCalls.end());
    EXPECT_EQ((std::vector<std::string>{"first level", "iOSEvents:ApplicationWillResignActive", "pause 2",
                                        "iOSEvents:ApplicationDidEnterBackground",
                                        "iOSEvents:ApplicationWillEnterForeground", "pause 0",
                                        "iOSEvents:ApplicationDidBecomeActive",
                                        "iOSEvents:ApplicationDidRecieveMemoryWarning", "cleanup"}),
              calls);
    // Frames 3 and 4 came while paused: no player loop ran for them.
    EXPECT_EQ(2 + 6 - 2, gLoops);
    std::vector<std::string> lines = console.Lines();
    EXPECT_LT(IndexOf(lines, "-> applicationDidResignActive()"),
              IndexOf(lines, "-> applicationDidEnterBackground()"));
    EXPECT_LE(0, IndexOf(lines, "WARNING -> applicationDidReceiveMemoryWarning()"));
}

// With system version 3.0 there is no display link, and the configured frames must still be drawn:
// two at preparation and three after it, 5 in all.
TEST_F(ShellLaunch, TheRenderThreadDrivesFramesOnOldSystems)
{
    DeviceFacts facts;
    facts.frameCount = 3;
    facts.systemVersion = "3.0";
    Start(facts);
    ConsoleCapture console;
    ASSERT_EQ(0, RunShell());
    EXPECT_EQ(2 + 3, gLoops);
    EXPECT_EQ(nullptr, GetShellState().displayLink);
}

// Each EXPECT_EXIT runs the shell in a child process, so its exit with code 1 leaves the test
// itself running. Threadsafe style starts the child by running the test binary afresh up to that
// statement.
TEST_F(ShellLaunch, AFailingEngineStartEndsTheProcessWithItsLine)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    Start(DeviceFacts());
    GetShellEngine().playerInitEngineNoGraphics = [](const std::string&, const std::string&)
    { return false; };
    EXPECT_EXIT(RunShell(), ::testing::ExitedWithCode(1), "");
    GetShellEngine().initializeScriptingRuntime = [](const std::vector<std::string>&, const std::string&)
    { return false; };
    // Death tests match their pattern against the child's stderr, so the console is sent there
    // before the shell runs. Both hooks fail by now, yet the line is the scripting one, as
    // scripting starts first.
    EXPECT_EXIT(
        {
            SetConsoleStream(stderr);
            RunShell();
        },
        ::testing::ExitedWithCode(1), "mono intialization failed");
}

TEST_F(ShellLaunch, TurningTheDeviceRotatesTheInterfaceAndRebuildsTheSurface)
{
    DeviceFacts facts;
    facts.frameCount = 4;
    Start(facts);
    // Automatic rotation; the platform turns the interface itself.
    GetShellEngine().getPlayerSettings = [](ShellPlayerSettings& s) { s.defaultScreenOrientation = 4; };
    ASSERT_TRUE(LoadInputScript("2 orientation 3\n", "script"));
    // Static so that the cleanup lambda can fill them; the size is taken there, while the surface
    // still exists.
    static float sWidth, sHeight;
    GetShellEngine().playerCleanup = [](bool, bool)
    {
        sWidth = GetMainSurface().width;
        sHeight = GetMainSurface().height;
        return true;
    };
    // Collects the orientation at each notification, so the single entry {3} proves both the value
    // and that the view turned once.
    std::vector<int> rotations;
    AddDeviceNotificationObserver("kVantleViewDidRotate",
                                  [&](const void*) { rotations.push_back(GetDeviceInterfaceOrientation()); });
    ConsoleCapture console;
    ASSERT_EQ(0, RunShell());
    EXPECT_EQ(std::vector<int>{3}, rotations);
    // 480 x 320 points at the screen's scale of 2, now with the long side as the width.
    EXPECT_EQ(960.0f, sWidth);
    EXPECT_EQ(640.0f, sHeight);
    EXPECT_EQ(3, GetScreenManagerIPhone().GetScreenOrientation());
    EXPECT_EQ(960, GetScreenManagerIPhone().GetWidth());
    // The rebuilt surface drew one frame without presenting it.
    EXPECT_EQ(2 + 4 + 1, gLoops);
}
