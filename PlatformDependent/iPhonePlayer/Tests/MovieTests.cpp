/*
 * Plays small generated Theora movies through the full-screen player and checks the picture, the
 * engine's pause state and the clean-up at the end. The fixture supplies a view, a key window,
 * pause hooks and a clock that moves only when a test changes it, while the run loop carries
 * playback forward in real time. System version 3.1.3 selects the older playback path and versions
 * from 4.0 the newer one, so several tests run once for each. Starting a movie pauses the engine
 * at once, but its end arrives through the run loop, which is why the tests wait for it with
 * RunUntil. The last two tests cover URL resolving and rotation without the fixture.
 */
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "Classes/ShellViews.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/RunLoop.h"
#include "PlatformDependent/iPhonePlayer/Tests/TheoraTestSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
int gPause = 0;
// The time the movie code sees, in seconds. Tests add to it by hand to get past delays without
// sleeping.
double gNow = 100;

double TestClock()
{
    return gNow;
}

const TheoraTestColor kRed = {255, 0, 0};
const TheoraTestColor kGreen = {0, 255, 0};

// Gives each test a fresh device, engine and 20 by 30 pixel view, plus a movie of four red and
// four green frames in a folder of its own.
class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RunLoop::Main().Reset();
        ResetDeviceInput();
        ResetDeviceScreen();
        ResetMovies();
        UseSystem("5.1");
        gPause = 0;
        gNow = 100;
        SetMovieClock(&TestClock);
        ShellEngine& e = GetShellEngine();
        // The pause state lands in gPause, where 2 is what the tests expect during a movie and 0
        // what they expect after it.
        e.setPlayerPause = [](int state) { gPause = state; };
        e.getPlayerPause = [] { return gPause; };
        m_View.reset(new EAGLView(ShellRect{0, 0, 20, 30}));
        m_View->GetLayer().SetPixelSize(20, 30);
        m_Window.glView = m_View.get();
        SetKeyWindow(&m_Window);
        ASSERT_FALSE(m_Folder.Path().empty());
        m_Movie = m_Folder.File("redgreen.ogv");
        // Four red frames, then four green ones, at 20 frames a second.
        ASSERT_TRUE(
            WriteTheoraMovie(m_Movie, 40, 30, 20, {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen}));
    }
    void TearDown() override
    {
        // Movies go first, since a test that stopped early may leave one playing on the view. The
        // window is withdrawn next, because it holds a plain pointer to the view that is destroyed
        // after it.
        ResetMovies();
        SetKeyWindow(nullptr);
        m_View.reset();
        ResetShellEngine();
        ResetDeviceInput();
        RunLoop::Main().Reset();
        SetDeviceFacts(DeviceFacts());
    }
    void UseSystem(const char* version)
    {
        DeviceFacts facts;
        facts.systemVersion = version;
        SetDeviceFacts(facts);
    }
    // Runs the main run loop until the condition holds (false after 10 s without).
    bool RunUntil(const std::function<bool()>& condition)
    {
        // Measured on the real clock, not on gNow, which stands still here and would never let a
        // stuck wait run out.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            RunLoop::Main().RunInMode(0.005, false);
        }
        return true;
    }
    // The middle pixel of the layer's last present.
    TheoraTestColor Presented() const
    {
        const GlesDrawable& layer = m_View->GetLayer();
        const std::vector<uint8_t>& p = layer.GetPresentedPixels();
        // Before the first present there are no pixels. Black is returned then, which matches
        // neither red nor green, so a waiting test goes on waiting.
        if (p.empty())
            return {0, 0, 0};
        // Row times width plus column, at four bytes a pixel. For the 20 by 30 layer this is (15 *
        // 20 + 10) * 4 = 1240.
        const size_t i = (size_t(layer.GetPresentedHeight() / 2) * layer.GetPresentedWidth() +
                          layer.GetPresentedWidth() / 2) *
                         4;
        return {p[i], p[i + 1], p[i + 2]};
    }
    static bool IsColor(const TheoraTestColor& c, const TheoraTestColor& want)
    {
        // Colour conversion and lossy compression shift the values a little, so each channel may
        // be off by up to 23. The bytes are promoted to int before the subtraction, so a negative
        // difference does not wrap.
        return std::abs(c.r - want.r) < 24 && std::abs(c.g - want.g) < 24 && std::abs(c.b - want.b) < 24;
    }
    void Tap()
    {
        ASSERT_TRUE(DeviceTouchBegin(0, 10, 10, 1));
        ASSERT_TRUE(DeviceTouchEnd(0));
    }

    // Declared first and therefore destroyed last, so the movie files outlive the other members.
    TemporaryFolder m_Folder;
    std::string m_Movie;
    std::unique_ptr<EAGLView> m_View;
    ShellWindow m_Window;
    ScopedLogCapture m_Log;
};
} // namespace

