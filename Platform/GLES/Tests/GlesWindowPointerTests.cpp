/*
 * Plays forged mouse events into a window on a private X server and checks which of them reach the
 * pointer handler, and when. SendButton sends them over a second connection, Record stores what
 * the handler is given in gCalls, and the test compares that list after frames have been shown.
 * The handler must be set before the first Show, where the events are read.
 */
#include "Platform/GLES/GlesWindow.h"
#include "Platform/GLES/Tests/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <vector>
// After the test framework: the X headers define None and Bool.
#include "Platform/GLES/Tests/PlayerWindowLookup.h"
#include <X11/Xutil.h>

namespace
{
struct PointerCall
{
    GlesPointerEvent event;
    int x, y;
};
std::vector<PointerCall> gCalls;

void Record(GlesPointerEvent event, int x, int y)
{
    gCalls.push_back({event, x, y});
}

// Motion is sent with Button1MotionMask whatever the state says, so the server passes on a drag
// and a plain move alike and the window must tell them apart by the state field.
void SendButton(Display* d, Window w, int type, unsigned button, unsigned state, int x, int y)
{
    XEvent e = {};
    e.type = type;
    if (type == MotionNotify)
    {
        e.xmotion.window = w;
        e.xmotion.x = x;
        e.xmotion.y = y;
        e.xmotion.state = state;
        XSendEvent(d, w, False, Button1MotionMask, &e);
    }
    else
    {
        e.xbutton.window = w;
        e.xbutton.button = button;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.state = state;
        XSendEvent(d, w, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    }
}
} // namespace

TEST(GlesWindowPointer, TheFirstButtonIsOneFingerReadWhenAFrameIsShown)
{
    VirtualDisplay server;
    if (!server.pid)
        GTEST_SKIP() << "no Xvfb";
    std::unique_ptr<GlesWindow> window(GlesWindow::Open(server.name, 64, 32));
    ASSERT_TRUE(window);
    Display* other = XOpenDisplay(server.name.c_str());
    ASSERT_NE(other, nullptr);
    const Window w = FindVantleWindow(other);
    ASSERT_NE(w, 0u);
    gCalls.clear();
    SetGlesWindowPointerHandler(&Record);
    SendButton(other, w, ButtonPress, Button1, 0, 5, 6);
    SendButton(other, w, MotionNotify, 0, Button1Mask, 9, 6);
    SendButton(other, w, MotionNotify, 0, 0, 11, 6);               // no button held: not a drag
    SendButton(other, w, ButtonPress, Button3, Button1Mask, 9, 6); // another button: not the finger
    SendButton(other, w, ButtonRelease, Button1, Button1Mask, 12, 7);
    // Waits until the server has processed the sends; otherwise an empty list could just mean that
    // they were still buffered on this side.
    XSync(other, False);
    EXPECT_TRUE(gCalls.empty()); // nothing is read until a frame is shown
    std::vector<uint8_t> pixels(64 * 32 * 4, 0);
    // The server may still be delivering: show frames until the release has come.
    for (int i = 0; i < 50 && (gCalls.empty() || gCalls.back().event != kGlesPointerUp); ++i)
    {
        window->Show(pixels.data(), 64, 32);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Removed before the assertions, because a failed ASSERT returns at once and would leave
    // Record installed.
    SetGlesWindowPointerHandler(nullptr);
    XCloseDisplay(other);
    // Five events went in; the move to 11 and the Button3 press must be missing.
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].event, kGlesPointerDown);
    EXPECT_EQ(gCalls[0].x, 5);
    EXPECT_EQ(gCalls[1].event, kGlesPointerMove);
    EXPECT_EQ(gCalls[1].x, 9);
    EXPECT_EQ(gCalls[2].event, kGlesPointerUp);
    EXPECT_EQ(gCalls[2].x, 12);
    EXPECT_EQ(gCalls[2].y, 7);
}
