#include "Runtime/GUI/GUIGraphics.h"

namespace
{
GUIGraphics gNullGraphics;
GUIGraphics* gGraphics = &gNullGraphics;

// Nearest integer: v + 0.5 truncated, with 0.99999994 taken off first when negative.
int NearestInt(float v)
{
    float h = v + 0.5f;
    return h >= 0.0f ? (int)h : (int)(h - 0.99999994f);
}
} // namespace

void SetGUIGraphics(GUIGraphics* graphics)
{
    gGraphics = graphics != nullptr ? graphics : &gNullGraphics;
}

GUIGraphics& GetGUIGraphics()
{
    return *gGraphics;
}

void SetViewportFromRect(const Rectf& rect)
{
    GetGUIGraphics().SetViewport(NearestInt(rect.x), NearestInt(rect.y), (int)(unsigned)(rect.width + 0.5f),
                                 (int)(unsigned)(rect.height + 0.5f));
}
