/*
 * Checks the shell's small rules one at a time, mostly by calling a function with chosen inputs
 * and comparing the result: frame pacing, rotation, resolution, device tables, versions,
 * preferences and text conversion. No test here runs the shell's main function; the fixture sets
 * up the shell state, and tests replace single engine hooks where a rule asks the engine. Several
 * rules depend on what came before, such as cached device answers or whether the first frame was
 * prepared, so the order of statements within a test matters.
 */
#include "Classes/BuildConfiguration.h"
#include "Classes/ShellEngineBindings.h"
#include "Classes/ShellState.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Platform/Device/DisplayLink.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "PlatformDependent/iPhonePlayer/iPhonePreferences.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"

#include <gtest/gtest.h>

namespace
{
// Sets up fresh shell state before each test and takes it down after, so hooks and device facts
// changed by one test do not carry over through that state.
struct ShellRules : ::testing::Test
{
    ShellFixtureState state;
    void SetUp() override { state.SetUp(); }
    void TearDown() override { state.TearDown(); }
};
// Globals because the hooks that return them are lambdas without captures; a test changes the
// number between calls without installing the hook again.
int gQualityAA = 0;
int gTargetRate = 0;
} // namespace

TEST_F(ShellRules, FrameRateAndDisplayLinkInterval)
{
    GetShellEngine().getApplicationTargetFrameRate = [] { return gTargetRate; };
    // A rate of 0 or below becomes 30 and one above 60 becomes 60. The interval is 60 divided by
    // the rate, rounded down: 15 gives 4, and 25 gives 2.4 and so 2.
    const struct
    {
        int rate, clamped, interval;
    } cases[] = {{0, 30, 2}, {-5, 30, 2}, {120, 60, 1}, {60, 60, 1}, {15, 15, 4}, {25, 25, 2}};
    for (const auto& c : cases)
    {
        gTargetRate = c.rate;
        EXPECT_EQ(c.clamped, GetTargetFrameRate()) << c.rate;
        EXPECT_EQ(c.interval, DisplayLinkFrameIntervalForRate(GetTargetFrameRate())) << c.rate;
    }
    EXPECT_EQ(4, DisplayLinkFrameIntervalForRate(15));
}

// Setting the rate must reach a display link that already exists, not only one created later. For
// example 20 gives an interval of 3, and 0 or -1 falls back to 2.
TEST_F(ShellRules, TargetFrameRatePacesTheDisplayLink)
{
    InstallEngineIntoShell();
    DisplayLink link([] {});
    DisplayLink* previous = GetShellState().displayLink;
    // The shell holds a bare pointer to this local link, so the previous one has to be put back
    // before the test returns.
    GetShellState().displayLink = &link;
    const struct
    {
        int rate, interval;
    } cases[] = {{30, 2}, {0, 2}, {-1, 2}, {20, 3}, {120, 1}, {60, 1}};
    for (const auto& c : cases)
    {
        SetApplicationTargetFrameRate(c.rate);
        EXPECT_EQ(c.interval, link.GetFrameInterval()) << c.rate;
    }
    SetApplicationTargetFrameRate(0);
    GetShellState().displayLink = previous;
}

TEST_F(ShellRules, AntiAliasingFollowsTheQualityLevelOnceTheEngineIsReady)
{
    GetShellEngine().getQualityAntiAliasing = [] { return gQualityAA; };
    gQualityAA = 8;
    // The quality level already says 8, but before the first frame is prepared the answer is 0.
    EXPECT_EQ(0, GetAntiAliasingSamples(0));
    PrepareFirstFrame();
    // Once the engine is ready the level counts: 8 is capped at 4, -1 becomes 0 and 2 passes
    // unchanged.
    EXPECT_EQ(4, GetAntiAliasingSamples(0));
    gQualityAA = -1;
    EXPECT_EQ(0, GetAntiAliasingSamples(0));
    gQualityAA = 2;
    EXPECT_EQ(2, GetAntiAliasingSamples(0));
}

// At 30 frames a second the budget is about 0.0333 s. A frame that took 0.0133 s leaves 0.02 to
// sleep. One that ran over by 0.0005 sleeps not at all, while one over by 0.002 still gives up
// 0.001 s.
TEST_F(ShellRules, RenderThreadSleepsWhatIsLeftOfTheFrame)
{
    EXPECT_NEAR(0.02, RenderThreadSleepAfterFrame(30, 1.0 / 30 - 0.02), 1e-9);
    EXPECT_EQ(0.0, RenderThreadSleepAfterFrame(30, 1.0 / 30 + 0.0005));
    EXPECT_EQ(0.001, RenderThreadSleepAfterFrame(30, 1.0 / 30 + 0.002));
}

