/*
 * Keeps one current graphics device, never null, so callers of GetGUIGraphics need no check, and
 * sends rounded viewports to it.
 */
#include "Runtime/GUI/GUIGraphics.h"

namespace
{
GUIGraphics gNullGraphics;
GUIGraphics* gGraphics = &gNullGraphics;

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
    // A width of 99.5 becomes 100.
    GetGUIGraphics().SetViewport(RoundToNearestInt(rect.x), RoundToNearestInt(rect.y),
                                 (int)(unsigned)(rect.width + 0.5f), (int)(unsigned)(rect.height + 0.5f));
}
