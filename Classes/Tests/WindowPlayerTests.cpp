#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/ShippedPlay.h"
#include "Platform/GLES/Tests/VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
// After the test framework: the X headers define None and Bool.
#include "Platform/GLES/Tests/PlayerWindowLookup.h"
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// The shipped game played by hand in a window, as ./run plays it with a display (support/play.sh against the
// service simulator, the default phone's window of 960 x 640 pixels, the real clock, no input script): the
// left mouse button is the finger, moved by the X server's own test pointer. The server message is closed,
// the sign-in list is drawn up twice by 280 points as the scripted race draws it, and a click where its play
// row then stands opens the garage with its first guided prompt (capture window-garage). Each step waits for
// frames of the player's own frame-times file, so a loaded machine plays the same road.
namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 640, kScale = 2;
const Rgb kAccent{239, 81, 49};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// play.sh in a process group of its own, with the display set; its output goes to the log.
pid_t StartPlay(const fs::path& bundle, const std::string& display, const fs::path& log)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::setpgid(0, 0);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0)
    {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("VANTLE_BUILD_DIR", VANTLE_BUILD_DIR, 1);
    ::setenv("VANTLE_PLAY_BUNDLE", bundle.c_str(), 1);
    const std::string script = std::string(VANTLE_SOURCE_DIR) + "/support/play.sh";
    ::execl("/bin/bash", "bash", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// The player's hand: the window's pixels are the screen's, the pointer is pressed, moved and released by the
// server's test extension, and every step waits until the player has shown frames.
struct Hand
{
    Display* display = nullptr;
    Window window = 0;
    pid_t play = 0;
    fs::path frames;
    std::string failure;

    bool Alive()
    {
        int status = 0;
        if (::waitpid(play, &status, WNOHANG) != play)
            return true;
        failure = "play.sh ended";
        play = 0;
        return false;
    }

    // The last frame the frame-times file has a line of (0 before the first).
    int Frames() const
    {
        std::ifstream in(frames);
        int last = 0;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#')
                last = std::atoi(line.c_str());
        return last;
    }

    // At least count more frames and count times the scripted race's 0.05 s a frame.
    bool Pass(int count)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto least = start + std::chrono::milliseconds(50 * count);
        const auto limit = start + std::chrono::seconds(120 + count);
        const int until = Frames() + count;
        while (Alive() && (Frames() < until || std::chrono::steady_clock::now() < least))
        {
            if (std::chrono::steady_clock::now() > limit)
            {
                failure = "the player showed no frame for two minutes";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return failure.empty();
    }

    // Points of the turned view to the window's pixels, then the screen's.
    void MoveTo(int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x * kScale, y * kScale, &rootX,
                              &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XFlush(display);
    }
    void Button(bool down)
    {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XFlush(display);
    }

    bool Tap(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        if (!Pass(3))
            return false;
        Button(false);
        return Pass(3);
    }

    // The scripted race's drag of the sign-in list: from y 300 to 20 points in steps of 8, each step shown
    // in frames of its own, held, then lifted.
    bool DragSignInList()
    {
        MoveTo(240, 300);
        Button(true);
        if (!Pass(3))
            return false;
        for (int i = 1; i <= 35; ++i)
        {
            MoveTo(240, 300 - 8 * i);
            if (!Pass(3))
                return false;
        }
        if (!Pass(6))
            return false;
        Button(false);
        return Pass(19);
    }

    bool Capture(FramePicture& picture)
    {
        XImage* image = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image)
            return false;
        picture.width = kWidth;
        picture.height = kHeight;
        picture.rgba.resize(size_t(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* p = &picture.rgba[(size_t(y) * kWidth + x) * 4];
                p[0] = uint8_t(pixel >> 16);
                p[1] = uint8_t(pixel >> 8);
                p[2] = uint8_t(pixel);
                p[3] = 255;
            }
        XDestroyImage(image);
        return true;
    }
};

// The window the player opened on the display, once it is there.
Window FindPlayerWindow(Display* d, Hand& hand)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (hand.Alive() && std::chrono::steady_clock::now() < limit)
    {
        if (const Window found = FindVantleWindow(d))
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

bool WaitForLine(Hand& hand, const fs::path& log, const std::string& text, int seconds)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (hand.Alive() && std::chrono::steady_clock::now() < limit)
    {
        if (ReadAll(log).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ReadAll(log).find(text) != std::string::npos;
}

// Ends the run as Ctrl-C would: play.sh stops the simulator and puts the bundle's files back.
void Interrupt(Hand& hand)
{
    if (hand.play <= 0)
        return;
    ::kill(-hand.play, SIGINT);
    int status = 0;
    ::waitpid(hand.play, &status, 0);
    hand.play = 0;
}
} // namespace

TEST(WindowPlayer, ALeftButtonDragScrollsTheSignInListToItsPlayRowWhichOpensTheGarage)
{
    VirtualDisplay server("1280x800x24");
    ASSERT_NE(0, server.pid) << "no Xvfb";
    const fs::path root = fs::current_path() / "window-run";
    const fs::path bundle =
        CopyBundle(root, VANTLE_BUNDLE_DIR, fs::path(VANTLE_BUNDLE_DIR) / "vantle-player");
    std::ofstream(bundle / "Device.txt")
        << std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Classes/Device.txt").rdbuf()
        << "\nframeTimesFile = frames.txt\n";
    const fs::path log = root / "play.log";

    Hand hand;
    hand.frames = bundle / "Sandbox" / "Documents" / "frames.txt";
    hand.display = XOpenDisplay(server.name.c_str());
    ASSERT_NE(nullptr, hand.display);
    hand.play = StartPlay(bundle, server.name, log);
    ASSERT_GT(hand.play, 0);

    FramePicture garage;
    bool captured = false;
    bool played = false;
    hand.window = FindPlayerWindow(hand.display, hand);
    if (hand.window && WaitForLine(hand, log, "PopupManager: server_message", 600) && hand.Pass(20) &&
        hand.Tap(190, 228) && hand.Pass(77) && hand.DragSignInList() && hand.DragSignInList() &&
        hand.Pass(29) && hand.Tap(240, 290))
    {
        played = WaitForLine(hand, log, "PopupManager: popup (priority 1)", 300) && hand.Pass(40);
        captured = played && hand.Capture(garage);
    }
    Interrupt(hand);
    XCloseDisplay(hand.display);
    const std::string output = ReadAll(log);
    ASSERT_NE(0u, hand.window) << output;
    ASSERT_TRUE(played) << hand.failure << "\n" << output;
    ASSERT_TRUE(captured);
    WriteFramePNG(garage, "captures/window-garage.png");

    EXPECT_NE(std::string::npos, output.find("Window on display " + server.name)) << output;
    for (const char* fault : {"Stale touch detected!", "does not apply now", "Exception"})
        EXPECT_EQ(std::string::npos, output.find(fault)) << fault << "\n" << output;
    // Only the play row opens the garage, whose first step's pop-up then stands with its accent button.
    EXPECT_EQ(1u, CountLines(output, "PopupManager: popup (priority 1)")) << output;
    ExpectSquare(garage, 400, 476, 6, kAccent, "the pop-up's button", 24, 24);
    int title = 0;
    for (int y = 150; y < 200; ++y)
        for (int x = 340; x < 620; ++x)
            title += Near(garage.At(x, y), Rgb{255, 255, 255}, 55, 55) ? 1 : 0;
    EXPECT_GT(title, 400) << "the pop-up's white title";
}
