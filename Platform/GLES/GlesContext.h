#pragma once

#include <cstdint>
#include <string>
#include <vector>

// OpenGL ES on EGL (Mesa): API level 2 gives an ES 2.0-compatible context, level 1 an ES 1.1 context. The
// contexts render headless into framebuffer objects; a drawable stands in for the view's layer and keeps
// what was presented last.

class GlesContext;
class GlesWindow;

typedef unsigned int GLenumValue;
typedef unsigned int GLuintValue;

// The GL entry points the surface code uses, loaded for the context's API (the ES 1.1 framebuffer functions
// are the OES ones). Optional ones are null when the context does not offer them.
struct GlesFunctions
{
    void (*GenFramebuffers)(int, GLuintValue*) = nullptr;
    void (*BindFramebuffer)(GLenumValue, GLuintValue) = nullptr;
    void (*DeleteFramebuffers)(int, const GLuintValue*) = nullptr;
    void (*FramebufferRenderbuffer)(GLenumValue, GLenumValue, GLenumValue, GLuintValue) = nullptr;
    void (*FramebufferTexture2D)(GLenumValue, GLenumValue, GLenumValue, GLuintValue, int) = nullptr;
    GLenumValue (*CheckFramebufferStatus)(GLenumValue) = nullptr;
    void (*GenRenderbuffers)(int, GLuintValue*) = nullptr;
    void (*BindRenderbuffer)(GLenumValue, GLuintValue) = nullptr;
    void (*DeleteRenderbuffers)(int, const GLuintValue*) = nullptr;
    void (*RenderbufferStorage)(GLenumValue, GLenumValue, int, int) = nullptr;
    void (*GetIntegerv)(GLenumValue, int*) = nullptr;
    GLenumValue (*GetError)() = nullptr;
    const unsigned char* (*GetString)(GLenumValue) = nullptr;
    void (*Viewport)(int, int, int, int) = nullptr;
    void (*ClearColor)(float, float, float, float) = nullptr;
    void (*Clear)(unsigned int) = nullptr;
    void (*Finish)() = nullptr;
    void (*Flush)() = nullptr;
    void (*ReadPixels)(int, int, int, int, GLenumValue, GLenumValue, void*) = nullptr;
    // Optional.
    void (*RenderbufferStorageMultisample)(GLenumValue, int, GLenumValue, int, int) = nullptr;
    void (*ResolveMultisampleFramebufferAPPLE)() = nullptr;
    void (*BlitFramebuffer)(int, int, int, int, int, int, int, int, unsigned int, GLenumValue) = nullptr;
    void (*DiscardFramebufferEXT)(GLenumValue, int, const GLenumValue*) = nullptr;
    void (*InvalidateFramebuffer)(GLenumValue, int, const GLenumValue*) = nullptr;
};

enum
{
    kGlesRenderbuffer = 0x8D41,
    kGlesFramebuffer = 0x8D40,
    kGlesReadFramebuffer = 0x8CA8,
    kGlesDrawFramebuffer = 0x8CA9,
    kGlesFramebufferBinding = 0x8CA6,
    kGlesReadFramebufferBinding = 0x8CAA,
    kGlesRenderbufferBinding = 0x8CA7,
    kGlesColorAttachment0 = 0x8CE0,
    kGlesDepthAttachment = 0x8D00,
    kGlesStencilAttachment = 0x8D20,
    kGlesFramebufferComplete = 0x8CD5,
    kGlesRGBA8 = 0x8058,
    kGlesRGB565 = 0x8D62,
    kGlesDepthComponent16 = 0x81A5,
    kGlesTexture2D = 0x0DE1,
    kGlesColorBufferBit = 0x4000,
    kGlesDepthBufferBit = 0x0100,
    kGlesStencilBufferBit = 0x0400,
};

// The stand-in of the view's layer: its size in pixels, drawable properties, and the pixels of the last
// present (RGBA, 8 bits each, bottom row first).
class GlesDrawable
{
public:
    GlesDrawable();
    ~GlesDrawable();
    GlesDrawable(const GlesDrawable&) = delete;
    GlesDrawable& operator=(const GlesDrawable&) = delete;

