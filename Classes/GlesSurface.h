#pragma once

#include "Platform/GLES/GlesContext.h"

class EAGLView;

// The framebuffer objects the engine draws into; the colour storage belongs to the GL view's layer.
struct GlesSurface
{
    GLenumValue colorFormat = kGlesRGBA8;
    GLenumValue depthFormat = kGlesDepthComponent16;
    GLuintValue framebuffer = 0;
    GLuintValue colorRenderbuffer = 0;
    GLuintValue depthRenderbuffer = 0;
    int samples = 0;
    GLuintValue msaaFramebuffer = 0;
    GLuintValue msaaColorRenderbuffer = 0;
    GLuintValue msaaDepthRenderbuffer = 0;
    float width = 0;
    float height = 0;
    GlesDrawable* layer = nullptr;
    bool use32Bit = true;
};

GlesSurface& GetMainSurface();
// Written by CreateSurface, read by touch input.
float GetContentScaleFactor();
// The framebuffer the engine draws into by default.
void SetDefaultFramebuffer(GLuintValue framebuffer);
GLuintValue GetDefaultFramebuffer();

// Prints "OpenGLES error 0x%04X in %s:%i\n" when the GL reports an error.
void CheckGLError(const char* file, int line);

bool CreateSurface(EAGLView* view, GlesSurface& surface);
void CreateFramebuffers(GlesSurface& surface);
void CreateSampleAndDepthBuffers(GlesSurface& surface);
void DestroySampleAndDepthBuffers(GlesSurface& surface);
// Resolves a few pixels of a scratch multisampled buffer of the surface's colour format and the given sample
// count, so that the driver's resolve program is built at launch and not at the first drawn frame. Leaves the
// bindings and the surface as they were.
void WarmMultisampleResolve(const GlesSurface& surface, int samples);
void DestroyFramebuffers(GlesSurface& surface);
void ReleaseSurface(GlesSurface& surface);
void PresentSurface(GlesSurface& surface);
void PresentMainSurface();
void ResolveAndDiscard(GlesSurface& surface);
void UpdateSurfaceSettings(GlesSurface& surface);
bool IsMSAAResolveNeeded(GLuintValue framebuffer);
bool ResolveMSAAIntoTarget(GLuintValue framebuffer, GLuintValue colorTexture, GLuintValue colorRenderbuffer,
                           GLuintValue depthTexture, GLuintValue depthRenderbuffer);
// Gives the OpenGL ES devices the shell's side: presenting, the default framebuffer, device facts and the
// multisampled main surface.
void InstallShellIntoGlesDevices();
// Waits for all GL work (the graphics device's finish when there is one).
void FinishRendering();