TEST_F(MovieTest, AMovieShowsItsFramesWhileTheEngineIsPausedOnBothPaths)
{
    for (const char* version : {"5.1", "3.1.3"})
    {
        SCOPED_TRACE(version);
        UseSystem(version);
        // Moves well past the previous movie's end. Otherwise the older path in the second round
        // would delay its start.
        gNow += 10;
        PlayFullScreenMovie("file://" + m_Movie, ColorRGBA32(0, 0, 255, 255), 0, 3, false);
        EXPECT_TRUE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(2, GetShellEngine().getPlayerPause());
        // Seeing red and then green proves that frames advance while the engine stays paused. The
        // whole movie lasts 8 / 20 = 0.4 s.
        ASSERT_TRUE(RunUntil([&] { return IsColor(Presented(), kRed); }));
        EXPECT_EQ(2, GetShellEngine().getPlayerPause());
        ASSERT_TRUE(RunUntil([&] { return IsColor(Presented(), kGreen); }));
        EXPECT_EQ(2, GetShellEngine().getPlayerPause());
        ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));
        EXPECT_EQ(0, GetShellEngine().getPlayerPause());
        EXPECT_FALSE(m_View->GetLayer().HasOverlay());
        // The context outlives its movie, but the player it held is gone.
        EXPECT_EQ(nullptr, GetCurrentMovieContext()->GetMoviePlayer());
    }
    EXPECT_EQ(0u, m_Log.Count());
}

TEST_F(MovieTest, ATapEndsTheMovieOnlyFromHalfASecondAfterItsStart)
{
    for (const char* version : {"5.1", "3.1.3"})
    {
        SCOPED_TRACE(version);
        UseSystem(version);
        // A long movie: a tap is what ends it.
        std::vector<TheoraTestColor> frames(200, kRed);
        const std::string longMovie = m_Folder.File("long.ogv");
        ASSERT_TRUE(WriteTheoraMovie(longMovie, 16, 16, 20, frames));
        gNow += 10;
        PlayFullScreenMovie(longMovie, ColorRGBA32(0, 0, 0, 255), 0, 1, true);
        MoviePlayerContext* context = GetCurrentMovieContext();
        // The view that takes the tap may appear only after some passes of the run loop, so a tap
        // sent at once could miss it.
        ASSERT_TRUE(RunUntil([&] { return context->GetCancelView() != nullptr; }));
        // 0.4 s after the start is still under the half second, so this tap must be ignored.
        gNow += 0.4;
        Tap();
        // A tap that was wrongly accepted would end the movie through the run loop. These passes
        // give it time to show, or the check below would prove little.
        for (int i = 0; i < 5; ++i)
            RunLoop::Main().RunInMode(0.01, false);
        EXPECT_TRUE(MoviePlayerContext::IsPlaying());
        EXPECT_EQ(2, gPause);
        // Now 0.4 + 0.2 = 0.6 s have passed since the start, and the same tap counts.
        gNow += 0.2;
        Tap();
        ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));
        EXPECT_EQ(0, gPause);
        EXPECT_EQ(nullptr, context->GetCancelView());
    }
}