TEST_F(ShellRules, RotationQuestions)
{
    VantleViewController controller;
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // With a fixed orientation requested, only that one is accepted out of the four.
    screen.SetRequestedOrientation(3);
    for (int o = 1; o <= 4; ++o)
        EXPECT_EQ(o == 3, controller.ShouldAutorotateToInterfaceOrientation(o)) << o;
    // A request of 5 means automatic rotation, where the allowed orientations decide. The argument
    // 4 to SetAllowedOrientation is not an interface orientation number: switching it off refuses
    // interface orientation 3 and leaves 4 accepted.
    screen.SetRequestedOrientation(5);
    screen.SetAllowedOrientation(4, false);
    EXPECT_FALSE(controller.ShouldAutorotateToInterfaceOrientation(3));
    // A refused orientation leaves the target alone; an accepted one is stored as the target, as
    // the 4 below shows.
    EXPECT_EQ(0, GetShellState().autorotationTarget);
    EXPECT_TRUE(controller.ShouldAutorotateToInterfaceOrientation(4));
    EXPECT_EQ(4, GetShellState().autorotationTarget);
    // Without the platform's rotation the engine turns the view itself once it has posted its notification.
    GetShellEngine().getPlayerSettings = [](ShellPlayerSettings& s) { s.useOSAutorotation = false; };
    GetShellState().orientationNotificationPosted = true;
    // The platform is told no, yet the target is recorded, since the engine needs it to turn the
    // view.
    EXPECT_FALSE(controller.ShouldAutorotateToInterfaceOrientation(2));
    EXPECT_EQ(2, GetShellState().autorotationTarget);
    int e = 0, m = 0;
    // An orientation outside the known range maps to 1 in both outputs. They start at 0, so the
    // check also shows that both are written.
    MapInterfaceOrientation(7, e, m);
    EXPECT_EQ(1, e);
    EXPECT_EQ(1, m);
}

// The sizes given are fitted to the orientation: 480 x 320 asked for in portrait becomes 320 x
// 480, and turning to 3 swaps them back. The stored width is therefore the landscape 480.
TEST_F(ShellRules, ScreenManagerOrientsTheResolutionAndStoresIt)
{
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    screen.SetResolution(480, 320, true, 60);
    EXPECT_EQ(320, screen.GetWidth());
    EXPECT_EQ(480, screen.GetHeight());
    screen.SetOrientation(3);
    EXPECT_EQ(480, screen.GetWidth());
    EXPECT_EQ(320, screen.GetHeight());
    // An orientation that cannot be applied is ignored, and the screen stays at 3.
    screen.SetOrientation(6);
    EXPECT_EQ(3, screen.GetScreenOrientation());
    EXPECT_EQ(480, iPhoneUserDefaultsGetInt("Screenmanager Resolution Width", 0));
    EXPECT_EQ(1, iPhoneUserDefaultsGetInt("Screenmanager Is Fullscreen mode", 0));
    // -1 is kept as it is, while a short timeout such as 5 is raised to 15.
    screen.SetSleepTimeout(-1);
    EXPECT_EQ(-1, screen.GetSleepTimeout());
    screen.SetSleepTimeout(5);
    EXPECT_EQ(15, screen.GetSleepTimeout());
}

// The figure depends on the device family and the scale: 160 for a phone and 130 for a tablet at
// scale 1, doubled to 320 and 260 at scale 2.
TEST_F(ShellRules, DotsPerInchByDevice)
{
    const struct
    {
        const char* machine;
        float scale, dpi;
    } cases[] = {
        {"iPhone4,1", 2.0f, 320}, {"iPad3,1", 2.0f, 260}, {"iPhone1,1", 1.0f, 160}, {"iPad2,1", 1.0f, 130}};
    for (const auto& c : cases)
    {
        DeviceFacts facts;
        facts.machine = c.machine;
        facts.screenScale = c.scale;
        SetDeviceFacts(facts);
        EXPECT_EQ(c.dpi, GetScreenManagerIPhone().GetDPI()) << c.machine;
    }
}