    void SetPixelSize(int width, int height);
    int GetPixelWidth() const { return m_Width; }
    int GetPixelHeight() const { return m_Height; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsOpaque() const { return m_Opaque; }
    // colour format kGlesRGBA8 or kGlesRGB565.
    void SetDrawableProperties(bool retainedBacking, GLenumValue colorFormat);
    GLenumValue GetColorFormat() const { return m_ColorFormat; }
    bool IsRetainedBacking() const { return m_Retained; }

    const std::vector<uint8_t>& GetPresentedPixels() const { return m_Presented; }
    int GetPresentedWidth() const { return m_PresentedWidth; }
    int GetPresentedHeight() const { return m_PresentedHeight; }
    int GetPresentCount() const { return m_PresentCount; }
    // The renderbuffer whose storage is this drawable's (0 when none).
    GLuintValue GetStorageRenderbuffer() const { return m_Renderbuffer; }
    // The window showing the presented pixels, when a window display is set (null otherwise).
    GlesWindow* GetWindow() const { return m_Window; }

    // A view over the layer (a full-screen movie): while shown, its pixels (RGBA, bottom row first, the
    // drawable's size) are what the layer presents, now and at every present until it is hidden.
    void ShowOverlay(const std::vector<uint8_t>& pixels);
    void HideOverlay();
    bool HasOverlay() const { return !m_Overlay.empty(); }

private:
    friend class GlesContext;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Opaque = false;
    bool m_Retained = false;
    GLenumValue m_ColorFormat = kGlesRGBA8;
    GLuintValue m_Renderbuffer = 0;
    const GlesContext* m_Context = nullptr;
    std::vector<uint8_t> m_Presented;
    int m_PresentedWidth = 0;
    int m_PresentedHeight = 0;
    int m_PresentCount = 0;
    GlesWindow* m_Window = nullptr;
    bool m_WindowFailed = false;
    std::vector<uint8_t> m_Overlay;
    void ShowPresented();
};

class GlesContext
{
public:
    // A new context of API level 1 or 2; null (logged) when EGL cannot give one.
    static GlesContext* Create(int apiLevel);
    ~GlesContext();
    GlesContext(const GlesContext&) = delete;
    GlesContext& operator=(const GlesContext&) = delete;

    int GetAPILevel() const { return m_APILevel; }
    const GlesFunctions& GL() const { return m_GL; }

    // Makes the context current on this thread (null: none); false when EGL refuses.
    static bool SetCurrentContext(GlesContext* context);
    static GlesContext* GetCurrentContext();

    // Gives the bound renderbuffer of the target storage of the drawable's size and colour format, and makes
    // the drawable present from it. A null drawable takes the storage back from whatever drawable held the
    // bound renderbuffer. False when the storage cannot be made (zero size, GL error).
    bool RenderbufferStorageFromDrawable(GLenumValue target, GlesDrawable* drawable);
    // Presents the bound renderbuffer: its drawable keeps a copy of its pixels. False when the bound
    // renderbuffer belongs to no drawable.
    bool PresentRenderbuffer(GLenumValue target);
    // With the screen draw filter (GlesScreenDraws.h): a present after which nothing was drawn to the screen
    // keeps the pixels presented last instead of reading them back again.
    static void SetPresentReadsOnlyDrawnFrames(bool on);

    // Whole-word search in the context's extension string.
    bool IsExtensionSupported(const char* name) const;
    // Multisampled renderbuffers with a resolve: the Apple extension, or what an ES 3 context offers itself.
    bool SupportsMultisample() const;
    // Discarding framebuffer attachments: the discard extension, or invalidation on ES 3.
    bool SupportsDiscard() const;
    // Resolves the bound read framebuffer into the bound draw framebuffer (both of the given size).
    void ResolveMultisample(int width, int height) const;
    // Discards attachments of the framebuffer target.
    void DiscardFramebuffer(GLenumValue target, int count, const GLenumValue* attachments) const;
    // The GL's version text ("OpenGL ES 3.2 Mesa ...").
    std::string GetVersionString() const;

private:
    GlesContext() {}
    bool LoadFunctions();

    void* m_Context = nullptr;
    int m_APILevel = 0;
    int m_MajorVersion = 0;
    GlesFunctions m_GL;
    GLuintValue m_ReadFramebuffer = 0;
};
