#pragma once

#include <cstdint>
#include <string>

struct GlesWindowHandle;

// A window on an X11 display that shows what a drawable presents (the GL itself stays headless).
class GlesWindow
{
public:
    // Null (logged) when the display cannot be opened.
    static GlesWindow* Open(const std::string& display, int width, int height);
    ~GlesWindow();
    GlesWindow(const GlesWindow&) = delete;
    GlesWindow& operator=(const GlesWindow&) = delete;

    // Shows RGBA pixels, bottom row first; the window takes the image's size.
    void Show(const uint8_t* rgba, int width, int height);
    // Reads the window's pixel (top-left origin) as RGB; false when it cannot be read.
    bool ReadPixel(int x, int y, uint8_t rgb[3]) const;

private:
    GlesWindow() {}
    GlesWindowHandle* m_Handle = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

// The window's pointer: the first button pressed (down), moved while held, released (up), at a pixel of
// the window (top-left origin). Events are read whenever the window shows a frame.
enum GlesPointerEvent
{
    kGlesPointerDown,
    kGlesPointerMove,
    kGlesPointerUp,
};
typedef void (*GlesPointerHandler)(GlesPointerEvent event, int x, int y);
void SetGlesWindowPointerHandler(GlesPointerHandler handler);

// The display a drawable opens its window on when it first presents; empty (the default): no window.
void SetGlesWindowDisplay(const std::string& display);
const std::string& GetGlesWindowDisplay();
