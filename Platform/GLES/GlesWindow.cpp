/*
 * Opens an X11 window, copies RGBA frames into it and hands its mouse events to one process-wide
 * handler. Open builds the connection, window and graphics context together or returns null; the
 * destructor releases them in reverse. Show converts and uploads a frame, then drains the event
 * queue, so pointer events arrive on the thread that shows frames and only while frames are shown.
 * ReadPixel fetches a pixel back from the X server and undoes the same packing.
 */
#include "Platform/GLES/GlesWindow.h"
#include "Runtime/Utilities/LogAssert.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <vector>

struct GlesWindowHandle
{
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
};

namespace
{
std::string gWindowDisplay;
GlesPointerHandler gPointerHandler = nullptr;

// Motion counts only while button 1 is held, and other buttons are dropped; without a handler the
// event is lost, not queued.
void DeliverPointer(const XEvent& event)
{
    if (!gPointerHandler)
        return;
    if (event.type == ButtonPress && event.xbutton.button == Button1)
        gPointerHandler(kGlesPointerDown, event.xbutton.x, event.xbutton.y);
    else if (event.type == ButtonRelease && event.xbutton.button == Button1)
        gPointerHandler(kGlesPointerUp, event.xbutton.x, event.xbutton.y);
    else if (event.type == MotionNotify && (event.xmotion.state & Button1Mask))
        gPointerHandler(kGlesPointerMove, event.xmotion.x, event.xmotion.y);
}
} // namespace

void SetGlesWindowPointerHandler(GlesPointerHandler handler)
{
    gPointerHandler = handler;
}

void SetGlesWindowDisplay(const std::string& display)
{
    gWindowDisplay = display;
}

const std::string& GetGlesWindowDisplay()
{
    return gWindowDisplay;
}

GlesWindow* GlesWindow::Open(const std::string& displayName, int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
    {
        ErrorString(
            FormatString("Could not open the display '%s'; the device stays headless", displayName.c_str()));
        return nullptr;
    }
    const int screen = DefaultScreen(display);
    XVisualInfo info;
    if (!XMatchVisualInfo(display, screen, 24, TrueColor, &info))
    {
        ErrorString(FormatString("The display '%s' has no 24-bit true-colour visual", displayName.c_str()));
        XCloseDisplay(display);
        return nullptr;
    }
    XSetWindowAttributes attributes = {};
    // A visual other than the root window's needs its own colormap and a border pixel, or X
    // refuses the window with BadMatch.
    attributes.colormap = XCreateColormap(display, RootWindow(display, screen), info.visual, AllocNone);
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, (unsigned)width,
                                  (unsigned)height, 0, info.depth, InputOutput, info.visual,
                                  CWColormap | CWBackPixel | CWBorderPixel, &attributes);
    XStoreName(display, window, "Vantle");
    XSelectInput(display, window, ButtonPressMask | ButtonReleaseMask | Button1MotionMask);
    XMapWindow(display, window);
    // Xlib buffers requests; the sync sends them and waits until the server has handled them.
    XSync(display, False);
    GlesWindow* result = new GlesWindow;
    result->m_Handle = new GlesWindowHandle{display, window, XCreateGC(display, window, 0, nullptr),
                                            info.visual, info.depth};
    result->m_Width = width;
    result->m_Height = height;
    return result;
}

GlesWindow::~GlesWindow()
{
    if (!m_Handle)
        return;
    XFreeGC(m_Handle->display, m_Handle->gc);
    XDestroyWindow(m_Handle->display, m_Handle->window);
    XCloseDisplay(m_Handle->display);
    delete m_Handle;
}

void GlesWindow::Show(const uint8_t* rgba, int width, int height)
{
    if (!m_Handle || !rgba || width <= 0 || height <= 0)
        return;
    Display* d = m_Handle->display;
    if (width != m_Width || height != m_Height)
    {
        // The stored size follows the image, since ReadPixel checks its bounds against it.
        XResizeWindow(d, m_Handle->window, (unsigned)width, (unsigned)height);
        m_Width = width;
        m_Height = height;
    }
    // 32-bit pixels of the true-colour visual, top row first.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
    {
        // The source has its bottom row first and X wants the top one: with height 2, y 0 reads
        // source row 1 and y 1 reads row 0.
        const uint8_t* src = rgba + size_t(height - 1 - y) * size_t(width) * 4;
        uint32_t* dst = &pixels[size_t(y) * size_t(width)];
        // Alpha is dropped: (255, 128, 0) packs to 0xFF8000.
        for (int x = 0; x < width; ++x, src += 4)
            dst[x] = (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | uint32_t(src[2]);
    }
    XImage* image = XCreateImage(d, m_Handle->visual, (unsigned)m_Handle->depth, ZPixmap, 0,
                                 (char*)pixels.data(), (unsigned)width, (unsigned)height, 32, 0);
    if (!image)
        return;
    XPutImage(d, m_Handle->window, m_Handle->gc, image, 0, 0, 0, 0, (unsigned)width, (unsigned)height);
    // XDestroyImage frees a non-null data pointer, and the vector would then free the same memory
    // again.
    image->data = nullptr; // the pixels are ours
    XDestroyImage(image);
    XSync(d, False);
    while (XPending(d))
    {
        XEvent event;
        XNextEvent(d, &event);
        DeliverPointer(event);
    }
}

// On false, rgb is left as it was.
bool GlesWindow::ReadPixel(int x, int y, uint8_t rgb[3]) const
{
    if (!m_Handle || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return false;
    XImage* image = XGetImage(m_Handle->display, m_Handle->window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Narrowing to a byte drops the higher channels: 0xFF8000 >> 8 is 0xFF80, kept as 0x80.
    rgb[0] = uint8_t(pixel >> 16);
    rgb[1] = uint8_t(pixel >> 8);
    rgb[2] = uint8_t(pixel);
    return true;
}