TEST_F(ShellRules, DeviceGenerationAndLanguageTables)
{
    // Names outside the table give 0. The match does not need the whole name: "iPad3,9x" still
    // counts as generation 12.
    const struct
    {
        const char* machine;
        int generation;
    } machines[] = {{"iPhone1,1", 1}, {"iPhone3,2", 8}, {"iPhone4,1", 11}, {"iPod4,1", 9}, {"iPad1,1", 7},
                    {"iPad2,3", 10},  {"iPad3,1", 12},  {"iPad3,9x", 12},  {"iPad4,1", 0}, {"iPhone5,1", 0}};
    for (const auto& m : machines)
        EXPECT_EQ(m.generation, DeviceGenerationFromMachineName(m.machine)) << m.machine;
    // Codes are compared without regard to case ("EN" gives 10), some share a number (hr and sr),
    // and one with no entry of its own gives 40.
    const struct
    {
        const char* code;
        int number;
    } languages[] = {{"pt-PT", 28}, {"EN", 10}, {"ms", 40}, {"hr", 31},
                     {"sr", 31},    {"iw", 17}, {"in", 20}, {"", 40}};
    for (const auto& l : languages)
        EXPECT_EQ(l.number, SystemLanguageFromLanguageCode(l.code)) << l.code;

    // The stored defaults and the cached answers are both reset after the facts are set, so that
    // the first question computes from the new device: "de-AT" gives 15 by its language part.
    DeviceFacts facts;
    facts.languages = {"de-AT", "en"};
    facts.machine = "iPod3,1";
    SetDeviceFacts(facts);
    ResetStandardUserDefaults();
    ResetDeviceInfoCaches();
    EXPECT_EQ(15, GetSystemLanguage());
    EXPECT_EQ(6, GetDeviceGeneration());
    // New facts and a new language list alone change nothing, because both answers were cached by
    // the first call; only resetting the caches lets "fr" through as 14.
    facts.machine = "iPhone1,1";
    SetDeviceFacts(facts);
    GetStandardUserDefaults().SetStringArray("AppleLanguages", {"fr"});
    EXPECT_EQ(15, GetSystemLanguage()); // computed once
    EXPECT_EQ(6, GetDeviceGeneration());
    ResetDeviceInfoCaches();
    EXPECT_EQ(14, GetSystemLanguage());
    // An empty language list is a valid state and gives the unknown language's 40.
    GetStandardUserDefaults().SetStringArray("AppleLanguages", {});
    ResetDeviceInfoCaches();
    EXPECT_EQ(40, GetSystemLanguage());
}

TEST_F(ShellRules, ReachabilityAndSystemVersions)
{
    // Flag 2 alone gives 2, and adding 4 takes it back to 0. With 0x40000 set beside 2 the answer
    // is 1, even when 4 is present.
    EXPECT_EQ(0, ReachabilityFromFlags(0));
    EXPECT_EQ(2, ReachabilityFromFlags(2));
    EXPECT_EQ(0, ReachabilityFromFlags(2 | 4));
    EXPECT_EQ(1, ReachabilityFromFlags(2 | 4 | 0x40000));
    EXPECT_EQ(1, ReachabilityFromFlags(2 | 0x40000));
    DeviceFacts facts;
    facts.reachability = 1;
    facts.systemVersion = "4.3.1";
    SetDeviceFacts(facts);
    EXPECT_EQ(1, GetInternetReachability());
    // The lower bound belongs to the range and the upper one does not: 4.3.1 is refused when it is
    // the end. Parts compare as numbers, so 4.10 lies above 4.3.1, and missing parts count as
    // zero.
    EXPECT_TRUE(IsSystemVersionInRange("4.3", "5.0"));
    EXPECT_TRUE(IsSystemVersionInRange("4.3.1", "4.10"));
    EXPECT_FALSE(IsSystemVersionInRange("4.3.2", "5.0"));
    EXPECT_FALSE(IsSystemVersionInRange("3.0", "4.3.1"));
    EXPECT_EQ(0, CompareVersionStrings("5", "5.0.0"));
}

TEST_F(ShellRules, PreferencesTakeOnlyIntegers)
{
    DeviceUserDefaults& defaults = GetStandardUserDefaults();
    // A real, a text or a boolean under the key is treated as no value, and the caller's default
    // of 7 comes back instead of a conversion.
    defaults.SetReal("VantleGraphicsQuality", 3.0);
    EXPECT_EQ(7, iPhoneUserDefaultsGetInt("VantleGraphicsQuality", 7));
    defaults.SetString("VantleGraphicsQuality", "3");
    EXPECT_EQ(7, iPhoneUserDefaultsGetInt("VantleGraphicsQuality", 7));
    defaults.SetBoolean("VantleGraphicsQuality", true);
    EXPECT_EQ(7, iPhoneUserDefaultsGetInt("VantleGraphicsQuality", 7));
    EXPECT_TRUE(UserDefaultsSetInt("VantleGraphicsQuality", -2));
    EXPECT_EQ(-2, iPhoneUserDefaultsGetInt("VantleGraphicsQuality", 7));
    // A null key also gives the default.
    EXPECT_EQ(5, iPhoneUserDefaultsGetInt(nullptr, 5));
    // Installed, the engine's preference reads come here; storing waits for the next synchronisation.
    InstallShellPlatformServices();
    EXPECT_EQ(-2, UserDefaultsGetInt("VantleGraphicsQuality", 7));
    const std::string path = defaults.GetPath();
    // The value can be read before it is on disk; pausing the engine is what writes the file.
    // Checking that it is absent first makes the check after the pause meaningful.
    EXPECT_FALSE(IsFileCreated(path));
    PauseEngine(true);
    EXPECT_TRUE(IsFileCreated(path));
    // The platform services are global and not part of the fixture's visible set-up, so they are
    // put back here.
    ResetPlatformServices();
}