TEST_F(MovieTest, APinchOnThePresentedMovieDoesNothing)
{
    // Finger 0 rests at x = 2 while finger 1 slides along the same row. The arguments are the
    // distances between them: 4 to 12 spreads the fingers, 12 to 4 closes them.
    const auto pinch = [](float from, float to)
    {
        ASSERT_TRUE(DeviceTouchBegin(0, 2, 15, 1));
        ASSERT_TRUE(DeviceTouchBegin(1, 2 + from, 15, 1));
        ASSERT_TRUE(DeviceTouchMove(1, 2 + to, 15));
        ASSERT_TRUE(DeviceTouchEnd(1));
        ASSERT_TRUE(DeviceTouchEnd(0));
    };
    // The system player's view on its own: apart fills, together fits.
    {
        // A player outside the movie code shows that the pinch helper does change the scaling.
        // Without this, an unchanged mode further down could just mean that the gesture was never
        // recognized.
        DeviceMoviePlayer player("file://" + m_Movie);
        SetDevicePresentedTouchView(&player.GetView());
        pinch(4, 12);
        EXPECT_EQ(2, player.GetScalingMode());
        pinch(12, 4);
        EXPECT_EQ(1, player.GetScalingMode());
        // The device holds a pointer to the player's view, so it is withdrawn before the player
        // goes out of scope.
        SetDevicePresentedTouchView(nullptr);
    }

    std::vector<TheoraTestColor> frames(200, kRed);
    const std::string longMovie = m_Folder.File("long.ogv");
    ASSERT_TRUE(WriteTheoraMovie(longMovie, 16, 16, 20, frames));
    int gameTouches = 0;
    SetDeviceTouchHandler([&](const DeviceTouchSet&, const DeviceTouchSet&) { ++gameTouches; });
    PlayFullScreenMovie(longMovie, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    DeviceMoviePlayer* player = GetCurrentMovieContext()->GetMoviePlayer();
    ASSERT_NE(nullptr, player);
    pinch(4, 12);
    // Still the mode the movie was started with. The same gesture took the separate player to 2.
    EXPECT_EQ(1, player->GetScalingMode());
    EXPECT_FALSE(player->GetPinchGestureRecognizer().IsEnabled());
    EXPECT_TRUE(MoviePlayerContext::IsPlaying());
    // The movie's view covers the game's until the movie ends.
    EXPECT_EQ(0, gameTouches);
    GetCurrentMovieContext()->Stop();
    ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));
    Tap();
    // The handler runs once for the finger going down and once for it lifting, so a single tap
    // counts as two.
    EXPECT_EQ(2, gameTouches);
}

