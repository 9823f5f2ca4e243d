#pragma once

// "drawnFrames = captured" in the device file, on an OpenGL ES 2.0 device without a window: the screen is
// drawn only on the frames whose picture is taken — the frame before and the frame of an input script's
// "capture", a frame that takes a screenshot, the last frames of a counted run — and a present after an undrawn
// frame keeps the picture presented last. A render texture a camera redraws every frame into its own texture
// is drawn on those frames too. Everything else of a frame (scripts, culling, other render textures) runs as
// always. Called once the graphics device exists; does nothing unless the device file asks for it.
void InstallDrawnFrames();
// Whether a draw into the framebuffer goes ahead on the current frame.
bool DrawnFramePasses(unsigned framebuffer);