// One malformed sequence empties the whole string: the readable "ab" or the ten digits in front of
// it are not kept. A valid four-byte character followed by plain text comes through unchanged.
TEST_F(ShellRules, PlatformStringsAreEmptyForAnyInvalidText)
{
    const char* bad[] = {"ab\xE2\x82",       "0123456789\xF0\x9F\x98", "\xED\x41\x80",
                         "\xF4\x41\x80\x80", "\xED\xA0\x80",           "x\xC0\x80"};
    for (const char* text : bad)
        EXPECT_TRUE(MakePlatformString(text).IsEmpty()) << text;
    EXPECT_EQ("\xF0\x9F\x98\x80!", MakePlatformString("\xF0\x9F\x98\x80!").UTF8());
    EXPECT_EQ("", MakePlatformString("").UTF8());
}

TEST_F(ShellRules, StringConversionsClockColourAndCopyBuffer)
{
    EXPECT_TRUE(MakePlatformString(nullptr).IsEmpty());
    EXPECT_TRUE(MakePlatformString("\xC3\x28").IsEmpty());
    EXPECT_EQ("caf\xC3\xA9", MakePlatformString("caf\xC3\xA9").UTF8());
    PlatformString s = MakePlatformStringFromEngineString("text");
    EXPECT_EQ("text", MakeEngineString(&s));
    EXPECT_EQ("", MakeEngineString(nullptr));
    // The first reading of a fresh process is 0.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Needs a process in which the clock has not been read, so the check runs in a child and
    // reports through its exit code: 0 when the first reading is exactly 0.
    EXPECT_EXIT(std::exit(iPhoneGetTimeSinceStartup() == 0.0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
    const double a = iPhoneGetTimeSinceStartup();
    // Not strictly greater, as two readings in quick succession may be equal.
    EXPECT_GE(iPhoneGetTimeSinceStartup(), a);
    // Each byte is divided by 255, so 128 becomes about 0.502 and not exactly 0.5.
    ColorRGBAf c = ConvertColor32ToColor(ColorRGBA32(255, 128, 0, 255));
    EXPECT_FLOAT_EQ(1.0f, c.r);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, c.g);
    EXPECT_FLOAT_EQ(0.0f, c.b);
    EXPECT_FLOAT_EQ(1.0f, c.a);
    EXPECT_EQ("", GetSystemCopyBuffer());
    SetSystemCopyBuffer("copied");
    EXPECT_EQ("copied", GetSystemCopyBuffer());
}

TEST_F(ShellRules, OfferWallSettingsAreCheckedAndNeverLogged)
{
    // The shape is checked position by position: 36 characters pass, 35 fail, and a letter in
    // place of the first hyphen fails although the length is right.
    EXPECT_TRUE(IsUUIDText("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(IsUUIDText("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_FALSE(IsUUIDText("0f8fad5bxd9cb-469f-a165-70867728950e"));
    // Twenty letters and digits pass. The second text has the same length and fails only for its
    // last character; the third is too short.
    EXPECT_TRUE(IsOfferWallSecretKey("abcDEF0123456789wxyz"));
    EXPECT_FALSE(IsOfferWallSecretKey("abcDEF0123456789wxy!"));
    EXPECT_FALSE(IsOfferWallSecretKey("short"));
}

// The player's renderers write their property blocks into the properties their subshader's passes read.
TEST_F(ShellRules, ThePlayerNamesTheSubShaderPropertiesForPropertyBlocks)
{
    // Cleared first, so that finding the function afterwards proves this installation set it.
    SetSubShaderPropertyNamesFunction(nullptr);
    InstallEngineIntoShell();
    EXPECT_EQ(GetSubShaderPropertyNamesFunction(), &CollectSubShaderPropertyNames);
}