TEST_F(MovieTest, TheOlderPathWaitsUntilWellAfterThePreviousMovie)
{
    UseSystem("3.1.3");
    gNow = 50;
    PlayFullScreenMovie(m_Movie, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    // No movie has ended since the fixture reset the movies, so there is nothing to wait for.
    EXPECT_DOUBLE_EQ(0.0, GetCurrentMovieContext()->GetStartDelay());
    GetCurrentMovieContext()->Stop();
    ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));

    // 0.5 s after that end: the start waits 0.35 s more.
    gNow += 0.5;
    PlayFullScreenMovie(m_Movie, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    MoviePlayerContext* context = GetCurrentMovieContext();
    // The older path leaves 0.85 s between one movie's end and the next start: 0.85 - 0.5 = 0.35.
    EXPECT_NEAR(0.35, context->GetStartDelay(), 1e-9);
    // During the wait the engine is already paused although no player exists yet, so code that
    // asks for the player must expect null.
    EXPECT_EQ(nullptr, context->GetMoviePlayer());
    EXPECT_EQ(2, gPause);
    // gNow is not advanced here, so the delayed start fires on the run loop's own time and not on
    // the test clock.
    ASSERT_TRUE(RunUntil([&] { return context->GetMoviePlayer() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));

    // The newer path starts at once.
    UseSystem("4.0");
    // Only 0.1 s after the last end. The older path would have waited another 0.75 s.
    gNow += 0.1;
    PlayFullScreenMovie(m_Movie, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    EXPECT_DOUBLE_EQ(0.0, GetCurrentMovieContext()->GetStartDelay());
    EXPECT_NE(nullptr, GetCurrentMovieContext()->GetMoviePlayer());
}

TEST_F(MovieTest, ADamagedOrForeignFileEndsTheMovieAndResumes)
{
    // The file's header intact, its data cut short and scrambled.
    std::ifstream in(m_Movie, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the cut to 120 bytes below really shortens the file.
    ASSERT_GT(bytes.size(), 200u);
    const std::string damaged = m_Folder.File("damaged.ogv");
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, 120);
    // Past the headers, every page's data scrambled: the pages fail their checks and the movie ends.
    const std::string scrambled = m_Folder.File("scrambled.ogv");
    std::string mixed = bytes;
    // Every seventh byte of the second half is changed. XOR with a value other than zero alters
    // each byte it touches, so none stays the same by chance.
    for (size_t i = mixed.size() / 2; i < mixed.size(); i += 7)
        mixed[i] = char(mixed[i] ^ 0x5a);
    std::ofstream(scrambled, std::ios::binary) << mixed;
    const std::string text = m_Folder.File("notes.txt");
    std::ofstream(text) << "not a movie at all\n";
    struct Case
    {
        const char* version;
        std::string url;
        const char* logged;
    } cases[] = {
        {"5.1", damaged, "Theora"},
        {"3.1.3", damaged, "Theora"},
        {"5.1", text, "no Theora video"},
        {"3.1.3", scrambled, ""},
        {"3.1.3", "file://" + m_Folder.File("missing.ogv"), "could not be opened"},
        {"5.1", "http://example.invalid/movie.ogv", "Only movie files on the device"},
        {"3.1.3", "file://elsewhere/tmp/movie.ogv", "must name a file on this device"},
        {"5.1", "../../etc/movie.ogv", "may not climb out"},
        {"5.1", "file:///tmp/a%00b.ogv", "bad escape"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        UseSystem(c.version);
        gNow += 10;
        m_Log.Clear();
        PlayFullScreenMovie(c.url, ColorRGBA32(0, 0, 0, 255), 0, 1, false);
        // Even a source that cannot be played pauses the engine first. The resume then comes with
        // the movie's end, as it does for a good file.
        EXPECT_EQ(2, gPause);
        ASSERT_TRUE(RunUntil([] { return !MoviePlayerContext::IsPlaying(); }));
        EXPECT_EQ(0, gPause);
        if (std::string(c.version) == "3.1.3")
        {
            EXPECT_TRUE(m_Log.Contains(c.logged));
        }
        EXPECT_FALSE(m_View->GetLayer().HasOverlay());
    }
}

TEST(MovieURLs, FileURLsAndBundlePathsBecomePaths)
{
    std::string path, error;
    EXPECT_TRUE(ResolveMovieContentURL("file:///data/My%20Movie.ogv", path, error));
    EXPECT_EQ("/data/My Movie.ogv", path);
    // The scheme may be in capitals, localhost counts as this device, and the query and fragment
    // are cut off.
    EXPECT_TRUE(ResolveMovieContentURL("FILE://localhost/a/b.ogv?x#y", path, error));
    EXPECT_EQ("/a/b.ogv", path);
    EXPECT_TRUE(ResolveMovieContentURL("Movies/intro.ogv", path, error));
    // The folder in front depends on where the bundle lies, so only the last 17 characters, the
    // length of "/Movies/intro.ogv", are compared.
    EXPECT_EQ("/Movies/intro.ogv", path.substr(path.size() - 17));
    EXPECT_NE(std::string::npos, path.find("Movies"));
    // Among these are a relative file URL, a foreign host, an escape cut short, one with digits
    // that are not hexadecimal, another scheme, and paths that climb higher than they descended:
    // "Movies/../../x.ogv" goes one folder down and two up.
    for (const char* bad : {"", "file:relative.ogv", "file://host/a.ogv", "file:///a%2", "file:///a%zz",
                            "https://x/y.ogv", "Movies/../../x.ogv", ".."})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ResolveMovieContentURL(bad, path, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(MovieControllerRotation, FollowsTheRequestedOrAllowedOrientations)
{
    ResetScreenManagerIPhone();
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // A fixed request admits that one orientation and refuses the others tried here.
    screen.SetRequestedOrientation(3);
    EXPECT_TRUE(MovieControllerShouldAutorotate(3));
    EXPECT_FALSE(MovieControllerShouldAutorotate(4));
    EXPECT_FALSE(MovieControllerShouldAutorotate(1));
    // With 5 requested, the set of allowed orientations decides instead.
    screen.SetRequestedOrientation(5);
    // All four are cleared first, so the answers depend only on the one put back. Orientation n
    // has the bit 1 << (n - 1), so bit 8 stands for orientation 4.
    for (int bit : {1, 2, 4, 8})
        screen.SetAllowedOrientation(bit, false);
    screen.SetAllowedOrientation(8, true);
    EXPECT_TRUE(MovieControllerShouldAutorotate(4));
    EXPECT_FALSE(MovieControllerShouldAutorotate(3));
    EXPECT_FALSE(MovieControllerShouldAutorotate(1));
    // The screen manager is shared by the whole process, so the changes must not reach later
    // tests.
    ResetScreenManagerIPhone();
}
